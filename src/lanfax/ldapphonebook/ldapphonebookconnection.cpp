#include <iterator>
#include <mutex>
#include <vector>

#include "lanfax/ldapphonebook/ldapphonebook.h"
#include "ldap/winldap.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/exceptions.h"
#include "toolbelt/number.h"
#include "toolbelt/printer.h"
#include "toolbelt/printerportname.h"
#include "toolbelt/registrykeynames.h"
#include "toolbelt/user.h"
#include "win/wincrypt.h"

namespace {

const char* const kLDAPPhonebookConnectionSource = "lanfax/ldapphonebook/ldapphonebookconnection";
constexpr const char* kPerUserStore = "PrinterDriver";
constexpr std::int32_t kStandardProbedPorts[] = {389, 636, 3268, 3269};

// The ports a probe tries when they are not the standard ones.
struct ProbedPortsOverride {
    std::mutex lock;
    std::vector<std::int32_t> ports;
};

ProbedPortsOverride& ProbedPortsSetting()
{
    static ProbedPortsOverride setting;
    return setting;
}

// Bounds every connection attempt of the object for one scope.
class ConnectTimeoutScope {
public:
    ConnectTimeoutScope(std::uint32_t& limit, std::uint32_t milliseconds) : m_limit(limit), m_previous(limit)
    {
        m_limit = milliseconds;
    }
    ~ConnectTimeoutScope() { m_limit = m_previous; }
    ConnectTimeoutScope(const ConnectTimeoutScope&) = delete;
    ConnectTimeoutScope& operator=(const ConnectTimeoutScope&) = delete;

private:
    std::uint32_t& m_limit;
    std::uint32_t m_previous;
};

struct LDAPResultName {
    std::uint32_t code;
    const char* name;
};

constexpr LDAPResultName kLDAPResultNames[] = {
    {0, "LDAP_SUCCESS"},
    {1, "LDAP_OPERATIONS_ERROR"},
    {2, "LDAP_PROTOCOL_ERROR"},
    {3, "LDAP_TIMELIMIT_EXCEEDED"},
    {4, "LDAP_SIZELIMIT_EXCEEDED"},
    {5, "LDAP_COMPARE_FALSE"},
    {6, "LDAP_COMPARE_TRUE"},
    {7, "LDAP_AUTH_METHOD_NOT_SUPPORTED"},
    {8, "LDAP_STRONG_AUTH_REQUIRED"},
    {9, "LDAP_REFERRAL_V2"},
    {10, "LDAP_REFERRAL"},
    {11, "LDAP_ADMIN_LIMIT_EXCEEDED"},
    {12, "LDAP_UNAVAILABLE_CRIT_EXTENSION"},
    {13, "LDAP_CONFIDENTIALITY_REQUIRED"},
    {14, "LDAP_SASL_BIND_IN_PROGRESS"},
    {16, "LDAP_NO_SUCH_ATTRIBUTE"},
    {17, "LDAP_UNDEFINED_TYPE"},
    {18, "LDAP_INAPPROPRIATE_MATCHING"},
    {19, "LDAP_CONSTRAINT_VIOLATION"},
    {20, "LDAP_ATTRIBUTE_OR_VALUE_EXISTS"},
    {21, "LDAP_INVALID_SYNTAX"},
    {32, "LDAP_NO_SUCH_OBJECT"},
    {33, "LDAP_ALIAS_PROBLEM"},
    {34, "LDAP_INVALID_DN_SYNTAX"},
    {35, "LDAP_IS_LEAF"},
    {36, "LDAP_ALIAS_DEREF_PROBLEM"},
    {48, "LDAP_INAPPROPRIATE_AUTH"},
    {49, "LDAP_INVALID_CREDENTIALS"},
    {50, "LDAP_INSUFFICIENT_RIGHTS"},
    {51, "LDAP_BUSY"},
    {52, "LDAP_UNAVAILABLE"},
    {53, "LDAP_UNWILLING_TO_PERFORM"},
    {54, "LDAP_LOOP_DETECT"},
    {60, "LDAP_SORT_CONTROL_MISSING"},
    {61, "LDAP_OFFSET_RANGE_ERROR"},
    {64, "LDAP_NAMING_VIOLATION"},
    {65, "LDAP_OBJECT_CLASS_VIOLATION"},
    {66, "LDAP_NOT_ALLOWED_ON_NONLEAF"},
    {67, "LDAP_NOT_ALLOWED_ON_RDN"},
    {68, "LDAP_ALREADY_EXISTS"},
    {69, "LDAP_NO_OBJECT_CLASS_MODS"},
    {70, "LDAP_RESULTS_TOO_LARGE"},
    {71, "LDAP_AFFECTS_MULTIPLE_DSAS"},
    {76, "LDAP_VIRTUAL_LIST_VIEW_ERROR"},
    {80, "LDAP_OTHER"},
    {81, "LDAP_SERVER_DOWN"},
    {82, "LDAP_LOCAL_ERROR"},
    {83, "LDAP_ENCODING_ERROR"},
    {84, "LDAP_DECODING_ERROR"},
    {85, "LDAP_TIMEOUT"},
    {86, "LDAP_AUTH_UNKNOWN"},
    {87, "LDAP_FILTER_ERROR"},
    {88, "LDAP_USER_CANCELLED"},
    {89, "LDAP_PARAM_ERROR"},
    {90, "LDAP_NO_MEMORY"},
    {91, "LDAP_CONNECT_ERROR"},
    {92, "LDAP_NOT_SUPPORTED"},
    {93, "LDAP_CONTROL_NOT_FOUND"},
    {94, "LDAP_NO_RESULTS_RETURNED"},
    {95, "LDAP_MORE_RESULTS_TO_RETURN"},
    {96, "LDAP_CLIENT_LOOP"},
    {97, "LDAP_REFERRAL_LIMIT_EXCEEDED"},
};

const char* ProtocolName(std::int32_t protocol)
{
    return protocol == LDAPPhonebook::LDAP_PROTOCOL_LDAPS ? "LDAPS" : "LDAP";
}

// The digest of the first `count` bytes; false when a step of the provider fails.
bool DigestMD5(const std::uint8_t* data, DWORD count, ByteBuffer& digest)
{
    HCRYPTPROV provider = 0;
    if (!CryptAcquireContextW(&provider, nullptr, nullptr, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT | CRYPT_MACHINE_KEYSET)) {
        return false;
    }
    HCRYPTHASH hash = 0;
    BYTE value[16] = {};
    DWORD length = sizeof value;
    bool done = CryptCreateHash(provider, CALG_MD5, 0, 0, &hash) != FALSE;
    done = done && CryptHashData(hash, data, count, 0) != FALSE;
    done = done && CryptGetHashParam(hash, HP_HASHVAL, value, &length, 0) != FALSE;
    if (hash != 0) {
        CryptDestroyHash(hash);
    }
    CryptReleaseContext(provider, 0);
    if (done) {
        digest = ByteBuffer(value, length);
    }
    return done;
}

}  // namespace

CXString LDAPPhonebook::GetLDAPResult(std::uint32_t code)
{
    for (const LDAPResultName& entry : kLDAPResultNames) {
        if (entry.code == code) {
            return entry.name;
        }
    }
    return TavikUtilities::formatString("Unknown LDAP return value of %u", code);
}

void LDAPPhonebook::CloseConnection()
{
    if (m_pLDAPConnection != nullptr) {
        ldap_unbind(m_pLDAPConnection);
        m_pLDAPConnection = nullptr;
    }
}

bool LDAPPhonebook::MakeMD5(const CXString& input, CXString& output) const
{
    output.Empty();
    const ByteBuffer text(input);
    // As many bytes as the text has characters, not its whole UTF-16 form:
    // the names of values stored so far were made that way.
    const auto count = static_cast<DWORD>(std::min<std::size_t>(input.GetLength(), text.GetSize()));
    ByteBuffer digest;
    if (!DigestMD5(text.GetData(), count, digest)) {
        return false;
    }
    output = digest.ConvertByteBufferToHexBinaryString();
    return true;
}

CXString LDAPPhonebook::GetServerValueName(const CXString& host, std::uint32_t port) const
{
    CXString server = TavikUtilities::formatString("%s:%ld", host, port);
    server.MakeLower();
    CXString name;
    if (!MakeMD5(server, name)) {
        name = Number(static_cast<int>(port)).GetStringValue(0, 0.0, true, false, true);
    }
    return name;
}

CXString LDAPPhonebook::GetConnectionKey() const
{
    return m_strPrinterKey + CXString("\\LDAP Connection");
}

std::uint32_t LDAPPhonebook::LDAPAttemptConnection(const CXString& host, std::uint32_t port,
                                                   LDAP_CONNECTION_PROTOCOLS protocol)
{
    CloseConnection();
    const bool secure = protocol == LDAP_PROTOCOL_LDAPS;
    m_pLDAPConnection = secure ? ldap_sslinitW(host.c_str(), port, 1) : ldap_initW(host.c_str(), port);
    Trace("%s(%s, %d) returned %s", secure ? "ldap_sslinit" : "ldap_init", GetLDAPHostNameForDisplay(host), port,
          m_pLDAPConnection != nullptr ? "a valid connection" : "an invalid connection");
    if (m_pLDAPConnection == nullptr) {
        return LDAP_OPERATIONS_ERROR;
    }
    const int version = LDAP_VERSION3;
    const std::uint32_t versionResult = ldap_set_optionW(m_pLDAPConnection, LDAP_OPT_PROTOCOL_VERSION, &version);
    Trace("ldap_set_option(LDAP_OPT_PROTOCOL_VERSION, LDAP_VERSION3) returned %s", GetLDAPResult(versionResult));
    if (secure) {
        int ssl = 0;
        const std::uint32_t readResult = ldap_get_optionW(m_pLDAPConnection, LDAP_OPT_SSL, &ssl);
        Trace("ldap_get_option(LDAP_OPT_SSL) returned %s", GetLDAPResult(readResult));
        if (readResult != LDAP_SUCCESS) {
            return readResult;
        }
        if (ssl == 0) {
            const std::uint32_t setResult = ldap_set_optionW(m_pLDAPConnection, LDAP_OPT_SSL, LDAP_OPT_ON);
            Trace("ldap_set_option(LDAP_OPT_SSL, LDAP_OPT_ON) returned %s", GetLDAPResult(setResult));
            if (setResult != LDAP_SUCCESS) {
                return setResult;
            }
        }
    } else if (versionResult != LDAP_SUCCESS) {
        return versionResult;
    }
    LDAP_TIMEVAL limit{static_cast<LONG>(m_uiConnectTimeoutMilliseconds / 1000),
                       static_cast<LONG>(m_uiConnectTimeoutMilliseconds % 1000 * 1000)};
    const std::uint32_t connected =
        ldap_connect(m_pLDAPConnection, m_uiConnectTimeoutMilliseconds != 0 ? &limit : nullptr);
    Trace("ldap_connect(...) returned %s", GetLDAPResult(connected));
    return connected;
}

std::uint32_t LDAPPhonebook::AttemptAndTrace(const CXString& host, std::uint32_t port, std::int32_t protocol)
{
    const CXString display = GetLDAPHostNameForDisplay(host);
    Trace("LDAPAttemptConnection (%s:%u), Protocol = %s", display, port, ProtocolName(protocol));
    const std::uint32_t result = LDAPAttemptConnection(
        host, port, protocol == LDAP_PROTOCOL_LDAPS ? LDAP_PROTOCOL_LDAPS : LDAP_PROTOCOL_LDAP);
    Trace("LDAPAttemptConnection (%s:%u) returned %s", display, port, GetLDAPResult(result));
    if (result == LDAP_SUCCESS) {
        Trace(protocol == LDAP_PROTOCOL_LDAPS ? "LDAPAttemptConnection - preferred method is LDAPS\r\n"
                                              : "LDAPAttemptConnection - preferred method is LDAP\r\n");
    }
    return result;
}

std::uint32_t LDAPPhonebook::LDAPConnectionUsingPreferredMethod(const CXString& host, std::uint32_t port)
{
    std::int32_t remembered = LDAP_PROTOCOL_LDAPS;
    CXString valueName;
    try {
        valueName = GetServerValueName(host, port);
        remembered = User(kPerUserStore).GetUserDataLongFromRegistry(GetConnectionKey(), valueName, LDAP_PROTOCOL_LDAPS);
    } catch (const TavikException& exception) {
        TavikException::DisplayExceptionMessage(
            false, true, &exception, kLDAPPhonebookConnectionSource, __LINE__,
            "LDAPPhonebook::LDAPConnectionUsingPreferredMethod", nullptr, CXString(),
            "Note: Failure to read the last valid protocol for LDAP downloads will at worst affect performance, and "
            "is not a critical error.");
        remembered = LDAP_PROTOCOL_LDAPS;
    }
    if (!m_bAllowPlainLDAP) {
        remembered = LDAP_PROTOCOL_LDAPS;
    }
    std::uint32_t result = AttemptAndTrace(host, port, remembered);
    if (result == LDAP_SUCCESS) {
        return result;
    }
    if (!m_bAllowPlainLDAP) {
        Trace("LDAPAttemptConnection - plain LDAP is not tried: the settings do not allow it");
        return result;
    }
    Trace("\r\nLDAPAttemptConnection - trying alternate method of connecting...");
    for (const std::int32_t protocol : {LDAP_PROTOCOL_LDAP, LDAP_PROTOCOL_LDAPS}) {
        if (protocol == remembered) {
            continue;
        }
        result = AttemptAndTrace(host, port, protocol);
        if (result != LDAP_SUCCESS) {
            continue;
        }
        if (protocol == LDAP_PROTOCOL_LDAP) {
            Trace("LDAPAttemptConnection - LDAPS failed; connected over plain LDAP, which the settings allow");
        }
        try {
            User(kPerUserStore).StoreUserDataLongInRegistry(GetConnectionKey(), valueName, protocol);
        } catch (const TavikException&) {
            // costs only the failing first attempt next time
        }
        return result;
    }
    return result;
}

bool LDAPPhonebook::EstablishLDAPConnection(const CXString& host, std::uint32_t port, bool anonymousOnly)
{
    const CXString display = GetLDAPHostNameForDisplay(host);
    Trace("\r\n\r\nEstablishLDAPConnection (%s:%u), %s Authentication", display, port,
          anonymousOnly ? "Anonymous Only" : "Non-Anonymous");
    const std::uint32_t connected = LDAPConnectionUsingPreferredMethod(host, port);
    Trace("LDAPConnectionUsingPreferredMethod(%s:%u) returned %s\r", display, port, GetLDAPResult(connected));
    std::uint32_t bound = connected;
    if (connected == LDAP_SUCCESS && !anonymousOnly) {
        bound = ldap_bind_sW(m_pLDAPConnection, nullptr, nullptr, LDAP_AUTH_NEGOTIATE);
        Trace("ldap_bind_s(LDAP_AUTH_NEGOTIATE) returned %s", GetLDAPResult(bound));
        if (bound != LDAP_SUCCESS) {
            bound = ldap_bind_sW(m_pLDAPConnection, nullptr, nullptr, LDAP_AUTH_DIGEST);
            Trace("ldap_bind_s(LDAP_AUTH_DIGEST) returned %s", GetLDAPResult(bound));
        }
    }
    if (connected == LDAP_SUCCESS && (anonymousOnly || bound == LDAP_INVALID_CREDENTIALS)) {
        bound = ldap_bind_sW(m_pLDAPConnection, u"", u"", LDAP_AUTH_SIMPLE);
        Trace("ldap_bind_s(LDAP_AUTH_SIMPLE) returned %s", GetLDAPResult(bound));
    }
    if (connected == LDAP_SUCCESS && bound == LDAP_SUCCESS) {
        m_bDirectoryUnavailable = false;
        return true;
    }
    CloseConnection();
    return false;
}

bool LDAPPhonebook::IsLDAPConnectionUp()
{
    if (m_bDirectoryUnavailable) {
        return false;
    }
    if (EstablishLDAPConnection(GetHost(), m_uiPrimaryPort, false)) {
        m_bDirectoryUnavailable = false;
        return true;
    }
    const bool up = EstablishLDAPConnection(GetBackupHost(), m_uiBackupPort, false);
    m_bDirectoryUnavailable = !up;
    return up;
}

std::vector<std::int32_t> LDAPPhonebook::GetProbedPorts()
{
    ProbedPortsOverride& setting = ProbedPortsSetting();
    const std::lock_guard<std::mutex> guard(setting.lock);
    if (!setting.ports.empty()) {
        return setting.ports;
    }
    return std::vector<std::int32_t>(std::begin(kStandardProbedPorts), std::end(kStandardProbedPorts));
}

void LDAPPhonebook::SetProbedPorts(const std::vector<std::int32_t>& ports)
{
    ProbedPortsOverride& setting = ProbedPortsSetting();
    const std::lock_guard<std::mutex> guard(setting.lock);
    setting.ports = ports;
}

std::int32_t LDAPPhonebook::GetLDAPPort(std::int32_t port, bool probe)
{
    std::int32_t known = 0;
    try {
        User user(kPerUserStore);
        const CXString key = m_strPrinterKey + CXString("\\") + TavikUtilities::GetLanFaxPreferencesKey();
        const std::int32_t stored = user.GetUserDataLongFromRegistry(key, "LDAP Port", 0);
        known = stored;
        if (!probe || (port == 0 && stored != 0) || (port != 0 && stored == port)) {
            return probe && port != 0 ? port : stored;
        }
        if (!m_bServerSettingsKnown) {
            // The directory to ask is the printer's: its settings are kept per port.
            const CXString portName = m_strPortName.IsEmpty()
                                          ? TavikUtilities::GetPrinterPortNameCompatibleWithRegistryAndFiles(
                                                Printer(m_strPrinterName).GetPrinterPort(), false)
                                          : m_strPortName;
            GetLDAPSettings(m_strPrinterName, portName, false);
        }
        const ConnectTimeoutScope bounded(m_uiConnectTimeoutMilliseconds, kPortProbeTimeoutMilliseconds);
        if (port != 0) {
            if (EstablishLDAPConnection(GetHost(), static_cast<std::uint32_t>(port), false)) {
                return port;
            }
            return GetLDAPPort(0, true);
        }
        for (const std::int32_t candidate : GetProbedPorts()) {
            known = candidate;
            if (EstablishLDAPConnection(GetHost(), static_cast<std::uint32_t>(candidate), false)) {
                user.StoreUserDataLongInRegistry(key, "LDAP Port", candidate);
                return candidate;
            }
        }
        // Only a port that answered is remembered; the caller still gets the last one tried.
        return known;
    } catch (const TavikException&) {
        return known;
    }
}
