// Rule handler of the capabilities that installed options change.
// So far it has the shape every source of the data model shares and no
// rules of its own.
#pragma once

#include "datamodel/handlers/standarddatasource.h"

class InstallableOptionsCapabilityHandler : public StandardDataSource {
public:
    InstallableOptionsCapabilityHandler();
    ~InstallableOptionsCapabilityHandler() override;
};
