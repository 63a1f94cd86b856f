// Small DEVMODE services of the user-interface side: the core driver's
// conversion and merge of the plug-in's private block, the user's paper
// country and the termination of a DEVMODE's two name fields.
#pragma once

#include "win/devmode.h"
#include "win/printoem.h"
#include "win/windows.h"

// Modes 3 (convert) and 4 (merge): the output private block becomes the
// default block, with the input block copied over it when the output
// already carried the input's signature; mode 4 then writes the output's
// header (5956, "TVN1", 1, 5900). S_OK. A null parameter block or private
// block, or another mode: ERROR_INVALID_PARAMETER and E_FAIL.
HRESULT HandleOemDevmodeConvertMerge(DWORD mode, OEMDMPARAM* param);

// True when the user's country code (locale information, "1" when it
// cannot be had) is 0 to 2, 50 to 59 or 500 to 599: a country of letter
// size paper.
bool IsLetterSizeCountry();

// A DEVMODE of at least the public size gets a terminator in the last
// character of its device and form names.
void TerminateDevmodeStrings(DEVMODEW* devmode);

struct IPrintCoreHelper;

// True when the core driver's helper reads the DEVMODE's settings (its
// private part is whole and of the core's form): the helper answers a
// question on the page order of it. False without a helper or a DEVMODE.
bool ProbeDevmodeWithCoreHelper(IPrintCoreHelper* coreHelper, const DEVMODEW* devmode);
