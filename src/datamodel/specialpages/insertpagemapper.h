// For one insert list: page by page (ascending), the entries inserted after
// that page, in their order. The element at list position k should have
// order k; edits may leave gaps that the rationalisation closes. A page
// whose list empties keeps it until the mapper is cleared.
#pragma once

#include <cstdint>
#include <list>
#include <map>

#include "datamodel/specialpages/insertpagemappingitem.h"
#include "toolbelt/cxstring.h"

class InsertPageMapper {
public:
    using EntryList = std::list<InsertPageMappingItemPtr>;

    InsertPageMapper() = default;
    InsertPageMapper(const InsertPageMapper&) = delete;
    InsertPageMapper& operator=(const InsertPageMapper&) = delete;

    // Places the entry (an unplaced one at the end of its page) and answers
    // its order.
    std::int32_t AddInsert(const InsertPageMappingItemPtr& entry);
    // Removes the first entry equal to it; without keepPositions the later
    // entries of the page move up and their items rewrite their order.
    void DeleteInsert(const InsertPageMappingItemPtr& entry, bool keepPositions);
    // One place up or down, swapping with the neighbour; nothing without one.
    void PromoteInsert(const InsertPageMappingItemPtr& entry);
    void DemoteInsert(const InsertPageMappingItemPtr& entry);
    void DeleteAllInserts() { m_pages.clear(); }

    std::uint32_t GetTotalInsertsAfterPage(std::uint32_t page) const;
    // Renumbers the orders of a page from 0 when they are not 0..n-1
    // already; true when any order changed.
    bool RationalizeOrderPositionsForAllEntries();

    const std::map<std::uint32_t, EntryList>& GetPages() const { return m_pages; }

    CXString GetDumpDisplayString(bool verbose) const;
    void Dump(bool /*verbose*/) const {}

private:
    // Swaps the entries at positions first and first + 1 of the page.
    void SwapNeighbours(std::uint32_t page, std::int32_t first, bool firstMoves);

    std::map<std::uint32_t, EntryList> m_pages;
};
