// Rule handler of the capabilities of the effective media collection.
// So far it has the shape every source of the data model shares and no
// rules of its own.
#pragma once

#include "datamodel/handlers/standarddatasource.h"

class EffectiveCapabilitiesHandler : public StandardDataSource {
public:
    EffectiveCapabilitiesHandler();
    ~EffectiveCapabilitiesHandler() override;
};
