/*
 * Checks how a feature identifier, which carries only an enumerator, finds its entry in the
 * calling thread's dictionary and what it answers from that entry. An identifier can be made from
 * a number without any look-up, while making one from a name needs the dictionary at once. Tests
 * on the main thread share one dictionary, so a check that needs a thread without one starts its
 * own. The expected names and numbers are those of the built-in feature table and must follow it
 * when its rows change.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "datamodel/attributes/featuredictionary.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/listofvaluesitemid.h"
#include "datamodel/attributes/nestedattributeid.h"
#include "datamodel/datamodeldll/coredllperthreadstorage.h"
#include "datamodel/datamodeldll/featureidlist.h"
#include "tavik/expectthrow.h"

namespace featureid_test {

using namespace DataModelIds;

// Failed look-ups by name and by enumerator both end in the unique index, so the expected
// exceptions name this source and not that of FeatureId.
constexpr const char* kUniqueIndex = "utilities/dictionary/dictionaryindexwithunique";

// Only casts, so a number without a table row, such as 5000, gives an identifier too. The tests of
// unknown features depend on that.
FeatureId Feature(int n)
{
    return FeatureId(static_cast<tagFeatureEnum>(n));
}

// The calling thread's dictionary, or null when it has none yet.
FeatureDictionary* ThreadsDictionary()
{
    // Asking must not build a dictionary: tests compare the result with null to show that an
    // operation did without one.
    return CoreDllPerThreadStorage::GetCoreDllPerThreadStorageObjectWorker().GetFeatureDictionary();
}

// Keeps the order of the list, so comparing the result with a vector checks the order as well as
// the members.
std::vector<int> Enumerators(const FeatureIdList& list)
{
    std::vector<int> numbers;
    for (std::uint32_t i = 0; i < list.GetNumberOfFeatures(); ++i) {
        numbers.push_back(list.GetFeature(i).GetFeatureEnum());
    }
    return numbers;
}

TEST(FeatureId, KeywordAndDefaultNameFindTheSameFeature)
{
    // Both spellings are keys of one entry, so they give the same enumerator, 121.
    const FeatureId byName(CXString("adjust-contrast"));
    const FeatureId byDefaultName(CXString("adjust-contrast-default"));
    EXPECT_EQ(byName.GetFeatureEnum(), 121);
    EXPECT_EQ(byDefaultName.GetFeatureEnum(), 121);
    EXPECT_EQ(byName.GetUniqueNameForDefaults().ToUtf8(), "adjust-contrast-default");
    // The default name is built once and kept.
    EXPECT_EQ(&byName.GetUniqueNameForDefaults(), &Feature(121).GetUniqueNameForDefaults());

    // Without a "-default" companion only the keyword is a name.
    EXPECT_TRUE(FeatureId::DoesFeatureIdExist(CXString("administrator-location")));
    EXPECT_FALSE(FeatureId::DoesFeatureIdExist(CXString("administrator-location-default")));
    // With no companion the getter falls back to the keyword itself instead of failing or adding
    // the suffix.
    EXPECT_EQ(Feature(876).GetUniqueNameForDefaults().ToUtf8(), "administrator-location");
    EXPECT_TRUE(FeatureId::DoesFeatureIdExist(CXString("adjust-bw-darkness-mode-default")));
}

// For a plain feature the unique, leaf, display and CPSS names coincide, and so do the two
// syntaxes. The list-of-values test below shows where they part.
TEST(FeatureId, AnEntryReadsBackItsTableColumns)
{
    const FeatureId f = Feature(121);
    EXPECT_EQ(f.GetUniqueName().ToUtf8(), "adjust-contrast");
    EXPECT_EQ(f.GetFeatureLeafName().ToUtf8(), "adjust-contrast");
    EXPECT_EQ(f.GetDisplayString().ToUtf8(), "adjust-contrast");
    EXPECT_EQ(f.GetAsCpssString().ToUtf8(), "adjust-contrast");
    EXPECT_EQ(f.GetSyntax(), AttributeValue::AVTE_INTEGER);
    EXPECT_EQ(f.GetUniqueSyntax(), AttributeValue::AVTE_INTEGER);
    EXPECT_EQ(f.GetCpssDefinedFlagEnum(), E_IS_CPSS_DEFINED);
    EXPECT_EQ(f.GetCpssSyntax(), CpssSyntax(CpssSyntax::ECPSS_INTEGER));
    EXPECT_EQ(f.GetRequiredPolicyEnum(), E_REQUIRED_MAYBE);
    EXPECT_EQ(f.GetParentTypeEnum(), E_NOT_A_PARENT);
    EXPECT_EQ(f.GetXxxDefaultFlagEnum(), E_HAS_XXX_DEFAULT);
    EXPECT_FALSE(f.IsListOfValuesParentFeature());
    EXPECT_FALSE(f.IsParentFeature());
    EXPECT_FALSE(f.AreDynamicallyGeneratedValuesAllowed());
    EXPECT_TRUE(f.GetAttributeId().IsEqual(f));
    EXPECT_TRUE(f.GetNestedAttributeId().GetLeafId().IsEqual(f));
    // Compares addresses: both calls must hand out the one leaf identifier kept in the entry, not
    // equal copies.
    EXPECT_EQ(&FeatureId::GetFeatureIdRef(f.GetFeatureEnum()), &f.GetNestedAttributeId().GetLeafId());

    // The input tray shares its values with these, in table order.
    EXPECT_EQ(Enumerators(Feature(193).GetFeaturesWithSameValues()),
              (std::vector<int>{162, 163, 177, 573, 191, 944, 803, 710, 2069, 2335}));
}

TEST(FeatureId, AListOfValuesFeatureIsKeyedByItsItems)
{
    const FeatureId f(CXString("adjust-custom-color-col"));
    EXPECT_EQ(f.GetFeatureEnum(), 723);
    EXPECT_EQ(f.GetUniqueName().ToUtf8(), "adjust-custom-color-col");
    // The feature's own name becomes the nesting name, so the leaf name is the one its items go
    // by.
    EXPECT_EQ(f.GetFeatureLeafName().ToUtf8(), "value");
    // GetSyntax describes one item, here a group of attributes, while GetUniqueSyntax describes
    // the whole feature as a list of values. Code that confuses the two would treat the list as a
    // single group.
    EXPECT_EQ(f.GetSyntax(), AttributeValue::AVTE_LISTOFATTRIBUTES);
    EXPECT_EQ(f.GetUniqueSyntax(), AttributeValue::AVTE_LISTOFVALUES);
    EXPECT_TRUE(f.IsListOfValuesParentFeature());
    EXPECT_TRUE(FeatureId::IsListOfValuesParentFeature(f.GetFeatureEnum()));
    EXPECT_EQ(FeatureId::GetUniqueSyntax(f.GetFeatureEnum()), AttributeValue::AVTE_LISTOFVALUES);
    EXPECT_TRUE(f.IsListOfValuesOfListOfAttributes());
    // The attribute id is that of item 0, although the leaf id of the nested id is still the
    // feature.
    EXPECT_TRUE(f.GetAttributeId().IsEqual(ListOfValuesItemId(0u)));
    const NestedAttributeId& nested = f.GetNestedAttributeId();
    ASSERT_TRUE(nested.HasNestedPart());
    EXPECT_EQ(nested.GetNestingName().ToUtf8(), "adjust-custom-color-col");
    EXPECT_TRUE(nested.GetLeafId().IsEqual(f));

    // Items that are strings: the item syntax is the valid one.
    const FeatureId strings(CXString("natural-language-adjustment-string"));
    EXPECT_TRUE(strings.IsValidSyntax(AttributeValue::AVTE_STRING));
    EXPECT_FALSE(strings.IsValidSyntax(AttributeValue::AVTE_LISTOFVALUES));
    EXPECT_FALSE(strings.IsListOfValuesOfListOfAttributes());
    EXPECT_TRUE(strings.AreDynamicallyGeneratedValuesAllowed());
}

TEST(FeatureId, DumpTexts)
{
    // The wildcard is named without a dictionary.
    std::thread([] {
        // Needs a thread of its own: on the main thread an earlier test may already have made a
        // dictionary, and the null check below would then fail.
        EXPECT_EQ(FeatureId().GetDumpDisplayString(true).ToUtf8(), "Feat='any' 1 (0x1)");
        EXPECT_EQ(ThreadsDictionary(), nullptr);
    }).join();
    // The enumerator is shown in decimal and then in hexadecimal, 121 being 0x79. The flag only
    // decides whether the name goes in front.
    EXPECT_EQ(Feature(121).GetDumpDisplayString(false).ToUtf8(), "Feat=121 (0x79)");
    EXPECT_EQ(Feature(121).GetDumpDisplayString(true).ToUtf8(), "Feat='adjust-contrast' 121 (0x79)");
    EXPECT_EQ(Feature(2).GetDumpDisplayString(true).ToUtf8(), "Feat='job-level' 2 (0x2)");
    EXPECT_EQ(FeatureId::GetFeatureEnumDumpString(static_cast<tagFeatureEnum>(121), true).ToUtf8(), "");

    EXPECT_EQ(FeatureId::GetCpssDisplayStringForFeatureList({}).ToUtf8(), "");
    EXPECT_EQ(FeatureId::GetCpssDisplayStringForFeatureList({Feature(121), Feature(876)}).ToUtf8(),
              "adjust-contrast, administrator-location");
    // This text has no names, so the unknown 5000 (0x1388) can stand beside a known feature
    // without its entry being looked up.
    EXPECT_EQ(FeatureId::GetVectorOfFeaturesDumpDisplayString({Feature(121), Feature(5000)}).ToUtf8(),
              "Feat=121 (0x79), Feat=5000 (0x1388)");
}

TEST(FeatureId, AnUnknownEnumeratorIsUsableUntilItsEntryIsNeeded)
{
    // 5000 has no entry. Copying, swapping, comparing and the checksum work from the number alone
    // and must not look it up.
    FeatureId unknown = Feature(5000);
    FeatureId copy = unknown;
    FeatureId other = Feature(121);
    // After the swap copy holds 121 and other holds 5000.
    other.swap(copy);
    EXPECT_EQ(copy.GetFeatureEnum(), 121);
    EXPECT_TRUE(other.IsEqual(unknown));
    EXPECT_TRUE(Feature(121).LessThan(unknown));
    EXPECT_TRUE(unknown.IsDynamicallyGeneratedAttributeId());
    EXPECT_EQ(unknown.GetValueForChecksum(), 5000u);
    // Asking whether a feature exists answers false for an unknown number; it does not throw.
    EXPECT_FALSE(FeatureId::DoesFeatureIdExist(unknown.GetFeatureEnum()));

    tavik::test::ExpectTavikThrow<ExceptionUnknownKeyRequest>([&] { unknown.GetUniqueName(); }, kUniqueIndex, 131,
                                                              "DictionaryIndexWithUnique::GetEntryRef");
    // A name has to be turned into an enumerator straight away, so here the constructor itself
    // throws.
    tavik::test::ExpectTavikThrow<ExceptionUnknownKeyRequest>(
        [] { FeatureId(CXString("no-such-feature")); }, kUniqueIndex, 131, "DictionaryIndexWithUnique::GetEntryRef");
    // Enumerator 1 is the wildcard: it can be dumped as 'any', but it has no entry to refer to.
    tavik::test::ExpectTavikThrow<ExceptionUnknownKeyRequest>(
        [] { FeatureId::GetFeatureIdRef(static_cast<tagFeatureEnum>(1)); }, kUniqueIndex, 131,
        "DictionaryIndexWithUnique::GetEntryRef");
    // Failing left nothing behind: the identifier still works as before.
    EXPECT_EQ(unknown.GetDumpDisplayString(false).ToUtf8(), "Feat=5000 (0x1388)");
}

TEST(FeatureId, DeprecatedFeatures)
{
    for (int deprecated : {1, 7, 10, 22, 1025}) {
        EXPECT_TRUE(FeatureId::IsDeprecatedFeature(static_cast<tagFeatureEnum>(deprecated))) << deprecated;
        EXPECT_FALSE(FeatureId::DoesFeatureIdExist(static_cast<tagFeatureEnum>(deprecated))) << deprecated;
    }
    // 2 and 1026 directly follow the deprecated 1 and 1025, so treating a neighbour as deprecated
    // would show here.
    for (int current : {2, 1026, 121}) {
        EXPECT_FALSE(FeatureId::IsDeprecatedFeature(static_cast<tagFeatureEnum>(current))) << current;
    }
    // The pointer is used unchecked, which relies on the calls above having made this thread's
    // dictionary.
    EXPECT_EQ(ThreadsDictionary()->GetDeprecatedFeatures().size(), 170u);
}

TEST(FeatureId, ContextFeaturesAndTheirParents)
{
    const FeatureId parent(CXString("color-hsv-col"));  // a managed context parent
    EXPECT_TRUE(parent.IsContextParentFeature());
    EXPECT_FALSE(parent.IsCpssContextFeature());
    EXPECT_EQ(parent.GetUniqueNameForCpssContextFeatureCorrespondingToThisFeature().ToUtf8(),
              "color-hsv-col-context");
    // The caller owns the result, and null means there is no counterpart, hence the assertion
    // before it is used.
    const std::unique_ptr<FeatureId> context = parent.TryToGetCorrespondingContextFeature();
    ASSERT_TRUE(context);
    EXPECT_EQ(context->GetFeatureEnum(), 513);
    EXPECT_TRUE(context->IsCpssContextFeature());
    EXPECT_EQ(context->GetUniqueNameForFeatureCorrespondingToThisCpssContextFeature().ToUtf8(), "color-hsv-col");
    // Going to the context feature and back must end at the starting feature.
    const std::unique_ptr<FeatureId> back = context->TryToGetParentFeatureCorrespondingToThisContextFeature();
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->IsEqual(parent));

    // Features that are not context parents have neither.
    const FeatureId plain = Feature(121);
    EXPECT_FALSE(plain.TryToGetCorrespondingContextFeature());
    EXPECT_FALSE(plain.TryToGetParentFeatureCorrespondingToThisContextFeature());
    // The name getters have no null to return, so without a counterpart they give the feature's
    // own name unchanged.
    EXPECT_EQ(plain.GetUniqueNameForCpssContextFeatureCorrespondingToThisFeature().ToUtf8(), "adjust-contrast");
    EXPECT_EQ(plain.GetUniqueNameForFeatureCorrespondingToThisCpssContextFeature().ToUtf8(), "adjust-contrast");
    EXPECT_EQ(FeatureId::GetCpssContextFeatureSuffix().ToUtf8(), "-context");
}

TEST(FeatureId, TheNameIndexIsMadeByTheFirstLookUpByName)
{
    // On the main thread an earlier look-up by name may have made the index already, so the test
    // needs a fresh dictionary.
    std::thread([] {
        EXPECT_EQ(Feature(121).GetUniqueName().ToUtf8(), "adjust-contrast");
        // A failed assertion here leaves only the lambda; the thread is still joined.
        ASSERT_NE(ThreadsDictionary(), nullptr);
        EXPECT_EQ(ThreadsDictionary()->FindNameIndex(), nullptr);

        // The index takes the entries present, and entries added later reach it.
        EXPECT_EQ(FeatureId(CXString("adjust-contrast")).GetFeatureEnum(), 121);
        EXPECT_NE(ThreadsDictionary()->FindNameIndex(), nullptr);
        // Added after the name index exists and declared with a default, so both of its names must
        // be put into that index. The feature belongs to this thread's dictionary and does not
        // reach other tests.
        const FeatureId later = FeatureId::CreateNewFeature(
            "name-index-later", AttributeValue::AVTE_INTEGER, DM_MODE_DOCUMENT, E_CAPSOURCE_OTHER,
            E_NOT_CPSS_DEFINED, E_REQUIRED_NEVER, E_IMMUTABLE_NEVER, E_NOT_STATUS, E_TKIF_NO_PARTICIPATION,
            E_NOT_CODE_DRIVEN, E_DEVMODE_NO_PARTICIPATION, E_SAVED_SETTINGS_NO_PARTICIPATION,
            E_DEFAULT_SETTINGS_NO_PARTICIPATION, E_DRIVER_DEFAULTS_NO_PARTICIPATION, E_STOCK_LIST_NO_PARTICIPATION,
            E_CAPABILITIES_NOT_VALIDATED, E_NOT_STATE_ONLY, E_NOT_A_PARENT, E_HAS_XXX_DEFAULT, FeatureIdList(),
            CpssSyntax(CpssSyntax::ECPSS_NO_SYNTAX), FEATURE_ENUM_ANY, nullptr);
        EXPECT_EQ(FeatureId(CXString("name-index-later-default")).GetFeatureEnum(), later.GetFeatureEnum());
    }).join();
}

}  // namespace featureid_test
