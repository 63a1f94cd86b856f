// Rule handler of the installable finishing profiles: once the device's
// finishing templates are supported, "tkdv-installable-finishing-profiles"
// becomes a job-level feature that takes user-defined values, and while the
// device is connected the list of profiles is rebuilt, one per supported
// template and of the same name, whenever the supported templates change.
#pragma once

#include <cstdint>

#include "datamodel/handlers/standarddatasource.h"

class DFAFinisherProfileHandler : public StandardDataSource {
public:
    DFAFinisherProfileHandler();
    ~DFAFinisherProfileHandler() override;

    void RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces) override;
    void ProcessNotification(const INotification& notification, std::uint32_t deliveryNumber) override;
    void UnRegisterForCurrentSettingsChanges() {}

private:
    void OfferProfilesFeature();
    void RebuildProfiles();
};
