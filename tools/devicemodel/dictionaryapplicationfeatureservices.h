// A small application feature services object over the core's page-size
// dictionary, for the core's own tests, which have no plug-in layer: one
// device dictionary holds every predefined size and the user's custom sizes,
// and stands for the standard dictionary too. It keeps trays and tray
// mappings in memory, has no tray handler, no DEVMODE and no device
// capabilities to load. The plug-ins use ApplicationFeatureServices.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "complugins/featureservices/applicationfeatureservicesbase.h"

class ProductStringLoader;

class DictionaryApplicationFeatureServices : public ApplicationFeatureServicesBase {
public:
    // The loader names the predefined sizes; not owned, may be null.
    explicit DictionaryApplicationFeatureServices(ProductStringLoader* productStrings = nullptr);
    ~DictionaryApplicationFeatureServices() override;

    void SetDataModelInterfaces(FeatureServices* featureServices, ICapabilitiesIntegrator* capabilities,
                                SourceDataIntegratorInterfaces* integrator,
                                DataModelFeatureServices* dataModelServices) override;
    FeatureServices* GetFeatureServices() const { return m_pFeatureServices; }
    DataModelFeatureServices* GetDataModelFeatureServices() const { return m_pDataModelServices; }
    // The bound integrator, else the data model's capabilities.
    ICapabilitiesIntegrator* GetCapabilitiesIntegrator() override;

    PageSizeDictionary* GetDevicePageSizeDictionary(bool withProductStrings) override;
    PageSizeDictionary* GetStandardPageSizeDictionary(bool withProductStrings) override;
    TrayHandler* GetTrayHandler(bool /*recreate*/) override { return nullptr; }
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
    PageSize AddPageSize(const Dimension& width, const Dimension& length, const ValueId& units, bool fromDevice,
                         int msPaperId, const CXString& name) override;
    PageSize AddCustomPageSize(const Dimension& width, const Dimension& length, const CXString& name, int msPaperId,
                               DataModelIds::PageSizeTypeEnum type, bool makeSupported) override;
    void GetDefaultMargins(Dimension& left, Dimension& top, Dimension& right, Dimension& bottom) override;
    void SetDefaultMargins(const Dimension& left, const Dimension& top, const Dimension& right,
                           const Dimension& bottom) override;
    bool IsPageSizeOfKind(const std::vector<PageSize>& sizes, DataModelIds::PageSizeTypeEnum kind) override;
    bool ListHasCustomPageSize(const std::vector<PageSize>& sizes, int msPaperId) override;
    bool IsCustomMsPaperId(int msPaperId) override;

    CXString GetTrayDisplayName(const ValueId& tray, bool ignoreUserMappings) override;
    CXString GetTrayNameForMsBinId(std::uint32_t msBinId) override;
    std::uint32_t GetMsBinIdForTrayValue(const ValueId& tray, bool ignoreUserMappings) override;
    ValueId GetTrayValueForMsBinId(std::uint32_t msBinId) override;
    DataModelIds::tagValueEnum GetTrayValueEnumForMsBinId(std::uint32_t msBinId) override;
    DataModelIds::tagValueEnum GetTrayMediaType(const ValueId& tray) override;
    bool IsTrayMediaType(const ValueId& tray) override;
    void ResetTrayName(const ValueId& tray, std::uint32_t msBinId) override;
    void SetTrayNameForValue(const ValueId& tray, std::uint32_t msBinId, const CXString& name) override;
    void SetTrayNameForMsBinId(DataModelIds::tagValueEnum tray, std::uint32_t msBinId,
                               const CXString& name) override;
    bool IsTrayValueMapped(const ValueId& tray) override;
    bool IsMsBinIdMapped(std::uint32_t msBinId) override;
    bool IsTrayMappingEnabled() override;
    void GetTrayMappings(std::vector<_tag_InputBinRec>& mappings) override;
    bool SetTrayMappings(const CXString& mappingName, const std::vector<_tag_InputBinRec>& mappings) override;
    bool SaveTrayMappings(const CXString& mappingName) override;
    CXString GetTrayMappingName() override;
    CXString DescribeTrayMapping(std::uint32_t msBinId) override;
    void RebuildTrayMappings() override {}

    Resolution GetDefaultResolution() override;
    ValueId GetDefaultUnits() override;
    HRESULT GetDeviceCapabilitiesForDevmode(std::uint16_t, void*, std::uint32_t*) override { return E_FAIL; }
    XDevmode* GetXDevmode(bool /*create*/) override { return nullptr; }
    bool SetDeferDeviceCapsCacheWrites(bool defer) override { return defer; }
    bool SetForceDeviceCapsCacheWrites(bool force) override { return force; }
    void ResetDeviceCapsCache() override {}
    void CopyProductData(ProductData& /*productData*/) override {}
    void ResetAndUnbind() override;
    void ResetAndReloadDeviceCapabilities() override;
    void LoadDeviceCapabilities(bool /*force*/, bool /*anyContext*/) override {}
    void LoadResolutionRecords(bool /*createHolder*/) override {}
    bool IsResolutionSupported(const Resolution& resolution) override;
    void DeleteDeviceCapsCache() override {}
    void ResetPageSizeDictionaries() override;
    void ResetResolutionList() override {}
    void ResetTrayHandler(bool recreate) override;
    void Dump() override {}

    // The media type a tray is loaded with, for the tray questions.
    void SetTrayMediaType(const ValueId& tray, DataModelIds::tagValueEnum mediaType);

private:
    PageSizeDictionary& Device();
    // Handles to the entries not flagged for deletion.
    static std::vector<PageSize> Usable(PageSizeDictionary& dictionary,
                                        const std::vector<const PageSizeDictionaryEntry*>& entries);
    const _tag_InputBinRec* FindMapping(std::uint32_t msBinId) const;
    const _tag_InputBinRec* FindMapping(const ValueId& tray) const;

    ProductStringLoader* m_pProductStrings;
    std::unique_ptr<PageSizeDictionary> m_pDevice;
    std::vector<_tag_InputBinRec> m_mappings;
    CXString m_mappingName;
    std::map<DataModelIds::tagValueEnum, DataModelIds::tagValueEnum> m_trayMediaTypes;
};
