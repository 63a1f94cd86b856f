/*
 * Addresses a setting either directly in a list or one level down, inside a list attribute named
 * by the nested part. The id owns clones of its ids and keeps a raw leaf pointer beside them,
 * which has to be set again whenever the owned ids are replaced. The lookup methods first walk
 * from a parent list to the nested list, creating it on request, and then find or add the
 * attribute in it. Along the way they report which ids were passed or created and whether an
 * unspecified list was met.
 */
#include "datamodel/attributes/nestedattributeid.h"

#include <utility>

#include "datamodel/attributes/attribute.h"
#include "datamodel/attributes/attributevaluefactory.h"
#include "datamodel/attributes/capabilityid.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/listofvaluesitemid.h"
#include "datamodel/attributes/listvalue.h"
#include "datamodel/attributes/settingid.h"
#include "toolbelt/throwexception.h"

namespace {

// A null record means the caller does not want the details, as in GetNestedListValue.
void StoreRecord(NestedListRecord* record, const TvkSharedPtr<AttributeId>& listAttributeId,
                 bool createdInSpecifiedParent)
{
    if (record != nullptr) {
        record->pListAttributeId = listAttributeId;
        record->bCreatedInSpecifiedParent = createdInSpecifiedParent;
    }
}

}  // namespace

NestedAttributeId::NestedAttributeId(const AttributeId& attributeId) : m_pAttributeId(attributeId.Clone())
{
    // Only a setting id serves as its own leaf; any other kind gets the constant "any" feature,
    // which this object points at but does not own.
    if (dynamic_cast<const SettingId*>(m_pAttributeId.get()) != nullptr) {
        m_pLeafId = m_pAttributeId.get();
    } else {
        m_pLeafId = &FeatureId::GetConstantFeatureId(DataModelIds::FEATURE_ENUM_ANY);
    }
}

NestedAttributeId::NestedAttributeId(DataModelIds::tagFeatureEnum feature) : m_pAttributeId(FeatureId(feature).Clone())
{
    m_pLeafId = m_pAttributeId.get();
}

NestedAttributeId::NestedAttributeId(const CapabilityId& capabilityId) : m_pAttributeId(capabilityId.Clone())
{
    m_pLeafId = m_pAttributeId.get();
}

NestedAttributeId::NestedAttributeId(const NestedAttributeId& other)
    : m_pAttributeId(other.m_pAttributeId->Clone()),
      m_nestingName(other.m_nestingName),
      m_pNestedPart(other.m_pNestedPart ? std::make_unique<NestedAttributePart>(*other.m_pNestedPart) : nullptr)
{
    // Copying the other's leaf pointer would tie this id to an object the other one owns.
    PointLeafAtOwnFields();
}

NestedAttributeId::NestedAttributeId(NestedAttributeId&& other) noexcept
    : m_pAttributeId(std::move(other.m_pAttributeId)),
      m_nestingName(std::move(other.m_nestingName)),
      m_pNestedPart(std::move(other.m_pNestedPart))
{
    PointLeafAtOwnFields();
    // The source has lost its id as well, so afterwards it may only be destroyed or assigned to;
    // comparing or copying it would dereference null.
    other.m_pLeafId = nullptr;
}

NestedAttributeId& NestedAttributeId::operator=(const NestedAttributeId& other)
{
    if (this == &other) {
        return *this;
    }
    // Everything is copied before anything is replaced, so a failed copy
    // leaves this id as it was.
    std::unique_ptr<AttributeId> attributeId = other.m_pAttributeId->Clone();
    CXString nestingName = other.m_nestingName;
    std::unique_ptr<NestedAttributePart> part =
        other.m_pNestedPart ? std::make_unique<NestedAttributePart>(*other.m_pNestedPart) : nullptr;
    m_pAttributeId = std::move(attributeId);
    m_nestingName = std::move(nestingName);
    m_pNestedPart = std::move(part);
    PointLeafAtOwnFields();
    return *this;
}

NestedAttributeId::~NestedAttributeId() = default;

// With a nested part the leaf is the part's child, otherwise the id itself. Must run after both
// owning pointers have their final values.
void NestedAttributeId::PointLeafAtOwnFields()
{
    m_pLeafId = m_pNestedPart ? m_pNestedPart->child.get() : m_pAttributeId.get();
}

void NestedAttributeId::AddNestedAttribute(std::unique_ptr<AttributeId>& childId, const CXString& name)
{
    // Taken at once, so the caller's pointer is emptied even when the child is then rejected.
    std::unique_ptr<AttributeId> offered = std::move(childId);
    // There is room for one nested part: the first one stays, and a later or empty child is
    // dropped without an error.
    if (m_pNestedPart || !offered) {
        return;
    }
    // Both steps that can fail on allocation, this copy and building the part, come before the
    // name and leaf change, so a failure leaves the id without a nested part.
    CXString nestingName = name;
    m_pNestedPart = std::make_unique<NestedAttributePart>(std::move(offered), name);
    m_nestingName = std::move(nestingName);
    m_pLeafId = m_pNestedPart->child.get();
}

void NestedAttributeId::AddNestedAttribute(DataModelIds::tagFeatureEnum feature, const CXString& name)
{
    std::unique_ptr<AttributeId> child = FeatureId(feature).Clone();
    AddNestedAttribute(child, name);
}

void NestedAttributeId::AddNestedAttribute(const CapabilityId& capabilityId, const CXString& name)
{
    std::unique_ptr<AttributeId> child = capabilityId.Clone();
    AddNestedAttribute(child, name);
}

bool NestedAttributeId::IsEqual(const NestedAttributeId& other) const
{
    if (!m_pAttributeId->IsEqual(*other.m_pAttributeId) || !m_pLeafId->IsEqual(*other.m_pLeafId) ||
        m_nestingName.compare(other.m_nestingName) != 0) {
        return false;
    }
    // Equal only if both lack a part or both have one; past this test both pointers can be
    // dereferenced.
    if (!m_pNestedPart || !other.m_pNestedPart) {
        return !m_pNestedPart && !other.m_pNestedPart;
    }
    return m_pNestedPart->child->IsEqual(*other.m_pNestedPart->child) &&
           m_pNestedPart->name.compare(other.m_pNestedPart->name) == 0;
}

ListValue* NestedAttributeId::GetOrCreateNestedListValue(
    ListValue& parent, const TvkUniquePtr<ListOfValuesItemId>& item, bool descendWithoutItem, bool create,
    bool& createdInSpecifiedParent, TvkSharedPtr<NestedListRecord>& record, bool& parentUnspecified) const
{
    // A record given is replaced by a fresh one; one is made when the walk
    // goes through a list attribute.
    if (record) {
        record = TvkSharedPtr<NestedListRecord>(new NestedListRecord());
    }
    // Filled on the stack first, so that a shared record is allocated only when there is something
    // to report.
    NestedListRecord filled;
    ListValue* list = GetOrCreateNestedListValue(parent, item, descendWithoutItem, create, createdInSpecifiedParent,
                                                 &filled, parentUnspecified);
    // Stays empty when the walk ended at the parent itself or found no list, and then no record is
    // made for a caller who passed none.
    if (filled.pListAttributeId) {
        if (!record) {
            record = TvkSharedPtr<NestedListRecord>(new NestedListRecord());
        }
        *record = filled;
    }
    return list;
}

// Returns the parent, the existing nested list, a new one, or null when the list is missing and
// create is false. createdInSpecifiedParent is reset on entry, whereas parentUnspecified is only
// ever raised, so the caller must initialise it and can carry it through several calls.
ListValue* NestedAttributeId::GetOrCreateNestedListValue(
    ListValue& parent, const TvkUniquePtr<ListOfValuesItemId>& item, bool descendWithoutItem, bool create,
    bool& createdInSpecifiedParent, NestedListRecord* record, bool& parentUnspecified) const
{
    createdInSpecifiedParent = false;
    if (record != nullptr) {
        *record = NestedListRecord();
    }
    // Without an item the caller addresses the list attribute itself, which
    // lives in the parent under the leaf id.
    if (!m_pNestedPart || (!descendWithoutItem && !item)) {
        return &parent;
    }
    if (!parentUnspecified && !parent.IsSpecified()) {
        parentUnspecified = true;
    }
    const AttributeId& childId = *m_pNestedPart->child;
    if (Attribute* found = parent.GetAttribute(childId)) {
        AttributeValue* value = found->GetAttributeValue();
        if (value == nullptr) {
            // A list attribute without a value holds no list to descend into.
            ThrowTavikException<ExceptionAttributeValueTypeMismatch>("datamodel/attributes/nestedattributeid",
                                                                     __LINE__,
                                                                     "NestedAttributeId::GetOrCreateNestedListValue");
        }
        ListValue& list = value->GetListValue();
        // The id the parent actually stores is shared here, with false because nothing was
        // created.
        StoreRecord(record, found->GetAttributeIdAsSharedPtr(), false);
        return &list;
    }
    if (!create) {
        return nullptr;
    }
    // A clone is needed because AddListAttribute may write the stored item number back into the id
    // it is given, and the nested part's child must not change.
    TvkSharedPtr<AttributeId> listAttributeId(childId.Clone().release());
    ListValue& list = parent.AddListAttribute(*listAttributeId, AttributeValue::AVTE_LISTOFVALUES);
    // Under an unspecified parent the list is still created and returned, but the flag stays
    // false.
    if (!parentUnspecified) {
        createdInSpecifiedParent = true;
    }
    StoreRecord(record, listAttributeId, createdInSpecifiedParent);
    return &list;
}

// Lookup only: with create false the parent's items are left alone and a missing list gives null.
ListValue* NestedAttributeId::GetNestedListValue(ListValue& parent, const TvkUniquePtr<ListOfValuesItemId>& item,
                                                 bool descendWithoutItem, bool& parentUnspecified) const
{
    bool createdInSpecifiedParent = false;
    return GetOrCreateNestedListValue(parent, item, descendWithoutItem, false, createdInSpecifiedParent,
                                      static_cast<NestedListRecord*>(nullptr), parentUnspecified);
}

// Finds or adds the attribute this id names and returns the stored node. For a missing list in a
// specified parent, createdIds receives the list's id and then the attribute's, both with true,
// provided the new list is itself specified. Repeating the call once both exist appends just the
// list's id with false and leaves created false.
Attribute* NestedAttributeId::GetOrCreateAttributeInListValue(
    ListValue& parent, TvkUniquePtr<ListOfValuesItemId>& item, AttributeValue::AttributeValueEnum syntax,
    bool& created, std::vector<std::pair<TvkSharedPtr<AttributeId>, bool>>& createdIds, bool& isListOfValues,
    bool& parentUnspecified) const
{
    NestedListRecord record;
    // Passing true for descendWithoutItem makes a nested part always be followed, even when item
    // is empty. This call also resets created, and sets it when the list had to be made.
    ListValue* list = GetOrCreateNestedListValue(parent, item, true, true, created, &record, parentUnspecified);
    // An entry is appended for a list that already existed too; its flag tells the two cases
    // apart.
    if (record.pListAttributeId) {
        createdIds.emplace_back(record.pListAttributeId, record.bCreatedInSpecifiedParent);
    }
    if (list == nullptr) {
        return nullptr;
    }
    // The walk checked the parent alone, so the list reached is checked here before deciding
    // whether an addition counts as created.
    if (!parentUnspecified && !list->IsSpecified()) {
        parentUnspecified = true;
    }
    std::unique_ptr<AttributeId> resolved = m_pAttributeId->ResolveToSpecificAttributeId(item);
    // On this path created still speaks of the list alone, and isListOfValues is left as the
    // caller set it.
    if (Attribute* found = list->GetAttribute(*resolved)) {
        return found;
    }
    std::unique_ptr<AttributeValue> value = AttributeValueFactory::CreateAttributeValue(syntax);
    std::unique_ptr<Attribute> attribute(new Attribute(std::move(resolved), std::move(value)));
    Attribute& stored = list->AddAttribute(attribute);
    if (!parentUnspecified) {
        created = true;
    }
    // The id is read from the stored node because resolved has been moved away and a numbering
    // list may have given the item another index. It follows the list's entry, so the order runs
    // from outer to inner.
    createdIds.emplace_back(stored.GetAttributeIdAsSharedPtr(), created);
    // Raised only after an addition and never cleared, so the caller has to start it at false.
    if (list->GetAttributeValueType() == AttributeValue::AVTE_LISTOFVALUES) {
        isListOfValues = true;
    }
    return &stored;
}
