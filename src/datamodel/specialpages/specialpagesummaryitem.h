// One row of the special-pages summary: a cover, one page range of an
// exception item, or one page entry of an insert item. A row refers to its
// item without owning it, so it is valid only while the list holding the
// item exists and has not been rebuilt.
#pragma once

#include <cstdint>
#include <memory>

#include "toolbelt/cxstring.h"

class SpecialPageItem;

class SpecialPageSummaryItem {
public:
    // The rank of rows that start on the same page.
    enum OrderEnum : std::int32_t {
        ORDER_FRONT_COVER = 1,
        ORDER_EXCEPTION = 2,
        ORDER_INSERT = 3,
        ORDER_BACK_COVER = 4,
    };

    // Virtual operations, in this order.
    virtual ~SpecialPageSummaryItem();
    virtual std::uint32_t GetStartingPage() const = 0;
    virtual OrderEnum GetSamePageOrderEnum() const = 0;
    virtual const SpecialPageItem& GetSpecialPageItem() const = 0;
    // The row's pages as the page-range field shows them.
    virtual CXString GetPagesControlString() const { return CXString(); }
    // A copy referring to the same item.
    virtual std::unique_ptr<SpecialPageSummaryItem> CloneItem() const = 0;
    // Same kind and same pages.
    virtual bool IsEqual(const SpecialPageSummaryItem& other) const = 0;
    virtual bool LessThan(const SpecialPageSummaryItem& other) const = 0;
    virtual CXString GetDumpDisplayString(bool /*verbose*/) const { return CXString(); }
    virtual void Dump(bool verbose) const = 0;

protected:
    SpecialPageSummaryItem() = default;
    SpecialPageSummaryItem(const SpecialPageSummaryItem&) = default;
    SpecialPageSummaryItem& operator=(const SpecialPageSummaryItem&) = default;

    // By starting page, then by the rank on that page.
    bool operator<(const SpecialPageSummaryItem& other) const;
    bool operator==(const SpecialPageSummaryItem& /*other*/) const { return false; }
};
