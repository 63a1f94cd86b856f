// The data model's media service: page sizes, forms and trays, answered by
// the application's feature services, and the rule handler of the media
// settings. So far it has the shape every source of the data model shares
// and no rules of its own.
#pragma once

#include "datamodel/handlers/standarddatasource.h"

class ApplicationFeatureServicesBase;
class DataModelFeatureServices;
class FeatureChangeObserverManager;
class ProductStringLoader;

class MediaHandler : public StandardDataSource {
public:
    // Nothing is owned; the application's services may be null.
    MediaHandler(ProductStringLoader& productStrings, DataModelFeatureServices& dataModelServices,
                 FeatureChangeObserverManager& observerManager, ApplicationFeatureServicesBase* applicationServices);
    ~MediaHandler() override;

    DataModelFeatureServices& GetDataModelFeatureServices() const { return *m_pDataModelServices; }
    FeatureChangeObserverManager& GetFeatureChangeObserverManager() const { return *m_pObserverManager; }
    ProductStringLoader& GetProductStringLoader() const { return *m_pProductStrings; }
    ApplicationFeatureServicesBase* GetApplicationFeatureServicesBase() const { return m_pApplicationServices; }
    void SetApplicationFeatureServicesBase(ApplicationFeatureServicesBase* applicationServices)
    {
        m_pApplicationServices = applicationServices;
    }
    // Sets the output size back to the application's page size; the page
    // sizes come from the application's services, so far without effect.
    void ResetOutputSizeToMatchApplicationSize() {}

private:
    DataModelFeatureServices* m_pDataModelServices;
    FeatureChangeObserverManager* m_pObserverManager;
    ApplicationFeatureServicesBase* m_pApplicationServices;
    ProductStringLoader* m_pProductStrings;
};
