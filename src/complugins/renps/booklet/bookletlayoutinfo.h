// Where a job's pages land in a booklet: the pages, padded to a multiple
// of four, lie two to a sheet side, page k beside page (padded + 1 - k), so
// that each side holds exactly one page of the booklet's first half.
#pragma once

#include <cstdint>

class BookletLayoutInfo {
public:
    // imposedOrder: the pages come in the order of the imposed sheets
    // rather than in the document's order.
    BookletLayoutInfo(std::uint32_t totalPages, bool imposedOrder);

    // Whether the page may carry a sheet annotation (one page per sheet
    // side does); firstSheet tells whether that side is the first sheet's.
    bool CanPrintAnnotation(std::uint32_t page, bool& firstSheet) const;

    std::uint32_t GetPaddedPages() const { return m_paddedPages; }

private:
    std::uint32_t m_paddedPages;
    bool m_bImposedOrder;
};
