// The value of a node that groups settings: member Attributes keyed by their
// identifiers, one member per identifier. The root of every settings tree
// holds one. Members are visited in the hash map's own order, which is
// stable while the list is not changed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "datamodel/attributes/attributeid.h"
#include "datamodel/attributes/listvalue.h"
#include "toolbelt/tvksharedptr.h"

class ListOfAttributes;

namespace ListOfAttributesDetail {

// Hashes and compares member ids, and plain ids for look-ups.
struct IdHash {
    using is_transparent = void;
    std::size_t operator()(const TvkSharedPtr<AttributeId>& id) const { return id->GetValueForChecksum(); }
    std::size_t operator()(const AttributeId& id) const { return id.GetValueForChecksum(); }
};

struct IdEqual {
    using is_transparent = void;
    bool operator()(const TvkSharedPtr<AttributeId>& a, const TvkSharedPtr<AttributeId>& b) const
    {
        return a->IsEqual(*b);
    }
    bool operator()(const AttributeId& a, const TvkSharedPtr<AttributeId>& b) const { return a.IsEqual(*b); }
    bool operator()(const TvkSharedPtr<AttributeId>& a, const AttributeId& b) const { return a->IsEqual(b); }
};

using Members = std::unordered_map<TvkSharedPtr<AttributeId>, TvkSharedPtr<Attribute>, IdHash, IdEqual>;

}  // namespace ListOfAttributesDetail

class ListOfAttributesIterator : public ListValueIterator {
public:
    ListOfAttributesIterator(const ListOfAttributes& list, ListOfAttributesDetail::Members::const_iterator position)
        : ListValueIterator(AttributeValue::AVTE_LISTOFATTRIBUTES), m_pList(&list), m_position(position)
    {
    }

private:
    friend class ListOfAttributes;

    const ListOfAttributes* m_pList;  // the list it walks
    ListOfAttributesDetail::Members::const_iterator m_position;
};

class ListOfAttributes : public ListValue {
public:
    // Specified, no members.
    ListOfAttributes();
    ListOfAttributes(const ListOfAttributes&) = delete;  // copies go through Clone
    ListOfAttributes& operator=(const ListOfAttributes&) = delete;
    // Members shared with a shallow clone live on with their other holder.
    ~ListOfAttributes() override;

    // AttributeValue
    std::unique_ptr<AttributeValue> Clone() const override;
    // A second list over the very same member objects.
    std::unique_ptr<AttributeValue> ShallowClone() const override;
    bool IsEqual(const AttributeValue& other) const override;
    bool Assign(const AttributeValue& other) override;
    // No order among lists of attributes.
    bool LessThan(const AttributeValue& other) const override;
    CXString GetDumpDisplayString(bool detailed) const override;
    void ProcessTransactorChange(Transactor* transactor) override;
    void DetachSurvivingMembers() override;

    // ListValue
    bool IsEmpty() const override { return m_members.empty(); }
    std::uint64_t GetSize() const override { return m_members.size(); }
    const Attribute* GetAttribute(const ListValueIterator& iterator) const override;
    Attribute* GetAttribute(const ListValueIterator& iterator) override;
    const Attribute* GetAttribute(const AttributeId& id) const override;
    Attribute* GetAttribute(const AttributeId& id) override;
    // Positions count in visiting order.
    const Attribute* TryGetAttributeByIndex(std::uint32_t position) const override;
    Attribute* TryGetAttributeByIndex(std::uint32_t position) override;
    const Attribute& GetAttributeByIndex(std::uint32_t position) const override;
    Attribute& GetAttributeByIndex(std::uint32_t position) override;
    // A list-item id throws ExceptionInappropriateAttributeId, an id already
    // present ExceptionDuplicateAttributeId; the list is then unchanged.
    Attribute& AddAttribute(const Attribute& member) override;
    Attribute& AddAttribute(std::unique_ptr<Attribute>& member) override;
    // Only the very member object is removed.
    void DeleteAttribute(const Attribute* member) override;
    void DeleteAllAttributes() override;
    std::unique_ptr<ListValueIterator> GetIterator() const override;
    void Increment(ListValueIterator& iterator) const override;
    bool IsValid(const ListValueIterator& iterator) const override;
    // Removes the member inside a change bracket; the iterator then stands on
    // the next member. An iterator past the end deletes nothing.
    void DeleteAttributeAtIterator(ListValueIterator& iterator) override;
    // Members missing on one side equal unspecified members on the other.
    bool IsEqualExcludingAttributeIds(const ListValue& other,
                                      const std::vector<TvkSharedPtr<AttributeId>>& excludedIds,
                                      bool topLevelOnly) const override;

    // Gives the member of the id the value (ownership taken), adding a member
    // when there is none. True when a member was there; false, with nothing
    // changed, for an empty value.
    bool SetAttributeValue(const AttributeId& id, std::unique_ptr<AttributeValue> value);
    // Replaces the members by deep copies of the other's, and takes its flag.
    void CopyMembers(const ListOfAttributes& other);

    // From and to the calling thread's "ListOfAttributes" pool.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size);

private:
    const ListOfAttributesIterator& GetListOfAttributesIterator(const ListValueIterator& iterator) const;
    ListOfAttributesIterator& GetListOfAttributesIterator(ListValueIterator& iterator) const;

    // Both AddAttribute forms end here.
    Attribute& InsertMember(TvkSharedPtr<Attribute> member);
    // An empty map of the initial shape.
    static ListOfAttributesDetail::Members MakeEmptyMembers();
    // One pass of IsEqualExcludingAttributeIds: this list's members against other's.
    // Members whose ids are excluded, or present in alreadyCompared, are skipped.
    bool CompareMembers(const ListOfAttributes& other, const std::vector<TvkSharedPtr<AttributeId>>& excludedIds,
                        bool topLevelOnly, const ListOfAttributes* alreadyCompared) const;

    ListOfAttributesDetail::Members m_members;
};
