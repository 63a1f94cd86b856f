// The value of a list setting: an ordered sequence of items, each an
// Attribute whose id is a ListOfValuesItemId carrying the item's position,
// all of one value kind. The list keeps every item's number equal to its
// position through insertions, deletions and swaps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "datamodel/attributes/listofvaluesitemid.h"
#include "datamodel/attributes/listvalue.h"
#include "datamodel/datamodeldll/sharedfeatureidset.h"
#include "toolbelt/tvksharedptr.h"

class ListOfValuesIterator : public ListValueIterator {
public:
    explicit ListOfValuesIterator(std::uint32_t position = 0)
        : ListValueIterator(AttributeValue::AVTE_LISTOFVALUES), m_uiPosition(position)
    {
    }

    std::uint32_t GetPosition() const { return m_uiPosition; }
    void SetPosition(std::uint32_t position) { m_uiPosition = position; }

private:
    std::uint32_t m_uiPosition;
};

class ListOfValues : public ListValue {
public:
    // (old id, new id) of one renumbered item.
    using ItemIdChange = std::pair<ListOfValuesItemId, ListOfValuesItemId>;

    // Specified, with no items and no item syntax yet.
    ListOfValues();
    // Deep: the items are copied.
    ListOfValues(const ListOfValues& other);
    ListOfValues& operator=(const ListOfValues&) = delete;  // changes go through Assign
    // Items shared with a shallow clone live on with their other holder.
    ~ListOfValues() override;

    // The kind of every item's value; AVTE_UNSPECIFIED until the first item
    // arrives, and never reset afterwards.
    AttributeValueEnum GetItemSyntax() const { return m_avteItemSyntax; }

    // ListOfAttributes' overrides, with bodies of its own: that list keys a hash map by id, this one numbers a vector.

    // AttributeValue
    std::unique_ptr<AttributeValue> Clone() const override;
    // A second list over the very same item objects.
    std::unique_ptr<AttributeValue> ShallowClone() const override;
    bool IsEqual(const AttributeValue& other) const override;
    bool Assign(const AttributeValue& other) override;
    // No order among lists of values.
    bool LessThan(const AttributeValue& other) const override;
    CXString GetDumpDisplayString(bool detailed) const override;
    void ProcessTransactorChange(Transactor* transactor) override;
    void DetachSurvivingMembers() override;

    // ListValue
    bool IsEmpty() const override { return m_items.empty(); }
    std::uint64_t GetSize() const override { return m_items.size(); }
    const Attribute* GetAttribute(const ListValueIterator& iterator) const override;
    Attribute* GetAttribute(const ListValueIterator& iterator) override;
    // The first item with an equal id.
    const Attribute* GetAttribute(const AttributeId& id) const override;
    Attribute* GetAttribute(const AttributeId& id) override;
    const Attribute* TryGetAttributeByIndex(std::uint32_t position) const override;
    Attribute* TryGetAttributeByIndex(std::uint32_t position) override;
    const Attribute& GetAttributeByIndex(std::uint32_t position) const override;
    Attribute& GetAttributeByIndex(std::uint32_t position) override;
    // The item's id must be a list-item id; the item gets the next number.
    Attribute& AddAttribute(const Attribute& item) override;
    Attribute& AddAttribute(std::unique_ptr<Attribute>& item) override;
    // Erases the item and renumbers the items after it.
    void DeleteAttribute(const Attribute* item) override;
    // The item syntax stays.
    void DeleteAllAttributes() override;
    std::unique_ptr<ListValueIterator> GetIterator() const override;
    void Increment(ListValueIterator& iterator) const override;
    bool IsValid(const ListValueIterator& iterator) const override;
    // Erases the item with renumbering, inside a change bracket; the
    // iterator keeps its position, which then names the next item. An
    // iterator past the end deletes nothing.
    void DeleteAttributeAtIterator(ListValueIterator& iterator) override;
    // Scalar items compare as a multiset (their order plays no part); list
    // items compare position by position.
    bool IsEqualExcludingAttributeIds(const ListValue& other,
                                      const std::vector<TvkSharedPtr<AttributeId>>& excludedIds,
                                      bool topLevelOnly) const override;

    // The value of item p; null when the item holds none.
    // ExceptionIndexOutOfBounds when p is not below the size.
    AttributeValue* GetAttributeValueByIndex(std::uint32_t position);
    const AttributeValue* GetAttributeValueByIndex(std::uint32_t position) const;
    // Appends the value as a new item and returns the item. An empty
    // pointer throws ExceptionInvalidAttributeOperationParamter.
    Attribute& AddAttributeValue(std::unique_ptr<AttributeValue>& value);
    // Appends a clone of the value.
    Attribute& AppendItem(const AttributeValue& value);
    // Appends every value in batch order under one change bracket; the
    // entries taken are emptied. A value of another kind than the items
    // throws ExceptionAttributeValueTypeMismatch: the values before it stay
    // added, it and the later ones stay with the caller. Empty entries are
    // skipped.
    void AddUniquePtrAttributeValues(std::vector<std::unique_ptr<AttributeValue>>& values);
    // Adds the values that are not items yet; true when any was added. Up to
    // four values are checked one by one with IsEqual and added in batch
    // order. Larger batches are sorted (ties broken on the specified flag,
    // otherwise the first of the batch wins), values already present
    // (compared without the flag) are dropped, and the rest are added in
    // ascending order. Values not taken stay in the caller's batch.
    bool AddValuesIfNotPresent(std::vector<std::unique_ptr<AttributeValue>>& values);
    // Erases item p with renumbering; ExceptionIndexOutOfBounds when p is
    // not below the size.
    void DeleteAttributeByIndex(std::uint32_t position);
    // Exchanges two items; nothing when either position is not below the size.
    void SwapItems(std::uint32_t first, std::uint32_t second);
    // Numbers the items at positions [from, to) start, start + 1, ...,
    // appending a change for each item whose number changed; true when any
    // changed.
    bool RenumberItemIds(std::uint32_t start, std::uint32_t from, std::uint32_t to,
                         std::vector<ItemIdChange>& changes);
    // Empties a list of features into a set of shared feature ids; nothing
    // when the list is empty or its first item does not hold a feature.
    void MoveItemValuesToSet(SetOfSharedFeatureIds& set);
    // Replaces the items by deep copies of the other's, and takes its flag.
    void CopyItems(const ListOfValues& other);

    // From and to the calling thread's "ListOfValues" pool.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size);

private:
    static const ListOfValuesIterator& GetListOfValuesIterator(const ListValueIterator& iterator);
    static ListOfValuesIterator& GetListOfValuesIterator(ListValueIterator& iterator);

    // Every add ends here; numbers and binds the item.
    Attribute& InsertItem(TvkSharedPtr<Attribute> item, const char* method);
    // Erases item p and renumbers the items after it, in one bracket.
    void EraseItemWithRenumbering(std::size_t position);
    // RenumberItemIds, the changes appended only when a vector is given: an
    // erase has no use for them, and deleting the first item of a long list
    // again and again must not build and free a list of every item each time.
    bool RenumberItemIdsCollecting(std::uint32_t start, std::uint32_t from, std::uint32_t to,
                                   std::vector<ItemIdChange>* changes);

    AttributeValueEnum m_avteItemSyntax = AVTE_UNSPECIFIED;
    std::vector<TvkSharedPtr<Attribute>> m_items;
};
