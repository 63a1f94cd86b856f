#include "datamodel/handlers/mediasizerangeconditionhandler.h"

MediaSizeRangeConditionHandler::MediaSizeRangeConditionHandler(ApplicationFeatureServicesBase* applicationServices)
    : m_pApplicationServices(applicationServices)
{
}

MediaSizeRangeConditionHandler::~MediaSizeRangeConditionHandler() = default;
