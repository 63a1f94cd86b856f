// The summary rows a user has selected, held as copies in the order they
// were added, with a cursor for walking them. The cursor is not part of the
// value: a copy starts at the first row.
#pragma once

#include <cstddef>
#include <vector>

#include "datamodel/specialpages/specialpagesummaryitem.h"
#include "toolbelt/cxstring.h"
#include "toolbelt/tvksharedptr.h"

class SelectedSpecialPageItems {
public:
    SelectedSpecialPageItems() = default;
    // The copy shares the row objects.
    SelectedSpecialPageItems(const SelectedSpecialPageItems& other) : m_items(other.m_items) {}
    SelectedSpecialPageItems& operator=(const SelectedSpecialPageItems& other);
    ~SelectedSpecialPageItems();

    // Appends a copy of the row; the cursor stays where it is.
    void AddSelectedItem(const SpecialPageSummaryItem& item);
    void Empty();

    bool AreAnySelected() const { return !m_items.empty(); }
    unsigned GetNumberSelected() const { return static_cast<unsigned>(m_items.size()); }
    // At most one row, or every row of the first row's class.
    bool AreItemsOfOneType() const;

    // The callers check that a row is there first.
    const SpecialPageSummaryItem& GetFirstSelectedItem() const { return *m_items.front(); }
    void ResetIndex() const { m_cursor = 0; }
    bool HasMoreSelectedItems() const { return m_cursor < m_items.size(); }
    const SpecialPageSummaryItem& GetNextSelectedItem() const { return *m_items[m_cursor++]; }

    // The rows' page texts joined by ", "; a row after one with an empty
    // text adds no separator.
    CXString GetPagesControlString() const;
    void Dump(bool /*verbose*/) const {}

private:
    std::vector<TvkSharedPtr<SpecialPageSummaryItem>> m_items;
    mutable std::size_t m_cursor = 0;
};
