// The printable area of the public DEVMODE's paper: the product's margin
// table by driver kind (portrait and landscape tokens, the B5 tie-break,
// the last record of a size), and the fixed margins where it has none.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <string>

#include "complugins/renps/settings/printablearea.h"
#include "tavik/testsupport.h"
#include "toolbelt/productdata.h"

namespace printablearea_test {

constexpr std::uint64_t kPcl5 = 0x80;
constexpr std::uint64_t kPcl6 = 0x40;
constexpr std::uint64_t kPostScript = 0x200;

DEVMODEW Paper(std::int16_t width, std::int16_t length, std::int16_t orientation, std::int16_t dpi,
               std::int16_t paperSize = 0)
{
    DEVMODEW devmode{};
    devmode.dmSize = sizeof devmode;
    devmode.dmPaperWidth = width;
    devmode.dmPaperLength = length;
    devmode.dmOrientation = orientation;
    devmode.dmPrintQuality = dpi;
    devmode.dmYResolution = dpi;
    devmode.dmPaperSize = paperSize;
    return devmode;
}

class PrintableAreaTest : public tavik::test::StateRootTest {
protected:
    // A product whose margin table holds the text.
    ProductData Product(const std::string& table)
    {
        const std::string path = m_root + "/margins.ini";
        std::ofstream(path) << table;
        ProductData product;
        product.SetPath(kMarginTableFileKind, CXString::FromUtf8(path));
        return product;
    }
};

TEST_F(PrintableAreaTest, WithoutARecordTheFixedMarginsOfTheDriverKindApply)
{
    const struct {
        const char* what;
        std::uint64_t kind;
        bool fourMillimetres;
        bool set;
        std::int32_t origin;  // pixels at 600 dpi
    } cases[] = {
        {"PCL 5", kPcl5, false, true, 150},
        {"PCL 6", kPcl6, false, true, 96},
        {"PCL 5 with 4 mm margins", kPcl5, true, true, 96},
        {"PostScript", kPostScript, false, false, 0},
        {"PostScript with 4 mm margins", kPostScript, true, true, 96},
    };
    for (const auto& c : cases) {
        ProductData product;
        product.SetPCLSupports4MMMargins(c.fourMillimetres);
        PrintableArea area;
        area.width = 5100;
        area.height = 6600;
        bool found = false;
        EXPECT_EQ(GetPrintableArea(product, c.kind, Paper(2159, 2794, 1, 600), area, found), c.set) << c.what;
        EXPECT_FALSE(found) << c.what;
        EXPECT_EQ(area.left, c.origin) << c.what;
        EXPECT_EQ(area.top, c.origin) << c.what;
        EXPECT_EQ(area.width, 5100 - 2 * c.origin) << c.what;
        EXPECT_EQ(area.height, 6600 - 2 * c.origin) << c.what;
    }
}

TEST_F(PrintableAreaTest, ARecordOfThePaperGivesThePrintableAreaInPixels)
{
    // Two A4 records in the PCL 5 section (the last counts); the OTHER
    // section has another. 25400 um is one inch: at 600 dpi 600 pixels.
    const ProductData product = Product(
        "[PCL5]\n"
        "210000x297000={199840 287840 4233 4233 203200 288000 4500 5080 too few}\n"
        "210000x297000={203200 287020 3386 4233 287020 203200 4233 2540 0 0}\n"
        "[OTHER]\n"
        "210000x297000={101600 152400 25400 50800 76200 127000 12700 38100 0 0}\n");
    const struct {
        const char* what;
        std::uint64_t kind;
        std::int16_t orientation;
        PrintableArea expected;
    } cases[] = {
        {"portrait: tokens 3 to 6", kPcl5, 1, {80, 100, 4800, 6780}},
        {"landscape: width token 8, length 7, left 10, top 9", kPcl5, 2, {60, 100, 4800, 6780}},
        {"the other section", kPostScript, 1, {600, 1200, 2400, 3600}},
    };
    for (const auto& c : cases) {
        PrintableArea area;
        area.width = 4960;
        area.height = 7016;
        bool found = false;
        ASSERT_TRUE(GetPrintableArea(product, c.kind, Paper(2100, 2970, c.orientation, 600), area, found)) << c.what;
        EXPECT_TRUE(found) << c.what;
        EXPECT_EQ(area.left, c.expected.left) << c.what;
        EXPECT_EQ(area.top, c.expected.top) << c.what;
        EXPECT_EQ(area.width, c.expected.width) << c.what;
        EXPECT_EQ(area.height, c.expected.height) << c.what;
    }
    // A paper of no record: the fixed margins.
    PrintableArea letter;
    letter.width = 5100;
    letter.height = 6600;
    bool found = false;
    ASSERT_TRUE(GetPrintableArea(product, kPcl5, Paper(2159, 2794, 1, 600), letter, found));
    EXPECT_FALSE(found);
    EXPECT_EQ(letter.left, 150);
}

TEST_F(PrintableAreaTest, OfTwoB5RecordsTheEnvelopeTakesTheNarrowestOffsetsAndPaperTheWidest)
{
    const ProductData product = Product(
        "[OTHER]\n"
        "176000x250000={170000 240000 25400 25400 240000 170000 25400 25400 0 0}\n"
        "176000x250000={170000 240000 50800 50800 240000 170000 50800 50800 0 0}\n"
        "176000x250000={170000 240000 50800 50800 240000 170000 50800 50800 0 0}\n");
    for (const auto& [paperSize, left] : {std::pair<std::int16_t, std::int32_t>{34, 600}, {13, 1200}}) {
        PrintableArea area;
        bool found = false;
        ASSERT_TRUE(GetPrintableArea(product, kPostScript, Paper(1760, 2500, 1, 600, paperSize), area, found));
        EXPECT_EQ(area.left, left) << paperSize;
    }
}

TEST_F(PrintableAreaTest, TheMarginTableTakesOnlyWholeRecordsOfSoundNumbers)
{
    const ProductData product = Product(
        "[OTHER]\n"
        "a=1 2 3\n"
        "210000x297000={1 2 3 4 5 6 7 ten}\n"
        "210000x297000={-1 2 3 4 5 6 7 8}\n"
        "210000x297000={1e99 2 3 4 5 6 7 8}\n"
        "100000x200000={1 2 3 4 5 6 7 8.4}\n");
    const std::vector<MarginTableRecord> records = ReadMarginTable("OTHER", CXString::FromUtf8(m_root + "/margins.ini"));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0][0], 100000);
    EXPECT_EQ(records[0][9], 8);
    EXPECT_TRUE(ReadMarginTable("OTHER", CXString()).empty());
    EXPECT_TRUE(ReadMarginTable(CXString(), CXString::FromUtf8(m_root + "/margins.ini")).empty());
    EXPECT_TRUE(ReadMarginTable("OTHER", CXString::FromUtf8(m_root + "/absent.ini")).empty());
    // No resolution in dots per inch: no area.
    ProductData pcl;
    PrintableArea area;
    area.width = 100;
    bool found = false;
    EXPECT_FALSE(GetPrintableArea(pcl, kPcl5, Paper(2159, 2794, 1, -3), area, found));
    EXPECT_EQ(area.width, 100);
}

// The paper's unprintable margins (left, top, right, bottom) from its
// record: the offsets and what the printable size leaves, in micrometres as
// the core driver's imageable area counts them and in points for the
// generators; a paper of no record has none.
TEST_F(PrintableAreaTest, ThePapersMarginsComeFromItsRecordInMicrometresOrPoints)
{
    const ProductData product = Product(
        "[OTHER]\n"
        "210000x297000={101600 152400 25400 50800 76200 127000 12700 38100 0 0}\n");
    std::array<std::int32_t, 4> micrometres{};
    ASSERT_TRUE(GetPaperMarginsInMicrometres(product, kPostScript, 210000, 297000, micrometres));
    EXPECT_EQ(micrometres, (std::array<std::int32_t, 4>{25400, 50800, 83000, 93800}));
    std::array<std::int32_t, 4> points{};
    ASSERT_TRUE(GetPaperMargins(product, kPostScript, 210000, 297000, points));
    EXPECT_EQ(points, (std::array<std::int32_t, 4>{72, 144, 235, 266}));
    // Within a millimetre the paper is the same; a letter sheet has no record.
    EXPECT_TRUE(GetPaperMarginsInMicrometres(product, kPostScript, 210400, 296600, micrometres));
    EXPECT_FALSE(GetPaperMarginsInMicrometres(product, kPostScript, 215900, 279400, micrometres));
    EXPECT_EQ(micrometres, (std::array<std::int32_t, 4>{0, 0, 0, 0}));
    EXPECT_FALSE(GetPaperMargins(product, kPcl5, 210000, 297000, points));
    EXPECT_EQ(points, (std::array<std::int32_t, 4>{0, 0, 0, 0}));
}

}  // namespace printablearea_test
