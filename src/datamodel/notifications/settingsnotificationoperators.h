// The operators the settings notification manager runs over sets of setting
// identifiers: withdrawing staged reports, dropping reports of deleted list
// items and renumbering reports of moved list items.
//
// "At or below an item of a list" means: the list identifier's last element
// has no item, the identifier starts with the list and carries an item at
// the list's position.
#pragma once

#include <cstdint>
#include <set>
#include <utility>

#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/settingidwithcontextoperator.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/itemrenumbering.h"
#include "datamodel/notifications/settingsnotificationmanager.h"
#include "toolbelt/tvksharedptr.h"

// Withdraws the staged notification of each visited identifier.
class SettingsNotificationRevoker : public SettingIdWithContextOperator {
public:
    SettingsNotificationRevoker(SettingsNotificationManager& manager, const FeatureChangeId& changeKind)
        : m_pManager(&manager), m_changeKind(changeKind)
    {
    }

    using SettingIdWithContextOperator::operator();
    void operator()(const SettingIdentifier& id) const override;

private:
    SettingsNotificationManager* m_pManager;
    FeatureChangeId m_changeKind;
};

// Flags identifiers at or below an item of the list: any item, or only the
// listed item indexes.
class SettingsNotificationRemover : public SettingIdWithContextOperator {
public:
    SettingsNotificationRemover(TvkSharedPtr<SettingIdentifier> list, bool restrictedToItems,
                                std::set<std::uint32_t> itemIndexes)
        : m_pList(std::move(list)), m_bRestrictedToItems(restrictedToItems), m_itemIndexes(std::move(itemIndexes))
    {
    }

    using SettingIdWithContextOperator::operator();
    void operator()(const SettingIdentifier& id, bool& remove) const override;

private:
    TvkSharedPtr<SettingIdentifier> m_pList;
    bool m_bRestrictedToItems;
    std::set<std::uint32_t> m_itemIndexes;
};

// Renumbers identifiers at or below an item of the list that the
// renumbering moves; the renumbering must outlive the operator.
class SettingsNotificationReorderer : public SettingIdWithContextOperator {
public:
    SettingsNotificationReorderer(const FeatureChangeId& changeKind, TvkSharedPtr<SettingIdentifier> list,
                                  const ItemRenumbering* renumbering)
        : m_changeKind(changeKind), m_pList(std::move(list)), m_pRenumbering(renumbering)
    {
    }

    using SettingIdWithContextOperator::operator();
    bool operator()(const SettingIdentifier& id, TvkUniquePtr<SettingIdentifier>& replacement) const override;

    const FeatureChangeId& GetFeatureChangeId() const { return m_changeKind; }

private:
    FeatureChangeId m_changeKind;
    TvkSharedPtr<SettingIdentifier> m_pList;
    const ItemRenumbering* m_pRenumbering;
};
