// One unit of undo: the nodes changed while it was open, in the order they
// were recorded. Each recorded node carries its own backup versions; a
// rollback puts the newest version of every node back and reports the
// restored settings as changed.
#pragma once

#include <cstddef>
#include <vector>

#include "toolbelt/tvksharedptr.h"

class FeatureChangeObserverManager;
class Transactor;

class Transaction {
public:
    // The manager through which a rollback reports; may be null (no report).
    explicit Transaction(FeatureChangeObserverManager* notificationManager);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    virtual ~Transaction();

    // Backs the node up before its change. Only tree nodes (Attribute) are
    // recorded; a scalar node only once, a list node at every call.
    void RecordChange(Transactor* node);
    // Restores every recorded node, newest entry first, and reports the
    // restored settings in the current settings instance.
    void Rollback();
    // Forgets, for every recorded node, its oldest previous version.
    void DropOldestVersions();
    // Appends the later transaction's entries after this one's.
    void Merge(const Transaction& later);
    // Empties every entry for a node that is being destroyed.
    void RemoveTransactor(const Transactor* node);

    // Entries, emptied ones included.
    std::size_t GetNumberOfEntries() const { return m_changedNodes.size(); }
    bool IsEmpty() const { return m_changedNodes.empty(); }
    // Whether a live entry points to the node.
    bool Contains(const Transactor* node) const;

    virtual void Dump() const {}

private:
    FeatureChangeObserverManager* m_pNotificationManager;  // not owned
    std::vector<TvkSharedPtr<Transactor>> m_changedNodes;  // not owning
};
