// The installed model's product data: its information entries, its files
// and the printer it belongs to. Whoever sets the product up gives its
// entries with SetInfo and the paths of its files with SetPath.
#pragma once

#include <vector>

#include <utility>

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "toolbelt/bytebuffer.h"
#include "toolbelt/cxstring.h"
#include "win/windows.h"

class ProductData {
public:
    // The kind of TKIF job ticket the product accepts (information item 38):
    // 1 every feature, 2 inserts and exception pages, 3 special pages, 4
    // special pages and media order counts, 5 inserts, exception pages and
    // media order counts, 6 special pages and accounting; 0 for anything else.
    enum PrintTkptAttributesEnum : std::int32_t {
        PRINT_TKPT_ATTRIBUTES_NONE = 0,
        PRINT_TKPT_ATTRIBUTES_ALL = 1,
        PRINT_TKPT_ATTRIBUTES_INSERT_AND_EXCEPTION = 2,
        PRINT_TKPT_ATTRIBUTES_SPECIAL_PAGES = 3,
        PRINT_TKPT_ATTRIBUTES_SPECIAL_PAGES_AND_JOB_ORDER_COUNT = 4,
        PRINT_TKPT_ATTRIBUTES_INSERT_EXCEPTION_AND_JOB_ORDER_COUNT = 5,
        PRINT_TKPT_ATTRIBUTES_SPECIAL_PAGES_AND_ACCOUNT = 6,
    };

    ProductData() = default;
    ProductData(const ProductData&) = default;
    ProductData& operator=(const ProductData&) = default;

    // The entry's text; blank when the product has no such entry. Keys
    // compare without regard to ASCII case.
    CXString GetInfo(const CXString& key) const;
    void SetInfo(const CXString& key, const CXString& text);
    // Numbered information items share the entries, under their decimal number.
    CXString GetInfo(std::int32_t item) const;
    void SetInfo(std::int32_t item, const CXString& text);
    // The ticket kind an entry's text names: its decimal number, blanks around
    // it ignored.
    static PrintTkptAttributesEnum GetPrintTkptAttributesType(const CXString& text);

    // The model's controller family: a value enumerator of
    // "tkdv-printer-controller-family", 5001 (unspecified) until set. The
    // flag is the callers' and changes nothing here.
    std::int32_t GetControllerFamily(bool flag) const;
    void SetControllerFamily(std::int32_t family) { m_controllerFamily = family; }
    // The model's unique product id: the entry "PrinterProductUniqueId",
    // empty until set.
    CXString GetPrinterProductUniqueId() const { return GetInfo("PrinterProductUniqueId"); }
    void SetPrinterProductUniqueId(const CXString& id) { SetInfo("PrinterProductUniqueId", id); }
    // The printer's name and the model's name: the entries "PrinterName"
    // and "ModelName", empty until set.
    CXString GetPrinterName() const { return GetInfo("PrinterName"); }
    void SetPrinterName(const CXString& name) { SetInfo("PrinterName", name); }
    CXString GetModelName() const { return GetInfo("ModelName"); }
    void SetModelName(const CXString& name) { SetInfo("ModelName", name); }
    // The version of the device platform the model is built on; 0 until set.
    double GetPlatformVersion() const { return m_platformVersion; }
    void SetPlatformVersion(double version) { m_platformVersion = version; }

    // ---- What the model's driver features depend on (productdatadriver.cpp) ----
    // The maker whose name the driver shows: a value enumerator of
    // "tkdv-printer-company-name", 5001 (unspecified) until set.
    std::int32_t GetCompanyName() const { return m_companyName; }
    void SetCompanyName(std::int32_t company) { m_companyName = company; }
    // The job-ticket level the product accepts: the number of the entry
    // "TKPT_SUPPORT" (0 when it is blank or no number). A product with a
    // level above 0 takes job tickets.
    double GetTKPTLevel() const;
    bool IsTKPTSupported() const { return GetTKPTLevel() > 0.0; }
    bool IsAcceptableMinimumTKPTLevel(double level) const { return GetTKPTLevel() >= level; }
    // Whether the job monitor's status page offers the maker's
    // troubleshooting page for the model: the entry
    // "PRINTWATCH_TROUBLESHOOTING" is neither blank nor "0".
    bool IsPrintwatchTroubleshootingSupported() const;

    // Whether the driver renders PCL5 with halftoning of its own, so that
    // the toner saver steers the core driver's rendering options; false
    // until set.
    bool DoesDriverSupportPCL5CustomHalftoning() const { return m_bPcl5CustomHalftoning; }
    void SetDriverSupportsPCL5CustomHalftoning(bool supported) { m_bPcl5CustomHalftoning = supported; }

    // The model's file of a kind (the auto-configuration file 0, the
    // capabilities document 10, the finisher capabilities 29, ...).
    // GetPath is false and leaves the path alone when the model has none.
    bool GetPath(std::int32_t kind, CXString& path) const;
    void SetPath(std::int32_t kind, const CXString& path);
    // Replaces the buffer's bytes by the file's; false, with the buffer
    // left as it was, when the model has no such file or it cannot be read
    // (larger files than kMaxFileBytes are not read).
    bool LoadFile(std::int32_t kind, ByteBuffer& buffer) const;
    static constexpr std::size_t kMaxFileBytes = 16u * 1024u * 1024u;

    // The printer handle is not owned: it stays the opener's to close.
    HANDLE GetAssociatedPrinterHandle() const { return m_printer; }
    void SetAssociatedPrinterHandle(HANDLE printer) { m_printer = printer; }

    // Sets the product data up for the printer (its handle is recorded) and
    // a model type: 7 and 2 the model that serves the device with the object
    // identifier, 4 the printer's installed model, 1 and 6 the model of the
    // name given in place of the identifier (a model chosen by name: its
    // product replaces the one held before, the name becomes the model name
    // and the product data count as validated); the text is the callers'.
    // The print system here keeps the installed driver's product catalogue
    // in the machine's settings: under kCatalogKey the value
    // kInstalledProductValue names the installed model's product id, each
    // value of its sub-key kCatalogDevicesKey, named by a device object
    // identifier, the product id of the model that serves that device, and
    // each value of kCatalogModelsKey, named by a model name, the product id
    // of that model. A printer may have devices of its own: a value of its
    // printer data key kPrinterDevicesKey, named by a device object
    // identifier, names the product id that this printer serves the device
    // with, before the machine's kCatalogDevicesKey (two printers of one
    // device may be of two models). What the catalogue says of a product lies below
    // kCatalogProductsKey\<product id>: kProductKeyNameValue, the name under
    // which the driver keeps the product's stores (information item 8; the
    // product id when it says none), and kDriverCollationValue, whether the
    // driver collates for the model (a REG_DWORD, 0 when absent),
    // kSupportedPdlsValue, the printer languages the model's devices speak
    // (the driver's PDL bits, a REG_DWORD), kColorCapableValue and
    // kCloudPrintingValue (REG_DWORDs, 0 when absent), kRatedSpeedValue
    // (a REG_DWORD, pages per minute).
    // What names the product there: kControllerFamilyValue (a REG_DWORD,
    // the model's controller family), kModelNameValue (the model's name)
    // and the text values of the sub-key kInformationKey (information
    // entries by name, such as "TKPT_SUPPORT"). The product's files are the
    // text values of the sub-key kFilesKey: each named by its kind in
    // decimal (see GetPath), its text the file's path.
    // Entries given before stay; an empty product id, key name, model name,
    // information entry and file of a kind are filled in, and the
    // catalogue's family replaces the one held. False when the catalogue
    // names no such model (or for another model type).
    bool Initialize(HANDLE printer, const CXString& deviceObjectIdentifier, std::int32_t modelType,
                    const CXString& text);
    static constexpr const char* kCatalogKey = "Software\\Tavik\\ProductCatalog";
    static constexpr const char* kCatalogDevicesKey = "Devices";
    static constexpr const char* kPrinterDevicesKey = "ProductCatalog\\Devices";
    static constexpr const char* kCatalogModelsKey = "Models";
    static constexpr const char* kCatalogProductsKey = "Products";
    static constexpr const char* kInstalledProductValue = "InstalledProductId";
    static constexpr const char* kProductKeyNameValue = "KeyName";
    static constexpr const char* kDriverCollationValue = "DriverCollationSupported";
    static constexpr const char* kSupportedPdlsValue = "SupportedPDLs";
    static constexpr const char* kColorCapableValue = "ColorCapable";
    static constexpr const char* kCloudPrintingValue = "CloudPrinting";
    static constexpr const char* kControllerFamilyValue = "ControllerFamily";
    static constexpr const char* kModelNameValue = "ModelName";
    // The model's rated speed in pages per minute (a REG_DWORD; GetRatedSpeed).
    static constexpr const char* kRatedSpeedValue = "RatedSpeed";
    // The maker the product is sold under: the value number of its
    // "tkdv-printer-company-name" keyword (a REG_DWORD; GetCompanyName).
    static constexpr const char* kCompanyNameValue = "CompanyName";
    static constexpr const char* kInformationKey = "Information";
    static constexpr const char* kFilesKey = "Files";
    // The printer's driver data value that names the model in use.
    static constexpr const char* kCurrentModelValue = "xUPDCurrentModel";

    // ---- The catalogue's mapping tables (productdatamappings.cpp) ----
    // Read from the machine's product catalogue (see Initialize) whatever
    // product the object holds. A device identifier belongs to the product
    // its "Devices" value names, a model name to the product its "Models"
    // value names; what a product says is below "Products\<id>". Lists are in
    // the catalogue's order (names sorted without regard to case).
    // The "ModelName" of the device's product; empty when the catalogue
    // knows no such device (or its product no model name).
    CXString GetModelFromSysObjectId(const CXString& deviceObjectIdentifier) const;
    // The device identifiers of the model's product; false, with the list
    // emptied, for a model the catalogue does not know.
    bool GetSysObjectIdsFromModel(const CXString& model, std::vector<CXString>& ids) const;
    // The product's "ControllerFamily" (a value of
    // "tkdv-printer-controller-family"); 5001 (unspecified) when unknown.
    std::int32_t GetPrinterControllerFromSysObjectId(const CXString& deviceObjectIdentifier) const;
    std::int32_t GetPrinterControllerFromModel(const CXString& model) const;
    // The colour mode the product's "ColorCapable" gives, a value of
    // "tkdv-colorcapability": kColorModeColor (non-zero), kColorModeMono
    // (0); 5001 (unspecified) when the value or the product is absent.
    std::int32_t GetPrinterColorModeSupportedFromSysObjectId(const CXString& deviceObjectIdentifier) const;
    std::int32_t GetPrinterColorModeSupportedFromModel(const CXString& model) const;
    static constexpr std::int32_t kColorModeColor = 7420;  // "drv-colorcap-color"
    static constexpr std::int32_t kColorModeMono = 7421;   // "drv-colorcap-mono"
    // The "Models" names of the products of the controller family; false,
    // with the list emptied, when the family has none.
    bool GetSupportedModelsFromController(std::int32_t family, std::vector<CXString>& models) const;
    // The product's "SupportedPDLs" bits; 0 when unknown.
    std::uint32_t GetPrinterPDLsSupportedFromSysObjectId(const CXString& deviceObjectIdentifier) const;
    std::uint32_t GetPrinterPDLsSupportedFromModel(const CXString& model) const;

    // The PDL bits of the product's devices (0 when the catalogue says none).
    std::uint64_t GetSupportedPDLS() const { return m_nSupportedPdls; }
    bool SupportsCloudPrinting() const { return m_bCloudPrinting; }
    // The models of the catalogue whose devices speak one of the PDL bits
    // of the mask, in the catalogue's order: {name, display name}.
    std::vector<std::pair<CXString, CXString>> EnumerateInstalledDriverModels(std::uint64_t pdlMask) const;
    // Records the model in use in the printer's driver data
    // (kCurrentModelValue); false without a printer or a model name.
    bool UpdateRegistryWithProductDataValues() const;
    // The information item that names the product's stores.
    static constexpr std::int32_t kProductKeyNameItem = 8;
    // Whether an Initialize call has succeeded for the object.
    bool IsInitialized() const { return m_bInitialized; }

    // The model's rated speed in pages per minute; 0 until set.
    std::int32_t GetRatedSpeed() const { return m_iRatedSpeed; }
    void SetRatedSpeed(std::int32_t pagesPerMinute) { m_iRatedSpeed = pagesPerMinute; }
    // Whether trays may stand for media types (a tray named like a media
    // type then offers that media type); false until set.
    bool IsMediaTypeInTraysAllowed() const { return m_bMediaTypeInTraysAllowed; }
    void SetMediaTypeInTraysAllowed(bool allowed) { m_bMediaTypeInTraysAllowed = allowed; }
    // Whether the model feeds every sheet short edge first; false until set.
    bool IsSEFOnlyProduct() const { return m_bSefOnly; }
    void SetSEFOnlyProduct(bool sefOnly) { m_bSefOnly = sefOnly; }
    // Whether the product takes jobs through the device's own job API; false until set.
    bool UsesDovudedAPI() const { return m_bUsesDovudedApi; }
    void SetUsesDovudedAPI(bool uses) { m_bUsesDovudedApi = uses; }
    // The device command of an option of a feature (keywords) in a page
    // description language (type 3: PostScript): true with its bytes when
    // the product defines one, else false and the bytes emptied.
    bool GetPDLCommand(const CXString& feature, const CXString& option, std::int32_t type, ByteBuffer& command) const;
    void SetPDLCommand(const CXString& feature, const CXString& option, std::int32_t type, const ByteBuffer& command);
    // Whether the model's PCL devices print to 4 mm of the paper's edge;
    // false until set.
    bool DoesPCLSupport4MMMargins() const { return m_bPcl4MmMargins; }
    void SetPCLSupports4MMMargins(bool supported) { m_bPcl4MmMargins = supported; }
    // Whether the driver may change the colour mode within a document; true until set.
    bool AllowColorChangeOnDoc() const { return m_bAllowColorChangeOnDoc; }
    void SetAllowColorChangeOnDoc(bool allowed) { m_bAllowColorChangeOnDoc = allowed; }

    // Takes over the source's entries and printer. The flags ask for a
    // handle of the copy's own and for the greatest access to it; the handle
    // here is shared either way.
    void CopyFromAnother(const ProductData& source, bool ownHandle, bool greatestAccess);

    // ---- Device compatibility packs (productdatadcp.cpp) ----
    // Installed packs live in the public folder, one sub-folder per product
    // id holding the pack's files and its version in "DCPVersion.txt".
    // <state folder>/Public/Tavik/DeviceCompatibilityPacks; the flag is the
    // callers' and changes nothing here.
    static CXString GetPublicDCPFolderPath(bool flag);
    // The trimmed first line of <folder>/DCPVersion.txt; empty when absent.
    static CXString GetDCPContentVersionFromPath(const CXString& folder);
    // The installed version of the product's pack (its folder's name
    // compares without regard to ASCII case); empty when none is installed.
    CXString GetDCPContentVersion(const CXString& productId) const;
    // Every installed pack: product id (its folder's name) and version.
    std::map<CXString, CXString> GetDCPMap() const;
    // Unpacks the cabinet into the folder (CabinetFile); the number and the
    // flag are the callers'. False, with a trace line, when it was refused.
    bool UnpackProductCabFile(std::int32_t number, const CXString& cabinetPath, const CXString& folder,
                              bool flag) const;
    // Records the folder of every pack installed in the folder given (the
    // public folder when empty) as the machine's product mappings: a text
    // value per product id under the compatibility-pack key's sub-key
    // "ProductMappings". A pack folder holding "ProductCatalog.xml" (its
    // product's model, family, colour, printer languages and devices;
    // docs/device.md) adds its product to the catalogue under the pack's
    // id; a model name or device the catalogue gives another product keeps
    // it, and a description that does not read whole (at most 1 MiB, no
    // document type) adds nothing. The flag is the callers'. Built into
    // toolbeltxml (productdatacatalogue.cpp), as it reads XML.
    bool UpdateRegistryMappings(const CXString& folder, bool flag) const;
    // Brings the machine's product mappings up to date with the packs
    // installed in the public folder, as UpdateRegistryMappings does for it.
    bool UpdateCachedMapData(bool flag) const { return UpdateRegistryMappings(CXString(), flag); }

    // ---- The driver's other archives (productdatadcp.cpp) ----
    // The document-type definitions and the Java archives that the driver
    // ships as cabinets in its folder (kDtdCabFile, kJarCabFile), unpacked
    // as the compatibility packs are (CabinetFile) into their public
    // folders. A driver without the cabinet has nothing to unpack (true);
    // false, with a trace line, when it is refused. The event is the
    // caller's.
    bool UnpackDtdCabFile(std::int32_t event, const CXString& driverFolder) const;
    bool UnpackJarCabFile(std::int32_t event, const CXString& driverFolder) const;
    static constexpr const char* kDtdCabFile = "TavikDTD.cab";
    static constexpr const char* kJarCabFile = "TavikJar.cab";
    // <state folder>/Public/Tavik/DTD and <state folder>/Public/Tavik/Java.
    static CXString GetPublicDtdFolderPath();
    static CXString GetPublicJarFolderPath();

    // ---- Per-printer stores cleaned up (productdatacleanup.cpp) ----
    // The printer's low-rights storage (LowRightsStorage: what the driver
    // learnt of the printer's device for its low-rights users) is dropped,
    // to be learnt again. The key name is the printer's registry key name.
    static void CleanUPLowRightsData(const CXString& printerName, const CXString& printerKey);
    // The same for a printer that goes (its connection deleted).
    static void GarbageCollectSharedLowRightsStorageRegForOnePrinter(const CXString& printerName);
    // What processes of low rights kept for a printer that goes: the entry
    // named by the printer's registry key name in the user's low-integrity
    // folder (User::GetBaseLowIntegrityFolderPathCreatedAtInstall), a file
    // or a folder with everything in it. Links are removed, never followed;
    // nothing outside that one entry is touched, and a name that is no
    // single entry of the folder ("..", one with a slash) removes nothing.
    // The registry here has no low-integrity part, so the files are all
    // such processes keep. Failures are traced.
    static void GarbageCollectSharedLowIntegrityKeyRegKeysAndFilesForOnePrinter(const CXString& printerName);
    // Per-printer keys of printers the print system knew (it keeps data of
    // them) but no longer has installed: the top-level keys of the current
    // user's driver settings (root 8) and the printers' keys of the
    // administrator settings (root 5, "Printers\\<key>"), with the gone
    // printer's low-rights storage, the one per-printer store kept beside
    // them. Keys that name no printer the print system knew (the stores
    // "NamedSettings", "ApplicationDefaults") are never touched. The key of
    // the printer the event is about stays unless the event deletes it (2,
    // 4, 6, 10). Failures are traced and end the collection.
    static void GarbageCollectOrphanedPerPrinterRegKeysAndTempFiles(const CXString& printerKey, std::int32_t event);
    // Whether whoever set the product up found its data complete; false until set.
    bool IsValidated() const { return m_bValidated; }
    void SetValidated(bool validated) { m_bValidated = validated; }
    // Whether the model leaves collation to the driver (it cannot collate
    // copies of an ordinary print job itself); false until set.
    bool IsModelRequireDriverCollation() const { return m_bRequireDriverCollation; }
    void SetModelRequireDriverCollation(bool required) { m_bRequireDriverCollation = required; }
    // Whether the driver can collate copies for the model when asked to;
    // false until set.
    bool IsDriverCollationSupported() const { return m_bDriverCollationSupported; }
    void SetDriverCollationSupported(bool supported) { m_bDriverCollationSupported = supported; }
    // Whether the model's devices have fonts of their own; true until set
    // (the catalogue's kDeviceFontsValue 0 says they have none).
    bool SupportsDeviceFonts() const { return m_bDeviceFonts; }
    void SetSupportsDeviceFonts(bool supported) { m_bDeviceFonts = supported; }
    static constexpr const char* kDeviceFontsValue = "DeviceFonts";
    // Whether the device keeps an address book that fax jobs may take
    // recipients from; false until set.
    bool SupportsDeviceAddressBook() const { return m_bDeviceAddressBook; }
    void SetSupportsDeviceAddressBook(bool supported) { m_bDeviceAddressBook = supported; }

    // Whether the model's finisher is of the kind whose staple, punch and
    // fold positions the device itself places (the job ticket then leaves
    // them as they are), and whether the model feeds its media long edge
    // first only; false until set.
    bool GetFinisherType() const { return m_bFinisherPlacesPositions; }
    void SetFinisherType(bool placesPositions) { m_bFinisherPlacesPositions = placesPositions; }
    bool IsMediaLefOnly() const { return m_bMediaLefOnly; }
    void SetMediaLefOnly(bool lefOnly) { m_bMediaLefOnly = lefOnly; }

    // ---- What the model offers for job accounting ----
    // Each is false until set by whoever sets the product up.
    // Whether the model prints in colour, and whether it can send faxes.
    bool IsColorCapable() const { return m_bColorCapable; }
    void SetColorCapable(bool capable) { m_bColorCapable = capable; }
    bool IsFaxCapable() const { return m_bFaxCapable; }
    void SetFaxCapable(bool capable) { m_bFaxCapable = capable; }
    // Whether the device lets the user choose, per custom prompt, when it
    // asks for accounting ids ("code 9" prompting): under any accounting
    // system, under standard accounting, under network accounting, and
    // through the device's own settings service.
    bool IsCode9Allowed() const { return m_bCode9Allowed; }
    void SetCode9Allowed(bool allowed) { m_bCode9Allowed = allowed; }
    bool IsTKSACode9Allowed() const { return m_bTKSACode9Allowed; }
    void SetTKSACode9Allowed(bool allowed) { m_bTKSACode9Allowed = allowed; }
    bool IsTKNACode9Allowed() const { return m_bTKNACode9Allowed; }
    void SetTKNACode9Allowed(bool allowed) { m_bTKNACode9Allowed = allowed; }
    bool IsTKDSPromptingAllowed() const { return m_bTKDSPromptingAllowed; }
    void SetTKDSPromptingAllowed(bool allowed) { m_bTKDSPromptingAllowed = allowed; }
    // Any of the four above.
    bool IsAnyCode9Allowed() const
    {
        return m_bCode9Allowed || m_bTKSACode9Allowed || m_bTKNACode9Allowed || m_bTKDSPromptingAllowed;
    }
    // Whether the driver may prompt for ids of colour jobs, and of fax jobs,
    // where the device gives no custom prompts.
    bool IsColorAccountingPromptAllowed() const { return m_bColorAccountingPromptAllowed; }
    void SetColorAccountingPromptAllowed(bool allowed) { m_bColorAccountingPromptAllowed = allowed; }
    bool IsFaxAccountingPromptAllowed() const { return m_bFaxAccountingPromptAllowed; }
    void SetFaxAccountingPromptAllowed(bool allowed) { m_bFaxAccountingPromptAllowed = allowed; }

    // ---- What the model's paper path and finisher do ----
    // What the finisher does with the finishing values given (values of
    // "finishings"): whether it staples the sheet as the page's landscape
    // orientation turns it, so that the page's staple positions are a
    // quarter turn from the sheet's. A model that staples does so when its
    // product says so (false until set); without values nothing is turned.
    struct FinishingCapabilities {
        bool staplesTurnWithLandscapePages = false;
    };
    FinishingCapabilities DetermineFinishingCapabilities(const std::vector<std::int32_t>& finishings) const;
    void SetStaplesTurnWithLandscapePages(bool turn) { m_bStaplesTurnWithLandscapePages = turn; }

    // A new terminal session of a published-application server leaves the
    // per-printer keys and files of the sessions before it behind. Printers
    // here are never made per session, so there is nothing of another
    // session to collect; the run is traced and answers how many entries it
    // removed.
    static std::int32_t GarbageCollectOrphanedPerPrinterRegKeysAndFilesForCitrix();

private:
    struct KeyLess {
        bool operator()(const CXString& a, const CXString& b) const { return a.CompareNoCase(b) < 0; }
    };

    std::map<CXString, CXString, KeyLess> m_info;
    std::map<std::int32_t, CXString> m_files;
    HANDLE m_printer = nullptr;
    std::int32_t m_controllerFamily = 5001;
    double m_platformVersion = 0.0;
    std::int32_t m_companyName = 5001;
    bool m_bPcl5CustomHalftoning = false;
    bool m_bColorCapable = false;
    bool m_bFaxCapable = false;
    bool m_bCode9Allowed = false;
    bool m_bTKSACode9Allowed = false;
    bool m_bTKNACode9Allowed = false;
    bool m_bTKDSPromptingAllowed = false;
    bool m_bColorAccountingPromptAllowed = false;
    bool m_bFaxAccountingPromptAllowed = false;
    bool m_bValidated = false;
    bool m_bInitialized = false;
    std::int32_t m_iRatedSpeed = 0;
    bool m_bAllowColorChangeOnDoc = true;
    bool m_bRequireDriverCollation = false;
    bool m_bDriverCollationSupported = false;
    bool m_bDeviceAddressBook = false;
    bool m_bMediaTypeInTraysAllowed = false;
    bool m_bSefOnly = false;
    std::uint64_t m_nSupportedPdls = 0;
    bool m_bCloudPrinting = false;
    bool m_bStaplesTurnWithLandscapePages = false;
    bool m_bFinisherPlacesPositions = false;
    bool m_bMediaLefOnly = false;
    bool m_bUsesDovudedApi = false;
    bool m_bDeviceFonts = true;
    bool m_bPcl4MmMargins = false;
    std::map<std::u16string, ByteBuffer> m_pdlCommands;
};
