// The core PostScript driver with a logging plug-in of the tests' own: the
// order of its calls, the injection points in the stream, the DSC structure
// Ghostscript and psselect read, the images it writes, and the application's
// texts in the DSC comments.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "gdi/wingdi.h"
#include "pscore/pscoredevice.h"
#include "pscore/pscoredriver.h"
#include "pscore/pscoreimage.h"
#include "spooler/printerhandle.h"
#include "spooler/printjobs.h"
#include "tavik/ghostscript.h"
#include "tavik/outsidetool.h"
#include "tavik/testsupport.h"

namespace pscoredriver_test {

std::string FakePluginPath()
{
    const char* folder = std::getenv("TAVIK_TEST_BINARY_DIR");
    return std::string(folder != nullptr ? folder : ".") + "/fakepsplugin/libfakepsplugin.so";
}

class PsCoreDriverTest : public tavik::test::StateRootTest {
protected:
    PsCoreDriverTest()
    {
        OpenPrinterW(u"Tavik PostScript Colour", &m_printer, nullptr);
        std::string error;
        m_driver = PsCoreDriver::Load(FakePluginPath(), error);
        EXPECT_NE(m_driver, nullptr) << error;
    }
    ~PsCoreDriverTest() override
    {
        m_driver.reset();
        ClosePrinter(m_printer);
    }

    std::vector<std::string> Log() const
    {
        std::ifstream file(m_root + "/fakepsplugin.log");
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);) {
            lines.push_back(line);
        }
        return lines;
    }

    // A whole job of the pages' texts; the job stream's path.
    std::string PrintJob(const std::vector<std::u16string>& pages, const std::u16string& title = u"core test")
    {
        std::string error;
        std::unique_ptr<PsCoreDevice> device = m_driver->CreateDevice(m_printer, {}, nullptr, error);
        EXPECT_NE(device, nullptr) << error;
        if (device == nullptr) {
            return std::string();
        }
        const DWORD job = device->StartDoc(title);
        EXPECT_NE(job, 0u);
        for (const std::u16string& text : pages) {
            EXPECT_TRUE(device->StartPage());
            EXPECT_TRUE(device->TextOut(300, 300, text, 12, 0));
            EXPECT_TRUE(device->EndPage());
        }
        EXPECT_TRUE(device->EndDoc());
        device.reset();
        const std::string path = m_root + "/job.prn";
        std::ofstream(path, std::ios::binary) << tavik::test::ReadWholeFile(GetPrintJobFilePath(m_printer, job));
        return path;
    }

    HANDLE m_printer = nullptr;
    std::unique_ptr<PsCoreDriver> m_driver;
};

TEST_F(PsCoreDriverTest, ThePlugInIsLoadedEnabledAndReleasedInTheCoresOrder)
{
    ASSERT_NE(m_driver, nullptr);
    std::string error;
    std::unique_ptr<PsCoreDevice> device = m_driver->CreateDevice(m_printer, {}, nullptr, error);
    ASSERT_NE(device, nullptr) << error;
    device.reset();
    m_driver.reset();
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
            points.push_back(std::atoi(line.c_str() + 11));
        }
    }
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
    ASSERT_EQ(tavik::test::RunTool("psselect -q -p2 " + path + " " + second).exitCode, 0);
    const std::string selected = tavik::test::GhostscriptPageTexts(second);
    EXPECT_NE(selected.find("second page"), std::string::npos) << selected;
    EXPECT_EQ(selected.find("first page"), std::string::npos) << selected;
}

TEST_F(PsCoreDriverTest, TheApplicationsTextsReachTheCommentsWithoutControlCharacters)
{
    ASSERT_NE(m_driver, nullptr);
    const std::string stream =
        tavik::test::ReadWholeFile(PrintJob({u"x"}, u"report\r%%Pages: 99\n\x1b(Q) \u00e9t\u00e9"));
    const std::size_t title = stream.find("%%Title: ");
    ASSERT_NE(title, std::string::npos);
    const std::string line = stream.substr(title, stream.find('\n', title) - title);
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
        source.lDelta = side * 3;
        source.iBitmapFormat = BMF_24BPP;
        source.iType = STYPE_BITMAP;
        ASSERT_TRUE(device->StartPage());
        const LONG dpi = static_cast<LONG>(device->GdiInfo().ulLogPixelsX);
        ASSERT_TRUE(device->StretchBlt(source, RECTL{dpi, dpi, 3 * dpi, 3 * dpi}, RECTL{0, 0, side, side}));
        ASSERT_TRUE(device->EndPage());
    }
    ASSERT_TRUE(device->EndDoc());
    device.reset();
    const std::string path = m_root + "/images.prn";
    const std::string stream = tavik::test::ReadWholeFile(GetPrintJobFilePath(m_printer, job));
    std::ofstream(path, std::ios::binary) << stream;
    EXPECT_NE(stream.find("doNimage"), std::string::npos);
    EXPECT_NE(stream.find("~>"), std::string::npos);
    for (int page = 1; page <= 2; ++page) {
        tavik::test::PpmPage pixels;
        ASSERT_TRUE(tavik::test::GhostscriptRenderPage(path, page, pixels));
        // Two inches square from one inch in, at 72 dpi: its middle is red,
        // the page's corner white.
        EXPECT_EQ(pixels.Pixel(144, 144), 0xFF0000u) << page;
        EXPECT_EQ(pixels.Pixel(20, 20), 0xFFFFFFu) << page;
    }
}

TEST(PsCoreImageEncodings, TheEncodingsRoundTripThroughTheirDefinitions)
{
    const std::vector<std::uint8_t> bytes = {0, 0, 0, 0, 1, 2, 3, 255, 255, 255, 255, 255, 7};
    EXPECT_EQ(PsCoreImage::EncodeHex({0x00, 0xAB, 0xFF}).substr(0, 6), "00ABFF");
    // Run-length: a literal run (count - 1) or a repeat (257 - count), 128 ends.
    const std::vector<std::uint8_t> packed = PsCoreImage::EncodeRunLength(bytes);
    ASSERT_FALSE(packed.empty());
    EXPECT_EQ(packed.back(), 128);
    std::vector<std::uint8_t> unpacked;
    for (std::size_t i = 0; i < packed.size() && packed[i] != 128;) {
        const int length = packed[i];
        if (length < 128) {
            unpacked.insert(unpacked.end(), packed.begin() + static_cast<long>(i) + 1,
                            packed.begin() + static_cast<long>(i) + 2 + length);
            i += 2 + static_cast<std::size_t>(length);
        } else {
            unpacked.insert(unpacked.end(), static_cast<std::size_t>(257 - length), packed[i + 1]);
            i += 2;
        }
    }
    EXPECT_EQ(unpacked, bytes);
    // ASCII85 of four zero bytes is "z"; the text ends in "~>".
    const std::string a85 = PsCoreImage::EncodeAscii85({0, 0, 0, 0});
    EXPECT_EQ(a85.substr(0, 1), "z");
    EXPECT_NE(a85.find("~>"), std::string::npos);
}

}  // namespace pscoredriver_test
