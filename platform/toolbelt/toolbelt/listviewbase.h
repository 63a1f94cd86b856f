// ListViewBase, the report-view list helper the pages use on a list-view
// window: columns by title and width, rows appended with an item value,
// cell texts, the selection and deleting rows, over the list model of the
// window (win/listviewmodel.h). On a window without a model every call
// fails (false, -1, empty text).
//
// Example:
//   ListViewBase list(control.getHwnd());
//   list.insertColumn(title, -1, 30);         // 30 hundredths of the width
//   const int row = list.insertRow(0);        // appended
//   list.changeRowData(row, 0, name);
//   for (int at = list.getSelection(0); at >= 0; at = list.getSelection(at + 1)) { ... }
#pragma once

#include <vector>

#include "toolbelt/cxstring.h"
#include "win/listviewmodel.h"
#include "win/windows.h"

class ListViewBase {
public:
    explicit ListViewBase(HWND list);

    // The column before position (-1: after the last), its width in
    // hundredths of the list's width; the column's index, -1 on failure.
    int insertColumn(const CXString& title, int position, int width);
    // Appends a row of empty cells with the item value; its index, -1 on failure.
    int insertRow(LPARAM itemData);
    bool changeRowData(int row, int column, const CXString& text);
    // Copies the cell's text into the buffer, cut to capacity - 1
    // characters and closed by a null; false (and an empty buffer) for a
    // cell that does not exist.
    bool getRowData(int row, int column, WCHAR* buffer, int capacity) const;
    CXString getRowData(int row, int column) const;
    // The row's item value; 0 for a row that does not exist.
    LPARAM getItemData(int row) const;
    // The first selected row at or after start; -1 when none.
    int getSelection(int start) const;
    // Removes the row; the rows after it move up.
    bool deleteData(int row);
    // Removes every row.
    void deleteAllData();
    int getRowCount() const;
    int getColumnCount() const;
    // Selects exactly these rows, as a person's click (Ctrl-click for more)
    // does; the list's owner is told as by the control. False when a row
    // does not exist (nothing changes).
    bool selectRows(const std::vector<int>& rows);
    // The list window's style bits (WS_BORDER and the like).
    DWORD getWindowStyle() const;
    void setWindowStyle(DWORD style);

    bool IsValid() const { return m_model != nullptr; }
    HWND GetHwnd() const { return m_hList; }

private:
    HWND m_hList;
    ListViewModel* m_model;
};
