// The data model's own implementation of the service interface: every
// operation that can be built from the model's parts alone. It owns none of
// those parts; the data-model manager, its concrete subclass, supplies them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/notifications/eventnotification.h"
#include "datamodel/transactions/transactionref.h"

class FeatureChangeId;
class FeatureChangeObserverManager;
class FeatureId;
class IObserver;
class ObserverManager;
class SettingIdentifier;
class SettingsInstanceId;
class StatusFeatureManager;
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

    // Delivers the setting changes the feature-change observer manager has
    // staged (nothing while it holds them back).
    virtual void NotifyObservers();
    using FeatureServices::RegisterObserver;
    using FeatureServices::UnregisterObserver;
    // Feature-change observation through the registration operators, which
    // expand wildcard identifiers and "SETTINGS_ANY".
    virtual void RegisterObserver(const IObserver& observer, const SettingsInstanceId& instance,
                                  const SettingIdentifier& setting, const FeatureChangeId& changeKind,
                                  std::uint32_t priority);
    virtual void UnregisterObserver(const IObserver& observer, const SettingsInstanceId& instance,
                                    const SettingIdentifier& setting, const FeatureChangeId& changeKind,
                                    std::uint32_t priority);
    // The model's status-feature manager; none until the model has one.
    virtual StatusFeatureManager* GetStatusFeatureManager() { return nullptr; }
    // The contexts in which the feature is supported, in a fixed order;
    // contexts is emptied first. The base knows of none.
    virtual void GetAllSupportedContextsForFeature(const FeatureId& feature, std::vector<SettingIdentifier>& contexts);

    // Supplied by the data-model manager.
    virtual ObserverManager& GetEventObserverManagerRef() = 0;
    virtual TransactionManager& GetTransactionManagerRef() = 0;
    virtual FeatureChangeObserverManager& GetFeatureChangeObserverManagerRef() = 0;

protected:
    DataModelFeatureServices() = default;
};
