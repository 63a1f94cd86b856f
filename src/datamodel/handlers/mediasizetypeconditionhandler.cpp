#include "datamodel/handlers/mediasizetypeconditionhandler.h"

MediaSizeTypeConditionHandler::MediaSizeTypeConditionHandler(ApplicationFeatureServicesBase* applicationServices)
    : m_pApplicationServices(applicationServices)
{
}

MediaSizeTypeConditionHandler::~MediaSizeTypeConditionHandler() = default;
