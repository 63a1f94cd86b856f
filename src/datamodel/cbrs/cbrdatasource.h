// The data source of the device's context-based restrictions.
// So far it has the shape every source of the data model shares and no
// rules of its own.
#pragma once

#include "datamodel/handlers/standarddatasource.h"

class CbrDataSource : public StandardDataSource {
public:
    CbrDataSource();
    ~CbrDataSource() override;
};
