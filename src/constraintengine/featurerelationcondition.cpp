/*
 * Tests the value of one setting against the current value of another and, when asked to bring
 * about a state, writes to one side and keeps the other. The base class holds the left side and
 * this class adds the right, so many methods ask the base first and then the right side.
 * Specialize binds the state objects; until both are there, rectifying does nothing and the
 * priorities are empty. ChangesLeft decides which side yields, and GetLowestPriority follows the
 * same choice.
 */
#include "constraintengine/featurerelationcondition.h"

#include "constraintengine/constraintenginemkii.h"
#include "constraintengine/constraintmkii.h"
#include "constraintengine/featureinfo.h"
#include "constraintengine/iconstraintenginemkiihost.h"

FeatureRelationCondition::FeatureRelationCondition(const ConstrainableFeature& left,
                                                   DataModelIds::tagComparisonEnum comparison,
                                                   const ConstrainableFeature& right, const ConditionOptions& options)
    : SimpleCondition(left, comparison, options, DCE_FEATURE_RELATION),
      m_pRightFeature(MakeTvkShared<ConstrainableFeature>(right))
{
}

// The copy shares the right feature and its state object with the source; neither is duplicated.
FeatureRelationCondition::FeatureRelationCondition(const FeatureRelationCondition& other)
    : SimpleCondition(other), m_pRightFeature(other.m_pRightFeature), m_pRightFeatureInfo(other.m_pRightFeatureInfo)
{
}

FeatureRelationCondition::~FeatureRelationCondition() = default;

bool FeatureRelationCondition::DoesFeatureParticipate(const SettingIdentifier& setting) const
{
    const TvkSharedPtr<FeatureInfo>& left = GetFeatureInfo();
    // Once both sides are bound, only their two exact paths take part. Before that, a path takes
    // part when one of the features represents it.
    if (left && m_pRightFeatureInfo) {
        return setting == m_pRightFeatureInfo->GetSettingIdentifier() || setting == left->GetSettingIdentifier();
    }
    return SimpleCondition::DoesFeatureParticipate(setting) || m_pRightFeature->IsRepresented(setting);
}

bool FeatureRelationCondition::DoesContextParticipate(const SettingIdentifier& context) const
{
    return SimpleCondition::DoesContextParticipate(context) || m_pRightFeature->IsContextInvolved(context);
}

void FeatureRelationCondition::GetParticipatingFeatureIds(std::vector<FeatureId>& features) const
{
    SimpleCondition::GetParticipatingFeatureIds(features);
    features.push_back(m_pRightFeature->GetFeatureId());
}

void FeatureRelationCondition::GetRepresentedFeatures(std::vector<TvkSharedPtr<FeatInfosWithCursor>>& features) const
{
    // Left before right, the order in which Specialize takes the state objects.
    SimpleCondition::GetRepresentedFeatures(features);
    features.push_back(RepresentedFeaturesOf(*m_pRightFeature));
}

void FeatureRelationCondition::Specialize(ConstraintMkII* constraint,
                                          const std::vector<TvkSharedPtr<FeatureInfo>>& infos, unsigned int& index,
                                          bool isTrigger)
{
    // The index is passed on by reference: the base takes the left side's state object first and
    // the right side takes the next one. Swapping the two calls would bind the sides crosswise.
    SimpleCondition::Specialize(constraint, infos, index, isTrigger);
    m_pRightFeatureInfo = TakeFeatureInfo(constraint, infos, index);
}

void FeatureRelationCondition::Initialize(ConstraintEngineMkII* engine, DataModelIds::ObserverPriorityEnum priority)
{
    SimpleCondition::Initialize(engine, priority);
    InternFeature(engine, m_pRightFeature, priority);
}

TvkSharedPtr<IConditionMkII> FeatureRelationCondition::Clone() const
{
    return TvkSharedPtr<IConditionMkII>(new FeatureRelationCondition(*this));
}

TvkSharedPtr<IConditionMkII> FeatureRelationCondition::CloneToPreSpecializeState() const
{
    // Built anew from the features, the comparison and the options, so the copy has no bound right
    // state object, unlike one from Clone.
    return TvkSharedPtr<IConditionMkII>(new FeatureRelationCondition(GetConstrainableFeature(), GetComparisonEnum(),
                                                                     *m_pRightFeature, GetConditionOptions()));
}

bool FeatureRelationCondition::IsEqual(const IConditionMkII& other) const
{
    if (this == &other) {
        return true;
    }
    const auto* relation = dynamic_cast<const FeatureRelationCondition*>(&other);
    // The cast alone would also accept a class derived from this one, so the kinds are compared
    // too. Sides are compared in place: A against B does not equal B against A.
    return relation != nullptr && other.GetDerivedClassEnum() == GetDerivedClassEnum() &&
           SimpleCondition::IsEqual(other) &&
           AreSameTestedSetting(*m_pRightFeature, m_pRightFeatureInfo, *relation->m_pRightFeature,
                                relation->m_pRightFeatureInfo);
}

bool FeatureRelationCondition::IsConditionInvalidDueToUnsupportedFeatures()
{
    // An override from an earlier check must not outlast a change in what is supported, so each
    // check starts without one.
    SetConditionEvaluationOverrideEnum(CEO_NONE);
    if (IsRightSupported()) {
        return SimpleCondition::IsConditionInvalidDueToUnsupportedFeatures();
    }
    // The left side is not asked once the right is unsupported. When the treatment succeeds the
    // condition stays valid, which GetConditionExecutableState reports as overridden instead of
    // invalid.
    return !ApplyUnsupportedFeatureTreatment();
}

bool FeatureRelationCondition::DoesConditionReferenceUnsupportedFeatures() const
{
    return !IsRightSupported() || SimpleCondition::DoesConditionReferenceUnsupportedFeatures();
}

IConditionMkII::ConditionExecutableStateEnum FeatureRelationCondition::GetConditionExecutableState()
{
    SetConditionEvaluationOverrideEnum(CEO_NONE);
    if (IsRightSupported()) {
        return SimpleCondition::GetConditionExecutableState();
    }
    return ApplyUnsupportedFeatureTreatment() ? CES_OVERRIDDEN_FEATURE_UNSUPPORTED : CES_INVALID_FEATURE_UNSUPPORTED;
}

bool FeatureRelationCondition::CanCapabilityConstraintIncludeThisCondition(ConstraintEngineMkII& engine) const
{
    return SimpleCondition::CanCapabilityConstraintIncludeThisCondition(engine) &&
           engine.GetHost().IsNotStatusFeature(m_pRightFeature->GetFeatureId());
}

bool FeatureRelationCondition::AreFeaturesApplicable() const
{
    // An unbound right side does not count against the condition. A bound one must be applicable
    // and also have a specified value at the context level above it.
    return SimpleCondition::AreFeaturesApplicable() &&
           (!m_pRightFeatureInfo ||
            (m_pRightFeatureInfo->IsApplicable() && m_pRightFeatureInfo->IsContextValueSpecified()));
}

IConditionMkII::ValueChangeEnum FeatureRelationCondition::IsValueChanged()
{
    // An unbound side counts as unchanged, so all changed is reported only with both sides bound.
    const bool left = GetFeatureInfo() && GetFeatureInfo()->IsValueChanged();
    const bool right = m_pRightFeatureInfo && m_pRightFeatureInfo->IsValueChanged();
    if (left && right) {
        return VC_ALL_CHANGED;
    }
    return left || right ? VC_SOME_CHANGED : VC_NONE_CHANGED;
}

DataModelIds::ConditionStateEnum FeatureRelationCondition::EvaluateCondition()
{
    bool overridden = false;
    // The override is asked before any value is read, as a condition with an unsupported side may
    // have nothing meaningful to compare. Its state is also the answer while a side is unbound.
    const DataModelIds::ConditionStateEnum forced = EvaluateOverride(overridden);
    if (overridden || !GetFeatureInfo() || !m_pRightFeatureInfo) {
        return forced;
    }
    const TvkSharedPtr<AttributeValue> right = CurrentValueOrUnspecified(*m_pRightFeatureInfo);
    switch (GetFeatureInfo()->EvaluateValueCondition(GetComparisonEnum(), right, GetConditionOptions())) {
    // Fixed answers are not passed on as such: a fixed true becomes plain CS_TRUE, and a fixed
    // false falls to the default as plain CS_FALSE. The comparison here never yields an always
    // state.
    case FeatureInfo::VCR_TRUE:
    case FeatureInfo::VCR_TRUE_FIXED:
        return DataModelIds::CS_TRUE;
    case FeatureInfo::VCR_TRUE_BY_JOB_LEVEL_VALUE:
        return DataModelIds::CS_TRUE_BY_JOB_LEVEL_VALUE;
    default:
        return DataModelIds::CS_FALSE;
    }
}

// True means the left side is to be written, false the right. Both sides must be bound. The caller
// has to look at refused first, since the return value is set even then.
bool FeatureRelationCondition::ChangesLeft(const ConstraintMkII* constraint, bool& refused)
{
    refused = false;
    const bool leftChanged = GetFeatureInfo()->IsValueChanged();
    const bool rightChanged = m_pRightFeatureInfo->IsValueChanged();
    switch (GetConditionOptions().GetInterpretedFeatureRelationBehavior()) {
    case ConditionOptions::FEATURE_RELATION_PREFER_SET_LEFT_FEATURE:
        // The right side is written only when the left alone changed in this cycle, so that a
        // fresh change on the left is not overwritten at once.
        return !(leftChanged && !rightChanged);
    case ConditionOptions::FEATURE_RELATION_ONLY_SET_LEFT_FEATURE:
        // The user's change of the left side stands against a preference.
        refused = leftChanged && !rightChanged &&
                  constraint->GetConstraintOptions().GetConstraintType() ==
                      ConstraintMkIIOptions::CT_INTERATTRIBUTE_PREFERENCE;
        return true;
    default:
        // When just one side changed, the other follows it. Otherwise priority decides: with left
        // {1, 3} and right {1, 5} the left ranks first, so the right is written; with equal or
        // empty priorities the left is.
        if (leftChanged != rightChanged) {
            return rightChanged;
        }
        // The side with the lower current priority yields.
        return !(GetFeatureInfo()->EnsureCachedPriority() < m_pRightFeatureInfo->EnsureCachedPriority());
    }
}

IConditionMkII::RectifyConditionResultEnum FeatureRelationCondition::AttemptToRectifyCondition(
    DataModelIds::ConditionStateEnum wanted, const ConstraintMkII* constraint, bool keepValue,
    DataModelIds::RectifyConditionEnum mode, FeaturePriority& blockingPriority,
    TvkSharedPtr<IConditionMkII>& /*blockingCondition*/)
{
    const TvkSharedPtr<FeatureInfo>& left = GetFeatureInfo();
    if (!left || !m_pRightFeatureInfo) {
        return RCR_NOT_RECTIFIED;
    }
    // The always states are reduced to the plain ones, so neither side is ever asked for a
    // permanent state on account of the other's current value.
    if (wanted == DataModelIds::CS_ALWAYS_TRUE) {
        wanted = DataModelIds::CS_TRUE;
    } else if (wanted == DataModelIds::CS_ALWAYS_FALSE) {
        wanted = DataModelIds::CS_FALSE;
    }
    const bool force = mode == DataModelIds::RC_FORCE_RECTIFY;
    const DataModelIds::tagComparisonEnum comparison = GetComparisonEnum();
    if (wanted == DataModelIds::CS_RELEASE) {
        // A release goes to both sides, as either may have been written or restricted earlier.
        // Each is handed its own current value, and the results are not looked at: a release
        // always counts as done.
        for (FeatureInfo* side : {left.get(), m_pRightFeatureInfo.get()}) {
            side->AttemptToRectifyValue(DataModelIds::CS_RELEASE, comparison, side->GetCurrentValue(),
                                        GetConditionOptions(), constraint, false, force, true, blockingPriority);
        }
        return RCR_RECTIFIED;
    }
    bool refused = false;
    const bool changeLeft = ChangesLeft(constraint, refused);
    // This must come before the first write, so that a refusal leaves both sides untouched.
    if (refused) {
        return RCR_NOT_RECTIFIED;
    }
    FeatureInfo& changed = changeLeft ? *left : *m_pRightFeatureInfo;
    FeatureInfo& kept = changeLeft ? *m_pRightFeatureInfo : *left;
    // The changed side is always the left operand of its own test.
    const TvkSharedPtr<AttributeValue> target = CurrentValueOrUnspecified(kept);
    // When nothing could be written here, the kept side is not approached either, and the blocking
    // priority tells the caller what stood in the way.
    if (!changed.AttemptToRectifyValue(wanted, comparison, target, GetConditionOptions(), constraint, keepValue, force,
                                       true, blockingPriority)) {
        return RCR_NOT_RECTIFIED;
    }
    // The kept side gets the same request with its own value as the target and keepValue set. Its
    // result is ignored, so success rests on the changed side alone.
    kept.AttemptToRectifyValue(wanted, comparison, target, GetConditionOptions(), constraint, true, force, true,
                               blockingPriority);
    return RCR_RECTIFIED;
}

FeaturePriority FeatureRelationCondition::GetLowestNaturalPriority()
{
    if (!GetFeatureInfo() || !m_pRightFeatureInfo) {
        return FeaturePriority();
    }
    // Uses the priorities that follow from the settings themselves, not the copies the host
    // adjusts, so which side changed in this cycle plays no part.
    const FeaturePriority& left = GetFeatureInfo()->GetFeaturePriority();
    if (GetConditionOptions().GetInterpretedFeatureRelationBehavior() ==
        ConditionOptions::FEATURE_RELATION_ONLY_SET_LEFT_FEATURE) {
        // The right side is never written under this behaviour, so its priority does not matter.
        return left;
    }
    return FeaturePriority::Lower(left, m_pRightFeatureInfo->GetFeaturePriority());
}

FeaturePriority FeatureRelationCondition::GetLowestPriority()
{
    if (!GetFeatureInfo() || !m_pRightFeatureInfo) {
        return FeaturePriority();
    }
    // The cached priorities are used, the same ones ChangesLeft compares, so both methods see the
    // host's adjustments.
    const FeaturePriority& left = GetFeatureInfo()->EnsureCachedPriority();
    const FeaturePriority& right = m_pRightFeatureInfo->EnsureCachedPriority();
    switch (GetConditionOptions().GetInterpretedFeatureRelationBehavior()) {
    case ConditionOptions::FEATURE_RELATION_ONLY_SET_LEFT_FEATURE:
        return left;
    case ConditionOptions::FEATURE_RELATION_PREFER_SET_LEFT_FEATURE:
        // This is the one case in which ChangesLeft picks the right side under this behaviour, so
        // only here does the right priority count: {1, 2} and {1, 4} give {1, 4}, while otherwise
        // the left's {1, 2} stands.
        if (GetFeatureInfo()->IsValueChanged() && !m_pRightFeatureInfo->IsValueChanged()) {
            return FeaturePriority::Lower(left, right);
        }
        return left;
    default:
        return FeaturePriority::Lower(left, right);
    }
}

void FeatureRelationCondition::ClearCachedFeatureAndValueStates(const ConstraintMkII* constraint,
                                                                bool triggerNoLongerHolds)
{
    // Rectifying can leave traces of the constraint on both sides, so both are cleared, whichever
    // of them was written.
    SimpleCondition::ClearCachedFeatureAndValueStates(constraint, triggerNoLongerHolds);
    if (m_pRightFeatureInfo) {
        m_pRightFeatureInfo->ClearCachedStatesForConstraint(constraint, triggerNoLongerHolds);
    }
}

void FeatureRelationCondition::Dump(bool, std::uint64_t) const {}
