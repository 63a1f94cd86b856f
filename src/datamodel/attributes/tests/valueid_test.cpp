// Value identifiers. Every test that makes or changes values runs in a
// process of its own, so the run-time value counter starts at 11293 in each
// and nothing it makes reaches another test.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/listofvaluesitemid.h"
#include "datamodel/attributes/valuedictionary.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/coredllperthreadstorage.h"
#include "datamodel/datamodeldll/featureidlist.h"
#include "tavik/childprocess.h"
#include "tavik/expectthrow.h"

namespace valueid_test {

using namespace DataModelIds;

// Passed to ExpectTavikThrow with a line number and a function name, so a test names the place of
// a throw as well as its type. Unknown keys, and clashes met while an index entry is added, are
// expected from this source; refusals by ValueId itself are expected from the next one.
constexpr const char* kUniqueIndex = "utilities/dictionary/dictionaryindexwithunique";
constexpr const char* kValueIdSource = "datamodel/attributes/valueid";

// Casts the number without looking it up, so a test can hold an identifier of a feature that does
// not exist, such as 5000. Only a later look-up with it misses.
FeatureId Feature(int n)
{
    return FeatureId(static_cast<tagFeatureEnum>(n));
}

// Unchecked like Feature(): Value(5000) or Value(11293) can be made, compared and passed around
// with no entry behind it. Reading the entry is what fails.
ValueId Value(int n)
{
    return ValueId(static_cast<tagValueEnum>(n));
}

// Keeps the order of the list and any repeats, so comparing the result with a vector checks which
// features are listed, in which order, and that none appears twice.
std::vector<int> Enumerators(const FeatureIdList& list)
{
    std::vector<int> numbers;
    for (std::uint32_t i = 0; i < list.GetNumberOfFeatures(); ++i) {
        numbers.push_back(list.GetFeature(i).GetFeatureEnum());
    }
    return numbers;
}

// Returns the dictionary of the calling thread, so a reference obtained on one thread says nothing
// about the values of another. The look-up comes first, its result unused, so that the thread has
// already consulted its value dictionary when the pointer is dereferenced.
ValueDictionary& ThreadsDictionary()
{
    ValueId::DoesValueIdExist(VALUE_ENUM_UNSPECIFIED);
    return *CoreDllPerThreadStorage::GetCoreDllPerThreadStorageObjectWorker().GetValueDictionary();
}

// A run-time feature of option syntax sharing the values of `sharing`.
FeatureId CreateFeature(const char* name, const FeatureIdList& sharing)
{
    // Only the name and the sharing list vary between tests. An empty list makes a feature that
    // starts with no shared values. The number is not chosen here, so callers read it from the
    // returned identifier.
    return FeatureId::CreateNewFeature(
        name, AttributeValue::AVTE_OPTION, DM_MODE_DOCUMENT, E_CAPSOURCE_OTHER, E_NOT_CPSS_DEFINED, E_REQUIRED_NEVER,
        E_IMMUTABLE_NEVER, E_NOT_STATUS, E_TKIF_NO_PARTICIPATION, E_NOT_CODE_DRIVEN, E_DEVMODE_NO_PARTICIPATION,
        E_SAVED_SETTINGS_NO_PARTICIPATION, E_DEFAULT_SETTINGS_NO_PARTICIPATION, E_DRIVER_DEFAULTS_NO_PARTICIPATION,
        E_STOCK_LIST_NO_PARTICIPATION, E_CAPABILITIES_NOT_VALIDATED, E_NOT_STATE_ONLY, E_NOT_A_PARENT,
        E_DOES_NOT_HAVE_XXX_DEFAULT, sharing, CpssSyntax(CpssSyntax::ECPSS_NO_SYNTAX), FEATURE_ENUM_ANY, nullptr);
}

// Needs no process of its own: it builds, compares and copies identifiers and reads entries, but
// creates and changes none.
TEST(ValueId, TheUnspecifiedValueIsTheWildcardAndComparisonsFollowTheEnumerators)
{
    const ValueId unspecified;
    const ValueId normal = Value(7070);
    EXPECT_EQ(unspecified.GetValueEnum(), 5001);
    EXPECT_EQ(unspecified.GetAttributeIdType(), AttributeId::ATTRID_VALUEID);
    EXPECT_TRUE(unspecified.IsWildcard());
    EXPECT_TRUE(unspecified.ContainsWildcard());
    EXPECT_FALSE(normal.IsWildcard());
    // The text is empty although the value's name is "unspecified". The joined lists in
    // DisplayTexts depend on this.
    EXPECT_EQ(unspecified.GetAsCpssString().ToUtf8(), "");
    EXPECT_EQ(normal.GetAsCpssString().ToUtf8(), "normal");
    EXPECT_EQ(normal.GetValueForChecksum(), 7070u);

    // Each row gives the expected result of every comparison for one ordered pair. Ordering goes
    // by number even for the wildcard: 5001 is less than 7070 though the two match with wildcards.
    // The last row shows that a number in the run-time range compares like any other, with no
    // value created for it.
    const struct {
        int left;
        int right;
        bool equal;
        bool withWildcards;
        bool onlyOnRight;
        bool less;
    } cases[] = {
        {7070, 7070, true, true, true, false},
        {7070, 7071, false, false, false, true},
        {7071, 7070, false, false, false, false},
        {5001, 7070, false, true, false, true},   // a wildcard on the left matches only both ways round
        {7070, 5001, false, true, true, false},
        {5001, 5001, true, true, true, false},
        {11293, 7070, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.left) + " vs " + std::to_string(c.right));
        const ValueId l = Value(c.left);
        const ValueId r = Value(c.right);
        // The operators are checked beside the named methods so that neither form can drift from
        // the other.
        EXPECT_EQ(l.IsEqual(r), c.equal);
        EXPECT_EQ(l == r, c.equal);
        EXPECT_EQ(l != r, !c.equal);
        EXPECT_EQ(l.IsEqualWithWildcards(r), c.withWildcards);
        EXPECT_EQ(l.IsEqualWithWildcardsOnlyOnRight(r), c.onlyOnRight);
        EXPECT_EQ(l.LessThan(r), c.less);
        EXPECT_EQ(l < r, c.less);
    }

    // Against other kinds nothing is equal, and the kind orders: values last.
    const FeatureId feature = Feature(1);
    const ListOfValuesItemId item(0u);
    // The calls go through AttributeId pointers, as in code that mixes kinds. Even the wildcard
    // value matches no feature or list item, and LessThan holds in exactly one direction, which
    // sorting identifiers of mixed kinds needs.
    for (const AttributeId* other : std::vector<const AttributeId*>{&feature, &item}) {
        EXPECT_FALSE(unspecified.IsEqual(*other));
        EXPECT_FALSE(unspecified.IsEqualWithWildcards(*other));
        EXPECT_FALSE(unspecified.IsEqualWithWildcardsOnlyOnRight(*other));
        EXPECT_FALSE(unspecified.LessThan(*other));
        EXPECT_TRUE(other->LessThan(unspecified));
    }

    // Run-time values lie above the table.
    EXPECT_FALSE(Value(11292).IsDynamicallyGeneratedAttributeId());
    // The answer comes from the number alone: 11292 is the last table number and 11293 the first
    // run-time one, whether or not a value has been created under it.
    EXPECT_TRUE(Value(11293).IsDynamicallyGeneratedAttributeId());
    EXPECT_FALSE(unspecified.IsDynamicallyGeneratedAttributeId());

    // Copies, heap clones from the pool, and assignment keep the enumerator only.
    const std::unique_ptr<AttributeId> clone = normal.Clone();
    EXPECT_TRUE(clone->IsEqual(normal));
    ValueId assigned;
    assigned = normal;
    EXPECT_EQ(assigned, normal);
    ValueId moved(std::move(assigned));
    EXPECT_EQ(moved.GetValueEnum(), 7070);
    // The bound leaves little room beside the number, so a name, display string or feature list
    // cannot be stored in the identifier itself. These are read from the thread's dictionary at
    // each call.
    EXPECT_LE(sizeof(ValueId), 16u);
}

TEST(ValueId, AValueReadsItsEntryFromTheThreadsDictionary)
{
    TAVIK_TEST_IN_FRESH_PROCESS();
    // This constructor looks up an existing value by feature and keyword. It does not create one.
    const ValueId normal(Feature(151), "normal");
    EXPECT_EQ(normal.GetValueEnum(), 7070);
    EXPECT_EQ(normal.GetValueName().ToUtf8(), "normal");
    EXPECT_EQ(normal.GetDisplayString().ToUtf8(), "normal");
    EXPECT_EQ(normal.GetSyntax(), AttributeValue::AVTE_OPTION);
    EXPECT_EQ(Enumerators(normal.GetAssociatedFeatures()), std::vector<int>{151});
    EXPECT_TRUE(normal.IsAssociatedWithThisFeature(Feature(151)));
    EXPECT_FALSE(normal.IsAssociatedWithThisFeature(Feature(87)));
    // Asks whether the value belongs to the wildcard feature 1, not whether it has some feature:
    // "normal" belongs to 151 and still answers false, while the unspecified value, listed under
    // 1, answers true.
    EXPECT_FALSE(normal.IsAssociatedWithAnyFeature());
    EXPECT_TRUE(ValueId().IsAssociatedWithAnyFeature());
    EXPECT_EQ(Enumerators(ValueId().GetAssociatedFeatures()), std::vector<int>{1});

    // A value of shared values lists the sharing features first.
    EXPECT_EQ(Enumerators(ValueId(Feature(115), "color").GetAssociatedFeatures()), (std::vector<int>{9, 600, 115}));
    // Both features lead to one and the same value, not to two values that happen to share a name.
    EXPECT_EQ(ValueId(Feature(9), "color"), ValueId(Feature(600), "color"));

    // An enumerator the thread does not know fails at the first entry read.
    const ValueId unknown = Value(5000);
    // The existence check reports an unknown number as false, where the reads below throw for it.
    EXPECT_FALSE(ValueId::DoesValueIdExist(unknown.GetValueEnum()));
    // Every read has to fail at the same place, the unique index look-up, which shows that each
    // goes through the enumerator index and none falls back to a default.
    const auto expectUnknown = [](auto&& call) {
        tavik::test::ExpectTavikThrow<ExceptionUnknownKeyRequest>(call, kUniqueIndex, 131,
                                                                  "DictionaryIndexWithUnique::GetEntryRef");
    };
    expectUnknown([&] { unknown.GetValueName(); });
    expectUnknown([&] { unknown.GetDisplayString(); });
    expectUnknown([&] { unknown.GetSyntax(); });
    expectUnknown([&] { unknown.GetAssociatedFeatures(); });
    expectUnknown([&] { unknown.GetAsCpssString(); });
    // Changing a display string needs an existing entry as well; it never creates one for an
    // unknown number.
    expectUnknown([&] { unknown.ChangeAssociatedDisplayString("x"); });
    expectUnknown([&] { unknown.GetDumpDisplayString(true); });
    // Without the name the text is built from the number alone, so no entry is needed. This holds
    // for numbers below 11293; DisplayTexts shows the run-time range behaving differently.
    EXPECT_EQ(unknown.GetDumpDisplayString(false).ToUtf8(), "5000 (0x1388)");
}

TEST(ValueId, AKeywordIsFoundOnlyUnderAFeatureThatHasIt)
{
    TAVIK_TEST_IN_FRESH_PROCESS();
    // The key is the pair of feature and keyword, not the keyword alone: "none" is 5591 under
    // feature 87 but 9546 under 699, and is no value of 151. The expected number also selects the
    // branch in the loop, 0 standing for a miss.
    const struct {
        int feature;
        const char* keyword;
        int expected;  // 0: not a value of that feature
    } cases[] = {
        {1, "unspecified", 5001},
        {151, "unspecified", 0},
        {2, "unspecified", 0},
        {87, "unspecified", 0},
        {658, "Enabled", 9466},
        {658, "enabled", 0},  // letter case counts
        {1092, "enabled", 11145},
        {1092, "Enabled", 0},
        {87, "none", 5591},
        {699, "none", 9546},
        {771, "none", 9755},
        {132, "none", 6110},
        {889, "none", 9969},
        {1083, "none", 11100},
        {151, "none", 0},
        {151, "normal", 7070},
        {758, "normal", 9712},
        {1080, "normal", 11091},
        {87, "normal", 0},
        {890, "oader-jam", 9995},  // spelt as the table spells it
        {890, "loader-jam", 0},
        {151, "", 0},
        {5000, "normal", 0},  // a feature nobody knows
    };
    // Query and constructor are checked on the same pair because they must agree: where
    // DoesValueIdExist says false, the constructor throws. An empty keyword and an unknown feature
    // are plain misses too, ending in the same exception as a wrong keyword.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.feature) + " " + c.keyword);
        EXPECT_EQ(ValueId::DoesValueIdExist(Feature(c.feature), c.keyword), c.expected != 0);
        if (c.expected != 0) {
            EXPECT_EQ(ValueId(Feature(c.feature), c.keyword).GetValueEnum(), c.expected);
        } else {
            tavik::test::ExpectTavikThrow<ExceptionUnknownKeyRequest>(
                [&] { ValueId(Feature(c.feature), c.keyword); }, kUniqueIndex, 131,
                "DictionaryIndexWithUnique::GetEntryRef");
        }
    }
    EXPECT_EQ(ValueId::PeekNextAvailableValueEnum(), 11293);  // look-ups create nothing
}

// The steps build on each other. Each value drawn moves the counter on by one, so adding or
// reordering a creating call shifts every number expected after it.
TEST(ValueId, RunTimeValuesAreNumberedFrom11293AndFoundAgainUnderTheirFeatureOnly)
{
    TAVIK_TEST_IN_FRESH_PROCESS();
    // A new name of an option feature becomes a value; asking again finds it.
    const ValueId first = ValueId::GetValueIdForStringValue(Feature(151), "tkdv-first-new");
    EXPECT_EQ(first.GetValueEnum(), 11293);
    EXPECT_EQ(ValueId::GetValueIdForStringValue(Feature(151), "tkdv-first-new"), first);
    // Peeking shows the number that would come next without taking it, so it can be repeated
    // between steps.
    EXPECT_EQ(ValueId::PeekNextAvailableValueEnum(), 11294);
    EXPECT_EQ(ValueId(Feature(151), "tkdv-first-new"), first);
    EXPECT_TRUE(first.IsDynamicallyGeneratedAttributeId());
    EXPECT_EQ(first.GetValueName().ToUtf8(), "tkdv-first-new");
    // With no display string given, the name serves as one.
    EXPECT_EQ(first.GetDisplayString().ToUtf8(), "tkdv-first-new");
    EXPECT_EQ(first.GetSyntax(), AttributeValue::AVTE_OPTION);
    EXPECT_EQ(Enumerators(first.GetAssociatedFeatures()), std::vector<int>{151});

    // The same name under another feature is another value.
    EXPECT_FALSE(ValueId::DoesValueIdExist(Feature(886), "tkdv-first-new"));
    const ValueId other = ValueId::GetValueIdForStringValue(Feature(886), "tkdv-first-new");
    EXPECT_EQ(other.GetValueEnum(), 11294);
    // Creating the namesake under 886 must not redirect the name under 151, which still leads to
    // 11293.
    EXPECT_EQ(ValueId(Feature(151), "tkdv-first-new"), first);

    // A string feature takes new values too, with its own syntax and a display string.
    const ValueId text = ValueId::GetValueIdForStringValue(Feature(876), "Room 12", "Second floor, room 12");
    EXPECT_EQ(text.GetValueEnum(), 11295);
    EXPECT_EQ(text.GetSyntax(), AttributeValue::AVTE_STRING);
    EXPECT_EQ(text.GetDisplayString().ToUtf8(), "Second floor, room 12");

    // An integer feature does not: the name stays unknown and no number is drawn.
    tavik::test::ExpectTavikThrow<ExceptionUnknownKeyRequest>(
        [] { ValueId::GetValueIdForStringValue(Feature(121), "tkdv-not-a-number"); }, kUniqueIndex, 131,
        "DictionaryIndexWithUnique::GetEntryRef");
    // The failed call must leave no trace: the name is still absent and the counter still stands
    // at 11296, right after the 11295 drawn for the string value.
    EXPECT_FALSE(ValueId::DoesValueIdExist(Feature(121), "tkdv-not-a-number"));
    EXPECT_EQ(ValueId::PeekNextAvailableValueEnum(), 11296);

    // Explicit numbers are taken as given and leave the counter alone.
    const ValueId chosen = ValueId::CreateNewValue(Feature(151), "tkdv-chosen", static_cast<tagValueEnum>(20000));
    // 20000 lies above the counter, yet the counter does not jump past it; the next number is
    // still 11296.
    EXPECT_EQ(chosen.GetValueEnum(), 20000);
    EXPECT_EQ(ValueId::PeekNextAvailableValueEnum(), 11296);
    // A number this thread took explicitly is passed over by the counter.
    ValueId::CreateNewValue(Feature(151), "tkdv-taken-ahead", static_cast<tagValueEnum>(11296));
    // VALUE_ENUM_UNSPECIFIED as the requested number means "draw one". The counter stands at
    // 11296, which the line above has taken in this thread's dictionary, so that number is skipped
    // and 11297 is used.
    const ValueId drawn = ValueId::CreateNewValue(Feature(151), "tkdv-after-taken", VALUE_ENUM_UNSPECIFIED);
    EXPECT_EQ(drawn.GetValueEnum(), 11297);
    EXPECT_EQ(ValueId(Feature(151), "tkdv-taken-ahead").GetValueEnum(), 11296);
}

TEST(ValueId, ANewValueOfAFeatureSharingValuesIsAValueOfTheWholeGroup)
{
    TAVIK_TEST_IN_FRESH_PROCESS();
    // color-effects-type (115) shares its values with 9 and 600.
    const CXString shown("Vivid");
    // The value is requested for 115 alone but entered under each feature that 115 shares with.
    // Its feature list has the sharing features first and the requested one last, here 9, 600,
    // 115.
    const ValueId vivid = ValueId::CreateNewValue(Feature(115), "tkdv-vivid", shown, VALUE_ENUM_UNSPECIFIED);
    EXPECT_EQ(vivid.GetValueEnum(), 11293);
    EXPECT_EQ(Enumerators(vivid.GetAssociatedFeatures()), (std::vector<int>{9, 600, 115}));
    for (int feature : {9, 600, 115}) {
        EXPECT_EQ(ValueId(Feature(feature), "tkdv-vivid"), vivid) << feature;
    }
    // The name reaches the sharing group only; a feature outside it gains nothing.
    EXPECT_FALSE(ValueId::DoesValueIdExist(Feature(151), "tkdv-vivid"));
    EXPECT_EQ(vivid.GetDisplayString().ToUtf8(), "Vivid");
    EXPECT_EQ(vivid.GetValueName().ToUtf8(), "tkdv-vivid");

    // Every other member of the group now has that name too.
    tavik::test::ExpectTavikThrow<ExceptionDuplicateDictionaryIndexEntry>(
        [] { ValueId::CreateNewValue(Feature(9), "tkdv-vivid", VALUE_ENUM_UNSPECIFIED); }, kValueIdSource, 748,
        "ValueId::CreateNewValueHelper");
    // Only "tkdv-vivid" itself drew a number. The refusal for feature 9 came before one was taken,
    // so 11294 is still free.
    EXPECT_EQ(ValueId::PeekNextAvailableValueEnum(), 11294);
}

TEST(ValueId, ARefusedValueAddsNothingAndDrawsNoNumber)
{
    TAVIK_TEST_IN_FRESH_PROCESS();
    // The reference stays useful for the whole test because everything here runs on one thread.
    ValueDictionary& dictionary = ThreadsDictionary();
    const std::size_t entries = dictionary.GetEnumIndex()->GetKeyCount();
    // The expected line tells which check refused the value: 748 for a name the feature already
    // has, 764 for a number already in use. In the last row the name is new, so only the number
    // can be at fault. A request of 5001 asks for a drawn number and can therefore never clash as
    // one.
    const struct {
        int feature;
        const char* name;
        int requested;
        int line;
    } cases[] = {
        {151, "normal", 5001, 748},     // the feature has that name
        {1, "unspecified", 5001, 748},  // so has the wildcard feature
        {151, "normal", 30000, 748},    // the name is checked first
        {151, "tkdv-fresh", 7070, 764},  // the number belongs to a table value
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.feature) + " " + c.name);
        tavik::test::ExpectTavikThrow<ExceptionDuplicateDictionaryIndexEntry>(
            [&] { ValueId::CreateNewValue(Feature(c.feature), c.name, static_cast<tagValueEnum>(c.requested)); },
            kValueIdSource, c.line, "ValueId::CreateNewValueHelper");
        // Checked after every row, so a refusal that left something behind is reported against the
        // row that caused it.
        EXPECT_EQ(ValueId::PeekNextAvailableValueEnum(), 11293);
        EXPECT_EQ(dictionary.GetEnumIndex()->GetKeyCount(), entries);
    }

    // A clash under a feature sharing values: give 9 a name 115 lacks.
    ValueId::ShareValuesBetweenTheseFeatures(Feature(9), Feature(151));
    // Both must hold or the clash below cannot arise. Sharing reaches just the two features named:
    // 9 gains "normal" from 151, while 115 does not, although it shares its own values with 9.
    ASSERT_TRUE(ValueId::DoesValueIdExist(Feature(9), "normal"));
    ASSERT_FALSE(ValueId::DoesValueIdExist(Feature(115), "normal"));
    // Taken after the sharing step, which itself added names. An earlier count would not match at
    // the end.
    const std::size_t nameKeys = dictionary.GetNameIndex()->GetKeyCount();
    // 115 has no "normal", so the name check in ValueId passes. The clash shows only when the
    // index is given the name for 9, hence the different source and function. By then the creation
    // is under way, so the checks that follow make sure nothing of it remains.
    tavik::test::ExpectTavikThrow<ExceptionDuplicateDictionaryIndexEntry>(
        [] { ValueId::CreateNewValue(Feature(115), "normal", VALUE_ENUM_UNSPECIFIED); }, kUniqueIndex, 228,
        "DictionaryIndexWithUnique::AddIndexEntry");
    EXPECT_FALSE(ValueId::DoesValueIdExist(Feature(115), "normal"));
    EXPECT_EQ(dictionary.GetNameIndex()->GetKeyCount(), nameKeys);
    // Still the count from the start of the test: sharing adds names and features to existing
    // values but creates no values.
    EXPECT_EQ(dictionary.GetEnumIndex()->GetKeyCount(), entries);
    EXPECT_EQ(ValueId::PeekNextAvailableValueEnum(), 11293);

    // An unknown feature has no sharing list to take.
    EXPECT_THROW(ValueId::CreateNewValue(Feature(5000), "tkdv-orphan", VALUE_ENUM_UNSPECIFIED),
                 ExceptionUnknownKeyRequest);
    // The missing feature is found out before a number is drawn or an entry is made.
    EXPECT_EQ(ValueId::PeekNextAvailableValueEnum(), 11293);
    EXPECT_EQ(dictionary.GetEnumIndex()->GetKeyCount(), entries);
}

TEST(ValueId, ADisplayStringChangesInPlaceAndTheKeysStay)
{
    TAVIK_TEST_IN_FRESH_PROCESS();
    const ValueId normal = Value(7070);
    // Works on a const identifier because the text belongs to the dictionary entry. Every
    // identifier with this number on this thread shows the new text, while the name, which serves
    // as a key, stays as it was.
    normal.ChangeAssociatedDisplayString("Normal darkness");
    EXPECT_EQ(normal.GetDisplayString().ToUtf8(), "Normal darkness");
    EXPECT_EQ(normal.GetValueName().ToUtf8(), "normal");
    EXPECT_EQ(ValueId(Feature(151), "normal"), normal);

    // Asking by name with a display string replaces it on an existing value,
    // without making a new one.
    EXPECT_EQ(ValueId::GetValueIdForStringValue(Feature(151), "normal", "Standard"), normal);
    EXPECT_EQ(normal.GetDisplayString().ToUtf8(), "Standard");
    // Asking without a display string leaves the current one alone; it does not set it back to the
    // name.
    EXPECT_EQ(ValueId::GetValueIdForStringValue(Feature(151), "normal"), normal);
    EXPECT_EQ(normal.GetDisplayString().ToUtf8(), "Standard");
    EXPECT_EQ(ValueId::PeekNextAvailableValueEnum(), 11293);

    // The entry is rewritten where it is: references stay good.
    const CXString& shown = normal.GetDisplayString();
    // The reference was taken before the change and must show the new text. A caller who wants to
    // keep the old text has to copy it.
    normal.ChangeAssociatedDisplayString("Again");
    EXPECT_EQ(shown.ToUtf8(), "Again");
}

TEST(ValueId, DisplayTexts)
{
    TAVIK_TEST_IN_FRESH_PROCESS();
    EXPECT_EQ(ValueId().GetDumpDisplayString(false).ToUtf8(), "5001 (0x1389)");
    EXPECT_EQ(ValueId().GetDumpDisplayString(true).ToUtf8(), "'unspecified' 5001 (0x1389)");
    EXPECT_EQ(Value(7070).GetDumpDisplayString(true).ToUtf8(), "'normal' 7070 (0x1b9e)");

    // The first run-time number is named before it exists, no other one.
    EXPECT_EQ(Value(11293).GetDumpDisplayString(false).ToUtf8(), "<first dynamic enum> 11293 (0x2c1d)");
    // A run-time number carries its name in front in both forms, so asking for the name as well
    // shows it twice, once in quotes.
    EXPECT_EQ(Value(11293).GetDumpDisplayString(true).ToUtf8(),
              "'<first dynamic enum>' <first dynamic enum> 11293 (0x2c1d)");
    EXPECT_THROW(Value(11294).GetDumpDisplayString(false), ExceptionUnknownKeyRequest);
    const ValueId made = ValueId::GetValueIdForStringValue(Feature(151), "tkdv-made");
    ASSERT_EQ(made.GetValueEnum(), 11293);
    EXPECT_EQ(made.GetDumpDisplayString(false).ToUtf8(), "tkdv-made 11293 (0x2c1d)");
    EXPECT_EQ(made.GetDumpDisplayString(true).ToUtf8(), "'tkdv-made' tkdv-made 11293 (0x2c1d)");

    // The separator goes only after text: the unspecified value adds none.
    const ValueId normal = Value(7070);
    const ValueId none = Value(5591);
    EXPECT_EQ(ValueId::GetCpssDisplayStringForValueList({}).ToUtf8(), "");
    EXPECT_EQ(ValueId::GetCpssDisplayStringForValueList({ValueId(), normal}).ToUtf8(), "normal");
    // After "normal" the text is not empty, so the separator is added before the unspecified value
    // contributes its empty text, and it remains at the end. In the opposite order the text is
    // still empty when "normal" arrives, so no separator is written.
    EXPECT_EQ(ValueId::GetCpssDisplayStringForValueList({normal, ValueId()}).ToUtf8(), "normal, ");
    EXPECT_EQ(ValueId::GetCpssDisplayStringForValueList({normal, none}).ToUtf8(), "normal, none");
    // Here the unspecified value shows up as a number, so separators stand between all three. The
    // parts are in the short form, without quoted names.
    EXPECT_EQ(ValueId::GetVectorOfValuesDumpDisplayString({normal, ValueId(), made}).ToUtf8(),
              "7070 (0x1b9e), 5001 (0x1389), tkdv-made 11293 (0x2c1d)");

    // Neither argument has an effect: both calls return a reference to the same empty string.
    const CXString& dump = ValueId::GetValueEnumDumpString(VALUE_ENUM_UNSPECIFIED, true);
    EXPECT_TRUE(dump.IsEmpty());
    EXPECT_EQ(&dump, &ValueId::GetValueEnumDumpString(static_cast<tagValueEnum>(7070), false));
}

TEST(ValueId, SharingValuesGivesEachFeatureTheOthersValuesOnce)
{
    TAVIK_TEST_IN_FRESH_PROCESS();
    // 151 has two values, 886 five; neither has the other's names.
    ValueId::ShareValuesBetweenTheseFeatures(Feature(151), Feature(886));
    // A value keeps the feature it came from first and the new one is appended, so the order
    // differs by origin: 151, 886 for a value of 151 and 886, 151 for a value of 886.
    EXPECT_EQ(Enumerators(Value(7070).GetAssociatedFeatures()), (std::vector<int>{151, 886}));
    EXPECT_EQ(Enumerators(Value(9950).GetAssociatedFeatures()), (std::vector<int>{886, 151}));
    EXPECT_EQ(ValueId(Feature(886), "normal").GetValueEnum(), 7070);
    EXPECT_EQ(ValueId(Feature(151), "print").GetValueEnum(), 9950);

    // Sharing again changes nothing.
    ValueDictionary& dictionary = ThreadsDictionary();
    // Counted after the first sharing, so the second call, with its arguments swapped, has to add
    // no key at all.
    const std::size_t nameKeys = dictionary.GetNameIndex()->GetKeyCount();
    const std::size_t featureKeys = dictionary.GetFeatureIndex()->GetKeyCount();
    ValueId::ShareValuesBetweenTheseFeatures(Feature(886), Feature(151));
    EXPECT_EQ(Enumerators(Value(7070).GetAssociatedFeatures()), (std::vector<int>{151, 886}));
    EXPECT_EQ(dictionary.GetNameIndex()->GetKeyCount(), nameKeys);
    EXPECT_EQ(dictionary.GetFeatureIndex()->GetKeyCount(), featureKeys);
    // The two values of 151 plus the five of 886. A repeated sharing that added entries twice
    // would show up here as a larger number.
    EXPECT_EQ(dictionary.GetFeatureIndex()->GetEntryRefs(static_cast<tagFeatureEnum>(151)).size(), 7u);

    // A feature without values takes the other's; the other gains nothing.
    ValueId::ShareValuesBetweenTheseFeatures(Feature(87), Feature(91));
    EXPECT_EQ(Enumerators(Value(5590).GetAssociatedFeatures()), (std::vector<int>{87, 91}));
    EXPECT_EQ(ValueId(Feature(91), "high-res-black").GetValueEnum(), 5592);
    // 87 had three values and 91 none, so both end with the same three.
    EXPECT_EQ(dictionary.GetFeatureIndex()->GetEntryRefs(static_cast<tagFeatureEnum>(87)).size(), 3u);
    EXPECT_EQ(dictionary.GetFeatureIndex()->GetEntryRefs(static_cast<tagFeatureEnum>(91)).size(), 3u);

    // Two features with a name in common cannot share: nothing changes.
    const std::size_t keysBefore = dictionary.GetNameIndex()->GetKeyCount();
    // Both features have a value named "none", 5591 under 87 and 9546 under 699. Sharing would put
    // two values under one name of the same feature, so it is refused as a whole.
    tavik::test::ExpectTavikThrow<ExceptionDuplicateDictionaryIndexEntry>(
        [] { ValueId::ShareValuesBetweenTheseFeatures(Feature(87), Feature(699)); }, kValueIdSource, 0,
        "ValueId::ShareValuesBetweenTheseFeatures");
    EXPECT_EQ(dictionary.GetNameIndex()->GetKeyCount(), keysBefore);
    // Neither direction may have been carried out in part: 699's values have not gone to 87, nor
    // 87's to 699. "high-res-black" does not clash by itself, so it would have slipped through if
    // names were copied before the clash was found.
    EXPECT_EQ(Enumerators(Value(9545).GetAssociatedFeatures()), std::vector<int>{699});
    EXPECT_EQ(Enumerators(Value(5592).GetAssociatedFeatures()), (std::vector<int>{87, 91}));
    EXPECT_FALSE(ValueId::DoesValueIdExist(Feature(699), "high-res-black"));
}

TEST(ValueId, ANewFeatureSharingValuesOffersThemAtOnce)
{
    TAVIK_TEST_IN_FRESH_PROCESS();
    // The new feature shares with adjust-bw-darkness-mode (151).
    const FeatureId created = CreateFeature("tkdv-darkness-copy", FeatureIdList(static_cast<tagFeatureEnum>(151)));
    // Creating the feature is enough: the existing values of 151 answer to its name without a call
    // to ShareValuesBetweenTheseFeatures.
    EXPECT_EQ(ValueId(created, "normal").GetValueEnum(), 7070);
    EXPECT_EQ(ValueId(created, "ironleaf180-adjustable").GetValueEnum(), 7071);
    EXPECT_EQ(Enumerators(Value(7071).GetAssociatedFeatures()), (std::vector<int>{151, created.GetFeatureEnum()}));

    // A value made for it afterwards belongs to 151 as well, listed first.
    const ValueId later = ValueId::GetValueIdForStringValue(created, "tkdv-later");
    // Sharing works both ways from then on. The value is requested for the new feature, yet 151
    // comes first because the features shared with precede the requested one.
    EXPECT_EQ(Enumerators(later.GetAssociatedFeatures()), (std::vector<int>{151, created.GetFeatureEnum()}));
    EXPECT_EQ(ValueId(Feature(151), "tkdv-later"), later);
}

TEST(ValueId, EachThreadReadsItsOwnDictionary)
{
    TAVIK_TEST_IN_FRESH_PROCESS();
    const ValueId normal = Value(7070);
    normal.ChangeAssociatedDisplayString("Main thread's");
    const ValueId made = ValueId::GetValueIdForStringValue(Feature(151), "tkdv-main-only");

    // A cached feature identifier goes into a value's feature list.
    const FeatureId created = CreateFeature("tkdv-main-feature", FeatureIdList());
    // Reading the name uses the identifier on this thread before it goes into the list, so the
    // other thread receives one that has already reached an entry here.
    ASSERT_EQ(created.GetUniqueName().ToUtf8(), "tkdv-main-feature");
    ValueId::ShareValuesBetweenTheseFeatures(Feature(151), created);
    const FeatureIdList features = normal.GetAssociatedFeatures();
    ASSERT_EQ(Enumerators(features), (std::vector<int>{151, created.GetFeatureEnum()}));
    ASSERT_EQ(features.GetFeature(1).GetUniqueName().ToUtf8(), "tkdv-main-feature");

    // Joined at once, so the locals captured by reference outlive the thread and the two threads
    // never touch them at the same time. Inside, only EXPECT checks are used: an ASSERT would
    // merely return from the lambda and the test body would carry on.
    std::thread([&] {
        // The other thread builds its own dictionary from the table.
        EXPECT_EQ(normal.GetDisplayString().ToUtf8(), "normal");
        EXPECT_EQ(Enumerators(normal.GetAssociatedFeatures()), std::vector<int>{151});
        EXPECT_FALSE(ValueId::DoesValueIdExist(made.GetValueEnum()));
        EXPECT_FALSE(ValueId::DoesValueIdExist(Feature(151), "tkdv-main-only"));
        EXPECT_THROW(made.GetValueName(), ExceptionUnknownKeyRequest);

        // Identifiers carried over look their entries up here, not in the
        // main thread's dictionary.
        EXPECT_EQ(features.GetFeature(0).GetUniqueName().ToUtf8(), "adjust-bw-darkness-mode");
        // Comparing addresses shows more than equal text: the identifier carried over and a fresh
        // one reach the same string object, the one in this thread's dictionary.
        EXPECT_EQ(&features.GetFeature(0).GetUniqueName(), &Feature(151).GetUniqueName());
        // The feature was created on the main thread only, so the same identifier that gave a name
        // there has no entry here.
        EXPECT_THROW(features.GetFeature(1).GetUniqueName(), ExceptionUnknownKeyRequest);

        // Its own run-time values draw from the shared counter.
        EXPECT_EQ(ValueId::GetValueIdForStringValue(Feature(151), "tkdv-main-only").GetValueEnum(),
                  made.GetValueEnum() + 1);
    }).join();

    // The other thread's value of the same name and its reads must leave this side untouched:
    // text, name look-up and carried identifiers still lead to the main thread's entries.
    EXPECT_EQ(normal.GetDisplayString().ToUtf8(), "Main thread's");
    EXPECT_EQ(ValueId(Feature(151), "tkdv-main-only"), made);
    EXPECT_EQ(features.GetFeature(1).GetUniqueName().ToUtf8(), "tkdv-main-feature");
}

TEST(ValueId, ThreadsCreatingValuesAtOnceNeverDrawTheSameNumber)
{
    TAVIK_TEST_IN_FRESH_PROCESS();
    constexpr int kThreads = 4;
    constexpr int kPerThread = 50;
    // Sized before any thread starts, so each thread appends to a vector of its own and the outer
    // one never moves. This is why no lock is needed.
    std::vector<std::vector<int>> drawn(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &drawn] {
            for (int i = 0; i < kPerThread; ++i) {
                // Every thread uses the same fifty names. They do not clash because names are kept
                // per thread; only the number counter is common to all.
                const std::string name = "tkdv-concurrent-" + std::to_string(i);
                const ValueId v = ValueId::CreateNewValue(Feature(151), name.c_str(), VALUE_ENUM_UNSPECIFIED);
                drawn[t].push_back(v.GetValueEnum());
                // Found again by name in this thread's dictionary.
                EXPECT_EQ(ValueId(Feature(151), name.c_str()), v);
            }
        });
    }
    // All threads must be finished before their numbers are read.
    for (std::thread& thread : threads) {
        thread.join();
    }
    // A number drawn twice would collapse in the set. With 200 distinct numbers, the smallest
    // 11293 and the largest 11492, the range has no gaps either, and the next free number is
    // 11493.
    std::set<int> all;
    for (const auto& numbers : drawn) {
        all.insert(numbers.begin(), numbers.end());
    }
    EXPECT_EQ(all.size(), static_cast<std::size_t>(kThreads * kPerThread));
    EXPECT_EQ(*all.begin(), 11293);
    EXPECT_EQ(*all.rbegin(), 11293 + kThreads * kPerThread - 1);
    EXPECT_EQ(ValueId::PeekNextAvailableValueEnum(), 11293 + kThreads * kPerThread);
}

}  // namespace valueid_test
