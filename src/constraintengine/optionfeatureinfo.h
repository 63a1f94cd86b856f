// The state object of an option setting: compares the current value with a
// value, restricts the supported values, and, when a constraint must change
// the setting, chooses the new value by the condition's preferred
// alternate, the preferences of other constraints, the previous value, the
// defaults and the offered values, weighing what restrictions and default
// restrictions block by their priorities.
#pragma once

#include "constraintengine/optionbasefeatureinfo.h"

class OptionFeatureInfo : public OptionBaseFeatureInfo {
public:
    OptionFeatureInfo(const SettingIdentifier& setting, ConstraintEngineMkII& engine);
    ~OptionFeatureInfo() override;

    // FeatureInfo
    ValueConditionResultEnum EvaluateValueCondition(DataModelIds::tagComparisonEnum comparison,
                                                    const TvkSharedPtr<AttributeValue>& value,
                                                    const ConditionOptions& options) override;
    // The same comparison with the option id of the value (5001 for one that
    // holds none).
    ValueConditionResultEnum EvaluateValueIdCondition(DataModelIds::tagComparisonEnum comparison,
                                                      const ValueId& compared, const ConditionOptions& options);
    // RectifyValue with a set of the one value.
    bool AttemptToRectifyValue(DataModelIds::ConditionStateEnum wanted, DataModelIds::tagComparisonEnum comparison,
                               const TvkSharedPtr<AttributeValue>& value, const ConditionOptions& options,
                               const ConstraintMkII* constraint, bool keepValue, bool force, bool defer,
                               FeaturePriority& blockingPriority) override;
    void RestrictValueCapability(DataModelIds::tagComparisonEnum comparison, const TvkSharedPtr<AttributeValue>& value,
                                 const ConditionOptions& options, const ConstraintMkII* constraint) override;
    // A fixed setting offers nothing but its value afterwards.
    void ResetCurrentValue() override;
    bool IsConstraintTargetSatisfied(const ConstraintMkII* constraint) override;
    // Whether some value could make the comparison with the set hold.
    virtual bool IsValSetComparisonPossible(DataModelIds::tagComparisonEnum comparison, const ValSet& values);

    // Changes the setting so that (setting comparison values) gets the
    // wanted state. True when a value was written, only the bookkeeping was
    // asked for, or the constraint was released; false when nothing
    // acceptable was written, with the blocking priority filled when a
    // restriction blocked.
    bool RectifyValue(DataModelIds::ConditionStateEnum state, DataModelIds::tagComparisonEnum comparison,
                      TvkSharedPtr<ValSet>& values, const ConditionOptions& options, const ConstraintMkII* constraint,
                      bool keepValue, bool force, bool defer, FeaturePriority& blockingPriority);
    // Removes supported values so that only values meeting the comparison
    // with the set stay.
    void RemoveCapabilitiesForValSet(DataModelIds::tagComparisonEnum comparison, TvkSharedPtr<ValSet>& values);
    // 5001 when the setting has no value.
    ValueId GetCurrentValueId();
    // The same id, read in place from the cache: valid until the current
    // value is reset.
    const ValueId& GetCachedCurrentValueId();

private:
    // What a candidate value is worth: unusable, free, blocked by a
    // restriction, blocked by a default restriction.
    enum CandidateStateEnum : int {
        CANDIDATE_UNUSABLE = 0,
        CANDIDATE_FREE = 1,
        CANDIDATE_RESTRICTED = 2,
        CANDIDATE_DEFAULT_RESTRICTED = 3,
    };
    // The best candidates of a search.
    struct Candidates {
        TvkSharedPtr<AttributeValue> free;
        TvkSharedPtr<AttributeValue> restricted;
        TvkSharedPtr<AttributeValue> defaultRestricted;
        FeaturePriority bestPriority;
    };

    void RemoveCapabilitiesForValue(DataModelIds::tagComparisonEnum comparison,
                                    const TvkSharedPtr<AttributeValue>& value);
    CandidateStateEnum GetCandidateState(ValueId candidate, const ValSet& values, bool mustBeInSet,
                                         ConditionOptions::TreatmentOfUnspecifiedInSpecialPagesEnum treatment);
    FeaturePriority GetRestrictionPriority(const ValueId& value);
    FeaturePriority GetDefaultRestrictionPriority(const ValueId& value);
    // Tries the candidates in their order; true when a free one was found.
    bool FindCandidateValue(const ValSet& values, const ConditionOptions& options, bool mustBeInSet,
                            Candidates& found);
    // Writes the value for the constraint, deferring the constraint's
    // states when asked.
    void WriteValue(const AttributeValue& value, const ConstraintMkII* constraint, bool defer);
    // The withdrawn constraint gives back the value it replaced, where it
    // may.
    void RollBack(DataModelIds::tagComparisonEnum comparison, const ValSet& values, const ConditionOptions& options,
                  const ConstraintMkII* constraint, bool defer);
    // The default restriction yields to default restrictions that rank
    // before its trigger: true when it recorded its restriction instead.
    bool YieldsToDefaultRestrictions(const ValueId& value, DataModelIds::ConditionStateEnum state,
                                     DataModelIds::tagComparisonEnum comparison, const ValSet& values,
                                     const ConstraintMkII* constraint);

    TvkSharedPtr<ValueId> m_pCurrentValueId;
};
