#include "datamodel/specialpages/selectedspecialpageitems.h"

#include <typeinfo>

SelectedSpecialPageItems& SelectedSpecialPageItems::operator=(const SelectedSpecialPageItems& other)
{
    if (this != &other) {
        m_items = other.m_items;
    }
    m_cursor = 0;
    return *this;
}

SelectedSpecialPageItems::~SelectedSpecialPageItems() = default;

void SelectedSpecialPageItems::AddSelectedItem(const SpecialPageSummaryItem& item)
{
    m_items.emplace_back(item.CloneItem().release());
}

void SelectedSpecialPageItems::Empty()
{
    m_items.clear();
    m_cursor = 0;
}

bool SelectedSpecialPageItems::AreItemsOfOneType() const
{
    if (m_items.size() <= 1) {
        return true;
    }
    const SpecialPageSummaryItem& front = *m_items.front();
    const std::type_info& first = typeid(front);
    for (const TvkSharedPtr<SpecialPageSummaryItem>& item : m_items) {
        const SpecialPageSummaryItem& row = *item;
        if (typeid(row) != first) {
            return false;
        }
    }
    return true;
}

CXString SelectedSpecialPageItems::GetPagesControlString() const
{
    CXString result;
    CXString previous;
    for (const TvkSharedPtr<SpecialPageSummaryItem>& item : m_items) {
        if (!previous.IsEmpty()) {
            result += ", ";
        }
        previous = item->GetPagesControlString();
        result += previous;
    }
    return result;
}
