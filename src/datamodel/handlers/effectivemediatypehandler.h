// Rule handler of the effective media type.
// So far it has the shape every source of the data model shares and no
// rules of its own.
#pragma once

#include "datamodel/handlers/standarddatasource.h"

class EffectiveMediaTypeHandler : public StandardDataSource {
public:
    EffectiveMediaTypeHandler();
    ~EffectiveMediaTypeHandler() override;
};
