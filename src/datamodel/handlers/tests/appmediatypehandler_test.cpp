// The application's media type handler on a populated model: the two
// bookkeeping features and their defaults, and the envelope that the driver
// moved away from, put back as the user's choice unless the page is an
// envelope.
#include <gtest/gtest.h>

#include <vector>

#include "datamodel/datamodeldll/capabilitiesmanager.h"
#include "datamodel/handlers/tests/mediacoltesting.h"

namespace appmediatypehandler_test {

using namespace mediacoltesting;

constexpr tagFeatureEnum kMediaTypeState = F(1064);
constexpr tagFeatureEnum kPreviousMediaType = F(1065);
// The three values the state can take. The first test also pins the order in which they are
// offered.
constexpr int kSetByUser = 11053;
constexpr int kSetByApplication = 11054;
constexpr int kSetByDriver = 11055;

const SettingIdentifier kState(kMediaTypeState);
const SettingIdentifier kPrevious(kPreviousMediaType);
const SettingIdentifier kEffectiveType(kEffectiveCol, kMediaCol, kMediaType);
const SettingIdentifier kEffectiveSize(kEffectiveCol, kMediaCol, kMediaSizeOption);

TEST(AppMediaTypeHandler, AFreshModelHasTheBookkeepingFeaturesAndTheirDefaults)
{
    MediaColModel m;
    EXPECT_TRUE(m.Supported(kState));
    EXPECT_TRUE(m.Supported(kPrevious));
    EXPECT_TRUE(m.model->GetCapabilitiesRef().IsRequired(kState, true));
    EXPECT_EQ(m.SupportedValues(kState), (std::vector<int>{kSetByUser, kSetByApplication, kSetByDriver}));
    EXPECT_EQ(m.ValueOrDefault(kState), kSetByDriver);
    // Compared with the effective type's own default instead of a fixed number, so the check holds
    // for whichever default the model gives that type.
    EXPECT_EQ(m.ValueOrDefault(kPrevious), m.ValueOrDefault(kEffectiveType));
    // The previous media type takes what the effective one takes.
    EXPECT_EQ(m.SupportedValues(kPrevious), m.SupportedValues(kEffectiveType));
}

// Only the first row expects the envelope back. Each later row alters one condition of it (page
// size, previous type, state or application services) and expects stationery to stay and the state
// to remain as set.
TEST(AppMediaTypeHandler, TheDriversMoveAwayFromAnEnvelopeIsUndoneUnlessThePageIsAnEnvelope)
{
    const struct {
        const char* name;
        bool applicationServices;
        int state;
        int previous;
        int size;
        int expectedType;
        int expectedState;
    } cases[] = {
        {"driver, page not an envelope", true, kSetByDriver, kEnvelope, kA4, kEnvelope, kSetByUser},
        {"driver, envelope page", true, kSetByDriver, kEnvelope, kNumber10Envelope, kStationery, kSetByDriver},
        {"driver, previous not an envelope", true, kSetByDriver, kCardstockGlossy, kA4, kStationery, kSetByDriver},
        {"set by the application", true, kSetByApplication, kEnvelope, kA4, kStationery, kSetByApplication},
        {"set by the user", true, kSetByUser, kEnvelope, kA4, kStationery, kSetByUser},
        {"no application services", false, kSetByDriver, kEnvelope, kA4, kStationery, kSetByDriver},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new model for each row, so no state carries over from the row before.
        MediaColModel m(DeviceMedia(), c.applicationServices);
        // The order matters. State, previous type and size are written after the envelope, so they
        // hold the row's values whatever that first write did to them. The change to stationery
        // comes last because it is the move under test: in the first row it ends as an envelope
        // with the state set by the user.
        m.Set(kEffectiveType, kEnvelope);
        m.Set(kState, c.state);
        m.Set(kPrevious, c.previous);
        m.Set(kEffectiveSize, c.size);
        m.Set(kEffectiveType, kStationery);
        EXPECT_EQ(m.Specified(kEffectiveType), c.expectedType);
        EXPECT_EQ(m.Specified(kState), c.expectedState);
    }
}

}  // namespace appmediatypehandler_test
