/*
 * Reads and writes single keys of the watermark ini file, where a watermark's section is named by
 * its id in decimal. Nothing is kept between calls: each read or write builds its own UTF8Ini on
 * the path. Reads tell an absent key by the kWmNotFound default coming back, and both kinds of
 * write pass through WmBracketed, which handles the file's attributes.
 */
#include "renderingutilities/watermark/watermarkfile.h"

#include <algorithm>
#include <string>
#include <vector>

#include "renderingutilities/watermark/watermark.h"
#include "toolbelt/utf8ini.h"
#include "win/fileattributes.h"
#include "win/filehandleio.h"
#include "win/inifile.h"
#include "win/widetoint.h"

namespace {

// Longer values cannot come from the file (its lines are bounded); the
// growth stops here in any case.
constexpr DWORD kWmLongestRead = 1u << 17;

// Writes are bracketed: read-only and hidden cleared before, set after.
template <class Write>
void WmBracketed(const CXString& iniPath, Write write)
{
    const DWORD before = GetFileAttributesW(iniPath.c_str());
    if (before != INVALID_FILE_ATTRIBUTES) {
        // Bits 1 and 2 are read-only and hidden; the file's other attributes stay as they are.
        SetFileAttributesW(iniPath.c_str(), before & ~3u);
    }
    write(UTF8Ini(iniPath));
    // Asked again, since the write may have created a file that was missing before.
    const DWORD after = GetFileAttributesW(iniPath.c_str());
    if (after != INVALID_FILE_ATTRIBUTES) {
        SetFileAttributesW(iniPath.c_str(), after | FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
    }
}

}  // namespace

CXString WmSectionName(int id)
{
    return CXString::FromUtf8(std::to_string(id));
}

std::vector<int> WmSectionIds(const IniFile& file)
{
    std::vector<int> ids;
    for (const std::u16string& name : file.SectionNames()) {
        const CXString section(name);
        const int id = WideToInt(section.c_str());
        // Only a name that survives the round trip counts: "7" is taken, while "007" gives 7 and
        // "General" gives 0, whose section names differ from them.
        if (WmSectionName(id) == section) {
            ids.push_back(id);
        }
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

CXString WmReadString(const CXString& iniPath, const CXString& section, const CXString& key)
{
    const UTF8Ini ini(iniPath);
    std::vector<WCHAR> buffer(256);
    for (;;) {
        const DWORD size = static_cast<DWORD>(buffer.size());
        const DWORD count =
            ini.CustomGetPrivateProfileString(section.c_str(), key.c_str(), kWmNotFound, buffer.data(), size);
        // A count of size - 1 may mean a cut value, so even one of exactly 255 characters is read
        // again with 512.
        if (count < size - 1 || size >= kWmLongestRead) {
            return CXString(buffer.data(), count);
        }
        buffer.resize(buffer.size() * 2);
    }
}

int WmReadInt(const CXString& iniPath, const CXString& section, const CXString& key)
{
    WCHAR buffer[34] = {};
    UTF8Ini(iniPath).CustomGetPrivateProfileString(section.c_str(), key.c_str(), kWmNotFound, buffer, 34);
    if (CXString(buffer) == CXString(kWmNotFound)) {
        return 0;
    }
    return WideToInt(buffer);
}

void WmWrite(const CXString& iniPath, const CXString& section, const CXString& key, const CXString& value)
{
    WmBracketed(iniPath, [&](const UTF8Ini& ini) {
        ini.CustomWritePrivateProfileString(section.c_str(), key.c_str(), value.c_str());
    });
}

void WmDeleteSection(const CXString& iniPath, const CXString& section)
{
    WmBracketed(iniPath,
                [&](const UTF8Ini& ini) { ini.CustomWritePrivateProfileString(section.c_str(), nullptr, nullptr); });
}

int WmSectionKind(int id, const CXString& iniPath)
{
    // An empty "Text" still makes a text watermark, and an id with no section at all gives 2.
    return WmReadString(iniPath, WmSectionName(id), u"Text") != CXString(kWmNotFound) ? 1 : 2;
}

int ReadWmIniInt(int id, const CXString& key, const CXString& iniPath)
{
    return WmReadInt(iniPath, WmSectionName(id), key);
}
