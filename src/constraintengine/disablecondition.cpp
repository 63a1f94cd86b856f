/*
 * Implements a condition that is about whether a feature's values are disabled, leaving the actual
 * bookkeeping to the bound FeatureInfo. The condition starts with only a feature description;
 * Specialize later binds m_pFeatureInfo and fixes whether the condition is a trigger or a target.
 * From then on evaluation, rectification, priorities and cache clearing are forwarded to that
 * shared object. Until then each of these has a neutral answer, so the methods may be called on an
 * unbound condition.
 */
#include "constraintengine/disablecondition.h"

#include "constraintengine/featureinfo.h"
#include "constraintengine/simplecondition.h"

DisableCondition::DisableCondition(const ConstrainableFeature& feature,
                                   DataModelIds::tagSetIncludeOrExcludeEnum includeOrExclude, const ValSet& values)
    : IConditionMkII(DCE_DISABLE),
      m_pFeature(MakeTvkShared<ConstrainableFeature>(feature)),
      m_eIncludeOrExclude(includeOrExclude),
      m_values(values)
{
}

// Carries over the binding and the target flag, so Clone yields a condition that is as specialized
// as its source.
DisableCondition::DisableCondition(const DisableCondition& other)
    : IConditionMkII(other),
      m_pFeature(other.m_pFeature),
      m_pFeatureInfo(other.m_pFeatureInfo),
      m_eIncludeOrExclude(other.m_eIncludeOrExclude),
      m_values(other.m_values),
      m_bTarget(other.m_bTarget)
{
}

DisableCondition::~DisableCondition() = default;

bool DisableCondition::IsSupported() const
{
    // An unbound condition counts as supported; only a bound state object can report the
    // capability as missing.
    return !m_pFeatureInfo || m_pFeatureInfo->QueryCapabilityState();
}

bool DisableCondition::DoesFeatureParticipate(const SettingIdentifier& setting) const
{
    // Answered from the feature description, not from the bound state object, so the result
    // doesn't depend on Specialize having run.
    return m_pFeature->IsRepresented(setting);
}

bool DisableCondition::DoesContextParticipate(const SettingIdentifier& context) const
{
    return m_pFeature->IsContextInvolved(context);
}

bool DisableCondition::IsConditionInvalidDueToUnsupportedFeatures()
{
    return !IsSupported();
}

bool DisableCondition::DoesConditionReferenceUnsupportedFeatures() const
{
    return !IsSupported();
}

IConditionMkII::ConditionExecutableStateEnum DisableCondition::GetConditionExecutableState()
{
    return IsSupported() ? CES_EXECUTABLE : CES_INVALID_FEATURE_UNSUPPORTED;
}

bool DisableCondition::AreFeaturesApplicable() const
{
    if (!m_pFeatureInfo) {
        return true;
    }
    if (!m_pFeatureInfo->IsApplicable()) {
        return false;
    }
    // A trigger has to know which context it tests, so it waits until the context value is
    // specified; a target skips that check.
    return m_bTarget || m_pFeatureInfo->IsContextValueSpecified();
}

IConditionMkII::ValueChangeEnum DisableCondition::IsValueChanged()
{
    // With a single feature there is no partial change: the answer is all or none.
    return m_pFeatureInfo && m_pFeatureInfo->IsValueChanged() ? VC_ALL_CHANGED : VC_NONE_CHANGED;
}

void DisableCondition::GetParticipatingFeatureIds(std::vector<FeatureId>& features) const
{
    features.push_back(m_pFeature->GetFeatureId());
}

void DisableCondition::Initialize(ConstraintEngineMkII* engine, DataModelIds::ObserverPriorityEnum priority)
{
    IConditionMkII::Initialize(engine, priority);
    SimpleCondition::InternFeature(engine, m_pFeature, priority);
}

DataModelIds::ConditionStateEnum DisableCondition::EvaluateCondition()
{
    if (!m_pFeatureInfo) {
        return DataModelIds::CS_FALSE;
    }
    // An empty value set addresses the setting as a whole, and the include or exclude mark is then
    // not consulted. With no values and one disabling constraint recorded the result is CS_TRUE;
    // with none recorded it is CS_FALSE.
    const bool disabled = m_values.GetSize() != 0
                              ? m_pFeatureInfo->CanValSetConditionBeSatisfied(m_values, m_eIncludeOrExclude)
                              : !m_pFeatureInfo->GetDisablingConstraints().empty();
    return disabled ? DataModelIds::CS_TRUE : DataModelIds::CS_FALSE;
}

IConditionMkII::RectifyConditionResultEnum DisableCondition::AttemptToRectifyCondition(
    DataModelIds::ConditionStateEnum wanted, const ConstraintMkII* constraint, bool /*keepValue*/,
    DataModelIds::RectifyConditionEnum /*mode*/, FeaturePriority& /*blockingPriority*/,
    TvkSharedPtr<IConditionMkII>& /*blockingCondition*/)
{
    // The wanted state is passed on as it is, without a case for each state here. The two blocking
    // outputs are never written, so a caller finds in them whatever it put there.
    if (m_pFeatureInfo) {
        m_pFeatureInfo->UpdateRestrictionState(wanted, constraint, m_values, m_eIncludeOrExclude);
    }
    return RCR_RECTIFIED;
}

FeaturePriority DisableCondition::GetLowestNaturalPriority()
{
    return m_pFeatureInfo ? m_pFeatureInfo->GetFeaturePriority() : FeaturePriority();
}

FeaturePriority DisableCondition::GetLowestPriority()
{
    return m_pFeatureInfo ? m_pFeatureInfo->EnsureCachedPriority() : FeaturePriority();
}

void DisableCondition::GetRepresentedFeatures(std::vector<TvkSharedPtr<FeatInfosWithCursor>>& features) const
{
    features.push_back(SimpleCondition::RepresentedFeaturesOf(*m_pFeature));
}

void DisableCondition::Specialize(ConstraintMkII* constraint, const std::vector<TvkSharedPtr<FeatureInfo>>& infos,
                                  unsigned int& index, bool isTrigger)
{
    // The index is shared by reference with the caller, so that conditions can draw in turn from
    // one list of infos.
    m_pFeatureInfo = SimpleCondition::TakeFeatureInfo(constraint, infos, index);
    m_bTarget = !isTrigger;
}

TvkSharedPtr<IConditionMkII> DisableCondition::Clone() const
{
    return TvkSharedPtr<IConditionMkII>(new DisableCondition(*this));
}

TvkSharedPtr<IConditionMkII> DisableCondition::CloneToPreSpecializeState() const
{
    // Goes through the public constructor instead of the copy constructor: the feature is copied,
    // no state object is bound and the target flag is back to false, ready for another Specialize.
    return TvkSharedPtr<IConditionMkII>(new DisableCondition(*m_pFeature, m_eIncludeOrExclude, m_values));
}

bool DisableCondition::IsEqual(const IConditionMkII& other) const
{
    if (this == &other) {
        return true;
    }
    const auto* disable = dynamic_cast<const DisableCondition*>(&other);
    // The cast alone would also accept a class derived from this one; comparing the class enum
    // rejects it if it reports another kind.
    if (disable == nullptr || other.GetDerivedClassEnum() != GetDerivedClassEnum()) {
        return false;
    }
    return SimpleCondition::AreSameTestedSetting(*m_pFeature, m_pFeatureInfo, *disable->m_pFeature,
                                                 disable->m_pFeatureInfo) &&
           m_eIncludeOrExclude == disable->m_eIncludeOrExclude && m_values == disable->m_values;
}

void DisableCondition::ClearCachedFeatureAndValueStates(const ConstraintMkII* constraint, bool triggerNoLongerHolds)
{
    if (m_pFeatureInfo) {
        m_pFeatureInfo->ClearCachedStatesForConstraint(constraint, triggerNoLongerHolds);
    }
}
