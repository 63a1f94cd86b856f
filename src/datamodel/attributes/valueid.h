// Names one option value of the data model. The identifier is the value
// enumerator and nothing else: every fact about the value is read from the
// calling thread's value dictionary each time it is asked for, so an
// identifier carried to another thread always reads that thread's entry.
// ValueId also builds each thread's value dictionary on first need and
// creates values at run time.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "datamodel/attributes/attributeid.h"
#include "datamodel/attributes/attributevalue.h"
#include "datamodel/attributes/datamodelids.h"
#include "toolbelt/cxstring.h"

class FeatureId;
class FeatureIdList;
class ValueDictionary;
class ValueDictionaryEntry;

class ValueId : public AttributeId {
public:
    // The unspecified value (5001), which also serves as the wildcard.
    ValueId() : ValueId(DataModelIds::VALUE_ENUM_UNSPECIFIED) {}
    // Not validated: an unknown enumerator fails at the first use that needs
    // the entry.
    explicit ValueId(DataModelIds::tagValueEnum value) : AttributeId(ATTRID_VALUEID), m_veEnum(value) {}
    // The feature's value of that name in the calling thread's dictionary;
    // throws ExceptionUnknownKeyRequest when the feature has none.
    ValueId(const FeatureId& feature, const CXString& name);
    ValueId(const ValueId& other) : AttributeId(ATTRID_VALUEID), m_veEnum(other.m_veEnum) {}
    ValueId(ValueId&& other) noexcept : AttributeId(ATTRID_VALUEID), m_veEnum(other.m_veEnum) {}
    ValueId& operator=(const ValueId& other)
    {
        m_veEnum = other.m_veEnum;
        return *this;
    }
    ValueId& operator=(ValueId&& other) noexcept
    {
        m_veEnum = other.m_veEnum;
        return *this;
    }
    ~ValueId() override;

    bool operator==(const ValueId& other) const { return m_veEnum == other.m_veEnum; }
    bool operator!=(const ValueId& other) const { return m_veEnum != other.m_veEnum; }
    bool operator<(const ValueId& other) const { return m_veEnum < other.m_veEnum; }

    DataModelIds::tagValueEnum GetValueEnum() const { return m_veEnum; }

    // AttributeId
    bool IsDynamicallyGeneratedAttributeId() const override { return m_veEnum > kLastTableValue; }
    bool IsWildcard() const override { return m_veEnum == DataModelIds::VALUE_ENUM_UNSPECIFIED; }
    bool ContainsWildcard() const override { return IsWildcard(); }
    std::uint32_t GetValueForChecksum() const override { return static_cast<std::uint32_t>(m_veEnum); }
    // Empty for the unspecified value, else the value name.
    CXString GetAsCpssString() const override;
    std::unique_ptr<AttributeId> Clone() const override;
    bool IsEqual(const AttributeId& other) const override;
    bool IsEqualWithWildcards(const AttributeId& other) const override;
    bool IsEqualWithWildcardsOnlyOnRight(const AttributeId& other) const override;
    bool LessThan(const AttributeId& other) const override;
    CXString GetDumpDisplayString(bool detailed) const override;
    void Dump(bool) const override {}

    // Heap copies come from the calling thread's "ValueId" pool and go back
    // to the pool of the thread that deletes them.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size);

    // Entry reading; each throws ExceptionUnknownKeyRequest when the
    // enumerator has no entry in the calling thread's dictionary.
    AttributeValue::AttributeValueEnum GetSyntax() const;
    const CXString& GetValueName() const;
    const CXString& GetDisplayString() const;
    const FeatureIdList& GetAssociatedFeatures() const;
    bool IsAssociatedWithThisFeature(const FeatureId& feature) const;
    // The value belongs to the wildcard feature.
    bool IsAssociatedWithAnyFeature() const;
    // Replaces the display string of the stored entry; the keys stay.
    void ChangeAssociatedDisplayString(const CXString& displayString) const;

    // Look-ups in the calling thread's dictionary (built if needed); neither
    // throws for an absent value.
    static bool DoesValueIdExist(DataModelIds::tagValueEnum value);
    static bool DoesValueIdExist(const FeatureId& feature, const CXString& name);

    // The feature's value of that name. A name the feature does not have
    // becomes a new run-time value when the feature's syntax is option or
    // string, and throws ExceptionUnknownKeyRequest otherwise. A display
    // string given for an existing value replaces its display string.
    static ValueId GetValueIdForStringValue(const FeatureId& feature, const CXString& name);
    static ValueId GetValueIdForStringValue(const FeatureId& feature, const CXString& name,
                                            const CXString& displayString);
    // Both forms of GetValueIdForStringValue; the display string may be null.
    static ValueId GetValueIdForStringValueHelper(const FeatureId& feature, const CXString& name,
                                                  const CXString* displayString);

    // Enters a new value of the feature into the calling thread's dictionary,
    // under the feature and every feature sharing its values. The enumerator
    // 5001 asks for a new number. Throws
    // ExceptionDuplicateDictionaryIndexEntry when the feature (or a feature
    // sharing its values) has a value of that name, or the given enumerator
    // is in use; nothing is added and no number is drawn then.
    static ValueId CreateNewValue(const FeatureId& feature, const CXString& name, DataModelIds::tagValueEnum value);
    static ValueId CreateNewValue(const FeatureId& feature, const CXString& name, const CXString& displayString,
                                  DataModelIds::tagValueEnum value);
    // Both forms of CreateNewValue; the display string may be null.
    static ValueId CreateNewValueHelper(const FeatureId& feature, const CXString& name,
                                        const CXString* displayString, DataModelIds::tagValueEnum value);

    // Each feature gets the values of the other one as well; values they
    // share already stay as they are. Throws
    // ExceptionDuplicateDictionaryIndexEntry, changing nothing, when one
    // feature has a value of the same name as a value of the other.
    static void ShareValuesBetweenTheseFeatures(const FeatureId& first, const FeatureId& second);

    // Display strings.
    static CXString GetCpssDisplayStringForValueList(const std::vector<ValueId>& values);
    static CXString GetVectorOfValuesDumpDisplayString(const std::vector<ValueId>& values);
    static const CXString& GetValueEnumDumpString(DataModelIds::tagValueEnum value, bool named);

    // For diagnostics and tests: the number the next run-time value would draw.
    static std::int32_t PeekNextAvailableValueEnum() { return m_sveNextAvailableValueEnum.load(); }

    // The last enumerator of the generated table; run-time values lie above.
    static constexpr std::int32_t kLastTableValue = 11292;

private:
    // The calling thread's dictionary, built on first need and kept in the
    // thread's storage block.
    static ValueDictionary& GetValueDictionaryInstance();
    const ValueDictionaryEntry& GetValueDictionaryEntry() const;
    static DataModelIds::tagValueEnum GenerateUniqueValueEnum();
    static void AssociateFeatureWithValues(const FeatureId& feature,
                                           const std::vector<const ValueDictionaryEntry*>& entries);

    // The enumerator sits in the base's tail padding.
    DataModelIds::tagValueEnum m_veEnum;

    // Process-wide; changed only by atomic increments.
    static std::atomic<std::int32_t> m_sveNextAvailableValueEnum;
};
