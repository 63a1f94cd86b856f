/*
 * Reads, edits and writes back settings text made of sections and "key=value" lines, and offers
 * the Windows profile calls on top of it. File bytes are decoded to UTF-16, then
 * IniForEachSectionLine walks the lines and hands them to a callback; Parse, LoadValue and
 * GetPrivateProfileSectionW differ in what that callback keeps. An IniFile is a flat list of
 * entries in file order, each carrying its section name, so lookups scan from the front. Editing
 * goes from LoadForEdit through SetValue or the Delete calls to ToText, whose result the caller
 * has to store.
 */
#include "win/inifile.h"

#include <charconv>
#include <cmath>

#include <algorithm>
#include <cerrno>

#include "win/filebytes.h"
#include "win/unicodetext.h"

namespace {

constexpr std::size_t kIniFileMaximumBytes = 1024 * 1024;
// A longer line is not a setting of any file this code reads: it is skipped.
// The longest a writer puts on one line is a struct value of 32766 bytes
// (the LAN-fax cover-sheet note): two digits a byte and the checksum, after
// its key.
constexpr std::size_t kIniFileMaximumLine = 128 * 1024;

bool IniBlank(char16_t c)
{
    // '\n' is not in the set because the text is already split there; '\r' is, so trimming also
    // removes the CR of a CR-LF line end.
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\v' || c == u'\f';
}

// The result is a view into the caller's text, which must outlive it; a text of blanks alone gives
// an empty view.
std::u16string_view IniTrimmed(std::u16string_view text)
{
    while (!text.empty() && IniBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IniBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool IniNamesEqual(std::u16string_view a, std::u16string_view b)
{
    // Adding 32 turns 'A' (65) into 'a' (97). Letters outside A to Z must match exactly, whatever
    // the locale.
    const auto lower = [](char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char16_t x, char16_t y) { return lower(x) == lower(y); });
}

std::u16string IniDecode(const std::string& bytes)
{
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xFE) {
        std::u16string text;
        // Two bytes make one unit, the low one first: 0x41 0x00 gives 'A'. The unsigned casts keep
        // a byte above 0x7F from being sign-extended over the other half, and an odd last byte is
        // dropped.
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
            text.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                                 (static_cast<unsigned char>(bytes[i + 1]) << 8)));
        }
        return text;
    }
    std::string_view utf8(bytes);
    if (utf8.substr(0, 3) == "\xEF\xBB\xBF") {
        utf8.remove_prefix(3);
    }
    return Utf8ToUtf16(utf8);
}

// Calls line(section, text) for every line that stands inside a section,
// trimmed, in the file's order; blank lines, comments, section headers and
// overlong lines are not lines of a section.
template <class Line>
void IniForEachSectionLine(std::u16string_view text, Line line)
{
    // This copy is overwritten at the next header, and the line handed to the callback is a view
    // into text, so a callback that keeps either one must copy it.
    std::u16string section;
    bool inSection = false;
    while (!text.empty()) {
        // After the last '\n' end is npos: substr then takes the rest and remove_prefix empties
        // text, so a last line without a line end is still handled and the loop stops.
        const std::size_t end = text.find(u'\n');
        const std::u16string_view current = IniTrimmed(text.substr(0, end));
        text.remove_prefix(end == std::u16string_view::npos ? text.size() : end + 1);
        if (current.empty() || current.front() == u';' || current.size() > kIniFileMaximumLine) {
            continue;
        }
        if (current.front() == u'[') {
            const std::size_t close = current.find(u']');
            // A header without ']' closes the current section, so the lines below it are skipped
            // until a complete header comes, rather than being counted to the section before. Text
            // after the ']' is ignored: "[ Fax ] x" names "Fax".
            inSection = close != std::u16string_view::npos;
            if (inSection) {
                section = std::u16string(IniTrimmed(current.substr(1, close - 1)));
            }
            continue;
        }
        if (inSection) {
            line(std::u16string_view(section), current);
        }
    }
}

// Splits a section's line into its trimmed key and value (one pair of
// quotes around the value dropped); false for a line without '='.
bool IniSplitEntry(std::u16string_view line, std::u16string_view& key, std::u16string_view& value)
{
    // The first '=' divides, so "a=b=c" gives the key "a" and the value "b=c", and "=x" passes
    // with an empty key. Without '=' both outputs stay as they were.
    const std::size_t equals = line.find(u'=');
    if (equals == std::u16string_view::npos) {
        return false;
    }
    value = IniTrimmed(line.substr(equals + 1));
    // The size test keeps a lone quote character from counting as both ends. Nothing is trimmed
    // after the quotes go, so blanks just inside them stay part of the value.
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    key = IniTrimmed(line.substr(0, equals));
    return true;
}

// An unreadable file and an empty one look alike here, as both give an empty text. LoadForEdit has
// to tell them apart and therefore reads the bytes itself.
std::u16string IniLoadText(const std::string& path)
{
    std::vector<std::uint8_t> bytes;
    if (!ReadFileBytes(path, bytes, kIniFileMaximumBytes)) {
        return std::u16string();
    }
    return IniDecode(std::string(bytes.begin(), bytes.end()));
}

}  // namespace

IniFile IniFile::Load(const std::string& path)
{
    return Parse(IniLoadText(path));
}

IniFile IniFile::Parse(std::u16string_view text)
{
    IniFile file;
    // Lines without '=', comments and sections without entries leave nothing in m_entries, so
    // ToText does not write them back.
    IniForEachSectionLine(text, [&file](std::u16string_view section, std::u16string_view line) {
        std::u16string_view key;
        std::u16string_view value;
        if (IniSplitEntry(line, key, value)) {
            file.m_entries.push_back({std::u16string(section), std::u16string(key), std::u16string(value)});
        }
    });
    return file;
}

std::optional<std::u16string> IniFile::LoadValue(const std::string& path, std::u16string_view section,
                                                 std::u16string_view key)
{
    std::optional<std::u16string> found;
    // The temporary text lives until this whole call returns, so the views stay valid inside the
    // callback, but found needs its own copy. The walk cannot be stopped early; testing found
    // first makes later matches cost little.
    IniForEachSectionLine(IniLoadText(path), [&](std::u16string_view lineSection, std::u16string_view line) {
        std::u16string_view lineKey;
        std::u16string_view value;
        // The first of several equal keys counts, as in GetValue.
        if (!found && IniNamesEqual(lineSection, section) && IniSplitEntry(line, lineKey, value) &&
            IniNamesEqual(lineKey, key)) {
            found = std::u16string(value);
        }
    });
    return found;
}

std::optional<std::u16string> IniFile::GetValue(std::u16string_view section, std::u16string_view key) const
{
    for (const Entry& entry : m_entries) {
        if (IniNamesEqual(entry.section, section) && IniNamesEqual(entry.key, key)) {
            return entry.value;
        }
    }
    return std::nullopt;
}

std::vector<std::u16string> IniFile::SectionNames() const
{
    std::vector<std::u16string> names;
    for (const Entry& entry : m_entries) {
        // The names gathered so far are searched without regard to ASCII case, so "[Fax]" and a
        // later "[FAX]" give one name, spelled as in the first entry.
        if (std::none_of(names.begin(), names.end(),
                         [&](const std::u16string& name) { return IniNamesEqual(name, entry.section); })) {
            names.push_back(entry.section);
        }
    }
    return names;
}

bool IniFile::LoadForEdit(const std::string& path, IniFile& file, unsigned& mode)
{
    // Both outputs are set before the read, so a failure leaves an empty file and 0600 instead of
    // the caller's old values.
    file = IniFile();
    mode = 0600;
    std::vector<std::uint8_t> bytes;
    mode_t found = 0;
    if (!ReadFileBytes(path, bytes, kIniFileMaximumBytes, &found)) {
        return errno == ENOENT;
    }
    mode = found & 0777;
    file = Parse(IniDecode(std::string(bytes.begin(), bytes.end())));
    return true;
}

void IniFile::SetValue(std::u16string_view section, std::u16string_view key, std::u16string_view value)
{
    // last follows the section's latest entry, and still being end() after the loop means the
    // section has none. With entries A.x, B.y, A.z, a new key of A goes behind A.z.
    auto last = m_entries.end();
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if (!IniNamesEqual(it->section, section)) {
            continue;
        }
        if (IniNamesEqual(it->key, key)) {
            it->value = std::u16string(value);
            return;
        }
        last = it;
    }
    // The strings are copied before the list changes, because inserting may move the entries that
    // the views passed in could point to.
    Entry entry{std::u16string(section), std::u16string(key), std::u16string(value)};
    if (last == m_entries.end()) {
        m_entries.push_back(std::move(entry));
    } else {
        m_entries.insert(last + 1, std::move(entry));
    }
}

void IniFile::DeleteKey(std::u16string_view section, std::u16string_view key)
{
    std::erase_if(m_entries, [&](const Entry& entry) {
        return IniNamesEqual(entry.section, section) && IniNamesEqual(entry.key, key);
    });
}

void IniFile::DeleteSection(std::u16string_view section)
{
    std::erase_if(m_entries, [&](const Entry& entry) { return IniNamesEqual(entry.section, section); });
}

std::string IniFile::ToText() const
{
    std::string text;
    // A section that is split up in the file is gathered under one header, at the place of its
    // first entry. Its entries keep their order, so the first of several equal keys stays first.
    for (const std::u16string& section : SectionNames()) {
        text += "[" + Utf16ToUtf8(section) + "]\r\n";
        for (const Entry& entry : m_entries) {
            if (IniNamesEqual(entry.section, section)) {
                text += Utf16ToUtf8(entry.key) + "=" + Utf16ToUtf8(entry.value) + "\r\n";
            }
        }
    }
    return text;
}

DWORD GetPrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue, LPWSTR buffer, DWORD size,
                               LPCWSTR fileName)
{
    if (buffer == nullptr || size == 0) {
        return 0;
    }
    // A null default counts as empty text. A key that is present with an empty value still
    // replaces the default.
    std::u16string value = defaultValue != nullptr ? std::u16string(defaultValue) : std::u16string();
    if (section != nullptr && key != nullptr && fileName != nullptr) {
        if (auto found = IniFile::Load(Utf16ToUtf8(fileName)).GetValue(section, key)) {
            value = std::move(*found);
        }
    }
    // size - 1 leaves room for the terminator and cannot wrap, as a size of 0 has already
    // returned. A value of 5 units in a buffer of 4 is cut to 3, and 3 is returned.
    const std::size_t count = std::min<std::size_t>(value.size(), size - 1);
    value.copy(buffer, count);
    buffer[count] = 0;
    return static_cast<DWORD>(count);
}

DWORD GetPrivateProfileSectionW(LPCWSTR section, LPWSTR buffer, DWORD size, LPCWSTR fileName)
{
    if (buffer == nullptr || size == 0) {
        return 0;
    }
    std::u16string lines;
    if (section != nullptr && fileName != nullptr) {
        IniForEachSectionLine(IniLoadText(Utf16ToUtf8(fileName)),
                              [&](std::u16string_view name, std::u16string_view line) {
                                  if (IniNamesEqual(name, section)) {
                                      lines.append(line);
                                      lines.push_back(0);
                                  }
                              });
    }
    // With a size of 1 the unsigned size - 2 below would wrap round to a huge count, so there is
    // room here for a terminator only.
    if (size < 2) {
        buffer[0] = 0;
        return 0;
    }
    // The lines "a=1" and "b=2" take 8 units with their terminators. A size of 9 holds them and
    // the closing one and returns 8; with a size of 8 the first 6 units are copied, two
    // terminators follow and 6 is returned.
    if (lines.size() + 1 > size) {
        // Cut to what fits and ended by two terminators, as the platform does.
        lines.copy(buffer, size - 2);
        buffer[size - 2] = 0;
        buffer[size - 1] = 0;
        return size - 2;
    }
    lines.copy(buffer, lines.size());
    buffer[lines.size()] = 0;
    return static_cast<DWORD>(lines.size());
}

std::vector<std::u16string> GetPrivateProfileSectionLines(LPCWSTR section, DWORD size, LPCWSTR fileName)
{
    std::vector<std::u16string> lines;
    if (size < 2) {
        return lines;
    }
    std::u16string buffer(size, u'\0');
    const DWORD used = GetPrivateProfileSectionW(section, buffer.data(), size, fileName);
    // With "a=1" and "b=2" used is 8: the terminators are found at 3 and 7, at moves from 0 to 4
    // to 8, and the loop ends.
    for (std::size_t at = 0; at < used && buffer[at] != 0;) {
        const std::size_t end = buffer.find(u'\0', at);
        lines.push_back(buffer.substr(at, end - at));
        at = end + 1;
    }
    if (used == size - 2 && !lines.empty()) {
        lines.pop_back();
    }
    return lines;
}

std::vector<std::u16string> SplitPrivateProfileFields(std::u16string_view line, std::u16string_view alsoBlanks)
{
    const auto blank = [alsoBlanks](char16_t c) {
        return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f' ||
               alsoBlanks.find(c) != std::u16string_view::npos;
    };
    std::vector<std::u16string> fields;
    // A run of blanks yields no empty field: with ',' among the blanks, "1,, 2" gives "1" and "2".
    for (std::size_t at = 0; at < line.size();) {
        if (blank(line[at])) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < line.size() && !blank(line[end])) {
            ++end;
        }
        fields.emplace_back(line.substr(at, end - at));
        at = end;
    }
    return fields;
}

bool ParsePrivateProfileNumber(std::u16string_view field, double& value)
{
    std::string text;
    for (const char16_t c : field) {
        if (c > 0x7F) {
            return false;
        }
        text.push_back(static_cast<char>(c));
    }
    double parsed = 0;
    const char* const end = text.data() + text.size();
    // from_chars ignores the locale and takes neither leading blanks nor a '+'. It may stop early,
    // as at the 'x' of "1.5x", hence the test against end; it also accepts "inf" and "nan", which
    // isfinite turns away. value is written only on success.
    const auto [stop, error] = std::from_chars(text.data(), end, parsed);
    if (error != std::errc() || stop != end || !std::isfinite(parsed)) {
        return false;
    }
    value = parsed;
    return true;
}
