// The correspondence between Windows bin numbers and the data model's
// "input-tray" values for one printer, with a display name per tray. Two
// stores answer it:
//   - the user tray mappings that an administrator or user set up, kept in
//     the printer's driver data as "TrayMappings" (the blob below, compressed)
//     and "TrayMappingCRC" (the blob's CRC);
//   - the tray names map, filled from the device's bin list (the cached
//     device capabilities) and by explicit name assignments; not persisted.
// Every look-up asks the user records first and the names map second.
//
// "TrayMappings", uncompressed, little-endian:
//   0    4    CRC-32 of the whole blob taken while this field is 0 (seed 0x534B47AE)
//   4    4    number of entries
//   8    512  mapping name, UTF-16, NUL-terminated within 256 characters
//   520  4    format version, 1
//   524  178  per entry: bin number (2 bytes), the tray value's keyword
//             (UTF-16 within 64 characters), the tray name (UTF-16 within 24)
// Every byte no field fills is zero.
//
// The value may have been written by any process, or by anything else: its
// CRC (against "TrayMappingCRC") and version are checked before any of it is
// used, entries are taken only while whole ones remain whatever the count
// says, strings end within their fields, and keywords are only looked up.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "complugins/devicecapabilities/devicecapabilitiesrecords.h"
#include "datamodel/attributes/datamodelids.h"
#include "datamodel/attributes/valueid.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/cxstring.h"
#include "toolbelt/productdata.h"
#include "win/windows.h"

class DataModelFeatureServices;
class FeatureServices;
class ICapabilitiesIntegrator;
class MSDeviceCapabilities;
class ProductStringLoader;
class SourceDataIntegratorInterfaces;
class XDevmode;

class TrayHandler {
public:
    // ---- The stored blob ----
    static constexpr const char* kTrayMappingsValue = "TrayMappings";
    static constexpr const char* kTrayMappingCrcValue = "TrayMappingCRC";
    static constexpr std::uint32_t kTrayMappingsCrcSeed = 0x534B47AE;
    static constexpr std::uint32_t kTrayMappingsVersion = 1;
    static constexpr std::size_t kCountOffset = 4;
    static constexpr std::size_t kNameOffset = 8;
    static constexpr std::size_t kNameBytes = 512;
    static constexpr std::size_t kVersionOffset = 520;
    static constexpr std::size_t kHeaderBytes = 524;
    static constexpr std::size_t kEntryBytes = 178;
    static constexpr std::size_t kEntryKeywordOffset = 2;
    static constexpr std::size_t kEntryKeywordBytes = 128;
    static constexpr std::size_t kEntryNameOffset = 130;
    static constexpr std::size_t kEntryNameBytes = 48;

    // One entry as the blob holds it.
    struct StoredEntry {
        std::uint16_t binId = 0;
        CXString keyword;
        CXString name;
    };
    // What a blob holds.
    struct StoredMappings {
        std::uint32_t crc = 0;      // as computed with the CRC field 0
        std::uint32_t version = 0;
        CXString mappingName;
        std::vector<StoredEntry> entries;
    };

    // The uncompressed blob of the records, its CRC in place.
    static ByteBuffer BuildTrayMappingsBlob(const CXString& mappingName,
                                            const std::vector<_tag_InputBinRec>& records);
    // Reads an uncompressed blob: false, out cleared, when it is shorter than
    // its header, its CRC is not expectedCrc or its version is not 1.
    static bool ReadTrayMappingsBlob(const ByteBuffer& blob, std::uint32_t expectedCrc, StoredMappings& out);
    // The "input-tray" value of the keyword; "automatic" when there is none.
    static DataModelIds::tagValueEnum GetTrayValueForKeyword(const CXString& keyword);

    // Nothing is owned; any may be null (the handle may be invalid).
    TrayHandler(ProductStringLoader* productStrings, MSDeviceCapabilities* deviceCapabilities, HANDLE printer,
                XDevmode* devmode);
    virtual ~TrayHandler();
    TrayHandler(const TrayHandler&) = delete;
    TrayHandler& operator=(const TrayHandler&) = delete;

    // The data model's interfaces, as the services hand them on; not owned.
    void SetDataModelInterfaces(FeatureServices* featureServices, ICapabilitiesIntegrator* capabilities,
                                SourceDataIntegratorInterfaces* integrator,
                                DataModelFeatureServices* dataModelServices);

    // ---- The user mappings ----
    // Reloads the records when "TrayMappingCRC" changed since the last
    // accepted load (or none were kept).
    void LoadUserTrayMappings();
    // Writes the records and the CRC; false, nothing written, when the
    // printer handle is not valid.
    bool SaveUserTrayMappings(const CXString& mappingName);
    const std::vector<_tag_InputBinRec>& GetUserMappings() const { return m_userMappings; }
    void SetUserMappings(const std::vector<_tag_InputBinRec>& records) { m_userMappings = records; }
    const CXString& GetMappingName() const { return m_strMappingName; }
    void SetMappingName(const CXString& name) { m_strMappingName = name; }
    std::uint32_t GetMappingsCrc() const { return m_uiMappingsCrc; }

    // ---- The tray names map ----
    // Fills the names map from the device's bin list, once.
    void LoadDeviceTrayNames();
    // Loads the names when they are neither loaded nor loading.
    void EnsureTrayNamesLoaded();
    // Enters {bin -> tray, name} in place of every entry of that bin; an
    // empty name is the product's name of the value.
    void SetTrayName(DataModelIds::tagValueEnum tray, std::uint32_t msBinId, const CXString& name);
    void SetTrayNameForValue(const ValueId& tray, std::uint32_t msBinId, const CXString& name);
    // Empties the names map; the user records stay.
    void ClearTrayNames();
    bool AreNamesLoaded() const { return m_bNamesLoaded; }

    // ---- Look-ups (the user records first, the names map second) ----
    CXString GetTrayName(const ValueId& tray, bool skipUserRecords);
    CXString GetTrayNameForMsBinId(std::uint32_t msBinId);
    // 0 when the tray has no bin.
    std::uint32_t GetMsBinIdForTrayValue(const ValueId& tray, bool ignoreUserMappings) const;
    // False when neither store has the bin.
    bool FindTrayValueForMsBinId(std::uint32_t msBinId, DataModelIds::tagValueEnum& tray) const;
    bool HasMsBinId(std::uint32_t msBinId) const;
    bool HasTrayValue(const ValueId& tray) const;
    // The first user record of the bin, null when none.
    const _tag_InputBinRec* FindUserMapping(std::uint32_t msBinId) const;

    // ---- Trays that stand for media types ----
    bool IsTrayMediaType(const ValueId& tray) const;
    // "unspecified" when there is no such built-in media type.
    DataModelIds::tagValueEnum GetTrayMediaType(const ValueId& tray);
    // Adds the trays named like supported media types to the tray options
    // where the product allows it, then resets.
    void UpdateTrayCapabilities();
    // Empties the names map, reloads the user records and drops (in memory
    // only) those whose tray the data model does not offer.
    void Reset();

private:
    struct TrayName {
        ValueId tray;
        CXString name;
    };

    bool IsPrinterHandleValid() const;
    // Product string 2218, or a name of our own when the product has none.
    CXString GetUnknownTrayName() const;
    ProductData& GetProductDataForTrays();

    SourceDataIntegratorInterfaces* m_pSourceDataIntegrator = nullptr;
    std::map<std::uint32_t, TrayName> m_trayNames;
    std::vector<_tag_InputBinRec> m_userMappings;
    DataModelFeatureServices* m_pDataModelServices = nullptr;
    ICapabilitiesIntegrator* m_pCapabilitiesIntegrator = nullptr;
    FeatureServices* m_pFeatureServices = nullptr;
    ProductStringLoader* m_pProductStrings;
    MSDeviceCapabilities* m_pDeviceCapabilities;
    HANDLE m_hPrinter;
    XDevmode* m_pXDevmode;
    bool m_bNamesLoaded = false;
    bool m_bLoading = false;
    std::uint32_t m_uiMappingsCrc = 0;
    CXString m_strMappingName;
    ProductData m_productData;
    bool m_bProductDataInitialized = false;
};
