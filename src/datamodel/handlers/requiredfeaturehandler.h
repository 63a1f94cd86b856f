// Keeps the collections of the current settings complete: once enforcing,
// whenever a collection becomes specified or is created, every member that
// the capabilities call required for it is specified too (with its default
// when nothing else is set), to any depth. The settings validator runs the
// same routine, in a check-only form when its repairs are off.
#pragma once

#include <cstdint>

#include "toolbelt/iobserver.h"

class CapabilitiesManager;
class DataModelObserverInterfaces;
class ListOfAttributes;
class Settings;
class SettingIdentifier;

class RequiredFeatureHandler : public IObserver {
public:
    // Nothing is owned.
    RequiredFeatureHandler(DataModelObserverInterfaces& observerInterfaces, CapabilitiesManager* capabilities,
                           Settings* currentSettings);
    RequiredFeatureHandler(const RequiredFeatureHandler&) = delete;
    RequiredFeatureHandler& operator=(const RequiredFeatureHandler&) = delete;
    ~RequiredFeatureHandler() override;

    // Registers for collections of the current settings becoming specified
    // or created, for the life of the data model; a later call adds nothing.
    void StartEnforcingRequiredFeatures();
    bool IsEnforcing() const { return m_bEnforcing; }

    // A bundle's specified collections get their required members.
    void ProcessNotification(const INotification& notification, std::uint32_t deliveryNumber) override;
    void Dump(bool verbose) const override;

    // Specifies, in settingContext, every required member of the collection
    // that capabilityContext names for the capabilities, and recursively the
    // required members of required collections. Status features are never
    // forced; a member that collectionValue holds specified (a list member
    // with at least one item) is present already. With markMissing false
    // nothing is changed or reported. The reports of the changes are held
    // back until the call ends.
    static void RequiredFeaturesSettingsValidation(Settings& settings, CapabilitiesManager& capabilities,
                                                   const SettingIdentifier& settingContext,
                                                   const SettingIdentifier& capabilityContext, bool markMissing,
                                                   const ListOfAttributes* collectionValue);

    DataModelObserverInterfaces& GetObserverInterfaces() const { return *m_pObserverInterfaces; }
    CapabilitiesManager* GetCapabilitiesManager() const { return m_pCapabilities; }
    Settings* GetSettings() const { return m_pSettings; }

private:
    DataModelObserverInterfaces* m_pObserverInterfaces;
    CapabilitiesManager* m_pCapabilities;
    Settings* m_pSettings;
    bool m_bEnforcing = false;
};
