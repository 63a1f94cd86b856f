// The desktop's notifications ("org.freedesktop.Notifications" on the
// session bus, over GDBus), as the windows of a pop-up would show: Notify
// shows one and answers its id, CloseNotification takes it away. What the
// server reports of a notification is posted to the window given, on the
// thread of GLib's default main context: the message with wParam the
// notification's id and lParam the action's number ("default" is 0, keys
// that are decimal numbers those numbers, other keys are not reported), or
// kDesktopNotificationClosed when the server closed it (its close button,
// its own time-out).
//
// Without a session bus (DBUS_SESSION_BUS_ADDRESS unset or unreachable) or
// without a server nothing is shown: Notify answers 0.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "win/windows.h"

constexpr LPARAM kDesktopNotificationClosed = -1;

struct DesktopNotification {
    std::u16string appName;
    std::u16string icon;
    std::u16string summary;
    std::u16string body;
    // Key and label, in order.
    std::vector<std::pair<std::u16string, std::u16string>> actions;
    // "sound-name" "dialog-warning" when set, else "suppress-sound".
    bool playSound = false;
    std::int32_t expireMilliseconds = -1;
};

// Shows the notification; its id, 0 when nothing was shown. A bounded
// call (1 s): the server is a local process.
std::uint32_t NotifyDesktop(const DesktopNotification& notification);
void CloseDesktopNotification(std::uint32_t id);
// Whether the server draws markup in bodies ("body-markup").
bool DesktopNotificationsTakeMarkup();
// Where the server's reports go; a null window stops them.
void SetDesktopNotificationTarget(HWND window, UINT message);
// A device's or a user's text as plain text for a notification: control
// characters removed and, for a server that takes markup, "&", "<" and ">"
// escaped.
std::u16string DesktopNotificationText(const std::u16string& text, bool markup);
