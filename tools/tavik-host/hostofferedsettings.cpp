/*
 * Describes the settings a data model supports in the form a K=V change gives them. A recursive
 * walk starts at the top-level features, goes down through collections while it joins their names
 * with "/", and records for each leaf its kind, its choices or range and its current value or else
 * its default. The opposite way, from a keyword path to a setting identifier, is a separate lookup
 * that asks the dictionary of known names and not the model. The dictionary helpers serve the
 * hints for a wrong value. No state is kept here, so each call reads the model afresh.
 */
#include "hostofferedsettings.h"

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/capabilitiesmanager.h"
#include "datamodel/datamodeldll/datamodelfeatureservices.h"
#include "datamodel/datamodeldll/listoffeaturessettingsreference.h"
#include "datamodel/datamodeldll/secretfeatures.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/featureref/booleanfeatureref.h"
#include "datamodel/featureref/dimensionfeatureref.h"
#include "datamodel/featureref/integerfeatureref.h"
#include "datamodel/featureref/optionfeatureref.h"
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
    // Compared with the last part of a keyword path, so the name is recognised at the top level
    // and below a collection alike.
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
    // A null collection stands for the top level, which has its own query; a real one is asked
    // through a reference into the capabilities' settings.
    std::vector<FeatureId> features;
    if (collection == nullptr) {
        capabilities.GetSupportedTopLevelFeatures(features);
        return features;
    }
    ListOfFeaturesSettingsReference reference(capabilities.GetCapabilitiesSettings(), *collection);
    // Both flags are there for the call alone. Members found by fallback are listed like the
    // others.
    bool foundByFallBack = false;
    bool copied = false;
    capabilities.GetSupportedFeaturesReference(reference, *collection, foundByFallBack, copied, false, false, false);
    reference.GetVectorOfFeatures(features);
    return features;
}

// How a default read treats a setting the capabilities lack: as the
// model's own readers of defaults pass it.
constexpr auto kOfferedNoAssert = static_cast<DataModelIds::UnsupportedFeatureAssertEnum>(4);

// The model's default of the setting, as a change gives it: only a default
// the model holds (a layer of its defaults, the product's or what its
// device reported), never a guess from the supported values; none for a
// text (a job's texts are the job's own: its name, its user).
bool OfferedDefaultOf(DataModelFeatureServices& model, const SettingIdentifier& setting, OfferedSetting::Kind kind,
                      std::string& value)
{
    try {
        switch (kind) {
        case OfferedSetting::kOption: {
            ValueId option;
            // A wildcard or the unspecified value names no choice a change could give, so it
            // counts as no default.
            if (!model.GetOptionFeature(setting).GetDefaultValue(option, kOfferedNoAssert) || option.IsWildcard() ||
                option.GetValueEnum() == DataModelIds::VALUE_ENUM_UNSPECIFIED) {
                return false;
            }
            value = option.GetAsCpssString().ToUtf8();
            return !value.empty();
        }
        case OfferedSetting::kInteger: {
            std::int32_t number = 0;
            if (!model.GetIntegerFeature(setting).GetDefaultValue(number, kOfferedNoAssert)) {
                return false;
            }
            value = std::to_string(number);
            return true;
        }
        case OfferedSetting::kBoolean: {
            bool flag = false;
            if (!model.GetBooleanFeature(setting).GetDefaultValue(flag, kOfferedNoAssert)) {
                return false;
            }
            value = flag ? "true" : "false";
            return true;
        }
        case OfferedSetting::kLength: {
            Dimension length;
            if (!model.GetDimensionFeature(setting).GetDefaultValue(length, kOfferedNoAssert)) {
                return false;
            }
            // Uses the same unit and formatting arguments as OfferedValueIn, so a length reads
            // alike as a default and as a current value. The two calls must change together.
            value = length.GetValue(DU_CPSS_LENGTH_UNIT).GetStringValue(2, 0.499999, true, false, true).ToUtf8();
            return true;
        }
        case OfferedSetting::kText:
            return false;
        }
    } catch (const TavikException&) {
        // A default the model cannot give is none.
    }
    return false;
}

// The name of a value whose keyword is a number of its own (a watermark's
// id): the name the model shows for it; empty for every other value.
std::string OfferedLabel(const std::string& keyword, const ValueId& value)
{
    // An all-digit keyword is not enough, the id must be a generated one too. With keyword "12"
    // and the shown name "Draft" the label is "Draft"; with the shown name "12" it is empty, as it
    // would only repeat the keyword.
    if (keyword.find_first_not_of("0123456789") != std::string::npos || !value.IsDynamicallyGeneratedAttributeId()) {
        return std::string();
    }
    const std::string name = value.GetDisplayString().ToUtf8();
    return name == keyword ? std::string() : name;
}

// The setting as a change gives it: false for a kind no change can give.
bool OfferedDescribe(DataModelFeatureServices& model, const SettingIdentifier& setting, const FeatureId& feature,
                     OfferedSetting& offered)
{
    CapabilitiesManager& capabilities = model.GetCapabilitiesRef();
    switch (feature.GetUniqueSyntax()) {
    case AttributeValue::AVTE_OPTION: {
        offered.kind = OfferedSetting::kOption;
        std::vector<ValueId> values;
        // When the capabilities list no values, every value the dictionary ties to the feature is
        // offered instead, so the choices may then be wider than what the model itself reports.
        if (!capabilities.GetSupportedValues(setting, values) || values.empty()) {
            values = DictionaryValuesOfFeature(feature);
        }
        for (const ValueId& value : values) {
            const std::string keyword = value.GetAsCpssString().ToUtf8();
            // A value without a keyword cannot be written in a change. It is skipped before either
            // list grows, which keeps labels[i] the label of choices[i].
            if (keyword.empty()) {
                continue;
            }
            offered.choices.push_back(keyword);
            offered.labels.push_back(OfferedLabel(keyword, value));
        }
        break;
    }
    case AttributeValue::AVTE_INTEGER:
        offered.kind = OfferedSetting::kInteger;
        // ranged records whether the capabilities gave a range; test it before using lower and
        // upper.
        offered.ranged = capabilities.GetIntegerRange(setting, offered.lower, offered.upper);
        break;
    case AttributeValue::AVTE_STRING:
        offered.kind = OfferedSetting::kText;
        break;
    case AttributeValue::AVTE_BOOLEAN:
        offered.kind = OfferedSetting::kBoolean;
        // No labels are added for these two, so labels can be shorter than choices: an option is
        // the one kind that fills both.
        offered.choices = {"false", "true"};
        break;
    case AttributeValue::AVTE_DIMENSION:
        offered.kind = OfferedSetting::kLength;
        break;
    default:
        return false;
    }
    offered.hasCurrent = OfferedValueIn(model.GetCurrentSettingsRef(), setting, offered.current);
    // The default is looked up only when there is no current value. A false hasDefault next to a
    // current value thus says nothing about the model's default.
    if (!offered.hasCurrent) {
        offered.hasDefault = OfferedDefaultOf(model, setting, offered.kind, offered.byDefault);
    }
    return true;
}

// Adds to the list in the order the model gives the features, with a collection's members at the
// place of the collection, which gets no entry of its own. The prefix is empty or ends in "/".
void OfferedWalk(DataModelFeatureServices& model, const SettingIdentifier* collection, const std::string& prefix,
                 int depth, std::vector<OfferedSetting>& list)
{
    CapabilitiesManager& capabilities = model.GetCapabilitiesRef();
    for (const FeatureId& feature : OfferedMembers(capabilities, collection)) {
        const SettingIdentifier setting =
            collection == nullptr ? SettingIdentifier(feature) : SettingIdentifier(*collection, feature);
        // Tested before the descent, so a collection the model does not support takes all its
        // members with it.
        if (setting.IsFeatJob() || !model.IsFeatureSupported(setting, false)) {
            continue;
        }
        const std::string keyword = prefix + feature.GetUniqueName().ToUtf8();
        // A retired name is left out at any depth, even when the model supports it.
        if (!RetiredKeywordNote(keyword).empty()) {
            continue;
        }
        if (feature.GetUniqueSyntax() == AttributeValue::AVTE_LISTOFATTRIBUTES) {
            // Bounds the recursion. The top level is depth 0 and a collection met at depth 6 is
            // not entered, so a keyword has at most seven parts. For "fax-out-col" the members get
            // the prefix "fax-out-col/", which makes "fax-out-col/output-quality".
            if (depth < kOfferedDeepestPath) {
                OfferedWalk(model, &setting, keyword + "/", depth + 1, list);
            }
            continue;
        }
        OfferedSetting offered;
        offered.keyword = keyword;
        // A feature of a kind that has no text form is dropped without notice.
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

// The leaf feature's type picks the reader. False means the settings hold no specified value that
// can be shown, and value then keeps what the caller had in it.
bool OfferedValueIn(const Settings& settings, const SettingIdentifier& setting, std::string& value)
{
    const FeatureId feature(setting.GetLeafFeatureEnum());
    switch (feature.GetUniqueSyntax()) {
    case AttributeValue::AVTE_OPTION: {
        ValueId option;
        if (settings.GetOptionValue(setting, option) != SETTING_SPECIFIED || option.IsWildcard()) {
            return false;
        }
        value = option.GetAsCpssString().ToUtf8();
        return true;
    }
    case AttributeValue::AVTE_INTEGER: {
        std::int32_t number = 0;
        if (settings.GetIntegerValue(setting, number) != SETTING_SPECIFIED) {
            return false;
        }
        value = std::to_string(number);
        return true;
    }
    case AttributeValue::AVTE_STRING: {
        CXString text;
        // The secret test runs before the read, so the text of such a setting never reaches value.
        // As texts have no default either, the list shows a secret setting with neither.
        if (SecretFeatures::IsSecretFeature(feature.GetFeatureEnum()) ||
            settings.GetStringValue(setting, text) != SETTING_SPECIFIED) {
            return false;
        }
        value = text.ToUtf8();
        return true;
    }
    case AttributeValue::AVTE_BOOLEAN: {
        bool flag = false;
        if (settings.GetBooleanValue(setting, flag) != SETTING_SPECIFIED) {
            return false;
        }
        value = flag ? "true" : "false";
        return true;
    }
    case AttributeValue::AVTE_DIMENSION: {
        Dimension length;
        if (settings.GetDimensionValue(setting, length) != SETTING_SPECIFIED) {
            return false;
        }
        value = length.GetValue(DU_CPSS_LENGTH_UNIT).GetStringValue(2, 0.499999, true, false, true).ToUtf8();
        return true;
    }
    default:
        return false;
    }
}

// Checks that each name exists in the dictionary, not that the model supports the setting or that
// the parts before the last are collections.
bool OfferedSettingOfKeyword(const std::string& keyword, SettingIdentifier& setting)
{
    // One round per part of the path. For "fax-out-col/output-quality" the slash is at 11, so the
    // first round takes 11 characters and sets start to 12; the second finds no slash, takes the
    // rest and returns true.
    for (std::string::size_type start = 0;;) {
        const std::string::size_type slash = keyword.find('/', start);
        const CXString name = CXString::FromUtf8(keyword.substr(start, slash == std::string::npos ? slash : slash - start));
        // Asked before a FeatureId is made of the name. If a later part is unknown, setting
        // already holds the parts before it, so a caller must not use it after false.
        if (!FeatureId::DoesFeatureIdExist(name)) {
            return false;
        }
        setting = start == 0 ? SettingIdentifier(FeatureId(name)) : SettingIdentifier(setting, FeatureId(name));
        if (slash == std::string::npos) {
            return true;
        }
        start = slash + 1;
    }
}

std::string RetiredKeywordNote(const std::string& keyword)
{
    const std::string::size_type slash = keyword.rfind('/');
    // The prefix keeps its slash, so the successor can be appended to it directly.
    const std::string prefix = slash == std::string::npos ? std::string() : keyword.substr(0, slash + 1);
    const std::string last = keyword.substr(prefix.size());
    for (const RetiredKeyword& retired : kRetiredKeywords) {
        if (last == retired.keyword) {
            // At the top level the old tray name gives "input-tray". Below a collection the path
            // is kept: under "fax-out-col/" it gives "fax-out-col/media-col/input-tray".
            const std::string successor = prefix.empty() ? retired.atTop : prefix + retired.belowCollection;
            return std::string(" (") + retired.what + ": use \"" + PrintableText(successor) + "\")";
        }
    }
    // Empty means the name is not retired, which the walk relies on to decide what to list.
    return std::string();
}

std::vector<std::string> OfferedKeywords(DataModelFeatureServices& model)
{
    std::vector<std::string> keywords;
    // Walks the whole model, values and defaults included, on each call; a caller with several
    // keywords to check should keep the result.
    for (const OfferedSetting& setting : ListOfferedSettings(model)) {
        keywords.push_back(setting.keyword);
    }
    return keywords;
}

std::vector<ValueId> DictionaryValuesOfFeature(const FeatureId& feature)
{
    std::vector<ValueId> values;
    // The next free number is an exclusive bound. It is read on each call, so values added to the
    // dictionary since the last one are found.
    const std::int32_t last = ValueId::PeekNextAvailableValueEnum();
    for (std::int32_t number = 1; number < last; ++number) {
        const auto value = static_cast<DataModelIds::tagValueEnum>(number);
        // The numbers may have gaps, so existence is tested before a ValueId is made from one.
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
        // Values without a keyword are left out, so the result can be shorter than the input and
        // the positions need not match.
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
        // Takes in every feature of the dictionary, whether or not a model supports it, unlike
        // OfferedKeywords.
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
        // The values are escaped for the list alone; DidYouMean below gets them as they are, to
        // compare with the text. Values "fine" and "draft" end as "; allowed: fine, draft", and a
        // feature without values adds no such part.
        list += (list.empty() ? "" : ", ") + PrintableText(value);
    }
    return DidYouMean(text, values) + (list.empty() ? std::string() : "; allowed: " + list);
}
