#include "datamodel/handlers/coatingcapabilitieshandler.h"

CoatingCapabilitiesHandler::CoatingCapabilitiesHandler() = default;

CoatingCapabilitiesHandler::~CoatingCapabilitiesHandler() = default;
