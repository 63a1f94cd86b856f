// The basalt family's PostScript generator, group by group as tables of
// cases: copies, job offset, gloss and covers; the tray selection of both
// paths; colour and image quality; media, page size, sides, feed edge and
// collation; finishing by the position words (the last value decides the
// booklet fold), the output bins, rotation, separators and toner saver.
// Under the device prelude the whole job's snippets reach the device's
// procedures and page device.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "complugins/renps/generators/basalt/tests/basaltjobfixture.h"
#include "datamodel/attributes/featureid.h"
#include "tavik/ghostscript.h"
#include "toolbelt/attributebytesvalue.h"
#include "toolbelt/dimension.h"
#include "complugins/renps/generators/basalt/xpsinsertioncodebasalt.h"

namespace xpsinsertioncodebasalt_test {

using namespace renpstest;

// The places in the insertion list that the tests read back. What the generator puts at kPageSetup
// also comes out at kSetup once the build is finished, so text read at kSetup can hold page setup
// items too.
constexpr std::int32_t kSetup = PSINJECT_BEGINSETUP;
constexpr std::int32_t kPageSetup = PdlInsertion::kIndexPageSetup;
constexpr std::int32_t kBeginPageSetup = PSINJECT_BEGINPAGESETUP;

// The "*Feature Option" of every feature comment of the text, in order.
std::vector<std::string> Features(const std::string& text)
{
    // The text is swept twice, once for each mark, so the features of the first mark come ahead of
    // those of the second wherever they stand. A text with a non-PPD A followed by a PPD B gives
    // B, A, and the expected lists of the tables are written in that order.
    std::vector<std::string> out;
    for (const std::string mark : {"%%BeginFeature: *", "%%BeginNonPPDFeature: *"}) {
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + 1)) {
            const std::size_t start = at + mark.size();
            // The name runs to the end of its line. On a last line without a line break find gives
            // npos, and substr then cuts the oversized count down to the rest of the text.
            out.push_back(text.substr(start, text.find('\n', start) - start));
        }
    }
    return out;
}

// The block of a feature comment, up to its end.
std::string Block(const std::string& text, const std::string& feature)
{
    // Looks for the PPD mark only and takes the first match. The feature is compared as a prefix,
    // so a name that begins another feature's name can find that one. Without an end mark the
    // block reaches to the end of the text.
    const std::size_t at = text.find("%%BeginFeature: *" + feature);
    // An absent feature gives an empty string, which lets a case assert that no block was written
    // at all.
    if (at == std::string::npos) {
        return std::string();
    }
    return text.substr(at, text.find("%%EndFeature", at) - at);
}

// A literal search, so spaces, tabs and line breaks in the expected part count. An empty part is
// found in every text and would check nothing.
bool Has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// Each test builds its settings, calls Job, adjusts the job record and m_code, runs one group of
// the generator into m_list and reads the list through Written. The members of m_code outlive a
// case within a test, so a case has to set again whatever an earlier one changed.
class BasaltGeneratorTest : public BasaltJobTest {
protected:
    // A job of the settings: the sizes settled as the generator settles them.
    XPSInsertionCode::BasaltJob Job(const AttributeBytesIndexedList& settings, std::int16_t copies = 1,
                                    std::int16_t paper = 9, std::int16_t duplex = 1)
    {
        // The devmode comes first because the page size below is worked out from the job's
        // settings and its feature manager. Callers pass these two on to the generator as well, so
        // they call Job before the group under test.
        MakeDevmode(settings, copies, paper, duplex);
        // A fresh list in the building state, since reading a list through Items finishes its
        // build. Without the replacement a second case would add to a finished list that still
        // holds the items of the case before.
        m_list = PdlInsertionList();
        m_list.SetState(PdlInsertionList::kStateBuilding);
        XPSInsertionCode::BasaltJob job;
        job.page = m_code.GetEffectivePageSize(m_printer, *m_settings, *m_manager);
        job.pageWidthPoints = basaltsnippets::PointsOfTenths(job.page.record.width);
        job.pageLengthPoints = basaltsnippets::PointsOfTenths(job.page.record.length);
        // The selection sizes are whole numbers and the cast drops any fraction. For paper 9 the
        // tray cases expect /PageSize [595 842].
        job.selectionWidthPoints = static_cast<std::int32_t>(job.pageWidthPoints);
        job.selectionLengthPoints = static_cast<std::int32_t>(job.pageLengthPoints);
        return job;
    }
    // The first call ends the build of m_list, so everything has to be added before it. Later
    // calls, at other places or for other pages, read the finished list.
    std::string Written(std::int32_t index, std::uint32_t page = 1) { return Joined(Items(m_list, index, page)); }

    PdlInsertionList m_list;
};

// Runs the job snippets alone and compares the complete list of features, so a snippet too many
// fails as well as a missing one. The part then checks one piece of PostScript whose numbers
// depend on the case, such as Jog 0 for no offset and Jog 3 for an offset by set.
TEST_F(BasaltGeneratorTest, CopiesJobOffsetAndGlossAsTheSettingsAsk)
{
    struct Case {
        const char* name;
        std::int16_t copies;
        // True when the driver makes the copies itself. The device must then print the job once: 3
        // copies give NumCopies 1, where the same 3 copies left to the device give NumCopies 3.
        bool takenOver;
        const char* offset;
        // The gloss entries in list order. The last one counts: standard followed by none gives
        // GlossLevel Normal with output mode 1, while standard alone gives Enhanced with mode 2.
        std::vector<const char*> gloss;
        std::vector<std::string> features;
        std::string part;
    };
    const std::vector<Case> cases = {
        {"three copies", 3, false, nullptr, {}, {"XOffset None", "XFrontCover None", "XBackCover None", "NumCopies 3"},
         "*NumCopies 3\n3 /languagelevel where {pop languagelevel}{1} ifelse 2 ge {"},
        {"copies taken over", 3, true, nullptr, {}, {"XOffset None", "XFrontCover None", "XBackCover None",
         "NumCopies 1"}, "1 dict dup /Jog 0 put setpagedevice"},
        {"job offset by job", 1, false, "offset-job", {}, {"XOffset Job", "XFrontCover None", "XBackCover None",
         "NumCopies 1"}, "/OutputAttributes get 30 known {1 dict dup /OutputType (STACKER TRAY) put setpagedevice}if"},
        {"job offset by set", 1, false, "offset-set", {}, {"XOffset Set", "XFrontCover None", "XBackCover None",
         "NumCopies 1"}, "1 dict dup /Jog 3 put setpagedevice"},
        {"the last gloss entry decides", 1, false, nullptr, {"standard", "none"}, {"XOffset None", "GlossLevel Normal",
         "XFrontCover None", "XBackCover None", "NumCopies 1"},
         "/setoutputmode 2 copy known {get 1 exch exec}{pop pop}ifelse"},
        {"enhanced gloss", 1, false, nullptr, {"standard"}, {"XOffset None", "GlossLevel Enhanced", "XFrontCover None",
         "XBackCover None", "NumCopies 1"}, "{get 2 exch exec}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AttributeBytesIndexedList settings;
        if (c.offset != nullptr) {
            SetOptionList(settings, 147, {ValueOf(147, c.offset)});
        }
        // Without entries the attribute is left out rather than set to an empty list, and the
        // expected features then hold no GlossLevel.
        if (!c.gloss.empty()) {
            AttributeBytesRawList entries;
            for (std::size_t i = 0; i < c.gloss.size(); ++i) {
                AttributeBytesIndexedList entry;
                SetNamed(entry, "output-gloss-level", c.gloss[i]);
                // Every entry is a collection stored under its position as the item id: standard
                // at 0, none at 1. The ids keep the entries apart and in order, which the rule of
                // the last entry rests on.
                entries.AddAttributeBytes(
                    AttributeBytes(std::make_unique<AttributeBytesListOfValuesItemId>(static_cast<std::int32_t>(i)),
                                   std::make_unique<AttributeBytesListValue>(Collection(entry))));
            }
            settings.SetAttributeBytes(Id(818), AttributeBytesListValue(0, entries));
        }
        XPSInsertionCode::BasaltJob job = Job(settings, c.copies);
        // The PDEV carries state from one generator call to the next, so each case starts with a
        // new one. The collation flag has to be set after this, as the reset would lose it.
        ResetPdev();
        Pdev().m_bDriverCollation = c.takenOver;
        m_code.AddBasaltJobSnippets(Pdev(), *m_settings, *m_manager, m_list, job);
        const std::string text = Written(kSetup);
        EXPECT_EQ(Features(text), c.features);
        EXPECT_TRUE(Has(text, c.part)) << text;
    }
}

// Checks which trays the cover options lead to. In the feature names a blank cover shows its tray
// number, a printed front cover shows Tray0 and the bypass counts as 5. The option outranks the
// cover collections: with cover-none a printed front cover from tray 2 still gives None on both
// sides.
TEST_F(BasaltGeneratorTest, CoversComeFromTheirTraysAndABookletHasAFrontCoverOnly)
{
    struct Case {
        const char* name;
        const char* option;
        bool booklet;
        const char* frontType;
        const char* frontTray;
        const char* backTray;
        // The expected keywords after XFrontCover and XBackCover. For a booklet the back-only
        // option takes the front cover's tray: with tray-2 in front and tray-3 at the back it
        // gives Tray2 and None.
        std::string front;  // option keywords
        std::string back;
        std::string part;
    };
    const std::vector<Case> cases = {
        {"a booklet's back-only option reads the front cover", "cover-back-only", true, "print-none", "tray-2",
         "tray-3", "Tray2", "None", "/CoverSheet 2 put exch exec pop"},
        {"both the same changes neither", "cover-both-same", false, "print-none", "tray-2", "tray-3", "None", "None",
         "/CoverSheet 0 put"},
        {"a back cover from tray 7", "cover-back-only", false, "print-none", "tray-2", "tray-7", "None", "Tray7",
         "/BackCoverSheet 7 put exch exec pop}{pop pop} ifelse"},
        {"a printed front cover and a back cover from the bypass", "cover-both-different", false, "print-front",
         "tray-3", "bypass-tray", "Tray0", "Tray5", "/BackCoverSheet 5 put"},
        {"a front cover from tray 8", "cover-front-only", false, "print-none", "tray-8", "tray-1", "Tray8", "None",
         "/CoverSheet 8 put"},
        {"no covers", "cover-none", true, "print-front", "tray-2", "tray-3", "None", "None", "/CoverSheet 0 put"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AttributeBytesIndexedList settings;
        SetNamed(settings, "tkdv-cover-options", c.option);
        SetBoolean(settings, 216, c.booklet);
        // Builds the front cover (197) and the back cover (198) in one loop. Both collections are
        // present in every case, whatever the option says, so the expected result shows which of
        // them the generator really reads. The back cover is blank throughout.
        for (const auto& [feature, type, tray] :
             {std::make_tuple(197, c.frontType, c.frontTray), std::make_tuple(198, "print-none", c.backTray)}) {
            AttributeBytesIndexedList media;
            SetNamed(media, "input-tray", tray);
            AttributeBytesIndexedList cover;
            SetNamed(cover, "cover-type", type);
            SetCollection(cover, XpsIds::kMediaCol, media);
            SetCollection(settings, feature, cover);
        }
        XPSInsertionCode::BasaltJob job = Job(settings);
        m_code.AddBasaltJobSnippets(Pdev(), *m_settings, *m_manager, m_list, job);
        const std::string text = Written(kSetup);
        const std::vector<std::string> features = Features(text);
        // Only the two cover features are looked for, because the same call also writes the offset
        // and the number of copies.
        EXPECT_NE(std::find(features.begin(), features.end(), "XFrontCover " + c.front), features.end());
        EXPECT_NE(std::find(features.begin(), features.end(), "XBackCover " + c.back), features.end());
        EXPECT_TRUE(Has(text, c.part)) << text;
    }
}

// Checks where a tray selection is placed and which pages repeat it. A named tray goes to the page
// setup and again to the first page, while automatic stands in the document setup alone. With a
// printed front cover the first page gets the cover's tray and a later page returns to the body's
// tray.
TEST_F(BasaltGeneratorTest, TheTraySelectionOfTheStandardAndTheBookletPath)
{
    struct Case {
        const char* name;
        const char* tray;
        bool booklet;
        const char* coverTray;  // a printed front cover's tray, or nullptr
        // Decides where the body starts after a printed cover. On two sides (2) pages 1 and 2
        // share the cover sheet, so tray 2 comes back on page 3. On one side (1) it comes back on
        // page 2.
        std::int16_t duplex;
        std::vector<std::string> pageSetup;  // page setup (5001) on page 1
        std::vector<std::string> setup;      // document setup, beside page setup
        std::vector<std::string> firstPage;  // PSINJECT_BEGINPAGESETUP on page 1
        std::vector<std::string> laterPage;  // ... on page 2
        std::vector<std::string> thirdPage;  // ... on page 3
    };
    // The text between the begin and end marks of a tray's block. The media position counts from
    // zero, so Tray_2 has position 1 and Tray_3 position 2. Automatic selection and the bypass
    // both have position null and differ in ManualFeed.
    const auto slot = [](const char* option, const char* feed, const char* position) {
        return std::string("*XInputSlot ") + option + "\n\t4 dict dup /ManualFeed " + feed +
               " put dup /MediaPosition " + position +
               " put dup /DeferredMediaSelection true put dup /PageSize [595 842] put userdict /TvkNgFtprlspgd known "
               "{TvkNgFtprlspgd}{setpagedevice} ifelse";
    };
    const std::string tray2 = slot("Tray_2", "false", "1");
    const std::string automatic = slot("AutoSelect", "false", "null");
    const std::vector<Case> cases = {
        {"tray 2: at page setup, and again for the first page", "tray-2", false, nullptr, 1, {tray2}, {}, {tray2}, {},
         {}},
        {"automatic: at the document setup only", "automatic", false, nullptr, 1, {}, {automatic}, {}, {}, {}},
        {"a tray outside the table selects automatically", "large-format", false, nullptr, 1, {automatic}, {},
         {automatic}, {}, {}},
        {"a printed front cover from tray 3 on two sides", "tray-2", false, "tray-3", 2, {tray2}, {}, {slot("Tray_3",
         "false", "2")}, {}, {tray2}},
        {"the same on one side", "tray-2", false, "tray-3", 1, {tray2}, {}, {slot("Tray_3", "false", "2")}, {tray2},
         {}},
        {"the bypass feeds by hand", "bypass-tray", false, nullptr, 1, {slot("Bypass", "true", "null")}, {},
         {slot("Bypass", "true", "null")}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        XPSInsertionCode::BasaltJob job = Job(AttributeBytesIndexedList(), 1, 9, c.duplex);
        // The tray selection reads the body's tray from m_code and the cover from the job record,
        // so both are filled directly and the settings of the job stay empty.
        m_code.m_inputTray = ValueOf(XpsIds::kInputTray, c.tray);
        job.coverType = c.coverTray != nullptr ? "print-front" : "print-none";
        job.coverTray = c.coverTray != nullptr ? c.coverTray : "automatic";
        m_code.AddBasaltTraySelection(*m_settings, *m_manager, m_list, job);
        // Cuts each item down to the text between the marks; 16 is the length of the begin mark
        // with its trailing space. An item is expected to hold one feature block.
        const auto features = [](const std::vector<std::string>& items) {
            std::vector<std::string> out;
            for (const std::string& item : items) {
                const std::size_t at = item.find("%%BeginFeature: ");
                out.push_back(item.substr(at + 16, item.find("\n%%EndFeature") - at - 16));
            }
            return out;
        };
        std::vector<std::string> pageSetup;
        std::vector<std::string> setup;
        // The raw items are read before FinishBuild, while each still has the place the generator
        // gave it. Read at kSetup after the build, the items of the page setup and of the document
        // setup could no longer be told apart.
        for (PdlInsertion& item : m_list.Items()) {
            if (item.m_index == kPageSetup || item.m_index == kSetup) {
                EXPECT_EQ(item.m_key, XpsIds::kInputTray);
                (item.m_index == kPageSetup ? pageSetup : setup)
                    .emplace_back(reinterpret_cast<const char*>(item.m_data.GetData()), item.m_data.GetSize());
            }
        }
        EXPECT_EQ(features(pageSetup), c.pageSetup);
        EXPECT_EQ(features(setup), c.setup);
        // The document setup takes what is placed there and at page setup
        // once; the first page's own setup follows.
        m_list.FinishBuild();
        // The expected document setup is the page setup items followed by the document setup's
        // own. In these cases one of the two groups holds a single item and the other is empty.
        // Whole items are compared here, including their feature marks.
        std::vector<std::string> documentSetup = pageSetup;
        documentSetup.insert(documentSetup.end(), setup.begin(), setup.end());
        EXPECT_EQ(Items(m_list, kSetup, 1), documentSetup);
        EXPECT_EQ(features(Items(m_list, kBeginPageSetup, 1)), c.firstPage);
        EXPECT_EQ(features(Items(m_list, kBeginPageSetup, 2)), c.laterPage);
        EXPECT_EQ(features(Items(m_list, kBeginPageSetup, 3)), c.thirdPage);
        // The flag follows the tray that was asked for and not the block that was written:
        // large-format also ends in the AutoSelect block, yet the flag stays false for it.
        EXPECT_EQ(job.trayRearmsMedia, std::string(c.tray) == "automatic" || std::string(c.tray) == "bypass-tray");
    }
}

// A booklet with a printed front cover gets its trays through two override dictionaries in
// userdict, one for the cover and one for the body, in place of the usual slot blocks. The whole
// text is compared, so nothing else may appear at the document setup.
TEST_F(BasaltGeneratorTest, ABookletWithAPrintedFrontCoverOverridesTheMediaSelections)
{
    struct Case {
        const char* coverTray;
        const char* bodyTray;
        std::string expected;
    };
    // The trays map to positions with a gap at 5, which feeds by hand like the bypass. Trays 1 and
    // 4 give positions 0 and 3, while trays 6 and 7 give 4 and 5. A cover from tray 8 writes no
    // cover override, so the first case expects the body's alone.
    const std::string body = "userdict /BookletBodyMediaSelOverrides  << ";
    const std::string cover = "userdict /BookletCoverMediaSelOverrides << ";
    const std::vector<Case> cases = {
        {"tray-8", "automatic", body + "/ManualFeed false /MediaPosition null /DeferredMediaSelection true >> put\r\n"},
        {"tray-4", "tray-1",
         cover + "/ManualFeed false /MediaPosition 3/DeferredMediaSelection true >> put\r\n" + body
         + "/ManualFeed false /MediaPosition 0 /DeferredMediaSelection true >> put\r\n"},
        {"bypass-tray", "tray-7",
         cover + "/ManualFeed true >> put\r\n" + body
         + "/ManualFeed false /MediaPosition 5 /DeferredMediaSelection true >> put\r\n"},
        {"tray-6", "tray-5",
         cover + "/ManualFeed false /MediaPosition 4 /DeferredMediaSelection true >> put\r\n" + body
         + "/ManualFeed true >> put\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coverTray);
        XPSInsertionCode::BasaltJob job = Job(AttributeBytesIndexedList());
        // The booklet flag and the cover are taken from the job record, so they are set there and
        // no cover settings are needed.
        job.booklet = true;
        job.coverType = "print-front";
        job.coverTray = c.coverTray;
        AttributeBytesIndexedList tray;
        SetNamed(tray, "input-tray", c.bodyTray);
        m_code.m_inputTray = tray.GetOptionValue(Id(XpsIds::kInputTray));
        if (std::string(c.bodyTray) == "tray-7") {
            // A tray the tables lack: the insertion code holds its number
            // through the dictionary's new value.
            m_code.m_inputTray =
                ValueId::GetValueIdForStringValue(
                    FeatureId(static_cast<DataModelIds::tagFeatureEnum>(XpsIds::kInputTray)), CXString("tray-7"))
                    .GetValueEnum();
        }
        m_code.AddBasaltTraySelection(*m_settings, *m_manager, m_list, job);
        EXPECT_EQ(Written(kSetup), c.expected);
    }
}

// First without product commands, where the mismatch policy is written as the built-in block, then
// with a command for the tray and one for the policy. The second result must be exactly the two
// commands, tray first, with no built-in text beside them.
TEST_F(BasaltGeneratorTest, TheProductsCommandsComeBeforeTheBuiltInTrayAndPolicy)
{
    AttributeBytesIndexedList settings;
    SetNamed(settings, "media-mismatch-property-policy", "mismatch-run-and-prompt");
    XPSInsertionCode::BasaltJob job = Job(settings);
    m_code.AddBasaltTraySelection(*m_settings, *m_manager, m_list, job);
    EXPECT_TRUE(Has(Written(kSetup),
                    "%%BeginFeature: *media mismatch policy prompt user\n\t        2 dict dup "
                    "/Policies 1 dict dup /PageSize 1 put put dup /DeferredMediaSelection true put "
                    "setpagedevice\n\n%%EndFeature"));

    // The command is stored for the tray value automatic, and it is the one used although this
    // test chooses no tray. The size 5 counts the characters without the terminating zero, so no
    // zero byte gets into the job's text.
    m_product.SetPDLCommand(CXString("input-tray"), CXString("automatic"), 3,
                            ByteBuffer(std::string("TRAY!").data(), 5));
    m_product.SetPDLCommand(CXString("media-mismatch-property-policy"), CXString("mismatch-run-and-prompt"), 3,
                            ByteBuffer(std::string("POLICY!").data(), 7));
    // Job is called again because reading the first result finished the list. It starts an empty
    // one, so the policy block of the first half cannot show up in the second.
    job = Job(settings);
    m_code.AddBasaltTraySelection(*m_settings, *m_manager, m_list, job);
    EXPECT_EQ(Written(kSetup), "TRAY!POLICY!");
}

// Checks the order and choice of the colour snippets. A job counts as colour only when its colour
// effect asks for it and colour is permitted; otherwise the source, correction and screen snippets
// are left out, even when a CMYK source is set.
TEST_F(BasaltGeneratorTest, TheColourAndImageQualitySnippetsOfMonochromeAndColourJobs)
{
    struct Case {
        const char* name;
        bool colorJob;
        bool permitted;
        bool fixedProduct;
        // The colour adjustment that m_code holds before the call. For one source setting it
        // changes the correction: 6017 gives None on an ordinary product, and 6043 gives sRGB.
        std::int32_t adjustmentSet;
        const char* quality;
        const char* cmykSource;
        bool darkness;
        bool lightness;
        std::vector<std::string> features;
    };
    // The five features that close every colour case, in their fixed order. They do not depend on
    // the settings, so the table lists only what comes before them.
    const std::vector<std::string> fixed = {"XRGBGammaCorrection 2_2", "XGuaranteedGray True", "XRGBInputProfile sRGB",
                                            "XColorTemperature D65", "XImageEnhancement True"};
    // Takes the head by value, so it can append the common tail to its own copy and hand that
    // back.
    const auto with = [&fixed](std::vector<std::string> head) {
        head.insert(head.end(), fixed.begin(), fixed.end());
        return head;
    };
    const std::vector<Case> cases = {
        {"monochrome: three snippets at most", false, true, false, 6017, nullptr, "swop", true, true,
         {"TVColorMode Black", "XBrightness Brightness2", "XBrightness Brightness-1", "XImageQuality  HighSpeed"}},
        {"a colour job without its colour code is monochrome", true, false, false, 6017, "highest-quality", "swop",
         false, false, {"TVColorMode Black", "XImageQuality  HighQuality"}},
        {"a colour job", true, true, false, 6017, "highest-resolution", "swop", false, true, with({"TVColorMode Color",
         "XBrightness Brightness-1", "XImageQuality  HighResolution", "XCMYKSourceColor SWOP",
         "XOutputColorCorrection None", "XEngineScreen Automatic"})},
        {"the fixed-adjustment product", true, true, true, 6017, nullptr, nullptr, false, false,
         with({"TVColorMode Color", "XImageQuality  HighSpeed", "XCMYKSourceColor Default",
         "XOutputColorCorrection Automatic/Default"})},
        {"simulated sRGB", true, true, false, 6043, nullptr, "japan-color", false, false, with({"TVColorMode Color",
         "XImageQuality  HighSpeed", "XCMYKSourceColor JapanColor", "XOutputColorCorrection sRGB",
         "XEngineScreen Automatic"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written in every case, true or false, because the registry value outlasts the case and
        // would otherwise turn the next product into the fixed-adjustment one.
        SetProductList(ProductIdLists::kBasaltFixedColorAdjustment, c.fixedProduct ? "BSL8" : "");
        AttributeBytesIndexedList settings;
        if (c.darkness) {
            SetInteger(settings, 152, 2);
        }
        if (c.lightness) {
            SetInteger(settings, XpsIds::kAdjustLightness, -1);
        }
        if (c.quality != nullptr) {
            SetNamed(settings, "print-quality-level", c.quality);
        }
        if (c.cmykSource != nullptr) {
            SetNamed(settings, "undefined-source-cmyk-text", c.cmykSource);
        }
        // The returned record is not needed, as the colour group takes no job. The call is made
        // for its effects: the devmode, the settings and an empty list.
        Job(settings);
        // Set after Job and in every case, since the generator itself may change the adjustment
        // set: on the fixed-adjustment product 6017 has become 6019 after the call.
        m_code.m_colorEffects = c.colorJob ? 5970 : 5971;
        m_code.m_colorPermittedOverride = c.permitted;
        m_code.m_colorAdjustmentSet = c.adjustmentSet;
        m_code.AddBasaltColor(m_printer, Pdev(), *m_settings, *m_manager, m_list);
        const std::string text = Written(kSetup);
        EXPECT_EQ(Features(text), c.features);
        if (c.fixedProduct) {
            EXPECT_EQ(m_code.m_colorAdjustmentSet, 6019);
        }
        // Of the cases with the swop source only the permitted colour job gets here; the two
        // monochrome ones write no CMYK correction, so there would be nothing to find.
        if (c.cmykSource != nullptr && std::string(c.cmykSource) == "swop" && c.colorJob && c.permitted) {
            EXPECT_TRUE(Has(text,
                            "/CMYKCorrection 7 put /DeviceRenderingInfo exch put setpagedevice} if /Custom "
                            "/ProcSet findresource /settargetpaper 2 copy known{get 3 exch exec}"));
        }
    }
    // A product command for the quality level replaces the block.
    SetProductList(ProductIdLists::kBasaltFixedColorAdjustment, "");
    m_product.SetPDLCommand(CXString("print-quality-level"), CXString("highest-quality"), 3,
                            ByteBuffer(std::string("QUALITY!").data(), 8));
    // A monochrome job suffices here, because the quality level is written for monochrome and
    // colour alike.
    AttributeBytesIndexedList settings;
    SetNamed(settings, "print-quality-level", "highest-quality");
    Job(settings);
    m_code.m_colorEffects = 5971;
    m_code.AddBasaltColor(m_printer, Pdev(), *m_settings, *m_manager, m_list);
    EXPECT_TRUE(Has(Written(kSetup), "QUALITY!"));
}

TEST_F(BasaltGeneratorTest, TheMediaTypeOfAFixedTrayIsUnspecifiedAndTabStockSetsItsAttributes)
{
    struct Case {
        const char* name;
        const char* tray;
        const char* mediaType;
        // The media type of the bypass has its own setting. With the bypass chosen it wins over
        // the job's type, so plain in the job and pre-cut-tabs in the bypass give the Tab block.
        const char* bypassMedia;
        // A negative number leaves the attribute out, while 0 stores a real shift of zero. 0.04 mm
        // is 0.4 tenths and rounds to 0, which switches the shift off: TABS=OFF and the keyword
        // False.
        double shiftMillimetres;  // < 0: none
        std::string mediaItem;
        std::string initial;
        std::string tabBlock;  // option keyword, empty for none
    };
    const std::string unspecified = "%%BeginFeature: *MediaType Unspecified - No command generated %%EndFeature\n";
    const std::vector<Case> cases = {
        {"tray 2 with labels sends unspecified", "tray-2", "labels", nullptr, -1, unspecified, "", ""},
        {"the bypass with tab stock reads the bypass's tab settings", "bypass-tray", "plain", "pre-cut-tabs", 0,
         "*MediaType Tab", "@PJL SET JOBATTR=\"@MDOC=5\"\n@PJL SET JOBATTR=\"@TABS=25\"\n", "True"},
        {"tab stock of the job with a shift that rounds to nothing", "automatic", "pre-cut-tabs", nullptr, 0.04,
         "*MediaType Tab", "@PJL SET JOBATTR=\"@MDOC=3\"\n@PJL SET JOBATTR=\"@TABS=OFF\"\n", "False"},
        {"tab stock of 2.5 mm", "automatic", "pre-cut-tabs", nullptr, 2.5, "*MediaType Tab",
         "@PJL SET JOBATTR=\"@MDOC=3\"\n@PJL SET JOBATTR=\"@TABS=25\"\n", "True"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AttributeBytesIndexedList settings;
        AttributeBytesIndexedList effectiveMedia;
        SetNamed(effectiveMedia, "tkdv-media-size-option", "iso-a4");
        AttributeBytesIndexedList effective;
        SetCollection(effective, XpsIds::kMediaCol, effectiveMedia);
        SetCollection(settings, XpsIds::kEffectiveCol, effective);
        // The number in the job's media reaches PJL as MDOC=3. The bypass case sets 1093 to 5 and
        // gets MDOC=5 instead, which shows that both numbers come from the bypass settings there:
        // its shift is 25 although attribute 936 is 0.
        AttributeBytesIndexedList media;
        SetInteger(media, 176, 3);
        SetCollection(settings, XpsIds::kMediaCol, media);
        if (c.bypassMedia != nullptr) {
            SetNamed(settings, "tkdv-bypass-tray-media-type", c.bypassMedia);
            SetInteger(settings, 1093, 5);
            settings.SetAttributeBytes(Id(1094), AttributeBytesDimensionValue(Dimension(2.5, DU_MILLIMETRES), true));
        }
        if (c.shiftMillimetres >= 0) {
            settings.SetAttributeBytes(
                Id(936), AttributeBytesDimensionValue(Dimension(c.shiftMillimetres, DU_MILLIMETRES), true));
        }
        XPSInsertionCode::BasaltJob job = Job(settings);
        m_code.m_inputTray = ValueOf(XpsIds::kInputTray, c.tray);
        m_code.m_mediaType = ValueOf(XpsIds::kMediaType, c.mediaType);
        m_code.AddBasaltMedia(Pdev(), *m_settings, *m_manager, m_list, job);
        // With a named tray the generator resets the media type in m_code. This holds for the
        // bypass too, even though its Tab block has been written.
        if (std::string(c.tray) != "automatic") {
            EXPECT_EQ(m_code.m_mediaType, XpsIds::kUnspecified);
        }
        EXPECT_TRUE(Has(Written(kPageSetup), c.mediaItem)) << Written(kPageSetup);
        EXPECT_EQ(Written(PdlInsertion::kIndexInitialBlock), c.initial);
        const std::string tab = Block(Written(kSetup), "TabMarginShiftEx");
        // An empty keyword means that the tab block must be missing, not merely that it is
        // unchecked.
        if (c.tabBlock.empty()) {
            EXPECT_EQ(tab, "");
        } else {
            // The option keyword is capitalised while the PostScript operand is a lower-case
            // boolean, so the expected operand is derived from the keyword.
            EXPECT_TRUE(Has(tab, "TabMarginShiftEx " + c.tabBlock +
                                     "\n\t/Custom/ProcSet findresource/setindexprint 2 "
                                     "copy known{get " +
                                     (c.tabBlock == "True" ? "true" : "false") + " exch exec}"))
                << tab;
        }
    }
}

// Checks several independent choices of the media group by the parts that must and must not
// appear. A named tray turns the colour blue into Unspecified, and only the automatic tray may
// write a null media position. For a size outside the device's list that line is missing even with
// the automatic tray.
TEST_F(BasaltGeneratorTest, MediaColourPageSizeSidesFeedEdgeAndCollation)
{
    struct Case {
        const char* name;
        const char* tray;
        const char* color;
        bool notInList;
        const char* pageName;
        std::int16_t duplex;
        const char* feed;
        std::int32_t jobType;
        bool takenOver;
        std::vector<std::string> parts;
        // Texts that must not appear. The asterisk in *PageSize matters: a custom size writes
        // *CustomPageSize, which contains the name PageSize but not the asterisk right before it.
        std::vector<std::string> absent;
    };
    const std::vector<Case> cases = {
        {"blue from tray 1 is unspecified", "tray-1", "blue", false, "A4", 1, nullptr, XpsIds::kNormalPrint, false,
         {"*MediaColor Unspecified\n\t1 dict dup /MediaColor null put setpagedevice",
         "*PageSize A4\n\t\n\t6 dict dup /PageSize [595 842] put", "*Duplex Simplex"}, {"/MediaPosition null"}},
        {"blue from the automatic tray", "automatic", "blue", false, "A4", 2, "long-edge-first", XpsIds::kNormalPrint,
         false, {"*MediaColor Blue\n\t1 dict dup /MediaColor (blue) put setpagedevice", "dup /MediaPosition null put",
         "*Duplex TwoSidedLongEdge",
         "*FeedEdge LongEdgeFeed\n\tcurrentpagedevice /ManualFeed 2 copy known { get { 1 currentpagedevice"}, {}},
        {"a size outside the device's list", "automatic", "no-color", true, "A4", 3, "short-edge-first",
         XpsIds::kNormalPrint, false, {"*MediaColor Clear\n\t1 dict dup /MediaColor (transparent) put",
         "*CustomPageSize Custom\n\t6 dict dup /PageSize [595 842] put", "*Duplex TwoSidedShortEdge",
         "{ get { 0 currentpagedevice"}, {"/MediaPosition null", "*PageSize"}},
        {"an envelope named in lower case", "automatic", nullptr, false, "envkak20", 2, nullptr, XpsIds::kNormalPrint,
         false,
         {"*PageSize envkak20\n\t\n\t/Custom /ProcSet findresource /setenvelopeflaptype 2 copy known { get 1 exch "
         "exec}{ pop pop} ifelse\n\t6 dict",
         "dup /MediaPosition null put"}, {}},
        {"a proof whose copies were taken over is collated", "automatic", nullptr, false, "A4", 1, nullptr,
         XpsIds::kProofPrint, true, {"*Collate true\n\t1 dict dup/Collate true put setpagedevice"}, {}},
        {"copies taken over are not collated by the device", "automatic", nullptr, false, "A4", 1, nullptr,
         XpsIds::kNormalPrint, true, {"*Collate false\n\t1 dict dup/Collate false put setpagedevice"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AttributeBytesIndexedList settings;
        if (c.feed != nullptr) {
            SetNamed(settings, "feed-orientation", c.feed);
        }
        XPSInsertionCode::BasaltJob job = Job(settings, 1, 9, c.duplex);
        // The name and the list flag are replaced after Job has settled the size, so each case
        // keeps A4's measurements. That is why the custom size still expects [595 842].
        job.page.notInDeviceList = c.notInList;
        job.page.name = CXString(c.pageName);
        job.page.note.Empty();
        ResetPdev();
        // Copies made by the driver switch the device's collation off, with a proof print as the
        // exception: it is collated although its copies were taken over.
        Pdev().m_bDriverCollation = c.takenOver;
        m_code.m_jobType = c.jobType;
        m_code.m_inputTray = ValueOf(XpsIds::kInputTray, c.tray);
        m_code.m_mediaColor = c.color != nullptr ? ValueOf(XpsIds::kMediaColor, c.color) : XpsIds::kUnspecified;
        m_code.AddBasaltMedia(Pdev(), *m_settings, *m_manager, m_list, job);
        // The snippets are spread over the page setup and the document setup. Both texts are
        // joined, since the checks ask whether a part is present and not where it stands.
        const std::string text = Written(kPageSetup) + Written(kSetup);
        for (const std::string& part : c.parts) {
            EXPECT_TRUE(Has(text, part)) << part << "\n" << text;
        }
        for (const std::string& part : c.absent) {
            EXPECT_FALSE(Has(text, part)) << part << "\n" << text;
        }
    }
}

// Each finishing value gives a staple, a punch or a fold, and the orientation and the paper length
// choose its position. Staple and fold are decided separately: 110 followed by 20 keeps the staple
// but loses the booklet fold, while 20 followed by 110 gives both.
TEST_F(BasaltGeneratorTest, FinishingByThePositionWordsTheLastValueDecidingTheBookletFold)
{
    struct Case {
        const char* name;
        std::vector<const char*> finishings;
        std::int16_t paper;
        const char* sizeOption;
        bool landscape;
        bool booklet;
        // The finishing features in full. An empty list of finishings writes no BookletFold at
        // all, whereas a list without a booklet fold writes BookletFold None.
        std::vector<std::string> features;
        std::vector<std::string> parts;
    };
    const std::vector<Case> cases = {
        {"none: no staple, no punch, no folds", {}, 9, "iso-a4", false, false, {"Stapling None", "Punching None"},
         {"1 dict dup /Staple 0 put setpagedevice", "1 dict dup /Punch 0 put setpagedevice"}},
        {"20 on a portrait A4 sheet is the top left staple", {"20"}, 9, "iso-a4", false, false,
         {"Stapling Single-Portrait", "Punching None", "BookletFold None"},
         {"/engineoptions get exec /Finisher 2 copy known { get exec (A) eq { currentpagedevice /Staple get 0 eq "
         "{/LeadingEdge 1 def} if } if }{ pop pop } ifelse /Staple 3 def /Collate true def 2 dict begin /Type 7 def "
         "/Location 0 def"}},
        {"20 in landscape", {"20"}, 9, "iso-a4", true, false, {"Stapling Single-Landscape", "Punching None",
         "BookletFold None"}, {"/LeadingEdge 0 def} if } if"}},
        {"28 on letter, shorter than the widest paper", {"28"}, 1, "na-letter", false, false, {"Stapling Dual",
         "Punching None", "BookletFold None"}, {"/LeadingEdge 1 def} if 2 dict begin /Type 7 def /Location 6 def"}},
        {"28 on ledger", {"28"}, 3, "ledger", false, false, {"Stapling Dual-Portrait", "Punching None",
         "BookletFold None"}, {"/Location 4 def"}},
        {"28 on ledger in landscape", {"28"}, 3, "ledger", true, false, {"Stapling Dual-Landscape", "Punching None",
         "BookletFold None"}, {"/Location 5 def"}},
        {"90 on a ledger landscape sheet is punched at the bottom", {"90"}, 3, "ledger", true, false, {"Stapling None",
         "Punching 2-Hole", "BookletFold None"},
         {"1 dict dup /PunchDetails 1 dict dup /NumHoles 2 put put setpagedevice 4 dict begin /Punch 3 def "
         "currentpagedevice /Punch get 0 eq {/LeadingEdge 0 def} if 2 dict begin /Type 5 def /Position 1 def"}},
        {"92 on A4 is punched on the left", {"92"}, 9, "iso-a4", false, false, {"Stapling None", "Punching 4-Hole",
         "BookletFold None"},
         {"/NumHoles 4 put put setpagedevice 4 dict begin /Punch 3 def currentpagedevice /Punch get 0 eq {/LeadingEdge "
         "1 def} if 2 dict begin /Type 5 def /Position 2 def"}},
        {"110 then 20: the last value leaves no booklet fold", {"110", "20"}, 9, "iso-a4", false, false,
         {"Stapling Single-Portrait", "Punching None", "BookletFold None"}, {}},
        {"20 then 110: fold and staple", {"20", "110"}, 9, "iso-a4", false, false, {"Stapling Single-Portrait",
         "Punching None", "BookletFold FoldStaple"},
         {"/BookletDetails << /Type 3 /StapleType 1 /PrintInside true >> >> setpagedevice"}},
        {"111 in a booklet", {"111"}, 9, "iso-a4", false, true, {"Stapling None", "Punching None",
         "BookletFold Fold-NoStaple"}, {"/StapleType 0 /PrintInside true /PageSet true>> >> setpagedevice"}},
        {"the folds", {"1011", "1000"}, 9, "iso-a4", false, false, {"Stapling None", "Punching None",
         "BookletFold None", "Fold CLFoldInside"},
         {"/FoldDetails 3 dict dup /Type 6 put dup /FoldType 2 put dup /PrintInside true put"}},
        {"a Z fold on the right", {"1008"}, 9, "iso-a4", false, false, {"Stapling None", "Punching None",
         "BookletFold None", "Fold ZFoldRight"}, {"/ImageRotation 0 put"}},
        {"a Z-L fold outside", {"1012"}, 9, "iso-a4", false, false, {"Stapling None", "Punching None",
         "BookletFold None", "Fold ZLFoldOutside"}, {"/FoldType 1 put dup /PrintInside false put"}},
    };
    // The widest paper that the dual staple is measured against, 300 mm. Letter is 279.4 mm long
    // and stays below it, which gives Stapling Dual at location 6. Ledger is 431.8 mm long, so it
    // gets the portrait or landscape form at location 4 or 5.
    m_code.m_maximumPaperWidthOverride = 3000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AttributeBytesIndexedList settings;
        SetOptionListByName(settings, XpsIds::kFinishings, c.finishings);
        AttributeBytesIndexedList size;
        const bool ledger = c.paper == 3;
        // The effective media states the size in millimetres, and it has to agree with the paper
        // of the devmode, which has the same sizes in tenths: ledger is 279.4 by 431.8 here and
        // 2794 by 4318 there.
        size.SetAttributeBytes(Id(172), AttributeBytesDimensionValue(Dimension(ledger         ? 279.4
                                                                               : c.paper == 1 ? 215.9
                                                                                              : 210.0,
                                                                               DU_MILLIMETRES),
                                                                     true));
        size.SetAttributeBytes(Id(173), AttributeBytesDimensionValue(Dimension(ledger         ? 431.8
                                                                               : c.paper == 1 ? 279.4
                                                                                              : 297.0,
                                                                               DU_MILLIMETRES),
                                                                     true));
        AttributeBytesIndexedList media;
        SetNamed(media, "tkdv-media-size-option", c.sizeOption);
        SetCollection(media, XpsIds::kMediaSize, size);
        AttributeBytesIndexedList effective;
        SetCollection(effective, XpsIds::kMediaCol, media);
        SetCollection(settings, XpsIds::kEffectiveCol, effective);
        SetBoolean(settings, 216, c.booklet);
        SetNamed(settings, "tkdv-finishing-binding-edge", "bind-on-long-edge");
        XPSInsertionCode::BasaltJob job = Job(settings, 1, c.paper);
        // MakeDevmode has no parameter for the orientation, so it is written straight into the
        // stored devmode bytes: 2 is landscape, 1 portrait. The feature manager is then created
        // again, so that it is built from the changed devmode and not from the state Job left.
        reinterpret_cast<DEVMODEW*>(m_devmodeBytes.data())->dmOrientation = c.landscape ? 2 : 1;
        m_manager = CreateMsFeatureManager(m_printer, *m_settings, nullptr);
        m_code.AddBasaltFinishing(m_printer, Pdev(), *m_settings, *m_manager, m_list, job);
        const std::string text = Written(kSetup);
        std::vector<std::string> features = Features(text);
        // What follows the finishing: the separator, toner saver.
        features.erase(std::remove_if(features.begin(), features.end(),
                                      [](const std::string& f) {
                                          // Searching backwards from position 0 can match only at
                                          // the start, so this is a prefix test that covers each
                                          // option of the two features.
                                          return f.rfind("XSlipSheet", 0) == 0 || f.rfind("XDraftMode", 0) == 0;
                                      }),
                       features.end());
        EXPECT_EQ(features, c.features);
        for (const std::string& part : c.parts) {
            EXPECT_TRUE(Has(text, part)) << part << "\n" << text;
        }
    }
}

// A product command replaces the built-in snippet of its own finishing only. There is one for the
// staple and one for the fold, so the built-in Punching None stands between them and the order
// staple, punch, fold stays visible.
TEST_F(BasaltGeneratorTest, TheProductsFinishingCommandsAreAskedWithTheirValues)
{
    // 111 outside a booklet asks for the command of 1003.
    m_product.SetPDLCommand(CXString("finishings"), CXString("1003"), 3,
                            ByteBuffer(std::string("FOLD1003!").data(), 9));
    m_product.SetPDLCommand(CXString("finishings"), CXString("20"), 3, ByteBuffer(std::string("STAPLE20!").data(), 9));
    AttributeBytesIndexedList settings;
    SetOptionList(settings, XpsIds::kFinishings,
                  {ValueOf(XpsIds::kFinishings, "20"), ValueOf(XpsIds::kFinishings, "111")});
    // Booklet is switched off explicitly, because 111 is looked up as 1003 only outside a booklet.
    SetBoolean(settings, 216, false);
    XPSInsertionCode::BasaltJob job = Job(settings);
    m_code.AddBasaltFinishing(m_printer, Pdev(), *m_settings, *m_manager, m_list, job);
    const std::vector<std::string> items = Items(m_list, kSetup);
    // Stops the test before the items are indexed. More than three are allowed, as the separator
    // and toner saver snippets follow the finishing.
    ASSERT_GE(items.size(), 3u);
    EXPECT_EQ(items[0], "STAPLE20!");
    EXPECT_EQ(Features(items[1]), std::vector<std::string>{"Punching None"});
    EXPECT_EQ(items[2], "FOLD1003!");
}

// Checks the output group with its table lookups and their fallbacks. An unknown bin writes no
// OutputBin feature, while an unknown separator tray falls back to AutoTray. The separator and
// toner saver features are written even when nothing was set, with the option Off.
TEST_F(BasaltGeneratorTest, OutputBinsSeparatorsAndTonerSaver)
{
    struct Case {
        const char* name;
        const char* bin;
        const char* separator;
        // The tray of the separator sheets, read only when a separator is named. The bypass shows
        // as Tray5 in the feature but is sent to the device as SheetTray 100.
        const char* separatorTray;
        const char* toner;
        std::vector<std::string> features;
        std::vector<std::string> parts;
    };
    const std::vector<Case> cases = {
        {"mailbox 4 is attribute 13", "mailbox-4", nullptr, nullptr, nullptr, {"OutputBin MailboxBin4",
         "XSlipSheet Off", "XDraftMode Off"},
         {"currentpagedevice /OutputAttributes get dup 13 known {13 get dup null eq { pop } { dup length dict copy "
         "setpagedevice} ifelse } {pop} ifelse",
         "<< /PostRenderingEnhanceDetails << /Type 32 /TonerSaver 0 >> >> setpagedevice"}},
        {"the stacker and toner saving", "stacker-hcs", nullptr, nullptr, "standard", {"OutputBin HCS-StackerTray",
         "XSlipSheet Off", "XDraftMode On"}, {"dup 70 known {70 get", "/TonerSaver 1  >> >> setpagedevice"}},
        {"blank separators from the bypass", "top", "transparency-separator-blank", "bypass-tray", nullptr,
         {"OutputBin TopTray", "XSlipSheet Blank", "XSlipSheetTray Tray5", "XDraftMode Off"},
         {"begin 1 dict dup /Interleaf 0 put setjobinstruction end",
         "/AutoTraySelect 0 put dup /Type 1 put dup /SheetTray 100 put put setpagedevice"}},
        {"printed separators from a tray the table lacks", nullptr, "transparency-separator-printed", "large-format",
         nullptr, {"XSlipSheet Printed", "XSlipSheetTray AutoTray", "XDraftMode Off"}, {"/Interleaf 1 put"}},
        {"a bin the table lacks", "stacker-1", nullptr, nullptr, nullptr, {"XSlipSheet Off", "XDraftMode Off"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AttributeBytesIndexedList settings;
        if (c.bin != nullptr) {
            SetNamed(settings, "output-bin", c.bin);
        }
        // Without a separator the whole collection is left out, and the result is XSlipSheet Off
        // with no tray feature after it.
        if (c.separator != nullptr) {
            AttributeBytesIndexedList media;
            SetNamed(media, "input-tray", c.separatorTray);
            AttributeBytesIndexedList separator;
            SetNamed(separator, "tkdv-transparency-separator", c.separator);
            SetCollection(separator, XpsIds::kMediaCol, media);
            SetCollection(settings, 420, separator);
        }
        if (c.toner != nullptr) {
            SetNamed(settings, "toner-saver", c.toner);
        }
        XPSInsertionCode::BasaltJob job = Job(settings);
        m_code.AddBasaltOutput(m_printer, Pdev(), *m_settings, *m_manager, m_list, job);
        const std::string text = Written(kSetup);
        EXPECT_EQ(Features(text), c.features);
        for (const std::string& part : c.parts) {
            EXPECT_TRUE(Has(text, part)) << part << "\n" << text;
        }
        // The driver information closes the group.
        EXPECT_TRUE(Has(Written(PSINJECT_COMMENTS), "%%DriverName: "));
    }
}

// A two-up layout that turns the page is handled in one of two ways. A booklet gets the answer 1
// stored in the PDEV under 20 and no rotation text. Without a booklet the rotation text is written
// at the end of the setup and the PDEV holds no answer.
TEST_F(BasaltGeneratorTest, ABookletKeepsItsRotationAnswerAndGetsNoRotationOfItsOwn)
{
    m_product.SetControllerFamily(XpsIds::kFamilyBasalt);
    for (const bool booklet : {true, false}) {
        SCOPED_TRACE(booklet ? "a booklet" : "no booklet");
        AttributeBytesIndexedList settings;
        // Two pages a portrait sheet turn the page on this family.
        SetNamed(settings, "tkdv-page-layout", "2-up");
        SetBoolean(settings, 216, booklet);
        XPSInsertionCode::BasaltJob job = Job(settings);
        // The booklet runs first and leaves its answer in the PDEV. Without a new PDEV the second
        // pass would find that answer and fail the check for its absence.
        ResetPdev();
        m_code.AddBasaltOutput(m_printer, Pdev(), *m_settings, *m_manager, m_list, job);
        // Starts at a value that is not the expected answer, so that the comparison with 1 can
        // succeed only if GetLong has filled it in.
        std::int32_t answer = -1;
        EXPECT_EQ(Pdev().GetLong(20, answer), booklet);
        if (booklet) {
            EXPECT_EQ(answer, 1);
        }
        EXPECT_EQ(Has(Written(PSINJECT_ENDSETUP), "%TvkRotatedNup"), !booklet);
    }
}

// The whole job under the device prelude: every snippet reaches the
// device's procedures and page device, and the page is printed.
TEST_F(BasaltGeneratorTest, TheDevicePreludeTakesTheWholeJobsSnippets)
{
    // The settings are chosen so that each leaves its own line in the device's log: the mailbox
    // bin, the offset by job, a blank front cover from tray 2 and, through the devmode, two
    // copies.
    AttributeBytesIndexedList settings;
    SetNamed(settings, "output-bin", "mailbox-4");
    SetOptionList(settings, 147, {ValueOf(147, "offset-job")});
    SetNamed(settings, "tkdv-cover-options", "cover-front-only");
    AttributeBytesIndexedList media;
    SetNamed(media, "input-tray", "tray-2");
    AttributeBytesIndexedList cover;
    SetNamed(cover, "cover-type", "print-none");
    SetCollection(cover, XpsIds::kMediaCol, media);
    SetCollection(settings, 197, cover);
    MakeDevmode(settings, 2);
    // The complete generator runs here instead of a single group. It fills the fixture's own
    // insertion list, so the helpers for m_list play no part.
    m_code.GenerateForBasalt(m_printer, Pdev(), *m_settings, *m_manager, m_insertions);
    const std::string setup = Joined(Items(m_insertions, kSetup)) + Joined(Items(m_insertions, kPageSetup));
    const std::string path = m_root + "/basalt.ps";
    // The setup's feature blocks call featurebegin and featurecleanup, so both are defined ahead
    // of it. The first notes the depth of the dictionary stack and sets a mark; the second runs
    // the block under stopped. After an error it clears to the mark and closes the dictionaries
    // left open: a depth of 5 against 4 noted takes one end. The stream is a temporary and closes
    // with this statement, so the file is complete before it is run.
    std::ofstream(path) << "%!PS\n"
                           "/featurebegin {countdictstack mark} bind def\n"
                           "/featurecleanup {stopped {cleartomark countdictstack exch sub dup 0 gt {{end} repeat} "
                           "{pop} ifelse (TVKLOG feature failed\\n) print} {cleartomark pop} ifelse} bind def\n"
                        << setup << "\n/Helvetica findfont 12 scalefont setfont 72 72 moveto (basalt) show showpage\n";
    const std::vector<std::string> log = tavik::test::DevicePreludeLog(TAVIK_DEVICE_PRELUDE, path);
    // Log lines are compared whole, so the expected ones carry their values too, and a line with
    // another tray or number does not count.
    const auto has = [&log](const std::string& line) { return std::find(log.begin(), log.end(), line) != log.end(); };
    // An error inside a feature is caught and the job goes on to print its page, so a broken
    // snippet would show only through this line.
    EXPECT_FALSE(has("feature failed"));
    // The order of the lines is not checked, only that each was logged. Both output types are
    // expected: the stacker tray comes from the job offset and the mailbox from the chosen bin.
    // The last line shows that a page of 595 by 842 was printed.
    for (const char* line :
         {"Custom setjobinstruction Jog true", "setpagedevice OutputType (STACKER TRAY)",
          "Custom setcoversheet CoverSheet 2", "Custom setcoversheet BackCoverSheet 0", "setpagedevice NumCopies 2",
          "setpagedevice Staple 0", "setpagedevice Punch 0", "setpagedevice OutputType (MAILBOX 4)",
          "setpagedevice PostRenderingEnhanceDetails.TonerSaver 0", "setpagedevice Collate true",
          "setpagedevice PageSize [595 842]", "page 1 595 842"}) {
        EXPECT_TRUE(has(line)) << line;
    }
}

}  // namespace xpsinsertioncodebasalt_test
