#include "toolbelt/utf8ini.h"

#include <algorithm>
#include <string>

#include "win/unicodetext.h"

#include "win/atomicfile.h"
#include "win/inifile.h"
#include "win/widetoint.h"

namespace {

std::u16string Utf8IniOneLine(LPCWSTR text)
{
    std::u16string line(text);
    std::replace_if(line.begin(), line.end(), [](char16_t c) { return c == u'\r' || c == u'\n'; }, u' ');
    return line;
}

}  // namespace

DWORD UTF8Ini::CustomGetPrivateProfileString(LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue, LPWSTR buffer,
                                             DWORD size) const
{
    if (buffer == nullptr || size == 0) {
        return 0;
    }
    std::u16string value = defaultValue != nullptr ? std::u16string(defaultValue) : std::u16string();
    if (section != nullptr && key != nullptr) {
        if (auto found = IniFile::LoadValue(m_path.ToUtf8(), section, key)) {
            value = std::move(*found);
        }
    }
    const std::size_t count = std::min<std::size_t>(value.size(), size - 1);
    value.copy(buffer, count);
    buffer[count] = 0;
    return static_cast<DWORD>(count);
}

UINT UTF8Ini::CustomGetPrivateProfileInt(LPCWSTR section, LPCWSTR key, INT defaultValue) const
{
    if (section == nullptr || key == nullptr) {
        return static_cast<UINT>(defaultValue);
    }
    const auto found = IniFile::LoadValue(m_path.ToUtf8(), section, key);
    if (!found) {
        return static_cast<UINT>(defaultValue);
    }
    return static_cast<UINT>(WideToInt(found->c_str()));
}

BOOL UTF8Ini::CustomWritePrivateProfileString(LPCWSTR section, LPCWSTR key, LPCWSTR value) const
{
    if (section == nullptr || m_path.IsEmpty()) {
        return FALSE;
    }
    IniFile file;
    unsigned mode = 0600;
    const std::string path = m_path.ToUtf8();
    if (!IniFile::LoadForEdit(path, file, mode)) {
        return FALSE;
    }
    const std::u16string sectionName = Utf8IniOneLine(section);
    if (key == nullptr) {
        file.DeleteSection(sectionName);
    } else if (value == nullptr) {
        file.DeleteKey(sectionName, Utf8IniOneLine(key));
    } else {
        file.SetValue(sectionName, Utf8IniOneLine(key), Utf8IniOneLine(value));
    }
    const std::string text = file.ToText();
    return PlaceFileAtomically(path, text.data(), text.size(), mode, true, false) == 0 ? TRUE : FALSE;
}

BOOL UTF8Ini::CustomWritePrivateProfileInt(LPCWSTR section, LPCWSTR key, INT value) const
{
    if (key == nullptr) {
        return FALSE;
    }
    return CustomWritePrivateProfileString(section, key, Utf8ToUtf16(std::to_string(value)).c_str());
}
