/*
 * Walks the settings that the constraint engine's state info reports as written by rules, compares
 * each one's remembered earlier value with the current one, and turns the differences into text.
 * Describe filters and joins; ValueName and RuleField each supply one field of a line.
 */
#include "complugins/tavikui/validationrulechanges.h"

#include <string>
#include <vector>

#include "constraintengine/istateinfomanager.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/settings.h"

namespace {

std::string ValueName(std::int32_t value)
{
    if (value == DataModelIds::VALUE_ENUM_UNSPECIFIED) {
        return "unspecified";
    }
    return ValueId(static_cast<DataModelIds::tagValueEnum>(value)).GetAsCpssString().ToUtf8();
}

// A rule's name from outside text as one field of one line.
std::string RuleField(const CXString& name)
{
    std::string field = name.ToUtf8();
    // Going byte by byte keeps UTF-8 intact, since the bytes of a multi-byte character are all
    // 0x80 or above. Without the cast, a signed char such as 0xC3 would be negative and pass for a
    // control character.
    for (char& c : field) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            c = ' ';
        }
    }
    return field;
}

}  // namespace

namespace ValidationRuleChanges {

CXString Describe(const DataModelManager& model)
{
    const IStateInfoManager* states = model.GetStateInfoManagerPtr();
    if (states == nullptr) {
        return CXString();
    }
    const Settings& current = const_cast<DataModelManager&>(model).GetCurrentSettingsRef();
    std::string lines;
    for (const SettingIdentifier& setting : states->GetSettingsWrittenByRules()) {
        std::int32_t before = 0;
        // GetValueBeforeRules comes last, so it is asked only about option settings outside lists;
        // a false answer skips the setting.
        if (setting.IsFeatJob() || setting.ContainsListOfValuesItemId() ||
            setting.GetSetting().GetSyntax() != AttributeValue::AVTE_OPTION ||
            !states->GetValueBeforeRules(setting, before)) {
            continue;
        }
        ValueId after;
        if (current.GetOptionValue(setting, after) != SETTING_SPECIFIED) {
            after = ValueId(DataModelIds::VALUE_ENUM_UNSPECIFIED);
        }
        const CXString rule = states->GetRuleOfLastChange(setting);
        // A setting that rules changed and then put back compares equal here and gives no line.
        if (after.GetValueEnum() == before || rule.IsEmpty()) {
            continue;
        }
        std::vector<SettingIdentifier> path;
        setting.GetComponents(path);
        std::string keyword;
        for (const SettingIdentifier& part : path) {
            // The slash goes in only once keyword has text: one component gives "a", two give
            // "a/b".
            keyword += (keyword.empty() ? "" : "/") + FeatureId(part.GetLeafFeatureEnum()).GetAsCpssString().ToUtf8();
        }
        lines += keyword + "\t" + ValueName(before) + "\t" + ValueName(after.GetValueEnum()) + "\t" +
                 RuleField(rule) + "\n";
    }
    return CXString::FromUtf8(lines);
}

}  // namespace ValidationRuleChanges
