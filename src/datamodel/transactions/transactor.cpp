/*
 * Settles whether a node of the settings tree can be transacted and, if so, puts it on record at
 * the start of its outermost change. Attaching, detaching or renumbering a node resets its state;
 * CanBeTransacted then turns an undetermined state into yes or no and drops the stored path on a
 * no. The answer builds on the parent's stored path, so a parent has to be settled before its
 * children. BeginChange relies on a yes being given only to a node with a manager, a parent and
 * policies.
 */
#include "datamodel/transactions/transactor.h"

#include "datamodel/attributes/attributeid.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/listofvaluesitemid.h"
#include "datamodel/datamodeldll/coredllperthreadstorage.h"
#include "datamodel/datamodeldll/featurepolicies.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/transactions/transaction.h"
#include "datamodel/transactions/transactionmanager.h"
#include "toolbelt/formatstring.h"

std::atomic<std::uint32_t> Transactor::s_uiLastTransactorId{0};

std::uint32_t Transactor::DrawTransactorId()
{
    // fetch_add returns the value before the addition, hence the + 1. The step is atomic, so two
    // threads cannot draw the same id unless the 32-bit counter wraps.
    return s_uiLastTransactorId.fetch_add(1) + 1;
}

Transactor::Transactor() : m_uiTransactorId(DrawTransactorId()) {}

Transactor::Transactor(TransactionManager* manager, const FeaturePolicies* policies,
                       const SettingIdentifier* settingIdWithContext)
    : m_pTransactionManager(manager), m_pFeaturePolicies(policies), m_uiTransactorId(DrawTransactorId())
{
    // The node has no parent yet, so CanBeTransacted would answer no and drop this path again.
    // Children read the path directly and do not ask for that answer.
    if (settingIdWithContext != nullptr) {
        m_pSettingIdWithContext = TvkSharedPtr<SettingIdentifier>(new SettingIdentifier(*settingIdWithContext));
    }
}

Transactor::Transactor(const Transactor&) : m_uiTransactorId(DrawTransactorId()) {}

Transactor& Transactor::operator=(const Transactor& other)
{
    if (this != &other) {
        // The state is worked out again at the next CanBeTransacted. The change depth is left
        // alone, so an assignment inside a bracket does not upset the EndChange that follows.
        m_eTransactable = TRANSACTABLE_UNDETERMINED;
        m_pBackupCopy = other.m_pBackupCopy;
    }
    return *this;
}

Transactor::~Transactor()
{
    // No detaching from the parent here: it would only reset this node's own
    // link, state and path, which end with it, and the parent keeps no link
    // to the node but the list entry being released.
    if (m_pTransactionManager != nullptr) {
        m_pParentTransactor = nullptr;
        // Every transaction of every frame forgets the node, not only the
        // newest: an older entry would otherwise dangle until it is rolled
        // back or trimmed.
        m_pTransactionManager->ForgetTransactor(this);
    }
    m_pSettingIdWithContext.reset();
    m_pBackupCopy.reset();
}

const AttributeId* Transactor::GetAttributeIdPtr() const
{
    return nullptr;
}

std::uint32_t Transactor::GetNumberOfPreviousVersionsRecorded() const
{
    std::uint32_t count = 0;
    for (const Transactor* version = m_pBackupCopy.get(); version != nullptr;
         version = version->m_pBackupCopy.get()) {
        ++count;
    }
    return count;
}

bool Transactor::ProcessParentTransactorChange(Transactor* parent)
{
    if (m_pParentTransactor == nullptr && parent == nullptr) {
        return false;
    }
    const Transactor* const previousParent = m_pParentTransactor;
    const TransactableEnum previousState = m_eTransactable;
    m_pParentTransactor = parent;
    if (parent != nullptr) {
        // A parent without a manager leaves the node's old one in place, while the policies are
        // taken over even when null; a null there makes WorkOutTransactability answer no.
        if (parent->m_pTransactionManager != nullptr) {
            m_pTransactionManager = parent->m_pTransactionManager;
        }
        m_pFeaturePolicies = parent->m_pFeaturePolicies;
        // A parent that is not transactable rules the node out at once. Its other states leave the
        // decision to the call of CanBeTransacted below.
        m_eTransactable = parent->m_eTransactable == TRANSACTABLE_NO ? TRANSACTABLE_NO : TRANSACTABLE_UNDETERMINED;
    } else {
        m_eTransactable = TRANSACTABLE_NO;
    }
    (void)CanBeTransacted();
    // A node that goes from yes to yes under the same parent returns false, even though its path
    // was rebuilt.
    return previousParent != parent || previousState != m_eTransactable;
}

void Transactor::ProcessParentTransactorChangeOnNewTransaction(Transactor* parent)
{
    // Not undetermined: a BeginChange ahead of the next transaction would then work the state out
    // and could record the node too early.
    m_eTransactable = TRANSACTABLE_NO;
    m_pSettingIdWithContext.reset();
    m_pParentTransactor = parent;
    if (parent != nullptr && parent->m_pTransactionManager != nullptr) {
        m_pTransactionManager = parent->m_pTransactionManager;
        // Queued whether or not the manager records yet: a node attached
        // while the tree is filled must still be settled by the first
        // transaction after recording starts, or it would never record.
        m_pTransactionManager->AddPendingParentChange(this);
    }
}

bool Transactor::CanBeTransacted()
{
    switch (m_eTransactable) {
    case TRANSACTABLE_YES:
        return true;
    case TRANSACTABLE_UNDETERMINED:
        if (WorkOutTransactability()) {
            return true;
        }
        break;
    case TRANSACTABLE_NO:
    default:
        break;
    }
    // Each no ends here, so a child that looks for this node's path finds none and is refused too.
    m_pSettingIdWithContext.reset();
    return false;
}

bool Transactor::WorkOutTransactability()
{
    m_eTransactable = TRANSACTABLE_NO;
    if (m_pTransactionManager == nullptr || m_pParentTransactor == nullptr || m_pFeaturePolicies == nullptr) {
        return false;
    }
    // A parent without a path is not settled itself (or not transactable):
    // nothing below it can be.
    const SettingIdentifier* const parentPath = m_pParentTransactor->m_pSettingIdWithContext.get();
    const AttributeId* const id = GetAttributeIdPtr();
    if (parentPath == nullptr || id == nullptr) {
        return false;
    }
    TvkSharedPtr<SettingIdentifier> path(new SettingIdentifier(*parentPath));
    switch (id->GetAttributeIdType()) {
    case AttributeId::ATTRID_FEATURE: {
        const auto& feature = static_cast<const FeatureId&>(*id);
        const FeatureId& root =
            CoreDllPerThreadStorage::GetCoreDllPerThreadStorageObjectWorker().GetConstantFeatureId(DataModelIds::FEATURE_ENUM_TKDV_JOB);
        if (feature == root) {
            // The root feature adds nothing to the path and needs no policy; the copy of the
            // parent's path serves as it is.
            m_eTransactable = TRANSACTABLE_YES;
        } else {
            path->PushFeature(feature);
            if (m_pFeaturePolicies->IsTransactable(*path)) {
                m_eTransactable = TRANSACTABLE_YES;
            }
        }
        break;
    }
    case AttributeId::ATTRID_ITEMID:
        path->PushListOfValuesItemId(static_cast<const ListOfValuesItemId&>(*id));
        // A list item has no policy of its own and follows its parent. If the parent is still
        // undetermined, so is the item, and the question comes up again at its next use.
        m_eTransactable = m_pParentTransactor->m_eTransactable;
        break;
    default:
        break;
    }
    if (m_eTransactable != TRANSACTABLE_YES) {
        return false;
    }
    m_pSettingIdWithContext = std::move(path);
    return true;
}

void Transactor::BeginChange()
{
    // The order of the tests matters: a yes implies a manager, so the pointer is used only after
    // it. Recording comes before the depth rises: of two nested calls the first sees 0 and
    // records, the second sees 1 and does not.
    if (CanBeTransacted() && m_changeDepth == 0 && m_pTransactionManager->IsRecording()) {
        // Recording with no transaction open has nothing to record into.
        if (Transaction* const current = m_pTransactionManager->GetCurrentTransaction()) {
            current->RecordChange(this);
        }
    }
    ++m_changeDepth;
}

void Transactor::EndChange()
{
    if (m_changeDepth > 0) {
        --m_changeDepth;
    }
}

void Transactor::AttributeIdChanged()
{
    // The stored path was built from the old id; passing the same parent again rebuilds it.
    // Without a parent nothing happens.
    ProcessParentTransactorChange(m_pParentTransactor);
}

namespace {

CXString IdText(const Transactor* node)
{
    const AttributeId* const id = node != nullptr ? node->GetAttributeIdPtr() : nullptr;
    return id != nullptr ? id->GetDumpDisplayString(true) : CXString("NULL");
}

CXString PathText(const Transactor* node)
{
    const SettingIdentifier* const path = node != nullptr ? node->GetSettingIdWithContext() : nullptr;
    return path != nullptr ? path->GetDumpDisplayString(true, false, false) : CXString("NULL");
}

}  // namespace

CXString Transactor::GetDumpDisplayString() const
{
    const Transactor* const parent = m_pParentTransactor;
    return TavikUtilities::formatString(
        "Transactor(0x%lx) (%s) - Parent Transactor: 0x%lx (%s), Transactable enum: %ld, # of previous versions "
        "stored: %ld, SettingIdWithContext: %s, Parent's SettingIdWithContext: %s ",
        m_uiTransactorId, IdText(this), parent != nullptr ? parent->m_uiTransactorId : 0U, IdText(parent),
        static_cast<std::int32_t>(m_eTransactable), GetNumberOfPreviousVersionsRecorded(), PathText(this),
        PathText(parent));
}
