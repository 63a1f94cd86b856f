#include "constraintengine/featurerelationcondition.h"

#include "constraintengine/featureinfo.h"

FeatureRelationCondition::FeatureRelationCondition(const ConstrainableFeature& left,
                                                   DataModelIds::tagComparisonEnum comparison,
                                                   const ConstrainableFeature& right, const ConditionOptions& options)
    : SimpleCondition(left, comparison, options, DCE_FEATURE_RELATION),
      m_pRightFeature(MakeTvkShared<ConstrainableFeature>(right))
{
}

FeatureRelationCondition::FeatureRelationCondition(const FeatureRelationCondition& other)
    : SimpleCondition(other), m_pRightFeature(other.m_pRightFeature), m_pRightFeatureInfo(other.m_pRightFeatureInfo)
{
}

FeatureRelationCondition::~FeatureRelationCondition() = default;

bool FeatureRelationCondition::DoesFeatureParticipate(const SettingIdentifier& setting) const
{
    const TvkSharedPtr<FeatureInfo>& left = GetFeatureInfo();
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
    SimpleCondition::GetRepresentedFeatures(features);
    features.push_back(RepresentedFeaturesOf(*m_pRightFeature));
}

void FeatureRelationCondition::Specialize(ConstraintMkII* constraint,
                                          const std::vector<TvkSharedPtr<FeatureInfo>>& infos, unsigned int& index,
                                          bool isTrigger)
{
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
    return TvkSharedPtr<IConditionMkII>(new FeatureRelationCondition(GetConstrainableFeature(), GetComparisonEnum(),
                                                                     *m_pRightFeature, GetConditionOptions()));
}

bool FeatureRelationCondition::IsEqual(const IConditionMkII& other) const
{
    if (this == &other) {
        return true;
    }
    const auto* relation = dynamic_cast<const FeatureRelationCondition*>(&other);
    return relation != nullptr && other.GetDerivedClassEnum() == GetDerivedClassEnum() &&
           SimpleCondition::IsEqual(other) &&
           AreSameTestedSetting(*m_pRightFeature, m_pRightFeatureInfo, *relation->m_pRightFeature,
                                relation->m_pRightFeatureInfo);
}

void FeatureRelationCondition::Dump(bool, std::uint64_t) const {}
