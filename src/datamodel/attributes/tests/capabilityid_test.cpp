/*
 * Checks that a capability identifier is a pair of feature number and capability type, and that
 * names, syntaxes and nested ids come from a dictionary belonging to the calling thread. The first
 * tests need just the pair: type names, the packed key, wildcards and ordering. Later ones go
 * through the dictionary, by keyword or by pair, and expect an unknown-key exception where no
 * entry exists. The thread tests compare addresses as well as values, since equal text alone would
 * not show whose dictionary answered. Helpers at the top build identifiers from raw numbers, reach
 * the current thread's dictionary and run a body on another thread.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "datamodel/attributes/capabilitydictionary.h"
#include "datamodel/attributes/capabilityid.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/listofvaluesitemid.h"
#include "datamodel/attributes/nestedattributeid.h"
#include "datamodel/datamodeldll/coredllperthreadstorage.h"
#include "datamodel/datamodeldll/featureidlist.h"
#include "tavik/expectthrow.h"

namespace capabilityid_test {

using namespace DataModelIds;

// Source name expected in unknown-key exceptions; it goes with the number and function name in
// ExpectUnknownKey.
constexpr const char* kUniqueIndex = "utilities/dictionary/dictionaryindexwithunique";

// Takes a plain int so that tests can use features by number, including ones without an entry such
// as 9999. Building the pair looks nothing up, so a missing entry shows itself later, when a name
// or syntax is asked for.
CapabilityId Cap(int feature, CapabilityTypeEnum type)
{
    return CapabilityId(static_cast<tagFeatureEnum>(feature), type);
}

// The result depends on the calling thread. To compare an entry's address with what an identifier
// returns, call this on the same thread that uses the identifier.
CapabilityDictionary* ThreadsDictionary()
{
    return CoreDllPerThreadStorage::GetCoreDllPerThreadStorageObjectWorker().GetCapabilityDictionary();
}

// Joins before returning, so lambdas may capture the caller's locals by reference, and the thread
// has ended by the time the caller goes on. An exception leaving f would end the process, so
// expected throws must be caught inside f.
template <class F>
void OnNewThread(F f)
{
    std::thread(f).join();
}

// Keeps the expected exception type, source, number and function in one place. A lookup that fails
// elsewhere, even with the same exception type, is not what these callers describe.
template <class F>
void ExpectUnknownKey(F f)
{
    tavik::test::ExpectTavikThrow<ExceptionUnknownKeyRequest>(f, kUniqueIndex, 131,
                                                              "DictionaryIndexWithUnique::GetEntryRef");
}

TEST(CapabilityId, TypeNamesAndTypeStrings)
{
    // The type is an int so that rows can hold values outside the enumeration, such as 24000 and
    // 0.
    struct Row {
        int type;
        const char* debugName;
        const char* typeString;
    };
    // The rows run one step past both ends of the named types, 24000 and 24015. Types 24011 to
    // 24014 have a debug name but no type string, so the two name columns part ways there.
    const Row kRows[] = {
        {24000, "UNKNOWN!", "UNKNOWN!"},
        {24001, "CAPTYPE_ANY", "any"},
        {24002, "CAPTYPE_INT_RANGE", "range"},
        {24003, "CAPTYPE_DIMENSION_RANGE", "dimension-range"},
        {24004, "CAPTYPE_SUPPORTED_FEATURES", "features"},
        {24005, "CAPTYPE_SUPPORTED_VALUES", "values"},
        {24006, "CAPTYPE_SUPPORTED_CHARS", "characters"},
        {24007, "CAPTYPE_REQUIRED_FEATURES", "required"},
        {24008, "CAPTYPE_USER_DEFINABLE", "user-definable"},
        {24009, "CAPTYPE_IS_SUPPORTED", "is-supported"},
        {24010, "CAPTYPE_LIST_OF_RANGES", "list-of-ranges"},
        {24011, "CAPTYPE_FEATURE_STATE", "UNKNOWN!"},
        {24012, "CAPTYPE_OPTION_STATE", "UNKNOWN!"},
        {24013, "CAPTYPE_UNSPECIFIED_STATE", "UNKNOWN!"},
        {24014, "CAPTYPE_NO_MORE_ENUMS", "UNKNOWN!"},
        {24015, "UNKNOWN!", "UNKNOWN!"},
        {0, "UNKNOWN!", "UNKNOWN!"},
    };
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.type);
        const auto type = static_cast<CapabilityTypeEnum>(row.type);
        EXPECT_EQ(CapabilityId::GetCapTypeDebugDisplayString(type).ToUtf8(), row.debugName);
        // The member form has to agree with the static one; the feature, 60 here, plays no part in
        // the type's name.
        EXPECT_EQ(Cap(60, type).GetCapTypeDebugDisplayString().ToUtf8(), row.debugName);
        EXPECT_EQ(CapabilityId::GetCapabilityTypeString(type).ToUtf8(), row.typeString);
        // The ten type strings lead back to their types; nothing else does.
        const CapabilityTypeEnum back = CapabilityId::GetCapabilityTypeFromString(row.typeString);
        // Converting to std::string compares the text rather than two pointers. For 24002 the
        // string "range" leads back to 24002, while 24011 yields "UNKNOWN!", which is no type
        // string and so comes back as CAPTYPE_SUPPORTED_FEATURES, 24004.
        EXPECT_EQ(back, std::string(row.typeString) == "UNKNOWN!" ? CAPTYPE_SUPPORTED_FEATURES : type);
    }
    // Exact match only: any other text is CAPTYPE_SUPPORTED_FEATURES.
    for (const char* text : {"Values", "values ", "", "RANGE", "is_supported"}) {
        EXPECT_EQ(CapabilityId::GetCapabilityTypeFromString(text), CAPTYPE_SUPPORTED_FEATURES) << text;
    }
}

TEST(CapabilityId, TheKeyIsFeaturePlusTypeShiftedBySixteen)
{
    // 24005 * 65536 is 1573191680, and adding feature 38 gives 1573191718. The literal pins the
    // result independently of the formula used in the checks further down.
    EXPECT_EQ(Cap(38, CAPTYPE_SUPPORTED_VALUES).GetValueForChecksum(), 1573191718u);
    // The static form must give the same key without an identifier object, as the dictionary can
    // be searched by this value.
    EXPECT_EQ(CapabilityId::GetValueForChecksumStatic(static_cast<tagFeatureEnum>(38), CAPTYPE_SUPPORTED_VALUES),
              1573191718u);
    EXPECT_EQ(Cap(151, CAPTYPE_INT_RANGE).GetValueForChecksum(), 151u + 24002u * 65536u);
    // A default-constructed identifier holds the wildcard in both fields: feature 1 and type
    // 24001.
    EXPECT_EQ(CapabilityId().GetValueForChecksum(), 1u + 24001u * 65536u);
    // The largest table enumerator stays clear of the type bits.
    EXPECT_EQ(Cap(2454, CAPTYPE_NO_MORE_ENUMS).GetValueForChecksum() >> 16, 24014u);
}

TEST(CapabilityId, WildcardsEqualityAndOrder)
{
    // The default constructor gives the full wildcard, any feature with any type.
    const CapabilityId any;
    EXPECT_EQ(any.GetFeatureEnum(), FEATURE_ENUM_ANY);
    EXPECT_EQ(any.GetCapabilityTypeEnum(), CAPTYPE_ANY);
    EXPECT_EQ(any.GetAttributeIdType(), AttributeId::ATTRID_CAPABILITY);
    EXPECT_TRUE(any.IsWildcard());
    EXPECT_TRUE(any.ContainsWildcard());

    const CapabilityId anyFeatureValues = Cap(1, CAPTYPE_SUPPORTED_VALUES);
    const CapabilityId mediaValues = Cap(162, CAPTYPE_SUPPORTED_VALUES);
    const CapabilityId mediaAnyType = Cap(162, CAPTYPE_ANY);
    const CapabilityId mediaFeatures = Cap(162, CAPTYPE_SUPPORTED_FEATURES);
    // IsWildcard needs both fields to be wildcards, while ContainsWildcard is satisfied by one.
    // Feature 1 with a concrete type therefore fails the first and passes the second.
    EXPECT_FALSE(anyFeatureValues.IsWildcard());
    EXPECT_TRUE(anyFeatureValues.ContainsWildcard());
    EXPECT_TRUE(mediaAnyType.ContainsWildcard());
    EXPECT_FALSE(mediaValues.ContainsWildcard());

    // The full wildcard matches every capability id, either way round.
    for (const CapabilityId* other : {&anyFeatureValues, &mediaValues, &mediaAnyType, &mediaFeatures}) {
        EXPECT_TRUE(any.IsEqualWithWildcards(*other));
        EXPECT_TRUE(other->IsEqualWithWildcards(any));
        EXPECT_TRUE(other->IsEqualWithWildcardsOnlyOnRight(any));
    }
    EXPECT_TRUE(anyFeatureValues.IsEqualWithWildcards(mediaValues));
    EXPECT_TRUE(mediaValues.IsEqualWithWildcards(anyFeatureValues));
    // The wildcard covers the feature field alone. The types, 24005 against 24004, still have to
    // be equal.
    EXPECT_FALSE(anyFeatureValues.IsEqualWithWildcards(mediaFeatures));
    // Only a wildcard in the argument counts.
    EXPECT_TRUE(mediaValues.IsEqualWithWildcardsOnlyOnRight(anyFeatureValues));
    // The same two identifiers as in the check above, swapped: now the wildcard sits in the object
    // rather than the argument, and feature 1 is compared literally with 162.
    EXPECT_FALSE(anyFeatureValues.IsEqualWithWildcardsOnlyOnRight(mediaValues));
    EXPECT_TRUE(mediaFeatures.IsEqualWithWildcardsOnlyOnRight(mediaAnyType));
    EXPECT_FALSE(mediaAnyType.IsEqualWithWildcardsOnlyOnRight(mediaFeatures));

    EXPECT_TRUE(mediaValues.IsEqual(Cap(162, CAPTYPE_SUPPORTED_VALUES)));
    EXPECT_FALSE(mediaValues.IsEqual(mediaFeatures));
    EXPECT_FALSE(mediaValues.IsEqual(Cap(163, CAPTYPE_SUPPORTED_VALUES)));
    EXPECT_TRUE(mediaValues == Cap(162, CAPTYPE_SUPPORTED_VALUES));
    EXPECT_TRUE(mediaValues != mediaFeatures);

    // Another kind with the same number is never equal, not even to a wildcard.
    const FeatureId media(static_cast<tagFeatureEnum>(162));
    EXPECT_FALSE(mediaValues.IsEqual(media));
    EXPECT_FALSE(any.IsEqualWithWildcards(media));
    EXPECT_FALSE(any.IsEqualWithWildcardsOnlyOnRight(FeatureId()));
    EXPECT_FALSE(media.IsEqual(mediaValues));

    // By feature, then type; across kinds by kind: feature < capability < item < value.
    EXPECT_TRUE(mediaFeatures < mediaValues);
    // Feature 161 with the highest named type still sorts before feature 162 with a lower one.
    // Comparing the packed keys would give the opposite order, because there the type occupies the
    // high bits.
    EXPECT_TRUE(Cap(161, CAPTYPE_NO_MORE_ENUMS) < mediaFeatures);
    EXPECT_TRUE(mediaFeatures.LessThan(mediaValues));
    EXPECT_FALSE(mediaValues.LessThan(mediaFeatures));
    // The order is strict: equal identifiers are not less than each other, which sorted containers
    // rely on.
    EXPECT_FALSE(mediaValues.LessThan(Cap(162, CAPTYPE_SUPPORTED_VALUES)));
    EXPECT_TRUE(media.LessThan(mediaValues));
    EXPECT_FALSE(mediaValues.LessThan(media));
    // The kind decides before any number does, so an item id of 0 still sorts after a capability
    // of feature 162.
    EXPECT_TRUE(mediaValues.LessThan(ListOfValuesItemId(0u)));
    EXPECT_FALSE(ListOfValuesItemId(0u).LessThan(mediaValues));

    // Copies, moves and swaps keep both fields.
    CapabilityId a = mediaValues;
    CapabilityId b(std::move(a));
    EXPECT_TRUE(b == mediaValues);
    CapabilityId c = Cap(60, CAPTYPE_INT_RANGE);
    // Before the swap b holds the media pair and c the page-ranges one; afterwards each must hold
    // both fields of the other.
    c.swap(b);
    EXPECT_TRUE(c == mediaValues);
    EXPECT_TRUE(b == Cap(60, CAPTYPE_INT_RANGE));
    // Going through the alias turns the next line into a self-assignment, which must leave both
    // fields unchanged.
    const CapabilityId& alias = c;
    c = alias;
    EXPECT_TRUE(c == mediaValues);

    // Run-time features have run-time capabilities.
    EXPECT_FALSE(Cap(1155, CAPTYPE_INT_RANGE).IsDynamicallyGeneratedAttributeId());
    // The boundary lies between 1155 and 1156. The answer follows from the feature number: this
    // test creates no feature, yet 1156 already counts as run-time.
    EXPECT_TRUE(Cap(1156, CAPTYPE_INT_RANGE).IsDynamicallyGeneratedAttributeId());
}

// The one-string constructor searches for the capability's own unique name. The two-string
// constructor finds the feature by its keyword and translates the type string separately, so the
// two forms differ in what they accept and in how they fail.
TEST(CapabilityId, ConstructionByKeywordAndByFeatureKeyword)
{
    const CapabilityId byKeyword(CXString("adjust-bw-darkness-mode-supported"));
    EXPECT_TRUE(byKeyword == Cap(151, CAPTYPE_SUPPORTED_VALUES));
    // The ending does not follow from the type: CAPTYPE_INT_RANGE is spelled "-range" for
    // page-ranges and "-length" for feature 1124 below. Names therefore have to be looked up, not
    // assembled from feature and type.
    const CapabilityId plain(CXString("page-ranges-range"));
    EXPECT_TRUE(plain == Cap(60, CAPTYPE_INT_RANGE));
    // Feature 1124 is "vora-alert-code"; its capabilities are spelled otherwise.
    EXPECT_TRUE(CapabilityId(CXString("tkdev-alert-code-length")) == Cap(1124, CAPTYPE_INT_RANGE));
    EXPECT_FALSE(CapabilityId::DoesCapabilityIdExist(CXString("vora-alert-code-length")));

    EXPECT_TRUE(CapabilityId(CXString("media"), CXString("values")) == Cap(162, CAPTYPE_SUPPORTED_VALUES));
    EXPECT_TRUE(CapabilityId(CXString("page-ranges"), CXString("range")) == Cap(60, CAPTYPE_INT_RANGE));
    // Any other type string is CAPTYPE_SUPPORTED_FEATURES; no record is needed.
    EXPECT_TRUE(CapabilityId(CXString("media"), CXString("Values")) == Cap(162, CAPTYPE_SUPPORTED_FEATURES));

    // The items of a list are all "value": no capability is called so.
    ExpectUnknownKey([] { CapabilityId(CXString("value")); });
    ExpectUnknownKey([] { CapabilityId(CXString("no-such-capability-supported")); });
    // An unknown feature keyword throws, whereas an unknown type string falls back without an
    // error, as shown above.
    ExpectUnknownKey([] { CapabilityId(CXString("no-such-feature"), CXString("values")); });
}

TEST(CapabilityId, AListCapabilityAndAPlainOneReadBackTheirEntries)
{
    const CapabilityId list = Cap(151, CAPTYPE_SUPPORTED_VALUES);
    EXPECT_EQ(list.GetUniqueName().ToUtf8(), "adjust-bw-darkness-mode-supported");
    EXPECT_EQ(list.GetAsCpssString().ToUtf8(), "adjust-bw-darkness-mode-supported");
    // For a list capability the two syntaxes differ: GetSyntax describes a single item, here an
    // option, and GetUniqueSyntax describes the list as a whole. For the plain capability further
    // down both are the same range.
    EXPECT_EQ(list.GetSyntax(), AttributeValue::AVTE_OPTION);
    EXPECT_EQ(list.GetUniqueSyntax(), AttributeValue::AVTE_LISTOFVALUES);
    EXPECT_EQ(CapabilityId::GetUniqueSyntax(static_cast<tagFeatureEnum>(151), CAPTYPE_SUPPORTED_VALUES),
              AttributeValue::AVTE_LISTOFVALUES);
    EXPECT_EQ(list.GetCpssSyntax().GetSyntaxEnum(), CpssSyntax::ECPSS_1SETOF_KEYWORD_OR_NAME);
    EXPECT_EQ(list.GetCpssDefinedFlagEnum(), E_IS_CPSS_DEFINED);
    EXPECT_TRUE(list.IsListOfValuesParentCapability());
    EXPECT_TRUE(CapabilityId::IsListOfValuesParentCapability(static_cast<tagFeatureEnum>(151),
                                                              CAPTYPE_SUPPORTED_VALUES));
    // Its items are keyed by the item id; the list attribute by the capability.
    EXPECT_TRUE(list.GetAttributeId().IsEqual(ListOfValuesItemId(0u)));
    const NestedAttributeId& nested = list.GetNestedAttributeId();
    // Fatal on failure because the next line dereferences the nested part.
    ASSERT_TRUE(nested.HasNestedPart());
    EXPECT_TRUE(nested.GetNestedPart()->child->IsEqual(list));
    EXPECT_EQ(nested.GetNestingName().ToUtf8(), "adjust-bw-darkness-mode-supported");
    const CapabilityId& held = CapabilityId::GetCapabilityIdRef(static_cast<tagFeatureEnum>(151),
                                                                CAPTYPE_SUPPORTED_VALUES);
    // Compares addresses: the reference handed out is the leaf held inside the nested id, not a
    // separate copy with equal fields.
    EXPECT_EQ(&held, &nested.GetLeafId());
    EXPECT_TRUE(held == list);
    EXPECT_EQ(list.GetFeatureId().GetUniqueName().ToUtf8(), "adjust-bw-darkness-mode");

    const CapabilityId plain = Cap(151, CAPTYPE_INT_RANGE);
    EXPECT_EQ(plain.GetUniqueName().ToUtf8(), "adjust-bw-darkness-mode-length");
    EXPECT_EQ(plain.GetSyntax(), AttributeValue::AVTE_RANGEOFINTEGER);
    EXPECT_EQ(plain.GetUniqueSyntax(), AttributeValue::AVTE_RANGEOFINTEGER);
    EXPECT_FALSE(plain.IsListOfValuesParentCapability());
    // With no list around it, a plain capability is its own attribute id and the nested id has no
    // inner part.
    EXPECT_TRUE(plain.GetAttributeId().IsEqual(plain));
    EXPECT_FALSE(plain.GetNestedAttributeId().HasNestedPart());
    EXPECT_EQ(&plain.GetNestedAttributeId().GetAttributeId(),
              &CapabilityId::GetCapabilityIdRef(static_cast<tagFeatureEnum>(151), CAPTYPE_INT_RANGE));

    // Clones come with both fields, as either base.
    const std::unique_ptr<AttributeId> clone = plain.Clone();
    EXPECT_TRUE(clone->IsEqual(plain));
    const std::unique_ptr<SettingId> settingClone = list.CloneSettingId();
    EXPECT_TRUE(settingClone->IsEqual(list));
    EXPECT_EQ(settingClone->GetUniqueName().ToUtf8(), "adjust-bw-darkness-mode-supported");

    // Without an entry every accessor reports the unknown key.
    const CapabilityId none = Cap(247, CAPTYPE_SUPPORTED_VALUES);  // "color-supported" has no capability
    EXPECT_FALSE(CapabilityId::DoesCapabilityIdExist(FeatureId(static_cast<tagFeatureEnum>(247)),
                                                     CAPTYPE_SUPPORTED_VALUES));
    ExpectUnknownKey([&] { none.GetUniqueName(); });
    ExpectUnknownKey([&] { none.GetSyntax(); });
    ExpectUnknownKey([&] { none.GetNestedAttributeId(); });
    ExpectUnknownKey([&] { none.GetAsCpssString(); });
    ExpectUnknownKey([&] { none.IsListOfValuesParentCapability(); });
    // The static forms must fail like the members, and they do so for CAPTYPE_INT_RANGE too, so
    // the failure is not tied to one type.
    ExpectUnknownKey([] { CapabilityId::GetCapabilityIdRef(static_cast<tagFeatureEnum>(247), CAPTYPE_INT_RANGE); });
    ExpectUnknownKey([] { CapabilityId::GetUniqueSyntax(static_cast<tagFeatureEnum>(247), CAPTYPE_INT_RANGE); });
}

TEST(CapabilityId, DumpTexts)
{
    // With false the name is left out and just the numbers appear, in decimal and hexadecimal: 60
    // is 0x3c and 24002 is 0x5dc2.
    EXPECT_EQ(Cap(60, CAPTYPE_INT_RANGE).GetDumpDisplayString(false).ToUtf8(),
              "Cap=60 (0x3c) & CAPTYPE_INT_RANGE (24002 / 0x5dc2)");
    EXPECT_EQ(Cap(60, CAPTYPE_INT_RANGE).GetDumpDisplayString(true).ToUtf8(),
              "Cap='page-ranges-range' 60 (0x3c) & CAPTYPE_INT_RANGE (24002 / 0x5dc2)");
    // Without a record the feature speaks for itself, named when it is known.
    EXPECT_EQ(Cap(247, CAPTYPE_SUPPORTED_VALUES).GetDumpDisplayString(true).ToUtf8(),
              "Cap=Feat='color-supported' 247 (0xf7) & CAPTYPE_SUPPORTED_VALUES (24005 / 0x5dc5)");
    EXPECT_EQ(CapabilityId().GetDumpDisplayString(true).ToUtf8(),
              "Cap=Feat='any' 1 (0x1) & CAPTYPE_ANY (24001 / 0x5dc1)");
    // Debug text never throws for want of an entry.
    EXPECT_EQ(Cap(9999, static_cast<CapabilityTypeEnum>(7)).GetDumpDisplayString(true).ToUtf8(),
              "Cap=Feat=9999 (0x270f) & UNKNOWN! (7 / 0x7)");
}

// An identifier may outlive the thread that first used it or be shared with another one. In either
// case its accessors have to answer from the dictionary of the thread that calls them.
TEST(CapabilityId, AnIdentifierUsedOnAnotherThreadLooksItsEntryUpThere)
{
    // Resolved on a thread that has ended: its dictionary is gone.
    std::optional<CapabilityId> fromEndedThread;
    OnNewThread([&] {
        fromEndedThread = CapabilityId(CXString("media-supported"));
        EXPECT_EQ(fromEndedThread->GetSyntax(), AttributeValue::AVTE_OPTION);
    });
    // Another thread builds a dictionary, maybe at the same address.
    OnNewThread([&] {
        // Copying must not tie the new identifier to the ended thread's entry.
        const CapabilityId copy = *fromEndedThread;
        EXPECT_EQ(copy.GetUniqueName().ToUtf8(), "media-supported");
        // An equal name could also be read from a stale entry, so the address is checked: it must
        // be the nested id inside this thread's own dictionary.
        EXPECT_EQ(&copy.GetNestedAttributeId(),
                  &ThreadsDictionary()->GetEnumAndTypeIndex()->GetEntryRef(copy.GetValueForChecksum())
                       .GetNestedAttributeId());
    });
    // The main thread is a third user of the same object and must likewise reach its own entry.
    EXPECT_EQ(fromEndedThread->GetUniqueSyntax(), AttributeValue::AVTE_LISTOFVALUES);
    EXPECT_EQ(&fromEndedThread->GetUniqueName(),
              &ThreadsDictionary()->GetEnumAndTypeIndex()->GetEntryRef(fromEndedThread->GetValueForChecksum())
                   .GetUniqueName());

    // A run-time capability is known only where it was made: elsewhere its
    // identifier reports the unknown key instead of reading that thread's entry.
    // It is made on a thread of its own, so that it leaves with the test.
    OnNewThread([&] {
        // FEATURE_ENUM_ANY asks for the next free number instead of a chosen one, and the null
        // display name leaves the keyword to serve as the display text.
        const FeatureId runTime = FeatureId::CreateNewFeature(
            "made-on-one-thread", AttributeValue::AVTE_INTEGER, DM_MODE_DOCUMENT, E_CAPSOURCE_OTHER,
            E_IS_CPSS_DEFINED, E_REQUIRED_NEVER, E_IMMUTABLE_NEVER, E_NOT_STATUS, E_TKIF_NO_PARTICIPATION,
            E_NOT_CODE_DRIVEN, E_DEVMODE_NO_PARTICIPATION, E_SAVED_SETTINGS_NO_PARTICIPATION,
            E_DEFAULT_SETTINGS_NO_PARTICIPATION, E_DRIVER_DEFAULTS_NO_PARTICIPATION, E_STOCK_LIST_NO_PARTICIPATION,
            E_CAPABILITIES_NOT_VALIDATED, E_NOT_STATE_ONLY, E_NOT_A_PARENT, E_DOES_NOT_HAVE_XXX_DEFAULT,
            FeatureIdList(), CpssSyntax(CpssSyntax::ECPSS_INTEGER), FEATURE_ENUM_ANY, nullptr);
        // Provides the capability entries for the new feature in this thread's dictionary; the
        // name and syntax read below depend on them.
        CapabilityId::EnsureCapabilityIdsExistForFeature(runTime);
        const CapabilityId range(runTime.GetFeatureEnum(), CAPTYPE_INT_RANGE);
        EXPECT_EQ(range.GetUniqueName().ToUtf8(), "made-on-one-thread-supported");
        // The making thread is still alive and waiting in join, so its entry exists throughout.
        // The exception therefore shows that lookups do not cross threads, not that the entry has
        // gone.
        OnNewThread([&] {
            ExpectUnknownKey([&] { range.GetUniqueName(); });
            EXPECT_FALSE(CapabilityId::DoesCapabilityIdExist(CXString("made-on-one-thread-supported")));
        });
        // The failed lookup on the inner thread must not spoil the shared identifier: back on the
        // making thread it still finds its entry.
        EXPECT_EQ(range.GetSyntax(), AttributeValue::AVTE_RANGEOFINTEGER);
    });
}

TEST(CapabilityId, ConstantCapabilityIdsAreCachedPerThread)
{
    // The first pair is what is asked for, the second what the returned identifier holds.
    struct Row {
        int feature;
        CapabilityTypeEnum type;
        int cachedFeature;
        CapabilityTypeEnum cachedType;
    };
    // Five pairs are cached as themselves. Any unlisted pair tried here yields feature 2 with
    // CAPTYPE_SUPPORTED_FEATURES, even when its feature occurs in a listed pair.
    const Row kRows[] = {
        {63, CAPTYPE_SUPPORTED_VALUES, 63, CAPTYPE_SUPPORTED_VALUES},      // "save-disposition"
        {153, CAPTYPE_SUPPORTED_VALUES, 153, CAPTYPE_SUPPORTED_VALUES},    // "job-hold-until"
        {162, CAPTYPE_SUPPORTED_VALUES, 162, CAPTYPE_SUPPORTED_VALUES},    // "media"
        {635, CAPTYPE_SUPPORTED_VALUES, 635, CAPTYPE_SUPPORTED_VALUES},    // "save-context"
        {2, CAPTYPE_SUPPORTED_FEATURES, 2, CAPTYPE_SUPPORTED_FEATURES},    // "tkdv-job"
        // A listed feature with the other type is a pair not listed.
        {162, CAPTYPE_SUPPORTED_FEATURES, 2, CAPTYPE_SUPPORTED_FEATURES},
        {63, CAPTYPE_INT_RANGE, 2, CAPTYPE_SUPPORTED_FEATURES},
        {2, CAPTYPE_SUPPORTED_VALUES, 2, CAPTYPE_SUPPORTED_FEATURES},
        {1, CAPTYPE_ANY, 2, CAPTYPE_SUPPORTED_FEATURES},
    };
    // Kept as a reference, not a copy, because the loop compares its address.
    const CapabilityId& fallBack = CapabilityId::GetConstantCapabilityId(FEATURE_ENUM_TKDV_JOB,
                                                                        CAPTYPE_SUPPORTED_FEATURES);
    for (const Row& row : kRows) {
        SCOPED_TRACE(std::to_string(row.feature) + " " + std::to_string(row.type));
        const auto feature = static_cast<tagFeatureEnum>(row.feature);
        const CapabilityId& first = CapabilityId::GetConstantCapabilityId(feature, row.type);
        EXPECT_TRUE(first == Cap(row.cachedFeature, row.cachedType));
        // A second request must return the very same object, not an equal one.
        EXPECT_EQ(&first, &CapabilityId::GetConstantCapabilityId(feature, row.type));
        // Both sides are booleans. For media with its values the addresses differ and 162 is not
        // 2, so false equals false; for media with its features the fallback is returned and both
        // sides are true.
        EXPECT_EQ(&first == &fallBack, row.cachedFeature == 2);
    }
    EXPECT_EQ(CapabilityId::GetConstantCapabilityId(static_cast<tagFeatureEnum>(162), CAPTYPE_SUPPORTED_VALUES)
                  .GetUniqueName()
                  .ToUtf8(),
              "media-supported");
    EXPECT_EQ(fallBack.GetUniqueName().ToUtf8(), "job-creation-attributes-supported");

    // The main thread's object stays alive while the other thread runs. Two live objects cannot
    // share an address, so the inequality below is reliable.
    const CapabilityId* mainMedia =
        &CapabilityId::GetConstantCapabilityId(static_cast<tagFeatureEnum>(162), CAPTYPE_SUPPORTED_VALUES);
    OnNewThread([&] {
        const CapabilityId& media =
            CapabilityId::GetConstantCapabilityId(static_cast<tagFeatureEnum>(162), CAPTYPE_SUPPORTED_VALUES);
        EXPECT_NE(&media, mainMedia);
        EXPECT_TRUE(media == *mainMedia);
    });
}

}  // namespace capabilityid_test
