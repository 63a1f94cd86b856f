// Rule handler of the LAN-fax passcode settings.
// So far it has the shape every source of the data model shares and no
// rules of its own.
#pragma once

#include "datamodel/handlers/standarddatasource.h"

class ProductData;

class LanFaxPasscodeHandler : public StandardDataSource {
public:
    // The product data is not owned and may be null.
    explicit LanFaxPasscodeHandler(ProductData* productData);
    ~LanFaxPasscodeHandler() override;

    ProductData* GetProductData() const { return m_pProductData; }

private:
    ProductData* m_pProductData;
};
