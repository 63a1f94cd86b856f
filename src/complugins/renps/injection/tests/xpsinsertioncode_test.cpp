// The insertion code: the job-level PJL header in its two attribute
// dialects, the job's settings it gathers, the shared helpers and the
// reconciliation of the job's tray, media type and media colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "complugins/renps/tests/jobsettingsfixture.h"
#include "complugins/featureservices/applicationfeatureservices.h"
#include "complugins/compluginsexceptions.h"
#include "complugins/featureservices/layoutfeaturemanager.h"
#include "complugins/renps/settings/printablearea.h"
#include "complugins/devicecapabilities/msdevicecapabilities.h"
#include "complugins/featureservices/msfeaturemanager.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "complugins/devmode/xdevmode.h"
#include "devcapsdevicemodel.h"
#include "devicelikemodel.h"
#include "complugins/renps/injection/jobheaderencoders.h"
#include "complugins/renps/injection/pdlinsertionlist.h"
#include "pscore/pscoredriver.h"
#include "complugins/renps/renpsresources.h"
#include "spooler/printerhandle.h"
#include "tavik/ghostscript.h"
#include "tavik/testsupport.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytes.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/attributebytesnamespaces.h"
#include "toolbelt/attributebyteslistvalue.h"
#include "toolbelt/attributebytesrawlist.h"
#include "toolbelt/attributebytesvalue.h"
#include "toolbelt/dimension.h"
#include "toolbelt/persistentattributes.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "toolbelt/productdata.h"
#include "complugins/renps/xoempdevps.h"
#include "complugins/renps/injection/xpsinsertioncode.h"

namespace xpsinsertioncode_test {

using namespace renpstest;

// The constructor opens this printer by name for every fixture test. The paper list test adds a
// second printer of its own, so this one can stand for a printer without a list.
constexpr const char16_t* kPrinterName = u"Tavik PostScript Colour";

// job-save-disposition with its disposition and one save-info entry.
void SetSaveDisposition(AttributeBytesIndexedList& list, std::int32_t disposition, std::int32_t context,
                        const char* saveName, const char* location)
{
    // The save settings nest three deep: this entry holds context, name and location, a raw list
    // holds the entry, and the save collection holds that list beside the disposition. A zero
    // number or a null pointer leaves its attribute out, so a case can test absence. An empty
    // string is not null: it is written as an empty attribute.
    AttributeBytesIndexedList entry;
    if (context != 0) {
        SetOption(entry, XpsIds::kSaveContext, context);
    }
    if (saveName != nullptr) {
        SetString(entry, XpsIds::kSaveName, saveName);
    }
    if (location != nullptr) {
        SetString(entry, XpsIds::kSaveLocation, location);
    }
    AttributeBytesRawList entries;
    // The entry goes in as an attribute named save-info inside a raw list, because the value of
    // save-info is a list of collections, not a single collection.
    entries.AddAttributeBytes(AttributeBytes(std::make_unique<AttributeBytesFeatureId>(XpsIds::kSaveInfo),
                                             Collection(entry).Clone()));
    AttributeBytesIndexedList save;
    if (disposition != 0) {
        SetOption(save, XpsIds::kSaveDisposition, disposition);
    }
    // The list is set even when the entry holds nothing, so save-info is present whenever this
    // helper runs.
    save.SetAttributeBytes(Id(XpsIds::kSaveInfo), AttributeBytesListValue(0, entries));
    list.SetAttributeBytes(Id(XpsIds::kJobSaveDisposition), Collection(save));
}

// What one job's settings say to the header.
struct Job {
    // The defaults describe a normal print by "alice" of "report" with one copy. In the fields
    // below, 0 or null means that Header leaves the attribute out of the settings; the job type is
    // written in any case.
    std::int32_t jobType = XpsIds::kNormalPrint;
    const char* user = "alice";
    const char* jobName = "report";
    // Reaches the header code's own save name in every job, and the save-info entry as well when
    // saveInfo is set.
    const char* saveName = "";
    const char* password = nullptr;  // tkdv-job-password-override
    std::int32_t toner = 0;
    std::int32_t quality = 0;
    std::int32_t jobSheets = 0;
    // Handed to the insertion code as an override, not through the job's settings.
    bool separator = false;
    // Travels in dmCopies of the DEVMODE, not as an attribute.
    std::int16_t copies = 1;
    std::int32_t smartProof = 0;
    std::int32_t saveDisposition = 0;
    std::int32_t saveContext = 0;
    const char* saveLocation = nullptr;
    // Switches the save disposition as a whole. While it is false, the disposition, context and
    // location above are ignored, whatever they hold.
    bool saveInfo = false;
};

// Each test gets a fresh fixture, but the cases inside one test share its members. MakeDevmode
// must run before a test uses m_settings or m_manager, which are null until then, and each further
// call replaces both.
class XpsInsertionCodeTest : public tavik::test::StateRootTest {
protected:
    XpsInsertionCodeTest()
    {
        // The handle has to exist first: the capability value written next goes to this printer,
        // and MakeDevmode later asks the driver for a DEVMODE of the same handle.
        OpenPrinterW(kPrinterName, &m_printer, nullptr);
        // A colour PostScript driver.
        Printer(m_printer).SetPrinterDataDword(PrintDriver::kDriverCapabilityValue, 0x200 | 0x800 | 0x2);
        std::string error;
        // The load result is checked with EXPECT because a fatal ASSERT returns from the function
        // it stands in, which a constructor does not permit. The loader's message is added to the
        // failure.
        m_driver = PsCoreDriver::Load(PsCoreDriver::PluginBesideCore(), error);
        EXPECT_NE(m_driver, nullptr) << error;
    }
    ~XpsInsertionCodeTest() override { ClosePrinter(m_printer); }

    // The printer's DEVMODE with the settings in its document properties.
    void MakeDevmode(const AttributeBytesIndexedList& list, std::int16_t copies = 1)
    {
        std::string error;
        // The driver fills m_devmodeBytes. That buffer is a member, so the DEVMODE pointer handed
        // to XDevmode below still points to live storage after this method returns.
        EXPECT_TRUE(m_driver->MakeDeviceDevmode(m_printer, {}, m_devmodeBytes, error)) << error;
        auto* dm = reinterpret_cast<DEVMODEW*>(m_devmodeBytes.data());
        dm->dmCopies = copies;
        // A DEVMODE field counts only when its bit in dmFields is set, so dmCopies without
        // DM_COPIES would not be a stated copy count.
        dm->dmFields |= DM_COPIES;
        m_settings = std::make_unique<XDevmode>(dm);
        // The list is stored under the namespace of the data model's document properties. The
        // size-limit test has to use the same namespace when it works out how large the stored
        // state is.
        m_settings->SetAttributeBytesIndexedList(PersistentAttributes::GetDataModelDocPropNameSpaceId(), list);
        // The manager is made last, from settings that already hold the list and the copies. A
        // test that changes the DEVMODE afterwards and needs the manager to follow makes a new
        // one, as the fit-to-page test does with the orientation.
        m_manager = CreateMsFeatureManager(m_printer, *m_settings, nullptr);
    }

    // The header's text at the start of the stream for the job.
    std::string Header(const Job& job, bool partnerEngine, std::int32_t* jobTypeAfter = nullptr)
    {
        AttributeBytesIndexedList list;
        // The job type is given twice: here as a setting, and below as the member that
        // AddJobAttributes works with and may change.
        SetOption(list, XpsIds::kJobType, job.jobType);
        if (job.password != nullptr) {
            SetString(list, XpsIds::kJobPasswordOverride, job.password);
        }
        if (job.toner != 0) {
            SetOption(list, XpsIds::kTonerSaver, job.toner);
        }
        if (job.quality != 0) {
            SetOption(list, XpsIds::kPrintQualityLevel, job.quality);
        }
        if (job.jobSheets != 0) {
            SetOption(list, XpsIds::kJobSheets, job.jobSheets);
        }
        if (job.smartProof != 0) {
            SetOption(list, XpsIds::kAdvSmartProof, job.smartProof);
        }
        // The save attributes are written as one group, so a saved print without this flag would
        // carry a job type but no disposition.
        if (job.saveInfo) {
            SetSaveDisposition(list, job.saveDisposition, job.saveContext, job.saveName, job.saveLocation);
        }
        MakeDevmode(list, job.copies);

        // The members are filled by hand instead of through LoadJobSettings, so a case controls
        // names, job type and dialect directly, without the cutting and the type change that
        // LoadJobSettings applies.
        XPSInsertionCode code(nullptr);
        code.m_pProductOverride = &m_product;
        code.m_separatorPageOverride = job.separator;
        code.m_jobType = job.jobType;
        // The two flags are set as opposites, so each call produces one dialect: the PJL SET
        // commands with true, the attribute comments with false.
        code.m_bPartnerEngine = partnerEngine;
        code.m_bJobAttributeModel = !partnerEngine;
        code.m_userName = CXString(job.user);
        code.m_jobName = CXString(job.jobName);
        code.m_saveName = CXString(job.saveName);
        PdlInsertionList insertions;
        // The list takes insertions between this state change and FinishBuild. Reading with
        // Written comes after FinishBuild.
        insertions.SetState(PdlInsertionList::kStateBuilding);
        // The device object is shared by all cases of a test, and a refused job leaves "NUL" in
        // this item. Without the reset, the case after a refused one would count as refused too.
        m_pdev.SetString(kSpoolPathItem, CXString());
        code.AddJobAttributes(m_printer, m_pdev, *m_settings, *m_manager, insertions);
        insertions.FinishBuild();
        // A caller that does not care about the job type passes null. The attribute dialect test
        // passes a pointer, since the header step can turn a proof print into a normal one.
        if (jobTypeAfter != nullptr) {
            *jobTypeAfter = code.m_jobType;
        }
        CXString path;
        // A job counts as refused when the spool path item can be read and is exactly "NUL". The
        // empty path set above therefore means accepted.
        m_refused = m_pdev.GetString(kSpoolPathItem, path) && path == CXString("NUL");
        // Index 1 is the start of the stream, where the job-level PJL stands.
        return Written(insertions, 1);
    }

    // A refused job's writes go nowhere: its spool path is "NUL".
    static constexpr std::int32_t kSpoolPathItem = 6;
    // Holds the result of the latest Header call, so a test reads it after that call and before
    // the next one.
    bool m_refused = false;

    // Every item the list writes at the index on page 1, in order.
    static std::string Written(PdlInsertionList& list, std::int32_t index)
    {
        // GetNextItem hands out one insertion per call and returns false at the end. The bytes are
        // appended with their own size, so the text does not depend on a terminating zero.
        std::string text;
        PdlInsertion item;
        while (list.GetNextItem(index, item, 1)) {
            text.append(reinterpret_cast<const char*>(item.m_data.GetData()), item.m_data.GetSize());
        }
        return text;
    }

    // Opened in the constructor and closed in the destructor; the other members and the tests just
    // borrow it.
    HANDLE m_printer = nullptr;
    std::unique_ptr<PsCoreDriver> m_driver;
    // Storage of the DEVMODE behind m_settings. Refilling it without also making new settings
    // would change the bytes under them, so MakeDevmode does both together.
    std::vector<std::uint8_t> m_devmodeBytes;
    std::unique_ptr<XDevmode> m_settings;
    std::unique_ptr<MsFeatureManager> m_manager;
    // Shared by the cases of one test. Tests whose cases must not see each other's items, such as
    // the password test, make a local one instead.
    XOemPdevPs m_pdev;
    // Passed to the insertion code as its product override, so a test sets the controller family
    // here.
    ProductData m_product;
};

// The expected text is the whole output at the start of the stream, compared exactly. A case
// therefore also proves which lines are left out.
struct HeaderCase {
    const char* name;
    Job job;
    std::string expected;
    // A job to be held that its header cannot hold is refused.
    bool refused = false;
};

// The four name lines for the default user and job name of Job. A case that changes either name,
// or that has a save name, must spell out its own lines, as the saved print "kept" does.
const std::string kPartnerNames =
    "@PJL COMMENT USERNAME= \"alice\"\n@PJL SET USERNAME= \"alice\"\n@PJL COMMENT JOBNAME= \"report\"\n"
    "@PJL COMMENT DOCNAME= \"report\"\n";

// The cases fix the order of the lines as well as their text: names, then toner, quality and
// banner, then the lines of the job type. Expected passwords are computed with
// ScrambleJobHeaderValue, so this test checks the frame around the password; the scrambling is
// checked by the helper test that undoes it.
TEST_F(XpsInsertionCodeTest, ThePartnerEngineDialectWritesPjlCommands)
{
    // Returns a default Job with one change applied, so a case states just what differs from a
    // normal print.
    auto with = [](auto change) {
        Job job;
        change(job);
        return job;
    };
    const std::vector<HeaderCase> cases = {
        {"a normal print", Job(), kPartnerNames + "@PJL COMMENT NORMAL PRINT\n@PJL SET HOLD=OFF\n"},
        {"toner saver, print quality and banner",
         with([](Job& j) {
             // Each of the three settings adds one line: toner standard gives ECONOMODE = ON,
             // enhanced quality gives RET = ENHANCE, and no job sheets gives BANNERSHEET = OFF.
             j.toner = XpsIds::kTonerStandard;
             j.quality = XpsIds::kEnhanced;
             j.jobSheets = XpsIds::kJobSheetsNone;
         }),
         kPartnerNames +
             "@PJL SET ECONOMODE = ON\n@PJL SET RET = ENHANCE\n@PJL SET BANNERSHEET = OFF\n"
             "@PJL COMMENT NORMAL PRINT\n@PJL SET HOLD=OFF\n"},
        {"toner off, standard quality, start sheet",
         with([](Job& j) {
             // "None" is a value in its own right and writes ECONOMODE = OFF. It differs from the
             // 0 of Job, which leaves the attribute out and writes no line.
             j.toner = XpsIds::kTonerNone;
             j.quality = XpsIds::kStandardQuality;
             j.jobSheets = XpsIds::kJobStartSheet;
         }),
         kPartnerNames +
             "@PJL SET ECONOMODE = OFF\n@PJL SET RET = NORMAL\n@PJL SET BANNERSHEET = ON\n"
             "@PJL COMMENT NORMAL PRINT\n@PJL SET HOLD=OFF\n"},
        {"other toner and quality values write no line",
         with([](Job& j) {
             // Both attributes are present here but hold values that have no line. An unknown
             // value is dropped silently instead of being mapped to a default.
             j.toner = 7062;
             j.quality = 5472;
         }),
         kPartnerNames + "@PJL COMMENT NORMAL PRINT\n@PJL SET HOLD=OFF\n"},
        {"the separator page leaves the banner out",
         with([](Job& j) {
             // The same start sheet gives BANNERSHEET = ON in the case above. With the separator
             // page on, the line disappears completely instead of turning to OFF.
             j.separator = true;
             j.jobSheets = XpsIds::kJobStartSheet;
         }),
         kPartnerNames + "@PJL COMMENT NORMAL PRINT\n@PJL SET HOLD=OFF\n"},
        {"a secure print without a password gets no hold lines, and is refused",
         with([](Job& j) { j.jobType = XpsIds::kSecurePrint; }), kPartnerNames, true},
        {"a secure print holds under the scrambled password",
         with([](Job& j) {
             // The four hold lines come together or not at all: a header with HOLD=ON but no
             // HOLDKEY would hold the job under no password.
             j.jobType = XpsIds::kSecurePrint;
             j.password = "1234";
         }),
         kPartnerNames +
             "@PJL COMMENT PRIVATE PRINT\n@PJL SET HOLD=ON\n@PJL SET HOLDTYPE=PRIVATE\n@PJL SET HOLDKEY= \"" +
             ScrambleJobHeaderValue(CXString("1234")).ToUtf8() + "\"\n"},
        {"a secure print in small letters holds under its scrambled password",
         with([](Job& j) {
             j.jobType = XpsIds::kSecurePrint;
             // The password itself contains a double quote. That is allowed, because the test for
             // forbidden characters applies to the scrambled text, which is what ends up between
             // the quotes of HOLDKEY.
             j.password = "ab\"F";
         }),
         kPartnerNames +
             "@PJL COMMENT PRIVATE PRINT\n@PJL SET HOLD=ON\n@PJL SET HOLDTYPE=PRIVATE\n@PJL SET HOLDKEY= \"" +
             ScrambleJobHeaderValue(CXString("ab\"F")).ToUtf8() + "\"\n"},
        {"a scrambled password that would hold a quote refuses the job, never cut",
         with([](Job& j) {
             // The first character scrambles to a double quote, which would end the quoted HOLDKEY
             // value early. Cutting it out would leave a key that no longer matches the password,
             // so the header gets no hold lines and the job is refused.
             j.jobType = XpsIds::kSecurePrint;
             j.password = "\u0416123";
         }),
         kPartnerNames, true},
        {"a proof print of three copies",
         with([](Job& j) {
             // QTY repeats the copies of the DEVMODE: dmCopies 3 gives "QTY= 3".
             j.jobType = XpsIds::kProofPrint;
             j.copies = 3;
         }),
         kPartnerNames + "@PJL COMMENT PROOF PRINT\n@PJL SET HOLD=PROOF\n@PJL SET QTY= 3\n"},
        {"a saved print, printed and saved, public",
         with([](Job& j) {
             // The save name replaces the job name in the JOBNAME line, while DOCNAME still says
             // "report". PRINTMODE follows the disposition: PRINT for print and save, NONE for
             // save only in the next case.
             j.jobType = XpsIds::kSavedPrint;
             j.saveInfo = true;
             j.saveDisposition = XpsIds::kPrintSave;
             j.saveName = "kept";
         }),
         "@PJL COMMENT USERNAME= \"alice\"\n@PJL SET USERNAME= \"alice\"\n@PJL COMMENT JOBNAME= \"kept\"\n"
         "@PJL COMMENT DOCNAME= \"report\"\n"
         "@PJL SET HOLD=STORE\n@PJL SET USERBOXID=0\n@PJL SET PRINTMODE=PRINT\n@PJL SET HOLDTYPE=PUBLIC\n"},
        {"a saved print, save only",
         with([](Job& j) {
             // The save name is empty here, so JOBNAME falls back to the job name and the usual
             // four name lines apply.
             j.jobType = XpsIds::kSavedPrint;
             j.saveInfo = true;
             j.saveDisposition = XpsIds::kSaveOnly;
         }),
         kPartnerNames +
             "@PJL SET HOLD=STORE\n@PJL SET USERBOXID=0\n@PJL SET PRINTMODE=NONE\n@PJL SET HOLDTYPE=PUBLIC\n"},
        {"names lose line ends, escapes, quotes and control characters",
         with([](Job& j) {
             // The carriage return and the quote are dropped, so the name comes out as "alice". A
             // quote left in would close the PJL string, and a line end would start a new PJL
             // line.
             j.user = "al\rice\"";
             // This name contains the PJL exit sequence, ESC followed by %-12345X. Removing the
             // ESC turns the rest into plain text, which stays in the name; the line feed and the
             // tab go as well, giving "rep%-12345Xort".
             j.jobName = "rep\x1b%-12345X\nort\t";
         }),
         "@PJL COMMENT USERNAME= \"alice\"\n@PJL SET USERNAME= \"alice\"\n"
         "@PJL COMMENT JOBNAME= \"rep%-12345Xort\"\n@PJL COMMENT DOCNAME= \"rep%-12345Xort\"\n"
         "@PJL COMMENT NORMAL PRINT\n@PJL SET HOLD=OFF\n"},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Header(c.job, true), c.expected);
        // Checked after the text, because the Header call in the line above is what sets m_refused
        // for this case.
        EXPECT_EQ(m_refused, c.refused);
    }
}

// This dialect describes the job in PJL comments that name an attribute and its value. Several
// inputs act differently from the other dialect: the separator page adds a line instead of
// removing one, and an unknown job-sheets value still writes a line.
TEST_F(XpsInsertionCodeTest, TheAttributeDialectWritesPjlCommentsNamingAttributesAndValues)
{
    auto with = [](auto change) {
        Job job;
        change(job);
        return job;
    };
    // Two name lines in place of the four of the other dialect. They come first even for a refused
    // job, since a missing password stops just the lines after them.
    const std::string names = "@PJL COMMENT OID_ATT_JOB_OWNER \"alice\"\n@PJL COMMENT OID_ATT_JOB_NAME \"report\"\n";
    struct DialectCase {
        const char* name;
        Job job;
        std::string expected;
        // The job type the insertion code holds once the header is written. It differs from the
        // type of the job in one case, the single proof copy.
        std::int32_t jobTypeAfter;
        bool refused = false;
    };
    const std::vector<DialectCase> cases = {
        {"a normal print", Job(), names + "@PJL COMMENT OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_PRINT;\n",
         XpsIds::kNormalPrint},
        {"a secure print without a password has no job type, and is refused",
         with([](Job& j) { j.jobType = XpsIds::kSecurePrint; }), names, XpsIds::kSecurePrint, true},
        {"a secure print names its scrambled password",
         with([](Job& j) {
             // The type line and the password line belong together. The cases without a usable
             // password lack both, so no header announces a secure print without its password.
             j.jobType = XpsIds::kSecurePrint;
             j.password = "5678";
         }),
         names + "@PJL COMMENT OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_SECURE_PRINT;\n@PJL COMMENT OID_ATT_JOB_PASSWORD \"" +
             ScrambleJobHeaderValue(CXString("5678")).ToUtf8() + "\";\n",
         XpsIds::kSecurePrint},
        {"a password in small letters is named too",
         with([](Job& j) {
             j.jobType = XpsIds::kSecurePrint;
             j.password = "dk12";
         }),
         names + "@PJL COMMENT OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_SECURE_PRINT;\n@PJL COMMENT OID_ATT_JOB_PASSWORD \"" +
             ScrambleJobHeaderValue(CXString("dk12")).ToUtf8() + "\";\n",
         XpsIds::kSecurePrint},
        {"a password that scrambles to a zero character refuses the job",
         with([](Job& j) {
             // A character equal to its pattern character scrambles to zero, which cannot stand in
             // the header's text. As with a quote, the whole password is turned down and the job
             // refused.
             j.jobType = XpsIds::kSecurePrint;
             j.password = "\u0434\u043a12";
         }),
         names, XpsIds::kSecurePrint, true},
        {"a password of three characters gives no job type either, and is refused",
         with([](Job& j) {
             j.jobType = XpsIds::kSecurePrint;
             // Three characters are too few, while the four of "5678" above are enough. A short
             // password is treated like a missing one: names only, and the job is refused.
             j.password = "123";
         }),
         names, XpsIds::kSecurePrint, true},
        {"one proof copy with smart proof is a normal print",
         with([](Job& j) {
             // Copies stay at the default of 1. Holding back the rest after a proof makes no sense
             // when there is no further copy, so the job becomes a normal print in the header and
             // in m_jobType.
             j.jobType = XpsIds::kProofPrint;
             j.smartProof = XpsIds::kSmartProofEnabled;
         }),
         names + "@PJL COMMENT OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_PRINT;\n", XpsIds::kNormalPrint},
        {"two proof copies stay a proof",
         with([](Job& j) {
             j.jobType = XpsIds::kProofPrint;
             j.smartProof = XpsIds::kSmartProofEnabled;
             // The other side of the boundary: with the same smart proof setting, a second copy is
             // enough to keep the job a proof.
             j.copies = 2;
         }),
         names + "@PJL COMMENT OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_PROOF_PRINT;\n", XpsIds::kProofPrint},
        {"a fax", with([](Job& j) { j.jobType = XpsIds::kFax; }),
         names + "@PJL COMMENT OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_FAX_SEND;\n", XpsIds::kFax},
        {"the separator page gives the user's start sheet whatever job-sheets says",
         with([](Job& j) {
             // Job sheets say none, yet the start sheet line appears with the USER value. The
             // separator page is decided before the job-sheets setting is looked at.
             j.separator = true;
             j.jobSheets = XpsIds::kJobSheetsNone;
         }),
         names +
             "@PJL COMMENT OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_PRINT;\n"
             "@PJL COMMENT OID_ATT_START_SHEET OID_VAL_JOB_SHEET_USER;\n",
         XpsIds::kNormalPrint},
        {"a start sheet", with([](Job& j) { j.jobSheets = XpsIds::kJobStartSheet; }),
         names +
             "@PJL COMMENT OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_PRINT;\n"
             "@PJL COMMENT OID_ATT_START_SHEET OID_VAL_JOB_SHEET_FULL;\n",
         XpsIds::kNormalPrint},
        {"a job-sheets value outside the table", with([](Job& j) { j.jobSheets = 9586; }),
         names +
             "@PJL COMMENT OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_PRINT;\n"
             "@PJL COMMENT OID_ATT_START_SHEET OID_VAL_JOB_SHEET_NONE;\n",
         XpsIds::kNormalPrint},
        {"a saved print, save only, in a folder, under its whole save name",
         with([](Job& j) {
             // A saved print has no job type line. Its disposition takes that place, followed by
             // the location and the name.
             j.jobType = XpsIds::kSavedPrint;
             j.saveInfo = true;
             j.saveDisposition = XpsIds::kSaveOnly;
             // The line feed is taken out of the folder name, as out of user and job names, so
             // "box\n1" becomes "box1" on a single line.
             j.saveLocation = "box\n1";
             // These 50 characters pass unshortened. The cut to 40 belongs to the JOB NAME line
             // that AddJobNameLines writes, not to this comment.
             j.saveName = "a save name of fifty characters, kept whole here.!";
         }),
         names +
             "@PJL COMMENT OID_ATT_SAVE_DISPOSITION OID_VAL_SAVE_DISPOSITION_SAVE_ONLY;\n"
             "@PJL COMMENT OID_ATT_SAVE_LOCATION \"box1\";\n"
             "@PJL COMMENT OID_ATT_SAVE_NAME \"a save name of fifty characters, kept whole here.!\";\n",
         XpsIds::kSavedPrint},
        {"a saved print without a save name takes the job name",
         with([](Job& j) {
             // Neither a location nor a save name is given. The location line is left out, but the
             // name line is still written, with the job name "report" in it.
             j.jobType = XpsIds::kSavedPrint;
             j.saveInfo = true;
             j.saveDisposition = XpsIds::kPrintSave;
         }),
         names +
             "@PJL COMMENT OID_ATT_SAVE_DISPOSITION OID_VAL_SAVE_DISPOSITION_PRINT_SAVE;\n"
             "@PJL COMMENT OID_ATT_SAVE_NAME \"report\";\n",
         XpsIds::kSavedPrint},
    };
    for (const DialectCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Set by Header before it returns, so the two checks after the call see the results of
        // this case.
        std::int32_t after = 0;
        EXPECT_EQ(Header(c.job, false, &after), c.expected);
        EXPECT_EQ(after, c.jobTypeAfter);
        EXPECT_EQ(m_refused, c.refused);
    }
}

// Each index is a place in the stream: 1 is the start, 2 follows it in the PostScript, and 20 is
// the end. The test checks what the three calls together put at each of them.
TEST_F(XpsInsertionCodeTest, TheJobNameLinesAndMarkersFrameTheStream)
{
    struct Case {
        const char* name;
        std::int32_t jobType;
        const char* saveName;
        bool jobAttributeModel;
        // Expected text at index 1.
        std::string start;
        // Expected text at index 2. It is empty for a job-attribute model, whose end marker is a
        // PJL comment and so has to stand in the job header, before the language is entered.
        std::string psAdobe;
        std::string saveNameAfter;
    };
    // The text has 49 characters. The JOB NAME line takes the first 40, which end with the space
    // after "second", while m_saveName must still hold the full text afterwards. The cases keep a
    // pointer into this string, so it has to live as long as they do.
    const std::string saveName50 = "Quarterly results for the board, second draft v12";
    const std::vector<Case> cases = {
        {"a normal job", XpsIds::kNormalPrint, "", false,
         "\x1b%-12345X@PJL JOB NAME = \"report\"\n@PJL ENTER LANGUAGE = POSTSCRIPT\n%!PS\n%%TVKbegin\n", "%%TVKend\n",
         "report"},
        {"a saved job names its first 40 characters", XpsIds::kSavedPrint, saveName50.c_str(), false,
         "\x1b%-12345X@PJL JOB NAME = \"" + saveName50.substr(0, 40) +
             "\"\n@PJL ENTER LANGUAGE = POSTSCRIPT\n%!PS\n%%TVKbegin\n",
         "%%TVKend\n", saveName50},
        {"a job-attribute model", XpsIds::kNormalPrint, "", true,
         "\x1b%-12345X@PJL JOB NAME = \"report\"\n@PJL COMMENT TVKbegin\n@PJL COMMENT TVKend\n"
         "@PJL ENTER LANGUAGE = POSTSCRIPT\n",
         "", "report"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new object per case, because the calls write to m_saveName: an empty one holds the job
        // name "report" afterwards.
        XPSInsertionCode code(nullptr);
        code.m_jobType = c.jobType;
        code.m_jobName = CXString("report");
        code.m_saveName = CXString(c.saveName);
        code.m_bJobAttributeModel = c.jobAttributeModel;
        PdlInsertionList list;
        list.SetState(PdlInsertionList::kStateBuilding);
        code.AddJobNameLines(list);
        // The model flag is passed here as an argument and is also set as a member above. Both
        // come from the same field of the case, so the name lines and the markers agree on the
        // kind of header.
        code.AddJobStartMarker(list, c.jobAttributeModel);
        code.AddJobEndMarker(list, c.jobAttributeModel);
        list.FinishBuild();
        EXPECT_EQ(Written(list, 1), c.start);
        EXPECT_EQ(Written(list, 2), c.psAdobe);
        // The end is the same for every kind of job: the exit sequence leaves PostScript, EOJ
        // closes the job that JOB NAME opened, and a second exit sequence leaves PJL.
        EXPECT_EQ(Written(list, 20), "\x1b%-12345X@PJL EOJ\n\x1b%-12345X");
        EXPECT_EQ(code.m_saveName.ToUtf8(), c.saveNameAfter);
    }
}

// LoadJobSettings fills the insertion code from the settings, and puts the number of pages per
// sheet into the insertion list. The cases cover the cut of the job name, the change of job type
// by a password, and the layout.
TEST_F(XpsInsertionCodeTest, TheJobSettingsGiveTheNamesTheLayoutAndTheJobType)
{
    struct Case {
        const char* name;
        const char* jobName;
        // Whether the settings name UTF-8 as their character set; this decides if the job name is
        // cut.
        bool utf8;
        const char* password;
        std::int32_t jobType;
        std::int32_t layout;
        std::string expectedName;
        std::int32_t expectedType;
        std::int32_t pagesPerSheet;
    };
    // Without UTF-8 the name is cut to 32 characters: three full runs of the ten digits and then
    // "01". Under UTF-8 all 40 stay.
    const std::string forty = "0123456789012345678901234567890123456789";
    const std::vector<Case> cases = {
        {"40 characters are cut to 32", forty.c_str(), false, nullptr, 7890, 7244, forty.substr(0, 32), 7890, 9},
        {"under UTF-8 they stay whole", forty.c_str(), true, nullptr, 7890, 7240, forty, 7890, 1},
        {"a password override makes a secure print", "job", false, "1234", 7890, 7242, "job", 7891, 4},
        {"an unknown layout is one page a sheet", "job", false, nullptr, 7890, 9999, "job", 7890, 1},
    };
    // The layouts run through as 7240 for one page per sheet, 7242 for four and 7244 for nine. The
    // unknown 9999 counts as one page, so a strange setting cannot lead to a wrong page grouping.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AttributeBytesIndexedList list;
        SetOption(list, XpsIds::kJobType, c.jobType);
        SetOption(list, XpsIds::kPageLayout, c.layout);
        SetString(list, XpsIds::kJobNameOverride, c.jobName);
        // When the flag is off, the charset attribute is absent, not set to another value. Absence
        // is therefore enough for the name to be cut.
        if (c.utf8) {
            SetOption(list, XpsIds::kAttributesCharset, XpsIds::kUtf8Charset);
        }
        if (c.password != nullptr) {
            // The password alone turns the job type 7890 into 7891. The settings still say 7890.
            SetString(list, XpsIds::kJobPasswordOverride, c.password);
        }
        MakeDevmode(list);
        XPSInsertionCode code(nullptr);
        // The family is set on the product before the load, and the check further down expects to
        // find it in the code object. It reaches it through the product override.
        m_product.SetControllerFamily(XpsIds::kFamilyHalcyon);
        code.m_pProductOverride = &m_product;
        PdlInsertionList insertions;
        code.LoadJobSettings(m_printer, m_pdev, *m_settings, *m_manager, insertions, CXString("bob"), nullptr);
        EXPECT_EQ(code.m_jobName.ToUtf8(), c.expectedName);
        EXPECT_EQ(code.m_jobType, c.expectedType);
        EXPECT_EQ(insertions.GetPagesPerSheet(), c.pagesPerSheet);
        // The user name comes from the argument of the call, not from the settings.
        EXPECT_EQ(code.m_userName.ToUtf8(), "bob");
        EXPECT_EQ(code.m_controllerFamily, XpsIds::kFamilyHalcyon);
        EXPECT_FALSE(code.m_bJobAttributeModel);
    }
}

// ScrambleHeaderPassword needs no printer or settings, so these helper tests run without the
// fixture. A password is either scrambled whole or refused whole, and a refusal leaves the output
// empty.
TEST(XpsInsertionCodeHelpersTest, AHeaderPasswordIsTheScrambledOneOrNoneAtAll)
{
    struct Case {
        // Held as UTF-16 units, because the mixing works on single units and some cases need a
        // particular one.
        std::u16string password;
        bool accepted;
    };
    // The eleven characters of the second case go past the ten of the pattern, so the last one is
    // mixed with the first pattern character again. An empty password is refused, as is one with a
    // character that turns into a zero, a control character or a double quote.
    const std::vector<Case> cases = {
        {u"1234", true},  {u"12345678901", true}, {u"", false},
        // Letters of both cases and every other printable ASCII character.
        {u"ab12", true},  {u"F123", true}, {u"d123", true}, {u"Zz09 !\"#~", true},
        {std::u16string{JobHeaderEncoders::kPatternB[0]} + u"123", false},  // its pattern letter: a zero character
        {u"\u0416123", false},   // mixes into a double quote first
        {u"1\u043E23", false},   // mixes into a control character
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CXString(c.password).ToUtf8());
        CXString scrambled;
        // A fatal check, because the undoing below makes sense only when the answer was the
        // expected one.
        ASSERT_EQ(XPSInsertionCode::ScrambleHeaderPassword(CXString(c.password), scrambled), c.accepted);
        if (!c.accepted) {
            // Nothing of a refused password may be left in the output, not even the characters
            // that were mixed before the bad one.
            EXPECT_TRUE(scrambled.IsEmpty());
            continue;
        }
        // The device undoes the mixing with the same pattern.
        std::u16string undone;
        for (int i = 0; i < scrambled.GetLength(); ++i) {
            // XOR with the same value twice gives back the first value, so mixing again with the
            // pattern undoes the scrambling. The index modulo 10 repeats the pattern for longer
            // passwords, and the cast is needed because XOR yields an int.
            undone += static_cast<char16_t>(scrambled.GetAt(i) ^ JobHeaderEncoders::kPatternB[i % 10]);
        }
        EXPECT_EQ(undone, c.password);
    }
}

// These texts go into the PostScript stream as they are, so the line ends, the tab and the braces
// are compared exactly.
TEST(XpsInsertionCodeHelpersTest, TheWrappersAndTheTextHelpersKeepTheirLayouts)
{
    // The feature code is placed between featurebegin and featurecleanup, with the DSC comments
    // around it. The code stands on a line of its own after a tab.
    EXPECT_EQ(XPSInsertionCode::WrapInBeginFeature(CXString("PageSize"), CXString("A4"), CXString("code")).ToUtf8(),
              "\nfeaturebegin{\n%%BeginFeature: *PageSize A4\n\tcode\n%%EndFeature\n}featurecleanup\n");
    // The value appears twice: in the comment after the name, and in front of the command, since
    // PostScript takes its operands before the operator.
    EXPECT_EQ(XPSInsertionCode::WrapInBeginNonPPDFeature(CXString("Copies"), CXString("2"), CXString("SetCopies"))
                  .ToUtf8(),
              "\nfeaturebegin{\n%%BeginNonPPDFeature: *Copies 2\n2 SetCopies\n%%EndNonPPDFeature\n}featurecleanup\n");
    struct HexCase {
        std::u16string text;
        const char* hex;
    };
    // Each character gives its own hexadecimal number in small letters, without a common width:
    // the line feed becomes 0a, U+00E9 becomes e9 and U+20AC becomes 20ac. The last text is
    // therefore e920ac, six digits for two characters.
    for (const HexCase& c : std::vector<HexCase>{{u"", ""}, {u"A\n", "410a"}, {u"\u00e9\u20ac", "e920ac"}}) {
        EXPECT_EQ(ToHexString(CXString(c.text)).ToUtf8(), c.hex);
    }
    PdlInsertion item;
    // A marker value that differs from the 5 passed below, so an untouched item can be told from
    // one that was filled.
    item.m_key = 99;
    EXPECT_FALSE(StringToAnsiByteBuffer(item, 5, CXString(), 16, 3, 0));
    EXPECT_EQ(item.m_key, 99) << "an empty text leaves the item as it was";
    // Leftovers of an earlier use are put into the item on purpose. Filling it must clear both, or
    // a reused item would count as already written.
    item.m_bEmitted = true;
    item.m_lastPage = 4;
    ASSERT_TRUE(StringToAnsiByteBuffer(item, 5, CXString("x y"), 16, 3, 0));
    EXPECT_EQ(item.m_key, 5);
    // Three bytes for three characters: the terminating zero is not part of the data, which would
    // otherwise end up in the stream.
    EXPECT_EQ(item.m_data.GetSize(), 3u);
    EXPECT_FALSE(item.m_bEmitted);
    EXPECT_EQ(item.m_lastPage, 0u);
}

// Turning a page by 180 degrees moves its centre to the origin, mirrors both axes and moves back.
// On N-up sheets that would clash with the layout's own placement, so the N-up procedure is
// redefined instead.
TEST(XpsInsertionCodeHelpersTest, TheRotationCommandsHalveThePageAndLeaveNupToItsOwnRedefinition)
{
    struct Case {
        const char* name;
        std::int32_t layout;
        double width;
        double length;
        bool rotate;
        // The index at which the text is expected: 101 for one page per sheet, 17 for the N-up
        // redefinition.
        std::int32_t index;
        std::string text;
    };
    // For Letter, half of 612 by 792 is 306 by 396. The corner 0 0 is first moved to -306 -396,
    // then mirrored to 306 396 and then moved to 612 792, the opposite corner. A width of 595
    // gives 297, because the half point is dropped. The 1-up case that is not turned still sets
    // its flag to false, while 4-up adds nothing at all.
    const std::vector<Case> cases = {
        {"letter turned", 7240, 612, 792, true, 101,
         "\n%TvkRotate180 (ON)\nuserdict begin /TvkRotate180 true def end\n306 396 translate -1 -1 scale -306 -396 "
         "translate\n"},
        {"an odd width halves toward zero", 7240, 595, 842, true, 101,
         "\n%TvkRotate180 (ON)\nuserdict begin /TvkRotate180 true def end\n297 421 translate -1 -1 scale -297 -421 "
         "translate\n"},
        {"not turned", 7240, 612, 792, false, 101,
         "\n%%TvkRotate180 (OFF)\nuserdict begin /TvkRotate180 false def end\n"},
        {"4-up turned redefines the N-up procedure only", 7242, 612, 792, true, 17,
         "\n%TvkRotatedNup\n/definenup{6 -1 roll 180 add 6 +1 roll /LH/nupshowpage ld nupv astore !/pgx_nup 0 "
         "store/pgy_nup 0 store}def\n"},
        {"4-up not turned adds nothing", 7242, 612, 792, false, 17, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A reader that just holds a list in memory. It gives the call its page layout without a
        // printer, a driver or a DEVMODE.
        struct Reader : AttributeBytesReader {
            AttributeBytesIndexedList list;
            const AttributeBytesIndexedList& GetAttributeBytesIndexedListRef() const override { return list; }
            AttributeBytesIndexedList& GetAttributeBytesIndexedListRef() override { return list; }
            void Dump() const override {}
        } reader;
        SetOption(reader.list, XpsIds::kPageLayout, c.layout);
        XPSInsertionCode code(nullptr);
        PdlInsertionList list;
        list.SetState(PdlInsertionList::kStateBuilding);
        // A working item that the call fills for its insertions; the result is read from the list,
        // not from here.
        PdlInsertion item;
        code.AddRotate180Commands(reader, item, list, c.width, c.length, c.rotate);
        list.FinishBuild();
        std::string text;
        PdlInsertion out;
        // The same loop as Written of the fixture, which a test without the fixture cannot reach.
        while (list.GetNextItem(c.index, out, 1)) {
            text.append(reinterpret_cast<const char*>(out.m_data.GetData()), out.m_data.GetSize());
        }
        EXPECT_EQ(text, c.text);
    }
}

// When the driver makes the copies itself, the device must print each sheet once, or the copies
// would multiply. The count the user asked for is still needed for the job, so it is kept apart.
TEST_F(XpsInsertionCodeTest, CopiesTakenOverByTheDriverAreOneForTheDeviceAndTheSavedCountForTheJob)
{
    MakeDevmode(AttributeBytesIndexedList(), 5);
    XPSInsertionCode code(nullptr);
    EXPECT_EQ(code.GetDeviceCopyCount(m_pdev, *m_manager), 5);
    EXPECT_EQ(code.GetJobCopyCount(m_pdev, *m_manager), 5);
    m_pdev.m_bDriverCollation = true;
    // Seven differs from the five of the DEVMODE, so the check shows that the job count now comes
    // from the saved value.
    m_pdev.m_driverCollation.copies = 7;
    EXPECT_EQ(code.GetDeviceCopyCount(m_pdev, *m_manager), 1);
    EXPECT_EQ(code.GetJobCopyCount(m_pdev, *m_manager), 7);
    // The driver has already put the sheets in order, so the device is told not to collate.
    EXPECT_EQ(code.GetDeviceCollation(m_pdev, *m_manager), XpsIds::kUncollated);
}

// Three sources are asked in a fixed order and the first that has a password wins. The values
// differ in every case, so the result shows which source was used.
TEST_F(XpsInsertionCodeTest, TheJobPasswordComesFromTheOverrideTheJobDataOrTheBackup)
{
    struct Case {
        const char* name;
        const char* override;
        // String item 30 of the device object's job data; null leaves it unset.
        const char* item30;
        const char* backup;
        // Matters for the backup alone, which is taken just for a secure print.
        std::int32_t jobType;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"the override first", "1111", "2222", "3333", XpsIds::kSecurePrint, "1111"},
        {"then the job data", nullptr, "2222", "3333", XpsIds::kSecurePrint, "2222"},
        {"then the backup of a secure print", nullptr, nullptr, "3333", XpsIds::kSecurePrint, "3333"},
        {"no backup for another job type", nullptr, nullptr, "3333", XpsIds::kNormalPrint, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AttributeBytesIndexedList list;
        if (c.override != nullptr) {
            SetString(list, XpsIds::kJobPasswordOverride, c.override);
        }
        if (c.backup != nullptr) {
            SetString(list, XpsIds::kJobPasswordBackup, c.backup);
        }
        MakeDevmode(list);
        // A local object for each case, since an item 30 left over from an earlier case would hide
        // the backup.
        XOemPdevPs pdev;
        if (c.item30 != nullptr) {
            pdev.SetString(30, CXString(c.item30));
        }
        XPSInsertionCode code(nullptr);
        code.m_jobType = c.jobType;
        CXString password;
        // The return value says whether a password was found. When none is, the output has to be
        // empty as well.
        EXPECT_EQ(code.GetJobPasswordOverride(pdev, *m_settings, password), !c.expected.empty());
        EXPECT_EQ(password.ToUtf8(), c.expected);
    }
}

// The media settings a job starts with and what the device's cache answers.
struct MediaCase {
    const char* name;
    // Decides whether the device is asked for the media of a tray at all.
    std::int32_t family;
    std::int32_t tray;                      // input-tray of the top-level media-col (a fax job's tray)
    std::int32_t mediaType;                 // 0: absent
    std::int32_t mediaColor;                // 0: absent
    // A setting that is missing from the map is answered with no value, as if the cache did not
    // know it.
    std::map<std::int32_t, std::int32_t> device;  // setting number to answer
    std::int32_t expectedType;
    std::int32_t expectedColor;
    std::int32_t expectedTray;
    bool trayMediaKnown;
    // Whether the call changed the persisted settings in the DEVMODE, and not just the members of
    // the code.
    bool writtenBack;
    // The setting numbers asked for, in order: 8 is the media type of the tray, 9 its colour and
    // 10 the tray itself. The comparison is exact, so an extra or a repeated question fails the
    // case.
    std::vector<std::int32_t> asked;
};

// The cases follow one decision: a tray named like a media type sets the type and asks setting 10
// for the real tray, and another tray may have its type and colour replaced by settings 8 and 9.
// An automatic tray asks nothing.
TEST_F(XpsInsertionCodeTest, TheTrayMediaTypeAndColourAreReconciledWithTheDevice)
{
    // The value the members take when the settings name no media type or colour.
    const std::int32_t none = XpsIds::kUnspecified;
    const std::int32_t stationery = 6800;
    const std::int32_t transparency = 6801;
    const std::int32_t white = 6751;
    const std::int32_t top = 7147;
    // A tray of the device named like a media type.
    const std::int32_t transparencyTray =
        ValueId::GetValueIdForStringValue(FeatureId(static_cast<DataModelIds::tagFeatureEnum>(XpsIds::kInputTray)),
                                          CXString("transparency"))
            .GetValueEnum();
    // In the second case the job asks for transparency while the device reports stationery in the
    // tray; the device wins and the settings are written back. In the third, 11293 and 20000 are
    // no known values, so type and colour fall back instead of taking the raw numbers. Without a
    // media type in the job, as in the first case, the device is asked but its answers are not
    // used.
    const std::vector<MediaCase> cases = {
        {"an unspecified media type stays so whatever the device reports", XpsIds::kFamilyHalcyon, top, 0, 0,
         {{8, stationery}, {9, white}}, none, none, top, false, false, {8, 9}},
        {"the device's media type of the tray replaces the job's", XpsIds::kFamilyHalcyon, top, transparency, white,
         {{8, stationery}, {9, 6752}}, stationery, 6752, top, false, true, {8, 9}},
        {"an answer outside the values reads as unspecified and system-default", XpsIds::kFamilyHalcyon, top,
         transparency, white, {{8, 11293}, {9, 20000}}, none, XpsIds::kMediaColorSystemDefault, top, false, true,
         {8, 9}},
        {"the tamarack family never asks the device", XpsIds::kFamilyTamarack, top, transparency, white,
         {{8, stationery}}, transparency, white, top, false, false, {}},
        {"a tray named like a media type sets it and takes the device's tray", XpsIds::kFamilyTamarack,
         transparencyTray, stationery, 0, {{10, top}}, transparency, none, top, true, true, {10}},
        {"an unspecified tray answer reads as automatic", XpsIds::kFamilyHalcyon, transparencyTray, transparency, 0,
         {{10, none}}, transparency, none, XpsIds::kAutomaticTray, true, true, {10}},
        {"an automatic tray asks nothing", XpsIds::kFamilyHalcyon, XpsIds::kAutomaticTray, transparency, 0,
         {{8, stationery}}, transparency, none, XpsIds::kAutomaticTray, false, false, {}},
    };
    for (const MediaCase& c : cases) {
        SCOPED_TRACE(c.name);
        AttributeBytesIndexedList list;
        // For a fax job, the tray is read from the top-level media collection filled here.
        SetOption(list, XpsIds::kJobType, XpsIds::kFax);
        AttributeBytesIndexedList media;
        SetOption(media, XpsIds::kInputTray, c.tray);
        if (c.mediaColor != 0) {
            SetOption(media, XpsIds::kMediaColor, c.mediaColor);
        }
        list.SetAttributeBytes(Id(XpsIds::kMediaCol), Collection(media));
        if (c.mediaType != 0) {
            // The media type lives in another place than the tray: in the media collection inside
            // the effective collection. The check of the written settings at the end looks for
            // each in its own place.
            AttributeBytesIndexedList typeMedia;
            SetOption(typeMedia, XpsIds::kMediaType, c.mediaType);
            AttributeBytesIndexedList effective;
            effective.SetAttributeBytes(Id(XpsIds::kMediaCol), Collection(typeMedia));
            list.SetAttributeBytes(Id(XpsIds::kEffectiveCol), Collection(effective));
        }
        MakeDevmode(list);
        // A copy of the bytes, not a reference, because the call may replace the persisted
        // settings and the old ones are needed for comparison.
        const ByteBuffer before = *m_settings->GetBytesValue(XDevmode::kEntryPersistedSettings);
        ApplicationFeatureServices services(nullptr, nullptr, m_settings->GetDevmode(), m_printer, nullptr);
        XPSInsertionCode code(nullptr);
        code.m_controllerFamily = c.family;
        // The code gets a plain pointer, so the services object is declared before it and outlives
        // it.
        code.m_pServices = &services;
        std::vector<std::int32_t> asked;
        // Stands in for the device's cache: it notes each question, then answers from the map of
        // the case.
        code.SetCachedDeviceSettingSource([&](HANDLE, std::int32_t setting) -> std::optional<std::int32_t> {
            asked.push_back(setting);
            const auto answer = c.device.find(setting);
            return answer != c.device.end() ? std::optional<std::int32_t>(answer->second) : std::nullopt;
        });
        XOemPdevPs pdev;
        code.ReconcileMediaSettings(m_printer, pdev, *m_settings, *m_manager);
        EXPECT_EQ(code.m_mediaType, c.expectedType);
        EXPECT_EQ(code.m_mediaColor, c.expectedColor);
        EXPECT_EQ(code.m_inputTray, c.expectedTray);
        EXPECT_EQ(code.m_bTrayMediaKnown, c.trayMediaKnown);
        EXPECT_EQ(asked, c.asked);
        // The result is also handed to the device object, where it has to match the members of the
        // code.
        EXPECT_EQ(pdev.m_mediaType, c.expectedType);
        EXPECT_EQ(pdev.m_inputTray, c.expectedTray);
        const ByteBuffer after = *m_settings->GetBytesValue(XDevmode::kEntryPersistedSettings);
        // The sizes are compared first. std::equal with three iterators reads as many bytes from
        // the old buffer as the new one has, so a longer new state would run past the end of the
        // old one.
        EXPECT_EQ(!(after.GetSize() == before.GetSize() &&
                    std::equal(after.GetData(), after.GetData() + after.GetSize(), before.GetData())),
                  c.writtenBack);
        if (c.writtenBack) {
            // The settings read back hold what was settled.
            XDevmode reread(m_settings->GetDevmode());
            // The check reads through a second XDevmode made from the same DEVMODE, so it sees
            // what was stored and not a list still held by m_settings.
            const auto effective = reread.GetCollectionFromAttributeBytes(Id(XpsIds::kEffectiveCol));
            const auto top = reread.GetCollectionFromAttributeBytes(Id(XpsIds::kMediaCol));
            ASSERT_NE(top, nullptr);
            // The type is checked just where the call changed it. In the last tray case the type
            // was the right one from the start and only the tray was settled.
            if (c.expectedType != c.mediaType) {
                ASSERT_NE(effective, nullptr);
                EXPECT_EQ(effective->GetCollection(Id(XpsIds::kMediaCol))->GetOptionValue(Id(XpsIds::kMediaType)),
                          c.expectedType);
            }
            EXPECT_EQ(top->GetOptionValue(Id(XpsIds::kInputTray)), c.expectedTray);
        }
    }
}

// From page 2 on, the paper of the DEVMODE is compared with the paper the device object still has
// from before. If they differ, the envelope type no longer fits the page and becomes unspecified.
TEST_F(XpsInsertionCodeTest, AnEnvelopeJobLosesItsMediaTypeFromThePageThatLeavesTheEnvelope)
{
    struct Case {
        const char* name;
        std::uint32_t page;
        // The paper number kept in the device object. The DEVMODE below has 9, which is A4 in
        // Windows, so 20, the #10 envelope, means the paper has changed and 9 means it has not.
        std::int32_t pdevPaper;
        std::int32_t expectedType;
    };
    const std::vector<Case> cases = {
        {"page 1 is never checked", 1, 20, XpsIds::kEnvelope},
        {"page 2 on the envelope's paper", 2, 9, XpsIds::kEnvelope},
        {"page 2 on A4 after an envelope", 2, 20, XpsIds::kUnspecified},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AttributeBytesIndexedList typeMedia;
        SetOption(typeMedia, XpsIds::kMediaType, XpsIds::kEnvelope);
        AttributeBytesIndexedList effective;
        effective.SetAttributeBytes(Id(XpsIds::kMediaCol), Collection(typeMedia));
        AttributeBytesIndexedList list;
        list.SetAttributeBytes(Id(XpsIds::kEffectiveCol), Collection(effective));
        MakeDevmode(list);
        DEVMODEW* dm = m_settings->GetDevmode();
        // With the length and width bits cleared, the paper number alone names the paper; a custom
        // size left in the DEVMODE could otherwise count instead.
        dm->dmFields = (dm->dmFields & ~(DM_PAPERLENGTH | DM_PAPERWIDTH)) | DM_PAPERSIZE;
        dm->dmPaperSize = 9;
        XPSInsertionCode code(nullptr);
        XOemPdevPs pdev;
        // Pages count from 1. The first case has the same change of paper as the third and keeps
        // its type, which shows that the first page is exempt.
        pdev.m_jobPageCount = c.page;
        pdev.m_pagePaper.msPaperSize = c.pdevPaper;
        code.ReconcileMediaSettings(m_printer, pdev, *m_settings, *m_manager);
        EXPECT_EQ(code.m_mediaType, c.expectedType);
    }
}

// The DEVMODE has limited room for the settings, so a larger state is not stored. The test first
// measures a state without padding, then pads it to exactly 5400 bytes and tries one byte more.
TEST_F(XpsInsertionCodeTest, SettingsAreWrittenBackOnlyWhileTheirStateTakesAtMost5400Bytes)
{
    // The state of the settings once the device's media type is in, for a
    // padding blob of the given size.
    const auto settle = [&](std::size_t padding, std::size_t* stateSize) {
        AttributeBytesIndexedList typeMedia;
        SetOption(typeMedia, XpsIds::kMediaType, 6801);
        AttributeBytesIndexedList effective;
        effective.SetAttributeBytes(Id(XpsIds::kMediaCol), Collection(typeMedia));
        AttributeBytesIndexedList media;
        SetOption(media, XpsIds::kInputTray, 7147);
        AttributeBytesIndexedList list;
        SetOption(list, XpsIds::kJobType, XpsIds::kFax);
        list.SetAttributeBytes(Id(XpsIds::kEffectiveCol), Collection(effective));
        list.SetAttributeBytes(Id(XpsIds::kMediaCol), Collection(media));
        // The blob under this id does nothing but take up room, so the size can be set to the
        // byte.
        list.SetAttributeBytes(Id(1200), AttributeBytesDataBlobValue(ByteBuffer(padding), true));
        MakeDevmode(list);
        const ByteBuffer before = *m_settings->GetBytesValue(XDevmode::kEntryPersistedSettings);
        ApplicationFeatureServices services(nullptr, nullptr, m_settings->GetDevmode(), m_printer, nullptr);
        XPSInsertionCode code(nullptr);
        code.m_controllerFamily = XpsIds::kFamilyHalcyon;
        code.m_pServices = &services;
        // Only setting 8 is answered. It turns the job's type 6801 into 6800, so there is a change
        // to store in every run.
        code.SetCachedDeviceSettingSource([](HANDLE, std::int32_t setting) -> std::optional<std::int32_t> {
            return setting == 8 ? std::optional<std::int32_t>(6800) : std::nullopt;
        });
        XOemPdevPs pdev;
        code.ReconcileMediaSettings(m_printer, pdev, *m_settings, *m_manager);
        // The size limit concerns the storing alone: the code uses the device's type even when the
        // settings are too large to be written back.
        EXPECT_EQ(code.m_mediaType, 6800) << "this job takes the device's media type either way";
        // What the changed settings serialise to.
        AttributeBytesIndexedList changed = list;
        // The expected state is built by hand from the original list with the new media type, then
        // serialised in the same namespace. This gives its size even when the call did not store
        // it.
        AttributeBytesIndexedList settled;
        SetOption(settled, XpsIds::kMediaType, 6800);
        AttributeBytesIndexedList settledEffective;
        settledEffective.SetAttributeBytes(Id(XpsIds::kMediaCol), Collection(settled));
        // Setting the attribute again replaces the old effective collection, so the type 6801 is
        // not counted beside the new one.
        changed.SetAttributeBytes(Id(XpsIds::kEffectiveCol), Collection(settledEffective));
        AttributeBytesRawList raw;
        raw.ImportFromIndexedList(changed);
        AttributeBytesNameSpaces spaces;
        spaces.SetNameSpaceAttributes(PersistentAttributes::GetDataModelDocPropNameSpaceId(), raw);
        *stateSize = PersistentAttributes(spaces).GetPersistentAttributesState().GetSize();
        const ByteBuffer after = *m_settings->GetBytesValue(XDevmode::kEntryPersistedSettings);
        // True when the bytes in the DEVMODE changed, that is, when the settings were written
        // back.
        return !(after.GetSize() == before.GetSize() &&
                 std::equal(after.GetData(), after.GetData() + after.GetSize(), before.GetData()));
    };
    // Find the padding whose settled state is 5400 bytes.
    std::size_t size = 0;
    settle(0, &size);
    // Guards the subtraction below: the sizes are unsigned, and a base above the limit would wrap
    // round to a huge padding.
    ASSERT_LT(size, 5400u);
    // If the state took 400 bytes without padding, for example, 5000 bytes of padding would be
    // needed.
    const std::size_t padding = 5400 - size;
    settle(padding, &size);
    // Confirms that a byte of padding adds exactly one byte to the state. Without that, the two
    // checks that follow would not sit on the limit.
    ASSERT_EQ(size, 5400u) << "the blob's size field grows with it";
    // The limit itself is still allowed: 5400 bytes are stored and 5401 are not.
    EXPECT_TRUE(settle(padding, &size));
    EXPECT_FALSE(settle(padding + 1, &size));
    EXPECT_EQ(size, 5401u);
}

// The core driver's stream service, as the fit-to-page set-up writes into it.
class CapturingDriverHelper final : public IPrintOemDriverPS {
public:
    // COM asks that the output pointer be set to null when an interface is not offered.
    HRESULT QueryInterface(REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // The helper lives on the stack of a test, so the counts are fixed and Release never deletes
    // it.
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    HRESULT DrvWriteSpoolBuf(PDEVOBJ, PVOID buffer, DWORD size, DWORD* written) override
    {
        // Appends, so text written in several calls is compared as one. The full size is then
        // reported as written, which tells the caller that nothing is left to send.
        m_written.append(static_cast<const char*>(buffer), size);
        *written = size;
        return S_OK;
    }
    std::string m_written;
};

// The line written calls the set-up procedure with the output size, the scale and the anchor. The
// cases vary one of these at a time and compare the whole line.
TEST_F(XpsInsertionCodeTest, TheFitToPageSetUpNamesTheOutputSizeTheScaleAndTheAnchor)
{
    struct Case {
        const char* name;
        std::int32_t fit;          // job-data item 18; -1 absent
        std::int32_t mode;         // tkdv-fit-force-to-page; 0 absent
        std::int32_t scale;        // tkdv-scaling-fit-to; -1 absent
        std::int32_t anchor;       // tkdv-anchor-point; 0 absent
        std::int16_t orientation;  // dmOrientation
        bool a4;                   // the effective media size
        std::string expected;
    };
    // In PostScript, where pushes the dictionary that holds the name, and true, or just false. The
    // if takes the boolean and pop drops the dictionary, so the arguments reach the procedure
    // clean, and a stream without the procedures skips the call.
    const std::string head = "%%TVKFitToPageInit\r\n/TvkNgFtpInit where {pop ";
    const std::string tail = " TvkNgFtpInit} if\r\n";
    // A4 is 210000 by 297000 micrometres, which gives 595 by 842 points after rounding; without a
    // media size both are -1. Mode 7262 passes the scale, or -1 if there is none, while 7261
    // passes 100 although the settings say 80. The last number is the anchor: with none set it is
    // 1 in portrait and 7 in landscape.
    const std::vector<Case> cases = {
        {"no fit-to-page flag writes nothing", -1, 7262, 80, 0, 1, true, ""},
        {"a flag other than 1 writes nothing", 2, 7262, 80, 0, 1, true, ""},
        {"manual scale without a scale passes -1", 1, 7262, -1, 0, 1, true,
         head + "595 842 0 0 0 0 0 false false false -1 1" + tail},
        {"manual scale passes its scale", 1, 7262, 80, 7467, 1, true,
         head + "595 842 0 0 0 0 0 false false false 80 5" + tail},
        {"no scale passes 100", 1, 7261, 80, 7460, 1, false, head + "-1 -1 0 0 0 0 0 false false false 100 1" + tail},
        {"the right anchor in landscape is 2", 1, 0, -1, 7464, 2, true,
         head + "595 842 0 0 0 0 0 false false false -1 2" + tail},
        {"the top-left anchor in landscape is 7", 1, 0, -1, 0, 2, true,
         head + "595 842 0 0 0 0 0 false false false -1 7" + tail},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AttributeBytesIndexedList list;
        if (c.mode != 0) {
            SetOption(list, XpsIds::kFitForceToPage, c.mode);
        }
        // Absence is -1 here, not 0 as in the other fields, so a scale of 0 would be written as a
        // real value.
        if (c.scale >= 0) {
            list.SetAttributeBytes(Id(XpsIds::kScalingFitTo), AttributeBytesIntegerValue(c.scale, true));
        }
        if (c.anchor != 0) {
            SetOption(list, XpsIds::kAnchorPoint, c.anchor);
        }
        if (c.a4) {
            AttributeBytesIndexedList size;
            size.SetAttributeBytes(Id(XpsIds::kXDimension),
                                   AttributeBytesDimensionValue(Dimension(210000, DU_MICROMETRES), true));
            size.SetAttributeBytes(Id(XpsIds::kYDimension),
                                   AttributeBytesDimensionValue(Dimension(297000, DU_MICROMETRES), true));
            AttributeBytesIndexedList media;
            media.SetAttributeBytes(Id(XpsIds::kMediaSize), Collection(size));
            AttributeBytesIndexedList effective;
            effective.SetAttributeBytes(Id(XpsIds::kMediaCol), Collection(media));
            list.SetAttributeBytes(Id(XpsIds::kEffectiveCol), Collection(effective));
        }
        MakeDevmode(list);
        DEVMODEW* dm = m_settings->GetDevmode();
        dm->dmOrientation = c.orientation;
        dm->dmFields |= DM_ORIENTATION;
        // MakeDevmode made its manager before the orientation was changed, so a new one is made
        // from the final DEVMODE.
        m_manager = CreateMsFeatureManager(m_printer, *m_settings, nullptr);
        XOemPdevPs pdev;
        // With -1 the item is never set, which is different from being set to another value. Both
        // must write nothing.
        if (c.fit >= 0) {
            pdev.SetLong(18, static_cast<std::uint32_t>(c.fit));
        }
        DEVOBJ devobj{};
        // The call gets just the fields it is meant to work from: the device object, the printer
        // and the public DEVMODE.
        devobj.dwSize = sizeof devobj;
        devobj.pdevOEM = &pdev;
        devobj.hPrinter = m_printer;
        devobj.pPublicDM = dm;
        CapturingDriverHelper helper;
        WriteFitToPageInit(&helper, &devobj, pdev, *m_manager);
        EXPECT_EQ(helper.m_written, c.expected);
    }
}

// The output and document sizes against the device's cached paper list
// (Letter, Legal, A3, A4, A5, B5, A6 and the #10 envelope, as the
// device-like printer's data model stores it): a size of the list is named
// by its record, one outside it is flagged, and a printer without a list
// flags neither; fit to page then passes the output flag on.
TEST_F(XpsInsertionCodeTest, TheDevicesPaperListDecidesWhichSizesAreNotInIt)
{
    // A second printer beside that of the fixture, so that the paper list built below belongs to
    // this one alone.
    Printer listed(CXString("Tavik Paper List"));
    listed.SetCurrentPrinterIPOrHost(CXString("192.0.2.46"));
    const HANDLE withList = listed.GetPrinterHandle(false);
    {
        // The builder lives in this block and is gone before the cases run. They find the paper
        // list through the printer's handle, not through this object.
        MSDeviceCapabilities builder;
        builder.Initialize(withList, nullptr, false, 1, 0, 0);
        ApplicationFeatureServices services(nullptr, &devicelikemodel::NoProductStrings(), nullptr, withList, &builder);
        devcapsdevicemodel::DevcapsModel model({&builder}, services);
        // Called after the model has been built on the builder, since it ends the initialisation
        // that Initialize began.
        builder.FinishInitialization();
    }
    struct Case {
        const char* what;
        HANDLE printer;
        std::int32_t output;  // tkdv-media-size-option of the effective media
        double width;         // its size in micrometres
        double length;
        bool outputNotInList;
        bool documentNotInList;
        std::string fitArguments;
    };
    // Ledger is 279400 by 431800 micrometres, 11 by 17 inches, and so 792 by 1224 points. It is
    // missing from the printer's list, so its flag is 1. The same size on the printer without a
    // list gives 0: an unknown list is no proof that a size is missing.
    const std::vector<Case> cases = {
        {"A4 onto A4", withList, 6436, 210000, 297000, false, false, "595 842 0"},
        {"A4 onto ledger", withList, 6431, 279400, 431800, true, false, "792 1224 1"},
        {"no paper list", m_printer, 6431, 279400, 431800, false, false, "792 1224 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AttributeBytesIndexedList size;
        size.SetAttributeBytes(Id(XpsIds::kXDimension), AttributeBytesDimensionValue(Dimension(c.width, DU_MICROMETRES), true));
        size.SetAttributeBytes(Id(XpsIds::kYDimension), AttributeBytesDimensionValue(Dimension(c.length, DU_MICROMETRES), true));
        AttributeBytesIndexedList media;
        media.SetAttributeBytes(Id(XpsIds::kMediaSize), Collection(size));
        SetOption(media, 168, c.output);
        AttributeBytesIndexedList effective;
        effective.SetAttributeBytes(Id(XpsIds::kMediaCol), Collection(media));
        AttributeBytesIndexedList list;
        list.SetAttributeBytes(Id(XpsIds::kEffectiveCol), Collection(effective));
        SetOption(list, XpsIds::kFitForceToPage, 7260);
        MakeDevmode(list);
        DEVMODEW* dm = m_settings->GetDevmode();
        // The document is A4 in every case, which is in the list, so its flag stays false while
        // the output size varies. The DEVMODE counts the sides in tenths of a millimetre.
        dm->dmPaperSize = 9;
        dm->dmPaperWidth = 2100;
        dm->dmPaperLength = 2970;
        // Only the paper number is marked as set; the width and length above are present but not
        // declared.
        dm->dmFields = (dm->dmFields | DM_PAPERSIZE) & ~(DM_PAPERWIDTH | DM_PAPERLENGTH);
        const XPSInsertionCode code(nullptr);
        const XPSInsertionCode::PageSizes sizes = code.GetOutputAndDocumentPageSizes(c.printer, *m_settings);
        EXPECT_EQ(sizes.outputNotInList, c.outputNotInList);
        EXPECT_EQ(sizes.documentNotInList, c.documentNotInList);
        // The record of the document paper can be named just where there is a list to find it in.
        if (c.printer == withList) {
            EXPECT_EQ(sizes.document.msPaperId, 9);
            EXPECT_EQ(sizes.document.pageSizeType, 25001);
        }
        XOemPdevPs pdev;
        pdev.SetLong(18, 1);
        DEVOBJ devobj{};
        devobj.dwSize = sizeof devobj;
        devobj.pdevOEM = &pdev;
        // The printer of the case goes in here, while the manager was made for the fixture's
        // printer. The flag in the output therefore follows the handle of the device object.
        devobj.hPrinter = c.printer;
        devobj.pPublicDM = dm;
        CapturingDriverHelper helper;
        WriteFitToPageInit(&helper, &devobj, pdev, *m_manager);
        // Looks for the part from the size to the flag alone; the scale and the anchor after it
        // belong to the test before.
        EXPECT_NE(helper.m_written.find("{pop " + c.fitArguments + " 0 0 0 0 false"), std::string::npos)
            << helper.m_written;
    }
}

// The end of an N-up job's document setup: the borders go off unless the
// page outlines are on; with outlines on, the N-up margin becomes the
// largest unprintable margin of the job's paper from the product's margin
// table (here 12, 14, 10 and 11 points round an A4 sheet), which
// Ghostscript reads back; a 1-up job and a driver of another language get
// nothing.
TEST_F(XpsInsertionCodeTest, TheEndOfAnNupSetupTurnsTheBordersOffOrWidensTheNupMargin)
{
    const std::string table = m_root + "/margins.ini";
    // The stream is a temporary, so the file is closed at the end of this statement and complete
    // before the table is read. In the first four numbers, 4233 micrometres are 12 points and 4939
    // are 14. The opposite sides are what remains: 210000 - 4233 - 202239 = 3528, or 10 points,
    // and 297000 - 4939 - 288180 = 3881, or 11 points.
    std::ofstream(table) << "[OTHER]\n210000x297000={202239 288180 4233 4939 288180 202239 4939 4233}\n";
    ProductData product;
    product.SetPath(kMarginTableFileKind, CXString::FromUtf8(table));
    const std::string bordersOff = "\r\n%TVK Disable Nup Borders\r\n/framenup false def\r\n";
    // Fixes the exact length, carriage returns included, so a change to the expected text does not
    // pass unnoticed.
    ASSERT_EQ(bordersOff.size(), 49u);
    // Builds the expected patch for a margin in whole points.
    const auto patch = [](int points) {
        return "\r\n%%TVK Nup Margin Patch\r\n/papermarg_nup " + std::to_string(points) + " def\r\n";
    };
    constexpr std::int32_t kPageLayout = 215;
    constexpr std::int32_t kOutlines = 217;
    constexpr std::int32_t kMargins = 311;
    struct Case {
        const char* what;
        std::int32_t layout;    // 0: absent
        std::int32_t outlines;  // 0: absent
        std::int32_t margins;   // 0: absent
        bool a4;                // else Letter, which the table does not know
        std::uint32_t driverKind;
        std::string expected;
    };
    // Outlines that are absent count as off, and margins that are absent count as standard. With
    // 14 as the largest of the four margins, those cases expect patch(14). A paper missing from
    // the table still gets the patch, with a margin of 0, and margins 8011 leave the stream
    // untouched.
    const Case cases[] = {
        {"1-up", 7240, 7611, 0, true, 0x200, ""},
        {"no page layout", 0, 7611, 0, true, 0x200, ""},
        {"4-up without outlines", 7242, 0, 0, true, 0x200, bordersOff},
        {"4-up with outlines off", 7242, 7611, 8010, true, 0x200, bordersOff},
        {"4-up with outlines and no margins", 7242, 7610, 8011, true, 0x200, ""},
        {"4-up with outlines and standard margins", 7242, 7610, 8010, true, 0x200, patch(14)},
        {"9-up with outlines, margins unset", 7244, 7610, 0, true, 0x200, patch(14)},
        {"a paper the table does not know", 7242, 7610, 8010, false, 0x200, patch(0)},
        {"a PCL driver", 7242, 7611, 0, true, 0x80, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AttributeBytesIndexedList list;
        if (c.layout != 0) {
            SetOption(list, kPageLayout, c.layout);
        }
        if (c.outlines != 0) {
            SetOption(list, kOutlines, c.outlines);
        }
        if (c.margins != 0) {
            SetOption(list, kMargins, c.margins);
        }
        MakeDevmode(list);
        DEVMODEW* dm = m_settings->GetDevmode();
        // 2100 by 2970 tenths of a millimetre are 210000 by 297000 micrometres, the key in the
        // table. Letter, 2159 by 2794, has no entry there.
        dm->dmPaperSize = c.a4 ? 9 : 1;
        dm->dmPaperWidth = c.a4 ? 2100 : 2159;
        dm->dmPaperLength = c.a4 ? 2970 : 2794;
        XOemPdevPs pdev;
        pdev.m_driverKinds = c.driverKind;
        DEVOBJ devobj{};
        devobj.dwSize = sizeof devobj;
        devobj.pdevOEM = &pdev;
        devobj.hPrinter = m_printer;
        devobj.pPublicDM = dm;
        CapturingDriverHelper helper;
        LayoutFeatureManager layout;
        // The product with the test's margin table is passed in directly, so the fixture's own
        // product plays no part.
        layout.Handle_PSINJECT_ENDSETUP(*m_settings, &devobj, &helper, &product);
        EXPECT_EQ(helper.m_written, c.expected);
        if (c.expected.find("papermarg_nup") != std::string::npos) {
            // Ghostscript reads the patch as the N-up procedures would.
            tavik::test::TemporaryFolder folder("tavik-nupmargin");
            const std::string job = folder.Path() + "/patch.ps";
            // Binary mode keeps the carriage returns as they were written. The added line makes
            // Ghostscript print the value of papermarg_nup, which shows that the patch defined it
            // as a number.
            std::ofstream(job, std::ios::binary) << "%!PS\n" << helper.m_written << "papermarg_nup =\n";
            const tavik::test::ToolResult shown = tavik::test::Ghostscript("-sDEVICE=nullpage " + job);
            EXPECT_EQ(shown.exitCode, 0) << shown.output;
            // The patch expected is either 14 or 0, and Ghostscript must print that same number
            // followed by a line end.
            EXPECT_EQ(shown.output, c.expected == patch(14) ? "14\n" : "0\n");
        }
    }
    // Without the device object or the driver's service: the null-argument
    // exception, nothing written.
    for (const bool withDevice : {false, true}) {
        MakeDevmode(AttributeBytesIndexedList());
        XOemPdevPs pdev;
        DEVOBJ devobj{};
        devobj.pdevOEM = &pdev;
        CapturingDriverHelper helper;
        LayoutFeatureManager layout;
        bool thrown = false;
        try {
            // Each round leaves out one of the two: the first has no device object, the second has
            // no helper. The test then knows that both pointers are checked, not just the first.
            layout.Handle_PSINJECT_ENDSETUP(*m_settings, withDevice ? &devobj : nullptr, withDevice ? nullptr : &helper,
                                            &product);
        } catch (const ExceptionInvalidArgumentNullPointer&) {
            thrown = true;
        }
        EXPECT_TRUE(thrown) << withDevice;
        // In the round without a device object the helper was there to be written to, so this
        // shows that the check comes before any output.
        EXPECT_TRUE(helper.m_written.empty());
    }
}

TEST(XpsInsertionCodeHelpersTest, TheFitToPageProceduresRunInGhostscript)
{
    // The procedure set, its set-up for a Letter page onto A4 at the centre,
    // and a page set up by it: Ghostscript renders the page without error.
    const std::string procset = RenPsFindPsProcResource(107);
    // Fatal, because without both procedures the Ghostscript run below would fail for a reason
    // that is harder to see.
    ASSERT_NE(procset.find("/TvkNgFtpInit"), std::string::npos);
    ASSERT_NE(procset.find("/TvkNgFtpPage"), std::string::npos);
    // An unknown resource number gives an empty string instead of an error.
    EXPECT_EQ(RenPsFindPsProcResource(999), "");
    tavik::test::TemporaryFolder folder("tavik-fitpage");
    const std::string job = folder.Path() + "/fit.ps";
    // The order matters: the procedures must be defined before the set-up, and the set-up must run
    // before the page procedure that uses its values. The page starts as Letter, the output is A4
    // at 595 by 842, and 5 is the anchor number that the settings test expects for 7467. The line
    // drawn across the Letter page gives the scaled page some content.
    std::ofstream(job, std::ios::binary)
        << "%!PS\n<</PageSize [612 792]>> setpagedevice\n" << procset
        << "595 842 0 0 0 0 0 false false false -1 5 TvkNgFtpInit\n"
           "<</PageSize [595 842]>> setpagedevice TvkNgFtpPage\n"
           "0 0 moveto 612 792 lineto stroke showpage\n";
    // One showpage, so one page. A PostScript error in the procedures would stop the job before
    // it.
    EXPECT_EQ(tavik::test::GhostscriptPageCount(job), 1);
}

}  // namespace xpsinsertioncode_test
