// The advanced secure print settings of devices that hold secure jobs until
// their owner releases them: the passcode's expiry, when the device asks for
// it, and whether the device takes secure jobs only. They appear only once
// the capabilities make "job-password" supported, so a model without secure
// print never shows them; every population starts with advanced secure
// print off, whatever a stored DEVMODE held.
#pragma once

#include <cstdint>

#include "toolbelt/datasource.h"
#include "toolbelt/iobserver.h"
#include "toolbelt/productdata.h"

class FeatureServices;
class INotification;
class SourceDataIntegratorInterfaces;

class AdvSecurePrintVerticalFeature : public DataSource, public IObserver {
public:
    AdvSecurePrintVerticalFeature() = default;
    ~AdvSecurePrintVerticalFeature() override;
    AdvSecurePrintVerticalFeature(const AdvSecurePrintVerticalFeature&) = delete;
    AdvSecurePrintVerticalFeature& operator=(const AdvSecurePrintVerticalFeature&) = delete;

    void RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces) override;
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override;
    void UpdateCurrentSettings(FeatureServices& services) override;
    // Exports nothing and dumps nothing: the bases' bodies.

    void ProcessNotification(const INotification& notification, std::uint32_t deliveryNumber) override;

    // Declares the four settings under "tkdv-job" with their options and
    // defaults.
    void ApplyAdvancedSecurePrintCapabilities();

private:
    FeatureServices* m_pFeatureServices = nullptr;
    SourceDataIntegratorInterfaces* m_pSourceDataIntegrator = nullptr;
    ProductData m_productData;
};
