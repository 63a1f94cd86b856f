/*
 * Presents one page entry as a row of the summary list. The row holds the entry by shared pointer,
 * so its clones share that entry and see later changes of its order.
 */
#include "datamodel/specialpages/insertsummaryitem.h"

#include "datamodel/specialpages/insertitem.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/number.h"

InsertSummaryItem::~InsertSummaryItem() = default;

const SpecialPageItem& InsertSummaryItem::GetSpecialPageItem() const
{
    return m_entry->GetInsertItem();
}

CXString InsertSummaryItem::GetPagesControlString() const
{
    if (m_entry->GetAfterPage() == 0) {
        return CXString();
    }
    return Number(static_cast<double>(m_entry->GetAfterPage())).GetStringValue(0, 0.499999, false, false, true);
}

std::unique_ptr<SpecialPageSummaryItem> InsertSummaryItem::CloneItem() const
{
    return std::make_unique<InsertSummaryItem>(*this);
}

// The item is not compared: rows of two different items are equal when page, quantity and order
// agree.
bool InsertSummaryItem::IsEqual(const SpecialPageSummaryItem& other) const
{
    const auto* row = dynamic_cast<const InsertSummaryItem*>(&other);
    return row != nullptr && *this == *row;
}

// Quantity does not count here, so two rows that differ only in quantity are unequal although
// neither is less.
bool InsertSummaryItem::LessThan(const SpecialPageSummaryItem& other) const
{
    if (const auto* row = dynamic_cast<const InsertSummaryItem*>(&other)) {
        return *this < *row;
    }
    return SpecialPageSummaryItem::operator<(other);
}

CXString InsertSummaryItem::GetDumpDisplayString(bool verbose) const
{
    return TavikUtilities::formatString("InsertItem - %s for %s", m_entry->GetDumpDisplayString(verbose), CXString());
}
