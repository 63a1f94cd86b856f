// Rule handler of the job type and the settings that follow it.
// So far it has the shape every source of the data model shares and no
// rules of its own.
#pragma once

#include "datamodel/handlers/standarddatasource.h"

class JobTypeHandler : public StandardDataSource {
public:
    JobTypeHandler();
    ~JobTypeHandler() override;
};
