// Rule handler of the scale between output and application size.
// So far it has the shape every source of the data model shares and no
// rules of its own.
#pragma once

#include "datamodel/handlers/standarddatasource.h"

class ApplicationFeatureServicesBase;

class UpdateScaleValueHandler : public StandardDataSource {
public:
    // The application's services are not owned and may be null.
    explicit UpdateScaleValueHandler(ApplicationFeatureServicesBase* applicationServices);
    ~UpdateScaleValueHandler() override;

    ApplicationFeatureServicesBase* GetApplicationFeatureServicesBase() const { return m_pApplicationServices; }

private:
    ApplicationFeatureServicesBase* m_pApplicationServices;
};
