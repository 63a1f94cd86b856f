// Walks a context set in member order. Ask MoreItems before each
// GetItemThenIncrement, which throws ExceptionIteratorOutOfBounds at the end.
// Valid while the set is neither changed nor destroyed.
#pragma once

#include <cstddef>

class ContextSet;
class SettingIdentifier;

class ContextSetIterator {
public:
    explicit ContextSetIterator(const ContextSet& set) : m_pSet(&set) {}

    const SettingIdentifier& GetItemThenIncrement();
    bool MoreItems() const;

private:
    const ContextSet* m_pSet;  // not owned
    std::size_t m_position = 0;
};
