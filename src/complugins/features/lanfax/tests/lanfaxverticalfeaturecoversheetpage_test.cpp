// The cover-sheet page: the page printed through a second DC on the job's
// printer into a temporary file and cut out of it. The printer's driver
// here is the test's own (the print system's drivers need their plug-ins
// beside them; tavik-host's end-to-end test prints through those): it
// writes the document's pass-through bytes and text lines into the
// DOCINFOW's output file between the markers its language has.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "complugins/features/lanfax/lanfaxverticalfeature.h"
#include "datamodel/tables/valueenums.h"
#include "gdi/printerdcdriver.h"
#include "gdi/wingdi.h"
#include "lanfax/ldapphonebook/faxrecipient.h"
#include "renderingutilities/watermark/pdlmacro.h"
#include "tavik/passthroughfiledriver.h"
#include "tavik/testsupport.h"
#include "toolbelt/operatingsystem.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "win/devmode.h"
#include "win/extescape.h"
#include "win/unicodetext.h"

namespace lanfaxverticalfeaturecoversheetpage_test {

using namespace DataModelValues;

// Checks the fax cover-sheet page byte by byte, from the job's settings to the page cut out of the
// printed file. SetUp installs a driver factory and fills a job; Feature() turns that job into a
// LanFaxVerticalFeature, and CreateCoverSheet then prints through FileDriver, which notes its
// calls in Log(). Bytes() reads the resulting page, and Runs() splits a PCL page into positioned
// texts. Other tests call the PostScript writer directly with a PassThroughSink as the device, or
// hand ExtractCoverSheetPdl a file they wrote themselves. Log() and DriverPdl() are shared by the
// whole process, so the log is reset before each test and Feature() sets the language before any
// printing.
constexpr const char* kPrinter = "Cover Sheet Printer";

// A DC's device that keeps the pass-through escapes' bytes (after their
// two-byte count) as the writer sends them.
class PassThroughSink : public IPrinterDcDevice {
public:
    // Holds a reference, so the string must outlive the sink, and the sink must be unregistered
    // from its DC before it goes out of scope.
    explicit PassThroughSink(std::string& to) : m_to(to) {}
    int DrvEscape(ULONG, ULONG size, const void* input, ULONG, void*) override
    {
        // The size includes the two count bytes: an escape of 12 bytes appends 10.
        m_to.append(static_cast<const char*>(input) + 2, size - 2);
        // A positive result reports the escape as done.
        return 1;
    }

private:
    std::string& m_to;
};

// What the driver saw of the cover-sheet document.
struct DriverLog {
    // The calls in order, compared as a whole list, so an extra page or a second document fails a
    // test as surely as a missing one.
    std::vector<std::string> calls;
    std::u16string output;
    std::u16string documentName;
    int escapes = 0;
    bool outputExistedAtStart = false;
    // The permission bits only; the file type bits are masked off.
    mode_t outputMode = 0;
    // The DEVMODE the cover sheet's DC was made with.
    DEVMODEW devmode{};
};

// The driver is created while the feature makes its DC, so a test never holds it; this one log is
// how the two meet. Assigning a fresh DriverLog resets it.
DriverLog& Log()
{
    static DriverLog log;
    return log;
}

// The pass-through driver, noting its calls in the log.
class FileDriver : public tavik::test::PassThroughFileDriver {
public:
    // Only 0x200, PostScript, passes true. PCL XL (0x40) therefore gets the same driver as PCL
    // (0x80), whose file has no PCL XL markers to cut at.
    FileDriver(HDC dc, std::uint32_t pdl) : PassThroughFileDriver(dc, pdl == 0x200) {}
    int StartDoc(const DOCINFOW& info) override
    {
        Log().calls.push_back("StartDoc");
        // DOCINFOW's strings may be null, and a u16string cannot be assigned from a null pointer,
        // so null is logged as an empty string.
        Log().output = info.lpszOutput != nullptr ? info.lpszOutput : u"";
        Log().documentName = info.lpszDocName != nullptr ? info.lpszDocName : u"";
        // Zeroed first, so that a failed lstat leaves a mode of 0 and not stray bits.
        struct stat status {};
        // Looked at before the base class gets the document, so the log shows the file as the
        // feature left it. lstat does not follow a symbolic link, so a link would show its own
        // mode instead of its target's.
        Log().outputExistedAtStart = ::lstat(Utf16ToUtf8(Log().output).c_str(), &status) == 0;
        Log().outputMode = status.st_mode & 0777;
        return PassThroughFileDriver::StartDoc(info);
    }
    // The comma operator logs the call first and then returns the base class's result, so a call
    // that fails is in the log too.
    bool StartPage() override { return Log().calls.push_back("StartPage"), PassThroughFileDriver::StartPage(); }
    bool EndPage() override { return Log().calls.push_back("EndPage"), PassThroughFileDriver::EndPage(); }
    bool EndDoc() override { return Log().calls.push_back("EndDoc"), PassThroughFileDriver::EndDoc(); }
    int DrvEscape(ULONG escape, ULONG inputSize, const void* input, ULONG outputSize, void* output) override
    {
        ++Log().escapes;
        return PassThroughFileDriver::DrvEscape(escape, inputSize, input, outputSize, output);
    }
};

// The factory is a plain function with no room for a test's state, so the language it needs is
// kept here. SetUp does not reset it; Feature() sets it each time.
std::uint32_t& DriverPdl()
{
    static std::uint32_t pdl = 0x200;
    return pdl;
}

std::unique_ptr<IPrinterDcDriver> MakeDriver(HDC dc, const std::u16string& device, const DEVMODEW* devmode,
                                             bool& refused)
{
    // A device other than the test's printer gets null without being refused. The tests that
    // create a DC for "elsewhere" rely on this: they still get a DC, only without a FileDriver
    // behind it.
    refused = false;
    if (device != Utf8ToUtf16(kPrinter)) {
        return nullptr;
    }
    if (devmode != nullptr) {
        // Copied by value, since the log is read after the cover sheet's DC is gone. Without a
        // DEVMODE the log keeps what it had.
        Log().devmode = *devmode;
    }
    return std::make_unique<FileDriver>(dc, DriverPdl());
}

// Writes no terminator, so the field must be zeroed beforehand. At most width - 1 units are
// written, which keeps the last one zero: 11 units of "Alice Baker" go into 32 whole, while a text
// of 32 units would lose its last.
void Copy(char16_t* field, std::size_t width, const std::u16string& text)
{
    text.copy(field, std::min(text.size(), width - 1));
}

class CoverSheetPageTest : public tavik::test::StateRootTest {
protected:
    void SetUp() override
    {
        // The log outlives each test, so calls left from the one before would otherwise show up in
        // this one's comparisons.
        Log() = DriverLog();
        SetPrinterDcDriverFactory(&MakeDriver);
        devmode.dmSize = sizeof devmode;
        // The pixel figures expected below rest on 600 dpi: A4 is 8.27 x 600 = 4962 wide and 11.69
        // x 600 = 7014 high.
        devmode.dmPrintQuality = 600;
        devmode.dmPaperSize = 1;
        // Landscape on purpose: the cover sheet must come out portrait without the job's own
        // DEVMODE changing.
        devmode.dmOrientation = 2;
        devmode.dmColor = 1;
        devmode.dmFields = DM_PAPERSIZE | DM_ORIENTATION | DM_PRINTQUALITY;
        settings.coverSheet = VAL_LANFAX_COVERSHEET_ON;
        settings.recipientInformation = VAL_LANFAX_RECIPIENTINFO_SHOW;
        settings.senderInformation = VAL_LANFAX_SENDERINFO_SHOW;
        Copy(cover.senderName, 32, u"Alice Baker");
        Copy(cover.senderOrganization, 60, u"Northwind Traders");
        Copy(cover.senderFaxNumber, 47, u"5550123");
        Copy(cover.customRecipientText, 32, u"Whom it may concern");
        cover.watermarkDrawMode = VAL_BLENDED;
        // A4 in tenths of a millimetre, the unit of the DEVMODE's paper fields.
        cover.pageWidth = 2100;
        cover.pageHeight = 2970;
        for (const char16_t* name : {u"Carol Davis", u"Evan Foster", u"Gil Hart"}) {
            FAX_RECIPIENT record{};
            Copy(record.name, 32, name);
            Copy(record.faxNumber, 47, u"5550100");
            records.push_back(record);
        }
    }
    // Removes the factory, so that DCs created after this test no longer get its driver.
    void TearDown() override { SetPrinterDcDriverFactory(nullptr); }

    // The feature on the printer, whose driver speaks the language.
    std::unique_ptr<LanFaxVerticalFeature> Feature(std::uint32_t pdl, bool withRecipients = true,
                                                   const char16_t* note = u"Please call back.")
    {
        // Must come before CreateCoverSheet, because MakeDriver reads it when the DC is made. The
        // printer's data below gets the same value, so the feature and the driver agree on the
        // language.
        DriverPdl() = pdl;
        const Printer printer{CXString(kPrinter)};
        printer.SetPrinterDataDword(CXString(PrintDriver::kDriverCapabilityValue), pdl);
        auto feature = std::make_unique<LanFaxVerticalFeature>();
        feature->SetPrinterContext(printer.GetPrinterHandle(false));
        feature->SetCoverSheetJob(settings, &cover, false, DataModelIds::VALUE_ENUM_UNSPECIFIED);
        // The block is a four-byte count followed by records of 504 bytes, with room for one more
        // at the end: three recipients make 4 + 1512 + 504 = 2020 bytes.
        auto block = std::make_unique<ByteBuffer>(4 + 504 * records.size() + 504);
        // Without recipients only the count is 0; the records are still copied in behind it, so
        // the feature has to go by the count.
        const std::uint32_t count = withRecipients ? static_cast<std::uint32_t>(records.size()) : 0;
        std::memcpy(block->GetData(), &count, 4);
        for (std::size_t i = 0; i < records.size(); ++i) {
            // The stride and the copied size must stay the same 504 bytes as the record: the third
            // one starts at 4 + 2 x 504 = 1012.
            std::memcpy(block->GetData() + 4 + 504 * i, &records[i], 504);
        }
        // The block's ownership passes to the feature. The recipients are a copy, so changes to
        // records count only when made before Feature() is called.
        feature->SetCoverSheetRecipients(std::move(block), CXString(note));
        return feature;
    }
    static std::string Bytes(const LanFaxVerticalFeature& feature)
    {
        const CoverSheetPdl* pdl = feature.GetCoverSheetPdl();
        // Null and a page of no bytes both come back as an empty string; tests that must know
        // there is no page ask GetCoverSheetPdl itself.
        return pdl == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(pdl->GetData()), pdl->GetSize());
    }
    // The file names of the temporary folder starting with XLF.
    static std::vector<std::string> TemporaryFiles()
    {
        std::vector<std::string> names;
        const std::string folder = OperatingSystem::GetTempPathW().ToUtf8();
        if (DIR* dir = ::opendir(folder.c_str())) {
            while (const dirent* entry = ::readdir(dir)) {
                if (std::strncmp(entry->d_name, "XLF", 3) == 0) {
                    names.emplace_back(entry->d_name);
                }
            }
            ::closedir(dir);
        }
        return names;
    }
    // The PCL runs' texts in their order in the body, with their y: each
    // "\x1b*p<x>x<y>Y" and the text up to the next ESC or form feed.
    static std::vector<std::pair<int, std::string>> Runs(const std::string& body)
    {
        // For "\x1b*p150x383YFax" followed by ESC, x stops at index 6, y at 10 and the end at 14,
        // which gives the run {383, "Fax"}.
        std::vector<std::pair<int, std::string>> runs;
        // Gives the index just after the digits that start at the given place, or that place
        // itself when there are none; the callers take the latter as "not a number".
        const auto digits = [&](std::size_t at) {
            std::size_t end = at;
            while (end < body.size() && body[end] >= '0' && body[end] <= '9') {
                ++end;
            }
            return end;
        };
        // Resumes one byte after the last match, so other escapes with the same beginning are
        // passed over without losing a run behind them.
        for (std::size_t at = body.find("\x1b*p"); at != std::string::npos; at = body.find("\x1b*p", at + 1)) {
            const std::size_t x = digits(at + 3);
            if (x == at + 3 || x >= body.size() || body[x] != 'x') {
                continue;
            }
            const std::size_t y = digits(x + 1);
            if (y == x + 1 || y >= body.size() || body[y] != 'Y') {
                continue;
            }
            // npos is the largest size_t, so min picks the delimiter that exists, or the nearer of
            // two. When neither follows, the text runs to the end of the body.
            const std::size_t end = std::min(body.find('\x1b', y), body.find('\f', y));
            runs.emplace_back(std::stoi(body.substr(x + 1, y - x - 1)),
                              body.substr(y + 1, end == std::string::npos ? std::string::npos : end - y - 1));
        }
        return runs;
    }

    DEVMODEW devmode{};
    // The settings and the cover record are handed over by SetCoverSheetJob, so a test that
    // changes them after Feature() calls it again.
    LanFaxSettingsRecord settings{};
    LanFaxCoverSheetRecord cover{};
    std::vector<FAX_RECIPIENT> records;
};

TEST_F(CoverSheetPageTest, NothingToDoIsNotImplementedAndAZeroPageSizeFailsBeforeAnyPrinting)
{
    auto feature = Feature(0x200);
    // Not a real DC, only a non-null value standing for the job's; the cover sheet prints through
    // a DC of its own.
    HDC jobDc = reinterpret_cast<HDC>(&devmode);
    EXPECT_EQ(feature->CreateCoverSheet(nullptr, &devmode, nullptr, nullptr), E_NOTIMPL);
    EXPECT_EQ(feature->CreateCoverSheet(jobDc, nullptr, nullptr, nullptr), E_NOTIMPL);
    // A value that is not ON counts as switched off, not as an error.
    settings.coverSheet = VAL_LANFAX_COVERSHEET_ON + 1;
    feature->SetCoverSheetJob(settings, &cover, false, 0);
    EXPECT_EQ(feature->CreateCoverSheet(jobDc, &devmode, nullptr, nullptr), E_NOTIMPL);
    settings.coverSheet = VAL_LANFAX_COVERSHEET_ON;
    // Unlike the cases above, a cover sheet is wanted here but cannot be made, so the result is
    // E_FAIL and not E_NOTIMPL.
    cover.pageHeight = 0;
    feature->SetCoverSheetJob(settings, &cover, false, 0);
    EXPECT_EQ(feature->CreateCoverSheet(jobDc, &devmode, nullptr, nullptr), E_FAIL);
    EXPECT_TRUE(Log().calls.empty());
    EXPECT_TRUE(TemporaryFiles().empty());
    EXPECT_EQ(feature->GetCoverSheetPdl(), nullptr);

    // A page that cannot be cut out (the driver wrote no PCL XL markers)
    // fails, and its file goes all the same.
    cover.pageHeight = 2970;
    auto xl = Feature(0x40);
    EXPECT_EQ(xl->CreateCoverSheet(jobDc, &devmode, nullptr, nullptr), E_FAIL);
    // The log has not been reset since SetUp, so exactly one document also shows that none of the
    // attempts above printed. The page is printed in full before the cutting fails.
    EXPECT_EQ(Log().calls, (std::vector<std::string>{"StartDoc", "StartPage", "EndPage", "EndDoc"}));
    EXPECT_TRUE(TemporaryFiles().empty());
    EXPECT_EQ(xl->GetCoverSheetPdl(), nullptr);
}

// The page size comes from the job's DEVMODE: one that the paper fields of
// the cover sheet's DEVMODE cannot hold (tenths of a millimetre, 1 to
// 32767) fails before any printing, whatever else the job holds.
TEST_F(CoverSheetPageTest, APageSizeTheDevmodeCannotHoldFailsBeforeAnyPrinting)
{
    struct Case {
        const char* what;
        std::int32_t width;
        std::int32_t height;
    };
    // The paper fields are 16 bits wide, so a plain narrowing would hide some of these: 2147483647
    // would become -1, 32768 would become -32768 and the smallest int would become 0. The check
    // has to come before the narrowing.
    const Case cases[] = {
        {"a negative width", -2100, 2970},
        {"a height beyond any paper", 2100, 2147483647},
        {"a width one beyond the paper field", 32768, 2970},
        {"the smallest width below it", -2147483647 - 1, 2970},
    };
    HDC jobDc = reinterpret_cast<HDC>(&devmode);
    for (const Case& c : cases) {
        // Reset for each case, so that a call in the log belongs to the case named in the message.
        Log() = DriverLog();
        cover.pageWidth = c.width;
        cover.pageHeight = c.height;
        auto feature = Feature(0x200);
        EXPECT_EQ(feature->CreateCoverSheet(jobDc, &devmode, nullptr, nullptr), E_FAIL) << c.what;
        EXPECT_TRUE(Log().calls.empty()) << c.what;
        EXPECT_EQ(feature->GetCoverSheetPdl(), nullptr) << c.what;
    }
    // The largest size the fields hold is printed.
    Log() = DriverLog();
    // The upper limit is inclusive: 32767 passes where 32768 failed above.
    cover.pageWidth = 32767;
    cover.pageHeight = 32767;
    EXPECT_EQ(Feature(0x200)->CreateCoverSheet(jobDc, &devmode, nullptr, nullptr), S_OK);
    EXPECT_FALSE(Log().calls.empty());
}

TEST_F(CoverSheetPageTest, APostScriptPageIsTheProloguePatternPathsAndEndingCutFromTheXlfFile)
{
    auto feature = Feature(0x200);
    HDC jobDc = reinterpret_cast<HDC>(&devmode);
    // Kept to compare every byte afterwards: the feature has to make its changes in a copy of the
    // DEVMODE.
    const DEVMODEW before = devmode;
    ASSERT_EQ(feature->CreateCoverSheet(jobDc, &devmode, nullptr, nullptr), S_OK);
    EXPECT_EQ(std::memcmp(&before, &devmode, sizeof devmode), 0) << "the job's DEVMODE stays";
    EXPECT_EQ(Log().calls, (std::vector<std::string>{"StartDoc", "StartPage", "EndPage", "EndDoc"}));
    EXPECT_EQ(Log().documentName, u"LanFax Cover Sheet");
    // Portrait, full scale, the record's size as a user paper (no feature
    // services to name it).
    const DEVMODEW& made = Log().devmode;
    EXPECT_EQ(made.dmOrientation, 1);
    EXPECT_EQ(made.dmScale, 100);
    EXPECT_EQ(made.dmPaperSize, 256);
    EXPECT_EQ(made.dmPaperWidth, 2100);
    EXPECT_EQ(made.dmPaperLength, 2970);
    // The mask also covers DM_PAPERSIZE and DM_FORMNAME, which must be clear. The job set
    // DM_PAPERSIZE, and if it stayed set the paper would be described twice.
    EXPECT_EQ(made.dmFields & (DM_ORIENTATION | DM_SCALE | DM_PAPERWIDTH | DM_PAPERLENGTH | DM_PAPERSIZE | DM_FORMNAME),
              DM_ORIENTATION | DM_SCALE | DM_PAPERWIDTH | DM_PAPERLENGTH);
    // The output file is a mkstemp file of its owner, gone afterwards.
    EXPECT_TRUE(Log().outputExistedAtStart);
    // Readable and writable by the owner alone while the page is in it.
    EXPECT_EQ(Log().outputMode, 0600u);
    EXPECT_NE(Utf16ToUtf8(Log().output).find("/XLF"), std::string::npos);
    EXPECT_TRUE(TemporaryFiles().empty());

    const std::string bytes = Bytes(*feature);
    // The matrix scales pixels to points and turns y downwards from the top edge. 842 is A4's
    // height in points, 297 / 25.4 x 72 = 841.9 rounded; the last pixel row, 7014, lands at 842 -
    // 841.68 = 0.32, just inside the page.
    const std::string start =
        "\r\n%%Begin LanFax Coversheet\rgsave\r/d/def load def/,/load load d\r/xV/div , d/xM/moveto , d/-x/rlineto , "
        "d/xN/newpath , d/xC/closepath , d/xL/lineto , d/-xc/curveto , d/xF/fill , d/xEO/eofill , d\r"
        // A4 at 600 dpi as the GDI output rounds it: 8.27 by 11.69 inches.
        "/LFMatrix [72 600 xV 0 0 -72 600 xV 0 842] d\r/Pscript_WinNT_Min where {pop initgraphics LFMatrix "
        "concat}{LFMatrix currentmatrix initgraphics setmatrix 0 0 4962 7014 rectclip}ifelse\r"
        "\r<</PatternType 1/PaintType 2/TilingType 3/BBox [0 0 8 8]/XStep 8/YStep 8\r/PaintProc{ pop 8 8 true [ 1 0 "
        "0 1 0 0] {< FF FF FF FF FF FF FF FF >} imagemask}\r>>matrix makepattern /mypattern exch d\r"
        "[/Pattern /DeviceGray] setcolorspace\r0 mypattern setcolor\r"
        "xN\rxN ";
    EXPECT_EQ(bytes.substr(0, start.size()), start);
    // The showpage here is added by the cutting, in place of the end marker. It ends in a bare
    // carriage return, which tells it from the driver's own, ended by CR LF.
    const std::string end = "xF\ngrestore\r%%End LanFax Coversheet\r\rshowpage\r";
    ASSERT_GE(bytes.size(), end.size());
    EXPECT_EQ(bytes.substr(bytes.size() - end.size()), end);
    EXPECT_EQ(bytes.find("%%EnDTvKLaNfAx"), std::string::npos);
    EXPECT_EQ(bytes.find("showpage\r\n"), std::string::npos) << "the driver's own page end is cut off";
    // No point lies right of the column's end, W - 3L = 4512.
    const std::regex point(" (-?\\d+) (-?\\d+) x[ML]");
    // Takes the greatest x of all moveto and lineto points. Curve operators are not matched, so
    // their control points do not count.
    int most = 0;
    int points = 0;
    for (auto it = std::sregex_iterator(bytes.begin(), bytes.end(), point); it != std::sregex_iterator(); ++it) {
        most = std::max(most, std::stoi((*it)[1]));
        ++points;
    }
    // Without enough points found, the limit below would hold for an empty page as well.
    EXPECT_GT(points, 100);
    // With W = 4962 and L = 150, the column ends at 4962 - 3 x 150 = 4512.
    EXPECT_LE(most, 4512);
}

TEST_F(CoverSheetPageTest, EachCharactersFiguresFillTogetherAndBlanksAddNothing)
{
    auto feature = Feature(0x200, false, u"");
    // With no recipients, no note and both blocks hidden, nothing is left to draw, yet the job
    // still succeeds.
    settings.senderInformation = VAL_LANFAX_SENDERINFO_HIDE;
    settings.recipientInformation = VAL_LANFAX_RECIPIENTINFO_HIDE;
    feature->SetCoverSheetJob(settings, &cover, false, 0);
    ASSERT_EQ(feature->CreateCoverSheet(reinterpret_cast<HDC>(&devmode), &devmode, nullptr, nullptr), S_OK);
    const std::string bytes = Bytes(*feature);
    EXPECT_EQ(bytes.find("xN\r"), std::string::npos) << "no text: no path at all";

    // One text straight through the writer: "o o" (an o has two figures,
    // its counter the inner one).
    const HDC dc = CreateDCW(nullptr, u"elsewhere", nullptr, &devmode);
    ASSERT_NE(dc, nullptr);
    std::string written;
    PassThroughSink sink(written);
    // No FileDriver stands behind this DC, so the writer's escapes reach the sink directly,
    // without a driver's own text around them.
    RegisterPrinterDcDevice(dc, &sink);
    LOGFONTW font{};
    // A negative height asks for the character height rather than the cell height: 83 pixels at
    // 600 dpi is about 10 points.
    font.lfHeight = -83;
    std::u16string(u"Helvetica").copy(font.lfFaceName, 9);
    HFONT made = CreateFontIndirectW(&font);
    HGDIOBJ old = SelectObject(dc, made);
    SetTextAlign(dc, TA_BASELINE);
    SetBkMode(dc, TRANSPARENT);
    // Comes before the drawing because it defines the short operators, such as xN and xF, that the
    // paths use. Its length marks where the text's own output begins.
    feature->WritePostScriptCoverSheet(dc, &devmode, nullptr);
    const std::size_t prologue = written.size();
    RECT rect{150, 300, 4000, 7000};
    feature->DrawTextAsPostScriptPath(dc, u"   ", 3, &rect, DT_WORDBREAK);
    EXPECT_EQ(written.size(), prologue) << "blanks only: nothing, not even xN";
    feature->DrawTextAsPostScriptPath(dc, u"o o", 3, &rect, DT_WORDBREAK);
    // The writer's buffer goes out with it.
    feature.reset();
    // The old font goes back in before the made one is deleted, as a font still selected into a DC
    // must not be deleted. The sink is unregistered before the DC goes.
    SelectObject(dc, old);
    DeleteObject(made);
    RegisterPrinterDcDevice(dc, nullptr);
    DeleteDC(dc);
    const std::string text = written.substr(prologue);
    // rfind with position 0 matches only at the very start, so this is a test for a prefix.
    EXPECT_EQ(text.rfind("xN\rxN ", 0), 0u) << text;
    // Two characters, each its own fill of both its figures; the blank adds
    // no operator.
    std::size_t fills = 0;
    std::size_t closes = 0;
    // Each step moves past the three characters found, so no fill is counted twice.
    for (std::size_t at = 0; (at = text.find("xF\n", at)) != std::string::npos; at += 3) {
        ++fills;
    }
    for (std::size_t at = 0; (at = text.find(" xC\n", at)) != std::string::npos; at += 4) {
        ++closes;
    }
    EXPECT_EQ(fills, 2u) << text;
    // Two letters with two figures each, the outline and its counter, make four closed figures.
    // Filling both together is what leaves the counter open.
    EXPECT_EQ(closes, 4u) << text;
    // Two in a row would mean that the blank had started a path of its own.
    EXPECT_EQ(text.find("xN xN"), std::string::npos);
}

TEST_F(CoverSheetPageTest, TheCoordinateLineFollowsTheWatermarkAndOrientationAndTheColourTheDevmode)
{
    struct Case {
        bool watermark;
        short orientation;
        short colour;
        std::string coordinates;
        std::string colourLine;
    };
    const std::string gray = "[/Pattern /DeviceGray] setcolorspace\r0 mypattern setcolor\r";
    const std::string rgb = "[/Pattern /DeviceRGB] setcolorspace\r0 0 0 mypattern setcolor\r";
    // With a watermark the matrix is set unconditionally; without one, the page tests for
    // Pscript_WinNT_Min and otherwise clips to the page. The landscape matrix swaps the axes:
    // pixel (600, 0) goes to point (0, 72). Colour mode 2 gives RGB with three components, mode 1
    // gray with one.
    const std::vector<Case> cases = {
        {true, 1, 1, "/LFMatrix [72 600 xV 0 0 -72 600 xV 0 842] d\rinitgraphics LFMatrix concat\r", gray},
        {true, 2, 2, "/LFMatrix [0 72 600 xV 72 600 xV 0 0 0] d\rinitgraphics LFMatrix concat\r", rgb},
        {false, 2, 1,
         "/LFMatrix [0 72 600 xV 72 600 xV 0 0 0] d\r/Pscript_WinNT_Min where {pop initgraphics LFMatrix concat}"
         "{LFMatrix currentmatrix initgraphics setmatrix 0 0 4962 7014 rectclip}ifelse\r",
         gray},
    };
    for (const Case& c : cases) {
        auto feature = Feature(0x200, false, u"");
        settings.senderInformation = VAL_LANFAX_SENDERINFO_HIDE;
        settings.recipientInformation = VAL_LANFAX_RECIPIENTINFO_HIDE;
        feature->SetCoverSheetJob(settings, &cover, c.watermark, 0);
        const HDC dc = CreateDCW(nullptr, u"elsewhere", nullptr, &devmode);
        ASSERT_NE(dc, nullptr);
        std::string written;
        PassThroughSink sink(written);
        RegisterPrinterDcDevice(dc, &sink);
        DEVMODEW page = devmode;
        // The writer is called directly here and follows the orientation it is given;
        // CreateCoverSheet would have made it portrait.
        page.dmOrientation = c.orientation;
        page.dmColor = c.colour;
        feature->WritePostScriptCoverSheet(dc, &page, nullptr);
        RegisterPrinterDcDevice(dc, nullptr);
        DeleteDC(dc);
        const std::size_t at = written.find("/LFMatrix");
        ASSERT_NE(at, std::string::npos);
        EXPECT_EQ(written.substr(at, c.coordinates.size()), c.coordinates);
        // Nothing to draw: the ending follows the colour.
        const std::string ending = c.colourLine + "grestore\r%%End LanFax Coversheet\r\r%%EnDTvKLaNfAx\r";
        ASSERT_GE(written.size(), ending.size());
        // Straight from the writer, the page still ends in its marker; only the cutting puts
        // showpage there.
        EXPECT_EQ(written.substr(written.size() - ending.size()), ending);
    }
}

TEST_F(CoverSheetPageTest, OnPclTheRecipientsAreLinesEachWithItsSemicolonTopToBottom)
{
    auto feature = Feature(0x80);
    ASSERT_EQ(feature->CreateCoverSheet(reinterpret_cast<HDC>(&devmode), &devmode, nullptr, nullptr), S_OK);
    const std::string bytes = Bytes(*feature);
    EXPECT_EQ(bytes.find("@PJL"), std::string::npos);
    EXPECT_EQ(bytes.find('\f'), std::string::npos) << "the page's own form feed is not part of it";
    const auto runs = Runs(bytes);
    std::vector<std::string> texts;
    for (const auto& run : runs) {
        texts.push_back(run.second);
    }
    const std::vector<std::string> expected = {"Fax Cover Sheet", "Alice Baker",   "Northwind Traders", "Fax: 5550123",
                                               "Recipients",      "Carol Davis;", "Evan Foster;",     "Gil Hart;",
                                               "Note",            "Please call back."};
    EXPECT_EQ(texts, expected);
    // Strictly increasing y shows that every text has a line of its own, none drawn beside or over
    // another.
    for (std::size_t i = 1; i < runs.size(); ++i) {
        EXPECT_GT(runs[i].first, runs[i - 1].first) << texts[i];
    }
    EXPECT_TRUE(TemporaryFiles().empty());
}

// A list longer than the page: it stops where the page leaves room for
// the note, its last line says how many recipients it leaves out, and the
// note follows it. A4 at 600 dpi is 7014 high; the bottom margin is 450.
// (PostScript runs the names on in lines: 300 of these take 80 of them.)
TEST_F(CoverSheetPageTest, AListLongerThanThePageEndsInHowManyMoreAndTheNoteFollowsIt)
{
    records.clear();
    for (int i = 1; i <= 300; ++i) {
        FAX_RECIPIENT record{};
        char name[32];
        // Three digits keep every name at 26 characters, so with the semicolon and the terminator
        // the expected text below still fits its 32.
        std::snprintf(name, sizeof name, "Recipient %03d at Northwind", i);
        Copy(record.name, 32, Utf8ToUtf16(name));
        records.push_back(record);
    }
    std::u16string longNote;
    // 2000 words and "last" make 10004 characters, more than the page holds, so this note has to
    // be cut.
    for (int i = 0; i < 2000; ++i) {
        longNote += u"word ";
    }
    longNote += u"last";
    struct Case {
        std::u16string note;
        // The fewest names the list shows.
        std::size_t fewest;
    };
    // A short or missing note must leave at least 40 names on the page; even the longest note may
    // not push out the list altogether.
    const std::vector<Case> cases = {{u"Please call back.", 40}, {u"", 40}, {longNote, 1}};
    // 6564, the lowest baseline a line may have.
    constexpr int kBottom = 7014 - 450;
    for (const Case& c : cases) {
        auto feature = Feature(0x80, true, c.note.c_str());
        ASSERT_EQ(feature->CreateCoverSheet(reinterpret_cast<HDC>(&devmode), &devmode, nullptr, nullptr), S_OK);
        const auto runs = Runs(Bytes(*feature));
        for (std::size_t i = 1; i < runs.size(); ++i) {
            EXPECT_GT(runs[i].first, runs[i - 1].first) << "over the line before it: " << runs[i].second;
        }
        ASSERT_FALSE(runs.empty());
        EXPECT_LE(runs.back().first, kBottom) << runs.back().second;
        std::size_t at = 0;
        // The sender's block comes before this heading and its length does not matter here.
        while (at < runs.size() && runs[at].second != "Recipients") {
            ++at;
        }
        ASSERT_LT(at, runs.size());
        std::size_t names = 0;
        // Both counters advance together, so when the loop breaks, names is the number shown and
        // at is the line after them. The names must run from 001 without a gap.
        for (++at; at < runs.size(); ++at, ++names) {
            char name[32];
            std::snprintf(name, sizeof name, "Recipient %03zu at Northwind;", names + 1);
            if (runs[at].second != name) {
                break;
            }
        }
        EXPECT_GE(names, c.fewest);
        ASSERT_LT(at, runs.size());
        // The names shown and those left out must add up to 300: after 45 names the line reads
        // "and 255 more".
        EXPECT_EQ(runs[at].second, "and " + std::to_string(300 - names) + " more");
        ++at;
        if (c.note.empty()) {
            EXPECT_EQ(at, runs.size());
            continue;
        }
        ASSERT_LT(at, runs.size());
        EXPECT_EQ(runs[at].second, "Note");
        std::string drawn;
        for (++at; at < runs.size(); ++at) {
            // Puts the wrapped lines back together with one blank between them, to compare them
            // with the note as it was given.
            drawn += (drawn.empty() ? "" : " ") + runs[at].second;
        }
        if (c.note.size() < 100) {
            EXPECT_EQ(drawn, Utf16ToUtf8(c.note));
        } else {
            // What the page holds of a note longer than itself, cut after a word.
            EXPECT_GT(drawn.size(), 1000u);
            // The blank added after the drawn text makes this more than a prefix test: the note
            // must have a blank there too, so the cut cannot fall inside a word.
            EXPECT_EQ(Utf16ToUtf8(c.note).rfind(drawn + " ", 0), 0u)
                << "ends " << drawn.substr(drawn.size() > 20 ? drawn.size() - 20 : 0);
        }
    }

    // The PostScript page: no point of the list or the note below the margin.
    auto feature = Feature(0x200);
    ASSERT_EQ(feature->CreateCoverSheet(reinterpret_cast<HDC>(&devmode), &devmode, nullptr, nullptr), S_OK);
    std::istringstream words(Bytes(*feature));
    std::string previous;
    int lowest = 0;
    // Splitting at white space leaves the y as the word just before its operator, so one
    // remembered word is enough.
    for (std::string word; words >> word; previous = word) {
        // A point's y is the word before its operator.
        if ((word == "xM" || word == "xL") && !previous.empty()) {
            lowest = std::max(lowest, std::stoi(previous));
        }
    }
    // y grows downwards, so the greatest is the lowest point. This lower bound of 6264 keeps the
    // margin check from passing on a nearly empty page.
    EXPECT_GT(lowest, kBottom - 300) << "the list and the note fill the page";
    EXPECT_LE(lowest, kBottom);
}

TEST_F(CoverSheetPageTest, TheInformationSettingsChooseWhatThePageShows)
{
    struct Case {
        std::int32_t sender;
        std::int32_t recipients;
        const char16_t* note;
        std::vector<std::string> texts;
    };
    // The "Fax Cover Sheet" title goes away with the sender's block, and an empty note loses its
    // heading too. VAL_LANFAX_RECIPIENTINFO_CUSTOM shows the cover record's own text under the
    // heading instead of the names.
    const std::vector<Case> cases = {
        {VAL_LANFAX_SENDERINFO_HIDE, VAL_LANFAX_RECIPIENTINFO_SHOW, u"",
         {"Recipients", "Carol Davis;", "Evan Foster;", "Gil Hart;"}},
        {VAL_LANFAX_SENDERINFO_HIDE, VAL_LANFAX_RECIPIENTINFO_CUSTOM, u"", {"Recipients", "Whom it may concern"}},
        {VAL_LANFAX_SENDERINFO_HIDE, VAL_LANFAX_RECIPIENTINFO_HIDE, u"Hello", {"Note", "Hello"}},
    };
    for (const Case& c : cases) {
        // The three recipients are passed in every case, so a missing list is the setting's doing
        // and not an empty block's.
        auto feature = Feature(0x80, true, c.note);
        settings.senderInformation = c.sender;
        settings.recipientInformation = c.recipients;
        feature->SetCoverSheetJob(settings, &cover, false, 0);
        ASSERT_EQ(feature->CreateCoverSheet(reinterpret_cast<HDC>(&devmode), &devmode, nullptr, nullptr), S_OK);
        std::vector<std::string> texts;
        const auto runs = Runs(Bytes(*feature));
        for (const auto& run : runs) {
            texts.push_back(run.second);
        }
        EXPECT_EQ(texts, c.texts);
        ASSERT_FALSE(runs.empty());
        // The page begins one normal line below the top margin (300 at
        // 600 dpi) when the sender block is hidden.
        EXPECT_GT(runs.front().first, 300 + 83);
    }
}

TEST_F(CoverSheetPageTest, CuttingNeedsBothMarkersAndAFailureKeepsTheEarlierPage)
{
    auto feature = Feature(0x200);
    ASSERT_EQ(feature->CreateCoverSheet(reinterpret_cast<HDC>(&devmode), &devmode, nullptr, nullptr), S_OK);
    const std::string page = Bytes(*feature);
    const std::string path = m_root + "/cut.prn";
    struct Case {
        std::uint32_t pdl;
        std::string file;
        HRESULT result;
        // Compared only where the result is S_OK; after a failure the page from before is
        // expected.
        std::string body;
    };
    // The length is given because the bytes include zeros, at which a string made from the bare
    // pointer would end.
    const std::string xlStart("\x41\xC0\x00\xF8\x88\xC0\x00\xF8\x82\x48", 10);
    const std::string xlEnd("\x49\x42\x00\x25\x2D\x31\x32\x33\x34\x35", 10);
    // Differs from the usual ending in its third byte alone, and must be accepted all the same.
    const std::string xlEndOtherByte("\x49\x42\x07\x25\x2D\x31\x32\x33\x34\x35", 10);
    // PostScript needs both markers in order, and the last end marker counts: an earlier one stays
    // in the page as text. PCL stops at the last form feed, so "body\fmore\ftail" gives
    // "body\fmore", or at the language exit when there is no form feed. PCL XL fails when the
    // ending lacks even its last byte.
    const std::vector<Case> cases = {
        {0x200, "%!PS\r\nno prolog here %%EnDTvKLaNfAx\r", E_FAIL, page},
        {0x200, "%!PS\r\n%%BeginProlog\r\nno end", E_FAIL, page},
        {0x200, "%%EnDTvKLaNfAx\r%%BeginProlog", E_FAIL, page},
        {0x200, "", E_FAIL, page},
        {0x200, "%%BeginPrologA%%EnDTvKLaNfAx\rB%%EnDTvKLaNfAx\r", S_OK, "A%%EnDTvKLaNfAx\rBshowpage\r"},
        {0x80, "x@PJL ENTER LANGUAGE=PCL\rbody\fmore\ftail", S_OK, "body\fmore"},
        {0x80, "@PJL ENTER LANGUAGE=PCL\nbody\x1b%-12345X@PJL EOJ\n\x1b%-12345X", S_OK, "body"},
        {0x40, "head" + xlStart + "pages" + xlEndOtherByte, S_OK, "pages"},
        {0x40, "head" + xlStart + "pages" + xlEnd.substr(0, 9), E_FAIL, ""},
    };
    for (const Case& c : cases) {
        auto cutter = Feature(c.pdl);
        // An earlier page, where the printer's language gives one.
        cutter->CreateCoverSheet(reinterpret_cast<HDC>(&devmode), &devmode, nullptr, nullptr);
        // Empty for PCL XL, where the test's driver gives no page that can be cut out.
        const std::string before = Bytes(*cutter);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // it is read. Truncating it drops the longer text of an earlier case.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.file;
        EXPECT_EQ(cutter->ExtractCoverSheetPdl(nullptr, CXString::FromUtf8(path), VAL_BLENDED), c.result) << c.file;
        EXPECT_EQ(Bytes(*cutter), c.result == S_OK ? c.body : before) << c.file;
    }
}

TEST_F(CoverSheetPageTest, TheWatermarksPartsTakeTheirPlacesByDrawModeAndKind)
{
    // A macro of three parts "AAAA", "BB", "C".
    std::vector<std::uint8_t> block(32 + 7);
    auto* macro = reinterpret_cast<PDLMACRO*>(block.data());
    macro->dwSize = static_cast<std::uint32_t>(block.size());
    auto* words = reinterpret_cast<std::uint32_t*>(block.data());
    // Words 2 to 7 are three pairs of offset and size: 4 bytes at 32, 2 at 36 and 1 at 38, right
    // behind the 32-byte header and ending at 39, the block's size.
    words[2] = 32;
    words[3] = 4;
    words[4] = 36;
    words[5] = 2;
    words[6] = 38;
    words[7] = 1;
    std::memcpy(block.data() + 32, "AAAABBC", 7);
    const std::string path = m_root + "/cut.prn";
    // Written once for all three draw modes, so the extraction has to leave the file in place.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "%%BeginPrologbody%%EnDTvKLaNfAx\r";
    struct Case {
        std::int32_t drawMode;
        std::string expected;
    };
    // The kind stays "not known" here (no watermark file): background then
    // takes the bitmap's order.
    const std::vector<Case> cases = {
        {VAL_FOREGROUND, "bodyCAAAABBshowpage\r"},
        {VAL_BLENDED, "bodyCAAAABBshowpage\r"},
        {VAL_BACKGROUND, "bodyshowpage\r"},
    };
    for (const Case& c : cases) {
        auto feature = Feature(0x200);
        ASSERT_EQ(feature->ExtractCoverSheetPdl(macro, CXString::FromUtf8(path), c.drawMode), S_OK);
        EXPECT_EQ(Bytes(*feature), c.expected);
    }
    // On PCL the watermark went to the renderer: the body alone.
    auto pcl = Feature(0x80);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "@PJL ENTER LANGUAGE=PCL\nbody\f";
    // The macro is passed here as well, and must leave no trace in the page; the closing form feed
    // is dropped as usual.
    ASSERT_EQ(pcl->ExtractCoverSheetPdl(macro, CXString::FromUtf8(path), VAL_FOREGROUND), S_OK);
    EXPECT_EQ(Bytes(*pcl), "body");
}

}  // namespace lanfaxverticalfeaturecoversheetpage_test
