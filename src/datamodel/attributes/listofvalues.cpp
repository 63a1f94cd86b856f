/*
 * Keeps values of one kind as a sequence of Attributes, each under an item id that carries a
 * number. Single additions end in InsertItem, which fixes the kind on the first item and numbers
 * each new one by its position; the batch form does the same in its own loop. Single removals end
 * in EraseItemWithRenumbering, which closes the gap in the numbers. Changes to the items run
 * inside a ChangeBracket, and new items are handed the list's transactor. Item objects are held by
 * shared pointer, so a shallow clone works on the same Attributes, ids included. Comparison
 * ignores the order of scalar items but not that of nested lists.
 */
#include "datamodel/attributes/listofvalues.h"

#include <algorithm>
#include <set>

#include "datamodel/attributes/attribute.h"
#include "datamodel/attributes/optionvalue.h"
#include "datamodel/attributes/resolutionvalue.h"
#include "datamodel/datamodeldll/coredllperthreadstorage.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/throwexception.h"

namespace {

const char* const kListOfValuesSource = "datamodel/attributes/listofvalues";

// Picks the way two lists are compared: items that are lists themselves are compared pairwise in
// place, since LessThan gives them no order to sort by.
bool IsListKind(AttributeValue::AttributeValueEnum kind)
{
    return kind == AttributeValue::AVTE_LISTOFVALUES || kind == AttributeValue::AVTE_LISTOFATTRIBUTES;
}

// The order in which scalar items are matched up regardless of their
// positions: LessThan, then unspecified before specified, then what LessThan
// leaves out of a resolution (its units). Values equivalent under it are
// equal, so the matching does not depend on the order the items came in.
bool OrderFreeLess(const AttributeValue* a, const AttributeValue* b)
{
    // A null value sorts before everything else, and two nulls are equivalent, as std::sort needs
    // a strict ordering.
    if (a == nullptr || b == nullptr) {
        return a == nullptr && b != nullptr;
    }
    if (a->LessThan(*b)) {
        return true;
    }
    if (b->LessThan(*a)) {
        return false;
    }
    if (a->IsSpecified() != b->IsSpecified()) {
        return !a->IsSpecified();
    }
    if (a->GetAttributeValueType() == AttributeValue::AVTE_RESOLUTION &&
        b->GetAttributeValueType() == AttributeValue::AVTE_RESOLUTION) {
        return static_cast<const ResolutionValue*>(a)->GetUnits() < static_cast<const ResolutionValue*>(b)->GetUnits();
    }
    return false;
}

// A value looked up by LessThan alone, whatever its specified flag.
struct ByLessThanOnly {
    // Wrapping the pointer in a type of its own selects the BatchLess overloads that skip the
    // tie-break on the specified flag.
    const AttributeValue* value;
};

// The order of the large-batch form of AddValuesIfNotPresent: LessThan, ties
// broken on the specified flag. Also compares with a ByLessThanOnly probe,
// which finds every element equivalent under LessThan.
struct BatchLess {
    using is_transparent = void;

    // Both pointers are dereferenced unchecked, so a null must never enter the set or be looked up
    // in it.
    bool operator()(const std::unique_ptr<AttributeValue>& a, const std::unique_ptr<AttributeValue>& b) const
    {
        if (a->LessThan(*b)) {
            return true;
        }
        if (b->LessThan(*a)) {
            return false;
        }
        // An unspecified and a specified value that LessThan cannot tell apart are thus two
        // elements, standing next to each other with the unspecified one first.
        return !a->IsSpecified() && b->IsSpecified();
    }
    // The probe uses a coarser order than the set itself. That works because the flag only orders
    // elements within a group LessThan holds equivalent, so each such group stays in one unbroken
    // run.
    bool operator()(const std::unique_ptr<AttributeValue>& a, const ByLessThanOnly& b) const
    {
        return a->LessThan(*b.value);
    }
    bool operator()(const ByLessThanOnly& a, const std::unique_ptr<AttributeValue>& b) const
    {
        return a.value->LessThan(*b);
    }
};

}  // namespace

ListOfValues::ListOfValues() : ListValue(AVTE_LISTOFVALUES, true) {}

// The kind is copied ahead of the items because InsertItem checks every copy against it. An empty
// list hands on its kind too.
ListOfValues::ListOfValues(const ListOfValues& other) : ListValue(other), m_avteItemSyntax(other.m_avteItemSyntax)
{
    CopyItems(other);
}

ListOfValues::~ListOfValues() = default;

std::unique_ptr<AttributeValue> ListOfValues::Clone() const
{
    return std::unique_ptr<AttributeValue>(new ListOfValues(*this));
}

// Copies the vector of shared pointers, not the Attributes. A value, item number or transactor
// changed through one list therefore shows in the other, while adding to or erasing from one
// vector leaves the other's length alone.
std::unique_ptr<AttributeValue> ListOfValues::ShallowClone() const
{
    std::unique_ptr<ListOfValues> copy(new ListOfValues());
    copy->StoreIsSpecified(IsSpecified());
    copy->m_avteItemSyntax = m_avteItemSyntax;
    copy->m_items = m_items;
    return copy;
}

// The shared comparison with no ids excluded; the kind check must come first because of the
// downcast.
bool ListOfValues::IsEqual(const AttributeValue& other) const
{
    if (other.GetAttributeValueType() != AVTE_LISTOFVALUES) {
        return false;
    }
    return IsEqualExcludingAttributeIds(static_cast<const ListOfValues&>(other), {}, true);
}

// Returns false, with nothing changed, for a value of another kind. Assigning a list to itself
// succeeds without touching the items.
bool ListOfValues::Assign(const AttributeValue& other)
{
    if (other.GetAttributeValueType() != AVTE_LISTOFVALUES) {
        return false;
    }
    if (&other == this) {
        return true;
    }
    const auto& list = static_cast<const ListOfValues&>(other);
    ChangeBracket bracket(*this);
    SetIsSpecified(list.IsSpecified());
    // Must come before CopyItems: emptying the list does not reset its kind, so a list that held
    // options would otherwise refuse the copies of resolution items.
    m_avteItemSyntax = list.m_avteItemSyntax;
    CopyItems(list);
    for (const TvkSharedPtr<Attribute>& item : m_items) {
        item->ProcessParentTransactorChange(GetTransactor());
    }
    return true;
}

// Two lists of values are unordered: the answer is false both ways round, even when IsEqual is
// false as well. Against other kinds only the kind decides.
bool ListOfValues::LessThan(const AttributeValue& other) const
{
    if (other.GetAttributeValueType() == AVTE_LISTOFVALUES) {
        return false;
    }
    return KindLessThan(other);
}

CXString ListOfValues::GetDumpDisplayString(bool detailed) const
{
    return TavikUtilities::formatString(
        "%s: ListOfValues contains %ld elements of type %s. More info available from Dump() method.",
        AttributeValue::GetDumpDisplayString(detailed), static_cast<std::int32_t>(m_items.size()),
        GetDebugDisplayString(m_avteItemSyntax));
}

void ListOfValues::ProcessTransactorChange(Transactor* transactor)
{
    AttributeValue::ProcessTransactorChange(transactor);
    for (const TvkSharedPtr<Attribute>& item : m_items) {
        item->ProcessParentTransactorChange(transactor);
    }
}

// A count of one means that this list is the item's only holder. An item with another holder, such
// as a shallow clone, outlives this list and so must let go of its transactor. The loop takes the
// pointers by reference; a copy would raise the count and make every item look shared.
void ListOfValues::DetachSurvivingMembers()
{
    for (const TvkSharedPtr<Attribute>& item : m_items) {
        if (item.use_count() != 1) {
            item->ProcessParentTransactorChange(nullptr);
        }
    }
}

// The kind tag stands in for a dynamic_cast. An iterator made for a ListOfAttributes carries
// AVTE_LISTOFATTRIBUTES and throws here instead of being read as a position.
const ListOfValuesIterator& ListOfValues::GetListOfValuesIterator(const ListValueIterator& iterator)
{
    if (iterator.GetListKind() != AVTE_LISTOFVALUES) {
        ThrowTavikException<ExceptionAttributeValueTypeMismatch>(kListOfValuesSource, __LINE__,
                                                                 "ListOfValues::GetListOfValuesIterator");
    }
    return static_cast<const ListOfValuesIterator&>(iterator);
}

ListOfValuesIterator& ListOfValues::GetListOfValuesIterator(ListValueIterator& iterator)
{
    return const_cast<ListOfValuesIterator&>(GetListOfValuesIterator(static_cast<const ListValueIterator&>(iterator)));
}

// An iterator past the end gives null rather than an exception.
const Attribute* ListOfValues::GetAttribute(const ListValueIterator& iterator) const
{
    return TryGetAttributeByIndex(GetListOfValuesIterator(iterator).GetPosition());
}

Attribute* ListOfValues::GetAttribute(const ListValueIterator& iterator)
{
    return TryGetAttributeByIndex(GetListOfValuesIterator(iterator).GetPosition());
}

// Searches by id from the front, and gives the first match or null. The position plays no part, as
// an id's number can differ from it after RenumberItemIds.
const Attribute* ListOfValues::GetAttribute(const AttributeId& id) const
{
    for (const TvkSharedPtr<Attribute>& item : m_items) {
        if (item->GetAttributeId().IsEqual(id)) {
            return item.get();
        }
    }
    return nullptr;
}

Attribute* ListOfValues::GetAttribute(const AttributeId& id)
{
    return const_cast<Attribute*>(static_cast<const ListOfValues*>(this)->GetAttribute(id));
}

const Attribute* ListOfValues::TryGetAttributeByIndex(std::uint32_t position) const
{
    return position < m_items.size() ? m_items[position].get() : nullptr;
}

Attribute* ListOfValues::TryGetAttributeByIndex(std::uint32_t position)
{
    return position < m_items.size() ? m_items[position].get() : nullptr;
}

// The throwing counterpart of TryGetAttributeByIndex, for callers that take a missing item as an
// error.
const Attribute& ListOfValues::GetAttributeByIndex(std::uint32_t position) const
{
    if (position >= m_items.size()) {
        ThrowTavikException<ExceptionIndexOutOfBounds>(kListOfValuesSource, __LINE__,
                                                       "ListOfValues::GetAttributeByIndex");
    }
    return *m_items[position];
}

Attribute& ListOfValues::GetAttributeByIndex(std::uint32_t position)
{
    return const_cast<Attribute&>(static_cast<const ListOfValues*>(this)->GetAttributeByIndex(position));
}

// The item must already carry an ATTRID_ITEMID id, because the downcast below is unchecked; the
// callers test it or build the id themselves. The method name only labels the exception.
Attribute& ListOfValues::InsertItem(TvkSharedPtr<Attribute> item, const char* method)
{
    ChangeBracket bracket(*this);
    const AttributeValue* value = item->GetAttributeValue();
    // The first item with a value decides the kind for the whole list. An item without a value
    // leaves it undecided and is refused below.
    if (value != nullptr && m_avteItemSyntax == AVTE_UNSPECIFIED) {
        m_avteItemSyntax = value->GetAttributeValueType();
    }
    // An item without a value has no kind, so it cannot match the items'.
    if (value == nullptr || value->GetAttributeValueType() != m_avteItemSyntax) {
        ThrowTavikException<ExceptionAttributeValueTypeMismatch>(kListOfValuesSource, __LINE__, method);
    }
    // Overwrites whatever number the id came with. Taken before the push, the size is the new
    // item's position: with three items present, the new one becomes number 3.
    static_cast<ListOfValuesItemId&>(*item->GetAttributeIdAsSharedPtr())
        .SetItemIndex(static_cast<std::uint32_t>(m_items.size()));
    // Pushed as a copy of the pointer since the item is still used below. The returned reference
    // survives later growth of the vector, which moves pointers and not Attributes.
    m_items.push_back(item);
    item->ProcessParentTransactorChangeOnNewTransaction(GetTransactor());
    return *item;
}

Attribute& ListOfValues::AddAttribute(const Attribute& item)
{
    if (item.GetAttributeId().GetAttributeIdType() != AttributeId::ATTRID_ITEMID) {
        ThrowTavikException<ExceptionInappropriateAttributeId>(kListOfValuesSource, __LINE__,
                                                               "ListOfValues::AddAttribute");
    }
    const AttributeValue* value = item.GetAttributeValue();
    // A null value cannot be dereferenced, so it goes to the other constructor; InsertItem then
    // rejects the copy.
    TvkSharedPtr<Attribute> copy(value != nullptr ? new Attribute(item.GetAttributeId(), *value)
                                                  : new Attribute(item.GetAttributeId(), nullptr));
    return InsertItem(std::move(copy), "ListOfValues::AddAttribute");
}

Attribute& ListOfValues::AddAttribute(std::unique_ptr<Attribute>& item)
{
    if (!item) {
        ThrowTavikException<ExceptionInvalidAttributeOperationParamter>(kListOfValuesSource, __LINE__,
                                                                        "ListOfValues::AddAttribute");
    }
    // From here on the caller's pointer is empty, whatever follows. An item refused for its id or
    // its kind is destroyed as the exception leaves.
    TvkSharedPtr<Attribute> taken(item.release());
    if (taken->GetAttributeId().GetAttributeIdType() != AttributeId::ATTRID_ITEMID) {
        ThrowTavikException<ExceptionInappropriateAttributeId>(kListOfValuesSource, __LINE__,
                                                               "ListOfValues::AddAttribute");
    }
    return InsertItem(std::move(taken), "ListOfValues::AddAttribute");
}

// The position must be in range; the callers check it. Numbering resumes with the erased item's
// own number, not its position, so a list numbered from an offset keeps it: with 5, 6, 7 and
// position 1 erased, number is 6 and the last item goes from 7 to 6.
void ListOfValues::EraseItemWithRenumbering(std::size_t position)
{
    ChangeBracket bracket(*this);
    // This refers into the item about to be released, so its number is read out first.
    const AttributeId& id = m_items[position]->GetAttributeId();
    const std::uint32_t number = id.GetAttributeIdType() == AttributeId::ATTRID_ITEMID
                                     ? static_cast<const ListOfValuesItemId&>(id).GetItemIndex()
                                     : 0;
    // Holds the item through the erase, so that it is released only when the vector has closed up
    // again.
    TvkSharedPtr<Attribute> erased = std::move(m_items[position]);
    m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(position));
    erased.reset();
    // The size is taken after the erase. When the last item went, position equals it and nothing
    // is renumbered.
    RenumberItemIdsCollecting(number, static_cast<std::uint32_t>(position), static_cast<std::uint32_t>(m_items.size()),
                              nullptr);
}

// Goes by the address of the object, not by id or value. Null, or an item this list does not hold,
// changes nothing.
void ListOfValues::DeleteAttribute(const Attribute* item)
{
    if (item == nullptr) {
        return;
    }
    for (std::size_t position = 0; position < m_items.size(); ++position) {
        if (m_items[position].get() == item) {
            EraseItemWithRenumbering(position);
            return;
        }
    }
}

// The kind and the specified flag stay as they are, so an emptied list still accepts only its
// former kind.
void ListOfValues::DeleteAllAttributes()
{
    ChangeBracket bracket(*this);
    // Declared after the bracket and so destroyed before it: the items go while the bracket is
    // still open and m_items is already empty.
    std::vector<TvkSharedPtr<Attribute>> released;
    released.swap(m_items);
}

std::unique_ptr<ListValueIterator> ListOfValues::GetIterator() const
{
    return std::make_unique<ListOfValuesIterator>(0u);
}

void ListOfValues::Increment(ListValueIterator& iterator) const
{
    ListOfValuesIterator& it = GetListOfValuesIterator(iterator);
    // Stops at the size, one past the last item, so repeated calls cannot run further or wrap
    // round.
    if (it.GetPosition() < m_items.size()) {
        it.SetPosition(it.GetPosition() + 1);
    }
}

bool ListOfValues::IsValid(const ListValueIterator& iterator) const
{
    return GetListOfValuesIterator(iterator).GetPosition() < m_items.size();
}

// The iterator keeps its position, where the next item now stands: deleting B from A, B, C at
// position 1 leaves it on C. A loop that also calls Increment after a deletion would skip an item.
// Past the end nothing is deleted.
void ListOfValues::DeleteAttributeAtIterator(ListValueIterator& iterator)
{
    const std::uint32_t position = GetListOfValuesIterator(iterator).GetPosition();
    if (position < m_items.size()) {
        EraseItemWithRenumbering(position);
    }
}

bool ListOfValues::IsEqualExcludingAttributeIds(const ListValue& other,
                                                const std::vector<TvkSharedPtr<AttributeId>>& excludedIds,
                                                bool topLevelOnly) const
{
    if (other.GetAttributeValueType() != AVTE_LISTOFVALUES) {
        return false;
    }
    const auto& list = static_cast<const ListOfValues&>(other);
    if (IsSpecified() != list.IsSpecified()) {
        return false;
    }
    // Two unspecified lists are equal whatever items or kinds they hold.
    if (!IsSpecified()) {
        return true;
    }
    // Equal sizes are what lets the loops below index both lists with one counter.
    if (m_items.size() != list.m_items.size() || m_avteItemSyntax != list.m_avteItemSyntax) {
        return false;
    }
    if (m_items.empty()) {
        return true;
    }
    // Nested lists are matched in order, position by position. The excluded ids matter only here,
    // where they are handed on to the inner lists; scalar items are compared without them.
    if (IsListKind(m_avteItemSyntax)) {
        for (std::size_t i = 0; i < m_items.size(); ++i) {
            const AttributeValue* mine = m_items[i]->GetAttributeValue();
            const AttributeValue* theirs = list.m_items[i]->GetAttributeValue();
            if (mine == nullptr || theirs == nullptr) {
                if (mine != theirs) {
                    return false;
                }
                continue;
            }
            if (!mine->GetListValue().IsEqualExcludingAttributeIds(theirs->GetListValue(), excludedIds, topLevelOnly)) {
                return false;
            }
        }
        return true;
    }
    // Scalar items: both sides sorted, then matched position by position.
    std::vector<const AttributeValue*> mine;
    std::vector<const AttributeValue*> theirs;
    mine.reserve(m_items.size());
    theirs.reserve(m_items.size());
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        mine.push_back(m_items[i]->GetAttributeValue());
        theirs.push_back(list.m_items[i]->GetAttributeValue());
    }
    // Only the pointers are sorted, so neither list changes. Repeats still count: b, a equals a,
    // b, but a, a, b does not equal a, b, b, since the second places differ.
    std::sort(mine.begin(), mine.end(), OrderFreeLess);
    std::sort(theirs.begin(), theirs.end(), OrderFreeLess);
    for (std::size_t i = 0; i < mine.size(); ++i) {
        if (mine[i] == nullptr || theirs[i] == nullptr) {
            if (mine[i] != theirs[i]) {
                return false;
            }
        } else if (!mine[i]->IsEqual(*theirs[i])) {
            return false;
        }
    }
    return true;
}

AttributeValue* ListOfValues::GetAttributeValueByIndex(std::uint32_t position)
{
    return const_cast<AttributeValue*>(static_cast<const ListOfValues*>(this)->GetAttributeValueByIndex(position));
}

const AttributeValue* ListOfValues::GetAttributeValueByIndex(std::uint32_t position) const
{
    if (position >= m_items.size()) {
        ThrowTavikException<ExceptionIndexOutOfBounds>(kListOfValuesSource, __LINE__,
                                                       "ListOfValues::GetAttributeValueByIndex");
    }
    return m_items[position]->GetAttributeValue();
}

Attribute& ListOfValues::AddAttributeValue(std::unique_ptr<AttributeValue>& value)
{
    if (!value) {
        ThrowTavikException<ExceptionInvalidAttributeOperationParamter>(kListOfValuesSource, __LINE__,
                                                                        "ListOfValues::AddAttributeValue");
    }
    // A value of the wrong kind stays with the caller.
    if (m_avteItemSyntax != AVTE_UNSPECIFIED && value->GetAttributeValueType() != m_avteItemSyntax) {
        ThrowTavikException<ExceptionAttributeValueTypeMismatch>(kListOfValuesSource, __LINE__,
                                                                 "ListOfValues::AddAttribute");
    }
    // The 0 is a placeholder that InsertItem replaces by the position. The kind was checked above
    // because, once moved into the item, the value could no longer stay with the caller.
    TvkSharedPtr<Attribute> item(
        new Attribute(std::unique_ptr<AttributeId>(new ListOfValuesItemId(0u)), std::move(value)));
    return InsertItem(std::move(item), "ListOfValues::AddAttribute");
}

// Works on a clone, so the caller keeps its value.
Attribute& ListOfValues::AppendItem(const AttributeValue& value)
{
    std::unique_ptr<AttributeValue> copy = value.Clone();
    return AddAttributeValue(copy);
}

// Null entries are skipped and one bracket spans the batch. A wrong kind throws midway: for two
// options followed by a resolution in an empty list, both options have been added and the
// resolution is still in the caller's vector.
void ListOfValues::AddUniquePtrAttributeValues(std::vector<std::unique_ptr<AttributeValue>>& values)
{
    if (values.empty()) {
        return;
    }
    ChangeBracket bracket(*this);
    for (std::unique_ptr<AttributeValue>& value : values) {
        if (!value) {
            continue;
        }
        if (m_avteItemSyntax == AVTE_UNSPECIFIED) {
            m_avteItemSyntax = value->GetAttributeValueType();
        }
        if (value->GetAttributeValueType() != m_avteItemSyntax) {
            ThrowTavikException<ExceptionAttributeValueTypeMismatch>(kListOfValuesSource, __LINE__,
                                                                     "ListOfValues::AddUniquePtrAttributeValues");
        }
        // Numbered by the size before the push, just as InsertItem does.
        TvkSharedPtr<Attribute> item(new Attribute(
            std::unique_ptr<AttributeId>(new ListOfValuesItemId(static_cast<std::uint32_t>(m_items.size()))),
            std::move(value)));
        m_items.push_back(item);
        item->ProcessParentTransactorChangeOnNewTransaction(GetTransactor());
    }
}

// Up to four values are each compared with the items by IsEqual. Five or more are first sorted
// into a set without duplicates, which avoids comparing every value with every item, but adds them
// in the set's order rather than the caller's. The short form leaves values already present in the
// vector; the long form leaves only nulls there.
bool ListOfValues::AddValuesIfNotPresent(std::vector<std::unique_ptr<AttributeValue>>& values)
{
    bool added = false;
    if (values.size() <= 4) {
        for (std::unique_ptr<AttributeValue>& value : values) {
            if (!value) {
                continue;
            }
            // Looks at the list as it now stands, including values added earlier in this loop, so
            // a duplicate within the batch is added only once.
            const bool present = std::any_of(m_items.begin(), m_items.end(), [&](const TvkSharedPtr<Attribute>& item) {
                const AttributeValue* itemValue = item->GetAttributeValue();
                return itemValue != nullptr && itemValue->IsEqual(*value);
            });
            if (!present) {
                AddAttributeValue(value);
                added = true;
            }
        }
        return added;
    }
    std::set<std::unique_ptr<AttributeValue>, BatchLess> batch;
    for (std::unique_ptr<AttributeValue>& value : values) {
        if (!value) {
            continue;
        }
        if (batch.find(value) == batch.end()) {
            batch.insert(std::move(value));
        } else {
            value.reset();
        }
    }
    for (const TvkSharedPtr<Attribute>& item : m_items) {
        if (const AttributeValue* itemValue = item->GetAttributeValue()) {
            // Up to two elements can match, one unspecified and one specified. Both are dropped,
            // whichever flag the item in the list has.
            auto [first, last] = batch.equal_range(ByLessThanOnly{itemValue});
            batch.erase(first, last);
        }
    }
    while (!batch.empty()) {
        // Set elements are const, so a value can be moved out only through an extracted node. Each
        // extraction shrinks the set, which ends the loop.
        auto node = batch.extract(batch.begin());
        AddAttributeValue(node.value());
        added = true;
    }
    return added;
}

void ListOfValues::DeleteAttributeByIndex(std::uint32_t position)
{
    if (position >= m_items.size()) {
        ThrowTavikException<ExceptionIndexOutOfBounds>(kListOfValuesSource, __LINE__,
                                                       "ListOfValues::DeleteAttributeByIndex");
    }
    EraseItemWithRenumbering(position);
}

// Unlike DeleteAttributeByIndex, an index out of range is ignored without an exception.
void ListOfValues::SwapItems(std::uint32_t first, std::uint32_t second)
{
    if (first >= m_items.size() || second >= m_items.size()) {
        return;
    }
    ChangeBracket bracket(*this);
    // Each item gets the number of the place it is about to take: for 0 and 2, the item at 0
    // becomes number 2 and then moves there. Numbers come from the positions, not from the old
    // ids.
    m_items[first]->SetAttributeId(std::unique_ptr<AttributeId>(new ListOfValuesItemId(second)));
    m_items[second]->SetAttributeId(std::unique_ptr<AttributeId>(new ListOfValuesItemId(first)));
    std::swap(m_items[first], m_items[second]);
}

// Changes are appended; entries already in the vector stay.
bool ListOfValues::RenumberItemIds(std::uint32_t start, std::uint32_t from, std::uint32_t to,
                                   std::vector<ItemIdChange>& changes)
{
    return RenumberItemIdsCollecting(start, from, to, &changes);
}

// Numbers the items at positions from up to, but not including, to, counting up from start. With
// start 10, from 1 and to 3, positions 1 and 2 get 10 and 11. A to beyond the end is cut to the
// size, and an empty range returns false. The result tells whether any number really changed.
bool ListOfValues::RenumberItemIdsCollecting(std::uint32_t start, std::uint32_t from, std::uint32_t to,
                                             std::vector<ItemIdChange>* changes)
{
    ChangeBracket bracket(*this);
    bool changed = false;
    const std::size_t end = std::min<std::size_t>(to, m_items.size());
    std::uint32_t number = start;
    // The number advances with the position, even past an item whose id is of another type and is
    // left alone.
    for (std::size_t position = from; position < end; ++position, ++number) {
        Attribute& item = *m_items[position];
        TvkSharedPtr<AttributeId> id = item.GetAttributeIdAsSharedPtr();
        if (id->GetAttributeIdType() == AttributeId::ATTRID_ITEMID) {
            auto& itemId = static_cast<ListOfValuesItemId&>(*id);
            if (itemId.GetItemIndex() != number) {
                // The id object is renumbered in place, so its old number has to be saved before
                // it is overwritten.
                const ListOfValuesItemId oldId(itemId.GetItemIndex());
                itemId.SetItemIndex(number);
                if (changes != nullptr) {
                    changes->emplace_back(oldId, itemId);
                }
                changed = true;
            }
        }
        // Reaches every item in the range, including those whose number was already right.
        item.ProcessParentTransactorChange(GetTransactor());
    }
    return changed;
}

void ListOfValues::MoveItemValuesToSet(SetOfSharedFeatureIds& set)
{
    // The kind is tested before the downcast to OptionValue; the order of the conditions matters.
    const auto holdsFeature = [](const AttributeValue* value) {
        return value != nullptr && value->GetAttributeValueType() == AVTE_OPTION &&
               static_cast<const OptionValue*>(value)->GetValue().GetAttributeIdType() == AttributeId::ATTRID_FEATURE;
    };
    // The first item decides for the whole list. If it holds no feature, both the list and the set
    // stay as they are.
    if (m_items.empty() || !holdsFeature(m_items.front()->GetAttributeValue())) {
        return;
    }
    ChangeBracket bracket(*this);
    for (const TvkSharedPtr<Attribute>& item : m_items) {
        // An item holding anything but a feature has nothing to give.
        const AttributeValue* value = item->GetAttributeValue();
        if (holdsFeature(value)) {
            set.insert(static_cast<const OptionValue*>(value)->GetFeatureIdValueAsSharedPtr(SHARED_PTR_STATIC_CAST));
        }
    }
    // Empties the list completely, including items that gave nothing to the set.
    DeleteAllAttributes();
}

// Replaces the items by deep copies, but not the kind: callers set that first, or InsertItem
// refuses the copies.
void ListOfValues::CopyItems(const ListOfValues& other)
{
    if (&other == this) {
        return;
    }
    // Everything is read from the other list before this one changes, since
    // the other may live inside one of this list's items.
    const bool specified = other.IsSpecified();
    std::vector<TvkSharedPtr<Attribute>> copies;
    copies.reserve(other.m_items.size());
    for (const TvkSharedPtr<Attribute>& item : other.m_items) {
        copies.emplace_back(new Attribute(*item));
    }
    ChangeBracket bracket(*this);
    // The other list must not be touched after this call, which may have destroyed it along with
    // the item it lived in. Only the copies and the saved flag are used from here on.
    DeleteAllAttributes();
    for (TvkSharedPtr<Attribute>& copy : copies) {
        // Tested before InsertItem, whose downcast of the id relies on it.
        if (copy->GetAttributeId().GetAttributeIdType() != AttributeId::ATTRID_ITEMID) {
            ThrowTavikException<ExceptionInappropriateAttributeId>(kListOfValuesSource, __LINE__,
                                                                   "ListOfValues::AddAttribute");
        }
        InsertItem(std::move(copy), "ListOfValues::AddAttribute");
    }
    // Clearing the flag needs no permission, but setting it does: if OkToSetToSpecified says no,
    // the flag keeps its present state.
    if (!specified || OkToSetToSpecified()) {
        SetIsSpecified(specified);
    }
}

void* ListOfValues::operator new(std::size_t size)
{
    return CoreDllPerThreadStorage::AllocateFromPool(COREDLL_POOL_LISTOFVALUES, size);
}

// Must name the same pool as operator new. The destructor is virtual, so the size is that of the
// real object even when it is deleted through an AttributeValue pointer.
void ListOfValues::operator delete(void* block, std::size_t size)
{
    CoreDllPerThreadStorage::ReturnToPool(COREDLL_POOL_LISTOFVALUES, block, size);
}
