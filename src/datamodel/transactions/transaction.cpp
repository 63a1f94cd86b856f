/*
 * Undoes changes to Attribute nodes by means of a chain of older versions that hangs on each node.
 * RecordChange puts a copy at the head of the chain and an entry in the transaction, so one entry
 * stands for one version. Rollback walks the entries backwards, takes one version off per entry
 * and collects the setting paths it touches; observers hear of them only after the last node is
 * restored. Whatever adds, merges or drops entries has to keep entries and versions in step, or a
 * node ends up with the wrong value.
 */
#include "datamodel/transactions/transaction.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <set>
#include <vector>

#include "datamodel/attributes/attribute.h"
#include "datamodel/attributes/attributevalue.h"
#include "datamodel/attributes/listofattributes.h"
#include "datamodel/attributes/listofvalues.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/notifications/notificationenums.h"
#include "datamodel/observermanager/featurechangeobservermanager.h"
#include "datamodel/transactions/transactor.h"

namespace {

// A null value counts as a scalar, so RecordChange backs up a node without a value only once per
// transaction.
bool HoldsList(const AttributeValue* value)
{
    if (value == nullptr) {
        return false;
    }
    const AttributeValue::AttributeValueEnum kind = value->GetAttributeValueType();
    return kind == AttributeValue::AVTE_LISTOFVALUES || kind == AttributeValue::AVTE_LISTOFATTRIBUTES;
}

// Keeps the manager's delivery held back for its lifetime, so that an
// observer that throws cannot leave delivery disabled. Delivery at the end
// may throw in turn, except while an exception already leaves the scope.
class HeldDelivery {
public:
    explicit HeldDelivery(FeatureChangeObserverManager& manager)
        : m_manager(manager), m_iUncaughtExceptions(std::uncaught_exceptions())
    {
        m_manager.DisableObserverNotification();
    }
    // Destructors are noexcept by default; without noexcept(false) an observer that throws during
    // delivery would end the program.
    ~HeldDelivery() noexcept(false)
    {
        // Compares with the count at construction instead of testing for zero, so an object built
        // while another exception is already in flight still sees a normal exit. Built at 0 and
        // left by a throw, it finds 1 and takes the swallowing branch below.
        if (std::uncaught_exceptions() <= m_iUncaughtExceptions) {
            m_manager.EnableObserverNotification();
            return;
        }
        try {
            m_manager.EnableObserverNotification();
        } catch (...) {
            // The exception already on its way is the one to report.
        }
    }
    HeldDelivery(const HeldDelivery&) = delete;
    HeldDelivery& operator=(const HeldDelivery&) = delete;

private:
    FeatureChangeObserverManager& m_manager;
    int m_iUncaughtExceptions;
};

using AffectedSettings = std::set<SettingIdentifier>;

// Members of the current list of attributes that the restored value does
// not hold disappear with the rollback and are reported too.
void CollectDisappearingMembers(const Attribute& node, const Attribute& backup, AffectedSettings& affected)
{
    // Has to run before Rollback calls SetValue, while the node still holds the list that is about
    // to be replaced.
    const AttributeValue* const current = node.GetAttributeValue();
    if (current == nullptr || current->GetAttributeValueType() != AttributeValue::AVTE_LISTOFATTRIBUTES) {
        return;
    }
    const auto& currentList = static_cast<const ListOfAttributes&>(*current);
    const AttributeValue* const restored = backup.GetAttributeValue();
    const ListOfAttributes* restoredList = nullptr;
    if (restored != nullptr && restored->GetAttributeValueType() == AttributeValue::AVTE_LISTOFATTRIBUTES) {
        restoredList = static_cast<const ListOfAttributes*>(restored);
    }
    const std::uint64_t restoredSize = restoredList != nullptr ? restoredList->GetSize() : 0;
    if (restoredSize >= currentList.GetSize()) {
        return;
    }
    for (std::unique_ptr<ListValueIterator> it = currentList.GetIterator(); currentList.IsValid(*it);
         currentList.Increment(*it)) {
        const Attribute* const member = currentList.GetAttribute(*it);
        // If the restored value is no list of attributes at all, nothing can match and every
        // member with a path is reported.
        if (member == nullptr ||
            (restoredList != nullptr && restoredList->GetAttribute(member->GetAttributeId()) != nullptr)) {
            continue;
        }
        if (const SettingIdentifier* path = member->GetSettingIdWithContext()) {
            affected.insert(*path);
        }
    }
}

// A restored list of values is reported as a whole, not item by item.
void CollapseBelowListsOfValues(AffectedSettings& affected)
{
    // The lists are copied out first because the loop below erases from the set. With nested lists
    // the inner one may be erased before its own turn; its copy here stays valid and then finds
    // nothing more to remove.
    std::vector<SettingIdentifier> lists;
    for (const SettingIdentifier& setting : affected) {
        if (setting.GetLeafSettingUniqueSyntax() == AttributeValue::AVTE_LISTOFVALUES) {
            lists.push_back(setting);
        }
    }
    for (const SettingIdentifier& list : lists) {
        for (auto it = affected.begin(); it != affected.end();) {
            // The list's own entry is spared, as it stands for everything below it.
            if (!(*it == list) && it->StartsWith(list)) {
                it = affected.erase(it);
            } else {
                ++it;
            }
        }
    }
}

}  // namespace

Transaction::Transaction(FeatureChangeObserverManager* notificationManager)
    : m_pNotificationManager(notificationManager)
{
}

Transaction::~Transaction() = default;

bool Transaction::Contains(const Transactor* node) const
{
    return std::any_of(m_changedNodes.begin(), m_changedNodes.end(),
                       [node](const TvkSharedPtr<Transactor>& entry) { return entry.get() == node; });
}

void Transaction::RecordChange(Transactor* node)
{
    // Null and transactors that are not an Attribute both give null here and are ignored.
    auto* const attribute = dynamic_cast<Attribute*>(node);
    if (attribute == nullptr) {
        return;
    }
    const AttributeValue* const value = attribute->GetAttributeValue();
    // The first backup of a scalar node is the one to restore; a list is
    // recorded at every change so that each version of its item set is kept.
    if (!HoldsList(value) && Contains(node)) {
        return;
    }
    TvkSharedPtr<Transactor> backup(
        new Attribute(attribute->GetAttributeId(), value != nullptr ? value->ShallowClone() : nullptr));
    // The new backup must take over the older chain before the node points to it: node -> B1
    // becomes node -> B2 -> B1. In the reverse order B2 would become its own backup and the chain
    // would never end.
    backup->SetBackupCopy(node->GetBackupCopy());
    node->SetBackupCopy(backup);
    // The entry does not keep the node alive, so a dying node must be taken out through
    // RemoveTransactor.
    m_changedNodes.emplace_back(node, false);
}

void Transaction::Rollback()
{
    // Being a set, it reports a node with several entries only once.
    AffectedSettings affected;
    // The backups taken off the nodes stay alive until the rollback is over.
    std::vector<TvkSharedPtr<Transactor>> restoredVersions;
    // Newest first, because after a merge a scalar can have several entries. If it went 1, 2, 3 in
    // two merged transactions, the later entry restores 2 and the earlier one 1. The decrement
    // inside the test lets the unsigned index visit 2, 1, 0 for three entries and skips an empty
    // list.
    for (std::size_t position = m_changedNodes.size(); position-- > 0;) {
        auto* const node = dynamic_cast<Attribute*>(m_changedNodes[position].get());
        if (node == nullptr) {
            continue;
        }
        TvkSharedPtr<Transactor> version = node->GetBackupCopy();
        auto* const backup = dynamic_cast<Attribute*>(version.get());
        if (backup == nullptr) {
            continue;
        }
        restoredVersions.push_back(version);

        CollectDisappearingMembers(*node, *backup, affected);
        node->SetAttributeId(backup->GetAttributeId().Clone());
        const AttributeValue* const restored = backup->GetAttributeValue();
        node->SetValue(restored != nullptr ? restored->ShallowClone() : nullptr);
        // Takes the used version off the chain, so that an older entry for the same node finds the
        // version before it.
        node->SetBackupCopy(backup->GetBackupCopy());

        // Fetched again because SetValue has just replaced the value.
        AttributeValue* const value = node->GetAttributeValue();
        if (value != nullptr && value->GetAttributeValueType() == AttributeValue::AVTE_LISTOFVALUES) {
            auto& list = static_cast<ListOfValues&>(*value);
            std::vector<ListOfValues::ItemIdChange> changes;
            // The reported id changes are not used, since the list is announced as a whole.
            list.RenumberItemIds(0, 0, static_cast<std::uint32_t>(list.GetSize()), changes);
        }
        // Asked for after the id is back, so the notification carries the path of the restored
        // node.
        if (const SettingIdentifier* path = node->GetSettingIdWithContext()) {
            affected.insert(*path);
        }
    }

    CollapseBelowListsOfValues(affected);
    if (m_pNotificationManager == nullptr) {
        return;
    }
    // Notifications sent in the loop are held until this object leaves scope at the end of the
    // function.
    HeldDelivery held(*m_pNotificationManager);
    for (const SettingIdentifier& setting : affected) {
        m_pNotificationManager->SendFeatureChangeNotification(DataModelIds::SETTINGS_CURRENT, setting,
                                                              DataModelIds::FEAT_CHANGE_VALUE_CHANGED);
    }
}

void Transaction::DropOldestVersions()
{
    // A list recorded three times in this transaction has three entries and loses its three oldest
    // versions. That fits only the oldest transaction in the history, whose versions lie at the
    // far end of the chains.
    for (const TvkSharedPtr<Transactor>& entry : m_changedNodes) {
        if (!entry || !entry->GetBackupCopy()) {
            continue;
        }
        Transactor* beforeLast = entry.get();
        // Stops at the holder of the last version: for node -> B2 -> B1 it is B2, which then loses
        // B1. With a single version the loop does not run and the node itself loses it.
        while (beforeLast->GetBackupCopy()->GetBackupCopy()) {
            beforeLast = beforeLast->GetBackupCopy().get();
        }
        beforeLast->SetBackupCopy(TvkSharedPtr<Transactor>());
    }
}

void Transaction::Merge(const Transaction& later)
{
    // Inserting a vector's own range into itself is undefined behaviour.
    if (&later == this) {
        return;
    }
    // Repeated nodes are kept on purpose, as each entry matches one version on the node's chain.
    m_changedNodes.insert(m_changedNodes.end(), later.m_changedNodes.begin(), later.m_changedNodes.end());
}

void Transaction::RemoveTransactor(const Transactor* node)
{
    for (TvkSharedPtr<Transactor>& entry : m_changedNodes) {
        if (entry.get() == node) {
            // The entry is emptied, not erased, because restoring a value can destroy nodes while
            // Rollback walks the entries by position, and erasing would shift them.
            entry.reset();
        }
    }
}
