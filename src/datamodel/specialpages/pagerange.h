// An inclusive range of page numbers, from never above to.
#pragma once

#include <cstdint>

#include "toolbelt/cxstring.h"

class PageRange {
public:
    // 0-0.
    PageRange() = default;
    // ExceptionFromGreaterThanToRange when to < from.
    PageRange(std::uint32_t from, std::uint32_t to);

    std::uint32_t GetFrom() const { return m_from; }
    std::uint32_t GetTo() const { return m_to; }
    void GetRange(std::uint32_t& from, std::uint32_t& to) const
    {
        from = m_from;
        to = m_to;
    }
    // "7" for 7-7, "3-5" for 3-5.
    CXString GetRange() const { return GetPagesText(m_from, m_to); }

    // Each throws ExceptionFromGreaterThanToRange when to < from and then
    // keeps the range it had.
    void SetRange(std::uint32_t from, std::uint32_t to);
    void SetFrom(std::uint32_t from) { SetRange(from, m_to); }
    void SetTo(std::uint32_t to) { SetRange(m_from, to); }

    // A page in common; adjacent ranges do not overlap.
    bool Overlaps(const PageRange& other) const { return !(m_to < other.m_from) && !(other.m_to < m_from); }
    // From the smaller start to the larger end, gap or not.
    PageRange Combine(const PageRange& other) const;
    bool operator<(const PageRange& other) const
    {
        return m_from < other.m_from || (m_from == other.m_from && m_to < other.m_to);
    }
    bool operator==(const PageRange& other) const { return m_from == other.m_from && m_to == other.m_to; }

    // The page text every part of the special pages writes.
    static CXString GetPagesText(std::uint32_t from, std::uint32_t to);
    void Dump() const {}

private:
    std::uint32_t m_from = 0;
    std::uint32_t m_to = 0;
};
