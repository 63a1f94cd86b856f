/*
 * Draws one stored watermark as PostScript, into the file given with -o or through a temporary
 * file to out. The INI file links the steps: a new text is first saved there as a definition, and
 * the lookup and the drawing then receive the file's path and the id. Without --text the id is 1.
 * Failures after the options, like bad options, end in WatermarkCommandFail, whose 1 is the
 * command's status.
 */
#include "watermarkcommand.h"

#include <fstream>
#include <optional>
#include <iterator>

#include "renderingutilities/watermark/txtwatermark.h"
#include "renderingutilities/watermark/watermarkdraw.h"
#include "renderingutilities/watermark/watermarkstore.h"
#include "toolbelt/operatingsystem.h"
#include "win/fileapi.h"
#include "win/fileattributes.h"
#include "win/filehandleio.h"
#include "win/shellfolders.h"

namespace {

// The PostScript form of the watermark: the page matrix of its own, portrait.
constexpr unsigned long kWatermarkCommandFlags = 0x904;

int WatermarkCommandFail(std::FILE* err, const std::string& message)
{
    std::fprintf(err, "tavik-host watermark: %s\n", message.c_str());
    return 1;
}

// An empty path is the failure signal, for a folder that cannot be had as well as for one that
// cannot be made.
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

// A new definition like the defaults, holding the text; its id or -2.
int WatermarkCommandSave(const CXString& iniPath, const std::string& text)
{
    CTxtWaterMark watermark(-1, iniPath, nullptr);
    watermark.m_red = watermark.m_green = watermark.m_blue = 128;
    watermark.m_density = 25;
    watermark.m_paperId = 1;
    watermark.m_paperWidth = kWmLetterWidth;
    watermark.m_paperHeight = kWmLetterHeight;
    // Clearing the structure has to come first: copy below writes five letters and no terminator,
    // so the zeros already in lfFaceName end the name.
    watermark.m_font = LOGFONTW{};
    watermark.m_font.lfHeight = 72;
    // Escapement counts tenths of a degree, so 450 slants the text by 45 degrees.
    watermark.m_font.lfEscapement = 450;
    std::u16string(u"Arial").copy(watermark.m_font.lfFaceName, 5);
    // The cut follows the conversion, so it cannot split a UTF-8 sequence. Text and name share the
    // shortened string.
    const CXString wide = CXString::FromUtf8(text).Left(255);
    watermark.SetText(wide);
    watermark.SetName(wide);
    return watermark.Save() ? watermark.GetId() : -2;
}

}  // namespace

int RunWatermarkCommand(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* err)
{
    // An optional tells a missing option from an empty one: --text "" still saves a new
    // definition.
    std::optional<std::string> text;
    std::optional<std::string> file;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Guards each look at the next argument. A trailing "--text" has no value, matches no
        // branch and is reported as incomplete.
        const bool hasValue = i + 1 < arguments.size();
        if (argument == "--pdl" && hasValue && arguments[i + 1] == "ps") {
            ++i;
        } else if (argument == "--text" && hasValue) {
            text = arguments[++i];
        } else if (argument == "-o" && hasValue) {
            file = arguments[++i];
        } else {
            return WatermarkCommandFail(err, "unknown or incomplete option \"" + argument +
                                                 "\"; usage: tavik-host watermark [--pdl ps] [--text TEXT] [-o FILE]");
        }
    }
    const CXString iniPath = WatermarkCommandIniPath();
    if (iniPath.IsEmpty()) {
        return WatermarkCommandFail(err, "the user's application-data folder cannot be had");
    }
    // Has to run before the save below, which writes to the same file; afterwards the file would
    // no longer count as missing.
    if (GetFileAttributesW(iniPath.c_str()) == INVALID_FILE_ATTRIBUTES) {
        Add3PreExistingWm(iniPath);
    }
    int id = 1;
    if (text) {
        id = WatermarkCommandSave(iniPath, *text);
        if (id < 1) {
            return WatermarkCommandFail(err, "the watermark file holds no free id");
        }
    }
    WCHAR name[1024] = {};
    int next = 0;
    xWmFindWatermark(iniPath.c_str(), id, name, 1024, &next);

    const CXString target = file ? CXString::FromUtf8(*file) : OperatingSystem::GetTempFileNameW(u"", u"wm");
    if (target.IsEmpty()) {
        return WatermarkCommandFail(err, "no temporary file can be made");
    }
    // CREATE_ALWAYS empties a file that already exists. Share mode 0 keeps it from being opened
    // again until this handle is closed, so the read back further down depends on the drawing
    // having closed it.
    HANDLE output = CreateFileW(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                nullptr);
    if (output == INVALID_HANDLE_VALUE) {
        return WatermarkCommandFail(err, "cannot write " + target.ToUtf8());
    }
    DEVMODEW devmode{};
    devmode.dmSize = sizeof(DEVMODEW);
    devmode.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_PRINTQUALITY | DM_COLOR;
    devmode.dmOrientation = 1;
    devmode.dmPaperSize = 1;
    devmode.dmScale = 100;
    devmode.dmPrintQuality = 600;
    devmode.dmYResolution = 600;
    devmode.dmColor = 1;
    HDC dc = CreateDCW(u"tavik", u"Tavik PostScript", nullptr, &devmode);
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    ByteBuffer dither;
    ByteBuffer transfer;
    // The drawing takes the handle over and closes it; a refusal before
    // that leaves it open, and the process's end closes it.
    const int drawn = xWmDraw(nullptr, dc, id, kWatermarkCommandFlags, now, &devmode, 100, iniPath.c_str(), output,
                              0x200, SIZE{0, 0}, dither, transfer, 0);
    // Released before the result is looked at, so both outcomes free the device context.
    DeleteDC(dc);
    if (drawn == 0) {
        // Only the temporary file is removed; one named with -o is left in place.
        if (!file) {
            DeleteFileW(target.c_str());
        }
        return WatermarkCommandFail(err, "the watermark " + std::to_string(id) + " cannot be drawn");
    }
    // With -o, out gets one line with id and name. Without it, out carries the program's bytes
    // alone, so it can be piped on.
    if (file) {
        std::fprintf(out, "watermark %d %s\n", id, CXString(name).ToUtf8().c_str());
        return 0;
    }
    std::ifstream program(target.ToUtf8(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(program)), std::istreambuf_iterator<char>());
    // Closed before the deletion, since Windows may refuse to delete a file that is still open.
    // The bytes are already in memory.
    program.close();
    DeleteFileW(target.c_str());
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    return 0;
}
