// Rule handler of the default dimensions of custom sizes.
// So far it has the shape every source of the data model shares and no
// rules of its own.
#pragma once

#include "datamodel/handlers/standarddatasource.h"

class ApplicationFeatureServicesBase;

class CustomSizeDimensionsDefaultHandler : public StandardDataSource {
public:
    // The application's services are not owned and may be null.
    explicit CustomSizeDimensionsDefaultHandler(ApplicationFeatureServicesBase* applicationServices);
    ~CustomSizeDimensionsDefaultHandler() override;

    ApplicationFeatureServicesBase* GetApplicationFeatureServicesBase() const { return m_pApplicationServices; }

private:
    ApplicationFeatureServicesBase* m_pApplicationServices;
};
