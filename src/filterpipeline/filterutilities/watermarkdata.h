// The records in which the filter print ticket answers a job's watermark:
// what to draw (text with its GDI font and colour, or an image), how dense,
// turned by how much, behind, blended with or in front of the page, and
// where on the page, in 1/96-inch units (the units of XPS pages).
//
// The records own their BSTRs (each held by a CComBSTR, a BSTR in the
// record's layout): copies duplicate them (a duplicate that cannot be
// allocated throws ATL::CAtlException with E_OUTOFMEMORY), moves take them
// over and leave the source's null.
#pragma once

#include <cstdint>

#include "filterpipeline/filterutilities/printschemarecords.h"
#include "gdi/wingdi.h"
#include "toolbelt/cxstring.h"
#include "win/combstr.h"

namespace PrintSchema {
namespace Watermark {

struct WatermarkTextData {
    WatermarkTextData();

    // Height in 1/96-inch pixels, negative for a character height.
    LOGFONTW font;
    std::int32_t pointSize = 72;
    CComBSTR text;
    // "#RRGGBB".
    CXString color = "#000000";
    CXString reservedText;
};

struct WatermarkImageData {
    CComBSTR imageFile = CComBSTR(u"");
    std::int32_t reservedA = 0;
    std::int32_t reservedB = 0;
    float reservedC = 96.0f;
    float reservedD = 96.0f;
};

struct WatermarkData {
    // 0 text, 1 time stamp (text made from the date and time), 2 image, 4 none.
    std::int32_t type = 4;
    // The text's left end and baseline, its measured extent.
    float textX = 0.0f;
    float textY = 0.0f;
    float textWidth = 816.0f;
    float textHeight = 1056.0f;
    // A positive offset of the design moves up: offsetY is its negative.
    double offsetX = 0.0;
    double offsetY = 0.0;
    // 8.5 by 11 inches until the page's size is given.
    double pageWidth = 816.0;
    double pageHeight = 1056.0;
    // Percent.
    std::int32_t density = 25;
    // Degrees: the font's escapement divided by -10.
    std::int32_t angle = 0;
    float imageScale = 0.0f;
    // 0 behind the page's content, 1 blended, 2 in front of it.
    std::int32_t drawMode = 2;
    bool firstPageOnly = false;
    WatermarkTextData text;
    WatermarkImageData image;
    // The user token the record was read under.
    void* userToken = nullptr;
    // Micrometres.
    PageImageableSize::PageImageableData imageable;
};

}  // namespace Watermark
}  // namespace PrintSchema
