// The job-ticket devices' generator: the PJL job wrapper, the page-level
// media block in its combined and guarded forms, the per-sheet marker and
// the rotation; and the job's colour settings it reads.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "complugins/renps/tests/jobsettingsfixture.h"
#include "complugins/featureservices/msfeaturemanager.h"
#include "complugins/devmode/xdevmode.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "complugins/renps/injection/pdlinsertionlist.h"
#include "pscore/pscoredriver.h"
#include "pscore/pscoreprolog.h"
#include "spooler/printerhandle.h"
#include "tavik/ghostscript.h"
#include "tavik/temporaryfolder.h"
#include "tavik/testsupport.h"
#include "toolbelt/attributebytes.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/attributebyteslistvalue.h"
#include "toolbelt/attributebytesrawlist.h"
#include "toolbelt/attributebytesvalue.h"
#include "toolbelt/persistentattributes.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "toolbelt/productdata.h"
#include "complugins/renps/xoempdevps.h"
#include "complugins/renps/injection/xpsinsertioncode.h"

namespace xpsinsertioncodetkpt_test {

using namespace renpstest;

constexpr const char16_t* kPrinterName = u"Tavik PostScript Colour";

// What one job says to the generator.
struct Job {
    std::int16_t paper = 1;  // Letter
    // An unspecified type or colour is expected as a null entry under "Auto-Select", an
    // unspecified tray as "automatic".
    std::int32_t mediaType = XpsIds::kUnspecified;
    std::int32_t mediaColor = XpsIds::kUnspecified;
    std::int32_t inputTray = XpsIds::kUnspecified;
    // The tests expect DeviceCMYK for 5970 and DeviceGray for 5971; an unspecified mode is
    // expected to leave the colour model out.
    std::int32_t colorMode = 5970;
    bool printTkif = false;
    // Reaches the generator through the settings, unlike the type, colour and tray, which are set
    // on the generator itself.
    bool manualFeed = false;
    bool driverCollation = false;
    // Text, not a number, so that a case can also try values that are no number at all.
    const char* tkptSupport = "1";
};

// Sets up a printer and the core driver once per test and rebuilds the devmode, the settings and
// the insertion list on each Generate. The product data and pdev live on between the cases of a
// test, so whatever a case depends on there must be set anew each time.
class XpsInsertionCodeTkptTest : public tavik::test::StateRootTest {
protected:
    XpsInsertionCodeTkptTest()
    {
        OpenPrinterW(kPrinterName, &m_printer, nullptr);
        Printer(m_printer).SetPrinterDataDword(PrintDriver::kDriverCapabilityValue, 0x200 | 0x800 | 0x2);
        std::string error;
        m_driver = PsCoreDriver::Load(PsCoreDriver::PluginBesideCore(), error);
        EXPECT_NE(m_driver, nullptr) << error;
    }
    ~XpsInsertionCodeTkptTest() override { ClosePrinter(m_printer); }

    // Starts from the driver's own devmode, changes only the paper and wraps the result together
    // with the attribute list. The feature manager is made last because it reads the finished
    // settings.
    void MakeDevmode(const AttributeBytesIndexedList& list, std::int16_t paper)
    {
        std::string error;
        EXPECT_TRUE(m_driver->MakeDeviceDevmode(m_printer, {}, m_devmodeBytes, error)) << error;
        auto* dm = reinterpret_cast<DEVMODEW*>(m_devmodeBytes.data());
        dm->dmPaperSize = paper;
        dm->dmPaperWidth = 0;
        dm->dmPaperLength = 0;
        // The width and length flags are cleared along with their values, so the paper code alone
        // gives the size.
        dm->dmFields = (dm->dmFields | DM_PAPERSIZE) & ~static_cast<DWORD>(DM_PAPERWIDTH | DM_PAPERLENGTH);
        m_settings = std::make_unique<XDevmode>(dm);
        m_settings->SetAttributeBytesIndexedList(PersistentAttributes::GetDataModelDocPropNameSpaceId(), list);
        m_manager = CreateMsFeatureManager(m_printer, *m_settings, nullptr);
    }

    // The job's insertion list as the generator leaves it.
    void Generate(const Job& job)
    {
        AttributeBytesIndexedList list;
        // Set only when asked for, so the default job has no such attribute at all, which is not
        // the same as one that says false.
        if (job.printTkif) {
            list.SetAttributeBytes(Id(286), AttributeBytesBooleanValue(true, true));
        }
        if (job.manualFeed) {
            // The tray feed is an option inside the media collection, so the inner list is filled
            // first and then stored as one member of the outer list.
            AttributeBytesIndexedList media;
            SetOption(media, 711, 9605);
            list.SetAttributeBytes(Id(XpsIds::kMediaCol), Collection(media));
        }
        MakeDevmode(list, job.paper);
        // Set on every call, since m_product keeps the level of the previous case.
        m_product.SetInfo("TKPT_SUPPORT", CXString(job.tkptSupport));
        XPSInsertionCode code(nullptr);
        // Makes the generator read this test's product data, so the results do not hang on an
        // installed product.
        code.m_pProductOverride = &m_product;
        // The fields are set directly, which tests the generator without the code that works them
        // out from a job.
        code.m_mediaType = job.mediaType;
        code.m_mediaColor = job.mediaColor;
        code.m_inputTray = job.inputTray;
        code.m_colorMode = job.colorMode;
        m_pdev.m_bDriverCollation = job.driverCollation;
        // A fresh list keeps the items of an earlier case out of this one. It has to be in the
        // building state before the generator adds to it, and the build is finished before a test
        // reads it.
        m_list = PdlInsertionList();
        m_list.SetState(PdlInsertionList::kStateBuilding);
        EXPECT_TRUE(code.GenerateForTkptDevices(m_printer, m_pdev, *m_settings, *m_manager, m_list));
        m_list.FinishBuild();
    }

    // The page-level block as the setup writes it.
    std::string Block() { return Written(m_list, PSINJECT_BEGINSETUP); }

    HANDLE m_printer = nullptr;
    std::unique_ptr<PsCoreDriver> m_driver;
    // The XDevmode is built on a pointer into these bytes. They are declared before m_settings and
    // m_manager, so they are destroyed after both.
    std::vector<std::uint8_t> m_devmodeBytes;
    std::unique_ptr<XDevmode> m_settings;
    std::unique_ptr<MsFeatureManager> m_manager;
    XOemPdevPs m_pdev;
    ProductData m_product;
    PdlInsertionList m_list;
};

bool Has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// The wrapper has three parts at separate places: the job's start, the switch to PostScript and
// the job's end. All three must come or go together, since a start without its end would leave the
// PJL job open.
TEST_F(XpsInsertionCodeTkptTest, TheJobWrapperComesWithTheTicketLevel)
{
    Generate(Job());
    EXPECT_EQ(Written(m_list, PdlInsertion::kIndexInitialBlock), "\x1b%-12345X@PJL JOB\n");
    EXPECT_EQ(Written(m_list, PSINJECT_BEGINSTREAM), "@PJL ENTER LANGUAGE = POSTSCRIPT\n");
    EXPECT_EQ(Written(m_list, PSINJECT_ENDSTREAM), "\x1b%-12345X@PJL EOJ\n\x1b%-12345X");

    // Zero, a fraction below one, no text and text that is no number must all count as no ticket
    // support.
    for (const char* level : {"0", "0.5", "", "x"}) {
        SCOPED_TRACE(level);
        Job job;
        job.tkptSupport = level;
        Generate(job);
        EXPECT_EQ(Written(m_list, PdlInsertion::kIndexInitialBlock), "");
        EXPECT_EQ(Written(m_list, PSINJECT_BEGINSTREAM), "");
        EXPECT_EQ(Written(m_list, PSINJECT_ENDSTREAM), "");
        // The block is there whatever the wrapper.
        EXPECT_TRUE(Has(Block(), "% *Page-Level Media Commands"));
    }
}

// The block first asks for all values in one dictionary and, if that fails, for each value by
// itself. The cases therefore look for both forms: the entry under its own header, and the same
// entry in a guarded setpagedevice.
TEST_F(XpsInsertionCodeTkptTest, TheBlockHoldsEveryValueTwiceCombinedAndGuarded)
{
    struct Case {
        const char* name;
        Job job;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    };
    // Applies a change to a default job, so that each case states only what sets it apart.
    auto with = [](auto change) {
        Job job;
        change(job);
        return job;
    };
    // Sizes are in points: Letter is 8.5 x 72 = 612 by 11 x 72 = 792, and A4 rounds to 595 by 842.
    // Some absent parts are cut short on purpose: "Collat" matches both the "Collation" header and
    // the /Collate entry, so neither form can slip through.
    const std::vector<Case> cases = {
        {"a Letter job in the device's list",
         Job(),
         {"\n\t%%BeginFeature: *PageSize Letter\n\t/PageSize [612 792] /CustomPageSize false\n",
          "\n\tfeaturebegin{<< /PageSize [612 792] /CustomPageSize false >> setpagedevice}featurecleanup",
          "\n\t%%BeginFeature: *Media Type Auto-Select\n\t/MediaType null\n",
          "\n\t%%BeginFeature: *Media Color Auto-Select\n\t/MediaColor null\n",
          "\n\t%%BeginFeature: *InputSlot Automatic\n\t(automatic) tavik$MediaInputTray\n",
          "\n\tfeaturebegin{<< (automatic) tavik$MediaInputTray >> setpagedevice}featurecleanup",
          "\n\t%%BeginFeature: *Output Color Mode DeviceCMYK\n\t /ProcessColorModel /DeviceCMYK\n",
          "\n\tfeaturebegin{<< /ProcessColorModel /DeviceCMYK>> setpagedevice}featurecleanup",
          "\n\t%%BeginFeature: *Collation On\n\t/Collate true\n",
          "\n\tfeaturebegin{<< /Collate true >> setpagedevice}featurecleanup"},
         {}},
        {"the driver took the copies over", with([](Job& j) { j.driverCollation = true; }),
         {"\n\t%%BeginFeature: *Collation Off\n\t/Collate false\n",
          "\n\tfeaturebegin{<< /Collate false >> setpagedevice}featurecleanup"},
         {"Collate true"}},
        {"A4", with([](Job& j) { j.paper = 9; }),
         {"/PageSize [595 842] /CustomPageSize false\n"}, {}},
        {"a monochrome job", with([](Job& j) { j.colorMode = 5971; }),
         {"/ProcessColorModel /DeviceGray\n", "<< /ProcessColorModel /DeviceGray>> setpagedevice"}, {"DeviceCMYK"}},
        {"no colour mode", with([](Job& j) { j.colorMode = XpsIds::kUnspecified; }), {}, {"ProcessColorModel"}},
        {"the ticket carries the collation", with([](Job& j) { j.printTkif = true; }), {}, {"Collat"}},
        {"a manual feed", with([](Job& j) { j.manualFeed = true; }),
         {"\n\t%%BeginFeature: *InputSlot manual-check\n\t(manual-check) tavik$MediaInputTray\n",
          "featurebegin{<< (manual-check) tavik$MediaInputTray >> setpagedevice}featurecleanup"},
         {}},
        {"a media type, a colour and a tray of the dictionary",
         with([](Job& j) {
             j.mediaType = 6808;
             // The number is looked up from the name, so the case does not depend on how the
             // dictionary numbers its values. The tray below is found the same way.
             j.mediaColor = ValueId::GetValueIdForStringValue(FeatureId(static_cast<DataModelIds::tagFeatureEnum>(XpsIds::kMediaColor)),
                                                              CXString("blue")).GetValueEnum();
             j.inputTray = ValueId::GetValueIdForStringValue(FeatureId(static_cast<DataModelIds::tagFeatureEnum>(XpsIds::kInputTray)),
                                                             CXString("tray-2")).GetValueEnum();
         }),
         {"\n\t%%BeginFeature: *Media Type bond\n\t/MediaType (bond)\n",
          "featurebegin{<< /MediaType (bond) >> setpagedevice}featurecleanup",
          "\n\t%%BeginFeature: *Media Color blue\n\t/MediaColor (blue)\n",
          "\n\t%%BeginFeature: *InputSlot tray-2\n\t(tray-2) tavik$MediaInputTray\n"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Generate(c.job);
        const std::string block = Block();
        // Searching backwards from position 0 can match only at the very start, so this checks
        // that the block begins with the text.
        EXPECT_EQ(block.rfind("\n% *Page-Level Media Commands\nmark {\n<<\n\n", 0), 0u) << block;
        // The failure branch must clear the stack down to the mark before it reports and retries,
        // or the remains of the failed request would stay there.
        EXPECT_TRUE(Has(block, ">> setpagedevice\n} stopped { cleartomark\n(setpagedevice failed, retrying one value at a time.) =\n"));
        for (const std::string& part : c.present) {
            EXPECT_TRUE(Has(block, part)) << part << "\nin\n" << block;
        }
        for (const std::string& part : c.absent) {
            EXPECT_FALSE(Has(block, part)) << part << "\nin\n" << block;
        }
    }
}

// The name appears in a header comment and inside PostScript strings, and each place needs its own
// treatment.
TEST_F(XpsInsertionCodeTkptTest, AUserNamedMediaTypeIsWrittenWithItsNameEscaped)
{
    const FeatureId mediaType(static_cast<DataModelIds::tagFeatureEnum>(XpsIds::kMediaType));
    // Holds what could break out of its place: parentheses and a backslash for the string, a line
    // feed for the comment.
    const char* hostile = "Card (heavy) \\ stock\n/Evil true";
    const ValueId created = ValueId::CreateNewValue(mediaType, CXString(hostile), static_cast<DataModelIds::tagValueEnum>(5001));
    Job job;
    // The job carries the identifier that the new value really received, not the one asked for.
    job.mediaType = created.GetValueEnum();
    Generate(job);
    const std::string block = Block();
    // The line feed is gone in both places. Had it stayed in the header, the comment would end
    // there and "/Evil true" would be read as an entry of the dictionary. In the string, the
    // parentheses and the backslash each gain a backslash.
    EXPECT_TRUE(Has(block, "\n\t%%BeginFeature: *Media Type Card (heavy) \\ stock/Evil true\n"
                           "\t/MediaType (Card \\(heavy\\) \\\\ stock/Evil true)\n")) << block;
    // The guarded retry writes the name a second time, so its escaping is checked separately.
    EXPECT_TRUE(Has(block, "<< /MediaType (Card \\(heavy\\) \\\\ stock/Evil true) >> setpagedevice")) << block;
}

// Runs the block in a real interpreter, which shows that both ways through it are valid
// PostScript, something the text comparisons cannot prove.
TEST_F(XpsInsertionCodeTkptTest, TheBlockRunsInGhostscriptCombinedOrValueByValue)
{
    Job job;
    job.paper = 9;
    Generate(job);
    const std::string block = Block();
    tavik::test::TemporaryFolder folder("tkptblock");
    // A device that knows the tray procedure takes the combined request; a
    // plain interpreter does not and retries each value under its guard.
    for (const bool device : {true, false}) {
        SCOPED_TRACE(device ? "the device" : "a plain interpreter");
        const std::string path = folder.Path() + (device ? "/device.ps" : "/plain.ps");
        std::ofstream out(path);
        // The core driver's procedure sets and the opening of its setup.
        out << "%!PS\n" << PsCoreProlog::ProcedureSets() << PsCoreProlog::SetupOpening(72);
        if (device) {
            // Stands in for the device. The tray procedure turns "(automatic)" into a key and its
            // value, so the combined dictionary can be built; setpagedevice only prints the size
            // it is given and drops the dictionary.
            out << "/tavik$MediaInputTray { /TvkMediaInputTray exch } def\n"
                   "/setpagedevice { dup /PageSize known { (combined ) print dup /PageSize get == } if pop } def\n";
        }
        // Prints the size in force after the block. In the plain run this is the proof that the
        // guarded retry set the page size although the combined request failed.
        out << block << "currentpagedevice /PageSize get ==\n";
        // Closed before the interpreter starts, so that the whole text is in the file.
        out.close();
        const tavik::test::ToolResult result = tavik::test::Ghostscript("-sDEVICE=nullpage " + path);
        EXPECT_EQ(result.exitCode, 0) << result.output;
        // The message must appear in the plain run and must not appear in the device run, which
        // shows that each run took its own way.
        EXPECT_EQ(Has(result.output, "setpagedevice failed, retrying one value at a time."), !device) << result.output;
        if (device) {
            EXPECT_TRUE(Has(result.output, "combined [595 842]")) << result.output;
        } else {
            EXPECT_TRUE(Has(result.output, "[595 842]")) << result.output;
        }
    }
}

// Calls GetColorSettings directly, without generating a list, and looks at the fields it leaves on
// the generator.
TEST_F(XpsInsertionCodeTkptTest, TheColourSettingsFollowTheDevice)
{
    struct Case {
        const char* name;
        const char* info;
        std::int32_t expectedMode;
        bool colorDevice;
    };
    const std::vector<Case> cases = {
        {"a monochrome device is monochrome whatever the job", "Mono", 5971, false},
        {"a colour device takes the job's colour", "Color", 5970, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AttributeBytesIndexedList list;
        // Both cases ask for colour, so a different result can come only from the product data.
        SetOption(list, 115, 5970);
        MakeDevmode(list, 1);
        m_product.SetInfo(14, CXString(c.info));
        XPSInsertionCode code(nullptr);
        code.m_pProductOverride = &m_product;
        code.GetColorSettings(*m_settings, *m_manager);
        EXPECT_EQ(code.m_bColorDevice, c.colorDevice);
        // For the monochrome device this is 5971 although the job asked for 5970: the device
        // overrules the job.
        EXPECT_EQ(code.m_colorEffects, c.expectedMode);
        // The colour mode is checked only where the device forces it; for a colour device the test
        // makes no claim about this field.
        if (!c.colorDevice) {
            EXPECT_EQ(code.m_colorMode, 5971);
        }
    }
}

}  // namespace xpsinsertioncodetkpt_test
