// Where the printable area of the public DEVMODE's paper starts and how
// large it is, in device pixels: from the product's margin table (product
// file kind 16, an INI-style file with a section per driver kind) or, where
// it has no record for the paper, from fixed margins.
//
// The margin table is outside input: only what the section's size limit
// holds is read, a line cut by that limit is dropped, and a line counts
// only when its first ten fields are numbers of micrometres from 0 to 5 m.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "toolbelt/cxstring.h"
#include "win/devmode.h"

class ProductData;

// One paper of the margin table, in micrometres: paper width and length,
// portrait printable width and length, portrait left and top offsets,
// landscape printable length and width, landscape top and left offsets.
using MarginTableRecord = std::array<std::int32_t, 10>;

// The area: in, the page size (width and height); out, the printable size
// and its origin.
struct PrintableArea {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// The product file kind of the margin table.
constexpr std::int32_t kMarginTableFileKind = 16;

// The section of a driver kind: "PCL5" (0x80), else "PCL6" (0x40), else "OTHER".
CXString MarginTableSection(std::uint64_t driverKind);
// The section's records; none for an empty section or file name.
std::vector<MarginTableRecord> ReadMarginTable(const CXString& section, const CXString& fileName);
// True when it set the area; found only when a table record matched.
bool GetPrintableArea(const ProductData& product, std::uint64_t driverKind, const DEVMODEW& devmode,
                      PrintableArea& area, bool& found);
// The fixed margins: 0.16 inch with 4 mm PCL margins, else 0.25 inch for
// PCL 5 and 0.16 inch for PCL 6; false, the area unchanged, for any other kind.
bool GetDefaultPrintableArea(const ProductData& product, std::uint64_t driverKind, const DEVMODEW& devmode,
                             PrintableArea& area);

// The unprintable margins (left, top, right, bottom) of a paper of width and
// length micrometres, from the product's margin table (portrait offsets),
// in PostScript points rounded; false, the margins 0, when the table has
// no record for the paper.
bool GetPaperMargins(const ProductData& product, std::uint64_t driverKind, std::int32_t widthMicrometres,
                     std::int32_t lengthMicrometres, std::array<std::int32_t, 4>& points);
// The same margins in micrometres, as the core driver's imageable area is
// measured.
bool GetPaperMarginsInMicrometres(const ProductData& product, std::uint64_t driverKind, std::int32_t widthMicrometres,
                                  std::int32_t lengthMicrometres, std::array<std::int32_t, 4>& micrometres);
