// The summary row of one page entry of an insert item.
#pragma once

#include "datamodel/specialpages/insertpagemappingitem.h"
#include "datamodel/specialpages/specialpagesummaryitem.h"

class InsertItem;

class InsertSummaryItem : public SpecialPageSummaryItem {
public:
    explicit InsertSummaryItem(const InsertPageMappingItemPtr& entry) : m_entry(entry) {}
    InsertSummaryItem(const InsertSummaryItem& other) = default;
    ~InsertSummaryItem() override;

    std::uint32_t GetStartingPage() const override { return m_entry->GetAfterPage(); }
    OrderEnum GetSamePageOrderEnum() const override { return ORDER_INSERT; }
    const SpecialPageItem& GetSpecialPageItem() const override;
    // Empty before page one, else the page the sheets follow.
    CXString GetPagesControlString() const override;
    std::unique_ptr<SpecialPageSummaryItem> CloneItem() const override;
    bool IsEqual(const SpecialPageSummaryItem& other) const override;
    // Insert rows by page, then order; any other row by page and rank.
    bool LessThan(const SpecialPageSummaryItem& other) const override;
    CXString GetDumpDisplayString(bool verbose) const override;
    void Dump(bool /*verbose*/) const override {}

    std::uint32_t GetAfterPage() const { return m_entry->GetAfterPage(); }
    std::uint32_t GetQuantity() const { return m_entry->GetQuantity(); }
    std::int32_t GetOrder() const { return m_entry->GetOrder(); }
    InsertItem& GetInsertItem() const { return m_entry->GetInsertItem(); }
    const InsertPageMappingItemPtr& GetMappingItem() const { return m_entry; }

    bool operator==(const InsertSummaryItem& other) const { return *m_entry == *other.m_entry; }
    bool operator<(const InsertSummaryItem& other) const { return *m_entry < *other.m_entry; }

    static bool IsAnInstanceOf(const SpecialPageSummaryItem& item)
    {
        return dynamic_cast<const InsertSummaryItem*>(&item) != nullptr;
    }

private:
    InsertPageMappingItemPtr m_entry;
};
