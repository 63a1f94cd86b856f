// The core PostScript driver with a logging plug-in of the tests' own: the
// order of its calls, the injection points in the stream, the DSC structure
// Ghostscript and psselect read, the images it writes, and the application's
// texts in the DSC comments.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "gdi/wingdi.h"
#include "pscoretestfixture.h"
#include "pscore/pscoredevice.h"
#include "pscore/pscoredriver.h"
#include "pscore/pscoreimage.h"
#include "pscore/pscorelayout.h"
#include "spooler/coredriverdevmode.h"
#include "win/devmode.h"
#include "spooler/printerhandle.h"
#include "spooler/printjobs.h"
#include "tavik/ghostscript.h"
#include "tavik/outsidetool.h"
#include "tavik/testsupport.h"

namespace pscoredriver_test {

using pscoretest::PsCoreDriverTest;

// Drives the core driver from CreateDevice to EndDoc and judges it by the plug-in's log, the bytes
// of the spooled job and what Ghostscript and psselect make of them. The fixture supplies the
// driver, the printer, a working directory, the log and PrintJob. Tests that build a document
// themselves call StartDoc, then StartPage and EndPage around the drawing, then EndDoc, and find
// the job's file by the number StartDoc returned. The layout and encoding tests need no driver and
// call PsCoreLayout and PsCoreImage directly.
TEST_F(PsCoreDriverTest, ThePlugInIsLoadedEnabledAndReleasedInTheCoresOrder)
{
    ASSERT_NE(m_driver, nullptr);
    std::string error;
    std::unique_ptr<PsCoreDevice> device = m_driver->CreateDevice(m_printer, {}, nullptr, error);
    ASSERT_NE(device, nullptr) << error;
    // The device goes before the driver: the expected log has DisablePDEV ahead of DisableDriver
    // and the plug-in's last release.
    device.reset();
    m_driver.reset();
    // The whole log is compared, so an added, missing or swapped call fails. No Command appears,
    // as no document is started, and the factory shows only through "CreateInstance" because its
    // own references are not logged.
    const std::vector<std::string> expected = {
        "DllGetClassObject", "CreateInstance", "Release 1", "GetInfo 1", "GetInfo 5",
        "PublishDriverInterface IPrintOemDriverPS", "PublishDriverInterface IPrintCoreHelperPS", "EnableDriver",
        "DevMode 1", "DevMode 2", "EnablePDEV ASCII 18", "GetPDEVAdjustment 1", "GetPDEVAdjustment 3",
        "DisablePDEV", "DisableDriver", "Release 0", "DllCanUnloadNow",
    };
    EXPECT_EQ(Log(), expected);
}

TEST_F(PsCoreDriverTest, TheInjectionPointsComeInThePlatformsOrderAndTheStreamIsDsc)
{
    ASSERT_NE(m_driver, nullptr);
    const std::string path = PrintJob({u"first page", u"second page"});
    const std::string stream = tavik::test::ReadWholeFile(path);
    std::vector<int> points;
    std::istringstream lines(stream);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("%TVKINJECT ", 0) == 0) {
            // The prefix is 11 characters long, and atoi stops at the first character that is no
            // digit: "101 page 2" gives 101.
            points.push_back(std::atoi(line.c_str() + 11));
        }
    }
    // Nine points lead up to the end of the set-up, then 101, 102, 105, 103 come once for each of
    // the two pages, then 18 to 20 close the job.
    const std::vector<int> expected = {1,   2,   11,  12,  13,  14,  15, 16, 17, 101, 102,
                                       105, 103, 101, 102, 105, 103, 18, 19, 20};
    EXPECT_EQ(points, expected);
    // The two first points come before the header comment.
    EXPECT_LT(stream.find("%TVKINJECT 2"), stream.find("%!PS-Adobe-3.0"));
    EXPECT_EQ(tavik::test::GhostscriptPageCount(path), 2);
    const std::string texts = tavik::test::GhostscriptPageTexts(path);
    EXPECT_NE(texts.find("first page"), std::string::npos) << texts;
    EXPECT_NE(texts.find("second page"), std::string::npos) << texts;
    // psselect finds the pages by the DSC comments.
    ASSERT_TRUE(tavik::test::RequireTool("psselect"));
    const std::string second = m_root + "/second.ps";
    // Takes page 2 alone out of the job. Its text must still be drawn with page 1 gone, so the
    // page may not lean on anything page 1 set up.
    ASSERT_EQ(tavik::test::RunTool("psselect -q -p2 " + path + " " + second).exitCode, 0);
    const std::string selected = tavik::test::GhostscriptPageTexts(second);
    EXPECT_NE(selected.find("second page"), std::string::npos) << selected;
    EXPECT_EQ(selected.find("first page"), std::string::npos) << selected;
}

TEST_F(PsCoreDriverTest, TheApplicationsTextsReachTheCommentsWithoutControlCharacters)
{
    ASSERT_NE(m_driver, nullptr);
    // The title holds a carriage return, a line feed and an escape character. Written as they are,
    // the first two would end the title's line and let "%%Pages: 99" pass for a comment of its
    // own.
    const std::string stream =
        tavik::test::ReadWholeFile(PrintJob({u"x"}, u"report\r%%Pages: 99\n\x1b(Q) \u00e9t\u00e9"));
    const std::size_t title = stream.find("%%Title: ");
    ASSERT_NE(title, std::string::npos);
    // Cut before the line feed but after the carriage return, which is why the expected line ends
    // in "\r".
    const std::string line = stream.substr(title, stream.find('\n', title) - title);
    // Each control character has become one space, so the line feed and the escape leave two
    // between "99" and "(Q)". The accented letters come out as UTF-8, two bytes each.
    EXPECT_EQ(line, "%%Title: report %%Pages: 99  (Q) \xC3\xA9t\xC3\xA9\r") << line;
    EXPECT_EQ(stream.find("\n%%Pages: 99"), std::string::npos);
}

TEST_F(PsCoreDriverTest, ImagesInEveryEncodingDrawTheirSamples)
{
    ASSERT_NE(m_driver, nullptr);
    std::string error;
    std::unique_ptr<PsCoreDevice> device = m_driver->CreateDevice(m_printer, {}, nullptr, error);
    ASSERT_NE(device, nullptr) << error;
    const DWORD job = device->StartDoc(u"images");
    ASSERT_NE(job, 0u);
    // A small image is written in hexadecimal, a large one run-length
    // encoded in ASCII85: both red.
    for (const LONG side : {4L, 64L}) {
        // Three bytes a pixel: 48 bytes for side 4 and 12288 for side 64, one on each side of the
        // writer's choice of encoding.
        std::vector<std::uint8_t> bits(static_cast<std::size_t>(side * side * 3));
        for (std::size_t i = 0; i < bits.size(); i += 3) {
            bits[i] = 0;         // blue
            bits[i + 1] = 0;     // green
            bits[i + 2] = 255;   // red
        }
        SURFOBJ source{};
        source.sizlBitmap = {side, side};
        source.cjBits = static_cast<ULONG>(bits.size());
        source.pvBits = bits.data();
        source.pvScan0 = bits.data();
        // Rows are 12 or 192 bytes, both multiples of four, so they need no padding. The positive
        // step means that pvScan0 is the top row.
        source.lDelta = side * 3;
        source.iBitmapFormat = BMF_24BPP;
        source.iType = STYPE_BITMAP;
        ASSERT_TRUE(device->StartPage());
        // Pixels per inch, so the target rectangle runs from one to three inches whatever the
        // device's resolution.
        const LONG dpi = static_cast<LONG>(device->GdiInfo().ulLogPixelsX);
        ASSERT_TRUE(device->StretchBlt(source, RECTL{dpi, dpi, 3 * dpi, 3 * dpi}, RECTL{0, 0, side, side}));
        ASSERT_TRUE(device->EndPage());
    }
    ASSERT_TRUE(device->EndDoc());
    device.reset();
    const std::string path = m_root + "/images.prn";
    const std::string stream = tavik::test::ReadWholeFile(GetPrintJobFilePath(m_printer, job));
    // Ghostscript reads this copy of the spooled job from the test's own directory.
    std::ofstream(path, std::ios::binary) << stream;
    EXPECT_NE(stream.find("doNimage"), std::string::npos);
    // "~>" ends ASCII85 data, so finding it shows that the larger image took that form.
    EXPECT_NE(stream.find("~>"), std::string::npos);
    // Page 1 holds the image of side 4, page 2 that of side 64.
    for (int page = 1; page <= 2; ++page) {
        tavik::test::PpmPage pixels;
        ASSERT_TRUE(tavik::test::GhostscriptRenderPage(path, page, pixels));
        // Two inches square from one inch in, at 72 dpi: its middle is red,
        // the page's corner white.
        EXPECT_EQ(pixels.Pixel(144, 144), 0xFF0000u) << page;
        EXPECT_EQ(pixels.Pixel(20, 20), 0xFFFFFFu) << page;
    }
}

// The device's DEVMODE with an orientation and a layout word of the core's
// part (0 to 5: 1, 2, 4, 6, 9 and 16 pages a sheet).
std::vector<std::uint8_t> LaidOut(std::vector<std::uint8_t> devmode, short orientation, std::uint16_t layout)
{
    // The DEVMODE was passed by value, so the caller's stays as it was and can serve for several
    // layouts.
    auto* dm = reinterpret_cast<DEVMODEW*>(devmode.data());
    dm->dmOrientation = orientation;
    // The field bit marks dmOrientation as set.
    dm->dmFields |= DM_ORIENTATION;
    // The core's part follows the public part, whose length is dmSize. The layout word is stored
    // low byte first, and the high byte is cleared, so the helper can express 0 to 255.
    std::uint8_t* word = devmode.data() + dm->dmSize + PsCoreDevmode::kLayout;
    word[0] = static_cast<std::uint8_t>(layout);
    word[1] = 0;
    return devmode;
}

TEST_F(PsCoreDriverTest, TheApplicationDrawsOnThePageAsItStands)
{
    ASSERT_NE(m_driver, nullptr);
    std::string error;
    std::unique_ptr<PsCoreDevice> portrait = m_driver->CreateDevice(m_printer, {}, nullptr, error);
    ASSERT_NE(portrait, nullptr) << error;
    const SIZEL sheet = portrait->GdiInfo().szlPhysSize;
    // A square sheet would make the exchange of sides checked below prove nothing.
    ASSERT_LT(sheet.cx, sheet.cy);
    // Orientation 2 with layout word 0: landscape, one page a sheet.
    std::unique_ptr<PsCoreDevice> landscape =
        m_driver->CreateDevice(m_printer, LaidOut(portrait->Devmode(), 2, 0), nullptr, error);
    ASSERT_NE(landscape, nullptr) << error;
    EXPECT_EQ(landscape->GdiInfo().szlPhysSize.cx, sheet.cy);
    EXPECT_EQ(landscape->GdiInfo().szlPhysSize.cy, sheet.cx);
    EXPECT_GT(landscape->GdiInfo().ulHorzSize, landscape->GdiInfo().ulVertSize);
    // Several pages a sheet keep the page the application draws on.
    std::unique_ptr<PsCoreDevice> nup = m_driver->CreateDevice(m_printer, LaidOut(portrait->Devmode(), 1, 2), nullptr, error);
    ASSERT_NE(nup, nullptr) << error;
    // Layout word 2 puts four pages on a sheet, yet the size reported to the application is that
    // of the full sheet.
    EXPECT_EQ(nup->GdiInfo().szlPhysSize.cx, sheet.cx);
    EXPECT_EQ(nup->GdiInfo().szlPhysSize.cy, sheet.cy);
}

TEST_F(PsCoreDriverTest, CodePassedThroughBeforeTheFirstPageWaitsForItsStart)
{
    ASSERT_NE(m_driver, nullptr);
    std::string error;
    std::unique_ptr<PsCoreDevice> device = m_driver->CreateDevice(m_printer, {}, nullptr, error);
    ASSERT_NE(device, nullptr) << error;
    const DWORD job = device->StartDoc(u"held");
    ASSERT_NE(job, 0u);
    const std::string code = "/tvkheld 1 def\n";
    // A passthrough record starts with a two-byte length, low byte first, and the data follows.
    // The code is 15 bytes, so the record is 15, 0 and the code, 17 bytes in all; the escape
    // returns the 15 without the length word.
    std::string record(2, '\0');
    record[0] = static_cast<char>(code.size());
    record += code;
    EXPECT_EQ(device->DrvEscape(POSTSCRIPT_PASSTHROUGH, static_cast<ULONG>(record.size()), record.data(), 0, nullptr),
              static_cast<int>(code.size()));
    // Nothing is written yet: the stream starts at the first page.
    EXPECT_EQ(tavik::test::ReadWholeFile(GetPrintJobFilePath(m_printer, job)), "");
    // "Command 1" is the first injection point, so its absence shows that the stream has not been
    // begun for the plug-in either.
    const std::vector<std::string> before = Log();
    EXPECT_EQ(std::count(before.begin(), before.end(), "Command 1"), 0);
    ASSERT_TRUE(device->StartPage());
    ASSERT_TRUE(device->EndPage());
    ASSERT_TRUE(device->EndDoc());
    const std::string stream = tavik::test::ReadWholeFile(GetPrintJobFilePath(m_printer, job));
    const std::size_t held = stream.find(code);
    // npos is the largest value there is; without this check the comparison with "%%EndSetup"
    // would pass even if the code were lost.
    ASSERT_NE(held, std::string::npos);
    // The held code belongs between the end of the document set-up and the first page, so it is
    // neither lost nor made part of page 1.
    EXPECT_LT(stream.find("%%EndSetup"), held);
    EXPECT_LT(held, stream.find("%%Page: 1 1"));
}

TEST_F(PsCoreDriverTest, TwoPagesASheetMakeHalfAsManySheets)
{
    ASSERT_NE(m_driver, nullptr);
    std::string error;
    // This device is made only for its default DEVMODE, which LaidOut then changes to layout word
    // 1, two pages a sheet.
    std::unique_ptr<PsCoreDevice> plain = m_driver->CreateDevice(m_printer, {}, nullptr, error);
    ASSERT_NE(plain, nullptr) << error;
    std::unique_ptr<PsCoreDevice> device =
        m_driver->CreateDevice(m_printer, LaidOut(plain->Devmode(), 1, 1), nullptr, error);
    ASSERT_NE(device, nullptr) << error;
    const DWORD job = device->StartDoc(u"2-up");
    ASSERT_NE(job, 0u);
    // Three pages at two a sheet leave the second sheet half full, so the job must also put out a
    // sheet that did not fill up.
    for (const char16_t* text : {u"first page", u"second page", u"third page"}) {
        ASSERT_TRUE(device->StartPage());
        ASSERT_TRUE(device->TextOut(300, 300, text, 12, 0));
        ASSERT_TRUE(device->EndPage());
    }
    ASSERT_TRUE(device->EndDoc());
    device.reset();
    const std::string path = m_root + "/nup.prn";
    const std::string stream = tavik::test::ReadWholeFile(GetPrintJobFilePath(m_printer, job));
    std::ofstream(path, std::ios::binary) << stream;
    // Every page of the application keeps its DSC page; the sheets are
    // counted in the trailer and the sheet stands landscape.
    EXPECT_NE(stream.find("%%Page: 3 3"), std::string::npos);
    EXPECT_NE(stream.find("%%Pages: 2\r\n"), std::string::npos);
    EXPECT_NE(stream.find("%%Orientation: Landscape\r\n"), std::string::npos);
    // Ghostscript counts sheets put out: three pages need (3 + 1) / 2 = 2, although the stream has
    // three "%%Page:" comments.
    EXPECT_EQ(tavik::test::GhostscriptPageCount(path), 2);
    const std::string texts = tavik::test::GhostscriptPageTexts(path);
    for (const char* text : {"first page", "second page", "third page"}) {
        EXPECT_NE(texts.find(text), std::string::npos) << texts;
    }
}

TEST(PsCoreLayoutTest, GridsAndTurnsOfEveryLayout)
{
    // The first three members go into the DEVMODE, the others are the result expected. Turns are
    // in degrees, and perSheet is columns times rows.
    struct Case {
        short orientation;
        bool otherWay;
        std::uint16_t word;
        int perSheet;
        int pageTurn;
        int sheetTurn;
        int columns;
        int rows;
    };
    // With two or six pages a sheet the sheet's turn is the page's plus 270, modulo 360: 0 gives
    // 270, 90 gives 0 and 270 gives 180. With the other layouts both turns are equal. Words 6 and
    // 99 are beyond the last layout and fall back to one page a sheet.
    const Case cases[] = {
        {1, false, 0, 1, 0, 0, 1, 1},    {2, false, 0, 1, 90, 90, 1, 1},  {2, true, 0, 1, 270, 270, 1, 1},
        {1, false, 1, 2, 0, 270, 2, 1},  {2, false, 1, 2, 90, 0, 1, 2},   {2, true, 1, 2, 270, 180, 1, 2},
        {1, false, 2, 4, 0, 0, 2, 2},    {2, false, 2, 4, 90, 90, 2, 2},  {1, false, 3, 6, 0, 270, 3, 2},
        {2, false, 3, 6, 90, 0, 2, 3},   {1, false, 4, 9, 0, 0, 3, 3},    {1, false, 5, 16, 0, 0, 4, 4},
        {1, false, 6, 1, 0, 0, 1, 1},    {1, false, 99, 1, 0, 0, 1, 1},
    };
    for (const Case& c : cases) {
        // The buffer starts as zeros, so what is not set below, the field bits among it, reads as
        // zero.
        std::vector<std::uint8_t> devmode(sizeof(DEVMODEW) + PsCoreDevmode::kSize);
        auto* dm = reinterpret_cast<DEVMODEW*>(devmode.data());
        dm->dmSize = sizeof(DEVMODEW);
        dm->dmDriverExtra = PsCoreDevmode::kSize;
        dm->dmOrientation = c.orientation;
        std::uint8_t* part = devmode.data() + sizeof(DEVMODEW);
        part[PsCoreDevmode::kLayout] = static_cast<std::uint8_t>(c.word);
        // The flags are stored low byte first, so 0x200 is 0x02 in the second byte.
        part[PsCoreDevmode::kFlags + 1] = c.otherWay ? 0x02 : 0;  // the rotated-landscape bit, 0x200
        // The paper is given upright, 595 by 842; a page turned by 90 or 270 is therefore 842
        // wide.
        const PsCoreLayout layout = PsCoreLayout::FromDevmode(devmode, 595, 842);
        const std::string what = "orientation " + std::to_string(c.orientation) + ", word " + std::to_string(c.word);
        EXPECT_EQ(layout.pagesPerSheet, c.perSheet) << what;
        EXPECT_EQ(layout.pageTurn, c.pageTurn) << what;
        EXPECT_EQ(layout.sheetTurn, c.sheetTurn) << what;
        EXPECT_EQ(layout.columns, c.columns) << what;
        EXPECT_EQ(layout.rows, c.rows) << what;
        EXPECT_EQ(layout.pageWidth, c.pageTurn == 0 ? 595 : 842) << what;
        // Sheets rounds up: 7 pages need 4 sheets at two a sheet, 2 at four or six, and 1 at nine
        // or sixteen.
        EXPECT_EQ(layout.Sheets(7), (7u + c.perSheet - 1) / c.perSheet) << what;
        // One page a sheet needs no definitions in the stream, even when the page is turned.
        EXPECT_EQ(layout.DefinitionCode().empty(), c.perSheet == 1) << what;
        // Indexed by the sheet's turn in quarters, so 270 picks the last. Each entry is the
        // four-number matrix of that rotation.
        const char* const views[] = {"1 0 0 1", "0 1 -1 0", "-1 0 0 -1", "0 -1 1 0"};
        EXPECT_EQ(layout.ViewingOrientation(), views[c.sheetTurn / 90]) << what;
    }
    // A DEVMODE the core cannot read lays one portrait page a sheet.
    const PsCoreLayout unread = PsCoreLayout::FromDevmode({1, 2, 3}, 612, 792);
    // Three bytes do not even hold the public part, so the defaults apply while the paper size
    // passed in is kept.
    EXPECT_EQ(unread.pagesPerSheet, 1);
    EXPECT_EQ(unread.pageTurn, 0);
    EXPECT_EQ(unread.pageHeight, 792);
}

TEST(PsCoreImageEncodings, TheEncodingsRoundTripThroughTheirDefinitions)
{
    // Mixes runs of four and five equal bytes with stretches that do not repeat and a single last
    // byte, so that literals and repeats both have work to do.
    const std::vector<std::uint8_t> bytes = {0, 0, 0, 0, 1, 2, 3, 255, 255, 255, 255, 255, 7};
    // Only the digits are compared; what the encoder writes after them is left open.
    EXPECT_EQ(PsCoreImage::EncodeHex({0x00, 0xAB, 0xFF}).substr(0, 6), "00ABFF");
    // Run-length: a literal run (count - 1) or a repeat (257 - count), 128 ends.
    const std::vector<std::uint8_t> packed = PsCoreImage::EncodeRunLength(bytes);
    ASSERT_FALSE(packed.empty());
    EXPECT_EQ(packed.back(), 128);
    std::vector<std::uint8_t> unpacked;
    // Stops at the end mark or at the end of the data, whichever comes first.
    for (std::size_t i = 0; i < packed.size() && packed[i] != 128;) {
        const int length = packed[i];
        // A length of 2 means that three literal bytes follow, and the next run starts 4 bytes on.
        if (length < 128) {
            unpacked.insert(unpacked.end(), packed.begin() + static_cast<long>(i) + 1,
                            packed.begin() + static_cast<long>(i) + 2 + length);
            i += 2 + static_cast<std::size_t>(length);
        } else {
            // A length of 252 repeats the next byte 257 - 252 = 5 times; such a run takes two
            // bytes in the packed data.
            unpacked.insert(unpacked.end(), static_cast<std::size_t>(257 - length), packed[i + 1]);
            i += 2;
        }
    }
    // Asks for the same bytes back, not for a particular division into runs.
    EXPECT_EQ(unpacked, bytes);
    // ASCII85 of four zero bytes is "z"; the text ends in "~>".
    const std::string a85 = PsCoreImage::EncodeAscii85({0, 0, 0, 0});
    EXPECT_EQ(a85.substr(0, 1), "z");
    EXPECT_NE(a85.find("~>"), std::string::npos);
}

}  // namespace pscoredriver_test
