#include "datamodel/tables/featdictionary.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "datamodel/attributes/featuredictionary.h"
#include "datamodel/attributes/listofvaluesitemid.h"
#include "datamodel/attributes/nestedattributeid.h"
#include "datamodel/datamodeldll/featureidlist.h"
#include "datamodel/tables/builtintablerows.h"
#include "datamodel/translators/cpsssyntax.h"

namespace {

std::atomic<FeatDictionary::RowSource> g_featureRowSourceForTesting{nullptr};

}  // namespace

FeatDictionary::~FeatDictionary() = default;

bool FeatDictionary::IsRowSourceForTestingInstalled()
{
    return g_featureRowSourceForTesting.load() != nullptr;
}

FeatDictionary::RowSource FeatDictionary::SetRowSourceForTesting(RowSource source)
{
    return g_featureRowSourceForTesting.exchange(source);
}

void FeatDictionary::AddPartEntries(int part)
{
    // Shared by the entries of the part: the item id every list-of-values
    // entry starts from and the item name.
    const ListOfValuesItemId itemIdPrototype(0u);
    const CXString itemName("value");

    const auto enter = [&](const FeatureTableRow& row) {
        const auto feature = static_cast<DataModelIds::tagFeatureEnum>(row.feature);
        CXString keyword(row.keyword);

        FeatureIdList featuresSharingValues;
        if (row.sameValuesCount > 0) {
            featuresSharingValues.Reserve(static_cast<std::uint32_t>(row.sameValuesCount));
            for (std::size_t k = 0; k < row.sameValuesCount; ++k) {
                featuresSharingValues.AddFeature(static_cast<DataModelIds::tagFeatureEnum>(row.sameValues[k]));
            }
        }

        // A list-of-values entry stands for the items: its attribute id is
        // the item id and the feature itself is the nested part.
        NestedAttributeId nestedId = row.listOfValues ? NestedAttributeId(itemIdPrototype) : NestedAttributeId(feature);
        if (row.listOfValues) {
            nestedId.AddNestedAttribute(feature, keyword);
        }

        auto entry = std::make_unique<FeatureDictionaryEntry>(
            std::move(nestedId), static_cast<AttributeValue::AttributeValueEnum>(row.syntax),
            static_cast<DataModelIds::DataModelModeEnum>(row.mode),
            static_cast<DataModelIds::CapabilitySourceEnum>(row.capabilitySource),
            static_cast<DataModelIds::CpssDefinedFlagEnum>(row.cpssDefined),
            static_cast<DataModelIds::RequiredPolicyEnum>(row.required),
            static_cast<DataModelIds::ImmutablePolicyEnum>(row.immutable),
            static_cast<DataModelIds::StatusFlagEnum>(row.status),
            static_cast<DataModelIds::TkifParticipationEnum>(row.tkif),
            static_cast<DataModelIds::CodeDrivenFlagEnum>(row.codeDriven),
            static_cast<DataModelIds::DevmodeParticipationEnum>(row.devmode),
            static_cast<DataModelIds::SavedSettingsParticipationEnum>(row.savedSettings),
            static_cast<DataModelIds::DefaultSettingsParticipationEnum>(row.defaultSettings),
            static_cast<DataModelIds::DriverDefaultsParticipationEnum>(row.driverDefaults),
            static_cast<DataModelIds::StockListParticipateEnum>(row.stockList),
            static_cast<DataModelIds::CapabilitiesValidationPolicyEnum>(row.capabilitiesValidation),
            static_cast<DataModelIds::StateOnlyFlagEnum>(row.stateOnly),
            static_cast<DataModelIds::ParentTypeEnum>(row.parentType),
            static_cast<DataModelIds::XxxDefaultFlagEnum>(row.xxxDefault), std::move(featuresSharingValues),
            CpssSyntax(static_cast<CpssSyntax::CpssSyntaxEnum>(row.cpssSyntax)),
            row.listOfValues ? itemName : std::move(keyword));
        // The dictionary takes the entry over; a refused entry is freed by it.
        m_pDictionary->AddEntry(std::move(entry));
    };
    EnterPartRows(part, g_featureRowSourceForTesting.load(), &GetBuiltinFeatureRows, enter);
}

void FeatDictionary::AddEntriesPart01()
{
    AddPartEntries(1);
}

void FeatDictionary::AddEntriesPart02()
{
    AddPartEntries(2);
}

void FeatDictionary::AddEntriesPart03()
{
    AddPartEntries(3);
}

void FeatDictionary::AddEntriesPart04()
{
    AddPartEntries(4);
}

void FeatDictionary::AddEntriesPart05()
{
    AddPartEntries(5);
}

void FeatDictionary::AddEntriesPart06()
{
    AddPartEntries(6);
}

void FeatDictionary::AddEntriesPart07()
{
    AddPartEntries(7);
}

void FeatDictionary::AddEntriesPart08()
{
    AddPartEntries(8);
}

void FeatDictionary::AddEntriesPart09()
{
    AddPartEntries(9);
}

void FeatDictionary::AddEntriesPart10()
{
    AddPartEntries(10);
}

void FeatDictionary::AddEntriesPart11()
{
    AddPartEntries(11);
}

void FeatDictionary::AddEntriesPart12()
{
    AddPartEntries(12);
}

void FeatDictionary::AddEntriesPart13()
{
    AddPartEntries(13);
}

void FeatDictionary::AddEntriesPart14()
{
    AddPartEntries(14);
}

void FeatDictionary::AddEntriesPart15()
{
    AddPartEntries(15);
}

void FeatDictionary::AddEntriesPart16()
{
    AddPartEntries(16);
}
