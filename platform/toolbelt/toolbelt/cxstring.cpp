#include "toolbelt/cxstring.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "toolbelt/base64.h"

namespace {

char16_t AsciiLower(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c; }
char16_t AsciiUpper(char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c; }
bool IsSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f'; }

}  // namespace

CXString::CXString(const char* utf8) : m_text(utf8 ? Utf8ToUtf16(utf8) : std::u16string()) {}

CXString::CXString(const char16_t* text) : m_text(text ? text : u"") {}

CXString::CXString(const char16_t* text, std::size_t length) : m_text(text ? std::u16string(text, length) : std::u16string()) {}

CXString::CXString(char16_t ch, int count) : m_text(count > 0 ? static_cast<std::size_t>(count) : 0, ch) {}

CXString CXString::FromUtf8(std::string_view utf8) { return CXString(Utf8ToUtf16(utf8)); }

std::string CXString::ToUtf8() const { return Utf16ToUtf8(m_text); }

char16_t CXString::GetAt(int index) const
{
    if (index < 0 || index >= GetLength()) {
        return 0;
    }
    return m_text[static_cast<std::size_t>(index)];
}

int CXString::Compare(const CXString& other) const
{
    const int c = m_text.compare(other.m_text);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int CXString::CompareNoCase(const CXString& other) const
{
    const std::size_t n = std::min(m_text.size(), other.m_text.size());
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t a = AsciiLower(m_text[i]);
        const char16_t b = AsciiLower(other.m_text[i]);
        if (a != b) {
            return a < b ? -1 : 1;
        }
    }
    if (m_text.size() == other.m_text.size()) {
        return 0;
    }
    return m_text.size() < other.m_text.size() ? -1 : 1;
}

int CXString::Find(const CXString& sub, int start) const
{
    if (start < 0 || start > GetLength()) {
        return -1;
    }
    const auto pos = m_text.find(sub.m_text, static_cast<std::size_t>(start));
    return pos == std::u16string::npos ? -1 : static_cast<int>(pos);
}

int CXString::Find(char16_t ch, int start) const
{
    if (start < 0 || start > GetLength()) {
        return -1;
    }
    const auto pos = m_text.find(ch, static_cast<std::size_t>(start));
    return pos == std::u16string::npos ? -1 : static_cast<int>(pos);
}

int CXString::ReverseFind(char16_t ch) const
{
    const auto pos = m_text.rfind(ch);
    return pos == std::u16string::npos ? -1 : static_cast<int>(pos);
}

CXString CXString::Left(int count) const
{
    if (count <= 0) {
        return CXString();
    }
    return CXString(m_text.substr(0, static_cast<std::size_t>(count)));
}

CXString CXString::Right(int count) const
{
    if (count <= 0) {
        return CXString();
    }
    if (count >= GetLength()) {
        return *this;
    }
    return CXString(m_text.substr(m_text.size() - static_cast<std::size_t>(count)));
}

CXString CXString::Mid(int first, int count) const
{
    if (first < 0) {
        first = 0;
    }
    if (first >= GetLength()) {
        return CXString();
    }
    const std::size_t n = count < 0 ? std::u16string::npos : static_cast<std::size_t>(count);
    return CXString(m_text.substr(static_cast<std::size_t>(first), n));
}

int CXString::Replace(const CXString& from, const CXString& to)
{
    if (from.IsEmpty()) {
        return 0;
    }
    int replaced = 0;
    std::u16string result;
    std::size_t pos = 0;
    for (;;) {
        const auto hit = m_text.find(from.m_text, pos);
        if (hit == std::u16string::npos) {
            break;
        }
        result.append(m_text, pos, hit - pos);
        result.append(to.m_text);
        pos = hit + from.m_text.size();
        ++replaced;
    }
    if (replaced > 0) {
        result.append(m_text, pos, std::u16string::npos);
        m_text = std::move(result);
    }
    return replaced;
}

CXString& CXString::MakeUpper()
{
    std::transform(m_text.begin(), m_text.end(), m_text.begin(), AsciiUpper);
    return *this;
}

CXString& CXString::MakeLower()
{
    std::transform(m_text.begin(), m_text.end(), m_text.begin(), AsciiLower);
    return *this;
}

CXString& CXString::Trim() { return TrimRight().TrimLeft(); }

CXString& CXString::Filter(const CXString& set)
{
    std::erase_if(m_text, [&set](char16_t c) { return set.m_text.find(c) != std::u16string::npos; });
    return *this;
}

CXString& CXString::TrimLeft()
{
    std::size_t i = 0;
    while (i < m_text.size() && IsSpace(m_text[i])) {
        ++i;
    }
    m_text.erase(0, i);
    return *this;
}

CXString& CXString::TrimRight()
{
    std::size_t n = m_text.size();
    while (n > 0 && IsSpace(m_text[n - 1])) {
        --n;
    }
    m_text.resize(n);
    return *this;
}

CXString& CXString::operator+=(const CXString& other)
{
    m_text += other.m_text;
    return *this;
}

CXString& CXString::operator+=(char16_t ch)
{
    m_text += ch;
    return *this;
}

CXString operator+(const CXString& a, const CXString& b)
{
    CXString r(a);
    r += b;
    return r;
}

int CXString::Delete(int index, int count)
{
    if (index < 0) {
        index = 0;
    }
    if (count > 0 && index < GetLength()) {
        m_text.erase(static_cast<std::size_t>(index), static_cast<std::size_t>(count));
    }
    return GetLength();
}

std::string CXString::GetAsMultiByte(unsigned codePage) const
{
    // The system's code page of this platform is UTF-8.
    return codePage == 0 || codePage == 65001 ? ToUtf8() : std::string();
}

CXString CXString::Base64EncodeUnicodeString() const
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(m_text.size() * 2);
    for (const char16_t unit : m_text) {
        bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    const int byteCount = static_cast<int>(bytes.size());
    int length = TavikUtilities::Base64EncodeGetRequiredLength(byteCount, TavikUtilities::kBase64FlagNoCrLf);
    std::u16string encoded(static_cast<std::size_t>(length), u'\0');
    if (!TavikUtilities::Base64Encode(bytes.data(), byteCount, encoded.data(), &length,
                                      TavikUtilities::kBase64FlagNoCrLf)) {
        return CXString();
    }
    encoded.resize(static_cast<std::size_t>(length));
    return CXString(std::move(encoded));
}

bool CXString::Base64DecodeAsUnicodeString(const CXString& encoded)
{
    int length = TavikUtilities::Base64DecodeGetRequiredLength(encoded.GetLength());
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length) + 1);
    if (!TavikUtilities::Base64Decode(encoded.GetString(), encoded.GetLength(), bytes.data(), &length) ||
        length % 2 != 0) {
        return false;
    }
    std::u16string text(static_cast<std::size_t>(length / 2), u'\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        text[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    }
    m_text = std::move(text);
    return true;
}
