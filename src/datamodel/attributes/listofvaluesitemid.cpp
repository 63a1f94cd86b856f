/*
 * An id's whole identity is its index, which equality, ordering and the dump text all read, while
 * heap copies live in a per-thread pool that Clone reaches through the class's own operator new.
 */
#include "datamodel/attributes/listofvaluesitemid.h"

#include "datamodel/datamodeldll/coredllperthreadstorage.h"

namespace {

const ListOfValuesItemId g_itemIdPrototype(0u);
const CXString g_itemName("value");

}  // namespace

ListOfValuesItemId::~ListOfValuesItemId() = default;

CXString ListOfValuesItemId::GetAsCpssString() const
{
    return g_itemName;
}

std::unique_ptr<AttributeId> ListOfValuesItemId::Clone() const
{
    return std::unique_ptr<AttributeId>(new ListOfValuesItemId(*this));
}

bool ListOfValuesItemId::IsEqual(const AttributeId& other) const
{
    // The kind is tested first because the static_cast is valid only for item ids; an id of
    // another kind is simply unequal.
    return other.GetAttributeIdType() == ATTRID_ITEMID &&
           static_cast<const ListOfValuesItemId&>(other).m_index == m_index;
}

bool ListOfValuesItemId::LessThan(const AttributeId& other) const
{
    // Two item ids order numerically, so item 2 comes before item 10.
    if (other.GetAttributeIdType() == ATTRID_ITEMID) {
        return m_index < static_cast<const ListOfValuesItemId&>(other).m_index;
    }
    // Across kinds the enum value decides, which keeps item ids together in a sorted mix of ids.
    return ATTRID_ITEMID < other.GetAttributeIdType();
}

CXString ListOfValuesItemId::GetDumpDisplayString(bool) const
{
    return TavikUtilities::formatString("ListOfValuesItemId %ld", m_index);
}

void* ListOfValuesItemId::operator new(std::size_t size)
{
    return CoreDllPerThreadStorage::AllocateFromPool(COREDLL_POOL_LISTOFVALUESITEMID, size);
}

void ListOfValuesItemId::operator delete(void* block, std::size_t size)
{
    CoreDllPerThreadStorage::ReturnToPool(COREDLL_POOL_LISTOFVALUESITEMID, block, size);
}

const ListOfValuesItemId& ListOfValuesItemId::GetItemIdPrototype()
{
    return g_itemIdPrototype;
}

const CXString& ListOfValuesItemId::GetItemName()
{
    return g_itemName;
}
