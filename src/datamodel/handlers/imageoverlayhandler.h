// Rule handler of the image overlay settings.
// So far it has the shape every source of the data model shares and no
// rules of its own.
#pragma once

#include "datamodel/handlers/standarddatasource.h"

class ImageOverlayHandler : public StandardDataSource {
public:
    ImageOverlayHandler();
    ~ImageOverlayHandler() override;
};
