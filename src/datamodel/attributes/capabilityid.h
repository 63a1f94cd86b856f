// Names one capability of one feature: a feature enumerator and a capability
// type. Capabilities are stored under it in the capability settings, and it
// keys the capability dictionary. Everything else about the capability (its
// keyword, syntax, storage) is read from the calling thread's capability
// dictionary; the entry found is cached like FeatureId's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "datamodel/attributes/attributevalue.h"
#include "datamodel/attributes/cacheddictionaryentry.h"
#include "datamodel/attributes/datamodelids.h"
#include "datamodel/attributes/settingid.h"
#include "datamodel/datamodeldll/inplacevector.h"
#include "datamodel/translators/cpsssyntax.h"
#include "toolbelt/cxstring.h"

class CapabilityDictionary;
class CapabilityDictionaryEntry;
class FeatureId;
class NestedAttributeId;

class CapabilityId : public SettingId {
public:
    // The full wildcard: feature 1, CAPTYPE_ANY.
    CapabilityId() : CapabilityId(DataModelIds::FEATURE_ENUM_ANY, DataModelIds::CAPTYPE_ANY) {}
    // No dictionary access: an unknown pair fails at the first use that
    // needs its entry.
    CapabilityId(DataModelIds::tagFeatureEnum feature, DataModelIds::CapabilityTypeEnum type)
        : SettingId(ATTRID_CAPABILITY), m_feEnum(feature), m_capType(type)
    {
    }
    // The capability of this keyword in the calling thread's dictionary;
    // throws ExceptionUnknownKeyRequest when there is none.
    explicit CapabilityId(const CXString& capabilityKeyword);
    // The feature of the keyword (throws ExceptionUnknownKeyRequest when
    // unknown) with the type the type string names (GetCapabilityTypeFromString).
    CapabilityId(const CXString& featureKeyword, const CXString& typeString);
    CapabilityId(const CapabilityId& other)
        : SettingId(ATTRID_CAPABILITY),
          m_feEnum(other.m_feEnum),
          m_capType(other.m_capType),
          m_cachedEntry(other.m_cachedEntry)
    {
    }
    CapabilityId(CapabilityId&& other) noexcept : CapabilityId(static_cast<const CapabilityId&>(other)) {}
    CapabilityId& operator=(const CapabilityId& other)
    {
        m_feEnum = other.m_feEnum;
        m_capType = other.m_capType;
        m_cachedEntry = other.m_cachedEntry;
        return *this;
    }
    CapabilityId& operator=(CapabilityId&& other) noexcept { return *this = static_cast<const CapabilityId&>(other); }
    ~CapabilityId() override;

    void swap(CapabilityId& other) noexcept;
    void swap(CapabilityId&& other) noexcept { swap(other); }

    bool operator==(const CapabilityId& other) const
    {
        return m_feEnum == other.m_feEnum && m_capType == other.m_capType;
    }
    bool operator!=(const CapabilityId& other) const { return !(*this == other); }
    // By feature, then by type.
    bool operator<(const CapabilityId& other) const
    {
        return m_feEnum != other.m_feEnum ? m_feEnum < other.m_feEnum : m_capType < other.m_capType;
    }

    // FeatureId's overrides one by one, each answered from this identifier's own dictionary and entry.

    // AttributeId
    // The feature is one made at run time.
    bool IsDynamicallyGeneratedAttributeId() const override;
    bool IsWildcard() const override
    {
        return m_feEnum == DataModelIds::FEATURE_ENUM_ANY && m_capType == DataModelIds::CAPTYPE_ANY;
    }
    bool ContainsWildcard() const override
    {
        return m_feEnum == DataModelIds::FEATURE_ENUM_ANY || m_capType == DataModelIds::CAPTYPE_ANY;
    }
    std::uint32_t GetValueForChecksum() const override { return GetValueForChecksumStatic(m_feEnum, m_capType); }
    CXString GetAsCpssString() const override;
    std::unique_ptr<AttributeId> Clone() const override;
    bool IsEqual(const AttributeId& other) const override;
    bool IsEqualWithWildcards(const AttributeId& other) const override;
    bool IsEqualWithWildcardsOnlyOnRight(const AttributeId& other) const override;
    bool LessThan(const AttributeId& other) const override;
    // Never throws for want of an entry.
    CXString GetDumpDisplayString(bool detailed) const override;
    void Dump(bool) const override {}

    // SettingId; each throws ExceptionUnknownKeyRequest when the calling
    // thread's dictionary has no entry for the pair.
    DataModelIds::tagFeatureEnum GetFeatureEnum() const override { return m_feEnum; }
    // The capability itself, or the item id for the items of a list capability.
    const AttributeId& GetAttributeId() const override;
    AttributeValue::AttributeValueEnum GetSyntax() const override;
    const NestedAttributeId& GetNestedAttributeId() const override;
    const CXString& GetUniqueName() const override;
    AttributeValue::AttributeValueEnum GetUniqueSyntax() const override;
    DataModelIds::CpssDefinedFlagEnum GetCpssDefinedFlagEnum() const override;
    CpssSyntax GetCpssSyntax() const override;
    std::unique_ptr<SettingId> CloneSettingId() const override;

    // Heap copies come from the calling thread's "CapabilityId" pool; ::delete
    // and arrays use the heap.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size);

    FeatureId GetFeatureId() const;
    DataModelIds::CapabilityTypeEnum GetCapabilityTypeEnum() const { return m_capType; }

    // Entry reading; throws ExceptionUnknownKeyRequest when absent.
    bool IsListOfValuesParentCapability() const;
    static bool IsListOfValuesParentCapability(DataModelIds::tagFeatureEnum feature,
                                               DataModelIds::CapabilityTypeEnum type);
    static AttributeValue::AttributeValueEnum GetUniqueSyntax(DataModelIds::tagFeatureEnum feature,
                                                              DataModelIds::CapabilityTypeEnum type);
    // The id held by the entry, in the calling thread's dictionary.
    static const CapabilityId& GetCapabilityIdRef(DataModelIds::tagFeatureEnum feature,
                                                  DataModelIds::CapabilityTypeEnum type);

    // Look-ups that never throw for an absent entry.
    static bool DoesCapabilityIdExist(const FeatureId& feature, DataModelIds::CapabilityTypeEnum type);
    static bool DoesCapabilityIdExist(const CXString& capabilityKeyword);
    // The types of the feature's entries, in the order the feature index
    // holds them; empty when it has none.
    static std::vector<DataModelIds::CapabilityTypeEnum> GetCapabilityTypes(DataModelIds::tagFeatureEnum feature);
    // The same types held in place, for loops that ask once per setting: a
    // feature has at most one entry of each type.
    using CapabilityTypeList =
        InPlaceVector<DataModelIds::CapabilityTypeEnum, DataModelIds::CAPTYPE_NO_MORE_ENUMS - DataModelIds::CAPTYPE_ANY>;
    static CapabilityTypeList GetCapabilityTypeList(DataModelIds::tagFeatureEnum feature);

    // Enters the capabilities the naming rules give a feature made at run
    // time into the calling thread's dictionary; entries already present stay
    // as they are. Throws ExceptionDuplicateDictionaryIndexEntry when a
    // composed keyword belongs to another capability.
    static void EnsureCapabilityIdsExistForFeature(const FeatureId& feature);

    // The calling thread's cached identifier of a much used capability.
    static const CapabilityId& GetConstantCapabilityId(DataModelIds::tagFeatureEnum feature,
                                                       DataModelIds::CapabilityTypeEnum type);

    // Feature enumerator + (type << 16).
    static std::uint32_t GetValueForChecksumStatic(DataModelIds::tagFeatureEnum feature,
                                                   DataModelIds::CapabilityTypeEnum type)
    {
        return static_cast<std::uint32_t>(feature) + (static_cast<std::uint32_t>(type) << 16);
    }

    // "CAPTYPE_..." names; "UNKNOWN!" for a number without one.
    static CXString GetCapTypeDebugDisplayString(DataModelIds::CapabilityTypeEnum type);
    CXString GetCapTypeDebugDisplayString() const { return GetCapTypeDebugDisplayString(m_capType); }
    // "any", "range", ... for 24001 to 24010; "UNKNOWN!" otherwise.
    static const CXString& GetCapabilityTypeString(DataModelIds::CapabilityTypeEnum type);
    // Exact (case-sensitive) match of a type string; CAPTYPE_SUPPORTED_FEATURES
    // for any other text.
    static DataModelIds::CapabilityTypeEnum GetCapabilityTypeFromString(const CXString& typeString);

private:
    // The calling thread's dictionary, built on first need and kept in the
    // thread's storage block.
    static CapabilityDictionary& GetCapabilityDictionaryInstance();
    // The entry, cached for the calling thread's dictionary.
    const CapabilityDictionaryEntry& GetCapabilityDictionaryEntry() const;
    static const CapabilityDictionaryEntry& GetCapabilityDictionaryEntry(DataModelIds::tagFeatureEnum feature,
                                                                         DataModelIds::CapabilityTypeEnum type);

    // The enumerator sits in the base's tail padding.
    DataModelIds::tagFeatureEnum m_feEnum;
    DataModelIds::CapabilityTypeEnum m_capType;
    mutable CachedDictionaryEntry<CapabilityDictionaryEntry> m_cachedEntry;
};
