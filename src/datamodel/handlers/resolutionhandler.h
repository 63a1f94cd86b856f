// Keeps the print resolution's two forms in step: the resolution feature
// "printer-resolution", which the device and the job ticket speak, and the
// option "tkdv-printer-resolution-option", whose values the user interface
// lists. In the capabilities (support, required, the resolutions and option
// values that exist) while the model is populated, and in the default and
// current settings for the model's life. Each option value stands for one
// resolution; it is made on first use and remembered both ways.
#pragma once

#include <cstdint>
#include <map>
#include <set>

#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/featureref/resolution.h"
#include "datamodel/handlers/standarddatasource.h"
#include "datamodel/notifications/notificationenums.h"

class ListOfFeaturesRef;

class ResolutionHandler : public StandardDataSource {
public:
    ResolutionHandler();
    ~ResolutionHandler() override;

    void RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces) override;
    void RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces) override;
    // From here on only the default and current values are kept in step.
    void UnregisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces) override;
    bool ExportSettings(AttributeBytesNameSpacesId& nameSpace, AttributeBytesRawList& list) override;
    void Dump() const override {}
    using IObserver::Dump;

    void ProcessNotification(const INotification& notification, std::uint32_t deliveryNumber) override;

    // The option value that stands for the resolution, made on first use.
    ValueId GetResolutionOptionValue(const Resolution& resolution);

private:
    using ChangedSet = std::set<SettingIdentifier>;

    void SynchronizeSupportedFeatures();
    void SynchronizeRequiredFeatures();
    void SynchronizeOptionCapabilities();
    void SynchronizeResolutionCapabilities();
    void SynchronizeValues(bool stepOut, DataModelIds::SettingsEnum instance, const ListOfFeaturesRef& settings,
                           ChangedSet& changed);
    // One of this handler's capability registrations, out or back in.
    void SetCapabilityRegistration(const SettingIdentifier& setting, DataModelIds::FeatureChangeEnum kind,
                                   std::uint32_t priority, bool registered);
    void SetValueRegistration(DataModelIds::SettingsEnum instance, const SettingIdentifier& setting,
                              bool registered);

    DataModelObserverInterfaces* m_pObserverInterfaces = nullptr;
    std::map<Resolution, ValueId> m_valueByResolution;
    std::map<std::int32_t, Resolution> m_resolutionByValue;
    ChangedSet m_changedDefaults;
    ChangedSet m_changedCurrents;
    bool m_bRegisteredForDefaults = false;
    bool m_bRegisteredForCurrents = false;
};
