#include "complugins/features/watermarktypecondition.h"

#include "complugins/features/watermarkverticalfeature.h"
#include "constraintengine/valset.h"

WatermarkTypeCondition::WatermarkTypeCondition(const ConstrainableFeature& feature,
                                               DataModelIds::tagComparisonEnum comparison, std::int32_t kindSelector,
                                               WatermarkVerticalFeature& owner, const ConditionOptions& options)
    : MultiValueCondition(feature, comparison, ValSet(), options, DCE_WATERMARK_TYPE),
      m_iKindSelector(kindSelector),
      m_pOwner(&owner)
{
}

WatermarkTypeCondition::WatermarkTypeCondition(const WatermarkTypeCondition& other) = default;

WatermarkTypeCondition::~WatermarkTypeCondition() = default;

bool WatermarkTypeCondition::SelectsType(std::int32_t kindSelector, std::int32_t type)
{
    switch (kindSelector) {
    case WM_KIND_BITMAP:
        return type == 1;
    case WM_KIND_TEXT:
        return type == 2;
    case WM_KIND_ALL:
        return true;
    default:
        return type == 0;
    }
}

void WatermarkTypeCondition::Specialize(ConstraintMkII* constraint, const std::vector<TvkSharedPtr<FeatureInfo>>& infos,
                                        unsigned int& index, bool isTrigger)
{
    MultiValueCondition::Specialize(constraint, infos, index, isTrigger);
    m_pOwner->RegisterTypeCondition(*this);
}

TvkSharedPtr<IConditionMkII> WatermarkTypeCondition::Clone() const
{
    return TvkSharedPtr<IConditionMkII>(new WatermarkTypeCondition(*this));
}

TvkSharedPtr<IConditionMkII> WatermarkTypeCondition::CloneToPreSpecializeState() const
{
    return TvkSharedPtr<IConditionMkII>(new WatermarkTypeCondition(GetConstrainableFeature(), GetComparisonEnum(),
                                                                   m_iKindSelector, *m_pOwner, GetConditionOptions()));
}

bool WatermarkTypeCondition::IsEqual(const IConditionMkII& other) const
{
    if (this == &other) {
        return true;
    }
    const auto* watermark = dynamic_cast<const WatermarkTypeCondition*>(&other);
    return watermark != nullptr && other.GetDerivedClassEnum() == GetDerivedClassEnum() &&
           MultiValueCondition::IsEqual(other) && m_iKindSelector == watermark->m_iKindSelector;
}

void WatermarkTypeCondition::Dump(bool, std::uint64_t) const {}
