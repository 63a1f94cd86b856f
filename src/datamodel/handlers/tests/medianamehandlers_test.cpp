// The media-name handlers on a populated model: every context that supports
// "media" gains the by-name switch, the mirror name and the list origin;
// choosing a medium by name and choosing it by attributes take turns, and
// the mirror name follows whichever is in force, in both directions.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "datamodel/datamodeldll/capabilitiesmanager.h"
#include "datamodel/datamodeldll/sharedfeatureidindexedsets.h"
#include "datamodel/handlers/tests/mediacoltesting.h"

namespace medianamehandlers_test {

using namespace mediacoltesting;

constexpr int kUnset = kUnspecified;
// Passed to the GetValue calls that may find no value, where the tests want an answer they can
// check.
constexpr auto kNoAssert = static_cast<UnsupportedFeatureAssertEnum>(0);

// The empty path stands for the job itself, so a setting placed under it is a job-level one.
// Running the tests over kJob and kCover shows that the handlers treat a nested context like the
// top level.
const SettingIdentifier kJob;
const SettingIdentifier kCover(kCoverFront);

// The settings of one context that the two ways of choosing a medium touch.
struct Choice {
    // The first two members tell which way of choosing is in force; the turn-taking cases below
    // expect exactly one of them to be true. The other two are the medium and its mirror name,
    // with kUnset for a setting without a value.
    bool byName;
    bool colSpecified;
    int media;
    int name;
    bool operator==(const Choice&) const = default;
};

// GoogleTest finds this operator through the namespace of Choice and prints the four fields when a
// comparison fails; without it the message would show raw bytes.
std::ostream& operator<<(std::ostream& out, const Choice& c)
{
    return out << "{byName " << c.byName << ", col " << c.colSpecified << ", media " << c.media << ", name " << c.name
               << "}";
}

struct NameModel : MediaColModel {
    bool ByName(const SettingIdentifier& context)
    {
        // Starts as false, so a context without the switch reads as chosen by attributes.
        bool value = false;
        model->GetBooleanFeature(SettingIdentifier(context, kUseMediaByName)).GetValue(value, kNoAssert);
        return value;
    }
    bool ColSpecified(const SettingIdentifier& context)
    {
        return model->GetListOfFeatures(SettingIdentifier(context, kMediaCol)).IsSpecified();
    }
    // Takes the four settings together after the moves have run, so that one comparison also
    // catches a setting that should have been cleared and was not.
    Choice ChoiceOf(const SettingIdentifier& context)
    {
        return {ByName(context), ColSpecified(context), Specified(SettingIdentifier(context, kMedia)),
                Specified(SettingIdentifier(context, kMediaOrMediaKeyName))};
    }
    // The user's moves.
    void ChooseName(const SettingIdentifier& context, int value) { Set(SettingIdentifier(context, kMedia), value); }
    void ChooseAttributes(const SettingIdentifier& context)
    {
        // Marks the collection as specified without setting anything in it. This is the smallest
        // step that puts the attributes in force, and it leaves a media key that is already there
        // alone.
        model->GetListOfFeatures(SettingIdentifier(context, kMediaCol)).SetIsSpecified(true, false);
    }
    void ChooseKey(const SettingIdentifier& context, int value)
    {
        // Writes inside the collection, so the cases use it as a way of choosing by attributes
        // that also leaves a name to mirror.
        Set(SettingIdentifier(context, kMediaCol, kMediaKey), value);
    }
    void TypeName(const SettingIdentifier& context, int value)
    {
        // Writes the mirror name directly, as opposed to ChooseName, which sets the medium and
        // lets the mirror follow.
        Set(SettingIdentifier(context, kMediaOrMediaKeyName), value);
    }
    void SwitchByName(const SettingIdentifier& context, bool byName)
    {
        model->GetBooleanFeature(SettingIdentifier(context, kUseMediaByName)).SetValue(byName);
    }
};

// The features are added per context, so the test looks at the job and the front cover separately
// and then at the effective collection, which must not gain them.
TEST(MediaNameCapabilitiesHandler, EveryContextWithMediaGainsTheNameFeatures)
{
    NameModel m;
    for (const SettingIdentifier& context : {kJob, kCover}) {
        SCOPED_TRACE(context.IsFeatJob() ? "job" : "front cover");
        EXPECT_TRUE(m.Supported(SettingIdentifier(context, kUseMediaByName)));
        EXPECT_TRUE(m.Supported(SettingIdentifier(context, kMediaOrMediaKeyName)));
        EXPECT_TRUE(m.Supported(SettingIdentifier(context, kListOrigin)));
        EXPECT_EQ(m.SupportedValues(SettingIdentifier(context, kListOrigin)),
                  (std::vector<int>{kNamedPaperPrinter, kNamedPaperUser}));
        // Chosen by attributes until the user picks a name.
        EXPECT_FALSE(m.ByName(context));
    }
    // Starts as true, the opposite of the expected default, so the false checked below must have
    // been read from the supplemental settings.
    bool byName = true;
    EXPECT_TRUE(m.model->GetSupplementalDefaultSettings()
                    .GetBooleanFeatureFromContext(SettingIdentifier(kUseMediaByName))
                    .GetValue(byName, kNoAssert));
    EXPECT_FALSE(byName);
    // The front cover is not made in the supplemental defaults for it.
    EXPECT_FALSE(m.model->GetSupplementalDefaultSettings().GetListOfFeaturesFromContext(kCover).IsSpecified());
    // The effective collection is left alone.
    EXPECT_FALSE(m.Supported(SettingIdentifier(kEffectiveCol, kUseMediaByName)));
    EXPECT_FALSE(m.Supported(SettingIdentifier(kEffectiveCol, kMediaOrMediaKeyName)));
}

// The three name features do not share one condition. The mirror name and the list origin follow
// from "media" being listed in the context, while the switch also needs the context to be
// supported.
TEST(MediaNameCapabilitiesHandler, TheSwitchNeedsMediaToBeASupportedSetting)
{
    NameModel m;
    // The back cover lists "media" but is itself not supported.
    const TvkSharedPtr<SharedFeatureIdIndexedSets> sets =
        m.model->GetCapabilitiesRef().GetSupportedFeatureSets(SettingIdentifier(kCoverBack), false);
    ASSERT_TRUE(sets);
    EXPECT_FALSE(sets->IsFeatureIdInAnySet(FeatureId(kUseMediaByName)));
    EXPECT_TRUE(sets->IsFeatureIdInAnySet(FeatureId(kMediaOrMediaKeyName)));
    EXPECT_TRUE(sets->IsFeatureIdInAnySet(FeatureId(kListOrigin)));
}

TEST(MediaNameCapabilitiesHandler, AContextThatLosesMediaLosesTheNameFeatures)
{
    NameModel m;
    m.model->GetCapabilitiesRef().RemoveFeatureCapability(SettingIdentifier(kCoverFront, kMedia));
    // The capability is removed after the model was set up, and the observers are notified before
    // the checks so that the handler can withdraw what it had added.
    m.model->NotifyObservers();
    EXPECT_FALSE(m.Supported(SettingIdentifier(kCover, kUseMediaByName)));
    EXPECT_FALSE(m.Supported(SettingIdentifier(kCover, kMediaOrMediaKeyName)));
    EXPECT_FALSE(m.Supported(SettingIdentifier(kCover, kListOrigin)));
    // The job keeps its own.
    EXPECT_TRUE(m.Supported(SettingIdentifier(kJob, kUseMediaByName)));
}

// Each case replays a series of moves and compares the final state. The handler has to clear the
// side that loses its turn, take up the other side and refresh the mirror name, whichever setting
// the move touched.
TEST(MediaNameChangedSettingsHandler, NameAndAttributesTakeTurnsAndTheMirrorFollows)
{
    using Move = std::function<void(NameModel&, const SettingIdentifier&)>;
    // The expected values are in the order byName, colSpecified, media, name. In the case with a
    // media key, the key is set to kMiddle, then kTop is chosen by name, then the attributes
    // return. The medium is cleared and the mirror shows kMiddle again, so the key outlives the
    // time when the name was in force.
    const struct {
        const char* name;
        std::vector<Move> moves;
        Choice expected;
    } cases[] = {
        {"a name while the attributes are chosen",
         {[](NameModel& m, const SettingIdentifier& c) { m.ChooseAttributes(c); },
          [](NameModel& m, const SettingIdentifier& c) { m.ChooseName(c, kTop); }},
         {true, false, kTop, kTop}},
        {"the attributes while a name is chosen",
         {[](NameModel& m, const SettingIdentifier& c) { m.ChooseAttributes(c); },
          [](NameModel& m, const SettingIdentifier& c) { m.ChooseName(c, kTop); },
          [](NameModel& m, const SettingIdentifier& c) { m.ChooseAttributes(c); }},
         {false, true, kUnset, kUnset}},
        {"the attributes with a media key",
         {[](NameModel& m, const SettingIdentifier& c) { m.ChooseKey(c, kMiddle); },
          [](NameModel& m, const SettingIdentifier& c) { m.ChooseName(c, kTop); },
          [](NameModel& m, const SettingIdentifier& c) { m.ChooseAttributes(c); }},
         {false, true, kUnset, kMiddle}},
        {"a typed name goes to the medium when by name",
         {[](NameModel& m, const SettingIdentifier& c) { m.ChooseName(c, kTop); },
          [](NameModel& m, const SettingIdentifier& c) { m.TypeName(c, kMiddle); }},
         {true, false, kMiddle, kMiddle}},
        {"a typed name goes to the media key when by attributes",
         {[](NameModel& m, const SettingIdentifier& c) { m.ChooseAttributes(c); },
          [](NameModel& m, const SettingIdentifier& c) { m.TypeName(c, kMiddle); }},
         {false, true, kUnset, kMiddle}},
        // The medium takes its default name.
        {"switching to by name",
         {[](NameModel& m, const SettingIdentifier& c) { m.ChooseAttributes(c); },
          [](NameModel& m, const SettingIdentifier& c) { m.SwitchByName(c, true); }},
         {true, false, kTop, kTop}},
        {"switching back to attributes",
         {[](NameModel& m, const SettingIdentifier& c) { m.ChooseKey(c, kMiddle); },
          [](NameModel& m, const SettingIdentifier& c) { m.ChooseName(c, kTop); },
          [](NameModel& m, const SettingIdentifier& c) { m.SwitchByName(c, false); }},
         {false, true, kUnset, kMiddle}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const SettingIdentifier& context : {kJob, kCover}) {
            SCOPED_TRACE(context.IsFeatJob() ? "job" : "front cover");
            // A new model for each case and context, so that no choice is carried over from an
            // earlier run.
            NameModel m;
            m.UseContext(context);
            for (const Move& move : c.moves) {
                move(m, context);
            }
            EXPECT_EQ(m.ChoiceOf(context), c.expected);
        }
    }
}

TEST(MediaNameChangedSettingsHandler, AMediaKeyTypedAsNameIsMirroredInTheKey)
{
    NameModel m;
    m.ChooseAttributes(kJob);
    m.TypeName(kJob, kTop);
    // The table above reads the medium and the mirror name but not the key. This reads the key
    // itself, to show that a typed name is really stored there while the attributes are in force.
    EXPECT_EQ(m.Specified(SettingIdentifier(kMediaCol, kMediaKey)), kTop);
}

TEST(MediaNameChangedSettingsHandler, ChoosingANameLeavesTheEffectiveCollectionUnspecified)
{
    NameModel m;
    m.ChooseAttributes(kJob);
    // The effective collection is specified by hand first, so that the check after choosing a name
    // shows it being withdrawn and not merely never set.
    m.model->GetListOfFeatures(SettingIdentifier(kEffectiveCol, kMediaCol)).SetIsSpecified(true, false);
    m.ChooseName(kJob, kTop);
    EXPECT_FALSE(m.model->GetListOfFeatures(SettingIdentifier(kEffectiveCol, kMediaCol)).IsSpecified());
}

}  // namespace medianamehandlers_test
