// The context state object over a test host: a condition on a context asks
// whether it is specified; a constraint makes a collection specified or
// unspecified or empties a list, is held back by what forbids that, and on
// release gives back the state it replaced; lists are counted.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "constraintengine/contextfeatureinfo.h"
#include "constraintengine/tests/valuesettingtesting.h"
#include "datamodel/attributes/listofattributes.h"
#include "datamodel/attributes/listofvalues.h"
#include "datamodel/attributes/optionvalue.h"
#include "datamodel/datamodeldll/tests/settingidtesting.h"

namespace contextfeatureinfo_test {

using namespace valuesettingtesting;
using settingidtesting::Id;
using settingidtesting::kNone;

const SettingIdentifier kInserts = Id({{200, kNone}});

// The specified flag is set explicitly, so a collection without any attributes can stand for
// either state.
TvkSharedPtr<AttributeValue> Collection(bool specified)
{
    TvkSharedPtr<AttributeValue> collection(new ListOfAttributes());
    collection->SetIsSpecified(specified);
    return collection;
}

// A list of one item.
TvkSharedPtr<AttributeValue> OneItemList()
{
    auto list = TvkSharedPtr<ListOfValues>(new ListOfValues());
    // The pointer is declared with the base type because AddAttributeValue is given the variable
    // itself, and a unique_ptr to OptionValue would not convert from an lvalue.
    std::unique_ptr<AttributeValue> item = std::make_unique<OptionValue>(ValueId(static_cast<tagValueEnum>(5420)));
    list->AddAttributeValue(item);
    return list;
}

// Fixes the compared value to Unspecified(), so the comparison alone picks the goal: EQUAL_TO asks
// for an unspecified or empty setting, NOT_EQUAL_TO for a specified one. With keepValue the
// constraint is recorded and the value stays. When the result is false, blocking holds the
// priority of the restriction that stood in the way.
bool Rectify(ValueSetting& setting, ConstraintMkII& constraint, ConditionStateEnum state, tagComparisonEnum comparison,
             bool force, FeaturePriority& blocking, bool keepValue = false)
{
    return setting.shared->AttemptToRectifyValue(state, comparison, Unspecified(), ConditionOptions(), &constraint,
                                                 keepValue, force, false, blocking);
}

TEST(ContextFeatureInfo, AListIsEmptiedButNeverMadeSpecified)
{
    FeaturePriority blocking;
    ValueSetting inserts(kInserts, OneItemList());
    ConstraintMkII& constraint = inserts.Constraint({1, 3, 5, 9});
    // Confirms the starting state; without it the last check of this half could pass on a list
    // that was empty from the outset.
    ASSERT_TRUE(inserts.shared->IsCurrentValueSpecified());
    EXPECT_TRUE(Rectify(inserts, constraint, CS_TRUE, EQUAL_TO, false, blocking));
    // Must stop the test on failure, because front() on an empty vector is undefined.
    ASSERT_EQ(inserts.Writes().size(), 1u);
    EXPECT_NE(inserts.Writes().front().find("contains 0 elements"), std::string::npos) << inserts.Writes().front();
    EXPECT_FALSE(inserts.shared->IsCurrentValueSpecified());

    // An empty list asked to be specified stays as it is.
    ValueSetting empty(kInserts);
    ConstraintMkII& specified = empty.Constraint({1, 3, 5, 9});
    // True means that nothing blocked the request, not that something was changed: no write and no
    // state line follow.
    EXPECT_TRUE(Rectify(empty, specified, CS_TRUE, NOT_EQUAL_TO, false, blocking));
    EXPECT_TRUE(empty.Writes().empty());
    EXPECT_TRUE(empty.Lines("state ").empty());
}

TEST(ContextFeatureInfo, ARecordedRestrictionHoldsTheStateBack)
{
    ValueSetting collection(kCollection, Collection(false));
    // One restriction wants the collection unspecified: recorded only.
    ConstraintMkII& unspecified = collection.Constraint({1, 3, 5, 9});
    FeaturePriority blocking;
    // The last argument is keepValue, so the call succeeds and leaves a restriction behind without
    // touching the collection.
    EXPECT_TRUE(Rectify(collection, unspecified, CS_TRUE, EQUAL_TO, false, blocking, true));
    auto* context = dynamic_cast<ContextFeatureInfo*>(collection.shared.get());
    ASSERT_TRUE(context);
    // Restrictions are looked up by the address of their constraint, so the constraint object has
    // to stay where it is while it is recorded.
    EXPECT_EQ(context->GetContextRestrictions().count(&unspecified), 1u);

    // Another wants it specified: held back, unless forced.
    ConstraintMkII& specified = collection.Constraint({1, 3, 5, 50});
    EXPECT_FALSE(Rectify(collection, specified, CS_TRUE, NOT_EQUAL_TO, false, blocking));
    // The priority reported is that of the recorded restriction, {1, 3, 5, 9}, and not that of the
    // constraint asking, {1, 3, 5, 50}.
    EXPECT_EQ(blocking, (FeaturePriority{1, 3, 5, 9}));
    EXPECT_TRUE(collection.Lines("state ").empty());
    // Same request with force set: it goes through although the first restriction was never
    // released, and the single state line expected below stems from this call.
    EXPECT_TRUE(Rectify(collection, specified, CS_TRUE, NOT_EQUAL_TO, true, blocking));
    EXPECT_EQ(collection.Lines("state "), Log{"state " + Render(kCollection) + " specified"});
}

TEST(ContextFeatureInfo, AReleaseGivesBackTheSpecifiedStateOfACollection)
{
    // Each row first has its value taken away by a constraint and then releases that constraint. A
    // state line is expected back just for the collection with no other restriction; a list that
    // was emptied is not refilled.
    const struct {
        const char* what;
        SettingIdentifier setting;
        bool otherRestriction;
        bool restored;
    } cases[] = {
        {"a collection", kCollection, false, true},
        {"a collection another restriction keeps unspecified", kCollection, true, false},
        {"a list", kInserts, false, false},
    };
    for (const auto& c : cases) {
        ValueSetting setting(c.setting, c.setting == kInserts ? OneItemList() : Collection(true));
        // The job level is specified.
        setting.fixture.host->values[SettingIdentifier()] = std::shared_ptr<AttributeValue>(new ListOfAttributes());
        setting.BeginPasses();
        ConstraintMkII& constraint = setting.Constraint({1, 3, 5, 9});
        FeaturePriority blocking;
        ASSERT_TRUE(Rectify(setting, constraint, CS_TRUE, EQUAL_TO, false, blocking)) << c.what;
        // The change comes back, and the cycle ends.
        setting.shared->OnValueChanged();
        setting.shared->ClearValueChanged();
        if (c.otherRestriction) {
            // Recorded with keepValue, so this second constraint changes nothing now but still
            // wants the collection unspecified when the first one lets go.
            Rectify(setting, setting.Constraint({1, 3, 5, 20}), CS_TRUE, EQUAL_TO, false, blocking, true);
        }
        // Drops the lines of the first rectification, so that the checks below see what the
        // release does and nothing earlier.
        setting.ClearLog();
        // The release succeeds in all three rows, so its result does not tell whether a state was
        // restored; the log does.
        EXPECT_TRUE(Rectify(setting, constraint, CS_RELEASE, EQUAL_TO, false, blocking)) << c.what;
        EXPECT_EQ(setting.Lines("state "), c.restored ? Log{"state " + Render(c.setting) + " specified"} : Log{})
            << c.what;
        EXPECT_TRUE(setting.Writes().empty()) << c.what;
    }
}

TEST(ContextFeatureInfo, ComparisonsCountsAndCapabilities)
{
    ValueSetting collection(kCollection, Collection(true));
    // The number plays no part in the answer: a specified collection satisfies even LESS_THAN 3,
    // while being equal to Unspecified() is false.
    EXPECT_EQ(collection.shared->EvaluateValueCondition(LESS_THAN, Integer(3), ConditionOptions()),
              FeatureInfo::VCR_TRUE);
    EXPECT_EQ(collection.shared->EvaluateValueCondition(EQUAL_TO, Unspecified(), ConditionOptions()),
              FeatureInfo::VCR_FALSE);
    EXPECT_TRUE(collection.shared->IsValueSupported(Unspecified()));
    EXPECT_FALSE(collection.shared->IsValueSupported(Integer(3)));
    // Integer(3) is not a supported value, yet a condition that compares with it can still be
    // satisfied.
    EXPECT_TRUE(collection.shared->CanConditionBeSatisfied(EQUAL_TO, Integer(3), ConditionOptions()));

    auto* context = dynamic_cast<ContextFeatureInfo*>(collection.shared.get());
    EXPECT_EQ(context->GetListCount(), 0u);
    EXPECT_EQ(context->GetRememberedListCount(), 0u);
    ValueSetting inserts(kInserts, OneItemList());
    // The count comes from the host and not from the value: the list holds one item, but 3 is
    // reported. It is set after construction, so it is read later than that.
    inserts.fixture.host->listCounts[kInserts] = 3;
    auto* list = dynamic_cast<ContextFeatureInfo*>(inserts.shared.get());
    EXPECT_EQ(list->GetListCount(), 3u);
    inserts.fixture.host->listCounts[kInserts] = 0;
    inserts.shared->ResetCurrentValue();
    // After the host drops to 0 and the value is reset, the remembered count is still 3 while the
    // current one follows the host.
    EXPECT_EQ(list->GetRememberedListCount(), 3u);
    EXPECT_EQ(list->GetListCount(), 0u);

    ConstraintMkII& constraint = collection.Constraint({1});
    collection.shared->RestrictValueCapability(EQUAL_TO, Unspecified(), ConditionOptions(), &constraint);
    collection.shared->RestrictValueCapability(NOT_EQUAL_TO, Unspecified(), ConditionOptions(), &constraint);
    // Compares the whole log, so the order of the two lines counts and the evaluations above must
    // have logged nothing for this collection. EQUAL_TO gives the removal, NOT_EQUAL_TO the
    // requirement.
    EXPECT_EQ(collection.fixture.host->log,
              (Log{"remove capability " + Render(kCollection), "require " + Render(kCollection)}));
}

}  // namespace contextfeatureinfo_test
