#include "datamodel/handlers/medianamechangedsettingshandler.h"

MediaNameChangedSettingsHandler::MediaNameChangedSettingsHandler() = default;

MediaNameChangedSettingsHandler::~MediaNameChangedSettingsHandler() = default;
