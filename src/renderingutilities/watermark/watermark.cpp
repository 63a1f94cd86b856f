/*
 * Stores a watermark definition as one section of an ini file and fits its offsets to other page
 * sizes. The section is named from m_id, so m_id and m_iniPath must be set before anything is
 * loaded, saved or deleted. Loading narrows values to the width of their fields, and saving writes
 * them back under the same keys. The free functions work on plain numbers and touch no definition.
 */
#include "renderingutilities/watermark/watermark.h"

#include "renderingutilities/watermark/watermarkfile.h"
#include "toolbelt/operatingsystem.h"
#include "win/muldiv.h"

CWaterMark::CWaterMark() = default;

int CWaterMark::Reset(int id)
{
    m_id = id;
    m_paperId = 1;
    m_paperWidth = kWmLetterWidth;
    m_paperHeight = kWmLetterHeight;
    m_portrait = 1;
    // Other ids keep their offsets and density, and the name stays in every case.
    if (id == -1) {
        m_xOffset = 0;
        m_yOffset = 0;
        m_density = 100;
    }
    m_printer = nullptr;
    m_kind = 0;
    m_version = 0;
    return 0;
}

int CWaterMark::ReadIniInt(const CXString& key) const
{
    return WmReadInt(m_iniPath, WmSectionName(m_id), key);
}

CXString CWaterMark::ReadIniString(const CXString& key) const
{
    return WmReadString(m_iniPath, WmSectionName(m_id), key);
}

void CWaterMark::WriteIniInt(const CXString& key, int value) const
{
    WmWrite(m_iniPath, WmSectionName(m_id), key, CXString::FromUtf8(std::to_string(value)));
}

void CWaterMark::WriteIniString(const CXString& key, const CXString& text) const
{
    WmWrite(m_iniPath, WmSectionName(m_id), key, text);
}

void CWaterMark::DeleteSection() const
{
    WmDeleteSection(m_iniPath, WmSectionName(m_id));
}

int CWaterMark::AllocateId() const
{
    // A stored 0 counts as no id given out yet, so the first id is 1 and the last 65535. The
    // counter moves on at once, whether or not a definition is then saved under the id.
    int next = WmReadInt(m_iniPath, u"General", u"NextID");
    if (next == 0) {
        next = 1;
    }
    if (next >= 65536) {
        return -2;
    }
    WmWrite(m_iniPath, u"General", u"Version", u"1");
    WmWrite(m_iniPath, u"General", u"NextID", CXString::FromUtf8(std::to_string(next + 1)));
    return next;
}

void CWaterMark::LoadCommon()
{
    // Narrowing to 16 bits restores the sign: a stored 65486 loads as -50, just as -50 does.
    m_xOffset = static_cast<std::int16_t>(ReadIniInt(u"XOffset"));
    m_yOffset = static_cast<std::int16_t>(ReadIniInt(u"YOffset"));
    m_name = ReadIniString(u"Name").Left(255);
    m_density = static_cast<std::uint8_t>(ReadIniInt(u"Density"));
    m_paperId = static_cast<std::uint8_t>(ReadIniInt(u"PaperID"));
    m_paperWidth = ReadIniInt(u"PaperX_in10thMm");
    m_paperHeight = ReadIniInt(u"PaperY_in10thMm");
    m_portrait = ReadIniInt(u"Portrait");
    m_version = static_cast<std::uint16_t>(ReadIniInt(u"Version"));
}

void CWaterMark::SaveCommon() const
{
    WriteIniInt(u"XOffset", m_xOffset);
    WriteIniInt(u"YOffset", m_yOffset);
    WriteIniString(u"Name", m_name);
    WriteIniInt(u"Density", m_density);
    WriteIniInt(u"PaperID", static_cast<std::uint8_t>(m_paperId));
    WriteIniInt(u"PaperX_in10thMm", m_paperWidth);
    WriteIniInt(u"PaperY_in10thMm", m_paperHeight);
    WriteIniInt(u"Portrait", m_portrait);
    // Writes the format number 4 whatever was loaded; the drawing functions refuse anything
    // higher.
    WriteIniInt(u"Version", 4);
}

COLORREF WmDensityColor(BYTE red, BYTE green, BYTE blue, BYTE density)
{
    const auto lighten = [density](BYTE c) {
        // Density 100 keeps the channel and 0 gives white; black at 30 becomes 255 - 76.5, cut to
        // 178.
        return static_cast<BYTE>(static_cast<int>(255 - (255 - c) * density / 100.0));
    };
    return RGB(lighten(red), lighten(green), lighten(blue));
}

namespace {

// Half of a length in tenths of a millimetre, in hundredths of an inch,
// cut to whole tens and then to whole millimetres.
int WmQuantisedHalf(int length)
{
    // A Letter width of 2159 gives 425, cut to 420, then 106 whole millimetres, and returns 417.
    int h = MulDiv(length / 2, 100, 254);
    h = h / 10 * 10;
    const int millimetres = static_cast<int>(static_cast<float>(h) * 0.254);
    return static_cast<int>(millimetres / 0.254);
}

}  // namespace

void ScaleWmOffsets(int width, int height, int pageWidth, int pageHeight, int xCorrection, int yCorrection, int* x,
                    int* y)
{
    if (x == nullptr || y == nullptr) {
        return;
    }
    // The offset first becomes a percentage of the definition's half page: 100 on Letter width is
    // 24 percent of 417, and on a 2970 wide page 24 percent of 578 is 139.
    const int qw = WmQuantisedHalf(width);
    const int qh = WmQuantisedHalf(height);
    *x = qw == 0 ? 0 : MulDiv(*x, 100, qw);
    *y = qh == 0 ? 0 : MulDiv(*y, 100, qh);
    *x = MulDiv(WmQuantisedHalf(pageWidth) - xCorrection, *x, 100);
    *y = MulDiv(WmQuantisedHalf(pageHeight) - yCorrection, *y, 100);
}

void CWaterMark::ApplyDefaultPaper()
{
    const bool english = OperatingSystem::UseEnglishPaperSizes();
    m_paperId = english ? 1 : 9;
    m_paperWidth = english ? kWmLetterWidth : 2100;
    m_paperHeight = english ? kWmLetterHeight : 2970;
    m_portrait = 1;
}
