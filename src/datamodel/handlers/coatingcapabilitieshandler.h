// Rule handler of the coating capabilities.
// So far it has the shape every source of the data model shares and no
// rules of its own.
#pragma once

#include "datamodel/handlers/standarddatasource.h"

class CoatingCapabilitiesHandler : public StandardDataSource {
public:
    CoatingCapabilitiesHandler();
    ~CoatingCapabilitiesHandler() override;
};
