// The per-thread value dictionary: one entry for every option value the data
// model knows, from the generated value table and from values created at run
// time. Built keyed by enumerator only; the index by (feature, name) and the
// index by feature are made on first demand.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "datamodel/attributes/attributevalue.h"
#include "datamodel/attributes/datamodelids.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/datamodeldll/featureidlist.h"
#include "toolbelt/cxstring.h"
#include "utilities/dictionary/cxstringhashtraits.h"
#include "utilities/dictionary/dictionary.h"
#include "utilities/dictionary/dictionaryindexwithduplicate.h"
#include "utilities/dictionary/dictionaryindexwithunique.h"
#include "utilities/dictionary/integerhashtraits.h"

// Everything known of one value.
class ValueDictionaryEntry {
public:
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
    ValueDictionaryEntry(const ValueDictionaryEntry& other) = default;
    // Either every field is copied or, when a copy fails, none changes.
    ValueDictionaryEntry& operator=(const ValueDictionaryEntry& other);
    ~ValueDictionaryEntry();

    DataModelIds::tagValueEnum GetValueEnum() const { return m_veEnum; }
    const FeatureIdList& GetAssociatedFeatures() const { return m_associatedFeatures; }
    AttributeValue::AttributeValueEnum GetSyntax() const { return m_syntax; }
    const CXString& GetValueName() const { return m_valueName; }
    const CXString& GetDisplayString() const { return m_displayString; }

    void SetDisplayString(const CXString& displayString) { m_displayString = displayString; }
    // Appends the feature unless one of its enumerator is listed already.
    void AddAssociatedFeature(const FeatureId& feature) { m_associatedFeatures.AddFeature(feature); }

    // Same enumerator, features (enumerators, in order), syntax, name and
    // display string.
    bool operator==(const ValueDictionaryEntry& other) const;

    // Entries come from the calling thread's "ValueDictionaryEntry" pool and
    // go back to the pool of the thread that deletes them.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size);

private:
    DataModelIds::tagValueEnum m_veEnum;
    FeatureIdList m_associatedFeatures;
    AttributeValue::AttributeValueEnum m_syntax;
    CXString m_valueName;
    CXString m_displayString;
};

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

    // The entries in the order they were added.
    const std::vector<ValueDictionaryEntry*>& GetEntriesInOrder() const { return m_order; }

private:
    std::vector<ValueDictionaryEntry*> m_order;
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
    ValueDictionaryEntry* FindEntry(DataModelIds::tagFeatureEnum feature, const CXString& name) const
    {
        return FindEntryByView(ValueNameKeyView(feature, name));
    }
    const ValueDictionaryEntry& GetEntryRef(DataModelIds::tagFeatureEnum feature, const CXString& name) const
    {
        return GetEntryRefByView(ValueNameKeyView(feature, name));
    }
    using DictionaryIndexWithUnique::FindEntry;
    using DictionaryIndexWithUnique::GetEntryRef;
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

class ValueDictionary {
public:
    // Enters the whole value table. A build that fails part-way destroys the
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

    Dictionary<ValueDictionaryEntry> m_dictionary;
    ValueEnumIndex* m_pEnumIndex = nullptr;          // owned by m_dictionary
    ValueNameIndex* m_pNameIndex = nullptr;          // owned by m_dictionary
    ValueFeatureEnumIndex* m_pFeatureIndex = nullptr;  // owned by m_dictionary
};
