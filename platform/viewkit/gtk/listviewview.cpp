#include "gtk/listviewview.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "win/listviewmodel.h"
#include "win/unicodetext.h"

namespace {

// Room for a header button's padding, border and focus beside its text.
constexpr int kListViewHeaderEdges = 16;
// Room for the tree view's separator between columns beside a cell.
constexpr int kListViewCellEdges = 8;

// What the tree view draws now: the list's width, the columns' titles and
// widths, the rows' cells.
struct ListViewShown {
    int width = 0;
    std::vector<std::pair<std::u16string, int>> columns;
    std::vector<std::vector<std::u16string>> cells;
    bool operator==(const ListViewShown&) const = default;
};

// The width the column's header needs to show its title whole: the
// header button's natural width, or, before the tree view has a style of
// its own, the title's text with room for the button's edges.
int ListViewHeaderWidth(GtkTreeViewColumn* column, const std::string& title)
{
    int natural = 0;
    if (GtkWidget* button = gtk_tree_view_column_get_button(column)) {
        gtk_widget_get_preferred_width(button, nullptr, &natural);
    }
    GtkWidget* tree = gtk_tree_view_column_get_tree_view(column);
    if (tree != nullptr) {
        PangoLayout* layout = gtk_widget_create_pango_layout(tree, title.c_str());
        int text = 0;
        pango_layout_get_pixel_size(layout, &text, nullptr);
        g_object_unref(layout);
        natural = std::max(natural, text + kListViewHeaderEdges);
    }
    return natural;
}

// The width the column's widest cell needs to show its text whole, as a
// text renderer measures it on the tree view (0 without rows).
int ListViewCellsWidth(GtkWidget* tree, const std::vector<std::vector<std::u16string>>& rows, std::size_t column)
{
    GtkCellRenderer* probe = gtk_cell_renderer_text_new();
    g_object_ref_sink(probe);
    int widest = 0;
    for (const std::vector<std::u16string>& row : rows) {
        if (column >= row.size()) {
            continue;
        }
        g_object_set(probe, "text", Utf16ToUtf8(row[column]).c_str(), nullptr);
        int natural = 0;
        gtk_cell_renderer_get_preferred_width(probe, tree, nullptr, &natural);
        widest = std::max(widest, natural);
    }
    g_object_unref(probe);
    return widest;
}

class GtkListViewView : public ListViewView {
public:
    GtkListViewView(std::shared_ptr<FrontEndControlArea> area, ListViewModel& model)
        : m_area(std::move(area)), m_model(model), m_scroller(gtk_scrolled_window_new(nullptr, nullptr)),
          m_tree(gtk_tree_view_new())
    {
        g_object_ref_sink(m_scroller);
        gtk_container_add(GTK_CONTAINER(m_scroller), m_tree);
        gtk_widget_show(m_tree);
        gtk_widget_set_no_show_all(m_scroller, TRUE);
        GtkTreeSelection* selection = gtk_tree_view_get_selection(GTK_TREE_VIEW(m_tree));
        gtk_tree_selection_set_mode(selection, GTK_SELECTION_MULTIPLE);
        g_signal_connect(selection, "changed", G_CALLBACK(&GtkListViewView::OnSelectionChanged), this);
        g_signal_connect(m_tree, "realize", G_CALLBACK(&GtkListViewView::OnStyled), this);
        g_signal_connect(m_tree, "style-updated", G_CALLBACK(&GtkListViewView::OnStyled), this);
        m_model.SetChangeObserver([this] { Refresh(); });
        Refresh();
    }
    ~GtkListViewView() override
    {
        m_model.SetChangeObserver(nullptr);
        g_signal_handlers_disconnect_by_data(gtk_tree_view_get_selection(GTK_TREE_VIEW(m_tree)), this);
        g_signal_handlers_disconnect_by_data(m_tree, this);
        m_area->Remove(m_scroller);
        gtk_widget_destroy(m_scroller);
        g_object_unref(m_scroller);
    }
    GtkListViewView(const GtkListViewView&) = delete;
    GtkListViewView& operator=(const GtkListViewView&) = delete;

    void Place(POINT position, SIZE size) override
    {
        m_width = size.cx;
        m_area->Place(m_scroller, RECT{position.x, position.y, position.x + size.cx, position.y + size.cy});
        Refresh();
    }
    void SetShown(bool shown) override
    {
        if (shown) {
            gtk_widget_show(m_scroller);
        } else {
            gtk_widget_hide(m_scroller);
        }
    }

private:
    // The columns and rows again from the model when their texts or widths
    // changed (a click changes only the selection), then the selection.
    void Refresh()
    {
        m_refreshing = true;
        GtkTreeView* tree = GTK_TREE_VIEW(m_tree);
        ListViewShown shown;
        shown.width = m_width;
        for (const ListViewColumn& column : m_model.GetColumns()) {
            shown.columns.emplace_back(column.title, column.width);
        }
        for (const ListViewRow& row : m_model.GetRows()) {
            shown.cells.push_back(row.cells);
        }
        if (shown != m_shown || gtk_tree_view_get_model(tree) == nullptr) {
            m_shown = std::move(shown);
            Rebuild();
        }
        GtkTreeSelection* selection = gtk_tree_view_get_selection(tree);
        gtk_tree_selection_unselect_all(selection);
        const std::vector<ListViewRow>& rows = m_model.GetRows();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].selected) {
                GtkTreePath* path = gtk_tree_path_new_from_indices(static_cast<gint>(i), -1);
                gtk_tree_selection_select_path(selection, path);
                gtk_tree_path_free(path);
            }
        }
        m_refreshing = false;
    }

    void Rebuild()
    {
        GtkTreeView* tree = GTK_TREE_VIEW(m_tree);
        const std::vector<ListViewColumn>& columns = m_model.GetColumns();
        while (gtk_tree_view_get_n_columns(tree) > 0) {
            gtk_tree_view_remove_column(tree, gtk_tree_view_get_column(tree, 0));
        }
        std::vector<GType> types(std::max<std::size_t>(columns.size(), 1), G_TYPE_STRING);
        GtkListStore* store = gtk_list_store_newv(static_cast<gint>(types.size()), types.data());
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const std::string title = Utf16ToUtf8(columns[i].title);
            GtkTreeViewColumn* column = gtk_tree_view_column_new_with_attributes(
                title.c_str(), gtk_cell_renderer_text_new(), "text", static_cast<gint>(i), nullptr);
            gtk_tree_view_column_set_sizing(column, GTK_TREE_VIEW_COLUMN_FIXED);
            gtk_tree_view_column_set_resizable(column, TRUE);
            gtk_tree_view_append_column(tree, column);
        }
        SetColumnWidths();
        for (const ListViewRow& row : m_model.GetRows()) {
            GtkTreeIter at;
            gtk_list_store_append(store, &at);
            for (std::size_t i = 0; i < columns.size() && i < row.cells.size(); ++i) {
                gtk_list_store_set(store, &at, static_cast<gint>(i), Utf16ToUtf8(row.cells[i]).c_str(), -1);
            }
        }
        gtk_tree_view_set_model(tree, GTK_TREE_MODEL(store));
        g_object_unref(store);
    }

    // Each column's share of the list, but never narrower than its
    // header's title or its widest cell: a narrow list scrolls rather than
    // cut a title or a job's time. Set again once the tree view has its
    // style (realized, or restyled), when the headers know their true size.
    void SetColumnWidths()
    {
        GtkTreeView* tree = GTK_TREE_VIEW(m_tree);
        const std::vector<ListViewColumn>& columns = m_model.GetColumns();
        for (std::size_t i = 0; i < columns.size(); ++i) {
            GtkTreeViewColumn* column = gtk_tree_view_get_column(tree, static_cast<gint>(i));
            if (column == nullptr) {
                break;
            }
            const int cells = ListViewCellsWidth(m_tree, m_shown.cells, i);
            const int width = std::max({1, columns[i].width * m_width / 100,
                                        ListViewHeaderWidth(column, Utf16ToUtf8(columns[i].title)),
                                        cells > 0 ? cells + kListViewCellEdges : 0});
            if (gtk_tree_view_column_get_fixed_width(column) != width) {
                gtk_tree_view_column_set_fixed_width(column, width);
            }
        }
    }
    static void OnStyled(GtkWidget*, gpointer data) { static_cast<GtkListViewView*>(data)->SetColumnWidths(); }

    static void OnSelectionChanged(GtkTreeSelection* selection, gpointer data)
    {
        auto* self = static_cast<GtkListViewView*>(data);
        if (self->m_refreshing) {
            return;
        }
        std::vector<int> rows;
        GList* paths = gtk_tree_selection_get_selected_rows(selection, nullptr);
        for (GList* path = paths; path != nullptr; path = path->next) {
            rows.push_back(gtk_tree_path_get_indices(static_cast<GtkTreePath*>(path->data))[0]);
        }
        g_list_free_full(paths, reinterpret_cast<GDestroyNotify>(gtk_tree_path_free));
        // What the click left selected is the model's to tell its owner;
        // an empty selection is no click on a row.
        if (!rows.empty()) {
            self->m_model.Click(rows);
        }
    }

    std::shared_ptr<FrontEndControlArea> m_area;
    ListViewModel& m_model;
    GtkWidget* m_scroller;
    GtkWidget* m_tree;
    int m_width = 0;
    bool m_refreshing = false;
    ListViewShown m_shown;
};

}  // namespace

std::unique_ptr<ListViewView> MakeListViewView(std::shared_ptr<FrontEndControlArea> area, UIListViewControl& control)
{
    return std::make_unique<GtkListViewView>(std::move(area), control.GetModel());
}
