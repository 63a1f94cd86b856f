#include "complugins/renps/booklet/bookletlayoutinfo.h"

BookletLayoutInfo::BookletLayoutInfo(std::uint32_t totalPages, bool imposedOrder)
    : m_paddedPages(totalPages == 0 ? 0 : ((totalPages + 3) / 4) * 4), m_bImposedOrder(imposedOrder)
{
}

bool BookletLayoutInfo::CanPrintAnnotation(std::uint32_t page, bool& firstSheet) const
{
    firstSheet = false;
    if (page == 0 || page > m_paddedPages) {
        return false;
    }
    // In the imposed order each side's two pages come one after the other:
    // the first of each pair carries it.
    const std::uint32_t sidePage = m_bImposedOrder ? (page + 1) / 2 : (page <= m_paddedPages / 2 ? page : 0);
    if (sidePage == 0 || (m_bImposedOrder && page % 2 == 0)) {
        return false;
    }
    firstSheet = sidePage == 1;
    return true;
}
