// The user's watermark file, which any program of the user may have written
// or damaged: the input is the file. Every definition enumeration finds is
// read, and drawn for PostScript on a printer DC, with all the exports that
// read single keys; nothing may crash, loop without end or read out of
// bounds.
#include <cstddef>
#include <cstdint>

#include "fuzzsupport.h"
#include "renderingutilities/watermark/txtwatermark.h"
#include "renderingutilities/watermark/watermarkdraw.h"
#include "renderingutilities/watermark/watermarkstore.h"
#include "win/fileattributes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = std::string(std::getenv("TAVIK_ROOT")) + "/TvkWmV5.ini";
    SetFileAttributesW(CXString::FromUtf8(path).c_str(), 0);
    const CXString ini = fuzzsupport::InputAsFile("TvkWmV5.ini", data, size);
    DEVMODEW devmode{};
    devmode.dmSize = sizeof(DEVMODEW);
    devmode.dmPaperSize = 1;
    devmode.dmPrintQuality = 300;
    devmode.dmYResolution = 300;
    devmode.dmColor = 2;
    HDC dc = CreateDCW(nullptr, nullptr, nullptr, &devmode);
    ByteBuffer none;
    int id = 0;
    // Ids only grow, and at most 16 definitions are drawn.
    for (int found = 0; found < 16; ++found) {
        WCHAR name[1024] = {};
        int next = 0;
        if (xWmFindWatermark(ini.c_str(), id, name, 1024, &next) != 1 || next <= id) {
            break;
        }
        id = next;
        xWmGetType(ini.c_str(), id);
        xWmGetStrFromIni(u"Text", id, ini);
        xWmGetIntFromIni(u"FontHeight", id, ini);
        CTxtWaterMark watermark(id, ini, nullptr);
        watermark.GetFont();
        for (unsigned long flags : {0x904ul, 0x944ul, 0x4004ul}) {
            xWmDraw(nullptr, dc, id, flags, FILETIME{}, &devmode, 100, ini.c_str(), nullptr, 0x200, SIZE{}, none,
                    none, 0);
        }
        xWmDraw(nullptr, dc, id, 0x100, FILETIME{}, &devmode, 100, ini.c_str(), nullptr, 0x80, SIZE{}, none, none, 0);
        xWmDraw(nullptr, dc, id, 0x100, FILETIME{}, &devmode, 100, ini.c_str(), nullptr, 0x40, SIZE{}, none, none, 0);
    }
    xWmGetMacroId(ini.c_str());
    DeleteDC(dc);
    return 0;
}
