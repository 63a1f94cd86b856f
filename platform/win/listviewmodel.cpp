#include "win/listviewmodel.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <unordered_map>

namespace {

struct ListViewModelRegistry {
    std::mutex mutex;
    std::unordered_map<std::uintptr_t, ListViewModel*> models;
};

ListViewModelRegistry& ListViewModels()
{
    static ListViewModelRegistry registry;
    return registry;
}

std::uintptr_t ListViewHandleNumber(HWND window)
{
    return reinterpret_cast<std::uintptr_t>(window);
}

}  // namespace

int ListViewModel::InsertColumn(int position, const std::u16string& title, int width)
{
    const int at = position < 0 || position > GetColumnCount() ? GetColumnCount() : position;
    m_columns.insert(m_columns.begin() + at, ListViewColumn{title, width});
    for (ListViewRow& row : m_rows) {
        row.cells.insert(row.cells.begin() + std::min<int>(at, static_cast<int>(row.cells.size())), std::u16string());
    }
    Changed();
    return at;
}

int ListViewModel::InsertRow(int position, LPARAM itemData)
{
    const int at = position < 0 || position > GetRowCount() ? GetRowCount() : position;
    ListViewRow row;
    row.cells.resize(m_columns.size());
    row.itemData = itemData;
    m_rows.insert(m_rows.begin() + at, std::move(row));
    if (m_focused >= at) {
        ++m_focused;
    }
    Changed();
    return at;
}

bool ListViewModel::SetCell(int row, int column, const std::u16string& text)
{
    if (!IsRow(row) || column < 0 || column >= GetColumnCount()) {
        return false;
    }
    m_rows[row].cells[column] = text;
    Changed();
    return true;
}

bool ListViewModel::GetCell(int row, int column, std::u16string& text) const
{
    if (!IsRow(row) || column < 0 || column >= GetColumnCount()) {
        return false;
    }
    text = m_rows[row].cells[column];
    return true;
}

bool ListViewModel::SetItemData(int row, LPARAM itemData)
{
    if (!IsRow(row)) {
        return false;
    }
    m_rows[row].itemData = itemData;
    Changed();
    return true;
}

bool ListViewModel::GetItemData(int row, LPARAM& itemData) const
{
    if (!IsRow(row)) {
        return false;
    }
    itemData = m_rows[row].itemData;
    return true;
}

bool ListViewModel::DeleteRow(int row)
{
    if (!IsRow(row)) {
        return false;
    }
    m_rows.erase(m_rows.begin() + row);
    if (m_focused == row) {
        m_focused = -1;
    } else if (m_focused > row) {
        --m_focused;
    }
    Changed();
    return true;
}

void ListViewModel::DeleteAllRows()
{
    m_rows.clear();
    m_focused = -1;
    Changed();
}

int ListViewModel::GetNextSelected(int start) const
{
    for (int row = std::max(start, 0); row < GetRowCount(); ++row) {
        if (m_rows[row].selected) {
            return row;
        }
    }
    return -1;
}

bool ListViewModel::SetSelected(int row, bool selected)
{
    if (!IsRow(row)) {
        return false;
    }
    if (m_rows[row].selected != selected) {
        m_rows[row].selected = selected;
        Changed();
        Notify(LVN_ITEMCHANGED, row, selected ? 0 : LVIS_SELECTED, selected ? LVIS_SELECTED : 0);
    }
    return true;
}

bool ListViewModel::Click(const std::vector<int>& rows)
{
    if (!std::all_of(rows.begin(), rows.end(), [this](int row) { return IsRow(row); })) {
        return false;
    }
    // The changes are worked out first: a handler told of one may change
    // the rows before the next is told.
    struct Change {
        int row;
        bool selected;
    };
    std::vector<Change> changes;
    for (int row = 0; row < GetRowCount(); ++row) {
        const bool selected = std::find(rows.begin(), rows.end(), row) != rows.end();
        if (m_rows[row].selected != selected) {
            m_rows[row].selected = selected;
            changes.push_back(Change{row, selected});
        }
    }
    m_focused = rows.empty() ? m_focused : *std::min_element(rows.begin(), rows.end());
    Changed();
    for (const Change& change : changes) {
        Notify(LVN_ITEMCHANGED, change.row, change.selected ? 0 : LVIS_SELECTED, change.selected ? LVIS_SELECTED : 0);
    }
    Notify(NM_CLICK, rows.empty() ? -1 : m_focused, 0, 0);
    return true;
}

void ListViewModel::SetWindowStyle(DWORD style)
{
    m_windowStyle = style;
    Changed();
}

void ListViewModel::SetExtendedStyle(DWORD style)
{
    m_extendedStyle = style;
    Changed();
}

void ListViewModel::SetNotifyHandler(HWND window, UINT_PTR controlId, NotifyHandler handler)
{
    m_window = window;
    m_controlId = controlId;
    m_notify = std::move(handler);
}

void ListViewModel::Changed()
{
    ++m_changes;
    if (m_changeObserver) {
        m_changeObserver();
    }
}

void ListViewModel::Notify(UINT code, int row, UINT oldState, UINT newState)
{
    if (!m_notify) {
        return;
    }
    NMLISTVIEW notification{};
    notification.hdr = NMHDR{m_window, m_controlId, code};
    notification.iItem = row;
    notification.iSubItem = 0;
    notification.uOldState = oldState;
    notification.uNewState = newState;
    notification.uChanged = code == LVN_ITEMCHANGED ? LVIF_STATE : 0;
    LPARAM itemData = 0;
    GetItemData(row, itemData);
    notification.lParam = itemData;
    // A copy: the handler may set another one.
    const NotifyHandler handler = m_notify;
    handler(notification);
}

void AttachListViewModel(HWND window, ListViewModel* model)
{
    ListViewModelRegistry& registry = ListViewModels();
    std::lock_guard<std::mutex> lock(registry.mutex);
    if (model == nullptr) {
        registry.models.erase(ListViewHandleNumber(window));
    } else if (window != nullptr) {
        registry.models[ListViewHandleNumber(window)] = model;
    }
}

void DetachListViewModel(HWND window)
{
    AttachListViewModel(window, nullptr);
}

ListViewModel* GetListViewModel(HWND window)
{
    ListViewModelRegistry& registry = ListViewModels();
    std::lock_guard<std::mutex> lock(registry.mutex);
    const auto found = registry.models.find(ListViewHandleNumber(window));
    return found != registry.models.end() ? found->second : nullptr;
}
