// Rule handler of the defaults that depend on the installed model.
// So far it has the shape every source of the data model shares and no
// rules of its own.
#pragma once

#include "datamodel/handlers/standarddatasource.h"

class ProductData;

class TintblocDefaultCorvaneModelHandler : public StandardDataSource {
public:
    // The product data is not owned and may be null.
    explicit TintblocDefaultCorvaneModelHandler(ProductData* productData);
    ~TintblocDefaultCorvaneModelHandler() override;

    ProductData* GetProductData() const { return m_pProductData; }

private:
    ProductData* m_pProductData;
};
