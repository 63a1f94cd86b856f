// The job attributes the spooler asks for: N-up, booklet, outlines and who
// makes the copies, from the job's layout settings.
#include "complugins/tavikui/joblayoutattributes.h"

#include <gtest/gtest.h>

#include "tavik/testsupport.h"
#include "tests/attributebytestesting.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"

namespace joblayoutattributes_test {

using namespace attributebytestesting;

constexpr std::int32_t kBooklet = 216;
constexpr std::int32_t kPageLayout = 215;
constexpr std::int32_t kOutlines = 217;
constexpr std::int32_t kOneUp = 7240;
constexpr std::int32_t kFourUp = 7242;
constexpr std::int32_t kSixteenUp = 7245;
constexpr std::int32_t kOn = 7610;
constexpr std::int32_t kOff = 7611;

class JobLayoutAttributesTest : public tavik::test::StateRootTest {};

TEST_F(JobLayoutAttributesTest, TheLayoutSettingsGiveTheJobAttributes)
{
    struct Row {
        const char* what;
        bool booklet;
        std::int32_t layout;  // 0: absent
        std::int32_t outlines;
        std::uint32_t capability;
        bool collate;
        DWORD jobPages, driverPages, border, jobOrder, driverCopies;
    };
    const Row rows[] = {
        {"4-up with outlines", false, kFourUp, kOn, 0x200, false, 4, 4, BORDER_PRINT, 0, 3},
        {"4-up without outlines", false, kFourUp, kOff, 0x200, false, 4, 4, NO_BORDER_PRINT, 0, 3},
        {"4-up, outlines absent", false, kFourUp, 0, 0x200, false, 4, 4, NO_BORDER_PRINT, 0, 3},
        {"1-up with outlines on", false, kOneUp, kOn, 0x200, false, 1, 1, NO_BORDER_PRINT, 0, 3},
        {"16-up, the spooler lays out", false, kSixteenUp, kOn, 0x40, false, 16, 1, BORDER_PRINT, 0, 3},
        {"no layout at all", false, 0, 0, 0x200, false, 1, 1, NO_BORDER_PRINT, 0, 3},
        {"booklet", true, kFourUp, kOff, 0x200, false, 2, 1, NO_BORDER_PRINT, BOOKLET_PRINT, 3},
        {"booklet with outlines", true, kOneUp, kOn, 0x200, false, 2, 1, BORDER_PRINT, BOOKLET_PRINT, 3},
        {"collated copies", false, kOneUp, 0, 0x200, true, 1, 1, NO_BORDER_PRINT, 0, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Printer printer(CXString::FromUtf8(std::string("Layout ") + row.what));
        printer.SetPrinterDataDword(PrintDriver::kDriverCapabilityValue, row.capability);
        std::vector<AttributeBytes> entries;
        entries.push_back(BooleanEntry(kBooklet, row.booklet));
        if (row.layout != 0) {
            entries.push_back(OptionEntry(kPageLayout, row.layout));
        }
        if (row.outlines != 0) {
            entries.push_back(OptionEntry(kOutlines, row.outlines));
        }
        const ListReader settings(Raw(std::move(entries)));
        DEVMODEW devmode{};
        devmode.dmSize = sizeof devmode;
        if (row.collate) {
            devmode.dmFields = DM_COLLATE;
            devmode.dmCollate = 1;
        }
        ATTRIBUTE_INFO_1 info{};
        info.dwJobNumberOfCopies = 3;
        FillJobAttributes(ReadLayoutSettingsFromDevmode(printer.GetPrinterHandle(false), settings), devmode, info);
        EXPECT_EQ(info.dwJobNumberOfPagesPerSide, row.jobPages);
        EXPECT_EQ(info.dwDrvNumberOfPagesPerSide, row.driverPages);
        EXPECT_EQ(info.dwNupBorderFlags, row.border);
        EXPECT_EQ(info.dwJobPageOrderFlags, row.jobOrder);
        EXPECT_EQ(info.dwDrvPageOrderFlags, 0u);
        EXPECT_EQ(info.dwJobNumberOfCopies, 3u);
        EXPECT_EQ(info.dwDrvNumberOfCopies, row.driverCopies);
    }
}

}  // namespace joblayoutattributes_test
