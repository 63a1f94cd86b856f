// Rule handler of the features that take user-defined values: a collection
// whose "media" takes user-defined values takes them for
// "tkdv-media-or-media-key-name" too. The media collections themselves
// are left out.
#pragma once

#include <cstdint>

#include "datamodel/handlers/standarddatasource.h"

class UserDefinableFeaturesChangedHandler : public StandardDataSource {
public:
    UserDefinableFeaturesChangedHandler();
    ~UserDefinableFeaturesChangedHandler() override;

    // Changes of the user-definable features of any collection, for the
    // life of the data model.
    void RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces) override;
    void ProcessNotification(const INotification& notification, std::uint32_t deliveryNumber) override;
};
