#include "datamodel/handlers/effectivecapabilitieshandler.h"

EffectiveCapabilitiesHandler::EffectiveCapabilitiesHandler() = default;

EffectiveCapabilitiesHandler::~EffectiveCapabilitiesHandler() = default;
