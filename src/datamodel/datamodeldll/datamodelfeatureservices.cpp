#include "datamodel/datamodeldll/datamodelfeatureservices.h"

#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/observermanager/basefeaturechangeregistrationoperator.h"
#include "datamodel/observermanager/featurechangeobservermanager.h"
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

void DataModelFeatureServices::NotifyObservers()
{
    GetFeatureChangeObserverManagerRef().NotifyObservers();
}

void DataModelFeatureServices::RegisterObserver(const IObserver& observer, const SettingsInstanceId& instance,
                                                const SettingIdentifier& setting, const FeatureChangeId& changeKind,
                                                std::uint32_t priority)
{
    BaseFeatureChangeRegistrationOperator::Apply(FeatureChangeRegisterOperator(GetFeatureChangeObserverManagerRef()),
                                                 observer, instance, SettingIdentifier(setting), changeKind, priority);
}

void DataModelFeatureServices::UnregisterObserver(const IObserver& observer, const SettingsInstanceId& instance,
                                                  const SettingIdentifier& setting, const FeatureChangeId& changeKind,
                                                  std::uint32_t priority)
{
    BaseFeatureChangeRegistrationOperator::Apply(
        FeatureChangeUnregisterOperator(GetFeatureChangeObserverManagerRef()), observer, instance,
        SettingIdentifier(setting), changeKind, priority);
}

void DataModelFeatureServices::GetAllSupportedContextsForFeature(const FeatureId& /*feature*/,
                                                                 std::vector<SettingIdentifier>& contexts)
{
    contexts.clear();
}
