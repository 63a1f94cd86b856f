// The coating handlers on a populated model: the coating pair of each media
// collection gets its capabilities from the device's front and back coating,
// and "tkdv-media-sides-coated" / "tkdv-media-coating" and
// "media-front-coating" / "media-back-coating" are kept equal whichever pair
// the user changes.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "datamodel/datamodeldll/capabilitiesmanager.h"
#include "datamodel/handlers/coatingcapabilitieshandler.h"
#include "datamodel/handlers/tests/mediacoltesting.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/featurechangenotification.h"
#include "datamodel/notifications/notificationbundle.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "datamodel/notifications/settingsinstanceid.h"

namespace mediacoatinghandlers_test {

using namespace mediacoltesting;

// Writes coating settings and capabilities into populated models and compares what the handlers
// make of them. The capability tests read the supported values after population, or run a handler
// of their own with a hand-made notification. The settings tests change one feature after another
// through MediaColModel and then read all four coating settings back as one Coating. Both address
// the features through In, so the same table row can run for the job and for the front cover. Each
// row builds its own device and model, so nothing carries over between rows.
constexpr int kUnset = kUnspecified;

const SettingIdentifier kJob;
const SettingIdentifier kCover(kCoverFront);

// Puts the media collection between context and feature: In(kCover, kMediaCoating) is the coating
// in the front cover's collection, and with kJob, the empty identifier, it is the one in the job's
// own collection.
SettingIdentifier In(const SettingIdentifier& context, tagFeatureEnum coatingFeature)
{
    return SettingIdentifier(context, kMediaCol, coatingFeature);
}

// The first two members are one description of the coating and the last two the other. Comparing
// all four at once catches a handler that updates one pair and forgets its counterpart.
struct Coating {
    int sides;
    int coating;
    int front;
    int back;
    bool operator==(const Coating&) const = default;
};

// GoogleTest prints a failed comparison with this operator. It is found through the namespace of
// Coating, so the two have to stay in the same one.
std::ostream& operator<<(std::ostream& out, const Coating& c)
{
    return out << "{" << c.sides << ", " << c.coating << ", " << c.front << ", " << c.back << "}";
}

// Reads the specified values and not the defaults, so a setting nobody wrote comes back as kUnset
// and is not hidden by a default.
Coating CoatingOf(MediaColModel& m, const SettingIdentifier& context)
{
    return {m.Specified(In(context, kSidesCoated)), m.Specified(In(context, kMediaCoating)),
            m.Specified(In(context, kMediaFrontCoating)), m.Specified(In(context, kMediaBackCoating))};
}

TEST(CoatingCapabilitiesHandler, TheCoatingPairFollowsTheDevicesFrontAndBackCoating)
{
    // The coating values repeat the front coatings in their order. The sides depend on the back:
    // with a back coating all three values are offered, without one kTwoSided is missing.
    const struct {
        const char* name;
        std::vector<int> frontCoatings;
        bool backCoating;
        bool sidesSupported;
        std::vector<int> sidesValues;
        std::vector<int> coatingValues;
    } cases[] = {
        {"front and back", {kNone, kGlossy, kTreated}, true, true, {kUncoated, kOneSided, kTwoSided},
         {kNone, kGlossy, kTreated}},
        {"front only", {kNone, kGlossy}, false, true, {kUncoated, kOneSided}, {kNone, kGlossy}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceMedia media;
        media.frontCoatings = c.frontCoatings;
        media.backCoating = c.backCoating;
        MediaColModel m(media);
        for (const SettingIdentifier& context : {kJob, kCover}) {
            SCOPED_TRACE(context.IsFeatJob() ? "job" : "front cover");
            EXPECT_EQ(m.Supported(In(context, kSidesCoated)), c.sidesSupported);
            EXPECT_TRUE(m.Supported(In(context, kMediaCoating)));
            EXPECT_EQ(m.SupportedValues(In(context, kSidesCoated)), c.sidesValues);
            EXPECT_EQ(m.SupportedValues(In(context, kMediaCoating)), c.coatingValues);
        }
    }
}

TEST(CoatingCapabilitiesHandler, TheDevicesCoatingsComeAfterTheOnesAlreadyOffered)
{
    DeviceMedia media;
    // Treated is not among the device's front coatings, which are none and glossy here. It must
    // survive and stay first, with the other two appended, and the vector comparison checks that
    // order too.
    media.coverCoatings = {kTreated};
    MediaColModel m(media);
    EXPECT_EQ(m.SupportedValues(In(kCover, kMediaCoating)), (std::vector<int>{kTreated, kNone, kGlossy}));
}

TEST(CoatingCapabilitiesHandler, TheEffectiveAndTheApplicationsCollectionsGainNoCoatingPair)
{
    const struct {
        const char* name;
        SettingIdentifier context;
        bool gainsPair;
    } cases[] = {
        {"application's collection", SettingIdentifier(kApplicationCol), false},
        {"inside the effective collection", SettingIdentifier(kEffectiveCol, kCoverBack), false},
        {"back cover", SettingIdentifier(kCoverBack), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // No coating anywhere else, so that nothing is found along the
        // context fall-back.
        DeviceMedia media;
        media.frontCoatings.clear();
        media.backCoating = false;
        MediaColModel m(media);
        // Front coating offered there once the model is built.
        ICapabilitiesIntegrator& caps = m.model->GetCapabilitiesRef();
        // Support is declared level by level: the context in its parent, the media collection in
        // the context, the front coating in the collection, and then its values. For the back
        // cover inside the effective collection the parent is the effective collection, not the
        // job.
        caps.AddFeatureSupportedCapability(c.context.GetContextCopy(), FeatureId(c.context.GetLeafFeatureEnum()), true);
        caps.AddFeatureSupportedCapability(c.context, FeatureId(kMediaCol), true);
        caps.AddFeatureSupportedCapability(SettingIdentifier(c.context, kMediaCol), FeatureId(kMediaFrontCoating), true);
        caps.AddOptionsCapability(In(c.context, kMediaFrontCoating), Values({kTreated}), true);
        // Without this check the rows that expect no pair would also pass if the front coating had
        // simply not been offered.
        ASSERT_TRUE(caps.IsFeatureSupported(In(c.context, kMediaFrontCoating), true, false));

        // The model was populated before any coating existed, so a separate handler is run by
        // hand. It is given the model first and then told that the supported state of the
        // context's media collection has changed.
        CoatingCapabilitiesHandler handler;
        handler.IntegrateSourceData(*m.model);
        NotificationBundle bundle;
        bundle.AddNotification(FeatureChangeNotification(SettingsInstanceId(SETTINGS_CAPABILITIES),
                                                         SettingIdentifier(c.context, kMediaCol),
                                                         FeatureChangeId(FEAT_CHANGE_SUPPORTED_CHANGED)));
        handler.ProcessNotification(bundle, OBSERVER_PRIORITY_FEATURES_SUPPORTED_SYNC);
        // Only a treated front is offered and no back, so a gained pair is exactly {treated} with
        // {uncoated, one-sided}. Comparing to a bool lets one line serve both outcomes; a row that
        // expects no pair accepts any other list, including an empty one.
        EXPECT_EQ(m.SupportedValues(In(c.context, kMediaCoating)) == std::vector<int>{kTreated}, c.gainsPair);
        EXPECT_EQ(m.SupportedValues(In(c.context, kSidesCoated)) == (std::vector<int>{kUncoated, kOneSided}),
                  c.gainsPair);
    }
}

TEST(MediaCoatingChangedSettingsHandler, BothDescriptionsOfTheCoatingStayEqual)
{
    using Change = std::pair<tagFeatureEnum, int>;
    const struct {
        const char* name;
        std::vector<int> frontCoatings;
        // Applied in order, each on the result of the one before. In "back treated on a glossy
        // front" the first two changes give one-sided and glossy. The treated back then makes it
        // two-sided, but the coating stays that of the front, so the back itself ends up glossy.
        std::vector<Change> changes;
        // The coating is not cleared together with the sides: "uncoated" ends with glossy as the
        // coating while front and back are both none. A back that is unspecified counts as coated
        // like the front, so a glossy front alone gives two-sided.
        Coating expected;
    } cases[] = {
        // Sides first: the coating comes from what the job's media collection offers.
        {"two-sided takes the glossy coating", {kNone, kGlossy}, {{kSidesCoated, kTwoSided}},
         {kTwoSided, kGlossy, kGlossy, kGlossy}},
        {"one-sided takes treated without glossy", {kNone, kTreated}, {{kSidesCoated, kOneSided}},
         {kOneSided, kTreated, kTreated, kNone}},
        {"uncoated", {kNone, kGlossy}, {{kSidesCoated, kUncoated}}, {kUncoated, kGlossy, kNone, kNone}},
        {"sides unspecified again", {kNone, kGlossy}, {{kSidesCoated, kTwoSided}, {kSidesCoated, kUnset}},
         {kUnset, kGlossy, kUnset, kUnset}},
        // The coating moves the coated sides only.
        {"coating of one side", {kNone, kGlossy, kTreated}, {{kSidesCoated, kOneSided}, {kMediaCoating, kTreated}},
         {kOneSided, kTreated, kTreated, kNone}},
        {"coating of both sides", {kNone, kGlossy, kTreated}, {{kSidesCoated, kTwoSided}, {kMediaCoating, kTreated}},
         {kTwoSided, kTreated, kTreated, kTreated}},
        {"coating while uncoated", {kNone, kGlossy, kTreated}, {{kSidesCoated, kUncoated}, {kMediaCoating, kTreated}},
         {kUncoated, kTreated, kNone, kNone}},
        {"coating while the sides are unspecified", {kNone, kGlossy, kTreated}, {{kMediaCoating, kTreated}},
         {kUnset, kTreated, kUnset, kUnset}},
        // The sides: the other way round.
        {"front uncoated leaves the coating", {kNone, kGlossy, kTreated}, {{kMediaCoating, kTreated},
                                                                           {kMediaFrontCoating, kNone}},
         {kUncoated, kTreated, kNone, kNone}},
        {"front glossy and back none", {kNone, kGlossy}, {{kMediaBackCoating, kNone}, {kMediaFrontCoating, kGlossy}},
         {kOneSided, kGlossy, kGlossy, kNone}},
        {"front glossy and back unspecified", {kNone, kGlossy}, {{kMediaFrontCoating, kGlossy}},
         {kTwoSided, kGlossy, kGlossy, kGlossy}},
        {"back treated on a glossy front", {kNone, kGlossy, kTreated},
         {{kMediaBackCoating, kNone}, {kMediaFrontCoating, kGlossy}, {kMediaBackCoating, kTreated}},
         {kTwoSided, kGlossy, kGlossy, kGlossy}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The default media types include glossy cardstock, and the rows that change only the
        // front coating depend on it.
        DeviceMedia media;
        media.frontCoatings = c.frontCoatings;
        MediaColModel m(media);
        for (const SettingIdentifier& context : {kJob, kCover}) {
            SCOPED_TRACE(context.IsFeatJob() ? "job" : "front cover");
            // Has to come before the changes, since a cover is turned on before its medium is
            // chosen. For the job it does nothing.
            m.UseContext(context);
            for (const auto& [feature, value] : c.changes) {
                // kUnset marks a change that takes the setting back; it is never written as a
                // value.
                if (value == kUnset) {
                    m.Unspecify(In(context, feature));
                } else {
                    m.Set(In(context, feature), value);
                }
            }
            EXPECT_EQ(CoatingOf(m, context), c.expected);
        }
        // Each collection keeps to itself.
        EXPECT_EQ(CoatingOf(m, SettingIdentifier(kEffectiveCol)), (Coating{kUnset, kUnset, kUnset, kUnset}));
    }
}

TEST(MediaCoatingChangedSettingsHandler, WithoutAnyCoatingOfferedTheCoatingBecomesUnspecified)
{
    DeviceMedia media;
    // None is offered but does not count as a coating to choose. With neither glossy nor treated
    // there is nothing for two-sided to take, so the coating and the front coating both stay
    // without a value.
    media.frontCoatings = {kNone};
    MediaColModel m(media);
    m.Set(In(kJob, kSidesCoated), kTwoSided);
    EXPECT_EQ(m.Specified(In(kJob, kMediaCoating)), kUnset);
    EXPECT_EQ(m.Specified(In(kJob, kMediaFrontCoating)), kUnset);
}

TEST(MediaCoatingChangedSettingsHandler, TheEffectiveCollectionIsLeftAlone)
{
    MediaColModel m;
    const SettingIdentifier effective(kEffectiveCol);
    // In the job's collection this change alone would fill in the coating, the front and the back.
    // Here each write must stay exactly where it was made, even though two-sided and an uncoated
    // front contradict each other.
    m.Set(In(effective, kSidesCoated), kTwoSided);
    m.Set(In(effective, kMediaFrontCoating), kNone);
    EXPECT_EQ(CoatingOf(m, effective), (Coating{kTwoSided, kUnset, kNone, kUnset}));
}

TEST(MediaCoatingChangedSettingsHandler, TheFrontCoatingAloneActsOnlyWithGlossyCardstock)
{
    const struct {
        const char* name;
        std::vector<int> mediaTypes;
        int sidesAfterFront;
    } cases[] = {
        {"glossy cardstock offered", {kStationery, kCardstockGlossy}, kTwoSided},
        {"no glossy cardstock", {kStationery, kEnvelope}, kUnset},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceMedia media;
        media.mediaTypes = c.mediaTypes;
        MediaColModel m(media);
        // The back is still unspecified at this point. With glossy cardstock the front alone gives
        // two-sided; without it the sides stay unset, though the front value itself is stored.
        m.Set(In(kJob, kMediaFrontCoating), kGlossy);
        EXPECT_EQ(m.Specified(In(kJob, kSidesCoated)), c.sidesAfterFront);
        // The back coating is followed either way.
        m.Set(In(kJob, kMediaBackCoating), kNone);
        // Both rows end at one-sided, the first coming from two-sided and the second from unset,
        // because the glossy front written earlier is now read together with the uncoated back.
        EXPECT_EQ(m.Specified(In(kJob, kSidesCoated)), kOneSided);
    }
}

}  // namespace mediacoatinghandlers_test
