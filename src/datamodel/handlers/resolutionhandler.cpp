#include "datamodel/handlers/resolutionhandler.h"

ResolutionHandler::ResolutionHandler() = default;

ResolutionHandler::~ResolutionHandler() = default;
