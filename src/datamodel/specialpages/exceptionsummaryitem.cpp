/*
 * Lets exception rows live in lists of mixed row types: comparison casts the other row and falls
 * back to the base order when it is of another type.
 */
#include "datamodel/specialpages/exceptionsummaryitem.h"

#include "datamodel/specialpages/exceptionitem.h"
#include "toolbelt/formatstring.h"

ExceptionSummaryItem::~ExceptionSummaryItem() = default;

const SpecialPageItem& ExceptionSummaryItem::GetSpecialPageItem() const
{
    return *m_pItem;
}

std::unique_ptr<SpecialPageSummaryItem> ExceptionSummaryItem::CloneItem() const
{
    return std::make_unique<ExceptionSummaryItem>(*this);
}

bool ExceptionSummaryItem::IsEqual(const SpecialPageSummaryItem& other) const
{
    // The cast gives null for any other row type, which then simply compares unequal.
    const auto* row = dynamic_cast<const ExceptionSummaryItem*>(&other);
    return row != nullptr && *this == *row;
}

bool ExceptionSummaryItem::LessThan(const SpecialPageSummaryItem& other) const
{
    if (const auto* row = dynamic_cast<const ExceptionSummaryItem*>(&other)) {
        return *this < *row;
    }
    // Named in full because the operator< of this class hides the inherited one.
    return SpecialPageSummaryItem::operator<(other);
}

CXString ExceptionSummaryItem::GetDumpDisplayString(bool /*verbose*/) const
{
    return TavikUtilities::formatString("ExceptionSummaryItem - Page(s) %s for %s", m_range.GetRange(), CXString());
}
