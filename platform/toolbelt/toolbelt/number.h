// A numeric value with the rounding and text rules every value class of the
// library shares.
#pragma once

#include <cstdint>

#include "toolbelt/cxstring.h"

class Number {
public:
    Number() = default;
    Number(int value) : m_value(value) {}  // NOLINT: counts convert implicitly
    Number(double value);                  // NOLINT; throws ExceptionInvalidArgument when not finite
    // The text read as SetValue reads it, after leading and trailing blanks;
    // text it does not read gives 0. `localised` keeps '.' as the decimal
    // separator on this platform, as GetStringValue's does.
    Number(const CXString& text, bool localised);

    double GetDoubleValue() const { return m_value; }

    // Rounded with Round(value, 0, roundingOffset), clamped to the int32 range.
    std::int32_t GetIntValue(double roundingOffset) const;

    // Text rounded to `decimals` (0..15) with '.' as the decimal separator;
    // `localised` keeps '.' on this platform. trimTrailingZeros drops trailing
    // fraction zeros and a dangling '.'. noGrouping false groups the integer
    // digits by thousands with ','.
    CXString GetStringValue(int decimals, double roundingOffset, bool trimTrailingZeros, bool localised,
                            bool noGrouping) const;

    // Reads "[+|-]digits[.digits]", with the integer digits optionally grouped
    // as GetStringValue writes them. False on any other text, the value unchanged.
    bool SetValue(const CXString& text);

    // The one rounding rule: floor(|value| * 10^decimals + roundingOffset) / 10^decimals,
    // with the sign of value. roundingOffset 0.499999 rounds x.5 down and x.6 up.
    // decimals 0..15 and roundingOffset 0..1 (exclusive), else ExceptionInvalidArgument.
    static double Round(double value, int decimals, double roundingOffset);

    // The platform colour value (red in the low byte, then green, then blue;
    // the high byte is not looked at) as "#RRGGBB" in upper-case hexadecimal.
    static CXString ConvertColorRefToHexString(std::uint32_t colorRef);

private:
    double m_value = 0.0;
};
