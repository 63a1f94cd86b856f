/*
 * Checks that the capability nodes given out by feature references report what the capabilities
 * manager, the policies and the state information manager say about a setting. A test fills the
 * capabilities and, where it matters, TestStateInfo, then builds a reference and asks it for a
 * node. That order counts, because a node reads its data when it is made and keeps it. Small text
 * renderers turn a node or a state into one string, so that one comparison covers several
 * properties. The state manager takes part only after UseStateInfo.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "constraintengine/istateinfomanager.h"
#include "datamodel/featureref/booleanfeatureref.h"
#include "datamodel/featureref/bytesfeatureref.h"
#include "datamodel/featureref/datetimefeatureref.h"
#include "datamodel/featureref/dimensionfeatureref.h"
#include "datamodel/featureref/integerfeatureref.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/listofvaluesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/featureref/rangefeatureref.h"
#include "datamodel/featureref/rangeofdimensionfeatureref.h"
#include "datamodel/featureref/resolutionfeatureref.h"
#include "datamodel/featureref/stringfeatureref.h"
#include "featurereftesting.h"
#include "toolbelt/exceptions.h"

namespace capabilitiesnode_test {

using namespace featurereftesting;

constexpr int kPrintTkif = 286;      // "tkdv-print-tkif"
constexpr int kCpssContext = 772;    // CPSS context feature of 769
// The feature a node asks about in place of kCpssContext: 772/247 becomes 769/247.
constexpr int kCpssContextBase = 769;

Dimension Um(int micrometres)
{
    return Dimension(micrometres, DU_MICROMETRES);
}

// Rounds to whole micrometres, so lengths can be compared as plain integers.
int Micrometres(const Dimension& length)
{
    return length.GetValue(DU_MICROMETRES).GetIntValue(0.499999);
}

InterpretedState State(bool disabled, bool cleared, bool hidden, const std::string& info, const std::string& cbr,
                       std::int32_t priority)
{
    return InterpretedState(disabled, cleared, hidden, CXString::FromUtf8(info), CXString::FromUtf8(cbr), priority);
}

// Letters stand for disabled, cleared and hidden, followed by the info text, a bar, the other text
// and the priority. State(true, false, false, "no plain paper", "", 7) gives "D-- no plain paper|
// 7".
std::string Describe(const InterpretedState& state)
{
    return std::string(state.IsDisabled() ? "D" : "-") + (state.IsCleared() ? "C" : "-") +
           (state.IsHidden() ? "H" : "-") + " " + state.GetInfoBtnMsg().ToUtf8() + "|" +
           state.GetCbrBtnMsg().ToUtf8() + " " + std::to_string(state.GetMaxConstrainingFeatPriority());
}

// What Describe gives for a state that restricts nothing: no flags, two empty texts and the
// priority 10000000.
const std::string kNeutral = "--- | 10000000";

// A constraint engine's answers, set by the test per setting and per value;
// it records what it is asked.
class TestStateInfo : public IStateInfoManager {
public:
    TvkSharedPtr<InterpretedState> GetInterpretedState(const SettingIdentifier& setting) const override
    {
        // Noted before the lookup, so a question about a setting without a prepared state is
        // recorded as well.
        asked.push_back("state " + Render(setting));
        return Find(featureStates, setting);
    }
    TvkSharedPtr<InterpretedState> GetUnspecifiedInterpretedState(const SettingIdentifier& setting) const override
    {
        asked.push_back("unspecified " + Render(setting));
        return Find(unspecifiedStates, setting);
    }
    std::uint32_t GetOptionInterpretedStates(const SettingIdentifier& setting, const std::vector<ValueId>& values,
                                             std::vector<InterpretedState>& states, bool withDetails,
                                             CXString& combinedInfo, CXString& combinedCbr) const override
    {
        // The suffix lets a test see whether the node asked for the details too.
        asked.push_back("options " + Render(setting) + (withDetails ? " detailed" : ""));
        // Two values with a limit of 1 get one state; the node has to cope with the missing one.
        const std::size_t count = std::min(values.size(), optionStateLimit);
        for (std::size_t i = 0; i < count; ++i) {
            // Looked up by value number alone, so a prepared state applies to that value under any
            // setting.
            const auto found = optionStates.find(values[i].GetValueEnum());
            states.push_back(found != optionStates.end() ? found->second : CapabilitiesNode::GetNeutralInterpretedState());
        }
        // The texts are filled only when a state was given, which is why a limit of 0 leaves the
        // node's combined message empty.
        if (count > 0) {
            combinedInfo = CXString("combined info");
            combinedCbr = CXString("combined cbr");
        }
        return 0;
    }
    // Does nothing and leaves no entry in asked.
    void AddOptionConstraintAlias(const SettingIdentifier&, const ValueId&, const SettingIdentifier&, const ValueId&) override {}

    void SetState(const SettingIdentifier& setting, const InterpretedState& state)
    {
        // A second call for the same setting replaces the first state. Unlike operator[], this
        // needs no default constructor for the state.
        featureStates.insert_or_assign(Render(setting), state);
    }
    void SetUnspecifiedState(const SettingIdentifier& setting, const InterpretedState& state)
    {
        unspecifiedStates.insert_or_assign(Render(setting), state);
    }

    // Keyed by the value's number; values not listed here are answered with the neutral state.
    std::map<int, InterpretedState> optionStates;
    // How many option states the engine appends at most: it may know the
    // setting as another kind and append fewer than asked, or none.
    std::size_t optionStateLimit = std::numeric_limits<std::size_t>::max();
    // Mutable because the questions arrive through const methods. The order of the entries is the
    // order of the calls, which two tests check.
    mutable std::vector<std::string> asked;

private:
    // Settings are matched by their rendered path, such as "769/247", and one without an entry
    // gets the neutral state instead of a null pointer.
    static TvkSharedPtr<InterpretedState> Find(const std::map<std::string, InterpretedState>& states,
                                               const SettingIdentifier& setting)
    {
        const auto found = states.find(Render(setting));
        return MakeTvkShared<InterpretedState>(found != states.end() ? found->second
                                                                     : CapabilitiesNode::GetNeutralInterpretedState());
    }

    std::map<std::string, InterpretedState> featureStates;
    std::map<std::string, InterpretedState> unspecifiedStates;
};

// An option feature entered at run time with the TKIF participation and
// state-only flag given; the same name gives the same feature later.
FeatureId PolicyFeature(const char* name, TkifParticipationEnum tkif, StateOnlyFlagEnum stateOnly)
{
    // The lookup by name throws when the name is not known, and that is the signal to create the
    // feature. For a known name, tkif and stateOnly are ignored and the feature keeps the policies
    // it was created with, so tests that need other policies must use another name.
    try {
        return FeatureId(CXString(name));
    } catch (const TavikException&) {
    }
    // Only the name, the TKIF participation and the state-only flag vary; the other policies are
    // fixed so that they cannot explain a difference between two test features.
    return FeatureId::CreateNewFeature(
        name, AttributeValue::AVTE_OPTION, DM_MODE_DOCUMENT, E_CAPSOURCE_OTHER, E_NOT_CPSS_DEFINED, E_REQUIRED_NEVER,
        E_IMMUTABLE_NEVER, E_NOT_STATUS, tkif, E_NOT_CODE_DRIVEN, E_DEVMODE_NO_PARTICIPATION,
        E_SAVED_SETTINGS_NO_PARTICIPATION, E_DEFAULT_SETTINGS_NO_PARTICIPATION, E_DRIVER_DEFAULTS_NO_PARTICIPATION,
        E_STOCK_LIST_NO_PARTICIPATION, E_CAPABILITIES_NOT_VALIDATED, stateOnly, E_NOT_A_PARENT,
        E_DOES_NOT_HAVE_XXX_DEFAULT, FeatureIdList(), CpssSyntax(CpssSyntax::ECPSS_KEYWORD), FEATURE_ENUM_ANY, nullptr);
}

// Keeps the node's own order and does not merge: 10..20 and 1..5 give "10..20 1..5".
std::string Ranges(const RangeCapability& node)
{
    std::string text;
    for (unsigned int i = 0; i < node.GetNumberOfValues(); ++i) {
        const RangeOfInteger range = node.GetRangeValueByIndex(i);
        text += (text.empty() ? "" : " ") + std::to_string(range.GetLowerBound()) + ".." +
                std::to_string(range.GetUpperBound());
    }
    return text;
}

// Lists value numbers in the node's order, then " +user" if user-defined values are allowed, for
// example "5421 5420".
std::string Options(const OptionCapability& node)
{
    std::string text;
    for (int i = 0; i < node.GetNumberOfValues(); ++i) {
        text += (text.empty() ? "" : " ") + std::to_string(node.GetOptionWithState(i).GetValueId().GetValueEnum());
    }
    return text + (node.SupportsUserDefinedValues() ? " +user" : "");
}

// Feature numbers in the order the node lists them, which need not be the order in which a test
// added them.
std::string Members(const ListOfFeaturesCapability& node)
{
    std::string text;
    for (unsigned int i = 0; i < node.GetNumberOfFeatures(); ++i) {
        text += (text.empty() ? "" : " ") + std::to_string(node.GetFeatureId(i).GetFeatureEnum());
    }
    return text;
}

// What a node says is supported, whatever its kind.
std::string Supported(const CapabilitiesNode& node)
{
    // Each cast is to a reference, so a node whose reported kind does not match its class throws
    // std::bad_cast here instead of giving a wrong text.
    switch (node.GetCapabilityType()) {
    case CAPABILITY_LIST_OF_FEATURES:
        return "members " + Members(dynamic_cast<const ListOfFeaturesCapability&>(node));
    case CAPABILITY_OPTION:
        return "options " + Options(dynamic_cast<const OptionCapability&>(node));
    case CAPABILITY_RANGE:
        return "ranges " + Ranges(dynamic_cast<const RangeCapability&>(node));
    case CAPABILITY_RANGE_OF_DIMENSION: {
        // Starts at -1 so that a getter that failed to write a bound would show up in the text; 0
        // would look like the real answer "lengths 0..0".
        Dimension lower = Um(-1);
        Dimension upper = Um(-1);
        dynamic_cast<const RangeOfDimensionCapability&>(node).GetRangeValues(lower, upper);
        return "lengths " + std::to_string(Micrometres(lower)) + ".." + std::to_string(Micrometres(upper));
    }
    case CAPABILITY_BOOLEAN:
        return "boolean";
    case CAPABILITY_RESOLUTION: {
        // Starts with one entry to prove that GetResolutions replaces the contents: if it
        // appended, the text would begin with 1x1/3.
        std::vector<Resolution> resolutions{Resolution(1, 1, 3)};
        dynamic_cast<const ResolutionCapability&>(node).GetResolutions(resolutions);
        std::string text = "resolutions";
        for (const Resolution& resolution : resolutions) {
            text += " " + std::to_string(resolution.GetCrossFeedValue()) + "x" +
                    std::to_string(resolution.GetFeedValue()) + "/" + std::to_string(resolution.GetUnits());
        }
        return text;
    }
    case CAPABILITY_STRING: {
        const auto& string = dynamic_cast<const StringCapability&>(node);
        return "characters '" + string.GetSupportedCharacters().ToUtf8() + "' " +
               std::to_string(string.GetMinCharacters()) + ".." + std::to_string(string.GetMaxCharacters());
    }
    }
    // Reached for a kind that has no case above, so the comparison in the test fails with a
    // readable text.
    return "unknown kind";
}

// Base of the node tests. Capabilities, services and reference components come from
// FeatureRefTest; this class adds the state manager that a test can switch on.
class CapabilitiesNodeTest : public FeatureRefTest {
protected:
    // Required and read-only are asked of the capabilities manager, as in a
    // data model, whose policies it supplies.
    CapabilitiesNodeTest() { components.m_pFeaturePolicies = &caps; }

    // Call it before asking for a node, since a node fetches its states while it is made.
    void UseStateInfo() { services.stateInfo = &stateInfo; }

    TestStateInfo stateInfo;
};

// Runs one table over the reference kinds and compares node kind, supported content and both
// states. Several kinds share a node class: integer, range and list of values all give a range
// node, and date-time gives the boolean one.
TEST_F(CapabilitiesNodeTest, EveryReferenceKindSnapshotsWhatItsSettingSupportsWithItsStates)
{
    // The table has no length-range feature; one entered at run time has no
    // capabilities to write.
    const FeatureId lengthRange = RunTimeFeature("tkdv-test-dimension-range", AttributeValue::AVTE_RANGEOFDIMENSION);
    Support(SettingIdentifier(), {kSides, kMediaOrderCount, kPassRange, kPagesPerSubset, kTrimWidth, kColorSupported,
                                  kDateTimeCompleted, kPrinterResolution, kFileName, kChargeNumber, kMediaCol});
    // Added as 176 and 175 but expected as "175 176", so the node does not keep the order used
    // here.
    Support(P({kMediaCol}), {kMediaOrderCount, kMediaType});
    caps.AddOptionsCapability(P({kSides}), {V(kTwoSided), V(kOneSided)}, false);
    caps.AddListOfRangesCapability(P({kMediaOrderCount}), {RangeOfInteger(10, 20), RangeOfInteger(1, 5)}, false);
    // Given upper bound first; the node is expected to show 4..8.
    caps.AddIntegerRangeCapability(P({kPassRange}), 8, 4);
    caps.AddIntegerRangeCapability(P({kPagesPerSubset}), 1, 99);
    caps.AddDimensionRangeCapability(P({kTrimWidth}), Um(100), Um(900));
    caps.AddResolutionsCapability(P({kPrinterResolution}), {Resolution(300, 300, 3), Resolution(600, 1200, 3)}, false);
    caps.AddSupportedCharactersCapability(P({kFileName}), CXString("abc"));
    // Replaces the default limits 0..1024 for kFileName. kChargeNumber gets no such range and is
    // the case that shows the defaults.
    caps.AddIntegerRangeCapability(P({kFileName}), 1, 64);

    // The make function delays building the reference until the loop runs, when the capabilities
    // are complete. Its captures by reference are valid because the table does not outlive the
    // test.
    struct Case {
        const char* what;
        std::function<std::unique_ptr<FeatureRef>()> make;
        CapabilityEnum kind;
        std::string supported;
    };
    const FeatureRefComponents& c = components;
    const Case cases[] = {
        {"option", [&] { return std::make_unique<OptionFeatureRef>(c, P({kSides})); }, CAPABILITY_OPTION,
         "options 5421 5420"},
        {"integer", [&] { return std::make_unique<IntegerFeatureRef>(c, P({kMediaOrderCount})); }, CAPABILITY_RANGE,
         "ranges 10..20 1..5"},
        {"range", [&] { return std::make_unique<RangeFeatureRef>(c, P({kPassRange})); }, CAPABILITY_RANGE,
         "ranges 4..8"},
        {"list of values", [&] { return std::make_unique<ListOfValuesRef>(c, P({kPagesPerSubset})); },
         CAPABILITY_RANGE, "ranges 1..99"},
        {"dimension", [&] { return std::make_unique<DimensionFeatureRef>(c, P({kTrimWidth})); },
         CAPABILITY_RANGE_OF_DIMENSION, "lengths 100..900"},
        {"dimension range", [&] { return std::make_unique<RangeOfDimensionFeatureRef>(c, SettingIdentifier(lengthRange)); },
         CAPABILITY_RANGE_OF_DIMENSION, "lengths 0..0"},
        {"boolean", [&] { return std::make_unique<BooleanFeatureRef>(c, P({kColorSupported})); }, CAPABILITY_BOOLEAN,
         "boolean"},
        {"date-time", [&] { return std::make_unique<DateTimeFeatureRef>(c, P({kDateTimeCompleted})); },
         CAPABILITY_BOOLEAN, "boolean"},
        {"resolution", [&] { return std::make_unique<ResolutionFeatureRef>(c, P({kPrinterResolution})); },
         CAPABILITY_RESOLUTION, "resolutions 300x300/3 600x1200/3"},
        {"string", [&] { return std::make_unique<StringFeatureRef>(c, P({kFileName})); }, CAPABILITY_STRING,
         "characters 'abc' 1..64"},
        {"bytes", [&] { return std::make_unique<BytesFeatureRef>(c, P({kChargeNumber})); }, CAPABILITY_STRING,
         "characters '' 0..1024"},
        {"list of features", [&] { return std::make_unique<ListOfFeaturesRef>(c, P({kMediaCol})); },
         CAPABILITY_LIST_OF_FEATURES, "members 175 176"},
    };

    UseStateInfo();
    // Differs from case to case, so a state fetched for the wrong setting would show a wrong
    // number.
    std::int32_t priority = 1;
    for (const Case& test : cases) {
        const std::unique_ptr<FeatureRef> reference = test.make();
        const SettingIdentifier& setting = reference->GetFeatureIdWithContextRef();
        // Set between making the reference and asking for the node: the identifier comes from the
        // reference, and the node reads the state when it is built.
        stateInfo.SetState(setting, State(true, false, false, test.what, "cbr", priority));
        // Uses other flags, the other text and a priority 100 higher than the state above, so
        // mixing up the two would be noticed.
        stateInfo.SetUnspecifiedState(setting, State(false, true, true, "", test.what, priority + 100));

        const std::unique_ptr<CapabilitiesNode> node = reference->GetCapabilities();
        // An assertion rather than an expectation, as the lines below dereference the node.
        ASSERT_NE(node, nullptr) << test.what;
        EXPECT_EQ(node->GetCapabilityType(), test.kind) << test.what;
        EXPECT_EQ(Supported(*node), test.supported) << test.what;
        // For the first case this is "D-- option|cbr 1", and the unspecified state below is "-CH
        // |option 101".
        EXPECT_EQ(Describe(node->GetInterpretedState()),
                  std::string("D-- ") + test.what + "|cbr " + std::to_string(priority))
            << test.what;
        EXPECT_EQ(Describe(node->GetUnspecifiedInterpretedState()),
                  std::string("-CH |") + test.what + " " + std::to_string(priority + 100))
            << test.what;
        EXPECT_FALSE(node->IsUnknownFeature()) << test.what;
        ++priority;
    }
}

// Checks the typed getters against GetCapabilities or against the content expected from it. The
// nodes are temporaries that live until the end of the full expression, long enough for the text
// to be made.
TEST_F(CapabilitiesNodeTest, TheTypedTwinsGiveTheSameNodeAsGetCapabilities)
{
    Support(SettingIdentifier(), {kSides, kCopiesFeature, kPrinterResolution});
    caps.AddOptionsCapability(P({kSides}), {V(kOneSided)}, false);
    caps.AddIntegerRangeCapability(P({kCopiesFeature}), 1, 9);
    caps.AddResolutionsCapability(P({kPrinterResolution}), {Resolution(600, 600, 4)}, false);

    EXPECT_EQ("options " + Options(*OptionFeatureRef(components, P({kSides})).GetOptionCapabilities()),
              Supported(*OptionFeatureRef(components, P({kSides})).GetCapabilities()));
    EXPECT_EQ("ranges " + Ranges(*IntegerFeatureRef(components, P({kCopiesFeature})).GetRangeCapabilities()),
              "ranges 1..9");
    EXPECT_EQ(ResolutionFeatureRef(components, P({kPrinterResolution})).GetResolutionCapabilities()->GetResolutionByIndex(0),
              Resolution(600, 600, 4));
    // kFileName has neither characters nor a range in this test, so the limits are the defaults 0
    // and 1024.
    EXPECT_EQ(StringFeatureRef(components, P({kFileName})).GetStringCapabilities()->GetMaxCharacters(), 1024);
    EXPECT_EQ(BytesFeatureRef(components, P({kChargeNumber})).GetStringCapabilities()->GetMinCharacters(), 0);
    EXPECT_EQ(BooleanFeatureRef(components, P({kColorSupported})).GetBooleanCapabilities()->GetCapabilityType(),
              CAPABILITY_BOOLEAN);
    EXPECT_EQ(DateTimeFeatureRef(components, P({kDateTimeCompleted})).GetBooleanCapabilities()->GetCapabilityType(),
              CAPABILITY_BOOLEAN);
    EXPECT_EQ(Members(*ListOfFeaturesRef(components, SettingIdentifier()).GetListOfFeaturesCapabilities()),
              "43 46 94");
    // Without an integer range the node reports the whole 32-bit span as a single range.
    EXPECT_EQ(Ranges(*ListOfValuesRef(components, P({kPagesPerSubset})).GetRangeCapabilities()),
              "-2147483648..2147483647");
}

// The number of option states must not decide how many options a client sees: the node lists the
// supported values and fills in neutral states where the engine gave none.
TEST_F(CapabilitiesNodeTest, EverySupportedValueIsKeptWhateverNumberOfStatesTheEngineGives)
{
    Support(SettingIdentifier(), {kMediaType});
    caps.AddOptionsCapability(P({kMediaType}), {V(kStationery), V(kTransparency)}, false);
    // The two states differ in flag, text and priority, so a state attached to the wrong value
    // would be seen.
    stateInfo.optionStates.insert_or_assign(kStationery, State(true, false, false, "no plain paper", "", 7));
    stateInfo.optionStates.insert_or_assign(kTransparency, State(false, false, true, "", "restricted", 3));

    struct Case {
        const char* what;
        std::size_t statesGiven;
        std::vector<std::string> expected;
        const char* combinedInfo;
    };
    const Case cases[] = {
        {"a state per value", 2, {"D-- no plain paper| 7", "--H |restricted 3"}, "combined info"},
        // The values beyond the engine's states are shown unconstrained, not dropped.
        {"fewer states than values", 1, {"D-- no plain paper| 7", kNeutral}, "combined info"},
        {"no states at all", 0, {kNeutral, kNeutral}, ""},
    };
    UseStateInfo();
    for (const Case& test : cases) {
        // Has to be set before the node is made. With 1, the first value gets the engine's state
        // and the second gets kNeutral.
        stateInfo.optionStateLimit = test.statesGiven;
        const std::unique_ptr<const OptionCapability> node =
            OptionFeatureRef(components, P({kMediaType})).GetOptionCapabilities();
        // Stops the test on a wrong count, since reading option 1 below would otherwise throw.
        ASSERT_EQ(node->GetNumberOfValues(), 2) << test.what;
        std::vector<std::string> states;
        for (unsigned int i = 0; i < 2; ++i) {
            states.push_back(Describe(node->GetOptionWithState(i).GetInterpretedState()));
        }
        EXPECT_EQ(states, test.expected) << test.what;
        // Checks that values keep the order in which they were added, whatever the number of
        // states.
        EXPECT_EQ(node->GetOptionWithState(0).GetValueId(), V(kStationery)) << test.what;
        EXPECT_EQ(node->GetOptionWithState(1).GetValueId(), V(kTransparency)) << test.what;
        EXPECT_TRUE(node->ValueIsSupported(V(kTransparency))) << test.what;
        EXPECT_EQ(node->GetCombinedOptionInfoButtonMsg().ToUtf8(), test.combinedInfo) << test.what;
    }
    // The option question is the last one the node asks, and it requests the details.
    EXPECT_EQ(stateInfo.asked.back(), "options 175 detailed");
}

// States are prepared but UseStateInfo is not called, so none of them may reach the node.
TEST_F(CapabilitiesNodeTest, WithoutAStateInformationManagerEverythingIsNeutral)
{
    Support(SettingIdentifier(), {kSides});
    caps.AddOptionsCapability(P({kSides}), {V(kTwoSided), V(kOneSided)}, false);
    stateInfo.SetState(P({kSides}), State(true, true, true, "set", "set", 1));
    stateInfo.optionStates.insert_or_assign(kOneSided, State(true, false, false, "set", "", 1));

    const std::unique_ptr<const OptionCapability> node = OptionFeatureRef(components, P({kSides})).GetOptionCapabilities();
    EXPECT_EQ(Describe(node->GetInterpretedState()), kNeutral);
    EXPECT_EQ(Describe(node->GetUnspecifiedInterpretedState()), kNeutral);
    ASSERT_EQ(node->GetNumberOfValues(), 2);
    EXPECT_EQ(Describe(node->GetOptionWithState(0).GetInterpretedState()), kNeutral);
    EXPECT_EQ(Describe(node->GetOptionWithState(1).GetInterpretedState()), kNeutral);
    EXPECT_TRUE(node->GetCombinedOptionInfoButtonMsg().IsEmpty());
    EXPECT_TRUE(node->GetCombinedOptionCbrButtonMsg().IsEmpty());
    // A value that was not added to the options counts as unsupported even though no state speaks
    // against it.
    EXPECT_FALSE(node->ValueIsSupported(V(kStationery)));
    // Rules out that the manager was asked and its answers then ignored.
    EXPECT_TRUE(stateInfo.asked.empty());
}

TEST_F(CapabilitiesNodeTest, OptionStatesAreAskedOnlyForSettingsOfOptionSyntax)
{
    // An option reference on a list of options stands for its first item,
    // whose unique syntax is the list's.
    Support(SettingIdentifier(), {kFinishings});
    caps.AddOptionsCapability(P({kFinishings}), {V(kFinishing3)}, false);
    // A disabled state lies ready, so the neutral result below shows that the question was not
    // put.
    stateInfo.optionStates.insert_or_assign(kFinishing3, State(true, false, false, "set", "", 1));
    UseStateInfo();

    const std::unique_ptr<const OptionCapability> node =
        OptionFeatureRef(components, P({kFinishings})).GetOptionCapabilities();
    ASSERT_EQ(node->GetNumberOfValues(), 1);
    EXPECT_EQ(Describe(node->GetOptionWithState(0).GetInterpretedState()), kNeutral);
    EXPECT_TRUE(node->GetCombinedOptionInfoButtonMsg().IsEmpty());
    // rfind with position 0 matches only at the start of the text, which makes this a count of the
    // option questions; questions about the setting's own state are allowed.
    EXPECT_EQ(std::count_if(stateInfo.asked.begin(), stateInfo.asked.end(),
                            [](const std::string& asked) { return asked.rfind("options", 0) == 0; }),
              0);
}

// Separates three readings of a range node: the first range, a range by index, and the span from
// the smallest lower to the largest upper bound.
TEST_F(CapabilitiesNodeTest, RangeNodesReadTheFirstRangeTheSpanAndTheWholeSpanWithoutCapabilities)
{
    Support(SettingIdentifier(), {kMediaOrderCount, kPassRange});
    caps.AddListOfRangesCapability(P({kMediaOrderCount}), {RangeOfInteger(10, 20), RangeOfInteger(1, 5)}, false);

    const std::unique_ptr<const RangeCapability> two =
        IntegerFeatureRef(components, P({kMediaOrderCount})).GetRangeCapabilities();
    std::int32_t lower = 0;
    std::int32_t upper = 0;
    // The first range as listed is 10..20, although 1..5 is lower; the node does not sort.
    two->GetRangeValues(lower, upper);
    EXPECT_EQ(lower, 10);
    EXPECT_EQ(upper, 20);
    // The span covers the gap as well: 1 from the second range and 20 from the first, with 6 to 9
    // in no range at all.
    EXPECT_EQ(two->GetLargestAndSmallestRangeValues(), RangeOfInteger(1, 20));
    Dimension low;
    Dimension high;
    // The dimension getters take the integers as micrometres, so 10..20 becomes 10 and 20
    // micrometres.
    two->GetDimensionRangeValues(low, high);
    EXPECT_EQ(Micrometres(low), 10);
    EXPECT_EQ(Micrometres(high), 20);
    two->GetDimensionRangeValuesByIndex(low, high, 1);
    EXPECT_EQ(Micrometres(low), 1);
    EXPECT_EQ(Micrometres(high), 5);

    // No integer range was given for kPassRange. The node still holds one range, so index 0 is
    // valid and the span equals it.
    const std::unique_ptr<const RangeCapability> none = RangeFeatureRef(components, P({kPassRange})).GetRangeCapabilities();
    ASSERT_EQ(none->GetNumberOfValues(), 1u);
    EXPECT_EQ(none->GetRangeValueByIndex(0),
              RangeOfInteger(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    EXPECT_EQ(none->GetLargestAndSmallestRangeValues(), none->GetRangeValueByIndex(0));
}

// Tries the last valid index and the one after it on each indexed getter, which pins the limit
// from both sides.
TEST_F(CapabilitiesNodeTest, AnIndexAtOrBeyondTheCountThrowsIndexOutOfBounds)
{
    Support(SettingIdentifier(), {kSides, kCopiesFeature, kPrinterResolution});
    caps.AddOptionsCapability(P({kSides}), {V(kTwoSided), V(kOneSided)}, false);
    caps.AddResolutionsCapability(P({kPrinterResolution}), {Resolution(300, 300, 3)}, false);
    const auto options = OptionFeatureRef(components, P({kSides})).GetOptionCapabilities();
    // No range is added for kCopiesFeature, so this node holds just the whole 32-bit span: index 0
    // works and index 1 throws.
    const auto ranges = IntegerFeatureRef(components, P({kCopiesFeature})).GetRangeCapabilities();
    const auto resolutions = ResolutionFeatureRef(components, P({kPrinterResolution})).GetResolutionCapabilities();
    const auto members = ListOfFeaturesRef(components, SettingIdentifier()).GetListOfFeaturesCapabilities();
    Dimension lower;
    Dimension upper;

    struct Case {
        const char* what;
        std::function<void()> last;
        std::function<void()> beyond;
    };
    // The counts behind the indexes are two options, one range, one resolution and three members.
    const Case cases[] = {
        {"option", [&] { options->GetOptionWithState(1); }, [&] { options->GetOptionWithState(2); }},
        {"range", [&] { ranges->GetRangeValueByIndex(0); }, [&] { ranges->GetRangeValueByIndex(1); }},
        {"dimension range", [&] { ranges->GetDimensionRangeValuesByIndex(lower, upper, 0); },
         [&] { ranges->GetDimensionRangeValuesByIndex(lower, upper, 1); }},
        {"resolution", [&] { resolutions->GetResolutionByIndex(0); }, [&] { resolutions->GetResolutionByIndex(1); }},
        {"member", [&] { members->GetFeatureId(2); }, [&] { members->GetFeatureId(3); }},
    };
    for (const Case& test : cases) {
        EXPECT_NO_THROW(test.last()) << test.what;
        EXPECT_THROW(test.beyond(), ExceptionIndexOutOfBounds) << test.what;
    }
}

// Checks that the participation policies have no effect until the print-TKIF feature is supported,
// and then count separately for loading, saving and printing.
TEST_F(CapabilitiesNodeTest, TkifMembershipFollowsThePoliciesOnlyWhilePrintTkifIsSupported)
{
    const FeatureId all = PolicyFeature("tkdv-test-tkif-all", E_TKIF_PRINT_EXPORT_AND_IMPORT, E_NOT_STATE_ONLY);
    const FeatureId none = PolicyFeature("tkdv-test-tkif-none", E_TKIF_NO_PARTICIPATION, E_NOT_STATE_ONLY);
    const FeatureId saved = PolicyFeature("tkdv-test-tkif-export", E_TKIF_EXPORT_ONLY, E_NOT_STATE_ONLY);
    const FeatureId loaded = PolicyFeature("tkdv-test-tkif-import", E_TKIF_IMPORT_ONLY, E_NOT_STATE_ONLY);
    const FeatureId members[] = {all, none, saved, loaded};
    // Gives four characters per member: supported, loaded, saved, printed. A supported member that
    // is only loaded reads "sL--".
    const auto Membership = [&](const ListOfFeaturesCapability& node) {
        std::string text;
        for (const FeatureId& member : members) {
            text += std::string(node.IsSupported(member) ? "s" : "-") + (node.IsLoadedFromTkif(member) ? "L" : "-") +
                    (node.IsSavedInTkif(member) ? "S" : "-") + (node.IsPrintedInTkif(member) ? "P" : "-") + " ";
        }
        return text;
    };

    caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(), {all, none, saved, loaded}, false);
    // Even the feature with full participation shows only "s", because kPrintTkif is not supported
    // yet.
    EXPECT_EQ(Membership(*ListOfFeaturesRef(components, SettingIdentifier()).GetListOfFeaturesCapabilities()),
              "s--- s--- s--- s--- ");

    // Adding this one feature is the whole difference between the two comparisons; a new node is
    // needed to see it.
    caps.AddFeatureSupportedCapability(SettingIdentifier(), FeatureId(F(kPrintTkif)), true);
    // In the order of members: full participation gives all flags, no participation gives none,
    // export gives only saved and import only loaded.
    EXPECT_EQ(Membership(*ListOfFeaturesRef(components, SettingIdentifier()).GetListOfFeaturesCapabilities()),
              "sLSP s--- s-S- sL-- ");
}

// Makes three nodes, changes the capabilities and checks that the old nodes still show the earlier
// content while new ones show the change.
TEST_F(CapabilitiesNodeTest, ANodeKeepsWhatItReadAfterTheCapabilitiesChange)
{
    Support(SettingIdentifier(), {kSides, kCopiesFeature});
    caps.AddOptionsCapability(P({kSides}), {V(kTwoSided)}, false);
    caps.AddIntegerRangeCapability(P({kCopiesFeature}), 1, 9);
    const auto members = ListOfFeaturesRef(components, SettingIdentifier()).GetListOfFeaturesCapabilities();
    const auto options = OptionFeatureRef(components, P({kSides})).GetOptionCapabilities();
    const auto ranges = IntegerFeatureRef(components, P({kCopiesFeature})).GetRangeCapabilities();

    caps.AddFeatureSupportedCapability(SettingIdentifier(), FeatureId(F(kMediaCol)), true);
    // With true as the last argument the value is added to the existing ones: a new node lists
    // 5421 and 5420, the old one still only 5421.
    caps.AddOptionsCapability(P({kSides}), {V(kOneSided)}, true);
    caps.AddIntegerRangeCapability(P({kCopiesFeature}), 2, 3);

    EXPECT_EQ(Members(*members), "43 46");
    EXPECT_FALSE(members->IsSupported(FeatureId(F(kMediaCol))));
    EXPECT_EQ(Options(*options), "5421");
    EXPECT_EQ(Ranges(*ranges), "1..9");
    // A new node from the same setting sees 210, which shows that the change took effect and that
    // the old node's content was really kept.
    EXPECT_EQ(Members(*ListOfFeaturesRef(components, SettingIdentifier()).GetListOfFeaturesCapabilities()),
              "43 46 210");
    EXPECT_EQ(Options(*OptionFeatureRef(components, P({kSides})).GetOptionCapabilities()), "5421 5420");
}

// Required and state-only follow the policies directly; read-only also depends on how many choices
// are left.
TEST_F(CapabilitiesNodeTest, RequiredReadOnlyAndStateOnlyComeFromThePoliciesOfTheSetting)
{
    const FeatureId stateOnly = PolicyFeature("tkdv-test-state-only", E_TKIF_NO_PARTICIPATION, E_IS_STATE_ONLY);
    Support(SettingIdentifier(), {kSides, kMediaType});
    caps.AddOptionsCapability(P({kSides}), {V(kOneSided)}, false);
    caps.AddOptionsCapability(P({kMediaType}), {V(kStationery), V(kTransparency)}, false);

    // Asks for a new node on every call, so changes to the required policy between calls are seen.
    const auto Flags = [&](const FeatureRef& reference) {
        const std::unique_ptr<CapabilitiesNode> node = reference.GetCapabilities();
        return std::string(node->IsRequired() ? "R" : "-") + (node->IsReadOnly() ? "O" : "-") +
               (node->IsStateOnlyFeature() ? "S" : "-");
    };
    // A single choice alone does not make the setting read-only; it must be required as well, as
    // the next comparison for kSides shows.
    EXPECT_EQ(Flags(OptionFeatureRef(components, P({kSides}))), "---");
    caps.AddFeatureRequiredCapability(SettingIdentifier(), FeatureId(F(kSides)), true);
    caps.AddFeatureRequiredCapability(SettingIdentifier(), FeatureId(F(kMediaType)), true);
    // Required with a single choice: nothing is left to choose.
    EXPECT_EQ(Flags(OptionFeatureRef(components, P({kSides}))), "RO-");
    // Also required, but with two options there is still a choice, so it is not read-only.
    EXPECT_EQ(Flags(OptionFeatureRef(components, P({kMediaType}))), "R--");
    EXPECT_EQ(Flags(OptionFeatureRef(components, SettingIdentifier(stateOnly))), "--S");
}

TEST_F(CapabilitiesNodeTest, TheNodeAsksAboutTheSettingWithoutItsCpssContexts)
{
    UseStateInfo();
    const SettingIdentifier base = P({kCpssContextBase, kColorSupported});
    // Stored under the base path only. A node that asked with 772/247 would get the neutral state.
    stateInfo.SetState(base, State(true, false, false, "context", "", 5));

    const std::unique_ptr<CapabilitiesNode> node =
        BooleanFeatureRef(components, P({kCpssContext, kColorSupported})).GetCapabilities();
    EXPECT_EQ(Describe(node->GetInterpretedState()), "D-- context| 5");
    // The test reads just the interpreted state, yet both questions are on record, so the node
    // fetches the two by itself, each once and in this order.
    const std::vector<std::string> expected{"state 769/247", "unspecified 769/247"};
    EXPECT_EQ(stateInfo.asked, expected);
}

}  // namespace capabilitiesnode_test
