/*
 * Pins down how the Condition handle builds, shares, clones, compares and combines the condition
 * objects behind it. The type of the right-hand argument picks the object: a single value, a value
 * set or a relation to another feature, while combining handles yields a flat complex condition.
 * Most checks reach the object through GetICondition() and cast it to its concrete kind, and many
 * compare raw addresses, because whether two handles share an object or own separate ones is part
 * of the behaviour under test. Equality is structural and works on contents, not on addresses. The
 * last tests cover the options of complex conditions and the refusal of a null value.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "constraintengine/complexcondition.h"
#include "constraintengine/condition.h"
#include "constraintengine/constrainablefeature.h"
#include "constraintengine/constraintenginemkii.h"
#include "constraintengine/featureinfo.h"
#include "constraintengine/iconstraintenginemkiihost.h"
#include "constraintengine/tests/testenginehost.h"
#include "constraintengine/featurerelationcondition.h"
#include "constraintengine/multivaluecondition.h"
#include "constraintengine/singlevaluecondition.h"
#include "constraintengine/valset.h"
#include "datamodel/featureref/rangeofdimension.h"
#include "datamodel/featureref/rangeofinteger.h"
#include "tavik/expectthrow.h"

namespace condition_test {

using namespace DataModelIds;

constexpr tagFeatureEnum kCopies = static_cast<tagFeatureEnum>(5);        // integer
constexpr tagFeatureEnum kSides = static_cast<tagFeatureEnum>(46);        // option
constexpr tagFeatureEnum kMediaType = static_cast<tagFeatureEnum>(175);   // option
constexpr tagFeatureEnum kXDimension = static_cast<tagFeatureEnum>(172);  // length

// Value ids here are bare numbers cast to the enumeration. The cast matters for overload choice:
// V(3) would select the value-enumerator constructor, while a plain 3 selects the integer one.
constexpr tagValueEnum V(int value)
{
    return static_cast<tagValueEnum>(value);
}


// Needs a handle that holds an object, since the pointer is dereferenced unchecked. The cast is to
// a reference, so a condition of another kind throws std::bad_cast and fails the test. The result
// is borrowed from the handle's object and must not outlive it.
const SingleValueCondition& Single(const Condition& condition)
{
    return dynamic_cast<const SingleValueCondition&>(*condition.GetICondition());
}

std::string ComparedValue(const Condition& condition)
{
    return Single(condition).GetValueToCompareDumpDisplayString(false).ToUtf8();
}

// Runs one constructor overload after another and identifies the stored value by its dump, which
// names the attribute type as well as the content. An argument that slipped into a neighbouring
// overload would therefore show up as a wrong AVTE_ prefix.
TEST(Condition, OneConstructorPerValueKind)
{
    const ConstrainableFeature feature(kCopies);
    const ConditionOptions options;
    // The range is passed as (9, 3) and expected back as (3, 9), so its bounds come out in
    // ascending order. The text is wrapped in CXString because a bare literal is a pointer, and
    // the built-in conversion from pointer to bool ranks ahead of a user-defined conversion to a
    // string class.
    const struct {
        const char* what;
        Condition condition;
        std::string compared;
    } cases[] = {
        {"value enumerator", Condition(feature, EQUAL_TO, V(6001), options), "AVTE_OPTION is Specified: 6001 (0x1771)"},
        {"value id", Condition(feature, EQUAL_TO, ValueId(V(6002)), options),
         "AVTE_OPTION is Specified: 6002 (0x1772)"},
        {"integer", Condition(feature, EQUAL_TO, 3, options), "AVTE_INTEGER is Specified: 3"},
        {"range of integers in order", Condition(feature, EQUAL_TO, RangeOfInteger(9, 3), options),
         "AVTE_RANGEOFINTEGER is Specified: (3, 9)"},
        {"text", Condition(feature, EQUAL_TO, CXString("draft"), options), "AVTE_STRING is Specified: 'draft'"},
        {"boolean", Condition(feature, EQUAL_TO, true, options), "AVTE_BOOLEAN is Specified: true"},
    };
    for (const auto& c : cases) {
        // Must stay an ASSERT: the next checks dereference the pointer, so an empty handle has to
        // end the test here.
        ASSERT_TRUE(c.condition.GetICondition()) << c.what;
        EXPECT_EQ(c.condition.GetICondition()->GetDerivedClassEnum(), IConditionMkII::DCE_SINGLE_VALUE) << c.what;
        EXPECT_EQ(ComparedValue(c.condition), c.compared) << c.what;
    }

    // The expected text is put together from the Dimension's own dump, so this test fixes the
    // wrapping around a length but not the way a length is formatted.
    const Dimension a4Width(210.0, 5);
    const Condition length(ConstrainableFeature(kXDimension), LESS_THAN, a4Width, options);
    EXPECT_EQ(Single(length).GetValueToCompareDumpDisplayString(false),
              CXString("AVTE_DIMENSION is Specified: ") + a4Width.GetDumpDisplayString(false));
    // The bounds are given as 297 then 100 and expected as 100 then 297, the same ordering as for
    // integer ranges.
    const Condition range(ConstrainableFeature(kXDimension), EQUAL_TO,
                          RangeOfDimension(Dimension(297.0, 5), Dimension(100.0, 5)), options);
    EXPECT_EQ(Single(range).GetValueToCompareDumpDisplayString(false),
              CXString("AVTE_RANGEOFDIMENSION is Specified: (") + Dimension(100.0, 5).GetDumpDisplayString(false) +
                  ", " + Dimension(297.0, 5).GetDumpDisplayString(false) + ")");

    // The set is written as 6003, 6001 and compared with one written as 6001, 6003: the order in
    // which members are given does not matter. A ValSet argument selects the multi-value kind even
    // though its members are option values.
    const Condition values(ConstrainableFeature(kMediaType), NOT_EQUAL_TO, ValSet(V(6003), V(6001)), options);
    const auto& multi = dynamic_cast<const MultiValueCondition&>(*values.GetICondition());
    EXPECT_EQ(multi.GetDerivedClassEnum(), IConditionMkII::DCE_MULTI_VALUE);
    EXPECT_EQ(*multi.GetValSet(), ValSet(V(6001), V(6003)));
    EXPECT_EQ(multi.GetValueToCompareDumpDisplayString(false).ToUtf8(), "{, }");
    EXPECT_EQ(multi.GetComparisonEnum(), NOT_EQUAL_TO);

    // kSides is a tagFeatureEnum, so this overload relates two features instead of comparing with
    // a value. Only the enumeration type separates this call from one that passes V(...), and a
    // cast to the wrong enumeration would silently build another kind of condition.
    const Condition relation(ConstrainableFeature(kMediaType), EQUAL_TO, kSides, options);
    const auto& related = dynamic_cast<const FeatureRelationCondition&>(*relation.GetICondition());
    EXPECT_EQ(related.GetDerivedClassEnum(), IConditionMkII::DCE_FEATURE_RELATION);
    EXPECT_EQ(related.GetConstrainableFeature().GetFeatureEnum(), kMediaType);
    EXPECT_TRUE(related.GetRightConstrainableFeature() == ConstrainableFeature(kSides));
    // The right side has its ConstrainableFeature from construction on, but no feature info yet;
    // this condition has not been initialized with an engine.
    EXPECT_FALSE(related.GetRightFeatureInfo());

    // The right side can also be a full ConstrainableFeature with contexts of its own. This
    // condition differs from the previous one both in the comparison and in the contexts of the
    // right-hand feature.
    const Condition byFeature(ConstrainableFeature(kMediaType), NOT_EQUAL_TO,
                              ConstrainableFeature(FeatureId(kSides), ContextSet::FrontCover(), SET_INCLUDE), options);
    EXPECT_EQ(byFeature.GetICondition()->GetDerivedClassEnum(), IConditionMkII::DCE_FEATURE_RELATION);
    EXPECT_FALSE(byFeature == relation);
}

// Guards against a condition that merely refers to its constructor arguments: callers may change
// or destroy them afterwards without affecting it.
TEST(Condition, TheConditionKeepsCopiesOfTheFeatureAndTheOptions)
{
    ConditionOptions options(ConditionOptions::CONDITION_TRUE_IF_FEATURE_UNSUPPORTED);
    auto contexts = MakeTvkShared<ContextSet>(ContextSet::AnyCover());
    const ConstrainableFeature feature(FeatureId(kCopies), contexts, SET_INCLUDE);
    const Condition condition(feature, GREATER_THAN, 1, options);
    // Changed only after the condition exists. If the condition shared this object, the treatment
    // of unspecified would no longer read as unset below.
    options.SetTreatmentOfUnspecifiedEnum(ConditionOptions::OR_VALUE_IS_UNSPECIFIED);

    const SingleValueCondition& single = Single(condition);
    EXPECT_FALSE(single.GetConditionOptions().GetTreatmentOfUnspecified());
    // The expected value differs from the default, CONDITION_INVALID_IF_FEATURE_UNSUPPORTED, so it
    // can only come from the options that were passed in.
    EXPECT_EQ(single.GetConditionOptions().GetInterpretedTreatmentOfUnsupportedFeature(),
              ConditionOptions::CONDITION_TRUE_IF_FEATURE_UNSUPPORTED);
    // A different address together with equal content is what shows a copy; either check alone
    // would not.
    EXPECT_NE(&single.GetConstrainableFeature(), &feature);
    EXPECT_TRUE(single.GetConstrainableFeature() == feature);
    EXPECT_EQ(single.GetComparisonEnum(), GREATER_THAN);
}

// Each row is held against the same reference, copies EQUAL_TO 3 with empty options. The rows that
// vary one constructor argument show which arguments take part in equality.
TEST(Condition, ComparedByTheirConditions)
{
    const ConstrainableFeature copies(kCopies);
    const ConditionOptions none;
    const Condition three(copies, EQUAL_TO, 3, none);
    // Rows worth noting: the integer 3 and the text '3' are unequal because the kind of value
    // counts, not its printed form. Options count only through their own equality, which leaves
    // out the relation behaviour, so two conditions that differ there alone are still equal.
    const struct {
        const char* what;
        Condition other;
        bool equal;
    } cases[] = {
        {"the same arguments", Condition(copies, EQUAL_TO, 3, none), true},
        {"another value", Condition(copies, EQUAL_TO, 4, none), false},
        {"another kind of value", Condition(copies, EQUAL_TO, CXString("3"), none), false},
        {"another comparison", Condition(copies, NOT_EQUAL_TO, 3, none), false},
        {"another feature", Condition(ConstrainableFeature(kSides), EQUAL_TO, 3, none), false},
        {"other contexts",
         Condition(ConstrainableFeature(FeatureId(kCopies), ContextSet::AnyCover(), SET_INCLUDE), EQUAL_TO, 3, none),
         false},
        {"options that differ in a compared member",
         Condition(copies, EQUAL_TO, 3, ConditionOptions(ConditionOptions::OR_VALUE_IS_UNSPECIFIED)), false},
        {"options that differ in the relation behaviour only",
         Condition(copies, EQUAL_TO, 3, ConditionOptions(ConditionOptions::FEATURE_RELATION_ONLY_SET_LEFT_FEATURE)),
         true},
        {"a multi-value condition", Condition(copies, EQUAL_TO, ValSet(V(5001)), none), false},
        {"an empty handle", Condition(), false},
    };
    // Both operand orders are checked, since the left object does the comparing and may be of
    // another kind than the right one, or absent.
    for (const auto& c : cases) {
        EXPECT_EQ(three == c.other, c.equal) << c.what;
        EXPECT_EQ(c.other == three, c.equal) << c.what;
    }

    // Sets compare by membership: {6001, 6002} equals {6002, 6001}, while the subset {6001} does
    // not.
    const Condition values(copies, EQUAL_TO, ValSet(V(6001), V(6002)), none);
    EXPECT_TRUE(values == Condition(copies, EQUAL_TO, ValSet(V(6002), V(6001)), none));
    EXPECT_FALSE(values == Condition(copies, EQUAL_TO, ValSet(V(6001)), none));
    // A right side given as a bare enumerator equals one given as a ConstrainableFeature made from
    // that enumerator, so both constructors lead to the same relation.
    const Condition relation(copies, EQUAL_TO, kSides, none);
    EXPECT_TRUE(relation == Condition(copies, EQUAL_TO, ConstrainableFeature(kSides), none));
    EXPECT_FALSE(relation == Condition(copies, EQUAL_TO, kMediaType, none));
}

// Comparing an empty handle would have dereferenced null: unset comes
// before set, so an empty handle equals only an empty one.
TEST(Condition, EmptyHandlesCompareWithoutAConditionObject)
{
    const Condition empty;
    EXPECT_FALSE(empty.GetICondition());
    EXPECT_TRUE(empty == Condition());
    EXPECT_TRUE(empty == empty);
    const Condition three(ConstrainableFeature(kCopies), EQUAL_TO, 3, ConditionOptions());
    EXPECT_FALSE(empty == three);
    EXPECT_FALSE(three == empty);
}

// Separates three depths of copying. Copying or assigning a handle shares the condition object;
// cloning the object makes a new one that shares feature and options; CloneToPreSpecializeState
// also duplicates those two.
TEST(Condition, CopiesShareAndClonesCopy)
{
    const Condition three(ConstrainableFeature(kCopies), EQUAL_TO, 3, ConditionOptions());
    const Condition copy(three);
    Condition assigned;
    assigned = three;
    // Self-assignment must leave the shared object in place; the check on assigned below would
    // fail if it released its own pointer first.
    assigned = assigned;
    EXPECT_EQ(copy.GetICondition().get(), three.GetICondition().get());
    EXPECT_EQ(assigned.GetICondition().get(), three.GetICondition().get());

    // A handle over a condition object holds a clone: the same kind, no
    // engine, no override, sharing feature and options.
    ConstraintEngineMkII engine(TvkSharedPtr<IConstraintEngineMkIIHost>(new enginetesting::TestEngineHost()));
    // Binding and override are set before the clone is taken, because a clone of an untouched
    // object would pass the checks for no engine and no override without proving anything. Both
    // calls act on the shared object, so the handles copied above refer to the changed object too.
    three.GetICondition()->Initialize(&engine, OBSERVER_PRIORITY_CONSTRAINTS);
    EXPECT_EQ(three.GetICondition()->GetConstraintEngineMkII(), &engine);
    three.GetICondition()->SetConditionEvaluationOverrideEnum(IConditionMkII::CEO_EVALUATE_TRUE);
    const Condition fromObject(*three.GetICondition());
    ASSERT_NE(fromObject.GetICondition().get(), three.GetICondition().get());
    EXPECT_EQ(fromObject.GetICondition()->GetDerivedClassEnum(), IConditionMkII::DCE_SINGLE_VALUE);
    EXPECT_EQ(fromObject.GetICondition()->GetConditionEvaluationOverrideEnum(), IConditionMkII::CEO_NONE);
    EXPECT_EQ(fromObject.GetICondition()->GetConstraintEngineMkII(), nullptr);
    // Equal addresses, not just equal contents: the clone refers to the very same options and
    // feature objects as its source.
    EXPECT_EQ(&Single(fromObject).GetConditionOptions(), &Single(three).GetConditionOptions());
    EXPECT_EQ(&Single(fromObject).GetConstrainableFeature(), &Single(three).GetConstrainableFeature());
    // The two objects differ in engine and override at this point, yet compare equal, so neither
    // takes part in equality.
    EXPECT_TRUE(fromObject == three);

    // The unbound clone has copies of its own.
    const TvkSharedPtr<IConditionMkII> unbound = three.GetICondition()->CloneToPreSpecializeState();
    const auto& single = dynamic_cast<const SingleValueCondition&>(*unbound);
    EXPECT_NE(&single.GetConditionOptions(), &Single(three).GetConditionOptions());
    EXPECT_NE(&single.GetConstrainableFeature(), &Single(three).GetConstrainableFeature());
    EXPECT_EQ(single.GetConditionEvaluationOverrideEnum(), IConditionMkII::CEO_NONE);
    EXPECT_TRUE(single.IsEqual(*three.GetICondition()));

    // Repeats the cloning checks for the multi-value and relation kinds. The braced list lives as
    // long as the loop, so binding each handle by reference is valid. The kind is compared as
    // well, because a clone made through the base interface has to keep its concrete type.
    for (const Condition& other :
         {Condition(ConstrainableFeature(kMediaType), EQUAL_TO, ValSet(V(6001)), ConditionOptions()),
          Condition(ConstrainableFeature(kMediaType), EQUAL_TO, kSides, ConditionOptions())}) {
        const TvkSharedPtr<IConditionMkII> clone = other.GetICondition()->Clone();
        const TvkSharedPtr<IConditionMkII> fresh = other.GetICondition()->CloneToPreSpecializeState();
        EXPECT_NE(clone.get(), other.GetICondition().get());
        EXPECT_EQ(clone->GetDerivedClassEnum(), other.GetICondition()->GetDerivedClassEnum());
        EXPECT_EQ(fresh->GetDerivedClassEnum(), other.GetICondition()->GetDerivedClassEnum());
        EXPECT_TRUE(clone->IsEqual(*other.GetICondition()));
        EXPECT_TRUE(fresh->IsEqual(*other.GetICondition()));
    }
}

// The unspecified value joins the set in two cases only. EQUAL_TO with OR_VALUE_IS_UNSPECIFIED
// turns {6001} into {6001, unspecified}, so an unspecified value matches. NOT_EQUAL_TO with
// AND_VALUE_IS_NOT_UNSPECIFIED gives the same set, so an unspecified value is ruled out. The
// treatment must be set explicitly and the feature must be an option feature; kCopies, an integer
// feature, keeps its set unchanged.
TEST(Condition, TheMultiValueConstructorAddsTheUnspecifiedValueWhereItSatisfiesTheComparison)
{
    const ValSet values(V(6001));
    const struct {
        const char* what;
        tagFeatureEnum feature;
        tagComparisonEnum comparison;
        ConditionOptions options;
        bool withUnspecified;
    } cases[] = {
        {"equal, or unspecified", kMediaType, EQUAL_TO, ConditionOptions(ConditionOptions::OR_VALUE_IS_UNSPECIFIED),
         true},
        {"not equal, and not unspecified", kMediaType, NOT_EQUAL_TO,
         ConditionOptions(ConditionOptions::AND_VALUE_IS_NOT_UNSPECIFIED), true},
        {"equal, and not unspecified", kMediaType, EQUAL_TO,
         ConditionOptions(ConditionOptions::AND_VALUE_IS_NOT_UNSPECIFIED), false},
        {"treatment not set", kMediaType, EQUAL_TO, ConditionOptions(), false},
        {"another comparison", kMediaType, CONTAINS, ConditionOptions(ConditionOptions::OR_VALUE_IS_UNSPECIFIED),
         false},
        {"not an option feature", kCopies, EQUAL_TO, ConditionOptions(ConditionOptions::OR_VALUE_IS_UNSPECIFIED),
         false},
    };
    for (const auto& c : cases) {
        const Condition condition(ConstrainableFeature(c.feature), c.comparison, values, c.options);
        const auto& multi = dynamic_cast<const MultiValueCondition&>(*condition.GetICondition());
        EXPECT_EQ(multi.GetValSet()->Contains(VALUE_ENUM_UNSPECIFIED), c.withUnspecified) << c.what;
        EXPECT_TRUE(multi.GetValSet()->Contains(V(6001))) << c.what;
    }
    // The addition is made to the condition's own set. The caller's set is reused for every row
    // and must still hold its single member.
    EXPECT_EQ(values.GetSize(), 1u);
}

// Combining never nests: the members of a complex operand are taken over one by one, left operand
// first. Most checks compare addresses to tell shared members from cloned ones.
TEST(Condition, CombiningFlattensComplexConditions)
{
    const ConditionOptions none;
    const Condition a(ConstrainableFeature(kCopies), EQUAL_TO, 1, none);
    const Condition b(ConstrainableFeature(kSides), EQUAL_TO, V(6001), none);
    const Condition c(ConstrainableFeature(kMediaType), NOT_EQUAL_TO, ValSet(V(6002)), none);
    const Condition empty;

    // An empty operand is neutral. The result holds the other operand's object itself, with no
    // complex condition around it, and two empty operands give an empty handle.
    EXPECT_EQ((empty | b).GetICondition().get(), b.GetICondition().get());
    EXPECT_EQ((a | empty).GetICondition().get(), a.GetICondition().get());
    EXPECT_FALSE((empty | empty).GetICondition());

    const Condition ab = a | b;
    const auto& pair = dynamic_cast<const ComplexCondition&>(*ab.GetICondition());
    EXPECT_EQ(pair.GetDerivedClassEnum(), IConditionMkII::DCE_COMPLEX);
    ASSERT_EQ(pair.GetConditions().size(), 2u);
    // The members are the operands' own objects, so a state change made through a or b is also
    // seen through the combined condition.
    EXPECT_EQ(pair.GetConditions()[0].get(), a.GetICondition().get());
    EXPECT_EQ(pair.GetConditions()[1].get(), b.GetICondition().get());
    // The operator leaves the change preference unset rather than storing the default. The
    // difference is visible, since unset and explicitly lowest priority compare as unequal.
    EXPECT_FALSE(pair.GetComplexConditionOptions().GetChangePreferencePtr());

    // ab holds [a, b], so adding c gives [a, b, c] with three members, not a pair made of ab and
    // c.
    const Condition abc = ab | c;
    const auto& three = dynamic_cast<const ComplexCondition&>(*abc.GetICondition());
    ASSERT_EQ(three.GetConditions().size(), 3u);
    EXPECT_EQ(three.GetConditions()[2].get(), c.GetICondition().get());
    // With the complex condition on the right its members follow the left operand, giving [c, a,
    // b].
    const Condition cab = c | ab;
    const auto& front = dynamic_cast<const ComplexCondition&>(*cab.GetICondition());
    ASSERT_EQ(front.GetConditions().size(), 3u);
    EXPECT_EQ(front.GetConditions()[0].get(), c.GetICondition().get());
    EXPECT_EQ(front.GetConditions()[1].get(), a.GetICondition().get());

    // The three-argument constructor keeps its options; two empty handles
    // make a complex condition without members.
    const Condition all(ab, c, ComplexConditionOptions(ComplexConditionOptions::CHANGE_ALL));
    EXPECT_EQ(dynamic_cast<const ComplexCondition&>(*all.GetICondition())
                  .GetComplexConditionOptions()
                  .GetChangePreferenceEnum(),
              ComplexConditionOptions::CHANGE_ALL);
    // Unlike the operator, the constructor creates an object even when both handles are empty.
    const Condition nothing(empty, empty, ComplexConditionOptions());
    EXPECT_TRUE(dynamic_cast<const ComplexCondition&>(*nothing.GetICondition()).GetConditions().empty());

    // A condition object combined with a handle: a clone of the object first.
    const Condition viaObject = *a.GetICondition() | b;
    const auto& cloned = dynamic_cast<const ComplexCondition&>(*viaObject.GetICondition());
    ASSERT_EQ(cloned.GetConditions().size(), 2u);
    // Only the operand passed as an object is cloned; the one passed as a handle is shared, as the
    // last check here shows.
    EXPECT_NE(cloned.GetConditions()[0].get(), a.GetICondition().get());
    EXPECT_TRUE(cloned.GetConditions()[0]->IsEqual(*a.GetICondition()));
    EXPECT_EQ(cloned.GetConditions()[1].get(), b.GetICondition().get());

    // From condition objects: clones of the simple ones, shared members of
    // the complex one.
    const ComplexCondition fromObjects(*ab.GetICondition(), *c.GetICondition(), ComplexConditionOptions());
    ASSERT_EQ(fromObjects.GetConditions().size(), 3u);
    // Flattening ab passes on its member pointers, so a keeps its address, while c arrives as a
    // simple object and is cloned.
    EXPECT_EQ(fromObjects.GetConditions()[0].get(), a.GetICondition().get());
    EXPECT_NE(fromObjects.GetConditions()[2].get(), c.GetICondition().get());
    EXPECT_TRUE(fromObjects.GetConditions()[2]->IsEqual(*c.GetICondition()));
}

// For a complex condition the two clone calls differ in the members: Clone makes a new container
// around the same member objects, and CloneToPreSpecializeState clones each member too.
TEST(Condition, ComplexConditionsCloneAndCompareMemberByMember)
{
    const ConditionOptions none;
    const Condition a(ConstrainableFeature(kCopies), EQUAL_TO, 1, none);
    const Condition b(ConstrainableFeature(kSides), EQUAL_TO, V(6001), none);
    const Condition ab = a | b;

    const TvkSharedPtr<IConditionMkII> clone = ab.GetICondition()->Clone();
    const auto& shared = dynamic_cast<const ComplexCondition&>(*clone);
    EXPECT_EQ(shared.GetConditions()[0].get(), a.GetICondition().get());
    const TvkSharedPtr<IConditionMkII> unbound = ab.GetICondition()->CloneToPreSpecializeState();
    const auto& own = dynamic_cast<const ComplexCondition&>(*unbound);
    ASSERT_EQ(own.GetConditions().size(), 2u);
    EXPECT_NE(own.GetConditions()[0].get(), a.GetICondition().get());

    // Equality needs the same number of members, pairwise equal in the same order, and equal
    // options. So a | b differs from b | a, and ab | a fails because it has the three members [a,
    // b, a].
    EXPECT_TRUE(ab == Condition(a, b, ComplexConditionOptions()));
    EXPECT_TRUE(clone->IsEqual(*unbound));
    EXPECT_FALSE(ab == (b | a));
    EXPECT_FALSE(ab == (ab | a));
    EXPECT_FALSE(ab == Condition(a, b, ComplexConditionOptions(ComplexConditionOptions::CHANGE_LOWEST_PRIORITY)));
    EXPECT_FALSE(ab == a);
}

// GetChangePreferenceEnum answers with the default when nothing is set, whereas
// GetChangePreferencePtr returns null, so only the pointer reveals whether a preference was given.
TEST(ComplexConditionOptions, DefaultsEqualityAndDump)
{
    const ComplexConditionOptions unset;
    const ComplexConditionOptions lowest(ComplexConditionOptions::CHANGE_LOWEST_PRIORITY);
    const ComplexConditionOptions all(ComplexConditionOptions::CHANGE_ALL);
    EXPECT_EQ(unset.GetChangePreferenceEnum(), ComplexConditionOptions::CHANGE_LOWEST_PRIORITY);
    EXPECT_EQ(unset.GetChangePreferencePtr(), nullptr);
    EXPECT_EQ(*all.GetChangePreferencePtr(), ComplexConditionOptions::CHANGE_ALL);
    ComplexConditionOptions copy(all);
    // Copies share the stored preference, and assigning from unset options clears it instead of
    // keeping the old one.
    EXPECT_EQ(copy.GetChangePreferencePtr(), all.GetChangePreferencePtr());
    copy = unset;
    EXPECT_EQ(copy.GetChangePreferencePtr(), nullptr);

    EXPECT_TRUE(unset == ComplexConditionOptions());
    // Equality looks at what is stored, not at the effective value: both sides read as
    // CHANGE_LOWEST_PRIORITY, but only one has it set.
    EXPECT_FALSE(unset == lowest);
    EXPECT_TRUE(lowest == ComplexConditionOptions(ComplexConditionOptions::CHANGE_LOWEST_PRIORITY));
    EXPECT_FALSE(lowest == all);
    // Neither value sorts before the other although they are unequal, so this order must not be
    // used to decide equality.
    EXPECT_FALSE(lowest < all);
    EXPECT_FALSE(all < lowest);

    // The flag decides whether an unset preference is shown: false gives no text, true gives the
    // default marked as implicit. A preference that is set is printed without that mark.
    EXPECT_EQ(unset.GetDumpDisplayString(false).ToUtf8(), "");
    EXPECT_EQ(unset.GetDumpDisplayString(true).ToUtf8(),
              "Complex Condition Options: CHANGE_LOWEST_PRIORITY (Implicit)");
    EXPECT_EQ(lowest.GetDumpDisplayString(false).ToUtf8(), "Complex Condition Options: CHANGE_LOWEST_PRIORITY");
    EXPECT_EQ(all.GetDumpDisplayString(true).ToUtf8(), "Complex Condition Options: CHANGE_ALL");
    // 7 matches no named preference, so the prefix is printed with nothing after it.
    EXPECT_EQ(ComplexConditionOptions(static_cast<ComplexConditionOptions::ChangePreferenceEnum>(7))
                  .GetDumpDisplayString(false)
                  .ToUtf8(),
              "Complex Condition Options: ");
}

TEST(SingleValueCondition, RefusesAMissingValue)
{
    // The construction sits inside a lambda so that the exception is raised within the helper,
    // which can then check it. The null value has to be refused at construction, before any object
    // exists that would have to cope with it.
    tavik::test::ExpectTavikThrow<ExceptionInvalidArgumentNullPointer>(
        [] { SingleValueCondition(ConstrainableFeature(kCopies), EQUAL_TO, nullptr, ConditionOptions()); },
        "constraintengine/singlevaluecondition", 0, "SingleValueCondition::SingleValueCondition");
}

}  // namespace condition_test
