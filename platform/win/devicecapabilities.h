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

// ---- Further indexes the driver answers from its cached answers ----
constexpr WORD DC_FIELDS = 1;
constexpr WORD DC_PAPERS = 2;
constexpr WORD DC_PAPERSIZE = 3;
constexpr WORD DC_BINS = 6;
constexpr WORD DC_DUPLEX = 7;
constexpr WORD DC_BINNAMES = 12;
constexpr WORD DC_ENUMRESOLUTIONS = 13;
constexpr WORD DC_FILEDEPENDENCIES = 14;
constexpr WORD DC_PAPERNAMES = 16;
constexpr WORD DC_COPIES = 18;
constexpr WORD DC_COLLATE = 22;
constexpr WORD DC_PRINTRATE = 26;
constexpr WORD DC_PRINTRATEUNIT = 27;
constexpr WORD DC_PRINTERMEM = 28;
constexpr WORD DC_MEDIAREADY = 29;
constexpr WORD DC_STAPLE = 30;
constexpr WORD DC_PRINTRATEPPM = 31;
constexpr WORD DC_COLORDEVICE = 32;
constexpr WORD DC_MEDIATYPENAMES = 34;
constexpr WORD DC_MEDIATYPES = 35;

constexpr WORD DCX_STAPLINGOPTIONS = 0xFFE8;
constexpr WORD DCX_PRINTQUALITYLEVELS = 0xFFE9;
constexpr WORD DCX_MEDIACOLORS = 0xFFEA;
constexpr WORD DCX_TRAYMAPPING = 0xFFED;
constexpr WORD DCX_BINNAMESMULTISZ = 0xFFF6;
constexpr WORD DCX_RESOLUTIONRECORDS = 0xFFF7;
constexpr WORD DCX_MEDIAREADYMULTISZ = 0xFFF8;
constexpr WORD DCX_PAPERNAMESMULTISZ = 0xFFF9;
constexpr WORD DCX_COLORVALUE = 0xFFFA;
constexpr WORD DCX_BINPAIRS = 0xFFFB;
constexpr WORD DCX_BINVALUES = 0xFFFC;
constexpr WORD DCX_COLLATEVALUE = 0xFFFD;

// The success code a list answer gives in place of S_OK when it was asked
// by the seeding binding or under one of the driver's own indexes.
constexpr HRESULT S_DEVCAPS_LIST_FROM_CACHE = static_cast<HRESULT>(0x0004DC01u);

// The old value of a list query that names no capacity.
constexpr DWORD DEVCAPS_UNKNOWN_CAPACITY = 0xFFFFFFFFu;
