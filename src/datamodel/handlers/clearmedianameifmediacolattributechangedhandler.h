// Rule handler of the media name when a media attribute changes.
// So far it has the shape every source of the data model shares and no
// rules of its own.
#pragma once

#include "datamodel/handlers/standarddatasource.h"

class ClearMediaNameIfMediaColAttributeChangedHandler : public StandardDataSource {
public:
    ClearMediaNameIfMediaColAttributeChangedHandler();
    ~ClearMediaNameIfMediaColAttributeChangedHandler() override;
};
