// The job stream's structure: header, prolog, setup, pages and trailer, with
// the injection points between them; and the document, page and escape
// steps of the core's own entry points.
#include <cmath>
#include <cstring>
#include <ctime>

#include "pscoredevice.h"
#include "pscoredriver.h"
#include "pscoremediafeatures.h"
#include "pscorepageorder.h"
#include "pscoreprolog.h"
#include "spooler/printjobs.h"
#include "spooler/predefinedforms.h"
#include "win/devmode.h"
#include "win/unicodetext.h"

namespace {

constexpr int kPsStreamDefaultResolution = 600;
constexpr std::size_t kPsStreamLongestDscText = 200;
// Letter, in tenths of a millimetre, for a DEVMODE that names no paper.
constexpr LONG kPsStreamLetterWidth = 2159;
constexpr LONG kPsStreamLetterLength = 2794;
constexpr std::size_t kPsStreamPredefinedForms = 118;

LONG PsStreamPoints(double tenthsOfMillimetre)
{
    return static_cast<LONG>(std::lround(tenthsOfMillimetre * 72.0 / 254.0));
}

// A text for a DSC comment: every control character a blank (so the
// comment stays one line and no text of the application becomes a
// comment or code of its own), UTF-8, and not longer than a comment line
// may be.
std::string PsStreamDscText(const std::u16string& text)
{
    std::u16string cleaned;
    for (const char16_t c : text) {
        if (c == u'\0') {
            break;
        }
        cleaned.push_back(c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0) || c == 0x2028 || c == 0x2029 ? u' ' : c);
        if (cleaned.size() == kPsStreamLongestDscText) {
            break;
        }
    }
    return Utf16ToUtf8(cleaned);
}

}  // namespace

void PsCoreDevice::PageGeometry(const std::vector<std::uint8_t>& devmode, LONG& widthPoints, LONG& heightPoints,
                                int& resolution)
{
    double width = kPsStreamLetterWidth;
    double length = kPsStreamLetterLength;
    resolution = kPsStreamDefaultResolution;
    if (IsDevmodeWithinBytes(devmode.data(), devmode.size())) {
        const auto* dm = reinterpret_cast<const DEVMODEW*>(devmode.data());
        if ((dm->dmFields & (DM_PAPERWIDTH | DM_PAPERLENGTH)) == (DM_PAPERWIDTH | DM_PAPERLENGTH) &&
            dm->dmPaperWidth > 0 && dm->dmPaperLength > 0) {
            width = dm->dmPaperWidth;
            length = dm->dmPaperLength;
        } else if ((dm->dmFields & DM_PAPERSIZE) != 0 && dm->dmPaperSize >= 1 &&
                   static_cast<std::size_t>(dm->dmPaperSize) <= kPsStreamPredefinedForms) {
            const PredefinedForm& form = GetPredefinedForms()[dm->dmPaperSize - 1];
            width = form.width / 100.0;
            length = form.length / 100.0;
        }
        if ((dm->dmFields & DM_PRINTQUALITY) != 0 && dm->dmPrintQuality >= 72 && dm->dmPrintQuality <= 2400) {
            resolution = dm->dmPrintQuality;
        }
    }
    widthPoints = PsStreamPoints(width);
    heightPoints = PsStreamPoints(length);
}

HRESULT PsCoreDevice::WriteToPlugin(const void* bytes, DWORD size, DWORD* written)
{
    if (m_holdTarget != nullptr) {
        // A page of a job sent back to front, held for the job's end.
        if (bytes != nullptr) {
            m_holdTarget->append(static_cast<const char*>(bytes), size);
        }
        if (written != nullptr) {
            *written = bytes != nullptr ? size : 0;
        }
        return S_OK;
    }
    DWORD done = 0;
    const HRESULT result =
        m_driver.Plugin().WritePrinter(&m_pdev->devobj, const_cast<void*>(bytes), size, written != nullptr ? written : &done);
    if (FAILED(result)) {
        m_writeFailed = true;
    }
    return result;
}

bool PsCoreDevice::Write(const std::string& text)
{
    if (text.empty()) {
        return true;
    }
    DWORD written = 0;
    return SUCCEEDED(WriteToPlugin(text.data(), static_cast<DWORD>(text.size()), &written));
}

void PsCoreDevice::Inject(DWORD point)
{
    DWORD result = 0;
    // What the plug-in writes there, and what its result says, is its own.
    m_driver.Plugin().Command(&m_pdev->devobj, point, nullptr, 0, &result);
    for (const Injection& injection : m_injections) {
        if (injection.point != point ||
            (point >= PSINJECT_PAGENUMBER && injection.page != 0 && injection.page != m_pageCount)) {
            continue;
        }
        Write(injection.bytes);
        if (injection.bytes.back() != '\n') {
            Write("\r\n");
        }
    }
}

std::string PsCoreDevice::PageDeviceRequests(bool withPageSize, bool withJobFeatures) const
{
    using PsCoreMediaFeatures::Dictionary;
    const int level = m_options.languageLevel;
    if (m_options.IsForNoDevice()) {
        // EPS and Archive ask the device nothing.
        return std::string();
    }
    LONG width = 0;
    LONG height = 0;
    int resolution = 0;
    PageGeometry(m_pdev->devmode, width, height, resolution);
    const PsCoreJobOptions page = PsCoreJobOptions::FromDevmode(m_pdev->devmode);
    std::string requests;
    if (withPageSize) {
        requests += "featurebegin{" +
                    Dictionary("/PageSize [" + std::to_string(width) + " " + std::to_string(height) +
                                   "] /ImagingBBox null",
                               level) +
                    " setpagedevice}featurecleanup\r\n";
        if (level == 1) {
            requests += PsCoreProlog::SheetCode(width, height);
        }
    }
    if (withJobFeatures || page.paperSource != m_options.paperSource) {
        requests += PsCoreMediaFeatures::InputSlotCode(m_printerName, page.paperSource, level);
    }
    if (withJobFeatures || page.mediaType != m_options.mediaType) {
        requests += PsCoreMediaFeatures::MediaTypeCode(m_printerName, page.mediaType, level);
    }
    if (!withJobFeatures) {
        return requests;
    }
    const auto* dm = reinterpret_cast<const DEVMODEW*>(m_pdev->devmode.data());
    if ((dm->dmFields & DM_COPIES) != 0 && dm->dmCopies > 1) {
        requests += "featurebegin{" + Dictionary("/NumCopies " + std::to_string(dm->dmCopies), level) +
                    " setpagedevice}featurecleanup\r\n";
        if ((dm->dmFields & DM_COLLATE) != 0) {
            requests += "featurebegin{" +
                        Dictionary(std::string("/Collate ") + (dm->dmCollate == 1 ? "true" : "false"), level) +
                        " setpagedevice}featurecleanup\r\n";
        }
    }
    if ((dm->dmFields & DM_DUPLEX) != 0 && (dm->dmDuplex == 2 || dm->dmDuplex == 3)) {
        requests += "featurebegin{" +
                    Dictionary(std::string("/Duplex true /Tumble ") + (dm->dmDuplex == 3 ? "true" : "false"), level) +
                    " setpagedevice}featurecleanup\r\n";
    }
    // Colour matched by the device: its colour rendering of the intent
    // (findcolorrendering is of level 3).
    static const char* const kIntents[] = {"Saturation", "Perceptual", "RelativeColorimetric", "AbsoluteColorimetric"};
    if (m_options.deviceRenderingIntent != 0 && level == 3) {
        requests += std::string("featurebegin{/") + kIntents[m_options.deviceRenderingIntent - 1] +
                    " findcolorrendering ! /ColorRendering findresource setcolorrendering}featurecleanup\r\n";
    }
    return requests;
}

bool PsCoreDevice::WriteJobHeader()
{
    m_headerWritten = true;
    LONG width = 0;
    LONG height = 0;
    int resolution = 0;
    PageGeometry(m_pdev->devmode, width, height, resolution);
    m_setupWidth = width;
    m_setupHeight = height;
    m_layout = PsCoreLayout::FromDevmode(m_pdev->devmode, width, height);
    m_options = PsCoreJobOptions::FromDevmode(m_pdev->devmode);
    const int level = m_options.languageLevel;
    const bool errorHandler = m_options.errorHandler && !m_options.IsForNoDevice();
    std::string user;
    if (m_jobId != 0) {
        DWORD needed = 0;
        GetJobW(m_printer, m_jobId, 1, nullptr, 0, &needed);
        std::vector<BYTE> record(needed);
        if (needed != 0 && GetJobW(m_printer, m_jobId, 1, record.data(), needed, &needed)) {
            user = PsStreamDscText(reinterpret_cast<const JOB_INFO_1W*>(record.data())->pUserName);
        }
    }
    char date[64] = {};
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%SZ", &utc);

    Inject(PSINJECT_BEGINSTREAM);
    Inject(PSINJECT_PSADOBE);
    std::string header = m_options.outputFormat == PsCoreJobOptions::FORMAT_EPS ? "%!PS-Adobe-3.0 EPSF-3.0\r\n"
                                                                                : "%!PS-Adobe-3.0\r\n";
    header += "%%Title: " + m_title + "\r\n%%Creator: PostScript core driver\r\n";
    header += std::string("%%CreationDate: ") + date + "\r\n";
    if (!user.empty()) {
        header += "%%For: " + user + "\r\n";
    }
    header += "%%BoundingBox: 0 0 " + std::to_string(width) + " " + std::to_string(height) + "\r\n";
    header += "%%DocumentSuppliedResources: " + PsCoreProlog::SuppliedResources(level, errorHandler);
    // The pages' order in the file: back to front by sheet is descending
    // only for one page a side on one side of the sheets.
    const char* order = "Ascend";
    if (m_options.backToFront) {
        order = m_layout.IsNup() || m_options.twoSided ? "Special" : "Descend";
    }
    header += "%%LanguageLevel: " + std::to_string(level) + "\r\n%%Orientation: " +
              (m_layout.StandsLandscape() ? "Landscape" : "Portrait") + "\r\n%%ViewingOrientation: " +
              m_layout.ViewingOrientation() + "\r\n%%Pages: (atend)\r\n%%PageOrder: " + order + "\r\n";
    Write(header);
    Inject(PSINJECT_COMMENTS);
    Write("%%EndComments\r\n%%BeginDefaults\r\n");
    Inject(PSINJECT_BEGINDEFAULTS);
    Inject(PSINJECT_ENDDEFAULTS);
    Write("%%EndDefaults\r\n%%BeginProlog\r\n");
    Inject(PSINJECT_BEGINPROLOG);
    if (errorHandler) {
        Write(PsCoreProlog::ErrorHandler());
    }
    Write(PsCoreProlog::ProcedureSets(level));
    Inject(PSINJECT_ENDPROLOG);
    // The setup opens the procedure set before the plug-in's setup code,
    // which calls its names (featurebegin and featurecleanup among them).
    Write("%%EndProlog\r\n%%BeginSetup\r\n" +
          PsCoreProlog::SetupOpening(resolution, m_layout.IsNup(), level, width, height));
    Inject(PSINJECT_BEGINSETUP);
    Write(PageDeviceRequests(true, true));
    Inject(PSINJECT_ENDSETUP);
    Write("%%EndSetup\r\n");
    // What the application passed through while no page had started.
    Write(m_heldCode);
    m_heldCode.clear();
    // From here on a job sent back to front holds its pages.
    m_holding = m_options.backToFront;
    return !m_writeFailed;
}

bool PsCoreDevice::WritePageSetup()
{
    const std::string number = std::to_string(m_pageCount);
    if (m_holding) {
        // The page's "%%Page:" line is written with the page, at the job's
        // end.
        m_heldPages.emplace_back();
        m_heldPages.back().number = m_pageCount;
        m_holdTarget = &m_heldPages.back().setup;
        Write("%%BeginPageSetup\r\n");
    } else {
        Write("%%Page: " + number + " " + number + "\r\n%%BeginPageSetup\r\n");
    }
    LONG width = 0;
    LONG height = 0;
    int resolution = 0;
    PageGeometry(m_pdev->devmode, width, height, resolution);
    // A DEVMODE of another paper, tray or media type since the setup
    // (ResetDC).
    Write(PageDeviceRequests(width != m_setupWidth || height != m_setupHeight, false));
    Inject(PSINJECT_BEGINPAGESETUP);
    if (m_holding) {
        // The layout's definition goes into the first page written.
        m_holdTarget = &m_heldPages.back().body;
    } else if (m_pageCount == 1) {
        // The first page defines the layout of several pages a sheet: after
        // the plug-in's set-up and whatever comes ahead of the first page,
        // either of which may redefine the N-up procedures.
        Write(m_layout.DefinitionCode());
    }
    // The page's own turn, scale, mirror and negative (a DEVMODE changed
    // since the setup sets its page) in the job's layout.
    const PsCoreLayout page = PsCoreLayout::FromDevmode(m_pdev->devmode, width, height);
    Write(page.PageStartCode(resolution, m_layout.IsNup(), PsCoreJobOptions::FromDevmode(m_pdev->devmode).negative));
    Inject(PSINJECT_ENDPAGESETUP);
    m_font.clear();
    m_colour.clear();
    m_trueType.StartPage();
    return Write("%%EndPageSetup\r\n") && !m_writeFailed;
}

bool PsCoreDevice::WritePageEnd()
{
    Inject(PSINJECT_SHOWPAGE);
    Write("LH\r\n%%PageTrailer\r\n");
    Inject(PSINJECT_PAGETRAILER);
    return !m_writeFailed;
}

bool PsCoreDevice::WriteHeldPages()
{
    m_holding = false;
    m_holdTarget = nullptr;
    const std::vector<PsCorePageOrderStep> steps = PsCoreBackToFrontOrder(
        static_cast<std::uint32_t>(m_heldPages.size()), m_layout.pagesPerSheet, m_options.twoSided);
    std::uint32_t ordinal = 0;
    bool defined = false;
    for (const PsCorePageOrderStep& step : steps) {
        switch (step.kind) {
        case PsCorePageOrderStep::KIND_PAGE: {
            const HeldPage& page = m_heldPages[step.page];
            const std::string label = std::to_string(page.number);
            Write("%%Page: " + label + " " + std::to_string(++ordinal) + "\r\n");
            Write(page.setup);
            if (!defined) {
                Write(m_layout.DefinitionCode());
                defined = true;
            }
            Write(page.body);
            break;
        }
        case PsCorePageOrderStep::KIND_END_SHEET:
            // The short sheet goes out as a sheet of its own.
            Write("finalpage\r\n");
            break;
        case PsCorePageOrderStep::KIND_BLANK_SIDE:
            // The back of the short sheet, so that the next front is a front.
            ++m_blankSides;
            Write("%%Page: blank " + std::to_string(++ordinal) +
                  "\r\n%%BeginPageSetup\r\n%%EndPageSetup\r\nshowpage\r\n%%PageTrailer\r\n");
            break;
        }
    }
    m_heldPages.clear();
    return !m_writeFailed;
}

bool PsCoreDevice::WriteTrailer()
{
    Write("%%Trailer\r\n");
    Inject(PSINJECT_TRAILER);
    Write(PsCoreProlog::TrailerClosing() + "%%Pages: " + std::to_string(m_layout.Sheets(m_pageCount) + m_blankSides) +
          "\r\n%%EOF\r\n");
    Inject(PSINJECT_EOF);
    Inject(PSINJECT_ENDSTREAM);
    return !m_writeFailed;
}

bool PsCoreDevice::CoreStartDoc(const std::u16string& documentName, DWORD jobId)
{
    if (m_docStarted) {
        return false;
    }
    m_docStarted = true;
    m_jobId = jobId;
    m_title = PsStreamDscText(documentName);
    m_pageCount = 0;
    m_headerWritten = false;
    m_inPage = false;
    m_writeFailed = false;
    m_heldCode.clear();
    m_holding = false;
    m_holdTarget = nullptr;
    m_heldPages.clear();
    m_blankSides = 0;
    return true;
}

bool PsCoreDevice::CoreStartPage()
{
    if (!m_docStarted || m_inPage) {
        return false;
    }
    if (!m_headerWritten && !WriteJobHeader()) {
        return false;
    }
    ++m_pageCount;
    m_inPage = true;
    return WritePageSetup();
}

bool PsCoreDevice::CoreSendPage()
{
    if (!m_inPage) {
        return false;
    }
    m_inPage = false;
    return WritePageEnd();
}

bool PsCoreDevice::CoreEndDoc()
{
    if (!m_docStarted) {
        return false;
    }
    if (m_inPage) {
        CoreSendPage();
    }
    if (!m_headerWritten) {
        WriteJobHeader();
    }
    if (m_holding) {
        WriteHeldPages();
    }
    const bool written = WriteTrailer();
    m_docStarted = false;
    m_injections.clear();
    return written;
}

bool PsCoreDevice::StoreInjection(const void* input, ULONG inputSize)
{
    PSINJECTDATA record{};
    if (input == nullptr || inputSize < sizeof record) {
        return false;
    }
    std::memcpy(&record, input, sizeof record);
    // In 64 bits: a record's size near 4 GiB never wraps into a short one.
    if (record.DataBytes == 0 || std::uint64_t{record.DataBytes} + sizeof record > inputSize) {
        return false;
    }
    static constexpr DWORD kPoints[] = {PSINJECT_BEGINSTREAM, PSINJECT_PSADOBE, PSINJECT_COMMENTS,
                                        PSINJECT_BEGINDEFAULTS, PSINJECT_ENDDEFAULTS, PSINJECT_BEGINPROLOG,
                                        PSINJECT_ENDPROLOG, PSINJECT_BEGINSETUP, PSINJECT_ENDSETUP,
                                        PSINJECT_BEGINPAGESETUP, PSINJECT_ENDPAGESETUP, PSINJECT_SHOWPAGE,
                                        PSINJECT_PAGETRAILER, PSINJECT_TRAILER, PSINJECT_EOF, PSINJECT_ENDSTREAM};
    bool known = false;
    for (const DWORD point : kPoints) {
        known = known || point == record.InjectionPoint;
    }
    if (!known) {
        return false;
    }
    Injection injection;
    injection.point = record.InjectionPoint;
    injection.page = record.PageNumber;
    injection.bytes.assign(static_cast<const char*>(input) + sizeof record, record.DataBytes);
    m_injections.push_back(std::move(injection));
    return true;
}

ULONG PsCoreDevice::CoreEscape(ULONG escape, ULONG inputSize, const void* input, ULONG outputSize, void* output)
{
    switch (escape) {
    case QUERYESCSUPPORT: {
        if (input == nullptr || inputSize < 4) {
            return 0;
        }
        ULONG asked = 0;
        std::memcpy(&asked, input, sizeof asked);
        return asked == QUERYESCSUPPORT || asked == PASSTHROUGH || asked == POSTSCRIPT_DATA ||
                       asked == POSTSCRIPT_PASSTHROUGH || asked == POSTSCRIPT_INJECTION || asked == GETTECHNOLOGY
                   ? 1
                   : 0;
    }
    case PASSTHROUGH:
    case POSTSCRIPT_DATA:
    case POSTSCRIPT_PASSTHROUGH: {
        // A 16-bit count, then the bytes; they go where the stream stands,
        // after the job's setup.
        WORD count = 0;
        if (input == nullptr || inputSize < 2 || !m_docStarted) {
            return static_cast<ULONG>(-1);
        }
        std::memcpy(&count, input, sizeof count);
        if (std::uint32_t{count} + 2 > inputSize) {
            return static_cast<ULONG>(-1);
        }
        const char* bytes = static_cast<const char*>(input) + 2;
        if (!m_headerWritten) {
            // Held for the first page's start (pscoredevice.h).
            m_heldCode.append(bytes, count);
            return count;
        }
        DWORD written = 0;
        if (count != 0 && FAILED(WriteToPlugin(bytes, count, &written))) {
            return static_cast<ULONG>(-1);
        }
        return count;
    }
    case GETTECHNOLOGY: {
        static const char kTechnology[] = "PostScript";
        if (output == nullptr || outputSize < sizeof kTechnology) {
            return static_cast<ULONG>(-1);
        }
        std::memcpy(output, kTechnology, sizeof kTechnology);
        return 1;
    }
    case POSTSCRIPT_INJECTION:
        return StoreInjection(input, inputSize) ? 1 : static_cast<ULONG>(-1);
    default:
        return 0;
    }
}
