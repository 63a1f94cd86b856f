#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pclcore/pclcoredevice.h"
#include "spooler/printerhandle.h"
#include "spooler/printjobs.h"
#include "tavik/testsupport.h"

namespace pclcoredevice_test {

class PclCoreDeviceTest : public tavik::test::StateRootTest {
protected:
    void SetUp() override { ASSERT_TRUE(OpenPrinterW(u"PCL Printer", &printer, nullptr)); }
    void TearDown() override { ClosePrinter(printer); }

    // A document of two pages, a run on the first, as the spooler hands it over.
    std::string Print(PclCoreDevice::Language language, const std::u16string& run = u"Gil Hart; caf\u00e9 \u20ac")
    {
        PclCoreDevice device(printer, language, 600, 4960, 7016);
        const DOCINFOW info{static_cast<int>(sizeof(DOCINFOW)), u"Doc", nullptr, nullptr, 0};
        const int job = device.StartDoc(info);
        EXPECT_GT(job, 0);
        EXPECT_TRUE(device.StartPage());
        LOGFONTW font{};
        font.lfHeight = -83;
        EXPECT_TRUE(device.TextOut(150, 375, font, run));
        EXPECT_TRUE(device.EndPage());
        EXPECT_TRUE(device.StartPage());
        EXPECT_TRUE(device.EndPage());
        EXPECT_TRUE(device.EndDoc());
        std::string bytes;
        EXPECT_TRUE(DespoolPrintJob(printer, static_cast<DWORD>(job), bytes));
        return bytes;
    }

    HANDLE printer = nullptr;
};

TEST_F(PclCoreDeviceTest, Pcl5IsPjlThePositionedLatin1RunsAFormFeedAPageAndTheEnd)
{
    EXPECT_EQ(Print(PclCoreDevice::Language::Pcl5),
              "\x1b%-12345X@PJL ENTER LANGUAGE=PCL\n\x1b*p150x375YGil Hart; caf\xe9 ?\f\f"
              "\x1b%-12345X@PJL EOJ\n\x1b%-12345X");
}

TEST_F(PclCoreDeviceTest, PclXlIsTheBindingLineTheSessionItsDataSourceAndPagesOfCursorAndText)
{
    const std::string bytes = Print(PclCoreDevice::Language::PclXl);
    const std::string binding = ") HP-PCL XL;2;0\r\n";
    ASSERT_EQ(bytes.rfind(binding, 0), 0u);
    // inches, 600 by 600 units, no error report, BeginSession, then the
    // data source.
    const std::string session("\xC0\x00\xF8\x86\xD1\x58\x02\x58\x02\xF8\x89\xC0\x00\xF8\x8F"
                              "\x41\xC0\x00\xF8\x88\xC0\x00\xF8\x82\x48",
                              25);
    EXPECT_EQ(bytes.substr(binding.size(), session.size()), session);
    const std::string ending("\x49\x42\x1b%-12345X", 11);
    EXPECT_EQ(bytes.substr(bytes.size() - ending.size()), ending);
    // SetCursor at (150, 375), then the run's bytes as TextData and Text.
    const std::string cursor("\xD3\x96\x00\x77\x01\xF8\x4C\x6B", 8);
    const std::string text = std::string("\xC8\xC1\x10\x00", 4) + "Gil Hart; caf\xe9 ?" + "\xF8\xAB\xA8";
    const std::size_t at = bytes.find(cursor);
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(bytes.substr(at + cursor.size(), text.size()), text);
    // Two pages: BeginPage and EndPage twice each.
    std::size_t begins = 0;
    for (std::size_t i = bytes.find("\xF8\x30\x43"); i != std::string::npos; i = bytes.find("\xF8\x30\x43", i + 1)) {
        ++begins;
    }
    EXPECT_EQ(begins, 2u);
}

// A text is what a person or a phone book typed: its control characters
// (ESC, which starts every PCL command and the universal exit, the form
// feed, CR, LF, SO, SI, DEL and the rest of C0 and C1) are dropped, so that
// the only commands in the stream are the driver's own.
TEST_F(PclCoreDeviceTest, ControlCharactersOfATextNeverReachEitherLanguage)
{
    struct Case {
        std::u16string text;
        std::string drawn;
    };
    const std::vector<Case> cases = {
        {u"Hi\x1b%-12345X@PJL SET X=1\x1b" u"E", "Hi%-12345X@PJL SET X=1E"},
        {u"page\fbreak\rreturn\nfeed", "pagebreakreturnfeed"},
        {u"\x0eshift\x0f \x07\t\x08\x1b&l0H", "shift &l0H"},
        {std::u16string(u"nul\0here", 8), "nulhere"},
        {u"del\x7f c1\u009b\u0085 caf\u00e9", "del c1 caf\xe9"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Print(PclCoreDevice::Language::Pcl5, c.text),
                  "\x1b%-12345X@PJL ENTER LANGUAGE=PCL\n\x1b*p150x375Y" + c.drawn +
                      "\f\f\x1b%-12345X@PJL EOJ\n\x1b%-12345X");
        const std::string xl = Print(PclCoreDevice::Language::PclXl, c.text);
        const std::string text = std::string("\xC8\xC1", 2) + static_cast<char>(c.drawn.size()) + '\0' + c.drawn +
                                 "\xF8\xAB\xA8";
        EXPECT_NE(xl.find(text), std::string::npos) << c.drawn;
        // The binding's own universal exit ends the stream; there is no other.
        EXPECT_EQ(xl.find('\x1b'), xl.size() - 9) << c.drawn;
    }
}

TEST_F(PclCoreDeviceTest, PagesNeedADocumentAndADeviceGoneMidDocumentLeavesNoJob)
{
    DWORD job = 0;
    {
        PclCoreDevice device(printer, PclCoreDevice::Language::Pcl5, 300, 2480, 3508);
        EXPECT_FALSE(device.StartPage());
        EXPECT_FALSE(device.EndDoc());
        const DOCINFOW info{static_cast<int>(sizeof(DOCINFOW)), u"Doc", nullptr, nullptr, 0};
        job = static_cast<DWORD>(device.StartDoc(info));
        ASSERT_GT(job, 0u);
        EXPECT_EQ(device.StartDoc(info), -1);
    }
    DWORD needed = 0;
    EXPECT_FALSE(GetJobW(printer, job, 1, nullptr, 0, &needed));
    EXPECT_EQ(needed, 0u);
}

}  // namespace pclcoredevice_test
