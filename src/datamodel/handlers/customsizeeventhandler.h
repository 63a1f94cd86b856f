// Rule handler of the custom paper sizes.
// So far it has the shape every source of the data model shares and no
// rules of its own.
#pragma once

#include "datamodel/handlers/standarddatasource.h"

class ApplicationFeatureServicesBase;
class ProductStringLoader;

class CustomSizeEventHandler : public StandardDataSource {
public:
    // Neither argument is owned; the application's services may be null.
    CustomSizeEventHandler(ProductStringLoader& productStrings, ApplicationFeatureServicesBase* applicationServices);
    ~CustomSizeEventHandler() override;

    ProductStringLoader& GetProductStringLoader() const { return *m_pProductStrings; }
    ApplicationFeatureServicesBase* GetApplicationFeatureServicesBase() const { return m_pApplicationServices; }

private:
    ProductStringLoader* m_pProductStrings;
    ApplicationFeatureServicesBase* m_pApplicationServices;
};
