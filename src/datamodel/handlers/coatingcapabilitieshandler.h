// Derives the capabilities of the coating pair "tkdv-media-sides-coated" and
// "tkdv-media-coating" of a media collection from the device's front and
// back coating support there: front coating offers "uncoated" and
// "one-sided" and its coatings, back coating "two-sided". The effective and
// the application's collections are left as they are.
#pragma once

#include <cstdint>

#include "datamodel/handlers/standarddatasource.h"

class SettingIdentifier;

class CoatingCapabilitiesHandler : public StandardDataSource {
public:
    CoatingCapabilitiesHandler();
    ~CoatingCapabilitiesHandler() override;

    // Support changes of every media collection.
    void RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces) override;
    void ProcessNotification(const INotification& notification, std::uint32_t deliveryNumber) override;

private:
    void AddCoatingCapabilities(const SettingIdentifier& context);
};
