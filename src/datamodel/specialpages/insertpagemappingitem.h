// One page entry of an insert item: how many sheets go after which page (0:
// before page one), and where among all entries after that page.
#pragma once

#include <cstdint>

#include "toolbelt/cxstring.h"
#include "toolbelt/tvksharedptr.h"

class InsertItem;

class InsertPageMappingItem {
public:
    // order -1: not placed yet.
    InsertPageMappingItem(InsertItem& item, std::uint32_t afterPage, std::uint32_t quantity,
                          std::uint32_t settingsIndex, std::int32_t order)
        : m_pItem(&item), m_afterPage(afterPage), m_quantity(quantity), m_settingsIndex(settingsIndex), m_order(order)
    {
    }

    InsertItem& GetInsertItem() const { return *m_pItem; }
    std::uint32_t GetAfterPage() const { return m_afterPage; }
    std::uint32_t GetQuantity() const { return m_quantity; }
    // The entry's index in its item's list of page entries.
    std::uint32_t GetSettingsIndex() const { return m_settingsIndex; }
    void SetSettingsIndex(std::uint32_t index) { m_settingsIndex = index; }
    std::int32_t GetOrder() const { return m_order; }
    void SetOrder(std::int32_t order) { m_order = order; }

    // Page, quantity and order; the item and the settings index do not count.
    bool operator==(const InsertPageMappingItem& other) const
    {
        return m_afterPage == other.m_afterPage && m_quantity == other.m_quantity && m_order == other.m_order;
    }
    bool operator<(const InsertPageMappingItem& other) const
    {
        return m_afterPage != other.m_afterPage ? m_afterPage < other.m_afterPage : m_order < other.m_order;
    }

    CXString GetDumpDisplayString(bool verbose) const;
    void Dump(bool /*verbose*/) const {}

private:
    InsertItem* m_pItem;
    std::uint32_t m_afterPage;
    std::uint32_t m_quantity;
    std::uint32_t m_settingsIndex;
    std::int32_t m_order;
};

using InsertPageMappingItemPtr = TvkSharedPtr<InsertPageMappingItem>;
