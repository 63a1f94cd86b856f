#include "ldap/openldapsession.h"

#include <algorithm>
#include <string>

#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <pthread.h>
#include <time.h>

#include "ldap/openldapentries.h"
#include "toolbelt/trace.h"
#include "toolbelt/cxstring.h"

namespace {

// The platform numbers the client's own failures from 0x51 on, in the order
// in which libldap numbers them from -1 down.
std::uint32_t PlatformResultCode(int code)
{
    if (code >= 0 && code <= 0x7f) {
        return static_cast<std::uint32_t>(code);
    }
    if (code <= LDAP_SERVER_DOWN && code >= LDAP_REFERRAL_LIMIT_EXCEEDED) {
        return static_cast<std::uint32_t>(0x50 - code);
    }
    if (code == LDAP_X_CONNECTING) {
        return 0x51;  // LDAP_SERVER_DOWN
    }
    return code > 0 ? 0x50 /* LDAP_OTHER */ : 0x52 /* LDAP_LOCAL_ERROR */;
}

timeval TimeValue(std::uint32_t milliseconds)
{
    timeval value{};
    value.tv_sec = static_cast<time_t>(milliseconds / 1000);
    value.tv_usec = static_cast<suseconds_t>((milliseconds % 1000) * 1000);
    return value;
}

// libldap writes to its sockets with plain writes: a peer that has gone
// away would raise SIGPIPE and end the process. While a call runs the signal
// is blocked on the calling thread; one it raised is taken before the mask
// returns to what it was.
class SigpipeBlock {
public:
    SigpipeBlock()
    {
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        m_wasPending = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &pipe, &m_old);
    }
    ~SigpipeBlock()
    {
        if (!m_wasPending) {
            sigset_t pipe;
            sigemptyset(&pipe);
            sigaddset(&pipe, SIGPIPE);
            const timespec none{0, 0};
            while (sigtimedwait(&pipe, nullptr, &none) > 0) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &m_old, nullptr);
    }
    SigpipeBlock(const SigpipeBlock&) = delete;
    SigpipeBlock& operator=(const SigpipeBlock&) = delete;

private:
    sigset_t m_old{};
    bool m_wasPending = false;
};

// libldap's TLS handshake tries a read again for as long as the socket has
// nothing to give, without a time limit. Each connection therefore gets a
// layer of its own above the socket's: a read or write waits for the
// socket up to the network time-out and then fails with ETIMEDOUT. Only
// synchronous calls are made here, so no caller wants an early EAGAIN.
int DeadlineSetup(Sockbuf_IO_Desc* layer, void* timeoutMilliseconds)
{
    layer->sbiod_pvt = new int(*static_cast<const int*>(timeoutMilliseconds));
    return 0;
}

int DeadlineRemove(Sockbuf_IO_Desc* layer)
{
    delete static_cast<int*>(layer->sbiod_pvt);
    layer->sbiod_pvt = nullptr;
    return 0;
}

int DeadlineControl(Sockbuf_IO_Desc* layer, int option, void* argument)
{
    return LBER_SBIOD_CTRL_NEXT(layer, option, argument);
}

bool WaitForSocket(Sockbuf_IO_Desc* layer, short events)
{
    // Bytes that a layer below holds already need no wait.
    if (events == POLLIN && LBER_SBIOD_CTRL_NEXT(layer, LBER_SB_OPT_DATA_READY, nullptr) > 0) {
        return true;
    }
    int socket = -1;
    if (liblber::ber_sockbuf_ctrl(layer->sbiod_sb, LBER_SB_OPT_GET_FD, &socket) != 1 || socket < 0) {
        return true;
    }
    pollfd wanted{socket, events, 0};
    int ready = 0;
    do {
        ready = poll(&wanted, 1, *static_cast<const int*>(layer->sbiod_pvt));
    } while (ready < 0 && errno == EINTR);
    if (ready == 0) {
        errno = ETIMEDOUT;
        return false;
    }
    return true;  // ready, or a failure the call itself reports
}

ber_slen_t DeadlineRead(Sockbuf_IO_Desc* layer, void* buffer, ber_len_t length)
{
    return WaitForSocket(layer, POLLIN) ? LBER_SBIOD_READ_NEXT(layer, buffer, length) : -1;
}

ber_slen_t DeadlineWrite(Sockbuf_IO_Desc* layer, void* buffer, ber_len_t length)
{
    return WaitForSocket(layer, POLLOUT) ? LBER_SBIOD_WRITE_NEXT(layer, buffer, length) : -1;
}

Sockbuf_IO g_openLdapDeadlineLayer = {&DeadlineSetup, &DeadlineRemove, &DeadlineControl,
                                      &DeadlineRead,  &DeadlineWrite,  nullptr};

// Called once a connection's socket is connected, before a TLS handshake.
int AddDeadlineLayer(LDAP* connection, Sockbuf* socketBuffer, LDAPURLDesc*, sockaddr*, ldap_conncb*)
{
    timeval* timeout = nullptr;
    if (libldap::ldap_get_option(connection, LDAP_OPT_NETWORK_TIMEOUT, &timeout) != LDAP_OPT_SUCCESS || timeout == nullptr) {
        return 0;
    }
    const long milliseconds = static_cast<long>(timeout->tv_sec) * 1000 + timeout->tv_usec / 1000;
    libldap::ldap_memfree(timeout);
    int bounded = static_cast<int>(std::clamp<long>(milliseconds, 1, 0x7FFFFFFF));
    // The socket's own layers are added after this call, at the provider
    // level: one level up keeps this layer above them.
    return liblber::ber_sockbuf_add_io(socketBuffer, &g_openLdapDeadlineLayer, LBER_SBIOD_LEVEL_PROVIDER + 1, &bounded) == 0
               ? 0
               : LDAP_LOCAL_ERROR;
}

void ForgetConnection(LDAP*, Sockbuf*, ldap_conncb*) {}

// Handles keep a pointer to their callbacks for their whole life.
ldap_conncb g_openLdapConnectCallbacks = {&AddDeadlineLayer, &ForgetConnection, nullptr};

LDAP* Handle(void* connection) { return static_cast<LDAP*>(connection); }

void CloseHandle(LDAP* connection)
{
    if (connection != nullptr) {
        libldap::ldap_unbind_ext_s(connection, nullptr, nullptr);
    }
}

// A handle's own TLS context knows only the TLS options set on the handle,
// and a handle starts with none of OpenLDAP's own (LDAPTLS_CACERT,
// LDAPTLS_CACERTDIR, ldap.conf): the machine's CA file is set, else the
// authorities OpenLDAP is configured with; with neither, the system's.
int SetAuthorities(LDAP* connection, const std::string& machineCaFile)
{
    if (!machineCaFile.empty()) {
        return libldap::ldap_set_option(connection, LDAP_OPT_X_TLS_CACERTFILE, machineCaFile.c_str());
    }
    int code = LDAP_OPT_SUCCESS;
    for (const int option : {LDAP_OPT_X_TLS_CACERTFILE, LDAP_OPT_X_TLS_CACERTDIR}) {
        char* configured = nullptr;
        if (code == LDAP_OPT_SUCCESS && libldap::ldap_get_option(nullptr, option, &configured) == LDAP_OPT_SUCCESS &&
            configured != nullptr) {
            code = libldap::ldap_set_option(connection, option, configured);
        }
        libldap::ldap_memfree(configured);
    }
    return code;
}

int SetConnectOptions(LDAP* connection, const OpenLdapConnectSettings& settings)
{
    const timeval timeout = TimeValue(settings.timeoutMilliseconds);
    const int demand = LDAP_OPT_X_TLS_DEMAND;
    const int client = 0;
    int code = libldap::ldap_set_option(connection, LDAP_OPT_PROTOCOL_VERSION, &settings.protocolVersion);
    if (code == LDAP_OPT_SUCCESS) {
        code = libldap::ldap_set_option(connection, LDAP_OPT_REFERRALS, LDAP_OPT_OFF);
    }
    if (code == LDAP_OPT_SUCCESS) {
        code = libldap::ldap_set_option(connection, LDAP_OPT_NETWORK_TIMEOUT, &timeout);
    }
    if (code == LDAP_OPT_SUCCESS) {
        code = libldap::ldap_set_option(connection, LDAP_OPT_TIMEOUT, &timeout);
    }
    if (code == LDAP_OPT_SUCCESS) {
        code = libldap::ldap_set_option(connection, LDAP_OPT_CONNECT_CB, &g_openLdapConnectCallbacks);
    }
    if (code == LDAP_OPT_SUCCESS) {
        code = libldap::ldap_set_option(connection, LDAP_OPT_X_TLS_REQUIRE_CERT, &demand);
    }
    if (code == LDAP_OPT_SUCCESS) {
        code = SetAuthorities(connection, settings.caFile);
    }
    // The TLS settings above belong to this handle only.
    if (code == LDAP_OPT_SUCCESS) {
        code = libldap::ldap_set_option(connection, LDAP_OPT_X_TLS_NEWCTX, &client);
    }
    return code == LDAP_OPT_SUCCESS ? LDAP_SUCCESS : LDAP_LOCAL_ERROR;
}

}  // namespace

OpenLdapSession::~OpenLdapSession()
{
    const SigpipeBlock block;
    CloseHandle(Handle(m_connection));
}

std::uint32_t OpenLdapSession::Open(const OpenLdapConnectSettings& settings,
                                    std::unique_ptr<OpenLdapSession>& session)
{
    std::string unavailable;
    if (!libldap::Load(unavailable) || !liblber::Load(unavailable)) {
        TavikTrace::Write(CXString::FromUtf8("OpenLdapSession: no directory can be reached: " + unavailable));
        return PlatformResultCode(LDAP_LOCAL_ERROR);
    }
    const SigpipeBlock block;
    LDAP* connection = nullptr;
    int code = libldap::ldap_initialize(&connection, settings.uri.c_str());
    if (code != LDAP_SUCCESS) {
        return PlatformResultCode(code);
    }
    code = SetConnectOptions(connection, settings);
    if (code == LDAP_SUCCESS) {
        code = libldap::ldap_connect(connection);
    }
    if (code == LDAP_SUCCESS) {
        // Only a server's answer shows that LDAP is spoken at the other end.
        char noAttributes[] = LDAP_NO_ATTRS;
        char* attributes[] = {noAttributes, nullptr};
        timeval timeout = TimeValue(settings.timeoutMilliseconds);
        LDAPMessage* answer = nullptr;
        code = libldap::ldap_search_ext_s(connection, "", LDAP_SCOPE_BASE, "(objectClass=*)", attributes, 1, nullptr,
                                 nullptr, &timeout, 1, &answer);
        libldap::ldap_msgfree(answer);
        if (code >= 0) {
            code = LDAP_SUCCESS;
        }
    }
    if (code != LDAP_SUCCESS) {
        CloseHandle(connection);
        return PlatformResultCode(code);
    }
    session.reset(new OpenLdapSession(connection, settings.timeoutMilliseconds));
    return 0;
}

std::uint32_t OpenLdapSession::SimpleBind(const std::string& dn, const std::string& password)
{
    const SigpipeBlock block;
    berval credentials{};
    credentials.bv_len = password.size();
    credentials.bv_val = const_cast<char*>(password.data());
    return PlatformResultCode(libldap::ldap_sasl_bind_s(Handle(m_connection), dn.c_str(), LDAP_SASL_SIMPLE, &credentials,
                                               nullptr, nullptr, nullptr));
}

std::uint32_t OpenLdapSession::Search(const std::string& base, int scope, const std::string* filter,
                                      const std::vector<std::string>* attributes, bool attributesOnly,
                                      int sizeLimit, std::vector<OpenLdapEntry>& entries, bool& answered)
{
    entries.clear();
    answered = false;
    std::vector<char*> attributeList;
    if (attributes != nullptr) {
        for (const std::string& name : *attributes) {
            attributeList.push_back(const_cast<char*>(name.c_str()));
        }
        attributeList.push_back(nullptr);
    }
    timeval timeout = TimeValue(m_timeoutMilliseconds);
    LDAPMessage* result = nullptr;
    LDAP* connection = Handle(m_connection);
    int code = 0;
    {
        const SigpipeBlock block;
        code = libldap::ldap_search_ext_s(connection, base.c_str(), scope, filter != nullptr ? filter->c_str() : nullptr,
                                 attributes != nullptr ? attributeList.data() : nullptr, attributesOnly ? 1 : 0,
                                 nullptr, nullptr, &timeout, sizeLimit, &result);
    }
    if (result == nullptr) {
        return PlatformResultCode(code);
    }
    answered = true;
    for (LDAPMessage* entry = libldap::ldap_first_entry(connection, result); entry != nullptr;
         entry = libldap::ldap_next_entry(connection, entry)) {
        OpenLdapEntry made;
        if (char* dn = libldap::ldap_get_dn(connection, entry)) {
            made.dn = dn;
            libldap::ldap_memfree(dn);
        }
        BerElement* cursor = nullptr;
        for (char* name = libldap::ldap_first_attribute(connection, entry, &cursor); name != nullptr;
             name = libldap::ldap_next_attribute(connection, entry, cursor)) {
            std::vector<std::string> values;
            if (berval** found = libldap::ldap_get_values_len(connection, entry, name)) {
                for (berval** value = found; *value != nullptr; ++value) {
                    values.emplace_back((*value)->bv_val, (*value)->bv_len);
                }
                libldap::ldap_value_free_len(found);
            }
            made.attributes.emplace_back(name, std::move(values));
            libldap::ldap_memfree(name);
        }
        liblber::ber_free(cursor, 0);
        entries.push_back(std::move(made));
    }
    libldap::ldap_msgfree(result);
    return PlatformResultCode(code);
}
