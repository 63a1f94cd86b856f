// The per-thread capability dictionary: one entry for every capability the
// data model knows, from the generated capability table and from the
// capabilities of features created at run time, reachable by (feature, type)
// and, once asked for, by keyword and by feature.
#pragma once

#include <cstdint>
#include <set>

#include "datamodel/attributes/attributevalue.h"
#include "datamodel/attributes/capabilityid.h"
#include "datamodel/attributes/datamodelids.h"
#include "datamodel/attributes/nestedattributeid.h"
#include "datamodel/translators/cpsssyntax.h"
#include "toolbelt/cxstring.h"
#include "utilities/dictionary/cxstringhashtraits.h"
#include "utilities/dictionary/dictionary.h"
#include "utilities/dictionary/dictionaryindexwithduplicate.h"
#include "utilities/dictionary/dictionaryindexwithunique.h"
#include "utilities/dictionary/integerhashtraits.h"

class FeatureId;

// The whole definition of one capability. For the items of a list
// capability the nested id's attribute id is the item id and its nested part
// is the capability under its keyword; the entry's own name is then "value".
class CapabilityDictionaryEntry {
public:
    // The nested id's leaf must be a capability id
    // (ExceptionInappropriateAttributeId otherwise). The id and the name are
    // taken by value, so a caller's own can be moved in.
    CapabilityDictionaryEntry(NestedAttributeId nestedId, CXString name,
                              AttributeValue::AttributeValueEnum syntax, const CpssSyntax& cpssSyntax,
                              DataModelIds::CpssDefinedFlagEnum cpssDefined);
    // The capability id is taken from the copy's own nested id.
    CapabilityDictionaryEntry(const CapabilityDictionaryEntry& other);
    CapabilityDictionaryEntry& operator=(const CapabilityDictionaryEntry& other);
    ~CapabilityDictionaryEntry();

    // Same nested id, name, syntax, CPSS syntax and CPSS-defined flag.
    bool operator==(const CapabilityDictionaryEntry& other) const;

    const NestedAttributeId& GetNestedAttributeId() const { return m_nestedId; }
    const CXString& GetName() const { return m_name; }
    AttributeValue::AttributeValueEnum GetSyntax() const { return m_syntax; }
    CpssSyntax::CpssSyntaxEnum GetCpssSyntax() const { return m_cpssSyntax; }
    DataModelIds::CpssDefinedFlagEnum GetCpssDefinedFlag() const { return m_cpssDefined; }
    // The capability's own id, inside this entry's nested id.
    const CapabilityId& GetCapabilityId() const { return *m_pCapabilityId; }
    bool IsListOfValuesParent() const { return m_listOfValuesParent; }
    AttributeValue::AttributeValueEnum GetUniqueSyntax() const { return m_uniqueSyntax; }
    // The capability keyword: the nesting name when there is one, else the name.
    const CXString& GetUniqueName() const;
    DataModelIds::tagFeatureEnum GetFeatureEnum() const { return m_pCapabilityId->GetFeatureEnum(); }

private:
    void DeriveFromNestedId();

    NestedAttributeId m_nestedId;
    CXString m_name;
    AttributeValue::AttributeValueEnum m_syntax;
    CpssSyntax::CpssSyntaxEnum m_cpssSyntax;
    DataModelIds::CpssDefinedFlagEnum m_cpssDefined;
    const CapabilityId* m_pCapabilityId = nullptr;  // inside m_nestedId
    bool m_listOfValuesParent = false;
    AttributeValue::AttributeValueEnum m_uniqueSyntax;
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

class CapabilityDictionary {
public:
    // Enters the whole capability table, then fills the three fixed sets. A
    // build that fails part-way destroys everything it had made and passes
    // the exception on.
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

    // The fixed sets, filled once by the constructor.
    // Capabilities whose CPSS-defined flag is the opposite of their feature's.
    const std::set<CapabilityId>& GetInvertedCpssSet() const { return m_invertedCpssSet; }
    // Capabilities that never take the "-supported" suffix.
    const std::set<CapabilityId>& GetPlainNameSet() const { return m_plainNameSet; }
    // Capabilities named after their feature with "-actual" replaced by "-possible".
    const std::set<CapabilityId>& GetPossibleNameSet() const { return m_possibleNameSet; }

    // Process-unique and never reused, unlike the dictionary's address.
    std::uint64_t GetSerialNumber() const { return m_serialNumber; }

private:
    Dictionary<CapabilityDictionaryEntry> m_dictionary;
    CapabilityEnumAndTypeIndex* m_pEnumAndTypeIndex = nullptr;  // owned by m_dictionary
    CapabilityNameIndex* m_pNameIndex = nullptr;                // owned by m_dictionary
    CapabilityEnumIndex* m_pFeatureIndex = nullptr;             // owned by m_dictionary
    std::set<CapabilityId> m_invertedCpssSet;
    std::set<CapabilityId> m_plainNameSet;
    std::set<CapabilityId> m_possibleNameSet;
    std::uint64_t m_serialNumber;
};
