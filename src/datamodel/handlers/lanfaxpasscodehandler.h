// Rule handler of the LAN-fax passcode option. For the models on its product
// list it sets the default of "tkdv-ui-installable-fax-passcode" from the
// device: when that default first changes it asks the device whether LAN-fax
// jobs need a passcode (a device that is not ready, or does not answer in
// time, needs none), writes the answer and stops listening.
#pragma once

#include <cstdint>

#include "datamodel/handlers/standarddatasource.h"

class ListOfFeaturesRef;
class ProductData;

class LanFaxPasscodeHandler : public StandardDataSource {
public:
    // The product data is not owned and may be null.
    explicit LanFaxPasscodeHandler(ProductData* productData);
    ~LanFaxPasscodeHandler() override;

    ProductData* GetProductData() const { return m_pProductData; }

    // Models whose passcode default is asked of the device, by product unique id.
    static bool IsProductOnList(const CXString& productUniqueId);

    void RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces) override;
    void ProcessNotification(const INotification& notification, std::uint32_t deliveryNumber) override;
    void UnRegisterForCurrentSettingsChanges() {}

private:
    void SetLanFaxPassCodeState(ListOfFeaturesRef defaults);

    DataModelObserverInterfaces* m_pObserverInterfaces = nullptr;
    ProductData* m_pProductData;
    bool m_bRegistered = false;
};
