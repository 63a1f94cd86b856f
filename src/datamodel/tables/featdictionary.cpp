#include "datamodel/tables/featdictionary.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <utility>

#include "datamodel/attributes/featuredictionary.h"
#include "datamodel/attributes/listofvaluesitemid.h"
#include "datamodel/attributes/nestedattributeid.h"
#include "datamodel/datamodeldll/featureidlist.h"
#include "datamodel/translators/cpsssyntax.h"

namespace {

std::atomic<FeatDictionary::RowSource> g_featureRowSourceForTesting{nullptr};

}  // namespace

FeatDictionary::~FeatDictionary() = default;

FeatDictionary::RowSource FeatDictionary::SetRowSourceForTesting(RowSource source)
{
    return g_featureRowSourceForTesting.exchange(source);
}

void FeatDictionary::AddPartEntries(int part, const FeatureTablePart& tableRows)
{
    const RowSource source = g_featureRowSourceForTesting.load();
    const FeatureTablePart rows = source != nullptr ? source(part) : tableRows;

    // Shared by the entries of the part: the item id every list-of-values
    // entry starts from and the item name.
    const ListOfValuesItemId itemIdPrototype(0u);
    const CXString itemName("value");

    for (std::size_t i = 0; i < rows.count; ++i) {
        const FeatureTableRow& row = rows.rows[i];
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
    }
}
