#include "gtk/windowfrontend.h"

#include <cstdlib>

#include <gtk/gtk.h>

#include "win/messagewindow.h"
#include "win/unicodetext.h"

namespace {

constexpr guint kFrontEndF1 = 112;
constexpr guint kFrontEndF5 = 116;

}  // namespace

struct WindowFrontEnd::Impl {
    GtkWidget* window = nullptr;
    GtkWidget* menuBar = nullptr;
    GtkWidget* notebook = nullptr;
    HWND keyTarget = nullptr;
    UINT keyMessage = 0;
    WindowModelView shownView;
    bool placed = false;
    WindowFrontEnd::PlacementObserver placementObserver;
};

namespace {

// F1 and F5 go to the model when released (GTK repeats a held key as
// further presses, which count as repeats).
gboolean FrontEndKey(GtkWidget*, GdkEventKey* event, gpointer data)
{
    auto* impl = static_cast<WindowFrontEnd::Impl*>(data);
    WPARAM key = 0;
    if (event->keyval == GDK_KEY_F1) {
        key = kFrontEndF1;
    } else if (event->keyval == GDK_KEY_F5) {
        key = kFrontEndF5;
    } else {
        return FALSE;
    }
    if (event->type == GDK_KEY_RELEASE) {
        PostMessageW(impl->keyTarget, impl->keyMessage, key, 0);
    }
    return TRUE;
}

gboolean FrontEndConfigure(GtkWidget* widget, GdkEventConfigure*, gpointer data)
{
    auto* impl = static_cast<WindowFrontEnd::Impl*>(data);
    if (impl->placementObserver && gtk_widget_get_visible(widget)) {
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
        gtk_window_get_position(GTK_WINDOW(widget), &left, &top);
        gtk_window_get_size(GTK_WINDOW(widget), &width, &height);
        impl->placementObserver(left, top, left + width, top + height);
    }
    return FALSE;
}

// Closing the window is the model's to decide: the close button does nothing here.
gboolean FrontEndDelete(GtkWidget*, GdkEvent*, gpointer)
{
    return TRUE;
}

}  // namespace

WindowFrontEnd::WindowFrontEnd(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

WindowFrontEnd::~WindowFrontEnd()
{
    if (m_impl->window != nullptr) {
        gtk_widget_destroy(m_impl->window);
    }
}

std::unique_ptr<WindowFrontEnd> WindowFrontEnd::CreateIfDisplay(HWND keyTarget, UINT keyMessage)
{
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0' || !gtk_init_check(nullptr, nullptr)) {
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->keyTarget = keyTarget;
    impl->keyMessage = keyMessage;
    impl->window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    impl->menuBar = gtk_menu_bar_new();
    impl->notebook = gtk_notebook_new();
    gtk_box_pack_start(GTK_BOX(box), impl->menuBar, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(box), impl->notebook, TRUE, TRUE, 0);
    gtk_container_add(GTK_CONTAINER(impl->window), box);
    g_signal_connect(impl->window, "key-press-event", G_CALLBACK(FrontEndKey), impl.get());
    g_signal_connect(impl->window, "key-release-event", G_CALLBACK(FrontEndKey), impl.get());
    g_signal_connect(impl->window, "delete-event", G_CALLBACK(FrontEndDelete), impl.get());
    g_signal_connect(impl->window, "configure-event", G_CALLBACK(FrontEndConfigure), impl.get());
    return std::unique_ptr<WindowFrontEnd>(new WindowFrontEnd(std::move(impl)));
}

void WindowFrontEnd::Update(const WindowModelView& view)
{
    Impl& impl = *m_impl;
    gtk_window_set_title(GTK_WINDOW(impl.window), Utf16ToUtf8(view.title).c_str());
    GdkGeometry hints{};
    hints.min_width = view.minimumWidth;
    hints.min_height = view.minimumHeight;
    gtk_window_set_geometry_hints(GTK_WINDOW(impl.window), nullptr, &hints, GDK_HINT_MIN_SIZE);
    if (view.menus != impl.shownView.menus) {
        GList* items = gtk_container_get_children(GTK_CONTAINER(impl.menuBar));
        for (GList* item = items; item != nullptr; item = item->next) {
            gtk_widget_destroy(GTK_WIDGET(item->data));
        }
        g_list_free(items);
        for (const std::u16string& menu : view.menus) {
            GtkWidget* item = gtk_menu_item_new_with_label(Utf16ToUtf8(menu).c_str());
            gtk_menu_item_set_submenu(GTK_MENU_ITEM(item), gtk_menu_new());
            gtk_menu_shell_append(GTK_MENU_SHELL(impl.menuBar), item);
        }
    }
    if (view.pages != impl.shownView.pages) {
        while (gtk_notebook_get_n_pages(GTK_NOTEBOOK(impl.notebook)) > 0) {
            gtk_notebook_remove_page(GTK_NOTEBOOK(impl.notebook), -1);
        }
        for (const std::u16string& page : view.pages) {
            gtk_notebook_append_page(GTK_NOTEBOOK(impl.notebook), gtk_box_new(GTK_ORIENTATION_VERTICAL, 0),
                                     gtk_label_new(Utf16ToUtf8(page).c_str()));
        }
    }
    gtk_widget_show_all(gtk_bin_get_child(GTK_BIN(impl.window)));
    gtk_notebook_set_current_page(GTK_NOTEBOOK(impl.notebook), view.currentPage);
    if (view.shown) {
        if (!impl.placed) {
            gtk_window_set_default_size(GTK_WINDOW(impl.window), view.minimumWidth, view.minimumHeight);
            gtk_window_move(GTK_WINDOW(impl.window), view.left, view.top);
            impl.placed = true;
        }
        gtk_widget_show(impl.window);
    } else {
        gtk_widget_hide(impl.window);
    }
    impl.shownView = view;
}

void WindowFrontEnd::SetPlacementObserver(PlacementObserver observer)
{
    m_impl->placementObserver = std::move(observer);
}

void WindowFrontEnd::Flash()
{
    gtk_window_set_urgency_hint(GTK_WINDOW(m_impl->window), TRUE);
}

namespace {

GdkMonitor* FrontEndMonitor()
{
    GdkMonitor* monitor = gdk_display_get_primary_monitor(gdk_display_get_default());
    return monitor != nullptr ? monitor : gdk_display_get_monitor(gdk_display_get_default(), 0);
}

}  // namespace

void WindowFrontEnd::GetScreenSize(int& width, int& height) const
{
    GdkRectangle area{0, 0, 0, 0};
    if (GdkMonitor* monitor = FrontEndMonitor()) {
        gdk_monitor_get_geometry(monitor, &area);
    }
    width = area.width;
    height = area.height;
}

void WindowFrontEnd::GetWorkArea(int& left, int& top, int& right, int& bottom) const
{
    GdkRectangle area{0, 0, 0, 0};
    if (GdkMonitor* monitor = FrontEndMonitor()) {
        gdk_monitor_get_workarea(monitor, &area);
    }
    left = area.x;
    top = area.y;
    right = area.x + area.width;
    bottom = area.y + area.height;
}
