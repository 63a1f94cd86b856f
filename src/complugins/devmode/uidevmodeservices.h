// Small DEVMODE services of the user-interface side: the core driver's
// conversion and merge of the plug-in's private block, the user's paper
// country, the termination of a DEVMODE's two name fields, and a job-data
// item read from the rendering plug-in by its private escapes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "toolbelt/bytebuffer.h"
#include "win/devmode.h"
#include "win/printoem.h"
#include "win/windows.h"

struct tagOEMDEV;

// Modes 3 (convert) and 4 (merge): CopyOemDevmodeBlock of the parameters'
// input and output blocks; mode 4 then writes the output's header (5956,
// "TVN1", 1, 5900) when there is an output block. S_OK, also when a block
// is missing (nothing is copied then). A null parameter block or another
// mode: ERROR_INVALID_PARAMETER and E_FAIL.
HRESULT HandleOemDevmodeConvertMerge(DWORD mode, OEMDMPARAM* param);

// The output block becomes the empty block; when it carried the input's
// signature before, the input's first bytes (as many as its size field
// says, at most the block's 5956) are copied over it and the header's size,
// version and payload size written again. The input is read before the
// output is touched, so the two may be one block. False when either is
// null (nothing changes).
bool CopyOemDevmodeBlock(const tagOEMDEV* input, tagOEMDEV* output);

// True when the user's country code (locale information, "1" when it
// cannot be had) is 0 to 2, 50 to 59 or 500 to 599: a country of letter
// size paper.
bool IsLetterSizeCountry();

// A DEVMODE of at least the public size gets a terminator in the last
// character of its device and form names; false (nothing touched) for a
// null or smaller one.
bool TerminateDevmodeStrings(DEVMODEW* devmode);

// The job-data item of the rendering device object behind the DC, asked by
// its size, then its bytes (escapes 0xF43574AB and 0xF43574AC). False with
// the output empty when the DC answers no size, a size of 0, or fails the
// second escape.
bool GetJobDataItemByEscape(HDC dc, std::uint32_t item, ByteBuffer& bytes);

struct IPrintCoreHelper;

// S_OK when the core driver's helper accepts the DEVMODE (its private part
// is whole and of the core's form): asked a keyword that cannot exist, an
// accepting helper answers E_FAIL, a rejecting one another error. E_POINTER
// without a helper; E_FAIL without GetOption for a DEVMODE below the public
// size or claiming more bytes (dmSize + dmDriverExtra) than heldSize.
HRESULT ProbeDevmodeWithCoreHelper(IPrintCoreHelper* coreHelper, const DEVMODEW* devmode, std::size_t heldSize);