// Rule handler of the finisher profile settings.
// So far it has the shape every source of the data model shares and no
// rules of its own.
#pragma once

#include "datamodel/handlers/standarddatasource.h"

class DFAFinisherProfileHandler : public StandardDataSource {
public:
    DFAFinisherProfileHandler();
    ~DFAFinisherProfileHandler() override;
};
