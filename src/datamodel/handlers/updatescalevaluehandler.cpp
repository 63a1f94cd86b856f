#include "datamodel/handlers/updatescalevaluehandler.h"

UpdateScaleValueHandler::UpdateScaleValueHandler(ApplicationFeatureServicesBase* applicationServices)
    : m_pApplicationServices(applicationServices)
{
}

UpdateScaleValueHandler::~UpdateScaleValueHandler() = default;
