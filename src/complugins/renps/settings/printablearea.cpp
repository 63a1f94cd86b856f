/*
 * Finds the printable area or the margins of a paper by reading the product's margin table anew on
 * each call and matching width and length in whole millimetres. GetPrintableArea picks a record
 * and turns it into device pixels by the DEVMODE's resolutions and orientation; with no usable
 * record it falls back to GetDefaultPrintableArea. The two margin functions share the reader but
 * take the first match, use the portrait figures and have no fixed margins to fall back on.
 */
#include "complugins/renps/settings/printablearea.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "datamodel/attributes/pagesizedictionary.h"
#include "datamodel/attributes/pagesizedictionaryentry.h"
#include "toolbelt/dimension.h"
#include "toolbelt/productdata.h"
#include "win/inifile.h"

namespace {

// What one section of the table may take; a longer one is cut.
constexpr std::size_t kMarginTableSectionCharacters = 16384;
constexpr double kMarginTableLargestMicrometres = 5000000.0;
constexpr std::uint64_t kMarginTablePcl5 = 0x80;
constexpr std::uint64_t kMarginTablePcl6 = 0x40;
// The Windows paper number of the B5 envelope, and B5 in points.
constexpr std::int32_t kMarginTableEnvelopeB5 = 34;
constexpr double kMarginTableB5WidthPoints = 499;
constexpr double kMarginTableB5LengthPoints = 709;

// The field as micrometres: the whole field one finite number within the limit.
bool MarginTableNumber(std::u16string_view field, std::int32_t& micrometres)
{
    double value = 0;
    // The limit is tested before rounding, so the result fits 32 bits.
    if (!ParsePrivateProfileNumber(field, value) || value < 0 || value > kMarginTableLargestMicrometres) {
        return false;
    }
    micrometres = static_cast<std::int32_t>(std::lround(value));
    return true;
}

// One line "key=value": "x", "=", "{" and "}" count as blanks; the first
// ten fields are the record.
bool MarginTableRecordOf(const std::u16string& line, MarginTableRecord& record)
{
    // As "=" is a blank too, numbers in the key are fields like the rest: a line starting
    // "210000x297000={" opens the record with 210000 and 297000. Fields after the tenth are
    // ignored.
    const std::vector<std::u16string> fields = SplitPrivateProfileFields(line, u"x={}");
    if (fields.size() < record.size()) {
        return false;
    }
    for (std::size_t i = 0; i < record.size(); ++i) {
        if (!MarginTableNumber(fields[i], record[i])) {
            return false;
        }
    }
    return true;
}

std::int32_t MarginTablePixels(std::int32_t micrometres, std::int32_t dotsPerInch)
{
    // Adding 0.499999 before the cut rounds to the nearest pixel, an exact half going down: 4233
    // micrometres at 600 dpi are 99.99, which gives 100.
    return static_cast<std::int32_t>(static_cast<double>(micrometres) / 25400.0 * dotsPerInch + 0.499999);
}

std::int64_t MarginTableOffsetSum(const MarginTableRecord& record)
{
    return std::int64_t{record[4]} + record[5] + record[8] + record[9];
}

// The DEVMODE's paper in tenths of a millimetre: its own width and length,
// else those of its paper number.
bool MarginTablePaper(const DEVMODEW& devmode, std::int32_t& width, std::int32_t& length)
{
    width = devmode.dmPaperWidth;
    length = devmode.dmPaperLength;
    // A DEVMODE that gives only one of the two is treated as giving neither, so its width is not
    // paired with another paper's length.
    if (width > 0 && length > 0) {
        return true;
    }
    const PageSizeDictionary sizes(nullptr, true);
    const std::vector<const PageSizeDictionaryEntry*> entries = sizes.GetPageSizeEntryRefs(devmode.dmPaperSize);
    if (entries.empty()) {
        return false;
    }
    width = entries.front()->GetWidth().GetValue(DU_TENTHS_OF_MILLIMETRE).GetIntValue(0.499999);
    length = entries.front()->GetLength().GetValue(DU_TENTHS_OF_MILLIMETRE).GetIntValue(0.499999);
    return width > 0 && length > 0;
}

bool MarginTableSameMillimetres(std::int32_t tenths, std::int32_t micrometres)
{
    // Rounding absorbs small differences: 2100 tenths match a record of 209600 micrometres, both
    // being 210 mm, but not one of 209400, which is 209 mm.
    return std::lround(tenths / 10.0) == std::lround(micrometres / 1000.0);
}

// Both resolutions of the DEVMODE are dots per inch.
bool MarginTableResolution(const DEVMODEW& devmode)
{
    // dmPrintQuality can hold a negative DMRES constant instead of a resolution, which could not
    // scale anything.
    return devmode.dmPrintQuality > 0 && devmode.dmYResolution > 0;
}

}  // namespace

CXString MarginTableSection(std::uint64_t driverKind)
{
    if ((driverKind & kMarginTablePcl5) != 0) {
        return CXString("PCL5");
    }
    if ((driverKind & kMarginTablePcl6) != 0) {
        return CXString("PCL6");
    }
    return CXString("OTHER");
}

std::vector<MarginTableRecord> ReadMarginTable(const CXString& section, const CXString& fileName)
{
    std::vector<MarginTableRecord> records;
    if (section.IsEmpty() || fileName.IsEmpty()) {
        return records;
    }
    const std::vector<std::u16string> lines =
        GetPrivateProfileSectionLines(section.c_str(), kMarginTableSectionCharacters, fileName.c_str());
    // The section's order is kept and matters: GetPaperMarginsInMicrometres takes the first match,
    // GetPrintableArea the last one for sizes other than B5.
    for (const std::u16string& line : lines) {
        MarginTableRecord record{};
        if (MarginTableRecordOf(line, record)) {
            records.push_back(record);
        }
    }
    return records;
}

bool GetDefaultPrintableArea(const ProductData& product, std::uint64_t driverKind, const DEVMODEW& devmode,
                             PrintableArea& area)
{
    double inches = 0;
    if (product.DoesPCLSupport4MMMargins()) {
        inches = 0.16;
    } else if ((driverKind & kMarginTablePcl5) != 0) {
        inches = 0.25;
    } else if ((driverKind & kMarginTablePcl6) != 0) {
        inches = 0.16;
    } else {
        return false;
    }
    if (!MarginTableResolution(devmode)) {
        return false;
    }
    area.left = static_cast<std::int32_t>(inches * devmode.dmPrintQuality + 0.499999);
    area.top = static_cast<std::int32_t>(inches * devmode.dmYResolution + 0.499999);
    // Width and height must come in as the page size in pixels. At 600 dpi the 0.16 inch margin is
    // 96 pixels, so a width of 4960 becomes 4768.
    area.width -= 2 * area.left;
    area.height -= 2 * area.top;
    return true;
}

// Raises found but does not lower it, so the caller has to start it at false to tell a table match
// from the fixed margins.
bool GetPrintableArea(const ProductData& product, std::uint64_t driverKind, const DEVMODEW& devmode,
                      PrintableArea& area, bool& found)
{
    CXString path;
    product.GetPath(kMarginTableFileKind, path);
    const std::vector<MarginTableRecord> records = ReadMarginTable(MarginTableSection(driverKind), path);
    std::int32_t width = 0;
    std::int32_t length = 0;
    if (records.empty() || !MarginTablePaper(devmode, width, length)) {
        return GetDefaultPrintableArea(product, driverKind, devmode, area);
    }
    // 499 by 709 points are about 176 by 250 mm, a size that sheet and envelope share; the paper
    // number tells them apart below.
    const bool b5Sized =
        Dimension(width, DU_TENTHS_OF_MILLIMETRE).IsEquivalent(Dimension(kMarginTableB5WidthPoints, DU_POINTS),
                                                               DU_MILLIMETRES, 0, 0.499999) &&
        Dimension(length, DU_TENTHS_OF_MILLIMETRE).IsEquivalent(Dimension(kMarginTableB5LengthPoints, DU_POINTS),
                                                                DU_MILLIMETRES, 0, 0.499999);
    const MarginTableRecord* chosen = nullptr;
    for (const MarginTableRecord& record : records) {
        if (!MarginTableSameMillimetres(width, record[0]) || !MarginTableSameMillimetres(length, record[1])) {
            continue;
        }
        if (chosen == nullptr || !b5Sized) {
            chosen = &record;
            continue;
        }
        // B5 sizes: the envelope takes the narrowest offsets, paper the widest.
        const std::int64_t sum = MarginTableOffsetSum(record);
        const std::int64_t best = MarginTableOffsetSum(*chosen);
        // With sums of 12000 and 16000 the envelope takes the record of 12000, any other paper
        // number the one of 16000. Equal sums keep the earlier record.
        if (devmode.dmPaperSize == kMarginTableEnvelopeB5 ? sum < best : sum > best) {
            chosen = &record;
        }
    }
    if (chosen == nullptr) {
        return GetDefaultPrintableArea(product, driverKind, devmode, area);
    }
    // The fixed margins would need the same resolutions, so there is no fallback here.
    if (!MarginTableResolution(devmode)) {
        return false;
    }
    const std::int32_t x = devmode.dmPrintQuality;
    const std::int32_t y = devmode.dmYResolution;
    const MarginTableRecord& r = *chosen;
    if (devmode.dmOrientation == 1) {
        area.width = MarginTablePixels(r[2], x);
        area.height = MarginTablePixels(r[3], y);
        area.left = MarginTablePixels(r[4], x);
        area.top = MarginTablePixels(r[5], y);
    } else {
        // The record stores the landscape length before the width and the top before the left, so
        // the indexes run crosswise compared with portrait.
        area.width = MarginTablePixels(r[7], x);
        area.height = MarginTablePixels(r[6], y);
        area.left = MarginTablePixels(r[9], x);
        area.top = MarginTablePixels(r[8], y);
    }
    found = true;
    return true;
}

bool GetPaperMarginsInMicrometres(const ProductData& product, std::uint64_t driverKind, std::int32_t widthMicrometres,
                                  std::int32_t lengthMicrometres, std::array<std::int32_t, 4>& micrometres)
{
    micrometres = {0, 0, 0, 0};
    CXString path;
    product.GetPath(kMarginTableFileKind, path);
    for (const MarginTableRecord& record : ReadMarginTable(MarginTableSection(driverKind), path)) {
        // The right margin is what the printable width and the left offset leave of the paper:
        // 210000 - 201600 - 4200 gives 4200. The bottom works likewise, and a negative rest
        // becomes 0.
        if (std::lround(widthMicrometres / 1000.0) != std::lround(record[0] / 1000.0) ||
            std::lround(lengthMicrometres / 1000.0) != std::lround(record[1] / 1000.0)) {
            continue;
        }
        // The table's numbers are bounded when read, so these fit.
        micrometres = {record[4], record[5],
                       static_cast<std::int32_t>(std::max<std::int64_t>(0, std::int64_t{record[0]} - record[2] - record[4])),
                       static_cast<std::int32_t>(std::max<std::int64_t>(0, std::int64_t{record[1]} - record[3] - record[5]))};
        return true;
    }
    return false;
}

bool GetPaperMargins(const ProductData& product, std::uint64_t driverKind, std::int32_t widthMicrometres,
                     std::int32_t lengthMicrometres, std::array<std::int32_t, 4>& points)
{
    std::array<std::int32_t, 4> micrometres{};
    const bool found = GetPaperMarginsInMicrometres(product, driverKind, widthMicrometres, lengthMicrometres, micrometres);
    for (int i = 0; i < 4; ++i) {
        // 4200 micrometres are 11.9 points and give 12; the zeros of an unmatched paper stay 0.
        points[i] = static_cast<std::int32_t>(micrometres[i] * 72.0 / 25400.0 + 0.499999);
    }
    return found;
}
