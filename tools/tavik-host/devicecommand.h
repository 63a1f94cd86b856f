// tavik-host device ADDRESS[:PORT] [status|jobs|cancel JOB|install NAME
// [--raw-port PORT] [K=V ...]]: a data model for a printer whose port is the
// device at ADDRESS, with a DeviceInterface among its sources. Once the
// device's first status arrived (bounded in time) it prints, one item per
// line, the device's identity ("model ...", "sys-obj-id ..."), its
// installed options ("option KEYWORD VALUE"), its
// connection ("connection VALUE"), alerts ("alert SEVERITY TEXT"), supplies
// ("supply COLORANT LEVEL") and trays ("tray NAME STATUS LEVEL SIZE TYPE");
// "jobs" prints the job list ("job ID STATE OWNER NAME"), and "cancel JOB"
// cancels the job of that id ("cancelled JOB", or one line and status 1);
// "install NAME" adds a printer for the device (deviceinstall.h).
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
