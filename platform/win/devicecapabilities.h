// The DeviceCapabilities indexes: the platform's (DC_) and the driver's own
// (DCX_), as the spooler's DeviceCapabilitiesW and the driver's answer to it
// number them. Constants only.
#pragma once

#include "win/windows.h"

// Smallest and largest paper the printer takes: the width in the low 16 bits
// of the result, the length in the high 16 bits, tenths of a millimetre.
constexpr WORD DC_MINEXTENT = 4;
constexpr WORD DC_MAXEXTENT = 5;

// The margins the printer keeps on the DEVMODE's paper: four 32-bit values
// (left, top, right, bottom) in micrometres; the result is 16.
constexpr WORD DCX_IMAGEABLEMARGINS = 0xFFEE;
// The printer's paper list as whole 152-byte paper records; the result is
// the number of records.
constexpr WORD DCX_PAPERRECORDS = 0xFFF5;
