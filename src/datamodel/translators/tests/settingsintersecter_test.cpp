// Intersections of a destination list with another list.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "datamodel/attributes/integervalue.h"
#include "datamodel/attributes/listofattributes.h"
#include "datamodel/datamodeldll/tests/writestesting.h"
#include "datamodel/translators/settingsintersecter.h"

namespace settingsintersecter_test {

using namespace writestesting;

constexpr int kMediaType = 175;
constexpr int kStationery = 6800;
constexpr int kTransparency = 6801;
constexpr int kThree = 6250;

// Copies is required wherever it is.
class RequiredCopies : public TestPolicies {
public:
    // Matches copies at any depth, so the policy itself makes no difference between the top level
    // and a collection. The leaf is looked at only once the path is known to name a feature and
    // not the job.
    bool IsRequired(const SettingIdentifier& setting, bool) const override
    {
        return setting.IsFeatureIdentifier() && !setting.IsFeatJob() && setting.GetLeafFeatureEnum() == kCopies;
    }
};

class SettingsIntersecterTest : public WritesTest {
protected:
    // The page-overrides item 0 of the current settings, and item 1 to
    // intersect it with.
    SettingsIntersecterTest()
    {
        ListOfValues& overrides = List(settings->GetRootList(), kPageOverrides);
        // Both pointers refer to items that the settings tree owns. They are valid only as long as
        // the fixture keeps that tree and the items in it.
        destination = &Item(overrides, std::make_unique<ListOfAttributes>());
        other = &Item(overrides, std::make_unique<ListOfAttributes>());
    }

    void Intersect(const ListValue* with, const FeaturePolicies* withPolicies = nullptr)
    {
        // The path and the list must describe the same item, here item 0. The list to compare with
        // may be null, which stands for nothing in common.
        SettingsIntersecter intersecter(nullptr, withPolicies, *settings, P(kPageOverrides, 0), false, *destination);
        intersecter.IntersectSettings(with);
    }

    bool Specified(const SettingIdentifier& tail)
    {
        // The tail is relative to item 0, so a test names a member just as it appears inside the
        // item.
        return settings->IsSettingSpecified(SettingIdentifier(P(kPageOverrides, 0), tail));
    }

    ListOfAttributes* destination = nullptr;
    ListOfAttributes* other = nullptr;
};

TEST_F(SettingsIntersecterTest, ADifferingMemberIsUnspecifiedAndReportedAndAnEqualOneStays)
{
    Member(Collection(*destination, kMediaCol), kMediaType, Option(V(kStationery)));
    Member(*destination, kContrast, std::make_unique<IntegerValue>(4));
    Member(Collection(*other, kMediaCol), kMediaType, Option(V(kTransparency)));
    Member(*other, kContrast, std::make_unique<IntegerValue>(4));
    // Empties the record of setup changes, as the loop below also checks that something was not
    // reported.
    Delivered();

    Intersect(other);

    EXPECT_FALSE(Specified(SettingIdentifier(kMediaCol, F(kMediaType))));
    EXPECT_TRUE(Specified(SettingIdentifier(kContrast)));
    // A plain collection stays specified itself.
    EXPECT_TRUE(Specified(SettingIdentifier(kMediaCol)));
    bool reported = false;
    for (const std::string& entry : Delivered()) {
        reported = reported || entry.find("22003 199:0/210/175") != std::string::npos;
        // 199:0/121 is the contrast of item 0. It is equal on both sides, so no entry at all may
        // mention it.
        EXPECT_EQ(entry.find("199:0/121"), std::string::npos) << entry;
    }
    EXPECT_TRUE(reported);
}

TEST_F(SettingsIntersecterTest, AListOfValuesAndItsItemsAreNeverUnspecified)
{
    Item(List(*destination, kFinishings), Option(V(kThree)));
    // The other item has no finishings, which would unspecify a plain leaf. The list and its entry
    // stay specified all the same.
    Intersect(other);
    EXPECT_TRUE(Specified(SettingIdentifier(kFinishings)));
    EXPECT_TRUE(Specified(SettingIdentifier(kFinishings, 0u)));
}

TEST_F(SettingsIntersecterTest, WithNothingEveryParticipatingSpecifiedLeafIsUnspecified)
{
    Member(*destination, kContrast, std::make_unique<IntegerValue>(4));
    Member(*destination, kCopies, std::make_unique<IntegerValue>(1));
    // Neither member has a counterpart, so both lose their specified state.
    Intersect(nullptr);
    EXPECT_FALSE(Specified(SettingIdentifier(kContrast)));
    EXPECT_FALSE(Specified(SettingIdentifier(kCopies)));
}

TEST_F(SettingsIntersecterTest, ARequiredSettingStaysInsideACollectionButNotAtTheTop)
{
    RequiredCopies required;
    Member(*destination, kCopies, std::make_unique<IntegerValue>(1));
    Member(*other, kCopies, std::make_unique<IntegerValue>(2));
    // The values 1 and 2 differ, and only the policy keeps the setting specified.
    Intersect(other, &required);
    EXPECT_TRUE(Specified(SettingIdentifier(kCopies)));

    settings->SetIntegerValue(P(kCopies), 3);
    ListOfAttributes top;
    Member(top, kCopies, std::make_unique<IntegerValue>(5));
    // The same policy with the empty path and the root list. Now 3 against 5 unspecifies copies,
    // so being required protects a setting only inside a collection.
    SettingsIntersecter intersecter(nullptr, &required, *settings, SettingIdentifier(), false, settings->GetRootList());
    intersecter.IntersectSettings(&top);
    EXPECT_FALSE(settings->IsSettingSpecified(P(kCopies)));
}

}  // namespace settingsintersecter_test
