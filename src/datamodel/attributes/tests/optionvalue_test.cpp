// Option values: the specified state follows the content.
#include <gtest/gtest.h>

#include <memory>

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/integervalue.h"
#include "datamodel/attributes/optionvalue.h"
#include "datamodel/attributes/valueid.h"
#include "tavik/expectthrow.h"
#include "valuetesting.h"

namespace optionvalue_test {

using valuetesting::Feature;
using valuetesting::RecordingTransactor;

// The source that the exceptions are expected to name, shared by the checks below.
constexpr const char* kSource = "datamodel/attributes/optionvalue";

ValueId Value(int n)
{
    return ValueId(static_cast<DataModelIds::tagValueEnum>(n));
}

TEST(OptionValue, TheUnspecifiedValueMeansNotSpecified)
{
    // A default option holds value 5001, the one that stands for unspecified. Reading it does not
    // throw, and its text is empty.
    const OptionValue empty;
    EXPECT_FALSE(empty.IsSpecified());
    EXPECT_EQ(empty.GetValueIdValue().GetValueEnum(), 5001);
    EXPECT_EQ(empty.GetValueIdValueIncludeUnspecified().GetValueEnum(), 5001);
    EXPECT_EQ(empty.GetAsCpssString().ToUtf8(), "");

    EXPECT_FALSE(OptionValue(Value(5001)).IsSpecified());
    // A null id is accepted and counts as unspecified, like 5001.
    EXPECT_FALSE(OptionValue(std::unique_ptr<AttributeId>()).IsSpecified());

    const OptionValue normal(Value(7070));
    EXPECT_TRUE(normal.IsSpecified());
    EXPECT_EQ(normal.GetAsCpssString().ToUtf8(), "normal");
    EXPECT_EQ(normal.GetValueIdValueIncludeUnspecified().GetValueEnum(), 7070);
}

TEST(OptionValue, FeatureHoldersAnswerOnlyAsFeatures)
{
    // A feature id makes the option specified too, but the getters for value ids then throw
    // instead of returning 5001. Callers have to know which kind is held.
    const OptionValue feature(Feature(121));
    EXPECT_TRUE(feature.IsSpecified());
    EXPECT_EQ(feature.GetFeatureIdValue().GetFeatureEnum(), 121);
    EXPECT_EQ(feature.GetFeatureIdValueAsSharedPtr()->GetFeatureEnum(), 121);
    tavik::test::ExpectTavikThrow<ExceptionAttributeValueTypeMismatch>([&] { feature.GetValueIdValue(); }, kSource,
                                                                       0, "OptionValue::GetValueIdValue");
    tavik::test::ExpectTavikThrow<ExceptionAttributeValueTypeMismatch>(
        [&] { feature.GetValueIdValueIncludeUnspecified(); }, kSource, 0,
        "OptionValue::GetValueIdValueIncludeUnspecified");
    const OptionValue value(Value(7070));
    tavik::test::ExpectTavikThrow<ExceptionAttributeValueTypeMismatch>([&] { value.GetFeatureIdValue(); }, kSource,
                                                                       0, "OptionValue::GetFeatureIdValue");
    tavik::test::ExpectTavikThrow<ExceptionAttributeValueTypeMismatch>(
        [&] { value.GetFeatureIdValueAsSharedPtr(); }, kSource, 0, "OptionValue::GetFeatureIdValueAsSharedPtr");
}

TEST(OptionValue, SharedIdsStaySharedAndCopiesClone)
{
    TvkSharedPtr<const AttributeId> id(new FeatureId(Feature(121)));
    const OptionValue shared(id);
    EXPECT_EQ(shared.GetValueAsSharedPtr().get(), id.get());
    EXPECT_EQ(shared.GetFeatureIdValueAsSharedPtr(SHARED_PTR_STATIC_CAST).get(), id.get());
    // The two owners are id and the option. The pointers returned by the getters above were
    // temporaries and are already gone.
    EXPECT_EQ(id.use_count(), 2);
    const OptionValue copy(shared);
    // The copy owns a clone, so it compares equal while its id lives at another address.
    EXPECT_NE(copy.GetValueAsSharedPtr().get(), id.get());
    EXPECT_TRUE(copy.IsEqual(shared));
}

TEST(OptionValue, SetValueDerivesTheFlagInOneBracket)
{
    OptionValue option(Value(7070));
    RecordingTransactor node(option);
    // Replacing the value and updating the flag are bracketed one inside the other, hence a depth
    // of two but one outermost bracket. Whoever watches the node sees a single change.
    option.SetValue(std::make_unique<ValueId>(Value(5001)));
    EXPECT_FALSE(option.IsSpecified());
    EXPECT_EQ(node.counts.outermost, 1);
    EXPECT_EQ(node.counts.maxDepth, 2);
    // The held value is 5001, so the flag can't be raised by hand; it takes a new value to do
    // that.
    option.SetIsSpecified(true);
    EXPECT_FALSE(option.IsSpecified());
    option.SetValue(std::make_unique<ValueId>(Value(7070)));
    EXPECT_TRUE(option.IsSpecified());
    option.SetValue(std::make_unique<FeatureId>(Feature(121)));
    EXPECT_TRUE(option.IsSpecified());
    EXPECT_EQ(option.GetFeatureIdValue().GetFeatureEnum(), 121);
    EXPECT_EQ(node.counts.outermost, 3);  // the refused SetIsSpecified opened none

    // A feature is held at this point, so GetValueIdValue would throw unless Undo really restored
    // the value id.
    node.Undo();
    EXPECT_EQ(option.GetValueIdValue().GetValueEnum(), 7070);
}

TEST(OptionValue, ClearedFlagKeepsTheValue)
{
    OptionValue option(Value(7070));
    // After this the two getters disagree: GetValueIdValue still gives the stored 7070, while the
    // IncludeUnspecified one gives 5001 because the flag is down.
    option.SetIsSpecified(false);
    EXPECT_EQ(option.GetValueIdValue().GetValueEnum(), 7070);
    EXPECT_EQ(option.GetValueIdValueIncludeUnspecified().GetValueEnum(), 5001);

    // Assignment copies the flag; it is not derived again.
    OptionValue target(Value(7071));
    RecordingTransactor node(target);
    // Deriving the flag from 7070 would give true, so the false below shows that it was copied
    // along with the value.
    target = option;
    EXPECT_FALSE(target.IsSpecified());
    EXPECT_EQ(target.GetValueIdValue().GetValueEnum(), 7070);
    EXPECT_EQ(node.counts.outermost, 1);
    // Assign reports a value of another type by returning false instead of throwing.
    EXPECT_TRUE(target.Assign(option));
    EXPECT_FALSE(target.Assign(IntegerValue(1)));
}

TEST(OptionValue, EqualityAndOrder)
{
    OptionValue unspecifiedNormal(Value(7070));
    unspecifiedNormal.SetIsSpecified(false);
    const OptionValue normal(Value(7070));
    // Equality looks at the flag, order does not: the two are unequal, yet neither is less. A
    // container sorted with LessThan would treat them as the same key.
    EXPECT_FALSE(normal.IsEqual(unspecifiedNormal));
    EXPECT_FALSE(normal.LessThan(unspecifiedNormal));
    EXPECT_FALSE(unspecifiedNormal.LessThan(normal));
    EXPECT_TRUE(normal.LessThan(OptionValue(Value(7071))));
    // Feature ids (kind 1) order before value ids (kind 4).
    EXPECT_TRUE(OptionValue(Feature(900)).LessThan(normal));
    EXPECT_TRUE(normal.IsEqual(OptionValue(Value(7070))));
    // The same number under another kind of id is a different option.
    EXPECT_FALSE(normal.IsEqual(OptionValue(Feature(7070))));
    EXPECT_EQ(normal.GetDumpDisplayString(false).ToUtf8(),
              "AVTE_OPTION is Specified: " + Value(7070).GetDumpDisplayString(false).ToUtf8());
}

}  // namespace optionvalue_test
