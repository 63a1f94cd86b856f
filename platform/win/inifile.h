// Settings files of the old kind ("faxsetup.ini"): "[section]" lines, then
// "key=value" lines. Section and key names ignore ASCII case and the first of
// several equal ones counts; blanks around names and values are dropped, as
// is one pair of quotes around a value; lines starting with ';' are comments.
// A file is read as UTF-16 when it starts with that byte-order mark, else as
// UTF-8 (an optional mark skipped). Files above 1 MiB are not read.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "win/windows.h"

class IniFile {
public:
    // A file that cannot be read (or is too large) holds no sections.
    static IniFile Load(const std::string& path);
    static IniFile Parse(std::u16string_view text);

    std::optional<std::u16string> GetValue(std::u16string_view section, std::u16string_view key) const;
    // Load(path).GetValue(section, key), without keeping the file's other
    // entries: for callers that read one value.
    static std::optional<std::u16string> LoadValue(const std::string& path, std::u16string_view section,
                                                   std::u16string_view key);
    // The names of the sections that hold a key, each once (as first
    // written), in the file's order.
    std::vector<std::u16string> SectionNames() const;

    // Editing, for the writers of such files: a new key goes after the last
    // key of its section (a new section at the end); ToText writes the
    // sections in their order as UTF-8 lines ending in CR-LF.
    // The file to edit: true with no sections for a missing file, false when
    // a file is there that cannot be read (it must not be overwritten).
    // mode receives the file's mode (0600 for a missing one).
    static bool LoadForEdit(const std::string& path, IniFile& file, unsigned& mode);
    void SetValue(std::u16string_view section, std::u16string_view key, std::u16string_view value);
    void DeleteKey(std::u16string_view section, std::u16string_view key);
    void DeleteSection(std::u16string_view section);
    std::string ToText() const;

private:
    struct Entry {
        std::u16string section;
        std::u16string key;
        std::u16string value;
    };
    std::vector<Entry> m_entries;
};

// The value (or the default) copied into buffer, cut to size - 1 units;
// returns the units copied without the terminator. Section and key must
// both be given (the forms that list names are not offered).
DWORD GetPrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue, LPWSTR buffer, DWORD size,
                               LPCWSTR fileName);

// Every line of the section, whether or not it holds "key=value", trimmed
// and in the file's order (a name given to several sections: the lines of
// all of them), each ended by a terminator, the list ended by one more;
// blank lines and comments are not lines. Returns the units written without the last terminator. When the
// lines do not fit they are cut to size - 2 units, both last units are
// terminators, and size - 2 is returned: the last line may then be cut.
DWORD GetPrivateProfileSectionW(LPCWSTR section, LPWSTR buffer, DWORD size, LPCWSTR fileName);

// The section's lines as GetPrivateProfileSectionW gives them in a buffer of
// `size` units, one string each; when they did not fit, the last line,
// which may have been cut, is left out.
std::vector<std::u16string> GetPrivateProfileSectionLines(LPCWSTR section, DWORD size, LPCWSTR fileName);
// The blank-separated fields of a line of numbers, each of the characters
// given counting as a blank too.
std::vector<std::u16string> SplitPrivateProfileFields(std::u16string_view line, std::u16string_view alsoBlanks);
// The whole field one finite decimal number (ASCII only).
bool ParsePrivateProfileNumber(std::u16string_view field, double& value);
