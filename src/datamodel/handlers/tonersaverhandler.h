// Rule handler of the toner saver on products whose driver halftones PCL5
// itself: while the job's language is PCL5, "toner-saver" decides three of
// the core driver's rendering options (raster graphics, no TrueType
// download and print optimisation off when saving). Other products leave
// the handler inert.
#pragma once

#include <cstdint>

#include "datamodel/attributes/datamodelids.h"
#include "datamodel/handlers/standarddatasource.h"

class ProductData;

class TonerSaverHandler : public StandardDataSource {
public:
    // The product data is not owned and may be null.
    explicit TonerSaverHandler(ProductData* productData);
    ~TonerSaverHandler() override;

    ProductData* GetProductData() const { return m_pProductData; }
    // The job's language as first read specified; "unspecified" until then.
    DataModelIds::tagValueEnum GetRememberedValue() const { return m_eRememberedValue; }

    // Current "toner-saver" changes, when the product halftones PCL5.
    void RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces) override;
    void ProcessNotification(const INotification& notification, std::uint32_t deliveryNumber) override;

private:
    bool SupportsCustomHalftoning() const;
    void ApplyTonerSaver();

    ProductData* m_pProductData;
    DataModelIds::tagValueEnum m_eRememberedValue = DataModelIds::VALUE_ENUM_UNSPECIFIED;
};
