#include "watermarkcommand.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "hostfailure.h"
#include "hostinputfile.h"
#include "hostoutput.h"
#include "printabletext.h"
#include "renderingutilities/watermark/bmpwatermark.h"
#include "renderingutilities/watermark/pdlmacro.h"
#include "renderingutilities/watermark/txtwatermark.h"
#include "renderingutilities/watermark/watermarkdraw.h"
#include "renderingutilities/watermark/watermarkstore.h"
#include "toolbelt/operatingsystem.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "win/atomicfile.h"
#include "win/filebytes.h"
#include "win/shellfolders.h"

namespace {

// The device-like printer; it prints colour.
constexpr const char16_t* kWatermarkPrinter = u"tavik-host device";
constexpr DWORD kWatermarkColorCapability = 0x800;

struct WatermarkLanguage {
    const char* name;
    int pdlKind;
    // PostScript: the page matrix of its own, portrait.
    unsigned long flags;
};
constexpr WatermarkLanguage kWatermarkLanguages[] = {{"ps", 0x200, 0x904}, {"pcl", 0x80, 0}, {"pclxl", 0x40, 0}};

int WatermarkCommandFail(std::FILE* err, const std::string& message)
{
    // Messages quote the caller's arguments (options, file names).
    std::fprintf(err, "tavik-host watermark: %s\n", TerminalSafeText(message).c_str());
    return 1;
}

CXString WatermarkCommandIniPath()
{
    WCHAR folder[MAX_PATH] = {};
    if (SHGetFolderPathW(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, folder) != S_OK) {
        return CXString();
    }
    const CXString tavik = CXString(folder) + CXString(u"/Tavik");
    if (!OperatingSystem::CreateDirectoryW(tavik)) {
        return CXString();
    }
    return tavik + CXString(u"/TvkWmV5.ini");
}

// The command works on a copy of the user's watermark file, in the per-user
// temporary folder, and puts the copy in place of the file only once the
// macro has been made and written: a refused command leaves the file as it
// was, or absent. The copy goes with the object.
class WatermarkCommandStage {
public:
    explicit WatermarkCommandStage(CXString target) : m_target(std::move(target)) {}
    ~WatermarkCommandStage()
    {
        if (!m_copy.IsEmpty()) {
            ::unlink(m_copy.ToUtf8().c_str());
        }
    }
    WatermarkCommandStage(const WatermarkCommandStage&) = delete;
    WatermarkCommandStage& operator=(const WatermarkCommandStage&) = delete;

    // The copy of the file as it stands (empty when there is none yet).
    bool Open(std::string& error)
    {
        std::vector<std::uint8_t> bytes;
        if (ReadFileBytes(m_target.ToUtf8(), bytes, kLargestFile)) {
            m_existed = true;
        } else if (errno != ENOENT) {
            error = WithSystemReason("the watermark file " + m_target.ToUtf8() + " cannot be read", errno);
            return false;
        }
        m_copy = OperatingSystem::GetTempFileNameW(CXString(), CXString(u"wmc"));
        if (m_copy.IsEmpty() ||
            (m_existed && PlaceFileAtomically(m_copy.ToUtf8(), bytes.data(), bytes.size(), 0600, true, false) != 0)) {
            error = "no copy of the watermark file can be made in the temporary folder";
            return false;
        }
        return true;
    }
    bool Existed() const { return m_existed; }
    const CXString& Path() const { return m_copy; }

    // The copy, with the mode its writes left it, replaces the file at once.
    bool Place(std::string& error)
    {
        std::vector<std::uint8_t> bytes;
        mode_t mode = 0;
        errno = 0;
        if (!ReadFileBytes(m_copy.ToUtf8(), bytes, kLargestFile, &mode) ||
            PlaceFileAtomically(m_target.ToUtf8(), bytes.data(), bytes.size(), mode & 0777, true, false) != 0) {
            error = WithSystemReason("the watermark file " + m_target.ToUtf8() + " cannot be written", errno);
            return false;
        }
        return true;
    }

private:
    // Far above the 65535 definitions a file can hold.
    static constexpr std::size_t kLargestFile = std::size_t{64} << 20;
    CXString m_target;
    CXString m_copy;
    bool m_existed = false;
};

// The id of the definition an earlier --text TEXT (a text watermark named
// and holding TEXT) or --image FILE (a bitmap watermark of FILE) saved, so
// that the command replaces it instead of adding a copy; -1 when there is
// none.
int WatermarkCommandEarlierId(const CXString& iniPath, XWMTYPE_ENUM kind, const CXString& value)
{
    WCHAR name[1024] = {};
    int id = 0;
    int next = 0;
    // The ids only grow: the walk ends at the file's last definition.
    while (xWmFindWatermark(iniPath.c_str(), id, name, 1024, &next) != 0 && next > id) {
        id = next;
        if (xWmGetType(iniPath.c_str(), id) != kind) {
            continue;
        }
        const bool same = kind == XWMTYPE_TEXT ? xWmGetStrFromIni(u"Text", id, iniPath) == value &&
                                                     xWmGetStrFromIni(u"Name", id, iniPath) == value
                                               : xWmGetStrFromIni(u"BmpFile", id, iniPath) == value;
        if (same) {
            return id;
        }
    }
    return -1;
}

// A definition like the defaults, holding the text, in place of the one an
// earlier call saved for it or else new; its id or -2.
int WatermarkCommandSave(const CXString& iniPath, const std::string& text)
{
    CTxtWaterMark watermark(-1, iniPath, nullptr);
    watermark.m_red = watermark.m_green = watermark.m_blue = 128;
    watermark.m_density = 25;
    watermark.m_paperId = 1;
    watermark.m_paperWidth = kWmLetterWidth;
    watermark.m_paperHeight = kWmLetterHeight;
    watermark.m_font = LOGFONTW{};
    watermark.m_font.lfHeight = 72;
    watermark.m_font.lfEscapement = 450;
    std::u16string(u"Arial").copy(watermark.m_font.lfFaceName, 5);
    const CXString wide = CXString::FromUtf8(text).Left(255);
    watermark.SetText(wide);
    watermark.SetName(wide);
    watermark.SetId(WatermarkCommandEarlierId(iniPath, XWMTYPE_TEXT, wide));
    return watermark.Save() ? watermark.GetId() : -2;
}

// A bitmap definition of the image at its own size, in place of the one an
// earlier call saved for it or else new; its id or -2.
int WatermarkCommandSaveImage(const CXString& iniPath, const std::string& image)
{
    CBmpWaterMark watermark(iniPath, nullptr);
    watermark.Init(-1, true);
    const CXString wide = CXString::FromUtf8(image);
    watermark.m_bmpFile = wide;
    watermark.SetScale(100);
    const int slash = wide.ReverseFind(u'/');
    watermark.SetName((slash >= 0 ? wide.Mid(slash + 1) : wide).Left(255));
    watermark.SetId(WatermarkCommandEarlierId(iniPath, XWMTYPE_BITMAP, wide));
    return watermark.Save() ? watermark.GetId() : -2;
}

// The paper of the printer's default DEVMODE, with its sides given, so that
// the watermark's page is that paper and not the one a paper number would
// fall back to.
void WatermarkCommandTakeDefaultPaper(const Printer& printer, DEVMODEW& devmode)
{
    const ByteBuffer stored = Printer::GetRawUserDefaultDevmode(printer.GetPrinterHandle(false));
    if (stored.GetSize() < sizeof(DEVMODEW) ||
        reinterpret_cast<const DEVMODEW*>(stored.GetData())->dmSize < sizeof(DEVMODEW)) {
        return;
    }
    DEVMODEW paper{};
    std::memcpy(&paper, stored.GetData(), sizeof paper);
    devmode.dmPaperSize = paper.dmPaperSize;
    std::memcpy(devmode.dmFormName, paper.dmFormName, sizeof devmode.dmFormName);
    devmode.dmFormName[CCHFORMNAME - 1] = 0;
    devmode.dmFields |= DM_FORMNAME;
    if (paper.dmPaperWidth > 0 && paper.dmPaperLength > 0) {
        devmode.dmPaperWidth = paper.dmPaperWidth;
        devmode.dmPaperLength = paper.dmPaperLength;
        devmode.dmFields |= DM_PAPERWIDTH | DM_PAPERLENGTH;
    }
}

// The macro's parts as the page description sends them: the definition,
// the per-page part, the removal.
std::string WatermarkCommandBytes(const PDLMACRO& macro)
{
    const char* data = reinterpret_cast<const char*>(&macro);
    std::string bytes(data + macro.dwDefineOffset, macro.dwDefineLength);
    bytes.append(data + macro.dwInvokeOffset, macro.dwInvokeLength);
    bytes.append(data + macro.dwRemoveOffset, macro.dwRemoveLength);
    return bytes;
}

}  // namespace

int RunWatermarkCommand(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* err)
{
    const WatermarkLanguage* language = &kWatermarkLanguages[0];
    std::optional<std::string> text;
    std::optional<std::string> image;
    std::optional<std::string> file;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        const WatermarkLanguage* named = nullptr;
        for (const WatermarkLanguage& known : kWatermarkLanguages) {
            if (hasValue && arguments[i + 1] == known.name) {
                named = &known;
            }
        }
        if (argument == "--pdl" && named != nullptr) {
            language = named;
            ++i;
        } else if (argument == "--text" && hasValue && !image) {
            text = arguments[++i];
        } else if (argument == "--image" && hasValue && !text) {
            image = arguments[++i];
        } else if (argument == "-o" && hasValue) {
            file = arguments[++i];
        } else if ((argument == "--text" && image) || (argument == "--image" && text)) {
            return WatermarkCommandFail(err, "--text and --image are two kinds of watermark: give one");
        } else {
            return WatermarkCommandFail(err, "unknown or incomplete option \"" + QuotedInput(argument) +
                                                 "\"; usage: tavik-host watermark [--pdl ps|pcl|pclxl] "
                                                 "[--text TEXT | --image FILE] [-o FILE]");
        }
    }
    // An image that cannot be opened is named with why before anything is
    // saved.
    if (image) {
        if (const std::string refusal = InputFileRefusal(*image); !refusal.empty()) {
            return WatermarkCommandFail(err, refusal);
        }
    }
    errno = 0;
    const CXString userFile = WatermarkCommandIniPath();
    if (userFile.IsEmpty()) {
        return WatermarkCommandFail(err, WithSystemReason("the user's application-data folder cannot be had", errno));
    }
    WatermarkCommandStage stage(userFile);
    std::string error;
    if (!stage.Open(error)) {
        return WatermarkCommandFail(err, error);
    }
    const CXString& iniPath = stage.Path();
    if (!stage.Existed()) {
        Add3PreExistingWm(iniPath);
    }
    int id = 1;
    if (text || image) {
        id = text ? WatermarkCommandSave(iniPath, *text) : WatermarkCommandSaveImage(iniPath, *image);
        if (id < 1) {
            return WatermarkCommandFail(err, "the watermark file holds no free id");
        }
    }
    WCHAR name[1024] = {};
    int next = 0;
    xWmFindWatermark(iniPath.c_str(), id, name, 1024, &next);

    Printer printer{CXString(kWatermarkPrinter)};
    printer.SetPrinterDataDword(PrintDriver::kDriverCapabilityValue, kWatermarkColorCapability);
    DEVMODEW devmode{};
    devmode.dmSize = sizeof(DEVMODEW);
    // Letter by its size too: the printer lists no papers, and a paper
    // number alone would be taken for the locale's paper.
    devmode.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH | DM_PRINTQUALITY | DM_COLOR;
    devmode.dmOrientation = 1;
    WatermarkCommandTakeDefaultPaper(printer, devmode);
    devmode.dmScale = 100;
    devmode.dmPrintQuality = 600;
    devmode.dmYResolution = 600;
    devmode.dmColor = 2;
    // The PCL XL stream header's protocol class and revision.
    ProductData product;
    product.SetInfo(21, CXString(u"3"));
    product.SetInfo(20, CXString(u"0"));
    ByteBuffer dither;
    ByteBuffer transfer;
    PDLMACRO* macro = Gen5xGenerateWmPDL(nullptr, &devmode, kWatermarkPrinter, iniPath.c_str(), id, 100,
                                         language->flags, language->pdlKind, SIZE{0, 0}, dither, transfer, product, 0);
    if (macro == nullptr) {
        const std::string why = image ? "the image " + PrintableText(*image) +
                                            " does not load (PNG, JPEG and plain BMP images do)"
                                      : std::string("nothing drawn");
        return WatermarkCommandFail(err, "the watermark " + std::to_string(id) + " makes no " + language->name +
                                             " macro: " + why);
    }
    // The watermark is saved only once its page description has gone out.
    const std::string bytes = WatermarkCommandBytes(*macro);
    const std::string unwritten = file ? WriteOutputFile(*file, bytes) : WriteOutputStream(out, bytes);
    if (!file) {
        Gen5xGenerateWmPDLCleanup(macro);
        if (!unwritten.empty()) {
            return WatermarkCommandFail(err, unwritten);
        }
        return stage.Place(error) ? 0 : WatermarkCommandFail(err, error);
    }
    const bool written = unwritten.empty();
    if (written && stage.Place(error)) {
        std::fprintf(out, "watermark %d %s\n", id, PrintableText(CXString(name)).c_str());
        std::fprintf(out, "macro %u %u\ninvoke %u %u\nremove %u %u\ndefine %u %u\n", macro->dwSize, macro->dwFlags,
                     macro->dwInvokeOffset, macro->dwInvokeLength, macro->dwRemoveOffset, macro->dwRemoveLength,
                     macro->dwDefineOffset, macro->dwDefineLength);
    }
    Gen5xGenerateWmPDLCleanup(macro);
    if (!written) {
        return WatermarkCommandFail(err, unwritten);
    }
    return error.empty() ? 0 : WatermarkCommandFail(err, error);
}
