/*
 * Asks the print system for a printer's smallest and largest extents, unpacks them into four sides
 * and judges custom sizes against them. FitSize makes the decision and returns the size to print;
 * Describe only words that result, so it must be given the same width and length as the FitSize
 * call.
 */
#include "complugins/ptpcprovider/customsizerange.h"

#include <algorithm>
#include <limits>

#include "spooler/devicecapabilities.h"
#include "win/devicecapabilities.h"

namespace {

// A DEVMODE's paper fields are 16-bit: no side may be more.
constexpr std::int32_t kCustomRangeFieldLimit = std::numeric_limits<std::int16_t>::max();

// An extent as width and length; an unanswered one counts as none.
void CustomRangeSplitExtent(int answer, std::int32_t& width, std::int32_t& length)
{
    // DeviceCapabilities answers -1 on failure, which becomes 0 x 0. Otherwise the low 16 bits are
    // the width and the high 16 the length: 308022320 is 4700 * 65536 + 3120, so 3120 wide and
    // 4700 long.
    const auto value = answer < 0 ? 0u : static_cast<std::uint32_t>(answer);
    width = static_cast<std::int32_t>(value & 0xFFFFu);
    length = static_cast<std::int32_t>(value >> 16);
}

std::string CustomRangeTenths(std::int32_t tenths)
{
    // The sign once, before the whole millimetres: -5 tenths is "-0.5".
    const std::int64_t magnitude = tenths < 0 ? -static_cast<std::int64_t>(tenths) : tenths;
    std::string text = (tenths < 0 ? "-" : "") + std::to_string(magnitude / 10);
    // A whole number of millimetres gets no decimal: 1270 gives "127", 762 gives "76.2".
    if (magnitude % 10 != 0) {
        text += "." + std::to_string(magnitude % 10);
    }
    return text;
}

}  // namespace

CustomSizeRange CustomSizeRange::OfPrinter(const CXString& printerName, const DEVMODEW* devmode)
{
    std::int32_t minWidth = 0;
    std::int32_t minLength = 0;
    std::int32_t maxWidth = 0;
    std::int32_t maxLength = 0;
    CustomRangeSplitExtent(DeviceCapabilitiesW(printerName.c_str(), nullptr, DC_MINEXTENT, nullptr, devmode), minWidth,
                minLength);
    CustomRangeSplitExtent(DeviceCapabilitiesW(printerName.c_str(), nullptr, DC_MAXEXTENT, nullptr, devmode), maxWidth,
                maxLength);
    return CustomSizeRange(minWidth, minLength, maxWidth, maxLength);
}

CustomSizeRange::CustomSizeRange(std::int32_t minWidth, std::int32_t minLength, std::int32_t maxWidth,
                                 std::int32_t maxLength)
    : m_minWidth(minWidth), m_minLength(minLength), m_maxWidth(maxWidth), m_maxLength(maxLength)
{
}

CustomSizeRange::Fitting CustomSizeRange::FitSize(std::int32_t width, std::int32_t length) const
{
    const std::int32_t shorter = std::min(width, length);
    const std::int32_t longer = std::max(width, length);
    Fitting fitting;
    // Tested before the upper limits, so a page too narrow and too long counts as smaller. The
    // last condition still refuses a side of 0 or less when the printer gave no minimum.
    if (shorter < m_minWidth || longer < m_minLength || shorter <= 0) {
        fitting.fit = Fit::kSmaller;
    } else {
        // 0 means no answer and leaves the 16-bit limit, 32767 tenths or 3276.7 mm; a larger
        // answer is cut to it.
        const std::int32_t widest = m_maxWidth > 0 ? std::min(m_maxWidth, kCustomRangeFieldLimit) : kCustomRangeFieldLimit;
        const std::int32_t longest = m_maxLength > 0 ? std::min(m_maxLength, kCustomRangeFieldLimit) : kCustomRangeFieldLimit;
        if (shorter > widest || longer > longest) {
            // The largest paper, side by side, upright as papers are.
            fitting.fit = Fit::kLarger;
            // Each side is limited by itself. With a largest of 3120 x 4700, a page of 9000 x 2000
            // becomes 2000 x 4700.
            fitting.width = std::min(shorter, widest);
            fitting.length = std::min(longer, longest);
            return fitting;
        }
    }
    // The caller's own order of sides is kept here, also for a size that is too small: 4200 x 2970
    // is not turned upright.
    fitting.width = width;
    fitting.length = length;
    return fitting;
}

std::string CustomSizeRange::Describe(const std::string& subject, std::int32_t width, std::int32_t length,
                                      const Fitting& fitting) const
{
    switch (fitting.fit) {
    case Fit::kSmaller:
        return subject + " of " + Millimetres(width, length) + " is smaller than the printer's smallest, " +
               Millimetres(m_minWidth, m_minLength);
    case Fit::kLarger:
        return subject + " of " + Millimetres(width, length) + " is larger than the printer's largest, " +
               Millimetres(m_maxWidth > 0 ? m_maxWidth : kCustomRangeFieldLimit, m_maxLength > 0 ? m_maxLength : kCustomRangeFieldLimit) +
               ": it prints on " + Millimetres(fitting.width, fitting.length);
    case Fit::kAsAsked:
        break;
    }
    return std::string();
}

// The same ceiling FitSize applies to the shorter side; the two have to change together.
std::int32_t CustomSizeRange::LargestWidth() const
{
    return m_maxWidth > 0 ? std::min(m_maxWidth, kCustomRangeFieldLimit) : kCustomRangeFieldLimit;
}

std::int32_t CustomSizeRange::LargestLength() const
{
    return m_maxLength > 0 ? std::min(m_maxLength, kCustomRangeFieldLimit) : kCustomRangeFieldLimit;
}

std::string CustomSizeRange::Millimetres(std::int32_t width, std::int32_t length)
{
    return CustomRangeTenths(width) + " x " + CustomRangeTenths(length) + " mm";
}
