// The state object of a context level of the settings tree: a collection, a
// list of collections or an item of one. A context has no value to compare
// beyond its state: a condition asks whether it is specified (it exists, or
// a list has items); a constraint makes it specified or unspecified (a list
// loses all its items), restricts that choice, or withdraws what it did.
// It also counts the items of a list for the host and the engine.
#pragma once

#include <cstdint>

#include "constraintengine/featureinfo.h"

class ContextFeatureInfo : public FeatureInfo {
public:
    ContextFeatureInfo(const SettingIdentifier& setting, ConstraintEngineMkII& engine);
    ~ContextFeatureInfo() override;

    // FeatureInfo
    // Only the unspecified state, and only where it is allowed.
    bool IsValueSupported(const TvkSharedPtr<AttributeValue>& value) override;
    // Any comparison with a value of the context holds.
    ValueConditionResultEnum EvaluateValueCondition(DataModelIds::tagComparisonEnum comparison,
                                                    const TvkSharedPtr<AttributeValue>& value,
                                                    const ConditionOptions& options) override;
    // The comparison tells the wanted state: EQUAL_TO unspecified true (or
    // NOT_EQUAL_TO false) makes the context unspecified, the others
    // specified.
    bool AttemptToRectifyValue(DataModelIds::ConditionStateEnum wanted, DataModelIds::tagComparisonEnum comparison,
                               const TvkSharedPtr<AttributeValue>& value, const ConditionOptions& options,
                               const ConstraintMkII* constraint, bool keepValue, bool force, bool defer,
                               FeaturePriority& blockingPriority) override;
    void ClearCachedStatesForConstraint(const ConstraintMkII* constraint, bool onlyIfTriggerNoLongerHolds) override;
    // EQUAL_TO removes the context, NOT_EQUAL_TO makes it required.
    void RestrictValueCapability(DataModelIds::tagComparisonEnum comparison, const TvkSharedPtr<AttributeValue>& value,
                                 const ConditionOptions& options, const ConstraintMkII* constraint) override;
    // Also drops the held list count (the remembered count stays) and what
    // the constraints recorded on the context's state.
    void ResetCurrentValue() override;

    // The item count of a list setting, read when none is held and then
    // also remembered; 0 for a path that does not end in a list.
    std::uint32_t GetListCount();
    // The count of the last reading, 0 before the first.
    std::uint32_t GetRememberedListCount() const { return m_uiRememberedListCount; }

    const ConstraintSet& GetContextRestrictions() const { return m_contextRestrictions; }
    const ConstraintSet& GetContextDefaultRestrictions() const { return m_contextDefaultRestrictions; }
    const ConstraintSet& GetContextPreferences() const { return m_contextPreferences; }

private:
    // Records (or withdraws) the constraint: for EQUAL_TO in the given set,
    // as forbidding the specified state; otherwise as forbidding the
    // unspecified state.
    void UpdateContextRestriction(DataModelIds::ConditionStateEnum state, DataModelIds::tagComparisonEnum comparison,
                                  const ConstraintMkII* constraint, ConstraintSet& set);
    // Brings the context to the wanted state; false when blocked, with
    // the blocking priority filled.
    bool ChangeState(bool makeSpecified, DataModelIds::ConditionStateEnum state,
                     DataModelIds::tagComparisonEnum comparison, const ConstraintMkII* constraint, bool force,
                     bool defer, FeaturePriority& blockingPriority);
    // A withdrawn constraint gives back the state it replaced, where it
    // may.
    void RollBack(const ConstraintMkII* constraint, bool defer);
    // The context's state toggled, or a list emptied.
    void WriteState(const ConstraintMkII* constraint, bool defer);
    // Writes the current list without items.
    void EmptyList(const ConstraintMkII* constraint, bool defer);
    void RecordPreference(DataModelIds::ConditionStateEnum state, DataModelIds::tagComparisonEnum comparison,
                          const ConstraintMkII* constraint);

    TvkSharedPtr<std::uint32_t> m_pListCount;
    std::uint32_t m_uiRememberedListCount = 0;
    ConstraintSet m_contextRestrictions;
    ConstraintSet m_contextDefaultRestrictions;
    ConstraintSet m_contextPreferences;
};
