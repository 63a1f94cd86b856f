#include "datamodel/tables/valueenums.h"
#include "lanfax/ldapphonebook/ldapescape.h"
#include "lanfax/ldapphonebook/ldapphonebook.h"
#include "ldap/winldap.h"

namespace {

constexpr std::int32_t kBasicSearchLimit = 2;
constexpr std::int32_t kSingleEntryLimit = 1;
constexpr int kNameFieldSpacesKeptUpTo = 32;

// Releases what the client handed out, on every path.
struct LDAPSearchResult {
    LDAPMessage* message = nullptr;
    ~LDAPSearchResult()
    {
        if (message != nullptr) {
            ldap_msgfree(message);
        }
    }
};

struct LDAPAttributeCursor {
    BerElement* cursor = nullptr;
    ~LDAPAttributeCursor() { ber_free(cursor, 0); }
};

struct LDAPText {
    explicit LDAPText(WCHAR* given) : text(given) {}
    ~LDAPText() { ldap_memfreeW(text); }
    LDAPText(const LDAPText&) = delete;
    LDAPText& operator=(const LDAPText&) = delete;
    WCHAR* const text;
};

// The first value of the entry's attribute; empty when it has none.
CXString FirstLDAPValue(LDAP* connection, LDAPMessage* entry, const WCHAR* attribute)
{
    WCHAR** values = ldap_get_valuesW(connection, entry, attribute);
    const CXString first = ldap_count_valuesW(values) > 0 ? CXString(values[0]) : CXString();
    if (values != nullptr) {
        ldap_value_freeW(values);
    }
    return first;
}

// A null-terminated list of the attribute names that are not empty.
class LDAPAttributeList {
public:
    explicit LDAPAttributeList(const std::vector<CXString>& names)
    {
        for (const CXString& name : names) {
            if (!name.IsEmpty()) {
                m_names.push_back(name.Str());
            }
        }
        for (std::u16string& name : m_names) {
            m_pointers.push_back(name.data());
        }
        m_pointers.push_back(nullptr);
    }
    WCHAR** Get() { return m_pointers.data(); }

private:
    std::vector<std::u16string> m_names;
    std::vector<WCHAR*> m_pointers;
};

bool IsBlank(const CXString& text)
{
    CXString trimmed = text;
    return trimmed.Trim().IsEmpty();
}

CXString LowerCase(const CXString& text)
{
    CXString lower = text;
    lower.MakeLower();
    return lower;
}

bool IsSuccessOrSizeLimit(std::uint32_t result)
{
    return result == LDAP_SUCCESS || result == LDAP_SIZELIMIT_EXCEEDED;
}

}  // namespace

std::int32_t LDAPPhonebook::SearchLDAPPhonebook(const CXString& namePrefix, FaxRecipientList& recipients)
{
    recipients.clear();
    if (!IsLDAPConnectionUp()) {
        return 0;
    }
    if (!LDAPEscape::IsAttributeDescription(m_strNameAttribute)) {
        Trace("SearchLDAPPhonebook - the name attribute (%s) is no attribute name", m_strNameAttribute);
        return 0;
    }
    const CXString filter =
        TavikUtilities::formatString("(%s=%s*)", m_strNameAttribute, LDAPEscape::FilterValue(namePrefix));
    LDAPAttributeList wanted({m_strNameAttribute, m_strEmailAttribute, m_strPhoneAttribute, m_strFaxAttribute});
    const std::int32_t limit = m_iMaxSearchResults;
    ldap_set_optionW(m_pLDAPConnection, LDAP_OPT_SIZELIMIT, &limit);
    LDAPSearchResult found;
    const std::uint32_t result = ldap_search_sW(m_pLDAPConnection, m_strSearchRoot.c_str(), LDAP_SCOPE_SUBTREE,
                                                filter.c_str(), wanted.Get(), 0, &found.message);
    if (!IsSuccessOrSizeLimit(result)) {
        return 0;
    }
    const ULONG count = ldap_count_entries(m_pLDAPConnection, found.message);
    LDAPMessage* entry = ldap_first_entry(m_pLDAPConnection, found.message);
    for (ULONG number = 1; number <= count; ++number, entry = ldap_next_entry(m_pLDAPConnection, entry)) {
        if (entry == nullptr) {
            recipients.clear();
            return 0;
        }
        TvkSharedPtr<FAX_RECIPIENT> recipient(new FAX_RECIPIENT{});
        recipient->id = static_cast<std::int32_t>(number);
        recipient->kind = DataModelValues::VAL_TKDV_PRIV_UI_LANFAX_RECIPIENT_LDAP_ENTRY;
        LDAPAttributeCursor cursor;
        for (WCHAR* next = ldap_first_attributeW(m_pLDAPConnection, entry, &cursor.cursor); next != nullptr;
             next = ldap_next_attributeW(m_pLDAPConnection, entry, cursor.cursor)) {
            const LDAPText name(next);
            const CXString attribute(name.text);
            CXString value = FirstLDAPValue(m_pLDAPConnection, entry, name.text);
            if (attribute.CompareNoCase(m_strNameAttribute) == 0) {
                if (value.GetLength() > kNameFieldSpacesKeptUpTo) {
                    value.Replace(" ", "");
                }
                CopyToFaxRecipientField(recipient->name, value, 31);
            } else if (attribute.CompareNoCase(m_strFaxAttribute) == 0) {
                CopyToFaxRecipientField(recipient->faxNumber, value, 46);
            } else if (attribute.CompareNoCase(m_strPhoneAttribute) == 0) {
                CopyToFaxRecipientField(recipient->voicePhone, value, 46);
            } else if (attribute.CompareNoCase(m_strEmailAttribute) == 0) {
                CopyToFaxRecipientField(recipient->emailAddress, value, 59);
            }
        }
        if (recipient->name[0] != 0 && recipient->faxNumber[0] != 0) {
            recipients.push_back(recipient);
        }
    }
    const auto returned = static_cast<std::int32_t>(recipients.size());
    // One more than given tells the caller that the directory holds more.
    return returned == m_iMaxSearchResults && result == LDAP_SIZELIMIT_EXCEEDED ? returned + 1 : returned;
}

bool LDAPPhonebook::Search(const CXString& attribute, const CXString& value,
                           const std::vector<CXString>& wantedAttributes, std::map<CXString, CXString>& attributes)
{
    attributes.clear();
    for (std::size_t i = 0; i < wantedAttributes.size(); ++i) {
        Trace("Search - Attribute #%u is %s", i + 1, wantedAttributes[i]);
    }
    if (!LDAPEscape::IsAttributeDescription(attribute)) {
        Trace("Search - the attribute (%s) is no attribute name", attribute);
        return false;
    }
    const CXString filter = TavikUtilities::formatString("(%s=%s)", attribute, LDAPEscape::FilterValue(value));
    Trace("Search - Search filter is %s", filter);
    const std::int32_t limit = kSingleEntryLimit;
    Trace("Search - ldap_set_option(LDAP_OPT_SIZELIMIT) returned %s",
          GetLDAPResult(ldap_set_optionW(m_pLDAPConnection, LDAP_OPT_SIZELIMIT, &limit)));

    if (IsBlank(m_strSearchRoot)) {
        LDAPSearchResult root;
        if (ldap_search_sW(m_pLDAPConnection, nullptr, LDAP_SCOPE_BASE, nullptr, nullptr, 0, &root.message) ==
            LDAP_SUCCESS) {
            if (LDAPMessage* entry = ldap_first_entry(m_pLDAPConnection, root.message)) {
                const CXString naming = FirstLDAPValue(m_pLDAPConnection, entry, u"defaultNamingContext");
                if (!naming.IsEmpty()) {
                    m_strSearchRoot = naming;
                }
            }
        }
    }

    LDAPAttributeList wanted(wantedAttributes);
    LDAPSearchResult found;
    const std::uint32_t result = ldap_search_sW(m_pLDAPConnection, m_strSearchRoot.c_str(), LDAP_SCOPE_SUBTREE,
                                                filter.c_str(), wanted.Get(), 0, &found.message);
    Trace("Search - ldap_search_s(%s, LDAP_SCOPE_SUBTREE, %s, ...) returned %s", m_strSearchRoot, filter,
          GetLDAPResult(result));
    if (!IsSuccessOrSizeLimit(result)) {
        return false;
    }
    const ULONG count = ldap_count_entries(m_pLDAPConnection, found.message);
    Trace("Search - ldap_count_entries(...) returned %d", count);
    if (count == 0) {
        return false;
    }
    LDAPMessage* entry = ldap_first_entry(m_pLDAPConnection, found.message);
    Trace("Search - ldap_first_entry(...) returned %s", entry != nullptr ? "an entry" : "null");
    if (entry == nullptr) {
        return false;
    }
    const LDAPText dn(ldap_get_dnW(m_pLDAPConnection, entry));
    Trace("Search - ldap_get_dn(...) returned %s", dn.text != nullptr ? CXString(dn.text) : CXString("null"));
    if (dn.text != nullptr) {
        attributes[LowerCase("DistinguishedName")] = CXString(dn.text);
    }
    LDAPAttributeCursor cursor;
    for (WCHAR* next = ldap_first_attributeW(m_pLDAPConnection, entry, &cursor.cursor); next != nullptr;
         next = ldap_next_attributeW(m_pLDAPConnection, entry, cursor.cursor)) {
        const LDAPText name(next);
        const CXString first = FirstLDAPValue(m_pLDAPConnection, entry, name.text);
        Trace("Search - the attempt to get an attribute returned (%s) returned %s", CXString(name.text), first);
        if (!first.IsEmpty()) {
            attributes.emplace(LowerCase(name.text), first);
        }
    }
    return !attributes.empty();
}

bool LDAPPhonebook::TryBasicSearch()
{
    if (!LDAPEscape::IsAttributeDescription(m_strNameAttribute)) {
        return false;
    }
    const CXString filter = TavikUtilities::formatString("(%s=*)", m_strNameAttribute);
    LDAPAttributeList wanted({m_strNameAttribute, m_strEmailAttribute, m_strPhoneAttribute, m_strFaxAttribute});
    const std::int32_t limit = kBasicSearchLimit;
    ldap_set_optionW(m_pLDAPConnection, LDAP_OPT_SIZELIMIT, &limit);
    LDAPSearchResult found;
    return IsSuccessOrSizeLimit(ldap_search_sW(m_pLDAPConnection, m_strSearchRoot.c_str(), LDAP_SCOPE_SUBTREE,
                                               filter.c_str(), wanted.Get(), 0, &found.message));
}

bool LDAPPhonebook::LDAPAuthentication(CXString& user, CXString& second, std::int32_t mode)
{
    if (mode == 1) {
        return LDAPServerAuthentication(GetHost(), m_uiPrimaryPort, user, second) ||
               LDAPServerAuthentication(GetBackupHost(), m_uiBackupPort, user, second);
    }
    return SimpleLDAPAuthentication(GetHost(), m_uiPrimaryPort, mode, user, second) ||
           SimpleLDAPAuthentication(GetBackupHost(), m_uiBackupPort, mode, user, second);
}

bool LDAPPhonebook::LDAPServerAuthentication(const CXString& host, std::uint32_t port, const CXString& user,
                                             const CXString& password)
{
    CloseConnection();
    const CXString display = GetLDAPHostNameForDisplay(host);
    Trace("\r\n\r\nLDAPServerAuthentication (%s:%u), Search String = %s", display, port, user);
    if (port == 0 || user.IsEmpty()) {
        return false;
    }
    bool success = false;
    if (LDAPConnectionUsingPreferredMethod(host, port) == LDAP_SUCCESS) {
        const std::uint32_t bound = ldap_simple_bind_sW(m_pLDAPConnection, u"", u"");
        Trace("LDAPServerAuthentication - ldap_simple_bind_s(LDAPConnection, null, null) = %s", GetLDAPResult(bound));
        const std::vector<CXString> wanted = {m_strLoginNameAttribute, "c", "ou", "o"};
        std::map<CXString, CXString> found;
        const bool searched = bound == LDAP_SUCCESS && Search(m_strEmailAttribute, user, wanted, found);
        if (bound == LDAP_SUCCESS) {
            Trace("LDAPServerAuthentication - Search(%s, %s) returned %s", m_strEmailAttribute, user,
                  searched ? "Success" : "Failure");
        }
        if (bound == LDAP_SUCCESS && !searched) {
            Trace("LDAPServerAuthentication - returning %s", GetLDAPResult(LDAP_NO_RESULTS_RETURNED));
        }
        if (searched) {
            const auto dn = found.find(LowerCase("DistinguishedName"));
            const CXString distinguishedName = dn != found.end() ? dn->second : CXString();
            // The directory's values are escaped: they are data, never parts of the name.
            CXString builtName;
            for (const CXString& name : wanted) {
                const auto value = found.find(LowerCase(name));
                if (name.IsEmpty() || value == found.end()) {
                    continue;
                }
                if (!builtName.IsEmpty()) {
                    builtName += ",";
                }
                builtName += TavikUtilities::formatString("%s=%s", name,
                                                          LDAPEscape::DistinguishedNameValue(value->second));
            }
            std::uint32_t result = TryAuthentication(host, port, distinguishedName, password);
            Trace("LDAPServerAuthentication - TryAuthentication with DistinguishedName(%s, %u, %s) returned %s",
                  display, port, distinguishedName, GetLDAPResult(result));
            if (result != LDAP_SUCCESS) {
                result = TryAuthentication(host, port, builtName, password);
                Trace("LDAPServerAuthentication - TryAuthentication with UIDCountryOrgUnitOrg(%s, %u, %s) returned %s",
                      display, port, builtName, GetLDAPResult(result));
            }
            success = result == LDAP_SUCCESS;
        }
    }
    m_bDirectoryUnavailable = !success;
    CloseConnection();
    return success;
}

std::uint32_t LDAPPhonebook::TryAuthentication(const CXString& host, std::uint32_t port, const CXString& name,
                                               const CXString& password)
{
    CloseConnection();
    // An empty password would make a simple bind an unauthenticated one.
    if (name.IsEmpty() || password.IsEmpty()) {
        Trace("TryAuthentication - returning %s", GetLDAPResult(LDAP_OPERATIONS_ERROR));
        return LDAP_OPERATIONS_ERROR;
    }
    std::uint32_t result = LDAPConnectionUsingPreferredMethod(host, port);
    Trace("\r\n\r\nTryAuthentication - returned %s", GetLDAPResult(result));
    if (result == LDAP_SUCCESS) {
        int secure = 0;
        ldap_get_optionW(m_pLDAPConnection, LDAP_OPT_SSL, &secure);
        if (secure == 0 && !m_bAllowPasswordOverPlainLDAP) {
            result = LDAP_CONFIDENTIALITY_REQUIRED;
            Trace("TryAuthentication - the password is not sent over plain LDAP: the settings do not allow it");
        } else {
            result = ldap_simple_bind_sW(m_pLDAPConnection, name.c_str(), password.c_str());
            Trace("TryAuthentication - ldap_simple_bind_s(%s) returned %s", name, GetLDAPResult(result));
        }
    }
    CloseConnection();
    return result;
}

bool LDAPPhonebook::SimpleLDAPAuthentication(const CXString& host, std::uint32_t port, std::int32_t mode,
                                             const CXString& user, CXString& loginName)
{
    CloseConnection();
    if (port == 0 || user.IsEmpty()) {
        return false;
    }
    if (!EstablishLDAPConnection(host, port, mode == 0)) {
        return false;
    }
    std::map<CXString, CXString> found;
    const bool searched = Search(m_strEmailAttribute, user, {m_strLoginNameAttribute}, found);
    Trace("SimpleLDAPAuthentication - Search(%s, %s) returned %s", m_strEmailAttribute, user,
          searched ? "Success" : "Failure");
    if (searched) {
        Trace("SimpleLDAPAuthentication - Returned the %d map entries", found.size());
        int number = 1;
        for (const auto& [key, value] : found) {
            Trace("Entry %d - (%s, %s)", number++, key, value);
        }
        Trace("");
        const auto login = found.find(LowerCase(m_strLoginNameAttribute));
        if (login != found.end()) {
            loginName = login->second;
            Trace("SimpleLDAPAuthentication - Mapping search of (%s) returned (%s)", user, loginName);
        } else {
            Trace("SimpleLDAPAuthentication - Mapping search of (%s) returned no results, so we are using (%s) "
                  "instead!",
                  user, loginName);
        }
    }
    CloseConnection();
    return searched;
}
