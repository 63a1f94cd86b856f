// The state object of a date-time setting. Date-times are equal when they
// name the same moment; it has no candidate of its own beside the
// unspecified state.
#pragma once

#include "constraintengine/equalityvaluefeatureinfo.h"
#include "datamodel/attributes/datetimevalue.h"
#include "toolbelt/utctime.h"

struct DateTimeFeatureTraits {
    using Value = DateTimeValue;
    using Payload = UtcTime;
    static constexpr FeatureInfo::DerivedClassEnum kKind = FeatureInfo::FIDC_DATE_TIME;
    static constexpr AttributeValue::AttributeValueEnum kSyntax = AttributeValue::AVTE_DATETIME;
    // A fixed moment, so that a setting without a value always compares
    // the same.
    static Payload EmptyPayload() { return UtcTime(1970, 1, 1, 0, 0, 0, 0); }
    static bool Equal(const Payload& a, const Payload& b) { return a == b; }
    static bool EqualForPreference(const Payload& a, const Payload& b) { return a == b; }
    static bool PayloadOfOption(const AttributeValue& /*option*/, Payload& /*payload*/) { return false; }
    static TvkSharedPtr<AttributeValue> EmptyCandidate() { return TvkSharedPtr<AttributeValue>(); }
};

class DateTimeFeatureInfo : public EqualityValueFeatureInfo<DateTimeFeatureTraits> {
public:
    DateTimeFeatureInfo(const SettingIdentifier& setting, ConstraintEngineMkII& engine)
        : EqualityValueFeatureInfo(setting, engine)
    {
    }
    ~DateTimeFeatureInfo() override;
};
