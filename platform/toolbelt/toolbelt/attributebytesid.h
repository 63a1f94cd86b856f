// The ids of attribute-byte entries. The library knows nothing of the data
// model: an id is a plain number (a feature, value or capability enumerator,
// a list position) or, for things made at run time in some process, a name.
#pragma once

#include <cstdint>
#include <memory>

#include "toolbelt/cxstring.h"

class AttributeBytesId {
public:
    enum AttributeBytesIdTypeEnum : std::int32_t {
        ABIT_FEATURE = 2,
        ABIT_NEW_FEATURE = 3,
        ABIT_VALUE = 4,
        ABIT_NEW_VALUE = 5,
        ABIT_LIST_OF_VALUES_ITEM = 6,
        ABIT_CAPABILITY = 7,
        ABIT_NEW_CAPABILITY = 8,
    };

    virtual ~AttributeBytesId() = default;

    AttributeBytesIdTypeEnum GetAttributeBytesIdType() const { return m_type; }
    virtual std::unique_ptr<AttributeBytesId> Clone() const = 0;
    // Same kind and same payload.
    virtual bool IsEqual(const AttributeBytesId& other) const = 0;
    // "Feature 231", "NewValue 'name'", ...
    virtual CXString GetDumpDisplayString() const = 0;

    friend bool operator==(const AttributeBytesId& a, const AttributeBytesId& b) { return a.IsEqual(b); }
    friend bool operator!=(const AttributeBytesId& a, const AttributeBytesId& b) { return !a.IsEqual(b); }

protected:
    explicit AttributeBytesId(AttributeBytesIdTypeEnum type) : m_type(type) {}
    AttributeBytesId(const AttributeBytesId&) = default;
    AttributeBytesId& operator=(const AttributeBytesId&) = default;

private:
    AttributeBytesIdTypeEnum m_type;
};

// A feature of the dictionary tables, by enumerator.
class AttributeBytesFeatureId final : public AttributeBytesId {
public:
    explicit AttributeBytesFeatureId(std::int32_t feature) : AttributeBytesId(ABIT_FEATURE), m_feature(feature) {}
    std::int32_t GetFeatureId() const { return m_feature; }

    std::unique_ptr<AttributeBytesId> Clone() const override;
    bool IsEqual(const AttributeBytesId& other) const override;
    CXString GetDumpDisplayString() const override;

private:
    std::int32_t m_feature;
};

// A feature made at run time, by its unique name.
class AttributeBytesNewFeatureId final : public AttributeBytesId {
public:
    explicit AttributeBytesNewFeatureId(const CXString& name) : AttributeBytesId(ABIT_NEW_FEATURE), m_name(name) {}
    const CXString& GetNewFeatureId() const { return m_name; }

    std::unique_ptr<AttributeBytesId> Clone() const override;
    bool IsEqual(const AttributeBytesId& other) const override;
    CXString GetDumpDisplayString() const override;

private:
    CXString m_name;
};

// A value of the dictionary tables, by enumerator.
class AttributeBytesValueId final : public AttributeBytesId {
public:
    explicit AttributeBytesValueId(std::int32_t value) : AttributeBytesId(ABIT_VALUE), m_value(value) {}
    std::int32_t GetValueId() const { return m_value; }

    std::unique_ptr<AttributeBytesId> Clone() const override;
    bool IsEqual(const AttributeBytesId& other) const override;
    CXString GetDumpDisplayString() const override;

private:
    std::int32_t m_value;
};

// A value made at run time, by its name.
class AttributeBytesNewValueId final : public AttributeBytesId {
public:
    explicit AttributeBytesNewValueId(const CXString& name) : AttributeBytesId(ABIT_NEW_VALUE), m_name(name) {}
    const CXString& GetNewValueId() const { return m_name; }

    std::unique_ptr<AttributeBytesId> Clone() const override;
    bool IsEqual(const AttributeBytesId& other) const override;
    CXString GetDumpDisplayString() const override;

private:
    CXString m_name;
};

// A member of a list, by position.
class AttributeBytesListOfValuesItemId final : public AttributeBytesId {
public:
    explicit AttributeBytesListOfValuesItemId(std::int32_t index)
        : AttributeBytesId(ABIT_LIST_OF_VALUES_ITEM), m_index(index)
    {
    }
    std::int32_t GetIndexValue() const { return m_index; }

    std::unique_ptr<AttributeBytesId> Clone() const override;
    bool IsEqual(const AttributeBytesId& other) const override;
    CXString GetDumpDisplayString() const override;

private:
    std::int32_t m_index;
};

// One capability of a table feature.
class AttributeBytesCapabilityId final : public AttributeBytesId {
public:
    AttributeBytesCapabilityId(std::int32_t feature, std::int16_t capabilityType)
        : AttributeBytesId(ABIT_CAPABILITY), m_feature(feature), m_capabilityType(capabilityType)
    {
    }
    std::int32_t GetFeatureId() const { return m_feature; }
    std::int16_t GetCapabilityTypeEnum() const { return m_capabilityType; }

    std::unique_ptr<AttributeBytesId> Clone() const override;
    bool IsEqual(const AttributeBytesId& other) const override;
    CXString GetDumpDisplayString() const override;

private:
    std::int32_t m_feature;
    std::int16_t m_capabilityType;
};

// One capability of a feature made at run time, by the feature's unique name.
class AttributeBytesNewCapabilityId final : public AttributeBytesId {
public:
    AttributeBytesNewCapabilityId(const CXString& featureName, std::int16_t capabilityType)
        : AttributeBytesId(ABIT_NEW_CAPABILITY), m_featureName(featureName), m_capabilityType(capabilityType)
    {
    }
    const CXString& GetNewFeatureId() const { return m_featureName; }
    std::int16_t GetCapabilityTypeEnum() const { return m_capabilityType; }

    std::unique_ptr<AttributeBytesId> Clone() const override;
    bool IsEqual(const AttributeBytesId& other) const override;
    CXString GetDumpDisplayString() const override;

private:
    CXString m_featureName;
    std::int16_t m_capabilityType;
};
