// Rule handler of the perfect-binding settings.
// So far it has the shape every source of the data model shares and no
// rules of its own.
#pragma once

#include "datamodel/handlers/standarddatasource.h"

class ApplicationFeatureServicesBase;

class PerfectBindingHandler : public StandardDataSource {
public:
    // The application's services are not owned and may be null.
    explicit PerfectBindingHandler(ApplicationFeatureServicesBase* applicationServices);
    ~PerfectBindingHandler() override;

    ApplicationFeatureServicesBase* GetApplicationFeatureServices() const { return m_pApplicationServices; }

private:
    ApplicationFeatureServicesBase* m_pApplicationServices;
};
