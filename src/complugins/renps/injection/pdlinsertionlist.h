// What the rendering plug-in inserts into the job stream at the injection
// points: the items the generators built for the job, in insertion order,
// the list's build state, and the page sizes that the application's own
// injections name, by page.
//
// The emission modes (how GetNextItem treats an item of the index asked
// for; "page" is the current page, 0 before the first; a sheet holds the
// pages per sheet, twice as many when both sides are printed):
//   1, 3, 4, others  once                       emitted, done
//   2                once; a rebuild re-arms it  emitted, done
//   5, 6             once, from page 2 (6: 3)    a request marks it emitted
//   7                at every new page
//   8                on the first page of every sheet
//   9                on page 1
//   10               at every new page from page 2
//   11, 12           on the first page of every sheet from page 2 (11: not
//                    doubled), unless armed; a miss disarms it
//   13, 14           once, from page 2 (14: 3)
//   15               once, on the first new page
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <utility>

#include "complugins/renps/injection/pdlinsertion.h"

class PdlInsertionList {
public:
    static constexpr std::int32_t kStateNeverBuilt = 0;
    static constexpr std::int32_t kStateBuilt = 1;
    static constexpr std::int32_t kStateBuilding = 2;
    static constexpr std::int32_t kStateBuiltToo = 3;
    // The list is built on the next injection point.
    static constexpr std::int32_t kStateRebuild = 4;

    std::int32_t GetState() const { return m_state; }
    void SetState(std::int32_t state) { m_state = state; }
    bool IsUnique() const { return m_unique; }
    void SetUnique(bool unique) { m_unique = unique; }
    bool IsChanged() const { return m_changed; }
    void SetChanged(bool changed) { m_changed = changed; }
    std::list<PdlInsertion>& Items() { return m_items; }
    const std::list<PdlInsertion>& Items() const { return m_items; }

    std::int32_t GetPagesPerSheet() const { return m_pagesPerSheet; }
    void SetPagesPerSheet(std::int32_t pages) { m_pagesPerSheet = pages < 1 ? 1 : pages; }
    bool IsTwoSidedSheets() const { return m_twoSidedSheets; }
    void SetTwoSidedSheets(bool twoSided) { m_twoSidedSheets = twoSided; }

    // Adds a copy of the item, or updates the item of the same key and
    // index, while the list is being built; false in any other state. After
    // the first build an item of key 0 is refused, and the answer says
    // whether the data differed from the item's it updated.
    bool AddUniqueItem(const PdlInsertion& item);
    // The next item of the index that its mode lets out on this page,
    // copied into out; false when none is left and while the list is being
    // built.
    bool GetNextItem(std::int32_t index, PdlInsertion& out, std::uint32_t page);
    // While the list is being built: the first page-setup item of the key
    // is emitted again; false when there is none.
    bool RearmItem(std::int32_t key);
    // Whether the list is to be built on the page: never built, a rebuild
    // asked for, a build cut short, or a page that got its own size.
    bool NeedsBuild(std::uint32_t page) const
    {
        double width = 0;
        double height = 0;
        const bool customPage = page <= 0xFFFF && GetPageCustomSize(static_cast<std::uint16_t>(page), width, height);
        return !((m_state == kStateBuilt || m_state == kStateBuiltToo) && !customPage);
    }
    // The end of a build: items armed, those that a rebuild re-arms made
    // ready again, the list built.
    void FinishBuild();

    // Width and height in points for a page (0: every page); a page's
    // earlier record is replaced.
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
    // The end of a document: no items, never built, one page per sheet on
    // one side.
    void Reset()
    {
        m_state = kStateNeverBuilt;
        m_unique = false;
        m_changed = false;
        m_items.clear();
        m_pagesPerSheet = 1;
        m_twoSidedSheets = false;
    }

private:
    // Whether the item is let out on the page; its marks change as its
    // mode says either way.
    bool Deliver(PdlInsertion& item, std::uint32_t page) const;

    std::int32_t m_state = kStateNeverBuilt;
    bool m_unique = false;
    bool m_changed = false;
    std::list<PdlInsertion> m_items;
    std::map<std::uint16_t, std::pair<double, double>> m_customSizes;
    std::int32_t m_pagesPerSheet = 1;
    bool m_twoSidedSheets = false;
};
