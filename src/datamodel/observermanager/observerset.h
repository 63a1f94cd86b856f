// The registrations of one subject in an observer manager, kept sorted by
// observer (priority first) and, for the same observer, a live registration
// before one marked removed. A set holds at most one entry of each kind per
// observer.
//
// Almost every subject has a single observer, so the first entry lives in
// the set itself and only further ones take heap storage. Positions are
// plain indices: a walk that may see the set change under it finds its
// place again by value (UpperBound of the entry it just served).
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "toolbelt/iobserver.h"
#include "toolbelt/tvksharedptr.h"

class ObserverSet {
public:
    // One registration of an observer; a removed one waits for the next
    // pruning and is skipped meanwhile.
    struct Entry {
        TvkSharedPtr<ObserverRef> reference;
        bool removed;
    };
    static constexpr std::size_t npos = ~std::size_t{0};

    explicit ObserverSet(const Entry& first) : m_first(first), m_size(1) {}

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    const Entry& operator[](std::size_t i) const { return i == 0 ? m_first : m_rest[i - 1]; }

    // The first position whose entry is not before the given one.
    std::size_t LowerBound(const Entry& entry) const;
    // The first position whose entry comes after the given one.
    std::size_t UpperBound(const Entry& entry) const;
    // The position of the entry of the same observer and the same removed
    // mark, or npos.
    std::size_t Find(const Entry& entry) const;
    // Adds the entry unless one equal to it is held; true when added.
    bool Insert(const Entry& entry);
    void EraseAt(std::size_t i);
    // Marks the live entry at i removed. An entry of the same observer
    // already marked stands right behind it and stays the only one.
    void MarkRemovedAt(std::size_t i);

    // Whether the set's owner has recorded it for the next pruning.
    bool IsRecordedForPruning() const { return m_bRecorded; }
    void SetRecordedForPruning(bool recorded) { m_bRecorded = recorded; }

    static bool Less(const Entry& a, const Entry& b)
    {
        if (*a.reference < *b.reference) {
            return true;
        }
        if (*b.reference < *a.reference) {
            return false;
        }
        return !a.removed && b.removed;
    }

private:
    Entry& At(std::size_t i) { return i == 0 ? m_first : m_rest[i - 1]; }
    void InsertAt(std::size_t i, const Entry& entry);

    Entry m_first;
    std::vector<Entry> m_rest;
    std::size_t m_size;
    bool m_bRecorded = false;
};

inline std::size_t ObserverSet::LowerBound(const Entry& entry) const
{
    std::size_t low = 0;
    std::size_t high = m_size;
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (Less((*this)[middle], entry)) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return low;
}

inline std::size_t ObserverSet::UpperBound(const Entry& entry) const
{
    std::size_t low = 0;
    std::size_t high = m_size;
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (Less(entry, (*this)[middle])) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return low;
}

inline std::size_t ObserverSet::Find(const Entry& entry) const
{
    const std::size_t pos = LowerBound(entry);
    if (pos < m_size && !Less(entry, (*this)[pos])) {
        return pos;
    }
    return npos;
}

inline bool ObserverSet::Insert(const Entry& entry)
{
    const std::size_t pos = LowerBound(entry);
    if (pos < m_size && !Less(entry, (*this)[pos])) {
        return false;
    }
    InsertAt(pos, entry);
    return true;
}

inline void ObserverSet::InsertAt(std::size_t i, const Entry& entry)
{
    if (m_size == 0) {
        m_first = entry;
    } else if (i == 0) {
        m_rest.insert(m_rest.begin(), std::move(m_first));
        m_first = entry;
    } else {
        m_rest.insert(m_rest.begin() + static_cast<std::ptrdiff_t>(i - 1), entry);
    }
    ++m_size;
}

inline void ObserverSet::EraseAt(std::size_t i)
{
    if (i == 0) {
        if (m_rest.empty()) {
            m_first.reference.reset();
        } else {
            m_first = std::move(m_rest.front());
            m_rest.erase(m_rest.begin());
        }
    } else {
        m_rest.erase(m_rest.begin() + static_cast<std::ptrdiff_t>(i - 1));
    }
    --m_size;
}

inline void ObserverSet::MarkRemovedAt(std::size_t i)
{
    if (i + 1 < m_size && !(*(*this)[i].reference < *(*this)[i + 1].reference)) {
        // The same observer's marked entry follows: the live one just goes.
        EraseAt(i);
        return;
    }
    At(i).removed = true;
}
