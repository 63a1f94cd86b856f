// The rows of the special-pages summary (covers, exception page ranges,
// insert page entries), sorted by page. The rows point into the lists of
// the services they were taken from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "datamodel/specialpages/specialpagesummaryitem.h"
#include "toolbelt/tvksharedptr.h"

class SpecialPagesServices;

class SpecialPagesSummaryItemList {
public:
    using ItemList = std::vector<TvkSharedPtr<SpecialPageSummaryItem>>;

    SpecialPagesSummaryItemList() = default;
    SpecialPagesSummaryItemList(const SpecialPagesSummaryItemList&) = delete;
    SpecialPagesSummaryItemList& operator=(const SpecialPagesSummaryItemList&) = delete;
    ~SpecialPagesSummaryItemList();

    // The rows of the kinds asked for (lists made when absent), in page
    // order; the read position is left alone.
    void PopulateFromSpecialPages(const SpecialPagesServices& services, bool covers, bool exceptions, bool inserts);
    // Takes the row over.
    void AddSummaryItem(std::unique_ptr<SpecialPageSummaryItem> item);
    void RemoveAllItems() { m_items.clear(); }
    // Stable: rows that compare equal keep the order they were added in.
    void SortByPage();

    ItemList& GetItemList() { return m_items; }
    const ItemList& GetItemList() const { return m_items; }
    bool IsEmpty() const { return m_items.empty(); }
    std::uint32_t GetSize() const { return static_cast<std::uint32_t>(m_items.size()); }

    // A walk starts with ResetIndex; GetNextItem does not check, callers ask
    // HasMoreItems first.
    void ResetIndex() const { m_position = 0; }
    bool HasMoreItems() const { return m_position < m_items.size(); }
    const SpecialPageSummaryItem& GetNextItem() const { return *m_items[m_position++]; }
    SpecialPageSummaryItem& GetNextItem() { return *m_items[m_position++]; }

    static bool LessPage(const TvkSharedPtr<SpecialPageSummaryItem>& a, const TvkSharedPtr<SpecialPageSummaryItem>& b)
    {
        return a->LessThan(*b);
    }
    void Dump(bool /*verbose*/) const {}

private:
    ItemList m_items;
    // Unset (past any row) until the first ResetIndex.
    mutable std::size_t m_position = static_cast<std::size_t>(-1);
};
