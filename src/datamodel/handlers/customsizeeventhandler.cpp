#include "datamodel/handlers/customsizeeventhandler.h"

CustomSizeEventHandler::CustomSizeEventHandler(ProductStringLoader& productStrings, ApplicationFeatureServicesBase* applicationServices)
    : m_pProductStrings(&productStrings), m_pApplicationServices(applicationServices)
{
}

CustomSizeEventHandler::~CustomSizeEventHandler() = default;
