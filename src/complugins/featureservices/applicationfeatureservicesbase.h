// The plug-in's media, tray and device-capability services as the core
// library reaches them: the object a plug-in (or the job monitor) hands to
// its data model. The data model keeps it and gives it to its media handler
// and to the media-size, tray-media-type and perfect-binding handlers, which
// call its slots; the plug-ins implement it (ApplicationFeatureServices) and
// the core owns nothing of it.
//
// Page sizes are searched in two dictionaries of the plug-in: the standard
// one and the device one, which also holds the user's custom sizes. Where a
// look-up goes on to the device dictionary, the plug-in first fills it from
// its cached device capabilities.
//
// The operations keep one fixed order (the slots of the interface); new ones
// go after the last.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "complugins/devicecapabilities/devicecapabilitiesrecords.h"
#include "datamodel/attributes/datamodelids.h"
#include "datamodel/attributes/pagesize.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/featureref/resolution.h"
#include "toolbelt/cxstring.h"
#include "toolbelt/dimension.h"
#include "toolbelt/formatstring.h"
#include "win/hresult.h"

class DataModelFeatureServices;
class FeatureServices;
class ICapabilitiesIntegrator;
class PageSizeDictionary;
class ProductData;
class SourceDataIntegratorInterfaces;
class TrayHandler;
class XDevmode;

class ApplicationFeatureServicesBase {
public:
    // Data the core reads directly: the spooler's printer handle (null or
    // INVALID_HANDLE_VALUE when there is none) and the installed model's
    // product data; neither owned.
    void* m_hPrinter = nullptr;
    ProductData* m_pProductData = nullptr;

    // 0
    virtual ~ApplicationFeatureServicesBase() = default;

    // ---- The data model ----
    // 1: remembers the data model's interfaces; any may be null (all four
    // when the data model goes).
    virtual void SetDataModelInterfaces(FeatureServices* featureServices, ICapabilitiesIntegrator* capabilities,
                                        SourceDataIntegratorInterfaces* integrator,
                                        DataModelFeatureServices* dataModelServices) = 0;

    // ---- Dictionaries and page sizes ----
    // 2: built on first use (with product strings when asked) and kept; never null.
    virtual PageSizeDictionary* GetDevicePageSizeDictionary(bool withProductStrings) = 0;
    // 3: the tray handler, made again when asked; null when there is none.
    virtual TrayHandler* GetTrayHandler(bool recreate) = 0;
    // 4
    virtual bool DoesPageSizeExist(const Dimension& width, const Dimension& length) = 0;
    // 5: an entry that is not flagged for deletion.
    virtual bool IsPageSizeAvailable(const ValueId& value) = 0;
    // 6 to 8: one dictionary (null contributes nothing); out is replaced
    // (6, 7) or appended to (8).
    virtual void GetPageSizesByName(PageSizeDictionary* dictionary, const CXString& formName,
                                    std::vector<PageSize>& out) = 0;
    virtual void GetPageSizesForMsPaperId(PageSizeDictionary* dictionary, std::uint32_t msPaperId,
                                          bool skipFormsDatabase, std::vector<PageSize>& out) = 0;
    virtual void GetPageSizesByDimensions(PageSizeDictionary* dictionary, const Dimension& width,
                                          const Dimension& length, bool filter, bool create,
                                          std::vector<PageSize>& out) = 0;
    // 9 to 12: the standard dictionary first, then the device one.
    virtual std::vector<PageSize> FindPageSizesByName(const CXString& formName) = 0;
    virtual std::vector<PageSize> FindPageSizesForMsPaperId(int msPaperId, bool skipFormsDatabase) = 0;
    virtual std::vector<PageSize> GetPageSizesOfType(DataModelIds::PageSizeTypeEnum type) = 0;
    // filter limits the sizes to the supported ones; create adds a size made
    // from the dimensions when nothing matches.
    virtual std::vector<PageSize> FindPageSizesByDimensions(const Dimension& width, const Dimension& length,
                                                            bool filter, bool create) = 0;
    // 13: a deleted entry asked for is revived.
    virtual PageSize GetPageSizeFromDictionary(PageSizeDictionary* dictionary, const ValueId& value) = 0;
    // 14: Letter for a value no dictionary holds.
    virtual PageSize GetPageSize(const ValueId& value) = 0;
    // 15: the page size that fits the two dimensions best, among the
    // candidates or, without them (null or empty), among the sizes of those
    // dimensions. The caller's candidates are left as they are.
    virtual PageSize SelectPageSize(const Dimension& width, const Dimension& length, const ValueId& mediaType,
                                    bool byDefaultUnits, const std::vector<PageSize>* candidates) = 0;

    // ---- Trays ----
    // 16: 0 when the tray has no bin.
    virtual std::uint32_t GetMsBinIdForTrayValue(const ValueId& tray, bool ignoreUserMappings) = 0;
    // 17: "automatic" for bin 15 and for a bin no mapping has.
    virtual ValueId GetTrayValueForMsBinId(std::uint32_t msBinId) = 0;
    // 18: the "media-type" value named like the tray value; "unspecified"
    // when there is none or it is made at run time.
    virtual DataModelIds::tagValueEnum GetTrayMediaType(const ValueId& tray) = 0;
    // 19: "unspecified" for a bin no mapping has.
    virtual DataModelIds::tagValueEnum GetTrayValueEnumForMsBinId(std::uint32_t msBinId) = 0;
    // 20, 21
    virtual CXString GetTrayNameForMsBinId(std::uint32_t msBinId) = 0;
    virtual CXString GetTrayDisplayName(const ValueId& tray, bool ignoreUserMappings) = 0;

    // ---- Margins, resolutions, units, the DEVMODE ----
    // 22
    virtual void GetDefaultMargins(Dimension& left, Dimension& top, Dimension& right, Dimension& bottom) = 0;
    // 23: 600 x 600 dots per inch when nothing says otherwise.
    virtual Resolution GetDefaultResolution() = 0;
    // 24: "drv-units-inches" or "drv-units-millimeters", by the locale.
    virtual ValueId GetDefaultUnits() = 0;
    // 25: a DeviceCapabilities query for the DEVMODE; E_FAIL when it cannot be asked.
    virtual HRESULT GetDeviceCapabilitiesForDevmode(std::uint16_t index, void* output, std::uint32_t* result) = 0;
    // 26: null when there is none and none is to be made.
    virtual XDevmode* GetXDevmode(bool create) = 0;

    // ---- Tray mappings ----
    // 27: whether a "media-type" value has the tray value's name.
    virtual bool IsTrayMediaType(const ValueId& tray) = 0;
    // 28: true when at least one user mapping exists.
    virtual bool IsTrayMappingEnabled() = 0;
    // 29: replaces the vector's contents with the user mappings.
    virtual void GetTrayMappings(std::vector<_tag_InputBinRec>& mappings) = 0;
    // 30, 31: true when the mappings were written.
    virtual bool SetTrayMappings(const CXString& mappingName, const std::vector<_tag_InputBinRec>& mappings) = 0;
    virtual bool SaveTrayMappings(const CXString& mappingName) = 0;

    // ---- Adding page sizes, naming trays ----
    // 32: a Windows form: of the device (fromDevice) or added in the spooler.
    virtual PageSize AddPageSize(const Dimension& width, const Dimension& length, const ValueId& units,
                                 bool fromDevice, int msPaperId, const CXString& name) = 0;
    // 33 to 35: the name of a bin in the tray names (the product's when empty).
    virtual void ResetTrayName(const ValueId& tray, std::uint32_t msBinId) = 0;
    virtual void SetTrayNameForValue(const ValueId& tray, std::uint32_t msBinId, const CXString& name) = 0;
    virtual void SetTrayNameForMsBinId(DataModelIds::tagValueEnum tray, std::uint32_t msBinId,
                                       const CXString& name) = 0;
    // 36
    virtual void SetDefaultMargins(const Dimension& left, const Dimension& top, const Dimension& right,
                                   const Dimension& bottom) = 0;
    // 37: a custom size (an empty name is made from the dimensions, a paper
    // number of 0 or less is the user's number for the name).
    virtual PageSize AddCustomPageSize(const Dimension& width, const Dimension& length, const CXString& name,
                                       int msPaperId, DataModelIds::PageSizeTypeEnum type, bool makeSupported) = 0;
    // 38: trays named like supported media types become supported trays.
    virtual void RebuildTrayMappings() = 0;

    // ---- Device-capability caches and resets ----
    // 39, 41: each returns the previous value.
    virtual bool SetDeferDeviceCapsCacheWrites(bool defer) = 0;
    // 40
    virtual void ResetDeviceCapsCache() = 0;
    virtual bool SetForceDeviceCapsCacheWrites(bool force) = 0;
    // 42
    virtual void CopyProductData(ProductData& productData) = 0;
    // 43: forgets everything that belonged to the previous data model.
    virtual void ResetAndUnbind() = 0;
    // 44
    virtual void ResetAndReloadDeviceCapabilities() = 0;
    // 45: merges the device's paper list into the device dictionary: read
    // once (again when forced) through the cached-capabilities holder
    // (slot 26), and merged whenever it is loaded.
    virtual void LoadDeviceCapabilities(bool force, bool anyContext) = 0;
    // 46: reads the device's resolution records once, through the holder
    // that slot 26 gives for createHolder; nothing while a data model is
    // bound or without a valid printer.
    virtual void LoadResolutionRecords(bool createHolder) = 0;
    // 47
    virtual bool IsResolutionSupported(const Resolution& resolution) = 0;
    // 48, 49: bin 15 and "automatic" are always mapped.
    virtual bool IsMsBinIdMapped(std::uint32_t msBinId) = 0;
    virtual bool IsTrayValueMapped(const ValueId& tray) = 0;

    // ---- Kind tests ----
    // 50 to 52
    virtual bool IsPageSizeOfKind(const std::vector<PageSize>& sizes, DataModelIds::PageSizeTypeEnum kind) = 0;
    virtual bool ListHasCustomPageSize(const std::vector<PageSize>& sizes, int msPaperId) = 0;
    virtual bool IsCustomMsPaperId(int msPaperId) = 0;

    // 53: the integrator the services hold; null when none is bound.
    virtual ICapabilitiesIntegrator* GetCapabilitiesIntegrator() { return m_pCapabilitiesIntegrator; }

    // 54 to 57
    virtual void DeleteDeviceCapsCache() = 0;
    // Dropped dictionaries and forms are rebuilt on next use.
    virtual void ResetPageSizeDictionaries() = 0;
    virtual void ResetResolutionList() = 0;
    virtual void ResetTrayHandler(bool recreate) = 0;
    // 58: empty when there is no user mapping.
    virtual CXString GetTrayMappingName() = 0;
    // 59: the debug line of a bin's mapping.
    virtual CXString DescribeTrayMapping(std::uint32_t msBinId) = 0;
    // 60
    virtual void Dump() = 0;
    // 61: built on first use and kept; never null.
    virtual PageSizeDictionary* GetStandardPageSizeDictionary(bool withProductStrings) = 0;

protected:
    ApplicationFeatureServicesBase() = default;
    ApplicationFeatureServicesBase(const ApplicationFeatureServicesBase&) = delete;
    ApplicationFeatureServicesBase& operator=(const ApplicationFeatureServicesBase&) = delete;

    // The best match among several candidates, not by the default units:
    // an envelope for the media type "envelope", then the size currently
    // chosen, then the first predefined size, passing over envelopes and the
    // custom-size placeholder (failing that the last size not passed over),
    // then the first. The candidates must not be empty.
    static const PageSize& ChooseAmongPageSizes(const std::vector<PageSize>& candidates, const ValueId& mediaType,
                                                const ValueId& currentSize)
    {
        using namespace DataModelIds;
        const auto ofType = [&candidates](PageSizeTypeEnum type) {
            return std::find_if(candidates.begin(), candidates.end(),
                                [type](const PageSize& size) { return size.GetType() == type; });
        };
        if (mediaType.GetValueEnum() == static_cast<tagValueEnum>(6806)) {
            const auto envelope = ofType(PAGE_SIZE_TYPE_TAVIK_ENVELOPE);
            if (envelope != candidates.end()) {
                return *envelope;
            }
        }
        const auto current =
            std::find_if(candidates.begin(), candidates.end(),
                         [&currentSize](const PageSize& size) { return size.GetValueId() == currentSize; });
        if (current != candidates.end()) {
            return *current;
        }
        const auto standard = ofType(PAGE_SIZE_TYPE_TAVIK_STANDARD);
        if (standard != candidates.end()) {
            return *standard;
        }
        for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
            if (it->GetType() != PAGE_SIZE_TYPE_TAVIK_ENVELOPE && it->GetType() != PAGE_SIZE_TYPE_PRIVATE) {
                return *it;
            }
        }
        return candidates.front();
    }

    // The debug line of a bin: its user mapping (null when it has none).
    static CXString DescribeTrayMappingRecord(const _tag_InputBinRec* mapping, std::uint32_t msBinId)
    {
        if (mapping == nullptr) {
            return TavikUtilities::formatString("Unmapped (%d)", static_cast<int>(msBinId));
        }
        const ValueId tray(static_cast<DataModelIds::tagValueEnum>(mapping->trayValue));
        return TavikUtilities::formatString("\"%s\" (%d) is mapped to \"%s\"",
                                            GetDevCapsName(mapping->name, sizeof mapping->name),
                                            static_cast<int>(msBinId), tray.GetAsCpssString());
    }

    // What every SetDataModelInterfaces keeps.
    void StoreDataModelInterfaces(FeatureServices* featureServices, ICapabilitiesIntegrator* capabilities,
                                  SourceDataIntegratorInterfaces* integrator,
                                  DataModelFeatureServices* dataModelServices)
    {
        m_pFeatureServices = featureServices;
        m_pCapabilitiesIntegrator = capabilities;
        m_pSourceDataIntegrator = integrator;
        m_pDataModelServices = dataModelServices;
    }

    // The data model's interfaces; not owned, null until bound.
    SourceDataIntegratorInterfaces* m_pSourceDataIntegrator = nullptr;
    DataModelFeatureServices* m_pDataModelServices = nullptr;
    ICapabilitiesIntegrator* m_pCapabilitiesIntegrator = nullptr;
    FeatureServices* m_pFeatureServices = nullptr;
};
