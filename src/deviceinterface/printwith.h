// The data source of the jobs stored on the device.
// So far it has the shape every source of the data model shares and no
// rules of its own.
#pragma once

#include "datamodel/handlers/standarddatasource.h"

class PrintWith : public StandardDataSource {
public:
    PrintWith();
    ~PrintWith() override;
};
