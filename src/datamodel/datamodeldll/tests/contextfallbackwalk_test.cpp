// The order in which the alternative places of a setting inside contexts are
// offered. Candidates are written as paths of feature keywords, an item as
// "[n]", a capability as its type after '#', and the job root as "(job)";
// a leading '=' marks the candidates the walk reports as unchanged.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "datamodel/attributes/capabilityid.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/datamodeldll/contextfallbackwalk.h"
#include "datamodel/datamodeldll/featureidlist.h"

namespace contextfallbackwalk_test {

using namespace DataModelIds;

// Features of the generated table used below: context parents with
// "-context" twins, and plain members.
constexpr int kMediaSize = 164;       // managed context parent
constexpr int kMediaType = 175;       // option
constexpr int kMedia = 162;           // option
constexpr int kXDimension = 172;      // dimension
constexpr int kInputTraysCol = 192;   // unmanaged context parent
constexpr int kCoverFront = 197;      // managed context parent
constexpr int kPageOverrides = 199;   // unmanaged, list of collections
constexpr int kInsertSheet = 200;     // unmanaged, list of collections
constexpr int kMediaCol = 210;        // managed context parent
constexpr int kCoverFrontContext = 497;
constexpr int kJobSheetsCol = 707;    // unmanaged context parent

struct Element {
    int feature;
    int item = -1;
};

SettingIdentifier Path(std::initializer_list<Element> elements)
{
    SettingIdentifier id;
    for (const Element& e : elements) {
        if (e.item < 0) {
            id.PushFeature(static_cast<tagFeatureEnum>(e.feature));
        } else {
            id.PushFeature(static_cast<tagFeatureEnum>(e.feature), static_cast<std::uint32_t>(e.item));
        }
    }
    return id;
}

std::string Render(const SettingIdentifier& id)
{
    std::string text;
    if (id.IsFeatJob()) {
        text = "(job)";
    }
    std::vector<SettingIdentifier> components;
    id.GetComponents(components);
    for (const SettingIdentifier& component : components) {
        if (!text.empty()) {
            text += "/";
        }
        text += FeatureId(component.GetLeafFeatureEnum()).GetUniqueName().ToUtf8();
        if (component.IsLeafAListOfValuesItemId()) {
            text += "[" + std::to_string(component.GetLeafListOfValuesItemIdIndex()) + "]";
        }
    }
    if (id.IsCapabilityIdentifier()) {
        text += "#" + CapabilityId::GetCapTypeDebugDisplayString(id.GetCapabilityType()).ToUtf8();
    }
    return text;
}

// Writes a candidate in the notation c<i> for the i-th context of the chain
// as it is, c<i>* for its "-context" twin, and L for the leaf.
class Symbols {
public:
    Symbols(std::initializer_list<int> chain, int leaf) : m_chain(chain), m_leaf(leaf)
    {
        for (int feature : m_chain) {
            const std::unique_ptr<FeatureId> twin =
                FeatureId(static_cast<tagFeatureEnum>(feature)).TryToGetCorrespondingContextFeature();
            m_twins.push_back(twin ? twin->GetFeatureEnum() : 0);
        }
    }

    std::string operator()(const SettingIdentifier& id) const
    {
        std::vector<SettingIdentifier> components;
        id.GetComponents(components);
        std::string text;
        for (const SettingIdentifier& component : components) {
            const int feature = component.GetLeafFeatureEnum();
            std::string symbol = "?";
            for (std::size_t i = 0; i < m_chain.size(); ++i) {
                if (feature == m_chain[i]) {
                    symbol = "c" + std::to_string(i);
                } else if (feature == m_twins[i]) {
                    symbol = "c" + std::to_string(i) + "*";
                }
            }
            if (feature == m_leaf) {
                symbol = "L";
            }
            text += (text.empty() ? "" : " ") + symbol;
        }
        return text;
    }

private:
    std::vector<int> m_chain;
    std::vector<int> m_twins;
    int m_leaf;
};

// Every candidate offered while HasMore holds, one per line.
template <class RenderFunction>
std::string Walk(const SettingIdentifier& start, bool alwaysOfferBareSetting, RenderFunction render)
{
    ContextFallbackWalk walk(start, alwaysOfferBareSetting);
    std::string candidates;
    for (int guard = 0; walk.HasMore() && guard < 500; ++guard) {
        const TvkUniquePtr<SettingIdentifier> next = walk.GetNext();
        candidates += (walk.LastCandidateWasUnchanged() ? "= " : "  ") + render(*next) + "\n";
    }
    // Past the end the walk hands out the start and stays over.
    for (int i = 0; i < 2; ++i) {
        const TvkUniquePtr<SettingIdentifier> after = walk.GetNext();
        EXPECT_TRUE(*after == start) << Render(*after);
        EXPECT_FALSE(walk.HasMore());
    }
    return candidates;
}

std::string Walk(const SettingIdentifier& start, bool alwaysOfferBareSetting)
{
    return Walk(start, alwaysOfferBareSetting, Render);
}

// A golden table as written below: its first line break dropped.
std::string Golden(const char* table) { return std::string(table).substr(1); }

TEST(ContextFallbackWalk, OneContext)
{
    EXPECT_EQ(Walk(Path({{kMediaCol}, {kMediaType}}), true), Golden(R"(
  media-col-context/media-type
  media-type
)"));
}

TEST(ContextFallbackWalk, TwoContexts)
{
    EXPECT_EQ(Walk(Path({{kInsertSheet, 1}, {kMediaCol}, {kMediaType}}), true), Golden(R"(
  insert-sheet[1]/media-col-context/media-type
  insert-sheet-context/media-col/media-type
= insert-sheet[1]/media-type
  insert-sheet-context/media-type
= media-col/media-type
  media-col-context/media-type
  media-type
)"));
}

TEST(ContextFallbackWalk, ThreeContexts)
{
    // Items stay with contexts as they are and go with a twin swapped in.
    EXPECT_EQ(Walk(Path({{kPageOverrides, 0}, {kInsertSheet, 2}, {kMediaCol}, {kMediaType}}), true), Golden(R"(
  page-overrides[0]/insert-sheet[2]/media-col-context/media-type
  page-overrides[0]/insert-sheet-context/media-col/media-type
  page-overrides-context/insert-sheet[2]/media-col/media-type
= page-overrides[0]/insert-sheet[2]/media-type
  page-overrides[0]/insert-sheet-context/media-type
  page-overrides-context/insert-sheet[2]/media-type
= page-overrides[0]/media-col/media-type
  page-overrides[0]/media-col-context/media-type
  page-overrides-context/media-col/media-type
= page-overrides[0]/media-type
  page-overrides-context/media-type
= insert-sheet[2]/media-col/media-type
  insert-sheet[2]/media-col-context/media-type
  insert-sheet-context/media-col/media-type
= insert-sheet[2]/media-type
  insert-sheet-context/media-type
= media-col/media-type
  media-col-context/media-type
  media-type
)"));
}

TEST(ContextFallbackWalk, FiveContextsGetTheSixTriples)
{
    const Symbols symbols({kPageOverrides, kInsertSheet, kCoverFront, kMediaCol, kMediaSize}, kXDimension);
    const SettingIdentifier start =
        Path({{kPageOverrides, 0}, {kInsertSheet, 2}, {kCoverFront}, {kMediaCol}, {kMediaSize}, {kXDimension}});
    EXPECT_EQ(Walk(start, true, symbols), Golden(R"(
  c0 c1 c2 c3 c4* L
  c0 c1 c2 c3* c4 L
  c0 c1 c2* c3 c4 L
  c0 c1* c2 c3 c4 L
  c0* c1 c2 c3 c4 L
= c0 c1 c2 c3 L
  c0 c1 c2 c3* L
  c0 c1 c2* c3 L
  c0 c1* c2 c3 L
  c0* c1 c2 c3 L
= c0 c1 c2 c4 L
  c0 c1 c2 c4* L
  c0 c1 c2* c4 L
  c0 c1* c2 c4 L
  c0* c1 c2 c4 L
= c0 c1 c3 c4 L
  c0 c1 c3 c4* L
  c0 c1 c3* c4 L
  c0 c1* c3 c4 L
  c0* c1 c3 c4 L
= c0 c2 c3 c4 L
  c0 c2 c3 c4* L
  c0 c2 c3* c4 L
  c0 c2* c3 c4 L
  c0* c2 c3 c4 L
= c0 c1 c2 L
  c0 c1 c2* L
  c0 c1* c2 L
  c0* c1 c2 L
= c0 c1 c3 L
  c0 c1 c3* L
  c0 c1* c3 L
  c0* c1 c3 L
= c0 c2 c3 L
  c0 c2 c3* L
  c0 c2* c3 L
  c0* c2 c3 L
= c0 c1 c4 L
  c0 c1 c4* L
  c0 c1* c4 L
  c0* c1 c4 L
= c0 c2 c4 L
  c0 c2 c4* L
  c0 c2* c4 L
  c0* c2 c4 L
= c0 c3 c4 L
  c0 c3 c4* L
  c0 c3* c4 L
  c0* c3 c4 L
= c0 c1 L
  c0 c1* L
  c0* c1 L
= c0 c2 L
  c0 c2* L
  c0* c2 L
= c0 c3 L
  c0 c3* L
  c0* c3 L
= c0 c4 L
  c0 c4* L
  c0* c4 L
= c0 L
  c0* L
= c1 c2 c3 c4 L
  c1 c2 c3 c4* L
  c1 c2 c3* c4 L
  c1 c2* c3 c4 L
  c1* c2 c3 c4 L
= c1 c2 c3 L
  c1 c2 c3* L
  c1 c2* c3 L
  c1* c2 c3 L
= c1 c2 c4 L
  c1 c2 c4* L
  c1 c2* c4 L
  c1* c2 c4 L
= c1 c3 c4 L
  c1 c3 c4* L
  c1 c3* c4 L
  c1* c3 c4 L
= c1 c2 L
  c1 c2* L
  c1* c2 L
= c1 c3 L
  c1 c3* L
  c1* c3 L
= c1 c4 L
  c1 c4* L
  c1* c4 L
= c1 L
  c1* L
= c2 c3 c4 L
  c2 c3 c4* L
  c2 c3* c4 L
  c2* c3 c4 L
= c2 c3 L
  c2 c3* L
  c2* c3 L
= c2 c4 L
  c2 c4* L
  c2* c4 L
= c2 L
  c2* L
= c3 c4 L
  c3 c4* L
  c3* c4 L
= c3 L
  c3* L
= c4 L
  c4* L
  L
)"));
}

TEST(ContextFallbackWalk, SixContextsGetNoCombinationsOfIntermediateSize)
{
    const Symbols symbols({kJobSheetsCol, kPageOverrides, kInsertSheet, kCoverFront, kMediaCol, kMediaSize},
                          kXDimension);
    const SettingIdentifier start = Path({{kJobSheetsCol}, {kPageOverrides, 0}, {kInsertSheet, 2}, {kCoverFront},
                                          {kMediaCol}, {kMediaSize}, {kXDimension}});
    // After the first context is dropped the walk goes on as with five.
    const std::string afterTheFirst = Golden(R"(
= c1 c2 c3 c4 c5 L
  c1 c2 c3 c4 c5* L
  c1 c2 c3 c4* c5 L
  c1 c2 c3* c4 c5 L
  c1 c2* c3 c4 c5 L
  c1* c2 c3 c4 c5 L
)");
    const std::string walked = Walk(start, true, symbols);
    EXPECT_EQ(walked.substr(0, walked.find(afterTheFirst)), Golden(R"(
  c0 c1 c2 c3 c4 c5* L
  c0 c1 c2 c3 c4* c5 L
  c0 c1 c2 c3* c4 c5 L
  c0 c1 c2* c3 c4 c5 L
  c0 c1* c2 c3 c4 c5 L
  c0* c1 c2 c3 c4 c5 L
= c0 c1 c2 c3 c4 L
  c0 c1 c2 c3 c4* L
  c0 c1 c2 c3* c4 L
  c0 c1 c2* c3 c4 L
  c0 c1* c2 c3 c4 L
  c0* c1 c2 c3 c4 L
= c0 c1 c2 c3 c5 L
  c0 c1 c2 c3 c5* L
  c0 c1 c2 c3* c5 L
  c0 c1 c2* c3 c5 L
  c0 c1* c2 c3 c5 L
  c0* c1 c2 c3 c5 L
= c0 c1 c2 c4 c5 L
  c0 c1 c2 c4 c5* L
  c0 c1 c2 c4* c5 L
  c0 c1 c2* c4 c5 L
  c0 c1* c2 c4 c5 L
  c0* c1 c2 c4 c5 L
= c0 c1 c3 c4 c5 L
  c0 c1 c3 c4 c5* L
  c0 c1 c3 c4* c5 L
  c0 c1 c3* c4 c5 L
  c0 c1* c3 c4 c5 L
  c0* c1 c3 c4 c5 L
= c0 c2 c3 c4 c5 L
  c0 c2 c3 c4 c5* L
  c0 c2 c3 c4* c5 L
  c0 c2 c3* c4 c5 L
  c0 c2* c3 c4 c5 L
  c0* c2 c3 c4 c5 L
= c0 c1 L
  c0 c1* L
  c0* c1 L
= c0 c2 L
  c0 c2* L
  c0* c2 L
= c0 c3 L
  c0 c3* L
  c0* c3 L
= c0 c4 L
  c0 c4* L
  c0* c4 L
= c0 c5 L
  c0 c5* L
  c0* c5 L
= c0 L
  c0* L
)"));

    // The rest is the walk of the five inner contexts, whose whole chain now
    // comes unchanged first.
    const Symbols inner({kPageOverrides, kInsertSheet, kCoverFront, kMediaCol, kMediaSize}, kXDimension);
    const std::string fiveContexts =
        Walk(Path({{kPageOverrides, 0}, {kInsertSheet, 2}, {kCoverFront}, {kMediaCol}, {kMediaSize}, {kXDimension}}),
             true, inner);
    const std::size_t rest = walked.find(afterTheFirst);
    ASSERT_NE(rest, std::string::npos);
    std::string expectedRest = fiveContexts;
    expectedRest.replace(0, 0, "= c0 c1 c2 c3 c4 L\n");
    // Renumber c<i> of the inner walk as c<i+1> of this one.
    std::string renumbered;
    for (std::size_t i = 0; i < expectedRest.size(); ++i) {
        renumbered += expectedRest[i];
        if (expectedRest[i] == 'c' && i + 1 < expectedRest.size() && std::isdigit(expectedRest[i + 1])) {
            renumbered += static_cast<char>(expectedRest[++i] + 1);
        }
    }
    EXPECT_EQ(walked.substr(rest), renumbered);
}

TEST(ContextFallbackWalk, ContextFeaturesStandAsTheirParentsInSwappedForms)
{
    EXPECT_EQ(Walk(Path({{kCoverFrontContext}, {kMediaCol}, {kMediaType}}), true), Golden(R"(
  cover-front/media-col-context/media-type
  cover-front/media-col/media-type
= cover-front-context/media-type
  cover-front/media-type
= media-col/media-type
  media-col-context/media-type
  media-type
)"));
}

TEST(ContextFallbackWalk, NothingToWalkUnderTheJobRoot)
{
    for (const SettingIdentifier& start : {Path({{kMediaType}}), Path({}),
                                           SettingIdentifier(static_cast<tagFeatureEnum>(kMediaType),
                                                             CAPTYPE_SUPPORTED_VALUES)}) {
        for (bool bare : {true, false}) {
            EXPECT_EQ(Walk(start, bare), "") << Render(start);
        }
    }
}

TEST(ContextFallbackWalk, SettingsBetweenTheContextAndTheLeafPlayNoPart)
{
    EXPECT_EQ(Walk(Path({{kInputTraysCol}, {kMedia}, {kMediaType}}), true), Golden(R"(
  input-trays-col-context/media-type
  media-type
)"));
}

TEST(ContextFallbackWalk, ALeafThatIsItselfAContextHasNoSuffix)
{
    const SettingIdentifier start = Path({{kInsertSheet, 1}, {kMediaCol}});
    EXPECT_EQ(Walk(start, false), Golden(R"(
  insert-sheet[1]/media-col-context
  insert-sheet-context/media-col
= insert-sheet[1]
  insert-sheet-context
= media-col
  media-col-context
)"));
    EXPECT_EQ(Walk(start, true), Golden(R"(
  insert-sheet[1]/media-col-context
  insert-sheet-context/media-col
= insert-sheet[1]
  insert-sheet-context
= media-col
  media-col-context
  (job)
)"));
}

TEST(ContextFallbackWalk, DefaultLookUpsOfCollectionsStopBeforeTheBareSetting)
{
    // The table's collections are all context parents; a run-time one is not.
    const FeatureId collection = FeatureId::CreateNewFeature(
        "tkdv-test-plain-col", AttributeValue::AVTE_LISTOFATTRIBUTES, DM_MODE_DOCUMENT, E_CAPSOURCE_OTHER,
        E_NOT_CPSS_DEFINED, E_REQUIRED_NEVER, E_IMMUTABLE_NEVER, E_NOT_STATUS, E_TKIF_NO_PARTICIPATION,
        E_NOT_CODE_DRIVEN, E_DEVMODE_NO_PARTICIPATION, E_SAVED_SETTINGS_NO_PARTICIPATION,
        E_DEFAULT_SETTINGS_NO_PARTICIPATION, E_DRIVER_DEFAULTS_NO_PARTICIPATION, E_STOCK_LIST_NO_PARTICIPATION,
        E_CAPABILITIES_NOT_VALIDATED, E_NOT_STATE_ONLY, E_NOT_A_PARENT, E_DOES_NOT_HAVE_XXX_DEFAULT, FeatureIdList(),
        CpssSyntax(CpssSyntax::ECPSS_COLLECTION), FEATURE_ENUM_ANY, nullptr);
    SettingIdentifier start = Path({{kMediaCol}});
    start.PushFeature(collection);
    EXPECT_EQ(Walk(start, false), Golden(R"(
  media-col-context/tkdv-test-plain-col
)"));
    EXPECT_EQ(Walk(start, true), Golden(R"(
  media-col-context/tkdv-test-plain-col
  tkdv-test-plain-col
)"));
    // An option leaf ends with the bare setting either way.
    EXPECT_EQ(Walk(Path({{kMediaCol}, {kMediaType}}), false), Golden(R"(
  media-col-context/media-type
  media-type
)"));
}

TEST(ContextFallbackWalk, ACapabilityStaysTheLeafOfEveryCandidate)
{
    ASSERT_TRUE(CapabilityId::DoesCapabilityIdExist(FeatureId(static_cast<tagFeatureEnum>(kMediaType)),
                                                    CAPTYPE_SUPPORTED_VALUES));
    const SettingIdentifier start(Path({{kInsertSheet, 0}, {kMediaCol}}), static_cast<tagFeatureEnum>(kMediaType),
                                  CAPTYPE_SUPPORTED_VALUES);
    EXPECT_EQ(Walk(start, true), Golden(R"(
  insert-sheet[0]/media-col-context/media-type#CAPTYPE_SUPPORTED_VALUES
  insert-sheet-context/media-col/media-type#CAPTYPE_SUPPORTED_VALUES
= insert-sheet[0]/media-type#CAPTYPE_SUPPORTED_VALUES
  insert-sheet-context/media-type#CAPTYPE_SUPPORTED_VALUES
= media-col/media-type#CAPTYPE_SUPPORTED_VALUES
  media-col-context/media-type#CAPTYPE_SUPPORTED_VALUES
  media-type#CAPTYPE_SUPPORTED_VALUES
)"));
}

TEST(ContextFallbackWalk, AComponentWithoutATwinIsOfferedUnchangedInItsSwappedForm)
{
    // Every context parent has a twin (run-time ones get theirs when they
    // are made); what has none is a setting of the context's path that is no
    // context parent.
    EXPECT_EQ(Walk(Path({{kMedia}, {kMediaCol}, {kMediaType}}), true), Golden(R"(
  media/media-col-context/media-type
  media/media-col/media-type
= media/media-type
  media/media-type
= media-col/media-type
  media-col-context/media-type
  media-type
)"));
}

}  // namespace contextfallbackwalk_test
