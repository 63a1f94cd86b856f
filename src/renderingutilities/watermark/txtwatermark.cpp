/*
 * Loads and saves the keys of a text watermark, writes bytes to its output handle, and reads
 * outlines from a DC for the writers. Constructor and Reset first apply defaults, then call Load
 * if the section holds a text definition. Save first settles the id, since the keys go to that
 * id's section. Id -1 stands for a definition not yet stored, and -2 for no usable id.
 */
#include "renderingutilities/watermark/txtwatermark.h"

#include <algorithm>

#include "renderingutilities/watermark/watermarkfile.h"
#include "toolbelt/ansitext.h"
#include "win/fileapi.h"
#include "win/filehandleio.h"

// Closes the handle held so far unless the same one is given again, which must stay open. The
// destructor passes INVALID_HANDLE_VALUE to close without a successor.
void WmOutputHandle::Reset(HANDLE handle)
{
    if (m_handle != handle && m_handle != nullptr && m_handle != INVALID_HANDLE_VALUE) {
        CloseHandle(m_handle);
    }
    m_handle = handle;
}

CTxtWaterMark::CTxtWaterMark(int id, const CXString& iniPath, void* printer)
{
    m_kind = 1;
    m_iniPath = iniPath;
    m_printer = printer;
    ApplyNewDefaults(id);
    if (id == -1) {
        return;
    }
    // An empty path skips the section check and goes straight to Load.
    if (iniPath.IsEmpty() || WmSectionKind(id, iniPath) == 1) {
        Load();
    }
}

void CTxtWaterMark::ApplyNewDefaults(int id)
{
    m_id = id;
    ApplyDefaultPaper();
    if (id == -1) {
        m_xOffset = 0;
        m_yOffset = 0;
        m_density = 100;
    }
}

LOGFONTW CTxtWaterMark::GetFont()
{
    // The reduced angle is kept in m_font, so a later Save stores it: 4050 becomes 450, and -4050
    // becomes -450.
    m_font.lfEscapement %= 3600;
    return m_font;
}

int CTxtWaterMark::GetDateTimeAutoUpdate()
{
    // The member is public and can be set past its setter, so the range is checked again here.
    if (m_dateTimeAutoUpdate != 0 && m_dateTimeAutoUpdate != 1) {
        m_dateTimeAutoUpdate = 0;
    }
    return m_dateTimeAutoUpdate;
}

// Returns 1 after loading, 0 when nothing was loaded, and 2 when the section is not a text
// definition. In that last case the object already carries the new id, so a Save replaces that
// section.
int CTxtWaterMark::Reset(int id)
{
    ApplyNewDefaults(id);
    if (id == -1) {
        return 0;
    }
    if (!m_iniPath.IsEmpty() && WmSectionKind(id, m_iniPath) != 1) {
        return 2;
    }
    return Load() ? 1 : 0;
}

bool CTxtWaterMark::Load()
{
    if (m_id == -1 || m_id == -2) {
        return false;
    }
    LoadCommon();
    m_text = ReadIniString(u"Text").Left(255);
    m_red = static_cast<BYTE>(ReadIniInt(u"Red"));
    m_green = static_cast<BYTE>(ReadIniInt(u"Green"));
    m_blue = static_cast<BYTE>(ReadIniInt(u"Blue"));
    m_font.lfHeight = ReadIniInt(u"FontHeight");
    m_font.lfEscapement = ReadIniInt(u"FontEscapement");
    m_font.lfWeight = ReadIniInt(u"FontWeight");
    m_font.lfItalic = static_cast<BYTE>(ReadIniInt(u"FontItalic"));
    m_font.lfUnderline = static_cast<BYTE>(ReadIniInt(u"FontUnderline"));
    m_font.lfStrikeOut = static_cast<BYTE>(ReadIniInt(u"FontStrikeOut"));
    m_font.lfCharSet = static_cast<BYTE>(ReadIniInt(u"FontCharSet"));
    const CXString face = ReadIniString(u"FontFaceName").Left(LF_FACESIZE - 1);
    // The copy below adds no terminator. Clearing the whole array supplies it and removes the tail
    // of a longer earlier name; the cut to LF_FACESIZE - 1 leaves room for it.
    std::fill(std::begin(m_font.lfFaceName), std::end(m_font.lfFaceName), u'\0');
    face.Str().copy(m_font.lfFaceName, static_cast<std::size_t>(face.GetLength()));
    SetDateTimeAutoUpdate(ReadIniInt(u"DateTimeAutoUpdate"));
    m_timeStampFormat = static_cast<BYTE>(ReadIniInt(u"TimeStampFormat"));
    // Formats run from 0 to 7, so a stored 9 falls back to 0.
    if (m_timeStampFormat > 7) {
        m_timeStampFormat = 0;
    }
    return true;
}

bool CTxtWaterMark::Save()
{
    if (m_id == -2) {
        return false;
    }
    if (m_id == -1) {
        const int id = AllocateId();
        // The id stays -1 when none is left, so the object is still a new definition and the file
        // is untouched.
        if (id == -2) {
            return false;
        }
        m_id = id;
    } else if (WmSectionKind(m_id, m_iniPath) == 2) {
        // No key of an earlier bitmap definition may survive.
        DeleteSection();
    }
    SaveCommon();
    WriteIniString(u"Text", m_text);
    WriteIniInt(u"Red", m_red);
    WriteIniInt(u"Blue", m_blue);
    WriteIniInt(u"Green", m_green);
    WriteIniInt(u"FontHeight", m_font.lfHeight);
    WriteIniInt(u"FontEscapement", m_font.lfEscapement);
    WriteIniInt(u"FontWeight", m_font.lfWeight);
    WriteIniInt(u"FontItalic", m_font.lfItalic);
    WriteIniInt(u"FontUnderline", m_font.lfUnderline);
    WriteIniInt(u"FontStrikeOut", m_font.lfStrikeOut);
    WriteIniInt(u"FontCharSet", m_font.lfCharSet);
    WriteIniString(u"FontFaceName", CXString(m_font.lfFaceName));
    WriteIniInt(u"DateTimeAutoUpdate", m_dateTimeAutoUpdate);
    WriteIniInt(u"TimeStampFormat", m_timeStampFormat);
    return true;
}

void CTxtWaterMark::WriteText(const std::string& text)
{
    WriteBytes(text.data(), text.size());
}

void CTxtWaterMark::WriteBytes(const void* data, std::size_t size)
{
    HANDLE output = m_output.Get();
    if (output == nullptr || output == INVALID_HANDLE_VALUE || size == 0) {
        return;
    }
    DWORD written = 0;
    WriteFile(output, data, static_cast<DWORD>(size), &written, nullptr);
}

WmPath WmReadPath(HDC dc)
{
    WmPath path;
    // With a size of 0 GetPath only reports the number of points; it gives -1 on failure, for
    // instance while the path is still open.
    const int count = GetPath(dc, nullptr, nullptr, 0);
    if (count <= 0) {
        return path;
    }
    path.points.resize(static_cast<std::size_t>(count));
    path.types.resize(static_cast<std::size_t>(count));
    if (GetPath(dc, path.points.data(), path.types.data(), count) != count) {
        // Both arrays are emptied together, so points and types have the same length in each
        // result.
        path.points.clear();
        path.types.clear();
    }
    return path;
}

// Replaces the DC's current path, so a caller that needs the old one must read it first.
// Flattening turns curves into line segments, which changes the count; a negative result means
// that GetPath failed.
int WmGlyphPointCount(HDC dc, int x, int y, char16_t character, bool flatten)
{
    BeginPath(dc);
    TextOutW(dc, x, y, &character, 1);
    EndPath(dc);
    if (flatten) {
        FlattenPath(dc);
    }
    return GetPath(dc, nullptr, nullptr, 0);
}
