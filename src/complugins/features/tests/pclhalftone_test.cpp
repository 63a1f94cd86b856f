// The PCL halftone selection over a real printer's data and a product's
// halftone settings files: which set of a file a monochrome job takes
// (switches, criteria, sizes, tokens, TRC), what the file cannot give
// (unparsable, too large, entities, oversized sets), the cache keys, the
// process-wide cache and the printer data's test overrides with their
// reports. The built-in arrays' choice by product is the end-to-end
// tavik-host halftone table's.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "complugins/devmode/xdevmode.h"
#include "complugins/features/pclhalftone.h"
#include "datamodel/tables/valueenums.h"
#include "deviceinterface/controllerfamilies.h"
#include "spooler/coredriverdevmode.h"
#include "tavik/outsidetool.h"
#include "tavik/testsupport.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesvalue.h"
#include "toolbelt/globalcaches.h"
#include "toolbelt/persistentattributes.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "toolbelt/productdata.h"
#include "win/devmode.h"
#include "win/windows.h"

namespace pclhalftone_test {

// The constructor repeats this text as a UTF-16 literal for the devmode, so a new name has to be
// changed in both places.
const char* const kPrinterName = "Halftone PCL printer";

// Holds one printer, one monochrome job and one product for a whole test. A test writes a settings
// file with UseSettingsFile(), then calls Select() and compares what comes back. The process-wide
// caches outlive the fixture, so they are emptied on the way in and on the way out. Otherwise an
// answer cached under the same product and job would hide the file a test has just written.
class PclHalftoneTest : public tavik::test::StateRootTest {
protected:
    PclHalftoneTest() : m_printer(CXString(kPrinterName))
    {
        GlobalCaches::Clear();
        // With these bits the job's cache key says PCL5, which is why SettingsFile() puts its sets
        // under that element. The colour test swaps two of the bits to leave PCL5.
        m_printer.SetPrinterDataDword(PrintDriver::kDriverCapabilityValue, 0x80 | 0x1000 | 0x1);
        m_devmode = MakeCoreDriverDefaultDevmode(u"Halftone PCL printer", 0x1, 0x1000);
        Devmode()->dmColor = 1;
        m_xdevmode.AttachDevmode(Devmode());
        m_product.SetControllerFamily(ControllerFamilies::kHalcyon);
        // The id and the rated speed are both spelled out in the expected cache keys. The speed 45
        // also decides which of the two sets in the speed cases matches.
        m_product.SetPrinterProductUniqueId(CXString("HAL45"));
        m_product.SetRatedSpeed(45);
    }
    ~PclHalftoneTest() override { GlobalCaches::Clear(); }

    // Points into the bytes of m_devmode, so it is valid only while that vector is not resized.
    DEVMODEW* Devmode() { return reinterpret_cast<DEVMODEW*>(m_devmode.data()); }
    HANDLE Handle() const { return m_printer.GetPrinterHandle(false); }

    // The product's settings file holds the text.
    void UseSettingsFile(const std::string& text)
    {
        // Each call takes a new name, halftone0.xml, then halftone1.xml, and leaves the earlier
        // files alone. It does not touch the caches: a second file for the same product and job
        // stays unseen until GlobalCaches::Clear().
        const std::string path = m_root + "/halftone" + std::to_string(m_files++) + ".xml";
        // The stream is a temporary, closed at the end of this statement, so the text is complete
        // on disk before the path is handed over.
        std::ofstream(path, std::ios::binary) << text;
        m_product.SetPath(PclHalftone::kSettingsFileKind, CXString::FromUtf8(path));
    }

    struct Selection {
        // No case expects -1, so a selection that never sets the size fails the comparison.
        SIZE size{-1, -1};
        std::vector<std::uint8_t> halftone;
        std::vector<std::uint8_t> trc;
    };
    // Uses a new selector for each call, so whatever one call passes on to the next comes from
    // outside the object. The buffers are copied into vectors so that tests can compare them with
    // plain lists.
    Selection Select()
    {
        PclHalftone selector;
        ByteBuffer halftone;
        ByteBuffer trc;
        Selection made;
        selector.SelectHalftoneAndTrc(m_xdevmode, halftone, Handle(), m_product, m_xdevmode, nullptr, made.size,
                                      trc);
        made.halftone.assign(halftone.GetData(), halftone.GetData() + halftone.GetSize());
        made.trc.assign(trc.GetData(), trc.GetData() + trc.GetSize());
        return made;
    }

    Printer m_printer;
    std::vector<std::uint8_t> m_devmode;
    XDevmode m_xdevmode;
    ProductData m_product;
    int m_files = 0;
};

// A settings file: the switches, then the sets of PCL5's "ms-normal".
std::string SettingsFile(const std::string& switches, const std::string& sets)
{
    // Both arguments are inserted as markup without escaping. The order of the sets in the string
    // is their order in the file, which the first-match cases depend on.
    return "<?xml version=\"1.0\"?>\n<Halftones>\n  <HalftoneSettings>" + switches +
           "</HalftoneSettings>\n  <PCL5><ms-normal>" + sets + "</ms-normal></PCL5>\n</Halftones>\n";
}

std::string Set(const std::string& inside)
{
    return "<HalftoneSet>" + inside + "</HalftoneSet>";
}

// An array for this size needs four values.
const std::string kTwoByTwo = "<HalftoneSizeX>2</HalftoneSizeX><HalftoneSizeY>2</HalftoneSizeY>";

TEST_F(PclHalftoneTest, AMonochromeJobTakesTheFirstSetWhoseTestedCriteriaMatch)
{
    struct Case {
        const char* what;
        std::string file;
        SIZE size;
        std::vector<std::uint8_t> halftone;  // empty: the 128 x 128 default
        // 0 expects no TRC at all.
        std::size_t trcBytes;
    };
    // Both sets have the same size, so only the array values tell which was taken. The speed 45 is
    // missing from the first list and present in the second: with the switch on the result is 2 2
    // 2 2, with it off the list is not tested and the first set wins with 1 1 1 1. The braces and
    // commas of the second array are separators, not values.
    const std::string speeds = Set(kTwoByTwo + "<tkdv-rated-speed>30,35,40</tkdv-rated-speed>"
                                               "<HalftoneArray>1 1 1 1</HalftoneArray>") +
                               Set(kTwoByTwo + "<tkdv-rated-speed>30,45,50</tkdv-rated-speed>"
                                               "<HalftoneArray>{2, 2, 2, 2}</HalftoneArray>");
    // An output width of 2 on a 4 x 4 set gives 2 x 4, so eight of the nine values are used. 0x10,
    // octal 020 and 16 are all 16, and the fourth token is surplus for 3 x 1. 257 is 0x101 and
    // keeps 1, while -1 and 0x1FF keep 255; the long run of nines gives 255 whether it wraps or
    // stops at the largest signed integer. The 257 x 2 set has only 514 cells, so it is refused
    // for its side, not its area.
    const std::vector<Case> cases = {
        {"the speed switch on", SettingsFile("<UseRatedSpeedHalftones>YES</UseRatedSpeedHalftones>", speeds),
         {2, 2}, {2, 2, 2, 2}, 0},
        {"the speed switch off", SettingsFile("<UseRatedSpeedHalftones>no</UseRatedSpeedHalftones>", speeds),
         {2, 2}, {1, 1, 1, 1}, 0},
        {"an output width alone", SettingsFile("", Set("<HalftoneSizeX>4</HalftoneSizeX><HalftoneSizeY>4</HalftoneSizeY>"
                                                       "<HalftoneOutputSizeX>2</HalftoneOutputSizeX>"
                                                       "<HalftoneArray>1 2 3 4 5 6 7 8 9</HalftoneArray>")),
         {2, 4}, {1, 2, 3, 4, 5, 6, 7, 8}, 0},
        {"hexadecimal, octal and decimal tokens",
         SettingsFile("", Set("<HalftoneSizeX>3</HalftoneSizeX><HalftoneSizeY>1</HalftoneSizeY>"
                              "<HalftoneArray>0x10,020\t16 99</HalftoneArray>")),
         {3, 1}, {16, 16, 16}, 0},
        {"tokens beyond a byte and beyond any integer keep their low bits",
         SettingsFile("", Set(kTwoByTwo + "<HalftoneArray>257 -1 0x1FF 99999999999999999999999</HalftoneArray>")),
         {2, 2}, {1, 255, 255, 255}, 0},
        {"a TRC", SettingsFile("", Set(kTwoByTwo + "<HalftoneArray>5 6 7 8</HalftoneArray><TRCArray>9 8 7</TRCArray>")),
         {2, 2}, {5, 6, 7, 8}, 256},
        {"a set that matches nothing",
         SettingsFile("<UseFaxHalftones>Yes</UseFaxHalftones>",
                      Set(kTwoByTwo + "<tkdv-job-type>fax</tkdv-job-type><HalftoneArray>1 2 3 4</HalftoneArray>")),
         {128, 128}, {}, 0},
        {"a set above 256 x 256 gives way to the next",
         SettingsFile("", Set("<HalftoneSizeX>257</HalftoneSizeX><HalftoneSizeY>2</HalftoneSizeY>") +
                              Set(kTwoByTwo + "<HalftoneArray>3 3 3 3</HalftoneArray>")),
         {2, 2}, {3, 3, 3, 3}, 0},
        {"a negative output size", SettingsFile("", Set(kTwoByTwo + "<HalftoneOutputSizeY>-4</HalftoneOutputSizeY>")),
         {128, 128}, {}, 0},
        {"a set that comes through an external entity",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE Halftones [<!ENTITY set SYSTEM \"file:///etc/passwd\">]>\n"
         "<Halftones><PCL5><ms-normal>&set;</ms-normal></PCL5></Halftones>\n",
         {128, 128}, {}, 0},
        {"a file that is not XML", "<Halftones><PCL5>", {128, 128}, {}, 0},
    };
    for (const Case& c : cases) {
        // Product and job are the same in every case, so without this the later cases would get
        // the first one's cached answer.
        GlobalCaches::Clear();
        UseSettingsFile(c.file);
        const Selection made = Select();
        EXPECT_EQ(made.size.cx, c.size.cx) << c.what;
        EXPECT_EQ(made.size.cy, c.size.cy) << c.what;
        // For the default only the byte count is compared, 128 * 128 = 16384.
        if (c.halftone.empty()) {
            EXPECT_EQ(made.halftone.size(), 128u * 128u) << c.what;
        } else {
            EXPECT_EQ(made.halftone, c.halftone) << c.what;
        }
        EXPECT_EQ(made.trc.size(), c.trcBytes) << c.what;
        if (c.trcBytes != 0) {
            // The file gives three values, 9 8 7; the zero at index 3 shows that the table is
            // filled up with zeros to 256 bytes.
            EXPECT_EQ(made.trc[0], 9) << c.what;
            EXPECT_EQ(made.trc[2], 7) << c.what;
            EXPECT_EQ(made.trc[3], 0) << c.what;
        }
    }
}

// Checks the text the helpers build with an independent parser, so that the other tests do not
// depend on a lenient reader.
TEST_F(PclHalftoneTest, TheSettingsFilePassesXmllint)
{
    const std::string file = SettingsFile("<UseRatedSpeedHalftones>Yes</UseRatedSpeedHalftones>",
                                          Set(kTwoByTwo + "<tkdv-rated-speed>30,45,50</tkdv-rated-speed>"
                                                          "<HalftoneArray>1 2 3 4</HalftoneArray>"));
    EXPECT_EQ(tavik::test::XmllintComplaints(file), "");
    UseSettingsFile(file);
    EXPECT_EQ(Select().size.cx, 2);
}

TEST_F(PclHalftoneTest, AFileAboveFourMebibytesIsNotRead)
{
    // The padding alone has the maximum size, so the markup around it takes the file over the
    // limit. The file is still well-formed and its set comes first: a width of 2 would mean it was
    // read, 128 is the default.
    std::string padding(PclHalftone::kMaxSettingsFileBytes, ' ');
    UseSettingsFile(SettingsFile("", Set(kTwoByTwo + "<HalftoneArray>1 2 3 4</HalftoneArray>")) + "<!--" + padding +
                    "-->");
    EXPECT_EQ(Select().size.cx, 128);
}

TEST_F(PclHalftoneTest, AKeyIsReadOnceAProcessAndColourJobsAreNotMatched)
{
    UseSettingsFile(SettingsFile("", Set(kTwoByTwo + "<HalftoneArray>1 2 3 4</HalftoneArray>")));
    EXPECT_EQ(Select().halftone, (std::vector<std::uint8_t>{1, 2, 3, 4}));
    // Another file under the same product and job: the cached answer.
    UseSettingsFile(SettingsFile("", Set(kTwoByTwo + "<HalftoneArray>9 9 9 9</HalftoneArray>")));
    EXPECT_EQ(Select().halftone, (std::vector<std::uint8_t>{1, 2, 3, 4}));

    PclHalftone selector;
    // The key holds the product id, language, quality, job type and rated speed, but nothing of
    // the settings file, which is why the second file above went unnoticed. The TRC key is the
    // same key with "_TRC" added; the double underscore comes from the key's own trailing one.
    EXPECT_EQ(selector.BuildHalftoneCacheKey(Handle(), m_product, m_xdevmode, nullptr).ToUtf8(),
              "HAL45_PCL5_ms-normal_print_unspecified_unspecified_unspecified_45_");
    EXPECT_EQ(selector.BuildTrcCacheKey(Handle(), m_product, m_xdevmode, nullptr).ToUtf8(),
              "HAL45_PCL5_ms-normal_print_unspecified_unspecified_unspecified_45__TRC");

    // A colour job on a PCL XL printer: the 256 x 256 default.
    Devmode()->dmColor = 2;
    // The caches are not cleared here: the default below also shows that the cached 2 x 2 answer
    // does not leak into the colour job.
    m_printer.SetPrinterDataDword(PrintDriver::kDriverCapabilityValue, 0x40 | 0x800 | 0x1);
    const Selection colour = Select();
    EXPECT_EQ(colour.size.cx, 256);
    EXPECT_EQ(colour.halftone.size(), 256u * 256u);
    EXPECT_EQ(std::vector<std::uint8_t>(colour.halftone.begin(), colour.halftone.begin() + 8),
              (std::vector<std::uint8_t>{141, 7, 161, 50, 1, 127, 65, 80}));
}

TEST_F(PclHalftoneTest, TheTestOverridesReplaceOrDropTheHalftoneAndReportWhatIsUsed)
{
    // Four bytes starting with 1 are the sign, in the cases below, that an override was refused
    // and the file's array stayed in use.
    UseSettingsFile(SettingsFile("", Set(kTwoByTwo + "<HalftoneArray>1 2 3 4</HalftoneArray>")));
    const auto bytes = [](std::size_t count, std::uint8_t value) {
        // The vector dies when the lambda returns, so the ByteBuffer has to own a copy of the
        // bytes.
        return ByteBuffer(std::vector<std::uint8_t>(count, value).data(), count);
    };
    struct Case {
        const char* what;
        std::uint32_t enable;
        std::uint32_t side;
        std::size_t dataBytes;
        std::size_t expectedBytes;
        // 0 leaves the first byte unchecked.
        std::uint8_t expectedFirst;
        bool reportIsText;
    };
    // Enable 1 replaces the halftone, 2 drops it. The 3 x 3 case supplies all of its 9 bytes, so
    // it is the side that is refused; the 15-byte case has a valid side but is one byte short of 4
    // * 4. Dropping ignores the complete 16-byte array and yields the 128 x 128 default, not an
    // empty buffer.
    const std::vector<Case> cases = {
        {"a 3 x 3 array is too small", 1, 3, 9, 4, 1, false},
        {"a 4 x 4 array of 16 bytes", 1, 4, 16, 16, 0xAB, false},
        {"a 4 x 4 array of 15 bytes", 1, 4, 15, 4, 1, false},
        {"the halftone dropped", 2, 4, 16, 128 * 128, 0, true},
    };
    for (const Case& c : cases) {
        GlobalCaches::Clear();
        m_printer.SetPrinterDataDword(CXString(PclHalftone::kTestHalftoneEnable), c.enable);
        m_printer.SetPrinterDataDword(CXString(PclHalftone::kTestHalftoneSizeX), c.side);
        m_printer.SetPrinterDataDword(CXString(PclHalftone::kTestHalftoneSizeY), c.side);
        m_printer.SetPrinterDataBytes(CXString(PclHalftone::kTestHalftoneData), bytes(c.dataBytes, 0xAB));
        const Selection made = Select();
        EXPECT_EQ(made.halftone.size(), c.expectedBytes) << c.what;
        if (c.expectedFirst != 0) {
            EXPECT_EQ(made.halftone[0], c.expectedFirst) << c.what;
        }
        ByteBuffer report;
        DWORD type = 0;
        // The report stays on the printer between cases, but neighbouring cases expect different
        // sizes, so one left over from the case before would be noticed.
        ASSERT_TRUE(m_printer.GetPrinterDataEx(CXString("PrinterDriverData"),
                                               CXString(PclHalftone::kTestHalftoneReport), report, &type))
            << c.what;
        if (c.reportIsText) {
            EXPECT_EQ(type, REG_SZ) << c.what;
            // 122 bytes are 61 UTF-16 units; rewording the report to another length breaks this
            // check.
            EXPECT_EQ(report.GetSize(), 122u) << c.what;
        } else {
            EXPECT_EQ(type, REG_BINARY) << c.what;
            // The binary report has the size of the array in use, so a refused override reports
            // the file's 4 bytes.
            EXPECT_EQ(report.GetSize(), c.expectedBytes) << c.what;
        }
    }

    // The TRC: 255 bytes are not used, 256 are.
    m_printer.DeletePrinterData(CXString(PclHalftone::kTestHalftoneEnable));
    m_printer.SetPrinterDataDword(CXString(PclHalftone::kTestTrcEnable), 1);
    m_printer.SetPrinterDataBytes(CXString(PclHalftone::kTestTrcData), bytes(255, 7));
    // The file has no TRCArray, so a refused override leaves nothing to fall back on, and the
    // report is text.
    EXPECT_TRUE(Select().trc.empty());
    ByteBuffer report;
    DWORD type = 0;
    ASSERT_TRUE(m_printer.GetPrinterDataEx(CXString("PrinterDriverData"), CXString(PclHalftone::kTestTrcReport),
                                           report, &type));
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(report.GetSize(), 40u);
    // The caches are not cleared between the two selections, yet the result must change: the
    // override has to take effect over an answer that is already cached.
    m_printer.SetPrinterDataBytes(CXString(PclHalftone::kTestTrcData), bytes(256, 7));
    EXPECT_EQ(Select().trc, std::vector<std::uint8_t>(256, 7));
    ASSERT_TRUE(m_printer.GetPrinterDataEx(CXString("PrinterDriverData"), CXString(PclHalftone::kTestTrcReport),
                                           report, &type));
    EXPECT_EQ(type, REG_BINARY);
    EXPECT_EQ(report.GetSize(), 256u);
}

}  // namespace pclhalftone_test
