// The driver of a printer DC whose document is the bytes a writer passes
// through (PASSTHROUGH escapes) and the texts it draws, between the markers
// a core driver writes for the printer's language, saved at EndDoc into the
// file StartDoc names. Tests and fuzz targets of the cover sheet read that
// file back; a test that also logs the calls derives and calls these.
#pragma once

#include <fstream>
#include <string>

#include "gdi/printerdcdriver.h"
#include "gdi/wingdi.h"
#include "win/extescape.h"
#include "win/unicodetext.h"

namespace tavik::test {

class PassThroughFileDriver : public IPrinterDcDriver, public IPrinterDcDevice {
public:
    // PostScript's markers when postScript, else PJL and PCL's.
    PassThroughFileDriver(HDC dc, bool postScript) : m_dc(dc), m_postScript(postScript)
    {
        RegisterPrinterDcDevice(dc, this);
    }
    ~PassThroughFileDriver() override { RegisterPrinterDcDevice(m_dc, nullptr); }
    PassThroughFileDriver(const PassThroughFileDriver&) = delete;
    PassThroughFileDriver& operator=(const PassThroughFileDriver&) = delete;

    int StartDoc(const DOCINFOW& info) override
    {
        m_output = info.lpszOutput != nullptr ? Utf16ToUtf8(info.lpszOutput) : std::string();
        m_bytes = m_postScript ? "%!PS-Adobe-3.0\r\n%%BeginProlog\r\n" : "\x1b%-12345X@PJL ENTER LANGUAGE=PCL\n";
        return 3;
    }
    bool StartPage() override { return true; }
    bool EndPage() override
    {
        m_bytes += m_postScript ? "showpage\r\n" : "\f";
        return true;
    }
    bool EndDoc() override
    {
        m_bytes += m_postScript ? "%%EOF\r\n" : "\x1b%-12345X@PJL EOJ\n\x1b%-12345X";
        std::ofstream(m_output, std::ios::binary | std::ios::trunc) << m_bytes;
        return true;
    }
    bool TextOut(int x, int y, const LOGFONTW&, const std::u16string& text) override
    {
        m_bytes += "\x1b*p" + std::to_string(x) + "x" + std::to_string(y) + "Y" + Utf16ToUtf8(text);
        return true;
    }
    int DrvEscape(ULONG escape, ULONG inputSize, const void* input, ULONG, void*) override
    {
        if (escape != PASSTHROUGH || inputSize < 2) {
            return 0;
        }
        m_bytes.append(static_cast<const char*>(input) + 2, inputSize - 2);
        return static_cast<int>(inputSize - 2);
    }

private:
    HDC m_dc;
    bool m_postScript;
    std::string m_output;
    std::string m_bytes;
};

}  // namespace tavik::test
