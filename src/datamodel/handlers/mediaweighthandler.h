// Rule handler of the media weight settings.
// So far it has the shape every source of the data model shares and no
// rules of its own.
#pragma once

#include "datamodel/handlers/standarddatasource.h"

class ProductStringLoader;

class MediaWeightHandler : public StandardDataSource {
public:
    // The loader is not owned.
    explicit MediaWeightHandler(ProductStringLoader& productStrings);
    ~MediaWeightHandler() override;

    ProductStringLoader& GetProductStringLoader() const { return *m_pProductStrings; }

private:
    ProductStringLoader* m_pProductStrings;
};
