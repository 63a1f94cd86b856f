// Rule handler of the coating settings.
// So far it has the shape every source of the data model shares and no
// rules of its own.
#pragma once

#include "datamodel/handlers/standarddatasource.h"

class MediaCoatingChangedSettingsHandler : public StandardDataSource {
public:
    MediaCoatingChangedSettingsHandler();
    ~MediaCoatingChangedSettingsHandler() override;
};
