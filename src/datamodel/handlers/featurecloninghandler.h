// Rule handler of the capabilities cloned between contexts.
// So far it has the shape every source of the data model shares and no
// rules of its own.
#pragma once

#include "datamodel/handlers/standarddatasource.h"

class FeatureCloningHandler : public StandardDataSource {
public:
    FeatureCloningHandler();
    ~FeatureCloningHandler() override;
};
