// The content of a list-view control in report view: its columns (title,
// width), its rows (a text per column and an item value each), which rows
// are selected and which has the focus, and its window and extended styles.
// A front-end draws it and a person's click changes its selection; the
// control's owner learns of what a click did through the notify handler,
// called as the control would send WM_NOTIFY (LVN_ITEMCHANGED for every row
// whose selection changed, then NM_CLICK).
//
// The model belongs to its window's thread and has no lock. A list-view
// window finds its model through AttachListViewModel / GetListViewModel;
// window handles are never reused, so a detached model is never found.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "win/commctrl.h"
#include "win/windows.h"

struct ListViewColumn {
    std::u16string title;
    // A share of the list's width, in hundredths.
    int width = 0;
};

struct ListViewRow {
    // One text per column.
    std::vector<std::u16string> cells;
    LPARAM itemData = 0;
    bool selected = false;
};

class ListViewModel {
public:
    // Called for each notification the control sends its parent; the handler
    // may change the model.
    using NotifyHandler = std::function<void(const NMLISTVIEW&)>;

    ListViewModel() = default;
    ListViewModel(const ListViewModel&) = delete;
    ListViewModel& operator=(const ListViewModel&) = delete;

    // Inserts a column before the position (negative or past the end:
    // after the last); rows get an empty cell for it. The column's index.
    int InsertColumn(int position, const std::u16string& title, int width);
    // Inserts a row of empty cells before the position (negative or past the
    // end: after the last). The row's index.
    int InsertRow(int position, LPARAM itemData);
    // False for a row or column that does not exist.
    bool SetCell(int row, int column, const std::u16string& text);
    bool GetCell(int row, int column, std::u16string& text) const;
    bool SetItemData(int row, LPARAM itemData);
    bool GetItemData(int row, LPARAM& itemData) const;
    // The rows after it move up; false for a row that does not exist.
    bool DeleteRow(int row);
    void DeleteAllRows();

    int GetRowCount() const { return static_cast<int>(m_rows.size()); }
    int GetColumnCount() const { return static_cast<int>(m_columns.size()); }
    const std::vector<ListViewColumn>& GetColumns() const { return m_columns; }
    const std::vector<ListViewRow>& GetRows() const { return m_rows; }

    // The first selected row at or after start (negative: from the first);
    // -1 when there is none.
    int GetNextSelected(int start) const;
    // Selects or deselects one row, as the program does (LVN_ITEMCHANGED
    // when it changed); false for a row that does not exist.
    bool SetSelected(int row, bool selected);
    // What a click (with Ctrl held for more than one row) leaves: exactly
    // these rows selected, the first of them focused; the owner is told
    // of each row whose selection changed, then of the click. False, with
    // nothing changed or told, when a row does not exist.
    bool Click(const std::vector<int>& rows);
    // The focused row; -1 when none.
    int GetFocusedRow() const { return m_focused; }

    DWORD GetWindowStyle() const { return m_windowStyle; }
    void SetWindowStyle(DWORD style);
    DWORD GetExtendedStyle() const { return m_extendedStyle; }
    void SetExtendedStyle(DWORD style);

    // The window, id and owner the notifications name and reach.
    void SetNotifyHandler(HWND window, UINT_PTR controlId, NotifyHandler handler);
    // Called after every change, for a front-end to draw it again.
    void SetChangeObserver(std::function<void()> observer) { m_changeObserver = std::move(observer); }
    // Counts the changes made so far.
    std::uint64_t GetChangeCount() const { return m_changes; }

private:
    bool IsRow(int row) const { return row >= 0 && row < GetRowCount(); }
    void Changed();
    void Notify(UINT code, int row, UINT oldState, UINT newState);

    std::vector<ListViewColumn> m_columns;
    std::vector<ListViewRow> m_rows;
    int m_focused = -1;
    DWORD m_windowStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS;
    DWORD m_extendedStyle = 0;
    HWND m_window = nullptr;
    UINT_PTR m_controlId = 0;
    NotifyHandler m_notify;
    std::function<void()> m_changeObserver;
    std::uint64_t m_changes = 0;
};

// The model of a list-view window (null detaches it).
void AttachListViewModel(HWND window, ListViewModel* model);
void DetachListViewModel(HWND window);
// Null for a window that has none.
ListViewModel* GetListViewModel(HWND window);
