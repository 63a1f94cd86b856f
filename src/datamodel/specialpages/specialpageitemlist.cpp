#include "datamodel/specialpages/specialpageitemlist.h"

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/listofvaluesitemid.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/featurechangenotification.h"
#include "datamodel/notifications/notificationbundle.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "datamodel/notifications/settingsinstanceid.h"
#include "toolbelt/exceptions.h"

using namespace DataModelIds;

namespace {

constexpr tagFeatureEnum kItemListEffectiveCol = static_cast<tagFeatureEnum>(477);

}  // namespace

SpecialPageItemList::SpecialPageItemList(FeatureServices& services, Settings& settings)
    : m_pServices(&services), m_pSettings(&settings), m_settingsInstance(settings.GetSettingsInstanceId())
{
}

SpecialPageItemList::~SpecialPageItemList()
{
    if (m_bRegistered && m_pRegisteredSetting) {
        try {
            m_pServices->UnregisterObserver(*this, m_settingsInstance, *m_pRegisteredSetting,
                                            FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED), OBSERVER_PRIORITY_PRIVILEGED);
        } catch (...) {
            // The observer reference is weak: a registration left behind
            // never reaches a destroyed list.
        }
    }
}

void SpecialPageItemList::RegisterForChangeNotifications()
{
    if (m_bRegistered) {
        return;
    }
    m_pRegisteredSetting = std::make_unique<SettingIdentifier>(GetRootFeatureIdWithContext());
    m_pServices->RegisterObserver(*this, m_settingsInstance, *m_pRegisteredSetting,
                                  FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED), OBSERVER_PRIORITY_PRIVILEGED);
    m_bRegistered = true;
}

void SpecialPageItemList::UnregisterForChangeNotifications()
{
    if (!m_bRegistered) {
        return;
    }
    m_pServices->UnregisterObserver(*this, m_settingsInstance, *m_pRegisteredSetting,
                                    FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED), OBSERVER_PRIORITY_PRIVILEGED);
    m_bRegistered = false;
}

void SpecialPageItemList::ProcessNotification(const INotification& notification, std::uint32_t /*deliveryNumber*/)
{
    const auto* bundle = dynamic_cast<const NotificationBundle*>(&notification);
    if (bundle == nullptr) {
        return;
    }
    for (NotificationBundleIterator it = bundle->GetIterator(); it.MoreNotifications();) {
        const auto* change = dynamic_cast<const FeatureChangeNotification*>(&it.GetNext());
        if (change != nullptr && change->GetSettingsInstanceId() == m_settingsInstance &&
            change->GetSettingIdWithContext() == GetRootFeatureIdWithContext()) {
            ReinitializeFromSettings();
        }
    }
}

SettingIdentifier SpecialPageItemList::GetItemSetting(std::uint32_t index) const
{
    SettingIdentifier item(GetRootFeatureIdWithContext());
    item.PushListOfValuesItemId(index);
    return item;
}

void SpecialPageItemList::ReinitializeFromSettings()
{
    RemoveAllListItems();
    const SettingIdentifier& root = GetRootFeatureIdWithContext();
    if (!m_pSettings->IsSettingSpecified(root)) {
        return;
    }
    const std::uint64_t count = m_pSettings->GetNumberOfListItems(root);
    for (std::uint64_t i = 0; i < count; ++i) {
        CreateAndAddSpecialPageItemFromSettings(static_cast<std::uint32_t>(i));
    }
}

void SpecialPageItemList::IdentifyDuplicateItems(std::vector<int>& dups)
{
    dups.clear();
    const SettingIdentifier& root = GetRootFeatureIdWithContext();
    if (!m_pSettings->IsSettingSpecified(root)) {
        return;
    }
    const std::uint64_t count = m_pSettings->GetNumberOfListItems(root);
    if (count == 0) {
        return;
    }
    dups.assign(count, -1);
    if (count == 1) {
        return;
    }
    std::vector<std::uint32_t> pending;
    for (std::uint32_t i = 0; i < count; ++i) {
        pending.push_back(i);
    }
    const std::vector<TvkSharedPtr<SettingId>> ignore = GetFeaturesToIgnoreWhenComparing();
    while (!pending.empty()) {
        const std::uint32_t first = pending.front();
        pending.erase(pending.begin());
        const SettingIdentifier firstItem = GetItemSetting(first);
        for (auto it = pending.begin(); it != pending.end();) {
            if (m_pSettings->AreSubtreesEqualExcept(firstItem, GetItemSetting(*it), ignore)) {
                dups[*it] = static_cast<int>(first);
                it = pending.erase(it);
            } else {
                ++it;
            }
        }
    }
}

void SpecialPageItemList::UpgradeListDataInSettings()
{
    RemoveAllListItems();
    const SettingIdentifier& root = GetRootFeatureIdWithContext();
    if (!m_pSettings->IsSettingSpecified(root) || m_pSettings->GetNumberOfListItems(root) == 0) {
        return;
    }
    std::vector<int> dups;
    IdentifyDuplicateItems(dups);
    std::vector<int> positions;
    std::vector<ListOfValuesItemId> doomed;
    for (std::uint32_t i = 0; i < dups.size(); ++i) {
        if (dups[i] == -1) {
            // A kind may leave an item it cannot read out of the list; then
            // the group has no item to merge into.
            const std::uint64_t before = GetSize();
            CreateAndAddSpecialPageItemFromSettings(i);
            positions.push_back(GetSize() > before ? static_cast<int>(GetSize() - 1) : -1);
            continue;
        }
        const int position = positions[static_cast<std::size_t>(dups[i])];
        if (position >= 0) {
            try {
                AddLocationFeaturesForItemInSettingsToThisSpecialPageItem(i, static_cast<std::uint32_t>(position));
            } catch (const ExceptionIndexOutOfBounds&) {
                // Nothing to merge into; the duplicate still goes.
            }
        }
        doomed.emplace_back(i);
        positions.push_back(-1);
    }
    m_pSettings->DeleteListOfValuesItems(root, doomed);
    RemoveAllListItems();
}

std::vector<TvkSharedPtr<SettingId>> SpecialPageItemList::GetFeaturesNeverCopiedIntoItems()
{
    std::vector<TvkSharedPtr<SettingId>> features;
    features.emplace_back(new FeatureId(kItemListEffectiveCol));
    return features;
}
