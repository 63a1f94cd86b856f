// The watermark as ready page description for the rendering plug-in: a
// PDLMACRO block of up to three byte strings (the per-page call, the
// end-of-job removal, the definition), made for a job's DEVMODE on a
// printer DC of the driver and handed on with the watermark-macro escape.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

#include "toolbelt/bytebuffer.h"
#include "toolbelt/cxstring.h"
#include "toolbelt/productdata.h"
#include "win/devmode.h"
#include "win/geometrytypes.h"
#include "win/windows.h"

// One block in memory: this header, then the parts back to back. Offsets
// are from the start of the block; an absent part has length 0.
struct PDLMACRO {
    std::uint32_t dwSize;  // 32 + all data
    std::uint32_t dwFlags;
    std::uint32_t dwInvokeOffset;  // part 0: sent on every page
    std::uint32_t dwInvokeLength;
    std::uint32_t dwRemoveOffset;  // part 1: sent once at the end of the job
    std::uint32_t dwRemoveLength;
    std::uint32_t dwDefineOffset;  // part 2: sent once before the first use
    std::uint32_t dwDefineLength;
};
static_assert(sizeof(PDLMACRO) == 32);
static_assert(offsetof(PDLMACRO, dwDefineLength) == 28);

// The private escapes the rendering plug-in answers.
constexpr int kWmJobValueEscape = static_cast<int>(0xF43574AA);
constexpr int kWmMacroEscape = static_cast<int>(0xF4357504);

// A new block, or null. The DC argument is not used: the watermark is drawn
// on a printer DC of its own over a copy of the DEVMODE.
PDLMACRO* Gen5xGenerateWmPDL(HDC dc, const DEVMODEW* devmode, const WCHAR* printerName, const WCHAR* iniPath,
                             int id, int scale, unsigned long flags, int pdlKind, SIZE ditherSize,
                             ByteBuffer& dither, ByteBuffer& transfer, ProductData& product, int bitmapOption);
// Frees a block of Gen5xGenerateWmPDL (null: nothing); returns null.
PDLMACRO* Gen5xGenerateWmPDLCleanup(PDLMACRO* macro);

// The DEVMODE's paper (width, length) in tenths of a millimetre: its own
// sizes when both fields are set, else the driver's paper record of its
// paper number or form name, else Letter or A4 by the system's convention.
std::pair<int, int> GetPaperSizeForDevmode(const WCHAR* printerName, const DEVMODEW& devmode);
// The drawn file's bytes wrapped for the page-description kind; null for an
// empty or unreadable file or a kind without a known bit. The file is
// deleted in every case.
PDLMACRO* BuildPdlMacro(const CXString& fileName, const CXString& iniPath, int pdlKind, int id, unsigned long flags,
                        ProductData& product);
// The 64-byte marker block sent ahead of a PCL or PCL XL watermark.
PDLMACRO* MakeWmMarkerMacro();
