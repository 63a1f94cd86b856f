// Rule handler of the media types of the trays and the value sets of tray-type conditions.
// So far it has the shape every source of the data model shares and no
// rules of its own.
#pragma once

#include "datamodel/handlers/standarddatasource.h"

class ApplicationFeatureServicesBase;

class TrayMediaTypeHandler : public StandardDataSource {
public:
    // The application's services are not owned and may be null.
    explicit TrayMediaTypeHandler(ApplicationFeatureServicesBase* applicationServices);
    ~TrayMediaTypeHandler() override;

    ApplicationFeatureServicesBase* GetApplicationFeatureServicesBase() const { return m_pApplicationServices; }

private:
    ApplicationFeatureServicesBase* m_pApplicationServices;
};
