#include "complugins/renps/injection/pdlinsertionlist.h"

#include <cstring>

namespace {

bool PdlListSameData(const ByteBuffer& a, const ByteBuffer& b)
{
    return a.GetSize() == b.GetSize() && (a.GetSize() == 0 || std::memcmp(a.GetData(), b.GetData(), a.GetSize()) == 0);
}

// Whether an item placed at itemIndex is delivered at the injection point.
bool PdlListMatches(std::int32_t itemIndex, std::int32_t index)
{
    if (itemIndex == index) {
        return true;
    }
    if (itemIndex == PdlInsertion::kIndexPageSetup) {
        return index == 16 || index == 101;
    }
    if (itemIndex == PdlInsertion::kIndexResourcesAndOrientation) {
        return index == 5 || index == 8;
    }
    return false;
}

// The new item's fields, its emission marks cleared, the old page kept.
void PdlListReplace(PdlInsertion& old, const PdlInsertion& item)
{
    const std::uint32_t lastPage = old.m_lastPage;
    old = item;
    old.m_bEmitted = false;
    old.m_bArmed = false;
    old.m_lastPage = lastPage;
}

}  // namespace

bool PdlInsertionList::AddUniqueItem(const PdlInsertion& item)
{
    if (m_state != kStateBuilding) {
        return false;
    }
    if (!m_unique) {
        m_items.push_back(item);
        return true;
    }
    if (item.m_key == 0) {
        return false;
    }
    for (PdlInsertion& old : m_items) {
        if (old.m_key != item.m_key || old.m_index != item.m_index) {
            continue;
        }
        const bool differs = !PdlListSameData(old.m_data, item.m_data);
        if (differs) {
            m_changed = true;
        }
        switch (item.m_mode) {
        case 1:
        case 4:
            old.m_data = item.m_data;
            old.m_bArmed = false;
            break;
        case 2:
        case 7:
        case 9:
        case 10:
        case 11:
        case 12:
            PdlListReplace(old, item);
            break;
        case 3:
        case 5:
        case 6:
        case 13:
        case 14:
        case 15:
            if (differs) {
                PdlListReplace(old, item);
            }
            break;
        default:
            break;
        }
        return differs;
    }
    m_items.push_back(item);
    return true;
}

bool PdlInsertionList::Deliver(PdlInsertion& item, std::uint32_t page) const
{
    const bool newPage = page != item.m_lastPage;
    const std::int64_t signedPage = page;
    const std::int64_t perSheet = m_twoSidedSheets ? 2 * static_cast<std::int64_t>(m_pagesPerSheet) : m_pagesPerSheet;
    const bool sheetStart = signedPage >= 1 && (signedPage - 1) % perSheet == 0;
    const bool layoutStart = signedPage >= 1 && (signedPage - 1) % m_pagesPerSheet == 0;
    bool emit = false;
    switch (item.m_mode) {
    case 5:
    case 6: {
        emit = newPage && page >= (item.m_mode == 5 ? 2u : 3u) && !item.m_bEmitted;
        item.m_lastPage = page;
        item.m_bEmitted = true;
        break;
    }
    case 7:
        emit = newPage;
        item.m_lastPage = page;
        break;
    case 8:
        emit = newPage && sheetStart;
        item.m_lastPage = page;
        if (emit) {
            item.m_bEmitted = true;
        }
        break;
    case 9:
        emit = newPage && page == 1;
        item.m_lastPage = page;
        break;
    case 10:
        emit = newPage && page >= 2;
        item.m_lastPage = page;
        break;
    case 11:
    case 12:
        emit = newPage && (item.m_mode == 11 ? layoutStart : sheetStart) && page >= 2 && !item.m_bArmed;
        item.m_lastPage = page;
        if (emit) {
            item.m_bEmitted = true;
        } else {
            item.m_bArmed = false;
        }
        break;
    case 13:
    case 14:
        emit = newPage && page >= (item.m_mode == 13 ? 2u : 3u) && !item.m_bEmitted;
        item.m_lastPage = page;
        if (emit) {
            item.m_bEmitted = true;
        }
        break;
    case 15:
        emit = newPage && !item.m_bEmitted;
        item.m_lastPage = page;
        if (emit) {
            item.m_bEmitted = true;
            item.m_bDone = true;
        }
        break;
    default:
        // 1 to 4 and any value outside 5 to 15: once.
        emit = !item.m_bEmitted;
        if (emit) {
            item.m_bEmitted = true;
            item.m_bDone = true;
        }
        break;
    }
    return emit;
}

bool PdlInsertionList::GetNextItem(std::int32_t index, PdlInsertion& out, std::uint32_t page)
{
    if (m_state == kStateBuilding) {
        return false;
    }
    // Each call walks from the start; an item let out has its marks set, so
    // the walk goes on past it next time.
    for (PdlInsertion& item : m_items) {
        if (PdlListMatches(item.m_index, index) && Deliver(item, page)) {
            out = item;
            return true;
        }
    }
    return false;
}

bool PdlInsertionList::RearmItem(std::int32_t key)
{
    if (m_state != kStateBuilding) {
        return false;
    }
    for (PdlInsertion& item : m_items) {
        if (item.m_key == key && item.m_index == PdlInsertion::kIndexPageSetup) {
            item.m_bEmitted = false;
            return true;
        }
    }
    return false;
}

void PdlInsertionList::FinishBuild()
{
    // The first build makes every item of the modes that wait for their
    // page ready. A rebuild leaves the marks of items whose data did not
    // change as they were (AddUniqueItem cleared those it replaced); only
    // mode 4 is made ready again when some item's data changed.
    const bool firstBuild = !m_unique;
    for (PdlInsertion& item : m_items) {
        item.m_bArmed = true;
        switch (item.m_mode) {
        case 2:
        case 5:
        case 6:
        case 11:
        case 12:
        case 13:
        case 14:
            if (firstBuild) {
                item.m_bEmitted = false;
            }
            break;
        case 4:
            if (m_changed) {
                item.m_bEmitted = false;
            }
            break;
        default:
            break;
        }
    }
    m_state = kStateBuilt;
    m_unique = true;
    m_changed = false;
}
