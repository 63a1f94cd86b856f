#include "datamodel/handlers/installableoptionscapabilityhandler.h"

InstallableOptionsCapabilityHandler::InstallableOptionsCapabilityHandler() = default;

InstallableOptionsCapabilityHandler::~InstallableOptionsCapabilityHandler() = default;
