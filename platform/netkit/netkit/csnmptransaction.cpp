#include "netkit/csnmptransaction.h"

#include <linux/errqueue.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <chrono>
#include <mutex>
#include <vector>

#include "netkit/cipaddress.h"
#include "netkit/snmpentries.h"
#include "toolbelt/registrykey.h"
#include "toolbelt/tavikexception.h"
#include "toolbelt/trace.h"

namespace {

constexpr std::int32_t kMachineSettingsRoot = 3;
const char* const kNetkitSettingsKey = "Software\\Tavik\\netkit";
const char* const kDefaultCommunity = "public";

// net-snmp keeps process-wide state (request ids, the transport list), so
// every call into it is made under this lock; waiting for answers is not.
std::mutex& SnmpLibraryLock()
{
    static std::mutex lock;
    return lock;
}

// Maps net-snmp on the first request and sets it up once; false, for every
// request of the process, when the library cannot be had.
bool SnmpLibraryReady()
{
    static const bool ready = [] {
        std::string why;
        if (!libnetsnmp::Load(why)) {
            TavikTrace::Write(CXString::FromUtf8("CSNMPTransaction: no SNMP request can be made: " + why));
            return false;
        }
        std::lock_guard<std::mutex> lock(SnmpLibraryLock());
        // No configuration files, no persistent state, no MIBs: names are
        // numeric and the library is only a client here.
        libnetsnmp::netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DONT_READ_CONFIGS, 1);
        libnetsnmp::netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DISABLE_PERSISTENT_LOAD, 1);
        libnetsnmp::netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DISABLE_PERSISTENT_SAVE, 1);
        libnetsnmp::netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DONT_PERSIST_STATE, 1);
        libnetsnmp::netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_QUICK_PRINT, 1);
        netsnmp_session probe;
        libnetsnmp::snmp_sess_init(&probe);  // the library's own one-time setup
        return true;
    }();
    return ready;
}

// "1.3.6.1" or ".1.3.6.1": 2 to MAX_OID_LEN components of 32 bits each.
bool ParseObjectName(const CXString& name, std::vector<oid>& out)
{
    const std::u16string& text = name.Str();
    if (text.empty() || text.size() > SimpleOID::kMaxNameLength) {
        return false;
    }
    std::size_t at = text[0] == u'.' ? 1 : 0;
    out.clear();
    while (at < text.size()) {
        std::uint64_t component = 0;
        const std::size_t start = at;
        while (at < text.size() && text[at] >= u'0' && text[at] <= u'9') {
            component = component * 10 + (text[at] - u'0');
            if (component > 0xFFFFFFFFull) {
                return false;
            }
            ++at;
        }
        if (at == start || out.size() == MAX_OID_LEN) {
            return false;
        }
        out.push_back(static_cast<oid>(component));
        if (at < text.size()) {
            if (text[at] != u'.' || at + 1 == text.size()) {
                return false;
            }
            ++at;
        }
    }
    return out.size() >= 2;
}

CXString ObjectNameText(const oid* name, std::size_t length)
{
    std::string text;
    for (std::size_t i = 0; i < length; ++i) {
        if (i != 0) {
            text += '.';
        }
        text += std::to_string(name[i]);
    }
    return CXString::FromUtf8(text);
}

// The session's peer: "udp:host[:port]" or "udp6:[address][:port]". Only
// the characters of host names and addresses pass, so nothing in the
// address can choose another transport.
bool PeerName(const CXString& address, std::string& peer)
{
    const std::string text = address.ToUtf8();
    if (text.empty() || text.size() > 300) {
        return false;
    }
    for (const char c : text) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                             c == '.' || c == '-' || c == '_' || c == ':' || c == '[' || c == ']' || c == '%';
        if (!allowed) {
            return false;
        }
    }
    if (text[0] == '[') {
        peer = "udp6:" + text;
    } else if (std::count(text.begin(), text.end(), ':') > 1) {
        peer = "udp6:[" + text + "]";  // a bare IPv6 address
    } else {
        peer = "udp:" + text;
    }
    return true;
}

CXString OctetsAsText(const u_char* bytes, std::size_t length)
{
    std::u16string text;
    const std::size_t kept = std::min<std::size_t>(length, SimpleOID::kMaxValueLength);
    for (std::size_t i = 0; i < kept; ++i) {
        text.push_back(static_cast<char16_t>(bytes[i]));
    }
    return CXString(std::move(text));
}

// Copies one answered variable into its record; false when the variable
// holds no value (an exception of version 2c).
bool StoreVariable(const netsnmp_variable_list& variable, SimpleOID& record)
{
    record.m_iType = variable.type;
    record.m_strValue.Empty();
    record.m_iValue = 0;
    record.m_iValueOrLength = 0;
    const auto setNumber = [&record](std::int64_t number, const std::string& text) {
        record.m_iValue = static_cast<std::int32_t>(static_cast<std::uint32_t>(number));
        record.m_iValueOrLength = record.m_iValue;
        record.m_strValue = CXString::FromUtf8(text);
    };
    switch (variable.type) {
    case ASN_INTEGER:
        if (variable.val.integer != nullptr) {
            setNumber(*variable.val.integer, std::to_string(*variable.val.integer));
        }
        return true;
    case ASN_COUNTER:
    case ASN_GAUGE:
    case ASN_TIMETICKS:
    case ASN_UINTEGER:
        if (variable.val.integer != nullptr) {
            const auto number = static_cast<std::uint32_t>(*variable.val.integer);
            setNumber(number, std::to_string(number));
        }
        return true;
    case ASN_COUNTER64:
        if (variable.val.counter64 != nullptr) {
            const std::uint64_t number =
                (std::uint64_t(variable.val.counter64->high) << 32) | (variable.val.counter64->low & 0xFFFFFFFFu);
            setNumber(static_cast<std::int64_t>(number & 0xFFFFFFFFu), std::to_string(number));
        }
        return true;
    case ASN_OCTET_STR:
    case ASN_OPAQUE:
        record.m_strValue = OctetsAsText(variable.val.string, variable.val.string != nullptr ? variable.val_len : 0);
        record.m_iValueOrLength = record.m_strValue.GetLength();
        return true;
    case ASN_OBJECT_ID:
        if (variable.val.objid != nullptr) {
            record.m_strValue = ObjectNameText(variable.val.objid, variable.val_len / sizeof(oid));
            if (record.m_strValue.GetLength() > SimpleOID::kMaxValueLength) {
                record.m_strValue = record.m_strValue.Left(SimpleOID::kMaxValueLength);
            }
            record.m_iValueOrLength = record.m_strValue.GetLength();
        }
        return true;
    case ASN_IPADDRESS:
        if (variable.val.string != nullptr && variable.val_len == 4) {
            const u_char* b = variable.val.string;
            record.m_strValue = CXString::FromUtf8(std::to_string(b[0]) + "." + std::to_string(b[1]) + "." +
                                                   std::to_string(b[2]) + "." + std::to_string(b[3]));
            record.m_iValueOrLength = record.m_strValue.GetLength();
        }
        return true;
    case ASN_NULL:
        return true;
    default:  // noSuchObject, noSuchInstance, endOfMibView and unknown types
        return false;
    }
}

// What the library's callback found for the one outstanding request.
struct PendingRequest {
    int requestId = 0;
    bool done = false;
    bool answered = false;
    // Why it was not answered: the device's error status, a reply that
    // names other objects (received but not matched), the library's time-out.
    long errorStatus = SNMP_ERR_NOERROR;
    bool received = false;
    bool matched = false;
    bool timedOut = false;
    int pduType = 0;
    SimpleOID* const* records = nullptr;
    int count = 0;
    std::vector<std::vector<oid>>* names = nullptr;
};

void TakeAnswer(PendingRequest& request, const netsnmp_pdu& answer)
{
    request.received = true;
    if (answer.errstat != SNMP_ERR_NOERROR) {
        request.errorStatus = answer.errstat;
        return;
    }
    std::vector<const netsnmp_variable_list*> variables;
    for (const netsnmp_variable_list* v = answer.variables; v != nullptr; v = v->next_variable) {
        variables.push_back(v);
    }
    if (static_cast<int>(variables.size()) != request.count) {
        return;
    }
    const bool getNext = request.pduType == SNMP_MSG_GETNEXT;
    // A GET answer names what was asked for, in order.
    for (int i = 0; i < request.count && !getNext; ++i) {
        const std::vector<oid>& asked = (*request.names)[static_cast<std::size_t>(i)];
        if (variables[i]->name_length != asked.size() ||
            !std::equal(asked.begin(), asked.end(), variables[i]->name)) {
            return;
        }
    }
    if (getNext && ObjectNameText(variables[0]->name, variables[0]->name_length).GetLength() >
                       SimpleOID::kMaxNameLength) {
        return;
    }
    request.matched = true;
    int withValue = 0;
    for (int i = 0; i < request.count; ++i) {
        SimpleOID& record = *request.records[i];
        if (StoreVariable(*variables[i], record)) {
            ++withValue;
        }
        if (getNext) {
            record.m_strName = ObjectNameText(variables[i]->name, variables[i]->name_length);
        }
    }
    // One object alone counts as answered only with its value.
    request.answered = request.count > 1 ? true : withValue == 1;
}

// Why a request that went out was not answered, in net-snmp's words where
// it has them; under the library's lock.
std::string DescribeUnanswered(const PendingRequest& request)
{
    if (request.errorStatus != SNMP_ERR_NOERROR) {
        return libnetsnmp::snmp_errstring(static_cast<int>(request.errorStatus));
    }
    if (request.matched) {
        return "the device holds no such object";
    }
    if (request.received) {
        return "the device's answer names other objects than the request";
    }
    if (request.timedOut) {
        return libnetsnmp::snmp_api_errstring(SNMPERR_TIMEOUT);
    }
    return "no answer came";
}

int OnSnmpEvent(int operation, netsnmp_session*, int requestId, netsnmp_pdu* pdu, void* magic)
{
    auto& request = *static_cast<PendingRequest*>(magic);
    if (requestId != request.requestId || request.done) {
        return 1;
    }
    if (operation == NETSNMP_CALLBACK_OP_RECEIVED_MESSAGE && pdu != nullptr) {
        TakeAnswer(request, *pdu);
    } else if (operation == NETSNMP_CALLBACK_OP_TIMED_OUT) {
        request.timedOut = true;
    }
    request.done = true;
    return 1;
}

// The system queues the errors the network reports for what the socket
// sent (an ICMP port unreachable among them) on the socket's error queue,
// which a socket that is not connected is told of only when it asks for
// them; net-snmp's is not connected.
void AskForSendErrors(int socket)
{
    sockaddr_storage local{};
    socklen_t length = sizeof local;
    if (socket < 0 || ::getsockname(socket, reinterpret_cast<sockaddr*>(&local), &length) != 0) {
        return;
    }
    const int on = 1;
    if (local.ss_family == AF_INET6) {
        ::setsockopt(socket, IPPROTO_IPV6, IPV6_RECVERR, &on, sizeof on);
    } else {
        ::setsockopt(socket, IPPROTO_IP, IP_RECVERR, &on, sizeof on);
    }
}

// Takes the errors queued for the socket and its pending error, so that a
// wait on it does not wake for them again; the first one the network
// reported for a request that went out (ECONNREFUSED for a port that
// refuses), or 0.
int TakeSendErrors(int socket)
{
    int reported = 0;
    for (int taken = 0; taken < 16; ++taken) {
        char data[512];
        alignas(cmsghdr) char control[512];
        iovec part{data, sizeof data};
        msghdr message{};
        message.msg_iov = &part;
        message.msg_iovlen = 1;
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        if (::recvmsg(socket, &message, MSG_ERRQUEUE | MSG_DONTWAIT) < 0) {
            break;
        }
        for (cmsghdr* item = CMSG_FIRSTHDR(&message); item != nullptr; item = CMSG_NXTHDR(&message, item)) {
            const bool error = (item->cmsg_level == IPPROTO_IP && item->cmsg_type == IP_RECVERR) ||
                               (item->cmsg_level == IPPROTO_IPV6 && item->cmsg_type == IPV6_RECVERR);
            if (error && reported == 0) {
                sock_extended_err report{};
                std::memcpy(&report, CMSG_DATA(item), sizeof report);
                reported = static_cast<int>(report.ee_errno);
            }
        }
    }
    int pending = 0;
    socklen_t length = sizeof pending;
    if (::getsockopt(socket, SOL_SOCKET, SO_ERROR, &pending, &length) == 0 && reported == 0) {
        reported = pending;
    }
    return reported;
}

void ClearValues(SimpleOID* const* records, int count)
{
    for (int i = 0; i < count; ++i) {
        records[i]->m_strValue.Empty();
        records[i]->m_iType = 0;
        records[i]->m_iValue = 0;
        records[i]->m_iValueOrLength = 0;
    }
}

}  // namespace

CSNMPTransaction::CSNMPTransaction(const ManualResetEvent* stopEvent)
    : m_pStopEvent(stopEvent), m_version(SNMP_VERSION_2c), m_timeoutMilliseconds(1000), m_retries(2)
{
    CXString community(kDefaultCommunity);
    try {
        const RegistryKey settings(kMachineSettingsRoot, kNetkitSettingsKey, KEY_READ);
        community = settings.GetStringValue("SnmpCommunity", kDefaultCommunity);
        m_version = settings.GetLongValue("SnmpVersion", 2) == 1 ? SNMP_VERSION_1 : SNMP_VERSION_2c;
        m_timeoutMilliseconds = std::clamp(settings.GetLongValue("SnmpTimeout", 1000), 1, 60000);
        m_retries = std::clamp(settings.GetLongValue("SnmpRetries", 2), 0, 10);
    } catch (const TavikException&) {
        // Unreadable settings leave the defaults.
    }
    m_readCommunity = community.ToUtf8();
    m_writeCommunity = m_readCommunity;
}

void CSNMPTransaction::initialize(const std::string& readCommunity, const std::string& writeCommunity)
{
    m_readCommunity = readCommunity;
    m_writeCommunity = writeCommunity;
}

int CSNMPTransaction::ExecuteOneOID(const CXString& address, SimpleOID* record)
{
    return record != nullptr ? Execute(address, SNMP_MSG_GET, &record, 1) : 0;
}

int CSNMPTransaction::ExecuteMultOID(const CXString& address, CSimpleOIDList* records)
{
    if (records == nullptr || records->GetSize() == 0) {
        return 0;
    }
    std::vector<SimpleOID*> list;
    for (int i = 0; i < records->GetSize(); ++i) {
        list.push_back((*records)[i]);
    }
    return Execute(address, SNMP_MSG_GET, list.data(), records->GetSize());
}

int CSNMPTransaction::ExecuteGetNextOID(const CXString& address, const void*, SimpleOID* record)
{
    return record != nullptr ? Execute(address, SNMP_MSG_GETNEXT, &record, 1) : 0;
}

int CSNMPTransaction::ExecuteSetOneOID(const CXString& address, SimpleOID* record)
{
    return record != nullptr ? Execute(address, SNMP_MSG_SET, &record, 1) : 0;
}

int CSNMPTransaction::Execute(const CXString& address, int pduType, SimpleOID* const* records, int count)
{
    m_lastError.clear();
    if (!SnmpLibraryReady()) {
        if (pduType != SNMP_MSG_SET) {
            ClearValues(records, count);
        }
        m_lastError = "the SNMP library cannot be loaded";
        return 0;
    }
    std::vector<std::vector<oid>> names(static_cast<std::size_t>(count));
    std::string peer;
    // An address reserved for documentation names no device: nothing goes out.
    bool usable = PeerName(address, peer) && !CIPAddress::IsReservedForDocumentation(address);
    for (int i = 0; i < count && usable; ++i) {
        usable = ParseObjectName(records[i]->m_strName, names[static_cast<std::size_t>(i)]);
    }
    // The value a set sends, checked before anything goes out.
    std::string octets;
    long integer = 0;
    if (usable && pduType == SNMP_MSG_SET) {
        if (records[0]->m_iType == SimpleOID::kInteger) {
            integer = records[0]->m_iValue;
        } else if (records[0]->m_iType == SimpleOID::kOctetString) {
            for (const char16_t unit : records[0]->m_strValue.Str()) {
                usable = usable && unit <= 0xFF;
                octets.push_back(static_cast<char>(unit));
            }
        } else {
            usable = false;
        }
    }
    if (pduType != SNMP_MSG_SET) {
        ClearValues(records, count);
    }
    if (!usable) {
        m_lastError = "no request goes to that address or object, or with that value";
        return 0;
    }
    // net-snmp reads the host's numeric spellings as the resolvers do.
    if (const CXString refusal = CIPAddress::GetOtherSpellingRefusal(address); !refusal.IsEmpty()) {
        m_lastError = refusal.ToUtf8();
        return 0;
    }
    if (m_pStopEvent != nullptr && m_pStopEvent->IsSet()) {
        m_lastError = "the request was stopped";
        return 0;
    }

    PendingRequest request;
    request.pduType = pduType;
    request.records = records;
    request.count = count;
    request.names = &names;
    const std::string& community = pduType == SNMP_MSG_SET ? m_writeCommunity : m_readCommunity;

    void* session = nullptr;
    {
        std::lock_guard<std::mutex> lock(SnmpLibraryLock());
        netsnmp_session settings;
        libnetsnmp::snmp_sess_init(&settings);
        settings.version = m_version;
        settings.peername = peer.data();
        settings.community = reinterpret_cast<u_char*>(const_cast<char*>(community.data()));
        settings.community_len = community.size();
        settings.timeout = static_cast<long>(m_timeoutMilliseconds) * 1000;
        settings.retries = m_retries;
        settings.callback = OnSnmpEvent;
        settings.callback_magic = &request;
        session = libnetsnmp::snmp_sess_open(&settings);
        if (session == nullptr) {
            // An unknown host, or no socket.
            m_lastError = libnetsnmp::snmp_api_errstring(settings.s_snmp_errno);
            return 0;
        }
        netsnmp_pdu* pdu = libnetsnmp::snmp_pdu_create(pduType);
        for (int i = 0; i < count; ++i) {
            const std::vector<oid>& name = names[static_cast<std::size_t>(i)];
            if (pduType != SNMP_MSG_SET) {
                libnetsnmp::snmp_add_null_var(pdu, name.data(), name.size());
            } else if (records[0]->m_iType == SimpleOID::kInteger) {
                libnetsnmp::snmp_pdu_add_variable(pdu, name.data(), name.size(), ASN_INTEGER, &integer, sizeof integer);
            } else {
                libnetsnmp::snmp_pdu_add_variable(pdu, name.data(), name.size(), ASN_OCTET_STR, octets.data(), octets.size());
            }
        }
        request.requestId = pdu->reqid;
        netsnmp_transport* transport = libnetsnmp::snmp_sess_transport(session);
        AskForSendErrors(transport != nullptr ? transport->sock : -1);
        if (libnetsnmp::snmp_sess_send(session, pdu) == 0) {
            libnetsnmp::snmp_free_pdu(pdu);
            libnetsnmp::snmp_sess_close(session);
            m_lastError = "the request could not be sent";
            return 0;
        }
    }

    netsnmp_large_fd_set readable;
    libnetsnmp::netsnmp_large_fd_set_init(&readable, FD_SETSIZE);
    for (;;) {
        int socket = -1;
        int waitMilliseconds = m_timeoutMilliseconds;
        {
            std::lock_guard<std::mutex> lock(SnmpLibraryLock());
            if (request.done) {
                break;
            }
            int descriptors = 0;
            // Block set on the way in asks for the time until the library's
            // next retry or time-out; cleared, the zero time-out below would
            // be taken as this caller's own limit and the wait would spin.
            int block = 1;
            timeval timeout{};
            NETSNMP_LARGE_FD_ZERO(&readable);
            libnetsnmp::snmp_sess_select_info2(session, &descriptors, &readable, &timeout, &block);
            netsnmp_transport* transport = libnetsnmp::snmp_sess_transport(session);
            socket = transport != nullptr ? transport->sock : -1;
            if (block == 0) {
                waitMilliseconds = static_cast<int>(timeout.tv_sec * 1000 + (timeout.tv_usec + 999) / 1000);
            }
        }
        pollfd waits[2] = {{socket, POLLIN, 0}, {m_pStopEvent != nullptr ? m_pStopEvent->GetDescriptor() : -1, POLLIN, 0}};
        const int ready = ::poll(waits, 2, waitMilliseconds);
        if (ready < 0 && errno != EINTR) {
            break;
        }
        if ((waits[1].revents & POLLIN) != 0) {
            m_lastError = "the request was stopped";
            break;  // stopped: the request ends unanswered
        }
        // A device whose port refuses the request answers nothing, however
        // long the time-outs and retries wait: the refusal ends the request.
        if ((waits[0].revents & POLLERR) != 0) {
            if (const int error = TakeSendErrors(socket); error == ECONNREFUSED) {
                m_lastError = std::strerror(error);
                TavikTrace::Write(CXString::FromUtf8("CSNMPTransaction: " + address.ToUtf8() +
                                                     " refused the request (" + m_lastError +
                                                     "): the refused connection ended the wait"));
                break;
            }
        }
        std::lock_guard<std::mutex> lock(SnmpLibraryLock());
        if ((waits[0].revents & POLLIN) != 0) {
            NETSNMP_LARGE_FD_ZERO(&readable);
            libnetsnmp::netsnmp_large_fd_setfd(socket, &readable);
            libnetsnmp::snmp_sess_read2(session, &readable);
        } else if (ready == 0) {
            libnetsnmp::snmp_sess_timeout(session);  // a retry, or the callback's time-out
        }
    }
    libnetsnmp::netsnmp_large_fd_set_cleanup(&readable);
    {
        std::lock_guard<std::mutex> lock(SnmpLibraryLock());
        libnetsnmp::snmp_sess_close(session);
        if (!request.answered && m_lastError.empty()) {
            m_lastError = DescribeUnanswered(request);
        }
    }
    if (!request.answered) {
        if (pduType != SNMP_MSG_SET) {  // a set's record is its request and stays as it was
            ClearValues(records, count);
        }
        return 0;
    }
    return 1;
}
