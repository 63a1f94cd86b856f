// ListViewBase over a list-view window's model: columns and cells, rows
// appended with their item values, text cut to the caller's buffer, the
// selection walk and a click's selection with what the owner is told, rows
// deleted from the highest index down, and a window without a model.
#include <gtest/gtest.h>

#include <vector>

#include "toolbelt/listviewbase.h"
#include "win/messagewindow.h"

namespace listviewbase_test {

// A list-view window of the test: a window of its own with a model attached.
class ListWindow {
public:
    ListWindow() : m_window(CreateMessageOnlyWindow(u"list", DefWindowProcW))
    {
        AttachListViewModel(m_window, &m_model);
        m_model.SetNotifyHandler(m_window, 5011, [this](const NMLISTVIEW& told) { m_told.push_back(told); });
    }
    ~ListWindow()
    {
        DetachListViewModel(m_window);
        DestroyWindow(m_window);
    }
    HWND Window() const { return m_window; }
    ListViewModel& Model() { return m_model; }
    std::vector<NMLISTVIEW>& Told() { return m_told; }

private:
    HWND m_window;
    ListViewModel m_model;
    std::vector<NMLISTVIEW> m_told;
};

// Three columns and the rows "a0".."aN", item value 100 + row.
void FillRows(ListViewBase& list, int rows)
{
    list.insertColumn(CXString("Name"), -1, 30);
    list.insertColumn(CXString("Owner"), -1, 70);
    for (int row = 0; row < rows; ++row) {
        ASSERT_EQ(list.insertRow(100 + row), row);
        list.changeRowData(row, 0, CXString::FromUtf8("a" + std::to_string(row)));
        list.changeRowData(row, 1, CXString("me"));
    }
}

TEST(ListViewBase, ColumnsAndRowsStandAsInserted)
{
    ListWindow window;
    ListViewBase list(window.Window());
    ASSERT_TRUE(list.IsValid());
    EXPECT_EQ(list.insertColumn(CXString("Name"), -1, 30), 0);
    EXPECT_EQ(list.insertColumn(CXString("Owner"), -1, 70), 1);
    // A column before the first: rows made earlier get an empty cell for it.
    EXPECT_EQ(list.insertRow(7), 0);
    EXPECT_TRUE(list.changeRowData(0, 0, CXString("report.pdf")));
    EXPECT_EQ(list.insertColumn(CXString("Id"), 0, 0), 0);
    EXPECT_EQ(list.getRowData(0, 0), CXString());
    EXPECT_EQ(list.getRowData(0, 1), CXString("report.pdf"));
    EXPECT_EQ(list.insertRow(8), 1);
    EXPECT_EQ(list.getItemData(0), 7);
    EXPECT_EQ(list.getItemData(1), 8);

    const std::vector<ListViewColumn>& columns = window.Model().GetColumns();
    ASSERT_EQ(columns.size(), 3u);
    EXPECT_EQ(columns[1].title, u"Name");
    EXPECT_EQ(columns[1].width, 30);
    EXPECT_EQ(list.getRowCount(), 2);
    EXPECT_EQ(list.getColumnCount(), 3);

    // Cells that do not exist are refused.
    EXPECT_FALSE(list.changeRowData(2, 0, CXString("x")));
    EXPECT_FALSE(list.changeRowData(0, 3, CXString("x")));
    EXPECT_FALSE(list.changeRowData(-1, 0, CXString("x")));
}

TEST(ListViewBase, RowTextIsCutToTheBuffer)
{
    ListWindow window;
    ListViewBase list(window.Window());
    list.insertColumn(CXString("Owner"), -1, 100);
    list.insertRow(0);
    list.changeRowData(0, 0, CXString("kagami"));
    WCHAR text[4] = {u'x', u'x', u'x', u'x'};
    ASSERT_TRUE(list.getRowData(0, 0, text, 4));
    EXPECT_EQ(std::u16string(text), u"kag");
    WCHAR whole[100];
    ASSERT_TRUE(list.getRowData(0, 0, whole, 100));
    EXPECT_EQ(std::u16string(whole), u"kagami");
    EXPECT_FALSE(list.getRowData(1, 0, whole, 100));
    EXPECT_EQ(whole[0], 0);
    EXPECT_FALSE(list.getRowData(0, 0, whole, 0));
}

TEST(ListViewBase, AClickSelectsExactlyItsRowsAndTellsTheOwner)
{
    ListWindow window;
    ListViewBase list(window.Window());
    FillRows(list, 5);
    ASSERT_TRUE(list.selectRows({1, 3}));
    EXPECT_EQ(list.getSelection(0), 1);
    EXPECT_EQ(list.getSelection(2), 3);
    EXPECT_EQ(list.getSelection(4), -1);
    EXPECT_EQ(window.Model().GetFocusedRow(), 1);
    // Each row whose selection changed, then the click.
    std::vector<NMLISTVIEW>& told = window.Told();
    ASSERT_EQ(told.size(), 3u);
    EXPECT_EQ(told[0].hdr.code, LVN_ITEMCHANGED);
    EXPECT_EQ(told[0].iItem, 1);
    EXPECT_EQ(told[0].uNewState, LVIS_SELECTED);
    EXPECT_EQ(told[0].lParam, 101);
    EXPECT_EQ(told[0].hdr.idFrom, 5011u);
    EXPECT_EQ(told[0].hdr.hwndFrom, window.Window());
    EXPECT_EQ(told[1].iItem, 3);
    EXPECT_EQ(told[2].hdr.code, NM_CLICK);
    EXPECT_EQ(told[2].iItem, 1);

    // The next click leaves only its row: one row deselected, one selected.
    told.clear();
    ASSERT_TRUE(list.selectRows({3, 4}));
    ASSERT_EQ(told.size(), 3u);
    EXPECT_EQ(told[0].iItem, 1);
    EXPECT_EQ(told[0].uNewState, 0u);
    EXPECT_EQ(told[0].uOldState, LVIS_SELECTED);
    EXPECT_EQ(told[1].iItem, 4);
    EXPECT_EQ(told[2].hdr.code, NM_CLICK);

    // A row that is not there: nothing changes, nobody is told.
    told.clear();
    EXPECT_FALSE(list.selectRows({0, 5}));
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(list.getSelection(0), 3);
}

TEST(ListViewBase, DeletingFromTheHighestSelectedRowDownKeepsTheOthers)
{
    ListWindow window;
    ListViewBase list(window.Window());
    FillRows(list, 5);
    list.selectRows({1, 3});
    std::vector<int> selected;
    for (int row = list.getSelection(0); row >= 0; row = list.getSelection(row + 1)) {
        selected.push_back(row);
    }
    ASSERT_EQ(selected, (std::vector<int>{1, 3}));
    for (auto row = selected.rbegin(); row != selected.rend(); ++row) {
        EXPECT_TRUE(list.deleteData(*row));
    }
    ASSERT_EQ(list.getRowCount(), 3);
    EXPECT_EQ(list.getRowData(0, 0), CXString("a0"));
    EXPECT_EQ(list.getRowData(1, 0), CXString("a2"));
    EXPECT_EQ(list.getRowData(2, 0), CXString("a4"));
    EXPECT_EQ(list.getSelection(0), -1);
    EXPECT_FALSE(list.deleteData(3));
    list.deleteAllData();
    EXPECT_EQ(list.getRowCount(), 0);
    EXPECT_EQ(list.getColumnCount(), 2);
}

TEST(ListViewBase, StyleBitsAndChangesAreKept)
{
    ListWindow window;
    int changes = 0;
    window.Model().SetChangeObserver([&changes] { ++changes; });
    ListViewBase list(window.Window());
    const DWORD style = list.getWindowStyle();
    EXPECT_NE(style & WS_BORDER, 0u);
    list.setWindowStyle(style ^ WS_BORDER);
    EXPECT_EQ(list.getWindowStyle() & WS_BORDER, 0u);
    list.insertColumn(CXString("Name"), -1, 100);
    EXPECT_EQ(changes, 2);
}

TEST(ListViewBase, AWindowWithoutAListFailsEveryCall)
{
    const HWND plain = CreateMessageOnlyWindow(u"plain", DefWindowProcW);
    ListViewBase list(plain);
    EXPECT_FALSE(list.IsValid());
    EXPECT_EQ(list.insertColumn(CXString("Name"), -1, 30), -1);
    EXPECT_EQ(list.insertRow(0), -1);
    EXPECT_FALSE(list.changeRowData(0, 0, CXString("x")));
    EXPECT_EQ(list.getRowData(0, 0), CXString());
    EXPECT_EQ(list.getSelection(0), -1);
    EXPECT_FALSE(list.deleteData(0));
    EXPECT_FALSE(list.selectRows({}));
    EXPECT_EQ(list.getRowCount(), 0);
    DestroyWindow(plain);
}

}  // namespace listviewbase_test
