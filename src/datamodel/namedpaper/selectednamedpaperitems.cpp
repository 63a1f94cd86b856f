/*
 * Keeps the selection vector and its cursor in step: copying restarts iteration, and removing the
 * element just returned moves the cursor back.
 */
#include "datamodel/namedpaper/selectednamedpaperitems.h"

#include <algorithm>

SelectedNamedPaperItems::SelectedNamedPaperItems(const SelectedNamedPaperItems& other) : m_selected(other.m_selected)
{
}

SelectedNamedPaperItems& SelectedNamedPaperItems::operator=(const SelectedNamedPaperItems& other)
{
    m_selected = other.m_selected;
    m_index = 0;
    return *this;
}

SelectedNamedPaperItems::~SelectedNamedPaperItems() = default;

bool SelectedNamedPaperItems::IsSelected(const NamedPaperItem* item) const
{
    return std::find(m_selected.begin(), m_selected.end(), item) != m_selected.end();
}

void SelectedNamedPaperItems::DeselectItem(const NamedPaperItem* item)
{
    if (item == nullptr) {
        return;
    }
    const auto found = std::find(m_selected.begin(), m_selected.end(), item);
    if (found == m_selected.end()) {
        return;
    }
    const auto position = static_cast<std::size_t>(found - m_selected.begin());
    m_selected.erase(found);
    // With the item at position 0 and the cursor at 1, the cursor becomes 0, so the next read
    // returns the element that moved into the gap.
    if (m_index == position + 1) {
        --m_index;
    }
}

void SelectedNamedPaperItems::Empty()
{
    m_selected.clear();
    m_index = 0;
}
