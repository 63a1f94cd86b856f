#include "datamodel/handlers/medianamecapabilitieshandler.h"

MediaNameCapabilitiesHandler::MediaNameCapabilitiesHandler() = default;

MediaNameCapabilitiesHandler::~MediaNameCapabilitiesHandler() = default;
