/*
 * Fixes the semantics of ConditionOptions, a bundle of optional members in which unset is a state
 * of its own, distinct from holding the default. Constructors set one member each, and operator|
 * builds larger bundles by filling gaps in the left operand from the right. Copies share their
 * members, which is workable because a setter replaces a member instead of writing into it.
 * Equality, ordering, merging and dumping each take a different selection of members into account,
 * so a new member has to be considered for each of them separately.
 */
#include <gtest/gtest.h>

#include <memory>

#include "constraintengine/conditionoptions.h"
#include "constraintengine/valset.h"
#include "datamodel/attributes/attributevalue.h"
#include "datamodel/attributes/booleanvalue.h"
#include "datamodel/attributes/dimensionvalue.h"
#include "datamodel/attributes/integervalue.h"
#include "datamodel/attributes/listofvalues.h"
#include "datamodel/attributes/optionvalue.h"
#include "datamodel/attributes/stringvalue.h"
#include "datamodel/attributes/valueid.h"

namespace conditionoptions_test {

using Options = ConditionOptions;

std::string Dump(const ConditionOptions& options)
{
    return options.GetDumpDisplayString(false).ToUtf8();
}

// There are two ways to read a member. The plain getter returns a pointer that is empty when
// nothing was set; the interpreted getter never reports unset but substitutes the default. Code
// that must know whether a caller chose a value needs the plain one.
TEST(ConditionOptions, UnsetMembersReadAsTheirDefaults)
{
    const Options none;
    EXPECT_FALSE(none.GetPreferredAlternateValue());
    EXPECT_FALSE(none.GetTreatmentOfUnspecified());
    EXPECT_FALSE(none.GetTreatmentOfUnspecifiedInSpecialPages());
    EXPECT_FALSE(none.GetTreatmentOfUnsupportedFeature());
    EXPECT_FALSE(none.GetTreatmentIfOnlyInvolvesUnsupportedValues());
    EXPECT_FALSE(none.GetFeatureRelationBehavior());
    EXPECT_FALSE(none.GetTreatmentMixedSizeValueEnum());
    EXPECT_EQ(none.GetInterpretedTreatmentOfUnspecified(), Options::AND_VALUE_IS_NOT_UNSPECIFIED);
    EXPECT_EQ(none.GetInterpretedTreatmentOfUnspecifiedInSpecialPages(), Options::USE_JOB_LEVEL_VALUE);
    EXPECT_EQ(none.GetInterpretedTreatmentOfUnsupportedFeature(), Options::CONDITION_INVALID_IF_FEATURE_UNSUPPORTED);
    EXPECT_EQ(none.GetInterpretedTreatmentIfOnlyInvolvesUnsupportedValues(),
              Options::CONDITION_INVALID_IF_ALL_VALUES_UNSUPPORTED);
    EXPECT_EQ(none.GetInterpretedFeatureRelationBehavior(), Options::FEATURE_RELATION_SET_LOWEST_PRIORITY_FEATURE);
    EXPECT_EQ(none.GetInterpretedTreatmentOfMixedSizeValueEnum(), 1);

    // Each enumeration constructor sets its member alone.
    const Options unsupported(Options::CONDITION_FALSE_IF_FEATURE_UNSUPPORTED);
    EXPECT_EQ(unsupported.GetInterpretedTreatmentOfUnsupportedFeature(),
              Options::CONDITION_FALSE_IF_FEATURE_UNSUPPORTED);
    EXPECT_EQ(unsupported.GetInterpretedTreatmentOfUnspecified(), Options::AND_VALUE_IS_NOT_UNSPECIFIED);
    EXPECT_EQ(unsupported.GetInterpretedFeatureRelationBehavior(),
              Options::FEATURE_RELATION_SET_LOWEST_PRIORITY_FEATURE);
    // The interpreted getter gave a default just above, yet the member stays unset: reading a
    // default does not store it.
    EXPECT_FALSE(unsupported.GetTreatmentOfUnspecified());

    // The enumeration type of the argument picks the member to set. Each value used from here on
    // differs from that member's default, so a constructor that stored nothing would be noticed.
    EXPECT_EQ(Options(Options::OR_VALUE_IS_UNSPECIFIED).GetInterpretedTreatmentOfUnspecified(),
              Options::OR_VALUE_IS_UNSPECIFIED);
    EXPECT_EQ(Options(Options::USE_UNSPECIFIED).GetInterpretedTreatmentOfUnspecifiedInSpecialPages(),
              Options::USE_UNSPECIFIED);
    EXPECT_EQ(Options(Options::CONDITION_TRUE_IF_ALL_VALUES_UNSUPPORTED)
                  .GetInterpretedTreatmentIfOnlyInvolvesUnsupportedValues(),
              Options::CONDITION_TRUE_IF_ALL_VALUES_UNSUPPORTED);
    EXPECT_EQ(Options(Options::FEATURE_RELATION_ONLY_SET_LEFT_FEATURE).GetInterpretedFeatureRelationBehavior(),
              Options::FEATURE_RELATION_ONLY_SET_LEFT_FEATURE);
    EXPECT_EQ(
        Options(static_cast<Options::TreatmentOfMixedSizeValueEnum>(4)).GetInterpretedTreatmentOfMixedSizeValueEnum(),
        4);
}

// A plain value is taken as the preferred alternate value and wrapped in the attribute type that
// fits it. No treatment is set along the way.
TEST(ConditionOptions, ValueConstructorsSetASpecifiedPreferredAlternateValueOnly)
{
    const struct {
        const char* what;
        Options options;
        AttributeValue::AttributeValueEnum kind;
    } cases[] = {
        {"value enumerator", Options(static_cast<DataModelIds::tagValueEnum>(6001)), AttributeValue::AVTE_OPTION},
        {"value id", Options(ValueId(static_cast<DataModelIds::tagValueEnum>(6001))), AttributeValue::AVTE_OPTION},
        {"value set",
         Options(ValSet(static_cast<DataModelIds::tagValueEnum>(6002), static_cast<DataModelIds::tagValueEnum>(6001))),
         AttributeValue::AVTE_LISTOFVALUES},
        {"integer", Options(12), AttributeValue::AVTE_INTEGER},
        {"length", Options(Dimension(210.0, 5)), AttributeValue::AVTE_DIMENSION},
        {"text", Options(CXString("text")), AttributeValue::AVTE_STRING},
        {"boolean", Options(true), AttributeValue::AVTE_BOOLEAN},
    };
    // The kind is checked as well as the presence, because the overloads differ only in argument
    // type and an implicit conversion could pick a neighbour, such as integer for boolean.
    for (const auto& c : cases) {
        const TvkSharedPtr<const AttributeValue> value = c.options.GetPreferredAlternateValue();
        ASSERT_TRUE(value) << c.what;
        EXPECT_EQ(value->GetAttributeValueType(), c.kind) << c.what;
        EXPECT_TRUE(value->IsSpecified()) << c.what;
        EXPECT_FALSE(c.options.GetTreatmentOfUnspecified()) << c.what;
        EXPECT_FALSE(c.options.GetFeatureRelationBehavior()) << c.what;
    }
    EXPECT_TRUE(Options(ValueId(static_cast<DataModelIds::tagValueEnum>(6001)))
                    .GetPreferredAlternateValue()
                    ->IsEqual(OptionValue(ValueId(static_cast<DataModelIds::tagValueEnum>(6001)))));

    // The list holds one option per member, in the set's order.
    const Options list(
        ValSet(static_cast<DataModelIds::tagValueEnum>(6002), static_cast<DataModelIds::tagValueEnum>(6001)));
    // The static_cast relies on a ValSet being stored as AVTE_LISTOFVALUES, which the table above
    // has checked. The set is given as 6002, 6001, but index 0 holds 6001 and index 1 holds 6002.
    const auto& items = static_cast<const ListOfValues&>(*list.GetPreferredAlternateValue());
    ASSERT_EQ(items.GetSize(), 2u);
    EXPECT_TRUE(items.GetAttributeValueByIndex(0)->IsEqual(
        OptionValue(ValueId(static_cast<DataModelIds::tagValueEnum>(6001)))));
    EXPECT_TRUE(items.GetAttributeValueByIndex(1)->IsEqual(
        OptionValue(ValueId(static_cast<DataModelIds::tagValueEnum>(6002)))));
}

// Copy construction, Clone and assignment all share the stored value, shown by equal addresses.
// The second half shows why that sharing does not leak later changes.
TEST(ConditionOptions, CopiesShareTheMembersAndTheTreatmentOfUnspecifiedIsReplaced)
{
    Options options(7);
    const Options copy(options);
    const std::unique_ptr<ConditionOptions> clone = options.Clone();
    Options assigned(Options::CONDITION_TRUE_IF_FEATURE_UNSUPPORTED);
    assigned = options;
    EXPECT_EQ(copy.GetPreferredAlternateValue().get(), options.GetPreferredAlternateValue().get());
    EXPECT_EQ(clone->GetPreferredAlternateValue().get(), options.GetPreferredAlternateValue().get());
    EXPECT_EQ(assigned.GetPreferredAlternateValue().get(), options.GetPreferredAlternateValue().get());
    // Assignment takes over unset members as well: the treatment this object was built with is
    // gone, not merged with the source.
    EXPECT_FALSE(assigned.GetTreatmentOfUnsupportedFeature());

    options.SetTreatmentOfUnspecifiedEnum(Options::OR_VALUE_IS_UNSPECIFIED);
    // Keeps hold of the first stored object across the second set call. Had the setter written
    // into it, this pointer would read AND_VALUE_IS_NOT_UNSPECIFIED, and so would any copy sharing
    // it.
    const TvkSharedPtr<Options::TreatmentOfUnspecifiedEnum> first = options.GetTreatmentOfUnspecified();
    options.SetTreatmentOfUnspecifiedEnum(Options::AND_VALUE_IS_NOT_UNSPECIFIED);
    EXPECT_EQ(*first, Options::OR_VALUE_IS_UNSPECIFIED);  // replaced, not written through
    EXPECT_EQ(options.GetInterpretedTreatmentOfUnspecified(), Options::AND_VALUE_IS_NOT_UNSPECIFIED);
    // The copy was taken before the setter ran, so its member is still unset.
    EXPECT_FALSE(copy.GetTreatmentOfUnspecified());
}

// Merging works member by member: the left operand's member wins if it is set, otherwise the right
// one's is used. The operator is therefore not symmetric when both sides set the same member.
TEST(ConditionOptions, MergeTakesTheLeftOperandsSetMembers)
{
    Options left(Options::OR_VALUE_IS_UNSPECIFIED);
    left = left | Options(static_cast<Options::TreatmentOfMixedSizeValueEnum>(3));
    Options right(Options::AND_VALUE_IS_NOT_UNSPECIFIED);
    right = right | Options(Options::FEATURE_RELATION_ONLY_SET_LEFT_FEATURE);
    // Confirms that the right operand really carries the relation behaviour, so finding it in the
    // merged result below proves that it was taken over from there.
    EXPECT_EQ(right.GetInterpretedFeatureRelationBehavior(), Options::FEATURE_RELATION_ONLY_SET_LEFT_FEATURE);

    const Options merged = left | right;
    // Both operands set this treatment, OR on the left and AND_NOT on the right, and the left one
    // is kept. The relation behaviour is set on the right only and fills the gap.
    EXPECT_EQ(*merged.GetTreatmentOfUnspecified(), Options::OR_VALUE_IS_UNSPECIFIED);
    EXPECT_EQ(*merged.GetFeatureRelationBehavior(), Options::FEATURE_RELATION_ONLY_SET_LEFT_FEATURE);
    // The mixed-size treatment is not carried by the operator: the 3 merged into left above does
    // not appear in the result.
    EXPECT_FALSE(merged.GetTreatmentMixedSizeValueEnum());
    EXPECT_FALSE(merged.GetTreatmentOfUnsupportedFeature());
    EXPECT_FALSE(merged.GetPreferredAlternateValue());

    // The preferred alternate value is copied, this side's first.
    const Options withValue(5);
    const Options fromRight = Options() | withValue;
    ASSERT_TRUE(fromRight.GetPreferredAlternateValue());
    // In contrast to copying, merging gives the result a value object of its own: equal content at
    // another address.
    EXPECT_NE(fromRight.GetPreferredAlternateValue().get(), withValue.GetPreferredAlternateValue().get());
    EXPECT_TRUE(fromRight.GetPreferredAlternateValue()->IsEqual(IntegerValue(5)));
    EXPECT_TRUE((Options(9) | withValue).GetPreferredAlternateValue()->IsEqual(IntegerValue(9)));
}

// Equality covers the treatments of unspecified, of special pages and of unsupported features. The
// preferred value counts only if both sides have one, so equality is not transitive: options with
// 4 and with 5 both equal empty options but not each other.
TEST(ConditionOptions, EqualityLooksAtThreeTreatmentsAndTheValuesWhenBothHaveOne)
{
    // For the three compared treatments set and unset differ, even where the set value is the
    // default: AND_VALUE_IS_NOT_UNSPECIFIED against empty options is unequal although both are
    // interpreted alike.
    const struct {
        const char* what;
        Options a;
        Options b;
        bool equal;
    } cases[] = {
        {"both empty", Options(), Options(), true},
        {"only the feature relation differs", Options(Options::FEATURE_RELATION_ONLY_SET_LEFT_FEATURE), Options(),
         true},
        {"only the all-values treatment differs", Options(Options::CONDITION_TRUE_IF_ALL_VALUES_UNSUPPORTED), Options(),
         true},
        {"one value missing", Options(4), Options(), true},
        {"different values", Options(4), Options(5), false},
        {"equal values", Options(4), Options(4), true},
        {"unspecified set on one side", Options(Options::AND_VALUE_IS_NOT_UNSPECIFIED), Options(), false},
        {"unspecified differs", Options(Options::AND_VALUE_IS_NOT_UNSPECIFIED),
         Options(Options::OR_VALUE_IS_UNSPECIFIED), false},
        {"special pages differ", Options(Options::USE_UNSPECIFIED), Options(Options::USE_JOB_LEVEL_VALUE), false},
        {"unsupported feature differs", Options(Options::CONDITION_TRUE_IF_FEATURE_UNSUPPORTED), Options(), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.what;
        EXPECT_EQ(c.b == c.a, c.equal) << c.what;
    }
}

// Unset members come before set ones, so options of any make-up can be
// ordered.
TEST(ConditionOptions, OrderIsTotalWithUnsetBeforeSet)
{
    // The members are compared in a fixed sequence: preferred value, treatment of unspecified,
    // special pages, unsupported feature. The first difference decides, and later members are not
    // consulted.
    const Options none;
    const Options value4(4);
    const Options value5(5);
    const Options orUnspecified(Options::OR_VALUE_IS_UNSPECIFIED);
    const Options andNotUnspecified(Options::AND_VALUE_IS_NOT_UNSPECIFIED);
    const Options value4OrUnspecified = value4 | orUnspecified;
    const Options specialPages(Options::USE_UNSPECIFIED);
    const Options unsupported(Options::CONDITION_TRUE_IF_FEATURE_UNSUPPORTED);
    const Options relation(Options::FEATURE_RELATION_ONLY_SET_LEFT_FEATURE);

    // The rows hold references to the named options above, not copies, so those must stay alive
    // for the loop. As an example, orUnspecified comes before value4: it has no value, and that
    // settles the order before its treatment is looked at.
    const struct {
        const char* what;
        const Options& a;
        const Options& b;
    } ordered[] = {
        {"no value before a value", none, value4},
        {"smaller value first", value4, value5},
        {"the value decides before the treatments", orUnspecified, value4},
        {"then the treatment of unspecified", value4, value4OrUnspecified},
        {"treatment numbers", orUnspecified, andNotUnspecified},
        {"then special pages", none, specialPages},
        {"the treatment of unspecified before special pages", specialPages, orUnspecified},
        {"unsupported feature last", none, unsupported},
    };
    // Checking both directions shows a strict order. It is finer than equality: none sorts before
    // value4, while the two compare equal because only one of them has a value.
    for (const auto& c : ordered) {
        EXPECT_TRUE(c.a < c.b) << c.what;
        EXPECT_FALSE(c.b < c.a) << c.what;
    }
    // Members that take no part in the order leave options unordered.
    EXPECT_FALSE(none < relation);
    EXPECT_FALSE(relation < none);
    EXPECT_FALSE(none < Options());
    // Nothing sorts before itself, which sorting and ordered containers require of a comparison.
    EXPECT_FALSE(value4 < value4);
}

// Each printed member is followed by a comma and a space, the last one included, so the expected
// texts end in a separator.
TEST(ConditionOptions, DumpsTheSetMembersOnly)
{
    EXPECT_EQ(Dump(Options()), "");
    EXPECT_EQ(Dump(Options(Options::CONDITION_TRUE_IF_FEATURE_UNSUPPORTED)),
              "Condition Options: CONDITION_TRUE_IF_FEATURE_UNSUPPORTED, ");
    // The mixed-size treatment does not show up in the dump even when it is set.
    EXPECT_EQ(Dump(Options(static_cast<Options::TreatmentOfMixedSizeValueEnum>(1))), "");
    // 9 matches no named treatment, and then even the prefix is dropped. A set member thus does
    // not guarantee any output.
    EXPECT_EQ(Dump(Options(static_cast<Options::TreatmentOfUnsupportedFeatureEnum>(9))), "");

    // Each operand fills a different member, so no value is overridden by the merging and every
    // one of them has to appear in the text.
    Options all(12);
    all = all | Options(Options::AND_VALUE_IS_NOT_UNSPECIFIED) | Options(Options::USE_JOB_LEVEL_VALUE) |
          Options(Options::CONDITION_INVALID_IF_FEATURE_UNSUPPORTED) |
          Options(Options::CONDITION_FALSE_IF_ALL_VALUES_UNSUPPORTED) |
          Options(Options::FEATURE_RELATION_PREFER_SET_LEFT_FEATURE);
    EXPECT_EQ(Dump(all),
              "Condition Options: AVTE_INTEGER is Specified: 12, AND_VALUE_IS_NOT_UNSPECIFIED, USE_JOB_LEVEL_VALUE, "
              "CONDITION_INVALID_IF_FEATURE_UNSUPPORTED, CONDITION_FALSE_IF_ALL_VALUES_UNSUPPORTED, "
              "FEATURE_RELATION_PREFER_SET_LEFT_FEATURE, ");
    // The flag makes no difference here, unlike for ComplexConditionOptions, where it brings out
    // an implicit default.
    EXPECT_EQ(all.GetDumpDisplayString(true), all.GetDumpDisplayString(false));
}

}  // namespace conditionoptions_test
