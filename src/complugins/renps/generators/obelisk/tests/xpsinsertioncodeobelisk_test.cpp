// The obelisk and ludgate family's generator: the job comments, the colour
// setup and the page-device settings as tables of cases, and the blocks the
// device reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "complugins/renps/tests/jobsettingsfixture.h"
#include "complugins/featureservices/applicationfeatureservices.h"
#include "complugins/devicecapabilities/msdevicecapabilities.h"
#include "complugins/featureservices/msfeaturemanager.h"
#include "complugins/workflow/workflowobject.h"
#include "complugins/devmode/xdevmode.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "devcapsdevicemodel.h"
#include "devicelikemodel.h"
#include "complugins/renps/injection/pdlinsertionlist.h"
#include "pscore/pscoredriver.h"
#include "spooler/printerhandle.h"
#include "tavik/ghostscript.h"
#include "tavik/testsupport.h"
#include "toolbelt/attributebytes.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/attributebyteslistvalue.h"
#include "toolbelt/attributebytesrawlist.h"
#include "toolbelt/attributebytesvalue.h"
#include "toolbelt/devicesettingsmanager.h"
#include "toolbelt/persistentattributes.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "toolbelt/productdata.h"
#include "toolbelt/tavikexception.h"
#include "complugins/renps/xoempdevps.h"
#include "complugins/renps/injection/xpsinsertioncode.h"

namespace xpsinsertioncodeobelisk_test {

using namespace renpstest;

constexpr const char16_t* kPrinterName = u"Tavik Obelisk Colour";

// The "*Feature Option" of every feature comment of the text, in order.
std::vector<std::string> FeatureComments(const std::string& text)
{
    std::vector<std::string> out;
    const std::string mark = "%%BeginFeature: *";
    // The search goes on one character past the last mark, so each mark is reported once and the
    // order of the text is kept.
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + 1)) {
        const std::size_t start = at + mark.size();
        // The comment ends at the line feed. On a last line without one, the length is larger than
        // what remains and substr simply takes the rest.
        out.push_back(text.substr(start, text.find('\n', start) - start));
    }
    return out;
}

// Each test gets a fresh fixture, but the cases inside one test share m_code and m_pdev. A case
// therefore has to set every member of m_code it depends on, or it sees what the case before it
// left there.
class ObeliskTest : public PsPrinterTest {
protected:
    ObeliskTest() : PsPrinterTest(kPrinterName) { PrepareInsertionCode(m_code, m_product, m_insertions); }

    // The printer's DEVMODE with the settings, the copies, the paper and
    // the colour-management method.
    void MakeDevmode(const AttributeBytesIndexedList& list, std::int16_t copies = 1, std::int16_t paper = 9,
                     std::uint32_t icmMethod = 4)
    {
        // The defaults describe one uncollated A4 copy with colour matching left to the device
        // (method 4). Paper 20 is the #10 envelope, 1048 by 2413 tenths of a millimetre, and any
        // other number gets 2000 by 3000.
        MakeJobDevmode(list, [&](DEVMODEW& dm) {
            dm.dmCopies = copies;
            dm.dmPaperSize = paper;
            dm.dmICMMethod = icmMethod;
            dm.dmCollate = 0;
            // The paper's sides as the driver keeps them (tenths of a millimetre).
            dm.dmPaperWidth = paper == 9 ? 2100 : paper == 20 ? 1048 : 2000;
            dm.dmPaperLength = paper == 9 ? 2970 : paper == 20 ? 2413 : 3000;
            // A DEVMODE member counts only when its bit is set in dmFields, so the values above
            // would be ignored without this line. The bits already there are kept.
            dm.dmFields |= DM_COPIES | DM_PAPERSIZE | DM_ICMMETHOD | DM_COLLATE;
        });
    }

    // Every item the list writes at the index on the page, in order.
    std::string Written(std::int32_t index, std::uint32_t page = 1)
    {
        // The list can be read only after its build is finished. The state test lets a test call
        // this more than once, for example for index 16 and then 101, but items have to be added
        // before the first call.
        if (m_insertions.GetState() == PdlInsertionList::kStateBuilding) {
            m_insertions.FinishBuild();
        }
        std::string text;
        PdlInsertion item;
        while (m_insertions.GetNextItem(index, item, page)) {
            // Items are joined by their stored size with nothing put between them, so the expected
            // texts must account for each line end themselves.
            text.append(reinterpret_cast<const char*>(item.m_data.GetData()), item.m_data.GetSize());
        }
        return text;
    }

    // The three calls fill one record between them, and a block built from the first half alone
    // would lack entries. They dereference the settings and the manager, so MakeDevmode has to run
    // first.
    XPSInsertionCode::ObeliskPageDevice PageDevice()
    {
        XPSInsertionCode::ObeliskPageDevice device;
        m_code.GetObeliskPageDeviceFirstHalf(m_printer, m_pdev, *m_settings, *m_manager, device);
        m_code.GetObeliskPageDeviceSecondHalf(*m_settings, *m_manager, device);
        m_code.GetObeliskImageProcessing(*m_settings, device);
        return device;
    }

    XOemPdevPs m_pdev;
    ProductData m_product;
    // Built without a workflow object. The cover test needs one and therefore makes its own
    // instance.
    XPSInsertionCode m_code{nullptr};
    PdlInsertionList m_insertions;
};

TEST_F(ObeliskTest, TheJobCommentsNameOwnerJobTypeOrientationAndColourModeAtTheStart)
{
    struct Case {
        const char* name;
        const char* user;
        const char* jobName;
        // Null leaves the string out of the pdev altogether, and then no owner-domain line is
        // expected.
        const char* domain;
        bool colorDevice;
        // The colour adjustment set picks the colour-mode line: 6019 gives AUTOMATIC, 6017 gives
        // NONE, and 6081 or an unspecified set gives no line. A monochrome device or missing
        // permission turns 6019 into BLACK_WHITE.
        std::int32_t adjustmentSet;
        bool permitted;
        std::string expected;
    };
    const std::string portrait = "%%OID_ATT_CONTENT_ORIENTATION OID_VAL_CONTENT_ORIENTATION_PORTRAIT;\n";
    const std::string normal = "%%OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_PRINT;\n";
    // The domain line belongs between these two, which is why the case with a domain spells its
    // names out instead of using this string.
    const std::string names = "%%OID_ATT_JOB_OWNER \"alice\"\n%%OID_ATT_JOB_NAME \"report\"\n";
    // A quote or a line end inside a name would close the quoted string or the comment early, so
    // the second case expects them stripped: al"ice with CR and LF becomes alice. In the job name
    // the hex escape ends before the p, which is no hex digit, so only the ESC character is
    // dropped.
    const std::vector<Case> cases = {
        {"a monochrome device", "alice", "report", nullptr, false, 6019, true,
         names + normal + portrait + "%%OID_ATT_COLOR_MODE OID_VAL_COLOR_MODE_BLACK_WHITE;\n"},
        {"names lose CR, LF, ESC and quotes; the domain follows the owner", "al\"ice\r\n", "re\x1bport\"", "corp\n",
         false, 6019, true,
         "%%OID_ATT_JOB_OWNER \"alice\"\n%%OID_ATT_JOB_OWNER_DOMAIN \"corp\"\n%%OID_ATT_JOB_NAME \"report\"\n" +
             normal + portrait + "%%OID_ATT_COLOR_MODE OID_VAL_COLOR_MODE_BLACK_WHITE;\n"},
        {"automatic colour", "alice", "report", nullptr, true, 6019, true,
         names + normal + portrait + "%%OID_ATT_COLOR_MODE OID_VAL_COLOR_MODE_AUTOMATIC;\n"},
        {"no colour adjustment", "alice", "report", nullptr, true, 6017, true,
         names + normal + portrait + "%%OID_ATT_COLOR_MODE OID_VAL_COLOR_MODE_NONE;\n"},
        {"colour not permitted", "alice", "report", nullptr, true, 6019, false,
         names + normal + portrait + "%%OID_ATT_COLOR_MODE OID_VAL_COLOR_MODE_BLACK_WHITE;\n"},
        {"the printer's panel decides", "alice", "report", nullptr, true, 6081, true, names + normal + portrait},
        {"an unspecified set says nothing", "alice", "report", nullptr, true, XpsIds::kUnspecified, true,
         names + normal + portrait},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeDevmode(AttributeBytesIndexedList());
        // A new pdev for each case, so that a domain set by one case is not still there in the
        // next, and the orientation checked at the end was written by this case's call.
        XOemPdevPs pdev;
        if (c.domain != nullptr) {
            pdev.SetString(31, CXString(c.domain));
        }
        PdlInsertionList list;
        list.SetState(PdlInsertionList::kStateBuilding);
        m_code.m_userName = CXString(c.user);
        m_code.m_jobName = CXString(c.jobName);
        // Supplies the answer to the permission question directly, so these cases do not depend on
        // the driver's capabilities.
        m_code.m_colorPermittedOverride = c.permitted;
        m_code.AddObeliskJobComments(m_printer, pdev, *m_settings, *m_manager, list, c.colorDevice, c.adjustmentSet);
        list.FinishBuild();
        std::string text;
        PdlInsertion item;
        while (list.GetNextItem(1, item, 1)) {
            text.append(reinterpret_cast<const char*>(item.m_data.GetData()), item.m_data.GetSize());
        }
        EXPECT_EQ(text, c.expected);
        std::int32_t orientation = 0;
        // Writing the comments also stores the orientation in the pdev as long 24. The variable
        // starts at 0, and GetLong has to report success, so a value that was never stored fails
        // the test.
        EXPECT_TRUE(pdev.GetLong(24, orientation));
        EXPECT_EQ(orientation, XpsIds::kMsPortrait);
    }
}

TEST_F(ObeliskTest, PrintModeAspectStartSheetAndAntiWrinkleFollowTheSettingsAndTheProductGroup)
{
    struct Case {
        const char* name;
        const char* product;
        const char* quality;
        std::string mode;  // the print-mode line's value, empty for none
    };
    // The same quality gives different modes by product: enhanced is PREMIUM on OBL9 but STANDARD
    // on OBL1, and standard is STANDARD on OBL9 but DRAFT on OBL1. An empty mode means that no
    // print-mode line may appear, not that the line has no value.
    const std::vector<Case> cases = {
        {"group A enhanced", "OBL9", "enhanced", "PREMIUM;"},
        {"group B enhanced has a blank before the semicolon", "LDG4", "enhanced", "PREMIUM ;"},
        {"another product enhanced", "OBL1", "enhanced", "STANDARD;"},
        {"group A standard", "OBL9", "standard", "STANDARD;"},
        {"another product standard", "OBL1", "standard", "DRAFT;"},
        {"group A photographic", "OBL9", "photographic", ""},
        {"another product photographic", "OBL1", "photographic", "PREMIUM;"},
        {"another product fast colour", "OBL1", "fast-color", "FAST_COLOR;"},
        {"group B toner saver", "LDG4", "toner-saver", "DRAFT;"},
        {"group A toner saver", "OBL9", "toner-saver", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AttributeBytesIndexedList settings;
        SetOption(settings, XpsIds::kPrintQualityLevel, ValueOf(XpsIds::kPrintQualityLevel, c.quality));
        SetOption(settings, 719, ValueOf(719, "eco-friendly"));
        SetOption(settings, 815, ValueOf(815, "on"));
        SetOption(settings, XpsIds::kJobSheets, XpsIds::kJobStartSheet);
        MakeDevmode(settings);
        // Setting the id on the object is enough to move it to another product group; the product
        // data stays the same for all cases.
        m_code.m_productUniqueId = CXString(c.product);
        PdlInsertionList list;
        list.SetState(PdlInsertionList::kStateBuilding);
        m_code.AddObeliskJobComments(m_printer, m_pdev, *m_settings, *m_manager, list, true, 6019);
        list.FinishBuild();
        std::string start;
        std::string header;
        PdlInsertion item;
        while (list.GetNextItem(1, item, 1)) {
            start.append(reinterpret_cast<const char*>(item.m_data.GetData()), item.m_data.GetSize());
        }
        // Index 2 holds the start sheet and anti-wrinkle lines, while the print aspect and print
        // mode are looked for at index 1. Keeping the two texts apart also checks that each line
        // lands at its own place.
        while (list.GetNextItem(2, item, 1)) {
            header.append(reinterpret_cast<const char*>(item.m_data.GetData()), item.m_data.GetSize());
        }
        EXPECT_NE(start.find("%%OID_ATT_PRINT_ASPECT OID_VAL_PRINT_ASPECT_PRINT_FOR_ECONOMY;\n"), std::string::npos);
        // Searches for the part before the value, so a case that expects no mode fails on any
        // print-mode line, whatever its value.
        const std::size_t mode = start.find("%%OID_ATT_PRINT_MODE OID_VAL_PRINT_MODE_");
        if (c.mode.empty()) {
            EXPECT_EQ(mode, std::string::npos);
        } else {
            EXPECT_NE(start.find("%%OID_ATT_PRINT_MODE OID_VAL_PRINT_MODE_" + c.mode + "\n"), std::string::npos);
        }
        // Compared as a whole, so an extra line or the two lines in the other order would fail.
        EXPECT_EQ(header,
                  "%%OID_ATT_START_SHEET OID_VAL_JOB_SHEET_FULL;\n%%OID_ATT_ANTI_WRINKLE OID_VAL_ANTI_WRINKLE_ON;\n");
    }
}

TEST_F(ObeliskTest, TheColourSetupChoosesTheTransformTheAdjustmentsAndTheEmitterRuns)
{
    struct Case {
        const char* name;
        std::int32_t adjustmentSet;
        std::uint32_t icmMethod;
        bool permitted;
        bool customConfiguration;
        std::vector<std::string> features;
        std::vector<std::int32_t> intentClasses;
        // Compared only in cases that expect intent classes; in the others the 2 is just a filler.
        std::int32_t source;
        bool defaultCmyk;
        bool customAdjustments;
    };
    // The numbers are those of the values array in the loop below, in the same order: 10, 0, -5,
    // -20, 0, 3. A change to one has to be made to both.
    const std::vector<std::string> adjustments = {"TVKLightness 10",   "TVKContrast 0",  "TVKSaturation -5",
                                                  "TVKCyanRed -20",    "TVKMagentaGreen 0", "TVKYellowBlue 3"};
    auto with = [&](const char* transform) {
        std::vector<std::string> all = {std::string("Color-Correction ") + transform};
        all.insert(all.end(), adjustments.begin(), adjustments.end());
        return all;
    };
    // Method 2 is host colour management and yields a lone None, without the six adjustments. Set
    // 6019 runs five classes from source 675 with the custom configuration, but only class 1 plus
    // the default CMYK without it. Set 6087 has the adjustments but no Color-Correction line,
    // which is why its case uses the bare list.
    const std::vector<Case> cases = {
        {"host colour management gives None alone", 6019, 2, true, false, {"Color-Correction None"}, {}, 2, false,
         false},
        {"a missing colour code gives black and white and six adjustments", 6019, 4, false, false,
         with("Black-and-White"), {}, 2, false, false},
        {"automatic with the custom configuration runs five classes and the custom adjustments", 6019, 4, true, true,
         with("Automatic"), {0, 1, 2, 3, 4}, 675, false, true},
        {"automatic with another configuration runs the CMYK intents", 6019, 4, true, false, with("Automatic"), {1},
         2, true, false},
        {"no adjustment runs no emitter", 6017, 4, true, true, with("None"), {}, 2, false, false},
        {"custom colour correction runs all on the job's own settings", 6087, 4, true, false, adjustments,
         {0, 1, 2, 3, 4}, 2, false, true},
        {"the printer's panel", 6081, 4, true, false, with("Use-Printer-Control-Panel-Setting"), {}, 2, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AttributeBytesIndexedList settings;
        if (c.customConfiguration) {
            // Feature 668 with value 9508 is what the case means by the custom configuration; the
            // other cases leave the feature unset.
            SetOption(settings, 668, 9508);
        }
        MakeDevmode(settings, 1, 9, c.icmMethod);
        m_code.m_colorPermittedOverride = c.permitted;
        const std::int32_t values[6] = {10, 0, -5, -20, 0, 3};
        std::copy(values, values + 6, m_code.m_colorAdjustments);
        PdlInsertionList list;
        list.SetState(PdlInsertionList::kStateBuilding);
        // The call does two things: it adds feature text to the list at index 16 and returns which
        // emitter runs are to follow. Both are checked.
        const auto runs = m_code.AddObeliskColorSetup(m_printer, m_pdev, *m_settings, *m_manager, list, c.adjustmentSet);
        list.FinishBuild();
        std::string text;
        PdlInsertion item;
        while (list.GetNextItem(16, item, 1)) {
            text.append(reinterpret_cast<const char*>(item.m_data.GetData()), item.m_data.GetSize());
        }
        EXPECT_EQ(FeatureComments(text), c.features);
        EXPECT_EQ(runs.intentClasses, c.intentClasses);
        if (!c.intentClasses.empty()) {
            EXPECT_EQ(runs.source, c.source);
        }
        EXPECT_EQ(runs.defaultCmyk, c.defaultCmyk);
        EXPECT_EQ(runs.customAdjustments, c.customAdjustments);
        // More than one feature comment means the adjustments were written; the None-alone case
        // has no such lines to look for.
        if (c.features.size() > 1) {
            // The casts divide by -100, the others by 100.
            EXPECT_NE(text.find("tavik$Transform /Lightness 10 100 div put"), std::string::npos);
            EXPECT_NE(text.find("tavik$Transform /CastCyan -20 -100 div put"), std::string::npos);
        }
    }
}

// A colour product on a driver without a colour feature: the job's colour
// settings read the colour mode as monochrome, not colour, and colour is
// not permitted whatever colour field the job's DEVMODE carries, so the
// colour setup is "Black-and-White" with the six adjustments and the
// colour-mode comment black and white. The same job on a colour driver
// keeps its own colour.
TEST_F(ObeliskTest, ADriverWithoutAColourFeatureGetsBlackAndWhiteNotColour)
{
    struct Case {
        const char* name;
        // Stored with the printer, not in the DEVMODE, so it describes the driver while the next
        // two fields describe the job.
        std::uint32_t capability;  // the driver capability word
        std::int16_t dmColor;
        std::uint32_t icmMethod;
        std::int32_t colorMode;
        std::string transform;  // the "Color-Correction" option
        bool adjustments;
        std::string colorModeLine;
    };
    // The two words differ only in bit 0x800, so any difference between the results comes from
    // that bit.
    const std::uint32_t colourDriver = 0x200 | 0x800 | 0x2;
    const std::uint32_t noColourFeature = 0x200 | 0x2;
    // Missing permission beats host colour management: the last case has method 2 but still
    // expects Black-and-White with adjustments, where the colour driver gives None alone. The
    // colour-mode comment does not follow the method, so the second case still says AUTOMATIC.
    const std::vector<Case> cases = {
        {"a colour driver asked for colour", colourDriver, 2, 4, 5970, "Automatic", true, "AUTOMATIC"},
        {"a colour driver with host colour management", colourDriver, 2, 2, 5970, "None", false, "AUTOMATIC"},
        {"no colour feature, a DEVMODE that says colour", noColourFeature, 2, 4, 5971, "Black-and-White", true,
         "BLACK_WHITE"},
        {"no colour feature, a monochrome DEVMODE", noColourFeature, 1, 4, 5971, "Black-and-White", true,
         "BLACK_WHITE"},
        {"no colour feature and host colour management", noColourFeature, 2, 2, 5971, "Black-and-White", true,
         "BLACK_WHITE"},
    };
    const std::vector<std::string> adjustments = {"TVKLightness 10", "TVKContrast 0",     "TVKSaturation -5",
                                                  "TVKCyanRed -20",  "TVKMagentaGreen 0", "TVKYellowBlue 3"};
    m_product.SetInfo(14, CXString("Color"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written before the DEVMODE and the colour settings are made, so that both are built with
        // this case's capability in place.
        Printer(m_printer).SetPrinterDataDword(PrintDriver::kDriverCapabilityValue, c.capability);
        AttributeBytesIndexedList list;
        SetOption(list, 673, ValueOf(673, "automatic"));
        MakeJobDevmode(list, [&](DEVMODEW& dm) {
            dm.dmColor = c.dmColor;
            dm.dmICMMethod = c.icmMethod;
            dm.dmFields |= DM_COLOR | DM_ICMMETHOD;
        });
        // Drops any forced answer, so that the permission is worked out from the driver and the
        // job, which is the point of this test.
        m_code.m_colorPermittedOverride.reset();
        // Has to come before the two Add calls, since it supplies the colour mode, the device flag
        // and the adjustment set that they are given or read. The fixed adjustments are copied in
        // after it, so nothing it reads from the job can replace them.
        m_code.GetColorSettings(*m_settings, *m_manager);
        EXPECT_TRUE(m_code.m_bColorDevice);
        EXPECT_EQ(m_code.m_colorMode, c.colorMode);
        const std::int32_t values[6] = {10, 0, -5, -20, 0, 3};
        std::copy(values, values + 6, m_code.m_colorAdjustments);
        PdlInsertionList insertions;
        insertions.SetState(PdlInsertionList::kStateBuilding);
        m_code.AddObeliskColorSetup(m_printer, m_pdev, *m_settings, *m_manager, insertions, m_code.m_colorAdjustmentSet);
        m_code.AddObeliskJobComments(m_printer, m_pdev, *m_settings, *m_manager, insertions, m_code.m_bColorDevice,
                                     m_code.m_colorAdjustmentSet);
        insertions.FinishBuild();
        std::vector<std::string> expected = {"Color-Correction " + c.transform};
        if (c.adjustments) {
            expected.insert(expected.end(), adjustments.begin(), adjustments.end());
        }
        // The namespace is needed: inside the fixture, the member function Written hides the free
        // function of that name, and the member reads only m_insertions.
        EXPECT_EQ(FeatureComments(renpstest::Written(insertions, 16)), expected);
        EXPECT_NE(renpstest::Written(insertions, 1).find("%%OID_ATT_COLOR_MODE OID_VAL_COLOR_MODE_" + c.colorModeLine +
                                                         ";\n"),
                  std::string::npos);
    }
}

TEST_F(ObeliskTest, ThePrintSettingsPageGraylineHalftoneAndSpotColourItems)
{
    AttributeBytesIndexedList settings;
    SetOption(settings, 717, 9621);
    SetOption(settings, 57, ValueOf(57, "rich-black"));
    // This setting turns the spot-colour item into Software-Manage-Spot-Colors. Without it the
    // item says Printer-Manage-Spot-Colors, as the second half of the test shows.
    SetOption(settings, 718, ValueOf(718, "use-pdl-values"));
    MakeDevmode(settings);
    m_code.AddObeliskPrintSettingsPage(*m_settings, XPSInsertionCode::ObeliskColorRuns(), m_insertions);
    // The print-settings page is asked for twice, first for the normal job and then for a fax.
    // Only one Print-Settings-on-Page comment is expected below, so the fax call must add nothing.
    m_code.m_jobType = XpsIds::kFax;
    m_code.AddObeliskPrintSettingsPage(*m_settings, XPSInsertionCode::ObeliskColorRuns(), m_insertions);
    m_code.AddObeliskImageOptions(*m_settings, m_insertions);
    EXPECT_EQ(FeatureComments(Written(16)),
              (std::vector<std::string>{"Print-Settings-on-Page On", "sRGBNeutralGray Composite",
                                        "Manage-Halftones Printer-Manage-Halftones",
                                        "Manage-Spot-Colors Software-Manage-Spot-Colors"}));

    // Without a grayline setting: only the halftone and spot-colour items.
    PdlInsertionList bare;
    // A list of its own is needed because reading m_insertions above has already finished its
    // build.
    bare.SetState(PdlInsertionList::kStateBuilding);
    MakeDevmode(AttributeBytesIndexedList());
    m_code.AddObeliskImageOptions(*m_settings, bare);
    bare.FinishBuild();
    std::string text;
    PdlInsertion item;
    while (bare.GetNextItem(16, item, 1)) {
        text.append(reinterpret_cast<const char*>(item.m_data.GetData()), item.m_data.GetSize());
    }
    EXPECT_EQ(FeatureComments(text), (std::vector<std::string>{"Manage-Halftones Printer-Manage-Halftones",
                                                               "Manage-Spot-Colors Printer-Manage-Spot-Colors"}));
}

TEST_F(ObeliskTest, ThePageDeviceEntriesFollowTrayMediaFinishingBinAndCopies)
{
    using D = XPSInsertionCode::ObeliskPageDevice;
    struct Case {
        const char* name;
        std::int32_t tray;
        std::int32_t mediaType;
        std::int32_t mediaColor;
        bool trayMediaKnown;
        std::int16_t paper;
        std::vector<const char*> finishings;
        const char* outputBin;
        std::int16_t copies;
        std::int32_t jobType;
        // Expected parts of the entries.
        std::string mediaColorEntry;
        std::string mediaTypeEntry;
        std::string staplingEntry;
        std::string foldEntry;
        std::string outputBinEntry;
        std::string copiesEntry;
        std::string collationEntry;
        // The edge the fold asks to be fed first: 2 for the C fold and 0 for the Z fold. Without a
        // fold it is -1, so 0 must not be read as "none".
        std::int32_t leadingEdge;
    };
    const std::int32_t tray2 = ValueOf(XpsIds::kInputTray, "tray-2");
    const std::int32_t bond = ValueOf(XpsIds::kMediaType, "bond");
    const std::int32_t blue = ValueOf(XpsIds::kMediaColor, "blue");
    const std::string unspecifiedColor = "\n\t%%BeginFeature: *MediaColor Unspecified\n\t/MediaColor (Unspecified)\n";
    const std::string unspecifiedType = "\n\t%%BeginFeature: *MediaType Unspecified\n\t/MediaType (Unspecified)\n";
    const std::string noStaple = "\n\t%%BeginFeature: *Stapling None\n\t/Staple 0\n";
    const std::string uncollated = "\n\t%%BeginFeature: *Collate false\n\t/Collate false\n";
    // When two finishings of one kind are given, the later one wins: 20 then 28 staples dual
    // landscape, and 1000 then 1001 makes a Z fold. A chosen tray sends unspecified media whatever
    // the job says. The bin stacker1 has no entry, and a single copy has none either.
    const std::vector<Case> cases = {
        {"tray 2 sends unspecified media", tray2, bond, blue, true, 9, {}, nullptr, 1, XpsIds::kNormalPrint,
         unspecifiedColor, unspecifiedType, noStaple, "", "", "", uncollated, -1},
        {"an automatic tray sends the job's media", XpsIds::kAutomaticTray, bond, blue, true, 9, {}, "top", 1,
         XpsIds::kNormalPrint, "\n\t%%BeginFeature: *MediaColor Blue\n\t/MediaColor (Blue)\n",
         "\n\t%%BeginFeature: *MediaType Bond\n\t/MediaType (Bond)\n", noStaple, "",
         "\n\t%%BeginFeature: *output-bin top\n\t/OutputType (TopTray)\n", "", uncollated, -1},
        {"a custom media type goes by its own name", XpsIds::kAutomaticTray, 10799, blue, true, 9, {}, nullptr, 1,
         XpsIds::kNormalPrint, "\n\t%%BeginFeature: *MediaColor Blue\n\t/MediaColor (Blue)\n",
         "\n\t%%BeginFeature: *MediaType custom-media-type-150\n\t/MediaType (custom-media-type-150)\n", noStaple, "", "",
         "", uncollated, -1},
        {"finishing 20 then 28 ends dual landscape", XpsIds::kAutomaticTray, bond, blue, true, 9, {"20", "28"},
         "stacker1", 1, XpsIds::kNormalPrint, "\n\t%%BeginFeature: *MediaColor Blue\n\t/MediaColor (Blue)\n",
         "\n\t%%BeginFeature: *MediaType Bond\n\t/MediaType (Bond)\n",
         "\n\t%%BeginFeature: *Stapling Dual-Landscape\n\t/Staple 3 /StapleDetails << /Type 1 /StapleLocation "
         "(DualLandscape) >>\n",
         "", "", "", uncollated, -1},
        {"finishing 1000 then 1001 ends Z fold with leading edge 0, two copies", XpsIds::kAutomaticTray, bond, blue,
         true, 9, {"1000", "1001"}, nullptr, 2, XpsIds::kNormalPrint,
         "\n\t%%BeginFeature: *MediaColor Blue\n\t/MediaColor (Blue)\n",
         "\n\t%%BeginFeature: *MediaType Bond\n\t/MediaType (Bond)\n", noStaple,
         "\n\t%%BeginFeature: *Fold Z Fold\n\t/Fold 3 /FoldDetails << /Type 5 /FoldMethod 2 >> /LeadingEdge 0\n", "",
         "\n\t%%BeginNonPPDFeature: *NumCopies 2\n\t/NumCopies 2\n", uncollated, 0},
        {"a proof is always collated", XpsIds::kAutomaticTray, bond, blue, true, 9, {"1000"}, nullptr, 1,
         XpsIds::kProofPrint, "\n\t%%BeginFeature: *MediaColor Blue\n\t/MediaColor (Blue)\n",
         "\n\t%%BeginFeature: *MediaType Bond\n\t/MediaType (Bond)\n", noStaple,
         "\n\t%%BeginFeature: *Fold C Fold\n\t/Fold 3 /FoldDetails << /Type 5 /FoldMethod 1 >> /LeadingEdge 2\n", "",
         "", "\n\t%%BeginFeature: *Collate true\n\t/Collate true\n", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AttributeBytesIndexedList settings;
        SetOptionListByName(settings, XpsIds::kFinishings, c.finishings);
        if (c.outputBin != nullptr) {
            SetOption(settings, 139, ValueOf(139, c.outputBin));
        }
        MakeDevmode(settings, c.copies, c.paper);
        // The tray, the media and the job type are set on the object directly, so the cases test
        // how the entries follow from them and not how they are read from the settings.
        m_code.m_inputTray = c.tray;
        m_code.m_mediaType = c.mediaType;
        m_code.m_mediaColor = c.mediaColor;
        m_code.m_bTrayMediaKnown = c.trayMediaKnown;
        m_code.m_jobType = c.jobType;
        D device;
        // An exception is turned into a failure with its text under this case's name, and the
        // remaining cases still run. The record then keeps its default state, so the comparisons
        // below are likely to fail as well.
        try {
            device = PageDevice();
        } catch (const TavikException& e) {
            ADD_FAILURE() << e.GetMessage().ToUtf8();
        }
        EXPECT_EQ(device.entry[D::kMediaColor].ToUtf8(), c.mediaColorEntry);
        EXPECT_EQ(device.entry[D::kMediaType].ToUtf8(), c.mediaTypeEntry);
        EXPECT_EQ(device.entry[D::kStapling].ToUtf8(), c.staplingEntry);
        EXPECT_EQ(device.entry[D::kFold].ToUtf8(), c.foldEntry);
        EXPECT_EQ(device.entry[D::kOutputBin].ToUtf8(), c.outputBinEntry);
        // An entry is a part of the combined request, and the snippet is the same setting as a
        // call of its own for the fallback. Both must be present or both absent, or the two paths
        // would set up different jobs.
        EXPECT_EQ(device.snippet[D::kOutputBin].IsEmpty(), c.outputBinEntry.empty());
        EXPECT_EQ(device.entry[D::kCopies].ToUtf8(), c.copiesEntry);
        EXPECT_EQ(device.snippet[D::kCopies].IsEmpty(), c.copiesEntry.empty());
        EXPECT_EQ(device.entry[D::kCollation].ToUtf8(), c.collationEntry);
        EXPECT_EQ(device.leadingEdge, c.leadingEdge);
    }
}

// An envelope on a tray whose media the device does not know is sent as
// envelope media. Which sizes are envelopes the device's cached paper list
// says: the device-like printer's holds the #10 envelope (paper 20).
TEST_F(ObeliskTest, AnEnvelopeOnATrayWithoutAssignedMediaIsSentAsEnvelopeMedia)
{
    using D = XPSInsertionCode::ObeliskPageDevice;
    Printer listed(CXString("Tavik Obelisk Paper List"));
    listed.SetCurrentPrinterIPOrHost(CXString("192.0.2.47"));
    const HANDLE withList = listed.GetPrinterHandle(false);
    {
        // The objects of this block are gone before the cases run, so the cases depend on what the
        // build leaves behind for the printer. The model is a named object, which keeps it alive
        // until FinishInitialization has returned.
        MSDeviceCapabilities builder;
        builder.Initialize(withList, nullptr, false, 1, 0, 0);
        ApplicationFeatureServices services(nullptr, &devicelikemodel::NoProductStrings(), nullptr, withList, &builder);
        devcapsdevicemodel::DevcapsModel model({&builder}, services);
        builder.FinishInitialization();
    }
    const std::int32_t tray2 = ValueOf(XpsIds::kInputTray, "tray-2");
    const std::int32_t bond = ValueOf(XpsIds::kMediaType, "bond");
    const std::int32_t envelope = ValueOf(XpsIds::kMediaType, "envelope");
    const std::string envelopes = "\n\t%%BeginFeature: *MediaType Envelopes\n\t/MediaType (Envelope)\n";
    const std::string bondEntry = "\n\t%%BeginFeature: *MediaType Bond\n\t/MediaType (Bond)\n";
    // The envelope's 1048 by 2413 tenths of a millimetre are 297.07 and 684 points, rounded to 297
    // and 684.
    const std::string envelopeSize = "\n\t%%BeginFeature: *PageSize Env10\n\t\n\t/PageSize [297 684] /ImagingBBox null\n";
    struct Case {
        const char* name;
        HANDLE printer;
        std::int16_t paper;
        std::int32_t tray;
        bool trayMediaKnown;
        // Making the entries can change the code object's own media type, so it is checked apart
        // from the text that is sent. The chosen-tray case shows the difference: the member
        // becomes envelope while the entry says Unspecified.
        std::int32_t mediaTypeAfter;  // the job's media type once the entries are made
        std::string mediaTypeEntry;
    };
    // Envelope media needs both an envelope size in the printer's paper list and a tray whose
    // media is unknown. The second, third and fourth cases each take one of these away and expect
    // the job's bond to stay.
    const std::vector<Case> cases = {
        {"an envelope on a tray without assigned media", withList, 20, XpsIds::kAutomaticTray, false, envelope,
         envelopes},
        {"a tray that knows its media keeps the job's type", withList, 20, XpsIds::kAutomaticTray, true, bond,
         bondEntry},
        {"a sheet is no envelope", withList, 9, XpsIds::kAutomaticTray, false, bond, bondEntry},
        {"without the device's paper list no size is an envelope", m_printer, 20, XpsIds::kAutomaticTray, false, bond,
         bondEntry},
        {"a chosen tray sends unspecified media, envelope or not", withList, 20, tray2, false, envelope,
         "\n\t%%BeginFeature: *MediaType Unspecified\n\t/MediaType (Unspecified)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeDevmode(AttributeBytesIndexedList(), 1, c.paper);
        m_code.m_inputTray = c.tray;
        // Set again for each case, because the call below may have replaced it with envelope.
        m_code.m_mediaType = bond;
        m_code.m_bTrayMediaKnown = c.trayMediaKnown;
        D device;
        m_code.GetObeliskPageDeviceFirstHalf(c.printer, m_pdev, *m_settings, *m_manager, device);
        EXPECT_EQ(m_code.m_mediaType, c.mediaTypeAfter);
        EXPECT_EQ(device.entry[D::kMediaType].ToUtf8(), c.mediaTypeEntry);
        // The Env10 name is checked only with the printer whose paper list was built above.
        if (c.printer == withList && c.paper == 20) {
            EXPECT_EQ(device.entry[D::kPageSize].ToUtf8(), envelopeSize);
        }
    }

    // The blocks under the device prelude: the combined request asks for the
    // envelope's size and envelope media, and needs no fallback.
    MakeDevmode(AttributeBytesIndexedList(), 1, 20);
    m_code.m_inputTray = XpsIds::kAutomaticTray;
    m_code.m_mediaType = bond;
    m_code.m_bTrayMediaKnown = false;
    D device;
    // Called step by step instead of through PageDevice(), which would pass m_printer and so miss
    // the paper list that knows the envelope.
    m_code.GetObeliskPageDeviceFirstHalf(withList, m_pdev, *m_settings, *m_manager, device);
    m_code.GetObeliskPageDeviceSecondHalf(*m_settings, *m_manager, device);
    m_code.GetObeliskImageProcessing(*m_settings, device);
    const CXString markers[3];
    m_code.AddObeliskPageDeviceBlocks(device, markers, m_insertions);
    const std::string path = m_root + "/envelope.ps";
    // featurebegin saves the dictionary-stack depth and a mark. featurecleanup runs the body under
    // stopped; after an error it clears back to the mark and ends the dictionaries left open, so a
    // depth of 3 before and 4 after means one end. The unnamed stream is destroyed at the end of
    // this statement, so the file is complete before it is run.
    std::ofstream(path) << "%!PS\n"
                           "/featurebegin {countdictstack mark} bind def\n"
                           "/featurecleanup {stopped {cleartomark countdictstack exch sub dup 0 gt {{end} repeat} "
                           "{pop} ifelse} {cleartomark pop} ifelse} bind def\n"
                        << Written(16) << "\nshowpage\n";
    const std::vector<std::string> log = tavik::test::DevicePreludeLog(TAVIK_DEVICE_PRELUDE, path);
    auto count = [&log](const std::string& line) { return std::count(log.begin(), log.end(), line); };
    // Exactly one, not at least one: a fallback after a failed combined request would set the
    // media type and the page size a second time.
    EXPECT_EQ(count("setpagedevice MediaType (Envelope)"), 1);
    EXPECT_EQ(count("setpagedevice PageSize [297 684]"), 1);
    EXPECT_EQ(count("page 1 297 684"), 1);
}

TEST_F(ObeliskTest, APageSizeOfTheTableIsSentByItsNameAndSizeInPoints)
{
    using D = XPSInsertionCode::ObeliskPageDevice;
    MakeDevmode(AttributeBytesIndexedList(), 1, 9);
    // A4's 2100 by 2970 tenths of a millimetre come out as 595 by 842 points.
    const D a4 = PageDevice();
    EXPECT_EQ(a4.entry[D::kPageSize].ToUtf8(),
              "\n\t%%BeginFeature: *PageSize A4\n\t\n\t/PageSize [595 842] /ImagingBBox null\n");
    // The entry above holds only keys and values for a shared dictionary, whereas the snippet has
    // to be a complete setpagedevice call because it runs alone.
    EXPECT_NE(a4.snippet[D::kPageSize].ToUtf8().find("(<<) cvx exec /PageSize [595 842] /ImagingBBox null (>>) cvx "
                                                     "exec setpagedevice"),
              std::string::npos);
}

TEST_F(ObeliskTest, TheBlocksCarryEveryEntryAndSnippetAndTheMarkersEvenWhenEmpty)
{
    // Two copies, so that the NumCopies entry looked for below is written.
    MakeDevmode(AttributeBytesIndexedList(), 2, 9);
    const XPSInsertionCode::ObeliskPageDevice device = PageDevice();
    const CXString markers[3];
    m_code.AddObeliskPageDeviceBlocks(device, markers, m_insertions);
    const std::string portal = Written(16);
    // rfind with position 0 can match only at the very start, so this tests that the text begins
    // with the block's opening.
    EXPECT_EQ(portal.rfind("\nmark { <<\n%% Printers without Color Portal", 0), 0u);
    EXPECT_NE(portal.find("\n\n%% *Job-Level Media Commands\n\n\t%%BeginNonPPDFeature: *NumCopies 2"),
              std::string::npos);
    EXPECT_NE(portal.find("} {pop} ifelse %% fallback mode\n\n"), std::string::npos);
    // Fourteen snippets in the fallback: no bin, page delivery, booklet,
    // fold or edge enhancement, which this job does not ask for.
    std::size_t snippets = 0;
    // Each fallback snippet opens its own guard, so counting the guards counts the snippets. A
    // setting added to or dropped from the fallback changes the number below.
    for (std::size_t at = portal.find("featurebegin{"); at != std::string::npos;
         at = portal.find("featurebegin{", at + 1)) {
        ++snippets;
    }
    EXPECT_EQ(snippets, 14u);
    // The page-level block from the second page on; no marker item.
    const std::string page = Written(101, 2);
    EXPECT_EQ(page.rfind("%% *Page-Level Media Commands Start\nmark {\n<<\n\t%%BeginFeature: *PageSize A4", 0), 0u);
    EXPECT_NE(page.find("%% *Page-Level Media Commands End\n"), std::string::npos);
}

// Under the device prelude the colour setup sets the transform the
// adjustment set names and the user's adjustments, the combined
// setpagedevice reads the device's extension keys and sets the page size,
// and the page-level block sets it again on the second page.
TEST_F(ObeliskTest, TheDevicePreludeSeesTheColourTransformAndThePageSizeTheBlocksSet)
{
    MakeDevmode(AttributeBytesIndexedList(), 1, 9, 4);
    const std::int32_t values[6] = {10, 0, -5, -20, 0, 3};
    std::copy(values, values + 6, m_code.m_colorAdjustments);
    // The colour setup and the blocks go into one list and come out together at index 16. All of
    // it has to be added before the first Written call, which ends the build.
    m_code.AddObeliskColorSetup(m_printer, m_pdev, *m_settings, *m_manager, m_insertions, 6019);
    const XPSInsertionCode::ObeliskPageDevice device = PageDevice();
    const CXString markers[3];
    m_code.AddObeliskPageDeviceBlocks(device, markers, m_insertions);
    const std::string setup = Written(16);
    const std::string page2 = Written(101, 2);

    const std::string path = m_root + "/obelisk.ps";
    // The page size is set to 612 by 792 between the two pages on purpose. Page 2 can then be 595
    // by 842 only if the page-level block sets it again, not because page 1's size carried over.
    std::ofstream(path) << "%!PS\n"
                           "/featurebegin {countdictstack mark} bind def\n"
                           "/featurecleanup {stopped {cleartomark countdictstack exch sub dup 0 gt {{end} repeat} "
                           "{pop} ifelse} {cleartomark pop} ifelse} bind def\n"
                        << setup << "\nshowpage\n<< /PageSize [612 792] >> setpagedevice\n" << page2
                        << "\nshowpage\n";
    const std::vector<std::string> log = tavik::test::DevicePreludeLog(TAVIK_DEVICE_PRELUDE, path);
    auto has = [&log](const std::string& line) { return std::find(log.begin(), log.end(), line) != log.end(); };
    EXPECT_TRUE(has("put tavik$VirtualColorDevice ColorTransform /Automatic"));
    EXPECT_TRUE(has("put tavik$Transform Lightness 0.1"));
    // The cast is divided by -100, so the user's -20 arrives as 0.2 with its sign turned, while a
    // lightness of 10 is divided by 100 and arrives as 0.1.
    EXPECT_TRUE(has("put tavik$Transform CastCyan 0.2"));
    EXPECT_TRUE(has("setpagedevice PostRenderingEnhanceDetails dicttype"));
    EXPECT_TRUE(has("page 1 595 842"));
    EXPECT_TRUE(has("page 2 595 842"));
    // The combined call did not fall back.
    EXPECT_EQ(std::count(log.begin(), log.end(), std::string("setpagedevice PageSize [595 842]")), 2);
}

// A front cover gets its four comments at the start of the job, unless the
// device's stored settings say the device handles covers itself (its
// boolean 1), as the workflow object reads them for the printer.
TEST_F(ObeliskTest, TheCoverCommentsAreLeftOutWhileTheDeviceHandlesCoversItself)
{
    constexpr std::int32_t kCoverFront = 197;
    constexpr std::int32_t kCoverType = 186;
    constexpr std::int32_t kPrintNone = 5950;
    constexpr std::int32_t kPsAdobe = 2;
    // The cover holds nothing but its type, so the media size expected in the comments, 210 by
    // 297, has to come from the job's own A4 page.
    AttributeBytesIndexedList cover;
    SetOption(cover, kCoverType, kPrintNone);
    AttributeBytesIndexedList list;
    SetCollection(list, kCoverFront, cover);
    MakeDevmode(list);
    // Stored before the workflow object is loaded, because the loading below is done for this
    // printer.
    Printer(m_printer).SetPrinterDataDword("XWorkflowDLL", 3);
    WorkflowObject workflow;
    ASSERT_TRUE(workflow.LoadWorkflowObject(m_printer));
    const struct {
        const char* what;
        // Three states and not two: no stored settings at all must act like a stored false, and -1
        // keeps the two apart.
        int stored;  // device boolean 1; -1: no stored settings
        bool comments;
    } cases[] = {
        {"no stored device settings", -1, true},
        {"the device leaves covers to the job", 0, true},
        {"the device handles covers", 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The braces matter: with round brackets this line would declare a function taking a
        // Printer and not create an object.
        DeviceSettingsManager device{Printer(m_printer)};
        // Removes what the case before stored, so that the first case really has no settings and
        // no later case reads an old answer.
        device.ClearDeviceSettingsCacheIfExists();
        if (c.stored >= 0) {
            AttributeBytesIndexedList reported;
            reported.SetAttributeBytes(Id(1), AttributeBytesBooleanValue(c.stored == 1, true));
            AttributeBytesRawList raw;
            raw.ImportFromIndexedList(reported);
            // An assertion, because a case whose settings were not stored would go on to test the
            // wrong state.
            ASSERT_TRUE(device.SaveUpdatedDeviceSettingsFromDataModel(raw));
        }
        // A new object for each case, built on the loaded workflow object; m_code was made with a
        // null one.
        XPSInsertionCode code(&workflow);
        PdlInsertionList insertions;
        PrepareInsertionCode(code, m_product, insertions);
        code.AddObeliskInterleaveAndCovers(m_printer, *m_settings, *m_manager, insertions);
        insertions.FinishBuild();
        const std::string written = renpstest::Written(insertions, kPsAdobe);
        // Whether the line was found is compared with what the case expects, so both a missing
        // comment and an unwanted one fail. The whole text is printed on failure.
        EXPECT_EQ(written.find("%%OID_ATT_FIRST_PAGE_IMAGED FALSE;\r\n") != std::string::npos, c.comments) << written;
        EXPECT_EQ(written.find("%%OID_ATT_FIRST_PAGE_MEDIA_SIZE \"210 297\";\r\n") != std::string::npos, c.comments)
            << written;
    }
    // Comes after the loop, when the code objects holding a pointer to the workflow object are
    // gone.
    workflow.Release();
}

}  // namespace xpsinsertioncodeobelisk_test
