#include "lanfax/ldapphonebook/ldapphonebook.h"

#include <filesystem>
#include <utility>

#include "datamodel/tables/valueenums.h"
#include "toolbelt/exceptions.h"
#include "toolbelt/lowrightsstorage.h"
#include "toolbelt/printer.h"
#include "toolbelt/printerportname.h"
#include "toolbelt/registrykeynames.h"
#include "toolbelt/textresourceloader.h"
#include "toolbelt/user.h"

namespace {

constexpr std::int32_t kLanFaxStorageKind = 12;
constexpr std::uint32_t kNotConfiguredText = 4554;

CXString TextOrEmpty(const WCHAR* text)
{
    return text != nullptr ? CXString(text) : CXString();
}

}  // namespace

LDAPPhonebook::LDAPPhonebook()
{
    SetMaxLDAPSearchResults();
    SetUpTracing();
}

LDAPPhonebook::LDAPPhonebook(void* printer, const CXString& printerName)
    : m_strPrinterKey(TavikUtilities::ConvertPrinterNameToRegistryKey(printerName, printer)),
      m_strPrinterName(printerName)
{
    SetMaxLDAPSearchResults();
    SetUpTracing();
}

LDAPPhonebook::LDAPPhonebook(void* printer, const CXString& printerName, const CXString& portName,
                             std::uint32_t portHint)
    : m_strPrinterKey(TavikUtilities::ConvertPrinterNameToRegistryKey(printerName, printer)),
      m_strPrinterName(printerName),
      m_strPortName(TavikUtilities::GetPrinterPortNameCompatibleWithRegistryAndFiles(portName, false)),
      m_uiPortHint(portHint)
{
    GetLDAPSettings(m_strPrinterName, m_strPortName, false);
    SetMaxLDAPSearchResults();
    SetUpTracing();
}

LDAPPhonebook::~LDAPPhonebook()
{
    {
        const std::lock_guard<std::mutex> lock(m_checkResultLock);
        m_bCheckStopped = true;
    }
    m_hCheckThread.reset();  // waits: the check's calls all end within their time-outs
    m_traceLog.CloseLogFile();
    CloseConnection();
}

void LDAPPhonebook::SetUpTracing()
{
    m_bTracing = Logger::IsLoggingEnabledW("LDAP");
    if (m_bTracing) {
        m_bTracing = m_traceLog.OpenFile("LDAPTraceLog.txt", "LDAP Check", false);
    }
}

bool LDAPPhonebook::GetLDAPSettings(const CXString& printerName, const CXString& portName, bool)
{
    m_bServerSettingsKnown = true;
    try {
        const Printer printer(printerName);
        const LowRightsStorage store(printer.GetPrinterHandle(false), printerName,
                                     TavikUtilities::GetPrinterPortsKey(), portName, nullptr, kLanFaxStorageKind);
        const CXString key = TavikUtilities::GetLanFaxKey();
        const auto port = [&](const char* name) {
            const auto stored = static_cast<std::uint32_t>(store.GetLongValue(key, name, 389));
            return stored != 0 ? stored
                               : static_cast<std::uint32_t>(GetLDAPPort(static_cast<std::int32_t>(m_uiPortHint), true));
        };
        m_strPrimaryHostName = store.GetStringValue(key, "XLDAPPriHostName", CXString());
        m_strPrimaryIP = store.GetStringValue(key, "XLDAPPriIP", CXString());
        m_uiPrimaryPort = port("XLDAPPriPort");
        m_strBackupHostName = store.GetStringValue(key, "XLDAPBackHostName", CXString());
        m_strBackupIP = store.GetStringValue(key, "XLDAPBackIP", CXString());
        m_uiBackupPort = port("XLDAPBackPort");
        m_iServerType = store.GetLongValue(key, "XLDAPServerType", 5);
        // The search root and the attribute names, in their order.
        static const std::pair<const char*, CXString LDAPPhonebook::*> kTexts[] = {
            {"XLDAPDirRoot", &LDAPPhonebook::m_strSearchRoot},
            {"XLDAPAttribLoginName", &LDAPPhonebook::m_strLoginNameAttribute},
            {"XLDAPAttribName", &LDAPPhonebook::m_strNameAttribute},
            {"XLDAPAttribEMail", &LDAPPhonebook::m_strEmailAttribute},
            {"XLDAPAttribPhone", &LDAPPhonebook::m_strPhoneAttribute},
            {"XLDAPAttribAddress", &LDAPPhonebook::m_strAddressAttribute},
            {"XLDAPAttribOffice", &LDAPPhonebook::m_strOfficeAttribute},
            {"XLDAPAttribCity", &LDAPPhonebook::m_strCityAttribute},
            {"XLDAPAttribState", &LDAPPhonebook::m_strStateAttribute},
            {"XLDAPAttribZip", &LDAPPhonebook::m_strZipAttribute},
            {"XLDAPAttribCountry", &LDAPPhonebook::m_strCountryAttribute},
            {"XLDAPAttribFax", &LDAPPhonebook::m_strFaxAttribute},
        };
        for (const auto& [name, member] : kTexts) {
            this->*member = store.GetStringValue(key, name, CXString());
        }
        m_uiFaxMemory = static_cast<std::uint32_t>(store.GetLongValue(key, "XLANFaxMem", 0));
        m_bAllowPlainLDAP = store.GetLongValue(key, "XLDAPAllowPlainLDAP", 1) != 0;
        m_bAllowPasswordOverPlainLDAP = store.GetLongValue(key, "XLDAPAllowPasswordOverPlainLDAP", 0) != 0;
        m_bPassWhenUnreachable = store.GetLongValue(key, "XLDAPPassWhenUnreachable", 0) != 0;
        return true;
    } catch (const ExceptionUserFailure&) {
        return false;
    }
}

bool LDAPPhonebook::GetLDAPSettings()
{
    return GetLDAPSettings(m_strPrinterName, m_strPortName, true);
}

void LDAPPhonebook::Initialize(HWND ownerWindow, const CXString& printerName, const CXString& portName)
{
    m_hOwnerWindow = ownerWindow;
    m_strPrinterName = printerName;
    m_strPortName = TavikUtilities::GetPrinterPortNameCompatibleWithRegistryAndFiles(portName, false);
    const Printer printer(printerName);
    m_strPrinterKey = TavikUtilities::ConvertPrinterNameToRegistryKey(printerName, printer.GetPrinterHandle(false));
    m_bInitialized = true;
}

bool LDAPPhonebook::SetLDAPServerData(const _XLDAPServerData* data)
{
    if (data == nullptr) {
        return false;
    }
    m_bServerSettingsKnown = true;
    m_strPrimaryIP = TextOrEmpty(data->pPrimaryIP);
    m_strBackupIP = TextOrEmpty(data->pBackupIP);
    m_strPrimaryHostName = TextOrEmpty(data->pPrimaryHostName);
    m_strBackupHostName = TextOrEmpty(data->pBackupHostName);
    m_uiPrimaryPort = data->uiPrimaryPort;
    m_uiBackupPort = data->uiBackupPort;
    m_strSearchRoot = TextOrEmpty(data->pSearchRoot);
    m_iServerType = static_cast<std::int32_t>(data->uiServerType);
    m_strLoginNameAttribute = TextOrEmpty(data->pLoginNameAttribute);
    m_strNameAttribute = TextOrEmpty(data->pNameAttribute);
    m_strEmailAttribute = TextOrEmpty(data->pEmailAttribute);
    m_strPhoneAttribute = TextOrEmpty(data->pPhoneAttribute);
    m_strAddressAttribute = TextOrEmpty(data->pAddressAttribute);
    m_strOfficeAttribute = TextOrEmpty(data->pOfficeAttribute);
    m_strCityAttribute = TextOrEmpty(data->pCityAttribute);
    m_strStateAttribute = TextOrEmpty(data->pStateAttribute);
    m_strZipAttribute = TextOrEmpty(data->pZipAttribute);
    m_strCountryAttribute = TextOrEmpty(data->pCountryAttribute);
    m_strFaxAttribute = TextOrEmpty(data->pFaxAttribute);
    return true;
}

void LDAPPhonebook::SetMaxLDAPSearchResults()
{
    m_iMaxSearchResults = 1000;
    try {
        const CXString path =
            TavikUtilities::formatString("%s/%s", User("PrinterDriver").GetPersonalFolder(), "default.tkb2");
        std::error_code error;
        if (std::filesystem::exists(path.ToUtf8(), error)) {
            m_iMaxSearchResults = 2500;
        }
    } catch (const TavikException&) {
        // no personal folder to be had: the smaller limit
    }
}

CXString LDAPPhonebook::GetHost() const
{
    return m_strPrimaryHostName.IsEmpty() ? m_strPrimaryIP : m_strPrimaryHostName;
}

CXString LDAPPhonebook::GetBackupHost() const
{
    return m_strBackupHostName.IsEmpty() ? m_strBackupIP : m_strBackupHostName;
}

CXString LDAPPhonebook::GetLDAPHostNameForDisplay(const CXString& host) const
{
    return host.IsEmpty() ? TextResourceLoader::LoadStringW(kNotConfiguredText) : host;
}

CXString LDAPPhonebook::GetServerDisplayName(const CXString& host, std::uint32_t port) const
{
    CXString name = GetLDAPHostNameForDisplay(host);
    if (port != 0) {
        name += TavikUtilities::formatString(":%d", port);
    }
    return name;
}

CXString LDAPPhonebook::GetHostDisplayName() const
{
    return GetServerDisplayName(GetHost(), m_uiPrimaryPort);
}

CXString LDAPPhonebook::GetBackupHostDisplayName() const
{
    return GetServerDisplayName(GetBackupHost(), m_uiBackupPort);
}

DataModelIds::tagValueEnum LDAPPhonebook::GetLDAPServerType() const
{
    using namespace DataModelValues;
    std::int32_t value = VAL_LDAP_SERVER_TYPE_OTHER;
    switch (m_iServerType) {
    case 0:
        value = VAL_ACTIVE_DIRECTORY;
        break;
    case 1:
        value = VAL_NETSCAPE;
        break;
    case 2:
        value = VAL_DOMINO;
        break;
    case 3:
        value = VAL_NETWARE;
        break;
    case 4:
        value = VAL_EXCHANGE;
        break;
    default:
        break;
    }
    return static_cast<DataModelIds::tagValueEnum>(value);
}

CXString LDAPPhonebook::GetLDAPServerTypeDisplay() const
{
    static constexpr std::uint32_t kTexts[] = {3219, 359, 2778, 4131, 1090};
    const bool known = m_iServerType >= 0 && m_iServerType < static_cast<std::int32_t>(std::size(kTexts));
    return TextResourceLoader::LoadStringW(known ? kTexts[m_iServerType] : 559);
}
