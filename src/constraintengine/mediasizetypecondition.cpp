#include "constraintengine/mediasizetypecondition.h"

#include <algorithm>

#include "constraintengine/mediaconditionkey.h"
#include "datamodel/handlers/mediasizetypeconditionhandler.h"

using namespace DataModelIds;

namespace {

constexpr auto kTypeConditionSizeOption = static_cast<tagFeatureEnum>(168);

SettingIdentifier UnboundTypeConditionSetting()
{
    return SettingIdentifier(FEATURE_ENUM_MEDIA_COL, kTypeConditionSizeOption);
}

bool HasPageSizeType(const MediaSizeTypeCondition::PageSizeTypes& types, PageSizeTypeEnum type)
{
    return std::find(types.begin(), types.end(), type) != types.end();
}

}  // namespace

MediaSizeTypeCondition::MediaSizeTypeCondition(const ConstrainableFeature& feature, tagComparisonEnum comparison,
                                               PageSizeTypeEnum type, MediaSizeTypeConditionHandler& handler,
                                               const ConditionOptions& options, DerivedClassEnum kind)
    : MediaSizeTypeCondition(feature, comparison, ExpandPageSizeType(type), handler, options, kind)
{
}

MediaSizeTypeCondition::MediaSizeTypeCondition(const ConstrainableFeature& feature, tagComparisonEnum comparison,
                                               const PageSizeTypes& types, MediaSizeTypeConditionHandler& handler,
                                               const ConditionOptions& options, DerivedClassEnum kind)
    : MultiValueCondition(feature, comparison, ValSet(), options, kind), m_types(types), m_pHandler(&handler)
{
}

MediaSizeTypeCondition::MediaSizeTypeCondition(const MediaSizeTypeCondition& other) = default;

MediaSizeTypeCondition::~MediaSizeTypeCondition() = default;

MediaSizeTypeCondition::PageSizeTypes MediaSizeTypeCondition::ExpandPageSizeType(PageSizeTypeEnum type)
{
    switch (type) {
    case PAGE_SIZE_TYPE_ANY_CUSTOM:
        return {PAGE_SIZE_TYPE_TAVIK_CUSTOM, PAGE_SIZE_TYPE_TRANSIENT, PAGE_SIZE_TYPE_MS_CUSTOM};
    case PAGE_SIZE_TYPE_ANY_TAVIK_NAMED:
        return {PAGE_SIZE_TYPE_TAVIK_STANDARD, PAGE_SIZE_TYPE_TAVIK_ENVELOPE};
    case PAGE_SIZE_TYPE_ANY_TAVIK_OR_MS_NAMED:
        return {PAGE_SIZE_TYPE_TAVIK_STANDARD, PAGE_SIZE_TYPE_TAVIK_ENVELOPE, PAGE_SIZE_TYPE_MS_STANDARD};
    case PAGE_SIZE_TYPE_ANY_STANDARD_SIZE:
        return {PAGE_SIZE_TYPE_TAVIK_STANDARD, PAGE_SIZE_TYPE_MS_STANDARD};
    default:
        return {type};
    }
}

PageSizeTypeEnum MediaSizeTypeCondition::GetPageSizeType() const
{
    const auto has = [this](PageSizeTypeEnum type) { return HasPageSizeType(m_types, type); };
    switch (m_types.size()) {
    case 3:
        if (has(PAGE_SIZE_TYPE_TAVIK_CUSTOM) && has(PAGE_SIZE_TYPE_TRANSIENT) && has(PAGE_SIZE_TYPE_MS_CUSTOM)) {
            return PAGE_SIZE_TYPE_ANY_CUSTOM;
        }
        if (has(PAGE_SIZE_TYPE_TAVIK_STANDARD) && has(PAGE_SIZE_TYPE_TAVIK_ENVELOPE) &&
            has(PAGE_SIZE_TYPE_MS_STANDARD)) {
            return PAGE_SIZE_TYPE_ANY_TAVIK_OR_MS_NAMED;
        }
        return PAGE_SIZE_TYPE_TAVIK_STANDARD;
    case 2:
        if (has(PAGE_SIZE_TYPE_TAVIK_STANDARD)) {
            if (has(PAGE_SIZE_TYPE_TAVIK_ENVELOPE)) {
                return PAGE_SIZE_TYPE_ANY_TAVIK_NAMED;
            }
            if (has(PAGE_SIZE_TYPE_MS_STANDARD)) {
                return PAGE_SIZE_TYPE_ANY_STANDARD_SIZE;
            }
        }
        return PAGE_SIZE_TYPE_TAVIK_STANDARD;
    case 1:
        for (const PageSizeTypeEnum type : {PAGE_SIZE_TYPE_TAVIK_ENVELOPE, PAGE_SIZE_TYPE_TAVIK_CUSTOM,
                                            PAGE_SIZE_TYPE_TRANSIENT, PAGE_SIZE_TYPE_TAVIK_STANDARD,
                                            PAGE_SIZE_TYPE_MS_STANDARD, PAGE_SIZE_TYPE_MS_CUSTOM,
                                            PAGE_SIZE_TYPE_PRIVATE, PAGE_SIZE_TYPE_MS_DEVICE_CAPABILITIES}) {
            if (has(type)) {
                return type;
            }
        }
        return PAGE_SIZE_TYPE_TAVIK_STANDARD;
    default:
        return PAGE_SIZE_TYPE_TAVIK_STANDARD;
    }
}

TvkSharedPtr<SettingIdentifier> MediaSizeTypeCondition::GetMediaSizeOptionFeature() const
{
    const SettingIdentifier bound = MediaConditionKey::BoundSetting(*this, UnboundTypeConditionSetting());
    if (!bound.ContainsNonZeroListOfValuesItemId()) {
        return MakeTvkShared<SettingIdentifier>(bound);
    }
    return MakeTvkShared<SettingIdentifier>(bound.GetCopyWhereParentListOfValuesHaveItemIdsOfZero());
}

bool MediaSizeTypeCondition::operator==(const MediaSizeTypeCondition& other) const
{
    return this == &other ||
           (MediaConditionKey::CompareSharedKey(*this, other, UnboundTypeConditionSetting()) ==
                MediaConditionKey::KEY_SAME &&
            m_types == other.m_types);
}

bool MediaSizeTypeCondition::operator<(const MediaSizeTypeCondition& other) const
{
    const MediaConditionKey::KeyOrderEnum shared =
        MediaConditionKey::CompareSharedKey(*this, other, UnboundTypeConditionSetting());
    if (shared != MediaConditionKey::KEY_SAME) {
        return shared == MediaConditionKey::KEY_LESS;
    }
    return std::lexicographical_compare(m_types.begin(), m_types.end(), other.m_types.begin(), other.m_types.end());
}

void MediaSizeTypeCondition::Specialize(ConstraintMkII* constraint,
                                        const std::vector<TvkSharedPtr<FeatureInfo>>& infos, unsigned int& index,
                                        bool isTrigger)
{
    MultiValueCondition::Specialize(constraint, infos, index, isTrigger);
    m_pHandler->RegisterMediaSizeTypeCondition(*this);
}

TvkSharedPtr<IConditionMkII> MediaSizeTypeCondition::Clone() const
{
    return TvkSharedPtr<IConditionMkII>(new MediaSizeTypeCondition(*this));
}

TvkSharedPtr<IConditionMkII> MediaSizeTypeCondition::CloneToPreSpecializeState() const
{
    return TvkSharedPtr<IConditionMkII>(new MediaSizeTypeCondition(
        GetConstrainableFeature(), GetComparisonEnum(), m_types, *m_pHandler, GetConditionOptions(),
        DCE_MEDIA_SIZE_TYPE));
}

bool MediaSizeTypeCondition::IsEqual(const IConditionMkII& other) const
{
    if (this == &other) {
        return true;
    }
    const auto* typed = dynamic_cast<const MediaSizeTypeCondition*>(&other);
    return typed != nullptr && other.GetDerivedClassEnum() == GetDerivedClassEnum() &&
           SimpleCondition::IsEqual(other) && *GetValSet() == *typed->GetValSet() && m_types == typed->m_types;
}

void MediaSizeTypeCondition::Dump(bool, std::uint64_t) const {}
