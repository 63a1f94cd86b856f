#include "datamodel/specialpages/exceptionitempagerangelist.h"

#include "datamodel/featureref/rangeofinteger.h"

ExceptionItemPageRangeList& ExceptionItemPageRangeList::operator=(const ExceptionItemPageRangeList& other)
{
    if (this != &other) {
        m_ranges = other.m_ranges;
    }
    m_position = m_ranges.begin();
    return *this;
}

bool ExceptionItemPageRangeList::OverlapForAdd(const PageRange& a, const PageRange& b)
{
    // Wider than 32 bits, so that the last page touches nothing beyond it.
    const std::uint64_t aFrom = a.GetFrom();
    const std::uint64_t aTo = a.GetTo();
    const std::uint64_t bFrom = b.GetFrom();
    const std::uint64_t bTo = b.GetTo();
    return (bFrom >= aFrom && aTo + 1 >= bFrom) || (bFrom <= aFrom && bTo + 1 >= aFrom);
}

bool ExceptionItemPageRangeList::HaveValuesInCommon(const PageRange& a, const PageRange& b)
{
    return (b.GetFrom() >= a.GetFrom() && a.GetTo() >= b.GetFrom()) ||
           (b.GetFrom() <= a.GetFrom() && b.GetTo() >= a.GetFrom());
}

void ExceptionItemPageRangeList::AddPageRange(const PageRange& range)
{
    PageRange merged = range;
    for (auto it = m_ranges.begin(); it != m_ranges.end();) {
        const PageRange n = *it;
        if (!OverlapForAdd(range, n)) {
            ++it;
            continue;
        }
        if (merged.GetFrom() >= n.GetFrom()) {
            if (merged.GetTo() <= n.GetTo()) {
                return;
            }
            merged = PageRange(n.GetFrom(), merged.GetTo());
            it = m_ranges.erase(it);
        } else if (merged.GetTo() < n.GetTo()) {
            merged = PageRange(merged.GetFrom(), n.GetTo());
            m_ranges.erase(it);
            break;
        } else {
            it = m_ranges.erase(it);
        }
    }
    m_ranges.push_back(merged);
    m_ranges.sort();
    m_position = m_ranges.begin();
}

void ExceptionItemPageRangeList::AddPageRanges(const std::vector<PageRange>& ranges)
{
    for (const PageRange& range : ranges) {
        AddPageRange(range);
    }
}

void ExceptionItemPageRangeList::AddPageRanges(const std::vector<RangeOfInteger>& ranges)
{
    for (const RangeOfInteger& range : ranges) {
        AddPageRange(PageRange(static_cast<std::uint32_t>(range.GetLowerBound()),
                               static_cast<std::uint32_t>(range.GetUpperBound())));
    }
}

bool ExceptionItemPageRangeList::RemovePageRange(const PageRange& range)
{
    bool touched = false;
    std::list<PageRange> pieces;
    for (auto it = m_ranges.begin(); it != m_ranges.end();) {
        const PageRange n = *it;
        if (!HaveValuesInCommon(range, n)) {
            ++it;
            continue;
        }
        touched = true;
        it = m_ranges.erase(it);
        if (range.GetFrom() > n.GetFrom()) {
            pieces.emplace_back(n.GetFrom(), range.GetFrom() - 1);
        }
        if (range.GetTo() < n.GetTo()) {
            pieces.emplace_back(range.GetTo() + 1, n.GetTo());
        }
    }
    m_ranges.splice(m_ranges.end(), pieces);
    m_ranges.sort();
    m_position = m_ranges.begin();
    return touched;
}

bool ExceptionItemPageRangeList::RemovePages(const std::vector<PageRange>& ranges)
{
    bool removed = false;
    for (const PageRange& range : ranges) {
        removed = RemovePageRange(range) || removed;
    }
    return removed;
}

CXString ExceptionItemPageRangeList::GetDumpDisplayString(bool /*verbose*/) const
{
    CXString text("{ ");
    for (const PageRange& range : m_ranges) {
        text += "[";
        text += range.GetRange();
        text += "], ";
    }
    text += " }";
    return text;
}
