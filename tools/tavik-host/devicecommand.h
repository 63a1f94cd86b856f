// tavik-host device ADDRESS[:PORT] [status|jobs [--format text|lines]|cancel
// JOB|install NAME [--raw-port PORT] [K=V ...]]: a data model for a printer
// whose port is the device at ADDRESS, with a DeviceInterface among its
// sources. Once the device's first status arrived (bounded in time) it
// prints, one item per line, the device's identity ("model ...", "sys-obj-id
// ..."), its installed options ("option KEYWORD VALUE"), its connection
// ("connection VALUE"), alerts ("alert SEVERITY TEXT"), supplies ("supply
// COLORANT LEVEL") and trays ("tray NAME STATUS LEVEL SIZE TYPE"); "jobs"
// prints the job list: a line naming the columns, "JOB STATE OWNER NAME",
// then a job a line in those columns, as lpstat -o lists jobs. For a
// person (--format text, the default) a state is in words ("processing"),
// a level the Printer MIB gives no amount of too ("unknown" for -2, "some
// remaining" for -3), a name holding a blank that is not its line's last
// in double quotes; --format lines is the form scripts read: "job ID STATE
// OWNER NAME" lines without a header, states and levels as numbers, names
// as they are. "cancel JOB" cancels the job of that id ("cancelled JOB",
// or one line and status 1: a job the device lists as ended "has ended
// (completed) and cannot be cancelled"); "install NAME" adds a printer for
// the device (deviceinstall.h).
// The device's texts are printed with their control characters escaped
// (printabletext.h), so that none of them ends a line.
#pragma once

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

// How long the command waits for the device's first answers.
constexpr std::chrono::milliseconds kDeviceCommandTimeout{15000};

// 0 when the command did what it was asked; bad arguments, a device that
// does not answer within the time-out or a refused cancel write one line to
// err and return 1.
int RunDeviceCommand(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* err);
