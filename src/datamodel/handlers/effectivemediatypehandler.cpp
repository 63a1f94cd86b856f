#include "datamodel/handlers/effectivemediatypehandler.h"

EffectiveMediaTypeHandler::EffectiveMediaTypeHandler() = default;

EffectiveMediaTypeHandler::~EffectiveMediaTypeHandler() = default;
