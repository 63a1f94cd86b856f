/*
 * Works out the new number of a list item after a deletion or a set of moves. Each factory fills
 * only its own members, and the lookup chooses its method by whether any deleted numbers are held.
 */
#include "datamodel/notifications/itemrenumbering.h"

#include <algorithm>

ItemRenumbering ItemRenumbering::ForDeletedItems(const std::set<std::uint32_t>& deleted, std::uint32_t oldCount)
{
    ItemRenumbering renumbering;
    renumbering.m_deleted.assign(deleted.begin(), deleted.end());
    renumbering.m_oldCount = oldCount;
    return renumbering;
}

ItemRenumbering ItemRenumbering::ForMoves(const ItemMoves& moves)
{
    ItemRenumbering renumbering;
    for (const auto& [from, to] : moves) {
        renumbering.m_moves.emplace(from.GetItemIndex(), to.GetItemIndex());
    }
    return renumbering;
}

bool ItemRenumbering::FindNewNumber(std::uint32_t number, std::uint32_t& newNumber) const
{
    if (!m_deleted.empty()) {
        if (number < m_deleted.front() || number >= m_oldCount) {
            return false;
        }
        const auto after = std::lower_bound(m_deleted.begin(), m_deleted.end(), number);
        if (after != m_deleted.end() && *after == number) {
            return false;
        }
        // With items 1 and 3 deleted from six, number 2 has one deleted number before it and
        // becomes 1, while number 4 has two and becomes 2.
        newNumber = number - static_cast<std::uint32_t>(after - m_deleted.begin());
        return true;
    }
    const auto move = m_moves.find(number);
    if (move == m_moves.end()) {
        return false;
    }
    newNumber = move->second;
    return true;
}
