/*
 * Builds the window's pages, switches between them, and stores and restores the window's place.
 * OnInitDialog sets the title, takes the stored place and has CreatePages turn the printer's facts
 * into page objects, held in one map by key and one by position. Outside callers name a page by
 * key; ShowTab translates the key into a position for SelectTabAt, which hides the old page and
 * shows the new one. List notifications and commands go through TabControlProc to the current
 * page, but only once m_bTabsReady is set. Changes the front-ends must draw are announced through
 * NotifyModel.
 */
#include "jobmonitor/tracker/trackerdlg.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "deviceinterface/productidlists.h"
#include "jobmonitor/pages/historydlg.h"
#include "jobmonitor/pages/jobstatdlg.h"
#include "jobmonitor/pages/restrictionsdlg.h"
#include "jobmonitor/pages/statusdlg.h"
#include "jobmonitor/popups/trackeruservalues.h"
#include "jobmonitor/shell/trackerstrings.h"
#include "jobmonitor/tracker/trackerdlgprinterlink.h"
#include "jobmonitor/trackermessages.h"
#include "toolbelt/listviewbase.h"
#include "toolbelt/operatingsystem.h"
#include "toolbelt/textresourceloader.h"
#include "toolbelt/user.h"
#include "win/commctrl.h"
#include "win/headlessuser.h"
#include "win/messagewindow.h"

namespace {

// The companies whose products may have a restrictions page.
const char* const kTrackerRestrictionCompanies[] = {
    "tkdv-printer-company-name-tavik", "tkdv-printer-company-name-norvella", "tkdv-printer-company-name-marl",
    "tkdv-printer-company-name-velmar"};

}  // namespace

TrackerDlg::TrackerDlg(HWND mainWindow)
    : m_hMainWindow(mainWindow), m_popup(std::make_unique<NotificationPopup>(nullptr, mainWindow))
{
}

TrackerDlg::~TrackerDlg()
{
    // With the flag down, TabControlProc answers 0, so a message arriving during the teardown
    // reaches no page.
    m_bTabsReady = false;
    m_bShown = false;
    m_popup.reset();
    // The pages use the link's data model and device: they go first.
    m_tabsByPosition.clear();
    // Both maps share ownership of the pages, so a page can go only after the second map is
    // cleared.
    m_tabsByKey.clear();
    m_link.reset();
    if (m_hTabControl != nullptr) {
        DestroyWindow(m_hTabControl);
    }
    if (m_hDialog != nullptr) {
        DestroyWindow(m_hDialog);
    }
    m_watchedJobs.clear();
    if (!m_runFolder.empty()) {
        std::error_code ignored;
        // The error code overload reports a failed removal without throwing a filesystem error,
        // which must not leave a destructor.
        std::filesystem::remove_all(m_runFolder, ignored);
    }
}

// Page 1 is given for any facts; the others depend on the product. The order here is not the order
// of the tabs, since CreatePages files the pages in a map sorted by key.
std::vector<int> TrackerDlg::PageKeysFor(const TrackerPageFacts& facts)
{
    std::vector<int> keys{1};
    bool restrictions = false;
    for (const char* company : kTrackerRestrictionCompanies) {
        restrictions = restrictions || facts.companyName == CXString(company);
    }
    CXString cbr = facts.cbrSupport;
    // Page 5 needs both a listed company and a CBR support value that is more than blanks.
    if (restrictions && !cbr.Trim().IsEmpty()) {
        keys.push_back(5);
    }
    // A version left at its default of 0 counts as below 3.7, so a tamarack of unknown version
    // gets no job pages.
    const bool oldTamarack = facts.controllerFamily == CXString("tkdv-tamarack") && facts.platformVersion < 3.7;
    if (facts.hasDeviceInterface && facts.printerTracksJobs && !oldTamarack &&
        !ProductIdLists::Contains(ProductIdLists::kTrackerWithoutJobPages, facts.productId)) {
        keys.push_back(3);
        keys.push_back(4);
    }
    return keys;
}

bool TrackerDlg::PollsJobList(const CXString& controllerFamily, double platformVersion)
{
    return controllerFamily == CXString("tkdv-tamarack") && platformVersion < 3.7;
}

// Unpacks two stored values, each with the horizontal coordinate in the upper 16 bits and the
// vertical one in the lower. For example, 6553700 is 100 * 65536 + 100, so left and top are both
// 100. The placement argument is written only on success.
bool TrackerDlg::RestorablePlacement(std::int32_t posTL, std::int32_t posBR, int screenWidth, int screenHeight,
                                     Placement& placement)
{
    if (posTL == -1 || posBR == -1) {
        return false;
    }
    // Unsigned, so that the shift brings in zeros and not copies of the sign bit.
    const auto tl = static_cast<std::uint32_t>(posTL);
    const auto br = static_cast<std::uint32_t>(posBR);
    const Placement stored{static_cast<int>(tl >> 16), static_cast<int>(tl & 0xFFFF), static_cast<int>(br >> 16),
                           static_cast<int>(br & 0xFFFF)};
    // The bounds are strict: on a screen 1920 wide, a right edge of 1919 passes and 1920 does not.
    // Two zero values fail because left must be less than right. A negative left of -10 comes back
    // as 65526 and fails against any ordinary screen size.
    if (stored.right < screenWidth && stored.bottom < screenHeight && stored.left < screenWidth &&
        stored.top < screenHeight && stored.left < stored.right && stored.top < stored.bottom) {
        placement = stored;
        return true;
    }
    return false;
}

void TrackerDlg::SetScreenSize(int width, int height)
{
    m_screenWidth = width;
    m_screenHeight = height;
    // This replaces the current placement, including one given through SetPlacement, with the
    // stored or the default one.
    RestorePosition();
}

std::vector<CXString> TrackerDlg::GetTabTitles() const
{
    std::vector<CXString> titles;
    for (const auto& [position, page] : m_tabsByPosition) {
        titles.push_back(page->GetTitle());
    }
    return titles;
}

CXString TrackerDlg::BuildTitle(const CXString& printerString) const
{
    return FillTextPlaceholder(TextResourceLoader::LoadStringW(m_bProductInformation ? 3248 : 3276), printerString);
}

void TrackerDlg::OnInitDialog()
{
    m_title = BuildTitle(m_printerName);
    RestorePosition();
    CreatePages();
}

void TrackerDlg::CreatePages()
{
    // The pages' files go into a folder of this run that only the user may enter.
    const CXString temp = OperatingSystem::GetTempPathW();
    // A folder already made is kept. If none can be made, m_runFolder stays empty and the pages
    // are given an empty folder name.
    if (!temp.IsEmpty() && m_runFolder.empty()) {
        std::string pattern = temp.ToUtf8() + "/printwatch-XXXXXX";
        // mkdtemp writes the final name over the X's in the buffer, so pattern holds the real path
        // afterwards.
        if (mkdtemp(pattern.data()) != nullptr) {
            m_runFolder = pattern;
        }
    }
    // Without a link the default facts apply, which yield the status page alone.
    const TrackerPageFacts facts = m_link != nullptr ? m_link->PageFacts() : TrackerPageFacts();
    ProductData* product = m_link != nullptr ? &m_link->Product() : nullptr;
    const CXString folder = CXString::FromUtf8(m_runFolder);
    FeatureServices* services = m_link != nullptr ? m_link->Services() : nullptr;
    DeviceInterface* device = m_link != nullptr ? m_link->Device() : nullptr;
    const HWND tabs = GetTabControl();
    for (const int key : PageKeysFor(facts)) {
        std::shared_ptr<TabBase> page;
        switch (key) {
        case 1:
            page = std::make_shared<StatusDlg>(tabs, product, m_printerName, folder, services,
                                               m_link != nullptr ? m_link->GetProductStrings() : nullptr,
                                               m_pageAddress);
            break;
        case 3:
            // The page gets the address of the tracker's own list, not a copy, so the list must
            // outlive the page.
            page = std::make_shared<JobStatDlg>(tabs, product, m_printerName, folder, services, device,
                                                &m_watchedJobs);
            break;
        case 4:
            page = std::make_shared<HistoryDlg>(tabs, product, m_printerName, folder, services);
            break;
        case 5:
            page = std::make_shared<RestrictionsDlg>(tabs, product, m_printerName, folder,
                                                     m_link != nullptr ? m_link->Services() : nullptr,
                                                     m_link != nullptr ? m_link->Restrictions() : nullptr);
            break;
        default:
            continue;
        }
        page->Create();
        m_tabsByKey[key] = page;
    }
    int position = 0;
    // The map runs in ascending key order, so keys made as 1, 5, 3, 4 stand at positions 0 to 3 as
    // 1, 3, 4, 5.
    for (const auto& [key, page] : m_tabsByKey) {
        m_tabsByPosition[position++] = page;
    }
    // Set last, so that notifications sent while the pages are being created are not passed to a
    // half-built set.
    m_bTabsReady = true;
}

void TrackerDlg::RestorePosition()
{
    const std::int32_t tl = TrackerUserValues::GetLong(TrackerUserValues::kTrackerTopLeft);
    const std::int32_t br = TrackerUserValues::GetLong(TrackerUserValues::kTrackerBottomRight);
    // A place that does not fit this screen leaves the window where it starts.
    Placement placement = kDefaultPlacement;
    // The result can be ignored: on refusal the placement keeps the default set above.
    RestorablePlacement(tl, br, m_screenWidth, m_screenHeight, placement);
    m_placement = placement;
}

void TrackerDlg::StorePosition()
{
    // The packing must match RestorablePlacement: left 100 and top 100 are stored as 6553700.
    TrackerUserValues::SetLong(TrackerUserValues::kTrackerTopLeft,
                               static_cast<std::int32_t>(m_placement.left * 65536 + m_placement.top));
    TrackerUserValues::SetLong(TrackerUserValues::kTrackerBottomRight,
                               static_cast<std::int32_t>(m_placement.right * 65536 + m_placement.bottom));
}

std::shared_ptr<TabBase> TrackerDlg::CurrentPage() const
{
    const auto found = m_tabsByPosition.find(m_currentPosition);
    return found != m_tabsByPosition.end() ? found->second : nullptr;
}

std::vector<std::pair<int, CXString>> TrackerDlg::GetTabs() const
{
    std::vector<std::pair<int, CXString>> tabs;
    for (const auto& [position, page] : m_tabsByPosition) {
        for (const auto& [key, keyed] : m_tabsByKey) {
            if (keyed == page) {
                tabs.emplace_back(key, page->GetHelpId());
            }
        }
    }
    return tabs;
}

int TrackerDlg::GetCurrentKey() const
{
    // Without a page at the current position this is null, which equals no page in the map, and
    // the result is 0.
    const std::shared_ptr<TabBase> current = CurrentPage();
    for (const auto& [key, page] : m_tabsByKey) {
        if (page == current) {
            return key;
        }
    }
    return 0;
}

void TrackerDlg::SelectTabAt(int position)
{
    const auto found = m_tabsByPosition.find(position);
    if (found == m_tabsByPosition.end()) {
        return;
    }
    // The old page is looked up before m_currentPosition changes. Selecting the current position
    // again skips the hiding but still shows the page.
    if (const std::shared_ptr<TabBase> old = CurrentPage(); old != nullptr && position != m_currentPosition) {
        old->Hide();
    }
    // The tab options are offered when a page has any.
    m_bTabOptionsEnabled = false;
    for (const auto& [at, page] : m_tabsByPosition) {
        // The call stands left of the "or" so that it is made for each page, even after an earlier
        // one has added options.
        m_bTabOptionsEnabled = page->AddMenuItems(nullptr, at == position) || m_bTabOptionsEnabled;
    }
    m_currentPosition = position;
    found->second->Show();
    NotifyModel(ModelChange::kChanged);
}

void TrackerDlg::ShowTab(int key)
{
    // Nothing changes, not even the shown flag, before the dialog exists or while the activity
    // window is up.
    if (m_hDialog == nullptr || m_bActivityUp) {
        return;
    }
    m_bShown = true;
    CheckDeviceConnection();
    NotifyModel(ModelChange::kChanged);
    if (key == 0) {
        if (const std::shared_ptr<TabBase> current = CurrentPage()) {
            current->Show();
        }
        return;
    }
    const auto page = m_tabsByKey.find(key);
    // An unknown key, such as that of a page this product does not get, still leaves the window
    // shown on its current page.
    if (page == m_tabsByKey.end()) {
        return;
    }
    for (const auto& [position, positioned] : m_tabsByPosition) {
        if (positioned == page->second) {
            SelectTabAt(position);
            return;
        }
    }
}

void TrackerDlg::CloseWindow()
{
    StorePosition();
    // Watched jobs keep the program running only when the user did not open the window; an open
    // pop-up does so in either case.
    if (IsPopupOpen() || (!m_watchedJobs.empty() && !m_bOpenedByUser)) {
        m_bShown = false;
        NotifyModel(ModelChange::kChanged);
        return;
    }
    // Posted, not sent, so this method returns before the main window handles the request.
    PostMessageW(m_hMainWindow, APP_MSG_EXIT, 0, 0);
}

HWND TrackerDlg::GetTabControl()
{
    // Made on first use and then reused. The handler captures this object, so the destructor
    // destroys the window.
    if (m_hTabControl == nullptr) {
        m_hTabControl = CreateMessageOnlyWindow(u"TrackerTabs", [this](HWND, UINT message, WPARAM wParam,
                                                                       LPARAM lParam) {
            return TabControlProc(message, wParam, lParam);
        });
    }
    return m_hTabControl;
}

LRESULT TrackerDlg::TabControlProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if ((message != WM_NOTIFY && message != WM_COMMAND) || !m_bTabsReady) {
        return 0;
    }
    const std::shared_ptr<TabBase> current = CurrentPage();
    return current != nullptr ? current->HandleMessage(message, wParam, lParam) : 0;
}

LRESULT TrackerDlg::SendToTabControl(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A notification carries a pointer, which no other program can give.
    if (message == WM_NOTIFY) {
        return 0;
    }
    return TabControlProc(message, wParam, lParam);
}

bool TrackerDlg::SelectRows(const std::vector<int>& rows)
{
    const std::shared_ptr<TabBase> current = CurrentPage();
    if (current == nullptr || current->GetListWindow() == nullptr) {
        return false;
    }
    const bool selected = ListViewBase(current->GetListWindow()).selectRows(rows);
    // Observers are told even when the selection failed.
    NotifyModel(ModelChange::kChanged);
    return selected;
}
