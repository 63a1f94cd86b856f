/*
 * Puts a UTF-16 LDAP interface over a UTF-8 session by converting text on the way in and out. A
 * handle begins as mere settings; the first connect, bind or search opens its session through
 * Connect, and later calls reuse it. A search copies what the session delivers into a tree of
 * LDAPMessage nodes, which the entry, attribute and value functions then walk without using the
 * connection. Names and values are handed out as fresh heap copies, so they outlive the message
 * but must go back through the matching free function.
 */
#include "ldap/winldap.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ldap/openldapsession.h"
#include "toolbelt/cxstring.h"
#include "toolbelt/registrykey.h"
#include "toolbelt/tavikexception.h"

// A null session means not connected. Once Connect has set it, secure and protocolVersion are
// frozen, while sizeLimit may still change because it is passed along with each search.
struct LDAP {
    std::u16string host;
    ULONG port = LDAP_PORT;
    bool secure = false;
    int protocolVersion = LDAP_VERSION3;
    int sizeLimit = 0;
    std::unique_ptr<OpenLdapSession> session;
};

// A search result owns its entries; an entry knows its result and place.
struct LDAPMessage {
    // Points to the message itself in a result and to the owning result in an entry; IsEntry tells
    // the two apart by this. Moving a message would leave the pointer behind, so messages are
    // handled through pointers to the heap.
    LDAPMessage* result = this;
    // Place in the owner's entries, so that stepping to the next entry needs no search.
    std::size_t index = 0;
    std::vector<std::unique_ptr<LDAPMessage>> entries;
    std::u16string dn;
    std::vector<std::pair<std::u16string, std::vector<std::u16string>>> attributes;
};

// Holds the position of the next attribute but not its entry, so a cursor must be used with the
// entry it was made for.
struct BerElement {
    std::size_t next = 0;
};

namespace {

constexpr std::int32_t kMachineSoftwareRoot = 12;
constexpr const char* kClientKey = "Policies\\LDAP Client";
constexpr std::uint32_t kDefaultTimeoutMilliseconds = 15000;

struct ClientPolicy {
    std::uint32_t timeoutMilliseconds = kDefaultTimeoutMilliseconds;
    std::string caFile;
};

// The platform's own settings; a store that cannot be read leaves the defaults.
ClientPolicy ReadClientPolicy()
{
    // Filled field by field: if reading the CA file throws, a timeout already read is kept.
    // Connect calls this for each attempt, so a changed setting takes effect with the next
    // connection and not on an open one.
    ClientPolicy policy;
    try {
        const RegistryKey key(kMachineSoftwareRoot, kClientKey, KEY_READ);
        const std::int32_t timeout =
            key.GetLongValue("TimeoutMilliseconds", static_cast<std::int32_t>(kDefaultTimeoutMilliseconds));
        // Without this test a stored -1 would turn into 4294967295 ms, a wait of about 49 days.
        if (timeout > 0) {
            policy.timeoutMilliseconds = static_cast<std::uint32_t>(timeout);
        }
        policy.caFile = key.GetStringValue("CACertificateFile", CXString()).ToUtf8();
    } catch (const TavikException&) {
    }
    return policy;
}

bool IsHostCharacter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'.' ||
           c == u'-' || c == u'_';
}

// "host:port" for the URI; empty when the text is no host name, IPv4 or
// IPv6 address (so that nothing in it can change what the URI says).
std::string UriAuthority(const std::u16string& host, ULONG port)
{
    std::u16string name = host;
    // Brackets are taken off so that "[::1]" and "::1" end up alike. An unpaired one, as in
    // "[::1", stays in the name and is refused by the character check.
    if (name.size() > 2 && name.front() == u'[' && name.back() == u']') {
        name = name.substr(1, name.size() - 2);
    }
    if (name.empty()) {
        return std::string();
    }
    // The port comes as a separate argument, so a colon in the name is read as part of an IPv6
    // address, which a URI needs in brackets.
    const bool ipv6 = name.find(u':') != std::u16string::npos;
    for (char16_t c : name) {
        const bool allowed = ipv6 ? (IsHostCharacter(c) && c != u'_') || c == u':' : IsHostCharacter(c);
        if (!allowed) {
            return std::string();
        }
    }
    const std::string text = Utf16ToUtf8(name);
    return (ipv6 ? "[" + text + "]" : text) + ":" + std::to_string(port == 0 ? LDAP_PORT : port);
}

// Builds the authority just to test the host. Connect can then build it again from the stored host
// and port without looking for an empty result. Port 0 becomes 389 for a TLS handle as well, so a
// caller wanting 636 must pass it.
LDAP* MakeHandle(const WCHAR* host, ULONG port, bool secure)
{
    if (host == nullptr || UriAuthority(host, port).empty()) {
        return nullptr;
    }
    auto handle = std::make_unique<LDAP>();
    handle->host = host;
    handle->port = port == 0 ? LDAP_PORT : port;
    handle->secure = secure;
    return handle.release();
}

// Bind and search start here too. A failed attempt leaves the session null, so the next call on
// the handle tries afresh; with a session in place the timeout is not looked at.
ULONG Connect(LDAP* ld, const LDAP_TIMEVAL* timeout)
{
    if (ld == nullptr) {
        return LDAP_PARAM_ERROR;
    }
    if (ld->session != nullptr) {
        return LDAP_SUCCESS;
    }
    const ClientPolicy policy = ReadClientPolicy();
    OpenLdapConnectSettings settings;
    settings.uri = std::string(ld->secure ? "ldaps://" : "ldap://") + UriAuthority(ld->host, ld->port);
    settings.protocolVersion = ld->protocolVersion;
    settings.timeoutMilliseconds = policy.timeoutMilliseconds;
    if (timeout != nullptr && timeout->tv_sec >= 0 && timeout->tv_usec >= 0) {
        const std::uint64_t asked = std::uint64_t(timeout->tv_sec) * 1000 + std::uint64_t(timeout->tv_usec) / 1000;
        // 2 s and 500000 us give 2500 ms. A request of 0, or of less than 1 ms, is raised to 1,
        // and 5000000 s is cut to the largest 32-bit value instead of wrapping. A negative part
        // leaves the policy's timeout in force.
        settings.timeoutMilliseconds = static_cast<std::uint32_t>(std::clamp<std::uint64_t>(asked, 1, 0xFFFFFFFFu));
    }
    settings.caFile = policy.caFile;
    return OpenLdapSession::Open(settings, ld->session);
}

// Null and empty text become the same here, so a caller to whom the difference matters must test
// the pointer itself.
std::string Utf8Or(const WCHAR* text) { return text != nullptr ? Utf16ToUtf8(text) : std::string(); }

// Overwrites the bind's copy of a password before its storage goes.
void WipeBindCredentials(std::string& credentials)
{
    // Through a volatile pointer the stores are kept, though nobody reads the string again. The
    // loop has to come before clear(), after which size() is 0.
    volatile char* data = credentials.data();
    for (std::size_t i = 0; i < credentials.size(); ++i) {
        data[i] = 0;
    }
    credentials.clear();
}

// Allocated with new[], to match the delete[] in ldap_memfreeW and ldap_value_freeW.
WCHAR* CopyText(const std::u16string& text)
{
    auto* copy = new WCHAR[text.size() + 1];
    std::copy(text.begin(), text.end(), copy);
    copy[text.size()] = 0;
    return copy;
}

bool SameAttributeName(const std::u16string& a, const std::u16string& b)
{
    return CXString(a).CompareNoCase(CXString(b)) == 0;
}

// The null past the end is what stops a caller's entry loop. The result keeps ownership of the
// entry returned.
LDAPMessage* EntryAt(LDAPMessage* result, std::size_t index)
{
    return index < result->entries.size() ? result->entries[index].get() : nullptr;
}

// False for null as well, so a function that wants a result has to test for null besides !IsEntry.
bool IsEntry(const LDAPMessage* message) { return message != nullptr && message->result != message; }

}  // namespace

LDAP* ldap_initW(const WCHAR* host, ULONG port)
{
    return MakeHandle(host, port, false);
}

LDAP* ldap_sslinitW(const WCHAR* host, ULONG port, int secure)
{
    return MakeHandle(host, port, secure != 0);
}

ULONG ldap_set_optionW(LDAP* ld, int option, const void* value)
{
    if (ld == nullptr) {
        return LDAP_PARAM_ERROR;
    }
    switch (option) {
    case LDAP_OPT_SSL:
        if (ld->session != nullptr) {
            return LDAP_LOCAL_ERROR;
        }
        // The value itself is the switch and is not dereferenced: null is LDAP_OPT_OFF, and any
        // other pointer turns TLS on, even one to an int holding 0.
        ld->secure = value != LDAP_OPT_OFF;
        return LDAP_SUCCESS;
    case LDAP_OPT_PROTOCOL_VERSION: {
        if (value == nullptr) {
            return LDAP_PARAM_ERROR;
        }
        const int version = *static_cast<const int*>(value);
        if (version != LDAP_VERSION2 && version != LDAP_VERSION3) {
            return LDAP_PARAM_ERROR;
        }
        // Asking again for the version in use succeeds, unlike LDAP_OPT_SSL, which refuses any
        // setting once connected.
        if (ld->session != nullptr) {
            return version == ld->protocolVersion ? LDAP_SUCCESS : LDAP_LOCAL_ERROR;
        }
        ld->protocolVersion = version;
        return LDAP_SUCCESS;
    }
    case LDAP_OPT_SIZELIMIT:
        if (value == nullptr || *static_cast<const int*>(value) < 0) {
            return LDAP_PARAM_ERROR;
        }
        ld->sizeLimit = *static_cast<const int*>(value);
        return LDAP_SUCCESS;
    default:
        return LDAP_PARAM_ERROR;
    }
}

ULONG ldap_get_optionW(LDAP* ld, int option, void* value)
{
    if (ld == nullptr || value == nullptr) {
        return LDAP_PARAM_ERROR;
    }
    int* out = static_cast<int*>(value);
    switch (option) {
    case LDAP_OPT_SSL:
        *out = ld->secure ? 1 : 0;
        return LDAP_SUCCESS;
    case LDAP_OPT_PROTOCOL_VERSION:
        *out = ld->protocolVersion;
        return LDAP_SUCCESS;
    case LDAP_OPT_SIZELIMIT:
        *out = ld->sizeLimit;
        return LDAP_SUCCESS;
    default:
        return LDAP_PARAM_ERROR;
    }
}

ULONG ldap_connect(LDAP* ld, LDAP_TIMEVAL* timeout)
{
    return Connect(ld, timeout);
}

ULONG ldap_bind_sW(LDAP* ld, const WCHAR* dn, const WCHAR* credentials, ULONG method)
{
    // Comes before the method is looked at, so an unreachable server is reported as such even for
    // a method that would be refused. It also catches a null handle.
    const ULONG connected = Connect(ld, nullptr);
    if (connected != LDAP_SUCCESS) {
        return connected;
    }
    switch (method) {
    case LDAP_AUTH_SIMPLE: {
        // Kept in a named variable so that it can be wiped after the bind; a temporary would be
        // freed with the text still in it.
        std::string password = Utf8Or(credentials);
        const ULONG bound = ld->session->SimpleBind(Utf8Or(dn), password);
        WipeBindCredentials(password);
        return bound;
    }
    // Decided here without a bind request, so the session stays usable for a simple bind
    // afterwards.
    case LDAP_AUTH_NEGOTIATE:
    case LDAP_AUTH_DIGEST:
        // Only the calling user's own logon is offered, and there is none.
        return dn == nullptr && credentials == nullptr ? LDAP_INVALID_CREDENTIALS : LDAP_PARAM_ERROR;
    default:
        return LDAP_AUTH_UNKNOWN;
    }
}

ULONG ldap_simple_bind_sW(LDAP* ld, const WCHAR* dn, const WCHAR* password)
{
    return ldap_bind_sW(ld, dn, password, LDAP_AUTH_SIMPLE);
}

ULONG ldap_search_sW(LDAP* ld, const WCHAR* base, ULONG scope, const WCHAR* filter, WCHAR** attributes,
                     ULONG attributesOnly, LDAPMessage** result)
{
    // scope is unsigned, so one comparison covers the range 0 to 2.
    if (result == nullptr || scope > LDAP_SCOPE_SUBTREE) {
        return LDAP_PARAM_ERROR;
    }
    *result = nullptr;
    const ULONG connected = Connect(ld, nullptr);
    if (connected != LDAP_SUCCESS) {
        return connected;
    }
    std::vector<std::string> wanted;
    if (attributes != nullptr) {
        for (WCHAR** name = attributes; *name != nullptr; ++name) {
            wanted.push_back(Utf16ToUtf8(*name));
        }
    }
    const std::string filterText = Utf8Or(filter);
    std::vector<OpenLdapEntry> entries;
    bool answered = false;
    // A null or empty filter is passed on as no filter. A null attribute list stays distinct from
    // an empty one, which arrives as an empty vector.
    const ULONG code = ld->session->Search(Utf8Or(base), static_cast<int>(scope),
                                           filter != nullptr && *filter != 0 ? &filterText : nullptr,
                                           attributes != nullptr ? &wanted : nullptr, attributesOnly != 0,
                                           ld->sizeLimit, entries, answered);
    // The code alone does not decide: a size limit gives an error code together with entries.
    // Callers must therefore release a non-null result whatever the code.
    if (!answered) {
        return code;
    }
    auto message = std::make_unique<LDAPMessage>();
    for (OpenLdapEntry& entry : entries) {
        auto made = std::make_unique<LDAPMessage>();
        made->result = message.get();
        // Taken before the push_back below, so the first entry gets 0.
        made->index = message->entries.size();
        made->dn = Utf8ToUtf16(entry.dn);
        for (auto& [name, values] : entry.attributes) {
            std::vector<std::u16string> texts;
            for (const std::string& value : values) {
                texts.push_back(Utf8ToUtf16(value));
            }
            made->attributes.emplace_back(Utf8ToUtf16(name), std::move(texts));
        }
        message->entries.push_back(std::move(made));
    }
    *result = message.release();
    return code;
}

ULONG ldap_count_entries(LDAP*, LDAPMessage* result)
{
    return result != nullptr && !IsEntry(result) ? static_cast<ULONG>(result->entries.size()) : 0;
}

LDAPMessage* ldap_first_entry(LDAP*, LDAPMessage* result)
{
    return result != nullptr && !IsEntry(result) ? EntryAt(result, 0) : nullptr;
}

LDAPMessage* ldap_next_entry(LDAP*, LDAPMessage* entry)
{
    // Finds the sibling through the owning result, which must not have been released yet.
    return IsEntry(entry) ? EntryAt(entry->result, entry->index + 1) : nullptr;
}

WCHAR* ldap_get_dnW(LDAP*, LDAPMessage* entry)
{
    return IsEntry(entry) ? CopyText(entry->dn) : nullptr;
}

WCHAR* ldap_first_attributeW(LDAP* ld, LDAPMessage* entry, BerElement** cursor)
{
    if (cursor == nullptr) {
        return nullptr;
    }
    *cursor = nullptr;
    if (!IsEntry(entry)) {
        return nullptr;
    }
    *cursor = new BerElement;
    // The cursor exists even if the entry has no attributes and null comes back, so the caller
    // frees it in that case too.
    return ldap_next_attributeW(ld, entry, *cursor);
}

WCHAR* ldap_next_attributeW(LDAP*, LDAPMessage* entry, BerElement* cursor)
{
    if (!IsEntry(entry) || cursor == nullptr || cursor->next >= entry->attributes.size()) {
        return nullptr;
    }
    // The position moves on only when a name is returned, so calls past the end keep giving null.
    return CopyText(entry->attributes[cursor->next++].first);
}

WCHAR** ldap_get_valuesW(LDAP*, LDAPMessage* entry, const WCHAR* attribute)
{
    if (!IsEntry(entry) || attribute == nullptr) {
        return nullptr;
    }
    const std::u16string wanted = attribute;
    for (const auto& [name, values] : entry->attributes) {
        // An attribute without values, as a search for names alone yields, counts as not found.
        if (!SameAttributeName(name, wanted) || values.empty()) {
            continue;
        }
        // Two values take three pointers, the last one null; ldap_count_valuesW and
        // ldap_value_freeW find the end by it.
        auto* list = new WCHAR*[values.size() + 1];
        for (std::size_t i = 0; i < values.size(); ++i) {
            list[i] = CopyText(values[i]);
        }
        list[values.size()] = nullptr;
        return list;
    }
    return nullptr;
}

ULONG ldap_count_valuesW(WCHAR** values)
{
    ULONG count = 0;
    // A null list counts as 0, so the outcome of ldap_get_valuesW can be passed in unchecked.
    while (values != nullptr && values[count] != nullptr) {
        ++count;
    }
    return count;
}

ULONG ldap_value_freeW(WCHAR** values)
{
    // Stops at the first null, so a caller must not clear single places of the list before handing
    // it back.
    for (WCHAR** value = values; value != nullptr && *value != nullptr; ++value) {
        delete[] *value;
    }
    delete[] values;
    return LDAP_SUCCESS;
}

void ldap_memfreeW(WCHAR* block)
{
    delete[] block;
}

void ber_free(BerElement* cursor, int)
{
    delete cursor;
}

ULONG ldap_msgfree(LDAPMessage* result)
{
    if (IsEntry(result)) {
        return LDAP_PARAM_ERROR;  // entries go with their result
    }
    // Takes the entries along, and with them the pointers from ldap_first_entry and
    // ldap_next_entry. A null result is accepted.
    delete result;
    return LDAP_SUCCESS;
}

ULONG ldap_unbind(LDAP* ld)
{
    if (ld == nullptr) {
        return LDAP_PARAM_ERROR;
    }
    // Destroys the session with the handle. Search results are separate and still have to be
    // released.
    delete ld;
    return LDAP_SUCCESS;
}
