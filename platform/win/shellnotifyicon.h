// The shell's notification-area icon (Shell_NotifyIconW) as a
// StatusNotifierItem on the session bus: the item lives at
// "/StatusNotifierItem" of the process's connection, with its tool tip, and
// is registered with "org.kde.StatusNotifierWatcher". Its Activate is a left
// button's release, ContextMenu a right one's: each posts the icon's
// callback message (wParam the icon's id, lParam WM_LBUTTONUP or
// WM_RBUTTONUP) to the icon's window. Its menu ("com.canonical.dbusmenu" at
// "/MenuBar") holds the items given; clicking one posts WM_COMMAND with the
// item's id to the window.
//
// When the watcher's owner changes (the shell restarted), the message
// GetTaskbarCreatedMessage() is posted to the icon's window, as the shell's
// "TaskbarCreated" broadcast reaches top-level windows; the window adds its
// icon again. Without a session bus (DBUS_SESSION_BUS_ADDRESS unset or not
// reachable) there is no icon: NIM_ADD answers FALSE. One icon per process;
// everything runs on the thread whose GLib main context is the default one.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "win/windows.h"

constexpr DWORD NIM_ADD = 0;
constexpr DWORD NIM_MODIFY = 1;
constexpr DWORD NIM_DELETE = 2;
constexpr UINT NIF_MESSAGE = 0x1;
constexpr UINT NIF_ICON = 0x2;
constexpr UINT NIF_TIP = 0x4;

struct NOTIFYICONDATAW {
    HWND hWnd = nullptr;
    UINT uID = 0;
    UINT uFlags = 0;
    UINT uCallbackMessage = 0;
    // At most 127 characters are shown.
    std::u16string szTip;
};

BOOL Shell_NotifyIconW(DWORD message, const NOTIFYICONDATAW* data);
// The items of the icon's menu, in order: id and text.
void SetNotifyIconMenu(std::vector<std::pair<UINT, std::u16string>> items);
// The number RegisterWindowMessageW(u"TaskbarCreated") gives.
UINT GetTaskbarCreatedMessage();
