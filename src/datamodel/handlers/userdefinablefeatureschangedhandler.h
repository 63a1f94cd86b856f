// Rule handler of the features that take user-defined values.
// So far it has the shape every source of the data model shares and no
// rules of its own.
#pragma once

#include "datamodel/handlers/standarddatasource.h"

class UserDefinableFeaturesChangedHandler : public StandardDataSource {
public:
    UserDefinableFeaturesChangedHandler();
    ~UserDefinableFeaturesChangedHandler() override;
};
