/*
 * Checks how a reference to a collection of features hands out references to its members and how
 * it finds and restores its default. Most tests start from a reference to the job root and compare
 * the rendered path of what an accessor returns, so no value has to be stored first. Typed
 * accessors refuse a feature of another syntax, while the generic one chooses the reference class
 * from the syntax. The default tests write into the active default settings of the fixture and
 * read back through the reference.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "datamodel/attributes/integervalue.h"
#include "datamodel/attributes/listofattributes.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/listofvaluesref.h"
#include "featurereftesting.h"
#include "toolbelt/exceptions.h"

namespace listoffeaturesref_test {

using namespace featurereftesting;

const auto kAssert = static_cast<UnsupportedFeatureAssertEnum>(4);

class ListOfFeaturesRefTest : public FeatureRefTest {
protected:
    // An empty path is the job root, so the paths of its members render without any prefix.
    ListOfFeaturesRef Job() const { return ListOfFeaturesRef(components, SettingIdentifier()); }
    std::string Path(const FeatureRef& reference) const { return Render(reference.GetFeatureIdWithContextRef()); }
};

TEST_F(ListOfFeaturesRefTest, TypedMembersCheckTheMemberSyntaxFirst)
{
    const ListOfFeaturesRef job = Job();
    // The member's number is appended to the empty root path, which leaves just "46".
    EXPECT_EQ(Path(job.GetOptionFeature(FeatureId(F(kSides)))), "46");
    EXPECT_EQ(Path(job.GetIntegerFeature(FeatureId(F(kCopiesFeature)))), "43");
    EXPECT_EQ(Path(job.GetListOfFeatures(FeatureId(F(kMediaCol)))), "210");
    EXPECT_EQ(Path(job.GetBooleanFeature(FeatureId(F(kColorSupported)))), "247");
    // Copies is an integer feature, and the mismatch surfaces on asking for the reference, before
    // any value is read.
    EXPECT_THROW(job.GetOptionFeature(FeatureId(F(kCopiesFeature))), ExceptionFeatureIsOfADifferentType);
    EXPECT_THROW(job.GetBooleanFeature(FeatureId(F(kSides))), ExceptionFeatureIsOfADifferentType);
    // The base would take an option reference on a page size; the accessor does not.
    const FeatureId pageSize = RunTimeFeature("tkdv-test-page-size", AttributeValue::AVTE_PAGESIZE);
    EXPECT_THROW(job.GetOptionFeature(pageSize), ExceptionFeatureIsOfADifferentType);
}

TEST_F(ListOfFeaturesRefTest, AListMemberIsItsFirstItemOrTheWholeList)
{
    const ListOfFeaturesRef job = Job();
    // Finishings is a list of options. Asking for an option gives its first item, "144:0", while
    // asking for the list keeps the bare "144".
    EXPECT_EQ(Path(job.GetOptionFeature(FeatureId(F(kFinishings)))), "144:0");
    EXPECT_EQ(Path(job.GetListOfValues(FeatureId(F(kFinishings)))), "144");
    // The same rule for a list of collections: the collection accessor lands on item 0.
    EXPECT_EQ(Path(job.GetListOfFeatures(FeatureId(F(kAdjustColorCols)))), "723:0");
    EXPECT_THROW(job.GetListOfValues(FeatureId(F(kSides))), ExceptionFeatureIsOfADifferentType);
}

TEST_F(ListOfFeaturesRefTest, ContextAccessorsAppendTheWholeRelativePath)
{
    const ListOfFeaturesRef job = Job();
    EXPECT_EQ(Path(job.GetOptionFeatureFromContext(P({kMediaCol, kMediaType}))), "210/175");
    // The last component decides the syntax. The path ends in 175, an option, so it does not
    // matter that it starts in a collection.
    EXPECT_THROW(job.GetIntegerFeatureFromContext(P({kMediaCol, kMediaType})), ExceptionFeatureIsOfADifferentType);
    EXPECT_EQ(Path(job.GetListOfValuesFromContext(P({kFinishings}))), "144");
    // The feature is a list, but the path names its item 1, and an item of this list is an option.
    EXPECT_THROW(job.GetListOfValuesFromContext(ItemPath(kFinishings, 1)), ExceptionFeatureIsOfADifferentType);
    // No components: the job root itself, a collection.
    EXPECT_EQ(Path(job.GetListOfFeaturesFromContext(SettingIdentifier())), "");
    const ListOfFeaturesRef media = job.GetListOfFeatures(FeatureId(F(kMediaCol)));
    // The path is relative to the reference it is asked of: 175 is appended to the reference's own
    // 210.
    EXPECT_EQ(Path(media.GetOptionFeatureFromContext(P({kMediaType}))), "210/175");
}

TEST_F(ListOfFeaturesRefTest, TheGenericAccessorReachesMediaMembersThroughOneMediaCollection)
{
    const ListOfFeaturesRef job = Job();
    // The generic accessor puts the media collection in between when a media member is asked of
    // the job, giving "210/175".
    const std::unique_ptr<FeatureRef> viaJob = job.GetFeature(FeatureId(F(kMediaType)));
    EXPECT_EQ(viaJob->GetFeatureRefType(), FEATURE_REF_OPTION_FEATURE);
    EXPECT_EQ(Path(*viaJob), "210/175");
    // The typed accessor adds nothing and stays at "175", so the two forms give different paths
    // for the same feature.
    EXPECT_EQ(Path(job.GetOptionFeature(FeatureId(F(kMediaType)))), "175");
    // A reference that is already "media-col" gets no second one.
    const ListOfFeaturesRef media = job.GetListOfFeatures(FeatureId(F(kMediaCol)));
    EXPECT_EQ(Path(*media.GetFeature(FeatureId(F(kMediaType)))), "210/175");
    // A path given as context is also taken literally, even by the generic accessor.
    EXPECT_EQ(Path(*job.GetFeatureFromContext(P({kMediaType}))), "175");
}

TEST_F(ListOfFeaturesRefTest, TheGenericAccessorPicksTheClassBySyntax)
{
    const ListOfFeaturesRef job = Job();
    // Pairs a path with the class expected for it. Finishings appears twice because the item
    // number changes the answer: "144" is a list of values, while its item 2 is an option.
    struct Case {
        SettingIdentifier context;
        FeatureRefEnum kind;
    };
    const Case cases[] = {
        {P({kCopiesFeature}), FEATURE_REF_INTEGER_FEATURE},
        {P({kFileName}), FEATURE_REF_STRING_FEATURE},
        {P({kMediaCol}), FEATURE_REF_LIST_OF_FEATURES},
        {P({kFinishings}), FEATURE_REF_LIST_OF_VALUES},
        {ItemPath(kFinishings, 2), FEATURE_REF_OPTION_FEATURE},
        {P({kChargeNumber}), FEATURE_REF_BYTES_FEATURE},
        {P({kDateTimeCompleted}), FEATURE_REF_DATETIME_FEATURE},
        {P({kPrinterResolution}), FEATURE_REF_RESOLUTION_FEATURE},
        {P({kPassRange}), FEATURE_REF_RANGE_FEATURE},
        {SettingIdentifier(FEATURE_ENUM_ANY), FEATURE_REF_OPTION_FEATURE},
    };
    for (const Case& c : cases) {
        // The rendered path is added to the message, since every case fails at this same place.
        EXPECT_EQ(job.GetFeatureFromContext(c.context)->GetFeatureRefType(), c.kind) << Render(c.context);
    }
    const FeatureId pageSize = RunTimeFeature("tkdv-test-page-size", AttributeValue::AVTE_PAGESIZE);
    // No reference class serves a page size, so the generic accessor refuses it as well.
    EXPECT_THROW(job.GetFeature(pageSize), ExceptionFeatureIsOfADifferentType);
}

TEST_F(ListOfFeaturesRefTest, DefaultIsTheStoredCollectionOrAnEmptyOne)
{
    const ListOfFeaturesRef media = Job().GetListOfFeatures(FeatureId(F(kMediaCol)));
    std::unique_ptr<AttributeValue> none = media.GetDefaultAttributeValue(kAssert);
    // With nothing stored, the default is a specified, empty collection and not a null or
    // unspecified value, so callers can go straight to its list.
    EXPECT_EQ(none->GetAttributeValueType(), AttributeValue::AVTE_LISTOFATTRIBUTES);
    EXPECT_TRUE(none->IsSpecified());
    EXPECT_TRUE(none->GetListValue().IsEmpty());

    ListOfAttributes& stored = settingstesting::Collection(Defaults().GetRootList(), kMediaCol);
    Member(stored, kMediaOrderCount, std::make_unique<IntegerValue>(3));
    // The reference was made before the member was stored and still finds it, so the default is
    // looked up at each call.
    EXPECT_EQ(media.GetDefaultAttributeValue(kAssert)->GetListValue().GetSize(), 1u);
}

TEST_F(ListOfFeaturesRefTest, ADefaultOfAnotherSyntaxIsRefused)
{
    // Plants an integer where a collection belongs, so that the stored default has the wrong
    // syntax for its feature.
    Member(Defaults().GetRootList(), kMediaCol, std::make_unique<IntegerValue>(3));
    const ListOfFeaturesRef media = Job().GetListOfFeatures(FeatureId(F(kMediaCol)));
    EXPECT_THROW(media.GetDefaultAttributeValue(kAssert), ExceptionFeatureIsOfADifferentType);
}

TEST_F(ListOfFeaturesRefTest, RestoreToDefaultWritesTheDefaultCollectionInOneTransaction)
{
    Observe();
    ListOfAttributes& stored = settingstesting::Collection(Defaults().GetRootList(), kMediaCol);
    Member(stored, kMediaOrderCount, std::make_unique<IntegerValue>(3));
    ListOfFeaturesRef media = Job().GetListOfFeatures(FeatureId(F(kMediaCol)));
    // Taken before the restore, to show that an existing reference to a member sees the restored
    // value.
    IntegerFeatureRef count = media.GetIntegerFeature(FeatureId(F(kMediaOrderCount)));
    media.RestoreToDefaultValue();
    // One transaction and one notification cover the whole collection; handling each member
    // separately would raise these counts as members are added.
    EXPECT_EQ(services.opened, 1);
    EXPECT_EQ(services.notified, 1);
    // Starts at zero so that the 3 read back can only come from the call.
    std::int32_t value = 0;
    EXPECT_TRUE(count.GetValue(value, kAssert));
    EXPECT_EQ(value, 3);
    EXPECT_FALSE(Heard().empty());
}

TEST_F(ListOfFeaturesRefTest, AppropriateFeatureForDefaultsIsTheServicesAnswer)
{
    const ListOfFeaturesRef media = Job().GetListOfFeatures(FeatureId(F(kMediaCol)));
    // The result holds the path passed in plus the 46 pushed by the services. The 210 of the
    // reference that was asked does not appear in it.
    EXPECT_EQ(Render(*media.GetAppropriateFeatureForDefaults(P({kCopiesFeature}))), "43/46");
}

}  // namespace listoffeaturesref_test
