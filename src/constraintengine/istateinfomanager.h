// How the constraint engine wants the user interface to show a setting and
// its option values. Capability nodes copy these answers when they are made;
// a setting the engine knows nothing of answers with neutral states.
#pragma once

#include <cstdint>
#include <vector>

#include "constraintengine/interpretedstate.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "toolbelt/cxstring.h"
#include "toolbelt/tvksharedptr.h"

class IStateInfoManager {
public:
    virtual ~IStateInfoManager() = default;

    // The state of the setting itself.
    virtual TvkSharedPtr<InterpretedState> GetInterpretedState(const SettingIdentifier& setting) const = 0;
    // The state of the setting's unspecified choice.
    virtual TvkSharedPtr<InterpretedState> GetUnspecifiedInterpretedState(const SettingIdentifier& setting) const = 0;
    // Appends one state per value, in the values' order, and composes the
    // two combined button messages. Without any state for the setting every
    // appended state is neutral and the messages are left as they were; a
    // setting of another kind may append none.
    virtual std::uint32_t GetOptionInterpretedStates(const SettingIdentifier& setting,
                                                     const std::vector<ValueId>& values,
                                                     std::vector<InterpretedState>& states, bool withDetails,
                                                     CXString& combinedInfoBtnMsg,
                                                     CXString& combinedCbrBtnMsg) const = 0;
    // The names of the rules (ConstraintMkII::GetRuleName) behind what the
    // constraints did, for a report beside each change: of the constraint
    // that last wrote the setting's value, and of the constraints that keep
    // the option value out (those the value's disabled state counts). Empty
    // names are left out; a manager that keeps no names answers none.
    virtual CXString GetRuleOfLastChange(const SettingIdentifier& /*setting*/) const { return CXString(); }
    // The settings whose value or specified state a constraint wrote (those
    // GetRuleOfLastChange may name a rule for); none from a manager that
    // keeps no names.
    virtual std::vector<SettingIdentifier> GetSettingsWrittenByRules() const { return {}; }
    // The option value enumerator such a setting held before the first
    // constraint wrote it; false where it was not kept.
    virtual bool GetValueBeforeRules(const SettingIdentifier& /*setting*/, std::int32_t& /*value*/) const
    {
        return false;
    }
    virtual std::vector<CXString> GetRulesExcludingValue(const SettingIdentifier& /*setting*/,
                                                         const ValueId& /*value*/) const
    {
        return {};
    }
    // Records that aliasValue of aliasSetting stands for value of setting.
    virtual void AddOptionConstraintAlias(const SettingIdentifier& setting, const ValueId& value,
                                          const SettingIdentifier& aliasSetting, const ValueId& aliasValue) = 0;

protected:
    IStateInfoManager() = default;
    IStateInfoManager(const IStateInfoManager&) = default;
    IStateInfoManager& operator=(const IStateInfoManager&) = default;
};
