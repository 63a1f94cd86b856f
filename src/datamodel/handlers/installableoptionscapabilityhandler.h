// Rule handler that trims the job's capabilities to the hardware options the
// device reports installed, while population fills in the current settings:
// a professional output delivery unit with a productivity pack takes the
// coating features away, a missing productivity pack the media-by-name
// features, a single print engine narrows the media width, and a post-fuser
// inserter decides which inserter media features stay.
#pragma once

#include <cstdint>

#include "datamodel/handlers/standarddatasource.h"

class InstallableOptionsCapabilityHandler : public StandardDataSource {
public:
    InstallableOptionsCapabilityHandler();
    ~InstallableOptionsCapabilityHandler() override;

    // Set once an installed inserter unit was seen; it stays set.
    bool GetInserterInstalled() const { return m_bInserterInstalled; }

    void RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces) override;
    void UnregisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces) override;
    void ProcessNotification(const INotification& notification, std::uint32_t deliveryNumber) override;

private:
    void SetRegistrations(DataModelObserverInterfaces& observerInterfaces, bool registered);
    void RemoveCoatingFeatures();
    void RemoveMediaByNameFeatures();
    void NarrowMediaWidth();
    void AdjustInserterMediaFeatures();

    bool m_bInserterInstalled = false;
};
