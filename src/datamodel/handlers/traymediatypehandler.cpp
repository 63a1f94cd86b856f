#include "datamodel/handlers/traymediatypehandler.h"

TrayMediaTypeHandler::TrayMediaTypeHandler(ApplicationFeatureServicesBase* applicationServices)
    : m_pApplicationServices(applicationServices)
{
}

TrayMediaTypeHandler::~TrayMediaTypeHandler() = default;
