// The DEVMODE value mapper as a data source and observer of a data model.
// While the model is populated it declares the MS features supported and
// required, gives them their options and defaults, brings the DEVMODE's
// paper and bin into line with the printer and adds the booklet and
// negative-image constraint; afterwards it puts the DEVMODE's values into
// the current settings (slot 15) and writes them back (slots 13 and 14).
#pragma once

#include <cstdint>
#include <memory>

#include "complugins/devmode/msdevmodevaluemapper.h"
#include "toolbelt/datasource.h"
#include "toolbelt/iobserver.h"
#include "win/windows.h"

class ICapabilitiesIntegrator;
struct IPrintCoreHelper;
class ListOfFeaturesRef;
class MediaHandler;

class MsFeatureManager : public MsDevmodeValueMapper, public DataSource, public IObserver {
public:
    // Which MS features slot 15 puts into the model: all, or (kLoadBasics)
    // orientation, scale, resolution and the paper only.
    static constexpr std::int32_t kLoadBasics = 1;

    // Takes the layer. Without services the manager makes its own for the
    // printer and the XDevmode's DEVMODE.
    MsFeatureManager(HANDLE printer, std::unique_ptr<MsDevmodeBase> layer, XDevmode* devmode,
                     ApplicationFeatureServices* services);
    ~MsFeatureManager() override;

    // Slot 15: the DEVMODE's values into the current settings, in one mass set.
    virtual void SetCurrentMsPublicAndPrivateDmSettingsInDataModel(FeatureServices& services, std::int32_t mode);

    // ---- Data source ----
    void RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces) override;
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override;
    void RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces) override;
    // Keeps the feature services.
    void UpdateCurrentSettings(FeatureServices& services) override;
    void UnregisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces) override;
    bool ExportSettings(AttributeBytesNameSpacesId& nameSpace, AttributeBytesRawList& list) override;
    void Dump() const override {}

    // ---- Observer: the copies range and the DEVMODE's tray ----
    void ProcessNotification(const INotification& notification, std::uint32_t deliveryNumber) override;
    using IObserver::Dump;

    // ---- Steps of population and loading ----
    void AddMsFeatureCapabilities(ICapabilitiesIntegrator& capabilities);
    void AddMsOptionCapabilities(ICapabilitiesIntegrator& capabilities);
    // "tkdv-ms-copies" from the copies' range (at most 9999; without one,
    // 1 to the core driver's kCoreDriverMaxCopies), "tkdv-ms-scale" 10 to 400.
    void AddMsCopiesAndScaleRanges(ICapabilitiesIntegrator& capabilities);
    void SetMsFeatureDefaults(SourceDataIntegratorInterfaces& integrator);
    void AddBookletNegativeImageConstraint(SourceDataIntegratorInterfaces& integrator);
    // The DEVMODE's paper into the settings (current or default): the page
    // size that its paper number, form name or dimensions name best.
    void SetMediaSizeFromMsPaperFields(const ListOfFeaturesRef& settings, MediaHandler& media);
    // The tray of the DEVMODE's bin into "media-col"/"input-tray".
    void SetInputTrayFromMsDefaultSource(FeatureServices& services);

    ApplicationFeatureServices* GetServicesInUse() const { return m_pServicesInUse; }
    // The integrator of the model being populated; null outside a population.
    SourceDataIntegratorInterfaces* GetSourceDataIntegratorInterfaces() const { return m_pIntegrator; }

    // How the property sheets over the DEVMODE ended (the button code: 0
    // OK, 1 Apply, 2 Cancel); the workflow sets it, -1 until then.
    std::int32_t m_iSheetResult = -1;

private:
    SourceDataIntegratorInterfaces* m_pIntegrator = nullptr;
    FeatureServices* m_pFeatureServices = nullptr;
    std::unique_ptr<MsDevmodeBase> m_pOwnedLayer;
    std::unique_ptr<ApplicationFeatureServices> m_pOwnedServices;
    ApplicationFeatureServices* m_pServicesInUse = nullptr;
};

// Makes the manager over the XDevmode's DEVMODE, with the core driver's
// helper interface when there is one and directly otherwise; a manager
// already in the holder is replaced.
void CreateMsFeatureManager(std::unique_ptr<MsFeatureManager>& holder, HANDLE printer, XDevmode* devmode,
                            std::int32_t usageCode, IPrintCoreHelper* coreHelper,
                            ApplicationFeatureServices* services);
