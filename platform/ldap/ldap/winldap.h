// The platform LDAP client in its UTF-16 form, as far as this code base
// uses it, on OpenLDAP. Connections speak LDAP version 3 (2 on request)
// over TCP, or over TLS for handles made by ldap_sslinitW with secure set
// (or switched with LDAP_OPT_SSL before connecting).
//
// What the platform itself would decide lives in the machine registry, key
// "Policies\LDAP Client" below the machine's software root (RegistryKey root
// 12):
//   "TimeoutMilliseconds" (REG_DWORD, default 15000): the longest wait for
//     the network, for the TLS handshake and for every synchronous call.
//   "CACertificateFile" (REG_SZ, default: the system's trusted authorities):
//     the certificate authorities a server certificate must chain to.
// A TLS server is always checked: its certificate must chain to a trusted
// authority and name the host the handle was made for. Nothing is ever
// traced, so no credential reaches a log.
//
// The platform has no logon that a directory could take: a negotiated or
// digest bind of the calling user (no name, no credentials) is answered
// with LDAP_INVALID_CREDENTIALS once the server answers, as a directory
// answers a logon it does not know.
//
// Result codes are the platform's: the protocol's result codes as they are,
// the client's own failures from 0x51 (LDAP_SERVER_DOWN) on.
#pragma once

#include "win/windows.h"

struct LDAP;         // a connection handle
struct LDAPMessage;  // a search result, or one entry of it
struct BerElement;   // an attribute cursor of one entry

using PLDAP = LDAP*;
using PLDAPMessage = LDAPMessage*;

struct LDAP_TIMEVAL {
    LONG tv_sec;
    LONG tv_usec;
};

constexpr ULONG LDAP_PORT = 389;
constexpr ULONG LDAP_SSL_PORT = 636;
constexpr int LDAP_VERSION2 = 2;
constexpr int LDAP_VERSION3 = 3;

// Options. LDAP_OPT_SSL is set with LDAP_OPT_ON or LDAP_OPT_OFF as the value
// itself; the other options pass a pointer to an int.
constexpr int LDAP_OPT_SIZELIMIT = 0x03;
constexpr int LDAP_OPT_SSL = 0x0a;
constexpr int LDAP_OPT_PROTOCOL_VERSION = 0x11;
inline void* const LDAP_OPT_ON = reinterpret_cast<void*>(1);
inline void* const LDAP_OPT_OFF = nullptr;

constexpr ULONG LDAP_AUTH_SIMPLE = 0x80;
constexpr ULONG LDAP_AUTH_NEGOTIATE = 0x0486;
constexpr ULONG LDAP_AUTH_DIGEST = 0x4086;

constexpr ULONG LDAP_SCOPE_BASE = 0;
constexpr ULONG LDAP_SCOPE_ONELEVEL = 1;
constexpr ULONG LDAP_SCOPE_SUBTREE = 2;

// Result codes.
constexpr ULONG LDAP_SUCCESS = 0x00;
constexpr ULONG LDAP_OPERATIONS_ERROR = 0x01;
constexpr ULONG LDAP_PROTOCOL_ERROR = 0x02;
constexpr ULONG LDAP_TIMELIMIT_EXCEEDED = 0x03;
constexpr ULONG LDAP_SIZELIMIT_EXCEEDED = 0x04;
constexpr ULONG LDAP_AUTH_METHOD_NOT_SUPPORTED = 0x07;
constexpr ULONG LDAP_STRONG_AUTH_REQUIRED = 0x08;
constexpr ULONG LDAP_CONFIDENTIALITY_REQUIRED = 0x0d;
constexpr ULONG LDAP_NO_SUCH_OBJECT = 0x20;
constexpr ULONG LDAP_INVALID_DN_SYNTAX = 0x22;
constexpr ULONG LDAP_INVALID_CREDENTIALS = 0x31;
constexpr ULONG LDAP_INSUFFICIENT_RIGHTS = 0x32;
constexpr ULONG LDAP_UNWILLING_TO_PERFORM = 0x35;
constexpr ULONG LDAP_OTHER = 0x50;
constexpr ULONG LDAP_SERVER_DOWN = 0x51;
constexpr ULONG LDAP_LOCAL_ERROR = 0x52;
constexpr ULONG LDAP_ENCODING_ERROR = 0x53;
constexpr ULONG LDAP_DECODING_ERROR = 0x54;
constexpr ULONG LDAP_TIMEOUT = 0x55;
constexpr ULONG LDAP_AUTH_UNKNOWN = 0x56;
constexpr ULONG LDAP_FILTER_ERROR = 0x57;
constexpr ULONG LDAP_USER_CANCELLED = 0x58;
constexpr ULONG LDAP_PARAM_ERROR = 0x59;
constexpr ULONG LDAP_NO_MEMORY = 0x5a;
constexpr ULONG LDAP_CONNECT_ERROR = 0x5b;
constexpr ULONG LDAP_NOT_SUPPORTED = 0x5c;
constexpr ULONG LDAP_CONTROL_NOT_FOUND = 0x5d;
constexpr ULONG LDAP_NO_RESULTS_RETURNED = 0x5e;
constexpr ULONG LDAP_MORE_RESULTS_TO_RETURN = 0x5f;
constexpr ULONG LDAP_CLIENT_LOOP = 0x60;
constexpr ULONG LDAP_REFERRAL_LIMIT_EXCEEDED = 0x61;

// A handle for host and port (0: LDAP_PORT), not connected yet; null for an
// empty host. ldap_sslinitW with secure non-zero connects over TLS.
LDAP* ldap_initW(const WCHAR* host, ULONG port);
LDAP* ldap_sslinitW(const WCHAR* host, ULONG port, int secure);

// LDAP_PARAM_ERROR for an unknown option or a null handle or value;
// LDAP_OPT_SSL and LDAP_OPT_PROTOCOL_VERSION change nothing once connected
// (LDAP_LOCAL_ERROR). ldap_get_optionW writes an int (LDAP_OPT_SSL: 1 or 0).
ULONG ldap_set_optionW(LDAP* ld, int option, const void* value);
ULONG ldap_get_optionW(LDAP* ld, int option, void* value);

// Opens the connection (with the TLS handshake) and makes sure an LDAP
// server answers at the other end; a connected handle answers at once. The
// time-out (null: the client's) limits the whole attempt.
ULONG ldap_connect(LDAP* ld, LDAP_TIMEVAL* timeout);

// Binds; a handle not connected yet connects first. LDAP_AUTH_SIMPLE takes
// a distinguished name and a password (both null or empty: anonymous).
ULONG ldap_bind_sW(LDAP* ld, const WCHAR* dn, const WCHAR* credentials, ULONG method);
ULONG ldap_simple_bind_sW(LDAP* ld, const WCHAR* dn, const WCHAR* password);

// A synchronous search under the size limit of the handle. attributes is a
// null-terminated list (null: all). The result message is set whenever the
// server answered, with the entries received, also for
// LDAP_SIZELIMIT_EXCEEDED; it is released with ldap_msgfree.
ULONG ldap_search_sW(LDAP* ld, const WCHAR* base, ULONG scope, const WCHAR* filter, WCHAR** attributes,
                     ULONG attributesOnly, LDAPMessage** result);

ULONG ldap_count_entries(LDAP* ld, LDAPMessage* result);
LDAPMessage* ldap_first_entry(LDAP* ld, LDAPMessage* result);
LDAPMessage* ldap_next_entry(LDAP* ld, LDAPMessage* entry);
// The entry's distinguished name; release with ldap_memfreeW.
WCHAR* ldap_get_dnW(LDAP* ld, LDAPMessage* entry);
// Attribute names in the server's order; release each with ldap_memfreeW
// and the cursor with ber_free.
WCHAR* ldap_first_attributeW(LDAP* ld, LDAPMessage* entry, BerElement** cursor);
WCHAR* ldap_next_attributeW(LDAP* ld, LDAPMessage* entry, BerElement* cursor);
// The values of the attribute (its name compared without regard to case),
// null-terminated; null when the entry has none. Release with ldap_value_freeW.
WCHAR** ldap_get_valuesW(LDAP* ld, LDAPMessage* entry, const WCHAR* attribute);
ULONG ldap_count_valuesW(WCHAR** values);
ULONG ldap_value_freeW(WCHAR** values);
void ldap_memfreeW(WCHAR* block);
void ber_free(BerElement* cursor, int freeBuffer);
ULONG ldap_msgfree(LDAPMessage* result);

// Closes the connection and frees the handle.
ULONG ldap_unbind(LDAP* ld);
