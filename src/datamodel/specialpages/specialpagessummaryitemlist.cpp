/*
 * Builds the rows of the special-pages summary: each list asked for is given this object to fill,
 * and one stable sort then puts the rows of all kinds together in page order.
 */
#include "datamodel/specialpages/specialpagessummaryitemlist.h"

#include <algorithm>

#include "datamodel/specialpages/covers.h"
#include "datamodel/specialpages/exceptionlist.h"
#include "datamodel/specialpages/insertlist.h"
#include "datamodel/specialpages/specialpagesservices.h"

SpecialPagesSummaryItemList::~SpecialPagesSummaryItemList() = default;

void SpecialPagesSummaryItemList::PopulateFromSpecialPages(const SpecialPagesServices& services, bool covers,
                                                           bool exceptions, bool inserts)
{
    // Earlier rows go first, so a second call replaces the list instead of adding to it.
    m_items.clear();
    if (covers) {
        services.GetCovers().AddSummaryItemsToSummaryItemList(*this);
    }
    if (exceptions) {
        services.GetExceptions().AddSummaryItemsToSummaryItemList(*this);
    }
    if (inserts) {
        services.GetInserts().AddSummaryItemsToSummaryItemList(*this);
    }
    SortByPage();
}

void SpecialPagesSummaryItemList::AddSummaryItem(std::unique_ptr<SpecialPageSummaryItem> item)
{
    // Ownership passes from the unique pointer to the shared pointer made in the list.
    m_items.emplace_back(item.release());
}

void SpecialPagesSummaryItemList::SortByPage()
{
    std::stable_sort(m_items.begin(), m_items.end(), &SpecialPagesSummaryItemList::LessPage);
}
