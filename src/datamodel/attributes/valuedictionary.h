// The per-thread value dictionary: one entry for every option value the data
// model knows, from the generated value table and from values created at run
// time. Built keyed by enumerator only; the index by (feature, name) and the
// index by feature are made on first demand.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "datamodel/attributes/attributevalue.h"
#include "datamodel/attributes/datamodelids.h"
#include "datamodel/attributes/entryrecord.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/datamodeldll/featureidlist.h"
#include "datamodel/tables/builtintables.h"
#include "toolbelt/cxstring.h"
#include "utilities/dictionary/cxstringhashtraits.h"
#include "utilities/dictionary/dictionary.h"
#include "utilities/dictionary/dictionaryfixedkeys.h"
#include "utilities/dictionary/dictionaryindexwithduplicate.h"
#include "utilities/dictionary/dictionaryindexwithunique.h"
#include "utilities/dictionary/integerhashtraits.h"

// Everything known of one value. A built-in value's entry is a view of its
// constant record: the numbers are read from the record, and the parts
// handed out by reference (features, name, display string) are made on their
// first request.
class ValueDictionaryEntry {
public:
    // A view of the record, which must outlive the entry.
    explicit ValueDictionaryEntry(const BuiltinTables::ValueRecord& record);
    // The display string starts as a copy of the name. A value belongs to at
    // least one feature: an empty list throws ExceptionInvalidArgument, since
    // such an entry could never be indexed.
    // The list and the texts are taken by value, so a caller's own can be
    // moved in.
    ValueDictionaryEntry(DataModelIds::tagValueEnum value, FeatureIdList features,
                         AttributeValue::AttributeValueEnum syntax, CXString name);
    // For values made at run time, which may bring a display string of their own.
    ValueDictionaryEntry(DataModelIds::tagValueEnum value, FeatureIdList features,
                         AttributeValue::AttributeValueEnum syntax, CXString name, CXString displayString);
    // A view's copy views the same record.
    ValueDictionaryEntry(const ValueDictionaryEntry& other);
    // Either every field is copied or, when a copy fails, none changes.
    ValueDictionaryEntry& operator=(const ValueDictionaryEntry& other);
    ~ValueDictionaryEntry();

    DataModelIds::tagValueEnum GetValueEnum() const { return static_cast<DataModelIds::tagValueEnum>(m_pRecord->value); }
    const FeatureIdList& GetAssociatedFeatures() const { return GetParts().features; }
    AttributeValue::AttributeValueEnum GetSyntax() const
    {
        return static_cast<AttributeValue::AttributeValueEnum>(m_pRecord->syntax);
    }
    const CXString& GetValueName() const { return GetParts().name; }
    const CXString& GetDisplayString() const
    {
        const Parts& parts = GetParts();
        return parts.hasDisplayString ? parts.displayString : parts.name;
    }

    void SetDisplayString(const CXString& displayString);
    // Appends the feature unless one of its enumerator is listed already.
    void AddAssociatedFeature(const FeatureId& feature);

    // Same enumerator, features (enumerators, in order), syntax, name and
    // display string.
    bool operator==(const ValueDictionaryEntry& other) const;

    // The built-in record the entry views, or null for a value made at run time.
    const BuiltinTables::ValueRecord* GetBuiltinRecord() const
    {
        return m_pRecord.IsView() ? m_pRecord.Get() : nullptr;
    }
    // A view that lists more features than its record.
    bool HasGainedFeatures() const
    {
        const Parts* parts = m_pRecord.FindParts();
        return m_pRecord.IsView() && parts != nullptr &&
               parts->features.GetNumberOfFeatures() > m_pRecord->featureCount;
    }

    // Entries come from the calling thread's "ValueDictionaryEntry" pool and
    // go back to the pool of the thread that deletes them.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size);

private:
    struct Parts {
        FeatureIdList features;
        CXString name;
        CXString displayString;
        bool hasDisplayString = false;  // else the display string is the name
        BuiltinTables::ValueRecord ownRecord{};
    };

    const Parts& GetParts() const
    {
        const Parts* parts = m_pRecord.FindParts();
        return parts != nullptr ? *parts : MakeParts();
    }
    Parts& GetOwnParts() { return const_cast<Parts&>(GetParts()); }
    const Parts& MakeParts() const;
    void MakeOwn(DataModelIds::tagValueEnum value, FeatureIdList features, AttributeValue::AttributeValueEnum syntax,
                 CXString name);

    EntryRecord<BuiltinTables::ValueRecord, Parts> m_pRecord;
};

class ValueDictionaryBuiltins;

// The primary index: by value enumerator. It owns the entries and remembers
// the order they were added in, so that indexes made later are filled in
// table order and each feature's values keep that order.
class ValueEnumIndex final : public DictionaryIndexWithUnique<DataModelIds::tagValueEnum, ValueDictionaryEntry,
                                                              IntegerHashTraits<DataModelIds::tagValueEnum>> {
public:
    DataModelIds::tagValueEnum GetKey(const ValueDictionaryEntry& entry, unsigned keyNumber,
                                      bool& moreKeys) const override;
    CXString GetKeyAsString(const DataModelIds::tagValueEnum& key) const override;

    ValueDictionaryEntry* AddIndexEntry(ValueDictionaryEntry* entry, unsigned keyNumber, bool& moreKeys) override;
    void AddAllEntriesToIndex(DictionaryIndex<ValueDictionaryEntry>& other) const override;
    // An entry taken out and added again (the template's ReplaceEntry) moves
    // to the end of the order.
    void RemoveIndexEntries(const ValueDictionaryEntry& entry) override;
    void DeleteAllEntries() override;

    // The entries in the order they were added: the built-in ones first.
    const std::vector<ValueDictionaryEntry*>& GetEntriesInOrder() const;

    // The built-in entries this index answers for (with SetFixedKeys).
    void SetBuiltins(const ValueDictionaryBuiltins* builtins) { m_pBuiltins = builtins; }

private:
    const ValueDictionaryBuiltins* m_pBuiltins = nullptr;
    std::vector<ValueDictionaryEntry*> m_order;  // those added at run time
    mutable std::vector<ValueDictionaryEntry*> m_allInOrder;  // made when asked for
};

// A name-index key seen in its two parts, the feature's enumerator as the
// key spells it and the name, so that looking a value up by name builds no
// string. It refers to the name: it must not outlive it.
class ValueNameKeyView {
public:
    ValueNameKeyView(DataModelIds::tagFeatureEnum feature, const CXString& name);

    std::u16string_view GetFeaturePart() const { return std::u16string_view(m_feature, m_featureLength); }
    std::u16string_view GetName() const { return m_name; }

private:
    // A sign and the digits of a 32-bit enumerator fit with room to spare.
    char16_t m_feature[24];
    std::size_t m_featureLength;
    std::u16string_view m_name;
};

// CXStringHashTraits, also over a ValueNameKeyView: the view hashes and
// compares exactly as the key it spells.
class ValueNameKeyTraits : public CXStringHashTraits {
public:
    using is_transparent = void;
    using CXStringHashTraits::operator();

    std::size_t operator()(const ValueNameKeyView& key) const;
    bool operator()(const CXString& a, const ValueNameKeyView& b) const;
    bool operator()(const ValueNameKeyView& a, const CXString& b) const { return (*this)(b, a); }
};

// By feature and name: one key per associated feature, in list order, the
// feature's enumerator in at least five digits followed by the name
// ("00001unspecified").
class ValueNameIndex final : public DictionaryIndexWithUnique<CXString, ValueDictionaryEntry, ValueNameKeyTraits> {
public:
    CXString GetKey(const ValueDictionaryEntry& entry, unsigned keyNumber, bool& moreKeys) const override;
    CXString GetKeyAsString(const CXString& key) const override { return key; }

    // The entry under ValueDictionary::MakeNameKey(feature, name), found
    // without making that key: null when absent, or for GetEntryRef
    // ExceptionUnknownKeyRequest as a look-up of the made key throws.
    ValueDictionaryEntry* FindEntry(DataModelIds::tagFeatureEnum feature, const CXString& name) const;
    const ValueDictionaryEntry& GetEntryRef(DataModelIds::tagFeatureEnum feature, const CXString& name) const;

    using DictionaryIndexWithUnique::FindEntry;
    using DictionaryIndexWithUnique::GetEntryRef;

    // The built-in entries this index answers for (with SetFixedKeys).
    void SetBuiltins(const ValueDictionaryBuiltins* builtins) { m_pBuiltins = builtins; }

private:
    const ValueDictionaryBuiltins* m_pBuiltins = nullptr;
};

// By feature: one key per associated feature, in list order; a feature's
// entries keep the order they were indexed in.
class ValueFeatureEnumIndex final
    : public DictionaryIndexWithDuplicate<DataModelIds::tagFeatureEnum, ValueDictionaryEntry,
                                          IntegerHashTraits<DataModelIds::tagFeatureEnum>> {
public:
    DataModelIds::tagFeatureEnum GetKey(const ValueDictionaryEntry& entry, unsigned keyNumber,
                                        bool& moreKeys) const override;
    CXString GetKeyAsString(const DataModelIds::tagFeatureEnum& key) const override;
};

// The built-in entries of one thread's dictionary, each in a block of the
// thread's entry pool, in the order of the records, and the keys the three
// indexes answer for them.
class ValueDictionaryBuiltins {
public:
    ValueDictionaryBuiltins();
    ValueDictionaryBuiltins(const ValueDictionaryBuiltins&) = delete;
    ValueDictionaryBuiltins& operator=(const ValueDictionaryBuiltins&) = delete;
    ~ValueDictionaryBuiltins();

    ValueDictionaryEntry* FindByEnum(DataModelIds::tagValueEnum value) const
    {
        const std::uint32_t offset =
            static_cast<std::uint32_t>(value) - static_cast<std::uint32_t>(BuiltinTables::kValueEnumBase);
        if (offset >= BuiltinTables::kValueEnumSpan) {
            return nullptr;
        }
        const std::uint16_t position = BuiltinTables::kValuePositionByEnum[offset];
        return position == BuiltinTables::kNoPosition ? nullptr : m_entries[position];
    }
    // By a spelt name key ("00001unspecified").
    ValueDictionaryEntry* FindByKey(const CXString& key) const;
    ValueDictionaryEntry* FindByFeatureAndName(DataModelIds::tagFeatureEnum feature, const CXString& name) const;
    bool Holds(const ValueDictionaryEntry& entry) const;
    const std::vector<ValueDictionaryEntry*>& GetEntries() const { return m_entries; }

    class EnumKeys final : public DictionaryFixedKeys<DataModelIds::tagValueEnum, ValueDictionaryEntry> {
    public:
        explicit EnumKeys(const ValueDictionaryBuiltins& builtins) : m_builtins(builtins) {}
        ValueDictionaryEntry* FindFixedEntry(const DataModelIds::tagValueEnum& key) const override
        {
            return m_builtins.FindByEnum(key);
        }
        std::size_t GetFixedKeyCount() const override { return m_builtins.m_entries.size(); }
        bool HoldsKey(const ValueDictionaryEntry& entry, unsigned keyNumber) const override
        {
            return keyNumber == 0 && m_builtins.Holds(entry);
        }
        void VisitAllFixedEntries(void (*visit)(void* context, ValueDictionaryEntry* entry),
                                  void* context) const override
        {
            for (ValueDictionaryEntry* entry : m_builtins.m_entries) {
                visit(context, entry);
            }
        }

    private:
        const ValueDictionaryBuiltins& m_builtins;
    };
    class NameKeys final : public DictionaryFixedKeys<CXString, ValueDictionaryEntry> {
    public:
        explicit NameKeys(const ValueDictionaryBuiltins& builtins) : m_builtins(builtins) {}
        ValueDictionaryEntry* FindFixedEntry(const CXString& key) const override { return m_builtins.FindByKey(key); }
        std::size_t GetFixedKeyCount() const override;
        bool HoldsKey(const ValueDictionaryEntry& entry, unsigned keyNumber) const override;

    private:
        const ValueDictionaryBuiltins& m_builtins;
    };
    // The record's features, and the features a built-in entry had gained
    // when the index was made (while SetMaking is on): those stand among the
    // feature's values in table order, as an index made then would hold them.
    class FeatureKeys final : public DictionaryFixedKeys<DataModelIds::tagFeatureEnum, ValueDictionaryEntry> {
    public:
        explicit FeatureKeys(const ValueDictionaryBuiltins& builtins) : m_builtins(builtins) {}
        ValueDictionaryEntry* FindFixedEntry(const DataModelIds::tagFeatureEnum& key) const override;
        void VisitFixedEntries(const DataModelIds::tagFeatureEnum& key,
                               void (*visit)(void* context, ValueDictionaryEntry* entry),
                               void* context) const override;
        std::size_t GetFixedKeyCount() const override;
        bool HoldsKey(const ValueDictionaryEntry& entry, unsigned keyNumber) const override;
        bool TakeKey(const ValueDictionaryEntry& entry, unsigned keyNumber,
                     const DataModelIds::tagFeatureEnum& key) override;
        void SetMaking(bool making) { m_making = making; }

    private:
        const ValueDictionaryBuiltins& m_builtins;
        bool m_making = false;
        // Feature -> positions, each list in table order.
        std::map<DataModelIds::tagFeatureEnum, std::vector<std::uint16_t>> m_gained;
        std::size_t m_gainedCount = 0;
    };

    EnumKeys& GetEnumKeys() { return m_enumKeys; }
    NameKeys& GetNameKeys() { return m_nameKeys; }
    FeatureKeys& GetFeatureKeys() { return m_featureKeys; }
    // The record position of a built-in entry.
    std::uint16_t PositionOf(const ValueDictionaryEntry& entry) const;

private:
    std::vector<ValueDictionaryEntry*> m_entries;  // owned, by record position
    EnumKeys m_enumKeys{*this};
    NameKeys m_nameKeys{*this};
    FeatureKeys m_featureKeys{*this};
};

class ValueDictionary {
public:
    // Views the built-in entries; while the tests have put rows of their
    // own in place of the table (ValDictionary::SetRowSourceForTesting), it
    // enters those rows instead. A build that fails part-way destroys the
    // entries made so far and passes the exception on.
    ValueDictionary();
    ValueDictionary(const ValueDictionary&) = delete;
    ValueDictionary& operator=(const ValueDictionary&) = delete;
    virtual ~ValueDictionary();

    Dictionary<ValueDictionaryEntry>& GetDictionary() { return m_dictionary; }
    ValueEnumIndex* GetEnumIndex() const { return m_pEnumIndex; }
    // Each is made on its first call and filled from the entries present;
    // entries added later reach it as they are added.
    ValueNameIndex* GetNameIndex();
    ValueFeatureEnumIndex* GetFeatureIndex();
    // The index if it has been made, else null.
    ValueNameIndex* FindNameIndex() const { return m_pNameIndex; }
    ValueFeatureEnumIndex* FindFeatureIndex() const { return m_pFeatureIndex; }
    // The entry of the enumerator, or null: a built-in one straight from its
    // table, any other from the index.
    const ValueDictionaryEntry* FindEntryByEnum(DataModelIds::tagValueEnum value) const
    {
        const std::uint32_t offset =
            static_cast<std::uint32_t>(value) - static_cast<std::uint32_t>(BuiltinTables::kValueEnumBase);
        if (m_pBuiltinEntries != nullptr && offset < BuiltinTables::kValueEnumSpan) {
            const std::uint16_t position = BuiltinTables::kValuePositionByEnum[offset];
            if (position != BuiltinTables::kNoPosition) {
                return m_pBuiltinEntries[position];
            }
        }
        return m_pEnumIndex->FindOwnEntry(value);
    }

    // Copies the replacement into the stored entry of the same enumerator,
    // under the dictionary lock, and returns the stored entry. No key is
    // touched: a caller that changes the features enters the new keys itself.
    // Throws ExceptionUnknownKeyRequest when no entry has that enumerator.
    const ValueDictionaryEntry& UpdateEntry(const ValueDictionaryEntry& stored,
                                            const ValueDictionaryEntry& replacement);
    // UpdateEntry for a replacement that lists one more feature, then enters
    // that feature's keys in the indexes that exist. A name the feature
    // already has for another value throws
    // ExceptionDuplicateDictionaryIndexEntry before anything changes.
    const ValueDictionaryEntry& UpdateEntryAndIndexFeature(const ValueDictionaryEntry& stored,
                                                           const ValueDictionaryEntry& replacement,
                                                           const FeatureId& addedFeature);

    // The key of a value name under a feature in the name index.
    static CXString MakeNameKey(DataModelIds::tagFeatureEnum feature, const CXString& name);

private:
    ValueDictionaryEntry* UpdateStoredEntry(const ValueDictionaryEntry& stored, const ValueDictionaryEntry& replacement);

    // Null while the tests' rows stand in for the table.
    std::unique_ptr<ValueDictionaryBuiltins> m_pBuiltins;
    ValueDictionaryEntry* const* m_pBuiltinEntries = nullptr;  // m_pBuiltins's, by position
    Dictionary<ValueDictionaryEntry> m_dictionary;
    ValueEnumIndex* m_pEnumIndex = nullptr;          // owned by m_dictionary
    ValueNameIndex* m_pNameIndex = nullptr;          // owned by m_dictionary
    ValueFeatureEnumIndex* m_pFeatureIndex = nullptr;  // owned by m_dictionary
};
