#include "datamodel/specialpages/coversummaryitem.h"

#include <limits>

#include "toolbelt/formatstring.h"

CoverSummaryItem::~CoverSummaryItem() = default;

std::uint32_t CoverSummaryItem::GetStartingPage() const
{
    return m_pItem->GetWhichCover() == CoverItem::WHICH_COVER_FRONT ? 0 : std::numeric_limits<std::uint32_t>::max();
}

SpecialPageSummaryItem::OrderEnum CoverSummaryItem::GetSamePageOrderEnum() const
{
    return m_pItem->GetWhichCover() == CoverItem::WHICH_COVER_FRONT ? ORDER_FRONT_COVER : ORDER_BACK_COVER;
}

std::unique_ptr<SpecialPageSummaryItem> CoverSummaryItem::CloneItem() const
{
    return std::make_unique<CoverSummaryItem>(*this);
}

bool CoverSummaryItem::IsEqual(const SpecialPageSummaryItem& other) const
{
    const auto* row = dynamic_cast<const CoverSummaryItem*>(&other);
    return row != nullptr && *this == *row;
}

bool CoverSummaryItem::LessThan(const SpecialPageSummaryItem& other) const
{
    if (const auto* row = dynamic_cast<const CoverSummaryItem*>(&other)) {
        return *this < *row;
    }
    return SpecialPageSummaryItem::operator<(other);
}

CXString CoverSummaryItem::GetDumpDisplayString(bool /*verbose*/) const
{
    return TavikUtilities::formatString("CoverItem - '%s' for %s",
                                        CoverItem::GetDumpDisplayString(m_pItem->GetWhichCover()), CXString());
}
