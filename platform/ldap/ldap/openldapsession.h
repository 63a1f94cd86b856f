// The OpenLDAP side of the platform LDAP client: one libldap connection,
// in UTF-8 and answering with the platform's result codes. Only the client
// (winldap.cpp) uses it; its source is the only one that sees libldap.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct OpenLdapEntry {
    std::string dn;
    // Attribute names in the server's order, each with its values.
    std::vector<std::pair<std::string, std::vector<std::string>>> attributes;
};

struct OpenLdapConnectSettings {
    std::string uri;  // ldap://host:port or ldaps://host:port
    int protocolVersion = 3;
    std::uint32_t timeoutMilliseconds = 15000;
    // Empty: the authorities OpenLDAP is configured with (LDAPTLS_CACERT,
    // LDAPTLS_CACERTDIR, ldap.conf), else the system's.
    std::string caFile;
};

class OpenLdapSession {
public:
    ~OpenLdapSession();
    OpenLdapSession(const OpenLdapSession&) = delete;
    OpenLdapSession& operator=(const OpenLdapSession&) = delete;

    // Connects (a TLS connection checks the server's certificate and name)
    // and reads the root entry once to be sure an LDAP server answers; any
    // answer of the server counts. Sets session on success.
    static std::uint32_t Open(const OpenLdapConnectSettings& settings, std::unique_ptr<OpenLdapSession>& session);

    std::uint32_t SimpleBind(const std::string& dn, const std::string& password);

    // answered tells whether the server sent a result (entries holds what
    // arrived before it, also for a size limit that was reached).
    std::uint32_t Search(const std::string& base, int scope, const std::string* filter,
                         const std::vector<std::string>* attributes, bool attributesOnly, int sizeLimit,
                         std::vector<OpenLdapEntry>& entries, bool& answered);

private:
    OpenLdapSession(void* connection, std::uint32_t timeoutMilliseconds)
        : m_connection(connection), m_timeoutMilliseconds(timeoutMilliseconds)
    {
    }

    void* m_connection;  // the libldap handle
    std::uint32_t m_timeoutMilliseconds;
};
