// Rule handler of the settings that follow a media name.
// So far it has the shape every source of the data model shares and no
// rules of its own.
#pragma once

#include "datamodel/handlers/standarddatasource.h"

class MediaNameChangedSettingsHandler : public StandardDataSource {
public:
    MediaNameChangedSettingsHandler();
    ~MediaNameChangedSettingsHandler() override;
};
