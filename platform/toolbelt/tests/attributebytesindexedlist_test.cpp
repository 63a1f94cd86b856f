// Indexed attribute-byte lists: one entry per id, kept in first-set order,
// typed reads with neutral answers, collections as copies, and values held
// by name numbered through the process's resolver.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "attributebytestesting.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/attributebytesvalue.h"
#include "toolbelt/dimension.h"
#include "toolbelt/attributebytesnewvalueresolver.h"
#include "toolbelt/exceptions.h"
#include "toolbelt/trace.h"

namespace attributebytesindexedlist_test {

using namespace attributebytestesting;

// Lists the entries in iteration order as their dump text. GetNextAttributeBytes moves the
// iterator on, which is why the loop has no step of its own; calling it twice in a round would
// skip entries.
std::vector<std::string> Ids(const AttributeBytesList& list)
{
    std::vector<std::string> ids;
    for (AttributeBytesListIterator it = list.GetIterator(); list.IsValid(it);) {
        ids.push_back(list.GetNextAttributeBytes(it).GetDumpDisplayString().ToUtf8());
    }
    return ids;
}

// Builds the list by importing a raw one, so a repeated id in the entries ends up as one entry
// holding the last value.
AttributeBytesIndexedList Indexed(std::vector<AttributeBytes> entries)
{
    AttributeBytesIndexedList list;
    list.ImportFromRawList(Raw(std::move(entries)));
    return list;
}

// Installs a resolver for one test and removes it again.
class ResolverScope {
public:
    // The member initializer reads the installed resolver before the body replaces it. In the
    // other order the scope would remember its own resolver and never remove it.
    explicit ResolverScope(AttributeBytesNewValueResolver resolver)
        : m_previous(AttributeBytesNewValueResolverHook::GetAttributeBytesNewValueResolver())
    {
        AttributeBytesNewValueResolverHook::SetAttributeBytesNewValueResolver(resolver);
    }
    // Puts back the resolver found at the start instead of clearing the hook, so scopes can be
    // nested.
    ~ResolverScope() { AttributeBytesNewValueResolverHook::SetAttributeBytesNewValueResolver(m_previous); }

private:
    AttributeBytesNewValueResolver m_previous;
};

// Knows a single name and only on feature ids: for feature 174 it answers 20000 + 174 = 20174.
// Anything else gets 5001, the same number the list gives for an option it cannot number. The id's
// kind is checked first because the cast below is valid only for a feature id.
std::int32_t NumberByFeature(const AttributeBytesId& feature, const CXString& name)
{
    if (feature.GetAttributeBytesIdType() != AttributeBytesId::ABIT_FEATURE || name != CXString("Bl\u00e4ulich")) {
        return 5001;
    }
    return 20000 + static_cast<const AttributeBytesFeatureId&>(feature).GetFeatureId();
}

TEST(AttributeBytesIndexedList, OneEntryPerIdInFirstSetOrder)
{
    // The number 5 is used with each kind of id, and the capability ids differ only in their
    // second part. Eight separate entries must result, so both the kind and all parts of an id
    // count when entries are matched.
    AttributeBytesIndexedList list;
    list.SetAttributeBytes(IntegerEntry(5, 1));
    list.SetAttributeBytes(AttributeBytesValueId(5), AttributeBytesIntegerValue(2, true));  // another kind of id
    list.SetAttributeBytes(Entry(Item(5), std::make_unique<AttributeBytesIntegerValue>(3, true)));
    list.SetAttributeBytes(AttributeBytesCapabilityId(5, 1), AttributeBytesIntegerValue(4, true));
    list.SetAttributeBytes(AttributeBytesCapabilityId(5, 2), AttributeBytesIntegerValue(5, true));
    list.SetAttributeBytes(AttributeBytesNewFeatureId("5"), AttributeBytesIntegerValue(6, true));
    list.SetAttributeBytes(AttributeBytesNewValueId("5"), AttributeBytesIntegerValue(7, true));
    list.SetAttributeBytes(AttributeBytesNewCapabilityId("5", 1), AttributeBytesIntegerValue(8, true));
    // Taken before the entry is set again, to compare with the pointer found afterwards.
    const AttributeBytes* first = list.GetAttributeBytesPtr(AttributeBytesFeatureId(5));
    // The new value is of another type, a string over an integer, and is marked unspecified. The
    // entry takes both and still stays first.
    list.SetAttributeBytes(AttributeBytesFeatureId(5), AttributeBytesStringValue("again", false));
    EXPECT_EQ(Ids(list), (std::vector<std::string>{"Feature 5 = String 'again' (unspecified)", "Value 5 = Integer 2",
                                                   "Item 5 = Integer 3", "Capability 5/1 = Integer 4",
                                                   "Capability 5/2 = Integer 5", "NewFeature '5' = Integer 6",
                                                   "NewValue '5' = Integer 7", "NewCapability '5'/1 = Integer 8"}));
    // The entry was changed in place: pointers handed out stay good.
    EXPECT_EQ(list.GetAttributeBytesPtr(AttributeBytesFeatureId(5)), first);

    // The first call removes the entry and says so; the second finds nothing and answers false.
    EXPECT_TRUE(list.DeleteAttributesBytes(AttributeBytesValueId(5)));
    EXPECT_FALSE(list.DeleteAttributesBytes(AttributeBytesValueId(5)));
    // Removing the second entry moves the later ones up, this one from fifth to fourth place. It
    // must still be found, so a lookup by position has to be brought up to date on deletion.
    EXPECT_EQ(list.GetIntegerValue(AttributeBytesCapabilityId(5, 2)), 5);
    list.SetAttributeBytes(IntegerEntry(9, 9));
    EXPECT_EQ(Ids(list).back(), "Feature 9 = Integer 9");
    // Eight entries, less the one deleted, plus feature 9 added at the end.
    EXPECT_EQ(list.GetNumberOfAttributeBytes(), 8u);
    list.DeleteAllAttributeBytes();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetAttributeBytesPtr(AttributeBytesFeatureId(9)), nullptr);
}

TEST(AttributeBytesIndexedList, ImportKeepsTheLastValueOfARepeatedIdAtItsFirstPlace)
{
    // Feature 99 is there to be lost: an import replaces the content of the list and does not add
    // to it.
    AttributeBytesIndexedList list = Indexed({IntegerEntry(99, 0)});
    // Feature 1 comes twice, with 10 and then 11. It keeps its place ahead of feature 2 and takes
    // the later value.
    list.ImportFromRawList(Raw({IntegerEntry(1, 10), IntegerEntry(2, 20), IntegerEntry(1, 11)}));
    EXPECT_EQ(Ids(list), (std::vector<std::string>{"Feature 1 = Integer 11", "Feature 2 = Integer 20"}));

    AttributeBytesIndexedList copy;
    copy.ImportFromOtherList(list);
    EXPECT_EQ(copy, list);
    AttributeBytesRawList raw;
    raw.ImportFromIndexedList(list);
    EXPECT_EQ(raw, Raw({IntegerEntry(1, 11), IntegerEntry(2, 20)}));
    // From the bytes of a raw list.
    EXPECT_EQ(AttributeBytesIndexedList(raw.GetAttributeBytesRawListState()), list);
    // An empty buffer is a valid state and stands for an empty list.
    EXPECT_TRUE(AttributeBytesIndexedList(ByteBuffer()).IsEmpty());
}

TEST(AttributeBytesIndexedList, CopiesAreIndependent)
{
    // Feature 2 holds a nested list, so the test covers owned values as well as plain numbers.
    const AttributeBytesIndexedList original =
        Indexed({IntegerEntry(1, 10), ListEntry(2, 1, Raw({IntegerEntry(3, 30)}))});
    AttributeBytesIndexedList copy = original;
    copy.SetAttributeBytes(IntegerEntry(1, 99));
    copy.DeleteAttributesBytes(AttributeBytesFeatureId(2));
    EXPECT_EQ(original.GetIntegerValue(AttributeBytesFeatureId(1)), 10);
    EXPECT_NE(original.GetCollection(AttributeBytesFeatureId(2)), nullptr);
    // The target was changed and lacks feature 2, so assignment must replace what is there, not
    // merge into it.
    copy = original;
    EXPECT_EQ(copy, original);
}

TEST(AttributeBytesIndexedList, TypedReadsGiveNeutralAnswersForAbsentOrOtherKinds)
{
    const AttributeBytesIndexedList list = Indexed({
        OptionEntry(1, 7360, false),
        IntegerEntry(2, -5),
        Entry(Feature(3), std::make_unique<AttributeBytesStringValue>("TVK-PRD-0042", true)),
        Entry(Feature(4), std::make_unique<AttributeBytesBooleanValue>(true, true)),
        Entry(Feature(5), std::make_unique<AttributeBytesDimensionValue>(Dimension(297, DU_MILLIMETRES), true)),
        Entry(Feature(6), std::make_unique<AttributeBytesRangeValue>(3, 9, true)),
        NewOptionEntry(7, "made-elsewhere"),
        Entry(Feature(8), std::make_unique<AttributeBytesOptionValue>(Feature(162), true)),
    });
    // Each feature read with each getter: only the matching kind is found.
    for (std::int32_t feature = 1; feature <= 9; ++feature) {
        SCOPED_TRACE(feature);
        const AttributeBytesFeatureId id(feature);
        // Shared by all the getters below, so each call must write it whether or not it finds a
        // value; a getter that left it alone would show the previous one's answer.
        bool found = true;
        const std::int32_t option = list.GetOptionValue(id, &found);
        // Features 7 and 8 count as found although they have no value number: one is held by name,
        // the other holds a feature id. Both therefore read as 5001, like an absent entry, and
        // only the flag tells them apart. Feature 1 is marked unspecified and is read all the
        // same.
        EXPECT_EQ(found, feature == 1 || feature == 7 || feature == 8);
        EXPECT_EQ(option, feature == 1 ? 7360 : 5001);
        const std::int32_t integer = list.GetIntegerValue(id, &found);
        EXPECT_EQ(found, feature == 2);
        EXPECT_EQ(integer, feature == 2 ? -5 : 0);
        const CXString text = list.GetStringValue(id, &found);
        EXPECT_EQ(found, feature == 3);
        EXPECT_EQ(text, feature == 3 ? CXString("TVK-PRD-0042") : CXString());
        const bool flag = list.GetBooleanValue(id, &found);
        EXPECT_EQ(found, feature == 4);
        EXPECT_EQ(flag, feature == 4);
        const Dimension length = list.GetDimensionValue(id, &found);
        EXPECT_EQ(found, feature == 5);
        EXPECT_EQ(length, feature == 5 ? Dimension(297, DU_MILLIMETRES) : Dimension());
        // Starts at 1 so that the 0 expected for other kinds proves that the getter wrote the
        // bounds.
        std::int32_t lower = 1;
        std::int32_t upper = 1;
        list.GetRangeValue(id, lower, upper, &found);
        EXPECT_EQ(found, feature == 6);
        EXPECT_EQ(lower, feature == 6 ? 3 : 0);
        EXPECT_EQ(upper, feature == 6 ? 9 : 0);
    }
    // found is optional.
    EXPECT_EQ(list.GetIntegerValue(AttributeBytesFeatureId(2)), -5);
}

TEST(AttributeBytesIndexedList, AValueHeldByNameIsNumberedByTheResolver)
{
    const AttributeBytesIndexedList list = Indexed({
        OptionEntry(1, 7360),
        NewOptionEntry(174, CXString("Bl\u00e4ulich")),
        NewOptionEntry(175, CXString("unknown here")),
        IntegerEntry(2, 3),
    });
    const struct {
        std::int32_t feature;
        bool withResolver;
        std::int32_t value;
        const char* name;
        bool found;
    } cases[] = {
        {1, false, 7360, "", true},
        {1, true, 7360, "", true},
        {174, false, 5001, "Bl\u00e4ulich", true},
        {174, true, 20174, "Bl\u00e4ulich", true},
        {175, true, 5001, "unknown here", true},
        {2, true, 5001, "", false},
        {3, true, 5001, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.feature);
        // Lives for one round of the loop, so each case starts with the hook as it was before. A
        // null resolver stands for none installed.
        ResolverScope scope(c.withResolver ? &NumberByFeature : nullptr);
        // The old text must be gone after the call, also for an entry with a plain number or no
        // entry at all.
        CXString name = "left over";
        // Starts as the opposite of the expected answer, so a call that does not set it fails the
        // case.
        bool found = !c.found;
        // For feature 175 the resolver has no number and answers 5001, yet the entry is found and
        // its name is handed out. A caller must go by the flag and the name, not by the number
        // alone.
        EXPECT_EQ(list.GetOptionValueOrNewId(AttributeBytesFeatureId(c.feature), name, &found), c.value);
        EXPECT_EQ(name, CXString(c.name));
        EXPECT_EQ(found, c.found);
    }
}

TEST(AttributeBytesIndexedList, ResolverIsRemovedOnlyByItsOwner)
{
    ResolverScope scope(&NumberByFeature);
    // A lambda without captures converts to a plain function pointer, and this one differs from
    // the installed resolver. The call must change nothing, so one owner cannot remove another's
    // resolver by mistake.
    AttributeBytesNewValueResolverHook::RemoveAttributeBytesNewValueResolver(
        [](const AttributeBytesId&, const CXString&) -> std::int32_t { return 1; });
    EXPECT_EQ(AttributeBytesNewValueResolverHook::GetAttributeBytesNewValueResolver(), &NumberByFeature);
    AttributeBytesNewValueResolverHook::RemoveAttributeBytesNewValueResolver(&NumberByFeature);
    EXPECT_EQ(AttributeBytesNewValueResolverHook::GetAttributeBytesNewValueResolver(), nullptr);
}

TEST(AttributeBytesIndexedList, CollectionsAreCopiesOfTheListMembers)
{
    AttributeBytesIndexedList list = Indexed({
        ListEntry(477, 1, Raw({ListEntry(210, 1, Raw({OptionEntry(175, 6001), OptionEntry(174, 6002)}))})),
        ListEntry(144, 0,
                  Raw({Entry(Item(0), std::make_unique<AttributeBytesOptionValue>(
                                          std::make_unique<AttributeBytesValueId>(4), true))})),
        IntegerEntry(2, 1),
    });
    // Goes down two levels, from feature 477 to 210 to the options. Each level is a list of its
    // own that the caller owns.
    const std::unique_ptr<AttributeBytesIndexedList> effective = list.GetCollection(AttributeBytesFeatureId(477));
    ASSERT_NE(effective, nullptr);
    const std::unique_ptr<AttributeBytesIndexedList> media = effective->GetCollection(AttributeBytesFeatureId(210));
    ASSERT_NE(media, nullptr);
    EXPECT_EQ(media->GetOptionValue(AttributeBytesFeatureId(175)), 6001);
    // An entry that is not a list and an entry that does not exist both give null, so the caller
    // must test the pointer before using it.
    EXPECT_EQ(list.GetCollection(AttributeBytesFeatureId(2)), nullptr);
    EXPECT_EQ(list.GetCollection(AttributeBytesFeatureId(3)), nullptr);

    // Changing a collection and setting it back, as callers that edit a list of values do.
    std::unique_ptr<AttributeBytesIndexedList> finishings = list.GetCollection(AttributeBytesFeatureId(144));
    ASSERT_NE(finishings, nullptr);
    finishings->DeleteAllAttributeBytes();
    finishings->SetAttributeBytes(AttributeBytesListOfValuesItemId(0),
                                  AttributeBytesOptionValue(std::make_unique<AttributeBytesValueId>(28), true));
    // The list still reads 4 although the copy now holds 28: edits reach the list only when the
    // collection is set back.
    EXPECT_EQ(list.GetCollection(AttributeBytesFeatureId(144))->GetOptionValue(AttributeBytesListOfValuesItemId(0)), 4);
    // A list value is made from a raw list, so the edited collection has to be converted first.
    // The kind, 0 here, is given again because the indexed copy is turned into members only.
    AttributeBytesRawList members;
    members.ImportFromIndexedList(*finishings);
    list.SetAttributeBytes(AttributeBytesFeatureId(144), AttributeBytesListValue(0, members));
    EXPECT_EQ(list.GetCollection(AttributeBytesFeatureId(144))->GetOptionValue(AttributeBytesListOfValuesItemId(0)),
              28);
}

// Makes a specified length entry in micrometres; 215900, for example, is 8.5 inches.
AttributeBytes DimensionEntry(std::int32_t feature, std::int32_t micrometres)
{
    return Entry(Feature(feature),
                 std::make_unique<AttributeBytesDimensionValue>(Dimension(micrometres, DU_MICROMETRES), true));
}

TEST(AttributeBytesIndexedList, PaperSizeValuesAreTheWidthAndHeightOfTheSizesCollection)
{
    const AttributeBytesIndexedList list = Indexed({
        ListEntry(164, 1, Raw({DimensionEntry(172, 215900), DimensionEntry(173, 279400)})),
        ListEntry(165, 1, Raw({DimensionEntry(172, 100000)})),
        DimensionEntry(166, 5),
    });
    // Both start at one inch, a value no case expects, so an output that was not written is
    // noticed.
    Dimension width(1, DU_INCHES);
    Dimension height(1, DU_INCHES);
    EXPECT_TRUE(list.GetPaperSizeValues(AttributeBytesFeatureId(164), width, height));
    EXPECT_EQ(width, Dimension(215900, DU_MICROMETRES));
    EXPECT_EQ(height, Dimension(279400, DU_MICROMETRES));
    // Half a size, no collection, no entry: not a paper size, absent parts 0.
    EXPECT_FALSE(list.GetPaperSizeValues(AttributeBytesFeatureId(165), width, height));
    // The outputs are written even when the answer is false: the width that exists is handed out
    // and the missing height is 0. Callers must check the result before they use the pair.
    EXPECT_EQ(width, Dimension(100000, DU_MICROMETRES));
    EXPECT_EQ(height, Dimension());
    EXPECT_FALSE(list.GetPaperSizeValues(AttributeBytesFeatureId(166), width, height));
    EXPECT_FALSE(list.GetPaperSizeValues(AttributeBytesFeatureId(167), width, height));
    EXPECT_EQ(width, Dimension());
}

TEST(AttributeBytesList, DumpWritesEveryEntryNestedListsIndented)
{
    std::vector<std::string> lines;
    // The sink refers to the local vector and is cleared right after the dump, before the vector
    // ends.
    TavikTrace::SetSink([&lines](const std::string& line) { lines.push_back(line); });
    Indexed({ListEntry(210, 1, Raw({OptionEntry(175, 6001, false)})), IntegerEntry(2, 1)}).Dump();
    TavikTrace::SetSink(nullptr);
    // The first line counts top-level entries only, so the nested member is not in the 2. Each
    // level of nesting adds two blanks.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "AttributeBytesIndexedList: 2 entries",
                         "  Feature 210 = List kind 1, 1 members",
                         "    Feature 175 = Option Value 6001 (unspecified)",
                         "  Feature 2 = Integer 1",
                     }));
}

}  // namespace attributebytesindexedlist_test
