#include "datamodel/datamodeldll/datamodelfeatureservices.h"

#include "datamodel/observermanager/observermanager.h"
#include "datamodel/transactions/transactionmanager.h"

DataModelFeatureServices::~DataModelFeatureServices() = default;

void DataModelFeatureServices::ProcessEvent(const EventNotification& notification)
{
    GetEventObserverManagerRef().SendNotification(notification, notification.GetObserverSubject());
}

void DataModelFeatureServices::RecordTransactions()
{
    TransactionManager& manager = GetTransactionManagerRef();
    if (!manager.HasFrames()) {
        manager.SetRecording(true);
        manager.BeginGroupTransaction();
    }
    manager.UpdateUndoAvailability();
}

bool DataModelFeatureServices::CanUndo() const
{
    // The manager is made on first use, which a const question may be.
    return const_cast<DataModelFeatureServices*>(this)->GetTransactionManagerRef().CanUndo();
}

std::unique_ptr<TransactionRef> DataModelFeatureServices::GetOpenTransactionRef()
{
    return std::make_unique<TransactionRef>(GetTransactionManagerRef(), false);
}

std::unique_ptr<TransactionRef> DataModelFeatureServices::GetOpenGroupTransactionRef()
{
    return std::make_unique<TransactionRef>(GetTransactionManagerRef(), true);
}

void DataModelFeatureServices::UndoLastTransaction()
{
    GetTransactionManagerRef().UndoLastTransaction();
}
