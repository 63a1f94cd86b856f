// The value-table builder, and the value dictionary it fills.
#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "datamodel/attributes/valuedictionary.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/coredllperthreadstorage.h"
#include "datamodel/tables/valdictionary.h"
#include "datamodel/tables/valuetablerow.h"

namespace valdictionary_test {

using namespace DataModelIds;

FeatureId Feature(int n)
{
    // The cast lets a test name a feature by bare number, including numbers such as 7001 that
    // belong to the fixtures alone.
    return FeatureId(static_cast<tagFeatureEnum>(n));
}

tagValueEnum ValueEnum(int n)
{
    return static_cast<tagValueEnum>(n);
}

// Flattens the list to plain ints in list order, so one EXPECT_EQ checks content, length and order
// together. An empty list gives an empty vector.
std::vector<int> Enumerators(const FeatureIdList& list)
{
    std::vector<int> numbers;
    for (std::uint32_t i = 0; i < list.GetNumberOfFeatures(); ++i) {
        numbers.push_back(list.GetFeature(i).GetFeatureEnum());
    }
    return numbers;
}

// Keeps the order of the entries, which the callers compare against table order. Pointers are
// dereferenced unchecked, so the input must hold no nulls.
std::vector<int> ValuesOf(const std::vector<const ValueDictionaryEntry*>& entries)
{
    std::vector<int> numbers;
    for (const ValueDictionaryEntry* entry : entries) {
        numbers.push_back(entry->GetValueEnum());
    }
    return numbers;
}

// The block belongs to the calling thread, so a worker thread that calls this sees its own
// dictionary pointer and not the main thread's.
CoreDllPerThreadStorage& Block()
{
    return CoreDllPerThreadStorage::GetCoreDllPerThreadStorageObjectWorker();
}

// The row's keyword is expected twice, as value name and as display string. Features are compared
// in row order, so an entry that sorted them would fail.
void ExpectEntryHoldsRow(const ValueDictionaryEntry& entry, const ValueTableRow& row)
{
    SCOPED_TRACE(std::to_string(row.value) + " " + row.keyword);
    EXPECT_EQ(entry.GetValueEnum(), row.value);
    EXPECT_EQ(entry.GetValueName().ToUtf8(), row.keyword);
    EXPECT_EQ(entry.GetDisplayString().ToUtf8(), row.keyword);
    EXPECT_EQ(entry.GetSyntax(), row.syntax);
    EXPECT_EQ(Enumerators(entry.GetAssociatedFeatures()),
              std::vector<int>(row.features, row.features + row.featureCount));
}

// Swaps the row source for one scope. Give the object a name: an unnamed temporary would restore
// the old source at the end of its own statement, before any dictionary is built.
class RowSourceOverride {
public:
    // SetRowSourceForTesting returns the source it replaces. Keeping that, not a fixed default,
    // lets nested overrides unwind correctly.
    explicit RowSourceOverride(ValDictionary::RowSource source) : m_old(ValDictionary::SetRowSourceForTesting(source))
    {
    }
    ~RowSourceOverride() { ValDictionary::SetRowSourceForTesting(m_old); }

private:
    ValDictionary::RowSource m_old;
};

// Features nobody defines, a row of several features, a keyword with capitals.
const std::int32_t kFeature7001[] = {7001};
// Deliberately not ascending, so a comparison with the entry's feature list also proves that the
// order survived.
const std::int32_t kShared[] = {7002, 7003, 7001};
const ValueTableRow kFixtureRows[] = {
    {5001, "unspecified", 2, kFeature7001, 1},
    {9001, "Fixture Value", 2, kFeature7001, 1},
    {9002, "shared", 5, kShared, std::size(kShared)},
};

// Parts count from 1. The others are empty: a null pointer paired with a count of 0, so the count
// must be honoured before the rows are touched.
ValueTablePart FixtureSource(int part)
{
    return part == 1 ? ValueTablePart{kFixtureRows, std::size(kFixtureRows)} : ValueTablePart{nullptr, 0};
}

// Written by RecordingSource, which receives nothing but the part number and so needs a variable
// at this level. It keeps its contents between builds; clear it before recording.
std::vector<int> g_partsAsked;

ValueTablePart RecordingSource(int part)
{
    g_partsAsked.push_back(part);
    return {nullptr, 0};
}

ValueTablePart FirstPartOnly(int part)
{
    return part == 1 ? GetValueTablePart(1) : ValueTablePart{nullptr, 0};
}

// Builds fail in part 3, after two parts have gone in.
const ValueTableRow kRepeatedEnumerator[] = {{7070, "again", 2, kFeature7001, 1}};
const ValueTableRow kNoFeatures[] = {{9100, "nobodys", 2, nullptr, 0}};
// Must point to at least one row before a build reaches part 3, because FailingInPart3 always
// claims a count of 1.
const ValueTableRow* g_failingRows = nullptr;

ValueTablePart FailingInPart3(int part)
{
    return part == 3 ? ValueTablePart{g_failingRows, 1} : GetValueTablePart(part);
}

// Two rows of one feature with one keyword: unnoticed while the builder runs.
const ValueTableRow kSameKeyTwice[] = {
    {9201, "twice", 2, kFeature7001, 1},
    {9202, "twice", 2, kFeature7001, 1},
};

// The enumerators 9201 and 9202 differ, so the enumerator index accepts both rows; what collides
// is the key made of feature and keyword, "07001twice" for each.
ValueTablePart SameKeyTwiceSource(int part)
{
    return part == 1 ? ValueTablePart{kSameKeyTwice, std::size(kSameKeyTwice)} : ValueTablePart{nullptr, 0};
}

TEST(ValDictionary, ABuilderPartEntersEachRowAsItStands)
{
    RowSourceOverride fixture(&FixtureSource);
    Dictionary<ValueDictionaryEntry> dictionary;
    // The dictionary takes ownership of the index; the raw pointer kept here is for lookups while
    // the dictionary lives.
    ValueEnumIndex* values = dictionary.AddIndex(std::make_unique<ValueEnumIndex>());
    {
        ValDictionary builder(&dictionary);
        builder.AddEntriesPart01();
        builder.AddEntriesPart02();  // empty in the fixture
    }
    // Fatal on mismatch, because the loop below indexes the entries by row number and would run
    // past the end if some were absent.
    ASSERT_EQ(values->GetKeyCount(), std::size(kFixtureRows));
    for (std::size_t i = 0; i < std::size(kFixtureRows); ++i) {
        ExpectEntryHoldsRow(*values->GetEntriesInOrder()[i], kFixtureRows[i]);
        // Compares addresses: lookup by enumerator must give the very entry that was stored, not
        // an equal one.
        EXPECT_EQ(&values->GetEntryRef(static_cast<tagValueEnum>(kFixtureRows[i].value)),
                  values->GetEntriesInOrder()[i]);
    }
}

TEST(ValDictionary, TheDictionaryRunsTheThirtyFivePartsInOrder)
{
    RowSourceOverride recording(&RecordingSource);
    g_partsAsked.clear();
    // Construction alone asks for the parts, so the override and the clearing above have to come
    // first.
    ValueDictionary dictionary;
    std::vector<int> expected;
    for (int part = 1; part <= 35; ++part) {
        expected.push_back(part);
    }
    EXPECT_EQ(g_partsAsked, expected);
    EXPECT_EQ(dictionary.GetEnumIndex()->GetKeyCount(), 0u);
}

TEST(ValDictionary, AfterTheFirstPartAloneASplitRunHasItsFirstValueOnly)
{
    RowSourceOverride firstOnly(&FirstPartOnly);
    ValueDictionary dictionary;
    EXPECT_EQ(dictionary.GetEnumIndex()->GetKeyCount(), 92u);
    EXPECT_EQ(ValuesOf(dictionary.GetFeatureIndex()->GetEntryRefs(static_cast<tagFeatureEnum>(337))),
              std::vector<int>{8220});
    // colorant-name enters 11152, 11151 and 11150 before 11093: search by
    // enumerator does not care.
    EXPECT_EQ(ValuesOf(dictionary.GetFeatureIndex()->GetEntryRefs(static_cast<tagFeatureEnum>(1083))),
              (std::vector<int>{11152, 11151, 11150, 11093, 11094, 11095, 11096, 11097, 11098, 11099, 11100, 11223}));
    EXPECT_EQ(dictionary.GetEnumIndex()->GetEntryRef(static_cast<tagValueEnum>(11223)).GetValueName().ToUtf8(),
              "white");
}

TEST(ValDictionary, EveryRowRoundTripsByEnumeratorAndByItsKeyUnderEachOfItsFeatures)
{
    // Called for its side effect: it makes this thread's dictionary if there is none yet. Without
    // it the pointer dereferenced on the next line could be null.
    ValueId::DoesValueIdExist(VALUE_ENUM_UNSPECIFIED);
    ValueDictionary& dictionary = *Block().GetValueDictionary();
    ValueNameIndex* names = dictionary.GetNameIndex();
    ValueFeatureEnumIndex* byFeature = dictionary.GetFeatureIndex();

    std::size_t rows = 0;
    std::size_t keys = 0;
    std::map<int, std::vector<int>> tableOrder;  // feature -> its values in entry order
    for (int part = 1; part <= 35; ++part) {
        const ValueTablePart p = GetValueTablePart(part);
        // The row counter is not reset between parts, so it doubles as the row's position in the
        // whole dictionary's entry order.
        for (std::size_t i = 0; i < p.count; ++i, ++rows) {
            const ValueTableRow& row = p.rows[i];
            const auto value = static_cast<tagValueEnum>(row.value);
            const ValueDictionaryEntry& entry = dictionary.GetEnumIndex()->GetEntryRef(value);
            ExpectEntryHoldsRow(entry, row);
            EXPECT_EQ(dictionary.GetEnumIndex()->GetEntriesInOrder()[rows], &entry);
            for (std::size_t k = 0; k < row.featureCount; ++k, ++keys) {
                char digits[16];
                // The key is the feature number padded with zeros to at least five digits, then
                // the keyword: feature 151 with "normal" gives "00151normal". Sixteen bytes hold
                // any 32-bit int with its sign and terminator.
                std::snprintf(digits, sizeof digits, "%.5d", static_cast<int>(row.features[k]));
                const std::string key = std::string(digits) + row.keyword;
                // A row with several features has one key for each, and all of them must lead to
                // the same entry.
                EXPECT_EQ(names->FindEntry(CXString(key.c_str())), &entry) << key;
                const FeatureId feature(static_cast<tagFeatureEnum>(row.features[k]));
                EXPECT_EQ(ValueId(feature, row.keyword).GetValueEnum(), row.value) << key;
                tableOrder[row.features[k]].push_back(row.value);
            }

            const ValueId id(value);
            EXPECT_EQ(id.IsAssociatedWithAnyFeature(), row.value == 5001) << row.value;
            EXPECT_FALSE(id.IsDynamicallyGeneratedAttributeId()) << row.value;
        }
    }
    // A floor on the table's size. The equalities below would also hold for an empty table, with 0
    // on both sides.
    EXPECT_GE(rows, 1366u);
    EXPECT_EQ(dictionary.GetEnumIndex()->GetKeyCount(), rows);
    // Both indexes count pairs of row and feature, not rows: a row with three features adds three
    // keys.
    EXPECT_EQ(names->GetKeyCount(), keys);
    EXPECT_EQ(byFeature->GetKeyCount(), keys);

    // Each feature's values come back in table order.
    for (const auto& [feature, values] : tableOrder) {
        EXPECT_EQ(ValuesOf(byFeature->GetEntryRefs(static_cast<tagFeatureEnum>(feature))), values) << feature;
    }
}

TEST(ValDictionary, AFailedBuildLeavesNothingAndTheNextRequestBuildsAfresh)
{
    const struct {
        const char* what;
        const ValueTableRow* rows;
        // Selects the expected exception, since EXPECT_THROW needs its type fixed at compile time.
        bool duplicate;
    } cases[] = {
        {"an enumerator entered twice", kRepeatedEnumerator, true},
        {"a row without features", kNoFeatures, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new thread starts with no dictionary, so the first request really builds. On a thread
        // that already had one, nothing would throw. Joining inside the loop keeps the captured
        // references valid and stops the two cases from sharing g_failingRows at once.
        std::thread([&] {
            {
                g_failingRows = c.rows;
                // Lives only in the inner block, so the regular rows are back before the second
                // request.
                RowSourceOverride failing(&FailingInPart3);
                if (c.duplicate) {
                    EXPECT_THROW(ValueId::DoesValueIdExist(VALUE_ENUM_UNSPECIFIED),
                                 ExceptionDuplicateDictionaryIndexEntry);
                } else {
                    EXPECT_THROW(ValueId::DoesValueIdExist(VALUE_ENUM_UNSPECIFIED), ExceptionInvalidArgument);
                }
                // Two parts had been entered when the build failed, yet no partly filled
                // dictionary may stay in the block.
                EXPECT_EQ(Block().GetValueDictionary(), nullptr);
            }
            // The table again: a whole dictionary this time.
            EXPECT_TRUE(ValueId::DoesValueIdExist(Feature(151), "normal"));
            ASSERT_NE(Block().GetValueDictionary(), nullptr);
            // The failing rows gave 7070 the keyword "again"; reading "normal" shows that nothing
            // of them survived.
            EXPECT_EQ(ValueId(ValueEnum(7070)).GetValueName().ToUtf8(), "normal");
        }).join();
    }
}

TEST(ValDictionary, AKeyTwiceUnderOneFeatureIsRefusedWhenTheNameIndexIsMade)
{
    RowSourceOverride sameKey(&SameKeyTwiceSource);
    ValueDictionary dictionary;
    EXPECT_EQ(dictionary.GetEnumIndex()->GetKeyCount(), 2u);
    // Construction succeeded with both rows because the name index is made on this first request,
    // and only then do the equal keys meet.
    EXPECT_THROW(dictionary.GetNameIndex(), ExceptionDuplicateDictionaryIndexEntry);
    // The dictionary stays usable by enumerator and keeps no half-made index.
    EXPECT_EQ(dictionary.FindNameIndex(), nullptr);
    EXPECT_EQ(dictionary.GetEnumIndex()->GetEntryRef(static_cast<tagValueEnum>(9202)).GetValueName().ToUtf8(),
              "twice");
    // The feature index allows several values under one feature, so both rows are found there.
    EXPECT_EQ(dictionary.GetFeatureIndex()->GetEntryRefs(static_cast<tagFeatureEnum>(7001)).size(), 2u);
}

}  // namespace valdictionary_test
