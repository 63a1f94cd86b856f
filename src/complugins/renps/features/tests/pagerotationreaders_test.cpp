// The page rotation rules over gathered facts, case by case: envelope
// sizes within 1 mm, the layout orientation, fax jobs never turned,
// subsequent rotation, the intelligent-rotation toggle of two-sided jobs,
// perfect binding and the tamarack family's rule.
#include <gtest/gtest.h>

#include <string>

#include "complugins/devmode/msdevmodeusingiprintcorehelper.h"
#include "complugins/devmode/xdevmode.h"
#include "complugins/devmode/xoempdev.h"
#include "complugins/featureservices/msfeaturemanager.h"
#include "complugins/renps/features/pagerotationreaders.h"
#include "spooler/coredriverdevmode.h"
#include "spooler/printerhandle.h"
#include "tavik/devmodebuilder.h"
#include "tavik/fakeprintcorehelper.h"
#include "tavik/testsupport.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/attributebyteslistvalue.h"
#include "toolbelt/attributebytesrawlist.h"
#include "toolbelt/attributebytesreader.h"
#include "toolbelt/attributebytesvalue.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"

namespace pagerotationreaders_test {

// Checks the rotation rules mostly on hand-made PageRotationFacts, where a table names a job and
// the answer expected for it. The multi-page tests keep one XOemPdev and one PageRotationState
// across the pages of a job, because the intelligent rotation compares each page with the one
// before; the pages must therefore be asked in order. The last two tests work on real settings
// instead, with a ListReader, a printer and, for the orientation, a fake core helper. Sizes are in
// tenths of a millimetre, and the constants are the value enumerators the facts carry.
constexpr std::int32_t kPortrait = 5010;
constexpr std::int32_t kLandscape = 5011;
constexpr std::int32_t kRotatedLandscape = 5012;
constexpr std::int32_t kOneUp = 7240;
constexpr std::int32_t kTwoUp = 7241;
constexpr std::int32_t kFourUp = 7242;
constexpr std::int32_t kSixUp = 7243;
constexpr std::int32_t kLongEdgeFirst = 5440;
constexpr std::int32_t kShortEdgeFirst = 5441;
constexpr std::int32_t kTwoSidedLongEdge = 5421;
constexpr std::int32_t kTwoSidedShortEdge = 5422;
constexpr std::int32_t kFax = 7894;
constexpr std::int32_t kAllPaperSizes = 6521;
constexpr std::int32_t kSefPaperOnly = 6520;
constexpr std::int32_t kIsoA4 = 6436;
constexpr std::int32_t kPortraitAndLandscape = 10237;
constexpr std::int32_t kPortraitRule = 10235;
constexpr std::int32_t kLandscapeRule = 10236;
// A bit of the driver kind, not an enumerator like the constants above.
constexpr std::uint64_t kPostScript = 0x200;
constexpr std::uint64_t kPcl = 0x40;

// A PostScript A4 job of the default rule's family.
PageRotationFacts A4Job()
{
    // Fields not set here keep their defaults: portrait, one-sided, long edge first and no
    // rotation option. Such a job is not turned, so a turn in a test comes from what that test
    // changes.
    PageRotationFacts facts;
    facts.driverKind = kPostScript;
    facts.layout = kOneUp;
    facts.outputWidth = 2100;
    facts.outputLength = 2970;
    return facts;
}

TEST(PageRotationReaders, EnvelopeSizesMatchWithinOneMillimetre)
{
    // The limit is 9 tenths: 2299 by 3249 is 9 off 2290 by 3240 and matches, while 2300, 2280 or
    // 3250 is 10 off and does not. Both directions must match, and in this order, so 3240 by 2290
    // is no envelope. A size of 0 by 0 matches nothing.
    const struct {
        std::int32_t width;
        std::int32_t length;
        bool envelope;
    } cases[] = {
        {2290, 3240, true},  {2299, 3249, true},  {2281, 3231, true},  {2300, 3250, false},
        {2280, 3240, false}, {2290, 3250, false}, {3240, 2290, false}, {1620, 2290, true},
        {984, 1905, true},   {1048, 2413, true},  {1100, 2200, true},  {1760, 2500, true},
        {1200, 2350, true},  {2100, 2970, false}, {0, 0, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsEnvelopeSize(c.width, c.length), c.envelope) << c.width << " by " << c.length;
    }
}

TEST(PageRotationReaders, TheLayoutTurnsTheOrientationUnderTwoUpSixUpAndBooklet)
{
    // Under 2-up, 6-up and booklet portrait becomes landscape and both landscapes become portrait.
    // 4-up and 1-up keep the orientation, including the rotated landscape, which is not folded
    // into plain landscape.
    const struct {
        std::int32_t orientation;
        std::int32_t layout;
        bool booklet;
        std::int32_t expected;
    } cases[] = {
        {kPortrait, kTwoUp, false, kLandscape},         {kPortrait, kSixUp, false, kLandscape},
        {kLandscape, kTwoUp, false, kPortrait},         {kRotatedLandscape, kOneUp, true, kPortrait},
        {kPortrait, kFourUp, false, kPortrait},         {kLandscape, kOneUp, false, kLandscape},
        {kRotatedLandscape, kOneUp, false, kRotatedLandscape}, {kPortrait, kOneUp, true, kLandscape},
    };
    for (const auto& c : cases) {
        PageRotationFacts facts = A4Job();
        facts.orientation = c.orientation;
        facts.layout = c.layout;
        facts.booklet = c.booklet;
        EXPECT_EQ(GetLayoutOrientation(facts), c.expected) << c.orientation << " " << c.layout << " " << c.booklet;
    }
}

// Jobs that would be turned (by their layout or by subsequent rotation)
// are not when they are fax jobs, when the job is marked as not to be
// processed further, or when the core writes EPS.
TEST(PageRotationReaders, AFaxJobIsNeverTurned)
{
    // Each row is first shown to be turned as an ordinary job, so that the false answers that
    // follow can come from the fax type, the mark or the output format alone.
    const struct {
        const char* what;
        std::int32_t family;
        std::int32_t layout;
        bool subsequent;
    } turned[] = {
        {"2-up portrait", 5001, kTwoUp, false},
        {"subsequent rotation of every size", 5001, kOneUp, true},
        {"halcyon, 2-up portrait", 8431, kTwoUp, false},
        {"tamarack, 2-up portrait", 8430, kTwoUp, false},
    };
    for (const auto& c : turned) {
        SCOPED_TRACE(c.what);
        PageRotationFacts facts = A4Job();
        facts.family = c.family;
        facts.layout = c.layout;
        // Size and orientation rule are set for all rows and have no effect unless subsequent
        // rotation is on.
        facts.subsequentRotation = c.subsequent;
        facts.sizesToRotate = kAllPaperSizes;
        facts.orientationRule = kPortraitAndLandscape;
        facts.intelligentRotation = true;
        XOemPdev pdev;
        PageRotationState state;
        state.pageNumber = 2;
        EXPECT_TRUE(IsRotate180Required(facts, pdev, state, false));
        EXPECT_TRUE(IsRotate180RequiredForTkpt(facts, pdev, state));
        // A copy that differs in the job type only.
        PageRotationFacts fax = facts;
        fax.jobType = kFax;
        EXPECT_FALSE(IsRotate180Required(fax, pdev, state, false));
        // The fax rule holds whether or not the page has started.
        EXPECT_FALSE(IsRotate180Required(fax, pdev, state, true));
        EXPECT_FALSE(IsRotate180RequiredForTkpt(fax, pdev, state));
        // A job not to be processed further, and EPS output.
        XOemPdev marked;
        marked.SetLong(11, 1);
        EXPECT_FALSE(IsRotate180Required(facts, marked, state, false));
        // Item 11 present with 0 counts as not marked; it is the value that decides, not whether
        // the item exists.
        marked.SetLong(11, 0);
        EXPECT_TRUE(IsRotate180Required(facts, marked, state, false));
        PageRotationFacts eps = facts;
        eps.psOutputFormat = 5162;
        EXPECT_FALSE(IsRotate180Required(eps, pdev, state, false));
    }
}

TEST(PageRotationReaders, SubsequentRotationInvertsThePagesOfTheSizesAndOrientationsItNames)
{
    // The subsequent step inverts a result rather than setting it. A 2-up portrait page is already
    // turned by its layout, so inverting turns it back and the answer is false. The orientation
    // rule looks at the page as the layout lands it: 2-up portrait counts as landscape and is
    // inverted by the landscape rule. A size is matched by its measures, or by the name of the
    // effective media when the measures have no entry or the size is a new one.
    const struct {
        const char* what;
        std::int32_t orientation;
        std::int32_t layout;
        bool subsequent;
        std::int32_t sizes;
        const char* sizesName;  // a value made at run time
        std::int32_t rule;
        std::int32_t width;
        std::int32_t length;
        bool sefBySize;
        const char* effectiveName;
        bool expected;
    } cases[] = {
        {"every size and orientation: an upright page is turned", kPortrait, kOneUp, true, kAllPaperSizes, "",
         kPortraitAndLandscape, 2100, 2970, false, "", true},
        {"every size and orientation: a page turned by 2-up is turned back", kPortrait, kTwoUp, true, kAllPaperSizes,
         "", kPortraitAndLandscape, 2100, 2970, false, "", false},
        {"every size and orientation: landscape", kLandscape, kOneUp, true, kAllPaperSizes, "", kPortraitAndLandscape,
         2159, 2794, false, "", true},
        {"off", kPortrait, kOneUp, false, kAllPaperSizes, "", kPortraitAndLandscape, 2100, 2970, false, "", false},
        {"short-edge-first sizes, fed long edge first", kPortrait, kOneUp, true, kSefPaperOnly, "",
         kPortraitAndLandscape, 2100, 2970, false, "", false},
        {"short-edge-first sizes, fed short edge first", kPortrait, kOneUp, true, kSefPaperOnly, "",
         kPortraitAndLandscape, 2970, 4200, true, "", true},
        {"A4 named, an A4 page", kPortrait, kOneUp, true, kIsoA4, "", kPortraitAndLandscape, 2100, 2970, false, "",
         true},
        {"A4 named, a Letter page", kPortrait, kOneUp, true, kIsoA4, "", kPortraitAndLandscape, 2159, 2794, false,
         "", false},
        {"a size of no entry, named by the effective media", kPortrait, kOneUp, true, kIsoA4, "",
         kPortraitAndLandscape, 1234, 2345, false, "iso-a4", true},
        {"a new size by name, the effective media of that name", kPortrait, kOneUp, true, 11400, "tavik-poster",
         kPortraitAndLandscape, 2100, 2970, false, "tavik-poster", true},
        {"a new size by name, other effective media", kPortrait, kOneUp, true, 11400, "tavik-poster",
         kPortraitAndLandscape, 2100, 2970, false, "iso-a4", false},
        {"portrait pages only, a landscape page", kLandscape, kOneUp, true, kAllPaperSizes, "", kPortraitRule, 2100,
         2970, false, "", false},
        {"portrait pages only, a portrait page", kPortrait, kOneUp, true, kAllPaperSizes, "", kPortraitRule, 2100,
         2970, false, "", true},
        {"landscape pages only, 2-up portrait lands landscape", kPortrait, kTwoUp, true, kAllPaperSizes, "",
         kLandscapeRule, 2100, 2970, false, "", false},
        {"no orientation rule", kPortrait, kOneUp, true, kAllPaperSizes, "", 5001, 2100, 2970, false, "", false},
    };
    for (const auto& c : cases) {
        PageRotationFacts facts = A4Job();
        facts.orientation = c.orientation;
        facts.layout = c.layout;
        facts.subsequentRotation = c.subsequent;
        facts.sizesToRotate = c.sizes;
        facts.sizesToRotateName = CXString(c.sizesName);
        facts.orientationRule = c.rule;
        facts.outputWidth = c.width;
        facts.outputLength = c.length;
        facts.sefBySize = c.sefBySize;
        facts.effectiveMediaSizeName = CXString(c.effectiveName);
        // The PDEV and the state are new for each row, so no row depends on the one before.
        XOemPdev pdev;
        PageRotationState state;
        state.pageNumber = 1;
        // With no perfect binding and no intelligent rotation, the rules for devices with and
        // without job tickets must agree.
        EXPECT_EQ(IsRotate180Required(facts, pdev, state, false), c.expected) << c.what;
        EXPECT_EQ(IsRotate180RequiredForTkpt(facts, pdev, state), c.expected) << c.what;
    }
}

// Page by page through one two-sided job: the toggle flips while the
// sheet's size, feed, tray and media stay those of the page before, and is
// cleared when one changes; short-edge duplex pages fed otherwise than the
// first page turn by it.
TEST(PageRotationReaders, TheIntelligentRotationToggleFollowsTheSheetsOfATwoSidedJob)
{
    // A page fed otherwise than page 1 is turned when the toggle is clear. Page 2 changes the
    // feed, which clears the toggle, so it is turned. Page 3 matches page 2, the toggle flips on
    // and the page is not turned; page 4 flips it back. Page 5 comes from another tray and starts
    // again at clear. Page 6 is asked twice and must not flip twice. Page 7 has the feed of page 1
    // again and is not turned.
    const struct {
        std::uint32_t page;
        std::int32_t feed;
        std::int32_t tray;
        bool toggle;
        bool rotate;
    } pages[] = {
        {1, kLongEdgeFirst, 6101, false, false},  {2, kShortEdgeFirst, 6101, false, true},
        {3, kShortEdgeFirst, 6101, true, false},  {4, kShortEdgeFirst, 6101, false, true},
        {5, kShortEdgeFirst, 6102, false, true},  {6, kShortEdgeFirst, 6102, true, false},
        {6, kShortEdgeFirst, 6102, true, false},  {7, kLongEdgeFirst, 6102, false, false},
    };
    PageRotationFacts facts = A4Job();
    facts.intelligentRotation = true;
    facts.sides = kTwoSidedShortEdge;
    XOemPdev pdev;
    // The first page's layout orientation, as the generators store it.
    pdev.SetLong(24, kPortrait);
    // One state for the whole job; a new one per page would have no previous page to compare with.
    PageRotationState state;
    for (const auto& p : pages) {
        SCOPED_TRACE("page " + std::to_string(p.page));
        facts.feed = p.feed;
        state.pageNumber = p.page;
        state.currentInputTray = p.tray;
        EXPECT_EQ(IsRotate180Required(facts, pdev, state, false), p.rotate);
        EXPECT_EQ(state.rotationToggle, p.toggle);
        // -1 is neither answer, so the check shows that the item was really written. It is 1 on
        // each page of a two-sided job.
        std::int32_t twoSided = -1;
        EXPECT_TRUE(pdev.GetLong(52, twoSided));
        EXPECT_EQ(twoSided, 1);
    }
    std::int32_t firstPageSef = -1;
    EXPECT_TRUE(pdev.GetLong(58, firstPageSef));
    // Item 58 still describes page 1, which was fed long edge first; the short-edge pages after it
    // did not change it.
    EXPECT_EQ(firstPageSef, 0);

    // Long-edge duplex, one feed: page 2 on the same sheet flips the toggle,
    // page 3 from another tray clears it. A one-sided job keeps it clear.
    const struct {
        std::int32_t sides;
        std::int32_t trays[3];
        bool toggles[3];
        // In the first job page 3 clears the toggle because of its tray, in the second it flips it
        // back; both end at false. A one-sided job stores item 52 as 0 rather than leaving it out.
        std::int32_t twoSidedItem;
    } jobs[] = {
        {kTwoSidedLongEdge, {6101, 6101, 6102}, {false, true, false}, 1},
        {kTwoSidedLongEdge, {6101, 6101, 6101}, {false, true, false}, 1},
        {5420, {6101, 6101, 6101}, {false, false, false}, 0},
    };
    for (const auto& job : jobs) {
        PageRotationFacts sheet = A4Job();
        sheet.intelligentRotation = true;
        sheet.sides = job.sides;
        sheet.feed = kLongEdgeFirst;
        // A new job needs a new PDEV and state, or the last page of the previous job would count
        // as the page before its page 1.
        XOemPdev jobPdev;
        PageRotationState jobState;
        for (std::uint32_t page = 1; page <= 3; ++page) {
            SCOPED_TRACE(std::to_string(job.sides) + " page " + std::to_string(page));
            jobState.pageNumber = page;
            jobState.currentInputTray = job.trays[page - 1];
            // Called directly and once per page, so only the state it keeps is looked at and not
            // the turn.
            GetIntelligentRotationForPage(sheet, jobPdev, jobState);
            EXPECT_EQ(jobState.rotationToggle, job.toggles[page - 1]);
        }
        std::int32_t twoSided = -1;
        EXPECT_TRUE(jobPdev.GetLong(52, twoSided));
        EXPECT_EQ(twoSided, job.twoSidedItem);
    }
}

// Perfect binding on the right edge turns the landscape pages after the
// wrap cover: from page 3 when the cover is printed on both sides.
TEST(PageRotationReaders, PerfectBindingOnTheRightTurnsThePagesAfterTheWrapCover)
{
    // With the cover printed on both sides, pages 1 and 2 belong to it and the turn starts at page
    // 3; otherwise only page 1 does and it starts at page 2. Without the reference edge 10319, or
    // on a portrait page, no page is turned.
    const struct {
        std::int32_t wrapCoverImaging;
        std::int32_t referenceEdge;
        std::int32_t orientation;
        bool turned[4];
    } cases[] = {
        {11005, 10319, kLandscape, {false, false, true, true}},
        {5001, 10319, kLandscape, {false, true, true, true}},
        {11005, 5001, kLandscape, {false, false, false, false}},
        {11005, 10319, kPortrait, {false, false, false, false}},
    };
    for (const auto& c : cases) {
        PageRotationFacts facts = A4Job();
        facts.tkpt = true;
        // Kept on in all rows, so the rows differ only in the cover, the edge and the orientation.
        facts.intelligentRotation = true;
        facts.perfectBinding = true;
        facts.perfectBindReferenceEdge = c.referenceEdge;
        facts.wrapCoverImaging = c.wrapCoverImaging;
        facts.orientation = c.orientation;
        XOemPdev pdev;
        PageRotationState state;
        for (std::uint32_t page = 1; page <= 4; ++page) {
            // The page number alone moves forward here; it is what separates the cover from the
            // pages after it.
            state.pageNumber = page;
            EXPECT_EQ(IsRotate180RequiredForTkpt(facts, pdev, state), c.turned[page - 1])
                << c.wrapCoverImaging << " " << c.referenceEdge << " " << c.orientation << " page " << page;
        }
    }
}

TEST(PageRotationReaders, TheTamarackRuleInvertsTwoUpAndSixUpByTheDriverKind)
{
    // For 2-up the driver kind, the feed and the orientation each invert the answer. Portrait on
    // PostScript is turned; PCL makes that false, and short edge first makes PCL true again and
    // PostScript false. The basalt row has the same facts as that last one but stays turned. A
    // landscape 1-up page fed short edge first is turned only with intelligent rotation on.
    const struct {
        const char* what;
        std::int32_t family;
        std::uint64_t kind;
        std::int32_t orientation;
        std::int32_t layout;
        bool sef;
        bool intelligent;
        bool expected;
    } cases[] = {
        {"2-up portrait, PostScript", 8430, kPostScript, kPortrait, kTwoUp, false, false, true},
        {"2-up portrait, PCL", 8430, kPcl, kPortrait, kTwoUp, false, false, false},
        {"2-up portrait, short edge first, PCL", 8430, kPcl, kPortrait, kTwoUp, true, false, true},
        {"2-up portrait, short edge first, PostScript", 8430, kPostScript, kPortrait, kTwoUp, true, false, false},
        {"basalt: 2-up portrait, short edge first, PostScript", 8433, kPostScript, kPortrait, kTwoUp, true, false,
         true},
        {"2-up landscape, PCL", 8430, kPcl, kLandscape, kTwoUp, false, false, true},
        {"1-up landscape, short edge first, intelligent rotation", 8430, kPostScript, kLandscape, kOneUp, true, true,
         true},
        {"1-up landscape, short edge first", 8430, kPostScript, kLandscape, kOneUp, true, false, false},
    };
    for (const auto& c : cases) {
        PageRotationFacts facts = A4Job();
        facts.family = c.family;
        facts.driverKind = c.kind;
        facts.orientation = c.orientation;
        facts.layout = c.layout;
        facts.sefBySize = c.sef;
        facts.intelligentRotation = c.intelligent;
        EXPECT_EQ(IsRotate180RequiredTamarack(facts), c.expected) << c.what;
        XOemPdev pdev;
        PageRotationState state;
        // The general entry must reach the same answer, which shows that it hands both families,
        // 8430 and 8433, to this rule.
        EXPECT_EQ(IsRotate180Required(facts, pdev, state, false), c.expected) << c.what;
    }
}

// A settings reader over a list of the test's own.
class ListReader : public AttributeBytesReader {
public:
    // Both overloads give the same list, so what a test puts into it is what the functions under
    // test read.
    const AttributeBytesIndexedList& GetAttributeBytesIndexedListRef() const override { return list; }
    AttributeBytesIndexedList& GetAttributeBytesIndexedListRef() override { return list; }
    void Dump() const override {}

    // Stores an enumerator value for a feature. Values of another type, such as the booklet's
    // boolean or the scaling's integer, are put into the list directly.
    void SetOption(std::int32_t feature, std::int32_t value)
    {
        list.SetAttributeBytes(AttributeBytesFeatureId(feature),
                               AttributeBytesOptionValue(std::make_unique<AttributeBytesValueId>(value), true));
    }
    // tkdv-effective-col / media-col / tkdv-media-size-option.
    void SetEffectiveMediaSize(std::int32_t value)
    {
        // Built from the inside out: the size is feature 168 in the media collection 210, which
        // lies in the effective collection 477. A list value takes a raw list, so each level is
        // converted before it goes into the next.
        AttributeBytesIndexedList media;
        media.SetAttributeBytes(AttributeBytesFeatureId(168),
                                AttributeBytesOptionValue(std::make_unique<AttributeBytesValueId>(value), true));
        AttributeBytesRawList mediaRaw;
        mediaRaw.ImportFromIndexedList(media);
        AttributeBytesIndexedList effective;
        effective.SetAttributeBytes(AttributeBytesFeatureId(210), AttributeBytesListValue(1, mediaRaw));
        AttributeBytesRawList effectiveRaw;
        effectiveRaw.ImportFromIndexedList(effective);
        list.SetAttributeBytes(AttributeBytesFeatureId(477), AttributeBytesListValue(1, effectiveRaw));
    }

    // Public, so that a test can add the values SetOption does not cover.
    AttributeBytesIndexedList list;
};

// The tests below open printers and store printer data, so they run on the state fixture; the two
// empty classes just give each its own suite name.
class OutputScalingTest : public tavik::test::StateRootTest {};

class LayoutOrientationTest : public tavik::test::StateRootTest {};

// The job's orientation through an MS feature manager over the core
// helper: the core's answer, or the DEVMODE's own orientation when the core
// has none for it; then turned by 2-up, 6-up and booklet.
TEST_F(LayoutOrientationTest, TheOrientationIsTheCoresAnswerOrElseTheDevmodesOwn)
{
    constexpr std::int32_t kPageLayout = 215;
    constexpr std::int32_t kBooklet = 216;
    // Rows without a core answer expect what the same DEVMODE gives with one: for landscape 6-up
    // the field's 2 means landscape, and 6-up then turns it to portrait.
    const struct {
        const char* what;
        bool coreAnswers;
        short dmOrientation;
        bool rotated;
        std::int32_t layout;
        bool booklet;
        std::int32_t expected;
    } cases[] = {
        {"portrait", true, 1, false, kOneUp, false, kPortrait},
        {"landscape", true, 2, false, kOneUp, false, kLandscape},
        {"rotated landscape", true, 2, true, kOneUp, false, kRotatedLandscape},
        {"portrait, 2-up", true, 1, false, kTwoUp, false, kLandscape},
        {"landscape, 2-up", true, 2, false, kTwoUp, false, kPortrait},
        {"portrait, 4-up", true, 1, false, kFourUp, false, kPortrait},
        {"portrait, 6-up", true, 1, false, kSixUp, false, kLandscape},
        {"portrait, booklet", true, 1, false, kOneUp, true, kLandscape},
        {"a core without an answer, portrait", false, 1, false, kOneUp, false, kPortrait},
        {"a core without an answer, landscape", false, 2, false, kOneUp, false, kLandscape},
        {"a core without an answer, portrait, 2-up", false, 1, false, kTwoUp, false, kLandscape},
        {"a core without an answer, landscape, 6-up", false, 2, false, kSixUp, false, kPortrait},
        {"a core without an answer, portrait, booklet", false, 1, false, kOneUp, true, kLandscape},
    };
    HANDLE printer = nullptr;
    // One printer serves all rows, since its capability value is the same for each; it is closed
    // after the loop.
    ASSERT_TRUE(OpenPrinterW(u"Orientation Printer", &printer, nullptr));
    Printer(printer).SetPrinterDataDword(PrintDriver::kDriverCapabilityValue, 0x200 | 0x800 | 0x2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint8_t> bytes = tavik::test::DevmodeBuilder()
                                              .Public([&](DEVMODEW& dm) {
                                                  dm.dmOrientation = c.dmOrientation;
                                                  // The field bit marks dmOrientation as valid;
                                                  // without it the value would not count as set.
                                                  dm.dmFields |= DM_ORIENTATION;
                                              })
                                              .Build();
        // Points into the vector's own storage, so the vector must not grow or go away while dm is
        // in use.
        auto* dm = reinterpret_cast<DEVMODEW*>(bytes.data());
        if (c.rotated) {
            // The driver's private part starts right after the dmSize public bytes. The flag lies
            // in the high byte of its word, which is the second byte in memory, hence the + 1 and
            // the shift by 8.
            bytes[dm->dmSize + PsCoreDevmode::kFlags + 1] |= PsCoreDevmode::kFlagRotatedLandscape >> 8;
        }
        tavik::test::FakePrintCoreHelper core(tavik::test::FakePrintCoreHelper::Core::PostScript);
        if (!c.coreAnswers) {
            // Takes the orientation out of the fake core's answers, which leaves the DEVMODE's own
            // field as the source.
            core.Forget("%Orientation");
        }
        XDevmode devmode(dm);
        // The manager owns the helper made here but gets plain pointers to the core and the
        // devmode, so both are declared before it and outlive it.
        MsFeatureManager manager(printer, std::make_unique<MsDevmodeUsingIPrintCoreHelper>(printer, &core, dm, dm, 0),
                                 &devmode, nullptr);
        ListReader reader;
        reader.SetOption(kPageLayout, c.layout);
        // The option is left out rather than set to false when the job is no booklet.
        if (c.booklet) {
            reader.list.SetAttributeBytes(AttributeBytesFeatureId(kBooklet), AttributeBytesBooleanValue(true, true));
        }
        EXPECT_EQ(GetLayoutOrientation(reader, manager), c.expected);
    }
    ClosePrinter(printer);
}

TEST_F(OutputScalingTest, OutputScalingIsActiveWhenTheJobIsScaledToASizeAndNothingElseImposesThePage)
{
    constexpr std::int32_t kFitForceToPage = 219;
    constexpr std::int32_t kAutoScale = 7260;
    constexpr std::int32_t kManualScale = 7262;
    constexpr std::int32_t kHonorOutputSize = 751;
    constexpr std::int32_t kHonorLastOutputSize = 9685;
    constexpr std::int32_t kMixedSizes = 6732;
    // A row must first be scaled: by auto-scale, by a manual scale other than 100 %, or by the
    // last output size when the effective media is one definite size, which mixed sizes are not. A
    // layout other than 1-up or booklet item 8 with 1 then rules it out, and so does a driver
    // without the PostScript bit. Fax stops auto-scale but not the manual scale.
    const struct {
        const char* what;
        std::int32_t fit;            // 0: absent
        std::int32_t honor;          // 0: absent
        std::int32_t effectiveSize;  // 0: no effective media
        std::int32_t scaling;        // -1: absent
        bool fax;
        std::int32_t layout;  // 0: absent
        std::int32_t booklet;  // job-data item 8; -1: absent
        std::uint32_t capability;
        bool active;
    } cases[] = {
        {"auto-scale", kAutoScale, 0, 0, -1, false, 0, -1, 0x200, true},
        {"auto-scale of a fax job", kAutoScale, 0, 0, -1, true, 0, -1, 0x200, false},
        {"the last output size, A4", 0, kHonorLastOutputSize, kIsoA4, -1, false, 0, -1, 0x200, true},
        {"the last output size, mixed sizes", 0, kHonorLastOutputSize, kMixedSizes, -1, false, 0, -1, 0x200, false},
        {"the last output size, no media", 0, kHonorLastOutputSize, 0, -1, false, 0, -1, 0x200, false},
        {"manual scale to 80 %", kManualScale, 0, 0, 80, false, 0, -1, 0x200, true},
        {"manual scale to 80 % of a fax job", kManualScale, 0, 0, 80, true, 0, -1, 0x200, true},
        {"manual scale to 100 %", kManualScale, 0, 0, 100, false, 0, -1, 0x200, false},
        {"nothing scaled", 0, 0, 0, -1, false, 0, -1, 0x200, false},
        {"auto-scale, 1-up", kAutoScale, 0, 0, -1, false, kOneUp, -1, 0x200, true},
        {"auto-scale, 2-up", kAutoScale, 0, 0, -1, false, kTwoUp, -1, 0x200, false},
        {"auto-scale of a booklet", kAutoScale, 0, 0, -1, false, 0, 1, 0x200, false},
        {"auto-scale, booklet mode 0", kAutoScale, 0, 0, -1, false, 0, 0, 0x200, true},
        {"auto-scale on a PCL driver", kAutoScale, 0, 0, -1, false, 0, -1, 0x80, false},
    };
    for (const auto& c : cases) {
        HANDLE printer = nullptr;
        ASSERT_TRUE(OpenPrinterW(u"Scaling Printer", &printer, nullptr));
        // The capability is part of the row, so it is written again each time before the function
        // reads it from the printer.
        Printer(printer).SetPrinterDataDword(PrintDriver::kDriverCapabilityValue, c.capability);
        ListReader reader;
        // Absent is tested as really absent: the option is not stored at all, because a stored
        // value is a different case for the reader.
        if (c.fit != 0) {
            reader.SetOption(kFitForceToPage, c.fit);
        }
        if (c.honor != 0) {
            reader.SetOption(kHonorOutputSize, c.honor);
        }
        if (c.effectiveSize != 0) {
            reader.SetEffectiveMediaSize(c.effectiveSize);
        }
        // -1 marks absence here, so that 0 would still be a percentage that can be stored.
        if (c.scaling >= 0) {
            reader.list.SetAttributeBytes(AttributeBytesFeatureId(160), AttributeBytesIntegerValue(c.scaling, true));
        }
        if (c.fax) {
            reader.SetOption(36, kFax);
        }
        if (c.layout != 0) {
            reader.SetOption(215, c.layout);
        }
        XOemPdev pdev;
        // The booklet mode comes from the PDEV's job data and not from the settings list. A stored
        // 0 and a missing item both mean no booklet.
        if (c.booklet >= 0) {
            pdev.SetLong(8, static_cast<std::uint32_t>(c.booklet));
        }
        EXPECT_EQ(IsOutputScalingActive(printer, reader, pdev), c.active) << c.what;
        ClosePrinter(printer);
    }
}

}  // namespace pagerotationreaders_test
