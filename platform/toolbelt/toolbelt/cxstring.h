// Wide text of the utility library: UTF-16 code units over std::u16string, so
// byte layouts and hashes defined over wide text stay exact. Conversion to and
// from UTF-8 exists only for the boundaries to Linux libraries.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

class CXString {
public:
    CXString() = default;
    CXString(const char* utf8);  // NOLINT: literals and ASCII keywords convert implicitly
    CXString(const char16_t* text);  // NOLINT
    CXString(const char16_t* text, std::size_t length);
    CXString(const std::u16string& text) : m_text(text) {}  // NOLINT
    CXString(std::u16string&& text) : m_text(std::move(text)) {}  // NOLINT
    CXString(std::u16string_view text) : m_text(text) {}  // NOLINT
    CXString(char16_t ch, int count);

    static CXString FromUtf8(std::string_view utf8);
    std::string ToUtf8() const;
    // The text in an 8-bit code page, its terminating zero after it
    // (c_str()): 0, the system's code page, and CP_UTF8 (65001) are UTF-8
    // here; any other code page gives empty text.
    std::string GetAsMultiByte(unsigned codePage) const;

    const std::u16string& Str() const { return m_text; }
    std::u16string& Str() { return m_text; }
    const char16_t* GetString() const { return m_text.c_str(); }
    const char16_t* c_str() const { return m_text.c_str(); }

    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }
    char16_t GetAt(int index) const;
    char16_t operator[](int index) const { return GetAt(index); }

    // 0 when equal, negative when this string sorts first (code-unit order).
    int Compare(const CXString& other) const;
    int compare(const CXString& other) const { return Compare(other); }
    // As Compare, with ASCII letters folded to lower case.
    int CompareNoCase(const CXString& other) const;

    // Index of the first occurrence at or after start, -1 when absent.
    int Find(const CXString& sub, int start = 0) const;
    int Find(char16_t ch, int start = 0) const;
    int ReverseFind(char16_t ch) const;

    CXString Left(int count) const;
    CXString Right(int count) const;
    CXString Mid(int first, int count = -1) const;

    // Replaces every occurrence; returns how many were replaced.
    int Replace(const CXString& from, const CXString& to);
    // Removes count units from index on (what lies past the end is not
    // there to remove); returns the new length.
    int Delete(int index, int count = 1);

    CXString& MakeUpper();
    CXString& MakeLower();
    CXString& Trim();
    CXString& TrimLeft();
    CXString& TrimRight();
    // Removes every code unit that occurs in the set ("9300DN" filtered by
    // the capital letters is "9300"); returns the text.
    CXString& Filter(const CXString& set);

    // Replaces the text by the formatted arguments (see TavikUtilities::formatString).
    template <class... Args>
    void Format(const CXString& format, const Args&... args);

    // The text's UTF-16LE code units (no terminator) as Base64 on one line.
    CXString Base64EncodeUnicodeString() const;
    // Replaces the text by the UTF-16LE text that the Base64 encodes; false,
    // the text as it was, when it is no Base64 or no whole code units.
    bool Base64DecodeAsUnicodeString(const CXString& encoded);

    CXString& operator+=(const CXString& other);
    CXString& operator+=(char16_t ch);

    friend CXString operator+(const CXString& a, const CXString& b);
    friend bool operator==(const CXString& a, const CXString& b) { return a.m_text == b.m_text; }
    friend bool operator!=(const CXString& a, const CXString& b) { return a.m_text != b.m_text; }
    friend bool operator<(const CXString& a, const CXString& b) { return a.m_text < b.m_text; }

private:
    std::u16string m_text;
};

template <>
struct std::hash<CXString> {
    std::size_t operator()(const CXString& s) const noexcept { return std::hash<std::u16string>()(s.Str()); }
};

// UTF-8 <-> UTF-16 for the stand-in layer (Utf8ToUtf16, Utf16ToUtf8).
#include "win/unicodetext.h"

// The formatter needs the complete class; it also defines CXString::Format.
#include "toolbelt/formatstring.h"
