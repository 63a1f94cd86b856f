// The per-thread capability dictionary: one entry for every capability the
// data model knows, from the generated capability table and from the
// capabilities of features created at run time, reachable by (feature, type)
// and, once asked for, by keyword and by feature.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "datamodel/attributes/attributevalue.h"
#include "datamodel/attributes/capabilityid.h"
#include "datamodel/attributes/datamodelids.h"
#include "datamodel/attributes/entryrecord.h"
#include "datamodel/attributes/nestedattributeid.h"
#include "datamodel/tables/builtintables.h"
#include "datamodel/translators/cpsssyntax.h"
#include "toolbelt/cxstring.h"
#include "utilities/dictionary/cxstringhashtraits.h"
#include "utilities/dictionary/dictionary.h"
#include "utilities/dictionary/dictionaryfixedkeys.h"
#include "utilities/dictionary/dictionaryindexwithduplicate.h"
#include "utilities/dictionary/dictionaryindexwithunique.h"
#include "utilities/dictionary/integerhashtraits.h"

class FeatureId;

// The whole definition of one capability. For the items of a list
// capability the nested id's attribute id is the item id and its nested part
// is the capability under its keyword; the entry's own name is then "value".
// A built-in capability's entry is a view of its constant record: the
// numbers are read from the record, and the parts handed out by reference
// (nested id, names, the capability id) are made on their first request.
class CapabilityDictionaryEntry {
public:
    // A view of the record, which must outlive the entry.
    explicit CapabilityDictionaryEntry(const BuiltinTables::CapabilityRecord& record);
    // The nested id's leaf must be a capability id
    // (ExceptionInappropriateAttributeId otherwise). The id and the name are
    // taken by value, so a caller's own can be moved in.
    CapabilityDictionaryEntry(NestedAttributeId nestedId, CXString name,
                              AttributeValue::AttributeValueEnum syntax, const CpssSyntax& cpssSyntax,
                              DataModelIds::CpssDefinedFlagEnum cpssDefined);
    // The capability id is taken from the copy's own nested id; a view's
    // copy views the same record.
    CapabilityDictionaryEntry(const CapabilityDictionaryEntry& other);
    CapabilityDictionaryEntry& operator=(const CapabilityDictionaryEntry& other);
    ~CapabilityDictionaryEntry();

    // Same nested id, name, syntax, CPSS syntax and CPSS-defined flag.
    bool operator==(const CapabilityDictionaryEntry& other) const;

    const NestedAttributeId& GetNestedAttributeId() const { return GetParts().nestedId; }
    const CXString& GetName() const { return GetParts().name; }
    AttributeValue::AttributeValueEnum GetSyntax() const
    {
        return static_cast<AttributeValue::AttributeValueEnum>(m_pRecord->syntax);
    }
    CpssSyntax::CpssSyntaxEnum GetCpssSyntax() const { return static_cast<CpssSyntax::CpssSyntaxEnum>(m_pRecord->cpssSyntax); }
    DataModelIds::CpssDefinedFlagEnum GetCpssDefinedFlag() const
    {
        return static_cast<DataModelIds::CpssDefinedFlagEnum>(m_pRecord->cpssDefinedFlag);
    }
    // The capability's own id, inside this entry's nested id.
    const CapabilityId& GetCapabilityId() const { return *GetParts().pCapabilityId; }
    bool IsListOfValuesParent() const { return m_pRecord->listItem != 0; }
    AttributeValue::AttributeValueEnum GetUniqueSyntax() const
    {
        return IsListOfValuesParent() ? AttributeValue::AVTE_LISTOFVALUES : GetSyntax();
    }
    // The capability keyword: the nesting name when there is one, else the name.
    const CXString& GetUniqueName() const;
    DataModelIds::tagFeatureEnum GetFeatureEnum() const
    {
        return static_cast<DataModelIds::tagFeatureEnum>(m_pRecord->feature);
    }
    DataModelIds::CapabilityTypeEnum GetCapabilityTypeEnum() const
    {
        return static_cast<DataModelIds::CapabilityTypeEnum>(m_pRecord->capabilityType);
    }
    // feature + (type << 16), the capability id's checksum value.
    std::uint32_t GetKey() const
    {
        return static_cast<std::uint32_t>(m_pRecord->feature) + (static_cast<std::uint32_t>(m_pRecord->capabilityType) << 16);
    }

private:
    struct Parts {
        NestedAttributeId nestedId;
        CXString name;
        const CapabilityId* pCapabilityId = nullptr;  // inside nestedId
        BuiltinTables::CapabilityRecord ownRecord{};

        Parts(NestedAttributeId id, CXString entryName) : nestedId(std::move(id)), name(std::move(entryName)) {}
        Parts(const Parts& other);
        Parts& operator=(const Parts&) = delete;
        // Points pCapabilityId at the nested id's leaf, which must be a capability id.
        void DeriveFromNestedId();
    };

    const Parts& GetParts() const
    {
        const Parts* parts = m_pRecord.FindParts();
        return parts != nullptr ? *parts : MakeParts();
    }
    const Parts& MakeParts() const;

    EntryRecord<BuiltinTables::CapabilityRecord, Parts> m_pRecord;
};

// The primary index: by feature + (type << 16).
class CapabilityEnumAndTypeIndex final
    : public DictionaryIndexWithUnique<std::uint32_t, CapabilityDictionaryEntry, IntegerHashTraits<std::uint32_t>> {
public:
    std::uint32_t GetKey(const CapabilityDictionaryEntry& entry, unsigned keyNumber, bool& moreKeys) const override;
    CXString GetKeyAsString(const std::uint32_t& key) const override;
};

// By capability keyword; no entry is found under "value".
class CapabilityNameIndex final
    : public DictionaryIndexWithUnique<CXString, CapabilityDictionaryEntry, CXStringHashTraits> {
public:
    CXString GetKey(const CapabilityDictionaryEntry& entry, unsigned keyNumber, bool& moreKeys) const override;
    CXString GetKeyAsString(const CXString& key) const override { return key; }
};

// By feature: every capability of a feature, in the order they were added.
class CapabilityEnumIndex final
    : public DictionaryIndexWithDuplicate<DataModelIds::tagFeatureEnum, CapabilityDictionaryEntry,
                                          IntegerHashTraits<DataModelIds::tagFeatureEnum>> {
public:
    DataModelIds::tagFeatureEnum GetKey(const CapabilityDictionaryEntry& entry, unsigned keyNumber,
                                        bool& moreKeys) const override;
    CXString GetKeyAsString(const DataModelIds::tagFeatureEnum& key) const override;
};

// The built-in entries of one thread's dictionary, in the order of the
// records, and the keys the three indexes answer for them.
class CapabilityDictionaryBuiltins {
public:
    CapabilityDictionaryBuiltins();
    CapabilityDictionaryBuiltins(const CapabilityDictionaryBuiltins&) = delete;
    CapabilityDictionaryBuiltins& operator=(const CapabilityDictionaryBuiltins&) = delete;

    CapabilityDictionaryEntry* FindByKey(std::uint32_t key) const;
    CapabilityDictionaryEntry* FindByName(const CXString& name) const;
    bool Holds(const CapabilityDictionaryEntry& entry) const
    {
        return !m_entries.empty() && &entry >= m_entries.data() && &entry < m_entries.data() + m_entries.size();
    }
    std::size_t GetCount() const { return m_entries.size(); }

    class KeyKeys final : public DictionaryFixedKeys<std::uint32_t, CapabilityDictionaryEntry> {
    public:
        explicit KeyKeys(const CapabilityDictionaryBuiltins& builtins) : m_builtins(builtins) {}
        CapabilityDictionaryEntry* FindFixedEntry(const std::uint32_t& key) const override
        {
            return m_builtins.FindByKey(key);
        }
        std::size_t GetFixedKeyCount() const override { return m_builtins.GetCount(); }
        bool HoldsKey(const CapabilityDictionaryEntry& entry, unsigned keyNumber) const override
        {
            return keyNumber == 0 && m_builtins.Holds(entry);
        }
        void VisitAllFixedEntries(void (*visit)(void* context, CapabilityDictionaryEntry* entry),
                                  void* context) const override
        {
            for (std::size_t i = 0; i < m_builtins.GetCount(); ++i) {
                visit(context, m_builtins.At(static_cast<std::uint16_t>(i)));
            }
        }

    private:
        const CapabilityDictionaryBuiltins& m_builtins;
    };
    class NameKeys final : public DictionaryFixedKeys<CXString, CapabilityDictionaryEntry> {
    public:
        explicit NameKeys(const CapabilityDictionaryBuiltins& builtins) : m_builtins(builtins) {}
        CapabilityDictionaryEntry* FindFixedEntry(const CXString& key) const override { return m_builtins.FindByName(key); }
        std::size_t GetFixedKeyCount() const override { return m_builtins.GetCount(); }
        bool HoldsKey(const CapabilityDictionaryEntry& entry, unsigned keyNumber) const override
        {
            return keyNumber == 0 && m_builtins.Holds(entry);
        }

    private:
        const CapabilityDictionaryBuiltins& m_builtins;
    };
    class FeatureKeys final : public DictionaryFixedKeys<DataModelIds::tagFeatureEnum, CapabilityDictionaryEntry> {
    public:
        explicit FeatureKeys(const CapabilityDictionaryBuiltins& builtins) : m_builtins(builtins) {}
        CapabilityDictionaryEntry* FindFixedEntry(const DataModelIds::tagFeatureEnum& key) const override;
        void VisitFixedEntries(const DataModelIds::tagFeatureEnum& key,
                               void (*visit)(void* context, CapabilityDictionaryEntry* entry),
                               void* context) const override;
        std::size_t GetFixedKeyCount() const override { return m_builtins.GetCount(); }
        bool HoldsKey(const CapabilityDictionaryEntry& entry, unsigned keyNumber) const override
        {
            return keyNumber == 0 && m_builtins.Holds(entry);
        }

    private:
        const CapabilityDictionaryBuiltins& m_builtins;
    };

    KeyKeys& GetKeyKeys() { return m_keyKeys; }
    NameKeys& GetNameKeys() { return m_nameKeys; }
    FeatureKeys& GetFeatureKeys() { return m_featureKeys; }

private:
    CapabilityDictionaryEntry* At(std::uint16_t position) const
    {
        return const_cast<CapabilityDictionaryEntry*>(&m_entries[position]);
    }

    // Made once, never resized: entries are referred to by address.
    std::vector<CapabilityDictionaryEntry> m_entries;
    KeyKeys m_keyKeys{*this};
    NameKeys m_nameKeys{*this};
    FeatureKeys m_featureKeys{*this};
};

class CapabilityDictionary {
public:
    // Views the built-in entries; while the tests have put rows of their
    // own in place of the table (CapDictionary::SetRowSourceForTesting), it
    // enters those rows instead. A build that fails part-way destroys
    // everything it had made and passes the exception on.
    CapabilityDictionary();
    CapabilityDictionary(const CapabilityDictionary&) = delete;
    CapabilityDictionary& operator=(const CapabilityDictionary&) = delete;
    virtual ~CapabilityDictionary();

    Dictionary<CapabilityDictionaryEntry>& GetDictionary() { return m_dictionary; }
    CapabilityEnumAndTypeIndex* GetEnumAndTypeIndex() const { return m_pEnumAndTypeIndex; }
    // Each made on the first call and filled from the entries present; later
    // entries reach them as they are added.
    CapabilityNameIndex* GetNameIndex();
    CapabilityEnumIndex* GetFeatureIndex();
    // The index if it has been made, else null.
    CapabilityNameIndex* FindNameIndex() const { return m_pNameIndex; }
    CapabilityEnumIndex* FindFeatureIndex() const { return m_pFeatureIndex; }
    // The entries under a key (feature + (type << 16)) and under a
    // keyword, or null: the built-in ones straight from their tables, the
    // others from the index (the name index is made as for any look-up by
    // keyword).
    const CapabilityDictionaryEntry* FindEntryByKey(std::uint32_t key) const
    {
        if (m_pBuiltins != nullptr) {
            if (const CapabilityDictionaryEntry* entry = m_pBuiltins->FindByKey(key)) {
                return entry;
            }
        }
        return m_pEnumAndTypeIndex->FindOwnEntry(key);
    }
    const CapabilityDictionaryEntry* FindEntryByName(const CXString& name);

    // Never throws.
    bool ContainsCapability(DataModelIds::tagFeatureEnum feature, DataModelIds::CapabilityTypeEnum type) const;

    // The capabilities the naming rules give the feature, those still
    // missing. Throws ExceptionDuplicateDictionaryIndexEntry when a composed
    // keyword is another capability's; the records added before it stay.
    void AddCapabilityEntriesForFeature(const FeatureId& feature);
    // One capability of the feature, unless its (feature, type) is present.
    // supportedSuffix asks for "-supported"; featureCpssDefined is the
    // feature's own flag, inverted for the capabilities of the inverted set.
    void AddCapabilityEntry(const FeatureId& feature, DataModelIds::CapabilityTypeEnum type,
                            AttributeValue::AttributeValueEnum syntax, const CpssSyntax& cpssSyntax,
                            bool supportedSuffix, DataModelIds::CpssDefinedFlagEnum featureCpssDefined);

    // The fixed sets of the table, made on the first call of each.
    // Capabilities whose CPSS-defined flag is the opposite of their feature's.
    const std::set<CapabilityId>& GetInvertedCpssSet() const;
    // Capabilities that never take the "-supported" suffix.
    const std::set<CapabilityId>& GetPlainNameSet() const;
    // Capabilities named after their feature with "-actual" replaced by "-possible".
    const std::set<CapabilityId>& GetPossibleNameSet() const;

    // Process-unique and never reused, unlike the dictionary's address.
    std::uint64_t GetSerialNumber() const { return m_serialNumber; }

private:
    // Null while the tests' rows stand in for the table.
    std::unique_ptr<CapabilityDictionaryBuiltins> m_pBuiltins;
    Dictionary<CapabilityDictionaryEntry> m_dictionary;
    CapabilityEnumAndTypeIndex* m_pEnumAndTypeIndex = nullptr;  // owned by m_dictionary
    CapabilityNameIndex* m_pNameIndex = nullptr;                // owned by m_dictionary
    CapabilityEnumIndex* m_pFeatureIndex = nullptr;             // owned by m_dictionary
    mutable std::unique_ptr<std::set<CapabilityId>> m_pInvertedCpssSet;
    mutable std::unique_ptr<std::set<CapabilityId>> m_pPlainNameSet;
    mutable std::unique_ptr<std::set<CapabilityId>> m_pPossibleNameSet;
    std::uint64_t m_serialNumber;
};
