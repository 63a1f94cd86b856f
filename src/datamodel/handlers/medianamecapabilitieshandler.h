// Rule handler of the capabilities of the media names.
// So far it has the shape every source of the data model shares and no
// rules of its own.
#pragma once

#include "datamodel/handlers/standarddatasource.h"

class MediaNameCapabilitiesHandler : public StandardDataSource {
public:
    MediaNameCapabilitiesHandler();
    ~MediaNameCapabilitiesHandler() override;
};
