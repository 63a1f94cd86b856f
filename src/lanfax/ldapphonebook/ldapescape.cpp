#include "lanfax/ldapphonebook/ldapescape.h"

#include <string_view>

namespace {

bool IsLdapLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

bool IsLdapDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

bool IsLdapKeyCharacter(char16_t c) { return IsLdapLetter(c) || IsLdapDigit(c) || c == u'-'; }

// A numeric object identifier: numbers without leading zeros, joined by dots.
bool IsLdapNumericOid(std::u16string_view text)
{
    bool expectNumber = true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (expectNumber) {
            if (!IsLdapDigit(text[i]) || (text[i] == u'0' && i + 1 < text.size() && IsLdapDigit(text[i + 1]))) {
                return false;
            }
            while (i + 1 < text.size() && IsLdapDigit(text[i + 1])) {
                ++i;
            }
            expectNumber = false;
        } else if (text[i] != u'.') {
            return false;
        } else {
            expectNumber = true;
        }
    }
    return !text.empty() && !expectNumber;
}

bool IsLdapDescriptor(std::u16string_view text)
{
    if (text.empty() || !IsLdapLetter(text.front())) {
        return false;
    }
    for (char16_t c : text) {
        if (!IsLdapKeyCharacter(c)) {
            return false;
        }
    }
    return true;
}

}  // namespace

CXString LDAPEscape::FilterValue(const CXString& value)
{
    CXString escaped;
    for (char16_t c : value.Str()) {
        switch (c) {
        case u'*':
            escaped += "\\2a";
            break;
        case u'(':
            escaped += "\\28";
            break;
        case u')':
            escaped += "\\29";
            break;
        case u'\\':
            escaped += "\\5c";
            break;
        case 0:
            escaped += "\\00";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

CXString LDAPEscape::DistinguishedNameValue(const CXString& value)
{
    const std::u16string& text = value.Str();
    CXString escaped;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == 0) {
            escaped += "\\00";
            continue;
        }
        const bool special = std::u16string_view(u"\"+,;<>\\").find(c) != std::u16string_view::npos;
        const bool leading = i == 0 && (c == u'#' || c == u' ');
        const bool trailing = i + 1 == text.size() && c == u' ';
        if (special || leading || trailing) {
            escaped += u'\\';
        }
        escaped += c;
    }
    return escaped;
}

bool LDAPEscape::IsAttributeDescription(const CXString& text)
{
    const std::u16string_view description(text.Str());
    const std::size_t semicolon = description.find(u';');
    const std::u16string_view type = description.substr(0, semicolon);
    if (!IsLdapDescriptor(type) && !IsLdapNumericOid(type)) {
        return false;
    }
    if (semicolon == std::u16string_view::npos) {
        return true;
    }
    std::u16string_view options = description.substr(semicolon + 1);
    for (;;) {
        const std::size_t next = options.find(u';');
        const std::u16string_view option = options.substr(0, next);
        if (option.empty()) {
            return false;
        }
        for (char16_t c : option) {
            if (!IsLdapKeyCharacter(c)) {
                return false;
            }
        }
        if (next == std::u16string_view::npos) {
            return true;
        }
        options = options.substr(next + 1);
    }
}
