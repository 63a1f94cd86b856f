// tavik-host monitor NAME [ADDRESS] state | widgets | send [--tracker] MSG WPARAM LPARAM:
// talks to the running job monitor (printwatch) of printer NAME (and device
// address ADDRESS) of this user, as other programs may. "state" prints the
// instance's model as one JSON object; "widgets" prints what its window
// holds on the display (GTK's tabs, list view, buttons and browser) as one
// JSON object, or fails when it has no display; "send" sends the window message to
// its main window (or, with --tracker, to its tracker dialog) and prints
// the answer (a decimal number). An instance that is starting is waited
// for (3 s at most). No instance running, a bad number or an
// instance that does not answer: one line on standard error and status 1.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

int RunMonitorCommand(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* err);
