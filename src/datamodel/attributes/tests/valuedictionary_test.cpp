// The per-thread value dictionary: its build, its lazily made indexes and the
// in-place rewrites of stored entries.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "datamodel/attributes/valuedictionary.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/coredllperthreadstorage.h"
#include "datamodel/datamodeldll/featureidlist.h"
#include "datamodel/tables/valuetablerow.h"
#include "tavik/expectthrow.h"

namespace valuedictionary_test {

using namespace DataModelIds;

constexpr const char* kUniqueIndex = "utilities/dictionary/dictionaryindexwithunique";

FeatureId Feature(int n)
{
    return FeatureId(static_cast<tagFeatureEnum>(n));
}

tagValueEnum ValueEnum(int n)
{
    return static_cast<tagValueEnum>(n);
}

FeatureIdList ListOf(std::vector<int> numbers)
{
    FeatureIdList list;
    for (int n : numbers) {
        list.AddFeature(static_cast<tagFeatureEnum>(n));
    }
    return list;
}

std::vector<int> Enumerators(const FeatureIdList& list)
{
    std::vector<int> numbers;
    for (std::uint32_t i = 0; i < list.GetNumberOfFeatures(); ++i) {
        numbers.push_back(list.GetFeature(i).GetFeatureEnum());
    }
    return numbers;
}

CoreDllPerThreadStorage& Block()
{
    return CoreDllPerThreadStorage::GetCoreDllPerThreadStorageObjectWorker();
}

// The calling thread's dictionary, built if needed.
ValueDictionary& ThreadsDictionary()
{
    ValueId::DoesValueIdExist(VALUE_ENUM_UNSPECIFIED);
    return *Block().GetValueDictionary();
}

struct TableSize {
    std::size_t rows = 0;
    std::size_t featureKeys = 0;  // one per feature of each row
};

TableSize SizeOfTable()
{
    TableSize size;
    for (int part = 1; part <= 35; ++part) {
        const ValueTablePart p = GetValueTablePart(part);
        size.rows += p.count;
        for (std::size_t i = 0; i < p.count; ++i) {
            size.featureKeys += p.rows[i].featureCount;
        }
    }
    return size;
}

TvkUniquePtr<ValueDictionaryEntry> NewEntry(int value, std::vector<int> features, const char* name)
{
    return TvkUniquePtr<ValueDictionaryEntry>(
        new ValueDictionaryEntry(ValueEnum(value), ListOf(features), AttributeValue::AVTE_OPTION, name));
}

TEST(ValueDictionary, AThreadsFirstValueUseBuildsItsDictionaryKeyedByEnumeratorOnly)
{
    const TableSize table = SizeOfTable();
    std::thread([&] {
        EXPECT_EQ(Block().GetValueDictionary(), nullptr);
        EXPECT_TRUE(ValueId::DoesValueIdExist(ValueEnum(7070)));
        ValueDictionary* dictionary = Block().GetValueDictionary();
        ASSERT_NE(dictionary, nullptr);
        EXPECT_EQ(dictionary->GetEnumIndex()->GetKeyCount(), table.rows);
        EXPECT_EQ(dictionary->FindNameIndex(), nullptr);
        EXPECT_EQ(dictionary->FindFeatureIndex(), nullptr);

        // Every entry took a block of this thread's entry pool, sized for it.
        FixedBlockSizeMemoryPool& pool = Block().GetPool(COREDLL_POOL_VALUEDICTIONARYENTRY);
        EXPECT_EQ(pool.GetBlockSize(), sizeof(ValueDictionaryEntry));
        EXPECT_EQ(pool.GetBlocksHandedOut(), table.rows);
        EXPECT_EQ(pool.GetOversizeRequests(), 0u);
        EXPECT_EQ(Block().GetPool(COREDLL_POOL_VALUEID).GetBlockSize(), sizeof(ValueId));

        // The first entry as the table enters it.
        const ValueDictionaryEntry& first = *dictionary->GetEnumIndex()->GetEntriesInOrder().front();
        EXPECT_EQ(first.GetValueEnum(), 5001);
        EXPECT_EQ(first.GetValueName().ToUtf8(), "unspecified");
        EXPECT_EQ(first.GetDisplayString().ToUtf8(), "unspecified");
        EXPECT_EQ(first.GetSyntax(), AttributeValue::AVTE_OPTION);
        EXPECT_EQ(Enumerators(first.GetAssociatedFeatures()), std::vector<int>{1});

        // The first look-up by name makes the name index, with one key per
        // feature of every entry; the feature index waits for its own use.
        EXPECT_TRUE(ValueId::DoesValueIdExist(Feature(1), "unspecified"));
        ASSERT_NE(dictionary->FindNameIndex(), nullptr);
        EXPECT_EQ(dictionary->FindNameIndex()->GetKeyCount(), table.featureKeys);
        EXPECT_EQ(dictionary->FindNameIndex()->FindEntry("00001unspecified"), &first);
        EXPECT_EQ(dictionary->FindFeatureIndex(), nullptr);
        EXPECT_EQ(dictionary->GetFeatureIndex()->GetKeyCount(), table.featureKeys);
        EXPECT_EQ(dictionary->GetFeatureIndex(), dictionary->FindFeatureIndex());
    }).join();
}

TEST(ValueDictionary, IndexesMadeLaterTakeEveryFeatureOfEveryEntry)
{
    std::thread([] {
        ValueDictionary& dictionary = ThreadsDictionary();
        // Features added while neither index exists, and entries of several features.
        dictionary.GetDictionary().AddEntry(NewEntry(11400, {151, 886, 87}, "tkdv-three-ways"));
        dictionary.GetDictionary().AddEntry(NewEntry(11401, {883, 151}, "tkdv-two-ways"));
        const ValueDictionaryEntry& normal = dictionary.GetEnumIndex()->GetEntryRef(ValueEnum(7070));
        ValueDictionaryEntry changed(normal);
        changed.AddAssociatedFeature(Feature(886));
        dictionary.UpdateEntryAndIndexFeature(normal, changed, Feature(886));
        ASSERT_EQ(dictionary.FindNameIndex(), nullptr);
        ASSERT_EQ(dictionary.FindFeatureIndex(), nullptr);

        ValueNameIndex* names = dictionary.GetNameIndex();
        const struct {
            const char* key;
            int value;
        } keys[] = {
            {"00151tkdv-three-ways", 11400}, {"00886tkdv-three-ways", 11400}, {"00087tkdv-three-ways", 11400},
            {"00883tkdv-two-ways", 11401},   {"00151tkdv-two-ways", 11401},   {"00151normal", 7070},
            {"00886normal", 7070},
        };
        for (const auto& k : keys) {
            ASSERT_NE(names->FindEntry(k.key), nullptr) << k.key;
            EXPECT_EQ(names->FindEntry(k.key)->GetValueEnum(), k.value) << k.key;
        }
        EXPECT_EQ(names->FindEntry("00883tkdv-three-ways"), nullptr);
        EXPECT_EQ(names->GetKeyCount(), SizeOfTable().featureKeys + 3 + 2 + 1);

        // By feature: the table's values first, in table order, then the later ones.
        std::vector<int> of886;
        for (const ValueDictionaryEntry* entry : dictionary.GetFeatureIndex()->GetEntryRefs(Feature(886).GetFeatureEnum())) {
            of886.push_back(entry->GetValueEnum());
        }
        EXPECT_EQ(of886, (std::vector<int>{7070, 9950, 9951, 9952, 9953, 9954, 11400}));
    }).join();
}

TEST(ValueDictionary, UpdateEntryRewritesTheStoredEntryAndLeavesTheKeys)
{
    ValueDictionary& dictionary = ThreadsDictionary();
    ValueNameIndex* names = dictionary.GetNameIndex();
    const std::size_t keys = names->GetKeyCount();
    const ValueDictionaryEntry& stored = dictionary.GetEnumIndex()->GetEntryRef(ValueEnum(9950));

    ValueDictionaryEntry changed(stored);
    changed.SetDisplayString("Printing");
    EXPECT_EQ(&dictionary.UpdateEntry(changed, changed), &stored);  // any copy finds the stored entry
    EXPECT_EQ(stored.GetDisplayString().ToUtf8(), "Printing");
    EXPECT_EQ(ValueId(ValueEnum(9950)).GetDisplayString().ToUtf8(), "Printing");
    EXPECT_EQ(names->FindEntry("00886print"), &stored);
    EXPECT_EQ(names->GetKeyCount(), keys);
    EXPECT_EQ(&dictionary.UpdateEntry(stored, stored), &stored);
    EXPECT_EQ(stored.GetDisplayString().ToUtf8(), "Printing");

    // An entry the dictionary does not hold cannot be rewritten.
    const ValueDictionaryEntry stranger(ValueEnum(20000), ListOf({886}), AttributeValue::AVTE_OPTION, "stranger");
    tavik::test::ExpectTavikThrow<ExceptionUnknownKeyRequest>([&] { dictionary.UpdateEntry(stranger, stranger); },
                                                              kUniqueIndex, 163,
                                                              "DictionaryIndexWithUnique::GetNonConstEntryRef");
    EXPECT_EQ(dictionary.GetEnumIndex()->FindEntry(ValueEnum(20000)), nullptr);
}

TEST(ValueDictionary, AnAddedFeatureIsIndexedOnlyWhereItsNameIsFree)
{
    ValueDictionary& dictionary = ThreadsDictionary();
    ValueNameIndex* names = dictionary.GetNameIndex();
    ValueFeatureEnumIndex* byFeature = dictionary.GetFeatureIndex();
    const ValueDictionaryEntry& normal = dictionary.GetEnumIndex()->GetEntryRef(ValueEnum(7070));

    // "normal" of 151 can join 87, which has no "normal".
    ValueDictionaryEntry joined(normal);
    joined.AddAssociatedFeature(Feature(87));
    EXPECT_EQ(&dictionary.UpdateEntryAndIndexFeature(normal, joined, Feature(87)), &normal);
    EXPECT_EQ(names->FindEntry("00087normal"), &normal);
    EXPECT_EQ(byFeature->GetEntryRefs(static_cast<tagFeatureEnum>(87)).back(), &normal);
    EXPECT_EQ(Enumerators(normal.GetAssociatedFeatures()), (std::vector<int>{151, 87}));

    // It cannot join 758, whose "normal" is another value: nothing changes.
    const std::size_t nameKeys = names->GetKeyCount();
    const std::size_t featureKeys = byFeature->GetKeyCount();
    ValueDictionaryEntry clashing(normal);
    clashing.AddAssociatedFeature(Feature(758));
    tavik::test::ExpectTavikThrow<ExceptionDuplicateDictionaryIndexEntry>(
        [&] { dictionary.UpdateEntryAndIndexFeature(normal, clashing, Feature(758)); }, kUniqueIndex, 228,
        "DictionaryIndexWithUnique::AddIndexEntry");
    EXPECT_EQ(Enumerators(normal.GetAssociatedFeatures()), (std::vector<int>{151, 87}));
    EXPECT_EQ(names->FindEntry("00758normal")->GetValueEnum(), 9712);
    EXPECT_EQ(names->GetKeyCount(), nameKeys);
    EXPECT_EQ(byFeature->GetKeyCount(), featureKeys);
}

TEST(ValueDictionary, AnEntryBelongsToAtLeastOneFeature)
{
    EXPECT_THROW(ValueDictionaryEntry(ValueEnum(11500), FeatureIdList(), AttributeValue::AVTE_OPTION, "nobodys"),
                 ExceptionInvalidArgument);
    EXPECT_THROW(NewEntry(11500, {}, "nobodys"), ExceptionInvalidArgument);
}

TEST(ValueDictionary, NameKeysAreTheFeatureNumberInAtLeastFiveDigitsThenTheName)
{
    const struct {
        int feature;
        const char* name;
        const char* key;
    } cases[] = {
        {0, "plain", "00000plain"},
        {758, "normal", "00758normal"},
        {12345, "a", "12345a"},
        {123456, "wide", "123456wide"},
        {2147483647, "", "2147483647"},
        {-3, "below", "-00003below"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ValueDictionary::MakeNameKey(static_cast<tagFeatureEnum>(c.feature), CXString(c.name)),
                  CXString(c.key))
            << c.feature;
    }
}

// The look-up by feature and name spells no key, so it must find exactly
// what a look-up of the spelt key finds: names beyond ASCII (a pair of
// surrogates included), a zero unit inside a name (hashed only up to it,
// compared in full), names that differ from a stored one only after a zero,
// a number wider than five digits whose key reads like a shorter one's.
TEST(ValueDictionary, ALookUpByFeatureAndNameFindsWhatItsKeyFinds)
{
    std::thread([] {
        ValueDictionary& dictionary = ThreadsDictionary();
        const std::u16string withZero(u"tkdv-a\0b", 8);
        const struct {
            int value;
            int feature;
            std::u16string name;
        } stored[] = {
            {11600, 151, u"Gr\u00f6\u00dfe-\u00e9t\u00e9"},
            {11601, 151, u"\U0001F5A8-printer"},
            {11602, 151, withZero},
            {11603, 100000, u"x"},  // spells "100000x"
            {11604, 886, u""},
        };
        for (const auto& row : stored) {
            dictionary.GetDictionary().AddEntry(TvkUniquePtr<ValueDictionaryEntry>(new ValueDictionaryEntry(
                ValueEnum(row.value), ListOf({row.feature}), AttributeValue::AVTE_OPTION, CXString(row.name))));
        }
        ValueNameIndex* names = dictionary.GetNameIndex();

        const struct {
            int feature;
            std::u16string name;
            int value;  // 0: not found
        } cases[] = {
            {151, u"Gr\u00f6\u00dfe-\u00e9t\u00e9", 11600},
            {151, u"Gr\u00f6\u00dfe-\u00e9t\u00e8", 0},
            {886, u"Gr\u00f6\u00dfe-\u00e9t\u00e9", 0},
            {151, u"\U0001F5A8-printer", 11601},
            {151, u"\U0001F5A8", 0},
            {151, withZero, 11602},
            {151, u"tkdv-a", 0},
            {151, std::u16string(u"tkdv-a\0c", 8), 0},
            {100000, u"x", 11603},
            {10000, u"0x", 11603},  // the same spelt key
            {886, u"", 11604},
            {151, u"normal", 7070},
            {-151, u"normal", 0},
            {15, u"1normal", 0},
        };
        for (const auto& c : cases) {
            const auto feature = static_cast<tagFeatureEnum>(c.feature);
            const CXString name(c.name);
            const ValueDictionaryEntry* spelt = names->FindEntry(ValueDictionary::MakeNameKey(feature, name));
            const ValueDictionaryEntry* found = names->FindEntry(feature, name);
            EXPECT_EQ(found, spelt) << c.feature << " " << name.ToUtf8();
            EXPECT_EQ(found != nullptr ? static_cast<int>(found->GetValueEnum()) : 0, c.value)
                << c.feature << " " << name.ToUtf8();
            EXPECT_EQ(ValueId::DoesValueIdExist(FeatureId(feature), name), c.value != 0) << c.feature;
            if (c.value != 0) {
                EXPECT_EQ(&names->GetEntryRef(feature, name), found);
                EXPECT_EQ(ValueId(FeatureId(feature), name).GetValueEnum(), c.value);
            } else {
                tavik::test::ExpectTavikThrow<ExceptionUnknownKeyRequest>(
                    [&] { names->GetEntryRef(feature, name); }, kUniqueIndex, 131,
                    "DictionaryIndexWithUnique::GetEntryRef");
            }
        }
    }).join();
}

}  // namespace valuedictionary_test
