#include "datamodel/handlers/customsizedimensionsdefaulthandler.h"

CustomSizeDimensionsDefaultHandler::CustomSizeDimensionsDefaultHandler(ApplicationFeatureServicesBase* applicationServices)
    : m_pApplicationServices(applicationServices)
{
}

CustomSizeDimensionsDefaultHandler::~CustomSizeDimensionsDefaultHandler() = default;
