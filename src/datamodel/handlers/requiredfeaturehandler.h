// Keeps the collections of the current settings complete: once enforcing, it
// hears of every collection that becomes specified or is created. So far it
// only registers; it applies no rule yet.
#pragma once

#include <cstdint>

#include "toolbelt/iobserver.h"

class CapabilitiesManager;
class DataModelObserverInterfaces;
class Settings;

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

    void ProcessNotification(const INotification& notification, std::uint32_t deliveryNumber) override;
    void Dump(bool verbose) const override;

    DataModelObserverInterfaces& GetObserverInterfaces() const { return *m_pObserverInterfaces; }
    CapabilitiesManager* GetCapabilitiesManager() const { return m_pCapabilities; }
    Settings* GetSettings() const { return m_pSettings; }

private:
    DataModelObserverInterfaces* m_pObserverInterfaces;
    CapabilitiesManager* m_pCapabilities;
    Settings* m_pSettings;
    bool m_bEnforcing = false;
};
