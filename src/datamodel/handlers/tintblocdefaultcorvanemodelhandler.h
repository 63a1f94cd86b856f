// Rule handler of the installable-option defaults of three models: when the
// default of the fitted printer module is first set while the source data
// are integrated, it writes the module (and, for two of the models, the
// high-capacity tray set) the model comes with, then stops listening.
#pragma once

#include <cstdint>

#include "datamodel/handlers/standarddatasource.h"

class ListOfFeaturesRef;
class ProductData;

class TintblocDefaultCorvaneModelHandler : public StandardDataSource {
public:
    // The model names the handler knows: the family's base name, found at
    // kFamilyBaseNamePosition in the names of models A and B.
    static constexpr const char* kFamilyBaseName = "Corvane CX7500";
    static constexpr int kFamilyBaseNamePosition = 6;
    static constexpr const char* kModelA = "Tavik Corvane CX7500S";
    static constexpr const char* kModelB = "Tavik Corvane CX7500SF";
    static constexpr const char* kModelC = "Harwell M415";

    // The product data is not owned and may be null.
    explicit TintblocDefaultCorvaneModelHandler(ProductData* productData);
    ~TintblocDefaultCorvaneModelHandler() override;

    ProductData* GetProductData() const { return m_pProductData; }

    void RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces) override;
    void ProcessNotification(const INotification& notification, std::uint32_t deliveryNumber) override;

private:
    void SetDefaultCorvaneModule(ListOfFeaturesRef defaults);

    ProductData* m_pProductData;
    DataModelObserverInterfaces* m_pObserverInterfaces = nullptr;
    bool m_bRegistered = false;
};
