#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "toolbelt/criticalresource.h"
#include "toolbelt/exceptions.h"
#include "toolbelt/trace.h"
#include "utilities/dictionary/cxstringhashtraits.h"
#include "utilities/dictionary/dictionary.h"
#include "utilities/dictionary/dictionaryindexwithduplicate.h"
#include "utilities/dictionary/dictionaryindexwithunique.h"
#include "utilities/dictionary/integerhashtraits.h"

namespace dictionary_test {

enum tagShapeEnum { SHAPE_ROUND = 1, SHAPE_SQUARE = 2, SHAPE_STAR = 3 };

// Counts live objects, so tests see that the dictionary frees what it owns.
struct TestEntry {
    TestEntry(int n, CXString nm, CXString al, tagShapeEnum sh, CXString nt = CXString())
        : number(n), name(std::move(nm)), alias(std::move(al)), shape(sh), note(std::move(nt))
    {
        ++s_live;
    }
    TestEntry(const TestEntry& other)
        : number(other.number), name(other.name), alias(other.alias), shape(other.shape), note(other.note)
    {
        ++s_live;
    }
    TestEntry& operator=(const TestEntry&) = default;
    ~TestEntry() { --s_live; }
    bool operator==(const TestEntry&) const = default;

    int number;
    CXString name;
    CXString alias;  // a second name key when not empty
    tagShapeEnum shape;
    CXString note;  // no key

    static inline int s_live = 0;
};

class NumberIndex final : public DictionaryIndexWithUnique<int, TestEntry, IntegerHashTraits<int>> {
public:
    int GetKey(const TestEntry& entry, unsigned, bool&) const override { return entry.number; }
    CXString GetKeyAsString(const int& key) const override { return TavikUtilities::formatString("%ld", key); }
};

class NameIndex final : public DictionaryIndexWithUnique<CXString, TestEntry, CXStringHashTraits> {
public:
    CXString GetKey(const TestEntry& entry, unsigned keyNumber, bool& moreKeys) const override
    {
        if (keyNumber == 0) {
            moreKeys = !entry.alias.IsEmpty();
            return entry.name;
        }
        return entry.alias;
    }
    CXString GetKeyAsString(const CXString& key) const override { return key; }
};

class ShapeIndex final
    : public DictionaryIndexWithDuplicate<tagShapeEnum, TestEntry, IntegerHashTraits<tagShapeEnum>> {
public:
    tagShapeEnum GetKey(const TestEntry& entry, unsigned, bool&) const override { return entry.shape; }
    CXString GetKeyAsString(const tagShapeEnum& key) const override
    {
        return TavikUtilities::formatString("%ld", static_cast<int>(key));
    }
};

class TraceCapture {
public:
    TraceCapture()
    {
        TavikTrace::SetSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~TraceCapture() { TavikTrace::SetSink(nullptr); }
    std::vector<std::string> lines;
};

std::string Describe(const TestEntry* entry)
{
    if (entry == nullptr) {
        return "-";
    }
    return std::to_string(reinterpret_cast<std::uintptr_t>(entry)) + " " + std::to_string(entry->number) + " " +
           entry->name.ToUtf8() + "/" + entry->alias.ToUtf8() + " " + std::to_string(entry->shape) + " " +
           entry->note.ToUtf8();
}

// Expects f to throw E with an empty message from the given place, announced
// by the trace line.
template <class E>
void ExpectThrow(const std::function<void()>& f, const char* sourceFile, int line, const char* method)
{
    TraceCapture trace;
    try {
        f();
        ADD_FAILURE() << "no exception";
        return;
    } catch (const E& e) {
        EXPECT_EQ(e.GetMessage(), CXString());
        EXPECT_EQ(e.GetSourceFile(), CXString(sourceFile));
        EXPECT_EQ(e.GetLine(), line);
        EXPECT_EQ(e.GetMethod(), CXString(method));
    }
    const std::string announced = std::string("*Throwing* ") + E::StaticClassName() + ": ";
    ASSERT_FALSE(trace.lines.empty());
    EXPECT_EQ(trace.lines[0].rfind(announced, 0), 0u) << trace.lines[0];
}

constexpr const char* kUnique = "utilities/dictionary/dictionaryindexwithunique";
constexpr const char* kDuplicate = "utilities/dictionary/dictionaryindexwithduplicate";

// Entries 1 "one"/"uno" round, 2 "two" round, 3 "three"/"tres" square.
class DictionaryTest : public ::testing::Test {
protected:
    DictionaryTest()
    {
        numbers = dictionary.AddIndex(TvkUniquePtr<NumberIndex>(new NumberIndex));
        names = dictionary.AddIndex(TvkUniquePtr<NameIndex>(new NameIndex));
        shapes = dictionary.AddIndex(TvkUniquePtr<ShapeIndex>(new ShapeIndex));
        one = Add(TestEntry(1, "one", "uno", SHAPE_ROUND));
        two = Add(TestEntry(2, "two", "", SHAPE_ROUND));
        three = Add(TestEntry(3, "three", "tres", SHAPE_SQUARE));
    }

    TestEntry* Add(const TestEntry& entry) { return dictionary.AddEntry(TvkUniquePtr<TestEntry>(new TestEntry(entry))); }

    // Everything a lookup can see, for comparing before and after.
    std::vector<std::string> Snapshot() const
    {
        std::vector<std::string> seen = {std::to_string(numbers->GetKeyCount()), std::to_string(names->GetKeyCount()),
                                         std::to_string(shapes->GetKeyCount()), std::to_string(TestEntry::s_live)};
        for (int n = 0; n <= 6; ++n) {
            seen.push_back(Describe(numbers->FindEntry(n)));
        }
        for (const char* name : {"one", "uno", "two", "three", "tres", "four", "cuatro", "five"}) {
            seen.push_back(Describe(names->FindEntry(name)));
        }
        for (tagShapeEnum shape : {SHAPE_ROUND, SHAPE_SQUARE, SHAPE_STAR}) {
            if (shapes->ContainsKey(shape)) {
                for (const TestEntry* entry : shapes->GetEntryRefs(shape)) {
                    seen.push_back(Describe(entry));
                }
            }
            seen.push_back("|");
        }
        return seen;
    }

    Dictionary<TestEntry> dictionary;
    NumberIndex* numbers = nullptr;
    NameIndex* names = nullptr;
    ShapeIndex* shapes = nullptr;
    TestEntry* one = nullptr;
    TestEntry* two = nullptr;
    TestEntry* three = nullptr;
};

TEST_F(DictionaryTest, EveryKeyOfAnEntryFindsTheStoredObject)
{
    EXPECT_EQ(&numbers->GetEntryRef(1), one);
    EXPECT_EQ(&names->GetEntryRef("one"), one);
    EXPECT_EQ(&names->GetNonConstEntryRef("uno"), one);
    EXPECT_EQ(&names->GetEntryRef("two"), two);
    EXPECT_EQ(&names->GetEntryRef("tres"), three);
    EXPECT_EQ(shapes->GetNonConstEntryRefs(SHAPE_ROUND), (std::vector<TestEntry*>{one, two}));
    EXPECT_EQ(shapes->GetEntryRefs(SHAPE_SQUARE), (std::vector<const TestEntry*>{three}));
    // The primary index holds key 0 only.
    EXPECT_EQ(numbers->GetKeyCount(), 3u);
    EXPECT_EQ(names->GetKeyCount(), 5u);
    EXPECT_EQ(shapes->GetKeyCount(), 3u);
    EXPECT_EQ(names->FindEntry("One"), nullptr);  // keys are case-sensitive
}

TEST_F(DictionaryTest, EntryKeyLookupsFollowTheGivenEntrysKeys)
{
    const TestEntry copy = *one;
    EXPECT_EQ(numbers->GetStoredEntryRef(copy), one);
    EXPECT_EQ(shapes->GetStoredEntryRef(*two), one);  // the first under that key

    bool moreKeys = false;
    EXPECT_EQ(names->GetEntryRefsForEntryKey(copy, 0, moreKeys), (std::vector<const TestEntry*>{one}));
    EXPECT_TRUE(moreKeys);
    EXPECT_EQ(names->GetNonConstEntryRefsForEntryKey(copy, 1, moreKeys), (std::vector<TestEntry*>{one}));
    EXPECT_FALSE(moreKeys);
    EXPECT_EQ(shapes->GetNonConstEntryRefsForEntryKey(copy, 0, moreKeys), (std::vector<TestEntry*>{one, two}));
    EXPECT_FALSE(moreKeys);
}

TEST(Dictionary, AnIndexAddedLaterTakesEveryKeyOfTheEntriesPresent)
{
    Dictionary<TestEntry> dictionary;
    NumberIndex* numbers = dictionary.AddIndex(TvkUniquePtr<NumberIndex>(new NumberIndex));
    dictionary.AddEntry(TvkUniquePtr<TestEntry>(new TestEntry(1, "one", "uno", SHAPE_ROUND)));
    dictionary.AddEntry(TvkUniquePtr<TestEntry>(new TestEntry(2, "two", "", SHAPE_ROUND)));
    dictionary.AddEntry(TvkUniquePtr<TestEntry>(new TestEntry(3, "three", "", SHAPE_SQUARE)));

    NameIndex* names = dictionary.AddIndex(TvkUniquePtr<NameIndex>(new NameIndex));
    ShapeIndex* shapes = dictionary.AddIndex(TvkUniquePtr<ShapeIndex>(new ShapeIndex));

    EXPECT_EQ(names->GetKeyCount(), 4u);
    EXPECT_EQ(&names->GetEntryRef("one"), &numbers->GetEntryRef(1));
    EXPECT_EQ(&names->GetEntryRef("uno"), &numbers->GetEntryRef(1));
    EXPECT_EQ(&names->GetEntryRef("two"), &numbers->GetEntryRef(2));
    EXPECT_EQ(&names->GetEntryRef("three"), &numbers->GetEntryRef(3));
    EXPECT_EQ(shapes->GetKeyCount(), 3u);
    EXPECT_EQ(shapes->GetEntryRefs(SHAPE_ROUND).size(), 2u);

    // Later entries reach every index.
    TestEntry* four = dictionary.AddEntry(TvkUniquePtr<TestEntry>(new TestEntry(4, "four", "", SHAPE_STAR)));
    EXPECT_EQ(&names->GetEntryRef("four"), four);
    EXPECT_EQ(shapes->GetEntryRefs(SHAPE_STAR), (std::vector<const TestEntry*>{four}));
}

TEST(Dictionary, AnIndexThatCannotTakeThePresentEntriesIsFreed)
{
    const int live = TestEntry::s_live;
    {
        Dictionary<TestEntry> dictionary;
        NumberIndex* numbers = dictionary.AddIndex(TvkUniquePtr<NumberIndex>(new NumberIndex));
        dictionary.AddEntry(TvkUniquePtr<TestEntry>(new TestEntry(1, "same", "", SHAPE_ROUND)));
        dictionary.AddEntry(TvkUniquePtr<TestEntry>(new TestEntry(2, "same", "", SHAPE_ROUND)));
        ExpectThrow<ExceptionDuplicateDictionaryIndexEntry>(
            [&] { dictionary.AddIndex(TvkUniquePtr<NameIndex>(new NameIndex)); }, kUnique, 228,
            "DictionaryIndexWithUnique::AddIndexEntry");
        // Still usable without the refused index.
        dictionary.AddEntry(TvkUniquePtr<TestEntry>(new TestEntry(3, "same", "", SHAPE_ROUND)));
        EXPECT_EQ(numbers->GetKeyCount(), 3u);
    }
    EXPECT_EQ(TestEntry::s_live, live);
}

// Number keys are also found by position; the places between and past the
// keys added, and keys too large for a position, read as absent until a key
// is added there.
TEST(Dictionary, NumberKeysAroundTheLargestAddedAreFoundOnlyOnceAdded)
{
    Dictionary<TestEntry> dictionary;
    NumberIndex* numbers = dictionary.AddIndex(TvkUniquePtr<NumberIndex>(new NumberIndex));
    const int added[] = {6430, 5, 6431, 700, 16383, 16384, 40000, -3};
    for (const int number : added) {
        dictionary.AddEntry(TvkUniquePtr<TestEntry>(new TestEntry(number, CXString(std::to_string(number).c_str()), "",
                                                                  SHAPE_ROUND)));
    }
    for (const int number : added) {
        ASSERT_NE(numbers->FindEntry(number), nullptr) << number;
        EXPECT_EQ(numbers->FindEntry(number)->number, number);
    }
    for (const int absent : {0, 4, 6, 6429, 6432, 8191, 8192, 8193, 16382, 16385, 39999, -1}) {
        EXPECT_EQ(numbers->FindEntry(absent), nullptr) << absent;
    }
    // A key added in the room past the largest is found; its neighbours stay absent.
    dictionary.AddEntry(TvkUniquePtr<TestEntry>(new TestEntry(8000, "8000", "", SHAPE_ROUND)));
    ASSERT_NE(numbers->FindEntry(8000), nullptr);
    EXPECT_EQ(numbers->FindEntry(8000)->number, 8000);
    EXPECT_EQ(numbers->FindEntry(7999), nullptr);
    EXPECT_EQ(numbers->FindEntry(8001), nullptr);
}

// Number keys far from zero, added rising, falling and from both ends
// inwards, each between two absent neighbours: every order finds each key
// added and none of the others.
TEST(Dictionary, NumberKeysFarFromZeroAreFoundInAnyOrderOfAddition)
{
    std::vector<int> keys;
    for (int number = 6001; number < 6600; number += 3) {
        keys.push_back(number);
    }
    keys.push_back(65);
    keys.push_back(16381);
    std::vector<int> rising = keys;
    std::sort(rising.begin(), rising.end());
    std::vector<int> falling(rising.rbegin(), rising.rend());
    std::vector<int> inwards;
    for (std::size_t low = 0, high = rising.size() - 1; low <= high && high < rising.size(); ++low, --high) {
        inwards.push_back(rising[high]);
        if (low != high) {
            inwards.push_back(rising[low]);
        }
    }
    for (const std::vector<int>* order : {&rising, &falling, &inwards}) {
        Dictionary<TestEntry> dictionary;
        NumberIndex* numbers = dictionary.AddIndex(TvkUniquePtr<NumberIndex>(new NumberIndex));
        for (const int number : *order) {
            dictionary.AddEntry(TvkUniquePtr<TestEntry>(
                new TestEntry(number, CXString(std::to_string(number).c_str()), "", SHAPE_ROUND)));
        }
        for (const int number : keys) {
            ASSERT_NE(numbers->FindEntry(number), nullptr) << number;
            EXPECT_EQ(numbers->FindEntry(number)->number, number);
            EXPECT_EQ(numbers->FindEntry(number - 1), nullptr) << number - 1;
            EXPECT_EQ(numbers->FindEntry(number + 1), nullptr) << number + 1;
        }
        for (const int absent : {0, 1, 63, 64, 5999, 6000, 6600, 16383, 16384, -1}) {
            EXPECT_EQ(numbers->FindEntry(absent), nullptr) << absent;
        }
    }
}

TEST_F(DictionaryTest, AbsentKeysThrowUnknownKeyRequestAndChangeNothing)
{
    const TestEntry absent(9, "nine", "", SHAPE_STAR);
    const TestEntry unequalRound(9, "nine", "", SHAPE_ROUND);
    const TestEntry unindexedAlias(1, "one", "eins", SHAPE_ROUND);
    struct Case {
        const char* what;
        std::function<void()> call;
        const char* sourceFile;
        int line;
        const char* method;
    };
    const Case cases[] = {
        {"GetEntryRef", [&] { names->GetEntryRef("nine"); }, kUnique, 131, "DictionaryIndexWithUnique::GetEntryRef"},
        {"GetNonConstEntryRef", [&] { numbers->GetNonConstEntryRef(9); }, kUnique, 163,
         "DictionaryIndexWithUnique::GetNonConstEntryRef"},
        {"GetStoredEntryRef", [&] { numbers->GetStoredEntryRef(absent); }, kUnique, 163,
         "DictionaryIndexWithUnique::GetNonConstEntryRef"},
        {"GetEntryRefs", [&] { shapes->GetEntryRefs(SHAPE_STAR); }, kDuplicate, 418,
         "DictionaryIndexWithDuplicate::GetNonConstEntryRefs"},
        {"GetNonConstEntryRefs", [&] { shapes->GetNonConstEntryRefs(SHAPE_STAR); }, kDuplicate, 418,
         "DictionaryIndexWithDuplicate::GetNonConstEntryRefs"},
        {"RemoveIndexEntries unique", [&] { numbers->RemoveIndexEntries(absent); }, kUnique, 325,
         "DictionaryIndexWithUnique::RemoveIndexEntries"},
        {"RemoveIndexEntries duplicate, no equal entry", [&] { shapes->RemoveIndexEntries(unequalRound); },
         kDuplicate, 297, "DictionaryIndexWithDuplicate::RemoveIndexEntries"},
        {"ReplaceEntry of an absent entry", [&] { dictionary.ReplaceEntry(absent, unequalRound); }, kUnique, 163,
         "DictionaryIndexWithUnique::GetNonConstEntryRef"},
        {"ReplaceEntry of an absent entry whose replacement clashes", [&] { dictionary.ReplaceEntry(absent, *two); },
         kUnique, 163, "DictionaryIndexWithUnique::GetNonConstEntryRef"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> before = Snapshot();
        ExpectThrow<ExceptionUnknownKeyRequest>(c.call, c.sourceFile, c.line, c.method);
        EXPECT_EQ(Snapshot(), before);
    }

    // A failed removal keeps the keys it had removed before.
    ExpectThrow<ExceptionUnknownKeyRequest>([&] { names->RemoveIndexEntries(unindexedAlias); }, kUnique, 325,
                                            "DictionaryIndexWithUnique::RemoveIndexEntries");
    EXPECT_EQ(names->FindEntry("one"), nullptr);
    EXPECT_EQ(names->FindEntry("uno"), one);
}

TEST_F(DictionaryTest, AClashingEntryIsRefusedFreedAndLeavesTheDictionaryAsItWas)
{
    const struct {
        const char* what;
        TestEntry entry;
    } cases[] = {
        {"number taken", TestEntry(2, "deux", "", SHAPE_STAR)},
        {"name taken", TestEntry(4, "two", "", SHAPE_STAR)},
        {"name is another entry's alias", TestEntry(4, "uno", "", SHAPE_STAR)},
        {"alias is another entry's name", TestEntry(4, "four", "three", SHAPE_STAR)},
        {"alias repeats its own name", TestEntry(4, "four", "four", SHAPE_STAR)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> before = Snapshot();  // includes the live count
        ExpectThrow<ExceptionDuplicateDictionaryIndexEntry>([&] { Add(c.entry); }, kUnique, 228,
                                                            "DictionaryIndexWithUnique::AddIndexEntry");
        EXPECT_EQ(Snapshot(), before);
    }
    // No key of a refused entry lingers.
    TestEntry* four = Add(TestEntry(4, "four", "cuatro", SHAPE_STAR));
    EXPECT_EQ(names->FindEntry("cuatro"), four);
    EXPECT_EQ(shapes->GetEntryRefs(SHAPE_STAR), (std::vector<const TestEntry*>{four}));
}

TEST_F(DictionaryTest, ReplaceEntryRewritesTheStoredObjectUnderItsNewKeys)
{
    const struct {
        const char* what;
        TestEntry replacement;
        std::vector<const char*> goneNames;
    } cases[] = {
        {"every key moves", TestEntry(5, "five", "", SHAPE_SQUARE, "moved"), {"one", "uno"}},
        {"own keys swapped", TestEntry(1, "uno", "one", SHAPE_ROUND, "swapped"), {}},
        {"alias dropped", TestEntry(1, "one", "", SHAPE_ROUND), {"uno"}},
        {"alias becomes the name", TestEntry(1, "uno", "", SHAPE_STAR), {"one"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Dictionary<TestEntry>& d = dictionary;
        const TestEntry original = *one;
        const int live = TestEntry::s_live;
        {
            // Concrete dictionaries call in holding the lock themselves.
            OwnedCriticalResource held(d.GetLock());
            EXPECT_EQ(d.ReplaceEntry(original, c.replacement), one);
        }
        EXPECT_EQ(*one, c.replacement);
        EXPECT_EQ(TestEntry::s_live, live);
        EXPECT_EQ(numbers->FindEntry(c.replacement.number), one);
        EXPECT_EQ(names->FindEntry(c.replacement.name), one);
        if (!c.replacement.alias.IsEmpty()) {
            EXPECT_EQ(names->FindEntry(c.replacement.alias), one);
        }
        for (const char* gone : c.goneNames) {
            EXPECT_EQ(names->FindEntry(gone), nullptr) << gone;
        }
        if (c.replacement.number != 1) {
            EXPECT_EQ(numbers->FindEntry(1), nullptr);
        }
        // It re-enters the shape index after the entries already there.
        EXPECT_EQ(shapes->GetEntryRefs(c.replacement.shape).back(), one);
        EXPECT_EQ(numbers->GetKeyCount(), 3u);
        EXPECT_EQ(shapes->GetKeyCount(), 3u);

        d.ReplaceEntry(*one, original);  // back for the next case
        EXPECT_EQ(names->GetKeyCount(), 5u);
    }
    EXPECT_EQ(shapes->GetNonConstEntryRefs(SHAPE_ROUND), (std::vector<TestEntry*>{two, one}));
    EXPECT_EQ(&names->GetEntryRef("tres"), three);
}

TEST_F(DictionaryTest, AClashingReplacementLeavesTheEntryUnderItsOldKeys)
{
    const struct {
        const char* what;
        TestEntry replacement;
    } cases[] = {
        {"number of another entry", TestEntry(2, "one", "uno", SHAPE_ROUND)},
        {"name of another entry", TestEntry(1, "two", "", SHAPE_ROUND)},
        {"alias is another entry's alias", TestEntry(1, "one", "tres", SHAPE_ROUND)},
        {"alias repeats its own name", TestEntry(1, "one", "one", SHAPE_ROUND)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> before = Snapshot();
        ExpectThrow<ExceptionDuplicateDictionaryIndexEntry>([&] { dictionary.ReplaceEntry(*one, c.replacement); },
                                                            kUnique, 228, "DictionaryIndexWithUnique::AddIndexEntry");
        EXPECT_EQ(Snapshot(), before);
        EXPECT_EQ(&names->GetEntryRef("uno"), one);
    }
}

TEST_F(DictionaryTest, ReplaceEntryTakesOutTheKeysTheStoredEntryHolds)
{
    // Old copies whose further keys no longer match the stored entry: only
    // key 0 finds the entry, and its own keys are the ones taken out.
    const struct {
        const char* what;
        TestEntry staleCopy;
    } cases[] = {
        {"copy without the alias", TestEntry(1, "one", "", SHAPE_ROUND)},
        {"copy with an alias never stored", TestEntry(1, "one", "eins", SHAPE_STAR)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TestEntry original = *one;
        EXPECT_EQ(dictionary.ReplaceEntry(c.staleCopy, TestEntry(1, "one", "", SHAPE_SQUARE)), one);
        EXPECT_EQ(names->FindEntry("uno"), nullptr);
        EXPECT_EQ(names->FindEntry("eins"), nullptr);
        EXPECT_EQ(names->FindEntry("one"), one);
        EXPECT_EQ(names->GetKeyCount(), 4u);
        EXPECT_EQ(shapes->GetEntryRefs(SHAPE_ROUND), (std::vector<const TestEntry*>{two}));
        EXPECT_EQ(shapes->GetEntryRefs(SHAPE_SQUARE), (std::vector<const TestEntry*>{three, one}));
        EXPECT_EQ(shapes->GetKeyCount(), 3u);

        dictionary.ReplaceEntry(*one, original);
        EXPECT_EQ(names->FindEntry("uno"), one);
        EXPECT_EQ(shapes->GetKeyCount(), 3u);
    }
}

TEST(DictionaryIndexWithDuplicate, RemovalPrefersTheNodeOfTheGivenObject)
{
    TestEntry first(1, "same", "", SHAPE_ROUND);
    TestEntry second(1, "same", "", SHAPE_ROUND);  // equal to the first
    ShapeIndex index;
    index.AddAllIndexEntries(&first);
    index.AddAllIndexEntries(&second);
    index.RemoveIndexEntries(second);
    EXPECT_EQ(index.GetNonConstEntryRefs(SHAPE_ROUND), (std::vector<TestEntry*>{&first}));
}

TEST(Dictionary, DestroyingTheDictionaryFreesEveryEntryOnce)
{
    const int live = TestEntry::s_live;
    {
        Dictionary<TestEntry> dictionary;
        dictionary.AddIndex(TvkUniquePtr<NumberIndex>(new NumberIndex));
        dictionary.AddIndex(TvkUniquePtr<NameIndex>(new NameIndex));
        dictionary.AddIndex(TvkUniquePtr<ShapeIndex>(new ShapeIndex));
        for (int n = 0; n < 50; ++n) {
            dictionary.AddEntry(TvkUniquePtr<TestEntry>(
                new TestEntry(n, TavikUtilities::formatString("n%ld", n), "", SHAPE_ROUND)));
        }
        EXPECT_EQ(TestEntry::s_live, live + 50);
        EXPECT_EQ(dictionary.GetCreatingThreadId(), GetCurrentThreadId());
    }
    EXPECT_EQ(TestEntry::s_live, live);
}

TEST(DictionaryIndexWithDuplicate, EntriesOfOneKeyKeepTheOrderOfAddition)
{
    std::vector<TestEntry> entries;
    entries.reserve(200);
    for (int n = 0; n < 200; ++n) {
        entries.emplace_back(n, "", "", n % 2 == 0 ? SHAPE_ROUND : SHAPE_SQUARE);
    }
    ShapeIndex index;
    for (TestEntry& entry : entries) {
        index.AddAllIndexEntries(&entry);  // enough to grow the table several times
    }
    std::vector<TestEntry*> round;
    for (int n = 0; n < 200; n += 2) {
        round.push_back(&entries[n]);
    }
    EXPECT_EQ(index.GetNonConstEntryRefs(SHAPE_ROUND), round);

    // Removal picks the node by equality, so an equal copy will do.
    const TestEntry copy = entries[10];
    index.RemoveIndexEntries(copy);
    round.erase(round.begin() + 5);
    EXPECT_EQ(index.GetNonConstEntryRefs(SHAPE_ROUND), round);
    EXPECT_EQ(index.GetKeyCount(), 199u);
}

TEST(DictionaryIndex, HaveSameKeysComparesEveryKeyInOrder)
{
    const struct {
        TestEntry a;
        TestEntry b;
        bool same;
    } cases[] = {
        {TestEntry(1, "one", "uno", SHAPE_ROUND), TestEntry(2, "one", "uno", SHAPE_STAR, "x"), true},
        {TestEntry(1, "one", "", SHAPE_ROUND), TestEntry(1, "one", "", SHAPE_ROUND), true},
        {TestEntry(1, "one", "uno", SHAPE_ROUND), TestEntry(1, "one", "", SHAPE_ROUND), false},
        {TestEntry(1, "one", "", SHAPE_ROUND), TestEntry(1, "one", "uno", SHAPE_ROUND), false},
        {TestEntry(1, "one", "uno", SHAPE_ROUND), TestEntry(1, "uno", "one", SHAPE_ROUND), false},
        {TestEntry(1, "one", "", SHAPE_ROUND), TestEntry(1, "One", "", SHAPE_ROUND), false},
    };
    const NameIndex names;
    const ShapeIndex shapes;
    for (const auto& c : cases) {
        EXPECT_EQ(names.HaveSameKeys(c.a, c.b), c.same) << Describe(&c.a) << " vs " << Describe(&c.b);
    }
    EXPECT_TRUE(shapes.HaveSameKeys(cases[0].a, cases[1].a));
    EXPECT_FALSE(shapes.HaveSameKeys(cases[0].a, cases[0].b));
}

TEST(CXStringHashTraits, HashesUtf16CodeUnitsTimes31Wrapping)
{
    const struct {
        CXString key;
        std::uint64_t hash;
    } cases[] = {
        {"", 0},
        {"abc", 96354},
        {"abcdefghijklmnopqrstuvwxyz", 7250214665611535789ull},  // wraps past 2^64
        {u"\u00e9", 233},                                       // a code unit, not UTF-8 bytes
        {u"\U0001F600", 0xD83Dull * 31 + 0xDE00},               // both surrogates
        {CXString(u"ab\0cd", 5), 3105},                         // stops at the first zero
    };
    const CXStringHashTraits traits;
    for (const auto& c : cases) {
        EXPECT_EQ(CXStringHashTraits::Hash(c.key), c.hash) << c.key.ToUtf8();
        EXPECT_EQ(traits(c.key), static_cast<std::size_t>(c.hash));
    }
    EXPECT_TRUE(traits(CXString("Letter"), CXString("Letter")));
    EXPECT_FALSE(traits(CXString("Letter"), CXString("letter")));
}

}  // namespace dictionary_test
