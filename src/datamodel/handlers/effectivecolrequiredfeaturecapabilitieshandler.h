// Rule handler of the required features of the effective media collection.
// So far it has the shape every source of the data model shares and no
// rules of its own.
#pragma once

#include "datamodel/handlers/standarddatasource.h"

class ApplicationFeatureServicesBase;

class EffectiveColRequiredFeatureCapabilitiesHandler : public StandardDataSource {
public:
    // The application's services are not owned and may be null.
    explicit EffectiveColRequiredFeatureCapabilitiesHandler(ApplicationFeatureServicesBase* applicationServices);
    ~EffectiveColRequiredFeatureCapabilitiesHandler() override;

    ApplicationFeatureServicesBase* GetApplicationFeatureServicesBase() const { return m_pApplicationServices; }

private:
    ApplicationFeatureServicesBase* m_pApplicationServices;
};
