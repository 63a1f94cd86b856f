#include "toolbelt/listviewbase.h"

#include <algorithm>

ListViewBase::ListViewBase(HWND list) : m_hList(list), m_model(GetListViewModel(list)) {}

int ListViewBase::insertColumn(const CXString& title, int position, int width)
{
    return m_model != nullptr ? m_model->InsertColumn(position, title.Str(), width) : -1;
}

int ListViewBase::insertRow(LPARAM itemData)
{
    return m_model != nullptr ? m_model->InsertRow(-1, itemData) : -1;
}

bool ListViewBase::changeRowData(int row, int column, const CXString& text)
{
    return m_model != nullptr && m_model->SetCell(row, column, text.Str());
}

bool ListViewBase::getRowData(int row, int column, WCHAR* buffer, int capacity) const
{
    if (buffer == nullptr || capacity <= 0) {
        return false;
    }
    buffer[0] = 0;
    std::u16string text;
    if (m_model == nullptr || !m_model->GetCell(row, column, text)) {
        return false;
    }
    const std::size_t length = std::min<std::size_t>(text.size(), static_cast<std::size_t>(capacity - 1));
    std::copy_n(text.begin(), length, buffer);
    buffer[length] = 0;
    return true;
}

CXString ListViewBase::getRowData(int row, int column) const
{
    std::u16string text;
    if (m_model != nullptr) {
        m_model->GetCell(row, column, text);
    }
    return CXString(text);
}

LPARAM ListViewBase::getItemData(int row) const
{
    LPARAM itemData = 0;
    if (m_model != nullptr) {
        m_model->GetItemData(row, itemData);
    }
    return itemData;
}

int ListViewBase::getSelection(int start) const
{
    return m_model != nullptr ? m_model->GetNextSelected(start) : -1;
}

bool ListViewBase::deleteData(int row)
{
    return m_model != nullptr && m_model->DeleteRow(row);
}

void ListViewBase::deleteAllData()
{
    if (m_model != nullptr) {
        m_model->DeleteAllRows();
    }
}

int ListViewBase::getRowCount() const
{
    return m_model != nullptr ? m_model->GetRowCount() : 0;
}

int ListViewBase::getColumnCount() const
{
    return m_model != nullptr ? m_model->GetColumnCount() : 0;
}

bool ListViewBase::selectRows(const std::vector<int>& rows)
{
    return m_model != nullptr && m_model->Click(rows);
}

DWORD ListViewBase::getWindowStyle() const
{
    return m_model != nullptr ? m_model->GetWindowStyle() : 0;
}

void ListViewBase::setWindowStyle(DWORD style)
{
    if (m_model != nullptr) {
        m_model->SetWindowStyle(style);
    }
}
