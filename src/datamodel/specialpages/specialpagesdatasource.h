// The data source through which special pages take part in building and
// running a data model. When exception pages, inserted sheets or covers
// become supported it adds the capabilities and defaults they need besides
// the product's (summary flags, the insert page entries, the cover option
// and the covers' custom sizes); it keeps the summary flags equal to the
// lists of the current settings, ties the lists to the productivity pack on
// one product, and merges the duplicate items of lists imported from older
// drivers.
#pragma once

#include <cstdint>

#include "datamodel/handlers/standarddatasource.h"

class ProductData;
class SettingIdentifier;
class SettingsInstanceId;

class SpecialPagesDataSource : public StandardDataSource {
public:
    SpecialPagesDataSource();
    ~SpecialPagesDataSource() override;

    // For support changes of the lists and covers, and for imports into the
    // defaults, for the data model's life.
    void RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces) override;
    void SaveSourceDataIntegratorInterfacesReferenceForUpgradeHandling(
        SourceDataIntegratorInterfaces& integrator) override;
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override;
    // The registrations stay.
    void UnregisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces) override;
    // The lists' support registrations give way to value changes and
    // imports in the current settings.
    void RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces) override;
    void SaveFeatureServicesReferenceForUpgradeHandling(FeatureServices& services) override;
    // Brings the flags of the supported lists in step.
    void UpdateCurrentSettings(FeatureServices& services) override;
    bool ExportSettings(AttributeBytesNameSpacesId& nameSpace, AttributeBytesRawList& list) override;
    void ProcessNotification(const INotification& notification, std::uint32_t deliveryNumber) override;

    // The data model hands the product's data over once integration is
    // done; not owned, null until then.
    void SetProductData(ProductData* productData) { m_pProductData = productData; }
    ProductData* GetProductData() const { return m_pProductData; }

    bool AreExceptionsSupported() const { return m_bExceptionsSupported; }
    bool AreInsertsSupported() const { return m_bInsertsSupported; }

private:
    bool IsSupported(const SettingIdentifier& setting) const;
    void SetUpCapabilities(const SettingIdentifier& setting);
    void SetUpInsertPageEntries();
    void SetUpCoverCapabilities();
    // Makes the list's flag say whether the list holds an item.
    void SynchroniseFlag(const SettingIdentifier& list, const SettingIdentifier& flag, bool inserts);
    // Merges the duplicates of an imported list unless the data is known to
    // be new enough.
    void UpgradeImportedList(const SettingsInstanceId& instance, const SettingIdentifier& setting);

    SourceDataIntegratorInterfaces* m_pIntegrator = nullptr;
    FeatureServices* m_pServices = nullptr;
    ProductData* m_pProductData = nullptr;
    bool m_bExceptionsSupported = false;
    bool m_bInsertsSupported = false;
};
