// Rule handler of the user's custom media types.
// So far it has the shape every source of the data model shares and no
// rules of its own.
#pragma once

#include "datamodel/handlers/standarddatasource.h"

class CustomMediaTypesHandler : public StandardDataSource {
public:
    CustomMediaTypesHandler();
    ~CustomMediaTypesHandler() override;
};
