// The state object of a byte-string setting. Byte strings are equal when
// they hold the same bytes; its own candidate after the unspecified state
// is an empty byte string, not specified.
#pragma once

#include "constraintengine/equalityvaluefeatureinfo.h"
#include "datamodel/attributes/bytesvalue.h"
#include "toolbelt/bytebuffer.h"

struct BytesFeatureTraits {
    using Value = BytesValue;
    using Payload = ByteBuffer;
    static constexpr FeatureInfo::DerivedClassEnum kKind = FeatureInfo::FIDC_BYTES;
    static constexpr AttributeValue::AttributeValueEnum kSyntax = AttributeValue::AVTE_BYTES;
    static Payload EmptyPayload() { return ByteBuffer(); }
    static bool Equal(const Payload& a, const Payload& b) { return a == b; }
    static bool EqualForPreference(const Payload& a, const Payload& b) { return a == b; }
    static bool PayloadOfOption(const AttributeValue& /*option*/, Payload& /*payload*/) { return false; }
    static TvkSharedPtr<AttributeValue> EmptyCandidate();
};

class BytesFeatureInfo : public EqualityValueFeatureInfo<BytesFeatureTraits> {
public:
    BytesFeatureInfo(const SettingIdentifier& setting, ConstraintEngineMkII& engine)
        : EqualityValueFeatureInfo(setting, engine)
    {
    }
    ~BytesFeatureInfo() override;
};
