// The halcyon family's generator: its job comments in both dialects, the
// page-device features, finishing, media and covers as tables of cases,
// each run through the whole generator and read back by injection point.
#include <gtest/gtest.h>

#include <ctime>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "complugins/renps/tests/jobsettingsfixture.h"
#include "toolbelt/attributebytesrawlist.h"
#include "toolbelt/devicesettingsmanager.h"
#include "toolbelt/printer.h"
#include "toolbelt/utctime.h"
#include "complugins/renps/generators/halcyon/xpsinsertioncodehalcyon.h"

namespace xpsinsertioncodehalcyon_test {

using namespace renpstest;

constexpr const char16_t* kPrinterName = u"Tavik Halcyon";

// The "*Feature Option" of every feature comment of the text, in order.
std::vector<std::string> FeatureComments(const std::string& text)
{
    std::vector<std::string> out;
    const std::string mark = "BeginFeature: *";
    // The mark has no leading percent signs, so features introduced by "%BeginFeature" and by
    // "%%BeginFeature" are both collected. "BeginNonPPDFeature" does not contain the mark, which
    // keeps the copy count out of the list. Searching on from at + 1 moves past the hit just
    // found.
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + 1)) {
        const std::size_t start = at + mark.size();
        // The entry runs up to the line feed and leaves it out. If the text ends without one, find
        // gives npos and the huge length is cut back to the end of the string by substr.
        out.push_back(text.substr(start, text.find('\n', start) - start));
    }
    return out;
}

bool Has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// What a job wrote, by injection point.
struct Written {
    // The four strings stay apart because the same line can belong at different points for
    // different models: cover and accounting lines go to psAdobe for most models and to start for
    // the job-attribute ones. A test that compares a single field therefore also checks where the
    // line was put.
    std::string start;      // PSINJECT_BEGINSTREAM
    std::string psAdobe;    // after the "%!PS-Adobe" line
    std::string setup;      // PSINJECT_BEGINSETUP
    std::string pageSetup;  // the page setup's items
    std::string all() const { return start + psAdobe + setup + pageSetup; }
};

// Fixture for the whole suite: a test fills a settings list and sets members of m_code directly,
// then Run builds the devmode, calls GenerateForHalcyon and sorts the resulting items into a
// Written. GoogleTest builds a new fixture for each TEST_F, but within one test m_code and m_pdev
// live on from case to case. A loop must therefore set each member that its cases differ in, or
// one case decides the result of the next.
class HalcyonTest : public PsPrinterTest {
protected:
    HalcyonTest() : PsPrinterTest(kPrinterName)
    {
        // PrepareInsertionCode needs a list to work with, but nothing reads this one: Run makes
        // its own for every job. The controller family is set after that call, so the value the
        // tests rely on is the last one written.
        PdlInsertionList unused;
        PrepareInsertionCode(m_code, m_product, unused);
        m_code.m_controllerFamily = XpsIds::kFamilyHalcyon;
    }

    // Builds the devmode through the fixture's MakeJobDevmode and adds the job's own fields in the
    // callback. A printQuality of 0 means the case has no opinion on resolution: the two
    // resolution fields and their flags are then left as MakeJobDevmode made them.
    void MakeDevmode(const AttributeBytesIndexedList& list, std::int16_t copies, std::int16_t printQuality)
    {
        MakeJobDevmode(list, [&](DEVMODEW& dm) {
            dm.dmCopies = copies;
            // Paper size 9 is A4, and the sides are in tenths of a millimetre. The expected texts
            // depend on it: 210 mm / 25.4 * 72 is 595.3 and 297 mm gives 841.9, hence /PageSize
            // [595 842], while the cover lines give the size as "210 297". A change of paper here
            // has to be carried through to those strings.
            dm.dmPaperSize = 9;
            dm.dmPaperWidth = 2100;
            dm.dmPaperLength = 2970;
            dm.dmCollate = 0;
            // The flags are added with |= so that those already set by MakeJobDevmode survive.
            // Collate is flagged although its value is 0, which makes "not collated" an explicit
            // choice of the job; the page-setup test expects "Collate false".
            dm.dmFields |= DM_COPIES | DM_PAPERSIZE | DM_COLLATE;
            if (printQuality != 0) {
                // Both axes get the same value, so the cases can ask for square resolutions: 1200
                // is expected back as [1200 1200], and 300 as [600 600].
                dm.dmPrintQuality = printQuality;
                dm.dmYResolution = printQuality;
                dm.dmFields |= DM_PRINTQUALITY | DM_YRESOLUTION;
            }
        });
    }

    // The whole generator over the settings; the insertion code as the case
    // leaves it.
    Written Run(const AttributeBytesIndexedList& settings, std::int16_t copies = 1, std::int16_t printQuality = 0)
    {
        // The devmode has to be made before the generator runs, since copies, paper and resolution
        // reach it that way and not through a parameter of GenerateForHalcyon.
        MakeDevmode(settings, copies, printQuality);
        PdlInsertionList list;
        // The list is put in the building state before the generator adds to it, and FinishBuild
        // closes it before Items is read. Keep the three steps in this order.
        list.SetState(PdlInsertionList::kStateBuilding);
        m_code.GenerateForHalcyon(m_printer, *m_pdev, *m_settings, *m_manager, list);
        list.FinishBuild();
        // Each injection point's items in the order they were added.
        Written out;
        for (const PdlInsertion& item : list.Items()) {
            // The string is built from pointer and size, so the item's bytes need no terminating
            // zero and are compared exactly, line ends included.
            const std::string text(reinterpret_cast<const char*>(item.m_data.GetData()), item.m_data.GetSize());
            // Indexes 1, 2 and 16 are the Windows PSINJECT values named beside the fields of
            // Written, and 5001 marks the page setup's items. An item with another index is
            // dropped, so no test here would notice it; add a case and a field if the generator
            // starts to use a further point.
            switch (item.m_index) {
            case 1: out.start += text; break;
            case 2: out.psAdobe += text; break;
            case 16: out.setup += text; break;
            case 5001: out.pageSetup += text; break;
            default: break;
            }
        }
        return out;
    }

    // Held by pointer so that a test can swap in a fresh one between cases. The generator also
    // writes to it, as the orientation read back from slot 24 in the first test shows.
    std::unique_ptr<XOemPdevPs> m_pdev = std::make_unique<XOemPdevPs>();
    ProductData m_product;
    XPSInsertionCode m_code{nullptr};
};

// The members as the effective media of the job.
void SetEffectiveMedia(AttributeBytesIndexedList& settings, const std::function<void(AttributeBytesIndexedList&)>& fill)
{
    // Built from the inside out: the filled list goes in as kMediaCol of an outer list, and that
    // list goes into the settings as kEffectiveCol. A fill that does nothing still leaves both
    // collections in place, which the media test uses to have an effective medium without any
    // members.
    AttributeBytesIndexedList media;
    fill(media);
    AttributeBytesIndexedList effective;
    SetCollection(effective, XpsIds::kMediaCol, media);
    SetCollection(settings, XpsIds::kEffectiveCol, effective);
}

// Compares the complete start text for each model, so an extra, missing or reordered line fails
// the case. The comments come in two dialects: "%%" lines for ordinary models and "@PJL COMMENT"
// lines for the job-attribute ones.
TEST_F(HalcyonTest, TheJobCommentsComeInTheDialectOfTheModel)
{
    struct Case {
        const char* name;
        const char* product;
        bool jobAttributeModel;
        bool colorDevice;
        const char* domain;
        const char* trueGray;
        std::string start;
    };
    // The expected texts are put together from these pieces, which keeps the order visible: colour
    // mode, owner, domain, job name and type, true gray, orientation. The owner and name lines end
    // without a semicolon, unlike the others, and the comparison is exact.
    const std::string mono = "%%OID_ATT_COLOR_MODE OID_VAL_COLOR_MODE_BLACK_WHITE;\n";
    const std::string owner = "%%OID_ATT_JOB_OWNER \"alice\"\n";
    const std::string names = "%%OID_ATT_JOB_NAME \"report\"\n%%OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_PRINT;\n";
    const std::string portrait = "%%OID_ATT_CONTENT_ORIENTATION OID_VAL_CONTENT_ORIENTATION_PORTRAIT;\n";
    // The job-attribute case is given a domain and true gray on purpose: neither may show up, and
    // just two PJL lines are left. Likewise the no-owner-domain model is given "corp" and must
    // write the same text as a job without a domain.
    const std::vector<Case> cases = {
        {"a monochrome device", "HLC5", false, false, nullptr, nullptr, mono + owner + names + portrait},
        {"a colour device names no colour mode here", "HLC5", false, true, nullptr, nullptr, owner + names + portrait},
        {"the owner's domain follows the owner", "HLC5", false, false, "corp", nullptr,
         mono + owner + "%%OID_ATT_JOB_OWNER_DOMAIN \"corp\"\n" + names + portrait},
        {"the no-owner-domain models name none", HalcyonModels::kHoldPasscode, false, false, "corp", nullptr,
         mono + owner + names + portrait},
        {"true-gray graphics", "HLC5", false, false, nullptr, "Enabled",
         mono + owner + names + "%%OID_ATT_PROCESS_GRAYSCALE_GRAPHICS_ENABLED TRUE;\n" + portrait},
        {"the job-attribute models write PJL comments and no job lines", "TVK-H7250", true, false, "corp", "Enabled",
         "@PJL COMMENT OID_ATT_COLOR_MODE OID_VAL_COLOR_MODE_BLACK_WHITE;\n"
         "@PJL COMMENT OID_ATT_CONTENT_ORIENTATION OID_VAL_CONTENT_ORIENTATION_PORTRAIT;\n"},
        {"the partner-PJL model sets its colour mode by PJL", HalcyonModels::kPartnerPjl, false, false, nullptr,
         nullptr, "@PJL SET COLORMODE=MONO\n" + owner + names + portrait},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The domain is stored in slot 31 of the pdev and no case clears it. Without a fresh pdev,
        // "corp" from an earlier case would still be there for the ones that expect no domain
        // line.
        m_pdev = std::make_unique<XOemPdevPs>();
        if (c.domain != nullptr) {
            m_pdev->SetString(31, CXString(c.domain));
        }
        m_code.m_productUniqueId = CXString(c.product);
        m_code.m_bJobAttributeModel = c.jobAttributeModel;
        m_code.m_bColorDevice = c.colorDevice;
        m_code.m_jobType = XpsIds::kNormalPrint;
        AttributeBytesIndexedList settings;
        // A null entry leaves the setting out altogether, which is a different input from a
        // setting that is present and switched off.
        if (c.trueGray != nullptr) {
            SetNamed(settings, "tkdv-true-gray-graphics", c.trueGray);
        }
        const Written written = Run(settings);
        EXPECT_EQ(written.start, c.start);
        // Checked both ways: the partner-PJL model must put the orientation into userdict during
        // setup, and the other models must not.
        const bool partner = std::string(c.product) == HalcyonModels::kPartnerPjl;
        EXPECT_EQ(Has(written.setup, "userdict /SECPaperOrientation (Portrait) put"), partner);
        // The generator also has to leave the orientation in the pdev. The call's result is tested
        // apart from the value, so a slot that was not filled is told from one holding a wrong
        // number.
        std::int32_t orientation = 0;
        EXPECT_TRUE(m_pdev->GetLong(24, orientation));
        EXPECT_EQ(orientation, XpsIds::kMsPortrait);
    }
}

// Covers the part of the start text that depends on the job type. The lines before it are the same
// for all cases and are checked as a prefix; what follows must be the case's text and then the
// orientation line.
TEST_F(HalcyonTest, TheJobTypeTextCarriesPasswordSaveAndPrintTime)
{
    CXString scrambled;
    // The expected password comes from the same ScrambleHeaderPassword that the class under test
    // offers. The test thus pins where and when the scrambled password is written, and not what
    // the scrambling yields.
    ASSERT_TRUE(XPSInsertionCode::ScrambleHeaderPassword(CXString("1234"), scrambled));
    const std::string passwordLine = "%%OID_ATT_JOB_PASSWORD \"" + scrambled.ToUtf8() + "\";\n";
    const std::string secure = "%%OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_SECURE_PRINT;\n";

    // Two hours from now, asked for three days ago: moved into the next day.
    std::tm target{};
    // Lying two hours ahead keeps the target in the future while the test runs. Run at 10:15, it
    // expects 12:15 today; run at 23:00, it expects 01:00 tomorrow, so the date comes from target
    // and not from the current day. The seconds are cleared because the expected line ends in a
    // literal 00.
    ASSERT_TRUE(UtcTime::ThreadSafe_localtime(std::time(nullptr) + 7200, target));
    target.tm_sec = 0;
    std::tm past = target;
    // In the first three days of a month this takes the day to zero or below, so the conversion
    // that follows has to accept a day outside the month and roll it back into the previous one.
    past.tm_mday -= 3;
    UtcTime when;
    when.SetWithTmStructInCurrentTimeZone(past);
    char after[96];
    // Each "%%" in the format prints one percent sign, so four of them give the two that open the
    // comment. A std::tm counts years from 1900 and months from 0, hence the two additions.
    std::snprintf(after, sizeof after, "%%%%OID_ATT_JOB_PRINT_AFTER \"%04d%02d%02d%02d%02d00\";\n",
                  target.tm_year + 1900, target.tm_mon + 1, target.tm_mday, target.tm_hour, target.tm_min);

    struct Case {
        const char* name;
        std::int32_t jobType;
        const char* password;
        std::function<void(AttributeBytesIndexedList&)> settings;
        std::string text;  // the job-type item
    };
    // The three-character password expects an empty text: with "123" the job-type line goes
    // missing along with the password line. The private saved job expects disposition, location
    // and name first, then the secure-print type and the password.
    const std::vector<Case> cases = {
        {"a secure print with its password", XpsIds::kSecurePrint, "1234", nullptr, secure + passwordLine},
        {"a password of three characters is not written, nor the job type", XpsIds::kSecurePrint, "123", nullptr,
         ""},
        {"a delayed print in the past", XpsIds::kDelayedPrint, nullptr,
         [&](AttributeBytesIndexedList& s) {
             s.SetAttributeBytes(Id(XpsIds::kJobHoldUntilTime), AttributeBytesDateTimeValue(when, true));
         },
         after},
        {"a private saved job, one item in order", XpsIds::kSavedPrint, "1234",
         [](AttributeBytesIndexedList& s) {
             AttributeBytesIndexedList entry;
             SetOption(entry, XpsIds::kSaveContext, XpsIds::kPrivateContext);
             // The quote inside the location would end the quoted value early in the comment, so
             // the expected line has "box7" with the quote taken out.
             SetString(entry, XpsIds::kSaveLocation, "box\"7");
             AttributeBytesIndexedList save;
             // The save settings nest two deep: the disposition sits in the outer collection,
             // while context and location sit in the kSaveInfo entry inside it. The name is in
             // neither; it comes from m_saveName.
             SetOption(save, XpsIds::kSaveDisposition, XpsIds::kPrintSave);
             SetCollection(save, XpsIds::kSaveInfo, entry);
             SetCollection(s, XpsIds::kJobSaveDisposition, save);
         },
         "%%OID_ATT_SAVE_DISPOSITION OID_VAL_SAVE_DISPOSITION_PRINT_SAVE;\n%%OID_ATT_SAVE_LOCATION \"box7\";\n"
         "%%OID_ATT_SAVE_NAME \"kept\";\n" +
             secure + passwordLine},
        {"a proof of one copy with smart proof is a normal print", XpsIds::kProofPrint, nullptr,
         [](AttributeBytesIndexedList& s) { SetOption(s, XpsIds::kAdvSmartProof, XpsIds::kSmartProofEnabled); },
         "%%OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_PRINT;\n"},
        {"a fax", XpsIds::kFax, nullptr, nullptr, "%%OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_FAX_SEND;\n"},
    };
    const std::string head = "%%OID_ATT_COLOR_MODE OID_VAL_COLOR_MODE_BLACK_WHITE;\n%%OID_ATT_JOB_OWNER "
                             "\"alice\"\n%%OID_ATT_JOB_NAME \"report\"\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AttributeBytesIndexedList settings;
        // Cases without settings hold an empty std::function, and calling that would throw.
        if (c.settings) {
            c.settings(settings);
        }
        if (c.password != nullptr) {
            SetString(settings, XpsIds::kJobPasswordOverride, c.password);
        }
        m_code.m_jobType = c.jobType;
        // Set for every case, although just the saved job may write it; the exact comparison below
        // catches a save name that turns up in another job type.
        m_code.m_saveName = CXString("kept");
        const Written written = Run(settings);
        // An assertion and not an expectation, because the next line cuts the text at head.size(),
        // and substr throws when the text is shorter than that. A failure here ends the test, so
        // later cases are not run.
        ASSERT_EQ(written.start.rfind(head, 0), 0u) << written.start;
        EXPECT_EQ(written.start.substr(head.size()),
                  c.text + "%%OID_ATT_CONTENT_ORIENTATION OID_VAL_CONTENT_ORIENTATION_PORTRAIT;\n");
    }
}

// The passcode is random, so its value cannot be compared. The test checks the form of the line
// over eight runs, then that the runs differ, and last that each of the two conditions is needed.
TEST_F(HalcyonTest, TheHoldPasscodeModelMakesAFourDigitPasscodeForAJobHeldForTheUser)
{
    std::set<std::string> lines;
    for (int run = 0; run < 8; ++run) {
        AttributeBytesIndexedList settings;
        SetNamed(settings, "hold-for-authentication", "user-id");
        m_code.m_productUniqueId = CXString(HalcyonModels::kHoldPasscode);
        m_code.m_jobType = XpsIds::kSecurePrint;
        const Written written = Run(settings);
        const std::size_t at = written.start.find("%%OID_ATT_JOB_PASSWORD \"");
        ASSERT_NE(at, std::string::npos) << written.start;
        EXPECT_TRUE(Has(written.start, "%%OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_SECURE_PRINT;\n"));
        // Cuts out the password line alone, without its line feed. The set below then compares
        // passcodes and not whole jobs.
        const std::string line = written.start.substr(at, written.start.find('\n', at) - at);
        // Four digits, scrambled: as long as any four-digit passcode's.
        CXString sample;
        ASSERT_TRUE(XPSInsertionCode::ScrambleHeaderPassword(CXString("1000"), sample));
        // The expected length is the line with empty quotes plus the scrambled sample. A passcode
        // of three or five digits would be expected to change that length, while any four digits
        // pass.
        EXPECT_EQ(line.size(), std::string("%%OID_ATT_JOB_PASSWORD \"\";").size() + sample.ToUtf8().size()) << line;
        // A set keeps equal lines once, so its size is the number of different passcodes. Some
        // repeats among the eight are allowed; the check fails when all are the same.
        lines.insert(line);
    }
    // Drawn afresh every time: eight jobs do not all get one passcode.
    EXPECT_GT(lines.size(), 1u);

    // Another model, or a job not held for the user, gets none.
    for (const char* product : {"HLC5", HalcyonModels::kHoldPasscode}) {
        AttributeBytesIndexedList settings;
        // Each of the two runs lacks exactly one condition: HLC5 gets the hold setting but is the
        // wrong model, and the hold-passcode model runs without the setting. Both stay secure
        // prints, so the job type cannot be the reason that no password is written.
        if (std::string(product) == "HLC5") {
            SetNamed(settings, "hold-for-authentication", "user-id");
        }
        m_code.m_productUniqueId = CXString(product);
        m_code.m_jobType = XpsIds::kSecurePrint;
        EXPECT_FALSE(Has(Run(settings).start, "OID_ATT_JOB_PASSWORD")) << product;
    }
}

// The start sheet is the sole text expected after the "%!PS-Adobe" line, so the whole string is
// compared. The first case sets both sources against each other: the spooler's separator page
// gives USER even though the job asks for "none".
TEST_F(HalcyonTest, TheStartSheetFollowsTheSeparatorPageAndTheJobSheets)
{
    struct Case {
        const char* name;
        bool separator;
        const char* sheets;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"the spooler's separator page overrides none", true, "none", "%%OID_ATT_START_SHEET OID_VAL_JOB_SHEET_USER;\n"},
        {"a start sheet", false, "job-start-sheet", "%%OID_ATT_START_SHEET OID_VAL_JOB_SHEET_FULL;\n"},
        {"no sheet", false, "none", "%%OID_ATT_START_SHEET OID_VAL_JOB_SHEET_NONE;\n"},
        {"unspecified says nothing", false, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AttributeBytesIndexedList settings;
        // An absent setting and the value "none" must differ: absent writes nothing, "none" writes
        // a line saying NONE.
        if (c.sheets != nullptr) {
            SetNamed(settings, "job-sheets", c.sheets);
        }
        m_code.m_separatorPageOverride = c.separator;
        EXPECT_EQ(Run(settings).psAdobe, c.text);
    }
}

// Each case changes one thing and lists what must and must not appear. The size, duplex and slot
// checks at the end of the loop run for every case, since these three are written whatever the
// settings are.
TEST_F(HalcyonTest, ThePageSetupFeaturesFollowTheSettings)
{
    struct Case {
        const char* name;
        bool colorDevice;
        std::int16_t copies;
        std::int16_t printQuality;
        std::int32_t tray;
        std::function<void(AttributeBytesIndexedList&)> settings;
        std::vector<std::string> present;  // feature comments, or parts of the text
        std::vector<std::string> absent;
    };
    // The tray cases show that a media position cannot be worked out from the order of the trays:
    // tray 3 takes position 3 and tray 6 position 6, but the bypass takes 5 and also turns on
    // manual feed.
    const std::vector<Case> cases = {
        {"a monochrome device's print quality is its output mode", false, 1, 0, XpsIds::kAutomaticTray,
         [](AttributeBytesIndexedList& s) { SetNamed(s, "print-quality-level", "enhanced"); },
         {"TVOutputMode  Enhanced", "userdict begin /X_PrintMode /X_Premium def End"}, {"TVColorMode"}},
        {"a colour device has no output mode", true, 1, 0, XpsIds::kAutomaticTray,
         [](AttributeBytesIndexedList& s) { SetNamed(s, "print-quality-level", "enhanced"); },
         {"TVColorMode Black"}, {"TVOutputMode"}},
        {"a resolution the table lacks is 600 by 600", false, 1, 300, XpsIds::kAutomaticTray, nullptr,
         {"Resolution DPI_600_X_600", "/HWResolution [600 600]"}, {}},
        {"1200 by 1200", false, 1, 1200, XpsIds::kAutomaticTray, nullptr,
         {"Resolution DPI_1200_X_1200", "/HWResolution [1200 1200]"}, {}},
        {"one copy writes no copy count", false, 1, 0, XpsIds::kAutomaticTray, nullptr, {"Collate false"},
         {"NumCopies"}},
        {"three copies", false, 3, 0, XpsIds::kAutomaticTray, nullptr,
         {"%%BeginNonPPDFeature: *NumCopies 3\n3 /languagelevel where"}, {}},
        {"toner saving and darkness", false, 1, 0, XpsIds::kAutomaticTray,
         [](AttributeBytesIndexedList& s) {
             SetNamed(s, "toner-saver", "standard");
             // The number stored under 152 has to come through unchanged as /DensityControl 4, in
             // the same dictionary as the toner saver, where "standard" becomes 1.
             SetInteger(s, 152, 4);
         },
         {"%BeginFeature: *Lightness - Toner Saver\n", "/DensityControl 4 /TonerSaver 1 (>>)"}, {}},
        {"prompting on a mismatch", false, 1, 0, XpsIds::kAutomaticTray,
         [](AttributeBytesIndexedList& s) { SetNamed(s, "media-mismatch-property-policy", "mismatch-run-and-prompt"); },
         {"size mismatch policy prompt user"}, {}},
        {"fitting on a size mismatch", false, 1, 0, XpsIds::kAutomaticTray,
         [](AttributeBytesIndexedList& s) { SetNamed(s, "media-mismatch-size-policy", "mismatch-size-fit-to-page"); },
         {"size mismatch policy crop", "/Policies <</PageSize 3>>"}, {}},
        {"tray 3", false, 1, 0, 7155, nullptr, {"TvkInputSlot Tray_3", "<</MediaPosition 3>> setpagedevice"}, {}},
        {"tray 6 takes media position 6", false, 1, 0, 7158, nullptr, {"TvkInputSlot Tray_6", "<</MediaPosition 6>>"},
         {}},
        {"the bypass tray feeds by hand", false, 1, 0, 7151, nullptr,
         {"TvkInputSlot Bypass", "/ManualFeed true (>>) cvx exec setpagedevice\n(<<) cvx exec <</MediaPosition 5>>"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AttributeBytesIndexedList settings;
        if (c.settings) {
            c.settings(settings);
        }
        m_code.m_bColorDevice = c.colorDevice;
        // With this mode the colour device's case expects "TVColorMode Black". The monochrome
        // cases run with the same value, and the first of them checks that no TVColorMode is
        // written there at all.
        m_code.m_colorMode = 5971;
        m_code.m_inputTray = c.tray;
        const Written written = Run(settings, c.copies, c.printQuality);
        // Setup and page setup are joined, so a case need not say which of them holds its feature.
        // The checks that do depend on the place look at written.pageSetup by itself, further
        // down.
        const std::string text = written.setup + written.pageSetup;
        const std::vector<std::string> features = FeatureComments(text);
        const auto found = [&](const std::string& part) {
            return Has(text, part) || std::find(features.begin(), features.end(), part) != features.end();
        };
        for (const std::string& part : c.present) {
            EXPECT_TRUE(found(part)) << part << "\n" << text;
        }
        // An absent entry is a bare feature name such as "NumCopies", so the case fails whatever
        // option was written with it.
        for (const std::string& part : c.absent) {
            EXPECT_FALSE(Has(text, part)) << part;
        }
        // The page size and duplex are page-setup items, the slot too.
        EXPECT_TRUE(Has(written.pageSetup, "PageSize A4\n\t\n\t(<<) cvx exec /PageSize [595 842] /ImagingBBox null"));
        EXPECT_TRUE(Has(written.pageSetup, "Duplex None"));
        EXPECT_TRUE(Has(written.pageSetup, "TvkInputSlot "));
    }
}

// Checks which finishing features come out of a list of finishing numbers, and in what order.
// Stapling and punching are named even when nothing is asked, as None; fold, booklet and feed edge
// appear only when they apply.
TEST_F(HalcyonTest, FinishingFoldsAndTheFeedEdge)
{
    struct Case {
        const char* name;
        std::vector<const char*> finishings;
        const char* feed;
        const char* product;
        std::vector<std::string> features;  // the finishing and feed-edge comments, in order
    };
    // Within one kind the last number counts: 20 then 28 gives Dual-Landscape alone, and 1000 then
    // 1011 gives the Z fold alone. Different kinds add up, so 90 with 20 gives both holes and a
    // staple. A feed edge is dropped for the C fold and kept for the halfsheet Z fold.
    const std::vector<Case> cases = {
        {"nothing asked", {}, nullptr, "HLC5", {"Stapling None", "Punching None"}},
        {"20 then 28 staples dual landscape only", {"20", "28"}, nullptr, "HLC5",
         {"Stapling Dual-Landscape", "Punching None"}},
        {"90 with 20 punches two holes and staples once", {"90", "20"}, nullptr, "HLC5",
         {"Stapling Single-Portrait", "Punching 2-Hole"}},
        {"a C fold leads the sheet: no feed edge", {"1000"}, "short-edge-first", "HLC5",
         {"Stapling None", "Punching None", "Fold C Fold"}},
        {"a Z fold (halfsheet) last gives the feed edge back", {"1000", "1011"}, "short-edge-first", "HLC5",
         {"Stapling None", "Punching None", "Fold Z Fold (Halfsheet)", "FeedEdge ShortEdgeFeed"}},
        {"a booklet", {"110"}, "long-edge-first", "HLC5",
         {"Stapling None", "Punching None", "Booklet Fold Fold, Staple"}},
        {"long edge first", {}, "long-edge-first", "HLC5", {"Stapling None", "Punching None", "FeedEdge LongEdgeFeed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AttributeBytesIndexedList settings;
        SetOptionListByName(settings, XpsIds::kFinishings, c.finishings);
        if (c.feed != nullptr) {
            SetNamed(settings, "feed-orientation", c.feed);
        }
        m_code.m_productUniqueId = CXString(c.product);
        // Finishing belongs to the document's setup, so page-setup items are left out; a finishing
        // feature that moved there would fail the comparison.
        const std::string text = Run(settings).setup;
        std::vector<std::string> got;
        for (const std::string& feature : FeatureComments(text)) {
            for (const char* group : {"Stapling", "Punching", "Booklet Fold", "Fold ", "FeedEdge"}) {
                // A search backwards from position 0 can match just at the start, so this is a
                // starts-with test. It drops resolution, collation and other features, and "Fold "
                // does not catch "Booklet Fold", which starts with another word. The break stops
                // at the first group that fits.
                if (feature.rfind(group, 0) == 0) {
                    got.push_back(feature);
                    break;
                }
            }
        }
        EXPECT_EQ(got, c.features);
    }

    // The leading-edge model leads a stapled short-edge job with the other edge.
    for (const char* product : {"HLC5", HalcyonModels::kLeadingEdge}) {
        // The same stapled, short-edge-first job runs on both models: the ordinary one expects
        // /LeadingEdge 0 and the leading-edge model 2. The two spaces before (>>) are part of the
        // text looked for.
        AttributeBytesIndexedList settings;
        SetOptionListByName(settings, XpsIds::kFinishings, {"20"});
        SetNamed(settings, "feed-orientation", "short-edge-first");
        m_code.m_productUniqueId = CXString(product);
        const bool other = std::string(product) == HalcyonModels::kLeadingEdge;
        EXPECT_TRUE(Has(Run(settings).setup,
                        other ? "/LeadingEdge 2  (>>) cvx exec setpagedevice" : "/LeadingEdge 0  (>>) cvx exec setpagedevice"))
            << product;
    }
}

// Type and colour are taken from the members of m_code, while the effective medium in the settings
// decides whether the features are written at all. The loop covers the values; the last check
// covers the missing medium.
TEST_F(HalcyonTest, TheMediaColourAndTypeFollowTheTray)
{
    struct Case {
        const char* name;
        std::int32_t tray;
        const char* type;
        const char* color;
        std::vector<std::string> parts;
    };
    // A feature's comment and its PostScript may use different words: coloured paper is "Colored
    // Paper" in the comment and (Color) for the device. The first case has both a type and a
    // colour set, and tray 3 still has to turn both into Unspecified.
    const std::vector<Case> cases = {
        {"tray 3 sends unspecified whatever the job says", 7155, "stationery", "yellow",
         {"*MediaType Unspecified\n\t      (<<) cvx exec /MediaType (Unspecified) (>>)",
          "*MediaColor Unspecified\n\t      (<<) cvx exec /MediaColor (Unspecified) (>>)"}},
        {"coloured paper is the device's Color", XpsIds::kAutomaticTray, "stationery-colored", "yellow",
         {"*MediaType Colored Paper\n\t      (<<) cvx exec /MediaType (Color) (>>)",
          "*MediaColor Yellow\n\t      (<<) cvx exec /MediaColor (Yellow) (>>)"}},
        {"a type the table lacks is the system default", XpsIds::kAutomaticTray, "stationery-glossy-a", nullptr,
         {"*MediaType System-Default\n\t      (<<) cvx exec /MediaType (System-Default) (>>)",
          "*MediaColor Unspecified"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AttributeBytesIndexedList settings;
        // An effective medium without members is enough to switch the media features on. Leave
        // this out and the expected media type would not be written for any case.
        SetEffectiveMedia(settings, [](AttributeBytesIndexedList&) {});
        m_code.m_inputTray = c.tray;
        m_code.m_mediaType = ValueOf(XpsIds::kMediaType, c.type);
        m_code.m_mediaColor = c.color != nullptr ? ValueOf(XpsIds::kMediaColor, c.color) : XpsIds::kUnspecified;
        const std::string text = Run(settings).pageSetup;
        for (const std::string& part : c.parts) {
            EXPECT_TRUE(Has(text, part)) << part << "\n" << text;
        }
    }

    // Without an effective medium there is no media-type feature.
    m_code.m_inputTray = XpsIds::kAutomaticTray;
    // A type is set here on purpose: what keeps the feature away must be the missing effective
    // medium and not an unspecified type.
    m_code.m_mediaType = ValueOf(XpsIds::kMediaType, "stationery");
    EXPECT_FALSE(Has(Run(AttributeBytesIndexedList()).pageSetup, "MediaType"));
}

// One colour-adjustment setting has to show up twice: as a job comment after the "%!PS-Adobe" line
// and as an OutputColorCorrection feature in setup. The comment lines end in a carriage return and
// line feed, apart from the one for "none".
TEST_F(HalcyonTest, ColourCorrectionComesAsCommentAndAsPostScript)
{
    struct Case {
        const char* name;
        std::int32_t effects;
        bool permitted;
        const char* set;
        std::string comment;
        std::string feature;
    };
    const std::vector<Case> cases = {
        {"automatic", 5970, true, "automatic", "%%OID_ATT_COLOR_MODE OID_VAL_COLOR_MODE_AUTOMATIC;\r\n",
         "OutputColorCorrection auto"},
        {"none ends with a bare line feed", 5970, true, "none", "%%OID_ATT_COLOR_MODE OID_VAL_COLOR_MODE_NONE;\n",
         "OutputColorCorrection none"},
        {"grayscale effects are corrected even without permission", 5971, false, "simulate-srgb-display",
         "%%OID_ATT_COLOR_MODE OID_VAL_COLOR_MODE_SRGB_DISPLAY;\r\n", "OutputColorCorrection srgb"},
        {"colour without permission is not", 5970, false, "automatic", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AttributeBytesIndexedList settings;
        SetNamed(settings, "color-adjustment-set", c.set);
        m_code.m_bColorDevice = true;
        // The colour mode stays the same in all cases, so the results differ through the effects,
        // the permission and the chosen set alone. With effects 5970, missing permission
        // suppresses the correction; with 5971 it is written all the same.
        m_code.m_colorMode = 5970;
        m_code.m_colorEffects = c.effects;
        m_code.m_colorPermittedOverride = c.permitted;
        const Written written = Run(settings);
        EXPECT_EQ(written.psAdobe, c.comment);
        const std::vector<std::string> features = FeatureComments(written.setup);
        EXPECT_EQ(std::find(features.begin(), features.end(), c.feature) != features.end(), !c.feature.empty());
        // Taking the first entry also fixes the order: the colour mode has to lead the features in
        // setup. Without permission it turns to Black although the job's colour mode is unchanged.
        EXPECT_EQ(features.front(), c.permitted ? "TVColorMode Color" : "TVColorMode Black");
    }
}

// Cover and interleave lines share one place, after the "%!PS-Adobe" line, except on job-attribute
// models, where covers move into the PJL header. Each case checks both places, so a line written
// to the wrong one, or to both, fails.
TEST_F(HalcyonTest, InterleaveAndCoverLines)
{
    const std::string yellow = "%%OID_ATT_INTERLEAVE OID_VAL_INTERLEAVE_IMAGED\n%%OID_ATT_INTERLEAVE_COLOR \"Yellow\"\n";
    // Gives one cover its media twice, directly and inside an effective collection, both built
    // from the same list. Feature 197 is the front cover and 198 the back one.
    const auto cover = [](AttributeBytesIndexedList& s, std::int32_t feature, const char* type) {
        AttributeBytesIndexedList media;
        SetNamed(media, "media-type", type);
        SetOption(media, XpsIds::kMediaColor, ValueOf(XpsIds::kMediaColor, "blue"));
        AttributeBytesIndexedList effective;
        SetCollection(effective, XpsIds::kMediaCol, media);
        AttributeBytesIndexedList own;
        SetCollection(own, XpsIds::kEffectiveCol, effective);
        SetCollection(own, XpsIds::kMediaCol, media);
        SetCollection(s, feature, own);
    };
    // The four lines of one cover, in order. The prefix carries both the dialect and the page,
    // such as "@PJL COMMENT OID_ATT_FIRST_PAGE_". The cover helper sets no size; "210 297" is the
    // A4 sheet of MakeDevmode in millimetres.
    const auto lines = [](const std::string& prefix, const char* type) {
        return prefix + "IMAGED TRUE;\r\n" + prefix + "MEDIA_TYPE \"" + type + "\";\r\n" + prefix +
               "MEDIA_COLOR \"Blue\";\r\n" + prefix + "MEDIA_SIZE \"210 297\";\r\n";
    };
    struct Case {
        const char* name;
        const char* product;
        bool jobAttributeModel;
        std::function<void(AttributeBytesIndexedList&)> settings;
        std::optional<std::int32_t> deviceCovers;
        std::string start;    // beyond the job's own comment lines
        std::string psAdobe;
    };
    // The prefix depends on which covers are set: the same front and back give one FIRSTLAST block
    // and not two, and a back cover alone gives LAST. In a booklet one folded sheet makes both, so
    // front and back come out as FIRST, whether the booklet is asked for by 216 or by finishing
    // 111.
    const std::vector<Case> cases = {
        {"yellow printed separators", "HLC5", false,
         [](AttributeBytesIndexedList& s) {
             AttributeBytesIndexedList media;
             SetOption(media, XpsIds::kMediaColor, ValueOf(XpsIds::kMediaColor, "yellow"));
             // The separator's colour sits in a media collection of its own inside feature 420,
             // and the "printed" value is what the IMAGED line stands for.
             AttributeBytesIndexedList separator;
             SetNamed(separator, "tkdv-transparency-separator", "transparency-separator-printed");
             SetCollection(separator, XpsIds::kMediaCol, media);
             SetCollection(s, 420, separator);
         },
         std::nullopt, "", yellow},
        {"front and back covers", "HLC5", false,
         [&](AttributeBytesIndexedList& s) {
             cover(s, 197, "cardstock-lightweight");
             cover(s, 198, "cardstock-lightweight");
         },
         std::nullopt, "", lines("%%OID_ATT_FIRSTLAST_PAGE_", "CardStock")},
        {"a booklet's covers are its front cover", "HLC5", false,
         [&](AttributeBytesIndexedList& s) {
             cover(s, 197, "labels");
             cover(s, 198, "labels");
             SetBoolean(s, 216, true);
         },
         std::nullopt, "", lines("%%OID_ATT_FIRST_PAGE_", "Labels")},
        {"a booklet finishing likewise", "HLC5", false,
         [&](AttributeBytesIndexedList& s) {
             cover(s, 197, "labels");
             cover(s, 198, "labels");
             SetOptionListByName(s, XpsIds::kFinishings, {"111"});
         },
         std::nullopt, "", lines("%%OID_ATT_FIRST_PAGE_", "Labels")},
        {"the accounting-information model names light cardstock", HalcyonModels::kAccountingInformation, false,
         [&](AttributeBytesIndexedList& s) { cover(s, 198, "cardstock-lightweight"); }, std::nullopt, "",
         lines("%%OID_ATT_LAST_PAGE_", "LightCardStock")},
        {"a device that makes its own covers takes no lines", "HLC5", false,
         [&](AttributeBytesIndexedList& s) { cover(s, 197, "labels"); }, 1, "", ""},
        {"the job-attribute models carry them in the PJL header", "TVK-H7255", true,
         [&](AttributeBytesIndexedList& s) { cover(s, 197, "labels"); }, std::nullopt,
         lines("@PJL COMMENT OID_ATT_FIRST_PAGE_", "Labels"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AttributeBytesIndexedList settings;
        c.settings(settings);
        m_code.m_productUniqueId = CXString(c.product);
        m_code.m_bJobAttributeModel = c.jobAttributeModel;
        // The separator case is recognised by its expected text and gets its own media type; the
        // cover cases run with an unspecified one, so the job's medium plays no part in their
        // lines.
        m_code.m_mediaType = c.psAdobe == yellow ? 6801 : XpsIds::kUnspecified;
        const std::optional<std::int32_t> deviceCovers = c.deviceCovers;
        // The source is kept by m_code beyond this iteration, so the answer is captured by value
        // from a local copy. It is set anew for every case; otherwise the device that makes its
        // own covers would also silence the case after it.
        m_code.SetCachedDeviceBooleanSource([deviceCovers](HANDLE, std::int32_t number) {
            return number == 1 && deviceCovers.has_value() && *deviceCovers != 0;
        });
        const Written written = Run(settings);
        EXPECT_EQ(written.psAdobe, c.psAdobe);
        // Skips the job's own comments by looking for the orientation line, which closes them in
        // both dialects, and keeps what follows it. The name is searched without its prefix so
        // that "%%" and "@PJL COMMENT" both fit. Should the line be missing, substr throws and the
        // test fails.
        const std::string tail = written.start.substr(written.start.find("OID_ATT_CONTENT_ORIENTATION"));
        EXPECT_EQ(tail.substr(tail.find('\n') + 1), c.start);
    }
}

// User and account come from the device settings stored with the printer, not from the job. The
// dialect decides the place, as with the covers: "%%" lines after "%!PS-Adobe", or PJL comments in
// the start text.
TEST_F(HalcyonTest, AccountingLinesFollowTheModelAndItsDialect)
{
    struct Case {
        const char* name;
        const char* product;
        bool jobAttributeModel;
        const char* system;
        const char* userId;
        std::string start;  // beyond the job's own comment lines
        std::string psAdobe;
    };
    // Kept without a prefix, so that the same line serves both dialects; the cases put "%%" or
    // "@PJL COMMENT " in front.
    const std::string avp = "OID_ATT_ACCOUNTING_INFORMATION_AVP \"TVK_USERID,bob\";\r\n";
    const std::string account = "OID_ATT_ACCOUNTING_INFORMATION_AVP \"TVK_ACCTID,acct-7\";\r\n";
    // The third case expects the same text as the first: the user id b"o\r\nb must lose its quote
    // and line end and become bob, since either would break the comment line apart.
    const std::vector<Case> cases = {
        {"a network system names user and account", "HLC5", false, "network", "bob", "", "%%" + avp + "%%" + account},
        {"the accounting-information model joins them in one line", HalcyonModels::kAccountingInformation, false,
         "network", "bob", "", "%%OID_ATT_ACCOUNTING_INFORMATION \"bob|042acct-7\";\r\n"},
        {"ids lose line ends and quotes", "HLC5", false, "network", "b\"o\r\nb", "", "%%" + avp + "%%" + account},
        {"the job-attribute models carry them in the PJL header", "TVK-H8530", true, "network", "bob",
         "@PJL COMMENT " + avp + "@PJL COMMENT " + account, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AttributeBytesIndexedList device;
        AttributeBytesIndexedList options;
        // The accounting system goes into the options collection under 926, while 240 and the two
        // ids, 244 and 245, lie at the top level of the device settings.
        SetOption(options, 239, ValueOf(239, c.system));
        SetCollection(device, 926, options);
        SetOption(device, 240, 7640);
        SetString(device, 244, c.userId);
        SetString(device, 245, "acct-7");
        // The settings are turned into the raw list's byte form and written to the printer's data
        // under the name the settings manager uses. This must happen before Run, and each case
        // writes the same value again, so the ids of the case before are replaced.
        AttributeBytesRawList raw;
        raw.ImportFromIndexedList(device);
        Printer(m_printer).SetPrinterDataBytes(CXString(DeviceSettingsManager::kDeviceSettingsValue),
                                               raw.GetAttributeBytesRawListState());
        m_code.m_productUniqueId = CXString(c.product);
        m_code.m_bJobAttributeModel = c.jobAttributeModel;
        // The job's own settings are empty, so ids found in the output can only have come from the
        // printer's stored device settings.
        const Written written = Run(AttributeBytesIndexedList());
        EXPECT_EQ(written.psAdobe, c.psAdobe);
        const std::string tail = written.start.substr(written.start.find("OID_ATT_CONTENT_ORIENTATION"));
        EXPECT_EQ(tail.substr(tail.find('\n') + 1), c.start);
    }
}

}  // namespace xpsinsertioncodehalcyon_test
