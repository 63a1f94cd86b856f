// The window messages, commands and timers of the job monitor. Their
// numbers are fixed: other programs send them to the main window and the
// tracker dialog.
#pragma once

#include "win/windows.h"

// The main window.
constexpr UINT TRAY_ICON_MESSAGE = 1028;
constexpr UINT APP_MSG_EXIT = 32769;
constexpr UINT APP_MSG_SHOW_TAB = 32771;
// wParam of TRAY_ICON_MESSAGE.
constexpr WPARAM kTrayIconId = 501;
constexpr WPARAM kTrayFlashTracker = 32771;
constexpr WPARAM kTrayExitCommand = 32773;
constexpr WPARAM kTrayOpenTracker = 32775;
constexpr WPARAM kTrayNewJob = 32776;
constexpr WPARAM kExitCommand = 522;

// The tracker dialog.
constexpr UINT TRACKER_MSG_POPUP_CLOSED = 32770;
constexpr UINT TRACKER_MSG_KEY = 32772;
constexpr UINT TRACKER_MSG_DATA_MODEL_READY = 33282;
constexpr UINT TRACKER_MSG_STATUS_CHANGED = 33283;
constexpr UINT TRACKER_MSG_JOBS_CHANGED = 33284;
constexpr UINT TRACKER_MSG_CONNECTION_WATCH = 33285;
constexpr UINT TRACKER_MSG_CONNECTION_CHANGED = 33286;
constexpr WPARAM kTrackerCloseCommand = 5044;
// The menu bar's menus (the help menu's command is also its first item's).
constexpr WPARAM kTrackerPrinterMenu = 5461;
constexpr WPARAM kTrackerTabOptionsMenu = 5462;
constexpr WPARAM kTrackerRefreshCommand = 5475;
constexpr WPARAM kTrackerPrinterCloseCommand = 5476;
constexpr WPARAM kTrackerHelpCommand = 5464;
constexpr WPARAM kTrackerWebLinkSystemCommand = 5472;
constexpr WPARAM kTrackerWebLinkSupportCommand = 5473;

// Timers of the tracker dialog.
constexpr UINT_PTR kActivityTimer = 3;
constexpr UINT_PTR kJobPollTimer = 33284;
constexpr UINT_PTR kConnectionWatchTimer = 33285;
// The watched jobs looked at while the job list stays as it is.
constexpr UINT_PTR kWatchedJobsTimer = 33287;
// A new pop-up that waits (at most 2000 ms) for the current one's event.
constexpr UINT_PTR kPopupWaitTimer = 33288;

// The help menu's about box.
constexpr WPARAM kTrackerAboutCommand = 5471;
// The accelerators of table 514 (Alt+? and Alt+/) send this command, which
// no window handles.
constexpr WPARAM kAcceleratorCommand = 521;

// The virtual keys the keyboard hook takes.
constexpr WPARAM kVirtualKeyF1 = 112;
constexpr WPARAM kVirtualKeyF5 = 116;
