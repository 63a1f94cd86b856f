// The per-thread feature dictionary: one entry for every feature the data
// model knows, from the generated feature table and from features created at
// run time, reachable by enumerator and, once asked for, by name.
#pragma once

#include <cstdint>
#include <set>

#include "datamodel/attributes/attributevalue.h"
#include "datamodel/attributes/datamodelids.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/nestedattributeid.h"
#include "datamodel/datamodeldll/featureidlist.h"
#include "datamodel/translators/cpsssyntax.h"
#include "toolbelt/cxstring.h"
#include "utilities/dictionary/cxstringhashtraits.h"
#include "utilities/dictionary/dictionary.h"
#include "utilities/dictionary/dictionaryindexwithunique.h"
#include "utilities/dictionary/integerhashtraits.h"

// The whole definition of one feature.
class FeatureDictionaryEntry {
public:
    // Leaf name and display string become copies of the name; the default
    // name stays empty until first asked for. The nested id's leaf must be a
    // feature id (ExceptionInappropriateAttributeId otherwise). The id, the
    // list and the name are taken by value, so a caller's own can be moved in.
    FeatureDictionaryEntry(NestedAttributeId nestedId, AttributeValue::AttributeValueEnum syntax,
                           DataModelIds::DataModelModeEnum mode, DataModelIds::CapabilitySourceEnum capabilitySource,
                           DataModelIds::CpssDefinedFlagEnum cpssDefined, DataModelIds::RequiredPolicyEnum required,
                           DataModelIds::ImmutablePolicyEnum immutable, DataModelIds::StatusFlagEnum status,
                           DataModelIds::TkifParticipationEnum tkif, DataModelIds::CodeDrivenFlagEnum codeDriven,
                           DataModelIds::DevmodeParticipationEnum devmode,
                           DataModelIds::SavedSettingsParticipationEnum savedSettings,
                           DataModelIds::DefaultSettingsParticipationEnum defaultSettings,
                           DataModelIds::DriverDefaultsParticipationEnum driverDefaults,
                           DataModelIds::StockListParticipateEnum stockList,
                           DataModelIds::CapabilitiesValidationPolicyEnum capabilitiesValidation,
                           DataModelIds::StateOnlyFlagEnum stateOnly, DataModelIds::ParentTypeEnum parentType,
                           DataModelIds::XxxDefaultFlagEnum xxxDefault, FeatureIdList featuresSharingValues,
                           const CpssSyntax& cpssSyntax, CXString name);
    // Copies every field; the leaf id is taken from the copy's own nested id.
    FeatureDictionaryEntry(const FeatureDictionaryEntry& other);
    FeatureDictionaryEntry& operator=(const FeatureDictionaryEntry& other);
    ~FeatureDictionaryEntry();

    const NestedAttributeId& GetNestedAttributeId() const { return m_nestedId; }
    AttributeValue::AttributeValueEnum GetSyntax() const { return m_syntax; }
    DataModelIds::DataModelModeEnum GetMode() const { return m_mode; }
    DataModelIds::CapabilitySourceEnum GetCapabilitySource() const { return m_capabilitySource; }
    DataModelIds::CpssDefinedFlagEnum GetCpssDefinedFlag() const { return m_cpssDefined; }
    DataModelIds::RequiredPolicyEnum GetRequiredPolicy() const { return m_required; }
    DataModelIds::ImmutablePolicyEnum GetImmutablePolicy() const { return m_immutable; }
    DataModelIds::StatusFlagEnum GetStatusFlag() const { return m_status; }
    DataModelIds::TkifParticipationEnum GetTkifParticipation() const { return m_tkif; }
    DataModelIds::CodeDrivenFlagEnum GetCodeDrivenFlag() const { return m_codeDriven; }
    DataModelIds::DevmodeParticipationEnum GetDevmodeParticipation() const { return m_devmode; }
    DataModelIds::SavedSettingsParticipationEnum GetSavedSettingsParticipation() const { return m_savedSettings; }
    DataModelIds::DefaultSettingsParticipationEnum GetDefaultSettingsParticipation() const
    {
        return m_defaultSettings;
    }
    DataModelIds::DriverDefaultsParticipationEnum GetDriverDefaultsParticipation() const { return m_driverDefaults; }
    DataModelIds::StockListParticipateEnum GetStockListParticipate() const { return m_stockList; }
    DataModelIds::CapabilitiesValidationPolicyEnum GetCapabilitiesValidationPolicy() const
    {
        return m_capabilitiesValidation;
    }
    DataModelIds::StateOnlyFlagEnum GetStateOnlyFlag() const { return m_stateOnly; }
    DataModelIds::ParentTypeEnum GetParentType() const { return m_parentType; }
    DataModelIds::XxxDefaultFlagEnum GetXxxDefaultFlag() const { return m_xxxDefault; }
    CpssSyntax::CpssSyntaxEnum GetCpssSyntax() const { return m_cpssSyntax; }
    const FeatureIdList& GetFeaturesSharingValues() const { return m_featuresSharingValues; }
    const CXString& GetLeafName() const { return m_leafName; }
    const CXString& GetDisplayString() const { return m_displayString; }
    // The feature id that stands for this feature, inside this entry's nested id.
    const FeatureId& GetLeafId() const { return *m_pLeafId; }
    bool IsListOfValuesParent() const { return m_listOfValuesParent; }
    AttributeValue::AttributeValueEnum GetUniqueSyntax() const { return m_uniqueSyntax; }

    // The nesting name when there is one (a list-of-values feature's
    // keyword), else the leaf name.
    const CXString& GetUniqueName() const;
    DataModelIds::tagFeatureEnum GetFeatureEnum() const { return m_pLeafId->GetFeatureEnum(); }
    // The unique name, or for a feature with a "-default" companion the
    // unique name followed by "-default", built on the first call and kept.
    const CXString& GetUniqueNameForDefaults() const;

    void SetDisplayString(const CXString& displayString) { m_displayString = displayString; }
    // Appends a feature that shares this feature's values (nothing when present).
    void AddFeatureSharingValues(const FeatureId& feature) { m_featuresSharingValues.AddFeature(feature); }

private:
    void DeriveFromNestedId();

    NestedAttributeId m_nestedId;
    AttributeValue::AttributeValueEnum m_syntax;
    DataModelIds::DataModelModeEnum m_mode;
    DataModelIds::CapabilitySourceEnum m_capabilitySource;
    DataModelIds::CpssDefinedFlagEnum m_cpssDefined;
    DataModelIds::RequiredPolicyEnum m_required;
    DataModelIds::ImmutablePolicyEnum m_immutable;
    DataModelIds::StatusFlagEnum m_status;
    DataModelIds::TkifParticipationEnum m_tkif;
    DataModelIds::CodeDrivenFlagEnum m_codeDriven;
    DataModelIds::DevmodeParticipationEnum m_devmode;
    DataModelIds::SavedSettingsParticipationEnum m_savedSettings;
    DataModelIds::DefaultSettingsParticipationEnum m_defaultSettings;
    DataModelIds::DriverDefaultsParticipationEnum m_driverDefaults;
    DataModelIds::StockListParticipateEnum m_stockList;
    DataModelIds::CapabilitiesValidationPolicyEnum m_capabilitiesValidation;
    DataModelIds::StateOnlyFlagEnum m_stateOnly;
    DataModelIds::ParentTypeEnum m_parentType;
    DataModelIds::XxxDefaultFlagEnum m_xxxDefault;
    CpssSyntax::CpssSyntaxEnum m_cpssSyntax;
    FeatureIdList m_featuresSharingValues;
    CXString m_leafName;
    mutable CXString m_defaultName;  // built on first request
    CXString m_displayString;
    const FeatureId* m_pLeafId = nullptr;  // inside m_nestedId
    bool m_listOfValuesParent = false;
    AttributeValue::AttributeValueEnum m_uniqueSyntax;
};

// The primary index: by feature enumerator.
class FeatureEnumIndex final : public DictionaryIndexWithUnique<DataModelIds::tagFeatureEnum, FeatureDictionaryEntry,
                                                                IntegerHashTraits<DataModelIds::tagFeatureEnum>> {
public:
    DataModelIds::tagFeatureEnum GetKey(const FeatureDictionaryEntry& entry, unsigned keyNumber,
                                        bool& moreKeys) const override;
    CXString GetKeyAsString(const DataModelIds::tagFeatureEnum& key) const override;
};

// By unique name (key 0) and, for features with a "-default" companion, by
// that default name (key 1).
class FeatureNameIndex final : public DictionaryIndexWithUnique<CXString, FeatureDictionaryEntry, CXStringHashTraits> {
public:
    CXString GetKey(const FeatureDictionaryEntry& entry, unsigned keyNumber, bool& moreKeys) const override;
    CXString GetKeyAsString(const CXString& key) const override { return key; }
};

class FeatureDictionary {
public:
    // Enters the whole feature table. A build that fails part-way destroys
    // everything it had made and passes the exception on.
    FeatureDictionary();
    FeatureDictionary(const FeatureDictionary&) = delete;
    FeatureDictionary& operator=(const FeatureDictionary&) = delete;
    virtual ~FeatureDictionary();
    virtual void Dump() const {}

    Dictionary<FeatureDictionaryEntry>& GetDictionary() { return m_dictionary; }
    FeatureEnumIndex* GetEnumIndex() const { return m_pEnumIndex; }
    // Made on the first call and filled from the entries present; later
    // entries reach it as they are added.
    FeatureNameIndex* GetNameIndex();
    // The name index if it has been made, else null.
    FeatureNameIndex* FindNameIndex() const { return m_pNameIndex; }
    const std::set<DataModelIds::tagFeatureEnum>& GetDeprecatedFeatures() const { return m_deprecatedFeatures; }

    // Process-unique and never reused, unlike the dictionary's address.
    std::uint64_t GetSerialNumber() const { return m_serialNumber; }

private:
    Dictionary<FeatureDictionaryEntry> m_dictionary;
    FeatureEnumIndex* m_pEnumIndex = nullptr;  // owned by m_dictionary
    FeatureNameIndex* m_pNameIndex = nullptr;  // owned by m_dictionary
    std::set<DataModelIds::tagFeatureEnum> m_deprecatedFeatures;
    std::uint64_t m_serialNumber;
};
