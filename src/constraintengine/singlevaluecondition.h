// A simple condition that compares its feature with one value of any kind:
// an option, an integer, a length, a range, a text, a boolean. The value is
// owned by the condition and shared with its clones.
#pragma once

#include <cstdint>

#include <memory>

#include "constraintengine/simplecondition.h"
#include "constraintengine/valset.h"
#include "datamodel/attributes/attributevalue.h"
#include "datamodel/attributes/valueid.h"

class SingleValueCondition : public SimpleCondition {
public:
    // Takes the value over (ExceptionInvalidArgumentNullPointer for none).
    SingleValueCondition(const ConstrainableFeature& feature, DataModelIds::tagComparisonEnum comparison,
                         std::unique_ptr<AttributeValue> value, const ConditionOptions& options);
    // Shares feature, bound state object, options and value.
    SingleValueCondition(const SingleValueCondition& other);
    ~SingleValueCondition() override;

    // IConditionMkII
    // Applies the options' treatment of only unsupported values: an
    // override makes the answer false.
    bool IsConditionInvalidDueToInvolvingOnlyUnsupportedValues() override;
    DataModelIds::ConditionStateEnum EvaluateCondition() override;
    // A capability constraint first restricts the capability, then brings
    // the value in line.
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
    // The value's dump text.
    virtual CXString GetValueToCompareDumpDisplayString(bool detailed) const;

    const TvkSharedPtr<AttributeValue>& GetValue() const { return m_pValue; }

private:
    SingleValueCondition& operator=(const SingleValueCondition&) = delete;

    // The value's option id, alone and as a set of one, taken on first use:
    // the value never changes. Asked at every run of the constraint.
    struct OptionIdOfValue {
        bool isOptionId = false;
        ValueId id;
        ValSet asSet;
    };
    const OptionIdOfValue& GetOptionIdOfValue() { return m_pOptionId ? *m_pOptionId : TakeOptionIdOfValue(); }
    const OptionIdOfValue& TakeOptionIdOfValue();
    bool IsValueSupportedBy(FeatureInfo& info);

    TvkSharedPtr<AttributeValue> m_pValue;
    TvkSharedPtr<OptionIdOfValue> m_pOptionId;
    // The stamp of the map of offered values the option id was last found
    // in, or 0: every run asks whether the value is supported.
    std::uint64_t m_uiOfferedInMapStamp = 0;
};
