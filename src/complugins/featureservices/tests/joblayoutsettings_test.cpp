// The job's layout decisions as one reader makes them from the private
// settings and the driver's capability words: who makes a booklet, the page
// layout taken, when the plug-in processes the pages itself, scaling (never
// for a fax) and the copies read.
#include "complugins/featureservices/joblayoutsettings.h"

#include <gtest/gtest.h>

#include <vector>

#include "tavik/testsupport.h"
#include "tests/attributebytestesting.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"

namespace joblayoutsettings_test {

using namespace attributebytestesting;

constexpr std::int32_t kBooklet = 216;
constexpr std::int32_t kPageLayout = 215;
constexpr std::int32_t kJobType = 36;
constexpr std::int32_t kFit = 219;
constexpr std::int32_t kHonor = 751;
constexpr std::int32_t kMediaCol = 210;
constexpr std::int32_t kMediaSize = 168;
constexpr std::int32_t kTwoUp = 7241;
constexpr std::int32_t kFax = 7894;
constexpr std::int32_t kAutoScale = 7260;
constexpr std::int32_t kManualScale = 7262;
constexpr std::int32_t kHonorLast = 9685;
constexpr std::int32_t kMixedSizes = 6732;
constexpr std::int32_t kIsoA4 = 6730;

class JobLayoutSettingsTest : public tavik::test::StateRootTest {
protected:
    JobLayoutSettings Read(std::uint32_t capability, std::vector<AttributeBytes> entries)
    {
        Printer printer(CXString::FromUtf8("Layout reader " + std::to_string(++m_printers)));
        printer.SetPrinterDataDword(PrintDriver::kDriverCapabilityValue, capability);
        const ListReader settings(Raw(std::move(entries)));
        return ReadLayoutSettingsFromDevmode(printer.GetPrinterHandle(false), settings);
    }
    int m_printers = 0;
};

TEST_F(JobLayoutSettingsTest, TheDriversCapabilitiesDecideWhoDoesTheLayout)
{
    struct Row {
        const char* what;
        std::uint32_t capability;  // one word answers the masks 0x807C0, 15 and 0x6000
        bool booklet;
        std::int32_t layout;  // 0: absent
        JobLayoutSettings::tagBookletKind kind;
        std::int32_t chosen;
        bool postProcessing;
    };
    const Row rows[] = {
        {"booklet on a PostScript core", 0x200, true, 0, JobLayoutSettings::BK_CORE, 7240, false},
        {"booklet, the core told to keep out", 0x200 | 0x4000, true, 0, JobLayoutSettings::BK_PLUGIN, 7240, true},
        {"booklet on an XPS driver", 0x400, true, 0, JobLayoutSettings::BK_NONE, 7240, false},
        {"booklet over 2-up", 0x200, true, kTwoUp, JobLayoutSettings::BK_CORE, 7240, false},
        {"2-up, no page processing allowed", 0x200, false, kTwoUp, JobLayoutSettings::BK_NONE, kTwoUp, false},
        {"2-up, page processing allowed", 0x201, false, kTwoUp, JobLayoutSettings::BK_NONE, kTwoUp, true},
        {"1-up, page processing allowed", 0x201, false, 7240, JobLayoutSettings::BK_NONE, 7240, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::vector<AttributeBytes> entries;
        entries.push_back(BooleanEntry(kBooklet, row.booklet));
        if (row.layout != 0) {
            entries.push_back(OptionEntry(kPageLayout, row.layout));
        }
        const JobLayoutSettings layout = Read(row.capability, std::move(entries));
        EXPECT_EQ(layout.bookletKind, row.kind);
        EXPECT_EQ(layout.chosenPageLayout, row.chosen);
        EXPECT_EQ(layout.pluginPostProcessing, row.postProcessing);
        EXPECT_EQ(layout.alternateBooklet, row.booklet && row.kind == JobLayoutSettings::BK_NONE);
    }
}

TEST_F(JobLayoutSettingsTest, ScalingIsAskedOnlyOfJobsThatAreNoFax)
{
    struct Row {
        const char* what;
        std::uint32_t capability;
        std::int32_t jobType;  // 0: absent
        std::int32_t fit;
        std::int32_t honor;
        std::int32_t mediaSize;  // 0: no media collection
        bool manualOrAutomatic;
        bool toOutputSize;
    };
    const Row rows[] = {
        {"auto-scale", 0x201, 0, kAutoScale, 0, 0, true, true},
        {"auto-scale of a fax", 0x201, kFax, kAutoScale, 0, 0, false, false},
        {"auto-scale, no page processing", 0x200, 0, kAutoScale, 0, 0, false, true},
        {"manual-scale", 0x201, 0, kManualScale, 0, 0, true, false},
        {"the last output size of A4", 0x200, 0, 0, kHonorLast, kIsoA4, false, true},
        {"the last output size of mixed sizes", 0x200, 0, 0, kHonorLast, kMixedSizes, false, false},
        {"the last output size, no size named", 0x200, 0, 0, kHonorLast, 0, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::vector<AttributeBytes> entries;
        if (row.jobType != 0) {
            entries.push_back(OptionEntry(kJobType, row.jobType));
        }
        if (row.fit != 0) {
            entries.push_back(OptionEntry(kFit, row.fit));
        }
        if (row.honor != 0) {
            entries.push_back(OptionEntry(kHonor, row.honor));
        }
        if (row.mediaSize != 0) {
            entries.push_back(ListEntry(kMediaCol, 1, Raw({OptionEntry(kMediaSize, row.mediaSize)})));
        }
        const JobLayoutSettings layout = Read(row.capability, std::move(entries));
        EXPECT_EQ(layout.manualOrAutomaticScaling, row.manualOrAutomatic);
        EXPECT_EQ(layout.scaleToOutputSize, row.toOutputSize);
        EXPECT_EQ(layout.pluginPostProcessing, row.manualOrAutomatic);
    }
}

TEST_F(JobLayoutSettingsTest, CopiesAndMarginsAreReadAndOneCopyIsTheDefault)
{
    const JobLayoutSettings none = Read(0x200, {});
    EXPECT_EQ(none.copies, 1);
    EXPECT_EQ(none.copiesSelection, 5001);
    EXPECT_EQ(none.marginsOption, 5001);
    const JobLayoutSettings some =
        Read(0x200, {IntegerEntry(43, 3), OptionEntry(44, 5401), OptionEntry(311, 8011)});
    EXPECT_EQ(some.copies, 3);
    EXPECT_EQ(some.copiesSelection, 5401);
    EXPECT_EQ(some.marginsOption, 8011);
}

}  // namespace joblayoutsettings_test
