/*
 * Converts lengths between units by way of whole nanometres. Setting a value multiplies it by the
 * unit's factor and rounds once; reading divides by the factor of the unit asked for, which need
 * not be the unit given. The remembered unit serves the dump text and leaves the length itself
 * alone. Unit checks every unit number, so an unknown one throws from the getters as well.
 */
#include "toolbelt/dimension.h"

#include <cmath>

#include "toolbelt/throwexception.h"

namespace {

const char* const kDimensionSource = "toolbelt/dimension";

struct UnitInfo {
    double nanometres;  // whole nanometres per unit
    const char* name;
};

// Indexed directly by the unit number, so the order must stay that of DU_INCHES (0) to
// DU_MICROMETRES (8).
const UnitInfo kUnits[] = {
    {25400000.0, "in"},      {2540000.0, "1/10 in"}, {254000.0, "1/100 in"},
    {25400.0, "1/1000 in"},  {10000000.0, "cm"},     {1000000.0, "mm"},
    {100000.0, "1/10 mm"},   {10000.0, "1/100 mm"},  {1000.0, "\xC2\xB5m"},
};

// 1000 km: far beyond any paper, and keeps every count exact in a double.
constexpr double kMaxNanometres = 1e15;

// Units 11 to 13.
const UnitInfo kPageUnits[] = {{25400000.0 / 7200, "1/100 pt"}, {25400000.0 / 96, "1/96 in"}, {25400000.0 / 72, "pt"}};

const UnitInfo& Unit(int unit, const char* method)
{
    if (unit >= DU_HUNDREDTHS_OF_POINT && unit <= DU_POINTS) {
        return kPageUnits[unit - DU_HUNDREDTHS_OF_POINT];
    }
    // The numbers 9 and 10 lie between the two tables and are refused here.
    if (unit < DU_INCHES || unit > DU_MICROMETRES) {
        ThrowTavikException<ExceptionInvalidArgument>(kDimensionSource, __LINE__, method, "unit %d", unit);
    }
    return kUnits[unit];
}

// False when value in that unit is not a representable length.
bool ToNanometres(double value, double nanometresPerUnit, std::int64_t& out)
{
    const double nanometres = value * nanometresPerUnit;
    if (!(std::fabs(nanometres) <= kMaxNanometres)) {  // also refuses NaN
        return false;
    }
    // Half a point is 176388.89 nm and is kept as 176389.
    out = std::llround(nanometres);
    return true;
}

}  // namespace

Dimension::Dimension(double value, int unit) { SetValue(value, unit); }

void Dimension::SetValue(double value, int unit)
{
    // The length is written only on success, so a throw leaves both members as they were.
    if (!ToNanometres(value, Unit(unit, "Dimension::SetValue").nanometres, m_nanometres)) {
        ThrowTavikException<ExceptionInvalidArgument>(kDimensionSource, __LINE__, "Dimension::SetValue",
                                                      "length %f out of range", value);
    }
    m_unit = unit;
}

bool Dimension::SetValue(const CXString& text, int unit)
{
    // An unknown unit throws even here, where bad text only returns false.
    const UnitInfo& info = Unit(unit, "Dimension::SetValue");
    Number number;
    std::int64_t nanometres = 0;
    if (text.Find(u',') >= 0 || !number.SetValue(text) ||
        !ToNanometres(number.GetDoubleValue(), info.nanometres, nanometres)) {
        return false;
    }
    m_nanometres = nanometres;
    m_unit = unit;
    return true;
}

Number Dimension::GetValue(int unit) const
{
    // 210 mm is held as 210000000 nm; asked for in 1/100 mm, it is divided by 10000 and gives
    // 21000.
    return Number(static_cast<double>(m_nanometres) / Unit(unit, "Dimension::GetValue").nanometres);
}

double Dimension::GetDoubleValue(int unit, int decimals, double roundingOffset) const
{
    return Number::Round(GetValue(unit).GetDoubleValue(), decimals, roundingOffset);
}

CXString Dimension::GetStringValue(int unit, int decimals, double roundingOffset, bool trimTrailingZeros,
                                   bool localised) const
{
    return GetValue(unit).GetStringValue(decimals, roundingOffset, trimTrailingZeros, localised, true);
}

bool Dimension::IsEquivalent(const Dimension& other, int unit, int decimals, double roundingOffset) const
{
    // Both sides go through the same rounding, so exact comparison of the doubles works. In whole
    // millimetres, 210 mm and 8.27 in (210.058 mm) both round to 210 and are equivalent, though
    // operator== tells them apart.
    return GetDoubleValue(unit, decimals, roundingOffset) == other.GetDoubleValue(unit, decimals, roundingOffset);
}

CXString Dimension::GetDumpDisplayString(bool verbose) const
{
    const char* const unitName = Unit(m_unit, "Dimension::GetDumpDisplayString").name;
    CXString text = GetStringValue(m_unit, 6, 0.5, true, false) + " (" + unitName + ")";
    if (verbose) {
        text += " = " + GetStringValue(DU_MICROMETRES, 3, 0.5, true, false) + " " + kUnits[DU_MICROMETRES].name;
    }
    return text;
}
