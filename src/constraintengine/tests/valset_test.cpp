/*
 * Checks ValSet as an ascending set of option values without duplicates, from construction and
 * editing to set algebra, ordering, iteration and dumping. The tests write values as plain
 * integers through V and read contents back through Walk, which drives a ValSetIterator, so an
 * expected set is simply an ascending vector of integers. Sets are built locally in each test.
 * Only the dump test also touches the value dictionary, and it does so on a separate thread.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "constraintengine/valset.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/integervalue.h"
#include "datamodel/attributes/listofvalues.h"
#include "datamodel/attributes/optionvalue.h"
#include "tavik/expectthrow.h"

namespace valset_test {

using DataModelIds::tagValueEnum;

// The cast does not check that the enum has an enumerator of this number.
constexpr tagValueEnum V(int value)
{
    return static_cast<tagValueEnum>(value);
}

// A temporary set may be passed: it lives until the calling expression ends, and the result holds
// plain integers.
std::vector<int> Walk(const ValSet& set)
{
    std::vector<int> values;
    // The loop header has no increment because GetItemThenIncrement both reads and advances; a
    // second step would skip values.
    for (ValSetIterator it = set.GetIterator(); it.MoreItems();) {
        values.push_back(it.GetItemThenIncrement().GetValueEnum());
    }
    return values;
}

TEST(ValSet, TheEnumeratorConstructorStopsAtTheFirstMinusOne)
{
    EXPECT_EQ(ValSet(V(6001), V(5002)), ValSet(V(5002), V(6001)));
    EXPECT_EQ(ValSet(V(6001), V(5002)).GetSize(), 2u);
    // kNoValue ends the argument list, so 5002 after it is ignored and only 6001 remains.
    EXPECT_EQ(Walk(ValSet(V(6001), ValSet::kNoValue, V(5002))), std::vector<int>{6001});
    EXPECT_EQ(ValSet(ValSet::kNoValue, V(5002)), ValSet());
    EXPECT_EQ(Walk(ValSet(V(5003), V(5003), V(5002))), (std::vector<int>{5002, 5003}));

    // All 35 places are read.
    const ValSet full(V(5001), V(5002), V(5003), V(5004), V(5005), V(5006), V(5007), V(5008), V(5009), V(5010), V(5011),
                      V(5012), V(5013), V(5014), V(5015), V(5016), V(5017), V(5018), V(5019), V(5020), V(5021), V(5022),
                      V(5023), V(5024), V(5025), V(5026), V(5027), V(5028), V(5029), V(5030), V(5031), V(5032), V(5033),
                      V(5034), V(5035));
    EXPECT_EQ(full.GetSize(), 35u);
    // 5035 stands in the last place, so this fails if the constructor stops one argument short.
    EXPECT_TRUE(full.Contains(V(5035)));
}

TEST(ValSet, KeepsOneOfEachValueInAscendingOrder)
{
    ValSet set;
    set.Add(ValueId(V(7000)));
    // Push returns a pointer that allows chaining. The second 5100 adds nothing, which leaves
    // three values.
    set.Push(ValueId(V(5100)))->Push(ValueId(V(6000)))->Push(ValueId(V(5100)));
    EXPECT_EQ(Walk(set), (std::vector<int>{5100, 6000, 7000}));
    EXPECT_TRUE(set.Contains(V(6000)));
    EXPECT_TRUE(set.Contains(ValueId(V(7000))));
    EXPECT_FALSE(set.Contains(V(6001)));

    // Copied before the removals below; its size of 3 afterwards shows that the two sets share no
    // contents.
    const ValSet copy(set);
    set.Remove(ValueId(V(6000)));
    set.Erase(ValueId(V(7000)));
    set.Remove(ValueId(V(9999)));  // not there: nothing happens
    EXPECT_EQ(Walk(set), std::vector<int>{5100});
    EXPECT_EQ(copy.GetSize(), 3u);

    ValSet assigned(V(5001));
    assigned = copy;
    EXPECT_EQ(assigned, copy);
    // Self-assignment: the values must survive, so the target cannot be cleared before the source
    // is read.
    assigned = static_cast<const ValSet&>(assigned);
    EXPECT_EQ(assigned.GetSize(), 3u);
    assigned.Clear();
    assigned.Clear();
    EXPECT_EQ(assigned.GetSize(), 0u);

    const std::vector<ValueId> ids{ValueId(V(5003)), ValueId(V(5001)), ValueId(V(5003))};
    EXPECT_EQ(Walk(ValSet(ids)), (std::vector<int>{5001, 5003}));
    std::vector<int> asVector;
    // The set is a temporary that is gone after this statement, so the returned vector must hold
    // its own ids for the loop.
    const TvkSharedPtr<std::vector<ValueId>> vector = ValSet(V(5009), V(5004)).GetValuesAsVectorOfValueId();
    for (const ValueId& id : *vector) {
        asVector.push_back(id.GetValueEnum());
    }
    EXPECT_EQ(asVector, (std::vector<int>{5004, 5009}));
}

TEST(ValSet, SetOperations)
{
    const ValSet ab(V(5010), V(5020));
    const ValSet bc(V(5020), V(5030));
    const ValSet empty;

    // The members a and b are references. The temporaries in the table live as long as the array
    // because braces initialise the aggregate directly; giving this struct a constructor would
    // leave them dangling.
    struct {
        const char* what;
        const ValSet& a;
        const ValSet& b;
        bool contains;
        bool common;
    } cases[] = {
        {"overlapping", ab, bc, false, true},    {"subset", ab, ValSet(V(5020)), true, true},
        {"itself", ab, ab, true, true},          {"disjoint", ab, ValSet(V(5040)), false, false},
        {"empty other", ab, empty, true, false}, {"empty both", empty, empty, true, false},
        {"empty this", empty, ab, false, false},
    };
    for (const auto& c : cases) {
        // Contains with a set is the subset test: {5010, 5020} lacks 5030, so it does not contain
        // bc although 5020 is common. An empty set is contained in every set but shares no value
        // with it.
        EXPECT_EQ(c.a.Contains(c.b), c.contains) << c.what;
        EXPECT_EQ(c.a.AreAnyValuesCommon(c.b), c.common) << c.what;
    }

    ValSet set(ab);
    set.AddSet(bc);
    EXPECT_EQ(Walk(set), (std::vector<int>{5010, 5020, 5030}));
    set.RemoveSet(ValSet(V(5020), V(5099)));
    EXPECT_EQ(Walk(set), (std::vector<int>{5010, 5030}));
    // The argument is the set being changed, so RemoveSet has to cope with its source shrinking
    // while it erases.
    set.RemoveSet(set);
    EXPECT_EQ(set.GetSize(), 0u);
}

TEST(ValSet, OrdersByTheAscendingSequences)
{
    const struct {
        const char* what;
        ValSet a;
        ValSet b;
        bool less;
    } cases[] = {
        {"smaller first value", ValSet(V(5001), V(9000)), ValSet(V(5002)), true},
        {"proper prefix", ValSet(V(5001)), ValSet(V(5001), V(5002)), true},
        {"empty before any", ValSet(), ValSet(V(5001)), true},
        {"equal", ValSet(V(5001), V(5002)), ValSet(V(5002), V(5001)), false},
        {"longer after its prefix", ValSet(V(5001), V(5002)), ValSet(V(5001)), false},
    };
    for (const auto& c : cases) {
        // The first difference decides: 5001 against 5002 settles the first row, whatever 9000 or
        // the lengths say. Equal sets give false, as a strict ordering requires.
        EXPECT_EQ(c.a < c.b, c.less) << c.what;
    }
    EXPECT_FALSE(ValSet(V(5001)) == ValSet(V(5001), V(5002)));
}

TEST(ValSet, IsBuiltFromTheItemsOfAListOfOptions)
{
    ListOfValues list;
    for (int value : {6002, 6001, 6002}) {
        std::unique_ptr<AttributeValue> item = std::make_unique<OptionValue>(ValueId(V(value)));
        list.AddAttributeValue(item);
    }
    EXPECT_EQ(Walk(ValSet(list)), (std::vector<int>{6001, 6002}));

    // The three items stay in the list, yet the set now holds the single unspecified value instead
    // of them, and is not empty.
    list.SetIsSpecified(false);
    EXPECT_EQ(Walk(ValSet(list)), std::vector<int>{DataModelIds::VALUE_ENUM_UNSPECIFIED});

    ListOfValues integers;
    std::unique_ptr<AttributeValue> item = std::make_unique<IntegerValue>(4);
    integers.AddAttributeValue(item);
    // The braces matter: ValSet(integers); would declare a new empty set named integers, and
    // nothing would throw.
    tavik::test::ExpectTavikThrow<ExceptionAttributeValueTypeMismatch>([&] { ValSet{integers}; },
                                                                       "constraintengine/valset", 0, "ValSet::ValSet");
}

TEST(ValSet, TheIteratorThrowsAtTheEnd)
{
    const ValSet set(V(5300), V(5100), V(5200));
    ValSetIterator it = set.GetIterator();
    EXPECT_EQ(it.GetItemThenIncrement().GetValueEnum(), 5100);
    EXPECT_EQ(it.GetItemThenIncrement().GetValueEnum(), 5200);
    EXPECT_EQ(it.GetItemThenIncrement().GetValueEnum(), 5300);
    EXPECT_FALSE(it.MoreItems());
    tavik::test::ExpectTavikThrow<ExceptionIteratorOutOfBounds>([&] { it.GetItemThenIncrement(); },
                                                                "constraintengine/valsetiterator", 0,
                                                                "ValSetIterator::GetItemThenIncrement");
    // The failed read leaves the iterator at its end.
    EXPECT_FALSE(it.MoreItems());

    const ValSet empty;
    // An iterator over an empty set starts at its end, so the very first read throws.
    ValSetIterator none = empty.GetIterator();
    EXPECT_FALSE(none.MoreItems());
    EXPECT_THROW(none.GetItemThenIncrement(), ExceptionIteratorOutOfBounds);
}

TEST(ValSet, DumpsTableValuesByTheirEmptyDumpNamesAndRunTimeValuesByDisplayString)
{
    EXPECT_EQ(ValSet().GetDumpDisplayString(false).ToUtf8(), "{}");
    // Both dump names are empty, so only the separator shows between the braces.
    EXPECT_EQ(ValSet(V(5001), V(5002)).GetDumpDisplayString(true).ToUtf8(), "{, }");

    // The run-time value is made on a thread of its own, so that this
    // thread's value dictionary stays as the table made it.
    std::string dump;
    std::thread([&] {
        const ValueId made =
            ValueId::CreateNewValue(FeatureId(static_cast<DataModelIds::tagFeatureEnum>(175)), "valset-test-value",
                                    "Made at run time", DataModelIds::VALUE_ENUM_UNSPECIFIED);
        ValSet set(V(5001));
        set.Add(made);
        // dump is captured by reference and may be read only after join, which also has to run
        // before the thread object is destroyed.
        dump = set.GetDumpDisplayString(false).ToUtf8();
    }).join();
    // The empty name of 5001 comes first, then the display string of the new value, not its
    // "valset-test-value" name.
    EXPECT_EQ(dump, "{, Made at run time}");
}

}  // namespace valset_test
