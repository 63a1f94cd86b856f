#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "datamodel/attributes/featuredictionary.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/listofvaluesitemid.h"
#include "datamodel/datamodeldll/coredllperthreadstorage.h"
#include "datamodel/tables/featdictionary.h"
#include "datamodel/tables/featuretablerow.h"

namespace featdictionary_test {

using namespace DataModelIds;

std::vector<int> Enumerators(const FeatureIdList& list)
{
    std::vector<int> numbers;
    for (std::uint32_t i = 0; i < list.GetNumberOfFeatures(); ++i) {
        numbers.push_back(list.GetFeature(i).GetFeatureEnum());
    }
    return numbers;
}

// Every column of the row, as the entry gives it back.
void ExpectEntryHoldsRow(const FeatureDictionaryEntry& entry, const FeatureTableRow& row)
{
    SCOPED_TRACE(row.keyword);
    EXPECT_EQ(entry.GetFeatureEnum(), row.feature);
    EXPECT_EQ(entry.GetUniqueName().ToUtf8(), row.keyword);
    EXPECT_EQ(entry.GetLeafName().ToUtf8(), row.listOfValues ? "value" : row.keyword);
    EXPECT_EQ(entry.GetDisplayString(), entry.GetLeafName());
    EXPECT_EQ(entry.IsListOfValuesParent(), row.listOfValues);
    EXPECT_EQ(entry.GetSyntax(), row.syntax);
    EXPECT_EQ(entry.GetUniqueSyntax(), row.listOfValues ? AttributeValue::AVTE_LISTOFVALUES : row.syntax);
    EXPECT_EQ(entry.GetMode(), row.mode);
    EXPECT_EQ(entry.GetCapabilitySource(), row.capabilitySource);
    EXPECT_EQ(entry.GetCpssDefinedFlag(), row.cpssDefined);
    EXPECT_EQ(entry.GetRequiredPolicy(), row.required);
    EXPECT_EQ(entry.GetImmutablePolicy(), row.immutable);
    EXPECT_EQ(entry.GetStatusFlag(), row.status);
    EXPECT_EQ(entry.GetTkifParticipation(), row.tkif);
    EXPECT_EQ(entry.GetCodeDrivenFlag(), row.codeDriven);
    EXPECT_EQ(entry.GetDevmodeParticipation(), row.devmode);
    EXPECT_EQ(entry.GetSavedSettingsParticipation(), row.savedSettings);
    EXPECT_EQ(entry.GetDefaultSettingsParticipation(), row.defaultSettings);
    EXPECT_EQ(entry.GetDriverDefaultsParticipation(), row.driverDefaults);
    EXPECT_EQ(entry.GetStockListParticipate(), row.stockList);
    EXPECT_EQ(entry.GetCapabilitiesValidationPolicy(), row.capabilitiesValidation);
    EXPECT_EQ(entry.GetStateOnlyFlag(), row.stateOnly);
    EXPECT_EQ(entry.GetParentType(), row.parentType);
    EXPECT_EQ(entry.GetXxxDefaultFlag(), row.xxxDefault);
    EXPECT_EQ(entry.GetCpssSyntax(), row.cpssSyntax);
    EXPECT_EQ(Enumerators(entry.GetFeaturesSharingValues()),
              std::vector<int>(row.sameValues, row.sameValues + row.sameValuesCount));

    const NestedAttributeId& nested = entry.GetNestedAttributeId();
    EXPECT_TRUE(entry.GetLeafId().IsEqual(FeatureId(static_cast<tagFeatureEnum>(row.feature))));
    EXPECT_EQ(&entry.GetLeafId(), &nested.GetLeafId());
    if (row.listOfValues) {
        EXPECT_TRUE(nested.GetAttributeId().IsEqual(ListOfValuesItemId(0u)));
        EXPECT_EQ(nested.GetNestingName().ToUtf8(), row.keyword);
    } else {
        EXPECT_EQ(&nested.GetAttributeId(), &nested.GetLeafId());
        EXPECT_FALSE(nested.HasNestedPart());
    }
}

// A small table: an ordinary row, a list-of-values row and a row with a
// list of its own.
const std::int32_t kSharing[] = {7002, 7001};
const FeatureTableRow kFixtureRows[] = {
    {7001, "fixture-plain", false, 3, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 401,
     nullptr, 0},
    {7002, "fixture-list", true, 5, 2, 111, 162, 22, 12, 31, 41, 51, 62, 82, 92, 172, 182, 193, 102, 132, 221, 423,
     nullptr, 0},
    {7003, "fixture-shared", false, 2, 3, 110, 161, 21, 13, 32, 42, 52, 63, 83, 93, 171, 183, 194, 101, 133, 221,
     419, kSharing, std::size(kSharing)},
};

FeatureTablePart FixtureSource(int part)
{
    return part == 1 ? FeatureTablePart{kFixtureRows, std::size(kFixtureRows)} : FeatureTablePart{nullptr, 0};
}

std::vector<int> g_partsAsked;

FeatureTablePart RecordingSource(int part)
{
    g_partsAsked.push_back(part);
    return {nullptr, 0};
}

class RowSourceOverride {
public:
    explicit RowSourceOverride(FeatDictionary::RowSource source) : m_old(FeatDictionary::SetRowSourceForTesting(source))
    {
    }
    ~RowSourceOverride() { FeatDictionary::SetRowSourceForTesting(m_old); }

private:
    FeatDictionary::RowSource m_old;
};

TEST(FeatDictionary, ABuilderPartEntersEachShapeOfRow)
{
    RowSourceOverride fixture(&FixtureSource);
    Dictionary<FeatureDictionaryEntry> dictionary;
    FeatureEnumIndex* features = dictionary.AddIndex(std::make_unique<FeatureEnumIndex>());
    {
        FeatDictionary builder(&dictionary);
        builder.AddEntriesPart01();
        builder.AddEntriesPart02();  // empty in the fixture
    }
    EXPECT_EQ(features->GetKeyCount(), std::size(kFixtureRows));
    for (const FeatureTableRow& row : kFixtureRows) {
        ExpectEntryHoldsRow(features->GetEntryRef(static_cast<tagFeatureEnum>(row.feature)), row);
    }
    // A later name index takes both names of a "-default" feature.
    FeatureNameIndex* names = dictionary.AddIndex(std::make_unique<FeatureNameIndex>());
    EXPECT_EQ(names->FindEntry("fixture-plain-default"), names->FindEntry("fixture-plain"));
    EXPECT_EQ(names->FindEntry("fixture-list-default"), nullptr);
    EXPECT_EQ(names->GetKeyCount(), 4u);
}

TEST(FeatDictionary, TheDictionaryRunsTheSixteenPartsInOrder)
{
    RowSourceOverride recording(&RecordingSource);
    g_partsAsked.clear();
    FeatureDictionary dictionary;
    std::vector<int> expected;
    for (int part = 1; part <= 16; ++part) {
        expected.push_back(part);
    }
    EXPECT_EQ(g_partsAsked, expected);
    EXPECT_EQ(dictionary.GetEnumIndex()->GetKeyCount(), 0u);
}

TEST(FeatDictionary, EveryRowOfTheTableIsAnEntryFoundByEnumeratorAndName)
{
    FeatureId::DoesFeatureIdExist(FEATURE_ENUM_TKDV_JOB);
    FeatureDictionary* dictionary =
        CoreDllPerThreadStorage::GetCoreDllPerThreadStorageObjectWorker().GetFeatureDictionary();
    ASSERT_NE(dictionary, nullptr);
    FeatureNameIndex* names = dictionary->GetNameIndex();
    std::size_t rows = 0;
    for (int part = 1; part <= 16; ++part) {
        const FeatureTablePart p = GetFeatureTablePart(part);
        for (std::size_t i = 0; i < p.count; ++i, ++rows) {
            const FeatureTableRow& row = p.rows[i];
            const FeatureDictionaryEntry& entry =
                dictionary->GetEnumIndex()->GetEntryRef(static_cast<tagFeatureEnum>(row.feature));
            ExpectEntryHoldsRow(entry, row);
            EXPECT_EQ(names->FindEntry(row.keyword), &entry);
            const CXString defaultName = CXString(row.keyword) + CXString("-default");
            if (row.xxxDefault == E_HAS_XXX_DEFAULT) {
                EXPECT_EQ(names->FindEntry(defaultName), &entry) << row.keyword;
            } else {
                EXPECT_NE(names->FindEntry(defaultName), &entry) << row.keyword;
            }
        }
    }
    EXPECT_EQ(rows, 1416u);
    EXPECT_EQ(dictionary->GetEnumIndex()->GetKeyCount(), rows);
    // 133 features also answer to their "-default" keyword.
    EXPECT_EQ(names->GetKeyCount(), 1549u);
}

}  // namespace featdictionary_test
