#include "renderingutilities/watermark/bmpwatermark.h"

CBmpWaterMark::CBmpWaterMark(const CXString& iniPath, void* printer)
{
    m_kind = 2;
    m_iniPath = iniPath;
    m_printer = printer;
}

int CBmpWaterMark::Init(int id, bool color)
{
    m_id = id;
    m_color = color;
    return 1;
}

int CBmpWaterMark::DrawForPrint(HDC, DWORD, int, int, int, int, HANDLE, int, SIZE, const ByteBuffer&,
                                const ByteBuffer&, int)
{
    return 0;
}

int CBmpWaterMark::DrawForScreen(HDC, DWORD, int, int, int, int, HANDLE)
{
    return 0;
}
