// Rule handler of the toner saver.
// So far it has the shape every source of the data model shares and no
// rules of its own.
#pragma once

#include "datamodel/attributes/datamodelids.h"
#include "datamodel/handlers/standarddatasource.h"

class ProductData;

class TonerSaverHandler : public StandardDataSource {
public:
    // The product data is not owned and may be null.
    explicit TonerSaverHandler(ProductData* productData);
    ~TonerSaverHandler() override;

    ProductData* GetProductData() const { return m_pProductData; }
    // The value remembered between changes; "unspecified" at first.
    DataModelIds::tagValueEnum GetRememberedValue() const { return m_eRememberedValue; }

private:
    ProductData* m_pProductData;
    DataModelIds::tagValueEnum m_eRememberedValue = DataModelIds::VALUE_ENUM_UNSPECIFIED;
};
