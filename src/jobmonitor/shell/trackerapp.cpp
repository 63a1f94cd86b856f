/*
 * Starts the tracker for one printer and connects it to the tray icon and, where there is a
 * display, to a desktop window. Initialize loads the language data, offers the request to a
 * running instance, claims the instance class, and only then builds the message window, the icon
 * and the tracker. After that, observers carry the user's actions into the tracker, and its model
 * changes come back through UpdateFrontEnd as a complete view. These callbacks hold a plain
 * pointer to the application object, so the order of teardown matters.
 */
#include "jobmonitor/shell/trackerapp.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "gtk/windowfrontend.h"
#include "viewkit/aboutbox.h"
#include "jobmonitor/popups/trackermessagebox.h"
#include "jobmonitor/shell/trackerloop.h"
#include "jobmonitor/shell/trackerstrings.h"
#include "jobmonitor/trackermessages.h"
#include "toolbelt/modulepath.h"
#include "toolbelt/printer.h"
#include "toolbelt/textresourceloader.h"
#include "toolbelt/trace.h"
#include "win/headlessuser.h"
#include "win/messagewindow.h"
#include "win/promptservice.h"

namespace {

// How long a job start waits before anything else: the spooler and the
// device are given time to see the new job (on the message clock).
constexpr std::uint64_t kJobStartWaitMilliseconds = 5000;
// How long a second start waits for the running instance's answer.
constexpr DWORD kHandOverTimeoutMilliseconds = 10000;
// The longest text of each of the hand-over's two strings, in code units.
constexpr std::size_t kHandOverUnits = 1024;

// The language data: the printer's driver's, or the program's own folder's
// without a printer. False when there is none to load.
bool AppLoadLanguageData(const CXString& printerName)
{
    if (printerName.IsEmpty()) {
        const CXString folder = TavikUtilities::getModulePath(nullptr) + CXString("/Tavik/Language Data/V5.0");
        return TextResourceLoader::InitializeFromDesignatedStartingPath(folder, CXString("phrasebookI.dll"), false);
    }
    const Printer printer(printerName);
    return TextResourceLoader::Initialize(printer.GetPrinterHandle(false), false);
}

// The text cut to its first n characters.
CXString AppCut(const CXString& text, int n)
{
    return text.GetLength() > n ? text.Left(n) : text;
}

// One of the hand-over's strings into its 1024 units, ended at unit 1023 at the latest.
void AppPutHandOverString(std::uint8_t* block, const CXString& text)
{
    const std::u16string cut = AppCut(text, static_cast<int>(kHandOverUnits - 1)).Str();
    // Clearing all 2048 bytes first supplies the terminator, as the cut text fills at most 1023
    // units. "J-17" takes 8 bytes and the other 2040 stay zero.
    std::memset(block, 0, kHandOverUnits * sizeof(char16_t));
    std::memcpy(block, cut.data(), cut.size() * sizeof(char16_t));
}

}  // namespace

CXString TrackerApp::LoadProgramString(std::uint32_t id)
{
    return LoadTrackerProgramString(id);
}

const std::array<CXString, 28>& TrackerApp::TonerImagePaths()
{
    // Built once, on the first call, so the returned reference stays valid for later callers.
    static const std::array<CXString, 28> paths = [] {
        static const char* const kColours[] = {"Cyan", "Magenta", "Yellow", "Black"};
        static const char* const kLevels[] = {"Empty", "Low", "25", "50", "75", "100", "Unknown"};
        std::array<CXString, 28> table;
        std::size_t at = 0;
        for (const char* colour : kColours) {
            for (const char* level : kLevels) {
                // Four colours by seven levels fill the 28 entries exactly. A name added to either
                // list needs a larger array, or this writes past its end.
                table[at++] = CXString("/GIFS/") + CXString(colour) + CXString(level) + CXString(".GIF");
            }
        }
        return table;
    }();
    return paths;
}

TrackerApp::TrackerApp() = default;

TrackerApp::~TrackerApp()
{
    // The front end goes first because its observers call into the tracker.
    m_frontEnd.reset();
    DeleteTrayIcon();
    m_instance.reset();
    // The presenter is set on AboutBox itself, not on an object owned here, and it captures this
    // object; left in place it would outlive what it points to.
    AboutBox::SetPresenter(nullptr);
    m_tracker.reset();
    if (m_hMainWindow != nullptr) {
        // The window goes after the tracker, which was constructed with its handle.
        DestroyWindow(m_hMainWindow);
    }
}

void TrackerApp::ShowMessage(HWND owner, std::uint32_t text, std::uint32_t caption)
{
    ShowTrackerMessage(owner, text, caption);
}

// A job takes two messages, the data and then the notice of a new job; a tab start needs only the
// request to open the tracker. Each send has its own timeout, so a job can wait up to 20 seconds
// here. True means that the last message was answered.
bool TrackerApp::HandOver(const CXString& className)
{
    InstanceRequest request;
    InstanceAnswer answer;
    if (!m_commandLine.IsTabMode()) {
        if (m_commandLine.DocumentName().IsEmpty()) {
            return false;
        }
        request.kind = InstanceRequest::kCopyData;
        request.message = WM_COPYDATA;
        request.dataSize = kInstanceDataBytes;
        AppPutHandOverString(request.data, m_commandLine.ClientJobId());
        // The second string starts at byte 2048, 1024 units of two bytes each, whatever the length
        // of the first.
        AppPutHandOverString(request.data + kHandOverUnits * sizeof(char16_t), m_commandLine.DocumentName());
        // The notice is sent only once the data was answered, so the instance is not told of a job
        // whose names it never received.
        if (SendToInstanceWindow(className.Str(), request, answer, kHandOverTimeoutMilliseconds) !=
            InstanceSendResult::kAnswered) {
            return false;
        }
        // A fresh request drops the copy-data kind, size and block before the notice is filled in.
        request = InstanceRequest();
        request.message = TRAY_ICON_MESSAGE;
        request.wParam = kTrayNewJob;
        request.lParam = 1;
    } else {
        request.message = TRAY_ICON_MESSAGE;
        request.wParam = kTrayOpenTracker;
        request.lParam = 1;
    }
    return SendToInstanceWindow(className.Str(), request, answer, kHandOverTimeoutMilliseconds) ==
           InstanceSendResult::kAnswered;
}

bool TrackerApp::Initialize(const TrackerCommandLine& commandLine)
{
    // Stored before anything else because HandOver reads the member, not a parameter.
    m_commandLine = commandLine;
    if (commandLine.IsBlank()) {
        // With no printer to ask, the program's own language data supplies the message's texts.
        // The start ends here either way.
        if (!AppLoadLanguageData(CXString())) {
            return false;
        }
        ShowMessage(nullptr, 1933, 2065);
        return false;
    }
    m_className = LoadProgramString(kClassNameText);
    m_windowTitle = LoadProgramString(kWindowTitleText);
    m_className = commandLine.ClassName(m_className);
    m_currentPrinter = commandLine.CurrentPrinterString();
    m_ownerWindowText = commandLine.owner;
    const bool tabMode = commandLine.IsTabMode();
    if (!tabMode) {
        // Once, on the message clock: a start for a job waits for it.
        const int rate = TrackerLoop::Current() != nullptr ? TrackerLoop::Current()->GetClockRate() : 1;
        std::this_thread::sleep_for(std::chrono::milliseconds(kJobStartWaitMilliseconds / static_cast<std::uint64_t>(rate)));
    }
    if (!AppLoadLanguageData(commandLine.InstalledPrinterName())) {
        return false;
    }
    // A running instance for this printer and address gets the job (or the
    // wish to see the tracker); this start then ends on the held class.
    HandOver(m_className);
    // Claim alone decides whether this start goes on; the hand-over's result is not looked at.
    // When no instance runs, the sends fail, the claim succeeds and startup continues.
    m_instance = InstanceWindowClass::Claim(m_className.Str());
    if (m_instance == nullptr) {
        return false;
    }
    m_hMainWindow = CreateMessageOnlyWindow(m_windowTitle.Str(), [this](HWND window, UINT message, WPARAM wParam,
                                                                        LPARAM lParam) {
        return WindowProc(window, message, wParam, lParam);
    });
    // The window's creation: the tray record and the icon.
    m_tray.id = static_cast<std::uint32_t>(kTrayIconId);
    m_tray.callbackMessage = TRAY_ICON_MESSAGE;
    // A first tip for the time before the printer is open; the tracker's title replaces it below.
    m_tray.tip = AppCut(TextResourceLoader::LoadStringW(481), 127);
    SetNotifyIconMenu({{static_cast<UINT>(kTrayExitCommand), TextResourceLoader::LoadStringW(2711).Str()}});
    AddTrayIcon();

    m_tracker = std::make_unique<TrackerDlg>(m_hMainWindow);
    m_tracker->SetPrinterString(m_currentPrinter);
    if (commandLine.second.IsEmpty() || !tabMode) {
        m_tracker->SetOpenedByUser(false);
    } else {
        m_tracker->SetOpenedByUser(true);
        m_tracker->SendRunTelemetry();
    }
    if (!m_tracker->OpenPrinterInterface(commandLine.InstalledPrinterName(), commandLine.address)) {
        // The flag is set before the message box and the close, so code that runs during either
        // can already see it. WM_CLOSE goes straight to WindowProc, so it has been handled by the
        // time this returns false.
        m_bStartupFailed = true;
        ShowMessage(m_hMainWindow, 3020, 3353);
        m_tracker->SetOpenedByUser(false);
        WindowProc(m_hMainWindow, WM_CLOSE, 0, 0);
        return false;
    }
    m_tray.tip = AppCut(GetTrackerTitle(false), 127);
    ModifyTrayIcon();
    m_frontEnd = WindowFrontEnd::CreateIfDisplay(m_tracker->GetDialog(), TRACKER_MSG_KEY);
    // Without a display there is no front end: none of these observers is set, and the tracker
    // runs with the tray icon alone.
    if (m_frontEnd != nullptr) {
        int width = 0;
        int height = 0;
        m_frontEnd->GetScreenSize(width, height);
        // An unknown screen size leaves the tracker's own screen and work area values as they are.
        if (width > 0 && height > 0) {
            m_tracker->SetScreenSize(width, height);
            PopupWorkArea area;
            area.screenWidth = width;
            area.screenHeight = height;
            m_frontEnd->GetWorkArea(area.left, area.top, area.right, area.bottom);
            m_tracker->SetPopupWorkArea(area);
        }
        // Told by its scheme only: an address may carry what the trace must not.
        m_frontEnd->SetWebLoadObserver([](const std::string& uri, const std::string&) {
            const std::size_t colon = uri.find(':');
            const std::string scheme = colon == std::string::npos ? std::string("no") : uri.substr(0, colon);
            TavikTrace::Write(CXString::FromUtf8("printwatch: the window's browser loaded a " + scheme + " page"));
        });
        m_frontEnd->SetPlacementObserver([this](int left, int top, int right, int bottom) {
            m_tracker->SetPlacement(TrackerDlg::Placement{left, top, right, bottom});
        });
        // A tab clicked selects its page, as the tab control's selection does.
        m_frontEnd->SetPageObserver([this](int position) {
            m_tracker->SelectTabAt(position);
            TavikTrace::Write(CXString::FromUtf8("printwatch: the tab at " + std::to_string(position) + " was chosen"));
        });
        AboutBox::SetPresenter([this](HWND, const _AboutBoxParameters& about) {
            std::vector<std::u16string> lines;
            for (const CXString& line : about.lines) {
                lines.push_back(line.Str());
            }
            m_frontEnd->ShowAboutBox(about.title.Str(), about.version.Str(), lines);
        });
        m_tracker->SetModelObserver([this](TrackerDlg::ModelChange change) {
            // A flash only draws attention and leaves the view as it is; every other change sends
            // the whole view again.
            if (change == TrackerDlg::ModelChange::kFlash) {
                m_frontEnd->Flash();
            } else {
                UpdateFrontEnd();
            }
        });
    }
    // Tab mode has to be tested first: for "/c" DocumentName is "/c" as well, which would
    // otherwise be watched as a job.
    if (tabMode) {
        ShowTracker(commandLine.TabKey());
    } else if (!commandLine.DocumentName().IsEmpty()) {
        m_tracker->AddWatchedJob(commandLine.DocumentName(), commandLine.ClientJobId(), m_ownerWindowText);
        m_tracker->CheckWatchedJobs();
    }
    // Gives the window its first full view even if nothing above reported a change.
    UpdateFrontEnd();
    return true;
}

void TrackerApp::UpdateFrontEnd()
{
    if (m_frontEnd == nullptr || m_tracker == nullptr) {
        return;
    }
    // The view is built from nothing on each call, so a menu or page that the tracker no longer
    // has disappears without being tracked.
    WindowModelView view;
    view.title = m_tracker->GetTitle().Str();
    view.shown = m_tracker->IsShown();
    view.left = m_tracker->GetPlacement().left;
    view.top = m_tracker->GetPlacement().top;
    view.minimumWidth = TrackerDlg::kMinimumWidth;
    view.minimumHeight = TrackerDlg::kMinimumHeight;
    for (const TrackerMenu& menu : m_tracker->GetMenus()) {
        WindowMenuView shown{menu.text.Str(), menu.enabled, {}};
        for (const TrackerMenuItem& item : menu.items) {
            shown.items.push_back(WindowMenuItemView{item.command, item.text.Str(), item.enabled, item.separator});
        }
        view.menus.push_back(std::move(shown));
    }
    // Accelerator table 514.
    view.acceleratorCommand = static_cast<UINT>(kAcceleratorCommand);
    for (const CXString& title : m_tracker->GetTabTitles()) {
        view.pages.push_back(title.Str());
    }
    view.currentPage = m_tracker->GetCurrentPosition();
    m_frontEnd->Update(view);
}

CXString TrackerApp::GetTrackerTitle(bool plain) const
{
    // Once the tracker has its dialog it builds the title, and the plain flag has no effect; the
    // flag only chooses between the two texts used before that.
    if (m_tracker != nullptr && m_tracker->GetDialog() != nullptr) {
        return m_tracker->BuildTitle(m_currentPrinter);
    }
    return FillTextPlaceholder(TextResourceLoader::LoadStringW(plain ? 3248 : 3276), m_currentPrinter);
}

void TrackerApp::ShowTracker(int key)
{
    if (m_tracker == nullptr) {
        return;
    }
    m_tracker->SetOpenedByUser(true);
    m_tracker->SendRunTelemetry();
    // The key is the one TabKey gives, 5 for "/r", and not a position as SelectTabAt takes.
    m_tracker->ShowTab(key);
}
