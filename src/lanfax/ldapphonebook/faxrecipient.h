// One fax recipient as the phone book, the directory search and the LAN-fax
// job data file hand it on: a record of 504 bytes, made zero-filled and
// copied whole. Texts are UTF-16 and end with a zero within their field.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "toolbelt/cxstring.h"
#include "toolbelt/tvksharedptr.h"
#include "win/windows.h"

struct FAX_RECIPIENT {
    // The phone-book entry id (16 bits, zero-extended) or, for directory
    // results, the 1-based number of the result.
    std::int32_t id;
    WCHAR name[32];  // at most 31 characters; a group shows as "[name]"
    WCHAR faxNumber[47];
    WCHAR organization[60];
    WCHAR voicePhone[47];
    WCHAR emailAddress[60];
    std::uint32_t mailboxNumber;  // 0: none
    // A value enumerator: personal group 10443, personal entry 10444,
    // shared group 10445, shared entry 10446, directory entry 10447.
    std::int32_t kind;

    // Field by field, texts up to their terminator.
    friend bool operator<(const FAX_RECIPIENT& a, const FAX_RECIPIENT& b);
    friend bool operator==(const FAX_RECIPIENT& a, const FAX_RECIPIENT& b);
};

static_assert(sizeof(FAX_RECIPIENT) == 504);
static_assert(offsetof(FAX_RECIPIENT, name) == 4);
static_assert(offsetof(FAX_RECIPIENT, faxNumber) == 68);
static_assert(offsetof(FAX_RECIPIENT, organization) == 162);
static_assert(offsetof(FAX_RECIPIENT, voicePhone) == 282);
static_assert(offsetof(FAX_RECIPIENT, emailAddress) == 376);
static_assert(offsetof(FAX_RECIPIENT, mailboxNumber) == 496);
static_assert(offsetof(FAX_RECIPIENT, kind) == 500);

using FaxRecipientList = std::vector<TvkSharedPtr<FAX_RECIPIENT>>;

// Copies at most maximum characters of the text, and never more than the
// field holds besides its terminator; the rest of the field becomes zero.
template <std::size_t N>
void CopyToFaxRecipientField(WCHAR (&field)[N], const CXString& text, std::size_t maximum = N - 1)
{
    const std::size_t count = std::min({static_cast<std::size_t>(text.GetLength()), maximum, N - 1});
    std::size_t i = 0;
    for (; i < count; ++i) {
        field[i] = text.Str()[i];
    }
    for (; i < N; ++i) {
        field[i] = 0;
    }
}

// The text of a field, up to its terminator.
template <std::size_t N>
CXString FaxRecipientFieldText(const WCHAR (&field)[N])
{
    std::size_t length = 0;
    while (length < N && field[length] != 0) {
        ++length;
    }
    return CXString(field, length);
}
