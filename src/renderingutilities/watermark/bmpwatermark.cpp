#include "renderingutilities/watermark/bmpwatermark.h"

#include "renderingutilities/watermark/watermarkfile.h"
#include "toolbelt/printdriver.h"

namespace {

// The driver capability bit of a colour printer.
constexpr std::uint64_t kBmpColorCapability = 0x800;

}  // namespace

CBmpWaterMark::CBmpWaterMark(const CXString& iniPath, void* printer)
{
    m_iniPath = iniPath;
    m_printer = printer;
}

int CBmpWaterMark::Init(int id, bool color)
{
    m_kind = 2;
    m_id = id;
    ApplyDefaultPaper();
    if (id == -1) {
        m_xOffset = 0;
        m_yOffset = 0;
        m_density = 100;
        m_scale = 100;
    } else if (id != -2 && !(!m_iniPath.IsEmpty() && WmSectionKind(id, m_iniPath) == 1)) {
        LoadCommon();
        // A definition without a scale is printed at its own size, not at
        // size 0.
        m_scale = ReadIniString(u"Scale") == CXString(kWmNotFound) ? 100 : ReadIniInt(u"Scale");
        m_bmpFile = ReadIniString(u"BmpFile");
    }
    m_colorCapable = 0;
    if (color && m_printer != nullptr && m_printer != INVALID_HANDLE_VALUE) {
        m_colorCapable = (PrintDriver::GetDriverCapability(m_printer, 0x1800) & kBmpColorCapability) != 0 ? 1 : 0;
    }
    return 1;
}

bool CBmpWaterMark::Save()
{
    if (m_id == -2) {
        return false;
    }
    if (m_id == -1) {
        m_id = AllocateId();
        if (m_id == -2) {
            return false;
        }
    } else if (WmSectionKind(m_id, m_iniPath) == 1) {
        DeleteSection();
    }
    SaveCommon();
    WriteIniInt(u"Scale", m_scale);
    WriteIniString(u"BmpFile", m_bmpFile);
    return true;
}

int CBmpWaterMark::GetScale()
{
    if (m_scale < 1) {
        m_scale = 1;
    } else if (m_scale > 1000) {
        m_scale = 1000;
    }
    return m_scale;
}

int CBmpWaterMark::DrawForPrint(HDC, DWORD, int, int, int, int, HANDLE output, int, SIZE, const ByteBuffer&,
                                const ByteBuffer&, int)
{
    m_output.Reset(output);
    return 0;
}

int CBmpWaterMark::DrawForScreen(HDC, DWORD, int, int, int, int, HANDLE)
{
    return 0;
}
