// Rule handler of the resolution settings.
// So far it has the shape every source of the data model shares and no
// rules of its own.
#pragma once

#include "datamodel/handlers/standarddatasource.h"

class ResolutionHandler : public StandardDataSource {
public:
    ResolutionHandler();
    ~ResolutionHandler() override;
};
