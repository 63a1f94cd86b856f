// A simple condition that compares its feature with a set of option values.
// The media-size and tray-type conditions and conditions of the plug-ins
// derive from it. The value set is the condition's own copy, shared with its
// clones.
#pragma once

#include "constraintengine/simplecondition.h"
#include "constraintengine/valset.h"

class MultiValueCondition : public SimpleCondition {
public:
    // A copy of the values. For an option feature with a set treatment of
    // unspecified under which the unspecified value is to satisfy the
    // comparison (EQUAL_TO or-unspecified, NOT_EQUAL_TO and-not-unspecified),
    // the unspecified value (5001) joins the copy.
    MultiValueCondition(const ConstrainableFeature& feature, DataModelIds::tagComparisonEnum comparison,
                        const ValSet& values, const ConditionOptions& options, DerivedClassEnum kind);
    // Shares feature, bound state object, options and values.
    MultiValueCondition(const MultiValueCondition& other);
    ~MultiValueCondition() override;

    // IConditionMkII
    // The options' treatment of only unsupported values is applied by the
    // executable-state test, not here.
    bool IsConditionInvalidDueToInvolvingOnlyUnsupportedValues() override;
    // By the kind of the bound state object: value by value for an option
    // setting, the whole set for a list of options, by keyword for a text.
    DataModelIds::ConditionStateEnum EvaluateCondition() override;
    RectifyConditionResultEnum AttemptToRectifyCondition(DataModelIds::ConditionStateEnum wanted,
                                                         const ConstraintMkII* constraint, bool keepValue,
                                                         DataModelIds::RectifyConditionEnum mode,
                                                         FeaturePriority& blockingPriority,
                                                         TvkSharedPtr<IConditionMkII>& blockingCondition) override;
    // Binds the state object, then gives the options a treatment of
    // unspecified that fits the comparison when they have none.
    void Specialize(ConstraintMkII* constraint, const std::vector<TvkSharedPtr<FeatureInfo>>& infos,
                    unsigned int& index, bool isTrigger) override;
    TvkSharedPtr<IConditionMkII> Clone() const override;
    TvkSharedPtr<IConditionMkII> CloneToPreSpecializeState() const override;
    bool IsEqual(const IConditionMkII& other) const override;
    void Dump(bool detailed, std::uint64_t flags) const override;
    // The value set's dump text.
    virtual CXString GetValueToCompareDumpDisplayString(bool detailed) const;

    // Shares the given set.
    void SetValSet(const TvkSharedPtr<ValSet>& values) { m_pValSet = values; }
    const TvkSharedPtr<ValSet>& GetValSet() const { return m_pValSet; }

private:
    MultiValueCondition& operator=(const MultiValueCondition&) = delete;

    DataModelIds::ConditionStateEnum EvaluateOptions(FeatureInfo& info) const;
    DataModelIds::ConditionStateEnum EvaluateText(FeatureInfo& info) const;
    bool OnlyUnsupportedOptions(FeatureInfo& info) const;

    TvkSharedPtr<ValSet> m_pValSet;
};
