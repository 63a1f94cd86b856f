// One device context of the core PostScript driver (PsCoreDriver): the
// core's record of it (DEVOBJ, with the plug-in's PDEV), the page it draws
// on, and the job stream it writes.
//
// The application side (tavik-host print, the tests) plays the print
// system's calls on it: StartDoc to EndDoc with their pages, text, images,
// escapes and a new DEVMODE; each becomes the DDI call of its index, to the
// plug-in's hook where the plug-in hooks it and to the core's own entry
// point otherwise (the hooks call the core's entry point in their turn).
// StartDoc and EndDoc start and end the spooler's job of the printer, the
// page calls mark its pages. While the device has a DC, ExtEscape on that
// DC reaches the DrvEscape of the device.
//
// The stream is DSC 3.0: header comments, defaults, prolog (the error
// handler when the DEVMODE asks for it, then the procedure sets of
// pscoreprolog.h, of the job's language level), setup (the DEVMODE's page
// size, tray and media type (pscoremediafeatures.h), copies and sides),
// pages (the first defining the layout of several pages a sheet), trailer.
// What else the DEVMODE asks of the core (pscorejoboptions.h) is written
// where it belongs: "%%LanguageLevel:" and the level's code, the EPS
// header, no device requests for EPS and Archive; a page whose DEVMODE
// (after ResetDC) names another paper, tray or media type asks for them in
// its set-up. The
// pages are laid on the sheets as pscorelayout.h says: the page the
// application draws on (the device context's size, landscape for a
// landscape DEVMODE) is turned on the sheet as its orientation asks, takes
// its cell of a sheet of several, and is scaled and mirrored as the DEVMODE
// asks; "%%Orientation:" tells how the
// sheet stands, the trailer's "%%Pages:" counts the sheets' sides. Every
// "%%Page:" is a page of the application, but for the blank back a job
// sent back to front may need.
//
// A job whose DEVMODE asks for its pages back to front (pscorepageorder.h)
// holds every page from its "%%BeginPageSetup" on, with whatever the
// plug-in and the application write up to the next page's start (the
// plug-in's page injections and its hooks' bytes, pass-through code), and
// writes them at the end of the document, before the trailer, in the
// order's sequence: each with its "%%Page:" line (the application's page
// number as the label, the ordinals counting up through the file), the
// layout's definition in the first page written, "finalpage" after the
// last page of a short sheet, a blank page ("%%Page: blank N", a showpage)
// for a missing back; "%%PageOrder:" says Descend for one page a side on
// one side, Special otherwise. So the plug-in's WritePrinter, and its
// spooling, imposition or encryption behind it, sees the bytes in their
// final order. The job's header and setup go out as usual at the first
// page's start. The plug-in's Command is called at the injection
// points in this order: PSINJECT_BEGINSTREAM, PSINJECT_PSADOBE (both ahead
// of "%!PS-Adobe-3.0"), PSINJECT_COMMENTS (ahead of "%%EndComments"),
// PSINJECT_BEGINDEFAULTS, PSINJECT_ENDDEFAULTS, PSINJECT_BEGINPROLOG,
// PSINJECT_ENDPROLOG, PSINJECT_BEGINSETUP, PSINJECT_ENDSETUP (after the
// opening and ahead of the closing comment of their section); per page
// PSINJECT_BEGINPAGESETUP, PSINJECT_ENDPAGESETUP, PSINJECT_SHOWPAGE (ahead
// of the page's end), PSINJECT_PAGETRAILER (after "%%PageTrailer"); then
// PSINJECT_TRAILER (after "%%Trailer"), PSINJECT_EOF (after "%%EOF") and
// PSINJECT_ENDSTREAM. Code the application passes through before its first
// page goes after the setup as any other, but is written only when that
// page starts (or the document ends): a job's first bytes are then always
// those of its first page's start, when the plug-in has read the page's
// settings (a booklet is spooled whole from its first byte on, to be
// imposed at its end). The application's own injections (POSTSCRIPT_INJECTION)
// follow the plug-in's at the same point: document points once, page
// points on the page they name (0: every page). Every byte, the plug-in's
// DrvWriteSpoolBuf included, goes through the plug-in's WritePrinter.
//
// Texts from the application (the document name, the user name) reach the
// DSC comments with every control character made a blank, at most 200
// characters, non-ASCII characters in UTF-8.
//
// The core keeps no EMF journal: it plays every call at once, whether or
// not the plug-in's DEVINFO asks for journaling (IsJournaling tells which).
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "pscorejoboptions.h"
#include "pscorelayout.h"
#include "pscoretruetype.h"
#include "win/extescape.h"
#include "win/printoem.h"

class PsCoreDriver;

// The core's own 18 DDI entry points (pscoreddi.cpp), as it hands them to
// the plug-in's EnablePDEV.
DRVENABLEDATA PsCoreDdiTable();

class PsCoreDevice final : public IPrinterDcDevice {
public:
    ~PsCoreDevice();
    PsCoreDevice(const PsCoreDevice&) = delete;
    PsCoreDevice& operator=(const PsCoreDevice&) = delete;

    // ---- The application's calls ----
    // Starts the printer's spooler job, then DrvStartDoc with its id; the
    // job id, 0 when the spooler or the driver refused (no job is left).
    DWORD StartDoc(const std::u16string& documentName);
    // DrvStartDoc of a document without a spooler job (job id 0), as for a
    // document the print system starts again.
    bool StartDocWithoutJob(const std::u16string& documentName);
    bool StartPage();
    bool EndPage();
    // DrvEndDoc, then the end of the spooler job.
    bool EndDoc();
    // Text on the base line at (x, y) in device pixels, in the driver's
    // font at the size in points, in a colour 0x00BBGGRR.
    bool TextOut(LONG x, LONG y, const std::u16string& text, ULONG points, ULONG colour);
    // The source's area onto the destination rectangle (DrvStretchBlt).
    bool StretchBlt(SURFOBJ& source, const RECTL& destination, const RECTL& sourceArea);
    // The context takes a new DEVMODE, also within a job: a new PDEV is
    // enabled for it and handed the job (ResetPDEV), the old one disabled.
    bool ResetDC(const std::vector<std::uint8_t>& devmode, std::string& error);
    // The escape through the DDI table.
    int DrvEscape(ULONG escape, ULONG inputSize, const void* input, ULONG outputSize, void* output) override;

    // ---- What the tests look at ----
    // The DDI entry point of an index: the plug-in's hook or the core's own;
    // null for an index of neither.
    PFN Function(ULONG index) const;
    SURFOBJ& Surface() { return m_surface; }
    DEVOBJ& Devobj();
    const DEVINFO& DevInfo() const;
    const GDIINFO& GdiInfo() const;
    // The DEVMODE of the current PDEV (as merged).
    const std::vector<std::uint8_t>& Devmode() const;
    bool IsJournaling() const;
    // The printable area in micrometres after GetPDEVAdjustment.
    const RECTL& PrintableArea() const;
    bool UsesTrueColor() const;
    DWORD JobId() const { return m_jobId; }

    // ---- The core's own entry points write through these (pscoreddi.cpp) ----
    static PsCoreDevice* FromSurface(const SURFOBJ* surface);
    static PsCoreDevice* FromDevobj(const DEVOBJ* devobj);
    // Through the plug-in's WritePrinter.
    HRESULT WriteToPlugin(const void* bytes, DWORD size, DWORD* written);
    bool Write(const std::string& text);
    bool CoreStartDoc(const std::u16string& documentName, DWORD jobId);
    bool CoreStartPage();
    bool CoreSendPage();
    bool CoreEndDoc();
    ULONG CoreEscape(ULONG escape, ULONG inputSize, const void* input, ULONG outputSize, void* output);
    // Page drawing; false when there is no page or the stream refused it.
    bool DrawText(const STROBJ& text, const FONTOBJ* font, const POINTL& origin, ULONG colour);
    bool DrawImage(const SURFOBJ& source, const RECTL& sourceArea, const RECTL& destination, const XLATEOBJ* xlate,
                   const BRUSHOBJ* maskBrush);
    bool FillRectangle(const RECTL& area, ULONG colour);
    bool DrawPath(const PATHOBJ& path, const BRUSHOBJ* stroke, const LINEATTRS* line, const BRUSHOBJ* fill);

private:
    friend class PsCoreDriver;
    // The core's record of one PDEV: the DEVOBJ the plug-in is handed and
    // what it describes.
    struct Pdev {
        DEVOBJ devobj{};
        std::vector<std::uint8_t> devmode;
        GDIINFO gdiInfo{};
        DEVINFO devInfo{};
        RECTL printableArea{};
        bool trueColor = true;
        bool enabled = false;
    };
    // What the application injects: at a point, on a page (0: every page).
    struct Injection {
        DWORD point = 0;
        WORD page = 0;
        std::string bytes;
    };

    PsCoreDevice(PsCoreDriver& driver, HANDLE printer, HDC dc);
    bool EnablePdev(std::unique_ptr<Pdev>& pdev, const std::vector<std::uint8_t>& devmode, std::string& error);
    void DisablePdev(Pdev& pdev);
    // The page surface the DDI calls are made on, for the current PDEV.
    void PrepareSurface();

    // The stream's parts (pscorestream.cpp).
    void Inject(DWORD point);
    bool WriteJobHeader();
    bool WritePageSetup();
    bool WritePageEnd();
    // The pages of a job sent back to front, in their order
    // (pscorepageorder.h), at the job's end.
    bool WriteHeldPages();
    bool WriteTrailer();
    // The page's size in whole points and its resolution, from a DEVMODE.
    static void PageGeometry(const std::vector<std::uint8_t>& devmode, LONG& widthPoints, LONG& heightPoints,
                             int& resolution);
    std::string PageDeviceRequests(bool withPageSize, bool withJobFeatures) const;
    bool StoreInjection(const void* input, ULONG inputSize);

    PsCoreDriver& m_driver;
    HANDLE m_printer;
    HDC m_dc;
    std::u16string m_printerName;
    std::unique_ptr<Pdev> m_pdev;
    SURFOBJ m_surface{};
    // The job.
    DWORD m_jobId = 0;
    bool m_docStarted = false;
    bool m_spoolerJob = false;
    bool m_headerWritten = false;
    bool m_inPage = false;
    bool m_writeFailed = false;
    std::uint32_t m_pageCount = 0;
    std::string m_title;
    LONG m_setupWidth = 0;
    LONG m_setupHeight = 0;
    // How the job's pages are laid out, and what else its DEVMODE asks, as
    // its setup defined it.
    PsCoreLayout m_layout;
    PsCoreJobOptions m_options;
    // A page held for a job sent back to front: its set-up up to the
    // plug-in's page set-up code, and the rest of it up to the next page.
    struct HeldPage {
        std::uint32_t number = 0;
        std::string setup;
        std::string body;
    };
    bool m_holding = false;
    // Where the stream's bytes go while the job's pages are held; null:
    // through the plug-in's WritePrinter.
    std::string* m_holdTarget = nullptr;
    std::deque<HeldPage> m_heldPages;
    std::uint32_t m_blankSides = 0;
    // What the application passed through before the job's header.
    std::string m_heldCode;
    std::string m_font;
    std::string m_colour;
    // The TrueType face sent in the stream, when the DEVMODE downloads it.
    PsCoreTrueType m_trueType;
    std::vector<Injection> m_injections;
};
