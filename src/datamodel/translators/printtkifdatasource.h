// The data source of the TKIF job-ticket features.
// So far it has the shape every source of the data model shares and no
// rules of its own.
#pragma once

#include "datamodel/handlers/standarddatasource.h"

class PrintTkifDataSource : public StandardDataSource {
public:
    PrintTkifDataSource();
    ~PrintTkifDataSource() override;
};
