// The settings API's sessions: client codes, the four Create entries, the
// data model bound on the first settings operation, Apply, RestoreDefaults
// and the mass-set brackets.
#include <cstring>
#include <utility>

#include "complugins/devicecapabilities/msdevicecapabilities.h"
#include "complugins/featureservices/applicationfeatureservices.h"
#include "complugins/devmode/uidevmodeservices.h"
#include "complugins/savedsettings/savedsettingsmgr.h"
#include "complugins/tavikui/settingsapi/apientryboundary.h"
#include "complugins/tavikui/settingsapi/tavikprintdriverapihandler.h"
#include "datamodel/attributes/datamodelids.h"
#include "datamodel/notifications/notificationenums.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/secretfeatures.h"
#include "datamodel/notifications/eventid.h"
#include "datamodel/notifications/eventnotification.h"
#include "spooler/printerhandle.h"
#include "toolbelt/attributebytesnamespaces.h"
#include "toolbelt/tavikexception.h"
#include "toolbelt/textresourceloader.h"
#include "toolbelt/exceptions.h"
#include "toolbelt/persistentattributes.h"
#include "win/hresult.h"
#include "win/lasterror.h"
#include "workflow/workflowbase/workflowbase.h"

namespace {

constexpr const char* kApiSessionSource = "tavikui/settingsapi/sessions";

// The data model's settings modes, as the workflow plug-in takes them.
constexpr std::int32_t kApiDocumentSettingsMode = 1;
constexpr std::int32_t kApiDeviceSettingsMode = 2;
// MSDeviceCapabilities' binding mode for a caller of the settings API.
constexpr std::int32_t kApiCapabilitiesMode = 2;
// How the holder is set up for the session: the device properties without
// a feature manager, a DEVMODE with one.
constexpr std::int32_t kApiPropertiesUse = 1;
constexpr std::int32_t kApiDevmodeUse = 2;

// An entry of the sessions' part behind the settings API's exception
// boundary.
template <typename Work>
HRESULT ApiSessionEntry(int line, const char* entry, Work&& work)
{
    return ApiEntryBoundary(kApiSessionSource, line, entry, TAVIK_SETTINGS_E_EXCEPTION, std::forward<Work>(work));
}

// The bound data model of a session that may write: 0x80580006 in a
// read-only session, else the binding's answer.
HRESULT ApiWritableServices(TavikPrintDriverApiHandler& handler, FeatureServices*& services)
{
    if (handler.IsReadOnly()) {
        return TAVIK_SETTINGS_E_READ_ONLY;
    }
    return handler.GetFeatureServices(&services);
}

// One bracket of the bound data model's mass set; the binding's answer.
HRESULT ApiMassSetBracket(TavikPrintDriverApiHandler& handler, void (FeatureServices::*bracket)())
{
    FeatureServices* services = nullptr;
    const HRESULT bound = handler.GetFeatureServices(&services);
    if (SUCCEEDED(bound)) {
        (services->*bracket)();
    }
    return bound;
}

HRESULT ApiSessionLastError()
{
    return GetLastError() == ERROR_ACCESS_DENIED ? E_ACCESSDENIED : E_FAIL;
}

// The session DEVMODE as the printer stores it: passcodes, passwords and
// the other secret settings are job-time values that a stored DEVMODE,
// which every later job and user starts from, never carries.
ByteBuffer ApiSessionStoredDevmode(const DEVMODEW& devmode)
{
    ByteBuffer stored(&devmode, std::size_t{devmode.dmSize} + devmode.dmDriverExtra);
    XDevmode block(reinterpret_cast<DEVMODEW*>(stored.GetData()));
    block.ReadOemDevmode();
    const ByteBuffer* persisted = block.GetBytesValue(XDevmode::kEntryPersistedSettings);
    if (persisted == nullptr) {
        return stored;
    }
    const PersistentAttributes attributes(*persisted, true, nullptr);
    AttributeBytesNameSpaces nameSpaces = attributes.GetAttributeBytesNameSpaces();
    for (const AttributeBytesNameSpacesId& id : nameSpaces.GetNameSpaceIds()) {
        nameSpaces.SetNameSpaceAttributes(id, SecretFeatures::WithoutSecretFeatures(nameSpaces.GetNameSpaceAttributes(id)));
    }
    block.SetBytesValue(XDevmode::kEntryPersistedSettings, PersistentAttributes(nameSpaces).GetPersistentAttributesState());
    block.WriteOemDevmode();
    return stored;
}

}  // namespace

HRESULT TavikPrintDriverApiHandler::CreatePrintingPreferencesSessionObject(DWORD clientCode, const WCHAR* printerName)
{
    return CreateSession(kPrintingPreferences, clientCode, printerName, nullptr);
}

HRESULT TavikPrintDriverApiHandler::CreatePrintingDefaultsSessionObject(DWORD clientCode, const WCHAR* printerName)
{
    return CreateSession(kPrintingDefaults, clientCode, printerName, nullptr);
}

HRESULT TavikPrintDriverApiHandler::CreatePrinterPropertiesSessionObject(DWORD clientCode, const WCHAR* printerName)
{
    return CreateSession(kPrinterProperties, clientCode, printerName, nullptr);
}

HRESULT TavikPrintDriverApiHandler::CreateDevmodeSessionObject(DWORD clientCode, const WCHAR* printerName,
                                                               DEVMODEW* devmode)
{
    if (devmode == nullptr) {
        return E_POINTER;
    }
    return CreateSession(kDevmode, clientCode, printerName, devmode);
}

HRESULT TavikPrintDriverApiHandler::CreateSession(SessionKind kind, DWORD clientCode, const WCHAR* printerName,
                                                  DEVMODEW* devmode)
{
    if (printerName == nullptr) {
        return E_POINTER;
    }
    try {
        if (clientCode == TAVIK_SETTINGS_CLIENT_READ_WRITE || clientCode == TAVIK_SETTINGS_CLIENT_READ_WRITE_2) {
            m_bReadOnly = false;
        } else if (clientCode == TAVIK_SETTINGS_CLIENT_READ_ONLY) {
            m_bReadOnly = true;
        } else {
            return TAVIK_SETTINGS_E_UNKNOWN_CLIENT;
        }
        // The object serves one session: a second Create would leave the
        // first session's data model over another printer or DEVMODE.
        if (m_bSessionOpen) {
            return E_FAIL;
        }
        HRESULT result = OpenSessionPrinter(printerName);
        if (SUCCEEDED(result) && !PrepareSessionDevmode(kind, devmode)) {
            result = E_FAIL;
        }
        if (FAILED(result)) {
            m_printer->ClosePrinterHandleIfOwned();
            m_hPrinter = INVALID_HANDLE_VALUE;
            return result;
        }
        m_bSessionOpen = true;
        m_sessionKind = kind;
        return S_OK;
    } catch (...) {
        m_printer->ClosePrinterHandleIfOwned();
        m_hPrinter = INVALID_HANDLE_VALUE;
        return ApiEntryException(kApiSessionSource, __LINE__, "CreateSession", TAVIK_SETTINGS_E_EXCEPTION);
    }
}

HRESULT TavikPrintDriverApiHandler::OpenSessionPrinter(const WCHAR* printerName)
{
    HANDLE handle = nullptr;
    BOOL opened = FALSE;
    if (!m_bReadOnly) {
        PRINTER_DEFAULTSW defaults{nullptr, nullptr, PRINTER_ALL_ACCESS};
        opened = OpenPrinterW(printerName, &handle, &defaults);
    }
    if (opened == FALSE) {
        opened = OpenPrinterW(printerName, &handle, nullptr);
    }
    HRESULT result = S_OK;
    if (opened == FALSE) {
        result = ApiSessionLastError();
        handle = INVALID_HANDLE_VALUE;
    }
    m_hPrinter = handle;
    m_printer->SetPrinterHandle(handle, true);
    if (SUCCEEDED(result) && Printer::IsTavikRoamwellDriver(handle)) {
        result = TAVIK_SETTINGS_E_MOBILE_DRIVER;
    }
    return result;
}

bool TavikPrintDriverApiHandler::PrepareSessionDevmode(SessionKind kind, DEVMODEW* devmode)
{
    switch (kind) {
    case kPrintingPreferences:
        return m_sessionDevmode.LoadUserDefaultDevmode(m_hPrinter);
    case kPrintingDefaults: {
        m_sessionDevmodeBytes = Printer::GetRawSystemDefaultDevmode(m_hPrinter);
        const bool attached = m_sessionDevmode.AttachDevmode(reinterpret_cast<DEVMODEW*>(m_sessionDevmodeBytes.GetData()));
        m_sessionDevmode.MigrateIcmMethodEntry();
        return attached;
    }
    case kPrinterProperties:
        m_sessionDevmode.AttachDevmode(nullptr);
        return true;
    case kDevmode:
        // The client's bytes are read only once their size fields and the
        // private block's place are known to lie within them.
        if (devmode->dmSize != sizeof(DEVMODEW) || XDevmode::GetOemDevmodeFromDevmode(devmode) == nullptr) {
            return false;
        }
        return m_sessionDevmode.AttachDevmode(devmode);
    default:
        return false;
    }
}

DEVMODEW* TavikPrintDriverApiHandler::SessionDevmode()
{
    return m_sessionKind == kPrinterProperties ? nullptr : m_sessionDevmode.GetDevmode();
}

HRESULT TavikPrintDriverApiHandler::GetFeatureServices(FeatureServices** services)
{
    if (!m_bSessionOpen) {
        return TAVIK_SETTINGS_E_NO_SESSION;
    }
    if (m_pFeatureServices == nullptr) {
        try {
            if (!BindWorkflowObject()) {
                return TAVIK_SETTINGS_E_NO_DATA_MODEL;
            }
            WorkflowBase* workflow = m_workflowObject->GetWorkflowPtr();
            workflow->InstantiateDatamodel(
                m_sessionKind == kPrinterProperties ? DataModelIds::DM_MODE_DEVICE : DataModelIds::DM_MODE_DOCUMENT,
                WF_DM_FULLBLOWN_WITH_UI);
            m_pFeatureServices = workflow->m_pFeatureServices;
        } catch (const TavikException& exception) {
            TavikException::DisplayExceptionMessage(false, false, &exception, kApiSessionSource, __LINE__,
                                                    CXString("TavikPrintDriverApiHandler::GetFeatureServices"));
            m_pFeatureServices = nullptr;
        }
        if (m_pFeatureServices == nullptr) {
            return TAVIK_SETTINGS_E_NO_DATA_MODEL;
        }
    }
    if (services != nullptr) {
        *services = m_pFeatureServices;
    }
    return S_OK;
}

bool TavikPrintDriverApiHandler::BindWorkflowObject()
{
    TextResourceLoader::Initialize(m_hPrinter, false);
    WorkflowObjectWithReusableDataModel& holder = *m_workflowObject;
    if (!holder.IsLoaded()) {
        holder.LoadWorkflowObject(m_hPrinter);
    }
    if (!holder.IsLoaded()) {
        return false;
    }
    WorkflowBase* workflow = holder.GetWorkflowPtr();
    const bool properties = m_sessionKind == kPrinterProperties;
    workflow->SetDataModelMode(properties ? kApiDeviceSettingsMode : kApiDocumentSettingsMode);
    DEVMODEW* devmode = SessionDevmode();
    if (!properties) {
        XDevmode* providerDevmode = holder.GetXDevmode();
        providerDevmode->AttachDevmode(devmode);
        try {
            providerDevmode->ReadOemDevmode();
            CXString application;
            providerDevmode->GetStringValue(XDevmode::kEntryApplicationName, application);
            holder.CreateSavedSettingsMgr(application, m_hPrinter, holder.GetWorkFlowType(), false);
            SavedSettingsMgr* saved = holder.GetSavedSettingsMgr();
            if (saved != nullptr) {
                saved->SetDriverDefaultsContext(m_sessionKind == kPrintingDefaults
                                                    ? Application::EXPLORER_CONTEXT_ADMIN_DEFAULTS
                                                    : Application::EXPLORER_CONTEXT_USER_DEFAULTS);
            }
            workflow->m_pSavedSettingsMgr = saved;
        } catch (const ExceptionUserFailure&) {
            // The session goes on without saved settings.
        }
    }
    MSDeviceCapabilities* capabilities = holder.GetMSDeviceCapabilities();
    capabilities->SetContext(m_hPrinter, nullptr, false, kApiCapabilitiesMode, holder.GetWorkFlowType(),
                             *workflow->GetProductDataObj(), 0);
    IPrintCoreHelper* coreHelper = m_coreHelperManager.GetPrintCoreHelper(m_hPrinter);
    // The holder's application services, the DEVMODE's feature manager and
    // the vertical features with their printer and product, as the
    // user-interface side sets them up.
    holder.InitializeForDevmode(properties ? kApiPropertiesUse : kApiDevmodeUse, m_hPrinter, devmode, coreHelper);
    workflow->CreateUIManager(true);
    return true;
}

HRESULT TavikPrintDriverApiHandler::Apply()
{
    return ApiSessionEntry(__LINE__, "Apply", [&]() -> HRESULT {
        FeatureServices* services = nullptr;
        if (const HRESULT writable = ApiWritableServices(*this, services); FAILED(writable)) {
            return writable;
        }
        // An Apply that cannot be carried out is refused before the data
        // model hears of an OK, whose observers save what they keep (the
        // administrator's document defaults, the user's preferences): a
        // refused Apply writes nothing anywhere. The printer's defaults and
        // its device settings are written only through a handle that may
        // administer the printer, and settings that no longer fit the
        // DEVMODE's private block are not applied at all.
        if ((m_sessionKind == kPrintingDefaults || m_sessionKind == kPrinterProperties) &&
            (GetPrinterHandleAccess(m_hPrinter) & PRINTER_ACCESS_ADMINISTER) == 0) {
            return E_ACCESSDENIED;
        }
        if (m_sessionKind != kPrinterProperties && !SessionSettingsFitDevmode()) {
            return E_FAIL;
        }
        services->ProcessEvent(EventNotification(EventId(DataModelIds::EVENT_DRIVER_UI_MAIN_OK)));
        switch (m_sessionKind) {
        case kPrintingPreferences:
        case kPrintingDefaults: {
            if (!WriteSessionDevmode()) {
                return E_FAIL;
            }
            const ByteBuffer bytes = ApiSessionStoredDevmode(*m_sessionDevmode.GetDevmode());
            if (!m_printer->SetPrinterInfo(m_sessionKind == kPrintingPreferences ? 9 : 8, bytes, 0)) {
                return ApiSessionLastError();
            }
            return S_OK;
        }
        case kPrinterProperties:
            m_workflowObject->UpdateRegistryWithDataModelData(false);
            return S_OK;
        case kDevmode:
            return WriteSessionDevmode() ? S_OK : E_FAIL;
        default:
            return TAVIK_SETTINGS_E_NO_SESSION;
        }
    });
}

bool TavikPrintDriverApiHandler::SessionSettingsFitDevmode()
{
    // A trial write into a copy of the session DEVMODE, which the workflow
    // refuses when the document settings do not fit its private block.
    const DEVMODEW* devmode = SessionDevmode();
    if (devmode == nullptr) {
        return false;
    }
    ByteBuffer trial(devmode, std::size_t{devmode->dmSize} + devmode->dmDriverExtra);
    XDevmode block(reinterpret_cast<DEVMODEW*>(trial.GetData()));
    return m_workflowObject->GetWorkflowPtr()->UpdateXDevmodeWithDataModelData(block);
}

bool TavikPrintDriverApiHandler::WriteSessionDevmode()
{
    DEVMODEW* devmode = SessionDevmode();
    if (devmode == nullptr) {
        return false;
    }
    // A write that fails leaves the DEVMODE as it was, its public fields
    // among its bytes.
    const ByteBuffer before(devmode, std::size_t{devmode->dmSize} + devmode->dmDriverExtra);
    if (m_workflowObject->UpdatePublicAndPrivateDevmodeWithDataModelData()) {
        return true;
    }
    std::memcpy(devmode, before.GetData(), before.GetSize());
    m_sessionDevmode.AttachDevmode(devmode);
    if (XDevmode* providerDevmode = m_workflowObject->GetXDevmode()) {
        providerDevmode->AttachDevmode(devmode);
    }
    return false;
}

HRESULT TavikPrintDriverApiHandler::RestoreDefaults()
{
    return ApiSessionEntry(__LINE__, "RestoreDefaults", [&]() -> HRESULT {
        FeatureServices* services = nullptr;
        if (const HRESULT writable = ApiWritableServices(*this, services); FAILED(writable)) {
            return writable;
        }
        if (m_sessionKind == kPrinterProperties) {
            services->ProcessEvent(EventNotification(EventId(DataModelIds::EVENT_DRIVER_DEFAULT_ALL)));
            return S_OK;
        }
        SetStringOrKeywordValue(u"fit-to-new-size.alias", IsLetterSizeCountry() ? u"na-letter" : u"iso-a4");
        services->ProcessEvent(EventNotification(EventId(DataModelIds::EVENT_DRIVER_UI_DEFAULT_ALL)));
        return S_OK;
    });
}

HRESULT TavikPrintDriverApiHandler::BeginMassSet()
{
    return ApiMassSetBracket(*this, &FeatureServices::BeginMassSet);
}

HRESULT TavikPrintDriverApiHandler::EndMassSet()
{
    return ApiMassSetBracket(*this, &FeatureServices::EndMassSet);
}
