// The interface both list kinds add to AttributeValue: their items are
// Attribute nodes (an identifier with an owned value), reached by id, by
// position or by iterator. The settings tree and the translators walk and
// edit every level of a tree through it, whichever list a level holds.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "datamodel/attributes/attributevalue.h"
#include "toolbelt/tvksharedptr.h"

class Attribute;
class AttributeId;

// A position in a list, made by the list and owned by the caller. It stays
// valid until the list is changed other than through
// DeleteAttributeAtIterator with this iterator.
class ListValueIterator {
public:
    virtual ~ListValueIterator() = default;

    // The kind of the list that made it: AVTE_LISTOFVALUES or AVTE_LISTOFATTRIBUTES.
    AttributeValue::AttributeValueEnum GetListKind() const { return m_avteListKind; }

protected:
    explicit ListValueIterator(AttributeValue::AttributeValueEnum listKind) : m_avteListKind(listKind) {}

private:
    const AttributeValue::AttributeValueEnum m_avteListKind;
};

class ListValue : public AttributeValue {
public:
    // Final: AttributeValue::GetListValue relies on it.
    bool IsList() const final { return true; }
    CXString GetAsCpssString() const override { return CXString(); }
    void Dump(bool) const override {}

    virtual bool IsEmpty() const = 0;
    virtual std::uint64_t GetSize() const = 0;
    // The item under the iterator; null when it stands on none.
    virtual const Attribute* GetAttribute(const ListValueIterator& iterator) const = 0;
    virtual Attribute* GetAttribute(const ListValueIterator& iterator) = 0;
    // The item with an equal id, or null.
    virtual const Attribute* GetAttribute(const AttributeId& id) const = 0;
    virtual Attribute* GetAttribute(const AttributeId& id) = 0;
    // Null when the position is not below the size.
    virtual const Attribute* TryGetAttributeByIndex(std::uint32_t position) const = 0;
    virtual Attribute* TryGetAttributeByIndex(std::uint32_t position) = 0;
    // ExceptionIndexOutOfBounds when the position is not below the size.
    virtual const Attribute& GetAttributeByIndex(std::uint32_t position) const = 0;
    virtual Attribute& GetAttributeByIndex(std::uint32_t position) = 0;
    // Adds a copy of the item; returns the stored item.
    virtual Attribute& AddAttribute(const Attribute& item) = 0;
    // Takes the item (the pointer is emptied, also when the add fails);
    // returns the stored item.
    virtual Attribute& AddAttribute(std::unique_ptr<Attribute>& item) = 0;
    // Removes and destroys the item if it is one of this list's.
    virtual void DeleteAttribute(const Attribute* item) = 0;
    virtual void DeleteAllAttributes() = 0;
    // On the first item.
    virtual std::unique_ptr<ListValueIterator> GetIterator() const = 0;
    virtual void Increment(ListValueIterator& iterator) const = 0;
    virtual bool IsValid(const ListValueIterator& iterator) const = 0;
    // Removes and destroys the item under the iterator, which then stands on
    // the item that followed.
    virtual void DeleteAttributeAtIterator(ListValueIterator& iterator) = 0;
    // Recursive comparison that ignores the excluded ids (at the top level
    // only, or at every depth).
    virtual bool IsEqualExcludingAttributeIds(const ListValue& other,
                                              const std::vector<TvkSharedPtr<AttributeId>>& excludedIds,
                                              bool topLevelOnly) const = 0;

    // Some item is specified, or is a list with a specified item at any depth.
    bool IsAnyItemSpecified() const;
    // Adds an item whose value is an empty list of the kind and returns that
    // list. When this list numbers its items itself, id takes the number given.
    ListValue& AddListAttribute(AttributeId& id, AttributeValueEnum syntax);

protected:
    ListValue(AttributeValueEnum kind, bool specified) : AttributeValue(kind, specified) {}
    ListValue(const ListValue& other) = default;
};
