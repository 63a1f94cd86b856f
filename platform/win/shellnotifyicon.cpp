#include "win/shellnotifyicon.h"

#include <cstdlib>
#include <string>

#include <gio/gio.h>

#include "win/headlessuser.h"
#include "win/messagewindow.h"
#include "win/unicodetext.h"

namespace {

constexpr UINT kTaskbarCreatedMessage = 0xC0DE;
const char* const kNotifyWatcherName = "org.kde.StatusNotifierWatcher";
const char* const kNotifyItemPath = "/StatusNotifierItem";
const char* const kNotifyMenuPath = "/MenuBar";

const char* const kNotifyItemXml =
    "<node><interface name='org.kde.StatusNotifierItem'>"
    "<property name='Category' type='s' access='read'/><property name='Id' type='s' access='read'/>"
    "<property name='Title' type='s' access='read'/><property name='Status' type='s' access='read'/>"
    "<property name='IconName' type='s' access='read'/><property name='ItemIsMenu' type='b' access='read'/>"
    "<property name='Menu' type='o' access='read'/><property name='ToolTip' type='(sa(iiay)ss)' access='read'/>"
    "<method name='Activate'><arg type='i' direction='in'/><arg type='i' direction='in'/></method>"
    "<method name='SecondaryActivate'><arg type='i' direction='in'/><arg type='i' direction='in'/></method>"
    "<method name='ContextMenu'><arg type='i' direction='in'/><arg type='i' direction='in'/></method>"
    "<method name='Scroll'><arg type='i' direction='in'/><arg type='s' direction='in'/></method>"
    "<signal name='NewToolTip'/><signal name='NewTitle'/>"
    "</interface></node>";

const char* const kNotifyMenuXml =
    "<node><interface name='com.canonical.dbusmenu'>"
    "<property name='Version' type='u' access='read'/><property name='Status' type='s' access='read'/>"
    "<method name='GetLayout'><arg type='i' direction='in'/><arg type='i' direction='in'/>"
    "<arg type='as' direction='in'/><arg type='u' direction='out'/><arg type='(ia{sv}av)' direction='out'/></method>"
    "<method name='GetGroupProperties'><arg type='ai' direction='in'/><arg type='as' direction='in'/>"
    "<arg type='a(ia{sv})' direction='out'/></method>"
    "<method name='Event'><arg type='i' direction='in'/><arg type='s' direction='in'/>"
    "<arg type='v' direction='in'/><arg type='u' direction='in'/></method>"
    "<method name='AboutToShow'><arg type='i' direction='in'/><arg type='b' direction='out'/></method>"
    "<signal name='LayoutUpdated'><arg type='u'/><arg type='i'/></signal>"
    "</interface></node>";

// The process's one icon and its bus.
struct NotifyIconState {
    GDBusConnection* connection = nullptr;
    bool busTried = false;
    guint itemId = 0;
    guint menuId = 0;
    guint watchId = 0;
    bool added = false;
    bool watcherPresent = false;
    std::string watcherOwner;
    NOTIFYICONDATAW icon;
    std::vector<std::pair<UINT, std::u16string>> menu;
};

NotifyIconState& NotifyIcon()
{
    static NotifyIconState state;
    return state;
}

GDBusConnection* NotifyBus()
{
    NotifyIconState& state = NotifyIcon();
    if (!state.busTried) {
        state.busTried = true;
        // Only the session bus the environment names: nothing is launched.
        const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        if (address != nullptr && *address != '\0') {
            state.connection = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
        }
    }
    return state.connection;
}

std::string NotifyTip()
{
    const std::u16string& tip = NotifyIcon().icon.szTip;
    return Utf16ToUtf8(tip.size() > 127 ? tip.substr(0, 127) : tip);
}

void NotifyRegister()
{
    NotifyIconState& state = NotifyIcon();
    g_dbus_connection_call(state.connection, kNotifyWatcherName, "/StatusNotifierWatcher", kNotifyWatcherName,
                           "RegisterStatusNotifierItem",
                           g_variant_new("(s)", g_dbus_connection_get_unique_name(state.connection)), nullptr,
                           G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr, nullptr);
}

void NotifyItemCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method, GVariant*,
                    GDBusMethodInvocation* invocation, gpointer)
{
    const NOTIFYICONDATAW& icon = NotifyIcon().icon;
    if (g_strcmp0(method, "Activate") == 0) {
        PostMessageW(icon.hWnd, icon.uCallbackMessage, icon.uID, WM_LBUTTONUP);
    } else if (g_strcmp0(method, "ContextMenu") == 0) {
        PostMessageW(icon.hWnd, icon.uCallbackMessage, icon.uID, WM_RBUTTONUP);
    }
    g_dbus_method_invocation_return_value(invocation, nullptr);
}

GVariant* NotifyItemProperty(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* name, GError**,
                             gpointer)
{
    const std::string tip = NotifyTip();
    if (g_strcmp0(name, "Category") == 0) {
        return g_variant_new_string("ApplicationStatus");
    }
    if (g_strcmp0(name, "Id") == 0) {
        return g_variant_new_string("printwatch");
    }
    if (g_strcmp0(name, "Title") == 0) {
        return g_variant_new_string(tip.c_str());
    }
    if (g_strcmp0(name, "Status") == 0) {
        return g_variant_new_string("Active");
    }
    if (g_strcmp0(name, "IconName") == 0) {
        return g_variant_new_string("printer");
    }
    if (g_strcmp0(name, "ItemIsMenu") == 0) {
        return g_variant_new_boolean(FALSE);
    }
    if (g_strcmp0(name, "Menu") == 0) {
        return g_variant_new_object_path(kNotifyMenuPath);
    }
    if (g_strcmp0(name, "ToolTip") == 0) {
        return g_variant_new("(s@a(iiay)ss)", "", g_variant_new_array(G_VARIANT_TYPE("(iiay)"), nullptr, 0),
                             tip.c_str(), "");
    }
    return nullptr;
}

GVariant* NotifyMenuItemProperties(const std::u16string& text)
{
    GVariantBuilder properties;
    g_variant_builder_init(&properties, G_VARIANT_TYPE("a{sv}"));
    g_variant_builder_add(&properties, "{sv}", "label", g_variant_new_string(Utf16ToUtf8(text).c_str()));
    return g_variant_builder_end(&properties);
}

void NotifyMenuCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
                    GVariant* parameters, GDBusMethodInvocation* invocation, gpointer)
{
    const NotifyIconState& state = NotifyIcon();
    if (g_strcmp0(method, "GetLayout") == 0) {
        GVariantBuilder children;
        g_variant_builder_init(&children, G_VARIANT_TYPE("av"));
        for (const auto& [id, text] : state.menu) {
            g_variant_builder_add(&children, "v",
                                  g_variant_new("(i@a{sv}@av)", static_cast<gint32>(id), NotifyMenuItemProperties(text),
                                                g_variant_new_array(G_VARIANT_TYPE_VARIANT, nullptr, 0)));
        }
        GVariantBuilder root;
        g_variant_builder_init(&root, G_VARIANT_TYPE("a{sv}"));
        g_variant_builder_add(&root, "{sv}", "children-display", g_variant_new_string("submenu"));
        g_dbus_method_invocation_return_value(
            invocation, g_variant_new("(u(i@a{sv}@av))", 1u, 0, g_variant_builder_end(&root),
                                      g_variant_builder_end(&children)));
        return;
    }
    if (g_strcmp0(method, "GetGroupProperties") == 0) {
        GVariantBuilder items;
        g_variant_builder_init(&items, G_VARIANT_TYPE("a(ia{sv})"));
        for (const auto& [id, text] : state.menu) {
            g_variant_builder_add(&items, "(i@a{sv})", static_cast<gint32>(id), NotifyMenuItemProperties(text));
        }
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(@a(ia{sv}))", g_variant_builder_end(&items)));
        return;
    }
    if (g_strcmp0(method, "Event") == 0) {
        gint32 id = 0;
        const gchar* event = nullptr;
        g_variant_get(parameters, "(i&svu)", &id, &event, nullptr, nullptr);
        for (const auto& item : state.menu) {
            if (static_cast<gint32>(item.first) == id && g_strcmp0(event, "clicked") == 0) {
                PostMessageW(state.icon.hWnd, WM_COMMAND, item.first, 0);
            }
        }
        g_dbus_method_invocation_return_value(invocation, nullptr);
        return;
    }
    if (g_strcmp0(method, "AboutToShow") == 0) {
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(b)", FALSE));
        return;
    }
    g_dbus_method_invocation_return_value(invocation, nullptr);
}

GVariant* NotifyMenuProperty(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* name, GError**,
                             gpointer)
{
    if (g_strcmp0(name, "Version") == 0) {
        return g_variant_new_uint32(3);
    }
    if (g_strcmp0(name, "Status") == 0) {
        return g_variant_new_string("normal");
    }
    return nullptr;
}

void NotifyWatcherAppeared(GDBusConnection*, const gchar*, const gchar* owner, gpointer)
{
    NotifyIconState& state = NotifyIcon();
    const bool restarted = !state.watcherOwner.empty() && state.watcherOwner != owner;
    state.watcherOwner = owner;
    state.watcherPresent = true;
    if (!state.added) {
        return;
    }
    if (restarted) {
        // The shell came back: its windows add their icons again.
        PostMessageW(state.icon.hWnd, kTaskbarCreatedMessage, 0, 0);
    } else {
        NotifyRegister();
    }
}

void NotifyWatcherVanished(GDBusConnection*, const gchar*, gpointer)
{
    NotifyIcon().watcherPresent = false;
}

bool NotifyExport()
{
    NotifyIconState& state = NotifyIcon();
    if (state.itemId != 0) {
        return true;
    }
    static const GDBusInterfaceVTable kItemTable = {NotifyItemCall, NotifyItemProperty, nullptr, {}};
    static const GDBusInterfaceVTable kMenuTable = {NotifyMenuCall, NotifyMenuProperty, nullptr, {}};
    static GDBusNodeInfo* item = g_dbus_node_info_new_for_xml(kNotifyItemXml, nullptr);
    static GDBusNodeInfo* menu = g_dbus_node_info_new_for_xml(kNotifyMenuXml, nullptr);
    state.itemId = g_dbus_connection_register_object(state.connection, kNotifyItemPath, item->interfaces[0],
                                                     &kItemTable, nullptr, nullptr, nullptr);
    state.menuId = g_dbus_connection_register_object(state.connection, kNotifyMenuPath, menu->interfaces[0],
                                                     &kMenuTable, nullptr, nullptr, nullptr);
    if (state.watchId == 0) {
        state.watchId = g_bus_watch_name_on_connection(state.connection, kNotifyWatcherName,
                                                       G_BUS_NAME_WATCHER_FLAGS_NONE, NotifyWatcherAppeared,
                                                       NotifyWatcherVanished, nullptr, nullptr);
    }
    return state.itemId != 0;
}

}  // namespace

BOOL Shell_NotifyIconW(DWORD message, const NOTIFYICONDATAW* data)
{
    NotifyIconState& state = NotifyIcon();
    if (data == nullptr || NotifyBus() == nullptr) {
        return FALSE;
    }
    switch (message) {
    case NIM_ADD:
        state.icon = *data;
        if (!NotifyExport()) {
            return FALSE;
        }
        state.added = true;
        if (state.watcherPresent) {
            NotifyRegister();
        }
        return TRUE;
    case NIM_MODIFY:
        if (!state.added) {
            return FALSE;
        }
        if ((data->uFlags & NIF_TIP) != 0) {
            state.icon.szTip = data->szTip;
            g_dbus_connection_emit_signal(state.connection, nullptr, kNotifyItemPath, "org.kde.StatusNotifierItem",
                                          "NewToolTip", nullptr, nullptr);
        }
        return TRUE;
    case NIM_DELETE:
        if (!state.added) {
            return FALSE;
        }
        state.added = false;
        g_dbus_connection_unregister_object(state.connection, state.itemId);
        g_dbus_connection_unregister_object(state.connection, state.menuId);
        state.itemId = 0;
        state.menuId = 0;
        return TRUE;
    default:
        return FALSE;
    }
}

void SetNotifyIconMenu(std::vector<std::pair<UINT, std::u16string>> items)
{
    NotifyIcon().menu = std::move(items);
}

UINT GetTaskbarCreatedMessage()
{
    return kTaskbarCreatedMessage;
}
