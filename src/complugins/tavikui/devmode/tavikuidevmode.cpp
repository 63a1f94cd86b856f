#include <cstring>
#include <memory>
#include <vector>

#include "complugins/devicecapabilities/msdevicecapabilities.h"
#include "complugins/devmode/msdevmodebase.h"
#include "complugins/devmode/uidevmodeservices.h"
#include "complugins/devmode/xdevmode.h"
#include "complugins/features/userpreferenceverticalfeature.h"
#include "complugins/featureservices/applicationfeatureservices.h"
#include "complugins/featureservices/msfeaturemanager.h"
#include "complugins/savedsettings/savedsettingsmgr.h"
#include "complugins/tavikui/devmode/devmodeinmemorycache.h"
#include "complugins/tavikui/tavikui.h"
#include "complugins/tavikui/workflowobjectwithreusabledatamodellock.h"
#include "toolbelt/application.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/commonconfigurationdatamanager.h"
#include "toolbelt/devicesettingsmanager.h"
#include "toolbelt/diagnosticcounters.h"
#include "toolbelt/driverloadedcontext.h"
#include "toolbelt/exceptionboundary.h"
#include "toolbelt/executioncontext.h"
#include "toolbelt/filenamecompatible.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/hash32.h"
#include "toolbelt/occurrenceinterval.h"
#include "toolbelt/operatingsystem.h"
#include "toolbelt/persistentattributes.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "toolbelt/productdata.h"
#include "toolbelt/registrykey.h"
#include "toolbelt/tavikexception.h"
#include "toolbelt/user.h"
#include "toolbelt/xmlconfigfilemanager.h"
#include "win/hresult.h"
#include "workflow/workflowbase/workflowbase.h"
#include "workflow/workflowbase/workflowkeywords.h"

namespace {

constexpr const char* kTavikUiDevmodeSource = "tavikui";

// The display-frequency value that marks a DEVMODE the document events made
// at device-context creation, and the media-type value that marks a
// minimal DEVMODE made only to ask a device capability.
constexpr DWORD kDeviceContextDevmodeMark = 4321;
constexpr DWORD kCapabilityQueryDevmodeMark = 0xBAADF00Du;
// Merges of one printer this close together may reuse a cached result.
constexpr std::uint32_t kMergeCacheSeconds = 3;
// The installation state from which a merge does its whole work.
constexpr std::int32_t kMergeInstallationState = 4;

// Diagnostic counters of the merge.
constexpr std::uint32_t kCounterIntervalExpired = 60;
constexpr std::uint32_t kCounterSpooler = 7;
constexpr std::uint32_t kCounterPlain = 8;
constexpr std::uint32_t kCounterDeviceContext = 9;
constexpr std::uint32_t kCounterCapabilityQuery = 10;
constexpr std::uint32_t kCounterHit = 11;
constexpr std::uint32_t kCounterMiss = 12;
// The kind and hit counters stop here: merges are frequent.
constexpr std::int64_t kMergeCounterLimit = 1000;

// The paper sizes that count as standard portrait sizes.
constexpr short kStandardPortraitSizes[] = {1, 5, 6, 7, 8, 9, 11, 12, 13, 14, 17, 44, 60, 70, 73, 74, 88};
constexpr short kFormSource = 15;
// The device option that orders the application's defaults and the
// administrator's configuration, and its value for defaults first.
constexpr std::int32_t kAppDefaultsThenPreConfig = 973;
constexpr std::int32_t kAppDefaultsAfterPreConfig = 10298;

// Applications whose defaults are never applied, and the hosts of the
// printing folder whose stamp a real application replaces.
constexpr const char* kNoDefaultsApplication = "dllhost.exe";
constexpr const char* kShellHosts[] = {"explorer.exe", "printui.exe", "mmc.exe"};

// The colour a public DEVMODE asks for: colour only when its colour field
// says so (DMCOLOR_COLOR).
constexpr short kDevmodeColor = 2;
DataModelIds::tagValueEnum TavikUiColorChoice(const DEVMODEW* devmode)
{
    return static_cast<DataModelIds::tagValueEnum>(devmode->dmColor == kDevmodeColor
                                                       ? WorkflowKeywords::kColor
                                                       : WorkflowKeywords::kMonochromeGrayscale);
}

bool TavikUiIsMarked(const DEVMODEW* devmode)
{
    return devmode != nullptr && devmode->dmSize > 219 && devmode->dmDisplayFrequency == kDeviceContextDevmodeMark;
}

std::size_t TavikUiDevmodeBytes(const DEVMODEW* devmode)
{
    return static_cast<std::size_t>(devmode->dmSize) + devmode->dmDriverExtra;
}

void TavikUiCopyFormName(DEVMODEW* devmode, const char16_t* name)
{
    std::memset(devmode->dmFormName, 0, sizeof devmode->dmFormName);
    for (std::size_t i = 0; name[i] != 0 && i + 1 < CCHFORMNAME; ++i) {
        devmode->dmFormName[i] = name[i];
    }
}

}  // namespace

HRESULT TavikUI::DevMode(DWORD mode, OEMDMPARAM* param)
{
    if (param == nullptr || param->hPrinter == nullptr || param->hPrinter == INVALID_HANDLE_VALUE) {
        return S_OK;
    }
    try {
        const WorkflowObjectWithReusableDataModelLock borrow(m_workingHolder);
        switch (mode) {
        case OEMDM_SIZE:
            param->cbBufSize = XDevmode::kOemDevmodeSize;
            break;
        case OEMDM_DEFAULT: {
            XDevmode::ClearOemDevmode(static_cast<tagOEMDEV*>(param->pOEMDMOut));
            DEVMODEW* devmode = param->pPublicDMIn;
            if (devmode != nullptr) {
                const bool letter = IsLetterSizeCountry();
                devmode->dmPaperSize = letter ? 1 : 9;
                devmode->dmPaperLength = letter ? 2794 : 2970;
                devmode->dmPaperWidth = letter ? 2159 : 2100;
                TavikUiCopyFormName(devmode, letter ? u"Letter" : u"A4");
                devmode->dmFields = (devmode->dmFields | DM_PAPERSIZE) & ~(DM_PAPERLENGTH | DM_PAPERWIDTH | DM_FORMNAME);
                devmode->dmICMMethod = 4;
            }
            break;
        }
        case OEMDM_MERGE:
            MergeDevmode(param);
            break;
        default: {
            const BasicExecutionContext context(31501, kTavikUiDevmodeSource, "TavikUI::DevMode", __LINE__);
            const ExecutionContextLifetime lifetime(context);
            HandleOemDevmodeConvertMerge(mode, param);
            break;
        }
        }
    } catch (...) {
        ReportCurrentException(true, kTavikUiDevmodeSource, __LINE__, "TavikUI::DevMode");
    }
    return S_OK;
}

void TavikUI::MergeDevmode(OEMDMPARAM* param)
{
    const BasicExecutionContext context(31502, kTavikUiDevmodeSource, "TavikUI::DevMode", __LINE__);
    const ExecutionContextLifetime lifetime(context);
    const bool spooler = GetDriverLoadedContext().IsSpoolerContext();
    DEVMODEW* input = param->pPublicDMIn;
    DEVMODEW* output = param->pPublicDMOut;
    TerminateDevmodeStrings(input);
    TerminateDevmodeStrings(output);
    HandleOemDevmodeConvertMerge(OEMDM_MERGE, param);
    if (input == nullptr || output == nullptr) {
        return;
    }
    if ((input->dmFields & DM_PAPERSIZE) == 0) {
        output->dmPaperSize = input->dmPaperSize;
    }
    if (TavikUiIsMarked(input) && output->dmSize > 219) {
        output->dmDisplayFrequency = kDeviceContextDevmodeMark;
    }
    HANDLE printer = param->hPrinter;
    if (PrintDriver::GetInstallationStateFromHandle(printer) < kMergeInstallationState) {
        return;
    }
    const bool capabilityQuery = input->dmMediaType == kCapabilityQueryDevmodeMark;
    const bool useCache = !spooler && !capabilityQuery && !TavikUiIsMarked(input);
    const CXString printerName = Printer(printer).GetPrinterName();
    const std::size_t outputBytes = TavikUiDevmodeBytes(output);

    CXString intervalKey;
    bool expired = true;
    bool hit = false;
    std::uint32_t inputHash = 0;
    if (useCache) {
        intervalKey = TavikUtilities::MakeStringCompatibleWithFilenameCompatible(
            TavikUtilities::formatString("%s_%s", printerName, "DmCheckInterval"));
        expired = TavikUtilities::OccurrenceIntervalInSecondsHasExpired(intervalKey, kMergeCacheSeconds);
        if (expired) {
            TavikUtilities::IncrementProcmonDiagnosticCounter(printer, kCounterIntervalExpired, 1);
        }
        DevmodeInMemoryCache& cache = DevmodeInMemoryCache::GetInstance();
        if (expired) {
            cache.Invalidate(printerName);
        } else {
            if ((output->dmFields & DM_PAPERSIZE) != 0 &&
                (output->dmFields & (DM_PAPERLENGTH | DM_PAPERWIDTH)) == 0 && output->dmPaperSize >= 1 &&
                output->dmPaperSize <= 118) {
                output->dmPaperWidth = input->dmPaperWidth;
                output->dmPaperLength = input->dmPaperLength;
                std::memset(output->dmFormName, 0, sizeof output->dmFormName);
                std::memcpy(output->dmFormName, input->dmFormName, sizeof output->dmFormName - sizeof(WCHAR));
            }
            inputHash = DevmodeInMemoryCache::GetDevmodeCacheHash(output);
            ByteBuffer cached;
            if (cache.Lookup(printerName, inputHash, cached) && cached.GetSize() == outputBytes) {
                // The cached DEVMODE's bytes, within the output's own size.
                ByteBuffer copy(cached.GetData(), cached.GetSize());
                XDevmode cachedReader(reinterpret_cast<DEVMODEW*>(copy.GetData()));
                CXString cachedApplication;
                cachedReader.GetStringValue(XDevmode::kEntryApplicationName, cachedApplication);
                if (cachedApplication == Application::GetCallingApplicationFilename()) {
                    std::memcpy(output, cached.GetData(), outputBytes);
                    hit = true;
                }
            }
        }
    }
    if (!hit) {
        MergeDevmodeWithDefaults(param, printerName, expired);
    }
    if (useCache) {
        if (!hit) {
            const ByteBuffer merged(output, outputBytes);
            DevmodeInMemoryCache& cache = DevmodeInMemoryCache::GetInstance();
            cache.Store(printerName, inputHash, merged);
            const std::uint32_t mergedHash = DevmodeInMemoryCache::GetDevmodeCacheHash(output);
            if (mergedHash != inputHash) {
                cache.Store(printerName, mergedHash, merged);
            }
        }
        TavikUtilities::SetLastOccurrenceTimeToNow(intervalKey);
    }
    const std::uint32_t kind = spooler           ? kCounterSpooler
                               : capabilityQuery ? kCounterCapabilityQuery
                               : TavikUiIsMarked(input) ? kCounterDeviceContext
                                                        : kCounterPlain;
    TavikUtilities::IncrementProcmonDiagnosticCounterUpTo(printer, kind, kMergeCounterLimit);
    TavikUtilities::IncrementProcmonDiagnosticCounterUpTo(printer, hit ? kCounterHit : kCounterMiss,
                                                          kMergeCounterLimit);
}

MsFeatureManager* TavikUI::GetOrCreateMsFeatureManagerForDevmodeMerge(HANDLE printer, DEVMODEW* devmode)
{
    if (MsFeatureManager* manager = m_workingHolder.GetMsFeatureManager()) {
        return manager;
    }
    try {
        MSDeviceCapabilities* capabilities = m_workingHolder.GetMSDeviceCapabilities();
        ApplicationFeatureServices* services =
            m_workingHolder.GetOrCreateApplicationFeatureServices(printer, devmode, capabilities);
        m_workingHolder.CreateMsFeatureManagerFromDevmode(printer, devmode, 5, m_pCoreHelper, services);
        return m_workingHolder.GetMsFeatureManager();
    } catch (const TavikException& exception) {
        TavikException::DisplayExceptionMessage(false, false, &exception, kTavikUiDevmodeSource, __LINE__,
                                                "Exception thrown while trying to instantiate MsFeatureManager.");
    }
    return nullptr;
}

void TavikUI::MergeDevmodeWithDefaults(OEMDMPARAM* param, const CXString& printerName, bool intervalExpired)
{
    HANDLE printer = param->hPrinter;
    DEVMODEW* output = param->pPublicDMOut;
    XDevmode* holderReader = m_workingHolder.GetXDevmode();
    if (holderReader != nullptr) {
        holderReader->AttachDevmode(output);
    }
    XDevmode reader(output);
    MsFeatureManager* manager = nullptr;
    if (m_workingHolder.LoadWorkflowObject(printer)) {
        manager = GetOrCreateMsFeatureManagerForDevmodeMerge(printer, output);
    }
    const DataModelIds::tagValueEnum colorChoice = TavikUiColorChoice(output);
    // Whether the merge set the private settings' colour: the application's
    // defaults or the configuration.
    bool colorChanged = false;

    // Standard portrait sizes keep their length the longer side.
    bool standardSize = false;
    if ((output->dmFields & DM_PAPERSIZE) != 0) {
        for (short size : kStandardPortraitSizes) {
            standardSize = standardSize || output->dmPaperSize == size;
        }
        if (standardSize && output->dmPaperLength < output->dmPaperWidth) {
            std::swap(output->dmPaperLength, output->dmPaperWidth);
        }
    }

    // A source the printer does not offer becomes the form's source; a paper
    // that is not a standard size has its fields made to agree.
    if (manager != nullptr && (output->dmDefaultSource != kFormSource || !standardSize)) {
        DEVMODEW* managed = manager->GetAccessLayer() != nullptr ? manager->GetAccessLayer()->GetDevmode() : nullptr;
        ApplicationFeatureServices* services = manager->GetApplicationFeatureServices();
        if (managed != nullptr && output->dmDefaultSource != kFormSource && managed->dmDefaultSource != kFormSource &&
            services != nullptr && !services->IsMsBinIdMapped(static_cast<std::uint16_t>(managed->dmDefaultSource))) {
            managed->dmDefaultSource = kFormSource;
        }
        if (!standardSize && managed != nullptr) {
            manager->SyncPaperSizeFromDevmode(managed);
        }
    }

    CXString application;
    StampCallingApplication(reader, application);
    reader.SetBytesValue(XDevmode::kEntryUserName, ByteBuffer(User::GetCurrentUserName()));

    // The application's defaults, by their hash in the user's store.
    CXString productId;
    if (m_workingHolder.IsLoaded()) {
        if (const ProductData* product = m_workingHolder.GetProductDataObj()) {
            productId = product->IsValidated() ? product->GetInfo(8) : product->GetPrinterProductUniqueId();
        }
    }
    RegistryKey defaultsKey(SavedSettingsMgr::kCurrentUserRoot,
                            CXString(SavedSettingsMgr::kApplicationDefaultsKey) + productId, KEY_READ_WRITE);
    const CXString hashName = application + SavedSettingsMgr::kHashSuffix;
    std::int32_t defaultsHash = 0;
    ByteBuffer defaults;
    bool defaultsRead = false;
    if (intervalExpired && defaultsKey.IsOpen() && !application.IsEmpty()) {
        // An application without saved defaults has none to apply, as when
        // the interval has not expired: the empty bytes' hash is not a reason
        // to replace the job's settings.
        const bool saved = defaultsKey.DoesValueExist(application);
        defaultsHash = SavedSettingsMgr::WriteApplicationDefaultsHash(application, productId, defaults);
        defaultsRead = saved;
        if (!saved) {
            defaultsHash = 0;
        }
    } else if (defaultsKey.IsOpen() && !application.IsEmpty() && defaultsKey.DoesValueExist(application)) {
        defaultsHash = defaultsKey.GetLongValue(hashName, -1);
    }
    // After a pause the administrator's configuration is looked at again:
    // new configuration is fetched, which records its hash, and whoever
    // else in this process caches what it mapped of it is told through the
    // printer's provider-cache generation.
    if (intervalExpired && CommonConfigurationDataManager().IsNewCommonConfigurationDataAvailable(printerName)) {
        Printer(printer).InvalidateAllPrintTicketProviderCaches();
        std::vector<ConfigDataStruct> items;
        XMLConfigFileManager::GetCommonConfigurationData(items);
    }
    const std::uint32_t configurationHash = XMLConfigFileManager::GetHashValueFromRegistery();

    bool changed = false;
    std::int32_t appliedHash = 0;
    reader.GetLongValue(XDevmode::kEntryAppDefaultsHash, appliedHash);
    if (defaultsHash != 0 && defaultsHash != appliedHash && application.CompareNoCase(kNoDefaultsApplication) != 0 &&
        Application::GetDriverDefaultsContext(application, false) > 1) {
        if (!defaultsRead) {
            defaultsRead = defaultsKey.GetBytesValue(application, defaults);
        }
        if (defaultsRead) {
            reader.SetBytesValue(XDevmode::kEntryPersistedSettings, defaults);
            reader.SetBytesValue(XDevmode::kEntryAppDefaultsHash, ByteBuffer(&defaultsHash, sizeof defaultsHash));
            const std::int32_t none = 0;
            reader.SetBytesValue(XDevmode::kEntryCommonConfigHash, ByteBuffer(&none, sizeof none));
            if (manager != nullptr) {
                manager->GetCurrentSettingsFromSavedSettingsAttributeBytesAndWriteToMsDevmode(reader, 0);
                colorChanged = TavikUiColorChoice(output) != colorChoice;
            }
        }
    }
    // The configuration in force: when it is the one last applied, only
    // whether it enforces the colour effects counts; a new one has its
    // feature settings folded into the private settings, after the
    // application's defaults when the device says so.
    std::unique_ptr<AttributeBytesIndexedList> changedList;
    const std::int32_t workflowType = m_workingHolder.IsLoaded() ? m_workingHolder.GetWorkFlowType() : 0;
    if (configurationHash != 0) {
        std::int32_t appliedConfiguration = 0;
        reader.GetLongValue(XDevmode::kEntryCommonConfigHash, appliedConfiguration);
        if (static_cast<std::uint32_t>(appliedConfiguration) == configurationHash) {
            colorChanged = SavedSettingsMgr::DoesColorEffectsEnforcedSettingsInXML(
                printer, PrintDriver::GetDriverName(printer), printerName, workflowType);
        } else if (manager != nullptr) {
            bool defaultsFirst = false;
            if (defaultsHash != 0) {
                const DeviceSettingsManager deviceSettings{Printer(printer)};
                defaultsFirst = deviceSettings.GetAttributeBytesIndexedListRef().GetOptionValue(
                                    AttributeBytesFeatureId(kAppDefaultsThenPreConfig)) == kAppDefaultsAfterPreConfig;
            }
            changed = SavedSettingsMgr::ApplyCommonFeatureSettingsToDevmode(
                reader, manager->GetAccessLayer(), printer, PrintDriver::GetDriverName(printer), printerName,
                defaultsFirst, workflowType, changedList, colorChanged);
            const auto stored = static_cast<std::int32_t>(configurationHash);
            reader.SetBytesValue(XDevmode::kEntryCommonConfigHash, ByteBuffer(&stored, sizeof stored));
        }
    }
    // The workflow brings the public colour mode and the private settings'
    // colour together, over the settings of this merge (the list changed
    // above, else the block's own); what it changes is stored below.
    if (manager != nullptr && m_workingHolder.IsLoaded()) {
        if (changedList == nullptr) {
            changedList = std::make_unique<AttributeBytesIndexedList>(reader.GetAttributeBytesIndexedListRef());
        }
        reader.InstallAttributeBytesIndexedList(PersistentAttributes::GetDataModelDocPropNameSpaceId(), *changedList);
        if (m_workingHolder.GetWorkflowPtr()->AdjustColorModeForMerge(manager, reader, colorChanged, colorChoice)) {
            changed = true;
            changedList = std::make_unique<AttributeBytesIndexedList>(reader.GetAttributeBytesIndexedListRef());
        }
    }
    // In a remote-desktop viewer the user's own preferences go into the
    // settings: the list changed above, else the block's own.
    if (OperatingSystem::IsCitrixCpviewerProcess() || OperatingSystem::IsCitrixWfica32Process()) {
        if (changedList == nullptr) {
            changedList = std::make_unique<AttributeBytesIndexedList>(reader.GetAttributeBytesIndexedListRef());
        }
        const ProductData* product = m_workingHolder.IsLoaded() ? m_workingHolder.GetProductDataObj() : nullptr;
        UserPreferenceVerticalFeature preferences(
            static_cast<DataModelIds::tagValueEnum>(product != nullptr ? product->GetControllerFamily(true) : 0));
        changed = preferences.ApplyUserPreferences(*changedList, &m_workingHolder, printer) || changed;
    }
    // A changed list becomes the document properties; the block is written
    // in either case, so the hashes stamped above are never lost.
    if (reader.GetOemDevmode() != nullptr) {
        if (changed && changedList != nullptr) {
            reader.SetAttributeBytesIndexedList(PersistentAttributes::GetDataModelDocPropNameSpaceId(), *changedList);
        } else {
            reader.WriteOemDevmode();
        }
    }
}

bool TavikUI::StampCallingApplication(XDevmode& reader, CXString& name)
{
    const bool stamped = reader.GetStringValue(XDevmode::kEntryApplicationName, name);
    if (stamped) {
        bool shellHost = false;
        for (const char* host : kShellHosts) {
            shellHost = shellHost || name.CompareNoCase(host) == 0;
        }
        if (!shellHost) {
            return false;
        }
    }
    const CXString caller = Application::GetCallingApplicationFilename();
    if (caller.IsEmpty()) {
        return false;
    }
    name = caller;
    reader.SetBytesValue(XDevmode::kEntryApplicationName, ByteBuffer(caller));
    reader.SetBytesValue(XDevmode::kEntryApplicationVersion,
                         ByteBuffer(Application::GetCallingApplicationOrDllVersionString()));
    return true;
}
