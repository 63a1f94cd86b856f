#include "datamodel/handlers/mediahandler.h"

MediaHandler::MediaHandler(ProductStringLoader& productStrings, DataModelFeatureServices& dataModelServices,
                           FeatureChangeObserverManager& observerManager,
                           ApplicationFeatureServicesBase* applicationServices)
    : m_pDataModelServices(&dataModelServices),
      m_pObserverManager(&observerManager),
      m_pApplicationServices(applicationServices),
      m_pProductStrings(&productStrings)
{
}

MediaHandler::~MediaHandler() = default;
