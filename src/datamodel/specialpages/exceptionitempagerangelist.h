// The page ranges of one exception item, kept sorted, disjoint and merged:
// no two ranges share or touch a page. The iteration position is not part
// of the value.
#pragma once

#include <cstdint>
#include <list>
#include <vector>

#include "datamodel/specialpages/pagerange.h"
#include "toolbelt/cxstring.h"

class RangeOfInteger;

class ExceptionItemPageRangeList {
public:
    ExceptionItemPageRangeList() = default;
    explicit ExceptionItemPageRangeList(const std::vector<PageRange>& ranges) { AddPageRanges(ranges); }
    ExceptionItemPageRangeList(const ExceptionItemPageRangeList& other) : m_ranges(other.m_ranges) {}
    ExceptionItemPageRangeList& operator=(const ExceptionItemPageRangeList& other);

    // Merges the range with those it shares or touches a page with.
    void AddPageRange(const PageRange& range);
    void AddPageRanges(const std::vector<PageRange>& ranges);
    // ExceptionFromGreaterThanToRange for a range whose high is below its low.
    void AddPageRanges(const std::vector<RangeOfInteger>& ranges);
    // Takes the range's pages away; true when any range was touched.
    bool RemovePageRange(const PageRange& range);
    bool RemovePages(const std::vector<PageRange>& ranges);

    unsigned GetCount() const { return static_cast<unsigned>(m_ranges.size()); }
    const std::list<PageRange>& GetPageRanges() const { return m_ranges; }

    void ResetIterator() const { m_position = m_ranges.begin(); }
    bool HasMorePageRanges() const { return m_position != m_ranges.end(); }
    PageRange GetNextPageRange() const { return *m_position++; }

    // "{ [1-3], [7],  }"
    CXString GetDumpDisplayString(bool verbose) const;
    void Dump(bool /*verbose*/) const {}

private:
    // The two share a page or one ends on the page before the other starts.
    static bool OverlapForAdd(const PageRange& a, const PageRange& b);
    static bool HaveValuesInCommon(const PageRange& a, const PageRange& b);

    std::list<PageRange> m_ranges;
    mutable std::list<PageRange>::const_iterator m_position = m_ranges.begin();
};
