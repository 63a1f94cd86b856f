// Rule handler of the fit-to-new-size capabilities.
// So far it has the shape every source of the data model shares and no
// rules of its own.
#pragma once

#include "datamodel/handlers/standarddatasource.h"

class FitToNewSizeCapabilitiesHandler : public StandardDataSource {
public:
    FitToNewSizeCapabilitiesHandler();
    ~FitToNewSizeCapabilitiesHandler() override;
};
