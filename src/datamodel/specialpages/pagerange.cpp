#include "datamodel/specialpages/pagerange.h"

#include <algorithm>

#include "toolbelt/formatstring.h"
#include "toolbelt/throwexception.h"

namespace {

const char* const kPageRangeSource = "datamodel/specialpages/pagerange";

}  // namespace

PageRange::PageRange(std::uint32_t from, std::uint32_t to)
{
    SetRange(from, to);
}

void PageRange::SetRange(std::uint32_t from, std::uint32_t to)
{
    if (to < from) {
        ThrowTavikException<ExceptionFromGreaterThanToRange>(kPageRangeSource, __LINE__, "PageRange::SetRange");
    }
    m_from = from;
    m_to = to;
}

PageRange PageRange::Combine(const PageRange& other) const
{
    return PageRange(std::min(m_from, other.m_from), std::max(m_to, other.m_to));
}

CXString PageRange::GetPagesText(std::uint32_t from, std::uint32_t to)
{
    if (from == to) {
        return TavikUtilities::formatString("%lu", from);
    }
    return TavikUtilities::formatString("%lu-%lu", from, to);
}
