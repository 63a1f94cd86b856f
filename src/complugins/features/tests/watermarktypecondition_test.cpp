// The watermark type condition and its registry entries without a model:
// which values a kind selects, when "unspecified" joins the set, what
// copies share, and that the feature keeps an entry per bound condition.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "complugins/features/watermarktypecondition.h"
#include "complugins/features/watermarktypeconditionentry.h"
#include "complugins/features/watermarkverticalfeature.h"
#include "constraintengine/conditionoptions.h"
#include "constraintengine/constrainablefeature.h"

namespace watermarktypecondition_test {

using namespace DataModelIds;
using Kind = WatermarkTypeCondition::KindSelectorEnum;

constexpr auto kWatermark = static_cast<tagFeatureEnum>(155);

// Stand-ins for the run-time watermark values: any enumerators do, the
// set knows values by number only.
constexpr std::int32_t kNone = 20001;
constexpr std::int32_t kBitmap = 20002;
constexpr std::int32_t kText = 20003;
// A second text value, so that the tests show a kind gathering all its values and not just the
// first.
constexpr std::int32_t kOtherText = 20004;

// Maps the values to their types: 0 for none, 1 for a bitmap, 2 for a text. The map is built on
// the first call and shared afterwards, so the returned reference stays valid.
const WatermarkTypeConditionEntry::TypeMap& Types()
{
    static const WatermarkTypeConditionEntry::TypeMap types{
        {ValueId(static_cast<tagValueEnum>(kNone)), 0},
        {ValueId(static_cast<tagValueEnum>(kBitmap)), 1},
        {ValueId(static_cast<tagValueEnum>(kText)), 2},
        {ValueId(static_cast<tagValueEnum>(kOtherText)), 2},
    };
    return types;
}

// Turns a set into plain numbers that can be compared whatever their order. A value listed twice
// would show up once.
std::set<std::int32_t> Numbers(const ValSet& values)
{
    std::set<std::int32_t> numbers;
    // The pointer is held in a local so that the vector outlives the loop that walks it.
    const TvkSharedPtr<std::vector<ValueId>> listed = values.GetValuesAsVectorOfValueId();
    for (const ValueId& value : *listed) {
        numbers.insert(value.GetValueEnum());
    }
    return numbers;
}

// An equal-to passes for values inside the set and a not-equal-to for values outside it, so the
// same treatment needs opposite sets. To accept "unspecified", an equal-to must hold it and a
// not-equal-to must leave it out; to refuse it, the reverse. That is why the last two cases expect
// VALUE_ENUM_UNSPECIFIED and the first four do not.
TEST(WatermarkTypeCondition, AKindSelectsItsValuesAndTheTreatmentAddsUnspecified)
{
    // The conditions refer to this object and do not copy it, so it is declared first and outlives
    // them.
    WatermarkVerticalFeature owner;
    const struct {
        const char* name;
        // A plain number and not the enum, so that a case can pass 7, which is no named kind and
        // selects the values of type 0.
        std::int32_t kind;
        tagComparisonEnum comparison;
        ConditionOptions options;
        std::set<std::int32_t> expected;
    } cases[] = {
        // Binding gives a not-equal-to without options the treatment
        // "or unspecified".
        {"bitmaps",
         Kind::WM_KIND_BITMAP,
         NOT_EQUAL_TO,
         ConditionOptions(ConditionOptions::OR_VALUE_IS_UNSPECIFIED),
         {kBitmap}},
        {"texts",
         Kind::WM_KIND_TEXT,
         NOT_EQUAL_TO,
         ConditionOptions(ConditionOptions::OR_VALUE_IS_UNSPECIFIED),
         {kText, kOtherText}},
        {"all, none included",
         Kind::WM_KIND_ALL,
         EQUAL_TO,
         ConditionOptions(ConditionOptions::AND_VALUE_IS_NOT_UNSPECIFIED),
         {kNone, kBitmap, kText, kOtherText}},
        {"another number: none",
         7,
         EQUAL_TO,
         ConditionOptions(ConditionOptions::AND_VALUE_IS_NOT_UNSPECIFIED),
         {kNone}},
        {"equal-to, or unspecified",
         Kind::WM_KIND_BITMAP,
         EQUAL_TO,
         ConditionOptions(ConditionOptions::OR_VALUE_IS_UNSPECIFIED),
         {kBitmap, VALUE_ENUM_UNSPECIFIED}},
        {"not-equal-to, and not unspecified",
         Kind::WM_KIND_BITMAP,
         NOT_EQUAL_TO,
         ConditionOptions(ConditionOptions::AND_VALUE_IS_NOT_UNSPECIFIED),
         {kBitmap, VALUE_ENUM_UNSPECIFIED}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WatermarkTypeCondition condition(ConstrainableFeature(kWatermark), c.comparison, c.kind, owner, c.options);
        // Every case starts with a new, empty set, so nothing is carried over from the case
        // before.
        const WatermarkTypeConditionEntry entry(condition, MakeTvkShared<ValSet>());
        entry.Fill(Types());
        EXPECT_EQ(Numbers(*entry.GetValSet()), c.expected);
        // The pointers are compared, not the contents: with a set of its own, the entry's copy of
        // the condition would never see what Fill added.
        EXPECT_EQ(entry.GetCondition().GetValSet().get(), entry.GetValSet().get()) << "the copy tests the shared set";
    }
}

TEST(WatermarkTypeCondition, CopiesShareTheSetAndTheUnboundCloneStartsEmpty)
{
    WatermarkVerticalFeature owner;
    WatermarkTypeCondition condition(ConstrainableFeature(kWatermark), NOT_EQUAL_TO, Kind::WM_KIND_BITMAP, owner,
                                     ConditionOptions());
    EXPECT_EQ(condition.GetDerivedClassEnum(), 19);
    const TvkSharedPtr<ValSet> shared = MakeTvkShared<ValSet>();
    // With one value in the shared set, the empty set of the unbound clone below can be told from
    // a shared one.
    shared->Add(ValueId(static_cast<tagValueEnum>(kBitmap)));
    condition.SetValSet(shared);

    const TvkSharedPtr<IConditionMkII> clone = condition.Clone();
    EXPECT_EQ(static_cast<WatermarkTypeCondition&>(*clone).GetValSet().get(), shared.get());
    EXPECT_TRUE(clone->IsEqual(condition));
    // This clone drops the values but keeps what is needed to bind it again: the kind and the
    // owner.
    const TvkSharedPtr<IConditionMkII> unbound = condition.CloneToPreSpecializeState();
    const auto& fresh = static_cast<WatermarkTypeCondition&>(*unbound);
    EXPECT_EQ(fresh.GetValSet()->GetSize(), 0u);
    EXPECT_EQ(fresh.GetKindSelector(), Kind::WM_KIND_BITMAP);
    // The addresses must match, as the clone has to refer to the same feature and not to a copy.
    EXPECT_EQ(&fresh.GetOwner(), &owner);

    // Another kind is another condition, even with the same set.
    WatermarkTypeCondition texts(ConstrainableFeature(kWatermark), NOT_EQUAL_TO, Kind::WM_KIND_TEXT, owner,
                                 ConditionOptions());
    // Comparison, options, owner and set now agree with the first condition, which leaves the kind
    // as the one difference IsEqual can find.
    texts.SetValSet(shared);
    EXPECT_FALSE(texts.IsEqual(condition));
}

TEST(WatermarkTypeCondition, TheFeatureKeepsAnEntryForEveryBoundCondition)
{
    WatermarkVerticalFeature owner;
    WatermarkTypeCondition first(ConstrainableFeature(kWatermark), NOT_EQUAL_TO, Kind::WM_KIND_BITMAP, owner,
                                 ConditionOptions());
    WatermarkTypeCondition second(ConstrainableFeature(kWatermark), NOT_EQUAL_TO, Kind::WM_KIND_BITMAP, owner,
                                  ConditionOptions());
    // Registering gives the condition its set, so the argument is changed by the call.
    owner.RegisterTypeCondition(first);
    owner.RegisterTypeCondition(second);
    // Equal conditions, two entries: each condition has a set of its own.
    ASSERT_EQ(owner.GetTypeConditions().size(), 2u);
    EXPECT_NE(first.GetValSet().get(), second.GetValSet().get());
    std::set<const ValSet*> held;
    for (const WatermarkTypeConditionEntry& entry : owner.GetTypeConditions()) {
        held.insert(entry.GetValSet().get());
    }
    // The entries must hold exactly the sets the two conditions test, in whatever order they are
    // kept. Otherwise filling an entry would not reach its condition.
    EXPECT_EQ(held, (std::set<const ValSet*>{first.GetValSet().get(), second.GetValSet().get()}));
    // Bound again: its entry is replaced, not added.
    owner.RegisterTypeCondition(first);
    // An append would give 3 here, and the list would grow each time a condition is bound again.
    EXPECT_EQ(owner.GetTypeConditions().size(), 2u);
}

}  // namespace watermarktypecondition_test
