// The state object of a text setting. Texts are equal when they match with
// case; an option value stands for its keyword. Its own candidate after the
// unspecified state is the empty text.
#pragma once

#include "constraintengine/equalityvaluefeatureinfo.h"
#include "datamodel/attributes/stringvalue.h"
#include "toolbelt/cxstring.h"

class ValueId;

struct StringFeatureTraits {
    using Value = StringValue;
    using Payload = CXString;
    static constexpr FeatureInfo::DerivedClassEnum kKind = FeatureInfo::FIDC_STRING;
    static constexpr AttributeValue::AttributeValueEnum kSyntax = AttributeValue::AVTE_STRING;
    static Payload EmptyPayload() { return CXString(); }
    static bool Equal(const Payload& a, const Payload& b) { return a.Compare(b) == 0; }
    // The preferences of other constraints hold whatever the case.
    static bool EqualForPreference(const Payload& a, const Payload& b) { return a.CompareNoCase(b) == 0; }
    static bool PayloadOfOption(const AttributeValue& option, Payload& payload);
    static TvkSharedPtr<AttributeValue> EmptyCandidate();
};

class StringFeatureInfo : public EqualityValueFeatureInfo<StringFeatureTraits> {
public:
    StringFeatureInfo(const SettingIdentifier& setting, ConstraintEngineMkII& engine)
        : EqualityValueFeatureInfo(setting, engine)
    {
    }
    ~StringFeatureInfo() override;

    // The value's keyword in the calling thread's dictionary, empty for a
    // value it does not know.
    static CXString KeywordOfValue(const ValueId& value);
};
