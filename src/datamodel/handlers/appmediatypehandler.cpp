#include "datamodel/handlers/appmediatypehandler.h"

AppMediaTypeHandler::AppMediaTypeHandler(ApplicationFeatureServicesBase* applicationServices)
    : m_pApplicationServices(applicationServices)
{
}

AppMediaTypeHandler::~AppMediaTypeHandler() = default;
