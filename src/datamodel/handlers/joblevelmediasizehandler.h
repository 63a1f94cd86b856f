// Rule handler of the job-level media size.
// So far it has the shape every source of the data model shares and no
// rules of its own.
#pragma once

#include "datamodel/handlers/standarddatasource.h"

class JobLevelMediaSizeHandler : public StandardDataSource {
public:
    JobLevelMediaSizeHandler();
    ~JobLevelMediaSizeHandler() override;
};
