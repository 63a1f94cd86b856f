// What an XPS filter reads from its job's tickets: keyword answers looked up
// from the feature's scope outward, the driver's settings from the attribute
// bytes of the object's own scope, each read once per ticket change, and the
// found/hr reporting of every getter.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "datamodel/attributes/featuredictionary.h"
#include "datamodel/tables/valueenums.h"
#include "filterpipeline/filterutilities/filterfeatureids.h"
#include "filterpipeline/filterutilities/xpsfilterprintticket.h"
#include "filterticketsettings.h"
#include "printschematesting.h"
#include "tavik/devmodebuilder.h"
#include "tavik/testsupport.h"
#include "toolbelt/attributebyteslistvalue.h"
#include "toolbelt/attributebytesrawlist.h"
#include "toolbelt/attributebytesvalue.h"
#include "toolbelt/base64.h"
#include "toolbelt/globalcaches.h"
#include "toolbelt/persistentattributes.h"

namespace xpsfilterprintticket_test {

using namespace printschematesting;
using namespace filterticketsettings;
using tavik::test::DevmodeBuilder;
using Base = XpsFilterPrintTicketBase;
namespace PS = PrintSchema;
namespace V = DataModelValues;
namespace F = FilterFeatureIds;

// The four scopes' tickets, any of them absent.
struct Tickets {
    // The order is that of the arguments of Initialize, from the outermost scope to the innermost.
    // The cases below fill the struct by position, so reordering the members would silently swap
    // scopes.
    CComPtr<IXMLDOMDocument2> userDefault, job, document, page;
};

// Passes a null user token; the getters tested here answer from the tickets alone.
void Initialize(XpsFilterPrintTicket& ticket, EPrintTicketScope scope, const Tickets& t)
{
    ticket.Initialize(scope, t.userDefault, t.job, t.document, t.page, nullptr, CXString("Tavik Printer"), nullptr);
}

// Every test builds its own ticket objects; the fixture's part is to keep the process-wide caches
// from carrying anything between tests.
class XpsFilterPrintTicketTest : public tavik::test::StateRootTest {
protected:
    XpsFilterPrintTicketTest() { GlobalCaches::Clear(); }
    ~XpsFilterPrintTicketTest() override { GlobalCaches::Clear(); }
};

// ---- Numbers and scopes ----

TEST_F(XpsFilterPrintTicketTest, TheFeatureNumbersAreTheFeatureDictionarys)
{
    // The constants are plain numbers that have to match the feature dictionary's enumeration. A
    // constant that is off by one would make a getter read a neighbouring feature without any
    // error, so each is checked by the keyword found under its number.
    const std::pair<std::int32_t, const char*> features[] = {
        {F::kFeedOrientation, "feed-orientation"},
        {F::kBookletImageOrder, "tkdv-booklet-image-order"},
        {F::kPageRotation, "tkdv-page-rotation"},
        {F::kWatermarkDrawMode, "tkdv-watermark-drawmode"},
        {F::kWatermarkFirstPage, "tkdv-watermark-firstpage"},
        {F::kScalingFitTo, "tkdv-scaling-fit-to"},
        {F::kAnchorPoint, "tkdv-anchor-point"},
        {F::kMediaSize, "media-size"},
        {F::kMediaSizeOption, "tkdv-media-size-option"},
        {F::kXDimension, "x-dimension"},
        {F::kYDimension, "y-dimension"},
        {F::kMediaColor, "media-color"},
        {F::kMediaType, "media-type"},
        {F::kInputTray, "input-tray"},
        {F::kMediaCol, "media-col"},
        {F::kPageLayout, "tkdv-page-layout"},
        {F::kBooklet, "tkdv-booklet"},
        {F::kPageLayoutOutlines, "tkdv-page-layout-outlines"},
        {F::kFitForceToPage, "tkdv-fit-force-to-page"},
        {F::kPrinterControllerFamily, "tkdv-printer-controller-family"},
        {F::kMargins, "tkdv-margins"},
        {F::kBookletGutterDimensionX, "tkdv-booklet-gutter-dimension-x"},
        {F::kBookletGutterCreepX, "tkdv-booklet-gutter-creep-x"},
        {F::kEffectiveCol, "tkdv-effective-col"},
        {F::kHonorOutputSize, "tkdv-honor-output-size"},
        {F::kBookletMargins, "tkdv-booklet-margins"},
        {F::kFinishingBindingEdge, "tkdv-finishing-binding-edge"},
        {F::kJobIdentification, "tkdv-job-identification"},
        {F::kSizesToRotate, "tkdv-sizes-to-rotate"},
        {F::kRotationOrientation, "tkdv-orientation"},
        {F::kIntelligentRotation, "tkdv-intelligent-rotation"},
        {F::kSubsequentRotation, "tkdv-subsequent-rotation"},
        {F::kPrintPreview, "tkdv-printpreview"},
        {F::kXpsMirroredImage, "tkdv-xps-mirrored-image"},
    };
    FeatureDictionary dictionary;
    for (const auto& [number, keyword] : features) {
        // The number is used as the enumeration value, and the leaf name of its entry is compared
        // with the keyword.
        EXPECT_EQ(dictionary.GetEnumIndex()
                      ->GetEntryRef(static_cast<DataModelIds::tagFeatureEnum>(number))
                      .GetLeafName()
                      .ToUtf8(),
                  keyword)
            << number;
    }
}

TEST_F(XpsFilterPrintTicketTest, ScopesOfFeatureNamesAndOfThePlatform)
{
    // The scope follows from the prefix of the name, and the case of the letters matters: "page"
    // in lower case does not count as a page feature. A name without a known prefix, the empty one
    // included, belongs to the job.
    const std::pair<const char*, Base::EFilterPtScope> names[] = {
        {"PageMediaSize", Base::FilterPtScopePage},
        {"PageOrientation", Base::FilterPtScopePage},
        {"DocumentCollate", Base::FilterPtScopeDocument},
        {"JobDuplexAllDocumentsContiguously", Base::FilterPtScopeJob},
        {"page", Base::FilterPtScopeJob},
        {"", Base::FilterPtScopeJob},
    };
    for (const auto& [name, scope] : names) {
        EXPECT_EQ(Base::GetFeatureScopeFromName(CXString(name)), scope) << name;
    }
    EXPECT_EQ(Base::MsEPrintTicketScopeToEFilterPtScope(kPTPageScope), Base::FilterPtScopePage);
    EXPECT_EQ(Base::MsEPrintTicketScopeToEFilterPtScope(kPTDocumentScope), Base::FilterPtScopeDocument);
    EXPECT_EQ(Base::MsEPrintTicketScopeToEFilterPtScope(kPTJobScope), Base::FilterPtScopeJob);
    // 7 is outside the platform's enumeration, and such a value falls to the outermost scope, the
    // user default.
    EXPECT_EQ(Base::MsEPrintTicketScopeToEFilterPtScope(static_cast<EPrintTicketScope>(7)),
              Base::FilterPtScopeUserDefault);
}

// ---- Keyword look-ups ----

TEST_F(XpsFilterPrintTicketTest, KeywordLookupsStartAtTheFeaturesScopeWhateverTheObjectsScope)
{
    // Each case is checked with the object in three scopes, and the expected answers do not name a
    // scope, because for keywords it must make no difference.
    struct LookupCase {
        const char* name;
        // A function instead of finished tickets, so that the documents are built afresh when the
        // case runs.
        std::function<Tickets()> tickets;
        PS::PageOrientation::EOrientationOption orientation;
        PS::JobDuplexAllDocumentsContiguously::EDuplexOption duplex;
        bool orientationFound;
        bool duplexFound;
    };
    // Used as the expected duplex where it stands in the job or user default ticket, and as a
    // decoy in the page ticket of one case.
    const std::string jobDuplex = Feature("JobDuplexAllDocumentsContiguously", "TwoSidedShortEdge");
    const LookupCase cases[] = {
        {"page copy decides",
         [&] {
             // All four tickets hold a different orientation, so the answer shows which one was
             // asked. Landscape is the page's.
             return Tickets{Ticket(Feature("PageOrientation", "ReversePortrait")),
                            Ticket(Feature("PageOrientation", "Portrait") + jobDuplex),
                            Ticket(Feature("PageOrientation", "ReverseLandscape")),
                            Ticket(Feature("PageOrientation", "Landscape"))};
         },
         PS::PageOrientation::Landscape, PS::JobDuplexAllDocumentsContiguously::TwoSidedShortEdge, true, true},
        {"no page copy: document",
         [&] {
             // With no page ticket the search moves outward and stops at the document, before the
             // job's Portrait.
             return Tickets{nullptr, Ticket(Feature("PageOrientation", "Portrait") + jobDuplex),
                            Ticket(Feature("PageOrientation", "ReverseLandscape")), nullptr};
         },
         PS::PageOrientation::ReverseLandscape, PS::JobDuplexAllDocumentsContiguously::TwoSidedShortEdge, true, true},
        {"page copy without the feature: job",
         [&] {
             // The page ticket is present but lacks the feature. An empty ticket does not end the
             // search; it goes on to the job.
             return Tickets{nullptr, Ticket(Feature("PageOrientation", "ReversePortrait") + jobDuplex), nullptr,
                            Ticket("")};
         },
         PS::PageOrientation::ReversePortrait, PS::JobDuplexAllDocumentsContiguously::TwoSidedShortEdge, true, true},
        {"duplex looked up from the job, not the page",
         [&] {
             // The duplex feature belongs to the job, so the search begins there and does not look
             // inward. The page's short edge value must not show, and with no orientation anywhere
             // the default comes back as not found.
             return Tickets{nullptr, Ticket(Feature("JobDuplexAllDocumentsContiguously", "TwoSidedLongEdge")),
                            nullptr, Ticket(jobDuplex)};
         },
         PS::PageOrientation::Portrait, PS::JobDuplexAllDocumentsContiguously::TwoSidedLongEdge, false, true},
        {"user default last",
         [&] { return Tickets{Ticket(Feature("PageOrientation", "Landscape") + jobDuplex), nullptr, nullptr, nullptr}; },
         PS::PageOrientation::Landscape, PS::JobDuplexAllDocumentsContiguously::TwoSidedShortEdge, true, true},
        {"unknown names: defaults, found",
         [&] {
             // The features are present, but their option names are unknown; "portrait" differs
             // from the known name in case alone. Found tells that the feature is there, not that
             // its value was understood, so a default can come back together with S_OK.
             return Tickets{nullptr,
                            Ticket(Feature("PageOrientation", "portrait") +
                                   Feature("JobDuplexAllDocumentsContiguously", "Duplex")),
                            nullptr, nullptr};
         },
         PS::PageOrientation::Portrait, PS::JobDuplexAllDocumentsContiguously::OneSided, true, true},
        {"no tickets", [] { return Tickets{}; }, PS::PageOrientation::Portrait,
         PS::JobDuplexAllDocumentsContiguously::OneSided, false, false},
    };
    for (const auto& c : cases) {
        const Tickets tickets = c.tickets();
        for (const EPrintTicketScope scope : {kPTPageScope, kPTDocumentScope, kPTJobScope}) {
            XpsFilterPrintTicket ticket;
            Initialize(ticket, scope, tickets);
            // found starts as the opposite of the expected value and hr as a number no getter
            // returns here, so a getter that leaves either unwritten fails the check.
            bool found = !c.orientationFound;
            HRESULT hr = 0x12345;
            EXPECT_EQ(ticket.GetOrientation(&found, &hr), c.orientation) << c.name << " scope " << scope;
            EXPECT_EQ(found, c.orientationFound) << c.name;
            // When both pointers are given, an absent keyword is S_FALSE, which still counts as
            // success, and found has to be read to tell the difference.
            EXPECT_EQ(hr, c.orientationFound ? S_OK : S_FALSE) << c.name;
            found = !c.duplexFound;
            EXPECT_EQ(ticket.GetDuplex(&found, &hr), c.duplex) << c.name << " scope " << scope;
            EXPECT_EQ(found, c.duplexFound) << c.name;
            EXPECT_EQ(hr, c.duplexFound ? S_OK : S_FALSE) << c.name;
        }
    }
}

// What an absent keyword leads to depends on the pointers the caller passes: found alone gives a
// default and false, hr alone gives the error code, neither gives an exception, and both give
// S_FALSE with found false. 0x80070490 is ERROR_NOT_FOUND as an HRESULT.
TEST_F(XpsFilterPrintTicketTest, AnAbsentKeywordIsReportedAsStandardStatusProcessingSays)
{
    const Tickets tickets{nullptr, Ticket(""), nullptr, nullptr};
    XpsFilterPrintTicket ticket;
    Initialize(ticket, kPTJobScope, tickets);
    // found only: the defaults, no throw.
    bool found = true;
    EXPECT_EQ(ticket.GetDuplex(&found, nullptr), PS::JobDuplexAllDocumentsContiguously::OneSided);
    EXPECT_FALSE(found);
    // hr only: 0x80070490 passed on as it is.
    HRESULT hr = S_OK;
    EXPECT_EQ(ticket.GetOrientation(nullptr, &hr), PS::PageOrientation::Portrait);
    EXPECT_EQ(hr, static_cast<HRESULT>(0x80070490));
    // Neither: a throw carrying 0x80070490, from the getter named.
    EXPECT_EQ(Thrown([&] { ticket.GetDuplex(nullptr, nullptr); }, "XpsFilterPrintTicket::GetDuplex"),
              static_cast<HRESULT>(0x80070490));
    // The second argument is the getter's name the exception has to carry, so that a failure can
    // be traced to the call that made it.
    EXPECT_EQ(Thrown([&] { ticket.GetOrientation(nullptr, nullptr); }, "XpsFilterPrintTicket::GetOrientation"),
              static_cast<HRESULT>(0x80070490));
    // The page media size is looked up only with attribute bytes; then the
    // same holds.
    XpsFilterPrintTicket withSettings;
    // The scaling value itself does not matter. Any setting gives the ticket attribute bytes,
    // without which the media size is not looked up at all.
    Initialize(withSettings, kPTJobScope, Tickets{nullptr, Ticket("", Settings().Integer(F::kScalingFitTo, 50)), nullptr,
                                                  nullptr});
    EXPECT_EQ(Thrown([&] { withSettings.GetPageMediaSize(nullptr, nullptr); },
                     "XpsFilterPrintTicket::GetPageMediaSize"),
              static_cast<HRESULT>(0x80070490));
    // Asked again, the kept answer is reported as it was read: still absent.
    bool foundAgain = true;
    // The failed call above has already been made on this object. This one asks for the kept
    // answer and has to say again that the keyword is absent, not report the defaults as if they
    // had been read.
    hr = S_OK;
    withSettings.GetPageMediaSize(&foundAgain, &hr);
    EXPECT_FALSE(foundAgain);
    EXPECT_EQ(hr, S_FALSE);
    // The output size asks with its own pointers: S_FALSE (a success, so
    // found), no throw; the same on a fresh object and after the failure.
    XpsFilterPrintTicket output;
    // A fresh object with the same ticket, to compare with the one whose media size look-up has
    // already thrown.
    Initialize(output, kPTJobScope, Tickets{nullptr, Ticket("", Settings().Integer(F::kScalingFitTo, 50)), nullptr,
                                            nullptr});
    // Both objects have to give the same answer, so an earlier failure on the object must leave no
    // trace in the output size.
    for (XpsFilterPrintTicket* asked : {&output, &withSettings}) {
        found = false;
        hr = S_OK;
        asked->GetOutputPaperSize(&found, &hr);
        EXPECT_EQ(hr, S_FALSE);
        // Here found is true alongside S_FALSE, the reverse of the media size above. Code that
        // wants to know whether a real output size was given should not go by found.
        EXPECT_TRUE(found);
    }
    found = false;
    hr = S_OK;
    const auto& outputSize = output.GetOutputPaperSize(&found, &hr);
    EXPECT_EQ(hr, S_FALSE);
    EXPECT_TRUE(found);
    // 215900 micrometres are 8.5 inches, the default Letter width, and the flag below says that it
    // was not taken from an output size.
    EXPECT_EQ(outputSize.width, 215900);
    EXPECT_FALSE(outputSize.fromOutputSize);
}

// Changes a ticket's document behind the reader's back, then gives the reader a new ticket. The
// answers must hold through the first and change with the second.
TEST_F(XpsFilterPrintTicketTest, EachAnswerIsReadOncePerTicketChange)
{
    Tickets tickets{nullptr, Ticket(Feature("PageOrientation", "Landscape"), Settings().Option(F::kPageLayout, V::VAL_4_UP)),
                    nullptr, nullptr};
    XpsFilterPrintTicket ticket;
    Initialize(ticket, kPTPageScope, tickets);
    // Both answers are read now, before the document changes; an answer first asked for later
    // would not be a kept one.
    EXPECT_EQ(ticket.GetOrientation(nullptr, nullptr), PS::PageOrientation::Landscape);
    EXPECT_EQ(ticket.GetNUp(nullptr, nullptr).pagesPerSheet, 4);
    // Changing the held copy changes no answer until the next Initialize.
    // The held copy works on the document it was given.
    ASSERT_NE(ticket.GetCopyOfOriginalPrintTicketXmlDocumentPtr(Base::FilterPtScopeJob), nullptr);
    // Rewrites the option in the document that the reader was given, without telling the reader.
    for (const auto& option : SelectAll(tickets.job, "//*[local-name() = 'Option']")) {
        CComPtr<IXMLDOMElement> element;
        CComPtr<IXMLDOMNode>(option).QueryInterface(&element);
        ASSERT_EQ(element->setAttribute(Bstr("name"), Bstr("psk:Portrait")), S_OK);
    }
    // A second object on the same document proves that the change took place: it reads Portrait,
    // while the first one still answers Landscape from what it kept.
    XpsFilterPrintTicket other;
    Initialize(other, kPTPageScope, tickets);
    EXPECT_EQ(other.GetOrientation(nullptr, nullptr), PS::PageOrientation::Portrait);
    EXPECT_EQ(ticket.GetOrientation(nullptr, nullptr), PS::PageOrientation::Landscape);
    // Each getter has its own marker: one read first after the change still
    // leaves the others to read afresh.
    tickets.job = Ticket(Feature("PageOrientation", "ReversePortrait"), Settings().Option(F::kPageLayout, V::VAL_9_UP));
    Initialize(ticket, kPTPageScope, tickets);
    // The N-up value is asked for first this time. If the getters shared one marker, this call
    // would clear it and the orientation below would still be the old Landscape.
    EXPECT_EQ(ticket.GetNUp(nullptr, nullptr).pagesPerSheet, 9);
    EXPECT_EQ(ticket.GetOrientation(nullptr, nullptr), PS::PageOrientation::ReversePortrait);
}

TEST_F(XpsFilterPrintTicketTest, AttributeBytesComeFromTheObjectsOwnScopeOutward)
{
    // Each scope with settings has a different layout, so the page count names the scope it came
    // from. The document ticket has no settings, and the user default's 16 must not appear because
    // the job already answers.
    const Tickets tickets{Ticket("", Settings().Option(F::kPageLayout, V::VAL_16_UP)),
                          Ticket("", Settings().Option(F::kPageLayout, V::VAL_2_UP)), Ticket(""),
                          Ticket("", Settings().Option(F::kPageLayout, V::VAL_6_UP))};
    // Unlike the keywords, the settings are looked up from the scope of the object itself. The
    // page object gets 6 from its own ticket, the document object moves outward to the job's 2,
    // and the job object finds the same 2 at once.
    const std::pair<EPrintTicketScope, std::int32_t> cases[] = {
        {kPTPageScope, 6},
        {kPTDocumentScope, 2},  // the document copy has no snapshot
        {kPTJobScope, 2},
    };
    for (const auto& [scope, pages] : cases) {
        XpsFilterPrintTicket ticket;
        Initialize(ticket, scope, tickets);
        EXPECT_EQ(ticket.GetNUp(nullptr, nullptr).pagesPerSheet, pages) << scope;
    }
    // SetScope marks nothing stale: the list built stays until a change.
    XpsFilterPrintTicket ticket;
    Initialize(ticket, kPTJobScope, tickets);
    // This first access builds the list, with the object in job scope. The checks that follow
    // depend on it having been built before the scope is changed.
    EXPECT_EQ(ticket.GetAttributeBytesIndexedListRef().GetOptionValue(AttributeBytesFeatureId(F::kPageLayout)),
              V::VAL_2_UP);
    ticket.SetScope(kPTPageScope);
    EXPECT_EQ(ticket.GetAttributeBytesIndexedListRef().GetOptionValue(AttributeBytesFeatureId(F::kPageLayout)),
              V::VAL_2_UP);
    // The scope set before takes effect for the settings when the tickets are handed over again,
    // and the list is rebuilt from the page's ticket.
    Initialize(ticket, kPTPageScope, tickets);
    EXPECT_EQ(ticket.GetAttributeBytesIndexedListRef().GetOptionValue(AttributeBytesFeatureId(F::kPageLayout)),
              V::VAL_6_UP);
}

// ---- The page media size ----

TEST_F(XpsFilterPrintTicketTest, PageMediaSizeOptionsAreAnsweredFromThePageSizeDictionary)
{
    // Sizes are in micrometres. withSettings decides whether the ticket carries attribute bytes,
    // on which the whole look-up depends.
    struct SizeCase {
        const char* option;
        bool withSettings;
        std::int32_t width, height;
        HRESULT hr;
    };
    // The two names for 11 by 17 inches give the same size: 11 * 25400 = 279400 and 17 * 25400 =
    // 431800. ISOA4 appears twice to show that without attribute bytes the option is not read, and
    // the Letter defaults come back with S_FALSE.
    const SizeCase cases[] = {
        {"NorthAmerica11x17", true, 279400, 431800, S_OK},
        {"NorthAmericaTabloid", true, 279400, 431800, S_OK},
        {"ISOA4", true, 210000, 297000, S_OK},
        {"ISOA4", false, 215900, 279400, S_FALSE},
        // A name the dictionary does not know: the defaults, found.
        {"NoSuchSize", true, 215900, 279400, S_OK},
    };
    for (const auto& c : cases) {
        const Settings settings = Settings().Integer(F::kScalingFitTo, 100);
        const std::string body = Feature("PageMediaSize", c.option);
        XpsFilterPrintTicket ticket;
        Initialize(ticket, kPTPageScope,
                   Tickets{nullptr, nullptr, nullptr,
                           c.withSettings ? Ticket(body, settings) : Ticket(body)});
        // found starts false and hr as a failure, so both must have been written by the getter.
        bool found = false;
        HRESULT hr = E_FAIL;
        const auto& size = ticket.GetPageMediaSize(&found, &hr);
        EXPECT_EQ(size.width, c.width) << c.option;
        EXPECT_EQ(size.height, c.height) << c.option;
        EXPECT_EQ(hr, c.hr) << c.option;
        // Holds for every case, also the one with S_FALSE: having no attribute bytes is not
        // reported as an absent feature.
        EXPECT_TRUE(found) << c.option;
    }
}

// ---- The attribute-byte getters ----

TEST_F(XpsFilterPrintTicketTest, PageScalingFromTheSettings)
{
    // No value in settings means a ticket without attribute bytes. One expected scale is enough
    // because width and height share it.
    struct ScalingCase {
        const char* name;
        std::optional<Settings> settings;
        std::int32_t scale;
        std::int32_t alignment;
        bool fitToPage;
        HRESULT hr;
    };
    // A media collection of mixed sizes. Placed inside the effective collection, it is what the
    // honour output size case needs in order to switch fit-to-page off.
    const Settings mixedOutput = Settings().Option(F::kMediaSizeOption, V::VAL_MIXED_SIZES);
    // NO_SCALE leaves fit-to-page off, and the value after it turns it on. The fourth case has
    // that same value but honours the last output size of a mixed collection, and that wins. An
    // anchor that is absent or outside the nine gives top left, whereas without any attribute
    // bytes the anchor is the centre.
    const ScalingCase cases[] = {
        {"no attribute bytes", std::nullopt, 100, PS::PageScaling::AnchorCenter, false, S_FALSE},
        {"fit to 75, bottom right",
         Settings()
             .Integer(F::kScalingFitTo, 75)
             .Option(F::kAnchorPoint, V::VAL_DRV_ANCHOR_POINT_BOTTOM_RIGHT)
             .Option(F::kFitForceToPage, V::VAL_NO_SCALE),
         75, PS::PageScaling::AnchorBottomRight, false, S_OK},
        {"anchor outside the nine: top left", Settings().Integer(F::kScalingFitTo, 100).Option(F::kAnchorPoint, 7459).Option(F::kFitForceToPage, V::VAL_NO_SCALE),
         100, PS::PageScaling::AnchorTopLeft, false, S_OK},
        {"honour output size of mixed sizes turns fit-to-page off",
         Settings()
             .Integer(F::kScalingFitTo, 90)
             .Option(F::kFitForceToPage, V::VAL_NO_SCALE + 1)
             .Option(F::kAnchorPoint, V::VAL_DRV_ANCHOR_POINT_TOP)
             .Option(F::kHonorOutputSize, V::VAL_HONOR_LAST_OUTPUT_SIZE_TRUE)
             .Collection(F::kEffectiveCol, Settings().Collection(F::kMediaCol, mixedOutput)),
         90, PS::PageScaling::AnchorTop, false, S_OK},
        {"fit-to-page on", Settings().Integer(F::kScalingFitTo, 90).Option(F::kFitForceToPage, V::VAL_NO_SCALE + 1),
         90, PS::PageScaling::AnchorTopLeft, true, S_OK},
    };
    for (const auto& c : cases) {
        XpsFilterPrintTicket ticket;
        Initialize(ticket, kPTJobScope,
                   Tickets{nullptr, c.settings ? Ticket("", *c.settings) : Ticket(""), nullptr, nullptr});
        // This is the call that reads the settings. It passes no pointers and must not throw, even
        // without attribute bytes, as S_FALSE is no failure. The scaling mode is 5 whatever the
        // settings say.
        EXPECT_EQ(ticket.GetPageScaling(nullptr, nullptr).scalingMode, 5) << c.name;
        bool found = false;
        HRESULT hr = E_FAIL;
        // The second call is answered from what the first one kept and still has to report the
        // same status.
        const auto& scaling = ticket.GetPageScaling(&found, &hr);
        EXPECT_EQ(scaling.scaleWidthPercent, c.scale) << c.name;
        EXPECT_EQ(scaling.scaleHeightPercent, c.scale) << c.name;
        EXPECT_EQ(scaling.offsetAlignment, c.alignment) << c.name;
        EXPECT_EQ(scaling.fitToPage, c.fitToPage) << c.name;
        // None of the cases sets a rotation, so it stays at zero degrees.
        EXPECT_EQ(scaling.pageRotationOption, V::VAL_ROTATE_0) << c.name;
        EXPECT_TRUE(found) << c.name;
        // The kept answer is reported as it was read (the first call read it).
        EXPECT_EQ(hr, c.hr) << c.name;
    }
}

TEST_F(XpsFilterPrintTicketTest, BookletNUpPreviewAndOutputSizeFromTheSettings)
{
    // Each case runs one set of settings through three getters, which must not disturb one another
    // on the same object.
    struct RecordCase {
        const char* name;
        Settings settings;
        std::int32_t bindingEdge, gutter, creep, pagesPerSheet, preview;
    };
    // The two lengths use different scales. A gutter of 5000 micrometres at 96 to the inch is 18.9
    // and comes out as 19, while a creep of 25400, one inch, comes out as 72. A layout that is
    // absent, or one like 7246, counts as one page per sheet. With the booklet off the binding
    // edge is 13.
    const RecordCase cases[] = {
        {"left-hand fold",
         Settings().Boolean(F::kBooklet, true).Option(F::kBookletImageOrder, V::VAL_LEFT_HAND_FOLD)
             .Integer(F::kBookletGutterDimensionX, 5000).Integer(F::kBookletGutterCreepX, 25400),
         3, 19, 72, 1, 1},
        {"other image order",
         Settings().Boolean(F::kBooklet, true).Option(F::kBookletImageOrder, V::VAL_RIGHT_HAND_FOLD)
             .Option(F::kPageLayout, V::VAL_9_UP),
         2, 0, 0, 9, 1},
        {"booklet off", Settings().Boolean(F::kBooklet, false).Option(F::kPageLayout, 7246)
             .Option(F::kPrintPreview, V::VAL_TKDV_PRINTPREVIEW_ON),
         13, 0, 0, 1, 0},
    };
    for (const auto& c : cases) {
        XpsFilterPrintTicket ticket;
        Initialize(ticket, kPTJobScope, Tickets{nullptr, Ticket("", c.settings), nullptr, nullptr});
        const auto& binding = ticket.GetBookletBinding(nullptr, nullptr);
        EXPECT_EQ(binding.bindingEdge, c.bindingEdge) << c.name;
        EXPECT_EQ(binding.gutterDimension, c.gutter) << c.name;
        EXPECT_EQ(binding.gutterCreep, c.creep) << c.name;
        EXPECT_EQ(ticket.GetNUp(nullptr, nullptr).pagesPerSheet, c.pagesPerSheet) << c.name;
        // With settings but no preview option the answer is 1, and with the option on it is 0. The
        // ticket without settings below also gives 0, so that value alone does not prove that a
        // preview was asked for.
        EXPECT_EQ(ticket.GetPrintPreview(nullptr, nullptr), c.preview) << c.name;
    }
    // Without attribute bytes the preview is 0 with S_FALSE.
    XpsFilterPrintTicket bare;
    Initialize(bare, kPTJobScope, Tickets{nullptr, Ticket(""), nullptr, nullptr});
    HRESULT hr = S_OK;
    EXPECT_EQ(bare.GetPrintPreview(nullptr, &hr), PS::PrintPreview::PrintPreviewOn);
    // S_FALSE is what distinguishes this default from a preview that was switched on in the
    // settings.
    EXPECT_EQ(hr, S_FALSE);

    // The output size of an honoured effective collection.
    const Settings output =
        Settings()
            .Option(F::kHonorOutputSize, V::VAL_HONOR_LAST_OUTPUT_SIZE_TRUE)
            .Collection(F::kEffectiveCol,
                        Settings().Collection(F::kMediaCol,
                                              Settings()
                                                  .Option(F::kMediaSizeOption, V::VAL_MIXED_SIZES)
                                                  .Collection(F::kMediaSize, Settings()
                                                                                 .Micrometres(F::kXDimension, 100000)
                                                                                 .Micrometres(F::kYDimension, 150000))));
    XpsFilterPrintTicket ticket;
    // The ticket also names ISOA4 as its page size. The honoured output size has to win over it,
    // so 210000 by 297000 must not appear.
    Initialize(ticket, kPTJobScope, Tickets{nullptr, Ticket(Feature("PageMediaSize", "ISOA4"), output), nullptr, nullptr});
    bool found = false;
    const auto& size = ticket.GetOutputPaperSize(&found, &hr);
    EXPECT_EQ(hr, S_OK);
    EXPECT_TRUE(found);
    EXPECT_EQ(size.width, 100000);
    EXPECT_EQ(size.height, 150000);
    EXPECT_EQ(size.mediaSizeOption, V::VAL_MIXED_SIZES);
    // Tells a caller that the size is a real output size and not the fallback seen with S_FALSE
    // earlier, where this flag is false.
    EXPECT_TRUE(size.fromOutputSize);
}

}  // namespace xpsfilterprintticket_test
