// What the watermark tests share: a watermark file of the test's own state
// folder, written from text, and the printer DC of a 600-dpi Letter page.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "gdi/wingdi.h"
#include "tavik/testsupport.h"
#include "toolbelt/cxstring.h"
#include "win/fileattributes.h"

namespace wmtesting {

class WatermarkFileTest : public tavik::test::StateRootTest {
protected:
    WatermarkFileTest() : m_path(m_root + "/TvkWmV5.ini"), m_ini(CXString::FromUtf8(m_path)) {}

    void WriteIni(const std::string& text)
    {
        SetFileAttributesW(m_ini.c_str(), 0);
        std::ofstream(m_path, std::ios::binary | std::ios::trunc) << text;
    }
    std::string ReadIni() const
    {
        std::ifstream in(m_path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const WCHAR* Ini() const { return m_ini.c_str(); }

    const std::string m_path;
    const CXString m_ini;
};

inline DEVMODEW Letter600(short color = 1)
{
    DEVMODEW devmode{};
    devmode.dmSize = sizeof(DEVMODEW);
    devmode.dmPaperSize = 1;
    devmode.dmOrientation = 1;
    devmode.dmScale = 100;
    devmode.dmPrintQuality = 600;
    devmode.dmYResolution = 600;
    devmode.dmColor = color;
    return devmode;
}

// A text definition like the defaults in section id.
inline std::string TextSection(int id, const std::string& text, const std::string& extra = "", int density = 25)
{
    return "[" + std::to_string(id) + "]\nName=" + text + "\nText=" + text +
           "\nRed=128\nGreen=128\nBlue=128\nDensity=" + std::to_string(density) + "\nPaperID=1\nPaperX_in10thMm=2159\nPaperY_in10thMm=2794\n"
           "Portrait=1\nVersion=4\nFontHeight=72\nFontEscapement=450\nFontFaceName=Arial\n" +
           extra;
}

}  // namespace wmtesting
