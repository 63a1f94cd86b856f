// The user-definable features handler on a device-like model: "media" made
// user-definable in a collection makes "tkdv-media-or-media-key-name"
// user-definable there too, except in the media collections.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "devicelikemodel.h"

namespace userdefinablefeatureschangedhandler_test {

using namespace DataModelIds;

// These constants cast enumerator numbers to the feature type, so the table and the model setup
// below can refer to the features by name.
constexpr auto kMedia = static_cast<tagFeatureEnum>(162);
constexpr auto kMediaType = static_cast<tagFeatureEnum>(175);
constexpr auto kMediaKeyName = static_cast<tagFeatureEnum>(573);
constexpr auto kCoverFront = static_cast<tagFeatureEnum>(197);
constexpr auto kEffectiveCol = static_cast<tagFeatureEnum>(477);

TEST(UserDefinableFeaturesChangedHandler, UserDefinedMediaBringsUserDefinedMediaKeyNamesOutsideTheMediaCollections)
{
    // Each row is one scenario: the collection to change, the feature made user-definable in it,
    // and whether the media key name must follow. An empty identifier addresses the job level. The
    // last row changes media-type instead of media, to show that only media brings the key name
    // along.
    const struct {
        const char* name;
        SettingIdentifier collection;
        tagFeatureEnum madeUserDefinable;
        bool keyNameUserDefinable;
    } cases[] = {
        {"media in cover-front", SettingIdentifier(kCoverFront), kMedia, true},
        {"media at the job level", SettingIdentifier(), kMedia, true},
        {"media in media-col", SettingIdentifier(FEATURE_ENUM_MEDIA_COL), kMedia, false},
        {"media in the effective media-col", SettingIdentifier(kEffectiveCol, FEATURE_ENUM_MEDIA_COL), kMedia, false},
        {"media in tkdv-effective-col", SettingIdentifier(kEffectiveCol), kMedia, false},
        {"media-type in cover-front", SettingIdentifier(kCoverFront), kMediaType, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new device and model are built for each row, so a capability added for one collection
        // cannot influence the result of the next.
        devicelikemodel::DeviceLikeSource device([](SourceDataIntegratorInterfaces& integrator) {
            ICapabilitiesIntegrator& caps = integrator.GetCapabilitiesIntegrator();
            const std::vector<FeatureId> media{FeatureId(kMedia), FeatureId(kMediaType)};
            // The job level must list the three collections, and each collection its own members,
            // before a row can address them. The effective collection also holds a nested
            // media-col, which needs its own list under the two-part identifier.
            caps.AddListOfFeaturesSupportedCapability(
                SettingIdentifier(), {FeatureId(kCoverFront), FeatureId(FEATURE_ENUM_MEDIA_COL), FeatureId(kEffectiveCol)},
                true);
            caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(kCoverFront), media, true);
            caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(FEATURE_ENUM_MEDIA_COL), media, true);
            caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(kEffectiveCol),
                                                      {FeatureId(FEATURE_ENUM_MEDIA_COL), FeatureId(kMedia)}, true);
            caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(kEffectiveCol, FEATURE_ENUM_MEDIA_COL), media,
                                                      true);
        });
        const std::unique_ptr<DataModelManager> model = devicelikemodel::PopulateModel({&device});
        ICapabilitiesIntegrator& caps = model->GetCapabilitiesIntegrator();
        // Guards the rows that expect true: if the key name were already user-definable, they
        // would pass without the handler doing anything. A failure here ends the whole test,
        // including the remaining rows.
        ASSERT_FALSE(caps.IsFeatureUserDefinable(c.collection, FeatureId(kMediaKeyName), true));
        caps.AddFeatureSupportingUserDefinedValuesCapability(c.collection, FeatureId(c.madeUserDefinable), true);
        model->NotifyObservers();
        // Confirms that the change itself took effect, so that a row expecting false cannot pass
        // merely because nothing was added.
        EXPECT_TRUE(caps.IsFeatureUserDefinable(c.collection, FeatureId(c.madeUserDefinable), true));
        EXPECT_EQ(caps.IsFeatureUserDefinable(c.collection, FeatureId(kMediaKeyName), true), c.keyNameUserDefinable);
    }
}

}  // namespace userdefinablefeatureschangedhandler_test
