/*
 * Holds the behaviour that identifiers share whatever their kind: naming the kind and turning a
 * general item id into a specific one.
 */
#include "datamodel/attributes/attributeid.h"

#include "datamodel/attributes/listofvaluesitemid.h"

AttributeId::~AttributeId() = default;

CXString AttributeId::GetDumpDisplayString(bool) const
{
    return GetTypeDebugDisplayString();
}

CXString AttributeId::GetDebugDisplayString(AttributeIdEnum kind)
{
    switch (kind) {
    case ATTRID_FEATURE:
        return "Feature";
    case ATTRID_CAPABILITY:
        return "Capability";
    case ATTRID_ITEMID:
        return "ItemId";
    case ATTRID_VALUEID:
        return "ValueId";
    }
    return "UNKNOWN!";
}

std::unique_ptr<AttributeId> AttributeId::ResolveToSpecificAttributeId(std::unique_ptr<ListOfValuesItemId>& item) const
{
    if (m_kind != ATTRID_ITEMID || !item) {
        return Clone();
    }
    // The index must be read before the held item is deleted; an item with index 3 gives a new id
    // for index 3.
    std::unique_ptr<AttributeId> specific(new ListOfValuesItemId(item->GetItemIndex()));
    item.reset();
    return specific;
}
