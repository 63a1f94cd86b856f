// The summary row of one page range of an exception item.
#pragma once

#include "datamodel/specialpages/pagerange.h"
#include "datamodel/specialpages/specialpagesummaryitem.h"

class ExceptionItem;

// The row borrows its item through a plain pointer and owns only a copy of the range. The item
// must outlive the row, so rows made before ExceptionList rebuilds its items must not be used
// afterwards.
class ExceptionSummaryItem : public SpecialPageSummaryItem {
public:
    ExceptionSummaryItem(const ExceptionItem& item, const PageRange& range) : m_pItem(&item), m_range(range) {}
    // A copy points to the same item; CloneItem relies on this.
    ExceptionSummaryItem(const ExceptionSummaryItem& other) = default;
    ~ExceptionSummaryItem() override;

    const ExceptionItem& GetExceptionItem() const { return *m_pItem; }
    const PageRange& GetPageRange() const { return m_range; }

    std::uint32_t GetStartingPage() const override { return m_range.GetFrom(); }
    OrderEnum GetSamePageOrderEnum() const override { return ORDER_EXCEPTION; }
    const SpecialPageItem& GetSpecialPageItem() const override;
    CXString GetPagesControlString() const override { return m_range.GetRange(); }
    std::unique_ptr<SpecialPageSummaryItem> CloneItem() const override;
    // The ranges alone are compared.
    bool IsEqual(const SpecialPageSummaryItem& other) const override;
    // Exception rows by range, any other row by page and rank.
    bool LessThan(const SpecialPageSummaryItem& other) const override;
    CXString GetDumpDisplayString(bool verbose) const override;
    void Dump(bool /*verbose*/) const override {}

    // The item plays no part: rows for pages 3-5 of two different items are equal. Within one list
    // the range is enough, since its edits keep a page in at most one exception.
    bool operator==(const ExceptionSummaryItem& other) const { return m_range == other.m_range; }
    bool operator<(const ExceptionSummaryItem& other) const { return m_range < other.m_range; }

    static bool IsAnInstanceOf(const SpecialPageSummaryItem& item)
    {
        return dynamic_cast<const ExceptionSummaryItem*>(&item) != nullptr;
    }

private:
    const ExceptionItem* m_pItem;
    PageRange m_range;
};
