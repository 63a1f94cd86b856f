// The required-feature handler on a populated data model whose capabilities
// make media-col require media-size, media-size require its two dimensions
// (always required) and the job root require pages-per-subset.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "datamodel/attributes/listofattributes.h"
#include "datamodel/attributes/listofvalues.h"
#include "datamodel/datamodeldll/capabilitiesmanager.h"
#include "datamodel/datamodeldll/coredllperthreadstorage.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/datamodeldll/tests/productstringstesting.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/listofvaluesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/featureref/stringfeatureref.h"
#include "datamodel/handlers/requiredfeaturehandler.h"
#include "datamodel/notifications/featurechangenotification.h"
#include "datamodel/notifications/notificationbundle.h"
#include "tavik/testsupport.h"

namespace requiredfeaturehandler_test {

using namespace DataModelIds;

// Supported but not required at the root, so this setting shows whether the handler forces more
// than it should.
constexpr tagFeatureEnum kCopies = static_cast<tagFeatureEnum>(43);
constexpr tagFeatureEnum kPagesPerSubset = static_cast<tagFeatureEnum>(148);  // a list of integers
constexpr tagFeatureEnum kMediaSize = static_cast<tagFeatureEnum>(164);
constexpr tagFeatureEnum kXDimension = static_cast<tagFeatureEnum>(172);  // required always
constexpr tagFeatureEnum kYDimension = static_cast<tagFeatureEnum>(173);  // required always
constexpr tagFeatureEnum kMediaType = static_cast<tagFeatureEnum>(175);
constexpr tagFeatureEnum kTimeZoneOffset = static_cast<tagFeatureEnum>(656);  // status, required always
constexpr tagValueEnum kStationery = static_cast<tagValueEnum>(6800);
// A status list of collections, as a device's status source writes it.
constexpr tagFeatureEnum kAlertList = static_cast<tagFeatureEnum>(879);
// Severity and text are the two members written for each alert, one an option and one a string.
constexpr tagFeatureEnum kAlertSeverity = static_cast<tagFeatureEnum>(883);
constexpr tagFeatureEnum kAlertText = static_cast<tagFeatureEnum>(882);
constexpr tagValueEnum kWarning = static_cast<tagValueEnum>(9941);

const SettingIdentifier kMediaColPath(FEATURE_ENUM_MEDIA_COL);
const SettingIdentifier kMediaSizePath(FEATURE_ENUM_MEDIA_COL, kMediaSize);
const SettingIdentifier kXDimensionPath(FEATURE_ENUM_MEDIA_COL, kMediaSize, kXDimension);
const SettingIdentifier kYDimensionPath(FEATURE_ENUM_MEDIA_COL, kMediaSize, kYDimension);

// A model whose capabilities are written by hand instead of being read from a device. Populating
// is left to each test, because enforcement starts only then and some checks need the state before
// it.
class RequiredFeatures : public tavik::test::StateRootTest {
protected:
    RequiredFeatures()
    {
        CapabilitiesManager& capabilities = model.GetCapabilitiesRef();
        const SettingIdentifier root;
        capabilities.AddListOfFeaturesSupportedCapability(
            root, {FeatureId(FEATURE_ENUM_MEDIA_COL), FeatureId(kCopies), FeatureId(kPagesPerSubset)}, false);
        capabilities.AddListOfFeaturesSupportedCapability(kMediaColPath, {FeatureId(kMediaSize), FeatureId(kMediaType)},
                                                          false);
        // The two dimensions are declared as supported only. They need no required capability,
        // since these features are always required within their collection.
        capabilities.AddListOfFeaturesSupportedCapability(kMediaSizePath,
                                                          {FeatureId(kXDimension), FeatureId(kYDimension)}, false);
        // This gives the chain the tests follow: media-col needs media-size, which in turn needs x
        // and y. Media type is supported but not required, so it can be used to start the chain.
        capabilities.AddListOfFeaturesRequiredCapability(kMediaColPath, {FeatureId(kMediaSize)}, false);
        capabilities.AddListOfFeaturesRequiredCapability(root, {FeatureId(kPagesPerSubset)}, false);
    }

    void Populate()
    {
        // The empty list is enough because the constructor has already added the capabilities. The
        // call is needed for its first enforcement pass over the job.
        std::vector<DataSource*> sources;
        model.PopulateFromSourceData(sources, false);
    }

    Settings& Current() { return model.GetCurrentSettingsRef(); }
    bool Specified(const SettingIdentifier& setting) { return Current().IsSettingSpecified(setting); }

    // Built by its initialiser before the constructor body runs, so the body can add capabilities
    // to it. No page-size object is given, since these tests do not look up sizes.
    DataModelManager model{DM_MODE_DOCUMENT, CXString(), TestProductStrings(), nullptr, false, false};
};

TEST_F(RequiredFeatures, TheFirstPassCoversTheJobAndARequiredListIsMarkedThroughItsFirstItem)
{
    Populate();
    // A list has no value of its own to mark, so the required list is satisfied by creating its
    // item 0 as specified.
    EXPECT_TRUE(Specified(SettingIdentifier(kPagesPerSubset, 0u)));
    EXPECT_FALSE(Specified(SettingIdentifier(kCopies)));
}

TEST_F(RequiredFeatures, ACollectionThatBecomesSpecifiedGetsItsRequiredMembersToAnyDepth)
{
    Populate();
    // The first pass does not go into media-col, because the root does not require it and nothing
    // in it is specified. Without this check the later expectations could already be true.
    ASSERT_FALSE(Specified(kMediaSizePath));
    // Writing one member makes the whole media-col specified. That brings in media-size, and
    // media-size brings in its two dimensions, so one change must be followed through two levels.
    Current().SetOptionValue(SettingIdentifier(FEATURE_ENUM_MEDIA_COL, kMediaType), ValueId(kStationery));
    model.NotifyObservers();
    EXPECT_TRUE(Specified(kMediaSizePath));
    EXPECT_TRUE(Specified(kXDimensionPath));
    EXPECT_TRUE(Specified(kYDimensionPath));
}

TEST_F(RequiredFeatures, AMemberThatIsSpecifiedAlreadyKeepsItsValue)
{
    Populate();
    // Setting x also makes the collections around it specified, so the handler visits media-size.
    // It must fill in y and leave x at 5 mm.
    Current().SetDimensionValue(kXDimensionPath, Dimension(5, DU_MILLIMETRES));
    model.NotifyObservers();
    Dimension x;
    EXPECT_EQ(Current().GetDimensionValue(kXDimensionPath, x), SETTING_SPECIFIED);
    EXPECT_TRUE(x == Dimension(5, DU_MILLIMETRES));
    EXPECT_TRUE(Specified(kYDimensionPath));
}

TEST_F(RequiredFeatures, StatusFeaturesAreNeverForced)
{
    // Added before Populate so that the first pass finds it among the supported features. It would
    // count as always required if it were not a status feature.
    model.GetCapabilitiesRef().AddFeatureSupportedCapability(SettingIdentifier(), FeatureId(kTimeZoneOffset), true);
    Populate();
    EXPECT_FALSE(Specified(SettingIdentifier(kTimeZoneOffset)));
    // Shows that the pass did run; otherwise the missing status feature would prove nothing.
    EXPECT_TRUE(Specified(SettingIdentifier(kPagesPerSubset, 0u)));
}

TEST_F(RequiredFeatures, NothingIsEnforcedBeforeEnforcementStarts)
{
    // The same change that fills media-size in a populated model. Here Populate is left out, so
    // the notification arrives while IsEnforcing is still false.
    Current().SetOptionValue(SettingIdentifier(FEATURE_ENUM_MEDIA_COL, kMediaType), ValueId(kStationery));
    model.NotifyObservers();
    EXPECT_FALSE(model.GetRequiredFeatureHandler().IsEnforcing());
    EXPECT_FALSE(Specified(kMediaSizePath));
}

TEST_F(RequiredFeatures, APlainSettingOrAnUnspecifiedCollectionChangesNothing)
{
    Populate();
    // Unspecified before its change is delivered: the collection is left alone.
    Current().SetOptionValue(SettingIdentifier(FEATURE_ENUM_MEDIA_COL, kMediaType), ValueId(kStationery));
    // Nothing has been delivered yet, so when the handler hears of the change the collection is
    // already unspecified. It must go by the current state and not by what the notification
    // reports.
    Current().SetSettingState(kMediaColPath, false);
    model.NotifyObservers();
    bool parentUnspecified = false;
    // A null result is stricter than an unspecified setting: not even an empty media-size may have
    // been created.
    EXPECT_EQ(Current().FindValue(kMediaSizePath, parentUnspecified), nullptr);

    // Takes away the item the first pass created, so that a renewed check of the root would show
    // up as a new item.
    Current().DeleteListOfValuesItem(SettingIdentifier(kPagesPerSubset, 0u));
    // The bundle is made by hand and given straight to the handler, so its answer to these two
    // notifications is seen on its own: one names a plain setting, the other a collection that is
    // unspecified.
    NotificationBundle bundle;
    bundle.AddNotification(FeatureChangeNotification(SETTINGS_CURRENT, SettingIdentifier(kCopies),
                                                     FEAT_CHANGE_PARENT_SPECIFIED_OR_CREATED));
    bundle.AddNotification(
        FeatureChangeNotification(SETTINGS_CURRENT, kMediaColPath, FEAT_CHANGE_PARENT_SPECIFIED_OR_CREATED));
    model.GetRequiredFeatureHandler().ProcessNotification(bundle, 0);
    EXPECT_EQ(Current().FindValue(kMediaSizePath, parentUnspecified), nullptr);
    EXPECT_EQ(Current().GetNumberOfListItems(SettingIdentifier(kPagesPerSubset)), 0u);
}

TEST_F(RequiredFeatures, TheCheckOnlyFormChangesNothingAndAnEmptyListCountsAsMissing)
{
    Populate();
    // Removes the item made by the first pass, so both calls below start from a list without
    // items.
    Current().DeleteListOfValuesItem(SettingIdentifier(kPagesPerSubset, 0u));
    ListOfAttributes collection;
    // The member is present by name but holds no items. A check that only looked for the name
    // would take the requirement as met.
    std::unique_ptr<Attribute> member(new Attribute(FeatureId(kPagesPerSubset), std::make_unique<ListOfValues>()));
    collection.AddAttribute(member);

    // With false the handler may only look, so the settings must still hold no item afterwards.
    RequiredFeatureHandler::RequiredFeaturesSettingsValidation(Current(), model.GetCapabilitiesRef(),
                                                               SettingIdentifier(), SettingIdentifier(), false,
                                                               &collection);
    EXPECT_EQ(Current().GetNumberOfListItems(SettingIdentifier(kPagesPerSubset)), 0u);

    // The same arguments apart from true. The item now appears, which shows that the empty list
    // was counted as missing and that the first call held back only because of the flag.
    RequiredFeatureHandler::RequiredFeaturesSettingsValidation(Current(), model.GetCapabilitiesRef(),
                                                               SettingIdentifier(), SettingIdentifier(), true,
                                                               &collection);
    EXPECT_TRUE(Specified(SettingIdentifier(kPagesPerSubset, 0u)));
}

// The end of a mass set that added n items to a status list validates each
// new item, and each validation asks whether its item is supported. That
// answer comes from the values the list holds; it must not copy them, or n
// items cost n copies of the whole list.
TEST_F(RequiredFeatures, ValidatingTheNewItemsOfAStatusListCopiesNoneOfThem)
{
    Populate();
    // The number of items is also the limit for the check below: one copied collection for each
    // item would already reach 64, and copying the whole list for each would take 64 times 64, or
    // 4096.
    constexpr unsigned int kAlerts = 64;
    FeatureServices& services = model.GetFeatureServices();
    // Holds the validation of the new items back until EndMassSet, so its cost can be measured
    // apart from the cost of writing them.
    services.BeginMassSet();
    ListOfValuesRef alerts = services.GetListOfValues(SettingIdentifier(kAlertList));
    for (unsigned int index = 0; index < kAlerts; ++index) {
        // Asking for the item at the current count adds one at the end: index 0 on the first
        // round, 63 on the last. The loop relies on the count growing by one each time.
        ListOfFeaturesRef item = alerts.GetListOfFeatures(alerts.GetNumItems());
        item.GetOptionFeature(FeatureId(kAlertSeverity)).SetValue(ValueId(kWarning), true, false);
        item.GetStringFeature(FeatureId(kAlertText)).SetValue(CXString("Toner low"));
    }
    // The pool belongs to the calling thread and serves the attribute lists, so its count shows
    // the collections this thread creates, copies included.
    const FixedBlockSizeMemoryPool& collections =
        CoreDllPerThreadStorage::GetCoreDllPerThreadStorageObjectWorker().GetPool(COREDLL_POOL_LISTOFATTRIBUTES);
    // Read after the items exist and just before the mass set ends, so their own creation is not
    // counted.
    const std::size_t before = collections.GetBlocksHandedOut();
    services.EndMassSet();
    EXPECT_LT(collections.GetBlocksHandedOut() - before, kAlerts);

    EXPECT_EQ(alerts.GetNumItems(), kAlerts);
    CapabilitiesManager& capabilities = model.GetCapabilitiesRef();
    // The fixture declares no capability for the alert list, so the last item, index 63, counts as
    // supported because the list holds it. The answer must stay right even though nothing is
    // copied to find it.
    EXPECT_TRUE(capabilities.IsFeatureSupported(SettingIdentifier(kAlertList, kAlerts - 1), true, true));
    EXPECT_TRUE(capabilities.IsFeatureSupported(SettingIdentifier(kAlertList, kAlerts - 1, kAlertText), true, true));
}

}  // namespace requiredfeaturehandler_test
