/*
 * Keeps attributes in a hash map from attribute id to a shared Attribute, at most one per id. Both
 * AddAttribute overloads, SetAttributeValue for a new id and CopyMembers end in InsertMember,
 * which checks the id and gives the member this list's transactor. Adding and removing members
 * happens inside a ChangeBracket. Iterators only hold a position in the map, so the list itself
 * moves, tests and reads them after checking that they belong to it. Clone copies the members,
 * while ShallowClone shares them.
 */
#include "datamodel/attributes/listofattributes.h"

#include <algorithm>
#include <iterator>

#include "datamodel/attributes/attribute.h"
#include "datamodel/datamodeldll/coredllperthreadstorage.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/throwexception.h"

namespace {

const char* const kListOfAttributesSource = "datamodel/attributes/listofattributes";

// A new or cleared map has 8 buckets and grows once the members outnumber them.
constexpr std::size_t kInitialBuckets = 8;

// Compares ids by IsEqual, not by address. Null entries in the exclusion list are skipped, and an
// empty list excludes nothing.
bool IsExcluded(const std::vector<TvkSharedPtr<AttributeId>>& excludedIds, const AttributeId& id)
{
    return std::any_of(excludedIds.begin(), excludedIds.end(),
                       [&](const TvkSharedPtr<AttributeId>& excluded) { return excluded && id.IsEqual(*excluded); });
}

bool IsSpecifiedValue(const AttributeValue* value)
{
    return value != nullptr && value->IsSpecified();
}

}  // namespace

ListOfAttributesDetail::Members ListOfAttributes::MakeEmptyMembers()
{
    ListOfAttributesDetail::Members members(kInitialBuckets);
    members.max_load_factor(1.0f);
    return members;
}

ListOfAttributes::ListOfAttributes() : ListValue(AVTE_LISTOFATTRIBUTES, true), m_members(MakeEmptyMembers()) {}

ListOfAttributes::~ListOfAttributes() = default;

// Deep copy: CopyMembers makes a new Attribute for each member and carries over the specified
// flag.
std::unique_ptr<AttributeValue> ListOfAttributes::Clone() const
{
    std::unique_ptr<ListOfAttributes> copy(new ListOfAttributes());
    copy->CopyMembers(*this);
    return copy;
}

std::unique_ptr<AttributeValue> ListOfAttributes::ShallowClone() const
{
    std::unique_ptr<ListOfAttributes> copy(new ListOfAttributes());
    copy->StoreIsSpecified(IsSpecified());
    // Copies the map but not the attributes: both lists then point to the same Attribute objects,
    // so a change made to a member through one list shows in the other.
    copy->m_members = m_members;
    return copy;
}

bool ListOfAttributes::IsEqual(const AttributeValue& other) const
{
    if (other.GetAttributeValueType() != AVTE_LISTOFATTRIBUTES) {
        return false;
    }
    // With no ids excluded, the last argument makes no difference: nested lists get an empty
    // exclusion list either way.
    return IsEqualExcludingAttributeIds(static_cast<const ListOfAttributes&>(other), {}, true);
}

bool ListOfAttributes::Assign(const AttributeValue& other)
{
    if (other.GetAttributeValueType() != AVTE_LISTOFATTRIBUTES) {
        return false;
    }
    if (&other == this) {
        return true;
    }
    const auto& list = static_cast<const ListOfAttributes&>(other);
    ChangeBracket bracket(*this);
    SetIsSpecified(list.IsSpecified());
    // The source may sit inside a member that this call removes, so it is not read again
    // afterwards.
    CopyMembers(list);
    for (const auto& entry : m_members) {
        entry.second->ProcessParentTransactorChange(GetTransactor());
    }
    return true;
}

// Two lists are never less than one another, whatever they hold; only a value of another kind is
// ordered, by its kind.
bool ListOfAttributes::LessThan(const AttributeValue& other) const
{
    if (other.GetAttributeValueType() == AVTE_LISTOFATTRIBUTES) {
        return false;
    }
    return KindLessThan(other);
}

CXString ListOfAttributes::GetDumpDisplayString(bool detailed) const
{
    return TavikUtilities::formatString("%s: ListOfAttributes: %ld elements. More info available from Dump() method.",
                                        AttributeValue::GetDumpDisplayString(detailed),
                                        static_cast<std::int32_t>(m_members.size()));
}

void ListOfAttributes::ProcessTransactorChange(Transactor* transactor)
{
    AttributeValue::ProcessTransactorChange(transactor);
    // Members must follow the list's transactor; InsertMember does the same for those added later.
    for (const auto& entry : m_members) {
        entry.second->ProcessParentTransactorChange(transactor);
    }
}

void ListOfAttributes::DetachSurvivingMembers()
{
    for (const auto& entry : m_members) {
        // A count of 1 means this map is the sole owner and the member will go with it. A member
        // shared with one shallow clone has a count of 2 and lives on, so it is told to drop this
        // list's transactor.
        if (entry.second.use_count() != 1) {
            entry.second->ProcessParentTransactorChange(nullptr);
        }
    }
}

// Every method here that takes an iterator comes through this check. The kind is tested first
// because the cast to read m_pList is valid only for an iterator of this kind; either mismatch
// throws.
const ListOfAttributesIterator& ListOfAttributes::GetListOfAttributesIterator(const ListValueIterator& iterator) const
{
    // An iterator of another list would walk a map that is not this one.
    if (iterator.GetListKind() != AVTE_LISTOFATTRIBUTES ||
        static_cast<const ListOfAttributesIterator&>(iterator).m_pList != this) {
        ThrowTavikException<ExceptionAttributeValueTypeMismatch>(kListOfAttributesSource, __LINE__,
                                                                 "ListOfAttributes::GetListOfAttributesIterator");
    }
    return static_cast<const ListOfAttributesIterator&>(iterator);
}

ListOfAttributesIterator& ListOfAttributes::GetListOfAttributesIterator(ListValueIterator& iterator) const
{
    // Casting const away is sound here because the caller passed a non-const iterator.
    return const_cast<ListOfAttributesIterator&>(
        GetListOfAttributesIterator(static_cast<const ListValueIterator&>(iterator)));
}

// Gives null when the iterator is at the end. The pointer is borrowed: the map keeps its share of
// the ownership.
const Attribute* ListOfAttributes::GetAttribute(const ListValueIterator& iterator) const
{
    const ListOfAttributesIterator& it = GetListOfAttributesIterator(iterator);
    return it.m_position != m_members.end() ? it.m_position->second.get() : nullptr;
}

Attribute* ListOfAttributes::GetAttribute(const ListValueIterator& iterator)
{
    // The cast to const selects the const overload; without it this method would call itself
    // without end.
    return const_cast<Attribute*>(static_cast<const ListOfAttributes*>(this)->GetAttribute(iterator));
}

const Attribute* ListOfAttributes::GetAttribute(const AttributeId& id) const
{
    auto it = m_members.find(id);
    return it != m_members.end() ? it->second.get() : nullptr;
}

Attribute* ListOfAttributes::GetAttribute(const AttributeId& id)
{
    return const_cast<Attribute*>(static_cast<const ListOfAttributes*>(this)->GetAttribute(id));
}

// Positions follow the map's iteration order, not the order of insertion, and may shift when
// members are added. With 3 members, 0 to 2 are valid and 3 gives null.
const Attribute* ListOfAttributes::TryGetAttributeByIndex(std::uint32_t position) const
{
    if (position >= m_members.size()) {
        return nullptr;
    }
    // Steps through the map from its start, so the cost grows with the position; an iterator suits
    // a full walk better.
    return std::next(m_members.begin(), position)->second.get();
}

Attribute* ListOfAttributes::TryGetAttributeByIndex(std::uint32_t position)
{
    return const_cast<Attribute*>(static_cast<const ListOfAttributes*>(this)->TryGetAttributeByIndex(position));
}

const Attribute& ListOfAttributes::GetAttributeByIndex(std::uint32_t position) const
{
    const Attribute* member = TryGetAttributeByIndex(position);
    if (member == nullptr) {
        ThrowTavikException<ExceptionIndexOutOfBounds>(kListOfAttributesSource, __LINE__,
                                                       "ListOfAttributes::GetAttributeByIndex");
    }
    return *member;
}

Attribute& ListOfAttributes::GetAttributeByIndex(std::uint32_t position)
{
    return const_cast<Attribute&>(static_cast<const ListOfAttributes*>(this)->GetAttributeByIndex(position));
}

// The single way into the map. Both checks come before the insertion, so a refused member leaves
// the map as it was, and the reference returned is to the stored object itself.
Attribute& ListOfAttributes::InsertMember(TvkSharedPtr<Attribute> member)
{
    ChangeBracket bracket(*this);
    const AttributeId& id = member->GetAttributeId();
    if (id.GetAttributeIdType() == AttributeId::ATTRID_ITEMID) {
        ThrowTavikException<ExceptionInappropriateAttributeId>(kListOfAttributesSource, __LINE__,
                                                               "ListOfAttributes::AddAttribute");
    }
    if (m_members.find(id) != m_members.end()) {
        ThrowTavikException<ExceptionDuplicateAttributeId>(kListOfAttributesSource, __LINE__,
                                                           "ListOfAttributes::AddAttribute");
    }
    // Taken now because the shared pointer is moved from in the next statement.
    Attribute& stored = *member;
    // std::move is only a cast here; the pointer is emptied inside emplace, after the id has been
    // fetched, so the order in which the arguments are evaluated does not matter.
    m_members.emplace(member->GetAttributeIdAsSharedPtr(), std::move(member));
    stored.ProcessParentTransactorChange(GetTransactor());
    return stored;
}

// The list stores a copy; later changes must go through the returned reference to reach it.
Attribute& ListOfAttributes::AddAttribute(const Attribute& member)
{
    return InsertMember(TvkSharedPtr<Attribute>(new Attribute(member)));
}

Attribute& ListOfAttributes::AddAttribute(std::unique_ptr<Attribute>& member)
{
    if (!member) {
        ThrowTavikException<ExceptionInvalidAttributeOperationParamter>(kListOfAttributesSource, __LINE__,
                                                                        "ListOfAttributes::AddAttribute");
    }
    // Ownership leaves the caller before the checks in InsertMember. If one of them throws, the
    // caller's pointer is already null and the attribute is destroyed.
    return InsertMember(TvkSharedPtr<Attribute>(member.release()));
}

void ListOfAttributes::DeleteAttribute(const Attribute* member)
{
    if (member == nullptr) {
        return;
    }
    auto it = m_members.find(member->GetAttributeId());
    // The address must match too: another Attribute with an equal id is not removed. A pointer
    // that is not a member is ignored without opening a bracket.
    if (it == m_members.end() || it->second.get() != member) {
        return;
    }
    ChangeBracket bracket(*this);
    m_members.erase(it);
}

void ListOfAttributes::DeleteAllAttributes()
{
    ChangeBracket bracket(*this);
    ListOfAttributesDetail::Members released = MakeEmptyMembers();
    // The list is already empty when the old members are released. That happens at the end of the
    // scope, before the bracket closes, as locals are destroyed in reverse order.
    released.swap(m_members);
}

std::unique_ptr<ListValueIterator> ListOfAttributes::GetIterator() const
{
    // For an empty list the iterator starts at the end, so IsValid is false at once.
    return std::make_unique<ListOfAttributesIterator>(*this, m_members.cbegin());
}

void ListOfAttributes::Increment(ListValueIterator& iterator) const
{
    ListOfAttributesIterator& it = GetListOfAttributesIterator(iterator);
    // Stepping past the end would be undefined, so an iterator already there stays put.
    if (it.m_position != m_members.end()) {
        ++it.m_position;
    }
}

bool ListOfAttributes::IsValid(const ListValueIterator& iterator) const
{
    return GetListOfAttributesIterator(iterator).m_position != m_members.end();
}

void ListOfAttributes::DeleteAttributeAtIterator(ListValueIterator& iterator)
{
    ListOfAttributesIterator& it = GetListOfAttributesIterator(iterator);
    if (it.m_position == m_members.end()) {
        return;
    }
    ChangeBracket bracket(*this);
    // The iterator moves on to the member after the erased one. A loop that deletes must therefore
    // not call Increment as well, or it would skip a member.
    it.m_position = m_members.erase(it.m_position);
}

// Looks in one direction only: each member of this list is checked against the other list, so
// members found only in the other go unnoticed. With {A} here and {A, B} there, this pass compares
// A alone, and the reverse pass finds B.
bool ListOfAttributes::CompareMembers(const ListOfAttributes& other,
                                      const std::vector<TvkSharedPtr<AttributeId>>& excludedIds, bool topLevelOnly,
                                      const ListOfAttributes* alreadyCompared) const
{
    static const std::vector<TvkSharedPtr<AttributeId>> kNoIds;
    for (const auto& [id, member] : m_members) {
        if (IsExcluded(excludedIds, *id) ||
            (alreadyCompared != nullptr && alreadyCompared->m_members.find(*id) != alreadyCompared->m_members.end())) {
            continue;
        }
        const Attribute* counterpart = other.GetAttribute(*id);
        const AttributeValue* mine = member->GetAttributeValue();
        const AttributeValue* theirs = counterpart != nullptr ? counterpart->GetAttributeValue() : nullptr;
        bool equal;
        if (IsSpecifiedValue(mine) && IsSpecifiedValue(theirs)) {
            // Kinds are compared before contents, so the calls below get two values of the same
            // kind.
            if (mine->GetAttributeValueType() != theirs->GetAttributeValueType()) {
                equal = false;
            } else if (mine->IsList()) {
                // With topLevelOnly the exclusions end at this level: an excluded id found inside
                // a nested list is compared like any other.
                equal = mine->GetListValue().IsEqualExcludingAttributeIds(
                    theirs->GetListValue(), topLevelOnly ? kNoIds : excludedIds, topLevelOnly);
            } else {
                equal = mine->IsEqual(*theirs);
            }
        } else {
            // A missing member counts as unspecified.
            equal = !IsSpecifiedValue(mine) && !IsSpecifiedValue(theirs);
        }
        if (!equal) {
            return false;
        }
    }
    return true;
}

bool ListOfAttributes::IsEqualExcludingAttributeIds(const ListValue& other,
                                                    const std::vector<TvkSharedPtr<AttributeId>>& excludedIds,
                                                    bool topLevelOnly) const
{
    if (other.GetAttributeValueType() != AVTE_LISTOFATTRIBUTES) {
        return false;
    }
    const auto& list = static_cast<const ListOfAttributes&>(other);
    if (IsSpecified() != list.IsSpecified()) {
        return false;
    }
    // Two unspecified lists are equal whatever members they hold.
    if (!IsSpecified()) {
        return true;
    }
    // The second pass looks only at the other's members this list lacks.
    return CompareMembers(list, excludedIds, topLevelOnly, nullptr) &&
           list.CompareMembers(*this, excludedIds, topLevelOnly, this);
}

// True means an existing member got the new value. False covers both a null value, which changes
// nothing, and an id that was missing and has now been added, so false alone is not a sign of
// failure.
bool ListOfAttributes::SetAttributeValue(const AttributeId& id, std::unique_ptr<AttributeValue> value)
{
    if (!value) {
        return false;
    }
    ChangeBracket bracket(*this);
    Attribute* member = GetAttribute(id);
    if (member == nullptr) {
        std::unique_ptr<Attribute> added(new Attribute(id, std::move(value)));
        // Goes through InsertMember, so an item id throws here.
        AddAttribute(added);
        return false;
    }
    member->SetValue(std::move(value));
    return true;
}

void ListOfAttributes::CopyMembers(const ListOfAttributes& other)
{
    if (&other == this) {
        return;
    }
    // Everything is read from the other list before this one changes, since
    // the other may live inside one of this list's members.
    const bool specified = other.IsSpecified();
    std::vector<TvkSharedPtr<Attribute>> copies;
    copies.reserve(other.m_members.size());
    for (const auto& entry : other.m_members) {
        copies.emplace_back(new Attribute(*entry.second));
    }
    // Encloses the brackets that DeleteAllAttributes and InsertMember open for themselves, so the
    // whole replacement lies within one outer bracket.
    ChangeBracket bracket(*this);
    DeleteAllAttributes();
    for (TvkSharedPtr<Attribute>& copy : copies) {
        InsertMember(std::move(copy));
    }
    // Clearing the flag needs no permission; setting it does. On refusal the members are still
    // copied and the flag stays as it stands.
    if (!specified || OkToSetToSpecified()) {
        SetIsSpecified(specified);
    }
}

void* ListOfAttributes::operator new(std::size_t size)
{
    return CoreDllPerThreadStorage::AllocateFromPool(COREDLL_POOL_LISTOFATTRIBUTES, size);
}

// Takes the same pool id as operator new; the two must stay in step.
void ListOfAttributes::operator delete(void* block, std::size_t size)
{
    CoreDllPerThreadStorage::ReturnToPool(COREDLL_POOL_LISTOFATTRIBUTES, block, size);
}
