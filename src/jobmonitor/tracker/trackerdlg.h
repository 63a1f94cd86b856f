// TrackerDlg, the job monitor's window for one printer: a dialog with a
// menu bar and a tab control whose pages (status, active jobs, completed
// jobs, restrictions) derive from TabBase; the decision to hide the window
// or end the program; and its link to the printer, the data model and the
// device, whose changes reach it only as messages that its Listener posts.
//
// The dialog is a message window of the user-interface thread: everything
// here runs on that thread, in message order. The model (shown, title,
// pages, current page, watched jobs, connection) is what the front-ends
// draw and what `tavik-host monitor ... state` reads.
//
// Sources (one class, several files):
//   trackerdlg.cpp          life, pages, ShowTab, SelectTabAt, titles, closing, position
//   trackerdlgmessages.cpp  the dialog's messages, commands, keys, help and timers
//   trackerdlgmenus.cpp     the menu bar's menus
//   trackerdlgprinter.cpp   the printer, the data model, the device connection, the usage event
//   trackerdlgjobs.cpp      the watched jobs and their alerts
//   trackerdlgpopups.cpp    the pop-ups and the about box
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "jobmonitor/pages/tabbase.h"
#include "jobmonitor/popups/notificationpopup.h"
#include "jobmonitor/tracker/watchedjobrules.h"
#include "toolbelt/cxstring.h"
#include "viewkit/aboutbox.h"
#include "win/windows.h"

class ProductData;

// One job started by this user that the tracker follows.
struct WatchedJob {
    CXString clientJobId;  // double quotes removed; may be empty
    CXString documentName;
    // When the entry was made, on the program's clock (milliseconds).
    std::uint64_t addedAt = 0;
    // An alert pop-up (held, stopped, device alert) was raised for it.
    bool notified = false;
    // The user deleted a job on the active jobs page.
    bool deleted = false;
    // The device's finished jobs of its name that were listed while the
    // print system had not sent it yet: none of them is this job.
    std::set<std::int32_t> earlierJobs;
};

// What the print system holds of a watched job: nothing known (no job id
// of its, or another user's job), no job any more (deleted), a job that
// has not gone out yet, one that went out to the device, or one whose send
// failed (the port's reason).
struct SpooledJob {
    enum class State { kUnknown, kDeleted, kUnsent, kSent, kFailed };
    State state = State::kUnknown;
    CXString failure;
};

// One item of the tracker's menus; a separator has no command.
struct TrackerMenuItem {
    UINT command = 0;
    CXString text;
    bool enabled = true;
    bool separator = false;
    bool checked = false;
};

// A menu of the tracker's menu bar: its command, text and items.
struct TrackerMenu {
    UINT command = 0;
    CXString text;
    bool enabled = true;
    std::vector<TrackerMenuItem> items;
};

// What decides which pages a tracker gets.
struct TrackerPageFacts {
    CXString companyName;      // the product's "tkdv-printer-company-name" value keyword
    CXString cbrSupport;       // the product information "CBR_SUPPORT"
    bool hasDeviceInterface = false;
    bool printerTracksJobs = false;
    CXString controllerFamily;  // the family's value keyword, "tkdv-tamarack"
    double platformVersion = 0;
    CXString productId;
};

class TrackerDlg {
public:
    // The device's refresh interval for a watched job, status and jobs.
    static constexpr std::int32_t kWatchedRefreshMilliseconds = 5000;
    static constexpr std::int32_t kNormalRefreshMilliseconds = 30000;
    // The least size of the window.
    static constexpr int kMinimumWidth = 470;
    static constexpr int kMinimumHeight = 330;

    explicit TrackerDlg(HWND mainWindow);
    ~TrackerDlg();
    TrackerDlg(const TrackerDlg&) = delete;
    TrackerDlg& operator=(const TrackerDlg&) = delete;

    // Opens the printer, builds the data model of its device and creates
    // the (hidden) dialog with its pages; false when the printer is not
    // there, the device does not answer or the model is not built.
    bool OpenPrinterInterface(const CXString& printerName, const CXString& deviceAddress);
    // Shows or closes the connection activity window.
    void CheckDeviceConnection();
    // At most one usage event per run.
    void SendRunTelemetry();

    // Shows the window on the page of the key; key 0 only shows it and
    // refreshes the current page.
    void ShowTab(int key);
    void SelectTabAt(int position);
    // Text 3248 when the product information is present, else 3276, with
    // the printer string in place of its "%s" (as text, never a format).
    CXString BuildTitle(const CXString& printerString) const;
    // Stores the position; hides the window while a pop-up is open or jobs
    // are watched for a job start; otherwise asks the program to end.
    void CloseWindow();
    // Opens the help page of the topic: the workflow plug-in's help address
    // with the topic in place of its "%s"; a web address needs the internet
    // (else message box 1768/1312).
    void OpenHelpTopic(const CXString& topic);
    static CXString HelpAddress(const CXString& helpTemplate, const CXString& topic);
    static bool HelpNeedsInternet(const CXString& helpTemplate);

    // Follows the job (the device refreshes every 5 s while one is watched).
    void AddWatchedJob(const CXString& documentName, const CXString& clientJobId, const CXString& ownerWindow);
    // Finds the watched jobs' outcomes, tells of them and drops their
    // entries; an entry is given up 600 s after it was made.
    void CheckWatchedJobs();
    // With no entry left, the job list's change is played (the program
    // ends there when its window is hidden and no pop-up is open).
    void EndWatchIfNothingLeft();
    // Tells of held and stopped watched jobs and of a critical alert while
    // one is pending or printing, once an entry.
    void CheckActiveJobAlerts();
    // The same over the device's job list and alerts as given.
    void CheckActiveJobAlerts(const std::vector<DeviceJobItem>& jobs, const std::vector<DeviceAlertItem>& alerts);
    // The user deleted a job on the active jobs page: the first entry's mark.
    void MarkFirstWatchedJobDeleted();
    // What the print system holds of the watched job: the job of the
    // client job id ("ID-KEY", the spooler's job id first) on the
    // tracker's printer, when it is this user's; in error, its status text.
    SpooledJob SpooledJobState(const CXString& clientJobId) const;
    // How long an entry is watched at most (program clock).
    static constexpr std::uint64_t kWatchedJobMilliseconds = 600000;

    // ---- Pop-ups ----
    // Raises a pop-up of the kind (1 to 4) in place of the current one.
    void ShowNotification(const CXString& message, const CXString& documentName, const CXString& lineA,
                          const CXString& lineB, int kind);
    // The outcomes, each checking the user's values (and the job
    // notifications) first.
    void NotifyJobCompleted(const CXString& documentName);
    void NotifyJobCompletedWithErrors(const CXString& documentName, const CXString& text);
    void NotifyJobCompletedWithRestrictions(const CXString& documentName, const CXString& message);
    void NotifyJobCanceled(const CXString& documentName);
    void NotifyJobAbortedByRestrictions(const CXString& documentName, const CXString& message);
    // The job never reached the device (the error pop-up, kind 3).
    void NotifyJobNotSent(const CXString& documentName);
    const NotificationPopup& GetPopup() const { return *m_popup; }
    NotificationPopup& GetPopup() { return *m_popup; }
    // The screen the pop-ups stand on (headless: 1280 x 1024 without a task bar).
    void SetPopupWorkArea(const PopupWorkArea& area) { m_workArea = area; }
    bool AreJobNotificationsOn() const { return m_bJobNotificationsOn; }
    void SetJobNotificationsOn(bool on) { m_bJobNotificationsOn = on; }
    // The current printer string the pop-ups show (the printer, with its
    // device address when one was given).
    void SetPrinterString(const CXString& printerString) { m_printerString = printerString; }
    // The about box (help menu item 5471); what it showed last, if any.
    void ShowAbout();
    const std::optional<_AboutBoxParameters>& GetAbout() const { return m_about; }

    // The dialog's procedure (messages of the data model, timers, commands).
    LRESULT DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    // The tab control the pages live on: its WM_NOTIFY and WM_COMMAND go
    // to the current page once the pages are made.
    HWND GetTabControl();
    // A message of another program to the tab control; WM_NOTIFY (which
    // carries a pointer) is refused with 0.
    LRESULT SendToTabControl(UINT message, WPARAM wParam, LPARAM lParam);
    // Selects exactly these rows of the current page's list, as a click
    // does (the page is told); false without a list or for a row that is
    // not there.
    bool SelectRows(const std::vector<int>& rows);

    // The menu bar as it stands: the printer menu, the tab options (the
    // items the pages add) and the help menu (help topics, grayed without a
    // help address; the about box; the device's page and the support page
    // where the model has them).
    std::vector<TrackerMenu> GetMenus();
    // Whether a product of the family and id is offered the support page
    // (not ludgate; obelisk only for the configured ids).
    static bool OffersSupportLink(const CXString& controllerFamily, const CXString& productId);
    // The support item's text for the model's "web-link-support-branding";
    // 0 for none.
    static std::uint32_t SupportLinkText(const CXString& branding);

    // The pages a tracker gets for these facts, by key in creation order.
    static std::vector<int> PageKeysFor(const TrackerPageFacts& facts);
    // Whether the device's job list is polled (tamarack below 3.7).
    static bool PollsJobList(const CXString& controllerFamily, double platformVersion);
    // The stored place of the window, when it lies on a screen of that size.
    struct Placement {
        int left, top, right, bottom;
    };
    static bool RestorablePlacement(std::int32_t posTL, std::int32_t posBR, int screenWidth, int screenHeight,
                                    Placement& placement);

    // ---- The model the front-ends draw and the state shows ----
    HWND GetDialog() const { return m_hDialog; }
    bool IsShown() const { return m_bShown; }
    bool IsOpenedByUser() const { return m_bOpenedByUser; }
    void SetOpenedByUser(bool opened) { m_bOpenedByUser = opened; }
    bool WasUsageEventSent() const { return m_bUsageEventSent; }
    const CXString& GetTitle() const { return m_title; }
    const CXString& GetPrinterName() const { return m_printerName; }
    // The device address in the form the pages use.
    const CXString& GetPageAddress() const { return m_pageAddress; }
    // The pages by position: key and help topic.
    std::vector<std::pair<int, CXString>> GetTabs() const;
    // The pages made, by tab key.
    const std::map<int, std::shared_ptr<TabBase>>& GetPagesByKey() const { return m_tabsByKey; }
    // The key of the current page; 0 without pages.
    int GetCurrentKey() const;
    const std::vector<WatchedJob>& GetWatchedJobs() const { return m_watchedJobs; }
    // The refresh intervals asked of the device (status, jobs).
    std::pair<std::int32_t, std::int32_t> GetRefreshIntervals() const { return m_refresh; }
    CXString GetConnection() const;
    bool IsActivityWindowUp() const { return m_bActivityUp; }
    int GetFlashCount() const { return m_flashed; }
    void CountFlash()
    {
        ++m_flashed;
        NotifyModel(ModelChange::kFlash);
    }
    const std::vector<CXString>& GetOpenedAddresses() const { return m_opened; }
    const Placement& GetPlacement() const { return m_placement; }
    // Where a front-end's window went on its screen.
    void SetPlacement(const Placement& placement) { m_placement = placement; }
    bool IsPopupOpen() const { return m_popup->IsShowing(); }
    bool IsProductInformationPresent() const { return m_bProductInformation; }
    // The screen the window is placed on (the headless one unless a
    // front-end gives its own); the stored position is taken again for it.
    void SetScreenSize(int width, int height);
    // The pages' titles by position, and the current position.
    std::vector<CXString> GetTabTitles() const;
    int GetCurrentPosition() const { return m_currentPosition; }
    // Called when what a front-end draws changed, or the window is to flash.
    enum class ModelChange { kChanged, kFlash };
    void SetModelObserver(std::function<void(ModelChange)> observer) { m_modelObserver = std::move(observer); }

private:
    class PrinterLink;

    void OnInitDialog();
    LRESULT TabControlProc(UINT message, WPARAM wParam, LPARAM lParam);
    void CreatePages();
    void RestorePosition();
    void StorePosition();
    void OnConnectionChanged();
    void OnConnectionWatch();
    void OnConnectionWatchTimer();
    void CloseActivityWindow();
    void NotifyModel(ModelChange change)
    {
        if (m_modelObserver) {
            m_modelObserver(change);
        }
    }
    void OnJobsChanged();
    void OnStatusChanged();
    void OpenPendingNotification();
    void RaiseOutcome(const CXString& documentName, const JobOutcome& outcome);
    CXString PrinterImagePath();
    void OnKey(WPARAM key);
    // Opens an http or https address (or a local file) with the desktop's
    // handler and notes it.
    void OpenAddress(const CXString& address, bool mayBeLocalFile);
    std::shared_ptr<TabBase> CurrentPage() const;

    bool m_bShown = false;
    bool m_bFirstJobDeleted = false;
    bool m_bUsageEventSent = false;
    std::map<int, std::shared_ptr<TabBase>> m_tabsByPosition;
    std::map<int, std::shared_ptr<TabBase>> m_tabsByKey;
    HWND m_hDialog = nullptr;
    HWND m_hTabControl = nullptr;
    bool m_bTabsReady = false;
    // Menu item 5462: some page adds tab options.
    bool m_bTabOptionsEnabled = false;
    bool m_bActivityUp = false;
    bool m_bDeviceDataSeen = false;
    std::uint64_t m_activityOpened = 0;
    bool m_bOpenedByUser = false;
    bool m_bJobNotificationsOn = false;
    CXString m_printerName;
    HWND m_hMainWindow;
    CXString m_deviceAddress;
    CXString m_pageAddress;
    std::vector<WatchedJob> m_watchedJobs;
    std::unique_ptr<PrinterLink> m_link;
    bool m_bProductInformation = false;
    std::int32_t m_normalRefreshInterval = kNormalRefreshMilliseconds;
    std::unique_ptr<NotificationPopup> m_popup;
    PopupWorkArea m_workArea;
    // A notification waiting for the current pop-up's event.
    std::optional<NotificationInfo> m_waitingNotification;
    CXString m_printerString;
    std::optional<_AboutBoxParameters> m_about;
    int m_currentPosition = 0;
    CXString m_title;
    std::pair<std::int32_t, std::int32_t> m_refresh{0, 0};
    std::uint64_t m_connectionWatchStart = 0;
    int m_flashed = 0;
    std::vector<CXString> m_opened;
    static constexpr Placement kDefaultPlacement{100, 100, 100 + kMinimumWidth, 100 + kMinimumHeight};
    Placement m_placement = kDefaultPlacement;
    int m_screenWidth = 1920;
    int m_screenHeight = 1080;
    std::function<void(ModelChange)> m_modelObserver;
    // The run's private folder of the pages' files.
    std::string m_runFolder;
};
