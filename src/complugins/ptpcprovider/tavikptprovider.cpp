/*
 * Binds a print-ticket provider to one printer and lends its parts to the feature converters. The
 * core driver comes in through the COM methods; the helper has to be published before BindPrinter
 * runs, or its token does not reach the job data. Binding stores the printer handle first, because
 * the later steps read it, then loads the workflow wrapper and the capability caches and ends by
 * building the converters. The accessors hand out the wrapper's objects and throw when there is no
 * wrapper. Media collections are taken out of the running conversion's list on request and written
 * back by the matching save method. A locked set shared by the instances lets the module's end
 * release those still alive.
 */
#include "complugins/ptpcprovider/tavikptprovider.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <set>

#include "complugins/devicecapabilities/mscacheddevicecapabilities.h"
#include "complugins/devicecapabilities/msdevicecapabilities.h"
#include "complugins/devmode/virtualizedpdevjobdatamgr.h"
#include "complugins/devmode/xdevmode.h"
#include "complugins/featureservices/applicationfeatureservices.h"
#include "complugins/featureservices/msfeaturemanager.h"
#include "complugins/ptpcprovider/pcpageimageablesize.h"
#include "complugins/ptpcprovider/ptpccollate.h"
#include "complugins/ptpcprovider/ptpcjobcopiesalldocuments.h"
#include "complugins/ptpcprovider/ptpcjobduplexalldocumentscontiguously.h"
#include "complugins/ptpcprovider/ptpcjobnupalldocumentscontiguously.h"
#include "complugins/ptpcprovider/ptpcjobsimplesecureprint.h"
#include "complugins/ptpcprovider/ptpcjobtaviktkifjobticket.h"
#include "complugins/ptpcprovider/ptpcpagecolorfeatures.h"
#include "complugins/ptpcprovider/ptpcpageinputbin.h"
#include "complugins/ptpcprovider/ptpcpagemediacolor.h"
#include "complugins/ptpcprovider/ptpcpagemediasize.h"
#include "complugins/ptpcprovider/ptpcpagemediatype.h"
#include "complugins/ptpcprovider/ptpcpageorientation.h"
#include "complugins/ptpcprovider/ptpcpageoutputquality.h"
#include "complugins/ptpcprovider/ptpcpageresolution.h"
#include "complugins/ptpcprovider/ptpcstaple.h"
#include "complugins/workflow/workflowobjectwithreusabledatamodel.h"
#include "datamodel/attributes/pagesizedictionary.h"
#include "filterpipeline/filterutilities/printschemaxmldocument.h"
#include "spooler/devicecapabilities.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebyteslistvalue.h"
#include "toolbelt/attributebytesrawlist.h"
#include "toolbelt/commonconfigurationdatamanager.h"
#include "spooler/corehelperregistry.h"
#include "toolbelt/driverloadedcontext.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/productdata.h"
#include "toolbelt/productstringloader.h"
#include "toolbelt/tavikcomexception.h"
#include "toolbelt/textresourceloader.h"
#include "win/comapartment.h"
#include "win/devicecapabilities.h"
#include "win/osversion.h"

namespace {

// Names the source in every report and exception raised here; the line and method name passed
// beside it tell the place.
const char* const kPtProviderSource = "complugins\\ptpcprovider\\tavikptprovider";

// The module's set of live providers: its own lock, taken only to insert or
// remove one pointer, and the unloading flag of the module's end.
struct LiveProviderSet {
    std::mutex lock;
    std::set<TavikPtProvider*> providers;
    bool unloading = false;

    // A destructor's body runs before the members are destroyed, so the function called here can
    // still reach the lock and the set through LiveProviders().
    ~LiveProviderSet() { TavikPtProvider::ReleaseLiveProvidersAtModuleUnload(); }
};

LiveProviderSet& LiveProviders()
{
    // A function-local static is built on first use, under the language's own guard against two
    // threads arriving together. It is destroyed with the module's other statics, and that
    // destruction triggers the release of the providers left.
    static LiveProviderSet set;
    return set;
}

// A provider's COM boundary: anything thrown is reported under the
// operation's name and answers E_FAIL.
template <class Work>
HRESULT ProviderBoundary(const char* operation, int line, Work&& work)
{
    // The HRESULT that the work returns passes through unchanged, but an exception loses its own:
    // even a TavikComException carrying another code comes out as E_FAIL. The reported line is the
    // one the caller passed in, not the place of the throw. No handler rethrows, because a C++
    // exception must not cross a COM call.
    try {
        return work();
    } catch (const TavikException& exception) {
        TavikException::DisplayExceptionMessage(false, true, &exception, kPtProviderSource, line, operation);
    } catch (const std::exception& exception) {
        TavikException::DisplayExceptionMessage(false, true, &exception, kPtProviderSource, line, operation);
    } catch (const ATL::CAtlException&) {
        TavikException::DisplayExceptionMessage(false, true, nullptr, kPtProviderSource, line, operation);
    } catch (...) {
        TavikException::DisplayExceptionMessage(false, true, nullptr, kPtProviderSource, line, operation);
    }
    return E_FAIL;
}

[[noreturn]] void ThrowProviderFailure(int line, const char* method)
{
    // Because this never returns, the accessors can dereference their pointer right after the null
    // check without an else branch.
    ThrowTavikComException(E_FAIL, kPtProviderSource, line, method);
}

// The private keywords namespace as a new BSTR; null when it cannot be had.
BSTR NewPrivateNamespaceBstr()
{
    // The caller owns the string and frees it with SysFreeString, or passes that duty on with the
    // out parameter.
    return SysAllocString(PrintSchema::kUserKeywordsNamespaceUri);
}

}  // namespace

const std::vector<TavikPtProvider::CacheLoad>& TavikPtProvider::GetBindingCacheLoads()
{
    // Twelve indexes share eleven bit values: DCX_RESOLUTIONRECORDS and DC_ENUMRESOLUTIONS both
    // set 0x800, so that bit says only that at least one of them loaded. DC_COLORDEVICE sets nine
    // bits at once. With every load successful the flags add up to 0x3BF9FF.
    static const std::vector<CacheLoad> loads = {
        {DC_PAPERS, 0x2000},          {DC_BINS, 0x4000},       {DC_MEDIATYPES, 0x8000},
        {DCX_MEDIACOLORS, 0x80000},   {DCX_PRINTQUALITYLEVELS, 0x100000},
        {DCX_STAPLINGOPTIONS, 0x200000}, {DC_MEDIAREADY, 0x20000}, {DCX_RESOLUTIONRECORDS, 0x800},
        {DC_COLORDEVICE, 0x1FF},      {DC_ENUMRESOLUTIONS, 0x800}, {DC_STAPLE, 0x10000},
        {DC_FILEDEPENDENCIES, 0x1000},
    };
    return loads;
}

// ---- Life ----

TavikPtProvider::TavikPtProvider()
{
    LiveProviderSet& live = LiveProviders();
    const std::lock_guard<std::mutex> hold(live.lock);
    // Once unloading has begun the set has been emptied for good; a provider made later stays out
    // of it and lives by its reference count alone.
    if (!live.unloading) {
        live.providers.insert(this);
    }
}

TavikPtProvider::~TavikPtProvider()
{
    // The job data this printer handle left in the process's table.
    if (DriverLoadedContext::IsApplicationOrSplWow64Context() && m_hPrinter != nullptr &&
        m_hPrinter != INVALID_HANDLE_VALUE) {
        // This comes first because it needs the printer handle. It applies only in an application
        // or SplWow64 context, the same condition under which PublishCoreHelperForThisProcess
        // writes its items.
        VirtualizedPDevJobDataMgr(m_hPrinter, 1, kPdlXps).ReleaseJobData();
    }
    // The token leaves the registry before the helper is released. In the other order a reader of
    // the job data could still look up a helper whose reference is already gone.
    if (m_coreHelperToken != 0) {
        corehelperregistry::Unregister(m_coreHelperToken);
        m_coreHelperToken = 0;
    }
    if (m_pCoreHelper != nullptr) {
        m_pCoreHelper->Release();
        m_pCoreHelper = nullptr;
    }
    delete m_pCachedDeviceCapabilities;
    FreeDataModelAttributeBytesIndexedList();
    delete m_pPageSizeDictionary;
    // The string loader was given the wrapper's product data, so it is deleted before the wrapper.
    delete m_pProductStringLoader;
    delete m_pWorkflowWrapper;
    m_commonConfigurationCache.clear();
    m_strPrinterName.Empty();
    m_strDriverName.Empty();
    m_pPrinter.reset();
    // The converters go after the wrapper and the lists, so a converter's destructor must not
    // reach back into the provider for either.
    m_converters.clear();
}

HRESULT TavikPtProvider::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr) {
        return E_POINTER;
    }
    // Both identities answer with the same interface pointer, as COM asks of IUnknown. The
    // reference is added before the pointer is handed over, and a refused request leaves a null
    // pointer behind.
    if (iid == IUnknown::kIid || iid == IPrintOemPrintTicketProvider::kIid) {
        *object = static_cast<IPrintOemPrintTicketProvider*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG TavikPtProvider::AddRef()
{
    return m_references.Increment();
}

ULONG TavikPtProvider::Release()
{
    // The count is kept in a local because the object may be gone by the time it is returned.
    // Going from 2 to 1 only returns 1; going from 1 to 0 takes the provider out of the set and
    // deletes it.
    const ULONG left = m_references.Decrement();
    if (left == 0) {
        LiveProviderSet& live = LiveProviders();
        {
            // The pointer is erased before the deletion, so IsLiveProvider does not vouch for an
            // object under destruction. The inner block ends the lock first, which keeps the
            // destructor's calls into other modules from running under it.
            const std::lock_guard<std::mutex> hold(live.lock);
            if (!live.unloading) {
                live.providers.erase(this);
            }
        }
        delete this;
    }
    return left;
}

bool TavikPtProvider::IsLiveProvider(const TavikPtProvider* provider)
{
    LiveProviderSet& live = LiveProviders();
    const std::lock_guard<std::mutex> hold(live.lock);
    // Only the address is compared and nothing is read through it, so the question may be asked
    // about a pointer whose object is already deleted. The cast merely matches the set's key type.
    return live.providers.count(const_cast<TavikPtProvider*>(provider)) != 0;
}

std::size_t TavikPtProvider::GetLiveProviderCount()
{
    LiveProviderSet& live = LiveProviders();
    const std::lock_guard<std::mutex> hold(live.lock);
    return live.providers.size();
}

bool TavikPtProvider::IsModuleUnloading()
{
    LiveProviderSet& live = LiveProviders();
    const std::lock_guard<std::mutex> hold(live.lock);
    return live.unloading;
}

void TavikPtProvider::ReleaseLiveProvidersAtModuleUnload()
{
    LiveProviderSet& live = LiveProviders();
    std::set<TavikPtProvider*> left;
    {
        const std::lock_guard<std::mutex> hold(live.lock);
        live.unloading = true;
        // The set is swapped out under the lock and released after it. Release takes the same
        // mutex, which is not recursive, so calling it with the lock held would deadlock. Setting
        // the flag in the same locked step leaves no gap in which a new provider could register
        // and be missed.
        left.swap(live.providers);
    }
    // In address order (the set's); a provider held more than once survives.
    for (TavikPtProvider* provider : left) {
        provider->Release();
    }
}

// ---- Versions, helper, namespace ----

HRESULT TavikPtProvider::GetSupportedVersions(HANDLE, INT* versions[], INT* count)
{
    // The printer handle plays no part: the answer is a single version, 1, the one BindPrinter
    // accepts. The array comes from CoTaskMemAlloc and the caller frees it with CoTaskMemFree.
    if (versions == nullptr || count == nullptr) {
        return E_INVALIDARG;
    }
    *versions = static_cast<INT*>(CoTaskMemAlloc(sizeof(INT)));
    if (*versions == nullptr) {
        *count = 0;
        return E_OUTOFMEMORY;
    }
    (*versions)[0] = 1;
    *count = 1;
    return S_OK;
}

HRESULT TavikPtProvider::PublishPrintTicketHelperInterface(IUnknown* helper)
{
    if (helper == nullptr) {
        return E_INVALIDARG;
    }
    // The first helper stays for the provider's whole life; a later one is ignored and still
    // answered with success. That keeps the registered token and the stored pointer about the same
    // helper.
    if (m_pCoreHelper != nullptr) {
        return S_OK;
    }
    IPrintCoreHelper* coreHelper = nullptr;
    const HRESULT hr = helper->QueryInterface(IPrintCoreHelper::kIid, reinterpret_cast<void**>(&coreHelper));
    // A helper without the wanted interface is no error: the pointer stays null, and binding later
    // skips the publishing.
    if (hr == E_NOINTERFACE) {
        return S_OK;
    }
    if (SUCCEEDED(hr)) {
        // The reference that QueryInterface added is the one kept here, so there is no further
        // AddRef; the destructor releases it.
        m_pCoreHelper = coreHelper;
    }
    return hr;
}

HRESULT TavikPtProvider::QueryDeviceDefaultNamespace(BSTR* namespaceUri)
{
    if (namespaceUri == nullptr) {
        return E_INVALIDARG;
    }
    // The flags are filled by BindPrinter and are 0 before it, so an unbound provider answers
    // E_NOTIMPL just like one whose driver lacks the XPS bit.
    if ((m_uiPdlFlags & kPdlXps) == 0) {
        return E_NOTIMPL;
    }
    *namespaceUri = NewPrivateNamespaceBstr();
    return *namespaceUri == nullptr ? E_OUTOFMEMORY : S_OK;
}

// ---- Binding ----

HRESULT TavikPtProvider::BindPrinter(HANDLE printer, INT version, DWORD* options, DWORD* namespaceCount,
                                     BSTR** namespaces)
{
    if (options == nullptr || namespaceCount == nullptr || namespaces == nullptr || printer == nullptr) {
        return E_INVALIDARG;
    }
    *namespaceCount = 0;
    *namespaces = nullptr;
    // The namespace outputs were cleared above this check, so a caller with an unsupported version
    // reads a count of 0 and a null array.
    if (version != 1) {
        return E_VERSION_NOT_SUPPORTED;
    }
    return ProviderBoundary("TavikPtProvider::BindPrinter", __LINE__, [&]() -> HRESULT {
        // The publishing step and the workflow load below read the handle from this member, not
        // from the parameter, so it must be set before either runs.
        m_hPrinter = printer;
        m_pPrinter = std::make_unique<Printer>(printer);
        m_strPrinterName = m_pPrinter->GetPrinterName();
        m_strDriverName = PrintDriver::GetDriverName(printer);

        PublishCoreHelperForThisProcess();

        m_uiPdlFlags = PrintDriver::GetDriverCapability(printer, kPdlTypeMask);
        m_uiBaseDriverCapabilities = PrintDriver::GetDriverCapability(printer, kBaseDriverMask);

        OSVERSIONINFOW info{};
        // GetVersionExW requires the structure's size to be filled in beforehand. If the call
        // fails, the version members simply keep their earlier values, 0 on a first binding.
        info.dwOSVersionInfoSize = sizeof info;
        if (GetVersionExW(&info)) {
            m_uiWindowsMajorVersion = info.dwMajorVersion;
            m_uiWindowsMinorVersion = info.dwMinorVersion;
        }

        // The wrapper must exist before the next statement takes the capabilities object from it.
        // A workflow that cannot be loaded throws in here and ends the binding with E_FAIL.
        CreateOrRecreateWorkflowInstanceAndPtPcCache();

        MSDeviceCapabilities* capabilities = m_pWorkflowWrapper->GetMSDeviceCapabilities();
        capabilities->Initialize(printer, nullptr, false, 2, m_pWorkflowWrapper->GetWorkFlowType(), 0);

        const CommonConfigurationDataManager configuration;
        const CXString printerName = Printer(printer).GetPrinterName();
        const bool commonConfiguration = configuration.GetCommonConfigurationDataAvailableFlag(printerName);
        const bool customMediaTypes = configuration.GetCustomMediaTypeSourceAvailableFlag(printerName);

        const bool loaded = LoadCapabilityCaches(*capabilities);
        // One failed load is enough to ask for a rebuild, and so is either configuration flag even
        // when every cache loaded. The load has already run by then, so the flags never cause it
        // to be skipped.
        if (!loaded || commonConfiguration || customMediaTypes) {
            // The user-interface plug-in answers by rebuilding the caches.
            const auto info5 = m_pPrinter->GetPrinterInfo(5);
            // Level 5 supplies the printer and port names that DeviceCapabilitiesW takes. Without
            // that record the rebuild is skipped, and the call's own answer is not looked at, so
            // neither case fails the binding.
            if (info5) {
                DeviceCapabilitiesW(info5->m_strPrinterName.c_str(), info5->m_strPortName.c_str(),
                                    kSeedCapabilityCaches, nullptr, nullptr);
            }
        }

        *options = OEMPT_DEFAULT;
        HRESULT result = S_OK;
        if ((m_uiPdlFlags & kPdlXps) != 0) {
            *namespaceCount = 1;
            *namespaces = static_cast<BSTR*>(CoTaskMemAlloc(sizeof(BSTR)));
            if (*namespaces == nullptr) {
                result = E_OUTOFMEMORY;
            } else {
                (*namespaces)[0] = NewPrivateNamespaceBstr();
                if ((*namespaces)[0] == nullptr) {
                    result = E_OUTOFMEMORY;
                }
            }
        }
        // The converters are made even when the namespace allocation failed, since that failure is
        // only carried in the result and not thrown.
        CreateConverters();
        return result;
    });
}

void TavikPtProvider::PublishCoreHelperForThisProcess()
{
    // Without a helper there is nothing to publish, and without a usable handle there is no job
    // data to put it in. All these cases return quietly, so binding goes on.
    if (!DriverLoadedContext::IsApplicationOrSplWow64Context() || m_pCoreHelper == nullptr ||
        m_hPrinter == nullptr || m_hPrinter == INVALID_HANDLE_VALUE) {
        return;
    }
    VirtualizedPDevJobDataMgr jobData(m_hPrinter, 1, kPdlXps);
    // The job data carries a token of the process's registry of live
    // helpers, never the helper's address: whoever reads it back finds the
    // helper only while this provider keeps it.
    if (m_coreHelperToken == 0) {
        // Registration happens once; a second binding writes the same token again instead of
        // leaving a stale one in the registry.
        m_coreHelperToken = corehelperregistry::Register(m_pCoreHelper);
    }
    // The token is stored lowest byte first, whatever the machine's byte order: 0x0102 becomes 02
    // 01 followed by six zero bytes. A reader has to put it together in the same order.
    std::uint8_t bytes[8] = {};
    for (int i = 0; i < 8; ++i) {
        bytes[i] = static_cast<std::uint8_t>(m_coreHelperToken >> (8 * i));
    }
    jobData.SetBytesValue(VirtualizedPDevJobDataMgr::kItemCoreHelperInterface, ByteBuffer(bytes, sizeof bytes));
    // The process id goes with the token because the token means something only in the registry of
    // the process that issued it.
    jobData.SetLongValue(VirtualizedPDevJobDataMgr::kItemCoreHelperProcessId,
                         static_cast<std::int32_t>(GetCurrentProcessId()));
}

void TavikPtProvider::CreateOrRecreateWorkflowInstanceAndPtPcCache()
{
    // The new wrapper is built before the old one is deleted, so a constructor that throws leaves
    // the provider with its previous wrapper. After a rebinding, objects fetched earlier through
    // the accessors belong to the deleted wrapper and must be fetched again.
    auto* wrapper = new WorkflowObjectWithReusableDataModel();
    delete m_pWorkflowWrapper;
    m_pWorkflowWrapper = wrapper;
    if (!m_pWorkflowWrapper->IsLoaded()) {
        // The answer is not tested here; a failed load shows itself in the product-data call
        // below.
        m_pWorkflowWrapper->LoadWorkflowObject(m_hPrinter);
    }
    // Throws when the workflow could not be loaded.
    m_eControllerFamily =
        static_cast<DataModelIds::tagValueEnum>(m_pWorkflowWrapper->GetProductDataObj()->GetControllerFamily(true));
}

bool TavikPtProvider::LoadCapabilityCaches(MSDeviceCapabilities& capabilities)
{
    // Earlier bits are cleared first, so the flags describe this pass alone.
    capabilities.SetLoadedFlags(0);
    capabilities.SetStoredCapsFlags(capabilities.GetCapsFlags());
    bool allLoaded = true;
    // A failure does not stop the loop, so the other caches still load. If only DC_STAPLE fails,
    // the flags end at 0x3AF9FF and the answer is false. If only DC_ENUMRESOLUTIONS fails, the
    // flags still reach 0x3BF9FF because 0x800 came from DCX_RESOLUTIONRECORDS, and only the
    // return value tells of the failure.
    for (const CacheLoad& load : GetBindingCacheLoads()) {
        if (SUCCEEDED(capabilities.LoadCapabilityCache(load.index, 0, true))) {
            capabilities.SetLoadedFlags(capabilities.GetLoadedFlags() | load.bit);
        } else {
            allLoaded = false;
        }
    }
    return allLoaded;
}

void TavikPtProvider::CreateConverters()
{
    // A second binding starts the list afresh: each feature has one converter.
    m_converters.clear();
    // The order of these calls is the order in which the converters are later called, so a new
    // converter's place in the list matters.
    m_converters.push_back(MakeTvkShared<PtPcJobSimpleSecurePrint>(this));
    m_converters.push_back(MakeTvkShared<PtPcJobCopiesAllDocuments>(this));
    m_converters.push_back(MakeTvkShared<PtPcCollate>(this));
    m_converters.push_back(MakeTvkShared<PtPcJobDuplexAllDocumentsContiguously>(this));
    m_converters.push_back(MakeTvkShared<PtPcJobTavikTkifJobTicket>(this));
    m_converters.push_back(MakeTvkShared<PtPcPageColorFeatures>(this));
    m_converters.push_back(MakeTvkShared<PtPcPageInputBin>(this));
    m_converters.push_back(MakeTvkShared<PtPcPageOrientation>(this));
    m_converters.push_back(MakeTvkShared<PtPcPageResolution>(this));
    m_converters.push_back(MakeTvkShared<PtPcPageOutputQuality>(this));
    m_converters.push_back(MakeTvkShared<PtPcPageMediaType>(this));
    m_converters.push_back(MakeTvkShared<PtPcPageMediaColor>(this));
    m_converters.push_back(MakeTvkShared<PtPcPageMediaSize>(this));
    m_converters.push_back(MakeTvkShared<PcPageImageableSize>(this));
    m_converters.push_back(MakeTvkShared<PtPcStaple>(this));
    m_converters.push_back(MakeTvkShared<PtPcJobNUpAllDocumentsContiguously>(this));
}

// ---- Accessors ----

MsFeatureManager& TavikPtProvider::GetMsFeatureManager()
{
    MsFeatureManager* manager = m_pWorkflowWrapper != nullptr ? m_pWorkflowWrapper->GetMsFeatureManager() : nullptr;
    // A missing wrapper and a wrapper without a manager both end up as null here and throw the
    // same exception.
    if (manager == nullptr) {
        ThrowProviderFailure(__LINE__, "TavikPtProvider::GetMsFeatureManager");
    }
    return *manager;
}

MSDeviceCapabilities& TavikPtProvider::GetMSDeviceCapabilities()
{
    if (m_pWorkflowWrapper == nullptr) {
        ThrowProviderFailure(__LINE__, "TavikPtProvider::GetMSDeviceCapabilities");
    }
    return *m_pWorkflowWrapper->GetMSDeviceCapabilities();
}

SourceDataIntegratorInterfaces* TavikPtProvider::GetSourceDataIntegratorInterfacesPtr()
{
    // Throws through GetMsFeatureManager when there is no manager, so this pointer is only ever
    // returned from an existing one.
    return GetMsFeatureManager().GetSourceDataIntegratorInterfaces();
}

XDevmode& TavikPtProvider::GetWorkflowXDevmodeRef()
{
    if (m_pWorkflowWrapper == nullptr) {
        ThrowProviderFailure(__LINE__, "TavikPtProvider::GetWorkflowXDevmodeRef");
    }
    return *m_pWorkflowWrapper->GetXDevmode();
}

void TavikPtProvider::InitializeWorkflowXDevmode(DEVMODEW* devmode)
{
    // The workflow's XDevmode points into the caller's DEVMODE, which therefore has to outlive
    // that use. SendTelemetryDataForXPS arranges this by declaring its buffer before the provider,
    // so the buffer is destroyed after it.
    GetWorkflowXDevmodeRef().AttachDevmode(devmode);
}

ApplicationFeatureServices& TavikPtProvider::GetApplicationFeatureServicesRef()
{
    ApplicationFeatureServices* services =
        m_pWorkflowWrapper != nullptr ? m_pWorkflowWrapper->GetApplicationFeatureServicesPtr() : nullptr;
    if (services == nullptr) {
        ThrowProviderFailure(__LINE__, "TavikPtProvider::GetApplicationFeatureServicesRef");
    }
    return *services;
}

ProductData& TavikPtProvider::GetProductData()
{
    // Having a wrapper is not enough: product data is handed out only once a workflow is loaded in
    // it.
    if (m_pWorkflowWrapper == nullptr || !m_pWorkflowWrapper->IsLoaded()) {
        ThrowProviderFailure(__LINE__, "TavikPtProvider::GetProductData");
    }
    return *m_pWorkflowWrapper->GetProductDataObj();
}

ProductStringLoader& TavikPtProvider::GetProductStringLoader()
{
    if (m_pWorkflowWrapper == nullptr || !m_pWorkflowWrapper->IsLoaded()) {
        ThrowProviderFailure(__LINE__, "TavikPtProvider::GetProductStringLoader");
    }
    auto* loader = new ProductStringLoader();
    loader->SetProductData(m_pWorkflowWrapper->GetProductDataObj());
    // The previous loader is deleted only after its successor is ready. A reference from an
    // earlier call is dead from here on, so callers should not keep one across calls.
    delete m_pProductStringLoader;
    m_pProductStringLoader = loader;
    TextResourceLoader::Initialize(m_hPrinter, false);
    return *m_pProductStringLoader;
}

PageSizeDictionary& TavikPtProvider::GetPageSizeDictionary()
{
    // The table does not come from the bound printer, so a second binding keeps it; it is deleted
    // only with the provider.
    if (m_pPageSizeDictionary == nullptr) {
        m_pPageSizeDictionary = new PageSizeDictionary(nullptr, true);
    }
    return *m_pPageSizeDictionary;
}

bool TavikPtProvider::IsColorDevice()
{
    CXString kind = GetProductData().GetInfo(14);
    // Lowering the text first makes the comparison ignore case: "Color" and "COLOR" both count,
    // and any other text answers false. Without a loaded workflow the call above throws instead of
    // answering false.
    return kind.MakeLower() == CXString("color");
}

MsCachedDeviceCapabilities& TavikPtProvider::GetMsCachedDeviceCapabilities()
{
    // This object is separate from the wrapper's capabilities and is not replaced by a second
    // binding.
    if (m_pCachedDeviceCapabilities == nullptr) {
        m_pCachedDeviceCapabilities = new MsCachedDeviceCapabilities(new MSDeviceCapabilities(), nullptr, true);
    }
    return *m_pCachedDeviceCapabilities;
}

// ---- The media collections of the running conversion ----

AttributeBytesIndexedList* TavikPtProvider::GetJobLevelMediaColAttributeBytesIndexedListPtr()
{
    if (m_pJobLevelMediaColList == nullptr) {
        // An empty list is put in place first and replaced only if the data model holds a
        // collection, so the caller gets a usable list either way. Later requests return the same
        // list with the edits made so far.
        m_pJobLevelMediaColList = std::make_unique<AttributeBytesIndexedList>();
        if (m_pDataModelList != nullptr) {
            if (auto collection = m_pDataModelList->GetCollection(AttributeBytesFeatureId(PtPcIds::kMediaCol))) {
                m_pJobLevelMediaColList = std::move(collection);
            }
        }
    }
    return m_pJobLevelMediaColList.get();
}

void TavikPtProvider::SaveJobLevelMediaColAttributeBytesIndexedList()
{
    // If no converter asked for the collection there is nothing to write, and the data model keeps
    // what it had. Once it was asked for, it is written back even if it is empty.
    if (m_pJobLevelMediaColList == nullptr || m_pDataModelList == nullptr) {
        return;
    }
    AttributeBytesRawList members;
    members.ImportFromIndexedList(*m_pJobLevelMediaColList);
    m_pDataModelList->SetAttributeBytes(AttributeBytesFeatureId(PtPcIds::kMediaCol),
                                        AttributeBytesListValue(1, std::move(members)));
}

AttributeBytesIndexedList* TavikPtProvider::GetEffectiveMediaColAttributeBytesIndexedListPtr()
{
    // The collection sits two levels deep, the media collection inside the effective one. The
    // outer list is kept as well, because saving has to put the edited media back among the outer
    // list's other members.
    if (m_pEffectiveMediaColList == nullptr) {
        m_pEffectiveColList = std::make_unique<AttributeBytesIndexedList>();
        m_pEffectiveMediaColList = std::make_unique<AttributeBytesIndexedList>();
        if (m_pDataModelList != nullptr) {
            if (auto effective = m_pDataModelList->GetCollection(AttributeBytesFeatureId(PtPcIds::kEffectiveCol))) {
                m_pEffectiveColList = std::move(effective);
            }
        }
        // This works on an empty outer list too: no media collection is found and the empty inner
        // list stays.
        if (auto media = m_pEffectiveColList->GetCollection(AttributeBytesFeatureId(PtPcIds::kMediaCol))) {
            m_pEffectiveMediaColList = std::move(media);
        }
    }
    return m_pEffectiveMediaColList.get();
}

void TavikPtProvider::SaveEffectiveMediaColAttributeBytesIndexedList()
{
    if (m_pEffectiveMediaColList == nullptr || m_pEffectiveColList == nullptr || m_pDataModelList == nullptr) {
        return;
    }
    // The inner collection goes into the outer one before the outer one goes into the data model.
    // The other way round, the data model would receive the outer collection with its old media.
    // The job-level collection uses the same media identifier but sits directly in the data model,
    // so the two saves do not overwrite each other.
    AttributeBytesRawList media;
    media.ImportFromIndexedList(*m_pEffectiveMediaColList);
    m_pEffectiveColList->SetAttributeBytes(AttributeBytesFeatureId(PtPcIds::kMediaCol),
                                           AttributeBytesListValue(1, std::move(media)));
    AttributeBytesRawList effective;
    effective.ImportFromIndexedList(*m_pEffectiveColList);
    m_pDataModelList->SetAttributeBytes(AttributeBytesFeatureId(PtPcIds::kEffectiveCol),
                                        AttributeBytesListValue(1, std::move(effective)));
}
