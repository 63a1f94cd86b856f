/*
 * Computes an integer from two settings joined by an arithmetic operator, and works backwards from
 * a wanted result to the operand that would give it. Specialize binds a FeatureInfo to each side;
 * current values, priorities and changes are then read through these. EvaluateExpression runs
 * forwards, giving an unspecified integer when an operand can't be read or the divisor is zero.
 * AttemptToSatisfyExpression keeps one operand, solves for the other and asks the state objects to
 * take both. Both directions widen the operands before the arithmetic and round the result through
 * the same helper.
 */
#include "constraintengine/expression.h"

#include "constraintengine/featureinfo.h"
#include "constraintengine/simplecondition.h"
#include "datamodel/attributes/integervalue.h"
#include "toolbelt/number.h"

using namespace DataModelIds;

namespace {

// Shared by evaluating and solving, so both directions round alike; changing it shifts computed
// results and the operand values proposed to reach them.
constexpr double kExpressionRounding = 0.499999;

// Checks the type before the static_cast, which is valid only for an integer value. On false the
// output number is left untouched.
bool SpecifiedIntegerOf(const TvkSharedPtr<AttributeValue>& value, std::int32_t& number)
{
    if (!value || !value->IsSpecified() || value->GetAttributeValueType() != AttributeValue::AVTE_INTEGER) {
        return false;
    }
    number = static_cast<const IntegerValue&>(*value).GetValue();
    return true;
}

// Rounded into the 32-bit range.
std::int32_t RoundedInteger(double number)
{
    return Number(number).GetIntValue(kExpressionRounding);
}

// An unspecified result is still an integer value object, not a null pointer, so callers can ask
// it for its state directly.
TvkSharedPtr<AttributeValue> ExpressionInteger(std::int32_t number, bool specified)
{
    TvkSharedPtr<AttributeValue> value(new IntegerValue(number));
    if (!specified) {
        value->SetIsSpecified(false);
    }
    return value;
}

}  // namespace

// Creates empty features instead of leaving null pointers, because most methods dereference both
// sides without a check.
Expression::Expression()
    : m_pLeft(MakeTvkShared<ConstrainableFeature>()), m_pRight(MakeTvkShared<ConstrainableFeature>())
{
}

Expression::Expression(const ConstrainableFeature& left, OperatorEnum op, const ConstrainableFeature& right)
    : m_pLeft(MakeTvkShared<ConstrainableFeature>(left)),
      m_pRight(MakeTvkShared<ConstrainableFeature>(right)),
      m_eOperator(op)
{
}

// Copies share the features and any bound state objects, so Clone stays specialized, unlike
// CloneToPreSpecializeState, which copies the features and leaves the state objects out.
Expression::Expression(const Expression& other) = default;
Expression& Expression::operator=(const Expression& other) = default;
Expression::~Expression() = default;

bool Expression::DoesFeatureParticipate(const SettingIdentifier& setting) const
{
    // Once both sides are bound, only their two exact settings take part. Before that, any setting
    // represented by either feature does.
    if (m_pLeftInfo && m_pRightInfo) {
        return setting == m_pRightInfo->GetSettingIdentifier() || setting == m_pLeftInfo->GetSettingIdentifier();
    }
    return m_pLeft->IsRepresented(setting) || m_pRight->IsRepresented(setting);
}

bool Expression::DoesContextParticipate(const SettingIdentifier& context) const
{
    return m_pLeft->IsContextInvolved(context) || m_pRight->IsContextInvolved(context);
}

bool Expression::AreFeaturesSupported() const
{
    // Unbound operands count as unsupported here. The null checks come first, and callers rely on
    // a true result to dereference both pointers.
    return m_pLeftInfo && m_pRightInfo && m_pLeftInfo->QueryCapabilityState() && m_pRightInfo->QueryCapabilityState();
}

bool Expression::AreFeaturesApplicable() const
{
    return m_pLeftInfo && m_pRightInfo && m_pLeftInfo->IsApplicable() && m_pRightInfo->IsApplicable() &&
           m_pLeftInfo->IsContextValueSpecified() && m_pRightInfo->IsContextValueSpecified();
}

bool Expression::IsValueChanged(bool /*flag*/) const
{
    return HasValueChanged() != VC_NEITHER_CHANGED;
}

Expression::ValueChangeEnum Expression::HasValueChanged() const
{
    // Each side is counted on its own and an unbound side counts as unchanged. If both sides share
    // one state object, its change counts twice and gives VC_BOTH_CHANGED.
    const int changed = (m_pLeftInfo && m_pLeftInfo->IsValueChanged() ? 1 : 0) +
                        (m_pRightInfo && m_pRightInfo->IsValueChanged() ? 1 : 0);
    return changed == 0 ? VC_NEITHER_CHANGED : (changed == 1 ? VC_ONE_CHANGED : VC_BOTH_CHANGED);
}

void Expression::GetParticipatingFeatureIds(std::vector<FeatureId>& features) const
{
    features.push_back(m_pLeft->GetFeatureId());
    features.push_back(m_pRight->GetFeatureId());
}

TvkSharedPtr<Expression> Expression::Clone() const
{
    return MakeTvkShared<Expression>(*this);
}

TvkSharedPtr<Expression> Expression::CloneToPreSpecializeState() const
{
    return MakeTvkShared<Expression>(*m_pLeft, m_eOperator, *m_pRight);
}

bool Expression::IsEqual(const Expression& other) const
{
    if (this == &other) {
        return true;
    }
    // Settings are compared only when all four state objects are bound; otherwise the feature
    // descriptions decide. Operands are matched by position, so A with B does not equal B with A.
    if (m_pLeftInfo && m_pRightInfo && other.m_pLeftInfo && other.m_pRightInfo) {
        return m_pLeftInfo->GetSettingIdentifier() == other.m_pLeftInfo->GetSettingIdentifier() &&
               m_pRightInfo->GetSettingIdentifier() == other.m_pRightInfo->GetSettingIdentifier();
    }
    return m_pLeft && m_pRight && other.m_pLeft && other.m_pRight && *m_pLeft == *other.m_pLeft &&
           *m_pRight == *other.m_pRight;
}

void Expression::Initialize(ConstraintEngineMkII* engine, ObserverPriorityEnum priority)
{
    SimpleCondition::InternFeature(engine, m_pLeft, priority);
    SimpleCondition::InternFeature(engine, m_pRight, priority);
}

void Expression::ClearCachedFeatureAndValueStates(const ConstraintMkII* constraint, bool triggerNoLongerHolds)
{
    for (const TvkSharedPtr<FeatureInfo>& info : {m_pLeftInfo, m_pRightInfo}) {
        if (info) {
            info->ClearCachedStatesForConstraint(constraint, triggerNoLongerHolds);
        }
    }
}

bool Expression::ReadOperands(std::int32_t& left, std::int32_t& right) const
{
    // The support check must stay first, as it also proves both pointers non-null for the calls
    // after it. When the right operand fails to read, left may already have been written, so the
    // outputs count only on true.
    if (!AreFeaturesSupported() || !m_pLeftInfo->IsCurrentValueSpecified() ||
        !m_pRightInfo->IsCurrentValueSpecified()) {
        return false;
    }
    return SpecifiedIntegerOf(m_pLeftInfo->GetCurrentValue(), left) &&
           SpecifiedIntegerOf(m_pRightInfo->GetCurrentValue(), right);
}

bool Expression::HasZeroDivisor() const
{
    std::int32_t left = 0;
    std::int32_t right = 0;
    // Tells a zero divisor apart from operands that can't be read: both make EvaluateExpression
    // return an unspecified value, but only the former gives true here.
    return (m_eOperator == OPERATOR_DIVIDE || m_eOperator == OPERATOR_PERCENT) && ReadOperands(left, right) &&
           right == 0;
}

TvkSharedPtr<AttributeValue> Expression::EvaluateExpression() const
{
    std::int32_t left = 0;
    std::int32_t right = 0;
    if (!ReadOperands(left, right)) {
        return ExpressionInteger(0, false);
    }
    // Widened to 64 bits so that the arithmetic can't overflow before rounding: 2147483647 + 1 is
    // held as 2147483648 and is only then brought into the 32-bit range. The largest product of
    // two 32-bit operands fits as well.
    const std::int64_t a = left;
    const std::int64_t b = right;
    switch (m_eOperator) {
    case OPERATOR_ADD:
        return ExpressionInteger(RoundedInteger(static_cast<double>(a + b)), true);
    case OPERATOR_SUBTRACT:
        return ExpressionInteger(RoundedInteger(static_cast<double>(a - b)), true);
    case OPERATOR_MULTIPLY:
        return ExpressionInteger(RoundedInteger(static_cast<double>(a * b)), true);
    case OPERATOR_DIVIDE:
        return b == 0 ? ExpressionInteger(0, false)
                      : ExpressionInteger(RoundedInteger(static_cast<double>(a) / static_cast<double>(b)), true);
    // The left operand as a percentage of the right: 50 and 200 give 50 / 200 * 100 = 25.
    case OPERATOR_PERCENT:
        return b == 0 ? ExpressionInteger(0, false)
                      : ExpressionInteger(
                            RoundedInteger(static_cast<double>(a) / static_cast<double>(b) * 100.0), true);
    }
    return ExpressionInteger(0, true);
}

bool Expression::AttemptToSatisfyExpression(ConstraintEngineMkII* /*engine*/, ConditionStateEnum wanted,
                                            tagComparisonEnum comparison, const TvkSharedPtr<AttributeValue>& target,
                                            const ConditionOptions& options, const ConstraintMkII* constraint,
                                            bool /*firstFlag*/, bool force, FeaturePriority& blockingPriority)
{
    // Handled before the support check, so that a release reaches whichever side is bound even if
    // the other is unbound or a feature is unsupported. No arithmetic is needed to release.
    if (wanted == CS_RELEASE) {
        for (const TvkSharedPtr<FeatureInfo>& info : {m_pLeftInfo, m_pRightInfo}) {
            if (info) {
                info->AttemptToRectifyValue(CS_RELEASE, comparison, target, options, constraint, false, true, true,
                                            blockingPriority);
            }
        }
        return true;
    }
    if (!AreFeaturesSupported()) {
        return false;
    }
    const TvkSharedPtr<AttributeValue> leftValue = m_pLeftInfo->GetCurrentValue();
    const TvkSharedPtr<AttributeValue> rightValue = m_pRightInfo->GetCurrentValue();
    // The operand of lower priority yields.
    const bool changeLeft = m_pRightInfo->EnsureCachedPriority() < m_pLeftInfo->EnsureCachedPriority();
    std::int32_t kept = 0;
    std::int32_t wantedResult = 0;
    // Without an integer to keep or an integer to aim for there is nothing to solve. This counts
    // as success and leaves both operands as they are.
    if (!SpecifiedIntegerOf(changeLeft ? rightValue : leftValue, kept) || !SpecifiedIntegerOf(target, wantedResult)) {
        return true;
    }
    // From here k is the kept operand and t the wanted result; each case solves its operator for
    // the other operand.
    const std::int64_t k = kept;
    const std::int64_t t = wantedResult;
    double changed = 0.0;
    switch (m_eOperator) {
    case OPERATOR_ADD:
        changed = static_cast<double>(t - k);
        break;
    case OPERATOR_SUBTRACT:
        // Subtraction depends on the side. With the right kept at 4 and 6 wanted, the left becomes
        // 6 + 4 = 10; with the left kept at 10, the right becomes 10 - 6 = 4.
        changed = static_cast<double>(changeLeft ? t + k : k - t);
        break;
    case OPERATOR_MULTIPLY:
        // Solving a product divides by the kept factor, so a kept zero can't be solved.
        if (k == 0) {
            return false;
        }
        changed = static_cast<double>(t) / static_cast<double>(k);
        break;
    case OPERATOR_DIVIDE:
        // Solving for the divisor divides by the wanted result, so zero is refused. Solving for
        // the dividend only multiplies and needs no such check.
        if (!changeLeft && t == 0) {
            return false;
        }
        changed = changeLeft ? static_cast<double>(k) * static_cast<double>(t)
                             : static_cast<double>(k) / static_cast<double>(t);
        break;
    case OPERATOR_PERCENT:
        if (!changeLeft && t == 0) {
            return false;
        }
        // With the right kept at 200 and 25 wanted, the left becomes 200 * 25 / 100 = 50; with the
        // left kept at 50, the right becomes 50 / 25 * 100 = 200.
        changed = changeLeft ? static_cast<double>(k) * static_cast<double>(t) / 100.0
                             : static_cast<double>(k) / static_cast<double>(t) * 100.0;
        break;
    }
    const TvkSharedPtr<AttributeValue> newValue = ExpressionInteger(RoundedInteger(changed), true);

    FeatureInfo& changedInfo = changeLeft ? *m_pLeftInfo : *m_pRightInfo;
    FeatureInfo& keptInfo = changeLeft ? *m_pRightInfo : *m_pLeftInfo;
    const TvkSharedPtr<AttributeValue>& changedValue = changeLeft ? leftValue : rightValue;
    // Lets the state object know that the solved value equals the current one, so the request is
    // to hold a value, not to change it.
    const bool alreadyThere = changedValue && changedValue->IsEqual(*newValue);
    // The changed operand goes first: if it refuses, the method returns before any request is made
    // for the kept operand.
    if (!changedInfo.AttemptToRectifyValue(wanted, comparison, newValue, options, constraint, alreadyThere, force,
                                           true, blockingPriority)) {
        return false;
    }
    // The kept operand is asked to hold its current value, since the solved value is right only as
    // long as this one stays.
    keptInfo.AttemptToRectifyValue(wanted, comparison, changeLeft ? rightValue : leftValue, options, constraint, true,
                                   force, true, blockingPriority);
    return true;
}

FeaturePriority Expression::GetLowestNaturalPriority() const
{
    // Both sides are needed for a lower of the two, so one unbound side already gives the default
    // priority.
    if (!m_pLeftInfo || !m_pRightInfo) {
        return FeaturePriority();
    }
    return FeaturePriority::Lower(m_pLeftInfo->GetFeaturePriority(), m_pRightInfo->GetFeaturePriority());
}

FeaturePriority Expression::GetLowestPriority() const
{
    if (!m_pLeftInfo || !m_pRightInfo) {
        return FeaturePriority();
    }
    return FeaturePriority::Lower(m_pLeftInfo->EnsureCachedPriority(), m_pRightInfo->EnsureCachedPriority());
}

void Expression::GetRepresentedFeatures(std::vector<TvkSharedPtr<FeatInfosWithCursor>>& features) const
{
    features.push_back(SimpleCondition::RepresentedFeaturesOf(*m_pLeft));
    features.push_back(SimpleCondition::RepresentedFeaturesOf(*m_pRight));
}

void Expression::Specialize(ConstraintMkII* constraint, const std::vector<TvkSharedPtr<FeatureInfo>>& infos,
                            unsigned int& index)
{
    // Left before right, the order in which GetRepresentedFeatures lists them. Both calls work on
    // the same index, so swapping them would exchange the operands, which matters for subtraction,
    // division and percentages.
    m_pLeftInfo = SimpleCondition::TakeFeatureInfo(constraint, infos, index);
    m_pRightInfo = SimpleCondition::TakeFeatureInfo(constraint, infos, index);
}

CXString Expression::GetDebugDisplayStringForOperatorEnum(OperatorEnum op)
{
    switch (op) {
    case OPERATOR_ADD:
        return CXString("OPERATOR_ADD");
    case OPERATOR_SUBTRACT:
        return CXString("OPERATOR_SUBTRACT");
    case OPERATOR_MULTIPLY:
        return CXString("OPERATOR_MULTIPLY");
    case OPERATOR_DIVIDE:
        return CXString("OPERATOR_DIVIDE");
    case OPERATOR_PERCENT:
        return CXString("OPERATOR_PERCENT");
    }
    // Reached only for a value outside the five operators, so the caller gets a printable string
    // in that case too.
    return CXString("[not cached]!");
}
