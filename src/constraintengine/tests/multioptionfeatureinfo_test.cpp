// The list-of-options state object over a test host: the current and
// supported sets, comparisons of sets, whether a set condition can be met,
// and the new list chosen for a constraint, with what restrictions block
// and the unspecified state for an empty list.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "constraintengine/multioptionfeatureinfo.h"
#include "constraintengine/tests/valuesettingtesting.h"
#include "datamodel/attributes/listofvalues.h"
#include "datamodel/attributes/optionvalue.h"
#include "datamodel/datamodeldll/tests/settingidtesting.h"

namespace multioptionfeatureinfo_test {

using namespace valuesettingtesting;
using settingidtesting::Id;
using settingidtesting::kNone;

// The values the host supports for the list. The tests need them only to differ from each other
// and from the unspecified value.
const auto kA = static_cast<tagValueEnum>(5420);
const auto kB = static_cast<tagValueEnum>(5421);
const auto kC = static_cast<tagValueEnum>(5422);
const auto kUnspecified = VALUE_ENUM_UNSPECIFIED;

// Builds a list value in the order given, with nothing sorted or left out, so a test can also put
// the unspecified value into it.
TvkSharedPtr<AttributeValue> List(const std::vector<tagValueEnum>& values)
{
    auto list = TvkSharedPtr<ListOfValues>(new ListOfValues());
    for (const tagValueEnum value : values) {
        // Declared as a pointer to the base class because it is passed as a named variable, which
        // a unique_ptr parameter can only take by reference, and such a reference needs the exact
        // type.
        std::unique_ptr<AttributeValue> item = std::make_unique<OptionValue>(ValueId(value));
        list->AddAttributeValue(item);
    }
    return list;
}

// The finishings setting with a, b and c supported. An empty list passed as current means no value
// at all, which is not the same input as a list holding the unspecified value.
struct ListSetting : ValueSetting {
    explicit ListSetting(const std::vector<tagValueEnum>& current, bool required = false)
        : ValueSetting(kFinishings, current.empty() ? TvkSharedPtr<AttributeValue>() : List(current), required)
    {
        // The unspecified value is not listed here. The state object adds it by itself when the
        // setting is not required.
        fixture.host->supportedValues[kFinishings] = {ValueId(kA), ValueId(kB), ValueId(kC)};
        list = dynamic_cast<MultiOptionFeatureInfo*>(shared.get());
    }
    // A restriction that the list <comparison> the set, recorded only.
    ConstraintMkII& Restrict(tagComparisonEnum comparison, const ValSet& values, const FeaturePriority& priority)
    {
        ConstraintMkII& constraint = Constraint(priority);
        // Needed for the call only. Nothing is put right while recording, so what it holds
        // afterwards is not used.
        FeaturePriority blocking;
        list->ResolveValue(CS_TRUE, comparison, MakeTvkShared<ValSet>(values), ConditionOptions(), &constraint, true,
                           false, false, blocking);
        return constraint;
    }
    // Resolves a condition for real, under a constraint of priority 1, 3, 5, 50. If a restriction
    // stands in the way, the call fails and blocking receives that restriction's priority; with
    // force set the new list is written all the same.
    bool Resolve(ConditionStateEnum state, tagComparisonEnum comparison, const ValSet& values, bool force,
                 FeaturePriority& blocking, const ConditionOptions& options = ConditionOptions())
    {
        ConstraintMkII& constraint = Constraint({1, 3, 5, 50});
        return list->ResolveValue(state, comparison, MakeTvkShared<ValSet>(values), options, &constraint, false, force,
                                  false, blocking);
    }
    // Gathers both ways a new value can be written, as a list or as the unspecified state. The
    // list lines come first whatever the order of the writes, so the result does not show which
    // came earlier.
    Log ListWrites() const
    {
        Log writes = Lines("list ");
        for (const std::string& line : Lines("state ")) {
            writes.push_back(line);
        }
        return writes;
    }

    MultiOptionFeatureInfo* list = nullptr;
};

// The line the host logs for a written list: the path of finishings, then the number of each
// value, such as 5420 5422 for a and c.
std::string Written(const std::vector<int>& values)
{
    std::string text = "list " + Render(kFinishings);
    for (const int value : values) {
        text += " " + std::to_string(value);
    }
    return text;
}

const std::string kMadeUnspecified = "state " + Render(kFinishings) + " unspecified";

// No value and a list of just the unspecified value must look the same from outside: both give the
// set with the unspecified value and count as not specified.
TEST(MultiOptionFeatureInfo, TheCurrentAndSupportedSets)
{
    for (const auto& current : {std::vector<tagValueEnum>{}, std::vector<tagValueEnum>{kUnspecified}}) {
        ListSetting setting(current);
        EXPECT_EQ(setting.list->GetCurrentValSet(), ValSet(kUnspecified));
        EXPECT_FALSE(setting.shared->IsCurrentValueSpecified());
    }
    ListSetting setting({kB, kA});
    EXPECT_EQ(setting.list->GetCurrentValSet(), ValSet(kA, kB));
    EXPECT_TRUE(setting.shared->IsCurrentValueSpecified());
    EXPECT_EQ(setting.list->GetSupportedValSet(), ValSet(kA, kB, kC, kUnspecified));
    // True only if the given set covers everything supported as well as the current values.
    // Without the unspecified value it falls short, since this setting is not required and so
    // supports it.
    EXPECT_TRUE(setting.list->ContainsSupportedAndCurrent(ValSet(kA, kB, kC, kUnspecified)));
    EXPECT_FALSE(setting.list->ContainsSupportedAndCurrent(ValSet(kA, kB, kC)));
    ListSetting required({kA}, true);
    EXPECT_EQ(required.list->GetSupportedValSet(), ValSet(kA, kB, kC));
}

// EQUAL_TO wants the same set, while CONTAINS wants each given value to be in the list: a and c
// fail on c alone. An ordering comparison has no meaning for sets and holds.
TEST(MultiOptionFeatureInfo, SetComparisons)
{
    const ConditionOptions none;
    ListSetting setting({kB, kA});
    const struct {
        tagComparisonEnum comparison;
        ValSet values;
        FeatureInfo::ValueConditionResultEnum result;
    } cases[] = {
        {EQUAL_TO, ValSet(kA, kB), FeatureInfo::VCR_TRUE},  // the order does not count
        {EQUAL_TO, ValSet(kA), FeatureInfo::VCR_FALSE},        {NOT_EQUAL_TO, ValSet(kA), FeatureInfo::VCR_TRUE},
        {CONTAINS, ValSet(kA), FeatureInfo::VCR_TRUE},         {CONTAINS, ValSet(kA, kC), FeatureInfo::VCR_FALSE},
        {DOES_NOT_CONTAIN, ValSet(kC), FeatureInfo::VCR_TRUE}, {LESS_THAN, ValSet(kC), FeatureInfo::VCR_TRUE},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(setting.list->TestCondition(c.comparison, c.values, none), c.result)
            << c.comparison << " " << c.values.GetDumpDisplayString(false).ToUtf8();
    }
    EXPECT_EQ(setting.shared->EvaluateValueCondition(CONTAINS, Option(kB), none), FeatureInfo::VCR_TRUE);

    ListSetting fixed({kA});
    // The list cannot change any more, so what holds now holds for good.
    fixed.fixture.host->immutable.insert(kFinishings);
    EXPECT_EQ(fixed.list->TestCondition(CONTAINS, ValSet(kA), none), FeatureInfo::VCR_TRUE_FIXED);

    // A special-page list without a value of its own inherits the job's.
    EngineWithTestHost env;
    const SettingIdentifier page = Id({{197, kNone}, {144, kNone}});
    // The host keeps values in a std::shared_ptr, another pointer type than List returns. A clone
    // is handed over, so the two kinds of pointer never own the same object.
    env.host->values[kFinishings] = std::shared_ptr<AttributeValue>(List({kA, kC})->Clone().release());
    env.host->bases[page] = kFinishings;
    // The shared pointer returned is gone after this line, so the raw one stays good only because
    // the host holds on to the state object.
    auto* inheriting = dynamic_cast<MultiOptionFeatureInfo*>(env.host->GetFeatureInfo(page, true).get());
    ASSERT_TRUE(inheriting);
    // The job's list holds c, the page's own is unspecified. The next check turns inheriting off,
    // and the same condition fails.
    EXPECT_EQ(inheriting->TestCondition(CONTAINS, ValSet(kC), none), FeatureInfo::VCR_TRUE_BY_JOB_LEVEL_VALUE);
    EXPECT_EQ(inheriting->TestCondition(CONTAINS, ValSet(kC), ConditionOptions(ConditionOptions::USE_UNSPECIFIED)),
              FeatureInfo::VCR_FALSE);
}

TEST(MultiOptionFeatureInfo, WhetherASetConditionCanBeMet)
{
    // A value the host does not support. It can be met only once the setting takes user-defined
    // values.
    const auto made = static_cast<tagValueEnum>(11293);
    ListSetting setting({kA});
    EXPECT_FALSE(setting.list->IsValSetComparisonPossible(EQUAL_TO, ValSet(made)));
    EXPECT_TRUE(setting.list->IsValSetComparisonPossible(NOT_EQUAL_TO, ValSet(made)));
    EXPECT_TRUE(setting.list->IsValSetComparisonPossible(CONTAINS, ValSet(kA, kB)));
    EXPECT_TRUE(setting.list->IsValSetComparisonPossible(EQUAL_TO, ValSet(kUnspecified)));
    setting.fixture.host->userDefinable.insert(kFinishings);
    // The calls above may have left answers from before the change, and the state object would go
    // on using them.
    setting.shared->ResetCachedStates();
    EXPECT_TRUE(setting.list->IsValSetComparisonPossible(EQUAL_TO, ValSet(made)));
    ListSetting required({kA}, true);
    // A required setting does not support the unspecified value, so the condition that was
    // possible for the first setting is not possible here.
    EXPECT_FALSE(required.list->IsValSetComparisonPossible(EQUAL_TO, ValSet(kUnspecified)));
    EXPECT_FALSE(required.shared->IsValueSupported(Option(kUnspecified)));
    EXPECT_TRUE(required.shared->IsValueSupported(Option(kC)));
}

// The new list is worked out from the current one and checked against the recorded restrictions.
// If each candidate breaks one, nothing is written unless the call is forced.
TEST(MultiOptionFeatureInfo, TheNewListForAConstraint)
{
    FeaturePriority blocking;
    {
        // Contains c: the current list gains it, without the unspecified
        // value.
        ListSetting setting({kA, kUnspecified});
        EXPECT_TRUE(setting.Resolve(CS_TRUE, CONTAINS, ValSet(kC), false, blocking));
        EXPECT_EQ(setting.ListWrites(), Log{Written({kA, kC})});
    }
    {
        // Wanted not to contain c: the current list without it.
        ListSetting setting({kA, kC}, true);
        // CS_FALSE turns the condition round, so CONTAINS c is put right by taking c out of a and
        // c.
        EXPECT_TRUE(setting.Resolve(CS_FALSE, CONTAINS, ValSet(kC), false, blocking));
        EXPECT_EQ(setting.ListWrites(), Log{Written({kA})});
    }
    {
        // Or unspecified, and nothing against it: unspecified meets EQUAL_TO
        // a, and is written as the unspecified state.
        ListSetting setting({kB});
        const ConditionOptions orUnspecified(ConditionOptions::OR_VALUE_IS_UNSPECIFIED);
        EXPECT_TRUE(setting.Resolve(CS_TRUE, EQUAL_TO, ValSet(kA), false, blocking, orUnspecified));
        EXPECT_EQ(setting.ListWrites(), Log{kMadeUnspecified});
    }
    {
        // Only one value a list can do EQUAL_TO with is blocked: the
        // blocking priority, and the list when forced.
        ListSetting setting({kB}, true);
        // EQUAL_TO a leaves just the list with a, which this restriction forbids. The setting is
        // required, so the unspecified state cannot stand in for it.
        setting.Restrict(DOES_NOT_CONTAIN, ValSet(kA), {1, 3, 5, 20});
        // The variable is shared by the blocks of this test. Cleared here, it can only hold the
        // priority found by the next call.
        blocking.clear();
        EXPECT_FALSE(setting.Resolve(CS_TRUE, EQUAL_TO, ValSet(kA), false, blocking));
        EXPECT_EQ(blocking, (FeaturePriority{1, 3, 5, 20}));
        // A blocked attempt must leave the setting as it was, not half changed.
        EXPECT_TRUE(setting.ListWrites().empty());
        EXPECT_TRUE(setting.Resolve(CS_TRUE, EQUAL_TO, ValSet(kA), true, blocking));
        EXPECT_EQ(setting.ListWrites(), Log{Written({kA})});
    }
    {
        // Every candidate blocked: the list without a and the unspecified
        // state both break the restriction to contain a; forced, the first
        // of them is written.
        ListSetting setting({kA, kB});
        // Taking a out of a and b leaves b, and as the setting is not required the unspecified
        // state is tried as well.
        setting.Restrict(CONTAINS, ValSet(kA), {1, 3, 5, 20});
        blocking.clear();
        EXPECT_FALSE(setting.Resolve(CS_FALSE, CONTAINS, ValSet(kA), false, blocking));
        EXPECT_EQ(blocking, (FeaturePriority{1, 3, 5, 20}));
        EXPECT_TRUE(setting.Resolve(CS_FALSE, CONTAINS, ValSet(kA), true, blocking));
        EXPECT_EQ(setting.ListWrites(), Log{Written({kB})});
    }
    {
        // One value's comparisons other than CONTAINS and DOES_NOT_CONTAIN
        // are not put right.
        ListSetting setting({kA});
        ConstraintMkII& constraint = setting.Constraint({1});
        EXPECT_FALSE(setting.shared->AttemptToRectifyValue(CS_TRUE, EQUAL_TO, Option(kB), ConditionOptions(),
                                                           &constraint, false, true, false, blocking));
        // The whole log is checked here, not just the list and state lines, so a refused
        // comparison may not touch the host in any way.
        EXPECT_TRUE(setting.fixture.host->log.empty());
        // A single value given to CONTAINS is treated as a set of one: b is added to the current
        // a.
        EXPECT_TRUE(setting.shared->AttemptToRectifyValue(CS_TRUE, CONTAINS, Option(kB), ConditionOptions(),
                                                          &constraint, false, false, false, blocking));
        EXPECT_EQ(setting.ListWrites(), Log{Written({kA, kB})});
    }
}

}  // namespace multioptionfeatureinfo_test
