// The data source of the special pages (covers, exceptions and inserts).
// So far it has the shape every source of the data model shares and no
// rules of its own.
#pragma once

#include "datamodel/handlers/standarddatasource.h"

class ProductData;

class SpecialPagesDataSource : public StandardDataSource {
public:
    SpecialPagesDataSource();
    ~SpecialPagesDataSource() override;

    // The data model hands the product's data over once integration is
    // done; not owned, null until then.
    void SetProductData(ProductData* productData) { m_pProductData = productData; }
    ProductData* GetProductData() const { return m_pProductData; }

private:
    ProductData* m_pProductData = nullptr;
};
