// A printing resolution as the capability nodes and typed references hand it
// to clients: cross-feed and feed-direction dots and their unit (3 dots per
// inch, 4 dots per centimetre). Nothing is checked.
#pragma once

#include <cstdint>

#include "toolbelt/cxstring.h"

class Resolution {
public:
    // 0 x 0 dots per inch.
    Resolution();
    Resolution(std::int32_t crossFeed, std::int32_t feed, std::int32_t units);
    Resolution(const Resolution& other);
    ~Resolution();
    Resolution& operator=(const Resolution& other);

    // All three fields.
    bool operator==(const Resolution& other) const;
    // Cross-feed first, then feed, then units.
    bool operator<(const Resolution& other) const;

    std::int32_t GetCrossFeedValue() const { return m_iCrossFeed; }
    std::int32_t GetFeedValue() const { return m_iFeed; }
    std::int32_t GetUnits() const { return m_iUnits; }

    // The flag has no effect.
    CXString GetDumpDisplayString(bool verbose) const;
    void Dump(bool) const {}

private:
    std::int32_t m_iCrossFeed;
    std::int32_t m_iFeed;
    std::int32_t m_iUnits;
};
