// The engine's answers to the user interface: for a setting, or for each
// option value of a setting, how it is to be shown. Every answer is built
// afresh from the setting's state object, so it reflects the constraints as
// they stand after the last constraint cycle; a setting the engine never
// looked at is answered with neutral states.
#pragma once

#include <map>
#include <utility>

#include "constraintengine/istateinfomanager.h"

class FeatureInfo;
class IConstraintEngineMkIIHost;

class StateInfoManagerMkII : public IStateInfoManager {
public:
    // The host outlives the manager.
    explicit StateInfoManagerMkII(IConstraintEngineMkIIHost& host);
    ~StateInfoManagerMkII() override;

    TvkSharedPtr<InterpretedState> GetInterpretedState(const SettingIdentifier& setting) const override;
    TvkSharedPtr<InterpretedState> GetUnspecifiedInterpretedState(const SettingIdentifier& setting) const override;
    // Option settings only: a setting of another kind gets no states.
    std::uint32_t GetOptionInterpretedStates(const SettingIdentifier& setting, const std::vector<ValueId>& values,
                                             std::vector<InterpretedState>& states, bool withDetails,
                                             CXString& message, CXString& typeZeroMessage) const override;
    CXString GetRuleOfLastChange(const SettingIdentifier& setting) const override;
    std::vector<SettingIdentifier> GetSettingsWrittenByRules() const override;
    bool GetValueBeforeRules(const SettingIdentifier& setting, std::int32_t& value) const override;
    std::vector<CXString> GetRulesExcludingValue(const SettingIdentifier& setting, const ValueId& value) const override;
    // Kept for the life of the manager; no answer consults it.
    void AddOptionConstraintAlias(const SettingIdentifier& setting, const ValueId& value,
                                  const SettingIdentifier& aliasSetting, const ValueId& aliasValue) override;

private:
    struct AliasEntry {
        ValueId value;
        std::map<SettingIdentifier, std::pair<SettingIdentifier, ValueId>> aliases;
    };

    // The registered state object; item 0 of a list answers for the list.
    TvkSharedPtr<FeatureInfo> FindFeatureInfo(const SettingIdentifier& setting) const;

    IConstraintEngineMkIIHost* m_pHost;  // not owned
    std::map<DataModelIds::tagValueEnum, AliasEntry> m_aliases;
};
