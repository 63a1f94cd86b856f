/*
 * Orders summary rows by starting page and, on the same page, by the rank of their kind.
 */
#include "datamodel/specialpages/specialpagesummaryitem.h"

SpecialPageSummaryItem::~SpecialPageSummaryItem() = default;

bool SpecialPageSummaryItem::operator<(const SpecialPageSummaryItem& other) const
{
    const std::uint32_t page = GetStartingPage();
    const std::uint32_t otherPage = other.GetStartingPage();
    if (page != otherPage) {
        return page < otherPage;
    }
    // On page 3 an exception (2) comes before an insert (3).
    return GetSamePageOrderEnum() < other.GetSamePageOrderEnum();
}
