// The data model's media service. Clients ask it for page sizes, forms and
// trays; it forwards each question to the application feature services the
// plug-in handed the data model, which own the dictionaries and the tray
// handler. As a data source it declares the media capabilities and defaults
// every model has; as an observer it keeps the effective media type in step
// with the media attributes. It also offers custom-size checks and the
// automatic scale.
//
// Forwarders whose result without application feature services is not
// defined throw ExceptionInvalidArgumentNullPointer when there are none.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "complugins/featureservices/applicationfeatureservicesbase.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/handlers/standarddatasource.h"

class DataModelFeatureServices;
class FeatureChangeObserverManager;
class OptionFeatureRef;
class ProductStringLoader;

class MediaHandler : public StandardDataSource {
public:
    // Nothing is owned; the application's services may be null.
    MediaHandler(ProductStringLoader& productStrings, DataModelFeatureServices& dataModelServices,
                 FeatureChangeObserverManager& observerManager, ApplicationFeatureServicesBase* applicationServices);
    ~MediaHandler() override;

    DataModelFeatureServices& GetDataModelFeatureServices() const { return *m_pDataModelServices; }
    FeatureChangeObserverManager& GetFeatureChangeObserverManager() const { return *m_pObserverManager; }
    ProductStringLoader& GetProductStringLoader() const { return *m_pProductStrings; }
    ApplicationFeatureServicesBase* GetApplicationFeatureServicesBase() const { return m_pApplicationServices; }
    // Redirects the forwarders; the new object is not told about the model.
    void SetApplicationFeatureServicesBase(ApplicationFeatureServicesBase* applicationServices)
    {
        m_pApplicationServices = applicationServices;
    }

    // ---- Forwarded page-size and tray questions ----
    bool AnyExist(const Dimension& width, const Dimension& length) const;
    bool Exists(const ValueId& value) const;
    PageSize GetPageSize(const ValueId& value);
    std::vector<PageSize> GetPageSizes(const Dimension& width, const Dimension& length, bool supportedOnly,
                                       bool addWhenMissing);
    std::vector<PageSize> GetPageSizes(DataModelIds::PageSizeTypeEnum type);
    std::vector<PageSize> GetPageSizes(int msPaperId, bool flag);
    std::vector<PageSize> GetPageSizes(const CXString& name);
    PageSize GetBestMatchPageSize(const Dimension& width, const Dimension& length, ValueId mediaType, bool flag,
                                  const std::vector<PageSize>* candidates);
    PageSize AddNewMsForm(const Dimension& width, const Dimension& length, const ValueId& value, bool msCustom,
                          int msFormId, const CXString& name);
    void GetDefaultMargins(Dimension& margin1, Dimension& margin2, Dimension& margin3, Dimension& margin4) const;
    void SetDefaultMargins(const Dimension& margin1, const Dimension& margin2, const Dimension& margin3,
                           const Dimension& margin4);
    CXString GetTrayName(const ValueId& tray, bool flag);
    CXString GetTrayName(std::uint32_t msBinId);
    std::uint32_t GetMsTrayId(const ValueId& tray, bool flag);
    ValueId GetTrayValueId(std::uint32_t msBinId);
    void SetMsTrayId(const ValueId& tray, std::uint32_t msBinId, const CXString& name);
    bool IsTraySupported(const ValueId& tray);
    bool IsTraySupported(std::uint32_t msBinId);
    // These answer without application feature services too.
    DataModelIds::tagValueEnum GetTrayEnum(std::uint32_t msBinId);
    DataModelIds::tagValueEnum GetTrayMediaType(const ValueId& tray);
    bool IsTrayMediaType(const ValueId& tray);
    bool IsTrayMappingEnabled();
    void GetMappedTrays(std::vector<_tag_InputBinRec>& mappings);
    bool PersistMappedTrayInformation(const CXString& emulationName);
    bool PersistMappedTrayInformation(const CXString& emulationName, const std::vector<_tag_InputBinRec>& mappings);
    CXString GetMappingDriverEmulation();
    CXString GetMappingEntriesDebug(std::uint32_t msBinId);
    void ClearCaches();
    void ClearPageSizeData();
    void ClearResolutionMapping();
    void ClearTrayMappings();

    // True until population has found the attribute among the device's
    // media types.
    bool IsWeightIndependentFromMediaType() const { return !m_bWeightFollowsMediaType; }
    bool IsDrilledIndependentFromMediaType() const { return !m_bDrillingFollowsMediaType; }
    bool IsCoatingIndependentFromMediaType() const { return !m_bCoatingFollowsMediaType; }

    // ---- Data source ----
    void RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces) override;
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override;
    void RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces) override;
    void UpdateCurrentSettings(FeatureServices& services) override;
    void UnregisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces) override;
    bool ExportSettings(AttributeBytesNameSpacesId& nameSpaces, AttributeBytesRawList& list) override;

    // ---- Observer: the effective media type rule ----
    void ProcessNotification(const INotification& notification, std::uint32_t priority) override;

    // Sets both size options to the application's size and stops honouring
    // the last output size; nothing before the current settings exist.
    void ResetOutputSizeToMatchApplicationSize();

    // ---- Custom-size checks and automatic scale (populated model) ----
    // Whether the custom width and length of the context fit the media-size
    // ranges upright or turned; values just outside a bound are moved onto it.
    bool IsCustomSizeValid(const SettingIdentifier& context);
    bool IsMediaSizeInRange(const ValueId& value);
    // May flag the old name's size for deletion.
    bool DoesCustomSizeNameAlreadyExist(CXString newName, CXString oldName);
    void NormalizeDimensionFeatureIfOutOfRange(const SettingIdentifier& setting);
    // The output size over the application's size, in percent.
    int CalculateAutoScale() const;
    void DefaultCustomSizeUnitsChanged(const ValueId& units) const;
    void StreamlineNamedPaperImport(bool printerList);

private:
    // The application feature services, or a defined exception naming method.
    ApplicationFeatureServicesBase& RequiredServices(const char* method) const;
    FeatureServices& RequiredFeatureServices(const char* method) const;
    ICapabilitiesIntegrator& RequiredCapabilities(const char* method) const;

    void DeclareMediaCapabilities(SourceDataIntegratorInterfaces& integrator);
    void SetMediaDefaults(SourceDataIntegratorInterfaces& integrator);
    void DecideWhichAttributesFollowMediaType(FeatureServices& services);

    // The effective media type rule for one changed attribute: changed
    // holds the bundle's changes, pending those not yet handled.
    struct MediaAttributes;
    void RunAttributeRule(const SettingIdentifier& setting, const std::set<SettingIdentifier>& changed,
                          std::set<SettingIdentifier>& pending);
    void DeriveEffectiveMediaType(FeatureServices& services, MediaAttributes& attributes,
                                  OptionFeatureRef& effectiveType);
    void DeriveMediaAttributes(MediaAttributes& attributes, OptionFeatureRef& effectiveType);

    DataModelFeatureServices* m_pDataModelServices;
    FeatureChangeObserverManager* m_pObserverManager;
    DataModelObserverInterfaces* m_pObserverInterfaces = nullptr;
    ApplicationFeatureServicesBase* m_pApplicationServices;
    ProductStringLoader* m_pProductStrings;
    bool m_bWeightFollowsMediaType = false;
    bool m_bDrillingFollowsMediaType = false;
    bool m_bPrePrintingFollowsMediaType = false;
    bool m_bRecyclingFollowsMediaType = false;
    bool m_bCoatingFollowsMediaType = false;
    bool m_bToothFollowsMediaType = false;
    bool m_bFirstSynchronisationPending = true;
};
