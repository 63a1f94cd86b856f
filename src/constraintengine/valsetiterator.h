// Walks a value set in ascending enumerator order. Ask MoreItems before each
// GetItemThenIncrement, which throws ExceptionIteratorOutOfBounds at the end.
// Valid while the set is neither changed nor destroyed.
#pragma once

#include <set>

#include "datamodel/attributes/valueid.h"

class ValSetIterator {
public:
    explicit ValSetIterator(const std::set<ValueId>& values) : m_pValues(&values), m_position(values.begin()) {}

    const ValueId& GetItemThenIncrement();
    bool MoreItems() const { return m_position != m_pValues->end(); }

private:
    const std::set<ValueId>* m_pValues;  // not owned
    std::set<ValueId>::const_iterator m_position;
};
