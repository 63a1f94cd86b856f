// The base of every settings-tree node. Values bracket each change they make
// on the node that holds them (BeginChange ... EndChange); the outermost
// bracket is where the node hands a backup of itself to the open transaction
// of its manager.
//
// A node reaches its manager and policies through its parent chain (the
// data model's root transactor carries them), keeps its full setting path
// while it is transactable and holds the chain of its previous versions:
// the backup copy is the newest, its own backup copy the next older, and so on.
#pragma once

#include <atomic>
#include <cstdint>

#include "toolbelt/cxstring.h"
#include "toolbelt/tvksharedptr.h"

class AttributeId;
class FeaturePolicies;
class SettingIdentifier;
class TransactionManager;

class Transactor {
public:
    enum TransactableEnum : std::int32_t {
        TRANSACTABLE_UNDETERMINED = 1,  // worked out again before the next use
        TRANSACTABLE_NO = 2,
        TRANSACTABLE_YES = 3,
    };

    // A free node: no manager, policies or parent, depth 0, a new id.
    Transactor();
    // Any of the three may be null; a given path is copied.
    Transactor(TransactionManager* manager, const FeaturePolicies* policies, const SettingIdentifier* settingIdWithContext);
    // Takes nothing from the source but draws a new id.
    Transactor(const Transactor& other);
    // Shares the source's backup chain and makes transactability undetermined;
    // links, path and id stay those of this node.
    Transactor& operator=(const Transactor& other);
    virtual ~Transactor();

    // The node's identifier; none in a bare transactor.
    virtual const AttributeId* GetAttributeIdPtr() const;
    // Attaches the node under a new parent (null detaches) and works out its
    // transactability again. False when nothing changed: no parent before
    // and none now, or the same parent with the same state.
    virtual bool ProcessParentTransactorChange(Transactor* parent);
    // As ProcessParentTransactorChange, for a node that joins a tree while
    // changes may be recorded: the node is not transactable until the
    // manager's next transaction begins and settles it (the first one after
    // recording starts, when it joined before).
    virtual void ProcessParentTransactorChangeOnNewTransaction(Transactor* parent);
    // The change bracket. Only the outermost BeginChange of a transactable
    // node records it; EndChange never takes the depth below 0.
    virtual void BeginChange();
    virtual void EndChange();
    virtual CXString GetDumpDisplayString() const;
    virtual void Dump() const {}

    bool operator==(const Transactor& other) const { return this == &other; }
    bool operator<(const Transactor& other) const { return this < &other; }

    // The node's full path while it is transactable, else null.
    const SettingIdentifier* GetSettingIdWithContext() const { return m_pSettingIdWithContext.get(); }
    Transactor* GetParentTransactorPtr() const { return m_pParentTransactor; }
    const FeaturePolicies* GetFeaturePoliciesPtr() const { return m_pFeaturePolicies; }
    TransactionManager* GetTransactionManagerPtr() const { return m_pTransactionManager; }
    TransactableEnum GetTransactableState() const { return m_eTransactable; }
    std::uint32_t GetTransactorId() const { return m_uiTransactorId; }
    // Number of BeginChange calls not yet ended.
    std::int32_t GetChangeDepth() const { return m_changeDepth; }

    TvkSharedPtr<Transactor> GetBackupCopy() const { return m_pBackupCopy; }
    void SetBackupCopy(const TvkSharedPtr<Transactor>& backup) { m_pBackupCopy = backup; }
    // Length of the backup chain.
    std::uint32_t GetNumberOfPreviousVersionsRecorded() const;

protected:
    // A node whose id changed (a renumbered list item) settles again under
    // its current parent.
    virtual void AttributeIdChanged();

private:
    static std::uint32_t DrawTransactorId();
    bool CanBeTransacted();
    bool WorkOutTransactability();

    TransactionManager* m_pTransactionManager = nullptr;  // not owned
    const FeaturePolicies* m_pFeaturePolicies = nullptr;  // not owned
    TransactableEnum m_eTransactable = TRANSACTABLE_UNDETERMINED;
    TvkSharedPtr<Transactor> m_pBackupCopy;
    TvkSharedPtr<SettingIdentifier> m_pSettingIdWithContext;
    std::int32_t m_changeDepth = 0;
    Transactor* m_pParentTransactor = nullptr;  // not owned
    std::uint32_t m_uiTransactorId;

    // Shared by all threads; the first id drawn is 1.
    static std::atomic<std::uint32_t> s_uiLastTransactorId;
};
