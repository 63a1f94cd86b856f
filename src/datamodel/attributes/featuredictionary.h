// The per-thread feature dictionary: one entry for every feature the data
// model knows, from the generated feature table and from features created at
// run time, reachable by enumerator and, once asked for, by name.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "datamodel/attributes/attributevalue.h"
#include "datamodel/attributes/datamodelids.h"
#include "datamodel/attributes/entryrecord.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/nestedattributeid.h"
#include "datamodel/datamodeldll/featureidlist.h"
#include "datamodel/tables/builtintables.h"
#include "datamodel/translators/cpsssyntax.h"
#include "toolbelt/cxstring.h"
#include "utilities/dictionary/cxstringhashtraits.h"
#include "utilities/dictionary/dictionary.h"
#include "utilities/dictionary/dictionaryfixedkeys.h"
#include "utilities/dictionary/dictionaryindexwithunique.h"
#include "utilities/dictionary/integerhashtraits.h"

// The whole definition of one feature. A built-in feature's entry is a view
// of its constant record: the numbers are read from the record, and the
// parts handed out by reference (nested id, names, sharing list) are made
// from it on their first request. A feature made at run time owns all of it.
class FeatureDictionaryEntry {
public:
    // A view of the record, which must outlive the entry (the built-in
    // records live as long as the library).
    explicit FeatureDictionaryEntry(const BuiltinTables::FeatureRecord& record);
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
    // A view's copy views the same record.
    FeatureDictionaryEntry(const FeatureDictionaryEntry& other);
    FeatureDictionaryEntry& operator=(const FeatureDictionaryEntry& other);
    ~FeatureDictionaryEntry();

    const NestedAttributeId& GetNestedAttributeId() const { return GetParts().nestedId; }
    AttributeValue::AttributeValueEnum GetSyntax() const
    {
        return static_cast<AttributeValue::AttributeValueEnum>(m_pRecord->syntax);
    }
    DataModelIds::DataModelModeEnum GetMode() const { return static_cast<DataModelIds::DataModelModeEnum>(m_pRecord->mode); }
    DataModelIds::CapabilitySourceEnum GetCapabilitySource() const
    {
        return static_cast<DataModelIds::CapabilitySourceEnum>(m_pRecord->capabilitySource);
    }
    DataModelIds::CpssDefinedFlagEnum GetCpssDefinedFlag() const
    {
        return static_cast<DataModelIds::CpssDefinedFlagEnum>(m_pRecord->cpssDefined);
    }
    DataModelIds::RequiredPolicyEnum GetRequiredPolicy() const
    {
        return static_cast<DataModelIds::RequiredPolicyEnum>(m_pRecord->required);
    }
    DataModelIds::ImmutablePolicyEnum GetImmutablePolicy() const
    {
        return static_cast<DataModelIds::ImmutablePolicyEnum>(m_pRecord->immutable);
    }
    DataModelIds::StatusFlagEnum GetStatusFlag() const { return static_cast<DataModelIds::StatusFlagEnum>(m_pRecord->status); }
    DataModelIds::TkifParticipationEnum GetTkifParticipation() const
    {
        return static_cast<DataModelIds::TkifParticipationEnum>(m_pRecord->tkif);
    }
    DataModelIds::CodeDrivenFlagEnum GetCodeDrivenFlag() const
    {
        return static_cast<DataModelIds::CodeDrivenFlagEnum>(m_pRecord->codeDriven);
    }
    DataModelIds::DevmodeParticipationEnum GetDevmodeParticipation() const
    {
        return static_cast<DataModelIds::DevmodeParticipationEnum>(m_pRecord->devmode);
    }
    DataModelIds::SavedSettingsParticipationEnum GetSavedSettingsParticipation() const
    {
        return static_cast<DataModelIds::SavedSettingsParticipationEnum>(m_pRecord->savedSettings);
    }
    DataModelIds::DefaultSettingsParticipationEnum GetDefaultSettingsParticipation() const
    {
        return static_cast<DataModelIds::DefaultSettingsParticipationEnum>(m_pRecord->defaultSettings);
    }
    DataModelIds::DriverDefaultsParticipationEnum GetDriverDefaultsParticipation() const
    {
        return static_cast<DataModelIds::DriverDefaultsParticipationEnum>(m_pRecord->driverDefaults);
    }
    DataModelIds::StockListParticipateEnum GetStockListParticipate() const
    {
        return static_cast<DataModelIds::StockListParticipateEnum>(m_pRecord->stockList);
    }
    DataModelIds::CapabilitiesValidationPolicyEnum GetCapabilitiesValidationPolicy() const
    {
        return static_cast<DataModelIds::CapabilitiesValidationPolicyEnum>(m_pRecord->capabilitiesValidation);
    }
    DataModelIds::StateOnlyFlagEnum GetStateOnlyFlag() const
    {
        return static_cast<DataModelIds::StateOnlyFlagEnum>(m_pRecord->stateOnly);
    }
    DataModelIds::ParentTypeEnum GetParentType() const
    {
        return static_cast<DataModelIds::ParentTypeEnum>(m_pRecord->parentType);
    }
    DataModelIds::XxxDefaultFlagEnum GetXxxDefaultFlag() const
    {
        return static_cast<DataModelIds::XxxDefaultFlagEnum>(m_pRecord->xxxDefault);
    }
    CpssSyntax::CpssSyntaxEnum GetCpssSyntax() const { return static_cast<CpssSyntax::CpssSyntaxEnum>(m_pRecord->cpssSyntax); }
    const FeatureIdList& GetFeaturesSharingValues() const { return GetParts().featuresSharingValues; }
    const CXString& GetLeafName() const { return GetParts().leafName; }
    const CXString& GetDisplayString() const
    {
        const Parts& parts = GetParts();
        return parts.hasDisplayString ? parts.displayString : parts.leafName;
    }
    // The feature id that stands for this feature, inside this entry's nested id.
    const FeatureId& GetLeafId() const { return *GetParts().pLeafId; }
    bool IsListOfValuesParent() const { return m_pRecord->listOfValues != 0; }
    AttributeValue::AttributeValueEnum GetUniqueSyntax() const
    {
        return IsListOfValuesParent() ? AttributeValue::AVTE_LISTOFVALUES : GetSyntax();
    }

    // The nesting name when there is one (a list-of-values feature's
    // keyword), else the leaf name.
    const CXString& GetUniqueName() const;
    DataModelIds::tagFeatureEnum GetFeatureEnum() const
    {
        return static_cast<DataModelIds::tagFeatureEnum>(m_pRecord->feature);
    }
    // The unique name, or for a feature with a "-default" companion the
    // unique name followed by "-default", built on the first call and kept.
    const CXString& GetUniqueNameForDefaults() const;

    void SetDisplayString(const CXString& displayString);
    // Appends a feature that shares this feature's values (nothing when present).
    void AddFeatureSharingValues(const FeatureId& feature);

    // The built-in record the entry views, or null for a feature made at
    // run time.
    const BuiltinTables::FeatureRecord* GetBuiltinRecord() const
    {
        return m_pRecord.IsView() ? m_pRecord.Get() : nullptr;
    }

private:
    // What the entry hands out by reference; the record of a feature made
    // at run time lives here too.
    struct Parts {
        NestedAttributeId nestedId;
        FeatureIdList featuresSharingValues;
        CXString leafName;
        CXString defaultName;  // built on first request
        CXString displayString;
        bool hasDisplayString = false;  // else the display string is the leaf name
        const FeatureId* pLeafId = nullptr;  // inside nestedId
        BuiltinTables::FeatureRecord ownRecord{};

        explicit Parts(NestedAttributeId id) : nestedId(std::move(id)) {}
        Parts(const Parts& other);
        Parts& operator=(const Parts&) = delete;
        // Hidden like the EntryRecord that destroys it: the library exports nothing of it.
        [[gnu::visibility("hidden")]] ~Parts() = default;
        // Every field of the other, rewritten in place.
        void AssignFrom(const Parts& other);
        // Points pLeafId at the nested id's leaf, which must be a feature id.
        void DeriveFromNestedId();
    };

    const Parts& GetParts() const
    {
        const Parts* parts = m_pRecord.FindParts();
        return parts != nullptr ? *parts : MakeParts();
    }
    Parts& GetOwnParts() { return const_cast<Parts&>(GetParts()); }
    const Parts& MakeParts() const;

    EntryRecord<BuiltinTables::FeatureRecord, Parts> m_pRecord;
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

// The built-in entries of one thread's dictionary, in the order of the
// records, and the keys the enumerator and name indexes answer for them.
class FeatureDictionaryBuiltins {
public:
    FeatureDictionaryBuiltins();
    FeatureDictionaryBuiltins(const FeatureDictionaryBuiltins&) = delete;
    FeatureDictionaryBuiltins& operator=(const FeatureDictionaryBuiltins&) = delete;

    // Null when the record of the enumerator or name is not built in.
    FeatureDictionaryEntry* FindByEnum(DataModelIds::tagFeatureEnum feature) const
    {
        const auto key = static_cast<std::uint32_t>(feature);
        if (key >= BuiltinTables::kFeatureEnumLimit) {
            return nullptr;
        }
        const std::uint16_t position = BuiltinTables::kFeaturePositionByEnum[key];
        return position == BuiltinTables::kNoPosition ? nullptr
                                                      : const_cast<FeatureDictionaryEntry*>(&m_entries[position]);
    }
    // The entry whose unique name or default name the key is.
    FeatureDictionaryEntry* FindByName(const CXString& name) const;
    // Whether the entry is one of these.
    bool Holds(const FeatureDictionaryEntry& entry) const
    {
        return !m_entries.empty() && &entry >= m_entries.data() && &entry < m_entries.data() + m_entries.size();
    }

    class EnumKeys final : public DictionaryFixedKeys<DataModelIds::tagFeatureEnum, FeatureDictionaryEntry> {
    public:
        explicit EnumKeys(const FeatureDictionaryBuiltins& builtins) : m_builtins(builtins) {}
        FeatureDictionaryEntry* FindFixedEntry(const DataModelIds::tagFeatureEnum& key) const override
        {
            return m_builtins.FindByEnum(key);
        }
        std::size_t GetFixedKeyCount() const override { return m_builtins.m_entries.size(); }
        bool HoldsKey(const FeatureDictionaryEntry& entry, unsigned keyNumber) const override
        {
            return keyNumber == 0 && m_builtins.Holds(entry);
        }
        void VisitAllFixedEntries(void (*visit)(void* context, FeatureDictionaryEntry* entry),
                                  void* context) const override
        {
            for (const FeatureDictionaryEntry& entry : m_builtins.m_entries) {
                visit(context, const_cast<FeatureDictionaryEntry*>(&entry));
            }
        }

    private:
        const FeatureDictionaryBuiltins& m_builtins;
    };

    class NameKeys final : public DictionaryFixedKeys<CXString, FeatureDictionaryEntry> {
    public:
        explicit NameKeys(const FeatureDictionaryBuiltins& builtins) : m_builtins(builtins) {}
        FeatureDictionaryEntry* FindFixedEntry(const CXString& key) const override { return m_builtins.FindByName(key); }
        std::size_t GetFixedKeyCount() const override;
        bool HoldsKey(const FeatureDictionaryEntry& entry, unsigned keyNumber) const override;

    private:
        const FeatureDictionaryBuiltins& m_builtins;
    };

    EnumKeys& GetEnumKeys() { return m_enumKeys; }
    NameKeys& GetNameKeys() { return m_nameKeys; }
    // In the order of the records.
    const FeatureDictionaryEntry* GetEntries() const { return m_entries.data(); }

private:
    // Made once, never resized: entries are referred to by address.
    std::vector<FeatureDictionaryEntry> m_entries;
    EnumKeys m_enumKeys{*this};
    NameKeys m_nameKeys{*this};
};

class FeatureDictionary {
public:
    // Views the built-in entries; while the tests have put rows of their
    // own in place of the table (FeatDictionary::SetRowSourceForTesting), it
    // enters those rows instead. A build that fails part-way destroys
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
    // The entries under an enumerator and under a name, or null: the
    // built-in ones straight from their tables, the others from the index
    // (the name index is made as for any look-up by name).
    const FeatureDictionaryEntry* FindEntryByEnum(DataModelIds::tagFeatureEnum feature) const
    {
        const auto key = static_cast<std::uint32_t>(feature);
        if (m_pBuiltinEntries != nullptr && key < BuiltinTables::kFeatureEnumLimit) {
            const std::uint16_t position = BuiltinTables::kFeaturePositionByEnum[key];
            if (position != BuiltinTables::kNoPosition) {
                return &m_pBuiltinEntries[position];
            }
        }
        return m_pEnumIndex->FindOwnEntry(feature);
    }
    const FeatureDictionaryEntry* FindEntryByName(const CXString& name);
    // Made on the first call.
    const std::set<DataModelIds::tagFeatureEnum>& GetDeprecatedFeatures() const;
    // Without the set.
    static bool IsDeprecated(DataModelIds::tagFeatureEnum feature);

    // Process-unique and never reused, unlike the dictionary's address.
    std::uint64_t GetSerialNumber() const { return m_serialNumber; }

private:
    // Null while the tests' rows stand in for the table.
    std::unique_ptr<FeatureDictionaryBuiltins> m_pBuiltins;
    const FeatureDictionaryEntry* m_pBuiltinEntries = nullptr;  // the first of m_pBuiltins's
    Dictionary<FeatureDictionaryEntry> m_dictionary;
    FeatureEnumIndex* m_pEnumIndex = nullptr;  // owned by m_dictionary
    FeatureNameIndex* m_pNameIndex = nullptr;  // owned by m_dictionary
    mutable std::unique_ptr<std::set<DataModelIds::tagFeatureEnum>> m_pDeprecatedFeatures;
    std::uint64_t m_serialNumber;
};
