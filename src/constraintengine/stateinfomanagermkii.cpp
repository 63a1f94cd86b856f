#include "constraintengine/stateinfomanagermkii.h"

#include <algorithm>

#include "constraintengine/constraintenginemkii.h"
#include "constraintengine/constraintmkii.h"
#include "constraintengine/featureinfo.h"
#include "constraintengine/iconstraintenginemkiihost.h"
#include "constraintengine/optionbasefeatureinfo.h"

namespace {

TvkSharedPtr<InterpretedState> NeutralStateInfo()
{
    return MakeTvkShared<InterpretedState>(false, CXString(), CXString());
}

}  // namespace

StateInfoManagerMkII::StateInfoManagerMkII(IConstraintEngineMkIIHost& host) : m_pHost(&host) {}

StateInfoManagerMkII::~StateInfoManagerMkII() = default;

TvkSharedPtr<FeatureInfo> StateInfoManagerMkII::FindFeatureInfo(const SettingIdentifier& setting) const
{
    if (setting.IsLeafAListOfValuesItemIdWithValueOfZero()) {
        TvkUniquePtr<ListOfValuesItemId> item;
        return m_pHost->GetFeatureInfo(setting.GetWithoutLeafListOfValuesItemId(item), false);
    }
    return m_pHost->GetFeatureInfo(setting, false);
}

TvkSharedPtr<InterpretedState> StateInfoManagerMkII::GetInterpretedState(const SettingIdentifier& setting) const
{
    const TvkSharedPtr<FeatureInfo> info = FindFeatureInfo(setting);
    return info ? info->GetDisabledStateInfo() : NeutralStateInfo();
}

TvkSharedPtr<InterpretedState> StateInfoManagerMkII::GetUnspecifiedInterpretedState(
    const SettingIdentifier& setting) const
{
    const TvkSharedPtr<FeatureInfo> info = FindFeatureInfo(setting);
    return info ? info->GetUnspecifiedStateInfo() : NeutralStateInfo();
}

std::uint32_t StateInfoManagerMkII::GetOptionInterpretedStates(const SettingIdentifier& setting,
                                                               const std::vector<ValueId>& values,
                                                               std::vector<InterpretedState>& states,
                                                               bool withDetails, CXString& message,
                                                               CXString& typeZeroMessage) const
{
    const TvkSharedPtr<FeatureInfo> info = FindFeatureInfo(setting);
    if (!info) {
        states.insert(states.end(), values.size(), *NeutralStateInfo());
    } else if (info->GetDerivedClassEnum() == FeatureInfo::FIDC_OPTION) {
        static_cast<OptionBaseFeatureInfo&>(*info).UpdateInterpretedState(values, states, withDetails, message,
                                                                          typeZeroMessage);
    }
    return 0;
}

CXString StateInfoManagerMkII::GetRuleOfLastChange(const SettingIdentifier& setting) const
{
    const ConstraintEngineMkII* engine = m_pHost->GetConstraintEngine();
    const std::uint32_t number = m_pHost->GetLastConstraintWrite(setting);
    const ConstraintMkII* constraint = engine != nullptr && number != 0 ? engine->FindConstraint(number) : nullptr;
    return constraint != nullptr ? constraint->GetRuleName() : CXString();
}

std::vector<SettingIdentifier> StateInfoManagerMkII::GetSettingsWrittenByRules() const
{
    return m_pHost->GetConstraintWrittenSettings();
}

bool StateInfoManagerMkII::GetValueBeforeRules(const SettingIdentifier& setting, std::int32_t& value) const
{
    return m_pHost->GetValueBeforeConstraintWrites(setting, value);
}

std::vector<CXString> StateInfoManagerMkII::GetRulesExcludingValue(const SettingIdentifier& setting,
                                                                   const ValueId& value) const
{
    std::vector<CXString> names;
    const TvkSharedPtr<FeatureInfo> info = FindFeatureInfo(setting);
    if (!info || info->GetDerivedClassEnum() != FeatureInfo::FIDC_OPTION) {
        return names;
    }
    for (const ConstraintMkII* constraint :
         static_cast<OptionBaseFeatureInfo&>(*info).GetConstraintsExcludingValue(value)) {
        const CXString name = constraint->GetRuleName();
        if (!name.IsEmpty() && std::find(names.begin(), names.end(), name) == names.end()) {
            names.push_back(name);
        }
    }
    return names;
}

void StateInfoManagerMkII::AddOptionConstraintAlias(const SettingIdentifier& setting, const ValueId& value,
                                                    const SettingIdentifier& aliasSetting, const ValueId& aliasValue)
{
    auto entry = m_aliases.try_emplace(aliasValue.GetValueEnum(), AliasEntry{aliasValue, {}}).first;
    entry->second.aliases.try_emplace(aliasSetting, setting, value);
}
