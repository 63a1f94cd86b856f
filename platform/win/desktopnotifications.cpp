/*
 * Shows desktop notifications through GDBus and relays the server's reports to a window as posted
 * messages. One process-wide state record holds the connection, the two signal subscriptions, the
 * cached markup answer and the window to post to. Calls to the server first go through
 * NotificationsBus, which connects and subscribes on its first use. Reports come back through
 * NotificationsSignal, which reduces each to an id and an action number, and they are dropped
 * while no target window is set.
 */
#include "win/desktopnotifications.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include <gio/gio.h>

#include "win/headlessuser.h"
#include "win/messagewindow.h"
#include "win/unicodetext.h"

namespace {

const char* const kNotificationsName = "org.freedesktop.Notifications";
const char* const kNotificationsPath = "/org/freedesktop/Notifications";
constexpr gint kNotifyTimeoutMilliseconds = 1000;

struct NotificationsState {
    GDBusConnection* connection = nullptr;
    // Set before the first attempt, whatever its outcome: a failed connection is not tried again
    // for the life of the process.
    bool busTried = false;
    guint actionSignal = 0;
    guint closedSignal = 0;
    // Set only once the server has answered; until then a false markup means not known yet.
    bool capabilitiesRead = false;
    bool markup = false;
    HWND target = nullptr;
    UINT message = 0;
};

NotificationsState& Notifications()
{
    static NotificationsState state;
    return state;
}

void NotificationsPost(std::uint32_t id, LPARAM action)
{
    const NotificationsState& state = Notifications();
    if (state.target != nullptr) {
        PostMessageW(state.target, state.message, static_cast<WPARAM>(id), action);
    }
}

void NotificationsSignal(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* signal,
                         GVariant* parameters, gpointer)
{
    // The type is checked first because g_variant_get requires a value that matches its format
    // string.
    if (g_strcmp0(signal, "ActionInvoked") == 0 && g_variant_is_of_type(parameters, G_VARIANT_TYPE("(us)"))) {
        guint32 id = 0;
        const gchar* key = nullptr;
        // The & in the format borrows the string from parameters, so key is not freed and must not
        // be kept after this callback.
        g_variant_get(parameters, "(u&s)", &id, &key);
        if (g_strcmp0(key, "default") == 0) {
            NotificationsPost(id, 0);
            return;
        }
        // Only short decimal keys are ours.
        const std::size_t length = std::strlen(key);
        // Six digits cap the number at 999999, which fits every type it passes through. Requiring
        // digits throughout keeps a key such as "-1" from posing as kDesktopNotificationClosed:
        // "42" posts 42, while "-1" and "12a" are dropped. A key "0" posts the same number as
        // "default".
        if (length == 0 || length > 6 || std::strspn(key, "0123456789") != length) {
            return;
        }
        NotificationsPost(id, static_cast<LPARAM>(std::strtol(key, nullptr, 10)));
    } else if (g_strcmp0(signal, "NotificationClosed") == 0 &&
               g_variant_is_of_type(parameters, G_VARIANT_TYPE("(uu)"))) {
        guint32 id = 0;
        guint32 reason = 0;
        g_variant_get(parameters, "(uu)", &id, &reason);
        NotificationsPost(id, kDesktopNotificationClosed);
    }
}

// Connects and subscribes on the first call and afterwards returns the stored result, null
// included.
GDBusConnection* NotificationsBus()
{
    NotificationsState& state = Notifications();
    if (!state.busTried) {
        state.busTried = true;
        // Only the session bus the environment names: nothing is launched.
        const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        if (address != nullptr && *address != '\0') {
            state.connection = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
        }
        if (state.connection != nullptr) {
            // GDBus runs the callback in the main context that is the thread default of the thread
            // making this first call, so reports arrive only while that context is being iterated.
            for (const char* signal : {"ActionInvoked", "NotificationClosed"}) {
                const guint subscription = g_dbus_connection_signal_subscribe(
                    state.connection, kNotificationsName, kNotificationsName, signal, kNotificationsPath, nullptr,
                    G_DBUS_SIGNAL_FLAGS_NONE, NotificationsSignal, nullptr, nullptr);
                (std::strcmp(signal, "ActionInvoked") == 0 ? state.actionSignal : state.closedSignal) = subscription;
            }
        }
    }
    return state.connection;
}

}  // namespace

std::uint32_t NotifyDesktop(const DesktopNotification& notification)
{
    GDBusConnection* bus = NotificationsBus();
    if (bus == nullptr) {
        return 0;
    }
    GVariantBuilder actions;
    g_variant_builder_init(&actions, G_VARIANT_TYPE("as"));
    // The protocol takes actions as one flat list of strings, key then label, so two actions make
    // four entries in this order.
    for (const auto& [key, label] : notification.actions) {
        g_variant_builder_add(&actions, "s", Utf16ToUtf8(key).c_str());
        g_variant_builder_add(&actions, "s", Utf16ToUtf8(label).c_str());
    }
    GVariantBuilder hints;
    g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
    if (notification.playSound) {
        g_variant_builder_add(&hints, "{sv}", "sound-name", g_variant_new_string("dialog-warning"));
    } else {
        g_variant_builder_add(&hints, "{sv}", "suppress-sound", g_variant_new_boolean(TRUE));
    }
    // The 0 after the application name asks for a new notification instead of replacing an earlier
    // one. g_variant_new copies the strings, so the UTF-8 temporaries need to live only to the end
    // of this statement, and it consumes both builders, which therefore need no clearing.
    GVariant* parameters =
        g_variant_new("(susssasa{sv}i)", Utf16ToUtf8(notification.appName).c_str(), 0u,
                      Utf16ToUtf8(notification.icon).c_str(), Utf16ToUtf8(notification.summary).c_str(),
                      Utf16ToUtf8(notification.body).c_str(), &actions, &hints, notification.expireMilliseconds);
    // The call takes over the floating parameters, so they are not released here. It blocks for up
    // to the time-out, and an error or a missing server gives null.
    GVariant* answer =
        g_dbus_connection_call_sync(bus, kNotificationsName, kNotificationsPath, kNotificationsName, "Notify",
                                    parameters, G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NO_AUTO_START,
                                    kNotifyTimeoutMilliseconds, nullptr, nullptr);
    if (answer == nullptr) {
        return 0;
    }
    guint32 id = 0;
    g_variant_get(answer, "(u)", &id);
    g_variant_unref(answer);
    return id;
}

// Sends the request without waiting for a reply or learning of a failure. An id of 0,
// NotifyDesktop's answer when nothing was shown, sends nothing.
void CloseDesktopNotification(std::uint32_t id)
{
    GDBusConnection* bus = NotificationsBus();
    if (bus == nullptr || id == 0) {
        return;
    }
    g_dbus_connection_call(bus, kNotificationsName, kNotificationsPath, kNotificationsName, "CloseNotification",
                           g_variant_new("(u)", id), nullptr, G_DBUS_CALL_FLAGS_NO_AUTO_START,
                           kNotifyTimeoutMilliseconds, nullptr, nullptr, nullptr);
}

// Asks the server once and remembers the answer; without a bus the default of false stands.
bool DesktopNotificationsTakeMarkup()
{
    NotificationsState& state = Notifications();
    GDBusConnection* bus = NotificationsBus();
    if (bus == nullptr || state.capabilitiesRead) {
        return state.markup;
    }
    GVariant* answer = g_dbus_connection_call_sync(bus, kNotificationsName, kNotificationsPath, kNotificationsName,
                                                   "GetCapabilities", nullptr, G_VARIANT_TYPE("(as)"),
                                                   G_DBUS_CALL_FLAGS_NO_AUTO_START, kNotifyTimeoutMilliseconds,
                                                   nullptr, nullptr);
    // A failed query is not remembered, so the next call asks again and may block again.
    if (answer == nullptr) {
        return false;
    }
    state.capabilitiesRead = true;
    GVariantIter* capabilities = nullptr;
    g_variant_get(answer, "(as)", &capabilities);
    const gchar* capability = nullptr;
    while (g_variant_iter_loop(capabilities, "&s", &capability)) {
        state.markup = state.markup || g_strcmp0(capability, "body-markup") == 0;
    }
    // g_variant_get allocated the iterator, which is freed separately from the answer it walks.
    g_variant_iter_free(capabilities);
    g_variant_unref(answer);
    return state.markup;
}

// There is a single target for the process, so a later call replaces the earlier window and
// message for all notifications.
void SetDesktopNotificationTarget(HWND window, UINT message)
{
    NotificationsState& state = Notifications();
    state.target = window;
    state.message = message;
}

// Works in one pass over the input, so the ampersand of an inserted escape is not escaped again:
// with markup, "a&b" grows from 3 units to 7.
std::u16string DesktopNotificationText(const std::u16string& text, bool markup)
{
    std::u16string plain;
    for (const char16_t unit : text) {
        // Line breaks and tabs fall in this range too and are dropped without a space in their
        // place, so two lines run together. Surrogates lie above it and pass through as intact
        // pairs.
        if (unit < 0x20 || unit == 0x7F || (unit >= 0x80 && unit < 0xA0)) {
            continue;
        }
        if (markup && unit == u'&') {
            plain += u"&amp;";
        } else if (markup && unit == u'<') {
            plain += u"&lt;";
        } else if (markup && unit == u'>') {
            plain += u"&gt;";
        } else {
            plain += unit;
        }
    }
    return plain;
}
