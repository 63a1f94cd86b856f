// The plug-in's media, tray and device-capability services as the core
// library reaches them: the object a plug-in (or the job monitor) hands to
// its data model. The plug-ins implement it; the core owns nothing of it.
//
// Page sizes are searched in two dictionaries of the plug-in: the standard
// one and the device one, which also holds the user's custom sizes. Where a
// look-up goes on to the device dictionary, the plug-in first fills it from
// its cached device capabilities.
#pragma once

#include <cstdint>
#include <vector>

#include "datamodel/attributes/datamodelids.h"
#include "datamodel/attributes/pagesize.h"
#include "datamodel/attributes/valueid.h"
#include "toolbelt/cxstring.h"
#include "toolbelt/dimension.h"

class DataModelFeatureServices;
class FeatureServices;
class ICapabilitiesIntegrator;
class PageSizeDictionary;
class ProductData;
class SourceDataIntegratorInterfaces;

// One tray-mapping record: the Windows bin, the tray value it maps to and
// the bin's name.
struct _tag_InputBinRec {
    std::uint32_t m_uiMsBinId = 0;
    ValueId m_trayValue;
    CXString m_name;
};

class ApplicationFeatureServicesBase {
public:
    virtual ~ApplicationFeatureServicesBase() = default;

    // Data the core reads directly: the spooler's printer handle (null when
    // there is none) and the installed model's product data; neither owned.
    void* m_hPrinter = nullptr;
    ProductData* m_pProductData = nullptr;

    // ---- The data model ----
    // Remembers the data model's interfaces for the plug-in side; any may be null.
    virtual void SetDataModelInterfaces(FeatureServices* featureServices, ICapabilitiesIntegrator* capabilities,
                                        SourceDataIntegratorInterfaces* integrator,
                                        DataModelFeatureServices* dataModelServices) = 0;

    // ---- Page sizes ----
    // Built on first use (with product strings when asked) and kept; never null.
    virtual PageSizeDictionary* GetDevicePageSizeDictionary(bool withProductStrings) = 0;
    virtual bool DoesPageSizeExist(const Dimension& width, const Dimension& length) = 0;
    // An entry that is not flagged for deletion.
    virtual bool IsPageSizeAvailable(const ValueId& value) = 0;
    virtual PageSize GetPageSize(const ValueId& value) = 0;
    virtual std::vector<PageSize> FindPageSizesByName(const CXString& name) = 0;
    virtual std::vector<PageSize> FindPageSizesForMsPaperId(int msPaperId, bool flag) = 0;
    virtual std::vector<PageSize> GetPageSizesOfType(DataModelIds::PageSizeTypeEnum type) = 0;
    // supportedOnly limits device sizes to the device's supported sizes;
    // addWhenMissing adds a transient size when nothing matches.
    virtual std::vector<PageSize> FindPageSizesByDimensions(const Dimension& width, const Dimension& length,
                                                            bool supportedOnly, bool addWhenMissing) = 0;
    // The page size that matches the two dimensions best, among the
    // candidates or, without them (null or empty), among all page sizes.
    virtual PageSize SelectPageSize(const Dimension& width, const Dimension& length, const ValueId& mediaType,
                                    bool flag, const std::vector<PageSize>* candidates) = 0;
    // Adds a Windows form to the device dictionary (custom form when msCustom).
    virtual PageSize AddPageSize(const Dimension& width, const Dimension& length, const ValueId& value, bool msCustom,
                                 int msFormId, const CXString& name) = 0;
    virtual void GetDefaultMargins(Dimension& margin1, Dimension& margin2, Dimension& margin3,
                                   Dimension& margin4) = 0;
    virtual void SetDefaultMargins(const Dimension& margin1, const Dimension& margin2, const Dimension& margin3,
                                   const Dimension& margin4) = 0;

    // ---- Trays ----
    virtual CXString GetTrayDisplayName(const ValueId& tray, bool flag) = 0;
    virtual CXString GetTrayNameForMsBinId(std::uint32_t msBinId) = 0;
    // 0 without a tray handler or mapping.
    virtual std::uint32_t GetMsBinIdForTrayValue(const ValueId& tray, bool flag) = 0;
    // "automatic" for bin 15.
    virtual ValueId GetTrayValueForMsBinId(std::uint32_t msBinId) = 0;
    // "unspecified" without a tray handler.
    virtual DataModelIds::tagValueEnum GetTrayValueEnumForMsBinId(std::uint32_t msBinId) = 0;
    // The media type configured for the tray, "unspecified" when none.
    virtual DataModelIds::tagValueEnum GetTrayMediaTypeForTrayValue(const ValueId& tray) = 0;
    virtual bool IsTrayValueKnown(const ValueId& tray) = 0;
    virtual void SetTrayNameForValue(const ValueId& tray, std::uint32_t msBinId, const CXString& name) = 0;
    virtual bool IsTrayValueMapped(const ValueId& tray) = 0;
    virtual bool IsMsBinIdMapped(std::uint32_t msBinId) = 0;
    // True when at least one mapping exists; false without a tray handler.
    virtual bool LoadTrayMappings() = 0;
    // Replaces the vector's contents with the mapping records.
    virtual void GetTrayMappings(std::vector<_tag_InputBinRec>& mappings) = 0;
    virtual bool SetTrayMappings(const CXString& emulationName, const std::vector<_tag_InputBinRec>& mappings) = 0;
    virtual bool SaveTrayMappings(const CXString& emulationName) = 0;
    // Empty when there is no mapping.
    virtual CXString GetTrayMappingName() = 0;
    // The debug line of a bin's mapping.
    virtual CXString DumpTrayMappings(std::uint32_t msBinId) = 0;
    // The "media-type" value named like the tray value; "unspecified" when
    // there is none or it is a dynamic one. Services that know no media-type
    // trays answer "unspecified".
    virtual ValueId GetMediaTypeForTrayValue(const ValueId& /*tray*/) { return ValueId(); }
    // Whether a "media-type" value has the tray value's name.
    virtual bool IsMediaTypeTray(const ValueId& /*tray*/) { return false; }
    // Where the product lets trays stand for media types, adds the trays
    // named like the supported effective media types to the supported trays.
    virtual void AddMediaTypeTrays(ICapabilitiesIntegrator& /*capabilities*/) {}

    // ---- Caches ----
    virtual void DeleteDeviceCapsCache() = 0;
    // Gives the device-capabilities object a copy of the product data; nothing
    // for services without one.
    virtual void CopyProductData(ProductData& /*productData*/) {}
    // Dropped dictionaries and forms are rebuilt on next use.
    virtual void ResetPageSizeDictionaries() = 0;
    virtual void ResetResolutionList() = 0;
    virtual void ResetTrayHandler(bool flag) = 0;
    // Forgets everything that belonged to the previous data model.
    virtual void ResetAndRebind()
    {
        ResetPageSizeDictionaries();
        ResetResolutionList();
        ResetTrayHandler(true);
        SetDataModelInterfaces(nullptr, nullptr, nullptr, nullptr);
    }
};
