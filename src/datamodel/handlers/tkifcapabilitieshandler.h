// Rule handler of the capabilities of the TKIF job ticket.
// So far it has the shape every source of the data model shares and no
// rules of its own.
#pragma once

#include "datamodel/handlers/standarddatasource.h"

class ProductData;

class TkifCapabilitiesHandler : public StandardDataSource {
public:
    // The product data is not owned and may be null.
    explicit TkifCapabilitiesHandler(ProductData* productData);
    ~TkifCapabilitiesHandler() override;

    ProductData* GetProductData() const { return m_pProductData; }

private:
    ProductData* m_pProductData;
};
