// The base of every settings-tree node. Values bracket each change they make
// on the node that holds them (BeginChange ... EndChange); the outermost
// bracket is where the node hands a backup of itself to the transaction
// machinery. Brackets nest and only count below the outermost one.
//
// This class carries the node's parent link, its bracket depth and its id.
// Transaction control (manager, policies, transactability, backup chain,
// setting path) is layered on these same virtual operations.
#pragma once

#include <atomic>
#include <cstdint>

class AttributeId;

class Transactor {
public:
    // A free node: no parent, depth 0, a new transactor id.
    Transactor();
    // Takes nothing from the source but draws a new id.
    Transactor(const Transactor& other);
    // Links and id stay those of this node.
    Transactor& operator=(const Transactor& other);
    virtual ~Transactor();

    // The node's identifier; none in a bare transactor.
    virtual const AttributeId* GetAttributeIdPtr() const;
    // Attaches the node under a new parent (null detaches). False when
    // nothing changed: no parent before and none now, or the same parent.
    virtual bool ProcessParentTransactorChange(Transactor* parent);
    // As ProcessParentTransactorChange, for a node that joins a tree while
    // changes may be recorded: its settling may be deferred.
    virtual void ProcessParentTransactorChangeOnNewTransaction(Transactor* parent);
    // The change bracket. Only the outermost BeginChange of a node may back
    // it up; EndChange never takes the depth below 0.
    virtual void BeginChange();
    virtual void EndChange();
    virtual void Dump() const {}

    bool operator==(const Transactor& other) const { return this == &other; }
    bool operator<(const Transactor& other) const { return this < &other; }

    Transactor* GetParentTransactorPtr() const { return m_pParentTransactor; }
    std::uint32_t GetTransactorId() const { return m_uiTransactorId; }
    // Number of BeginChange calls not yet ended.
    std::int32_t GetChangeDepth() const { return m_changeDepth; }

protected:
    // A node whose id changed (a renumbered list item) settles again under
    // its current parent.
    virtual void AttributeIdChanged();

private:
    static std::uint32_t DrawTransactorId();

    std::int32_t m_changeDepth = 0;
    Transactor* m_pParentTransactor = nullptr;  // not owned
    std::uint32_t m_uiTransactorId;

    // Shared by all threads; the first id drawn is 1.
    static std::atomic<std::uint32_t> s_uiLastTransactorId;
};
