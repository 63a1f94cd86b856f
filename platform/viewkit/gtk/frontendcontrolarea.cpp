#include "gtk/frontendcontrolarea.h"

#include <algorithm>

#include <webkit2/webkit2.h>

#include "toolbelt/cxstring.h"
#include "toolbelt/jsontext.h"

FrontEndControlArea::FrontEndControlArea() : fixed(gtk_fixed_new())
{
    g_object_ref_sink(fixed);
}

FrontEndControlArea::~FrontEndControlArea()
{
    gtk_widget_destroy(fixed);
    g_object_unref(fixed);
}

void FrontEndControlArea::Place(GtkWidget* child, const RECT& area, int top)
{
    const int left = std::max(0, static_cast<int>(area.left));
    const int width = std::max(0, static_cast<int>(area.right - area.left));
    const int height = std::max(0, static_cast<int>(area.bottom - area.top));
    if (gtk_widget_get_parent(child) == fixed) {
        gtk_fixed_move(GTK_FIXED(fixed), child, left, std::max(0, top));
    } else {
        gtk_fixed_put(GTK_FIXED(fixed), child, left, std::max(0, top));
    }
    gtk_widget_set_size_request(child, width, height);
}

void FrontEndControlArea::Remove(GtkWidget* child)
{
    if (gtk_widget_get_parent(child) == fixed) {
        gtk_container_remove(GTK_CONTAINER(fixed), child);
    }
    webViews.erase(std::remove(webViews.begin(), webViews.end(), child), webViews.end());
}

void FrontEndControlArea::MoveInto(GtkWidget* pageBox)
{
    GtkWidget* parent = gtk_widget_get_parent(fixed);
    if (parent == pageBox) {
        return;
    }
    if (parent != nullptr) {
        gtk_container_remove(GTK_CONTAINER(parent), fixed);
    }
    if (pageBox != nullptr) {
        gtk_box_pack_start(GTK_BOX(pageBox), fixed, TRUE, TRUE, 0);
        gtk_widget_show(fixed);
    }
}

namespace {

std::string AreaText(const char* utf8)
{
    return JsonString(CXString::FromUtf8(utf8 != nullptr ? utf8 : ""));
}

std::string AreaBool(bool value)
{
    return value ? "true" : "false";
}

// What the column's widest cell needs to show its text whole, as its text
// renderer measures it (0 without rows).
int AreaCellsWidth(GtkTreeView* list, GtkTreeViewColumn* column, int index)
{
    GtkTreeModel* model = gtk_tree_view_get_model(list);
    GList* cells = gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(column));
    GtkCellRenderer* renderer = cells != nullptr ? GTK_CELL_RENDERER(cells->data) : nullptr;
    g_list_free(cells);
    if (model == nullptr || renderer == nullptr) {
        return 0;
    }
    GtkCellRenderer* probe = gtk_cell_renderer_text_new();
    g_object_ref_sink(probe);
    int widest = 0;
    GtkTreeIter row;
    for (gboolean more = gtk_tree_model_get_iter_first(model, &row); more; more = gtk_tree_model_iter_next(model, &row)) {
        gchar* text = nullptr;
        gtk_tree_model_get(model, &row, index, &text, -1);
        g_object_set(probe, "text", text != nullptr ? text : "", nullptr);
        g_free(text);
        int natural = 0;
        gtk_cell_renderer_get_preferred_width(probe, GTK_WIDGET(list), nullptr, &natural);
        widest = std::max(widest, natural);
    }
    g_object_unref(probe);
    return widest;
}

// The first shown list view: its columns and the texts of its rows.
std::string AreaList(GtkWidget* fixed)
{
    GList* children = gtk_container_get_children(GTK_CONTAINER(fixed));
    GtkTreeView* list = nullptr;
    for (GList* child = children; child != nullptr && list == nullptr; child = child->next) {
        GtkWidget* widget = GTK_WIDGET(child->data);
        if (gtk_widget_get_visible(widget)) {
            if (GTK_IS_SCROLLED_WINDOW(widget) && GTK_IS_TREE_VIEW(gtk_bin_get_child(GTK_BIN(widget)))) {
                list = GTK_TREE_VIEW(gtk_bin_get_child(GTK_BIN(widget)));
            } else if (GTK_IS_TREE_VIEW(widget)) {
                list = GTK_TREE_VIEW(widget);
            }
        }
    }
    g_list_free(children);
    if (list == nullptr) {
        return "null";
    }
    std::string json = "{\"columns\":[";
    const int columns = static_cast<int>(gtk_tree_view_get_n_columns(list));
    for (int i = 0; i < columns; ++i) {
        GtkTreeViewColumn* column = gtk_tree_view_get_column(list, i);
        // What the header needs to show its title whole, and what it has.
        int needed = 0;
        int shown = 0;
        if (GtkWidget* header = gtk_tree_view_column_get_button(column)) {
            gtk_widget_get_preferred_width(header, nullptr, &needed);
            shown = gtk_widget_get_allocated_width(header);
        }
        json += (i == 0 ? "" : ",") + std::string("{\"title\":") + AreaText(gtk_tree_view_column_get_title(column)) +
                ",\"width\":" + std::to_string(gtk_tree_view_column_get_fixed_width(column)) +
                ",\"header_needed\":" + std::to_string(needed) + ",\"header_shown\":" + std::to_string(shown) +
                ",\"cells_needed\":" + std::to_string(AreaCellsWidth(list, column, i)) +
                ",\"shown\":" + std::to_string(gtk_tree_view_column_get_width(column)) + "}";
    }
    json += "],\"rows\":[";
    GtkTreeModel* model = gtk_tree_view_get_model(list);
    GtkTreeIter row;
    bool firstRow = true;
    for (gboolean more = model != nullptr && gtk_tree_model_get_iter_first(model, &row); more;
         more = gtk_tree_model_iter_next(model, &row)) {
        json += (firstRow ? "" : ",") + std::string("[");
        firstRow = false;
        for (int i = 0; i < columns; ++i) {
            gchar* text = nullptr;
            gtk_tree_model_get(model, &row, i, &text, -1);
            json += (i == 0 ? "" : ",") + AreaText(text);
            g_free(text);
        }
        json += "]";
    }
    return json + "]}";
}

std::string AreaButtons(GtkWidget* fixed)
{
    std::string json = "[";
    GList* children = gtk_container_get_children(GTK_CONTAINER(fixed));
    bool first = true;
    for (GList* child = children; child != nullptr; child = child->next) {
        GtkWidget* widget = GTK_WIDGET(child->data);
        if (GTK_IS_BUTTON(widget) && gtk_widget_get_visible(widget)) {
            json += (first ? "" : ",") + std::string("{\"text\":") +
                    AreaText(gtk_button_get_label(GTK_BUTTON(widget))) +
                    ",\"enabled\":" + AreaBool(gtk_widget_get_sensitive(widget)) + "}";
            first = false;
        }
    }
    g_list_free(children);
    return json + "]";
}

// The first shown browser: where it is, the page's title, whether it is
// still loading, and its size on the screen.
std::string AreaWeb(const std::vector<GtkWidget*>& webViews)
{
    for (GtkWidget* widget : webViews) {
        if (!gtk_widget_get_visible(widget)) {
            continue;
        }
        WebKitWebView* view = WEBKIT_WEB_VIEW(widget);
        GtkAllocation size{};
        gtk_widget_get_allocation(widget, &size);
        return "{\"uri\":" + AreaText(webkit_web_view_get_uri(view)) + ",\"title\":" +
               AreaText(webkit_web_view_get_title(view)) + ",\"loading\":" +
               AreaBool(webkit_web_view_is_loading(view)) + ",\"width\":" + std::to_string(size.width) +
               ",\"height\":" + std::to_string(size.height) + "}";
    }
    return "null";
}

}  // namespace

std::string DescribeControlArea(const FrontEndControlArea& area)
{
    return "\"list\":" + AreaList(area.fixed) + ",\"buttons\":" + AreaButtons(area.fixed) +
           ",\"web\":" + AreaWeb(area.webViews);
}
