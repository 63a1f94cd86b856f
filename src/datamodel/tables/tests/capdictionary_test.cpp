// The capability-table builder and the capability dictionary it fills,
// checked through the dictionaries: every row an entry found every way, the
// counts by type, and the agreement of the table with the feature table and
// with the rules by which capabilities of run-time features are made.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "datamodel/attributes/capabilitydictionary.h"
#include "datamodel/attributes/capabilityid.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/listofvaluesitemid.h"
#include "datamodel/datamodeldll/coredllperthreadstorage.h"
#include "datamodel/tables/capabilitytablerow.h"
#include "datamodel/tables/capdictionary.h"
#include "datamodel/tables/featuretablerow.h"
#include "tavik/expectthrow.h"

namespace capdictionary_test {

using namespace DataModelIds;
using AV = AttributeValue;
using CS = CpssSyntax;

using Key = std::pair<int, int>;  // (feature, type)

// Runs f on a new thread and waits for it. The capability dictionary is reached through per-thread
// storage, so the body starts with a dictionary that nothing else has touched. The join comes
// before the return, so f may capture the caller's locals by reference. A failed ASSERT inside f
// leaves only f, and the caller carries on.
template <class F>
void OnNewThread(F f)
{
    std::thread(f).join();
}

CapabilityDictionary& ThreadsDictionary()
{
    // Called for its side effect, since the result is dropped. The lookup goes through the calling
    // thread's dictionary, so the pointer fetched on the next line can be dereferenced. On a new
    // thread this is also the moment when the table parts are read, so a RowSourceOverride has to
    // be in place before it.
    CapabilityId::DoesCapabilityIdExist(FeatureId(FEATURE_ENUM_TKDV_JOB), CAPTYPE_SUPPORTED_FEATURES);
    return *CoreDllPerThreadStorage::GetCoreDllPerThreadStorageObjectWorker().GetCapabilityDictionary();
}

// Puts a row source in place for one scope. The setter hands back the source it replaces, and the
// destructor reinstates that one, so nested overrides unwind in reverse order. Copying is deleted
// because a second destructor would reinstate the old source again at some other time.
class RowSourceOverride {
public:
    explicit RowSourceOverride(CapDictionary::RowSource source) : m_old(CapDictionary::SetRowSourceForTesting(source))
    {
    }
    ~RowSourceOverride() { CapDictionary::SetRowSourceForTesting(m_old); }
    RowSourceOverride(const RowSourceOverride&) = delete;
    RowSourceOverride& operator=(const RowSourceOverride&) = delete;

private:
    CapDictionary::RowSource m_old;
};

// Flattens the sixteen parts into one list, in part order and then row order. Parts are numbered
// from 1. The pointers refer to the rows behind p.rows, not to the local p, so they stay usable
// after the function returns.
std::vector<const CapabilityTableRow*> AllRows()
{
    std::vector<const CapabilityTableRow*> rows;
    for (int part = 1; part <= 16; ++part) {
        const CapabilityTablePart p = GetCapabilityTablePart(part);
        for (std::size_t i = 0; i < p.count; ++i) {
            rows.push_back(&p.rows[i]);
        }
    }
    return rows;
}

// Sees every entry of a dictionary: all are filed under one key.
class EveryEntryIndex final
    : public DictionaryIndexWithDuplicate<int, CapabilityDictionaryEntry, IntegerHashTraits<int>> {
public:
    int GetKey(const CapabilityDictionaryEntry&, unsigned, bool& moreKeys) const override
    {
        // Ends the key enumeration after one key. With the constant key 0 each entry is filed
        // exactly once, so the size of the list under 0 is the number of entries.
        moreKeys = false;
        return 0;
    }
    CXString GetKeyAsString(const int&) const override { return "0"; }
};

// Adds an index to the dictionary it is given and reads the single key back. An index added to a
// filled dictionary takes in the entries already there, so this can be called after the build. The
// index stays in the dictionary, which owns it, and each call adds another one.
std::vector<const CapabilityDictionaryEntry*> EveryEntry(CapabilityDictionary& dictionary)
{
    EveryEntryIndex* all = dictionary.GetDictionary().AddIndex(std::make_unique<EveryEntryIndex>());
    return all->GetEntryRefs(0);
}

// Every column of the row, as the entry gives it back.
void ExpectEntryHoldsRow(const CapabilityDictionaryEntry& entry, const CapabilityTableRow& row)
{
    SCOPED_TRACE(row.keyword);
    const CapabilityId id(static_cast<tagFeatureEnum>(row.feature),
                          static_cast<CapabilityTypeEnum>(row.capabilityType));
    EXPECT_TRUE(entry.GetCapabilityId() == id);
    // Compares addresses: the capability id is the very object at the leaf of the nested id, not
    // an equal copy.
    EXPECT_EQ(&entry.GetCapabilityId(), &entry.GetNestedAttributeId().GetLeafId());
    EXPECT_EQ(entry.GetUniqueName().ToUtf8(), row.keyword);
    // For a list item the keyword is the unique name and the plain name is just "value". The row
    // "fixture-required" has its list flag set and syntax 2, so it gives the name "value", syntax
    // 2 and the unique syntax AVTE_LISTOFVALUES. "fixture-supported" has the flag clear, so both
    // names are the keyword and both syntaxes are 6.
    EXPECT_EQ(entry.GetName().ToUtf8(), row.listItem ? "value" : row.keyword);
    EXPECT_EQ(entry.GetSyntax(), row.syntax);
    EXPECT_EQ(entry.GetUniqueSyntax(), row.listItem ? AV::AVTE_LISTOFVALUES : row.syntax);
    EXPECT_EQ(entry.GetCpssSyntax(), row.cpssSyntax);
    EXPECT_EQ(entry.GetCpssDefinedFlag(), row.cpssDefinedFlag);
    EXPECT_EQ(entry.IsListOfValuesParent(), row.listItem);
    const NestedAttributeId& nested = entry.GetNestedAttributeId();
    if (row.listItem) {
        // In a list the outer attribute is item 0 of the list of values, and the capability is
        // nested beneath it under the keyword.
        EXPECT_TRUE(nested.GetAttributeId().IsEqual(ListOfValuesItemId(0u)));
        // Has to be an ASSERT, because the nested part is dereferenced two lines down.
        ASSERT_TRUE(nested.HasNestedPart());
        EXPECT_EQ(nested.GetNestingName().ToUtf8(), row.keyword);
        EXPECT_EQ(nested.GetNestedPart()->name.ToUtf8(), row.keyword);
    } else {
        // Without nesting the outer attribute and the leaf are one object, so the addresses match
        // and there is no nesting name.
        EXPECT_EQ(&nested.GetAttributeId(), &nested.GetLeafId());
        EXPECT_FALSE(nested.HasNestedPart());
        EXPECT_TRUE(nested.GetNestingName().IsEmpty());
    }
}

// One row of each type; the shape follows the row's list flag.
const CapabilityTableRow kFixtureRows[] = {
    {"fixture-length", false, 7001, 24002, 7, 408, 161},
    {"fixture-dimension-supported", false, 7001, 24003, 8, 414, 162},
    {"fixture-features-supported", true, 7001, 24004, 2, 419, 161},
    {"fixture-values-supported", true, 7001, 24005, 10, 426, 161},
    {"fixture-characters-supported", false, 7001, 24006, 5, 405, 161},
    {"fixture-required", true, 7001, 24007, 2, 419, 161},
    {"fixture-user-definable", true, 7001, 24008, 2, 419, 161},
    {"fixture-supported", false, 7001, 24009, 6, 402, 161},
    {"fixture-ranges-supported", true, 7001, 24010, 7, 424, 162},
};

// Only part 1 has rows. The other parts return a null pointer with a count of 0, which a builder
// part must accept without reading a row.
CapabilityTablePart FixtureSource(int part)
{
    return part == 1 ? CapabilityTablePart{kFixtureRows, std::size(kFixtureRows)} : CapabilityTablePart{nullptr, 0};
}

// Part numbers in the order RecordingSource was asked for them. The source function has no state
// of its own, so the log is a global, and a test must clear it before it starts recording.
std::vector<int> g_partsAsked;

// Hands out no rows at all, so a dictionary built from it ends up empty and only the sequence of
// requests is left to check.
CapabilityTablePart RecordingSource(int part)
{
    g_partsAsked.push_back(part);
    return {nullptr, 0};
}

TEST(CapDictionary, ABuilderPartEntersBothShapesOfRow)
{
    RowSourceOverride fixture(&FixtureSource);
    Dictionary<CapabilityDictionaryEntry> dictionary;
    // Added before any entry, so this index is filled as the entries arrive. The name index
    // further down is added afterwards and has to collect the entries already present. The test
    // covers both orders.
    CapabilityEnumAndTypeIndex* keys = dictionary.AddIndex(std::make_unique<CapabilityEnumAndTypeIndex>());
    {
        // The builder lives only in this inner scope. The checks that follow run after it is gone,
        // which shows that the entries belong to the dictionary.
        CapDictionary builder(&dictionary);
        builder.AddEntriesPart01();
        builder.AddEntriesPart02();  // empty in the fixture
    }
    EXPECT_EQ(keys->GetKeyCount(), std::size(kFixtureRows));
    for (const CapabilityTableRow& row : kFixtureRows) {
        // Looks the entry up by the value computed from feature and type. All nine rows share
        // feature 7001, so only the type tells their keys apart.
        ExpectEntryHoldsRow(keys->GetEntryRef(CapabilityId::GetValueForChecksumStatic(
                                static_cast<tagFeatureEnum>(row.feature),
                                static_cast<CapabilityTypeEnum>(row.capabilityType))),
                            row);
    }
    // A later name index takes the keywords, never "value".
    CapabilityNameIndex* names = dictionary.AddIndex(std::make_unique<CapabilityNameIndex>());
    EXPECT_EQ(names->GetKeyCount(), std::size(kFixtureRows));
    EXPECT_EQ(names->FindEntry(CXString("value")), nullptr);
    EXPECT_NE(names->FindEntry(CXString("fixture-required")), nullptr);
}

TEST(CapDictionary, TheDictionaryRunsTheSixteenPartsInOrder)
{
    // A new thread is needed because a thread whose dictionary is already built would not ask for
    // the parts again, and the log would stay empty.
    OnNewThread([] {
        RowSourceOverride recording(&RecordingSource);
        g_partsAsked.clear();
        // This call triggers the build, so the override and the clearing of the log must both come
        // before it.
        EXPECT_EQ(ThreadsDictionary().GetEnumAndTypeIndex()->GetKeyCount(), 0u);
        std::vector<int> expected;
        for (int part = 1; part <= 16; ++part) {
            expected.push_back(part);
        }
        // Comparing whole vectors catches a part that is skipped, asked for twice or run out of
        // order.
        EXPECT_EQ(g_partsAsked, expected);
    });
}

// Drives the builder by hand on a local dictionary instead of the thread's own, so the key count
// can be checked after each part.
TEST(CapDictionary, EachPartEntersItsRowsAndARepeatedPairIsRefused)
{
    Dictionary<CapabilityDictionaryEntry> dictionary;
    CapabilityEnumAndTypeIndex* keys = dictionary.AddIndex(std::make_unique<CapabilityEnumAndTypeIndex>());
    CapDictionary builder(&dictionary);
    using Part = void (CapDictionary::*)();
    // Indexed with part - 1, so the order of this array must follow the part numbers.
    const Part kParts[] = {
        &CapDictionary::AddEntriesPart01, &CapDictionary::AddEntriesPart02, &CapDictionary::AddEntriesPart03,
        &CapDictionary::AddEntriesPart04, &CapDictionary::AddEntriesPart05, &CapDictionary::AddEntriesPart06,
        &CapDictionary::AddEntriesPart07, &CapDictionary::AddEntriesPart08, &CapDictionary::AddEntriesPart09,
        &CapDictionary::AddEntriesPart10, &CapDictionary::AddEntriesPart11, &CapDictionary::AddEntriesPart12,
        &CapDictionary::AddEntriesPart13, &CapDictionary::AddEntriesPart14, &CapDictionary::AddEntriesPart15,
        &CapDictionary::AddEntriesPart16,
    };
    std::size_t total = 0;
    for (int part = 1; part <= 16; ++part) {
        SCOPED_TRACE(part);
        (builder.*kParts[part - 1])();
        const CapabilityTablePart rows = GetCapabilityTablePart(part);
        total += rows.count;
        // The running total matches the key count only if no row repeats a (feature, type) pair,
        // either within its part or from an earlier one.
        EXPECT_EQ(keys->GetKeyCount(), total);
        for (std::size_t i = 0; i < rows.count; ++i) {
            EXPECT_NE(keys->FindEntry(CapabilityId::GetValueForChecksumStatic(
                          static_cast<tagFeatureEnum>(rows.rows[i].feature),
                          static_cast<CapabilityTypeEnum>(rows.rows[i].capabilityType))),
                      nullptr);
        }
        // A checkpoint halfway through: the first eight parts hold 728 rows, which leaves 724 for
        // the other eight to reach 1452.
        if (part == 8) {
            EXPECT_EQ(total, 728u);
        }
    }
    EXPECT_EQ(total, 1452u);

    // One more entry for a pair of the table changes nothing.
    const CapabilityId taken(static_cast<tagFeatureEnum>(1126), CAPTYPE_SUPPORTED_VALUES);
    NestedAttributeId nested(ListOfValuesItemId(0u));
    nested.AddNestedAttribute(taken, "some-other-name-supported");
    tavik::test::ExpectTavikThrow<ExceptionDuplicateDictionaryIndexEntry>(
        [&] {
            dictionary.AddEntry(std::make_unique<CapabilityDictionaryEntry>(nested, "value", AV::AVTE_OPTION,
                                                                            CS::ECPSS_1SETOF_KEYWORD,
                                                                            E_NOT_CPSS_DEFINED));
        },
        "utilities/dictionary/dictionaryindexwithunique", 228, "DictionaryIndexWithUnique::AddIndexEntry");
    EXPECT_EQ(keys->GetKeyCount(), 1452u);
    // The count alone would not show a replaced entry, so the keyword is read back to prove that
    // the table's entry is still the one filed.
    EXPECT_EQ(keys->GetEntryRef(taken.GetValueForChecksum()).GetUniqueName().ToUtf8(),
              "tkdv-adv-doc-encryption-supported");
}

TEST(CapDictionary, EveryRowIsOneEntryFoundByPairByKeywordAndThroughItsFeature)
{
    CapabilityDictionary& dictionary = ThreadsDictionary();
    const std::vector<const CapabilityTableRow*> rows = AllRows();
    // Both indexes hold as many keys as there are rows. Since the loop then finds each row, there
    // is no room for an entry that comes from no row.
    ASSERT_EQ(rows.size(), 1452u);
    EXPECT_EQ(dictionary.GetEnumAndTypeIndex()->GetKeyCount(), 1452u);
    CapabilityNameIndex* names = dictionary.GetNameIndex();
    EXPECT_EQ(names->GetKeyCount(), 1452u);

    for (const CapabilityTableRow* row : rows) {
        SCOPED_TRACE(row->keyword);
        const auto feature = static_cast<tagFeatureEnum>(row->feature);
        const auto type = static_cast<CapabilityTypeEnum>(row->capabilityType);
        const CapabilityId id(feature, type);
        const CapabilityDictionaryEntry& entry =
            dictionary.GetEnumAndTypeIndex()->GetEntryRef(id.GetValueForChecksum());
        ExpectEntryHoldsRow(entry, *row);

        // Address comparisons here and below show that the lookups by pair, by keyword and through
        // CapabilityId all lead to one entry, not to equal copies.
        EXPECT_EQ(names->FindEntry(CXString(row->keyword)), &entry);
        const CapabilityId byKeyword{CXString(row->keyword)};
        EXPECT_TRUE(byKeyword == id);
        EXPECT_EQ(&CapabilityId::GetCapabilityIdRef(feature, type), &entry.GetCapabilityId());
        EXPECT_EQ(&byKeyword.GetNestedAttributeId(), &entry.GetNestedAttributeId());
        EXPECT_EQ(id.IsListOfValuesParentCapability(), row->listItem);
        EXPECT_EQ(CapabilityId::GetUniqueSyntax(feature, type), entry.GetUniqueSyntax());

        const std::vector<CapabilityTypeEnum> types = CapabilityId::GetCapabilityTypes(feature);
        // The feature must list this row's type exactly once. A count of 0 would mean the
        // capability cannot be reached from its feature, and 2 that it was registered twice.
        EXPECT_EQ(std::count(types.begin(), types.end(), type), 1);
        for (CapabilityTypeEnum other : types) {
            EXPECT_TRUE(CapabilityId::DoesCapabilityIdExist(FeatureId(feature), other));
        }
    }
}

TEST(CapDictionary, CountsByTypeShapeAndFlag)
{
    OnNewThread([] {
        const std::vector<const CapabilityDictionaryEntry*> entries = EveryEntry(ThreadsDictionary());
        ASSERT_EQ(entries.size(), 1452u);
        std::map<int, std::size_t> byType;
        std::size_t lists = 0;
        std::size_t cpssDefined = 0;
        std::set<int> features;
        for (const CapabilityDictionaryEntry* entry : entries) {
            ++byType[entry->GetCapabilityId().GetCapabilityTypeEnum()];
            lists += entry->IsListOfValuesParent() ? 1 : 0;
            cpssDefined += entry->GetCpssDefinedFlag() == E_IS_CPSS_DEFINED ? 1 : 0;
            features.insert(entry->GetFeatureEnum());
        }
        // The counts add up to 1452. Comparing the maps also fails on a type that is not expected
        // here, because it would appear as an extra key.
        const std::map<int, std::size_t> kByType = {
            {CAPTYPE_INT_RANGE, 435},         {CAPTYPE_DIMENSION_RANGE, 37},  {CAPTYPE_SUPPORTED_FEATURES, 83},
            {CAPTYPE_SUPPORTED_VALUES, 529},  {CAPTYPE_SUPPORTED_CHARS, 279}, {CAPTYPE_REQUIRED_FEATURES, 1},
            {CAPTYPE_USER_DEFINABLE, 1},      {CAPTYPE_IS_SUPPORTED, 84},     {CAPTYPE_LIST_OF_RANGES, 3},
        };
        EXPECT_EQ(byType, kByType);
        // These 617 agree with the counts by type: 83 supported features, 529 supported values, 1
        // required, 1 user-definable and 3 lists of ranges. The other four types make up the
        // remaining 835 entries.
        EXPECT_EQ(lists, 269u + 348u);
        EXPECT_EQ(cpssDefined, 717u + 10u);
        EXPECT_EQ(features.size(), 439u + 556u);
    });
}

TEST(CapDictionary, EveryCapabilityBelongsToAFeatureAndItsValuesTakeTheFeaturesSetOfSyntax)
{
    // Supported values whose CPSS syntax is not the set-of form of their
    // feature's: 1setOf range where the features have integer.
    const std::set<int> kOtherValuesSyntax = {178, 655};
    std::size_t values = 0;
    for (const CapabilityDictionaryEntry* entry : EveryEntry(ThreadsDictionary())) {
        const CapabilityId& id = entry->GetCapabilityId();
        SCOPED_TRACE(entry->GetUniqueName().ToUtf8());
        // An ASSERT, so the test stops before the lines below ask a feature that does not exist
        // for its syntax.
        ASSERT_TRUE(FeatureId::DoesFeatureIdExist(id.GetFeatureEnum()));
        EXPECT_FALSE(FeatureId::IsDeprecatedFeature(id.GetFeatureEnum()));
        if (id.GetCapabilityTypeEnum() != CAPTYPE_SUPPORTED_VALUES) {
            continue;
        }
        ++values;
        const FeatureId feature = id.GetFeatureId();
        EXPECT_EQ(entry->GetSyntax(), feature.GetSyntax());
        // The choice below relies on the order of the enum: syntaxes from ECPSS_1SETOF upwards
        // count as sets already, and those below it are converted. A syntax added on the wrong
        // side of that value would change what is expected here.
        const CS::CpssSyntaxEnum own = feature.GetCpssSyntax().GetSyntaxEnum();
        // A syntax that is a set already is its own set-of form.
        const CS::CpssSyntaxEnum setOf = own >= CS::ECPSS_1SETOF ? own : CpssSyntax::Get1setOfSyntax(own);
        EXPECT_EQ(entry->GetCpssSyntax(), kOtherValuesSyntax.count(id.GetFeatureEnum()) != 0
                                              ? CS::ECPSS_1SETOF_RANGE
                                              : setOf);
        // Keeps the exception list honest: a listed feature must still have plain integer syntax,
        // otherwise its place in the list is no longer explained.
        if (kOtherValuesSyntax.count(id.GetFeatureEnum()) != 0) {
            EXPECT_EQ(own, CS::ECPSS_INTEGER);
        }
    }
    // Shows that the loop really checked the supported values and did not skip them all. The
    // number matches the count by type.
    EXPECT_EQ(values, 529u);
}

// The table's capabilities that the run-time rules do not make, with the
// suffix their keyword adds to the feature's keyword (null: not the feature's
// keyword at all).
struct TableOnly {
    // Exactly one of suffix and keyword is set in each row. The test uses keyword when it is not
    // null and otherwise appends suffix to the feature's name, so a row with both null would
    // append a null pointer.
    int feature;
    CapabilityTypeEnum type;
    const char* suffix;
    const char* keyword;
};
const TableOnly kTableOnly[] = {
    // The root's three.
    {2, CAPTYPE_SUPPORTED_FEATURES, nullptr, "job-creation-attributes-supported"},
    {2, CAPTYPE_REQUIRED_FEATURES, nullptr, "attributes-required"},
    {2, CAPTYPE_USER_DEFINABLE, nullptr, "user-defined-values-supported"},
    // The is-supported flags of the four range-named integer features and of
    // three byte-string features.
    {60, CAPTYPE_IS_SUPPORTED, "-supported", nullptr},
    {148, CAPTYPE_IS_SUPPORTED, "-supported", nullptr},
    {187, CAPTYPE_IS_SUPPORTED, "-supported", nullptr},
    {1138, CAPTYPE_IS_SUPPORTED, "-supported", nullptr},
    {640, CAPTYPE_IS_SUPPORTED, "-supported", nullptr},
    {847, CAPTYPE_IS_SUPPORTED, "-supported", nullptr},
    {853, CAPTYPE_IS_SUPPORTED, "-supported", nullptr},
    // A boolean with supported features.
    {286, CAPTYPE_SUPPORTED_FEATURES, "-supported", nullptr},
    // A feature whose keyword already ends in "-supported".
    {350, CAPTYPE_INT_RANGE, "-supported", nullptr},
    // Keyword option features with a length.
    {566, CAPTYPE_INT_RANGE, "-length", nullptr},
    {600, CAPTYPE_INT_RANGE, "-length", nullptr},
    {734, CAPTYPE_INT_RANGE, "-length", nullptr},
    {859, CAPTYPE_INT_RANGE, "-length", nullptr},
    {859, CAPTYPE_SUPPORTED_CHARS, "-characters-supported", nullptr},
};

// Capabilities the rules make differently from the table.
struct Departure {
    // Only the keyword and the list shape may differ. Syntax, CPSS syntax and the CPSS flag must
    // agree for these capabilities too.
    int feature;
    CapabilityTypeEnum type;
    const char* tableKeyword;  // null: the keyword agrees
    bool tableList;            // the table enters the items of a list
    bool rulesList;            // the rules do
};
const Departure kDepartures[] = {
    // Feature 1124 is "vora-alert-code"; its capabilities are spelled "tkdev-alert-code-...".
    {1124, CAPTYPE_INT_RANGE, "tkdev-alert-code-length", false, false},
    {1124, CAPTYPE_SUPPORTED_CHARS, "tkdev-alert-code-characters-supported", false, false},
    {1124, CAPTYPE_IS_SUPPORTED, "tkdev-alert-code-supported", false, false},
    {539, CAPTYPE_SUPPORTED_VALUES, "media-weight-depiction-supported", true, true},
    // The table's lists of ranges are lists; at run time only supported
    // features and values are.
    {540, CAPTYPE_LIST_OF_RANGES, "media-weight-groups-supported", true, false},
    {176, CAPTYPE_LIST_OF_RANGES, nullptr, true, false},
    {179, CAPTYPE_LIST_OF_RANGES, nullptr, true, false},
};

// Holds plain copies of an entry's values, so the map can outlive the thread and the dictionary it
// was read from.
struct Made {
    std::string keyword;
    bool list;
    int syntax;
    int cpss;
    int cpssDefined;
};

// What the run-time rules make for every feature of the feature table, on
// a dictionary that starts without the table's capabilities.
std::map<Key, Made> MadeByTheRules()
{
    std::map<Key, Made> made;
    // A thread of its own keeps the capabilities made here out of the dictionary the other tests
    // share. There they would push the entry count past 1452.
    OnNewThread([&] {
        {
            // The empty source is needed only while this thread's dictionary is first built. The
            // inner scope then restores the previous source, and the dictionary stays without
            // table rows.
            RowSourceOverride empty([](int) { return CapabilityTablePart{nullptr, 0}; });
            // On failure this returns from the lambda only, and the map comes back empty. The
            // caller's check on its size then stops the test.
            ASSERT_EQ(ThreadsDictionary().GetEnumAndTypeIndex()->GetKeyCount(), 0u);
        }
        std::vector<FeatureId> features;
        for (int part = 1; part <= 16; ++part) {
            const FeatureTablePart p = GetFeatureTablePart(part);
            for (std::size_t i = 0; i < p.count; ++i) {
                features.emplace_back(static_cast<tagFeatureEnum>(p.rows[i].feature));
                CapabilityId::EnsureCapabilityIdsExistForFeature(features.back());
            }
        }
        for (const CapabilityDictionaryEntry* entry : EveryEntry(ThreadsDictionary())) {
            const CapabilityId& id = entry->GetCapabilityId();
            made[{id.GetFeatureEnum(), id.GetCapabilityTypeEnum()}] = {
                entry->GetUniqueName().ToUtf8(), entry->IsListOfValuesParent(), entry->GetSyntax(),
                entry->GetCpssSyntax(), entry->GetCpssDefinedFlag()};
        }
    });
    return made;
}

TEST(CapDictionary, TheTableFollowsTheRulesForRunTimeCapabilitiesExceptWhereListed)
{
    // Collected before the table's dictionary is walked. The rules ran on another thread, so the
    // entries visited below are still the table's alone.
    const std::map<Key, Made> made = MadeByTheRules();
    // The rules also give capabilities the table does not have.
    ASSERT_GT(made.size(), 1452u);

    std::map<Key, const TableOnly*> tableOnly;
    for (const TableOnly& t : kTableOnly) {
        tableOnly[{t.feature, t.type}] = &t;
    }
    std::map<Key, const Departure*> departures;
    for (const Departure& d : kDepartures) {
        departures[{d.feature, d.type}] = &d;
    }

    std::size_t agreeing = 0;
    for (const CapabilityDictionaryEntry* entry : EveryEntry(ThreadsDictionary())) {
        const CapabilityId& id = entry->GetCapabilityId();
        const Key key{id.GetFeatureEnum(), id.GetCapabilityTypeEnum()};
        const std::string keyword = entry->GetUniqueName().ToUtf8();
        SCOPED_TRACE(keyword);
        const auto rules = made.find(key);
        // Checked first, because these capabilities have no counterpart among the rules and would
        // fail the ASSERT below. The rules must have made nothing for the pair, so an entry in the
        // list that is no longer needed shows up as a failure.
        if (const auto only = tableOnly.find(key); only != tableOnly.end()) {
            EXPECT_EQ(rules, made.end());
            const TableOnly& t = *only->second;
            EXPECT_EQ(keyword, t.keyword != nullptr ? std::string(t.keyword)
                                                    : id.GetFeatureId().GetUniqueName().ToUtf8() + t.suffix);
            continue;
        }
        // Guards the dereference on the next line, since a pair the rules did not make has no
        // record to compare.
        ASSERT_NE(rules, made.end());
        const Made& m = rules->second;
        EXPECT_EQ(entry->GetSyntax(), m.syntax);
        EXPECT_EQ(entry->GetCpssSyntax(), m.cpss);
        EXPECT_EQ(entry->GetCpssDefinedFlag(), m.cpssDefined);
        if (const auto d = departures.find(key); d != departures.end()) {
            EXPECT_EQ(entry->IsListOfValuesParent(), d->second->tableList);
            EXPECT_EQ(m.list, d->second->rulesList);
            // A null tableKeyword means the rules' keyword is expected. For feature 176 the
            // keywords agree and only the shape differs: a list in the table, not a list by the
            // rules. For 539 both are lists and only the keyword differs.
            EXPECT_EQ(keyword, d->second->tableKeyword != nullptr ? d->second->tableKeyword : m.keyword);
            // A departure with its own spelling must really differ from the rules, otherwise it
            // has no reason to be listed.
            if (d->second->tableKeyword != nullptr) {
                EXPECT_NE(keyword, m.keyword);
            }
            continue;
        }
        EXPECT_EQ(keyword, m.keyword);
        EXPECT_EQ(entry->IsListOfValuesParent(), m.list);
        ++agreeing;
    }
    // 1452 less 17 table-only capabilities and 7 departures leaves 1428. A listed pair that is not
    // in the table, or is listed twice, would let too many entries count as agreeing, so this also
    // checks the two lists.
    EXPECT_EQ(agreeing, 1452u - std::size(kTableOnly) - std::size(kDepartures));
}

TEST(CapDictionary, TheFixedSetsNameTheirCapabilities)
{
    CapabilityDictionary& dictionary = ThreadsDictionary();
    // Each set as the dictionary holds it is the table's.
    const std::pair<const std::set<CapabilityId>*, CapabilityTableSet> kSets[] = {
        {&dictionary.GetInvertedCpssSet(), GetCpssFlagInvertedCapabilities()},
        {&dictionary.GetPlainNameSet(), GetRangeNamedCapabilities()},
        {&dictionary.GetPossibleNameSet(), GetPossibleNamedCapabilities()},
    };
    for (const auto& [set, members] : kSets) {
        std::set<CapabilityId> expected;
        for (std::size_t i = 0; i < members.count; ++i) {
            const CapabilityId id(static_cast<tagFeatureEnum>(members.members[i].feature),
                                  static_cast<CapabilityTypeEnum>(members.members[i].capabilityType));
            // Collected in a std::set, so the comparison after the loop does not depend on the
            // order of the members in the table.
            expected.insert(id);
            // The members are capabilities of the table, of the named features.
            EXPECT_EQ(id.GetFeatureId().GetUniqueName().ToUtf8(), members.members[i].featureKeyword);
            EXPECT_TRUE(CapabilityId::DoesCapabilityIdExist(id.GetFeatureId(), id.GetCapabilityTypeEnum()));
        }
        EXPECT_EQ(*set, expected);
    }
    // Being in this set means that the capability's CPSS flag is not that of its feature.
    for (const CapabilityId& id : dictionary.GetInvertedCpssSet()) {
        EXPECT_NE(id.GetCpssDefinedFlagEnum(), id.GetFeatureId().GetCpssDefinedFlagEnum())
            << id.GetDumpDisplayString(true).ToUtf8();
    }
    for (const CapabilityId& id : dictionary.GetPlainNameSet()) {
        // The suffix for this set is "-range" alone, without "-supported".
        EXPECT_EQ(id.GetUniqueName(), id.GetFeatureId().GetUniqueName() + CXString("-range"));
    }
    for (const CapabilityId& id : dictionary.GetPossibleNameSet()) {
        CXString expected = id.GetFeatureId().GetUniqueName();
        // Replace changes the copy in place and returns the number of replacements. Exactly one is
        // required, so a feature name without "-actual" fails here. A feature "x-actual" would
        // give the capability name "x-possible".
        EXPECT_EQ(expected.Replace(CXString("-actual"), CXString("-possible")), 1);
        EXPECT_EQ(id.GetUniqueName(), expected);
    }
}

}  // namespace capdictionary_test
