// The abstract base of every identifier of the data model: features,
// capabilities, list items and values. An identifier carries its kind and
// answers equality (with and without wildcards), a strict order across all
// kinds, a checksum contribution, its CPSS keyword and a clone.
#pragma once

#include <cstdint>
#include <memory>

#include "toolbelt/cxstring.h"

class ListOfValuesItemId;

class AttributeId {
public:
    // The kind of an identifier; the numbers also order identifiers of
    // different kinds.
    enum AttributeIdEnum : std::int32_t {
        ATTRID_FEATURE = 1,
        ATTRID_CAPABILITY = 2,
        ATTRID_ITEMID = 3,
        ATTRID_VALUEID = 4,
    };

    virtual ~AttributeId();
    // True for identifiers created at run time rather than by the tables.
    virtual bool IsDynamicallyGeneratedAttributeId() const = 0;
    virtual bool IsWildcard() const = 0;
    virtual bool ContainsWildcard() const = 0;
    // The contribution to the checksum of a setting path.
    virtual std::uint32_t GetValueForChecksum() const = 0;
    virtual CXString GetAsCpssString() const = 0;
    virtual std::unique_ptr<AttributeId> Clone() const = 0;
    virtual bool IsEqual(const AttributeId& other) const = 0;
    // A wildcard on either side matches.
    virtual bool IsEqualWithWildcards(const AttributeId& other) const = 0;
    // Only a wildcard in the argument matches.
    virtual bool IsEqualWithWildcardsOnlyOnRight(const AttributeId& other) const = 0;
    // Kinds first (signed kind numbers), then the kind's own key.
    virtual bool LessThan(const AttributeId& other) const = 0;
    virtual CXString GetDumpDisplayString(bool named) const;
    virtual void Dump(bool named) const = 0;

    AttributeIdEnum GetAttributeIdType() const { return m_kind; }
    static CXString GetDebugDisplayString(AttributeIdEnum kind);
    CXString GetTypeDebugDisplayString() const { return GetDebugDisplayString(m_kind); }

    // The id under which a setting is stored for one list item. For an item
    // id with a held item: a new item id of that item's index; the held item
    // is deleted and the pointer emptied. Otherwise a clone, and the pointer
    // keeps what it holds.
    std::unique_ptr<AttributeId> ResolveToSpecificAttributeId(std::unique_ptr<ListOfValuesItemId>& item) const;

protected:
    explicit AttributeId(AttributeIdEnum kind) : m_kind(kind) {}
    AttributeId(AttributeId&& other) noexcept : m_kind(other.m_kind) {}

private:
    // Identifiers are compared through IsEqual and LessThan, and copied by
    // their own classes.
    AttributeId(const AttributeId&) = delete;
    AttributeId& operator=(const AttributeId&) = delete;

    const AttributeIdEnum m_kind;
};

// For ordered containers of identifier pointers: a->LessThan(*b).
struct AttributeIdPointerLessThanComparator {
    bool operator()(const AttributeId* a, const AttributeId* b) const { return a->LessThan(*b); }
};

// For hashed containers of identifier pointers: a->IsEqual(*b).
struct AttributeIdPointerEqualToComparator {
    bool operator()(const AttributeId* a, const AttributeId* b) const { return a->IsEqual(*b); }
};
