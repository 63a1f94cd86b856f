/*
 * Implements the two operations both list kinds share, using only the virtual interface: a
 * recursive search for a specified item, and the creation of a nested list inside this one.
 */
#include "datamodel/attributes/listvalue.h"

#include "datamodel/attributes/attribute.h"
#include "datamodel/attributes/attributevaluefactory.h"
#include "datamodel/attributes/listofvaluesitemid.h"
#include "toolbelt/throwexception.h"

bool ListValue::IsAnyItemSpecified() const
{
    for (std::unique_ptr<ListValueIterator> it = GetIterator(); IsValid(*it); Increment(*it)) {
        const AttributeValue* value = GetAttribute(*it)->GetAttributeValue();
        // An unspecified list is still searched, since a specified item may sit deeper; an item
        // without a value counts as unspecified.
        if (value != nullptr &&
            (value->IsSpecified() || (value->IsList() && value->GetListValue().IsAnyItemSpecified()))) {
            return true;
        }
    }
    return false;
}

ListValue& ListValue::AddListAttribute(AttributeId& id, AttributeValueEnum syntax)
{
    std::unique_ptr<AttributeValue> value = AttributeValueFactory::CreateAttributeValue(syntax);
    if (!value->IsList()) {
        ThrowTavikException<ExceptionAttributeValueTypeMismatch>("datamodel/attributes/listvalue", __LINE__,
                                                                 "ListValue::AddListAttribute");
    }
    // Taken before ownership moves into the item; the list object itself stays put, so the
    // reference is still good after the add.
    ListValue& list = value->GetListValue();
    ChangeBracket bracket(*this);
    std::unique_ptr<Attribute> item(new Attribute(id, std::move(value)));
    Attribute& stored = AddAttribute(item);
    const AttributeId& storedId = stored.GetAttributeId();
    // A numbering list may store another index than the one offered: id 0 added to a list of three
    // items is stored as 3, and the caller's id is then set to 3. Nothing needs copying when both
    // are the same object.
    if (!storedId.IsEqual(id) && &storedId != &id && storedId.GetAttributeIdType() == AttributeId::ATTRID_ITEMID &&
        id.GetAttributeIdType() == AttributeId::ATTRID_ITEMID) {
        static_cast<ListOfValuesItemId&>(id).SetItemIndex(
            static_cast<const ListOfValuesItemId&>(storedId).GetItemIndex());
    }
    list.ProcessTransactorChange(&stored);
    return list;
}
