// The user's selection of named papers: pointers into the lists, not
// owned, duplicates allowed, with an iteration cursor.
#pragma once

#include <cstddef>
#include <vector>

class NamedPaperItem;

class SelectedNamedPaperItems {
public:
    SelectedNamedPaperItems() = default;
    // The copy's cursor is at the start.
    SelectedNamedPaperItems(const SelectedNamedPaperItems& other);
    SelectedNamedPaperItems& operator=(const SelectedNamedPaperItems& other);
    ~SelectedNamedPaperItems();

    bool AreAnySelected() const { return !m_selected.empty(); }
    unsigned long GetNumberSelected() const { return static_cast<unsigned long>(m_selected.size()); }
    bool IsSelected(const NamedPaperItem* item) const;
    void AddSelectedItem(NamedPaperItem* item) { m_selected.push_back(item); }
    // The first occurrence; a cursor just after it steps back one place.
    void DeselectItem(const NamedPaperItem* item);
    void Empty();

    void ResetIndex() { m_index = 0; }
    bool HasMoreSelectedItems() const { return m_index < m_selected.size(); }
    // The caller tests HasMoreSelectedItems (or AreAnySelected) first.
    NamedPaperItem* GetNextSelectedItem() { return m_selected[m_index++]; }
    const NamedPaperItem* GetNextSelectedItem() const { return m_selected[m_index++]; }
    NamedPaperItem* GetFirstSelectedItem() { return m_selected.front(); }
    const NamedPaperItem* GetFirstSelectedItem() const { return m_selected.front(); }

    void Dump(bool /*verbose*/) const {}

private:
    std::vector<NamedPaperItem*> m_selected;
    mutable std::size_t m_index = 0;
};
