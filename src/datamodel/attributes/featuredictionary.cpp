#include "datamodel/attributes/featuredictionary.h"

#include <atomic>
#include <memory>
#include <utility>

#include "datamodel/tables/featdictionary.h"
#include "toolbelt/throwexception.h"

namespace {

const char* const kFeatureDictionarySource = "datamodel/attributes/featuredictionary";

// Starts at 1: a FeatureId's serial 0 means "nothing cached".
std::atomic<std::uint64_t> g_nextFeatureDictionarySerial{1};

struct FeatureRange {
    std::int32_t first;
    std::int32_t last;
};

// The deprecated features: 170 enumerators, none of which has an entry.
const FeatureRange kDeprecatedFeatures[] = {
    {1, 1},       {7, 7},       {10, 10},     {12, 14},     {17, 20},     {22, 22},     {34, 35},
    {42, 42},     {49, 49},     {56, 56},     {61, 61},     {165, 167},   {169, 171},   {194, 194},
    {218, 218},   {222, 229},   {234, 235},   {258, 258},   {261, 261},   {275, 276},   {280, 280},
    {287, 290},   {296, 310},   {330, 331},   {338, 340},   {349, 349},   {355, 362},   {378, 378},
    {385, 385},   {387, 387},   {393, 393},   {411, 411},   {426, 427},   {430, 430},   {433, 433},
    {453, 456},   {465, 466},   {474, 476},   {479, 481},   {484, 484},   {491, 491},   {515, 526},
    {547, 564},   {592, 592},   {601, 603},   {627, 627},   {648, 649},   {669, 670},   {674, 674},
    {677, 681},   {683, 686},   {688, 690},   {700, 703},   {760, 760},   {766, 766},   {768, 768},
    {773, 775},   {784, 784},   {796, 796},   {811, 811},   {845, 846},   {850, 851},   {940, 940},
    {964, 964},   {1023, 1025},
};

}  // namespace

// ---- FeatureDictionaryEntry ----

FeatureDictionaryEntry::FeatureDictionaryEntry(
    NestedAttributeId nestedId, AttributeValue::AttributeValueEnum syntax, DataModelIds::DataModelModeEnum mode,
    DataModelIds::CapabilitySourceEnum capabilitySource, DataModelIds::CpssDefinedFlagEnum cpssDefined,
    DataModelIds::RequiredPolicyEnum required, DataModelIds::ImmutablePolicyEnum immutable,
    DataModelIds::StatusFlagEnum status, DataModelIds::TkifParticipationEnum tkif,
    DataModelIds::CodeDrivenFlagEnum codeDriven, DataModelIds::DevmodeParticipationEnum devmode,
    DataModelIds::SavedSettingsParticipationEnum savedSettings,
    DataModelIds::DefaultSettingsParticipationEnum defaultSettings,
    DataModelIds::DriverDefaultsParticipationEnum driverDefaults, DataModelIds::StockListParticipateEnum stockList,
    DataModelIds::CapabilitiesValidationPolicyEnum capabilitiesValidation, DataModelIds::StateOnlyFlagEnum stateOnly,
    DataModelIds::ParentTypeEnum parentType, DataModelIds::XxxDefaultFlagEnum xxxDefault,
    FeatureIdList featuresSharingValues, const CpssSyntax& cpssSyntax, CXString name)
    : m_nestedId(std::move(nestedId)),
      m_syntax(syntax),
      m_mode(mode),
      m_capabilitySource(capabilitySource),
      m_cpssDefined(cpssDefined),
      m_required(required),
      m_immutable(immutable),
      m_status(status),
      m_tkif(tkif),
      m_codeDriven(codeDriven),
      m_devmode(devmode),
      m_savedSettings(savedSettings),
      m_defaultSettings(defaultSettings),
      m_driverDefaults(driverDefaults),
      m_stockList(stockList),
      m_capabilitiesValidation(capabilitiesValidation),
      m_stateOnly(stateOnly),
      m_parentType(parentType),
      m_xxxDefault(xxxDefault),
      m_cpssSyntax(cpssSyntax.GetSyntaxEnum()),
      m_featuresSharingValues(std::move(featuresSharingValues)),
      m_leafName(name),
      m_displayString(std::move(name)),
      m_uniqueSyntax(syntax)
{
    DeriveFromNestedId();
}

FeatureDictionaryEntry::FeatureDictionaryEntry(const FeatureDictionaryEntry& other)
    : m_nestedId(other.m_nestedId),
      m_syntax(other.m_syntax),
      m_mode(other.m_mode),
      m_capabilitySource(other.m_capabilitySource),
      m_cpssDefined(other.m_cpssDefined),
      m_required(other.m_required),
      m_immutable(other.m_immutable),
      m_status(other.m_status),
      m_tkif(other.m_tkif),
      m_codeDriven(other.m_codeDriven),
      m_devmode(other.m_devmode),
      m_savedSettings(other.m_savedSettings),
      m_defaultSettings(other.m_defaultSettings),
      m_driverDefaults(other.m_driverDefaults),
      m_stockList(other.m_stockList),
      m_capabilitiesValidation(other.m_capabilitiesValidation),
      m_stateOnly(other.m_stateOnly),
      m_parentType(other.m_parentType),
      m_xxxDefault(other.m_xxxDefault),
      m_cpssSyntax(other.m_cpssSyntax),
      m_featuresSharingValues(other.m_featuresSharingValues),
      m_leafName(other.m_leafName),
      m_defaultName(other.m_defaultName),
      m_displayString(other.m_displayString),
      m_uniqueSyntax(other.m_syntax)
{
    DeriveFromNestedId();
}

FeatureDictionaryEntry& FeatureDictionaryEntry::operator=(const FeatureDictionaryEntry& other)
{
    if (this == &other) {
        return *this;
    }
    // The parts that can fail are copied first, so a failure leaves this
    // entry whole.
    FeatureIdList features = other.m_featuresSharingValues;
    CXString leafName = other.m_leafName;
    CXString defaultName = other.m_defaultName;
    CXString displayString = other.m_displayString;
    m_nestedId = other.m_nestedId;
    m_syntax = other.m_syntax;
    m_mode = other.m_mode;
    m_capabilitySource = other.m_capabilitySource;
    m_cpssDefined = other.m_cpssDefined;
    m_required = other.m_required;
    m_immutable = other.m_immutable;
    m_status = other.m_status;
    m_tkif = other.m_tkif;
    m_codeDriven = other.m_codeDriven;
    m_devmode = other.m_devmode;
    m_savedSettings = other.m_savedSettings;
    m_defaultSettings = other.m_defaultSettings;
    m_driverDefaults = other.m_driverDefaults;
    m_stockList = other.m_stockList;
    m_capabilitiesValidation = other.m_capabilitiesValidation;
    m_stateOnly = other.m_stateOnly;
    m_parentType = other.m_parentType;
    m_xxxDefault = other.m_xxxDefault;
    m_cpssSyntax = other.m_cpssSyntax;
    m_featuresSharingValues = std::move(features);
    m_leafName = std::move(leafName);
    m_defaultName = std::move(defaultName);
    m_displayString = std::move(displayString);
    m_uniqueSyntax = other.m_syntax;
    DeriveFromNestedId();
    return *this;
}

FeatureDictionaryEntry::~FeatureDictionaryEntry() = default;

void FeatureDictionaryEntry::DeriveFromNestedId()
{
    // A feature entry is keyed by its leaf's enumerator; a leaf of another
    // kind would have none.
    const auto* leaf = dynamic_cast<const FeatureId*>(&m_nestedId.GetLeafId());
    if (leaf == nullptr) {
        ThrowTavikException<ExceptionInappropriateAttributeId>(kFeatureDictionarySource, __LINE__,
                                                               "FeatureDictionaryEntry::FeatureDictionaryEntry");
    }
    m_pLeafId = leaf;
    m_listOfValuesParent = m_nestedId.HasNestedPart();
    m_uniqueSyntax = m_listOfValuesParent ? AttributeValue::AVTE_LISTOFVALUES : m_syntax;
}

const CXString& FeatureDictionaryEntry::GetUniqueName() const
{
    return m_nestedId.GetNestingName().IsEmpty() ? m_leafName : m_nestedId.GetNestingName();
}

const CXString& FeatureDictionaryEntry::GetUniqueNameForDefaults() const
{
    if (m_xxxDefault == DataModelIds::E_DOES_NOT_HAVE_XXX_DEFAULT) {
        return GetUniqueName();
    }
    if (m_defaultName.IsEmpty()) {
        m_defaultName = GetUniqueName() + CXString("-default");
    }
    return m_defaultName;
}

// ---- Indexes ----

DataModelIds::tagFeatureEnum FeatureEnumIndex::GetKey(const FeatureDictionaryEntry& entry, unsigned,
                                                      bool& moreKeys) const
{
    moreKeys = false;
    return entry.GetFeatureEnum();
}

CXString FeatureEnumIndex::GetKeyAsString(const DataModelIds::tagFeatureEnum& key) const
{
    return TavikUtilities::formatString("%ld", key);
}

CXString FeatureNameIndex::GetKey(const FeatureDictionaryEntry& entry, unsigned keyNumber, bool& moreKeys) const
{
    if (keyNumber == 0) {
        moreKeys = entry.GetXxxDefaultFlag() != DataModelIds::E_DOES_NOT_HAVE_XXX_DEFAULT;
        return entry.GetUniqueName();
    }
    moreKeys = false;
    return entry.GetUniqueNameForDefaults();
}

// ---- FeatureDictionary ----

FeatureDictionary::FeatureDictionary() : m_serialNumber(g_nextFeatureDictionarySerial.fetch_add(1))
{
    m_pEnumIndex = m_dictionary.AddIndex(std::make_unique<FeatureEnumIndex>());
    {
        FeatDictionary builder(&m_dictionary);
        builder.AddEntriesPart01();
        builder.AddEntriesPart02();
        builder.AddEntriesPart03();
        builder.AddEntriesPart04();
        builder.AddEntriesPart05();
        builder.AddEntriesPart06();
        builder.AddEntriesPart07();
        builder.AddEntriesPart08();
        builder.AddEntriesPart09();
        builder.AddEntriesPart10();
        builder.AddEntriesPart11();
        builder.AddEntriesPart12();
        builder.AddEntriesPart13();
        builder.AddEntriesPart14();
        builder.AddEntriesPart15();
        builder.AddEntriesPart16();
    }
    for (const FeatureRange& range : kDeprecatedFeatures) {
        for (std::int32_t feature = range.first; feature <= range.last; ++feature) {
            m_deprecatedFeatures.insert(static_cast<DataModelIds::tagFeatureEnum>(feature));
        }
    }
}

FeatureDictionary::~FeatureDictionary()
{
    m_deprecatedFeatures.clear();
}

FeatureNameIndex* FeatureDictionary::GetNameIndex()
{
    if (m_pNameIndex == nullptr) {
        m_pNameIndex = m_dictionary.AddIndex(std::make_unique<FeatureNameIndex>());
    }
    return m_pNameIndex;
}
