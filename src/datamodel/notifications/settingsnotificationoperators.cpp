#include "datamodel/notifications/settingsnotificationoperators.h"

#include <utility>

void SettingsNotificationRevoker::operator()(const SettingIdentifier& id) const
{
    m_pManager->RevokeNotificationHelper(id, m_changeKind);
}

void SettingsNotificationRemover::operator()(const SettingIdentifier& id, bool& remove) const
{
    std::uint32_t index = 0;
    if (!id.GetIndexIfOneExistsAfterThis(*m_pList, index)) {
        return;
    }
    if (!m_bRestrictedToItems || m_itemIndexes.count(index) != 0) {
        remove = true;
    }
}

bool SettingsNotificationReorderer::operator()(const SettingIdentifier& id,
                                               TvkUniquePtr<SettingIdentifier>& replacement) const
{
    std::uint32_t index = 0;
    if (!id.GetIndexIfOneExistsAfterThis(*m_pList, index)) {
        return false;
    }
    const auto move = m_pIndexMap->find(ListOfValuesItemId(index));
    if (move == m_pIndexMap->end()) {
        return false;
    }
    bool changed = false;
    SettingIdentifier renumbered =
        id.CreateCopyWithNewIndexIfOneExistsAfterThis(*m_pList, move->second.GetItemIndex(), changed);
    if (!changed) {
        return false;
    }
    replacement.reset(new SettingIdentifier(std::move(renumbered)));
    return true;
}
