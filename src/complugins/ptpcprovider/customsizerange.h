// A printer's range of custom page sizes, as the print system answers it
// (DC_MINEXTENT and DC_MAXEXTENT: the smallest and the largest width and
// length, in tenths of a millimetre), and how a custom size fits it. A page
// is taken either way round: its shorter side goes against the widths and
// its longer side against the lengths. A size whose side lies below the
// range cannot be printed; a side above the range is printed as the largest
// the printer takes, the other side as it is, and that paper is upright
// (width the shorter side). A printer that answers no range takes every
// size, within a DEVMODE's 16-bit paper fields.
#pragma once

#include <cstdint>
#include <string>

#include "toolbelt/cxstring.h"
#include "win/devmode.h"

class CustomSizeRange {
public:
    enum class Fit { kAsAsked, kLarger, kSmaller };
    // Sides in tenths of a millimetre: as asked, or the upright largest.
    struct Fitting {
        Fit fit = Fit::kAsAsked;
        std::int32_t width = 0;
        std::int32_t length = 0;
    };

    // The printer's range for the DEVMODE (may be null).
    static CustomSizeRange OfPrinter(const CXString& printerName, const DEVMODEW* devmode = nullptr);
    // 0 for a side the print system did not answer.
    CustomSizeRange(std::int32_t minWidth, std::int32_t minLength, std::int32_t maxWidth, std::int32_t maxLength);

    // The size that prints for the one asked (tenths of a millimetre).
    Fitting FitSize(std::int32_t width, std::int32_t length) const;
    // The sentence that says what became of a size that is not printed as
    // asked, after its subject ("the ticket's custom page"): "... of 900 x
    // 900 mm is larger than the printer's largest, 312 x 470 mm: it prints
    // on 312 x 470 mm", or "... is smaller than the printer's smallest, 76.2
    // x 127 mm". Empty for a size printed as asked.
    std::string Describe(const std::string& subject, std::int32_t width, std::int32_t length,
                         const Fitting& fitting) const;
    // The smallest and the largest sides it takes, in tenths of a
    // millimetre: the range's own, the DEVMODE's 16-bit limit for a
    // largest side the print system did not answer.
    std::int32_t SmallestWidth() const { return m_minWidth; }
    std::int32_t SmallestLength() const { return m_minLength; }
    std::int32_t LargestWidth() const;
    std::int32_t LargestLength() const;
    // "W x L mm" of sides in tenths of a millimetre ("76.2 x 127 mm"; a
    // negative side "-0.5").
    static std::string Millimetres(std::int32_t width, std::int32_t length);

private:
    std::int32_t m_minWidth;
    std::int32_t m_minLength;
    std::int32_t m_maxWidth;
    std::int32_t m_maxLength;
};
