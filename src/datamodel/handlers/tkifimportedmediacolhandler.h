// Rule handler of the media collections that job tickets import.
// So far it has the shape every source of the data model shares and no
// rules of its own.
#pragma once

#include "datamodel/handlers/standarddatasource.h"

class TkifImportedMediaColHandler : public StandardDataSource {
public:
    TkifImportedMediaColHandler();
    ~TkifImportedMediaColHandler() override;
};
