#include "renderingutilities/watermark/watermarkstore.h"

#include <algorithm>
#include <string>

#include "renderingutilities/watermark/txtwatermark.h"
#include "renderingutilities/watermark/watermarkfile.h"
#include "toolbelt/textresourceloader.h"
#include "win/inifile.h"
#include "win/widetoint.h"

namespace {

// The file read once for the several values a search reads, each read as
// the one-value reads of watermarkfile.h read it (which open the file anew
// each time): a search reads every name up to "NextID".
class LoadedStore {
public:
    explicit LoadedStore(const CXString& iniPath) : m_file(IniFile::Load(iniPath.ToUtf8())) {}

    // "NextID" of "General"; 0 when absent.
    int NextId() const
    {
        const auto found = m_file.GetValue(u"General", u"NextID");
        return found ? WideToInt(found->c_str()) : 0;
    }
    // The ids of the file's watermark sections, in ascending order.
    std::vector<int> SectionIds() const { return WmSectionIds(m_file); }
    // The watermark's name, cut to 255 characters; kWmNotFound when absent.
    CXString Name(int id) const { return Read(id, u"Name", 256); }
    // As ReadWmIniInt: 0 when absent.
    bool VersionRefused(int id) const
    {
        const CXString version = Read(id, u"Version", 34);
        const int value = version == CXString(kWmNotFound) ? 0 : WideToInt(version.c_str());
        return static_cast<std::uint16_t>(value) > 4;
    }

private:
    // The value of the watermark's section, or kWmNotFound, cut to fit a
    // buffer of `size` characters with its terminator.
    CXString Read(int id, const char16_t* key, std::size_t size) const
    {
        std::u16string value = m_file.GetValue(WmSectionName(id).Str(), key).value_or(kWmNotFound);
        if (value.size() > size - 1) {
            value.resize(size - 1);
        }
        return CXString(value);
    }

    IniFile m_file;
};

}  // namespace

int xWmFindWatermark(const WCHAR* iniPath, int id, WCHAR* name, unsigned long nameSize, int* nextId)
{
    if (nextId == nullptr) {
        return 0;
    }
    *nextId = -2;
    if (name == nullptr) {
        return 0;
    }
    name[0] = 0;
    if (nameSize <= 255 || iniPath == nullptr) {
        return 0;
    }
    const LoadedStore store{CXString(iniPath)};
    const int next = store.NextId();
    if (next <= 1) {
        // A file without "NextID" holds at most the watermark 65537.
        if (store.Name(65537) == CXString(kWmNotFound) || id != 65537) {
            return 1;
        }
    }
    if (!store.VersionRefused(id)) {
        CXString found = store.Name(id);
        if (found == CXString(kWmNotFound)) {
            found.Empty();
        } else if (found.IsEmpty()) {
            found = CXString(u" ");
        }
        found.Str().copy(name, static_cast<std::size_t>(found.GetLength()));
        name[found.GetLength()] = 0;
    }
    if (next <= 1) {
        return 1;
    }
    // The file's own sections, not every id below NextID: a damaged file may
    // give NextID as any number up to the int's top.
    for (const int candidate : store.SectionIds()) {
        if (candidate > id && candidate < next && store.Name(candidate) != CXString(kWmNotFound)) {
            *nextId = candidate;
            return 1;
        }
    }
    return 1;
}

XWMTYPE_ENUM xWmGetType(const WCHAR* iniPath, int id)
{
    if (iniPath == nullptr || id < 1) {
        return XWMTYPE_NONE;
    }
    return WmSectionKind(id, iniPath) == 1 ? XWMTYPE_TEXT : XWMTYPE_BITMAP;
}

int xWmDelete(const WCHAR* iniPath, int id)
{
    if (iniPath == nullptr || id < 1) {
        return 0;
    }
    WmDeleteSection(iniPath, WmSectionName(id));
    return 1;
}

int xWmGetMacroId(const WCHAR* iniPath)
{
    if (iniPath == nullptr) {
        return kWmDefaultMacroId;
    }
    const int id = WmReadInt(iniPath, u"General", u"MacroID");
    return id == 0 ? kWmDefaultMacroId : id;
}

void xWmSetMacroId(const WCHAR* iniPath, int macroId)
{
    if (iniPath == nullptr) {
        return;
    }
    const int stored = macroId >= 1 && macroId <= 0x7FFF ? macroId : kWmDefaultMacroId;
    WmWrite(iniPath, u"General", u"MacroID", CXString::FromUtf8(std::to_string(stored)));
}

int xWmGetIntFromIni(CXString key, int id, CXString iniPath)
{
    if (id < 1) {
        return -1;
    }
    return ReadWmIniInt(id, key, iniPath);
}

CXString xWmGetStrFromIni(CXString key, int id, CXString iniPath)
{
    if (id < 1) {
        return CXString();
    }
    return WmReadString(iniPath, WmSectionName(id), key);
}

int Add3PreExistingWm(const CXString& iniPath)
{
    if (iniPath.IsEmpty()) {
        return 0;
    }
    CTxtWaterMark watermark(-2, iniPath, nullptr);
    watermark.m_red = watermark.m_green = watermark.m_blue = 128;
    watermark.m_density = 25;
    watermark.m_xOffset = watermark.m_yOffset = 0;
    watermark.m_dateTimeAutoUpdate = 0;
    watermark.m_timeStampFormat = 0;
    watermark.m_paperId = 1;
    watermark.m_paperWidth = kWmLetterWidth;
    watermark.m_paperHeight = kWmLetterHeight;
    watermark.m_portrait = 1;
    watermark.m_font = LOGFONTW{};
    watermark.m_font.lfHeight = 72;
    watermark.m_font.lfEscapement = 450;
    std::u16string(u"Arial").copy(watermark.m_font.lfFaceName, 5);
    for (std::uint32_t resource : {58u, 3053u, 2304u}) {
        watermark.SetId(watermark.AllocateId());
        const CXString text = TextResourceLoader::LoadStringW(resource).Left(255);
        watermark.SetText(text);
        watermark.SetName(text);
        watermark.Save();
    }
    return 3;
}
