// LDAP-authenticated printing at the start of a job.
#include <cstdint>
#include <memory>

#include "complugins/devmode/virtualizedpdevjobdatamgr.h"
#include "complugins/dialogs/ldapauthenticationdialog.h"
#include "complugins/features/ldapprintverticalfeature.h"
#include "complugins/features/printtimehookgate.h"
#include "complugins/workflow/loadlibraryinmodulecontext.h"
#include "lanfax/ldapphonebook/ldapphonebook.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/devicesettingsmanager.h"
#include "toolbelt/printer.h"
#include "toolbelt/tavikexception.h"
#include "toolbelt/textresourceloader.h"
#include "toolbelt/user.h"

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
    const CXString loginName = server->GetStringValue(AttributeBytesFeatureId(kLoginNameAttribute));
    const CXString emailAttribute = server->GetStringValue(AttributeBytesFeatureId(kEmailAttribute));
    if (loginName.IsEmpty() || emailAttribute.IsEmpty()) {
        return false;
    }
    const CXString primaryHost = server->GetStringValue(AttributeBytesFeatureId(kPrimaryHost));
    const CXString backupHost = server->GetStringValue(AttributeBytesFeatureId(kBackupHost));
    const CXString searchRoot = server->GetStringValue(AttributeBytesFeatureId(kSearchRoot));
    LDAPPhonebook directory(m_hPrinter, Printer(m_hPrinter).GetPrinterName());
    LDAPPhonebook::_XLDAPServerData data{};
    data.pPrimaryHostName = primaryHost.c_str();
    data.pBackupHostName = backupHost.c_str();
    data.uiPrimaryPort = PortOf(*server, kPrimaryPort);
    data.uiBackupPort = PortOf(*server, kBackupPort);
    data.pSearchRoot = searchRoot.c_str();
    data.pLoginNameAttribute = loginName.c_str();
    data.pEmailAttribute = emailAttribute.c_str();
    directory.SetLDAPServerData(&data);
    TextResourceLoader::Initialize(m_hPrinter, false);

    const std::int32_t authentication =
        deviceSettings.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(kPrintAuthentication));
    const std::int32_t mode = authentication == kAuthenticationDirectoryServer ? 1
                              : authentication == kAuthenticationDomain      ? 2
                                                                             : 0;
    if (!deviceSettings.GetBooleanValueFromAttributeBytes(AttributeBytesFeatureId(kPrintSwitch))) {
        return interactive;
    }
    if (!interactive) {
        return false;
    }
    LdapAuthenticationRecord record;
    record.user = mode == 1 ? CXString() : User::GetCurrentUserName();
    record.authenticationMode = mode;
    record.directory = &directory;
    record.passWhenDirectoryUnreachable = directory.PassesWhenUnreachable();
    const bool authenticated =
        mode == 1 ? ShowLdapAuthenticationDialogOnUiThread(nullptr, GetThisModuleHandle(), CXString(), record)
                  : ShowLdapAuthenticationDialog(nullptr, GetThisModuleHandle(), CXString(), record);
    if (!authenticated) {
        return false;
    }
    // In the other modes the directory answers with the user's login name.
    if (mode != 1 && !record.password.IsEmpty()) {
        record.user = record.password;
    }
    m_strUserName = record.user;
    m_iAuthenticationStatus = 1;
    VirtualizedPDevJobDataMgr jobData(dc, m_hPrinter);
    jobData.SetStringValue(kItemLdapUserName, m_strUserName);
    return true;
}
