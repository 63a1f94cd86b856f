/*
 * Holds the base of the tracker's pages and the status page built on it in two steps. TabBase
 * supplies answers that do nothing and the state text, LeastTabPage adds a title loaded by id, and
 * StatusDlg hands its buttons to SupportLinks. The constructors load no title and create no
 * buttons; Create does both, so it has to come before the page is shown.
 */
#include "jobmonitor/tabbase.h"

#include "jobmonitor/supportlinks.h"
#include "win/headlessuser.h"

#include "toolbelt/jsontext.h"
#include "toolbelt/textresourceloader.h"

// The prefix is the run folder, a slash and the cleaned name: "/run/x" and "Office: 2" give
// "/run/x/Office2".
TabBase::TabBase(HWND tabControl, ProductData* product, const CXString& printerName, const CXString& runFolder)
    : m_tabControl(tabControl), m_product(product), m_printerName(printerName),
      m_tempPrefix(runFolder + CXString("/") + CleanPrinterName(printerName))
{
}

TabBase::~TabBase() = default;

LRESULT TabBase::HandleMessage(UINT, WPARAM, LPARAM)
{
    return 0;
}

bool TabBase::AddMenuItems(void*, bool)
{
    return false;
}

std::string TabBase::DescribeState()
{
    // The members' text follows the help value directly, so an override that returns any must
    // begin it with a comma to keep the JSON valid.
    return "{\"title_id\":" + std::to_string(GetTitleTextId()) + ",\"help\":" + JsonString(GetHelpId()) +
           DescribeStateMembers() + "}";
}

CXString TabBase::CleanPrinterName(const CXString& printerName)
{
    // With both slashes removed the name cannot add a folder level to the prefix. A name made only
    // of these characters becomes empty.
    static const std::u16string kRemoved = u" :*?<>\"|\\/";
    std::u16string cleaned;
    for (const char16_t c : printerName.Str()) {
        if (kRemoved.find(c) == std::u16string::npos) {
            cleaned += c;
        }
    }
    return CXString(cleaned);
}

LeastTabPage::LeastTabPage(HWND tabControl, ProductData* product, const CXString& printerName,
                           const CXString& runFolder, std::uint32_t titleText, const char* helpId)
    : TabBase(tabControl, product, printerName, runFolder), m_titleText(titleText), m_helpId(helpId)
{
}

void LeastTabPage::Create()
{
    m_title = TextResourceLoader::LoadStringW(m_titleText);
}

StatusDlg::StatusDlg(HWND tabControl, ProductData* product, const CXString& printerName, const CXString& runFolder,
                     FeatureServices* services, const CXString& deviceAddress)
    : LeastTabPage(tabControl, product, printerName, runFolder, 1263, "db_status_device"),
      m_supportLinks(std::make_unique<SupportLinks>(tabControl, product, services, deviceAddress))
{
}

// Defaulted here, where supportlinks.h is included, because the unique_ptr needs the complete type
// to delete it.
StatusDlg::~StatusDlg() = default;

void StatusDlg::Create()
{
    LeastTabPage::Create();
    m_supportLinks->CreateButtons();
    Layout();
}

void StatusDlg::Hide()
{
    LeastTabPage::Hide();
    m_supportLinks->Hide();
}

void StatusDlg::Show()
{
    // Layout is the one call to the support links on this path; nothing else here answers the Hide
    // they were given.
    Layout();
    LeastTabPage::Show();
}

void StatusDlg::Layout()
{
    // The page's client area at the tracker's least window size.
    m_supportLinks->Layout(RECT{0, 0, 470, 330});
}

LRESULT StatusDlg::HandleMessage(UINT message, WPARAM wParam, LPARAM)
{
    // The result is 0 whether or not the command belonged to a button, so the caller cannot tell
    // from it.
    if (message == WM_COMMAND) {
        m_supportLinks->HandleCommand(wParam);
    }
    return 0;
}

std::string StatusDlg::DescribeStateMembers() const
{
    return m_supportLinks->DescribeButtons();
}
