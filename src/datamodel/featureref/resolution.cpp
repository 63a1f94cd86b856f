/*
 * Implements a plain value of two dot counts and a unit, compared field by field without
 * converting between units.
 */
#include "datamodel/featureref/resolution.h"

#include "datamodel/attributes/resolutionvalue.h"
#include "toolbelt/formatstring.h"

// Not equal to Resolution(0, 0, 0), because the unit is UNITS_DPI here and takes part in the
// comparison.
Resolution::Resolution() : m_iCrossFeed(0), m_iFeed(0), m_iUnits(UNITS_DPI) {}

Resolution::Resolution(std::int32_t crossFeed, std::int32_t feed, std::int32_t units)
    : m_iCrossFeed(crossFeed), m_iFeed(feed), m_iUnits(units)
{
}

Resolution::Resolution(const Resolution& other) = default;

Resolution::~Resolution() = default;

Resolution& Resolution::operator=(const Resolution& other) = default;

bool Resolution::operator==(const Resolution& other) const
{
    // 600 x 600 with unit 3 and 600 x 600 with unit 4 are different values.
    return m_iCrossFeed == other.m_iCrossFeed && m_iFeed == other.m_iFeed && m_iUnits == other.m_iUnits;
}

bool Resolution::operator<(const Resolution& other) const
{
    // 300 x 1200 sorts before 600 x 300, since feed is looked at only when the cross-feed values
    // agree.
    if (m_iCrossFeed != other.m_iCrossFeed) {
        return m_iCrossFeed < other.m_iCrossFeed;
    }
    if (m_iFeed != other.m_iFeed) {
        return m_iFeed < other.m_iFeed;
    }
    return m_iUnits < other.m_iUnits;
}

CXString Resolution::GetDumpDisplayString(bool) const
{
    // A unit that is neither of the two known ones, such as 0, leaves the text empty after
    // "units=".
    const char* unitsName = "";
    if (m_iUnits == UNITS_DPI) {
        unitsName = "UNITS_DPI";
    } else if (m_iUnits == UNITS_DPCM) {
        unitsName = "UNITS_DPCM";
    }
    return TavikUtilities::formatString("Resolution Values: Cross Feed=%ld, Feed Direction=%ld, units=%s", m_iCrossFeed,
                                        m_iFeed, unitsName);
}
