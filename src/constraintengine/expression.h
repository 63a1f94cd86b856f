// Integer arithmetic on two features' current values, as the compared value
// of a calculated condition: left + right, left - right, left x right,
// left / right, or left / right x 100. It computes its result from the
// operands' values and, when a constraint must make its condition hold,
// the operand value that gives a wanted result.
//
// Sums and products are computed in 64 bits and, like the quotients,
// rounded into the 32-bit range. A zero divisor has no result: the
// expression is then unspecified and cannot be satisfied.
#pragma once

#include <cstdint>
#include <vector>

#include "constraintengine/conditionoptions.h"
#include "constraintengine/constrainablefeature.h"
#include "constraintengine/constraintengineids.h"
#include "constraintengine/featurepriority.h"
#include "constraintengine/iconditionmkii.h"
#include "datamodel/attributes/attributevalue.h"
#include "toolbelt/cxstring.h"
#include "toolbelt/tvksharedptr.h"

class ConstraintEngineMkII;
class ConstraintMkII;
class FeatureInfo;

class Expression {
public:
    enum OperatorEnum : std::int32_t {
        OPERATOR_ADD = 100,
        OPERATOR_SUBTRACT = 101,
        OPERATOR_MULTIPLY = 102,
        OPERATOR_DIVIDE = 103,
        OPERATOR_PERCENT = 104,
    };
    // How many operands changed in the change being processed.
    enum ValueChangeEnum : std::int32_t {
        VC_NEITHER_CHANGED = 200,
        VC_ONE_CHANGED = 201,
        VC_BOTH_CHANGED = 202,
    };

    // Two default features, OPERATOR_ADD.
    Expression();
    // Copies of both features (sharing their context sets).
    Expression(const ConstrainableFeature& left, OperatorEnum op, const ConstrainableFeature& right);
    // Shares both features and both bound state objects.
    Expression(const Expression& other);
    Expression& operator=(const Expression& other);
    ~Expression();
    bool operator==(const Expression& other) const { return IsEqual(other); }

    bool DoesFeatureParticipate(const SettingIdentifier& setting) const;
    bool DoesContextParticipate(const SettingIdentifier& context) const;
    bool AreFeaturesSupported() const;
    bool AreFeaturesApplicable() const;
    // Either operand changed; the flag is not used.
    bool IsValueChanged(bool flag) const;
    ValueChangeEnum HasValueChanged() const;
    void GetParticipatingFeatureIds(std::vector<FeatureId>& features) const;
    TvkSharedPtr<Expression> Clone() const;
    // Unbound, with copies of both features.
    TvkSharedPtr<Expression> CloneToPreSpecializeState() const;
    // The same bound settings, or equal features; the operator takes no
    // part.
    bool IsEqual(const Expression& other) const;
    void Initialize(ConstraintEngineMkII* engine, DataModelIds::ObserverPriorityEnum priority);
    void ClearCachedFeatureAndValueStates(const ConstraintMkII* constraint, bool triggerNoLongerHolds);

    // Always an integer value: specified with the result, or unspecified
    // holding 0 when an operand is unsupported, unspecified or no integer,
    // or the divisor is zero.
    TvkSharedPtr<AttributeValue> EvaluateExpression() const;
    // Both operands are specified integers and the divisor of a division or
    // percentage is zero.
    bool HasZeroDivisor() const;
    // Changes the operand of lower priority so that the expression gives
    // the target, and keeps the other; false when it cannot.
    bool AttemptToSatisfyExpression(ConstraintEngineMkII* engine, DataModelIds::ConditionStateEnum wanted,
                                    DataModelIds::tagComparisonEnum comparison,
                                    const TvkSharedPtr<AttributeValue>& target, const ConditionOptions& options,
                                    const ConstraintMkII* constraint, bool firstFlag, bool force,
                                    FeaturePriority& blockingPriority);
    // The lower of the operands' priorities; the right one's on a tie or
    // when either is empty.
    FeaturePriority GetLowestNaturalPriority() const;
    FeaturePriority GetLowestPriority() const;
    void GetRepresentedFeatures(std::vector<TvkSharedPtr<FeatInfosWithCursor>>& features) const;
    // The left operand takes the state object at index, the right one the
    // next.
    void Specialize(ConstraintMkII* constraint, const std::vector<TvkSharedPtr<FeatureInfo>>& infos,
                    unsigned int& index);

    OperatorEnum GetOperatorEnum() const { return m_eOperator; }
    const TvkSharedPtr<FeatureInfo>& GetLeftFeatureInfo() const { return m_pLeftInfo; }
    const TvkSharedPtr<FeatureInfo>& GetRightFeatureInfo() const { return m_pRightInfo; }
    // The operator's name, "[not cached]!" for a value outside them.
    static CXString GetDebugDisplayStringForOperatorEnum(OperatorEnum op);
    void Dump(bool, std::uint64_t) const {}

private:
    // The operands' specified integer values; false when there are none.
    bool ReadOperands(std::int32_t& left, std::int32_t& right) const;

    TvkSharedPtr<ConstrainableFeature> m_pLeft;
    TvkSharedPtr<ConstrainableFeature> m_pRight;
    TvkSharedPtr<FeatureInfo> m_pLeftInfo;
    TvkSharedPtr<FeatureInfo> m_pRightInfo;
    OperatorEnum m_eOperator = OPERATOR_ADD;
};
