#include "hostofferedsettings.h"

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/capabilitiesmanager.h"
#include "datamodel/datamodeldll/datamodelfeatureservices.h"
#include "datamodel/datamodeldll/listoffeaturessettingsreference.h"
#include "datamodel/datamodeldll/secretfeatures.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/settings.h"
#include "hostsuggestion.h"
#include "printabletext.h"
#include "toolbelt/dimension.h"
#include "toolbelt/number.h"
#include "toolbelt/tavikexception.h"

namespace {

// How deep collections are walked: deeper than any the models hold.
constexpr int kOfferedDeepestPath = 6;

// A name of older drivers' settings: what it stood for, and the setting
// that now holds it, at the top level and below a collection.
struct RetiredKeyword {
    const char* keyword;
    const char* what;
    const char* atTop;
    const char* belowCollection;
};
// An older driver's tray outside a media collection, which an import moves
// to the media collection's tray.
constexpr RetiredKeyword kRetiredKeywords[] = {
    {"tkdv-input-tray-no-parent-deprecated", "older drivers' name of the job's tray", "input-tray",
     "media-col/input-tray"},
};

// The supported members of a collection (or the top-level features).
std::vector<FeatureId> OfferedMembers(CapabilitiesManager& capabilities, const SettingIdentifier* collection)
{
    std::vector<FeatureId> features;
    if (collection == nullptr) {
        capabilities.GetSupportedTopLevelFeatures(features);
        return features;
    }
    ListOfFeaturesSettingsReference reference(capabilities.GetCapabilitiesSettings(), *collection);
    bool foundByFallBack = false;
    bool copied = false;
    capabilities.GetSupportedFeaturesReference(reference, *collection, foundByFallBack, copied, false, false, false);
    reference.GetVectorOfFeatures(features);
    return features;
}

// The setting as a change gives it: false for a kind no change can give.
bool OfferedDescribe(DataModelFeatureServices& model, const SettingIdentifier& setting, const FeatureId& feature,
                     OfferedSetting& offered)
{
    CapabilitiesManager& capabilities = model.GetCapabilitiesRef();
    const Settings& current = model.GetCurrentSettingsRef();
    const bool secret = SecretFeatures::IsSecretFeature(feature.GetFeatureEnum());
    switch (feature.GetUniqueSyntax()) {
    case AttributeValue::AVTE_OPTION: {
        offered.kind = OfferedSetting::kOption;
        std::vector<ValueId> values;
        if (!capabilities.GetSupportedValues(setting, values) || values.empty()) {
            values = DictionaryValuesOfFeature(feature);
        }
        offered.choices = ValueKeywords(values);
        ValueId value;
        if (current.GetOptionValue(setting, value) == SETTING_SPECIFIED && !value.IsWildcard()) {
            offered.current = value.GetAsCpssString().ToUtf8();
            offered.hasCurrent = true;
        }
        return true;
    }
    case AttributeValue::AVTE_INTEGER: {
        offered.kind = OfferedSetting::kInteger;
        offered.ranged = capabilities.GetIntegerRange(setting, offered.lower, offered.upper);
        std::int32_t value = 0;
        if (current.GetIntegerValue(setting, value) == SETTING_SPECIFIED) {
            offered.current = std::to_string(value);
            offered.hasCurrent = true;
        }
        return true;
    }
    case AttributeValue::AVTE_STRING: {
        offered.kind = OfferedSetting::kText;
        CXString value;
        if (!secret && current.GetStringValue(setting, value) == SETTING_SPECIFIED) {
            offered.current = value.ToUtf8();
            offered.hasCurrent = true;
        }
        return true;
    }
    case AttributeValue::AVTE_BOOLEAN: {
        offered.kind = OfferedSetting::kBoolean;
        offered.choices = {"false", "true"};
        bool value = false;
        if (current.GetBooleanValue(setting, value) == SETTING_SPECIFIED) {
            offered.current = value ? "true" : "false";
            offered.hasCurrent = true;
        }
        return true;
    }
    case AttributeValue::AVTE_DIMENSION: {
        offered.kind = OfferedSetting::kLength;
        Dimension value;
        if (current.GetDimensionValue(setting, value) == SETTING_SPECIFIED) {
            const Number length = value.GetValue(DU_CPSS_LENGTH_UNIT);
            offered.current = length.GetStringValue(2, 0.499999, true, false, true).ToUtf8();
            offered.hasCurrent = true;
        }
        return true;
    }
    default:
        return false;
    }
}

void OfferedWalk(DataModelFeatureServices& model, const SettingIdentifier* collection, const std::string& prefix,
                 int depth, std::vector<OfferedSetting>& list)
{
    CapabilitiesManager& capabilities = model.GetCapabilitiesRef();
    for (const FeatureId& feature : OfferedMembers(capabilities, collection)) {
        const SettingIdentifier setting =
            collection == nullptr ? SettingIdentifier(feature) : SettingIdentifier(*collection, feature);
        if (setting.IsFeatJob() || !model.IsFeatureSupported(setting, false)) {
            continue;
        }
        const std::string keyword = prefix + feature.GetUniqueName().ToUtf8();
        if (!RetiredKeywordNote(keyword).empty()) {
            continue;
        }
        if (feature.GetUniqueSyntax() == AttributeValue::AVTE_LISTOFATTRIBUTES) {
            if (depth < kOfferedDeepestPath) {
                OfferedWalk(model, &setting, keyword + "/", depth + 1, list);
            }
            continue;
        }
        OfferedSetting offered;
        offered.keyword = keyword;
        if (OfferedDescribe(model, setting, feature, offered)) {
            list.push_back(std::move(offered));
        }
    }
}

}  // namespace

std::vector<OfferedSetting> ListOfferedSettings(DataModelFeatureServices& model)
{
    std::vector<OfferedSetting> list;
    OfferedWalk(model, nullptr, std::string(), 0, list);
    return list;
}

std::string RetiredKeywordNote(const std::string& keyword)
{
    const std::string::size_type slash = keyword.rfind('/');
    const std::string prefix = slash == std::string::npos ? std::string() : keyword.substr(0, slash + 1);
    const std::string last = keyword.substr(prefix.size());
    for (const RetiredKeyword& retired : kRetiredKeywords) {
        if (last == retired.keyword) {
            const std::string successor = prefix.empty() ? retired.atTop : prefix + retired.belowCollection;
            return std::string(" (") + retired.what + ": use \"" + PrintableText(successor) + "\")";
        }
    }
    return std::string();
}

std::vector<std::string> OfferedKeywords(DataModelFeatureServices& model)
{
    std::vector<std::string> keywords;
    for (const OfferedSetting& setting : ListOfferedSettings(model)) {
        keywords.push_back(setting.keyword);
    }
    return keywords;
}

std::vector<ValueId> DictionaryValuesOfFeature(const FeatureId& feature)
{
    std::vector<ValueId> values;
    const std::int32_t last = ValueId::PeekNextAvailableValueEnum();
    for (std::int32_t number = 1; number < last; ++number) {
        const auto value = static_cast<DataModelIds::tagValueEnum>(number);
        if (number != DataModelIds::VALUE_ENUM_UNSPECIFIED && ValueId::DoesValueIdExist(value) &&
            ValueId(value).IsAssociatedWithThisFeature(feature)) {
            values.emplace_back(value);
        }
    }
    return values;
}

std::vector<std::string> ValueKeywords(const std::vector<ValueId>& values)
{
    std::vector<std::string> keywords;
    for (const ValueId& value : values) {
        const std::string keyword = value.GetAsCpssString().ToUtf8();
        if (!keyword.empty()) {
            keywords.push_back(keyword);
        }
    }
    return keywords;
}

std::vector<std::string> DictionaryFeatureKeywords()
{
    std::vector<std::string> keywords;
    const std::int32_t last = FeatureId::PeekNextAvailableFeatureEnum();
    for (std::int32_t number = 1; number < last; ++number) {
        const auto feature = static_cast<DataModelIds::tagFeatureEnum>(number);
        if (FeatureId::DoesFeatureIdExist(feature)) {
            keywords.push_back(FeatureId(feature).GetUniqueName().ToUtf8());
        }
    }
    return keywords;
}

std::string DictionaryValueHint(const FeatureId& feature, const std::string& text)
{
    const std::vector<std::string> values = ValueKeywords(DictionaryValuesOfFeature(feature));
    std::string list;
    for (const std::string& value : values) {
        list += (list.empty() ? "" : ", ") + PrintableText(value);
    }
    return DidYouMean(text, values) + (list.empty() ? std::string() : "; allowed: " + list);
}
