// The LDAP server data a LAN-fax device announces in its private objects:
// primary and backup servers, server kind, search root, the names of eleven
// directory attributes and the fax memory.
#include <cstdlib>
#include <string>

#include "deviceinterface/controllerfamilies.h"
#include "deviceinterface/devicesnmpsession.h"
#include "deviceinterface/devicestatussnmp.h"
#include "toolbelt/ansitext.h"

namespace {

using DataModelIds::tagValueEnum;


const char* const kLdapPrimaryServer = "1.3.6.1.4.1.57319.8.74.6.2.1.9.7.155.114.11";
const char* const kLdapBackupServer = "1.3.6.1.4.1.57319.8.74.6.2.1.9.7.155.114.21";
const char* const kLdapPrimaryHost = "1.3.6.1.4.1.57319.8.74.6.2.1.9.7.155.113.11";
const char* const kLdapBackupHost = "1.3.6.1.4.1.57319.8.74.6.2.1.9.7.155.113.21";
const char* const kLdapSearchRoot = "1.3.6.1.4.1.57319.8.74.6.2.1.9.7.155.118.1";
const char* const kLdapServerTypeName = "1.3.6.1.4.1.57319.8.74.6.2.1.9.7.155.382.11";
const char* const kLdapAttributeColumn = "1.3.6.1.4.1.57319.8.74.6.2.1.9.7.155.384";
const char* const kLdapDeviceTypeColumn = "1.3.6.1.2.1.25.3.2.1.2";
const char* const kLdapFaxDeviceType = "1.3.6.1.4.1.57319.8.52.2.120";
const char* const kLdapFaxMemoryFormat = "1.3.6.1.4.1.57319.8.53.13.2.1.6.%d.170.1";

// A server value: an IP address (four or eight groups), a dot and the port.
struct LdapServer {
    CXString address;
    bool present = false;
    std::int32_t port = 0;
};

LdapServer ParseLdapServer(const CXString& value)
{
    const std::string text = TavikUtilities::ConvertToAnsi(value);
    std::size_t dots = 0;
    std::size_t fourth = std::string::npos;
    std::size_t eighth = std::string::npos;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '.') {
            ++dots;
            if (dots == 4) {
                fourth = i;
            } else if (dots == 8) {
                eighth = i;
            }
        }
    }
    LdapServer server;
    const auto take = [&](std::size_t dot, const char* none) {
        server.address = TavikUtilities::ConvertFromAnsi(text.substr(0, dot));
        server.present = server.address != CXString(none);
        server.port = static_cast<std::int32_t>(std::strtol(text.c_str() + dot + 1, nullptr, 10));
    };
    if (eighth != std::string::npos) {
        take(eighth, "0.0.0.0.0.0.0.0");
    } else if (fourth != std::string::npos) {
        take(fourth, "0.0.0.0");
    }
    return server;
}

std::int32_t LdapServerType(const CXString& name)
{
    static const std::pair<const char*, std::int32_t> kTypes[] = {
        {"ads", 0}, {"domino", 2}, {"exchange", 4}, {"netscape", 1}, {"netware", 3}, {"nds", 3},
    };
    for (const auto& [typeName, type] : kTypes) {
        if (name.CompareNoCase(typeName) == 0) {
            return type;
        }
    }
    return 5;
}

// The first index of the server type's attribute names.
std::int32_t LdapAttributeBase(std::int32_t serverType)
{
    static const std::int32_t kBases[] = {1, 20, 40, 60, 80, 100};
    return serverType >= 0 && serverType <= 5 ? kBases[serverType] : 100;
}

}  // namespace

bool DeviceStatusSNMP::GetLDAPServerData()
{
    InitializeLDAPData();
    tagValueEnum family;
    {
        OwnedCriticalResource lock(m_dataLock);
        family = m_veControllerFamily;
    }
    if (m_strAddress.IsEmpty() || family == ControllerFamilies::kTamarack || family == ControllerFamilies::kQuilln) {
        return false;
    }
    // The results are not looked at: what the device does not answer stays empty or 0.
    DeviceSnmpSession session = OpenSession();
    CSimpleOIDList servers(1);
    const SimpleOID* primary = servers.AddOID(kLdapPrimaryServer);
    const SimpleOID* backup = servers.AddOID(kLdapBackupServer);
    const SimpleOID* primaryHost = servers.AddOID(kLdapPrimaryHost);
    const SimpleOID* backupHost = servers.AddOID(kLdapBackupHost);
    const SimpleOID* searchRoot = servers.AddOID(kLdapSearchRoot);
    session.GetList(servers);
    CSimpleOIDList type(1);
    const SimpleOID* typeName = type.AddOID(kLdapServerTypeName);
    session.GetList(type);

    _LDAPData ldap;
    const LdapServer primaryServer = ParseLdapServer(primary->m_strValue);
    const LdapServer backupServer = ParseLdapServer(backup->m_strValue);
    ldap.m_iPrimaryPort = primaryServer.port;
    ldap.m_iBackupPort = backupServer.port;
    ldap.m_iServerFlag = (primaryHost->m_strValue.IsEmpty() ? 0 : 4) + (backupHost->m_strValue.IsEmpty() ? 0 : 8) +
                         (primaryServer.present ? 1 : 0) + (backupServer.present ? 2 : 0);
    ldap.m_iServerType = LdapServerType(typeName->m_strValue);

    SimpleOID device(kLdapDeviceTypeColumn);
    for (int step = 0; step < DeviceSnmpSession::kMaxWalkSteps && session.GetNext(device) != 0 &&
                       device.m_strName.Find(kLdapDeviceTypeColumn) >= 0;
         ++step) {
        if (device.m_strValue == CXString(kLdapFaxDeviceType)) {
            if (const int index = DeviceSnmpSession::LastIndex(device.m_strName); index >= 0) {
                SimpleOID memory(TavikUtilities::formatString(kLdapFaxMemoryFormat, index));
                ldap.m_iFaxMemory = session.Get(memory) != 0 ? memory.m_iValue : 0;
            }
            break;
        }
    }

    const std::int32_t base = LdapAttributeBase(ldap.m_iServerType);
    const auto attribute = [&](CSimpleOIDList& list, std::int32_t row) {
        return list.AddOID(TavikUtilities::formatString("%s.%d", kLdapAttributeColumn, base + row));
    };
    CSimpleOIDList first(1);
    const SimpleOID* name = attribute(first, 0);
    const SimpleOID* email = attribute(first, 1);
    const SimpleOID* fax = attribute(first, 11);
    session.GetList(first);
    CSimpleOIDList second(1);
    const SimpleOID* login = attribute(second, 10);
    const SimpleOID* phone = attribute(second, 3);
    const SimpleOID* address = attribute(second, 4);
    const SimpleOID* office = attribute(second, 5);
    const SimpleOID* city = attribute(second, 6);
    const SimpleOID* state = attribute(second, 7);
    const SimpleOID* zip = attribute(second, 8);
    const SimpleOID* country = attribute(second, 9);
    session.GetList(second);

    const auto orDefault = [](const CXString& text, const char* fallback) {
        return text.IsEmpty() ? CXString(fallback) : text;
    };
    ldap.m_strNameAttribute = orDefault(name->GetText(), "cn");
    ldap.m_strEmailAttribute = orDefault(email->GetText(), "mail");
    ldap.m_strFaxAttribute = orDefault(fax->GetText(), "facsimileTelephoneNumber");
    ldap.m_strLoginNameAttribute = login->GetText();
    ldap.m_strPhoneAttribute = phone->GetText();
    ldap.m_strAddressAttribute = address->GetText();
    ldap.m_strOfficeAttribute = office->GetText();
    ldap.m_strCityAttribute = city->GetText();
    ldap.m_strStateAttribute = state->GetText();
    ldap.m_strZipAttribute = zip->GetText();
    ldap.m_strCountryAttribute = country->GetText();
    ldap.m_strPrimaryHostName = primaryHost->GetText();
    ldap.m_strBackupHostName = backupHost->GetText();
    ldap.m_strPrimaryIP = primaryServer.address;
    ldap.m_strBackupIP = backupServer.address;
    ldap.m_strSearchRoot = searchRoot->GetText();

    OwnedCriticalResource lock(m_dataLock);
    m_ldapData = std::move(ldap);
    m_bLDAPDataRead = true;
    return true;
}
