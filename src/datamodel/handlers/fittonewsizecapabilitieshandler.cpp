#include "datamodel/handlers/fittonewsizecapabilitieshandler.h"

FitToNewSizeCapabilitiesHandler::FitToNewSizeCapabilitiesHandler() = default;

FitToNewSizeCapabilitiesHandler::~FitToNewSizeCapabilitiesHandler() = default;
