// The print system's printer DCs with the user-interface plug-in built
// beside the core user-interface driver: a PCL printer's DC prints its
// document into the DOCINFOW's output file, never through a link.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

#include "gdi/wingdi.h"
#include "printdc/printsystemdcs.h"
#include "spooler/printjobs.h"
#include "tavik/testsupport.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "win/unicodetext.h"

namespace printsystemdcs_test {

class PrintSystemDcsTest : public tavik::test::StateRootTest {
protected:
    void SetUp() override { UsePrintSystemPrinterDcs(); }
    void TearDown() override { StopPrintSystemPrinterDcs(); }

    // A one-page document with one line on a printer of the capability;
    // EndDoc's answer, or -1 when there was no document.
    int Print(const char16_t* printerName, std::uint32_t capability, const std::string& output, int& job)
    {
        const Printer printer{CXString(printerName)};
        printer.SetPrinterDataDword(CXString(PrintDriver::kDriverCapabilityValue), capability);
        DEVMODEW devmode{};
        devmode.dmSize = sizeof devmode;
        devmode.dmPrintQuality = 300;
        devmode.dmPaperSize = 9;
        devmode.dmFields = DM_PAPERSIZE | DM_PRINTQUALITY;
        HDC dc = CreateDCW(nullptr, printerName, nullptr, &devmode);
        EXPECT_NE(dc, nullptr);
        const std::u16string path = Utf8ToUtf16(output);
        const DOCINFOW info{static_cast<int>(sizeof(DOCINFOW)), u"Doc", path.c_str(), u"raw", 0};
        job = StartDocW(dc, &info);
        int ended = -1;
        if (job > 0) {
            StartPage(dc);
            RECT rect{75, 150, 2000, 3000};
            DrawTextW(dc, u"Gil Hart;", -1, &rect, DT_WORDBREAK);
            EndPage(dc);
            ended = EndDoc(dc);
        }
        DeleteDC(dc);
        return ended;
    }
    static std::string Read(const std::string& path)
    {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
};

TEST_F(PrintSystemDcsTest, APclPrintersDocumentGoesIntoTheOutputFileAndLeavesNoJob)
{
    const std::string output = m_root + "/out.prn";
    int job = 0;
    ASSERT_EQ(Print(u"PCL Out", 0x80, output, job), 1);
    const std::string bytes = Read(output);
    EXPECT_EQ(bytes.rfind("\x1b%-12345X@PJL ENTER LANGUAGE=PCL\n\x1b*p75x", 0), 0u) << bytes;
    EXPECT_NE(bytes.find("YGil Hart;\f\x1b%-12345X@PJL EOJ\n\x1b%-12345X"), std::string::npos) << bytes;
    struct stat status {};
    ASSERT_EQ(::stat(output.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    HANDLE printer = Printer(CXString("PCL Out")).GetPrinterHandle(false);
    DWORD needed = 0;
    EXPECT_FALSE(GetJobW(printer, static_cast<DWORD>(job), 1, nullptr, 0, &needed));
    EXPECT_EQ(needed, 0u) << "the job went out into the file";
}

TEST_F(PrintSystemDcsTest, AnOutputFileThatIsALinkIsNotWrittenThrough)
{
    const std::string victim = m_root + "/victim.txt";
    std::ofstream(victim) << "keep";
    const std::string link = m_root + "/link.prn";
    ASSERT_EQ(::symlink(victim.c_str(), link.c_str()), 0);
    int job = 0;
    EXPECT_EQ(Print(u"PCL Link", 0x80, link, job), 0);
    EXPECT_EQ(Read(victim), "keep");
}

TEST_F(PrintSystemDcsTest, APrinterOfNoLanguageHasNoDriverAndStartsNoDocument)
{
    int job = 0;
    EXPECT_EQ(Print(u"No Language", 0x2, m_root + "/none.prn", job), -1);
    EXPECT_EQ(job, SP_ERROR);
    EXPECT_NE(::access((m_root + "/none.prn").c_str(), F_OK), 0);
}

}  // namespace printsystemdcs_test
