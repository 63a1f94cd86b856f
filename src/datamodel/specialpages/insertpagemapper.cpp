/*
 * Keeps the entries after each page in a list sorted by order and swaps, removes or renumbers
 * them. An order changed here is set on the shared entry and then passed to its item through
 * UpdatePageIndex, so the item must still be alive and at its index in the settings. Promote and
 * demote use the order as a list position, and so rely on orders that run from 0 without gaps.
 */
#include "datamodel/specialpages/insertpagemapper.h"

#include <iterator>
#include <set>

#include "datamodel/specialpages/insertitem.h"
#include "toolbelt/formatstring.h"

std::int32_t InsertPageMapper::AddInsert(const InsertPageMappingItemPtr& entry)
{
    auto page = m_pages.find(entry->GetAfterPage());
    if (page == m_pages.end()) {
        // Only an unplaced entry becomes 0. One that brings an order keeps it, even 3 on a page
        // with no other entry yet.
        if (entry->GetOrder() == -1) {
            entry->SetOrder(0);
        }
        m_pages[entry->GetAfterPage()].push_back(entry);
        return entry->GetOrder();
    }
    EntryList& entries = page->second;
    if (entry->GetOrder() == -1) {
        entry->SetOrder(static_cast<std::int32_t>(entries.size()));
        entries.push_back(entry);
        return entry->GetOrder();
    }
    // An entry with an equal order goes in front of the one already there, and no other order
    // changes. Adding order 1 to 0, 1, 2 gives 0, new 1, old 1, 2.
    auto at = entries.begin();
    while (at != entries.end() && (*at)->GetOrder() < entry->GetOrder()) {
        ++at;
    }
    entries.insert(at, entry);
    return entry->GetOrder();
}

void InsertPageMapper::DeleteInsert(const InsertPageMappingItemPtr& entry, bool keepPositions)
{
    auto page = m_pages.find(entry->GetAfterPage());
    if (page == m_pages.end()) {
        return;
    }
    EntryList& entries = page->second;
    auto doomed = entries.end();
    std::int32_t position = 0;
    // The match is by page, quantity and order, not by identity. Once it is found, each later
    // entry takes its position less one: removing position 1 of four turns 2 and 3 into 1 and 2.
    // The erase waits until after the loop, so the count still includes the removed entry.
    for (auto it = entries.begin(); it != entries.end(); ++it, ++position) {
        if (doomed == entries.end()) {
            if (**it == *entry) {
                doomed = it;
            }
        } else if (!keepPositions) {
            (*it)->SetOrder(position - 1);
            (*it)->GetInsertItem().UpdatePageIndex(*it);
        }
    }
    if (doomed != entries.end()) {
        entries.erase(doomed);
    }
}

// firstMoves does not change the resulting list, only which of the two items is updated first: the
// one that was asked to move.
void InsertPageMapper::SwapNeighbours(std::uint32_t page, std::int32_t first, bool firstMoves)
{
    auto found = m_pages.find(page);
    // Promoting order 0 arrives here with first as -1 and ends. The sign is tested before the cast
    // to size_t below, which would turn -1 into a huge number.
    if (found == m_pages.end() || first < 0) {
        return;
    }
    EntryList& entries = found->second;
    if (static_cast<std::size_t>(first) + 1 >= entries.size()) {
        return;
    }
    auto earlier = std::next(entries.begin(), first);
    auto later = std::next(earlier);
    const InsertPageMappingItemPtr a = firstMoves ? *earlier : *later;
    const InsertPageMappingItemPtr b = firstMoves ? *later : *earlier;
    (*earlier)->SetOrder(first + 1);
    (*later)->SetOrder(first);
    // splice relinks the node without copying, so both iterators stay valid and the list agrees
    // with the orders before the items are updated.
    entries.splice(earlier, entries, later);
    a->GetInsertItem().UpdatePageIndex(a);
    b->GetInsertItem().UpdatePageIndex(b);
}

void InsertPageMapper::PromoteInsert(const InsertPageMappingItemPtr& entry)
{
    // The entry at the order's position moves in front of the one before it.
    SwapNeighbours(entry->GetAfterPage(), entry->GetOrder() - 1, false);
}

void InsertPageMapper::DemoteInsert(const InsertPageMappingItemPtr& entry)
{
    // The one after the entry's position moves in front of it.
    SwapNeighbours(entry->GetAfterPage(), entry->GetOrder(), true);
}

std::uint32_t InsertPageMapper::GetTotalInsertsAfterPage(std::uint32_t page) const
{
    const auto found = m_pages.find(page);
    return found == m_pages.end() ? 0 : static_cast<std::uint32_t>(found->second.size());
}

bool InsertPageMapper::RationalizeOrderPositionsForAllEntries()
{
    bool changed = false;
    for (auto& [page, entries] : m_pages) {
        std::set<std::int32_t> orders;
        for (const InsertPageMappingItemPtr& entry : entries) {
            orders.insert(entry->GetOrder());
        }
        // The set holds distinct, sorted orders, so a smallest of 0 and a largest of size - 1
        // leave no gap: 0, 1, 2 passes, 0, 2 does not. Pages with an emptied list are skipped
        // before begin() is read.
        if (orders.empty() ||
            (*orders.begin() == 0 && *orders.rbegin() == static_cast<std::int32_t>(orders.size()) - 1)) {
            continue;
        }
        std::map<std::int32_t, std::int32_t> ranks;
        std::int32_t rank = 0;
        // Ranks follow the sorted orders, so 0, 2, 5 becomes 0, 1, 2 and the sequence of the
        // entries stays as it was.
        for (const std::int32_t order : orders) {
            ranks[order] = rank++;
        }
        for (const InsertPageMappingItemPtr& entry : entries) {
            const auto unused = ranks.find(entry->GetOrder());
            if (unused == ranks.end()) {
                continue;
            }
            const std::int32_t newOrder = unused->second;
            ranks.erase(unused);
            if (newOrder != entry->GetOrder()) {
                entry->SetOrder(newOrder);
                entry->GetInsertItem().UpdatePageIndex(entry);
                changed = true;
            }
        }
    }
    return changed;
}

CXString InsertPageMapper::GetDumpDisplayString(bool verbose) const
{
    CXString text("InsertPageMapper contents:\n");
    for (const auto& [page, entries] : m_pages) {
        text += TavikUtilities::formatString("\tAfter Page %ld:\n", page);
        for (const InsertPageMappingItemPtr& entry : entries) {
            text += TavikUtilities::formatString("\t\t%s\n", entry->GetDumpDisplayString(verbose));
        }
    }
    return text;
}
