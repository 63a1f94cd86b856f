// The state object of a boolean setting (or a list of booleans). Its
// capabilities are two sets of constraints, one removing true and one
// removing false; its own candidates are true, false and unspecified.
#pragma once

#include "constraintengine/simplevaluebasefeatureinfo.h"

class BooleanFeatureInfo : public SimpleValueBaseFeatureInfo {
public:
    BooleanFeatureInfo(const SettingIdentifier& setting, ConstraintEngineMkII& engine);
    ~BooleanFeatureInfo() override;

    // FeatureInfo
    bool IsValueSupported(const TvkSharedPtr<AttributeValue>& value) override;
    // Also forgets which constraints removed true or false.
    void ResetCapabilityStates() override;
    ValueConditionResultEnum EvaluateValueCondition(DataModelIds::tagComparisonEnum comparison,
                                                    const TvkSharedPtr<AttributeValue>& value,
                                                    const ConditionOptions& options) override;
    void RestrictValueCapability(DataModelIds::tagComparisonEnum comparison, const TvkSharedPtr<AttributeValue>& value,
                                 const ConditionOptions& options, const ConstraintMkII* constraint) override;
    bool CanConditionBeSatisfied(DataModelIds::tagComparisonEnum comparison, const TvkSharedPtr<AttributeValue>& value,
                                 const ConditionOptions& options) override;
    void ResetCurrentValue() override;

    // ValueBaseFeatureInfo
    CandidateStateEnum GetCandidateState(const TvkSharedPtr<AttributeValue>& candidate,
                                         const TvkSharedPtr<AttributeValue>& value,
                                         DataModelIds::tagComparisonEnum comparison,
                                         ConditionOptions::TreatmentOfUnspecifiedEnum treatment) override;
    FeaturePriority GetPriorityOfBlockingEntries(const TvkSharedPtr<AttributeValue>& value,
                                                 const ValueMap& map) override;
    // True, false, then unspecified.
    CandidateStateEnum ChooseAlternativeValue(const TvkSharedPtr<AttributeValue>& value,
                                              DataModelIds::tagComparisonEnum comparison,
                                              const ConditionOptions& options, TvkSharedPtr<AttributeValue>& out,
                                              bool useDefaultRestrictions) override;
    bool IsCurrentValueHeldByOtherConstraint(const ConstraintMkII* constraint) override;
    bool IsBlockedOnlyByDefaultRestriction(const TvkSharedPtr<AttributeValue>& value) override;
    AttributeValue::AttributeValueEnum GetValueType() const override { return AttributeValue::AVTE_BOOLEAN; }
    void RememberUnspecifiedAsPrevious() override;

    // The current value's boolean, false without a value; kept until the
    // current value is reset.
    bool GetCurrentBool();
    const ConstraintSet& GetTrueRemovedSet() const { return m_trueRemoved; }
    const ConstraintSet& GetFalseRemovedSet() const { return m_falseRemoved; }

private:
    // Whether an entry rules the boolean out.
    static bool Excludes(const ValueEntry& entry, bool candidate);
    // The grade of a specified candidate by what excludes it: free, else
    // excluded by a restriction, else by a default restriction.
    CandidateStateEnum GradeByExclusion(bool candidate) const;
    // False for a value that is no boolean.
    static bool BoolOf(const TvkSharedPtr<AttributeValue>& value);
    static bool IsBoolean(const TvkSharedPtr<AttributeValue>& value)
    {
        return value && value->GetAttributeValueType() == AttributeValue::AVTE_BOOLEAN;
    }

    ConstraintSet m_trueRemoved;
    ConstraintSet m_falseRemoved;
    TvkSharedPtr<bool> m_pCurrentBool;
};
