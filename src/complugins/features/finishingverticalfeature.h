// The device's stapling ability in the data model: the private feature
// "tkdv-device-staple" ("stapling-capable" or "not-stapling-capable"),
// kept in line with the installed output delivery unit whenever the unit,
// the finishings or the universal-driver model change. A change of the unit
// also takes the finishing "110" out of the current finishings when the
// unit cannot do it and no booklet module is installed.
//
// It also offers the driver's stapling features for the installed unit and
// keeps them and the finishings in step (FinishingStaplingFeatures). Once
// the model's current settings are in place it decides "tkdv-device-staple"
// from the unit installed from the start, which no change announces.
//
// On the universal driver's family models the device staples only where a
// product of its own serves the model: the universal driver's own product
// (no product id, "UNIV" or one of ProductIdLists::kUniversalDriver) is a
// model of no device, while a product that serves its family's model
// prints to the device it describes, whose installed unit is known.
//
// The printer and the product whose finisher database is asked are the
// owner's to give; made without them the object has an invalid printer
// handle and empty product data (the built-in finisher description). The
// universal driver's own product id, for which "110" is never removed, is
// configuration: the product id list ProductIdLists::kUniversalDriver.
#pragma once

#include <cstdint>

#include "complugins/features/finishingstaplingfeatures.h"
#include "datamodel/attributes/datamodelids.h"
#include "toolbelt/datasource.h"
#include "toolbelt/iobserver.h"
#include "toolbelt/productdata.h"
#include "win/windows.h"

class FeatureServices;
class ListOfFeaturesRef;
class SourceDataIntegratorInterfaces;

class FinishingVerticalFeature : public IObserver, public DataSource {
public:
    FinishingVerticalFeature();
    FinishingVerticalFeature(HANDLE printer, const ProductData& productData);
    ~FinishingVerticalFeature() override;
    FinishingVerticalFeature(const FinishingVerticalFeature&) = delete;
    FinishingVerticalFeature& operator=(const FinishingVerticalFeature&) = delete;

    // ---- Observer ----
    void ProcessNotification(const INotification& notification, std::uint32_t deliveryNumber) override;

    // ---- Data source ----
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override;
    void RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces) override;
    void UpdateCurrentSettings(FeatureServices& services) override;
    void UnregisterForCurrentSettingsChanges(DataModelObserverInterfaces& /*observerInterfaces*/) override {}
    bool ExportSettings(AttributeBytesNameSpacesId& /*nameSpace*/, AttributeBytesRawList& /*list*/) override
    {
        return false;
    }
    using DataSource::Dump;
    using IObserver::Dump;

    // The printer and a copy of its product data, as the constructor keeps
    // them; the owner hands them again whenever it wires its features.
    void SetPrinterContext(HANDLE printer, const ProductData& productData)
    {
        m_hPrinter = printer;
        m_productData = productData;
    }
    HANDLE GetPrinterHandle() const { return m_hPrinter; }
    const ProductData& GetProductData() const { return m_productData; }

    // Sets "tkdv-device-staple" in the settings from the installed finisher.
    void UpdateStapleCapability(const ListOfFeaturesRef& currentSettings);
    // Whether the value of "installable-output-delivery-unit-actual" is a
    // finisher that staples: one of the finishers that always do, or the
    // generic "installed" when the model offers a stapling finishing (false
    // before the model is built); false for every other value.
    bool IsFinishingValueSupported(DataModelIds::tagValueEnum finisher) const;
    // Removes every "110" of the current finishings when the installed
    // finisher lacks it and no booklet module is installed.
    void RemoveUnsupportedFinishing();

    // The finishings values that count as stapling for the generic finisher
    // "installed", and the finishers that always staple.
    static bool IsStaplingFinishing(DataModelIds::tagValueEnum finishing);
    static bool IsAlwaysStaplingFinisher(DataModelIds::tagValueEnum finisher);

private:
    bool IsProductWithoutFinishingRemoval(const DataModelIds::tagValueEnum universalModel) const;
    // The product data is the universal driver's own, which describes no device.
    bool IsUniversalDriverProduct() const;

    HANDLE m_hPrinter;
    FeatureServices* m_pFeatureServices = nullptr;
    SourceDataIntegratorInterfaces* m_pIntegrator = nullptr;
    ProductData m_productData;
    FinishingStaplingFeatures m_stapling;
};
