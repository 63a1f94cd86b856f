// A simple condition whose compared value is an expression over two other
// features: feature X compared with (A op B). Putting it right changes
// either X or the operands, chosen by what the user has just changed, the
// options' feature-relation behaviour and the priorities.
#pragma once

#include "constraintengine/expression.h"
#include "constraintengine/simplecondition.h"

class CalculatedCondition : public SimpleCondition {
public:
    CalculatedCondition();
    // The expression's operands and bound state objects are shared.
    CalculatedCondition(const ConstrainableFeature& feature, DataModelIds::tagComparisonEnum comparison,
                        const Expression& expression, const ConditionOptions& options, DerivedClassEnum kind);
    // Shares everything; the evaluation override starts afresh.
    CalculatedCondition(const CalculatedCondition& other);
    ~CalculatedCondition() override;

    // IConditionMkII, as every condition declares it; the bodies are this condition's own.
    bool DoesFeatureParticipate(const SettingIdentifier& setting) const override;
    bool DoesContextParticipate(const SettingIdentifier& context) const override;
    bool IsConditionInvalidDueToUnsupportedFeatures() override;
    bool DoesConditionReferenceUnsupportedFeatures() const override;
    ConditionExecutableStateEnum GetConditionExecutableState() override;
    bool IsConditionInvalidDueToInvolvingOnlyUnsupportedValues() override { return false; }
    bool AreFeaturesApplicable() const override;
    ValueChangeEnum IsValueChanged() override;
    void GetParticipatingFeatureIds(std::vector<FeatureId>& features) const override;
    void Initialize(ConstraintEngineMkII* engine, DataModelIds::ObserverPriorityEnum priority) override;
    // Never always true; false while the expression divides by zero.
    DataModelIds::ConditionStateEnum EvaluateCondition() override;
    RectifyConditionResultEnum AttemptToRectifyCondition(DataModelIds::ConditionStateEnum wanted,
                                                         const ConstraintMkII* constraint, bool keepValue,
                                                         DataModelIds::RectifyConditionEnum mode,
                                                         FeaturePriority& blockingPriority,
                                                         TvkSharedPtr<IConditionMkII>& blockingCondition) override;
    FeaturePriority GetLowestNaturalPriority() override;
    FeaturePriority GetLowestPriority() override;
    void GetRepresentedFeatures(std::vector<TvkSharedPtr<FeatInfosWithCursor>>& features) const override;
    // The compared feature, then the left and the right operand.
    void Specialize(ConstraintMkII* constraint, const std::vector<TvkSharedPtr<FeatureInfo>>& infos,
                    unsigned int& index, bool isTrigger) override;
    TvkSharedPtr<IConditionMkII> Clone() const override;
    TvkSharedPtr<IConditionMkII> CloneToPreSpecializeState() const override;
    bool IsEqual(const IConditionMkII& other) const override;
    void ClearCachedFeatureAndValueStates(const ConstraintMkII* constraint, bool triggerNoLongerHolds) override;
    void Dump(bool, std::uint64_t) const override {}

    const Expression& GetExpression() const { return m_expression; }

private:
    CalculatedCondition& operator=(const CalculatedCondition&) = delete;

    bool AreOperandsSupported() const;
    // The expression's value, the unspecified option value when it has
    // none.
    TvkSharedPtr<AttributeValue> ExpressionValueOrUnspecified() const;

    Expression m_expression;
};
