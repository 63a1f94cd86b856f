#include "datamodel/handlers/userdefinablefeatureschangedhandler.h"

UserDefinableFeaturesChangedHandler::UserDefinableFeaturesChangedHandler() = default;

UserDefinableFeaturesChangedHandler::~UserDefinableFeaturesChangedHandler() = default;
