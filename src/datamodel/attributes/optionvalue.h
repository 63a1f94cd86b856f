// The value of an enumerated setting: one identifier, a ValueId (one of the
// setting's values) or, inside lists of features, a FeatureId. Holding the
// unspecified value (ValueId 5001) means not specified.
#pragma once

#include <cstddef>
#include <memory>

#include "datamodel/attributes/attributeid.h"
#include "datamodel/attributes/attributevalue.h"
#include "toolbelt/tvksharedptr.h"

class FeatureId;
class ValueId;

class OptionValue : public AttributeValue {
public:
    // The unspecified value 5001, not specified.
    OptionValue();
    // Specified unless the id is the unspecified value; an empty pointer
    // stands for the unspecified value.
    explicit OptionValue(std::unique_ptr<AttributeId> id);
    // Shares the id.
    explicit OptionValue(const TvkSharedPtr<const AttributeId>& id);
    // A clone of the id.
    explicit OptionValue(const AttributeId& id);
    // A clone of the id; the flag of the source.
    OptionValue(const OptionValue& other);
    ~OptionValue() override;

    // One bracket: the flag of the source and a clone of its id.
    OptionValue& operator=(const OptionValue& other);
    // Same flag and equal ids.
    bool operator==(const OptionValue& other) const;
    // The ids' order; the flag takes no part.
    bool operator<(const OptionValue& other) const;

    // Holds the id and derives the flag from it, in one bracket. An empty
    // pointer stands for the unspecified value.
    void SetValue(std::unique_ptr<AttributeId> id);

    // Without a check of the id's class.
    const AttributeId& GetValue() const { return *m_pValue; }
    TvkSharedPtr<const AttributeId> GetValueAsSharedPtr() const { return m_pValue; }
    const ValueId& GetValueIdValueStaticCast() const;
    const FeatureId& GetFeatureIdValueStaticCast() const;
    TvkSharedPtr<const ValueId> GetValueIdValueAsSharedPtr(SharedPtrStaticCastEnum) const;
    TvkSharedPtr<const FeatureId> GetFeatureIdValueAsSharedPtr(SharedPtrStaticCastEnum) const;

    // ExceptionAttributeValueTypeMismatch when the id is of the other class.
    const ValueId& GetValueIdValue() const;
    TvkSharedPtr<const ValueId> GetValueIdValueAsSharedPtr() const;
    const FeatureId& GetFeatureIdValue() const;
    TvkSharedPtr<const FeatureId> GetFeatureIdValueAsSharedPtr() const;
    // The held value when specified, else the unspecified value 5001.
    ValueId GetValueIdValueIncludeUnspecified() const;

    // The id's CPSS text: a value's name, empty for the unspecified value.
    CXString GetAsCpssString() const override;
    std::unique_ptr<AttributeValue> Clone() const override;
    std::unique_ptr<AttributeValue> ShallowClone() const override { return Clone(); }
    bool IsEqual(const AttributeValue& other) const override;
    bool Assign(const AttributeValue& other) override;
    bool LessThan(const AttributeValue& other) const override;
    CXString GetDumpDisplayString(bool detailed) const override;
    void Dump(bool) const override {}

    // From and to the calling thread's "OptionValue" pool.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size);

protected:
    // Refused while the unspecified value is held.
    bool OkToSetToSpecified() const override;

private:
    static bool IsValUnspecified(const AttributeId& id);
    // The id, or a new unspecified value for an empty pointer.
    static TvkSharedPtr<const AttributeId> HoldOrUnspecified(std::unique_ptr<AttributeId> id);

    TvkSharedPtr<const AttributeId> m_pValue;  // never empty
};
