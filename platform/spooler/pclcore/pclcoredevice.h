// The least core drivers of the PCL families behind a printer DC: each
// document is a spooler job of the printer (StartDocPrinterW, WritePrinter,
// EndDocPrinter), written when it ends.
//
// PCL 5 (0x80): "\x1b%-12345X@PJL ENTER LANGUAGE=PCL\n", each text run as
// "\x1b*p<x>x<y>Y" (its base line's start, device units) and its ISO-8859-1
// bytes (other characters as '?'), a form feed per page, and
// "\x1b%-12345X@PJL EOJ\n\x1b%-12345X". In either language a run's control
// characters are dropped (a run of nothing else is not written): the text
// is the user's, and only the driver writes commands.
//
// PCL XL (0x40), little-endian: the binding line ") HP-PCL XL;2;0\r\n",
// BeginSession (inches, the resolution per inch, no error report),
// "ubyte 0 SourceType ubyte 0 DataOrg OpenDataSource"; per page BeginPage
// (portrait, the page's size in points as a custom size), each run as
// SetFont (the face "Arial", the run's height), SetCursor and Text;
// EndPage; then CloseDataSource, EndSession and the universal exit.
#pragma once

#include <cstdint>
#include <string>

#include "gdi/printerdcdriver.h"
#include "win/windows.h"

class PclCoreDevice final : public IPrinterDcDriver {
public:
    enum class Language { Pcl5, PclXl };

    // The printer (an open handle, kept open by the caller) and the page
    // the DC has (device units at the resolution).
    PclCoreDevice(HANDLE printer, Language language, int resolution, int pageWidth, int pageHeight);
    ~PclCoreDevice() override;
    PclCoreDevice(const PclCoreDevice&) = delete;
    PclCoreDevice& operator=(const PclCoreDevice&) = delete;

    int StartDoc(const DOCINFOW& info) override;
    bool StartPage() override;
    bool EndPage() override;
    bool EndDoc() override;
    bool TextOut(int x, int y, const LOGFONTW& font, const std::u16string& text) override;

    DWORD JobId() const { return m_jobId; }
    // The stream of the document under way (tests).
    const std::string& Stream() const { return m_stream; }

private:
    HANDLE m_printer;
    Language m_language;
    int m_resolution;
    int m_pageWidth;
    int m_pageHeight;
    DWORD m_jobId = 0;
    bool m_inPage = false;
    std::string m_stream;
};
