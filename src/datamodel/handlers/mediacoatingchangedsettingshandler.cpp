#include "datamodel/handlers/mediacoatingchangedsettingshandler.h"

MediaCoatingChangedSettingsHandler::MediaCoatingChangedSettingsHandler() = default;

MediaCoatingChangedSettingsHandler::~MediaCoatingChangedSettingsHandler() = default;
