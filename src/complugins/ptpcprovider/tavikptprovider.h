// The system's print-ticket provider: the object behind the core driver's
// IPrintOemPrintTicketProvider. Bound to a printer it loads the workflow
// plug-in through the reusable workflow wrapper (for the product data and
// the capability caches), refreshes the caches, makes the sixteen feature
// converters and converts print tickets and DEVMODEs feature by feature
// without a data model: the converters work on the data-model attribute
// list that the private DEVMODE block carries in entry 1.
//
// Sources (one class, several files):
//   tavikptprovider.cpp             life, the live-provider set, binding, accessors
//   tavikptproviderconversions.cpp  the five conversion operations
//   tavikptproviderxps.cpp          the job ticket of a job on the XPS path
//
// Every COM operation catches what is thrown inside, reports it under its
// name and answers E_FAIL. One object serves one caller at a time: the
// data-model list and its media collections exist only while one
// conversion runs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "complugins/featureservices/configurationentry.h"
#include "datamodel/attributes/datamodelids.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/cxstring.h"
#include "toolbelt/printer.h"
#include "toolbelt/tvksharedptr.h"
#include "win/devmode.h"
#include "win/iprintoemprintticketprovider.h"
#include "win/printcorehelper.h"
#include "win/windows.h"

class ApplicationFeatureServices;
class ByteBuffer;
class ClientJobDataVerticalFeature;
class MSDeviceCapabilities;
class MsCachedDeviceCapabilities;
class MsFeatureManager;
class PageSizeDictionary;
class PrintCapabilitiesXmlDocument;
class PrintSchemaXmlDocument;
class PrintTicketXmlDocument;
class ProductData;
class ProductStringLoader;
class PtPcFeature;
class SourceDataIntegratorInterfaces;
class WorkflowObjectWithReusableDataModel;
class XDevmode;
class XOemPdevXps;

// ticketsC exports the provider with all its members.
#define TAVIK_TICKETS_EXPORT __attribute__((visibility("default")))

class TAVIK_TICKETS_EXPORT TavikPtProvider : public IPrintOemPrintTicketProvider {
public:
    // The driver capability bits the provider keeps.
    static constexpr std::uint64_t kPdlTypeMask = 0x807C0;
    static constexpr std::uint64_t kBaseDriverMask = 0xF;
    static constexpr std::uint64_t kPdlXps = 0x400;
    static constexpr std::uint64_t kPdlPdf = 0x80000;
    static constexpr std::uint64_t kPdlPostScript = 0x200;
    // The base-driver bits that ask the provider to drop the GPD features,
    // and to carry the ticket's orientation into the DEVMODE.
    static constexpr std::uint64_t kBaseGpdFeatures = 0x1;
    static constexpr std::uint64_t kBaseOrientation = 0x4;
    // The private DeviceCapabilities index that makes the user-interface
    // plug-in rebuild the capability caches.
    static constexpr WORD kSeedCapabilityCaches = 0xF001;
    // The capability indexes that binding loads, with the bit each sets.
    struct CacheLoad {
        WORD index;
        std::uint32_t bit;
    };
    static const std::vector<CacheLoad>& GetBindingCacheLoads();

    // Count 1, registered among the live providers (unless the module is
    // being unloaded).
    TavikPtProvider();

    // ---- IUnknown ----
    HRESULT QueryInterface(REFIID iid, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;

    // ---- IPrintOemPrintTicketProvider ----
    HRESULT GetSupportedVersions(HANDLE printer, INT* versions[], INT* count) override;
    HRESULT BindPrinter(HANDLE printer, INT version, DWORD* options, DWORD* namespaceCount,
                        BSTR** namespaces) override;
    HRESULT PublishPrintTicketHelperInterface(IUnknown* helper) override;
    HRESULT QueryDeviceDefaultNamespace(BSTR* namespaceUri) override;
    HRESULT ConvertPrintTicketToDevMode(IXMLDOMDocument2* printTicket, ULONG devmodeSize, DEVMODEW* devmode,
                                        ULONG privateSize, void* privateData) override;
    HRESULT ConvertDevModeToPrintTicket(ULONG devmodeSize, DEVMODEW* devmode, ULONG privateSize, void* privateData,
                                        IXMLDOMDocument2* printTicket) override;
    HRESULT CompletePrintCapabilities(IXMLDOMDocument2* printTicket, IXMLDOMDocument2* capabilities) override;
    HRESULT ExpandIntentOptions(IXMLDOMDocument2* printTicket) override;
    HRESULT ValidatePrintTicket(IXMLDOMDocument2* printTicket) override;

    // What validation answers after a converter's answer, starting from
    // S_PT_NO_CONFLICT: the first failure, else the last conflict resolved.
    static HRESULT CombineValidationResults(HRESULT sofar, HRESULT answer);

    // In the order of the destruction the provider's algorithm fixes.
    virtual ~TavikPtProvider();

    // ---- For the converters and other modules ----
    HANDLE GetPrinterHandle() const { return m_hPrinter; }
    CXString GetPrinterName() const { return m_strPrinterName; }
    CXString GetPrinterModelName() const { return m_strDriverName; }
    std::uint64_t GetBaseDriverCapabilities() const { return m_uiBaseDriverCapabilities; }
    std::uint64_t GetPdlType() const { return m_uiPdlFlags; }
    DataModelIds::tagValueEnum GetControllerFamily() const { return m_eControllerFamily; }
    // No reference added.
    IPrintCoreHelper* GetIPrintCoreHelperPtr() const { return m_pCoreHelper; }
    std::uint32_t GetWindowsMajorVersion() const { return m_uiWindowsMajorVersion; }
    std::uint32_t GetWindowsMinorVersion() const { return m_uiWindowsMinorVersion; }
    WorkflowObjectWithReusableDataModel* GetWorkflowWrapperPtr() const { return m_pWorkflowWrapper; }
    // The wrapper's objects; a TavikComException (E_FAIL) when there is no
    // wrapper or it lacks the object.
    MsFeatureManager& GetMsFeatureManager();
    MSDeviceCapabilities& GetMSDeviceCapabilities();
    SourceDataIntegratorInterfaces* GetSourceDataIntegratorInterfacesPtr();
    XDevmode& GetWorkflowXDevmodeRef();
    void InitializeWorkflowXDevmode(DEVMODEW* devmode);
    ApplicationFeatureServices& GetApplicationFeatureServicesRef();
    // The loaded workflow's product data; without a loaded workflow a
    // TavikComException with E_FAIL.
    ProductData& GetProductData();
    // A new loader over that product data on every call (the one before is
    // deleted); the same exception without a loaded workflow.
    ProductStringLoader& GetProductStringLoader();
    // Made on first use: the whole page-size table, without product names.
    PageSizeDictionary& GetPageSizeDictionary();
    bool IsColorDevice();
    // Made on first use, over a device-capabilities object of its own.
    MsCachedDeviceCapabilities& GetMsCachedDeviceCapabilities();

    // ---- The running conversion's lists (null outside one) ----
    bool IsAttributeBytesIndexedListInitialized() const { return m_pDataModelList != nullptr; }
    AttributeBytesIndexedList* GetAttributeBytesIndexedListPtr() const { return m_pDataModelList.get(); }
    // The job-level "media-col" collection, extracted on first request.
    AttributeBytesIndexedList* GetJobLevelMediaColAttributeBytesIndexedListPtr();
    void SaveJobLevelMediaColAttributeBytesIndexedList();
    // The "media-col" inside "tkdv-effective-col", extracted on first request.
    AttributeBytesIndexedList* GetEffectiveMediaColAttributeBytesIndexedListPtr();
    void SaveEffectiveMediaColAttributeBytesIndexedList();

    // The converters in calling order.
    const std::vector<TvkSharedPtr<PtPcFeature>>& GetConverters() const { return m_converters; }

    // What the last ConvertPrintTicketToDevMode did not take as the ticket
    // asked, one sentence each, for whoever hands the ticket in (the host
    // says so); a refused note fails the conversion with E_INVALIDARG.
    void NoteConversion(const std::string& note, bool refused);
    const std::vector<std::string>& GetConversionNotes() const { return m_conversionNotes; }
    // The common-configuration entries kept across requests.
    const std::vector<ConfigurationEntry>& GetCommonConfigurationCache() const { return m_commonConfigurationCache; }

    // ---- The job ticket on the XPS path (tavikptproviderxps.cpp) ----
    // The user-interface plug-in's export that validates a job's DEVMODE at
    // print time, and the library that carries it (beside this module, else
    // in the printer's driver folder; see LoadPrintTimeValidationModule).
    static constexpr const char* kValidationExport = "TavikUiInstantiateDataModelAndValidatePrintTimeDevmode";
    static constexpr const char* kUserInterfaceModuleFileName = "libpanelsC.so";
    // The client job-data item of a fax job's data file (compressed).
    static constexpr std::uint32_t kFaxDataFileItem = 44;
    // The job's ticket into output (cleared first), generated as the
    // rendering plug-in would from the job's DEVMODE and the data model the
    // user-interface plug-in validates: 0 when one was generated, 1 when the
    // job asks for none or no validated model could be had, the HRESULT of
    // a TavikComException met.
    long GetTavikTkifJobTicket(DWORD jobId, XDevmode& devmode, ByteBuffer& output);
    // Writes the fax data file the job's client job data carries into a new
    // file of the user's own temporary folder ("TFD" and the job id, then
    // random characters; mode 0600) and names it to the device's LAN-fax
    // feature. True when the job carries none or it was written; false when
    // the data is damaged or does not uncompress to the size it announces.
    bool GetLanFaxDataFileFromClientJobData(DWORD jobId, ClientJobDataVerticalFeature& jobData, XOemPdevXps& device);
    // The library of the validation export for the printer: beside this
    // module, else in its driver folder; by absolute path only, and refused
    // when it is not safe to load (see LoadLibraryExW). Null when there is
    // none.
    static HMODULE LoadPrintTimeValidationModule(HANDLE printer);

    // ---- The module's set of live providers ----
    static bool IsLiveProvider(const TavikPtProvider* provider);
    static std::size_t GetLiveProviderCount();
    // What the module's static destruction does: from then on providers
    // are no longer registered; each still live is released once, in
    // address order, and the set is emptied.
    static void ReleaseLiveProvidersAtModuleUnload();
    static bool IsModuleUnloading();

private:
    // ---- Binding ----
    void CreateOrRecreateWorkflowInstanceAndPtPcCache();
    void PublishCoreHelperForThisProcess();
    // The twelve loads; false when any failed.
    bool LoadCapabilityCaches(MSDeviceCapabilities& capabilities);
    void CreateConverters();

    // ---- Conversions (tavikptproviderconversions.cpp) ----
    HRESULT CreateDataModelAttributeBytesIndexedList(DEVMODEW* devmode);
    HRESULT CreateDataModelAttributeBytesIndexedList(PrintTicketXmlDocument* ticket);
    void UpdateDevmodeFromDataModelAttributeBytesIndexedList(DEVMODEW* devmode);
    void FreeDataModelAttributeBytesIndexedList();
    HRESULT DeleteFeatureNodesForUnwantedGpdFeatures(PrintSchemaXmlDocument& document);
    HRESULT DeleteFeatureNodesForGpdCustomCallbacks(PrintSchemaXmlDocument& document);
    // Both deletions, callbacks first, when the base-driver bits ask for them.
    void DeleteFeatureNodesForGpdCustomCallbacksIfAsked(PrintSchemaXmlDocument& document);
    // Whether the embedded DEVMODE may be the starting point of a ticket's
    // conversion into the caller's DEVMODE.
    bool IsEmbeddedDevmodeUsable(const ByteBuffer& embedded, const DEVMODEW& caller);
    // The embedded DEVMODE bytes kept while the list is built from them.
    ByteBuffer m_embeddedDevmode;

    ComReferenceCount m_references;
    HANDLE m_hPrinter = nullptr;
    IPrintCoreHelper* m_pCoreHelper = nullptr;
    // The helper's token in the process's registry, once published; 0 before.
    std::uint64_t m_coreHelperToken = 0;
    std::uint64_t m_uiPdlFlags = 0;
    std::uint64_t m_uiBaseDriverCapabilities = 0;
    std::uint32_t m_uiWindowsMajorVersion = 0;
    std::uint32_t m_uiWindowsMinorVersion = 0;
    std::vector<TvkSharedPtr<PtPcFeature>> m_converters;
    std::unique_ptr<Printer> m_pPrinter;
    CXString m_strPrinterName;
    CXString m_strDriverName;
    std::vector<ConfigurationEntry> m_commonConfigurationCache;
    // The printer's provider-cache generation the cache above was built at.
    std::uint32_t m_uCommonConfigurationGeneration = 0;
    WorkflowObjectWithReusableDataModel* m_pWorkflowWrapper = nullptr;
    DataModelIds::tagValueEnum m_eControllerFamily = DataModelIds::tagValueEnum(5001);
    ProductStringLoader* m_pProductStringLoader = nullptr;
    PageSizeDictionary* m_pPageSizeDictionary = nullptr;
    std::unique_ptr<AttributeBytesIndexedList> m_pDataModelList;
    std::unique_ptr<AttributeBytesIndexedList> m_pJobLevelMediaColList;
    std::unique_ptr<AttributeBytesIndexedList> m_pEffectiveColList;
    std::unique_ptr<AttributeBytesIndexedList> m_pEffectiveMediaColList;
    MsCachedDeviceCapabilities* m_pCachedDeviceCapabilities = nullptr;
    std::vector<std::string> m_conversionNotes;
    bool m_bConversionRefused = false;
};
