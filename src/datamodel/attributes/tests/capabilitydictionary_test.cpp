// The capability dictionary: the capabilities derived for features made at
// run time, its indexes, and how it is built and released per thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "datamodel/attributes/capabilitydictionary.h"
#include "datamodel/attributes/capabilityid.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/listofvaluesitemid.h"
#include "datamodel/datamodeldll/coredllperthreadstorage.h"
#include "datamodel/datamodeldll/featureidlist.h"
#include "datamodel/tables/capdictionary.h"
#include "tavik/expectthrow.h"

namespace capabilitydictionary_test {

using namespace DataModelIds;
using AV = AttributeValue;
using CS = CpssSyntax;

constexpr const char* kUniqueIndex = "utilities/dictionary/dictionaryindexwithunique";

CapabilityDictionary* ThreadsDictionary()
{
    return CoreDllPerThreadStorage::GetCoreDllPerThreadStorageObjectWorker().GetCapabilityDictionary();
}

// The calling thread's dictionary, built if needed.
CapabilityDictionary& Dictionary()
{
    CapabilityId::DoesCapabilityIdExist(FeatureId(FEATURE_ENUM_TKDV_JOB), CAPTYPE_SUPPORTED_FEATURES);
    return *ThreadsDictionary();
}

std::size_t EntryCount()
{
    return Dictionary().GetEnumAndTypeIndex()->GetKeyCount();
}

// Runs f on a thread of its own, which starts without dictionaries and
// frees its storage block when it ends.
template <class F>
void OnNewThread(F f)
{
    std::thread(f).join();
}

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

CapabilityTablePart NoRows(int)
{
    return {nullptr, 0};
}

// Builds the calling thread's capability dictionary without the table, so
// that the naming rules can be seen on table features too.
void BuildDictionaryWithoutTable()
{
    RowSourceOverride empty(&NoRows);
    ASSERT_EQ(EntryCount(), 0u);
}

struct NewFeature {
    const char* name;
    AV::AttributeValueEnum syntax;
    CS::CpssSyntaxEnum cpss;
    CpssDefinedFlagEnum cpssDefined = E_IS_CPSS_DEFINED;
    ParentTypeEnum parentType = E_NOT_A_PARENT;
};

FeatureId Create(const NewFeature& f)
{
    return FeatureId::CreateNewFeature(
        f.name, f.syntax, DM_MODE_DEVICE, E_CAPSOURCE_DEVICE, f.cpssDefined, E_REQUIRED_NEVER, E_IMMUTABLE_NEVER,
        E_NOT_STATUS, E_TKIF_NO_PARTICIPATION, E_NOT_CODE_DRIVEN, E_DEVMODE_NO_PARTICIPATION,
        E_SAVED_SETTINGS_NO_PARTICIPATION, E_DEFAULT_SETTINGS_NO_PARTICIPATION, E_DRIVER_DEFAULTS_NO_PARTICIPATION,
        E_STOCK_LIST_NO_PARTICIPATION, E_CAPABILITIES_NOT_VALIDATED, E_NOT_STATE_ONLY, f.parentType,
        E_DOES_NOT_HAVE_XXX_DEFAULT, FeatureIdList(), CpssSyntax(f.cpss), FEATURE_ENUM_ANY, nullptr);
}

// One derived capability record as its identifier reads it back.
struct Record {
    CapabilityTypeEnum type;
    std::string keyword;
    bool list;  // the items of a list capability: entry "value", item id first
    AV::AttributeValueEnum syntax;
    CS::CpssSyntaxEnum cpss;
    CpssDefinedFlagEnum cpssDefined;

    bool operator==(const Record&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Record& r)
{
    return out << "{" << r.type << " \"" << r.keyword << "\" " << (r.list ? "list" : "plain") << " " << r.syntax
               << " " << r.cpss << " " << r.cpssDefined << "}";
}

// Every capability record of the feature, in ascending type, each checked
// for the shape its list flag claims.
std::vector<Record> RecordsOf(const FeatureId& feature)
{
    std::vector<CapabilityTypeEnum> types = CapabilityId::GetCapabilityTypes(feature.GetFeatureEnum());
    std::sort(types.begin(), types.end());
    std::vector<Record> records;
    const CapabilityNameIndex* names = Dictionary().GetNameIndex();
    for (CapabilityTypeEnum type : types) {
        const CapabilityId id(feature.GetFeatureEnum(), type);
        const CapabilityDictionaryEntry& entry =
            Dictionary().GetEnumAndTypeIndex()->GetEntryRef(id.GetValueForChecksum());
        const bool list = id.IsListOfValuesParentCapability();
        records.push_back({type, id.GetUniqueName().ToUtf8(), list, id.GetSyntax(), id.GetCpssSyntax().GetSyntaxEnum(),
                           id.GetCpssDefinedFlagEnum()});
        SCOPED_TRACE(records.back().keyword);
        // Found by its keyword at once, and the keyword leads back to the same id.
        EXPECT_EQ(names->FindEntry(id.GetUniqueName()), &entry);
        EXPECT_TRUE(CapabilityId(id.GetUniqueName()) == id);
        EXPECT_TRUE(entry.GetCapabilityId() == id);
        EXPECT_EQ(&entry.GetCapabilityId(), &entry.GetNestedAttributeId().GetLeafId());
        if (list) {
            EXPECT_EQ(entry.GetName().ToUtf8(), "value");
            EXPECT_EQ(id.GetUniqueSyntax(), AV::AVTE_LISTOFVALUES);
            EXPECT_TRUE(id.GetAttributeId().IsEqual(ListOfValuesItemId(0u)));
            EXPECT_EQ(entry.GetNestedAttributeId().GetNestingName(), id.GetUniqueName());
        } else {
            EXPECT_EQ(entry.GetName(), id.GetUniqueName());
            EXPECT_EQ(id.GetUniqueSyntax(), id.GetSyntax());
            EXPECT_EQ(&id.GetAttributeId(), &entry.GetCapabilityId());
            EXPECT_FALSE(entry.GetNestedAttributeId().HasNestedPart());
        }
    }
    return records;
}

TEST(CapabilityDictionary, TheNamingRulesOfRunTimeCapabilities)
{
    const AV::AttributeValueEnum ROI = AV::AVTE_RANGEOFINTEGER;
    const AV::AttributeValueEnum ROD = AV::AVTE_RANGEOFDIMENSION;
    const CpssDefinedFlagEnum IS = E_IS_CPSS_DEFINED;
    const CpssDefinedFlagEnum NOT = E_NOT_CPSS_DEFINED;
    struct Row {
        // A feature made here, or (tableFeature) one of the table's.
        NewFeature feature;
        int tableFeature;
        std::vector<Record> expected;
    };
    const Row kRows[] = {
        // Integers, dimensions, dates and ranges: one range with "-supported".
        {{"n-integer", AV::AVTE_INTEGER, CS::ECPSS_INTEGER}, 0,
         {{CAPTYPE_INT_RANGE, "n-integer-supported", false, ROI, CS::ECPSS_RANGE, IS}}},
        {{"n-int-set", AV::AVTE_INTEGER, CS::ECPSS_1SETOF_INTEGER, NOT}, 0,
         {{CAPTYPE_INT_RANGE, "n-int-set-supported", false, ROI, CS::ECPSS_RANGE, NOT}}},
        {{"n-int-dimension", AV::AVTE_DIMENSION, CS::ECPSS_INTEGER}, 0,
         {{CAPTYPE_DIMENSION_RANGE, "n-int-dimension-supported", false, ROD, CS::ECPSS_RANGEOFDIMENSION, IS}}},
        {{"n-dimension", AV::AVTE_DIMENSION, CS::ECPSS_DIMENSION}, 0,
         {{CAPTYPE_DIMENSION_RANGE, "n-dimension-supported", false, ROD, CS::ECPSS_RANGEOFDIMENSION, IS}}},
        {{"n-dimension-range", ROD, CS::ECPSS_RANGEOFDIMENSION}, 0,
         {{CAPTYPE_DIMENSION_RANGE, "n-dimension-range-supported", false, ROD, CS::ECPSS_RANGEOFDIMENSION, IS}}},
        {{"n-range", ROI, CS::ECPSS_1SETOF_RANGE}, 0,
         {{CAPTYPE_INT_RANGE, "n-range-supported", false, ROI, CS::ECPSS_RANGE, IS}}},
        {{"n-range-of-dimension", ROD, CS::ECPSS_RANGE}, 0,
         {{CAPTYPE_DIMENSION_RANGE, "n-range-of-dimension-supported", false, ROD, CS::ECPSS_RANGEOFDIMENSION, IS}}},
        {{"n-date", AV::AVTE_DATETIME, CS::ECPSS_DATETIME}, 0,
         {{CAPTYPE_INT_RANGE, "n-date-supported", false, ROI, CS::ECPSS_RANGE, IS}}},
        // Options: the supported values as a list, in the set-of form.
        {{"n-option-integer", AV::AVTE_OPTION, CS::ECPSS_INTEGER}, 0,
         {{CAPTYPE_SUPPORTED_VALUES, "n-option-integer-supported", true, AV::AVTE_OPTION, CS::ECPSS_1SETOF_RANGE, IS}}},
        {{"n-keyword", AV::AVTE_OPTION, CS::ECPSS_1SETOF_KEYWORD}, 0,
         {{CAPTYPE_SUPPORTED_VALUES, "n-keyword-supported", true, AV::AVTE_OPTION, CS::ECPSS_1SETOF_KEYWORD, IS}}},
        {{"n-enum", AV::AVTE_OPTION, CS::ECPSS_ENUM, NOT}, 0,
         {{CAPTYPE_SUPPORTED_VALUES, "n-enum-supported", true, AV::AVTE_OPTION, CS::ECPSS_1SETOF_ENUM, NOT}}},
        {{"n-mime", AV::AVTE_OPTION, CS::ECPSS_1SETOF_MIMEMEDIA}, 0,
         {{CAPTYPE_SUPPORTED_VALUES, "n-mime-supported", true, AV::AVTE_OPTION, CS::ECPSS_1SETOF_MIMEMEDIA, IS}}},
        {{"n-resolution", AV::AVTE_RESOLUTION, CS::ECPSS_RESOLUTION}, 0,
         {{CAPTYPE_SUPPORTED_VALUES, "n-resolution-supported", true, AV::AVTE_RESOLUTION,
           CS::ECPSS_1SETOF_RESOLUTION, IS}}},
        {{"n-name", AV::AVTE_OPTION, CS::ECPSS_1SETOF_NAME}, 0,
         {{CAPTYPE_INT_RANGE, "n-name-length", false, ROI, CS::ECPSS_RANGE, IS},
          {CAPTYPE_SUPPORTED_VALUES, "n-name-supported", true, AV::AVTE_OPTION, CS::ECPSS_1SETOF_NAME, IS},
          {CAPTYPE_SUPPORTED_CHARS, "n-name-characters-supported", false, AV::AVTE_STRING, CS::ECPSS_TEXT, IS}}},
        {{"n-uri", AV::AVTE_OPTION, CS::ECPSS_URI}, 0,
         {{CAPTYPE_INT_RANGE, "n-uri-length", false, ROI, CS::ECPSS_RANGE, IS},
          {CAPTYPE_SUPPORTED_VALUES, "n-uri-supported", true, AV::AVTE_OPTION, CS::ECPSS_1SETOF_URI, IS}}},
        {{"n-keyword-or-name", AV::AVTE_OPTION, CS::ECPSS_KEYWORD_OR_NAME, NOT}, 0,
         {{CAPTYPE_INT_RANGE, "n-keyword-or-name-length", false, ROI, CS::ECPSS_RANGE, NOT},
          {CAPTYPE_SUPPORTED_VALUES, "n-keyword-or-name-supported", true, AV::AVTE_OPTION,
           CS::ECPSS_1SETOF_KEYWORD_OR_NAME, NOT},
          {CAPTYPE_SUPPORTED_CHARS, "n-keyword-or-name-characters-supported", false, AV::AVTE_STRING, CS::ECPSS_TEXT,
           NOT}}},
        // Text: "-length" and an is-supported flag when CPSS-defined,
        // "-supported" for the range otherwise. Text-like syntaxes of a
        // string feature count as text.
        {{"n-text", AV::AVTE_STRING, CS::ECPSS_TEXT}, 0,
         {{CAPTYPE_INT_RANGE, "n-text-length", false, ROI, CS::ECPSS_RANGE, IS},
          {CAPTYPE_SUPPORTED_CHARS, "n-text-characters-supported", false, AV::AVTE_STRING, CS::ECPSS_TEXT, IS},
          {CAPTYPE_IS_SUPPORTED, "n-text-supported", false, AV::AVTE_BOOLEAN, CS::ECPSS_BOOLEAN, IS}}},
        {{"n-private-text", AV::AVTE_STRING, CS::ECPSS_1SETOF_TEXT, NOT}, 0,
         {{CAPTYPE_INT_RANGE, "n-private-text-supported", false, ROI, CS::ECPSS_RANGE, NOT},
          {CAPTYPE_SUPPORTED_CHARS, "n-private-text-characters-supported", false, AV::AVTE_STRING, CS::ECPSS_TEXT,
           NOT}}},
        {{"n-string-keyword", AV::AVTE_STRING, CS::ECPSS_1SETOF_KEYWORD}, 0,
         {{CAPTYPE_INT_RANGE, "n-string-keyword-length", false, ROI, CS::ECPSS_RANGE, IS},
          {CAPTYPE_SUPPORTED_CHARS, "n-string-keyword-characters-supported", false, AV::AVTE_STRING, CS::ECPSS_TEXT,
           IS},
          {CAPTYPE_IS_SUPPORTED, "n-string-keyword-supported", false, AV::AVTE_BOOLEAN, CS::ECPSS_BOOLEAN, IS}}},
        {{"n-string-uri", AV::AVTE_STRING, CS::ECPSS_URI, NOT}, 0,
         {{CAPTYPE_INT_RANGE, "n-string-uri-supported", false, ROI, CS::ECPSS_RANGE, NOT},
          {CAPTYPE_SUPPORTED_CHARS, "n-string-uri-characters-supported", false, AV::AVTE_STRING, CS::ECPSS_TEXT,
           NOT}}},
        {{"n-bytes", AV::AVTE_BYTES, CS::ECPSS_OCTETSTRING}, 0,
         {{CAPTYPE_INT_RANGE, "n-bytes-length", false, ROI, CS::ECPSS_RANGE, IS},
          {CAPTYPE_SUPPORTED_CHARS, "n-bytes-characters-supported", false, AV::AVTE_STRING, CS::ECPSS_TEXT, IS}}},
        // Collections that are parents but not context features: their
        // supported member features.
        {{"n-collection", AV::AVTE_LISTOFATTRIBUTES, CS::ECPSS_1SETOF_COLLECTION, IS, E_UNMANAGED_CONTEXT_PARENT}, 0,
         {{CAPTYPE_SUPPORTED_FEATURES, "n-collection-supported", true, AV::AVTE_OPTION, CS::ECPSS_1SETOF_KEYWORD, IS}}},
        {{"n-cpss-context", AV::AVTE_LISTOFATTRIBUTES, CS::ECPSS_COLLECTION, IS, E_CPSS_XXX_CONTEXT_PARENT}, 0, {}},
        {{"n-not-a-parent", AV::AVTE_LISTOFATTRIBUTES, CS::ECPSS_COLLECTION}, 0, {}},
        // Nothing for booleans, for syntaxes that fit no row, and for
        // features already named "-supported".
        {{"n-boolean", AV::AVTE_BOOLEAN, CS::ECPSS_BOOLEAN}, 0, {}},
        {{"n-integer-range", AV::AVTE_INTEGER, CS::ECPSS_RANGE}, 0, {}},
        {{"n-text-option", AV::AVTE_OPTION, CS::ECPSS_TEXT}, 0, {}},
        {{"n-dimension-integer", AV::AVTE_INTEGER, CS::ECPSS_DIMENSION}, 0, {}},
        {{"n-options-supported", AV::AVTE_OPTION, CS::ECPSS_KEYWORD}, 0, {}},
        // The fixed sets: "-actual" becomes "-possible"; four ranges named
        // "-range"; six flags inverted. Integer lists of ranges.
        {{}, 928,
         {{CAPTYPE_SUPPORTED_VALUES, "installable-memory-possible", true, AV::AVTE_OPTION, CS::ECPSS_1SETOF_INTEGER,
           IS}}},
        {{}, 271,
         {{CAPTYPE_SUPPORTED_VALUES, "installable-duplex-unit-possible", true, AV::AVTE_OPTION,
           CS::ECPSS_1SETOF_KEYWORD, IS}}},
        {{}, 60, {{CAPTYPE_INT_RANGE, "page-ranges-range", false, ROI, CS::ECPSS_RANGE, NOT}}},
        {{}, 539,
         {{CAPTYPE_SUPPORTED_VALUES, "tkdv-media-weight-depiction-supported", true, AV::AVTE_OPTION,
           CS::ECPSS_1SETOF_KEYWORD, IS}}},
        {{}, 540,
         {{CAPTYPE_LIST_OF_RANGES, "tkdv-media-weight-groups-supported", false, ROI, CS::ECPSS_1SETOF_RANGE, IS}}},
        {{}, 176,
         {{CAPTYPE_LIST_OF_RANGES, "media-order-count-supported", false, ROI, CS::ECPSS_1SETOF_RANGE, IS}}},
        // The root has the table's capabilities only, although it is a
        // collection that is a context parent.
        {{}, 2, {}},
    };
    OnNewThread([&] {
        BuildDictionaryWithoutTable();
        for (const Row& row : kRows) {
            const FeatureId feature =
                row.tableFeature != 0 ? FeatureId(static_cast<tagFeatureEnum>(row.tableFeature)) : Create(row.feature);
            SCOPED_TRACE(feature.GetUniqueName().ToUtf8());
            CapabilityId::EnsureCapabilityIdsExistForFeature(feature);
            EXPECT_EQ(RecordsOf(feature), row.expected);
        }
    });
}

TEST(CapabilityDictionary, RunTimeCapabilitiesAreDerivedOnceAndFoundByEveryIndex)
{
    const FeatureId feature = Create({"device-finishing-mode", AV::AVTE_OPTION, CS::ECPSS_KEYWORD_OR_NAME});
    const tagFeatureEnum f = feature.GetFeatureEnum();
    // The keywords are composed, not looked up: nothing of the feature is known yet.
    EXPECT_FALSE(CapabilityId::DoesCapabilityIdExist(CXString("device-finishing-mode-supported")));
    EXPECT_TRUE(CapabilityId::GetCapabilityTypes(f).empty());
    ASSERT_NE(Dictionary().FindFeatureIndex(), nullptr);

    const std::size_t before = EntryCount();
    CapabilityId::EnsureCapabilityIdsExistForFeature(feature);
    EXPECT_EQ(EntryCount(), before + 3);
    CapabilityId::EnsureCapabilityIdsExistForFeature(feature);
    EXPECT_EQ(EntryCount(), before + 3);

    struct Expect {
        const char* keyword;
        CapabilityTypeEnum type;
    };
    const Expect kExpected[] = {
        {"device-finishing-mode-supported", CAPTYPE_SUPPORTED_VALUES},
        {"device-finishing-mode-characters-supported", CAPTYPE_SUPPORTED_CHARS},
        {"device-finishing-mode-length", CAPTYPE_INT_RANGE},
    };
    std::vector<CapabilityTypeEnum> expectedTypes;
    for (const Expect& e : kExpected) {
        SCOPED_TRACE(e.keyword);
        EXPECT_TRUE(CapabilityId::DoesCapabilityIdExist(CXString(e.keyword)));
        EXPECT_TRUE(CapabilityId::DoesCapabilityIdExist(feature, e.type));
        const CapabilityId byKeyword{CXString(e.keyword)};
        EXPECT_TRUE(byKeyword == CapabilityId(f, e.type));
        EXPECT_TRUE(byKeyword.IsDynamicallyGeneratedAttributeId());
        EXPECT_EQ(&CapabilityId::GetCapabilityIdRef(f, e.type).GetUniqueName(), &byKeyword.GetUniqueName());
        expectedTypes.push_back(e.type);
    }
    // The feature index, made before the records, took them as they came.
    EXPECT_EQ(CapabilityId::GetCapabilityTypes(f), expectedTypes);

    // A thread whose feature index is made only afterwards lists them too.
    OnNewThread([] {
        const FeatureId other = Create({"device-finishing-mode", AV::AVTE_OPTION, CS::ECPSS_KEYWORD_OR_NAME});
        CapabilityId::EnsureCapabilityIdsExistForFeature(other);
        EXPECT_EQ(ThreadsDictionary()->FindFeatureIndex(), nullptr);
        std::vector<CapabilityTypeEnum> types = CapabilityId::GetCapabilityTypes(other.GetFeatureEnum());
        std::sort(types.begin(), types.end());
        EXPECT_EQ(types, (std::vector<CapabilityTypeEnum>{CAPTYPE_INT_RANGE, CAPTYPE_SUPPORTED_VALUES,
                                                          CAPTYPE_SUPPORTED_CHARS}));
    });
}

TEST(CapabilityDictionary, AComposedKeywordOfAnotherCapabilityIsRefusedWhetherOrNotTheNameIndexExists)
{
    // "media-weight-groups-supported" is the table's name of a capability of
    // feature 540, "tkdv-media-weight-groups".
    const NewFeature clash{"media-weight-groups", AV::AVTE_INTEGER, CS::ECPSS_INTEGER};
    for (bool nameIndexFirst : {true, false}) {
        SCOPED_TRACE(nameIndexFirst);
        OnNewThread([&] {
            const FeatureId feature = Create(clash);
            if (nameIndexFirst) {
                Dictionary().GetNameIndex();
            }
            const std::size_t before = EntryCount();
            tavik::test::ExpectTavikThrow<ExceptionDuplicateDictionaryIndexEntry>(
                [&] { CapabilityId::EnsureCapabilityIdsExistForFeature(feature); }, kUniqueIndex, 228,
                "DictionaryIndexWithUnique::AddIndexEntry");
            EXPECT_EQ(EntryCount(), before);
            EXPECT_FALSE(CapabilityId::DoesCapabilityIdExist(feature, CAPTYPE_INT_RANGE));
            // Look-ups by keyword keep working and find the table's capability.
            EXPECT_TRUE(CapabilityId(CXString("media-weight-groups-supported")) ==
                        CapabilityId(static_cast<tagFeatureEnum>(540), CAPTYPE_LIST_OF_RANGES));
            EXPECT_TRUE(CapabilityId::DoesCapabilityIdExist(CXString("copies-supported")));
        });
    }
}

TEST(CapabilityDictionary, IndexesAppearOnFirstDemandAndTakeEveryEntry)
{
    OnNewThread([] {
        CapabilityDictionary& dictionary = Dictionary();
        EXPECT_EQ(dictionary.FindNameIndex(), nullptr);
        EXPECT_EQ(dictionary.FindFeatureIndex(), nullptr);
        EXPECT_TRUE(dictionary.ContainsCapability(static_cast<tagFeatureEnum>(151), CAPTYPE_SUPPORTED_CHARS));
        EXPECT_FALSE(dictionary.ContainsCapability(static_cast<tagFeatureEnum>(151), CAPTYPE_IS_SUPPORTED));
        EXPECT_EQ(dictionary.FindNameIndex(), nullptr);

        CapabilityNameIndex* names = dictionary.GetNameIndex();
        EXPECT_EQ(dictionary.GetNameIndex(), names);
        EXPECT_EQ(names->GetKeyCount(), 1452u);
        EXPECT_EQ(names->FindEntry(CXString("value")), nullptr);
        CapabilityEnumIndex* features = dictionary.GetFeatureIndex();
        EXPECT_EQ(features->GetKeyCount(), 1452u);
        EXPECT_EQ(features->GetEntryRefs(static_cast<tagFeatureEnum>(151)).size(), 3u);
        EXPECT_FALSE(features->ContainsKey(static_cast<tagFeatureEnum>(247)));
        EXPECT_TRUE(CapabilityId::GetCapabilityTypes(static_cast<tagFeatureEnum>(247)).empty());
        EXPECT_EQ(dictionary.GetEnumAndTypeIndex()->GetKeyAsString(1573191718u).ToUtf8(), "1573191718");
        EXPECT_EQ(features->GetKeyAsString(static_cast<tagFeatureEnum>(151)).ToUtf8(), "151");
        tavik::test::ExpectTavikThrow<ExceptionUnknownKeyRequest>(
            [&] { names->GetEntryRef(CXString("value")); }, kUniqueIndex, 131,
            "DictionaryIndexWithUnique::GetEntryRef");

        // The fixed sets of the run-time rules.
        EXPECT_EQ(dictionary.GetInvertedCpssSet().size(), 6u);
        EXPECT_EQ(dictionary.GetPlainNameSet().size(), 4u);
        EXPECT_EQ(dictionary.GetPossibleNameSet().size(), 39u);
    });
}

TEST(CapabilityDictionary, EntriesEqualWhenEveryFieldDoes)
{
    const CapabilityId id(static_cast<tagFeatureEnum>(151), CAPTYPE_SUPPORTED_VALUES);
    NestedAttributeId nested(ListOfValuesItemId(0u));
    nested.AddNestedAttribute(id, "adjust-bw-darkness-mode-supported");
    const CapabilityDictionaryEntry entry(nested, "value", AV::AVTE_OPTION, CS::ECPSS_1SETOF_KEYWORD_OR_NAME,
                                          E_IS_CPSS_DEFINED);
    EXPECT_TRUE(entry == Dictionary().GetEnumAndTypeIndex()->GetEntryRef(id.GetValueForChecksum()));

    const CapabilityDictionaryEntry copy(entry);
    EXPECT_TRUE(copy == entry);
    EXPECT_EQ(&copy.GetCapabilityId(), &copy.GetNestedAttributeId().GetLeafId());
    EXPECT_NE(&copy.GetCapabilityId(), &entry.GetCapabilityId());

    CapabilityDictionaryEntry other(NestedAttributeId(id), "adjust-bw-darkness-mode-supported", AV::AVTE_OPTION,
                                    CS::ECPSS_1SETOF_KEYWORD_OR_NAME, E_IS_CPSS_DEFINED);
    EXPECT_FALSE(other == entry);
    EXPECT_EQ(other.GetUniqueName(), entry.GetUniqueName());
    EXPECT_FALSE(CapabilityDictionaryEntry(nested, "value", AV::AVTE_OPTION, CS::ECPSS_1SETOF_KEYWORD_OR_NAME,
                                           E_NOT_CPSS_DEFINED) == entry);
    EXPECT_FALSE(CapabilityDictionaryEntry(nested, "value", AV::AVTE_STRING, CS::ECPSS_1SETOF_KEYWORD_OR_NAME,
                                           E_IS_CPSS_DEFINED) == entry);
    other = entry;
    EXPECT_TRUE(other == entry);
    EXPECT_TRUE(other.IsListOfValuesParent());
    EXPECT_EQ(&other.GetCapabilityId(), &other.GetNestedAttributeId().GetLeafId());

    // An entry must name a capability.
    tavik::test::ExpectTavikThrow<ExceptionInappropriateAttributeId>(
        [] {
            CapabilityDictionaryEntry(NestedAttributeId(static_cast<tagFeatureEnum>(151)), "x", AV::AVTE_OPTION,
                                      CS::ECPSS_KEYWORD, E_IS_CPSS_DEFINED);
        },
        "datamodel/attributes/capabilitydictionary", 0, "CapabilityDictionaryEntry::CapabilityDictionaryEntry");
}

// Two valid rows in builder part 1, then one in part 9 that repeats the
// (feature, type) of the first: the build fails after several parts.
const CapabilityTableRow kFirstRows[] = {
    {"adjust-bw-darkness-mode-length", false, 151, 24002, 7, 408, 161},
    {"adjust-bw-darkness-mode-supported", true, 151, 24005, 2, 431, 161},
};
const CapabilityTableRow kClashingRow[] = {
    {"another-name", true, 151, 24002, 2, 419, 162},
};

CapabilityTablePart DuplicateKeySource(int part)
{
    if (part == 1) {
        return {kFirstRows, std::size(kFirstRows)};
    }
    if (part == 9) {
        return {kClashingRow, std::size(kClashingRow)};
    }
    return {nullptr, 0};
}

TEST(CapabilityDictionary, AFailedBuildLeavesNothingAndTheNextRequestBuildsAfresh)
{
    OnNewThread([] {
        {
            RowSourceOverride duplicates(&DuplicateKeySource);
            for (int attempt = 0; attempt < 2; ++attempt) {
                tavik::test::ExpectTavikThrow<ExceptionDuplicateDictionaryIndexEntry>(
                    [] { CapabilityId(static_cast<tagFeatureEnum>(151), CAPTYPE_INT_RANGE).GetUniqueName(); },
                    kUniqueIndex, 228, "DictionaryIndexWithUnique::AddIndexEntry");
                EXPECT_EQ(ThreadsDictionary(), nullptr);
            }
        }
        // The real table now: a complete dictionary.
        EXPECT_EQ(CapabilityId(static_cast<tagFeatureEnum>(151), CAPTYPE_INT_RANGE).GetUniqueName().ToUtf8(),
                  "adjust-bw-darkness-mode-length");
        ASSERT_NE(ThreadsDictionary(), nullptr);
        EXPECT_EQ(EntryCount(), 1452u);
    });
    // Leaks of the failed builds would be reported by the leak checker at exit.
}

TEST(CapabilityDictionary, EachThreadHasItsOwnDictionary)
{
    CapabilityDictionary* mine = &Dictionary();
    const CapabilityDictionaryEntry& mineEntry =
        mine->GetEnumAndTypeIndex()->GetEntryRef(CapabilityId::GetValueForChecksumStatic(
            static_cast<tagFeatureEnum>(1126), CAPTYPE_SUPPORTED_VALUES));
    OnNewThread([&] {
        CapabilityDictionary* theirs = &Dictionary();
        EXPECT_NE(theirs, mine);
        EXPECT_NE(theirs->GetSerialNumber(), mine->GetSerialNumber());
        const CapabilityDictionaryEntry& entry = theirs->GetEnumAndTypeIndex()->GetEntryRef(
            CapabilityId::GetValueForChecksumStatic(static_cast<tagFeatureEnum>(1126), CAPTYPE_SUPPORTED_VALUES));
        EXPECT_NE(&entry, &mineEntry);
        EXPECT_TRUE(entry == mineEntry);
    });
}

}  // namespace capabilitydictionary_test
