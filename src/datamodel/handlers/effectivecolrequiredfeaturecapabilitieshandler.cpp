#include "datamodel/handlers/effectivecolrequiredfeaturecapabilitieshandler.h"

EffectiveColRequiredFeatureCapabilitiesHandler::EffectiveColRequiredFeatureCapabilitiesHandler(ApplicationFeatureServicesBase* applicationServices)
    : m_pApplicationServices(applicationServices)
{
}

EffectiveColRequiredFeatureCapabilitiesHandler::~EffectiveColRequiredFeatureCapabilitiesHandler() = default;
