#include "datamodel/datamodeldll/datamodelobserverinterfaces.h"

#include "datamodel/datamodeldll/disablesettingsnotifications.h"
#include "datamodel/notifications/defersettingsnotifications.h"
#include "toolbelt/throwexception.h"

namespace {

const char* const kDataModelObserverInterfacesSource = "datamodel/datamodeldll/datamodelobserverinterfaces";

[[noreturn]] void ThrowObserverInterfaceNotSupplied(int line, const char* method)
{
    ThrowTavikException<ExceptionApplicationFailure>(kDataModelObserverInterfacesSource, line, method);
}

}  // namespace

DataModelObserverInterfaces::~DataModelObserverInterfaces() = default;

void DataModelObserverInterfaces::RegisterObserver(IObserver&, const EventId&, std::uint32_t)
{
    ThrowObserverInterfaceNotSupplied(__LINE__, "DataModelObserverInterfaces::RegisterObserver");
}

void DataModelObserverInterfaces::RegisterObserver(const IObserver&, const SettingsInstanceId&,
                                                   const SettingIdentifier&, const FeatureChangeId&, std::uint32_t)
{
    ThrowObserverInterfaceNotSupplied(__LINE__, "DataModelObserverInterfaces::RegisterObserver");
}

void DataModelObserverInterfaces::RegisterObserver(const IObserver&, const SettingsInstanceId&,
                                                   const SettingIdentifier&, std::uint32_t)
{
    ThrowObserverInterfaceNotSupplied(__LINE__, "DataModelObserverInterfaces::RegisterObserver");
}

void DataModelObserverInterfaces::RegisterObserver(const IObserver&, const SettingsInstanceId&, SettingIdentifier&&,
                                                   const FeatureChangeId&, std::uint32_t)
{
    ThrowObserverInterfaceNotSupplied(__LINE__, "DataModelObserverInterfaces::RegisterObserver");
}

void DataModelObserverInterfaces::RegisterObserver(const IObserver&, const SettingsInstanceId&, SettingIdentifier&&,
                                                   std::uint32_t)
{
    ThrowObserverInterfaceNotSupplied(__LINE__, "DataModelObserverInterfaces::RegisterObserver");
}

void DataModelObserverInterfaces::UnregisterObserver(IObserver&, const EventId&, std::uint32_t)
{
    ThrowObserverInterfaceNotSupplied(__LINE__, "DataModelObserverInterfaces::UnregisterObserver");
}

void DataModelObserverInterfaces::UnregisterObserver(const IObserver&, const SettingsInstanceId&,
                                                     const SettingIdentifier&, const FeatureChangeId&, std::uint32_t)
{
    ThrowObserverInterfaceNotSupplied(__LINE__, "DataModelObserverInterfaces::UnregisterObserver");
}

void DataModelObserverInterfaces::UnregisterObserver(const IObserver&, const SettingsInstanceId&,
                                                     const SettingIdentifier&, std::uint32_t)
{
    ThrowObserverInterfaceNotSupplied(__LINE__, "DataModelObserverInterfaces::UnregisterObserver");
}

void DataModelObserverInterfaces::UnregisterObserver(const IObserver&, const SettingsInstanceId&, SettingIdentifier&&,
                                                     const FeatureChangeId&, std::uint32_t)
{
    ThrowObserverInterfaceNotSupplied(__LINE__, "DataModelObserverInterfaces::UnregisterObserver");
}

void DataModelObserverInterfaces::UnregisterObserver(const IObserver&, const SettingsInstanceId&, SettingIdentifier&&,
                                                     std::uint32_t)
{
    ThrowObserverInterfaceNotSupplied(__LINE__, "DataModelObserverInterfaces::UnregisterObserver");
}

void DataModelObserverInterfaces::ProcessEvent(const EventNotification&)
{
    ThrowObserverInterfaceNotSupplied(__LINE__, "DataModelObserverInterfaces::ProcessEvent");
}

void DataModelObserverInterfaces::RegisterUpgradeObserver(IObserver&, const SettingsInstanceId&,
                                                          const SettingIdentifier&, std::uint32_t)
{
    ThrowObserverInterfaceNotSupplied(__LINE__, "DataModelObserverInterfaces::RegisterUpgradeObserver");
}

void DataModelObserverInterfaces::RegisterUpgradeObserver(IObserver&, const SettingsInstanceId&, SettingIdentifier&&,
                                                          std::uint32_t)
{
    ThrowObserverInterfaceNotSupplied(__LINE__, "DataModelObserverInterfaces::RegisterUpgradeObserver");
}

void DataModelObserverInterfaces::UnregisterUpgradeObserver(IObserver&, const SettingsInstanceId&,
                                                            const SettingIdentifier&, std::uint32_t)
{
    ThrowObserverInterfaceNotSupplied(__LINE__, "DataModelObserverInterfaces::UnregisterUpgradeObserver");
}

void DataModelObserverInterfaces::UnregisterUpgradeObserver(IObserver&, const SettingsInstanceId&,
                                                            SettingIdentifier&&, std::uint32_t)
{
    ThrowObserverInterfaceNotSupplied(__LINE__, "DataModelObserverInterfaces::UnregisterUpgradeObserver");
}

void DataModelObserverInterfaces::RegisterForUpgradeEvent(IObserver&, std::uint32_t)
{
    ThrowObserverInterfaceNotSupplied(__LINE__, "DataModelObserverInterfaces::RegisterForUpgradeEvent");
}

void DataModelObserverInterfaces::UnregisterForUpgradeEvent(IObserver&, std::uint32_t)
{
    ThrowObserverInterfaceNotSupplied(__LINE__, "DataModelObserverInterfaces::UnregisterForUpgradeEvent");
}

void DataModelObserverInterfaces::RegisterFeatureChangeDebugger(const SettingsInstanceId&, const SettingIdentifier&)
{
    ThrowObserverInterfaceNotSupplied(__LINE__, "DataModelObserverInterfaces::RegisterFeatureChangeDebugger");
}

void DataModelObserverInterfaces::UnregisterFeatureChangeDebugger(const SettingsInstanceId&, const SettingIdentifier&)
{
    ThrowObserverInterfaceNotSupplied(__LINE__, "DataModelObserverInterfaces::UnregisterFeatureChangeDebugger");
}

void DataModelObserverInterfaces::BeginMassSet()
{
    ThrowObserverInterfaceNotSupplied(__LINE__, "DataModelObserverInterfaces::BeginMassSet");
}

void DataModelObserverInterfaces::EndMassSet()
{
    ThrowObserverInterfaceNotSupplied(__LINE__, "DataModelObserverInterfaces::EndMassSet");
}

std::unique_ptr<DeferSettingsNotifications> DataModelObserverInterfaces::GetDeferSettingsNotificationsAutoPtr(
    DataModelIds::SettingsEnum)
{
    ThrowObserverInterfaceNotSupplied(__LINE__, "DataModelObserverInterfaces::GetDeferSettingsNotificationsAutoPtr");
}

std::unique_ptr<DisableSettingsNotifications> DataModelObserverInterfaces::GetDisableSettingsNotificationsAutoPtr(
    DataModelIds::SettingsEnum)
{
    ThrowObserverInterfaceNotSupplied(__LINE__, "DataModelObserverInterfaces::GetDisableSettingsNotificationsAutoPtr");
}
