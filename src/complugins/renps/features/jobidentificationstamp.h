// The job identification stamp: a small text the user-interface plug-in
// made at the document's start (client job data 42, its metrics as 43),
// drawn in a white box near a corner of every selected sheet on top of the
// page's content. OEMSendPage writes it before the core driver ends the page.
//
// The text and its metrics come from the client side: the text is escaped
// for its PostScript string, and metrics that are short, have a resolution
// of 0 or values out of range give no stamp at all.
#pragma once

#include <cstdint>
#include <string>

#include "toolbelt/bytebuffer.h"
#include "toolbelt/cxstring.h"
#include "win/printoem.h"

class XOemPdevPs;

namespace jobidentificationstamp {

// Values of "tkdv-job-identification".
constexpr std::int32_t kModeUnspecified = 5001;
constexpr std::int32_t kModeBannerSheet = 10184;
constexpr std::int32_t kModeFirstPage = 10185;
// Client job data parameters.
constexpr std::uint32_t kParameterText = 42;
constexpr std::uint32_t kParameterMetrics = 43;

// What the page selection reads.
struct PageFacts {
    std::int32_t mode = kModeUnspecified;
    std::int32_t layout = 5001;
    bool booklet = false;
    bool spoolerContext = false;
    // Pages printed plus total pages of the spooler's job, and the total
    // pages alone.
    std::uint32_t total = 0;
    std::uint32_t totalPages = 0;
    std::uint32_t jobPageCount = 0;
};
bool IsStampForPage(const PageFacts& facts);

// Text width, height and descent in units of the resolutions (units per inch).
struct Metrics {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t descent = 0;
    std::int32_t horizontalResolution = 0;
    std::int32_t verticalResolution = 0;
};
// False for fewer than 20 bytes, a resolution outside 1 to 100000, or a
// size that is negative, larger than 100 inches or (the descent) larger
// than the height.
bool ReadMetrics(const ByteBuffer& bytes, Metrics& metrics);

// What the geometry reads; lengths in points.
struct GeometryFacts {
    double paperWidth = 0;
    double paperLength = 0;
    bool portrait = true;
    bool allColorAdjustments = false;
    bool marginsNone = false;
    double marginLeft = 0;
    double marginTop = 0;
    bool oneUpOrBooklet = true;
    bool turned180 = false;
};
// The one PostScript fragment for the text.
std::string BuildFragment(const GeometryFacts& geometry, const Metrics& metrics, const CXString& text);
// Points rounded to the nearest integer, halves down.
std::int32_t RoundPoints(double points);

// OEMSendPage's step: writes the stamp through the core driver's write
// function when the job asks for one on this page.
void WriteJobIdentificationStamp(PDEVOBJ pdevobj, XOemPdevPs& pdev);

}  // namespace jobidentificationstamp
