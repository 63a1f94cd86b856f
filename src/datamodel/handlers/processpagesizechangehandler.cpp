#include "datamodel/handlers/processpagesizechangehandler.h"

ProcessPageSizeChangeHandler::ProcessPageSizeChangeHandler(ApplicationFeatureServicesBase* applicationServices)
    : m_pApplicationServices(applicationServices)
{
}

ProcessPageSizeChangeHandler::~ProcessPageSizeChangeHandler() = default;
