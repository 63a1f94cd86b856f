// Rule handler of the application's media type.
// So far it has the shape every source of the data model shares and no
// rules of its own.
#pragma once

#include "datamodel/handlers/standarddatasource.h"

class ApplicationFeatureServicesBase;

class AppMediaTypeHandler : public StandardDataSource {
public:
    // The application's services are not owned and may be null.
    explicit AppMediaTypeHandler(ApplicationFeatureServicesBase* applicationServices);
    ~AppMediaTypeHandler() override;

    ApplicationFeatureServicesBase* GetApplicationFeatureServicesBase() const { return m_pApplicationServices; }

private:
    ApplicationFeatureServicesBase* m_pApplicationServices;
};
