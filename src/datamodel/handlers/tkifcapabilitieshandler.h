// Writes, while the data model integrates its source data, the
// supported-features capabilities of "tkdv-print-tkif": which job-level
// features the TKIF job ticket may carry, and which members of "media-col",
// as the kind of ticket that the product data names. It observes nothing.
#pragma once

#include "datamodel/handlers/standarddatasource.h"

class ProductData;

class TkifCapabilitiesHandler : public StandardDataSource {
public:
    // The product data is not owned and may be null (then nothing is added).
    explicit TkifCapabilitiesHandler(ProductData* productData);
    ~TkifCapabilitiesHandler() override;

    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override;

    ProductData* GetProductData() const { return m_pProductData; }

private:
    void AddSupportForPrintTkifAllFeatures();
    void AddSupportForPrintTkptInsertAndExceptionFeatures();
    void AddSupportForPrintTkptSpecialPagesFeatures();
    void AddSupportForPrintTkptSpecialPagesAndJobOrderCountFeatures();
    void AddSupportForPrintTkptInsertExceptionAndJobOrderCountFeatures();
    void AddSupportForPrintTkptSpecialPagesAndAccount();

    ProductData* m_pProductData;
};
