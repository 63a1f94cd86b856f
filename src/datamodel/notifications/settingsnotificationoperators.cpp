/*
 * Applies one step to each identifier the manager's report sets pass in: withdraw its staged
 * report, flag it for removal, or supply a renumbered copy.
 */
#include "datamodel/notifications/settingsnotificationoperators.h"

#include <utility>

void SettingsNotificationRevoker::operator()(const SettingIdentifier& id) const
{
    m_pManager->RevokeNotificationHelper(id, m_changeKind);
}

// Sets the flag but never clears it, so the caller must pass it in as false. Without the
// restriction, the index found is ignored.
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

// Each false return leaves the replacement untouched, so the identifier keeps its old number.
bool SettingsNotificationReorderer::operator()(const SettingIdentifier& id,
                                               TvkUniquePtr<SettingIdentifier>& replacement) const
{
    std::uint32_t index = 0;
    if (!id.GetIndexIfOneExistsAfterThis(*m_pList, index)) {
        return false;
    }
    std::uint32_t newIndex = 0;
    if (!m_pRenumbering->FindNewNumber(index, newIndex)) {
        return false;
    }
    bool changed = false;
    SettingIdentifier renumbered = id.CreateCopyWithNewIndexIfOneExistsAfterThis(*m_pList, newIndex, changed);
    if (!changed) {
        return false;
    }
    replacement.reset(new SettingIdentifier(std::move(renumbered)));
    return true;
}
