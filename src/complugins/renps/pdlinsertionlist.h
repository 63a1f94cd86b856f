// What the rendering plug-in inserts into the job stream at the injection
// points, and the page sizes that the application's own injections name,
// by page. This holds the list's state and the page sizes; the snippets
// themselves come with the generators.
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "toolbelt/bytebuffer.h"

class PdlInsertionList {
public:
    // The list is built on the next injection point.
    static constexpr std::int32_t kStateRebuild = 4;

    std::int32_t GetState() const { return m_state; }
    void SetState(std::int32_t state) { m_state = state; }
    bool IsUnique() const { return m_unique; }
    std::vector<ByteBuffer>& Items() { return m_items; }

    // Width and height in points for a page (0: every page).
    void SetPageCustomSize(std::uint16_t page, double width, double height) { m_customSizes[page] = {width, height}; }
    bool GetPageCustomSize(std::uint16_t page, double& width, double& height) const
    {
        const auto found = m_customSizes.find(page);
        if (found == m_customSizes.end()) {
            return false;
        }
        width = found->second.first;
        height = found->second.second;
        return true;
    }
    std::size_t CustomSizeCount() const { return m_customSizes.size(); }

    // The items, state and unique flag change places; the page sizes, pages
    // per sheet and sides stay.
    void SwapJobState(PdlInsertionList& other)
    {
        std::swap(m_items, other.m_items);
        std::swap(m_state, other.m_state);
        std::swap(m_unique, other.m_unique);
    }
    // The end of a document: state 0 and no items.
    void Reset()
    {
        m_state = 0;
        m_items.clear();
    }

private:
    std::int32_t m_state = 0;
    bool m_unique = false;
    std::vector<ByteBuffer> m_items;
    std::map<std::uint16_t, std::pair<double, double>> m_customSizes;
};
