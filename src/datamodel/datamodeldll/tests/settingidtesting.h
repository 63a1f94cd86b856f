// Helpers for the setting-identifier tests: identifiers written as element
// lists, and a rendering of an identifier through its public view only, so a
// wrong path shows up as readable text.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "datamodel/attributes/datamodelids.h"
#include "datamodel/datamodeldll/settingidentifier.h"

namespace settingidtesting {

using namespace DataModelIds;

constexpr int kNone = -1;

// Features of the generated tables the tests lean on.
constexpr tagFeatureEnum kCopies = static_cast<tagFeatureEnum>(5);            // integer
constexpr tagFeatureEnum kCollation = static_cast<tagFeatureEnum>(6);         // option
constexpr tagFeatureEnum kResolution = static_cast<tagFeatureEnum>(7);
constexpr tagFeatureEnum kContrast = static_cast<tagFeatureEnum>(121);        // integer
constexpr tagFeatureEnum kFinishings = static_cast<tagFeatureEnum>(144);      // list of options
constexpr tagFeatureEnum kMediaKey = static_cast<tagFeatureEnum>(163);        // member of media-col
constexpr tagFeatureEnum kMediaSize = static_cast<tagFeatureEnum>(164);       // member of media-col
constexpr tagFeatureEnum kPages = static_cast<tagFeatureEnum>(188);           // list of ranges
constexpr tagFeatureEnum kPageOverrides = static_cast<tagFeatureEnum>(199);   // list of collections
constexpr tagFeatureEnum kInsertSheet = static_cast<tagFeatureEnum>(200);     // list of collections
constexpr tagFeatureEnum kMediaCol = static_cast<tagFeatureEnum>(210);        // collection, not a list
constexpr tagFeatureEnum kBookletMaking = static_cast<tagFeatureEnum>(769);   // collection
constexpr tagFeatureEnum kBookletMakingContext = static_cast<tagFeatureEnum>(772);  // its CPSS context

inline tagFeatureEnum F(int n)
{
    return static_cast<tagFeatureEnum>(n);
}

// Builds exactly the given elements (feature 2 included) and type.
inline SettingIdentifier Id(std::initializer_list<std::pair<int, int>> elements,
                            CapabilityTypeEnum type = CAPTYPE_NO_MORE_ENUMS)
{
    SettingIdentifier path;
    for (const auto& [feature, item] : elements) {
        if (feature == FEATURE_ENUM_TKDV_JOB) {
            // PushFeature drops a 2; SetFeatureId stores it as the leaf.
            path.PushFeature(kCopies);
            path.SetFeatureId(FEATURE_ENUM_TKDV_JOB);
        } else {
            path.PushFeature(F(feature));
        }
        if (item != kNone) {
            path.PushListOfValuesItemId(static_cast<std::uint32_t>(item));
        }
    }
    if (type == CAPTYPE_NO_MORE_ENUMS) {
        return path;
    }
    return SettingIdentifier(path, SettingIdentifier(type));
}

// "199:0/121", with " @24005" for a capability identifier; "" for the root.
inline std::string Render(const SettingIdentifier& id)
{
    std::vector<SettingIdentifier> components;
    id.GetComponents(components);
    std::string text;
    for (const SettingIdentifier& component : components) {
        if (!text.empty()) {
            text += "/";
        }
        text += std::to_string(component.GetLeafFeatureEnum());
        if (component.IsLeafAListOfValuesItemId()) {
            text += ":" + std::to_string(component.GetLeafListOfValuesItemIdIndex());
        }
    }
    if (id.IsCapabilityIdentifier()) {
        text += " @" + std::to_string(id.GetCapabilityType());
    }
    return text;
}

// The checksum of an identifier with the same path and type, computed afresh.
inline std::uint32_t FreshChecksum(const SettingIdentifier& id)
{
    SettingIdentifier fresh;
    fresh.PushFullContext(id);
    return fresh.GetSettingIdWithContextChecksum();
}

}  // namespace settingidtesting
