// A small application feature services object over the core's page-size
// dictionary, for the demo host and the tests: one device dictionary holds
// every predefined size and the user's custom sizes, and stands for the
// standard dictionary too. It keeps trays and tray mappings in memory and has no
// device capabilities to load.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "complugins/applicationfeatureservicesbase.h"

class ProductStringLoader;

// Owns the dictionary and the tray records; the loader and the services are raw pointers that it
// does not delete. The getters for the services return null until SetDataModelInterfaces has run.
class DictionaryApplicationFeatureServices : public ApplicationFeatureServicesBase {
public:
    // The loader names the predefined sizes; not owned, may be null.
    explicit DictionaryApplicationFeatureServices(ProductStringLoader* productStrings = nullptr);
    ~DictionaryApplicationFeatureServices() override;

    void SetDataModelInterfaces(FeatureServices* featureServices, ICapabilitiesIntegrator* capabilities,
                                SourceDataIntegratorInterfaces* integrator,
                                DataModelFeatureServices* dataModelServices) override;
    FeatureServices* GetFeatureServices() const { return m_pFeatureServices; }
    ICapabilitiesIntegrator* GetCapabilitiesIntegrator() const { return m_pCapabilities; }
    DataModelFeatureServices* GetDataModelFeatureServices() const { return m_pDataModelServices; }

    // Ignores the flag, as the single dictionary is built with whatever product strings the
    // constructor got. The object keeps ownership, and the pointer is good only until
    // ResetPageSizeDictionaries.
    PageSizeDictionary* GetDevicePageSizeDictionary(bool withProductStrings) override;
    bool DoesPageSizeExist(const Dimension& width, const Dimension& length) override;
    bool IsPageSizeAvailable(const ValueId& value) override;
    PageSize GetPageSize(const ValueId& value) override;
    std::vector<PageSize> FindPageSizesByName(const CXString& name) override;
    std::vector<PageSize> FindPageSizesForMsPaperId(int msPaperId, bool flag) override;
    std::vector<PageSize> GetPageSizesOfType(DataModelIds::PageSizeTypeEnum type) override;
    // Not a pure query: addWhenMissing can put a new entry into the dictionary.
    std::vector<PageSize> FindPageSizesByDimensions(const Dimension& width, const Dimension& length,
                                                    bool supportedOnly, bool addWhenMissing) override;
    PageSize SelectPageSize(const Dimension& width, const Dimension& length, const ValueId& mediaType, bool flag,
                            const std::vector<PageSize>* candidates) override;
    PageSize AddPageSize(const Dimension& width, const Dimension& length, const ValueId& value, bool msCustom,
                         int msFormId, const CXString& name) override;
    void GetDefaultMargins(Dimension& margin1, Dimension& margin2, Dimension& margin3, Dimension& margin4) override;
    void SetDefaultMargins(const Dimension& margin1, const Dimension& margin2, const Dimension& margin3,
                           const Dimension& margin4) override;

    // A tray without a mapping gets the text of its value here, while GetTrayNameForMsBinId gives
    // an empty string for an unmapped bin id.
    CXString GetTrayDisplayName(const ValueId& tray, bool flag) override;
    CXString GetTrayNameForMsBinId(std::uint32_t msBinId) override;
    // Gives 0 for an unmapped tray, as a record with bin id 0 does too; IsTrayValueMapped tells
    // the two apart.
    std::uint32_t GetMsBinIdForTrayValue(const ValueId& tray, bool flag) override;
    ValueId GetTrayValueForMsBinId(std::uint32_t msBinId) override;
    DataModelIds::tagValueEnum GetTrayValueEnumForMsBinId(std::uint32_t msBinId) override;
    DataModelIds::tagValueEnum GetTrayMediaTypeForTrayValue(const ValueId& tray) override;
    // Depends on SetTrayMediaType and not on the mappings, so a tray can be known without being
    // mapped and the other way round.
    bool IsTrayValueKnown(const ValueId& tray) override;
    void SetTrayNameForValue(const ValueId& tray, std::uint32_t msBinId, const CXString& name) override;
    bool IsTrayValueMapped(const ValueId& tray) override;
    bool IsMsBinIdMapped(std::uint32_t msBinId) override;
    bool LoadTrayMappings() override;
    void GetTrayMappings(std::vector<_tag_InputBinRec>& mappings) override;
    bool SetTrayMappings(const CXString& emulationName, const std::vector<_tag_InputBinRec>& mappings) override;
    bool SaveTrayMappings(const CXString& emulationName) override;
    CXString GetTrayMappingName() override;
    CXString DumpTrayMappings(std::uint32_t msBinId) override;

    // No device capabilities or resolutions are cached here, so this and ResetResolutionList have
    // nothing to drop.
    void DeleteDeviceCapsCache() override {}
    void ResetPageSizeDictionaries() override;
    void ResetResolutionList() override {}
    // Clears the mappings only; the media types and the emulation name stay.
    void ResetTrayHandler(bool flag) override;

    // The media type a tray is loaded with, for the tray questions.
    void SetTrayMediaType(const ValueId& tray, DataModelIds::tagValueEnum mediaType);

private:
    // Reach the dictionary through this and not through m_pDevice, which is null before the first
    // use and after a reset.
    PageSizeDictionary& Device();
    // Handles to the entries not flagged for deletion.
    static std::vector<PageSize> Usable(PageSizeDictionary& dictionary,
                                        const std::vector<const PageSizeDictionaryEntry*>& entries);
    // Both overloads return a pointer into m_mappings, or nullptr; do not hold it across a change
    // of the list.
    const _tag_InputBinRec* FindMapping(std::uint32_t msBinId) const;
    const _tag_InputBinRec* FindMapping(const ValueId& tray) const;

    // Needed again each time the dictionary is rebuilt, so the loader must outlive this object.
    ProductStringLoader* m_pProductStrings;
    std::unique_ptr<PageSizeDictionary> m_pDevice;
    // Lent by SetDataModelInterfaces and null until then, so test before use.
    FeatureServices* m_pFeatureServices = nullptr;
    ICapabilitiesIntegrator* m_pCapabilities = nullptr;
    SourceDataIntegratorInterfaces* m_pIntegrator = nullptr;
    DataModelFeatureServices* m_pDataModelServices = nullptr;
    // The order counts, since searches return the first match. Neither the bin ids nor, after
    // SetTrayMappings, the tray values are sure to be unique.
    std::vector<_tag_InputBinRec> m_mappings;
    CXString m_emulationName;
    std::map<DataModelIds::tagValueEnum, DataModelIds::tagValueEnum> m_trayMediaTypes;
};
