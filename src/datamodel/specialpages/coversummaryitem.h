// The summary row of a cover: the front cover before every page, the back
// cover after all of them.
#pragma once

#include "datamodel/specialpages/coveritem.h"
#include "datamodel/specialpages/specialpagesummaryitem.h"

class CoverSummaryItem : public SpecialPageSummaryItem {
public:
    explicit CoverSummaryItem(const CoverItem& item) : m_pItem(&item) {}
    CoverSummaryItem(const CoverSummaryItem& other) = default;
    ~CoverSummaryItem() override;

    const CoverItem& GetCoverItem() const { return *m_pItem; }

    // 0 for the front cover, the last page number for the back cover.
    std::uint32_t GetStartingPage() const override;
    OrderEnum GetSamePageOrderEnum() const override;
    const SpecialPageItem& GetSpecialPageItem() const override { return *m_pItem; }
    std::unique_ptr<SpecialPageSummaryItem> CloneItem() const override;
    bool IsEqual(const SpecialPageSummaryItem& other) const override;
    // Cover rows front before back; any other row by page and rank.
    bool LessThan(const SpecialPageSummaryItem& other) const override;
    CXString GetDumpDisplayString(bool verbose) const override;
    void Dump(bool /*verbose*/) const override {}

    bool operator==(const CoverSummaryItem& other) const { return *m_pItem == *other.m_pItem; }
    bool operator<(const CoverSummaryItem& other) const { return *m_pItem < *other.m_pItem; }

    static bool IsAnInstanceOf(const SpecialPageSummaryItem& item)
    {
        return dynamic_cast<const CoverSummaryItem*>(&item) != nullptr;
    }

private:
    const CoverItem* m_pItem;
};
