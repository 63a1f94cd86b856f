#include "datamodel/datamodeldll/secretfeatures.h"

#include <algorithm>
#include <array>
#include <memory>

#include "datamodel/attributes/featureid.h"
#include "toolbelt/attributebytes.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebyteslistvalue.h"
#include "toolbelt/trace.h"

namespace {

constexpr std::array<std::int32_t, 18> kSecretFeatures = {
    260,   // tkdv-device-bidi-snmp-write-community-name
    604,   // tkdv-job-accounting-user-id-passcode
    605,   // tkdv-job-billing-id-passcode
    638,   // job-password
    640,   // save-password
    847,   // job-accounting-user-passcode
    853,   // job-billing-passcode
    905,   // ldap-server-password
    960,   // tkdv-job-password-override
    965,   // tkdv-job-password-backup
    1018,  // tkdv-lanfax-passcode
    1019,  // job-originating-user-password
    1068,  // encrypted-passphrase
    2055,  // tkdv-priv-ui-secure-print-passcode
    2058,  // tkdv-priv-ui-random-passcode
    2156,  // tkdv-priv-print-with-passcode
    2318,  // tkdv-priv-ui-save-passcode
    2407,  // tkdv-priv-ui-lanfax-passcode
};

// Not secret in stored state (the printer's device settings keep it for the
// device queries), but never traced either: the SNMP read community.
constexpr std::int32_t kUntracedFeature = 259;  // tkdv-device-bidi-snmp-read-community-name

bool IsLeftOut(std::int32_t featureEnum, bool forTrace)
{
    return SecretFeatures::IsSecretFeature(featureEnum) || (forTrace && featureEnum == kUntracedFeature);
}

bool IsSecretEntry(const AttributeBytes& entry, bool forTrace)
{
    const AttributeBytesId& id = entry.GetAttributeBytesId();
    switch (id.GetAttributeBytesIdType()) {
    case AttributeBytesId::ABIT_FEATURE:
        return IsLeftOut(static_cast<const AttributeBytesFeatureId&>(id).GetFeatureId(), forTrace);
    case AttributeBytesId::ABIT_NEW_FEATURE: {
        // Features of the later part of the table (the user-interface
        // passcodes among them) travel by name.
        const CXString& name = static_cast<const AttributeBytesNewFeatureId&>(id).GetNewFeatureId();
        return FeatureId::DoesFeatureIdExist(name) && IsLeftOut(FeatureId(name).GetFeatureEnum(), forTrace);
    }
    default:
        return false;
    }
}

AttributeBytesRawList WithoutLeftOutFeatures(const AttributeBytesRawList& list, bool forTrace)
{
    AttributeBytesRawList result;
    for (const AttributeBytes& entry : list.GetEntries()) {
        if (IsSecretEntry(entry, forTrace)) {
            continue;
        }
        const AttributeBytesValue& value = entry.GetAttributeBytesValue();
        if (value.GetAttributeBytesValueType() != AttributeBytesValue::ABVT_LIST) {
            result.AddAttributeBytes(entry);
            continue;
        }
        const auto& members = static_cast<const AttributeBytesListValue&>(value);
        auto filtered = std::make_unique<AttributeBytesListValue>(members.GetKindOfList(),
                                                                  WithoutLeftOutFeatures(members.GetValue(), forTrace));
        filtered->SetIsSpecified(members.IsSpecified());
        AttributeBytes copy(entry);
        copy.SetAttributeBytesValue(std::move(filtered));
        result.AddAttributeBytes(std::move(copy));
    }
    return result;
}

}  // namespace

bool SecretFeatures::IsSecretFeature(std::int32_t featureEnum)
{
    return std::binary_search(kSecretFeatures.begin(), kSecretFeatures.end(), featureEnum);
}

AttributeBytesRawList SecretFeatures::WithoutSecretFeatures(const AttributeBytesRawList& list)
{
    return WithoutLeftOutFeatures(list, false);
}

void SecretFeatures::DumpWithoutSecretFeatures(const AttributeBytesList& list)
{
    if (!TavikTrace::IsEnabled()) {
        return;
    }
    AttributeBytesRawList copy;
    for (AttributeBytesListIterator it = list.GetIterator(); list.IsValid(it);) {
        copy.AddAttributeBytes(list.GetNextAttributeBytes(it));
    }
    WithoutLeftOutFeatures(copy, true).Dump();
}
