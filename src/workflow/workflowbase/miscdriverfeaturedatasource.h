// The driver-side features that no other data source owns, added to every
// data model the workflow builds: fit-to-page scaling, access and
// verification, colour output correction and black configuration, the
// image-shift units and options, the form image-shift units, separator
// sheets, the black-and-white synchronisation between application and
// driver, and the copies and collation choices for a device whose copies or
// collation the DEVMODE cannot carry. Each feature is declared under
// "tkdv-job" with its options and a default; the colour correction, copies
// and collation choices are worked out again whenever the capabilities they
// depend on change.
//
// The colour models that keep their own black-and-white handling are
// configuration: the product id list ProductIdLists::kNoBlackAndWhiteSync
// (empty unless an administrator fills it).
#pragma once

#include <cstdint>

#include "toolbelt/datasource.h"
#include "toolbelt/iobserver.h"

class DataModelObserverInterfaces;
class FeatureServices;
class ProductData;
class SettingIdentifier;
class SourceDataIntegratorInterfaces;

class MiscDriverFeatureDataSource : public IObserver, public DataSource {
public:
    // The workflow's product data, which outlive the object; its printer
    // gives the driver's page-description languages.
    explicit MiscDriverFeatureDataSource(const ProductData& productData);
    ~MiscDriverFeatureDataSource() override;
    MiscDriverFeatureDataSource(const MiscDriverFeatureDataSource&) = delete;
    MiscDriverFeatureDataSource& operator=(const MiscDriverFeatureDataSource&) = delete;

    // ---- Observer ----
    // Capability changes of the copies, the collation and the colour
    // adjustments.
    void ProcessNotification(const INotification& notification, std::uint32_t deliveryNumber) override;

    // ---- Data source ----
    void RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces) override;
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override;
    void UpdateCurrentSettings(FeatureServices& services) override;
    using DataSource::Dump;
    using IObserver::Dump;

private:
    void IntegrateFitToPage();
    void IntegrateAccessAndVerification();
    // initial: the first call, while the model is integrated.
    void IntegrateColorOutputCorrection(bool initial);
    void IntegrateBlackConfiguration();
    void IntegrateImageShift(const SettingIdentifier& setting, bool withShiftOptions);
    void IntegrateFormImageShiftUnits();
    void IntegrateTransparencySeparators();
    void IntegrateSeparators();
    void IntegrateBlackAndWhiteSync();
    void UpdateCopiesSelection();
    void UpdateCollationSelection();
    // Whether the integrator's capabilities support the setting.
    bool IsSupported(const SettingIdentifier& setting) const;

    const ProductData& m_productData;
    FeatureServices* m_pFeatureServices = nullptr;
    SourceDataIntegratorInterfaces* m_pIntegrator = nullptr;
    DataModelObserverInterfaces* m_pRegistrar = nullptr;
};
