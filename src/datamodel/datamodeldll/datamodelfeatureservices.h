// The data model's own implementation of the service interface: every
// operation that can be built from the model's parts alone. It owns none of
// those parts; the data-model manager, its concrete subclass, supplies them.
#pragma once

#include <memory>

#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/notifications/eventnotification.h"
#include "datamodel/transactions/transactionref.h"

class ObserverManager;
class TransactionManager;

class DataModelFeatureServices : public FeatureServices {
public:
    ~DataModelFeatureServices() override;

    // Sends the event to the data model's event observers.
    virtual void ProcessEvent(const EventNotification& notification);

    // Switches the transaction manager on: the first call makes it record
    // and opens its base frame.
    virtual void RecordTransactions();
    virtual bool CanUndo() const;
    // An open transaction level; the caller closes it (or lets it go out of
    // scope) and deletes it.
    virtual std::unique_ptr<TransactionRef> GetOpenTransactionRef();
    // An open group: everything kept inside it becomes one undo step.
    virtual std::unique_ptr<TransactionRef> GetOpenGroupTransactionRef();
    virtual void UndoLastTransaction();

    // Supplied by the data-model manager.
    virtual ObserverManager& GetEventObserverManagerRef() = 0;
    virtual TransactionManager& GetTransactionManagerRef() = 0;

protected:
    DataModelFeatureServices() = default;
};
