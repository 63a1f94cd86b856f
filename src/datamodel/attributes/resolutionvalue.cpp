/*
 * Stores two dot counts and a unit code, and compares, copies and prints them. Nothing is
 * converted between units, so the counts mean something only together with their code. IsEqual
 * looks at more fields than LessThan does, which matters to code that sorts or searches by these
 * values.
 */
#include "datamodel/attributes/resolutionvalue.h"

#include "toolbelt/formatstring.h"

ResolutionValue::ResolutionValue()
    : AttributeValue(AVTE_RESOLUTION, false), m_iCrossFeed(0), m_iFeed(0), m_iUnits(UNITS_DPI)
{
}

// The three numbers are stored as given: they are neither reordered nor checked, and the unit may
// be a code outside the enumeration.
ResolutionValue::ResolutionValue(std::int32_t crossFeed, std::int32_t feed, std::int32_t units)
    : AttributeValue(AVTE_RESOLUTION, true), m_iCrossFeed(crossFeed), m_iFeed(feed), m_iUnits(units)
{
}

ResolutionValue::ResolutionValue(const ResolutionValue& other)
    : AttributeValue(other), m_iCrossFeed(other.m_iCrossFeed), m_iFeed(other.m_iFeed), m_iUnits(other.m_iUnits)
{
}

ResolutionValue::~ResolutionValue() = default;

CXString ResolutionValue::GetAsCpssString() const
{
    // The unit goes out as its number: 600 by 1200 dots per inch gives "600x1200x3".
    return TavikUtilities::formatString("%ldx%ldx%ld", m_iCrossFeed, m_iFeed, m_iUnits);
}

std::unique_ptr<AttributeValue> ResolutionValue::Clone() const
{
    return std::unique_ptr<AttributeValue>(new ResolutionValue(*this));
}

bool ResolutionValue::IsEqual(const AttributeValue& other) const
{
    if (other.GetAttributeValueType() != AVTE_RESOLUTION || other.IsSpecified() != IsSpecified()) {
        return false;
    }
    const auto& resolution = static_cast<const ResolutionValue&>(other);
    // 600 x 600 per inch and 600 x 600 per centimetre are unequal here, yet LessThan puts neither
    // before the other.
    return resolution.m_iCrossFeed == m_iCrossFeed && resolution.m_iFeed == m_iFeed &&
           resolution.m_iUnits == m_iUnits;
}

bool ResolutionValue::Assign(const AttributeValue& other)
{
    if (other.GetAttributeValueType() != AVTE_RESOLUTION) {
        return false;
    }
    if (&other == this) {
        return true;
    }
    const auto& resolution = static_cast<const ResolutionValue&>(other);
    // Opened before the first write, so the flag and all three numbers change within one bracket.
    ChangeBracket bracket(*this);
    StoreIsSpecified(other.IsSpecified());
    m_iCrossFeed = resolution.m_iCrossFeed;
    m_iFeed = resolution.m_iFeed;
    m_iUnits = resolution.m_iUnits;
    return true;
}

bool ResolutionValue::LessThan(const AttributeValue& other) const
{
    if (other.GetAttributeValueType() != AVTE_RESOLUTION) {
        return KindLessThan(other);
    }
    const auto& resolution = static_cast<const ResolutionValue&>(other);
    if (m_iCrossFeed != resolution.m_iCrossFeed) {
        return m_iCrossFeed < resolution.m_iCrossFeed;
    }
    return m_iFeed < resolution.m_iFeed;
}

CXString ResolutionValue::GetDumpDisplayString(bool detailed) const
{
    // A unit code other than these two prints as empty text, so the dump still works for it. The
    // dump names the feed count first, unlike the CPSS text.
    const char* units = m_iUnits == UNITS_DPI ? "UNITS_DPI" : m_iUnits == UNITS_DPCM ? "UNITS_DPCM" : "";
    return TavikUtilities::formatString("%s: (%ld, %ld, %s)", AttributeValue::GetDumpDisplayString(detailed), m_iFeed,
                                        m_iCrossFeed, units);
}
