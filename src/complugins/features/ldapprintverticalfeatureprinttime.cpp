// LDAP-authenticated printing at the start of a job.
#include <cstdint>
#include <memory>
#include <vector>

#include "complugins/devmode/virtualizedpdevjobdatamgr.h"
#include "complugins/dialogs/ldapauthenticationdialog.h"
#include "complugins/features/ldapprintverticalfeature.h"
#include "complugins/features/printtimehookgate.h"
#include "complugins/devmode/loadlibraryinmodulecontext.h"
#include "lanfax/ldapphonebook/ldapphonebook.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/dataencrypter.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/devicesettingsmanager.h"
#include "toolbelt/logger.h"
#include "toolbelt/printer.h"
#include "toolbelt/secretbytes.h"
#include "toolbelt/tavikexception.h"
#include "toolbelt/textresourceloader.h"
#include "toolbelt/trace.h"
#include "toolbelt/user.h"
#include "win/processclock.h"

using namespace DataModelIds;

namespace ldapprintverticalfeatureprinttime_detail {

constexpr auto kPrintSwitch = static_cast<tagFeatureEnum>(1029);
constexpr auto kPrintAuthentication = static_cast<tagFeatureEnum>(1045);
constexpr auto kServerCollection = static_cast<tagFeatureEnum>(1030);
constexpr auto kPrimaryHost = static_cast<tagFeatureEnum>(388);
constexpr auto kPrimaryPort = static_cast<tagFeatureEnum>(389);
constexpr auto kBackupHost = static_cast<tagFeatureEnum>(390);
constexpr auto kBackupPort = static_cast<tagFeatureEnum>(391);
constexpr auto kSearchRoot = static_cast<tagFeatureEnum>(394);
constexpr auto kLoginNameAttribute = static_cast<tagFeatureEnum>(395);
constexpr auto kEmailAttribute = static_cast<tagFeatureEnum>(397);

constexpr std::int32_t kAuthenticationDirectoryServer = 11018;
constexpr std::int32_t kAuthenticationDomain = 11019;

// The authenticated name, for the rendering side.
constexpr std::uint32_t kItemLdapUserName = 51;

constexpr std::uint32_t kStandardPort = 389;

constexpr auto kPrompt = static_cast<tagFeatureEnum>(1027);
constexpr auto kExpiration = static_cast<tagFeatureEnum>(1028);

const char* const kUserStore = "PrinterDriver";
const char* const kPreferenceKey = "UserPreferenceVerticalFeature";
const char* const kAuthenticationValue = "LDAPAuthentication";

std::uint32_t PortOf(const AttributeBytesIndexedList& server, tagFeatureEnum feature)
{
    const std::int32_t port = server.GetIntegerValue(AttributeBytesFeatureId(feature));
    return port > 0 && port <= 65535 ? static_cast<std::uint32_t>(port) : kStandardPort;
}

}  // namespace ldapprintverticalfeatureprinttime_detail

void LDAPPrintVerticalFeature::SetPrintTimeContext(HANDLE printer, const ProductData& productData,
                                                   WorkflowObject* workflowObject)
{
    m_hPrinter = printer;
    m_productData = productData;
    m_pWorkflowObject = workflowObject;
}

bool LDAPPrintVerticalFeature::OnStartDocPost(HDC dc, DWORD /*jobId*/, bool interactive)
{
    using namespace ldapprintverticalfeatureprinttime_detail;
    if (PrintTimeHookGate::LeaveJobAlone(dc, m_hPrinter)) {
        return interactive;
    }
    const DeviceSettingsManager deviceSettings{Printer(m_hPrinter)};
    const std::unique_ptr<AttributeBytesIndexedList> server =
        deviceSettings.GetCollectionFromAttributeBytes(AttributeBytesFeatureId(kServerCollection));
    if (!server) {
        return false;
    }
    LdapDirectorySettings settings;
    settings.loginNameAttribute = server->GetStringValue(AttributeBytesFeatureId(kLoginNameAttribute));
    settings.emailAttribute = server->GetStringValue(AttributeBytesFeatureId(kEmailAttribute));
    if (settings.loginNameAttribute.IsEmpty() || settings.emailAttribute.IsEmpty()) {
        return false;
    }
    settings.primaryHost = server->GetStringValue(AttributeBytesFeatureId(kPrimaryHost));
    settings.backupHost = server->GetStringValue(AttributeBytesFeatureId(kBackupHost));
    settings.searchRoot = server->GetStringValue(AttributeBytesFeatureId(kSearchRoot));
    settings.primaryPort = PortOf(*server, kPrimaryPort);
    settings.backupPort = PortOf(*server, kBackupPort);
    LDAPPhonebook directory(m_hPrinter, Printer(m_hPrinter).GetPrinterName());
    LDAPPhonebook::_XLDAPServerData data{};
    data.pPrimaryHostName = settings.primaryHost.c_str();
    data.pBackupHostName = settings.backupHost.c_str();
    data.uiPrimaryPort = settings.primaryPort;
    data.uiBackupPort = settings.backupPort;
    data.pSearchRoot = settings.searchRoot.c_str();
    data.pLoginNameAttribute = settings.loginNameAttribute.c_str();
    data.pEmailAttribute = settings.emailAttribute.c_str();
    directory.SetLDAPServerData(&data);
    TextResourceLoader::Initialize(m_hPrinter, false);

    const std::int32_t authentication =
        deviceSettings.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(kPrintAuthentication));
    const std::int32_t mode = authentication == kAuthenticationDirectoryServer ? 1
                              : authentication == kAuthenticationDomain      ? 2
                                                                             : 0;
    const std::uint32_t checksum =
        LdapAuthenticationRules::AddModeToChecksum(LdapAuthenticationRules::SettingsChecksum(settings), mode);

    LoadAuthentication(mode);
    if (m_state.userName.IsEmpty() || m_state.settingsChecksum != checksum) {
        // Another directory, or nobody yet: what was stored counts no more.
        ResetToCurrentUser(mode);
        SaveAuthentication();
        return Reauthenticate(dc, interactive, mode, checksum, directory);
    }
    if (!deviceSettings.GetBooleanValueFromAttributeBytes(AttributeBytesFeatureId(kPrintSwitch))) {
        return interactive;
    }
    const LdapAuthenticationRules::Moment now{ProcessClock::GetFileTime(), User::GetCurrentUserLogonTime(),
                                              ProcessClock::GetTickCount()};
    const bool expired = m_state.authenticated != 1 ||
                         LdapAuthenticationRules::HasExpired(
                             m_state, deviceSettings.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(kPrompt)),
                             deviceSettings.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(kExpiration)), now);
    if (expired) {
        ResetToCurrentUser(mode);
        return Reauthenticate(dc, interactive, mode, checksum, directory);
    }
    VirtualizedPDevJobDataMgr jobData(dc, m_hPrinter);
    jobData.SetStringValue(kItemLdapUserName, m_state.userName);
    return interactive;
}

bool LDAPPrintVerticalFeature::Reauthenticate(HDC dc, bool interactive, std::int32_t mode, std::uint32_t checksum,
                                              LDAPPhonebook& directory)
{
    using namespace ldapprintverticalfeatureprinttime_detail;
    // Without a mode of authentication nobody can prove who they are.
    if (!interactive || mode == 0) {
        return false;
    }
    LdapAuthenticationRecord record;
    record.user = m_state.userName;
    record.authenticationMode = mode;
    record.directory = &directory;
    record.passWhenDirectoryUnreachable = directory.PassesWhenUnreachable();
    const bool authenticated =
        mode == 1 ? ShowLdapAuthenticationDialogOnUiThread(nullptr, GetThisModuleHandle(), CXString(), record)
                  : ShowLdapAuthenticationDialog(nullptr, GetThisModuleHandle(), CXString(), record);
    // Only a success is remembered as one; a refusal cancels the job in
    // either mode.
    if (!authenticated) {
        return false;
    }
    // In the other modes the directory answers with the user's login name.
    if (mode != 1 && !record.password.IsEmpty()) {
        record.user = record.password;
    }
    m_state.userName = record.user;
    m_state.settingsChecksum = checksum;
    m_state.authenticated = 1;
    LogPersistedLdapUserName(m_state.userName);
    VirtualizedPDevJobDataMgr jobData(dc, m_hPrinter);
    jobData.SetStringValue(kItemLdapUserName, m_state.userName);
    SaveAuthentication();
    return true;
}

bool LDAPPrintVerticalFeature::LoadAuthentication(std::int32_t mode)
{
    using namespace ldapprintverticalfeatureprinttime_detail;
    const std::vector<std::uint8_t> sealed = User(kUserStore).GetUserDataBinaryFromRegistry(
        CXString(kPreferenceKey), CXString(kAuthenticationValue), std::vector<std::uint8_t>());
    if (sealed.empty()) {
        return false;
    }
    SecretBytes clear;
    try {
        DataEncrypter::DecryptBytes(ByteBuffer(sealed.data(), sealed.size()), clear);
    } catch (const TavikException&) {
        // Damaged, or sealed under another key: no authentication.
    }
    LdapAuthenticationState read;
    if (clear.Size() == 0 || !read.FromRecord(ByteBuffer(clear.Data(), clear.Size())) || read.authenticated != 1) {
        ResetToCurrentUser(mode);
        return false;
    }
    m_state = std::move(read);
    return true;
}

void LDAPPrintVerticalFeature::SaveAuthentication()
{
    using namespace ldapprintverticalfeatureprinttime_detail;
    m_state.logonTime = User::GetCurrentUserLogonTime();
    m_state.tickCount = ProcessClock::GetTickCount();
    m_state.savedAt = ProcessClock::GetFileTime();
    try {
        const ByteBuffer sealed = DataEncrypter::EncryptBytes(m_state.ToRecord());
        User(kUserStore).StoreUserDataBinaryInRegistry(
            CXString(kPreferenceKey), CXString(kAuthenticationValue),
            std::vector<std::uint8_t>(sealed.GetData(), sealed.GetData() + sealed.GetSize()));
    } catch (const TavikException&) {
        // Not remembered: the next job asks again.
        TavikTrace::Write(CXString("LDAPPrint: the authentication could not be stored"));
    }
}

void LDAPPrintVerticalFeature::LogPersistedLdapUserName(const CXString& name)
{
    if (!Logger::IsLoggingEnabledW(CXString("LDAP"))) {
        return;
    }
    Logger log;
    if (log.OpenFile(CXString("LDAPTraceLog.txt"), CXString("LDAPAuthentication"), false)) {
        // The logger ends the line.
        log.LogMessage(TavikUtilities::formatString(CXString("Name of user being persisted from LDAP is %s"), name));
    }
}
