// All papers of the services' current list, as borrowed pointers valid
// while that list is unchanged.
#pragma once

#include <vector>

class NamedPaperItem;
class NamedPaperServices;

class NamedPaperSummaryItemList {
public:
    NamedPaperSummaryItemList() = default;
    ~NamedPaperSummaryItemList();

    const std::vector<const NamedPaperItem*>& GetItemList() const { return m_items; }
    // Lets the services read their stock files when due, then takes every
    // paper of their current list in its order.
    void PopulateFromNamedPaperServices(const NamedPaperServices& services);

    void Dump(bool /*verbose*/) const {}

private:
    std::vector<const NamedPaperItem*> m_items;
};
