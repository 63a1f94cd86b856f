// What the directory tests share: one slapd for the whole program (the
// recipients of faxrecipients.ldif and 1001 bulk entries), one that refuses
// anonymous binds, made when first asked for; the client policy; the trace
// file; the printer's LAN-fax settings.
#pragma once

#include <cctype>
#include <cstdint>
#include <memory>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "lanfax/ldapphonebook/ldapphonebook.h"
#include "slapdpeer.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/logger.h"
#include "toolbelt/lowrightsstorage.h"
#include "toolbelt/registrykey.h"
#include "toolbelt/registrykeynames.h"
#include "toolbelt/user.h"
#include "win/wincrypt.h"

namespace ldapphonebooktesting {

using tavik::peers::SlapdPeer;
using tavik::peers::SlapdPeerOptions;

constexpr const char* kPrinter = "Office";
constexpr const char* kPort = "10.0.0.7";
constexpr int kBulkEntries = 1001;

inline std::string BulkLdif()
{
    std::string ldif;
    for (int i = 0; i < kBulkEntries; ++i) {
        const std::string number = std::to_string(10000 + i);
        ldif += "dn: uid=bulk" + number + ",ou=people,dc=example,dc=test\n"
                "objectClass: inetOrgPerson\n"
                "uid: bulk" + number + "\n"
                "cn: Bulk " + number + "\n"
                "sn: Bulk\n"
                "facsimileTelephoneNumber: +1 556 " + number + "\n\n";
    }
    return ldif;
}

inline SlapdPeer& Directory()
{
    static SlapdPeer peer([] {
        SlapdPeerOptions options;
        options.sizeLimit = 5000;
        options.extraLdif = BulkLdif();
        return options;
    }());
    return peer;
}

inline SlapdPeer& RefusingDirectory()
{
    static SlapdPeer peer([] {
        SlapdPeerOptions options;
        options.anonymousBind = false;
        return options;
    }());
    return peer;
}

// The platform client's authorities and time-out for this test. The default is
// generous: a search of a thousand entries over TLS must not time out on a
// loaded machine; tests that want a time-out pass a short one.
inline void SetClientPolicy(const std::string& caFile, std::int32_t timeoutMilliseconds = 15000)
{
    RegistryKey key(12, "Policies\\LDAP Client", KEY_ALL_ACCESS, true);
    key.SetStringValue("CACertificateFile", CXString::FromUtf8(caFile));
    key.SetLongValue("TimeoutMilliseconds", timeoutMilliseconds);
}

// Objects made from now on write the trace file.
inline void EnableTracing()
{
    RegistryKey(3, "Logging", KEY_ALL_ACCESS, true).SetLongValue("LDAP", 1);
}

inline std::string ReadTrace()
{
    std::ifstream in(Logger::GetLogFolder().ToUtf8() + "/LDAPTraceLog.txt", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::size_t CountOf(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

inline LowRightsStorage LanFaxStore()
{
    return LowRightsStorage(nullptr, kPrinter, TavikUtilities::GetPrinterPortsKey(), kPort, nullptr, 12);
}

inline void StoreSetting(const char* name, const CXString& value)
{
    LanFaxStore().SetStringValue(TavikUtilities::GetLanFaxKey(), name, value);
}

inline void StoreSetting(const char* name, std::int32_t value)
{
    LanFaxStore().SetLongValue(TavikUtilities::GetLanFaxKey(), name, value);
}

// The printer's settings for a directory of the peer's kind at two ports.
inline void StoreDirectorySettings(std::uint32_t primaryPort, std::uint32_t backupPort)
{
    StoreSetting("XLDAPPriIP", "127.0.0.1");
    StoreSetting("XLDAPPriPort", static_cast<std::int32_t>(primaryPort));
    StoreSetting("XLDAPBackIP", "127.0.0.1");
    StoreSetting("XLDAPBackPort", static_cast<std::int32_t>(backupPort));
    StoreSetting("XLDAPServerType", 1);
    StoreSetting("XLDAPDirRoot", SlapdPeer::kBaseDn);
    StoreSetting("XLDAPAttribLoginName", "uid");
    StoreSetting("XLDAPAttribName", "cn");
    StoreSetting("XLDAPAttribEmail", "mail");
    StoreSetting("XLDAPAttribPhone", "telephoneNumber");
    StoreSetting("XLDAPAttribFax", "facsimileTelephoneNumber");
}

// An object on the printer's stored settings.
inline std::unique_ptr<LDAPPhonebook> StoredPhonebook()
{
    return std::make_unique<LDAPPhonebook>(nullptr, kPrinter, kPort, 0);
}

// The name of a server's remembered protocol: the MD5 digest of as many
// bytes of the UTF-16 text "host:port" (lower case) as it has characters.
inline CXString ServerValueName(const std::string& host, std::uint32_t port)
{
    std::string text = host + ":" + std::to_string(port);
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    const ByteBuffer bytes{CXString::FromUtf8(text)};
    HCRYPTPROV provider = 0;
    HCRYPTHASH hash = 0;
    BYTE digest[16] = {};
    DWORD length = sizeof digest;
    CryptAcquireContextW(&provider, nullptr, nullptr, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT);
    CryptCreateHash(provider, CALG_MD5, 0, 0, &hash);
    CryptHashData(hash, bytes.GetData(), static_cast<DWORD>(text.size()), 0);
    CryptGetHashParam(hash, HP_HASHVAL, digest, &length, 0);
    CryptDestroyHash(hash);
    CryptReleaseContext(provider, 0);
    return ByteBuffer(digest, length).ConvertByteBufferToHexBinaryString();
}

inline CXString ConnectionKey()
{
    return CXString(kPrinter) + CXString("\\LDAP Connection");
}

// The remembered protocol of a server, 0 when none is stored.
inline std::int32_t RememberedProtocol(const std::string& host, std::uint32_t port)
{
    return User("PrinterDriver").GetUserDataLongFromRegistry(ConnectionKey(), ServerValueName(host, port), 0);
}

inline void RememberProtocol(const std::string& host, std::uint32_t port, std::int32_t protocol)
{
    User("PrinterDriver").StoreUserDataLongInRegistry(ConnectionKey(), ServerValueName(host, port), protocol);
}

inline CXString LanFaxPreferencesKey()
{
    return CXString(kPrinter) + CXString("\\") + TavikUtilities::GetLanFaxPreferencesKey();
}

// The directory's port probe tries these ports while the object lives.
class ScopedProbedPorts {
public:
    explicit ScopedProbedPorts(const std::vector<std::int32_t>& ports) { LDAPPhonebook::SetProbedPorts(ports); }
    ~ScopedProbedPorts() { LDAPPhonebook::SetProbedPorts({}); }
    ScopedProbedPorts(const ScopedProbedPorts&) = delete;
    ScopedProbedPorts& operator=(const ScopedProbedPorts&) = delete;
};

}  // namespace ldapphonebooktesting
