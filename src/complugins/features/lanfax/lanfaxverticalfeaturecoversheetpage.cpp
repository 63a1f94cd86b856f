// The fax cover-sheet page: a one-page document printed through a second
// DC on the job's printer into a temporary file, so that the printer's own
// driver speaks its language; the page body is then cut out of the file
// and joined with the cover-sheet watermark's parts. On PostScript
// printers the page is written as path operators through pass-through
// escapes; on PCL printers it is drawn as GDI text. Both outputs share
// one layout (lanfaxverticalfeaturecoversheetlayout.cpp).
//
// The PostScript page takes the size the GDI output rounds to (A4 at
// 600 dpi: 4962 by 7014), so that its top is the sheet's top; and each
// character's path takes exactly its own points (a curve three), so that
// the figures of one character fill together and its counters stay open.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "complugins/devmode/virtualizedpdevjobdatamgr.h"
#include "complugins/devmode/xdevmode.h"
#include "complugins/featureservices/applicationfeatureservices.h"
#include "complugins/featureservices/msfeaturemanager.h"
#include "complugins/features/lanfax/lanfaxverticalfeature.h"
#include "complugins/features/pclhalftone.h"
#include "complugins/workflow/workflowobject.h"
#include "datamodel/attributes/pagesize.h"
#include "datamodel/tables/valueenums.h"
#include "gdi/wingdi.h"
#include "renderingutilities/watermark/pdlmacro.h"
#include "renderingutilities/watermark/watermarkstore.h"
#include "spooler/printerhandle.h"
#include "toolbelt/cextescape.h"
#include "toolbelt/dimension.h"
#include "toolbelt/tavikexception.h"
#include "win/extescape.h"
#include "win/muldiv.h"

using namespace DataModelValues;

namespace {

// The capability bits are tested in this order where the page's language is chosen: PostScript
// first, then PCL, then PCL XL. A driver with several bits set is therefore handled by the first
// that matches.
constexpr std::uint64_t kCoverPostScript = 0x200;
constexpr std::uint64_t kCoverPcl = 0x80;
constexpr std::uint64_t kCoverPclXl = 0x40;
// DMPAPER_USER: the paper is the DEVMODE's width and length.
constexpr SHORT kCoverPaperUser = 256;
// The largest paper side of a DEVMODE's dmPaperWidth and dmPaperLength, in
// tenths of a millimetre.
constexpr std::int32_t kCoverLargestPaper = 32767;
// Job-data item 11 marks the cover-sheet document's own DC.
constexpr std::uint32_t kCoverItemOwnJob = 11;
constexpr std::int32_t kCoverOwnJobCoverSheet = 2;
// The escape that hands a PCL printer's renderer the watermark.
constexpr ULONG kCoverWatermarkEscape = 0xF4357504;
// The values m_veWatermarkKind takes from the watermark's type. ExtractCoverSheetPdl compares
// against the text kind to decide the order of a background watermark's parts.
constexpr std::int32_t kCoverWatermarkBitmap = 7201;
constexpr std::int32_t kCoverWatermarkText = 7202;
constexpr const char* kCoverSource = "complugins/features/lanfax/lanfaxverticalfeaturecoversheetpage";

// Short names for the path operators that DrawTextAsPostScriptPath writes. `,` is defined as
// `load`, so `/xV/div , d` binds xV to the div operator itself, and `72 600 xV` leaves 0.12. The
// gsave here is paired with the grestore in kCoverEnding; neither can be dropped alone.
constexpr char kCoverPrologue[] =
    "%%Begin LanFax Coversheet\rgsave\r/d/def load def/,/load load d\r/xV/div , d/xM/moveto , d/-x/rlineto , "
    "d/xN/newpath , d/xC/closepath , d/xL/lineto , d/-xc/curveto , d/xF/fill , d/xEO/eofill , d\r";
// The text is filled with a tiling pattern. PaintType 2 means the pattern holds no colour of its
// own: the colour is given as operands before `mypattern` at setcolor. XStep and YStep equal the 8
// by 8 box, so the tiles meet without gaps.
constexpr char kCoverPatternStart[] =
    "\r<</PatternType 1/PaintType 2/TilingType 3/BBox [0 0 8 8]/XStep 8/YStep 8\r/PaintProc{ pop 8 8 true [ 1 0 0 1 0 "
    "0] ";
constexpr char kCoverPatternBits[] = "{< FF FF FF FF FF FF FF FF >}";
constexpr char kCoverPatternEnd[] = " imagemask}\r>>matrix makepattern /mypattern exch d\r";
constexpr char kCoverEnding[] = "grestore\r%%End LanFax Coversheet\r\r";
// Written last by WritePostScriptCoverSheet and searched for by ExtractCoverSheetPdl as the end of
// the body. Both use this one constant, so the two stay in step when it changes.
constexpr char kCoverEndMarker[] = "%%EnDTvKLaNfAx\r";
// Nine bytes long without the terminating zero. ExtractCoverSheetPdl gives that length as a
// literal, so a change of this text needs a change there too.
constexpr char kCoverShowPage[] = "showpage\r";

// The format attribute has the compiler check each call's arguments against its format string.
std::string CoverFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string CoverFormat(const char* format, ...)
{
    // vsnprintf returns the length the whole text would have had, which may exceed the buffer. The
    // result is therefore limited to the 511 characters stored, and an error (a negative length)
    // gives an empty string.
    char line[512];
    va_list arguments;
    va_start(arguments, format);
    const int length = std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    return length > 0 ? std::string(line, std::min<std::size_t>(static_cast<std::size_t>(length), sizeof line - 1))
                      : std::string();
}

// The printer the cover sheet prints on, open for its lifetime.
class CoverPrinterHandle {
public:
    // The datatype is a local, writable string because the defaults structure takes a non-const
    // pointer; it has to live until OpenPrinterW returns. A failed open leaves the handle null,
    // which callers test through Get() and which keeps the destructor from closing anything.
    CoverPrinterHandle(const CXString& name, DEVMODEW* devmode)
    {
        std::u16string datatype = u"raw";
        PRINTER_DEFAULTSW defaults{datatype.data(), devmode, 0x20008};
        if (!OpenPrinterW(name.c_str(), &m_handle, &defaults)) {
            m_handle = nullptr;
        }
    }
    ~CoverPrinterHandle()
    {
        if (m_handle != nullptr) {
            ClosePrinter(m_handle);
        }
    }
    // A copy would close the same printer handle twice.
    CoverPrinterHandle(const CoverPrinterHandle&) = delete;
    CoverPrinterHandle& operator=(const CoverPrinterHandle&) = delete;
    HANDLE Get() const { return m_handle; }

private:
    HANDLE m_handle = nullptr;
};

// Whether the file's bytes at the position match the marker, a zero byte
// of the marker matching any byte.
bool CoverMatches(const std::vector<std::uint8_t>& bytes, std::size_t at, const std::string& marker)
{
    // A marker that would run past the end of the file is no match, which keeps the loop below
    // within the bytes.
    if (at + marker.size() > bytes.size()) {
        return false;
    }
    for (std::size_t i = 0; i < marker.size(); ++i) {
        if (marker[i] != '\0' && static_cast<std::uint8_t>(marker[i]) != bytes[at + i]) {
            return false;
        }
    }
    return true;
}

// The first match's position, or npos.
std::size_t CoverFindFirst(const std::vector<std::uint8_t>& bytes, const std::string& marker)
{
    // The bound is written as a sum, since bytes.size() - marker.size() would wrap for a file
    // shorter than the marker.
    for (std::size_t at = 0; at + marker.size() <= bytes.size(); ++at) {
        if (CoverMatches(bytes, at, marker)) {
            return at;
        }
    }
    return std::string::npos;
}

// The last match's position, or npos.
std::size_t CoverFindLast(const std::vector<std::uint8_t>& bytes, const std::string& marker)
{
    // Without this test the unsigned subtraction below would wrap.
    if (marker.size() > bytes.size()) {
        return std::string::npos;
    }
    // The decrement is part of the condition, so position 0 is tested and the unsigned index still
    // ends the loop. With 10 bytes and a marker of 4, `at` starts at 7 and the positions tried are
    // 6 down to 0.
    for (std::size_t at = bytes.size() - marker.size() + 1; at-- > 0;) {
        if (CoverMatches(bytes, at, marker)) {
            return at;
        }
    }
    return std::string::npos;
}

// The temporary file's bytes, read without following a link; false when
// it cannot be read, is empty or reads short.
bool CoverReadFile(const CXString& path, std::vector<std::uint8_t>& bytes)
{
    const int descriptor = ::open(path.ToUtf8().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (descriptor < 0) {
        return false;
    }
    struct stat status {};
    bool read = false;
    // The type and size are taken from the open descriptor, not from the path, so they describe
    // the very file that is read.
    if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0 &&
        status.st_size <= 0x7FFFFFFF) {
        bytes.resize(static_cast<std::size_t>(status.st_size));
        std::size_t done = 0;
        // One read may return fewer bytes than asked for, so reading goes on from `done`. An end
        // of file or an error stops it early, and the comparison after the loop then reports
        // failure.
        while (done < bytes.size()) {
            const ssize_t got = ::read(descriptor, bytes.data() + done, bytes.size() - done);
            if (got <= 0) {
                break;
            }
            done += static_cast<std::size_t>(got);
        }
        read = done == bytes.size();
    }
    ::close(descriptor);
    return read;
}

// A view of bytes owned elsewhere: the watermark macro, the file's buffer or a constant. The owner
// has to outlive the view, which matters for the macro's release in CreateCoverSheet.
struct CoverMacroPart {
    const std::uint8_t* bytes = nullptr;
    std::size_t size = 0;
};

// Part 0 (A), 1 (B) or 2 (C) of the macro; empty when it lies outside it.
CoverMacroPart CoverPart(const PDLMACRO* macro, int part)
{
    if (macro == nullptr) {
        return {};
    }
    // The macro starts with 32-bit words, and each part has an offset and a length among them:
    // part 0 in words 2 and 3, part 1 in words 4 and 5, part 2 in words 6 and 7. Offsets count
    // from the start of the macro.
    const auto* words = reinterpret_cast<const std::uint32_t*>(macro);
    const std::uint32_t offset = words[2 + 2 * part];
    const std::uint32_t length = words[3 + 2 * part];
    // The offset is checked first so that the subtraction cannot wrap, and no sum of offset and
    // length is formed that could overflow. With a dwSize of 100, an offset of 90 and a length of
    // 20, 20 is more than the 10 bytes left and the part is empty.
    if (length == 0 || offset > macro->dwSize || length > macro->dwSize - offset) {
        return {};
    }
    return {reinterpret_cast<const std::uint8_t*>(macro) + offset, length};
}

}  // namespace

// Has to run before CreateCoverSheet, which returns E_NOTIMPL while no settings are held. A null
// cover-sheet record drops one set earlier, and a sheet that is switched on then fails with
// E_FAIL. The watermark flag chooses how WritePostScriptCoverSheet sets up the page matrix.
void LanFaxVerticalFeature::SetCoverSheetJob(const LanFaxSettingsRecord& settings,
                                             const LanFaxCoverSheetRecord* coverSheet, bool watermarkPresent,
                                             std::int32_t graphicsMode)
{
    m_pFaxSettings = std::make_unique<ByteBuffer>(&settings, sizeof settings);
    m_pCoverSheetData =
        coverSheet != nullptr ? std::make_unique<ByteBuffer>(coverSheet, sizeof *coverSheet) : nullptr;
    m_bWatermarkPresent = watermarkPresent;
    m_veGraphicsMode = graphicsMode;
}

// Takes over the recipients buffer and releases the one held before. A null buffer counts as no
// recipients in RecipientRecordsHeld.
void LanFaxVerticalFeature::SetCoverSheetRecipients(std::unique_ptr<ByteBuffer> recipients, const CXString& note)
{
    m_pRecipients = std::move(recipients);
    m_strCoverSheetNote = note;
}

// Null unless the buffer holds at least a whole record. The pointer goes into m_pFaxSettings, so
// it ends with the next SetCoverSheetJob.
const LanFaxSettingsRecord* LanFaxVerticalFeature::FaxSettings() const
{
    return m_pFaxSettings != nullptr && m_pFaxSettings->GetSize() >= sizeof(LanFaxSettingsRecord)
               ? reinterpret_cast<const LanFaxSettingsRecord*>(m_pFaxSettings->GetData())
               : nullptr;
}

// The same size test and lifetime as FaxSettings. Null makes CreateCoverSheet fail and makes
// DrawCoverSheetLayout draw nothing.
const LanFaxCoverSheetRecord* LanFaxVerticalFeature::CoverSheetData() const
{
    return m_pCoverSheetData != nullptr && m_pCoverSheetData->GetSize() >= sizeof(LanFaxCoverSheetRecord)
               ? reinterpret_cast<const LanFaxCoverSheetRecord*>(m_pCoverSheetData->GetData())
               : nullptr;
}

// Prints the page into a temporary file and has ExtractCoverSheetPdl make m_pCoverSheetPdl from
// it. E_NOTIMPL means there is no cover sheet to make, E_FAIL that it could not be made, and S_OK
// that the page is ready. The job's `dc` is tested for null but not drawn on; the page gets a DC
// of its own.
HRESULT LanFaxVerticalFeature::CreateCoverSheet(HDC dc, const DEVMODEW* jobDevmode,
                                                ApplicationFeatureServices* services, IPrintCoreHelper* core)
{
    const LanFaxSettingsRecord* settings = FaxSettings();
    if (dc == nullptr || jobDevmode == nullptr || settings == nullptr || settings->coverSheet != VAL_LANFAX_COVERSHEET_ON) {
        return E_NOTIMPL;
    }
    const LanFaxCoverSheetRecord* record = CoverSheetData();
    // The size comes from the job's DEVMODE: only one that the paper fields
    // of the page's DEVMODE hold is printed (and so no page dimension in
    // device pixels overflows).
    const auto holdable = [](std::int32_t tenths) { return tenths > 0 && tenths <= kCoverLargestPaper; };
    // A4, 2100 by 2970 tenths of a millimetre, passes. A side of 32768 would turn negative in the
    // DEVMODE's 16-bit paper fields.
    if (record == nullptr || !holdable(record->pageWidth) || !holdable(record->pageHeight)) {
        return E_FAIL;
    }
    if (record->watermarkId > 0) {
        const XWMTYPE_ENUM kind = xWmGetType(GetFaxWatermarkIniPath().c_str(), record->watermarkId);
        if (kind == XWMTYPE_BITMAP) {
            m_veWatermarkKind = kCoverWatermarkBitmap;
        } else if (kind == XWMTYPE_TEXT) {
            m_veWatermarkKind = kCoverWatermarkText;
        }
    }

    // The copy of the job's DEVMODE the page prints with: portrait, full
    // scale, the cover sheet's paper.
    std::vector<std::uint8_t> copy(std::size_t{jobDevmode->dmSize} + jobDevmode->dmDriverExtra);
    // The driver's private data follows the public structure, so dmDriverExtra bytes are copied
    // along with dmSize. The job's own DEVMODE stays unchanged. `devmode` points into `copy`,
    // which therefore has to last until the DC is done with.
    std::memcpy(copy.data(), jobDevmode, copy.size());
    auto* devmode = reinterpret_cast<DEVMODEW*>(copy.data());
    devmode->dmOrientation = 1;
    devmode->dmScale = 100;
    // A driver heeds a DEVMODE field when its bit in dmFields is set, so the values above need
    // these bits.
    devmode->dmFields |= DM_ORIENTATION | DM_SCALE;
    bool paperFound = false;
    if (services != nullptr) {
        const std::vector<PageSize> sizes =
            services->FindPageSizesByDimensions(Dimension(record->pageWidth, DU_TENTHS_OF_MILLIMETRE),
                                                Dimension(record->pageHeight, DU_TENTHS_OF_MILLIMETRE), true, false);
        // A size the printer knows by a standard id is chosen by that id. The bits for the form
        // name, length and width are cleared so that nothing left from the job's DEVMODE competes
        // with it.
        if (!sizes.empty() && !services->IsCustomMsPaperId(sizes.front().GetMsId())) {
            devmode->dmPaperSize = static_cast<SHORT>(sizes.front().GetMsId());
            devmode->dmPaperLength = static_cast<SHORT>(record->pageHeight & 0xFFFF);
            devmode->dmPaperWidth = static_cast<SHORT>(record->pageWidth & 0xFFFF);
            devmode->dmFields &= ~(DM_FORMNAME | DM_PAPERLENGTH | DM_PAPERWIDTH);
            devmode->dmFields |= DM_PAPERSIZE;
            const DataModelIds::PageSizeTypeEnum type = sizes.front().GetType();
            // For these two types the sides are marked as valid too, beside the id.
            if (type == DataModelIds::PAGE_SIZE_TYPE_TRANSIENT || type == DataModelIds::PAGE_SIZE_TYPE_TAVIK_CUSTOM) {
                devmode->dmFields |= DM_PAPERLENGTH | DM_PAPERWIDTH;
            }
            paperFound = true;
        }
    }
    // Reached without services, without a matching size, or when the first match has a custom id.
    // The sides then describe the paper, and the bits for a form or a paper id are cleared. The
    // range test above ensures that the casts to SHORT keep the values.
    if (!paperFound) {
        devmode->dmPaperSize = kCoverPaperUser;
        devmode->dmPaperLength = static_cast<SHORT>(record->pageHeight & 0xFFFF);
        devmode->dmPaperWidth = static_cast<SHORT>(record->pageWidth & 0xFFFF);
        devmode->dmFields &= ~(DM_FORMNAME | DM_PAPERSIZE);
        devmode->dmFields |= DM_PAPERLENGTH | DM_PAPERWIDTH;
    }

    // Stays E_FAIL on each path that does not reach the extraction: no printer, no DC or no
    // temporary file.
    HRESULT result = E_FAIL;
    CXString temporaryPath;
    PDLMACRO* watermark = nullptr;
    // The file's path, the watermark and the DC are declared outside the block because they are
    // still needed after it. The end of the block closes the printer handle, before the file is
    // read.
    HDC coverDc = nullptr;
    {
        const CoverPrinterHandle printer(m_strPrinterName, devmode);
        if (printer.Get() != nullptr) {
            coverDc = CreateDCW(m_strDriverName.IsEmpty() ? nullptr : m_strDriverName.c_str(), m_strPrinterName.c_str(),
                                nullptr, devmode);
            // A DC that cannot be made with the driver's name is tried once more with the
            // printer's name alone.
            if (coverDc == nullptr && !m_strDriverName.IsEmpty()) {
                coverDc = CreateDCW(nullptr, m_strPrinterName.c_str(), nullptr, devmode);
            }
        }
        if (coverDc != nullptr) {
            // The cover sheet's own document never becomes a fax job.
            VirtualizedPDevJobDataMgr(coverDc, printer.Get()).SetLongValue(kCoverItemOwnJob, kCoverOwnJobCoverSheet);
            // Null when there is no watermark or it could not be made; the page is then printed
            // without one.
            watermark = CreateWatermark(coverDc, devmode, core);
            // A mkstemp file of the user's own, 0600.
            temporaryPath = OperatingSystem::GetTempFileNameW(CXString(), CXString("XLF"));
            if (!temporaryPath.IsEmpty()) {
                // The output file name in DOCINFOW sends the printer data to the temporary file
                // instead of the printer's port.
                const DOCINFOW info{static_cast<int>(sizeof(DOCINFOW)), u"LanFax Cover Sheet", temporaryPath.c_str(),
                                    u"raw", 0};
                StartDocW(coverDc, &info);
                StartPage(coverDc);
                if ((m_driverCapability & kCoverPostScript) != 0) {
                    // The macro is kept after this call, since the extraction still joins parts of
                    // it to the page.
                    WritePostScriptCoverSheet(coverDc, devmode, watermark);
                } else {
                    // The renderer gets the whole macro ahead of the text. It can be released at
                    // once, because the extraction takes no parts from it for a printer without
                    // PostScript.
                    if (watermark != nullptr) {
                        char answer = 0;
                        ExtEscape(coverDc, static_cast<int>(kCoverWatermarkEscape), static_cast<int>(watermark->dwSize),
                                  reinterpret_cast<LPCSTR>(watermark), 1, &answer);
                        watermark = Gen5xGenerateWmPDLCleanup(watermark);
                    }
                    DrawCoverSheetText(coverDc, devmode);
                }
                EndPage(coverDc);
                EndDoc(coverDc);
            }
        }
    }
    // The file is complete after EndDoc, so it is read here and not earlier. It is deleted whether
    // or not the extraction succeeds.
    if (!temporaryPath.IsEmpty()) {
        result = ExtractCoverSheetPdl(watermark, temporaryPath, record->watermarkDrawMode);
        OperatingSystem::DeleteFileW(temporaryPath);
    }
    if (coverDc != nullptr) {
        DeleteDC(coverDc);
    }
    // Has to follow the extraction, whose parts A, B and C point into the macro.
    Gen5xGenerateWmPDLCleanup(watermark);
    return result;
}

// A null result means no watermark and does not stop the page. The caller owns the macro and
// releases it with Gen5xGenerateWmPDLCleanup. Exceptions are reported here and not passed on: one
// that left this method would skip the DeleteDC in CreateCoverSheet.
PDLMACRO* LanFaxVerticalFeature::CreateWatermark(HDC dc, DEVMODEW* devmode, IPrintCoreHelper* core)
{
    const LanFaxCoverSheetRecord* record = CoverSheetData();
    if (dc == nullptr || devmode == nullptr || record == nullptr || record->watermarkId <= 0 ||
        (m_driverCapability & (kCoverPostScript | kCoverPcl | kCoverPclXl)) == 0) {
        return nullptr;
    }
    try {
        // The values added below use bits that are clear in all three starting values, so each
        // addition acts as setting a bit. A blended watermark on PostScript gives 0x4822 + 4 =
        // 0x4826, and 0xC826 with the controller's 0x8000.
        std::uint32_t flags = record->watermarkDrawMode == VAL_BLENDED      ? 0x4822
                              : record->watermarkDrawMode == VAL_BACKGROUND ? 0x4830
                                                                             : 0x4820;
        if ((m_driverCapability & kCoverPostScript) != 0) {
            flags += 4;
        } else if ((m_driverCapability & kCoverPcl) != 0 && m_veGraphicsMode == VAL_MS_RASTER) {
            flags += 8;
        }
        if (m_veControllerFamily == VAL_TKDV_TAMARACK) {
            flags += 0x8000;
        }
        // Attached to the page's DEVMODE, not the job's, so the watermark is made for the cover
        // sheet's paper and orientation.
        XDevmode settings;
        settings.AttachDevmode(devmode);
        std::unique_ptr<MsFeatureManager> manager;
        CreateMsFeatureManager(manager, m_hPrinter, &settings, 5, core, nullptr);
        WorkflowObject workflow;
        // The product data object is dereferenced further down, so a workflow that loads without
        // one counts as not loaded.
        const bool loaded = workflow.LoadWorkflowObject(m_hPrinter) && workflow.GetProductDataObj() != nullptr;
        if (!loaded) {
            return nullptr;
        }
        ByteBuffer halftone;
        ByteBuffer trc;
        SIZE size{0, 0};
        // Without the PCL bit the two buffers stay empty and the size 0 by 0, and are handed on
        // like that.
        if ((m_driverCapability & kCoverPcl) != 0) {
            PclHalftone().SelectHalftoneAndTrc(settings, halftone, m_hPrinter, *workflow.GetProductDataObj(), settings,
                                               manager.get(), size, trc);
        }
        return Gen5xGenerateWmPDL(dc, devmode, m_strPrinterName.c_str(), GetFaxWatermarkIniPath().c_str(),
                                  record->watermarkId, 100, flags, static_cast<int>(m_driverCapability), size, halftone,
                                  trc, *workflow.GetProductDataObj(), 1);
    } catch (const TavikException& e) {
        TavikException::DisplayExceptionMessage(false, true, &e, kCoverSource, __LINE__,
                                                CXString("LanFaxVerticalFeature::CreateWatermark"));
    } catch (const std::bad_alloc& e) {
        TavikException::DisplayExceptionMessage(false, true, &e, kCoverSource, __LINE__,
                                                CXString("LanFaxVerticalFeature::CreateWatermark"));
    } catch (const std::exception& e) {
        TavikException::DisplayExceptionMessage(false, true, &e, kCoverSource, __LINE__,
                                                CXString("LanFaxVerticalFeature::CreateWatermark"));
    } catch (...) {
        TavikException::DisplayExceptionMessage(false, true, nullptr, kCoverSource, __LINE__,
                                                CXString("LanFaxVerticalFeature::CreateWatermark"));
    }
    return nullptr;
}

// The GDI output used without PostScript: `false` has the shared layout draw with DrawTextW in its
// GDI font.
bool LanFaxVerticalFeature::DrawCoverSheetText(HDC dc, const DEVMODEW* devmode)
{
    DrawCoverSheetLayout(dc, devmode, false);
    return true;
}

// Sends the prologue, the page matrix, the fill colour, a background watermark's part A, the text
// and the end marker, in that order. The escape writer is made first because
// DrawTextAsPostScriptPath, called through the layout, writes to m_pExtEscape and does nothing
// without it.
bool LanFaxVerticalFeature::WritePostScriptCoverSheet(HDC dc, const DEVMODEW* devmode, const PDLMACRO* watermark)
{
    m_pExtEscape = std::make_unique<CExtEscape>(dc);
    CExtEscape& out = *m_pExtEscape;
    int dpi = 0;
    LONG W = 0;
    LONG H = 0;
    CoverSheetPageSize(devmode, dpi, W, H);
    out.SendBlockToBuffer(kCoverPrologue);
    const bool portrait = devmode->dmOrientation == 1;
    if (m_bWatermarkPresent) {
        // LFMatrix turns the layout's pixels, with y running down, into points with y running up.
        // At 600 dpi and a height of 7014, x is scaled by 72/600, y by -72/600, and the origin is
        // moved up by MulDiv(7014, 72, 600) = 842 points. In the landscape form the axes change
        // places: pixel (600, 0) lands at point (0, 72).
        out.SendBlockToBuffer(
            portrait ? CoverFormat("/LFMatrix [72 %d xV 0 0 -72 %d xV 0 %d] d\rinitgraphics LFMatrix concat\r", dpi, dpi,
                                   MulDiv(H, 72, dpi))
                     : CoverFormat("/LFMatrix [0 72 %d xV 72 %d xV 0 0 0] d\rinitgraphics LFMatrix concat\r", dpi, dpi));
    } else if (portrait) {
        // Where Pscript_WinNT_Min is defined, the page starts from initgraphics and LFMatrix.
        // Otherwise currentmatrix overwrites LFMatrix with the matrix in force, setmatrix puts
        // that back after initgraphics, and drawing is clipped to the page's W by H. The `pop`
        // removes the dictionary that `where` leaves on the stack.
        out.SendBlockToBuffer(CoverFormat("/LFMatrix [72 %d xV 0 0 -72 %d xV 0 %d] d\r/Pscript_WinNT_Min where {pop "
                                          "initgraphics LFMatrix concat}{LFMatrix currentmatrix initgraphics setmatrix "
                                          "0 0 %u %u rectclip}ifelse\r",
                                          dpi, dpi, MulDiv(H, 72, dpi), static_cast<unsigned>(W),
                                          static_cast<unsigned>(H)));
    } else {
        out.SendBlockToBuffer(CoverFormat("/LFMatrix [0 72 %d xV 72 %d xV 0 0 0] d\r/Pscript_WinNT_Min where {pop "
                                          "initgraphics LFMatrix concat}{LFMatrix currentmatrix initgraphics setmatrix "
                                          "0 0 %u %u rectclip}ifelse\r",
                                          dpi, dpi, static_cast<unsigned>(W), static_cast<unsigned>(H)));
    }
    out.SendBlockToBuffer(kCoverPatternStart);
    out.SendBlockToBuffer(kCoverPatternBits);
    out.SendBlockToBuffer(kCoverPatternEnd);
    // The number of operands before the pattern has to match the underlying colour space: three
    // for DeviceRGB, one for DeviceGray.
    out.SendBlockToBuffer(devmode->dmColor == 2 ? "[/Pattern /DeviceRGB] setcolorspace\r0 0 0 mypattern setcolor\r"
                                                : "[/Pattern /DeviceGray] setcolorspace\r0 mypattern setcolor\r");
    const LanFaxCoverSheetRecord* record = CoverSheetData();
    // A background watermark's part A goes ahead of the text so that the text is painted over it.
    // It thereby becomes part of the body, which is why ExtractCoverSheetPdl does not add A again
    // in this mode.
    if (watermark != nullptr && record != nullptr && record->watermarkDrawMode == VAL_BACKGROUND) {
        const CoverMacroPart partA = CoverPart(watermark, 0);
        out.SendBlockToBuffer(partA.bytes, partA.size);
    }
    // With MM_TEXT and an origin of 0, one logical unit is one pixel, so the points GetPath
    // returns are in the units LFMatrix expects.
    SetMapMode(dc, MM_TEXT);
    SetWindowOrgEx(dc, 0, 0, nullptr);
    SetTextAlign(dc, TA_BASELINE);
    SetBkMode(dc, TRANSPARENT);
    DrawCoverSheetLayout(dc, devmode, true);
    // The grestore comes before the end marker and so stays in the extracted body, while the
    // marker itself is cut off.
    out.SendBlockToBuffer(kCoverEnding);
    out.SendBlockToBuffer(kCoverEndMarker);
    // What is still buffered has to reach the DC before CreateCoverSheet ends the page.
    out.FlushBuffer();
    return true;
}

// Records the whole text as a GDI path and writes its points as path operators. A second path for
// each character tells how many of those points belong to it, so that filling can follow character
// by character.
void LanFaxVerticalFeature::DrawTextAsPostScriptPath(HDC dc, LPCWSTR text, int length, RECT* rect, UINT format)
{
    if (dc == nullptr || m_pExtEscape == nullptr) {
        return;
    }
    // A measuring call writes nothing to the page and passes the rectangle that DrawTextW computes
    // back to the caller.
    if ((format & DT_CALCRECT) != 0) {
        DrawTextW(dc, text, length, rect, format);
        return;
    }
    // Asked with a size of 0, GetPath returns the number of points and leaves the path in the DC.
    // DrawTextW works on a copy of the rectangle, so each call starts from the same place.
    const auto pathOf = [&](LPCWSTR from, int count) {
        RECT place = *rect;
        BeginPath(dc);
        DrawTextW(dc, from, count, &place, format);
        EndPath(dc);
        return GetPath(dc, nullptr, nullptr, 0);
    };
    const int total = pathOf(text, length);
    // Text without outlines, such as blanks alone, has no points, and GetPath returns -1 on
    // failure.
    if (total <= 0) {
        return;
    }
    std::vector<POINT> points(static_cast<std::size_t>(total));
    std::vector<BYTE> types(static_cast<std::size_t>(total));
    // Reads the path left by the call above. It has to come before the next pathOf, whose
    // BeginPath discards that path.
    if (GetPath(dc, points.data(), types.data(), total) != total) {
        return;
    }
    CExtEscape& out = *m_pExtEscape;
    out.SendBlockToBuffer("xN\r");
    // The rows written since the last line end. A row that closes a figure ends its line itself
    // and sets this back to 0.
    int counter = 0;
    // True when no figure is open, which makes the next character with points start a new path.
    bool closed = true;
    int cursor = 0;
    // An open row; every tenth ends its line.
    const auto counted = [&](std::string row) {
        if (++counter == 10) {
            row += "\n";
            counter = 0;
        }
        out.SendBlockToBuffer(row);
    };
    for (int i = 0; i < length; ++i) {
        // Only the count of the character's own points is used; the points
        // come from the whole text's path.
        const int own = pathOf(text + i, 1);
        // A blank has no points of its own, so it moves neither the cursor nor the path.
        if (own <= 0) {
            continue;
        }
        if (closed) {
            out.SendBlockToBuffer("xN");
            closed = false;
        }
        // Limited by the character's own count and by the whole path, so a count that is too large
        // cannot read past the points.
        for (int used = 0; used < own && cursor < total;) {
            const POINT& p = points[static_cast<std::size_t>(cursor)];
            const BYTE type = types[static_cast<std::size_t>(cursor)];
            // The close bit is combined with the point's type and has to be removed before
            // comparing: a line that closes its figure is PT_LINETO | PT_CLOSEFIGURE, 2 | 1 = 3,
            // and gives PT_LINETO again.
            const BYTE kind = type & ~PT_CLOSEFIGURE;
            if (kind == PT_BEZIERTO) {
                if (cursor + 2 >= total) {
                    // A curve without its two other points is skipped.
                    ++cursor;
                    ++used;
                    continue;
                }
                const POINT& q = points[static_cast<std::size_t>(cursor + 1)];
                const POINT& r = points[static_cast<std::size_t>(cursor + 2)];
                // The close bit of a curve is on its last point.
                const bool closes = ((type | types[static_cast<std::size_t>(cursor + 2)]) & PT_CLOSEFIGURE) != 0;
                // The three points are the two control points and the end point; curveto takes its
                // start from the current point left by the row before.
                const std::string row = CoverFormat(" %d %d %d %d %d %d -xc", static_cast<int>(p.x),
                                                    static_cast<int>(p.y), static_cast<int>(q.x), static_cast<int>(q.y),
                                                    static_cast<int>(r.x), static_cast<int>(r.y));
                if (closes) {
                    out.SendBlockToBuffer(row + " xC\n");
                    counter = 0;
                    closed = true;
                } else {
                    counted(row);
                }
                // A curve counts as three points in `own` as well. A character of one move and two
                // curves has 7 points, and the loop ends after exactly those rows.
                cursor += 3;
                used += 3;
                continue;
            }
            const bool closes = (type & PT_CLOSEFIGURE) != 0;
            if (kind == PT_MOVETO || kind == PT_LINETO) {
                const std::string row = CoverFormat(" %d %d %s", static_cast<int>(p.x), static_cast<int>(p.y),
                                                    kind == PT_MOVETO ? "xM" : "xL");
                if (closes) {
                    out.SendBlockToBuffer(row + " xC\n");
                    counter = 0;
                    closed = true;
                } else {
                    counted(row);
                }
            } else if (type == PT_CLOSEFIGURE) {
                out.SendBlockToBuffer(" xC\n");
                counter = 0;
                closed = true;
            }
            ++cursor;
            ++used;
        }
        // At the end of the whole path a figure still open is closed before the fill. Earlier, a
        // character whose last figure is open is not filled yet: `closed` stays false, no new path
        // is started, and its rows are filled together with those of the next character.
        if (cursor >= total) {
            if (!closed) {
                out.SendBlockToBuffer(" xC\n");
                closed = true;
            }
            out.SendBlockToBuffer("xF\n");
        } else if (closed) {
            out.SendBlockToBuffer("xF\n");
        }
    }
}

// Cuts the page body out of the printed file and joins it with the watermark's parts. Each failure
// returns E_FAIL before m_pCoverSheetPdl is touched, so a page made earlier stays in place.
HRESULT LanFaxVerticalFeature::ExtractCoverSheetPdl(const PDLMACRO* watermark, const CXString& temporaryPath,
                                                    std::int32_t drawMode)
{
    std::vector<std::uint8_t> bytes;
    if (!CoverReadFile(temporaryPath, bytes)) {
        return E_FAIL;
    }
    std::size_t start = std::string::npos;
    std::size_t end = std::string::npos;
    const bool postScript = (m_driverCapability & kCoverPostScript) != 0;
    if (postScript) {
        // The body starts behind the first such comment and ends before the last end marker, so
        // neither is part of it.
        const std::string begin = "%%BeginProlog";
        start = CoverFindFirst(bytes, begin);
        start = start == std::string::npos ? start : start + begin.size();
        end = CoverFindLast(bytes, kCoverEndMarker);
    } else if ((m_driverCapability & kCoverPcl) != 0) {
        // Either line end may follow the PJL command. The start is moved past the whole match,
        // which leaves the PJL header out.
        for (const char* begin : {"@PJL ENTER LANGUAGE=PCL\n", "@PJL ENTER LANGUAGE=PCL\r"}) {
            start = CoverFindFirst(bytes, begin);
            if (start != std::string::npos) {
                start += std::strlen(begin);
                break;
            }
        }
        // The endings are tried in order, and the last form feed in the file wins over the closing
        // PJL sequences. The ending found is itself left out of the body.
        for (const char* ending : {"\f", "\33%-12345X@PJL EOJ\n\33%-12345X", "\33%-12345X@PJL EOJ\r\33%-12345X"}) {
            end = CoverFindLast(bytes, ending);
            if (end != std::string::npos) {
                break;
            }
        }
    } else if ((m_driverCapability & kCoverPclXl) != 0) {
        // The length is given because the string holds zero bytes, at which a plain C string would
        // end. CoverMatches lets those zero bytes match any value.
        const std::string begin("\x41\xC0\x00\xF8\x88\xC0\x00\xF8\x82\x48", 10);
        start = CoverFindFirst(bytes, begin);
        start = start == std::string::npos ? start : start + begin.size();
        end = CoverFindLast(bytes, std::string("\x49\x42\x00\x25\x2D\x31\x32\x33\x34\x35", 10));
    } else {
        return E_FAIL;
    }
    // An end before the start would make the body's unsigned size wrap. An end equal to the start
    // is accepted and gives an empty body.
    if (start == std::string::npos || end == std::string::npos || end < start) {
        return E_FAIL;
    }
    const CoverMacroPart a = postScript ? CoverPart(watermark, 0) : CoverMacroPart{};
    const CoverMacroPart b = postScript ? CoverPart(watermark, 1) : CoverMacroPart{};
    const CoverMacroPart c = postScript ? CoverPart(watermark, 2) : CoverMacroPart{};
    const CoverMacroPart body{bytes.data() + start, end - start};
    const CoverMacroPart showPage{reinterpret_cast<const std::uint8_t*>(kCoverShowPage), postScript ? 9u : 0u};
    std::vector<CoverMacroPart> order;
    // Outside PostScript showPage has a size of 0, so the result is the body alone.
    if (watermark == nullptr || !postScript) {
        order = {body, showPage};
    } else if (drawMode == VAL_BACKGROUND) {
        // Part A is already inside the body here. A text watermark needs C and B ahead of the
        // body; for another kind the body stands alone.
        order = m_veWatermarkKind == kCoverWatermarkText ? std::vector<CoverMacroPart>{c, b, body, showPage}
                                                         : std::vector<CoverMacroPart>{body, showPage};
    } else {
        // In the other modes the watermark follows the text, as C, A and B, and showpage comes
        // last so that all of it is on the page it prints.
        order = {body, c, a, b, showPage};
    }
    std::size_t size = 0;
    for (const CoverMacroPart& part : order) {
        size += part.size;
    }
    try {
        auto made = std::make_unique<CoverSheetPdl>(size);
        std::size_t at = 0;
        for (const CoverMacroPart& part : order) {
            // An empty part may have a null pointer, which memcpy must not be given even for 0
            // bytes.
            if (part.size > 0) {
                std::memcpy(made->GetData() + at, part.bytes, part.size);
                at += part.size;
            }
        }
        // Assigned once all parts are copied, so the member does not hold a half-filled page.
        m_pCoverSheetPdl = std::move(made);
    } catch (const std::bad_alloc&) {
        return E_FAIL;
    }
    return S_OK;
}
