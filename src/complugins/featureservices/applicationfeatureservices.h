// The plug-ins' application feature services: what the data model asks of
// the plug-in side. One object serves one data model of one printer and one
// DEVMODE: it owns the two page-size dictionaries, the printer's forms
// database, the device's paper and resolution lists (read through the cached
// device capabilities), the tray handler and the private-block wrapper of
// the DEVMODE.
//
// Page-size look-ups answer from the standard dictionary when they can and
// only otherwise merge the device's paper list into the device dictionary
// and ask that one. Once the data model has bound the object, the device
// lists count as loaded and are not asked again unless a load is forced.
//
// Sources (one class, several files):
//   applicationfeatureservices.cpp          life, binding, resets, XDevmode, caches
//   applicationfeatureservicespagesizes.cpp dictionaries, look-ups, best match, custom sizes
//   applicationfeatureservicestrays.cpp     trays, tray mappings, resolutions
//
// It runs on its caller's thread and has no lock of its own.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "complugins/devicecapabilities/devicecapabilitiesrecords.h"
#include "complugins/featureservices/applicationfeatureservicesbase.h"
#include "win/devmode.h"
#include "win/windows.h"

class CForms;
class MSDeviceCapabilities;
class ProductStringLoader;

class ApplicationFeatureServices : public ApplicationFeatureServicesBase {
public:
    // Values the look-ups use.
    static constexpr std::int32_t kCustomMsPaperIdFirst = 10000;

    // Any argument may be null (the printer handle may be invalid). None is
    // owned; a DEVMODE given gets its XDevmode at once.
    ApplicationFeatureServices(ProductData* productData, ProductStringLoader* productStrings, DEVMODEW* devmode,
                               HANDLE printer, MSDeviceCapabilities* deviceCapabilities);
    ~ApplicationFeatureServices() override;

    // The owner that keeps one object for several calls points it at
    // another product, loader, DEVMODE or printer: the XDevmode over the
    // previous DEVMODE is dropped and made again over the new one on next
    // use, and everything of the previous data model is forgotten.
    void Rebind(ProductData* productData, ProductStringLoader* productStrings, DEVMODEW* devmode, HANDLE printer);

    // The device-capabilities object given, or one made (and owned) on first use.
    MSDeviceCapabilities* GetMSDeviceCapabilities();

    HANDLE GetPrinterHandle() const { return m_hPrinter; }
    DEVMODEW* GetDevmode() const { return m_pDevmode; }
    ProductStringLoader* GetProductStringLoader() const { return m_pProductStrings; }
    FeatureServices* GetFeatureServices() const { return m_pFeatureServices; }
    SourceDataIntegratorInterfaces* GetSourceDataIntegrator() const { return m_pSourceDataIntegrator; }
    DataModelFeatureServices* GetDataModelFeatureServices() const { return m_pDataModelServices; }
    const std::vector<_tag_FormsInfoRec>& GetDevicePapers() const { return m_devicePapers; }
    const std::vector<DevCapsResolutionRec>& GetDeviceResolutions() const { return m_deviceResolutions; }
    bool AreDevicePapersLoaded() const { return m_bDevicePapersLoaded; }
    bool AreDeviceResolutionsLoaded() const { return m_bDeviceResolutionsLoaded; }

    // ---- The slots ----
    void SetDataModelInterfaces(FeatureServices* featureServices, ICapabilitiesIntegrator* capabilities,
                                SourceDataIntegratorInterfaces* integrator,
                                DataModelFeatureServices* dataModelServices) override;
    PageSizeDictionary* GetDevicePageSizeDictionary(bool withProductStrings) override;
    TrayHandler* GetTrayHandler(bool recreate) override;
    bool DoesPageSizeExist(const Dimension& width, const Dimension& length) override;
    bool IsPageSizeAvailable(const ValueId& value) override;
    void GetPageSizesByName(PageSizeDictionary* dictionary, const CXString& formName,
                            std::vector<PageSize>& out) override;
    void GetPageSizesForMsPaperId(PageSizeDictionary* dictionary, std::uint32_t msPaperId, bool skipFormsDatabase,
                                  std::vector<PageSize>& out) override;
    void GetPageSizesByDimensions(PageSizeDictionary* dictionary, const Dimension& width, const Dimension& length,
                                  bool filter, bool create, std::vector<PageSize>& out) override;
    std::vector<PageSize> FindPageSizesByName(const CXString& formName) override;
    std::vector<PageSize> FindPageSizesForMsPaperId(int msPaperId, bool skipFormsDatabase) override;
    std::vector<PageSize> GetPageSizesOfType(DataModelIds::PageSizeTypeEnum type) override;
    std::vector<PageSize> FindPageSizesByDimensions(const Dimension& width, const Dimension& length, bool filter,
                                                    bool create) override;
    PageSize GetPageSizeFromDictionary(PageSizeDictionary* dictionary, const ValueId& value) override;
    PageSize GetPageSize(const ValueId& value) override;
    PageSize SelectPageSize(const Dimension& width, const Dimension& length, const ValueId& mediaType,
                            bool byDefaultUnits, const std::vector<PageSize>* candidates) override;
    std::uint32_t GetMsBinIdForTrayValue(const ValueId& tray, bool ignoreUserMappings) override;
    ValueId GetTrayValueForMsBinId(std::uint32_t msBinId) override;
    DataModelIds::tagValueEnum GetTrayMediaType(const ValueId& tray) override;
    DataModelIds::tagValueEnum GetTrayValueEnumForMsBinId(std::uint32_t msBinId) override;
    CXString GetTrayNameForMsBinId(std::uint32_t msBinId) override;
    CXString GetTrayDisplayName(const ValueId& tray, bool ignoreUserMappings) override;
    void GetDefaultMargins(Dimension& left, Dimension& top, Dimension& right, Dimension& bottom) override;
    Resolution GetDefaultResolution() override;
    ValueId GetDefaultUnits() override;
    HRESULT GetDeviceCapabilitiesForDevmode(std::uint16_t index, void* output, std::uint32_t* result) override;
    XDevmode* GetXDevmode(bool create) override;
    bool IsTrayMediaType(const ValueId& tray) override;
    bool IsTrayMappingEnabled() override;
    void GetTrayMappings(std::vector<_tag_InputBinRec>& mappings) override;
    bool SetTrayMappings(const CXString& mappingName, const std::vector<_tag_InputBinRec>& mappings) override;
    bool SaveTrayMappings(const CXString& mappingName) override;
    PageSize AddPageSize(const Dimension& width, const Dimension& length, const ValueId& units, bool fromDevice,
                         int msPaperId, const CXString& name) override;
    void ResetTrayName(const ValueId& tray, std::uint32_t msBinId) override;
    void SetTrayNameForValue(const ValueId& tray, std::uint32_t msBinId, const CXString& name) override;
    void SetTrayNameForMsBinId(DataModelIds::tagValueEnum tray, std::uint32_t msBinId,
                               const CXString& name) override;
    void SetDefaultMargins(const Dimension& left, const Dimension& top, const Dimension& right,
                           const Dimension& bottom) override;
    PageSize AddCustomPageSize(const Dimension& width, const Dimension& length, const CXString& name, int msPaperId,
                               DataModelIds::PageSizeTypeEnum type, bool makeSupported) override;
    void RebuildTrayMappings() override;
    bool SetDeferDeviceCapsCacheWrites(bool defer) override;
    void ResetDeviceCapsCache() override;
    bool SetForceDeviceCapsCacheWrites(bool force) override;
    void CopyProductData(ProductData& productData) override;
    void ResetAndUnbind() override;
    void ResetAndReloadDeviceCapabilities() override;
    void LoadDeviceCapabilities(bool force, bool anyContext) override;
    void LoadResolutionRecords(bool createHolder) override;
    bool IsResolutionSupported(const Resolution& resolution) override;
    bool IsMsBinIdMapped(std::uint32_t msBinId) override;
    bool IsTrayValueMapped(const ValueId& tray) override;
    bool IsPageSizeOfKind(const std::vector<PageSize>& sizes, DataModelIds::PageSizeTypeEnum kind) override;
    bool ListHasCustomPageSize(const std::vector<PageSize>& sizes, int msPaperId) override;
    bool IsCustomMsPaperId(int msPaperId) override;
    ICapabilitiesIntegrator* GetCapabilitiesIntegrator() override;
    void DeleteDeviceCapsCache() override;
    void ResetPageSizeDictionaries() override;
    void ResetResolutionList() override;
    void ResetTrayHandler(bool recreate) override;
    CXString GetTrayMappingName() override;
    CXString DescribeTrayMapping(std::uint32_t msBinId) override;
    void Dump() override {}
    PageSizeDictionary* GetStandardPageSizeDictionary(bool withProductStrings) override;

private:
    bool IsPrinterHandleValid() const;
    // The tray handler with its names loaded; null when there is none.
    TrayHandler* LoadedTrayHandler();
    // A dictionary as both dictionary slots make it, its standard sizes
    // named after the print system's own forms of their paper numbers.
    std::unique_ptr<PageSizeDictionary> MakeDictionary(bool withProductStrings, bool fullTableWithStrings);
    void NameSizesAfterPredefinedForms(PageSizeDictionary& dictionary);
    // Handles to the entries not flagged for deletion, in their order.
    static void AppendUsable(PageSizeDictionary& dictionary,
                             const std::vector<const PageSizeDictionaryEntry*>& entries, std::vector<PageSize>& out);
    // Merges one record of the device's paper list into the device dictionary.
    void MergeDevicePaper(const _tag_FormsInfoRec& paper, bool inSpooler);

    ProductStringLoader* m_pProductStrings;
    DEVMODEW* m_pDevmode;
    bool m_bXDevmodeRefresh = true;
    std::vector<_tag_FormsInfoRec> m_devicePapers;
    std::vector<DevCapsResolutionRec> m_deviceResolutions;
    MSDeviceCapabilities* m_pDeviceCapabilities;
    std::unique_ptr<MSDeviceCapabilities> m_pOwnedDeviceCapabilities;
    std::unique_ptr<TrayHandler> m_pTrayHandler;
    std::unique_ptr<PageSizeDictionary> m_pDeviceDictionary;
    std::unique_ptr<PageSizeDictionary> m_pStandardDictionary;
    std::unique_ptr<XDevmode> m_pXDevmode;
    bool m_bDevicePapersLoaded = false;
    bool m_bDeviceResolutionsLoaded = false;
    ValueId m_defaultUnits;
    std::unique_ptr<CForms> m_pForms;
};
