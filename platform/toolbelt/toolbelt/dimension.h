// A length with the unit it is expressed in. The length is held exactly as
// whole nanometres, which every unit below is a whole multiple of, so equal
// lengths compare equal whatever units they were given in; the page units of
// XPS documents, points and hundredths of a point are not, and are kept to
// the nearest nanometre.
#pragma once

#include <cstdint>

#include "toolbelt/cxstring.h"
#include "toolbelt/number.h"

enum tagDimensionUnitEnum {
    DU_INCHES = 0,
    DU_TENTHS_OF_INCH = 1,
    DU_HUNDREDTHS_OF_INCH = 2,
    DU_THOUSANDTHS_OF_INCH = 3,
    DU_CENTIMETRES = 4,
    DU_MILLIMETRES = 5,
    DU_TENTHS_OF_MILLIMETRE = 6,
    DU_HUNDREDTHS_OF_MILLIMETRE = 7,
    DU_MICROMETRES = 8,
    DU_CPSS_LENGTH_UNIT = DU_HUNDREDTHS_OF_MILLIMETRE,  // lengths written to text and read back
    // 9 and 10 are no units.
    // 1/7200 in, a hundredth of a point: the unit of the device's margins
    // for custom sizes (a custom-size margin of 1152 is 0.16 in).
    DU_HUNDREDTHS_OF_POINT = 11,
    DU_XPS_PAGE_UNITS = 12,  // 1/96 in, the units of XPS pages
    DU_POINTS = 13,          // 1/72 in
};

class Dimension {
public:
    Dimension() = default;  // 0 micrometres
    Dimension(double value, int unit);

    // Lengths beyond 1000 km or not finite, and unknown units, throw
    // ExceptionInvalidArgument. The value is kept to the nearest nanometre.
    void SetValue(double value, int unit);
    // Reads a number as Number::SetValue does, without grouping. False on bad
    // or out-of-range text, the object unchanged.
    bool SetValue(const CXString& text, int unit);

    int GetUnit() const { return m_unit; }
    Number GetValue(int unit) const;
    // The length in `unit`, rounded with Number::Round.
    double GetDoubleValue(int unit, int decimals, double roundingOffset) const;
    // The length in `unit` as Number::GetStringValue writes it, never grouped.
    CXString GetStringValue(int unit, int decimals, double roundingOffset, bool trimTrailingZeros,
                            bool localised) const;

    // True when both lengths round to the same value in that unit.
    bool IsEquivalent(const Dimension& other, int unit, int decimals, double roundingOffset) const;

    // "21000 (1/100 mm)"; verbose adds the length in micrometres.
    CXString GetDumpDisplayString(bool verbose) const;

    friend bool operator==(const Dimension& a, const Dimension& b) { return a.m_nanometres == b.m_nanometres; }
    friend bool operator!=(const Dimension& a, const Dimension& b) { return a.m_nanometres != b.m_nanometres; }
    friend bool operator<(const Dimension& a, const Dimension& b) { return a.m_nanometres < b.m_nanometres; }
    friend bool operator>(const Dimension& a, const Dimension& b) { return a.m_nanometres > b.m_nanometres; }
    friend bool operator<=(const Dimension& a, const Dimension& b) { return a.m_nanometres <= b.m_nanometres; }
    friend bool operator>=(const Dimension& a, const Dimension& b) { return a.m_nanometres >= b.m_nanometres; }

private:
    std::int64_t m_nanometres = 0;
    int m_unit = DU_MICROMETRES;
};
