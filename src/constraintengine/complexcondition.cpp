#include "constraintengine/complexcondition.h"

ComplexCondition::ComplexCondition(const ComplexConditionOptions& options)
    : IConditionMkII(DCE_COMPLEX), m_options(options)
{
}

ComplexCondition::ComplexCondition(const TvkSharedPtr<IConditionMkII>& first,
                                   const TvkSharedPtr<IConditionMkII>& second, const ComplexConditionOptions& options)
    : ComplexCondition(options)
{
    AddMember(first);
    AddMember(second);
}

ComplexCondition::ComplexCondition(const IConditionMkII& first, const IConditionMkII& second,
                                   const ComplexConditionOptions& options)
    : ComplexCondition(options)
{
    AddMember(first);
    AddMember(second);
}

ComplexCondition::ComplexCondition(const ComplexCondition& other)
    : IConditionMkII(other), m_conditions(other.m_conditions), m_options(other.m_options)
{
}

ComplexCondition::~ComplexCondition() = default;

ComplexCondition& ComplexCondition::operator=(const ComplexCondition& other)
{
    if (this != &other) {
        IConditionMkII::operator=(other);
        m_conditions = other.m_conditions;
        m_options = other.m_options;
    }
    return *this;
}

void ComplexCondition::AddMember(const TvkSharedPtr<IConditionMkII>& condition)
{
    if (!condition) {
        return;
    }
    if (const auto* complex = dynamic_cast<const ComplexCondition*>(condition.get())) {
        m_conditions.insert(m_conditions.end(), complex->m_conditions.begin(), complex->m_conditions.end());
        return;
    }
    m_conditions.push_back(condition);
}

void ComplexCondition::AddMember(const IConditionMkII& condition)
{
    if (const auto* complex = dynamic_cast<const ComplexCondition*>(&condition)) {
        m_conditions.insert(m_conditions.end(), complex->m_conditions.begin(), complex->m_conditions.end());
        return;
    }
    m_conditions.push_back(condition.Clone());
}

bool ComplexCondition::DoesFeatureParticipate(const SettingIdentifier& /*setting*/) const
{
    return false;
}

bool ComplexCondition::DoesContextParticipate(const SettingIdentifier& /*context*/) const
{
    return false;
}

bool ComplexCondition::IsConditionInvalidDueToUnsupportedFeatures()
{
    return false;
}

bool ComplexCondition::DoesConditionReferenceUnsupportedFeatures() const
{
    return false;
}

IConditionMkII::ConditionExecutableStateEnum ComplexCondition::GetConditionExecutableState()
{
    return CES_EXECUTABLE;
}

bool ComplexCondition::IsConditionInvalidDueToInvolvingOnlyUnsupportedValues()
{
    return false;
}

bool ComplexCondition::CanCapabilityConstraintIncludeThisCondition(ConstraintEngineMkII& /*engine*/) const
{
    return true;
}

bool ComplexCondition::AreFeaturesApplicable() const
{
    return true;
}

IConditionMkII::ValueChangeEnum ComplexCondition::IsValueChanged()
{
    return VC_NONE_CHANGED;
}

void ComplexCondition::GetParticipatingFeatureIds(std::vector<FeatureId>& /*features*/) const {}

DataModelIds::ConditionStateEnum ComplexCondition::EvaluateCondition()
{
    return DataModelIds::CS_FALSE;
}

IConditionMkII::RectifyConditionResultEnum ComplexCondition::AttemptToRectifyCondition(
    DataModelIds::ConditionStateEnum /*wanted*/, const ConstraintMkII* /*constraint*/, bool /*keepValue*/,
    DataModelIds::RectifyConditionEnum /*mode*/, FeaturePriority& /*blockingPriority*/,
    TvkSharedPtr<IConditionMkII>& /*blockingCondition*/)
{
    return RCR_NOT_RECTIFIED;
}

FeaturePriority ComplexCondition::GetLowestNaturalPriority()
{
    return FeaturePriority();
}

FeaturePriority ComplexCondition::GetLowestPriority()
{
    return FeaturePriority();
}

void ComplexCondition::GetRepresentedFeatures(std::vector<TvkSharedPtr<FeatInfosWithCursor>>& /*features*/) const {}

void ComplexCondition::Specialize(ConstraintMkII* /*constraint*/,
                                  const std::vector<TvkSharedPtr<FeatureInfo>>& /*infos*/, unsigned int& /*index*/,
                                  bool /*isTrigger*/)
{
}

TvkSharedPtr<IConditionMkII> ComplexCondition::Clone() const
{
    return TvkSharedPtr<IConditionMkII>(new ComplexCondition(*this));
}

TvkSharedPtr<IConditionMkII> ComplexCondition::CloneToPreSpecializeState() const
{
    TvkSharedPtr<ComplexCondition> unbound(new ComplexCondition(m_options));
    for (const TvkSharedPtr<IConditionMkII>& member : m_conditions) {
        unbound->m_conditions.push_back(member->CloneToPreSpecializeState());
    }
    return unbound;
}

bool ComplexCondition::IsEqual(const IConditionMkII& other) const
{
    if (this == &other) {
        return true;
    }
    const auto* complex = dynamic_cast<const ComplexCondition*>(&other);
    if (complex == nullptr || other.GetDerivedClassEnum() != GetDerivedClassEnum() ||
        complex->m_conditions.size() != m_conditions.size()) {
        return false;
    }
    for (std::size_t i = 0; i < m_conditions.size(); ++i) {
        if (!m_conditions[i]->IsEqual(*complex->m_conditions[i])) {
            return false;
        }
    }
    return m_options == complex->m_options;
}

void ComplexCondition::ClearCachedFeatureAndValueStates(const ConstraintMkII* /*constraint*/,
                                                        bool /*triggerNoLongerHolds*/)
{
}
