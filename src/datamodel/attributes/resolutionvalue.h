// A printing resolution: cross-feed and feed-direction dots with their unit.
// Its CPSS text is "<cross-feed>x<feed>x<units>".
#pragma once

#include <cstdint>
#include <memory>

#include "datamodel/attributes/attributevalue.h"

// The units of a resolution.
enum tagResolutionUnitsEnum : std::int32_t {
    UNITS_DPI = 3,   // dots per inch
    UNITS_DPCM = 4,  // dots per centimetre
};

class ResolutionValue : public AttributeValue {
public:
    // 0 x 0 dots per inch, not specified.
    ResolutionValue();
    // Specified.
    ResolutionValue(std::int32_t crossFeed, std::int32_t feed, std::int32_t units);
    ResolutionValue(const ResolutionValue& other);
    ResolutionValue& operator=(const ResolutionValue&) = delete;  // changes go through Assign
    ~ResolutionValue() override;

    std::int32_t GetCrossFeedValue() const { return m_iCrossFeed; }
    std::int32_t GetFeedValue() const { return m_iFeed; }
    std::int32_t GetUnits() const { return m_iUnits; }

    CXString GetAsCpssString() const override;
    std::unique_ptr<AttributeValue> Clone() const override;
    std::unique_ptr<AttributeValue> ShallowClone() const override { return Clone(); }
    // All three fields.
    bool IsEqual(const AttributeValue& other) const override;
    bool Assign(const AttributeValue& other) override;
    // Cross-feed first, then feed; the units take no part.
    bool LessThan(const AttributeValue& other) const override;
    CXString GetDumpDisplayString(bool detailed) const override;
    void Dump(bool) const override {}

private:
    std::int32_t m_iCrossFeed;
    std::int32_t m_iFeed;
    std::int32_t m_iUnits;
};
