// The new numbers that an edit of a list of values gives its items, as the
// settings notification manager needs them to renumber pending and staged
// reports of list items. A number the edit leaves alone has no new number.
//
// A deletion's numbers are worked out when asked, from the deleted numbers
// alone: deleting the first item of a list of n items, n times over, would
// otherwise build a table of every surviving item each time.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "datamodel/attributes/listofvaluesitemid.h"

class ItemRenumbering {
public:
    using ItemMoves = std::vector<std::pair<ListOfValuesItemId, ListOfValuesItemId>>;

    // Of a list that had oldCount items: every survivor after the first
    // deleted number moves down by the number of deleted numbers before it.
    static ItemRenumbering ForDeletedItems(const std::set<std::uint32_t>& deleted, std::uint32_t oldCount);
    // Each pair moves its first number to its second; for a number that
    // comes first in several pairs, its first pair counts.
    static ItemRenumbering ForMoves(const ItemMoves& moves);

    // False when the edit gives the number no new one.
    bool FindNewNumber(std::uint32_t number, std::uint32_t& newNumber) const;

private:
    ItemRenumbering() = default;

    // A deletion: the deleted numbers in ascending order and the old count.
    std::vector<std::uint32_t> m_deleted;
    std::uint32_t m_oldCount = 0;
    // Moves: old number to new number.
    std::map<std::uint32_t, std::uint32_t> m_moves;
};
