/*
 * Ties a condition on tray types to the handler that supplies its trays. The constructor passes an
 * empty value set to the base, and Specialize first binds the condition and then registers it with
 * the handler. The ordering and GetTrayFeature both read the bound setting through
 * MediaConditionKey, with one common fallback while there is none. The handler is kept as a plain
 * pointer, so it must outlive the condition and its clones.
 */
#include "constraintengine/traytypecondition.h"

#include "constraintengine/mediaconditionkey.h"
#include "datamodel/handlers/traymediatypehandler.h"

using namespace DataModelIds;

namespace {

// Used by both GetTrayFeature and operator<, so the setting reported and the setting sorted on
// agree while the condition is unbound.
SettingIdentifier UnboundTrayConditionSetting()
{
    return SettingIdentifier(FEATURE_ENUM_MEDIA_COL, static_cast<tagFeatureEnum>(193));
}

}  // namespace

TrayTypeCondition::TrayTypeCondition(const ConstrainableFeature& feature, tagComparisonEnum comparison,
                                     TrayTypeEnum trayType, TrayMediaTypeHandler& handler,
                                     const ConditionOptions& options)
    : MultiValueCondition(feature, comparison, ValSet(), options, DCE_TRAY_TYPE),
      m_eTrayType(trayType),
      m_pHandler(&handler)
{
}

TrayTypeCondition::TrayTypeCondition(const TrayTypeCondition& other) = default;

TrayTypeCondition::~TrayTypeCondition() = default;

TvkSharedPtr<SettingIdentifier> TrayTypeCondition::GetTrayFeature() const
{
    return MakeTvkShared<SettingIdentifier>(MediaConditionKey::BoundSetting(*this, UnboundTrayConditionSetting()));
}

bool TrayTypeCondition::operator<(const TrayTypeCondition& other) const
{
    const MediaConditionKey::KeyOrderEnum shared =
        MediaConditionKey::CompareSharedKey(*this, other, UnboundTrayConditionSetting());
    if (shared != MediaConditionKey::KEY_SAME) {
        return shared == MediaConditionKey::KEY_LESS;
    }
    // Reached only when the shared part of the key ties; two conditions equal here too are
    // equivalent in an ordered container.
    return m_eTrayType < other.m_eTrayType;
}

void TrayTypeCondition::Specialize(ConstraintMkII* constraint, const std::vector<TvkSharedPtr<FeatureInfo>>& infos,
                                   unsigned int& index, bool isTrigger)
{
    // The base must bind first: the registry key contains the bound setting, and registering
    // earlier would present the unbound fallback instead.
    MultiValueCondition::Specialize(constraint, infos, index, isTrigger);
    m_pHandler->RegisterTrayTypeCondition(*this);
}

TvkSharedPtr<IConditionMkII> TrayTypeCondition::Clone() const
{
    return TvkSharedPtr<IConditionMkII>(new TrayTypeCondition(*this));
}

TvkSharedPtr<IConditionMkII> TrayTypeCondition::CloneToPreSpecializeState() const
{
    // Goes through the main constructor rather than the copy, so the result starts with an empty
    // value set of its own and has to be specialized again.
    return TvkSharedPtr<IConditionMkII>(
        new TrayTypeCondition(GetConstrainableFeature(), GetComparisonEnum(), m_eTrayType, *m_pHandler,
                              GetConditionOptions()));
}

bool TrayTypeCondition::IsEqual(const IConditionMkII& other) const
{
    if (this == &other) {
        return true;
    }
    const auto* tray = dynamic_cast<const TrayTypeCondition*>(&other);
    // The value sets are compared by content, not by pointer, so a condition whose set is filled
    // differs from one of the same tray type whose set is still empty.
    return tray != nullptr && other.GetDerivedClassEnum() == GetDerivedClassEnum() &&
           SimpleCondition::IsEqual(other) && *GetValSet() == *tray->GetValSet() && m_eTrayType == tray->m_eTrayType;
}
