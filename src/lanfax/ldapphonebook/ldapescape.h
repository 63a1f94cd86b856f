// Text a user typed, or the directory sent, placed into LDAP search filters
// and distinguished names: escaped so that it is only ever a value.
#pragma once

#include "toolbelt/cxstring.h"

class LDAPEscape {
public:
    // A filter value (RFC 4515): '*', '(', ')', '\' and NUL become a
    // backslash and two hexadecimal digits.
    static CXString FilterValue(const CXString& value);

    // The value of one attribute of a distinguished name (RFC 4514): '"',
    // '+', ',', ';', '<', '>' and '\' get a backslash before them, so do a
    // leading '#' or space and a trailing space; NUL becomes "\00".
    static CXString DistinguishedNameValue(const CXString& value);

    // An attribute description (RFC 4512): a name (a letter, then letters,
    // digits and hyphens) or a numeric object identifier, each optionally
    // followed by options (";" and letters, digits, hyphens). Only such a
    // text is placed into a filter as an attribute.
    static bool IsAttributeDescription(const CXString& text);
};
