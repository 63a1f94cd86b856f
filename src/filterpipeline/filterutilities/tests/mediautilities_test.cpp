// The rotation rules a filter applies page by page: the 180-degree decision
// table, the subsequent rotation over it, front and back sides of duplex
// sheets, the short-edge-feed-only test against the printer's extents, and
// the N-up and booklet turn of the sheet's orientation.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "datamodel/tables/valueenums.h"
#include "filterpipeline/filterutilities/filterfeatureids.h"
#include "filterpipeline/filterutilities/mediautilities.h"
#include "filterpipeline/filterutilities/xpsfilterprintticket.h"
#include "filterticketsettings.h"
#include "spooler/devicecapabilities.h"
#include "tavik/testsupport.h"
#include "toolbelt/globalcaches.h"
#include "toolbelt/setthreadtokenwrapper.h"
#include "win/devicecapabilities.h"

namespace mediautilities_test {

using namespace filterticketsettings;
using ValueEnum = DataModelIds::tagValueEnum;
namespace V = DataModelValues;
namespace F = FilterFeatureIds;

ValueEnum E(std::int32_t value)
{
    return static_cast<ValueEnum>(value);
}

const ValueEnum kPortrait = E(V::VAL_MS_PORTRAIT);
const ValueEnum kLandscape = E(V::VAL_MS_LANDSCAPE);
const ValueEnum kLef = E(V::VAL_LONG_EDGE_FIRST);
const ValueEnum kSef = E(V::VAL_SHORT_EDGE_FIRST);
const ValueEnum kOneSided = E(V::VAL_SIDES_ONE_SIDED);
const ValueEnum kLongEdge = E(V::VAL_TWO_SIDED_LONG_EDGE);
const ValueEnum kShortEdge = E(V::VAL_TWO_SIDED_SHORT_EDGE);
const ValueEnum kBindLong = E(V::VAL_BIND_ON_LONG_EDGE);
const ValueEnum kBindShort = E(V::VAL_BIND_ON_SHORT_EDGE);
const HANDLE kUserToken = reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(0x7070));

PrintSchema::PageMediaSize::PageMediaSizeData Size(std::int32_t width, std::int32_t height)
{
    PrintSchema::PageMediaSize::PageMediaSizeData size;
    size.width = width;
    size.height = height;
    return size;
}

_tag_FormsInfoRec Form(std::int32_t width, std::int32_t height, std::int32_t value, DataModelIds::PageSizeTypeEnum type)
{
    _tag_FormsInfoRec form{};
    form.paperId = 1;
    form.width = width;
    form.length = height;
    form.mediaSize = value;
    form.type = type;
    return form;
}

// A printer that answers its paper list and extents, recording whether each
// query came while the thread acted for a user.
class AnsweringPrinter {
public:
    AnsweringPrinter(const std::u16string& name, FormsInfoList forms, int maxExtent, int minExtent)
        : m_answer(name, [this, forms, maxExtent, minExtent](WORD capability, LPWSTR output, const DEVMODEW*) {
              m_impersonating.push_back(SetThreadTokenWrapper::IsThisThreadImpersonating());
              switch (capability) {
                  case DC_MAXEXTENT:
                      return maxExtent;
                  case DC_MINEXTENT:
                      return minExtent;
                  case DCX_PAPERRECORDS:
                      if (output != nullptr) {
                          std::memcpy(output, forms.data(), forms.size() * sizeof(_tag_FormsInfoRec));
                      }
                      return static_cast<int>(forms.size());
                  default:
                      return -1;
              }
          })
    {
    }
    const std::vector<bool>& Impersonating() const { return m_impersonating; }

private:
    std::vector<bool> m_impersonating;
    ScopedDeviceCapabilitiesAnswer m_answer;
};

int Extent(int width, int length)
{
    return static_cast<int>((static_cast<std::uint32_t>(length) << 16) | static_cast<std::uint16_t>(width));
}

class MediaUtilitiesTest : public tavik::test::StateRootTest {
protected:
    MediaUtilitiesTest() { GlobalCaches::Clear(); }
    ~MediaUtilitiesTest() override { GlobalCaches::Clear(); }

    // A page-scope filter ticket of the orientation and settings.
    XpsFilterPrintTicket& Filter(const Settings& settings, const std::string& orientation = "Portrait",
                                 const std::string& printer = "")
    {
        m_filter.Initialize(kPTPageScope, nullptr, nullptr, nullptr,
                            Ticket(Feature("PageOrientation", orientation) + Feature("PageMediaSize", "ISOA4"),
                                   settings),
                            nullptr, CXString(printer.c_str()), kUserToken);
        return m_filter;
    }

    XpsFilterPrintTicket m_filter;
};

// ---- Static rules ----

TEST_F(MediaUtilitiesTest, NUpCountsOrientationNamesAndTheNinetyDegreeTurn)
{
    const std::pair<int, std::int32_t> counts[] = {{1, V::VAL_1_UP}, {2, V::VAL_2_UP},   {3, V::VAL_1_UP},
                                                   {4, V::VAL_4_UP}, {6, V::VAL_6_UP},   {9, V::VAL_9_UP},
                                                   {16, V::VAL_16_UP}, {0, V::VAL_1_UP}, {-2, V::VAL_1_UP}};
    for (const auto& [count, value] : counts) {
        EXPECT_EQ(MediaUtilities::GetValueEnumFromNUpCount(count), value) << count;
    }
    const std::pair<const WCHAR*, ValueEnum> names[] = {
        {u"Landscape", kLandscape}, {u"Portrait", kPortrait},         {u"ReverseLandscape", kPortrait},
        {u"ReversePortrait", kPortrait}, {u"landscape", kPortrait}, {nullptr, kPortrait}};
    for (const auto& [name, value] : names) {
        EXPECT_EQ(MediaUtilities::GetValueEnumFromPageOrientation(name), value);
    }

    struct TurnCase {
        std::int32_t layout;
        int width, height;
        bool turns;
    };
    const TurnCase turns[] = {
        {V::VAL_2_UP, 100, 600, true},    {V::VAL_6_UP, 2159, 2794, true}, {V::VAL_6_UP, 100, 600, false},
        {V::VAL_6_UP, 600, 900, false},   {V::VAL_6_UP, 601, 900, true},   {V::VAL_4_UP, 2794, 100, false},
        {V::VAL_1_UP, 2794, 100, false},  {V::VAL_16_UP, 2159, 2794, false},
    };
    for (const auto& t : turns) {
        EXPECT_EQ(MediaUtilities::DoesNupNeedInternalRotate90(E(t.layout), t.width, t.height), t.turns)
            << t.layout << " " << t.width << "x" << t.height;
    }

    struct EffectiveCase {
        ValueEnum orientation;
        std::int32_t layout;
        ValueEnum booklet;
        ValueEnum expected;
    };
    const EffectiveCase effective[] = {
        {kPortrait, V::VAL_1_UP, MediaUtilities::kBookletOn, kLandscape},
        {kLandscape, V::VAL_1_UP, MediaUtilities::kBookletOn, kPortrait},
        {kPortrait, V::VAL_4_UP, MediaUtilities::kBookletOff, kPortrait},
        {kLandscape, V::VAL_4_UP, MediaUtilities::kBookletOff, kLandscape},
        {kPortrait, V::VAL_2_UP, MediaUtilities::kBookletOff, kLandscape},
        {kLandscape, V::VAL_2_UP, MediaUtilities::kBookletOff, kPortrait},
        // Anything but portrait turns to portrait.
        {E(V::VAL_UNSPECIFIED), V::VAL_2_UP, MediaUtilities::kBookletOff, kPortrait},
        {E(V::VAL_UNSPECIFIED), V::VAL_1_UP, MediaUtilities::kBookletOff, E(V::VAL_UNSPECIFIED)},
    };
    for (const auto& e : effective) {
        EXPECT_EQ(MediaUtilities::GetEffectiveOrientation(e.orientation, E(e.layout), e.booklet, 2159, 2794),
                  e.expected)
            << e.orientation << " " << e.layout << " " << e.booklet;
    }
}

TEST_F(MediaUtilitiesTest, TheHundredAndEightyDegreeDecisionTable)
{
    struct DecisionCase {
        ValueEnum binding, sides, referenceOrientation, pageOrientation, referenceFeed, pageFeed;
        bool backSide, turns;
    };
    const DecisionCase cases[] = {
        // Same feed.
        {kBindShort, kShortEdge, kPortrait, kPortrait, kLef, kLef, true, false},
        {kBindLong, kShortEdge, kPortrait, kLandscape, kLef, kLef, false, true},
        {kBindShort, kOneSided, kPortrait, kLandscape, kSef, kSef, false, true},
        {kBindLong, kOneSided, kPortrait, kLandscape, kSef, kSef, true, false},
        {kBindShort, kLongEdge, kPortrait, kLandscape, kLef, kLef, true, false},
        // Different feeds, short-edge duplex: the page feed decides.
        {kBindLong, kShortEdge, kPortrait, kPortrait, kSef, kLef, true, true},
        {kBindLong, kShortEdge, kPortrait, kPortrait, kSef, kLef, false, false},
        {kBindLong, kShortEdge, kPortrait, kPortrait, kLef, kSef, true, false},
        {kBindLong, kShortEdge, kPortrait, kPortrait, kLef, kSef, false, true},
        {kBindLong, kShortEdge, kPortrait, kPortrait, kLef, E(V::VAL_UNSPECIFIED), false, false},
        // One-sided bound on the short edge: never.
        {kBindShort, kOneSided, kPortrait, kPortrait, kLef, kSef, false, false},
        {kBindShort, kOneSided, kPortrait, kLandscape, kSef, kLef, true, false},
        // The rest: page feed and orientation against the back side.
        {kBindLong, kOneSided, kPortrait, kPortrait, kSef, kLef, false, true},
        {kBindLong, kOneSided, kPortrait, kPortrait, kSef, kLef, true, false},
        {kBindLong, kLongEdge, kPortrait, kLandscape, kSef, kLef, true, true},
        {kBindLong, kLongEdge, kPortrait, kLandscape, kSef, kLef, false, false},
        {kBindLong, kLongEdge, kPortrait, kPortrait, kLef, kSef, true, true},
        {kBindLong, kLongEdge, kPortrait, kPortrait, kLef, kSef, false, false},
        {kBindLong, kLongEdge, kLandscape, kPortrait, kLef, kSef, false, true},
        {kBindLong, kLongEdge, kLandscape, kPortrait, kLef, kSef, true, false},
    };
    MediaUtilities rules(nullptr);
    int row = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(rules.Is180RotationNeeded(c.binding, c.sides, c.referenceOrientation, c.pageOrientation,
                                            c.referenceFeed, c.pageFeed, c.backSide),
                  c.turns)
            << "row " << row;
        ++row;
    }
}

// ---- Short edge first ----

TEST_F(MediaUtilitiesTest, ShortEdgeFeedOnlySizesWithAndWithoutAPrinterName)
{
    // Without a printer name every size of positive height is.
    MediaUtilities unnamed(&Filter(Settings()));
    for (const tagSIZE size : {tagSIZE{2100, 2970}, tagSIZE{2970, 2100}, tagSIZE{100, 1}}) {
        EXPECT_TRUE(unnamed.IsSefOnlyPaperSize(size, kUserToken)) << size.cx << "x" << size.cy;
    }
    EXPECT_FALSE(unnamed.IsSefOnlyPaperSize(tagSIZE{2100, 0}, kUserToken));

    // A printer taking 3300 x 4800 at most (width the limit), 900 x 1400 at
    // least.
    AnsweringPrinter printer(u"Extents Printer", {}, Extent(3300, 4800), Extent(900, 1400));
    MediaUtilities named(&Filter(Settings(), "Portrait", "Extents Printer"));
    struct SefCase {
        tagSIZE size;
        bool sef;
    };
    const SefCase cases[] = {
        {{2100, 2970}, false}, {{2970, 2100}, false}, {{2970, 3300}, false},
        {{2970, 3301}, true},  {{899, 2000}, true},   {{900, 2000}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(named.IsSefOnlyPaperSize(c.size, kUserToken), c.sef) << c.size.cx << "x" << c.size.cy;
    }
    EXPECT_EQ(printer.Impersonating(), std::vector<bool>(2 * std::size(cases), true));
    EXPECT_FALSE(SetThreadTokenWrapper::IsThisThreadImpersonating());

    struct HelperCase {
        tagSIZE size;
        int minimumWidth, maximumWidth, minimumLength, maximumLength;
        bool sef;
    };
    const HelperCase helper[] = {
        // The length is the limit when it is not greater than the width.
        {{2000, 3000}, 100, 5000, 1000, 3000, false},
        {{2000, 3001}, 100, 5000, 1000, 3000, true},
        {{999, 2000}, 100, 5000, 1000, 3000, true},
        {{999, 2000}, 100, 2000, 1000, 3000, false},
        {{99, 2000}, 100, 2000, 1000, 3000, true},
    };
    for (const auto& h : helper) {
        EXPECT_EQ(named.IsSefOnlyPaperSizeHelper(h.size, h.minimumWidth, h.maximumWidth, h.minimumLength,
                                                 h.maximumLength),
                  h.sef)
            << h.size.cx << "x" << h.size.cy;
    }
}

TEST_F(MediaUtilitiesTest, EnvelopesAreNeverShortEdgeFeedOnlyUnderThreeControllerFamilies)
{
    const FormsInfoList forms = {Form(1100, 2200, V::VAL_ISO_A4, DataModelIds::PAGE_SIZE_TYPE_TAVIK_ENVELOPE),
                                 Form(1200, 2300, V::VAL_ISO_A4, DataModelIds::PAGE_SIZE_TYPE_TAVIK_STANDARD)};
    // A tiny printer: everything is short edge first but the envelope.
    AnsweringPrinter printer(u"Envelope Printer", forms, Extent(100, 100), Extent(50, 50));
    const std::pair<std::int32_t, bool> families[] = {
        {V::VAL_TKDV_OBELISK, false}, {V::VAL_TKDV_HALCYON, false}, {V::VAL_TKDV_LUDGATE, false}, {8432, true}};
    for (const auto& [family, sef] : families) {
        MediaUtilities rules(&Filter(Settings()
                                         .Option(F::kPrinterControllerFamily, family)
                                         .Option(F::kSizesToRotate, V::VAL_ALL_PAPER_SIZES),
                                     "Portrait", "Envelope Printer"));
        EXPECT_TRUE(rules.IsEnvelopeSize(tagSIZE{1100, 2200})) << family;
        EXPECT_FALSE(rules.IsEnvelopeSize(tagSIZE{1200, 2300})) << family;
        EXPECT_EQ(rules.IsSefOnlyPaperSize(tagSIZE{1100, 2200}, kUserToken), sef) << family;
        EXPECT_TRUE(rules.IsSefOnlyPaperSize(tagSIZE{1200, 2300}, kUserToken)) << family;
    }
    // The forms list was read while acting for the user.
    EXPECT_FALSE(printer.Impersonating().empty());
    for (const bool impersonating : printer.Impersonating()) {
        EXPECT_TRUE(impersonating);
    }
    // "sef-paper-only" reads no forms list: the envelope is unknown then.
    MediaUtilities sefOnly(&Filter(Settings()
                                       .Option(F::kPrinterControllerFamily, V::VAL_TKDV_OBELISK)
                                       .Option(F::kSizesToRotate, V::VAL_SEF_PAPER_ONLY),
                                   "Portrait", "Envelope Printer"));
    EXPECT_FALSE(sefOnly.IsEnvelopeSize(tagSIZE{1100, 2200}));
}

// ---- Page by page ----

TEST_F(MediaUtilitiesTest, NormalJobsTurnLaterPagesOfAnotherOrientationButNeverPageOne)
{
    // No printer name: A4 counts as short edge first.
    MediaUtilities landscape(&Filter(Settings(), "Landscape"));
    EXPECT_FALSE(landscape.IsInternalRotate180NeededForNormalJob(1, kUserToken));
    EXPECT_FALSE(landscape.IsInternalRotate180NeededForNormalJob(2, kUserToken));
    landscape.Set1stpageOrientation(PrintSchema::PageOrientation::Portrait);
    EXPECT_TRUE(landscape.IsInternalRotate180NeededForNormalJob(2, kUserToken));
    EXPECT_FALSE(landscape.IsInternalRotate180NeededForNormalJob(1, kUserToken));
    // Intelligent rotation off: never.
    MediaUtilities disabled(&Filter(Settings().Option(F::kIntelligentRotation, V::VAL_INTELLIGENT_ROTATION_DISABLE),
                                    "Landscape"));
    disabled.Set1stpageOrientation(PrintSchema::PageOrientation::Portrait);
    EXPECT_FALSE(disabled.IsInternalRotate180NeededForNormalJob(2, kUserToken));
    // A page whose orientation was never given: no turn (not "differs").
    MediaUtilities unknownFirst(&Filter(Settings(), "Landscape"));
    EXPECT_FALSE(unknownFirst.IsInternalRotate180NeededForNormalJob(5, kUserToken));
}

TEST_F(MediaUtilitiesTest, SubsequentRotationTurnsAndTurnsBack)
{
    const FormsInfoList forms = {Form(2100, 2970, V::VAL_ISO_A4, DataModelIds::PAGE_SIZE_TYPE_TAVIK_STANDARD),
                                 Form(2159, 2794, V::VAL_NA_LETTER, DataModelIds::PAGE_SIZE_TYPE_TAVIK_STANDARD)};
    AnsweringPrinter printer(u"Rotating Printer", forms, Extent(100, 100), Extent(50, 50));
    struct SubsequentCase {
        const char* name;
        Settings settings;
        const char* orientation;
        bool page2;  // page 1 portrait given, then page 2 evaluated
    };
    const Settings on = Settings().Option(F::kSubsequentRotation, V::VAL_SUBSEQUENT_ROTATION_ENABLE);
    const SubsequentCase cases[] = {
        // The intelligent rule turns a landscape page 2 of a portrait job.
        {"off: the intelligent turn", Settings(), "Landscape", true},
        {"all sizes: turned", Settings(on).Option(F::kSizesToRotate, V::VAL_ALL_PAPER_SIZES), "Portrait", true},
        {"all sizes, portrait only, landscape page: as before",
         Settings(on).Option(F::kSizesToRotate, V::VAL_ALL_PAPER_SIZES)
             .Option(F::kRotationOrientation, V::VAL_ORIENTATION_PORTRAIT),
         "Landscape", true},
        {"all sizes, landscape only, portrait page: as before",
         Settings(on).Option(F::kSizesToRotate, V::VAL_ALL_PAPER_SIZES)
             .Option(F::kRotationOrientation, V::VAL_ORIENTATION_LANDSCAPE),
         "Portrait", false},
        {"the page's size: the two turns cancel", Settings(on).Option(F::kSizesToRotate, V::VAL_ISO_A4), "Landscape",
         false},
        {"the page's size, not yet turned: turned", Settings(on).Option(F::kSizesToRotate, V::VAL_ISO_A4), "Portrait",
         true},
        {"another size: as before", Settings(on).Option(F::kSizesToRotate, V::VAL_NA_LETTER), "Landscape", true},
        {"short edge first only, and it is", Settings(on).Option(F::kSizesToRotate, V::VAL_SEF_PAPER_ONLY), "Portrait",
         true},
    };
    for (const auto& c : cases) {
        MediaUtilities rules(&Filter(c.settings, c.orientation, "Rotating Printer"));
        rules.Set1stpageOrientation(PrintSchema::PageOrientation::Portrait);
        EXPECT_EQ(rules.IsInternalRotate180NeededForNormalJob(2, kUserToken), c.page2) << c.name;
    }
}

TEST_F(MediaUtilitiesTest, FrontAndBackSidesAlternateOverEqualDuplexPages)
{
    MediaUtilities rules(&Filter(Settings()));
    const auto a4 = Size(210000, 297000);
    const auto letter = Size(215900, 279400);
    struct PageCase {
        unsigned page;
        ValueEnum sides;
        PrintSchema::PageMediaSize::PageMediaSizeData size, previous;
        bool backSide;
    };
    const PageCase pages[] = {
        {1, kLongEdge, a4, a4, false},     {2, kLongEdge, a4, a4, true},      {3, kLongEdge, a4, a4, false},
        {4, kLongEdge, a4, a4, true},      {5, kLongEdge, letter, a4, false}, {6, kLongEdge, letter, letter, true},
        {7, kOneSided, letter, letter, false}, {8, kShortEdge, letter, letter, true},
        {9, kShortEdge, letter, letter, false},
    };
    for (const auto& p : pages) {
        rules.IsInternalRotate180Needed(p.page, kUserToken, p.sides, kPortrait, kPortrait, kLef, kLef, p.size,
                                        p.previous);
        EXPECT_EQ(rules.GetProcessing2ndSideFlag(), p.backSide) << "page " << p.page;
    }
    // A media override on the page breaks the run.
    MediaUtilities overridden(&Filter(Settings().Collection(
        F::kMediaCol, Settings().Option(F::kMediaType, 5555)).Option(F::kFeedOrientation, V::VAL_LONG_EDGE_FIRST)));
    overridden.IsInternalRotate180Needed(2, kUserToken, kLongEdge, kPortrait, kPortrait, kLef, kLef, a4, a4);
    EXPECT_FALSE(overridden.GetProcessing2ndSideFlag());
    // The filter may force the flag; InitializeRotationData resets it.
    overridden.SetProcessing2ndSideFlag(true);
    EXPECT_TRUE(overridden.GetProcessing2ndSideFlag());
    overridden.InitializeRotationData();
    EXPECT_FALSE(overridden.GetProcessing2ndSideFlag());
}

TEST_F(MediaUtilitiesTest, CallerGivenPagesResolveAnAutomaticBindingEdgeOnce)
{
    // A printer on which A4 is fed long edge first.
    AnsweringPrinter printer(u"Wide Printer", {}, Extent(4000, 6000), Extent(100, 100));
    const auto a4 = Size(210000, 297000);
    // One-sided, long edge feed: bound on the long edge, so a different
    // orientation with the same feed is no turn...
    MediaUtilities rules(&Filter(Settings(), "Portrait", "Wide Printer"));
    EXPECT_FALSE(rules.IsInternalRotate180Needed(1, kUserToken, kOneSided, kPortrait, kLandscape, kLef, kLef, a4, a4));
    // ...and the edge stays resolved even when a later page is short edge first.
    EXPECT_FALSE(rules.IsInternalRotate180Needed(2, kUserToken, kOneSided, kPortrait, kLandscape, kSef, kSef, a4, a4));
    // Resolved on a short-edge-first page 1 instead: bound on the short edge.
    MediaUtilities sef(&Filter(Settings(), "Portrait", "Wide Printer"));
    EXPECT_TRUE(sef.IsInternalRotate180Needed(1, kUserToken, kOneSided, kPortrait, kLandscape, kLef, kSef, a4, a4));
    EXPECT_TRUE(sef.IsInternalRotate180Needed(2, kUserToken, kOneSided, kPortrait, kLandscape, kLef, kLef, a4, a4));
    // Intelligent rotation off: the back-side flag is not touched.
    MediaUtilities off(&Filter(Settings().Option(F::kIntelligentRotation, V::VAL_INTELLIGENT_ROTATION_DISABLE)));
    off.SetProcessing2ndSideFlag(true);
    EXPECT_FALSE(off.IsInternalRotate180Needed(2, kUserToken, kLongEdge, kPortrait, kLandscape, kLef, kLef, a4, a4));
    EXPECT_TRUE(off.GetProcessing2ndSideFlag());
}

}  // namespace mediautilities_test
