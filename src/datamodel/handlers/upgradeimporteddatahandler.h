// Rule handler that brings settings imported from older drivers up to date.
// So far it has the shape every source of the data model shares and no
// rules of its own.
#pragma once

#include "datamodel/handlers/standarddatasource.h"

class UpgradeImportedDataHandler : public StandardDataSource {
public:
    UpgradeImportedDataHandler();
    ~UpgradeImportedDataHandler() override;
};
