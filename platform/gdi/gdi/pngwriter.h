// The pixels of a memory DC written as a PNG file (8-bit RGB, through
// libpng): what a preview drawn into the DC shows, for a person or a test
// to look at. The file is written whole beside the target and then takes
// its name, replacing a file (or link) of that name, never writing through
// one.
#pragma once

#include <string>

#include "win/windows.h"

// False, with errno set where a file operation failed, for a DC that is no
// memory DC with a colour bitmap selected, or a file that cannot be placed.
bool WriteDcPixelsAsPng(HDC dc, const std::string& path);
