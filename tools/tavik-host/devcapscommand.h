// tavik-host devcaps CAPABILITY: a DeviceCapabilities answer of the
// device-like printer, as the driver gives it from the answers cached in the
// printer's data. When the printer's data holds no current answers, the
// command builds the printer's data model with the answers' builder among
// its sources first, so that they are stored, and says so on standard error.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// Prints one element a line to out and returns 0; an unknown capability or
// a failed query gets one line on err and 1.
int RunDevcapsCommand(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* err);
