/*
 * Draws a window model with GTK3 and sends what the person does back to it. CreateIfDisplay builds
 * the window and registers the factories that put the controls' views on the shared area; each
 * Update then brings title, menus, pages and visibility in line with the model's view. Input goes
 * the other way: keys and menu items as messages posted to keyTarget, placement and chosen tabs
 * through observers.
 */
#include "gtk/windowfrontend.h"

#include <cstdlib>

#include <gtk/gtk.h>

#include "gtk/buttonview.h"
#include "gtk/frontendcontrolarea.h"
#include "gtk/listviewview.h"
#include "gtk/webbrowserview.h"
#include "toolbelt/cxstring.h"
#include "toolbelt/jsontext.h"
#include "viewkit/uiviews.h"
#include "win/headlessuser.h"
#include "win/messagewindow.h"
#include "win/unicodetext.h"

namespace {

// The key values the model gets in WPARAM; GDK numbers these keys differently, so FrontEndKey
// translates.
constexpr guint kFrontEndF1 = 112;
constexpr guint kFrontEndF5 = 116;

}  // namespace

// The state that the methods and the GTK handlers share. Handlers get its bare address as their
// data, so it must stay at that address until the window is destroyed and no idle call is pending.
struct WindowFrontEnd::Impl {
    GtkWidget* window = nullptr;
    GtkWidget* menuBar = nullptr;
    GtkWidget* notebook = nullptr;
    // What the pages' controls lie on, in the page that shows.
    std::shared_ptr<FrontEndControlArea> area;
    HWND keyTarget = nullptr;
    UINT keyMessage = 0;
    // The view as last drawn: Update compares menus and pages with it to decide what to rebuild,
    // and FrontEndKey takes the accelerator command from it.
    WindowModelView shownView;
    // Set at the first Update that shows the window, so that later ones leave it where the person
    // has moved it.
    bool placed = false;
    WindowFrontEnd::PlacementObserver placementObserver;
    WindowFrontEnd::PageObserver pageObserver;
    // While Update changes the notebook, its page switches are the model's own.
    bool updating = false;
    // A page the person chose, told to the model once GTK's switch is over.
    int chosenPage = 0;
    // The pending idle source's id, 0 when none waits; GLib does not give 0 as an id.
    guint chosenPageIdle = 0;
};

namespace {

// F1 and F5 go to the model when released (GTK repeats a held key as
// further presses, which count as repeats).
gboolean FrontEndKey(GtkWidget*, GdkEventKey* event, gpointer data)
{
    auto* impl = static_cast<WindowFrontEnd::Impl*>(data);
    WPARAM key = 0;
    // Alt with '?' or '/': on many layouts the two share a key and Shift decides which one GDK
    // reports. Both press and release end here, even when the model has no command for them.
    if ((event->state & GDK_MOD1_MASK) != 0 && (event->keyval == GDK_KEY_question || event->keyval == GDK_KEY_slash)) {
        if (event->type == GDK_KEY_PRESS && impl->shownView.acceleratorCommand != 0) {
            PostMessageW(impl->keyTarget, WM_COMMAND, impl->shownView.acceleratorCommand, 0);
        }
        return TRUE;
    }
    if (event->keyval == GDK_KEY_F1) {
        key = kFrontEndF1;
    } else if (event->keyval == GDK_KEY_F5) {
        key = kFrontEndF5;
    } else {
        return FALSE;
    }
    // The press is not posted but still answered with TRUE, which keeps it from the focused
    // widget, such as a browser that has its own use for the key.
    if (event->type == GDK_KEY_RELEASE) {
        PostMessageW(impl->keyTarget, impl->keyMessage, key, 0);
    }
    return TRUE;
}

gboolean FrontEndConfigure(GtkWidget* widget, GdkEventConfigure*, gpointer data)
{
    auto* impl = static_cast<WindowFrontEnd::Impl*>(data);
    // A hidden window's configure events tell no placement.
    if (impl->placementObserver && gtk_widget_get_visible(widget)) {
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
        gtk_window_get_position(GTK_WINDOW(widget), &left, &top);
        gtk_window_get_size(GTK_WINDOW(widget), &width, &height);
        // The observer takes edges, not a size: a window at 100, 50 that is 800 by 600 gives 100,
        // 50, 900, 650.
        impl->placementObserver(left, top, left + width, top + height);
    }
    // FALSE lets GTK's own handler run too, which it needs to lay out the window at its new size.
    return FALSE;
}

void FrontEndMenuItem(GtkMenuItem* item, gpointer data)
{
    auto* impl = static_cast<WindowFrontEnd::Impl*>(data);
    // The pointer stored under "command" is the command's number itself, packed by Update, and is
    // not to be followed.
    const auto command = static_cast<WPARAM>(GPOINTER_TO_UINT(g_object_get_data(G_OBJECT(item), "command")));
    PostMessageW(impl->keyTarget, WM_COMMAND, command, 0);
}

gboolean FrontEndChosenPage(gpointer data)
{
    auto* impl = static_cast<WindowFrontEnd::Impl*>(data);
    // Cleared before the observer runs: this source ends on return, and a page switch made during
    // the call must be able to schedule a new one.
    impl->chosenPageIdle = 0;
    if (impl->pageObserver) {
        impl->pageObserver(impl->chosenPage);
    }
    return G_SOURCE_REMOVE;
}

// A tab the person clicked: the model is told after the switch, from the
// main loop, since telling it may change the notebook again.
void FrontEndSwitchPage(GtkNotebook*, GtkWidget*, guint page, gpointer data)
{
    auto* impl = static_cast<WindowFrontEnd::Impl*>(data);
    // Update's own notebook calls also emit this signal; passing them on would tell the model its
    // own changes as the person's choice.
    if (impl->updating) {
        return;
    }
    impl->chosenPage = static_cast<int>(page);
    // One idle call serves several switches: going to page 1 and then 2 before the main loop is
    // idle tells the model only 2.
    if (impl->chosenPageIdle == 0) {
        impl->chosenPageIdle = g_idle_add(FrontEndChosenPage, impl);
    }
}

// Closing the window is the model's to decide: the close button does nothing here.
gboolean FrontEndDelete(GtkWidget*, GdkEvent*, gpointer)
{
    // TRUE stops GTK's default answer, which would destroy the window while Impl still points to
    // it.
    return TRUE;
}

}  // namespace

WindowFrontEnd::WindowFrontEnd(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

WindowFrontEnd::~WindowFrontEnd()
{
    // A waiting idle call holds the address of Impl and must not run once that is gone.
    if (m_impl->chosenPageIdle != 0) {
        g_source_remove(m_impl->chosenPageIdle);
    }
    // The factories belong to the control classes, not to this object, and hold a share of the
    // area; left set, they would go on making views for a window that is gone.
    WebControl::SetViewFactory(nullptr);
    UIListViewControl::SetViewFactory(nullptr);
    UIButtonControl::SetViewFactory(nullptr);
    // The controls' views may outlive the window: their area leaves it whole.
    m_impl->area->MoveInto(nullptr);
    if (m_impl->window != nullptr) {
        // Destroyed here, while m_impl still exists, since the signal handlers point into it.
        gtk_widget_destroy(m_impl->window);
    }
}

std::unique_ptr<WindowFrontEnd> WindowFrontEnd::CreateIfDisplay(HWND keyTarget, UINT keyMessage)
{
    const char* display = std::getenv("DISPLAY");
    // An unset or empty DISPLAY returns before GTK is touched. gtk_init_check reports a failure
    // where gtk_init would end the program, so the caller gets null in each case.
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
    // These addresses stay good after impl is moved into the front-end below, as the move passes
    // on ownership and leaves the object in place.
    g_signal_connect(impl->window, "key-press-event", G_CALLBACK(FrontEndKey), impl.get());
    g_signal_connect(impl->window, "key-release-event", G_CALLBACK(FrontEndKey), impl.get());
    g_signal_connect(impl->window, "delete-event", G_CALLBACK(FrontEndDelete), impl.get());
    g_signal_connect(impl->window, "configure-event", G_CALLBACK(FrontEndConfigure), impl.get());
    g_signal_connect(impl->notebook, "switch-page", G_CALLBACK(FrontEndSwitchPage), impl.get());
    impl->area = std::make_shared<FrontEndControlArea>();
    // Each factory captures its own share of the area, not Impl, so the views it makes do not
    // depend on the front-end's lifetime.
    WebControl::SetViewFactory(
        [area = impl->area](HWND) -> std::unique_ptr<WebBrowserView> { return MakeWebBrowserView(area); });
    UIListViewControl::SetViewFactory([area = impl->area](UIListViewControl& control) -> std::unique_ptr<ListViewView> {
        return MakeListViewView(area, control);
    });
    UIButtonControl::SetViewFactory([area = impl->area](UIButtonControl& control) -> std::unique_ptr<ButtonView> {
        return MakeButtonView(area, control);
    });
    return std::unique_ptr<WindowFrontEnd>(new WindowFrontEnd(std::move(impl)));
}

void WindowFrontEnd::Update(const WindowModelView& view)
{
    Impl& impl = *m_impl;
    // Stays set until the end, because removing, adding and selecting pages can each emit
    // switch-page.
    impl.updating = true;
    gtk_window_set_title(GTK_WINDOW(impl.window), Utf16ToUtf8(view.title).c_str());
    GdkGeometry hints{};
    hints.min_width = view.minimumWidth;
    hints.min_height = view.minimumHeight;
    gtk_window_set_geometry_hints(GTK_WINDOW(impl.window), nullptr, &hints, GDK_HINT_MIN_SIZE);
    // Rebuilt only on a change, so an Update for some other reason does not destroy a menu the
    // person has open.
    if (view.menus != impl.shownView.menus) {
        // The list is a copy made for the caller, so destroying the items while walking it does
        // not disturb the walk; the list itself is freed afterwards.
        GList* items = gtk_container_get_children(GTK_CONTAINER(impl.menuBar));
        for (GList* item = items; item != nullptr; item = item->next) {
            gtk_widget_destroy(GTK_WIDGET(item->data));
        }
        g_list_free(items);
        for (const WindowMenuView& menu : view.menus) {
            GtkWidget* item = gtk_menu_item_new_with_label(Utf16ToUtf8(menu.title).c_str());
            GtkWidget* popup = gtk_menu_new();
            for (const WindowMenuItemView& entry : menu.items) {
                GtkWidget* child = entry.separator ? gtk_separator_menu_item_new()
                                                   : gtk_menu_item_new_with_label(Utf16ToUtf8(entry.text).c_str());
                if (!entry.separator) {
                    // The number travels in the pointer, with nothing allocated; FrontEndMenuItem
                    // unpacks it. Separators carry no command and no handler.
                    g_object_set_data(G_OBJECT(child), "command", GUINT_TO_POINTER(entry.command));
                    g_signal_connect(child, "activate", G_CALLBACK(FrontEndMenuItem), &impl);
                    gtk_widget_set_sensitive(child, entry.enabled);
                }
                gtk_menu_shell_append(GTK_MENU_SHELL(popup), child);
            }
            gtk_menu_item_set_submenu(GTK_MENU_ITEM(item), popup);
            gtk_widget_set_sensitive(item, menu.enabled);
            gtk_menu_shell_append(GTK_MENU_SHELL(impl.menuBar), item);
        }
        gtk_widget_show_all(impl.menuBar);
    }
    if (view.pages != impl.shownView.pages) {
        // Removing a page destroys what it holds: the controls' area leaves first.
        impl.area->MoveInto(nullptr);
        // Page -1 means the last one, so each pass takes one page off the end until none is left.
        while (gtk_notebook_get_n_pages(GTK_NOTEBOOK(impl.notebook)) > 0) {
            gtk_notebook_remove_page(GTK_NOTEBOOK(impl.notebook), -1);
        }
        for (const std::u16string& page : view.pages) {
            gtk_notebook_append_page(GTK_NOTEBOOK(impl.notebook), gtk_box_new(GTK_ORIENTATION_VERTICAL, 0),
                                     gtk_label_new(Utf16ToUtf8(page).c_str()));
        }
    }
    // The window's child is shown, not the window, whose own visibility is settled further down.
    // It comes before the page is selected, since GTK does not switch to a page whose child is
    // hidden.
    gtk_widget_show_all(gtk_bin_get_child(GTK_BIN(impl.window)));
    gtk_notebook_set_current_page(GTK_NOTEBOOK(impl.notebook), view.currentPage);
    GtkNotebook* notebook = GTK_NOTEBOOK(impl.notebook);
    // Asks the notebook which page shows instead of trusting view.currentPage: with three pages a
    // request for page 5 changes nothing, and the area must go where the person looks. Without
    // pages this gives a null page box.
    impl.area->MoveInto(gtk_notebook_get_nth_page(notebook, gtk_notebook_get_current_page(notebook)));
    if (view.shown) {
        // The first showing starts at the minimum size and the model's position, both set before
        // the window appears. A later hide and show skips this.
        if (!impl.placed) {
            gtk_window_set_default_size(GTK_WINDOW(impl.window), view.minimumWidth, view.minimumHeight);
            gtk_window_move(GTK_WINDOW(impl.window), view.left, view.top);
            impl.placed = true;
        }
        gtk_widget_show(impl.window);
    } else {
        gtk_widget_hide(impl.window);
    }
    // Stored only now, as the comparisons above need the previous view.
    impl.shownView = view;
    impl.updating = false;
}

// Builds the JSON by hand from what the widgets hold now, not from shownView, so it tells what is
// really drawn. With two tabs and the second one showing, "current" is 1; without tabs it is -1.
// The area's own members follow before the closing brace.
std::string WindowFrontEnd::DescribeWidgets() const
{
    GtkNotebook* notebook = GTK_NOTEBOOK(m_impl->notebook);
    std::string json = "{\"tabs\":[";
    for (int i = 0; i < gtk_notebook_get_n_pages(notebook); ++i) {
        const char* label = gtk_notebook_get_tab_label_text(notebook, gtk_notebook_get_nth_page(notebook, i));
        json += (i == 0 ? "" : ",") + JsonString(CXString::FromUtf8(label != nullptr ? label : ""));
    }
    // Where each tab's label lies in the window, for a click on it.
    json += "],\"tab_places\":[";
    // One [x, y, width, height] per tab, in the same order as "tabs". The label's own origin is
    // translated to window coordinates; a tab without a label gives four zeros.
    for (int i = 0; i < gtk_notebook_get_n_pages(notebook); ++i) {
        GtkWidget* label = gtk_notebook_get_tab_label(notebook, gtk_notebook_get_nth_page(notebook, i));
        int x = 0;
        int y = 0;
        GtkAllocation size{};
        if (label != nullptr) {
            gtk_widget_translate_coordinates(label, m_impl->window, 0, 0, &x, &y);
            gtk_widget_get_allocation(label, &size);
        }
        json += (i == 0 ? "[" : ",[") + std::to_string(x) + "," + std::to_string(y) + "," +
                std::to_string(size.width) + "," + std::to_string(size.height) + "]";
    }
    json += "],\"current\":" + std::to_string(gtk_notebook_get_current_page(notebook));
    return json + "," + DescribeControlArea(*m_impl->area) + "}";
}

void WindowFrontEnd::SetWebLoadObserver(std::function<void(const std::string& uri, const std::string& title)> observer)
{
    // Kept on the area because the browser views report through it; they look it up at each
    // report, so views made before this call use the new observer too.
    m_impl->area->loadObserver = std::move(observer);
}

void WindowFrontEnd::SetPlacementObserver(PlacementObserver observer)
{
    // An empty function ends the telling, as FrontEndConfigure tests it before each call.
    m_impl->placementObserver = std::move(observer);
}

void WindowFrontEnd::SetPageObserver(PageObserver observer)
{
    m_impl->pageObserver = std::move(observer);
}

void WindowFrontEnd::Flash()
{
    // Only a hint to the window manager, which chooses how to show it; the window is neither
    // raised nor given the focus.
    gtk_window_set_urgency_hint(GTK_WINDOW(m_impl->window), TRUE);
}

namespace {

// The primary monitor, or the first one where the display names no primary. Still null when there
// is no monitor at all, so callers test the result.
GdkMonitor* FrontEndMonitor()
{
    GdkMonitor* monitor = gdk_display_get_primary_monitor(gdk_display_get_default());
    return monitor != nullptr ? monitor : gdk_display_get_monitor(gdk_display_get_default(), 0);
}

}  // namespace

void WindowFrontEnd::GetScreenSize(int& width, int& height) const
{
    // Stays zero without a monitor, so both results are then 0 and never left unset.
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
        // The work area leaves out panels and docks: a panel 30 pixels high at the top of a 1920
        // by 1080 screen gives y 30 and height 1050, so top is 30 and bottom 1080.
        gdk_monitor_get_workarea(monitor, &area);
    }
    left = area.x;
    top = area.y;
    right = area.x + area.width;
    bottom = area.y + area.height;
}

// Returns at once: the dialog is modal in that it holds back input to the other windows, but no
// nested loop waits for the answer. It goes with the main window if that is destroyed first.
void WindowFrontEnd::ShowAboutBox(const std::u16string& title, const std::u16string& version,
                                  const std::vector<std::u16string>& lines)
{
    GtkWidget* dialog = gtk_dialog_new_with_buttons(Utf16ToUtf8(title).c_str(), GTK_WINDOW(m_impl->window),
                                                    static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL |
                                                                                GTK_DIALOG_DESTROY_WITH_PARENT),
                                                    "OK", GTK_RESPONSE_OK, nullptr);
    GtkWidget* content = gtk_dialog_get_content_area(GTK_DIALOG(dialog));
    gtk_box_pack_start(GTK_BOX(content), gtk_label_new(Utf16ToUtf8(version).c_str()), FALSE, FALSE, 4);
    for (const std::u16string& line : lines) {
        gtk_box_pack_start(GTK_BOX(content), gtk_label_new(Utf16ToUtf8(line).c_str()), FALSE, FALSE, 4);
    }
    // Any response, the OK button or closing the dialog, destroys it. gtk_widget_destroy can serve
    // as the handler because the signal's first argument is the dialog itself and the further ones
    // are ignored.
    g_signal_connect(dialog, "response", G_CALLBACK(gtk_widget_destroy), nullptr);
    gtk_widget_show_all(dialog);
}
