#include "datamodel/attributes/featuredictionary.h"

#include <atomic>
#include <memory>
#include <utility>

#include "datamodel/attributes/listofvaluesitemid.h"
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

FeatureDictionaryEntry::FeatureDictionaryEntry(const BuiltinTables::FeatureRecord& record) : m_pRecord(&record) {}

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
    : m_pRecord(nullptr)
{
    auto parts = std::make_unique<Parts>(std::move(nestedId));
    parts->DeriveFromNestedId();
    parts->featuresSharingValues = std::move(featuresSharingValues);
    parts->leafName = std::move(name);
    BuiltinTables::FeatureRecord& r = parts->ownRecord;
    r.feature = parts->pLeafId->GetFeatureEnum();
    r.listOfValues = parts->nestedId.HasNestedPart() ? 1 : 0;
    r.syntax = syntax;
    r.mode = mode;
    r.capabilitySource = capabilitySource;
    r.cpssDefined = cpssDefined;
    r.required = required;
    r.immutable = immutable;
    r.status = status;
    r.tkif = tkif;
    r.codeDriven = codeDriven;
    r.devmode = devmode;
    r.savedSettings = savedSettings;
    r.defaultSettings = defaultSettings;
    r.driverDefaults = driverDefaults;
    r.stockList = stockList;
    r.capabilitiesValidation = capabilitiesValidation;
    r.stateOnly = stateOnly;
    r.parentType = parentType;
    r.xxxDefault = xxxDefault;
    r.cpssSyntax = cpssSyntax.GetSyntaxEnum();
    m_pRecord.Own(std::move(parts));
}

FeatureDictionaryEntry::Parts::Parts(const Parts& other)
    : nestedId(other.nestedId),
      featuresSharingValues(other.featuresSharingValues),
      leafName(other.leafName),
      defaultName(other.defaultName),
      displayString(other.displayString),
      hasDisplayString(other.hasDisplayString),
      ownRecord(other.ownRecord)
{
    DeriveFromNestedId();
}

void FeatureDictionaryEntry::Parts::DeriveFromNestedId()
{
    // A feature entry is keyed by its leaf's enumerator; a leaf of another
    // kind would have none.
    const auto* leaf = dynamic_cast<const FeatureId*>(&nestedId.GetLeafId());
    if (leaf == nullptr) {
        ThrowTavikException<ExceptionInappropriateAttributeId>(kFeatureDictionarySource, __LINE__,
                                                               "FeatureDictionaryEntry::FeatureDictionaryEntry");
    }
    pLeafId = leaf;
}

FeatureDictionaryEntry::FeatureDictionaryEntry(const FeatureDictionaryEntry& other) = default;

FeatureDictionaryEntry& FeatureDictionaryEntry::operator=(const FeatureDictionaryEntry& other)
{
    m_pRecord.Assign(
        other.m_pRecord, [&other]() -> const Parts& { return other.GetParts(); },
        [](Parts& parts, const Parts& source) { parts.AssignFrom(source); });
    return *this;
}

void FeatureDictionaryEntry::Parts::AssignFrom(const Parts& other)
{
    // The parts that can fail are copied first, so a failure leaves these
    // whole; the nested id's own assignment is all-or-nothing.
    FeatureIdList features = other.featuresSharingValues;
    CXString leaf = other.leafName;
    CXString defaults = other.defaultName;
    CXString display = other.displayString;
    nestedId = other.nestedId;
    featuresSharingValues = std::move(features);
    leafName = std::move(leaf);
    defaultName = std::move(defaults);
    displayString = std::move(display);
    hasDisplayString = other.hasDisplayString;
    ownRecord = other.ownRecord;
    DeriveFromNestedId();
}

FeatureDictionaryEntry::~FeatureDictionaryEntry() = default;

const FeatureDictionaryEntry::Parts& FeatureDictionaryEntry::MakeParts() const
{
    // Only a view is without parts: they are made from its record, as the
    // table builder makes a whole entry.
    const BuiltinTables::FeatureRecord& r = *m_pRecord;
    const auto feature = static_cast<DataModelIds::tagFeatureEnum>(r.feature);
    std::unique_ptr<Parts> parts;
    if (r.listOfValues != 0) {
        // A list-of-values entry stands for the items: its attribute id is
        // the item id and the feature itself is the nested part.
        NestedAttributeId nestedId(ListOfValuesItemId::GetItemIdPrototype());
        nestedId.AddNestedAttribute(feature, CXString(BuiltinTables::StringAt(r.keyword)));
        parts = std::make_unique<Parts>(std::move(nestedId));
        parts->leafName = ListOfValuesItemId::GetItemName();
    } else {
        parts = std::make_unique<Parts>(NestedAttributeId(feature));
        parts->leafName = CXString(BuiltinTables::StringAt(r.keyword));
    }
    parts->DeriveFromNestedId();
    if (r.sameValuesCount > 0) {
        parts->featuresSharingValues.Reserve(r.sameValuesCount);
        for (std::uint32_t k = 0; k < r.sameValuesCount; ++k) {
            parts->featuresSharingValues.AddFeature(
                static_cast<DataModelIds::tagFeatureEnum>(BuiltinTables::kNumbers[r.sameValues + k]));
        }
    }
    return m_pRecord.KeepParts(std::move(parts));
}

const CXString& FeatureDictionaryEntry::GetUniqueName() const
{
    const Parts& parts = GetParts();
    return parts.nestedId.GetNestingName().IsEmpty() ? parts.leafName : parts.nestedId.GetNestingName();
}

const CXString& FeatureDictionaryEntry::GetUniqueNameForDefaults() const
{
    if (GetXxxDefaultFlag() == DataModelIds::E_DOES_NOT_HAVE_XXX_DEFAULT) {
        return GetUniqueName();
    }
    const Parts& parts = GetParts();
    if (parts.defaultName.IsEmpty()) {
        m_pRecord.FindParts()->defaultName = GetUniqueName() + CXString("-default");
    }
    return parts.defaultName;
}

void FeatureDictionaryEntry::SetDisplayString(const CXString& displayString)
{
    Parts& parts = GetOwnParts();
    parts.displayString = displayString;
    parts.hasDisplayString = true;
}

void FeatureDictionaryEntry::AddFeatureSharingValues(const FeatureId& feature)
{
    GetOwnParts().featuresSharingValues.AddFeature(feature);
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

// ---- FeatureDictionaryBuiltins ----

FeatureDictionaryBuiltins::FeatureDictionaryBuiltins()
{
    m_entries.reserve(BuiltinTables::kFeatureRecordCount);
    for (std::uint32_t i = 0; i < BuiltinTables::kFeatureRecordCount; ++i) {
        m_entries.emplace_back(BuiltinTables::kFeatureRecords[i]);
    }
}

FeatureDictionaryEntry* FeatureDictionaryBuiltins::FindByName(const CXString& name) const
{
    const std::u16string& key = name.Str();
    const std::uint16_t found = BuiltinTables::FindSlot(
        BuiltinTables::kFeatureNameSlots, BuiltinTables::kFeatureNameSlotCount, CXStringHashTraits::Hash(name),
        BuiltinTables::kNoPosition, [&](std::uint16_t slot) {
            const BuiltinTables::FeatureRecord& record =
                BuiltinTables::kFeatureRecords[slot & ~BuiltinTables::kDefaultNameKey];
            const std::string_view keyword = BuiltinTables::StringAt(record.keyword, record.keywordLength);
            const std::string_view suffix = (slot & BuiltinTables::kDefaultNameKey) != 0 ? "-default" : "";
            return key.size() == keyword.size() + suffix.size() &&
                   BuiltinTables::SameAsAscii(key.data(), keyword.data(), keyword.size()) &&
                   BuiltinTables::SameAsAscii(key.data() + keyword.size(), suffix.data(), suffix.size());
        });
    if (found == BuiltinTables::kNoPosition) {
        return nullptr;
    }
    return const_cast<FeatureDictionaryEntry*>(&m_entries[found & ~BuiltinTables::kDefaultNameKey]);
}

std::size_t FeatureDictionaryBuiltins::NameKeys::GetFixedKeyCount() const
{
    return BuiltinTables::kFeatureNameKeyCount;
}

bool FeatureDictionaryBuiltins::NameKeys::HoldsKey(const FeatureDictionaryEntry& entry, unsigned keyNumber) const
{
    if (!m_builtins.Holds(entry)) {
        return false;
    }
    return keyNumber == 0 ||
           (keyNumber == 1 && entry.GetXxxDefaultFlag() != DataModelIds::E_DOES_NOT_HAVE_XXX_DEFAULT);
}

// ---- FeatureDictionary ----

FeatureDictionary::FeatureDictionary() : m_serialNumber(g_nextFeatureDictionarySerial.fetch_add(1))
{
    if (!FeatDictionary::IsRowSourceForTestingInstalled()) {
        m_pBuiltins = std::make_unique<FeatureDictionaryBuiltins>();
        m_pBuiltinEntries = m_pBuiltins->GetEntries();
        auto enumIndex = std::make_unique<FeatureEnumIndex>();
        enumIndex->SetFixedKeys(&m_pBuiltins->GetEnumKeys());
        m_pEnumIndex = m_dictionary.AddIndex(std::move(enumIndex));
        return;
    }
    m_pEnumIndex = m_dictionary.AddIndex(std::make_unique<FeatureEnumIndex>());
    // The builder's parts, once each, in number order.
    FeatDictionary builder(&m_dictionary);
    for (void (FeatDictionary::*part)() :
         {&FeatDictionary::AddEntriesPart01, &FeatDictionary::AddEntriesPart02, &FeatDictionary::AddEntriesPart03,
          &FeatDictionary::AddEntriesPart04, &FeatDictionary::AddEntriesPart05, &FeatDictionary::AddEntriesPart06,
          &FeatDictionary::AddEntriesPart07, &FeatDictionary::AddEntriesPart08, &FeatDictionary::AddEntriesPart09,
          &FeatDictionary::AddEntriesPart10, &FeatDictionary::AddEntriesPart11, &FeatDictionary::AddEntriesPart12,
          &FeatDictionary::AddEntriesPart13, &FeatDictionary::AddEntriesPart14, &FeatDictionary::AddEntriesPart15,
          &FeatDictionary::AddEntriesPart16}) {
        (builder.*part)();
    }
}

FeatureDictionary::~FeatureDictionary() = default;

bool FeatureDictionary::IsDeprecated(DataModelIds::tagFeatureEnum feature)
{
    for (const FeatureRange& range : kDeprecatedFeatures) {
        if (feature >= range.first && feature <= range.last) {
            return true;
        }
    }
    return false;
}

const std::set<DataModelIds::tagFeatureEnum>& FeatureDictionary::GetDeprecatedFeatures() const
{
    if (m_pDeprecatedFeatures == nullptr) {
        auto features = std::make_unique<std::set<DataModelIds::tagFeatureEnum>>();
        for (const FeatureRange& range : kDeprecatedFeatures) {
            for (std::int32_t feature = range.first; feature <= range.last; ++feature) {
                features->insert(static_cast<DataModelIds::tagFeatureEnum>(feature));
            }
        }
        m_pDeprecatedFeatures = std::move(features);
    }
    return *m_pDeprecatedFeatures;
}

const FeatureDictionaryEntry* FeatureDictionary::FindEntryByName(const CXString& name)
{
    FeatureNameIndex* names = GetNameIndex();
    if (m_pBuiltins != nullptr) {
        if (const FeatureDictionaryEntry* entry = m_pBuiltins->FindByName(name)) {
            return entry;
        }
    }
    return names->FindOwnEntry(name);
}

FeatureNameIndex* FeatureDictionary::GetNameIndex()
{
    if (m_pNameIndex == nullptr) {
        m_pNameIndex = AddNewIndex<FeatureNameIndex>(m_dictionary,
                                                     m_pBuiltins != nullptr ? &m_pBuiltins->GetNameKeys() : nullptr);
    }
    return m_pNameIndex;
}
