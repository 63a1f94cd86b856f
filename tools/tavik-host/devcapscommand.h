// tavik-host devcaps [--times N] [--pause MS] CAPABILITY: a
// DeviceCapabilities answer of the device-like printer, as the driver gives
// it from the answers cached in the printer's data. When the printer's data
// holds no current answers, the command builds the printer's data model with
// the answers' builder among its sources first, so that they are stored, and
// says so on standard error. With --times it asks N times (1 to 100) as an
// application does (a list: its size, then the list), the asks starting MS
// milliseconds apart (0 to 60000), prints the last answer and then, on
// standard error, "devcaps: N asks, H from the cache", H being how many of
// the queries the plug-in's in-memory cache answered.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "win/windows.h"

class DataSource;

// Prints one element a line to out and returns 0; an unknown capability or
// a failed query gets one line on err and 1.
int RunDevcapsCommand(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* err);

// Whether the printer's data holds a current answer for the DC_ index: the
// stored flags are there and the answer loads.
bool DevcapsAnswerIsCurrent(HANDLE printer, WORD index);
// Builds the printer's data model with the answers' builder among its
// sources (after the further sources given), so that the answers are
// stored in the printer's data.
void BuildDevcapsAnswers(HANDLE printer, const std::vector<DataSource*>& furtherSources = {});
