/*
 * Formats one page entry for dumps; the item's index is read through the raw pointer, so the item
 * must still exist.
 */
#include "datamodel/specialpages/insertpagemappingitem.h"

#include "datamodel/specialpages/insertitem.h"
#include "toolbelt/formatstring.h"

CXString InsertPageMappingItem::GetDumpDisplayString(bool /*verbose*/) const
{
    return TavikUtilities::formatString(
        "After page %ld, Order = %d, Settings Index = %d, Quantity = %d, for InsertItem with index %d", m_afterPage,
        m_order, m_settingsIndex, m_quantity, m_pItem->GetIndexInSettings());
}
