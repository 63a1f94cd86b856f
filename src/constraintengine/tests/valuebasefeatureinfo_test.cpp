// The value resolution shared by the value kinds, on the integer setting
// "copies" over a test host: the wanted value written directly or held back
// by a restriction, the fixed order of the candidates of a search, the
// weakest blocker among blocked candidates, default restrictions that
// yield, the roll-back of a released constraint, the previous value, and
// the bookkeeping of restrictions and preferences.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "constraintengine/constraintmkii.h"
#include "constraintengine/integerfeatureinfo.h"
#include "constraintengine/tests/valuesettingtesting.h"
#include "datamodel/attributes/integervalue.h"

namespace valuebasefeatureinfo_test {

using namespace valuesettingtesting;

const Options kPreference(Options::CT_INTERATTRIBUTE_PREFERENCE);
const Options kDefaultRestriction(Options::CT_INTERATTRIBUTE_DEFAULT_RESTRICTION);

std::string Copies(std::int32_t value)
{
    return Written(kCopies, Integer(value));
}

TEST(ValueBaseFeatureInfo, TheWantedValueIsWrittenDirectlyUnlessARestrictionBlocksIt)
{
    ValueSetting setting(kCopies, Integer(5));
    setting.Restrict(NOT_EQUAL_TO, Integer(7), {1, 3, 5, 20});
    FeaturePriority blocking;
    EXPECT_FALSE(setting.Rectify(CS_TRUE, EQUAL_TO, Integer(7), false, blocking));
    EXPECT_EQ(blocking, (FeaturePriority{1, 3, 5, 20}));
    EXPECT_TRUE(setting.Writes().empty());

    // Forced, the value is written in spite of the restriction.
    EXPECT_TRUE(setting.Rectify(CS_TRUE, EQUAL_TO, Integer(7), true, blocking));
    EXPECT_EQ(setting.Writes(), Log{Copies(7)});
    // That restriction now pins copies to 7.
    EXPECT_FALSE(setting.Rectify(CS_TRUE, EQUAL_TO, Integer(9), false, blocking));

    // A free wanted value is written without trying anything else.
    ValueSetting free(kCopies, Integer(5));
    EXPECT_TRUE(free.Rectify(CS_TRUE, EQUAL_TO, Integer(9), false, blocking, ConditionOptions(3)));
    EXPECT_EQ(free.Writes(), Log{Copies(9)});
}

TEST(ValueBaseFeatureInfo, AWantedFalseSearchesTheCandidatesInTheirOrder)
{
    // The candidates for copies NOT_EQUAL_TO 5, from the first on; each
    // row leaves out those before it.
    const std::vector<std::string> expected = {
        Copies(7), Copies(8), Copies(9), Copies(10), Copies(11), Written(kCopies, Unspecified()), Copies(6)};
    for (std::size_t first = 0; first < expected.size(); ++first) {
        // The last row has no unspecified way out: the kind's own
        // alternative, the first integer after 5.
        ValueSetting setting(kCopies, Integer(5), first == expected.size() - 1);
        TestEngineHost& host = *setting.fixture.host;
        setting.BeginPasses();
        const ConditionOptions alternate(7);
        if (first <= 1) {
            setting.Restrict(EQUAL_TO, Integer(8), {1, 3, 5, 40}, kPreference);
        }
        if (first <= 2) {
            setting.info->RecordPreviousValue(Integer(9));
        }
        if (first <= 3) {
            host.defaults[kCopies] = std::make_shared<IntegerValue>(10);
        }
        if (first <= 4) {
            host.supplementalDefaults[kCopies] = std::make_shared<IntegerValue>(11);
        }
        FeaturePriority blocking;
        EXPECT_TRUE(setting.Rectify(CS_FALSE, EQUAL_TO, Integer(5), false, blocking,
                                    first == 0 ? alternate : ConditionOptions()));
        EXPECT_EQ(setting.Writes(), Log{expected[first]}) << "from candidate " << first;
    }
}

TEST(ValueBaseFeatureInfo, AmongBlockedCandidatesTheWeakestBlockerWinsWhenForced)
{
    const struct {
        std::uint32_t blockingSeven;
        std::uint32_t blockingEight;
        std::int32_t written;
    } cases[] = {
        {20, 30, 8},  // 8's blocker ranks after 7's
        {40, 30, 7},
        {30, 30, 8},  // a tie: the candidate tried first
    };
    for (const auto& c : cases) {
        // Only 7 and 8 are supported, and each is blocked; unspecified is
        // no way out.
        ValueSetting setting(kCopies, Integer(5), true);
        setting.fixture.host->integerRanges[kCopies] = {{7, 8}};
        setting.Restrict(NOT_EQUAL_TO, Integer(7), {1, 3, 5, c.blockingSeven});
        setting.Restrict(NOT_EQUAL_TO, Integer(8), {1, 3, 5, c.blockingEight});
        // 8 is offered first, as the preferred alternate; 7 is the kind's
        // own alternative.
        const ConditionOptions alternate(8);
        FeaturePriority blocking;
        EXPECT_FALSE(setting.Rectify(CS_FALSE, EQUAL_TO, Integer(5), false, blocking, alternate));
        EXPECT_EQ(blocking, (FeaturePriority{1, 3, 5, c.written == 8 ? c.blockingEight : c.blockingSeven}));
        EXPECT_TRUE(setting.Writes().empty());
        EXPECT_TRUE(setting.Rectify(CS_FALSE, EQUAL_TO, Integer(5), true, blocking, alternate));
        EXPECT_EQ(setting.Writes(), Log{Copies(c.written)}) << c.blockingSeven << " " << c.blockingEight;
    }
}

TEST(ValueBaseFeatureInfo, ACandidateBlockedOnlyByDefaultRestrictionsIsWrittenUnlessTheActorYields)
{
    const struct {
        const char* what;
        Options options;
        FeaturePriority trigger;
        bool written;
    } cases[] = {
        {"a restriction overrides default restrictions", Options(), {1, 3, 5, 50}, true},
        {"a default restriction ranking after the blocker yields", kDefaultRestriction, {1, 3, 5, 50}, false},
        {"a default restriction ranking before the blocker wins", kDefaultRestriction, {1, 3, 5, 5}, true},
    };
    for (const auto& c : cases) {
        ValueSetting setting(kCopies, Integer(5));
        setting.Restrict(NOT_EQUAL_TO, Integer(0), {1, 3, 5, 10}, kDefaultRestriction);
        ConstraintMkII& actor = setting.Constraint(c.trigger, c.options);
        FeaturePriority blocking;
        EXPECT_EQ(setting.shared->AttemptToRectifyValue(CS_TRUE, EQUAL_TO, Integer(0), ConditionOptions(), &actor,
                                                        false, false, false, blocking),
                  c.written)
            << c.what;
        EXPECT_EQ(setting.Writes(), c.written ? Log{Copies(0)} : Log{}) << c.what;
        // The yielding one is recorded, to act once the blocker is gone.
        EXPECT_EQ(setting.info->GetDefaultRestrictionMap().count(&actor),
                  c.options.GetConstraintType() == Options::CT_INTERATTRIBUTE_DEFAULT_RESTRICTION ? 1u : 0u)
            << c.what;
    }
}

TEST(ValueBaseFeatureInfo, AReleaseRestoresThePreviousValueOnlyWhereAllowed)
{
    const struct {
        const char* what;
        Options options;
        std::function<void(ValueSetting&)> before;
        bool restored;
    } cases[] = {
        {"a plain release", Options(), [](ValueSetting&) {}, true},
        {"roll-back prevented", Options(Options::RB_PREVENT_ROLLBACK), [](ValueSetting&) {}, false},
        {"changed in this cycle", Options(), [](ValueSetting& s) { s.shared->OnValueChanged(); }, false},
        {"the job level unspecified", Options(),
         [](ValueSetting& s) {
             s.fixture.host->values.erase(SettingIdentifier());
             s.shared->GetParentFeatureInfo()->ResetCurrentValue();
         },
         false},
        {"another preference holds the value", Options(),
         [](ValueSetting& s) {
             s.Restrict(EQUAL_TO, Integer(7), {1, 3, 5, 60}, kPreference);
         },
         false},
    };
    for (const auto& c : cases) {
        ValueSetting setting(kCopies, Integer(5));
        // The job level is specified.
        setting.fixture.host->values[SettingIdentifier()] = std::make_shared<IntegerValue>(1);
        setting.BeginPasses();
        ConstraintMkII& constraint = setting.Constraint({1, 3, 5, 50}, c.options);
        FeaturePriority blocking;
        ASSERT_TRUE(setting.shared->AttemptToRectifyValue(CS_TRUE, EQUAL_TO, Integer(7), ConditionOptions(),
                                                          &constraint, false, false, false, blocking));
        c.before(setting);
        setting.shared->ResetCurrentValue();
        EXPECT_TRUE(setting.shared->AttemptToRectifyValue(CS_RELEASE, EQUAL_TO, Integer(7), ConditionOptions(),
                                                          &constraint, false, false, false, blocking));
        EXPECT_EQ(setting.Writes(), c.restored ? (Log{Copies(7), Copies(5)}) : Log{Copies(7)}) << c.what;
    }
}

TEST(ValueBaseFeatureInfo, ThePreviousValueIsKeptOnlyDuringThePasses)
{
    FeaturePriority blocking;
    {
        // A setting that had no value remembers an unspecified one.
        ValueSetting setting(kCopies);
        setting.BeginPasses();
        EXPECT_TRUE(setting.Rectify(CS_TRUE, EQUAL_TO, Integer(7), false, blocking, ConditionOptions(), kPreference));
        const TvkSharedPtr<AttributeValue> previous = setting.info->GetPreviousValue();
        ASSERT_TRUE(previous);
        EXPECT_EQ(previous->GetAttributeValueType(), AttributeValue::AVTE_INTEGER);
        EXPECT_FALSE(previous->IsSpecified());
        // The first replaced value stays.
        EXPECT_TRUE(setting.Rectify(CS_TRUE, EQUAL_TO, Integer(8), false, blocking, ConditionOptions(), kPreference));
        EXPECT_EQ(setting.Writes(), (Log{Copies(7), Copies(8)}));
        EXPECT_FALSE(setting.info->GetPreviousValue()->IsSpecified());
    }
    {
        ValueSetting setting(kCopies, Integer(5));
        setting.BeginPasses();
        EXPECT_TRUE(setting.Rectify(CS_TRUE, EQUAL_TO, Integer(7), false, blocking));
        ASSERT_TRUE(setting.info->GetPreviousValue());
        EXPECT_TRUE(setting.info->GetPreviousValue()->IsEqual(IntegerValue(5)));
    }
    {
        // Outside the passes nothing is remembered.
        ValueSetting setting(kCopies, Integer(5));
        EXPECT_TRUE(setting.Rectify(CS_TRUE, EQUAL_TO, Integer(7), false, blocking));
        EXPECT_FALSE(setting.info->GetPreviousValue());
    }
}

TEST(ValueBaseFeatureInfo, KeepingTheValueOnlyRecordsTheRestriction)
{
    const ConditionOptions orUnspecified(ConditionOptions::OR_VALUE_IS_UNSPECIFIED);
    const struct {
        const char* what;
        tagComparisonEnum comparison;
        ConditionOptions options;
        bool defer;
        bool recorded;
        // The value is pinned: the control is disabled and unspecified
        // ruled out.
        bool pinned;
    } cases[] = {
        {"EQUAL_TO pins the value", EQUAL_TO, ConditionOptions(), false, true, true},
        {"EQUAL_TO or unspecified does not", EQUAL_TO, orUnspecified, false, true, false},
        {"NOT_EQUAL_TO does not", NOT_EQUAL_TO, ConditionOptions(), false, true, false},
        {"deferred: nothing at all", EQUAL_TO, ConditionOptions(), true, false, false},
    };
    for (const auto& c : cases) {
        ValueSetting setting(kCopies, Integer(5));
        ConstraintMkII& constraint = setting.Constraint({1, 3, 5, 50});
        FeaturePriority blocking;
        EXPECT_TRUE(setting.shared->AttemptToRectifyValue(CS_TRUE, c.comparison, Integer(7), c.options, &constraint,
                                                          true, false, c.defer, blocking));
        EXPECT_TRUE(setting.Writes().empty()) << c.what;
        EXPECT_EQ(setting.info->GetRestrictionMap().count(&constraint), c.recorded ? 1u : 0u) << c.what;
        EXPECT_EQ(setting.info->GetDisablingConstraints().count(&constraint), c.pinned ? 1u : 0u) << c.what;
        EXPECT_EQ(setting.info->GetUnspecifiedRestrictions().count(&constraint), c.pinned ? 1u : 0u) << c.what;
        EXPECT_EQ(setting.Lines("change ").size(), c.recorded ? (c.pinned ? 3u : 1u) : 0u) << c.what;
    }

    // A constraint whose trigger still holds keeps its entry; once it
    // fails, the entry goes and the change is reported.
    ValueSetting setting(kCopies, Integer(5));
    ConstraintMkII& constraint = setting.Restrict(NOT_EQUAL_TO, Integer(7), {1, 3, 5, 20});
    setting.ClearLog();
    setting.info->ClearCachedStatesForConstraint(&constraint, true);
    EXPECT_EQ(setting.info->GetRestrictionMap().size(), 1u);
    setting.info->ClearCachedStatesForConstraint(&constraint, false);
    EXPECT_TRUE(setting.info->GetRestrictionMap().empty());
    EXPECT_EQ(setting.Lines("change "), Log{"change " + Render(kCopies) + " 22004"});
}

TEST(ValueBaseFeatureInfo, APreferenceAlwaysTrueChangesTheValueNeverACapability)
{
    ValueSetting setting(kCopies, Integer(5));
    ConstraintMkII& preference = setting.Constraint({1, 3, 5, 50}, kPreference);
    FeaturePriority blocking;
    EXPECT_TRUE(setting.shared->AttemptToRectifyValue(CS_ALWAYS_TRUE, EQUAL_TO, Integer(7), ConditionOptions(),
                                                      &preference, false, false, false, blocking));
    EXPECT_EQ(setting.info->GetPreferenceMap().count(&preference), 1u);
    EXPECT_TRUE(setting.info->GetRestrictionMap().empty());
    EXPECT_EQ(setting.fixture.host->log, (Log{Copies(7)}));

    // Withdrawn, the preference leaves the map.
    setting.shared->AttemptToRectifyValue(CS_FALSE, EQUAL_TO, Integer(7), ConditionOptions(), &preference, true, false,
                                          false, blocking);
    EXPECT_TRUE(setting.info->GetPreferenceMap().empty());
}

}  // namespace valuebasefeatureinfo_test
