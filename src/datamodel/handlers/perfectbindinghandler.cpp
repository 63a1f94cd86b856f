#include "datamodel/handlers/perfectbindinghandler.h"

PerfectBindingHandler::PerfectBindingHandler(ApplicationFeatureServicesBase* applicationServices)
    : m_pApplicationServices(applicationServices)
{
}

PerfectBindingHandler::~PerfectBindingHandler() = default;
