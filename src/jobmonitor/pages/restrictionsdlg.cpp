/*
 * Shows the device's restrictions either as a web page in the embedded browser or as a two-column
 * list. Create picks the mode from a model setting and makes only that mode's control; the other
 * methods then branch on m_bWebMode. In list mode the report goes through RowsOfReport into the
 * list control, and GetRows reads it back from there for the state text. Filling the list does
 * nothing in web mode, so callers need not check the mode first.
 */
#include "jobmonitor/pages/restrictionsdlg.h"

#include "datamodel/attributes/featureid.h"
#include "datamodel/cbrs/cbrservices.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/featureref/stringfeatureref.h"
#include "jobmonitor/links/supportlinkrequest.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/jsontext.h"
#include "toolbelt/listviewbase.h"
#include "win/commctrl.h"
#include "toolbelt/textresourceloader.h"
#include "toolbelt/trace.h"
#include "viewkit/uitooltips.h"

namespace {

// The callers' mode of reading a setting: its value, or its default.
constexpr auto kRestrictionsReadMode = static_cast<DataModelIds::UnsupportedFeatureAssertEnum>(4);
// The list's style and columns: title text and width.
constexpr std::uint32_t kRestrictionsListStyle = 0x10000;
// The order matches the cells: 0 holds the name and 1 the description, as FillRestrictionList
// writes and GetRows reads them. The widths add up to 100.
constexpr struct {
    std::uint32_t title;
    int width;
} kRestrictionsColumns[] = {{2375, 25}, {4161, 75}};

}  // namespace

RestrictionsDlg::RestrictionsDlg(HWND tabControl, ProductData* product, const CXString& printerName,
                                 const CXString& runFolder, FeatureServices* services, CbrServices* restrictions)
    : LeastTabPage(tabControl, product, printerName, runFolder, 4161, "db_permissions"),
      m_toolTips(std::make_unique<UIToolTips>(tabControl)), m_services(services), m_restrictions(restrictions)
{
}

// The list was given a pointer to the tool tips and a reference to the services, so it goes first.
// Left to the members' own order, m_uiServices, declared last of the three, would be destroyed
// before the list.
RestrictionsDlg::~RestrictionsDlg()
{
    m_list.reset();
    m_toolTips.reset();
    m_uiServices.reset();
}

// The area is 470 wide and, from 27 to 327, 300 high. Create and Layout both take it from here, so
// the list starts out where Layout will put it.
RECT RestrictionsDlg::PageArea() const
{
    // Below the tab strip of the page's client area at the tracker's least
    // window size.
    return RECT{0, 27, 470, 327};
}

// Runs once before the page is shown. A missing service, an unsupported setting and a failed read
// all end in an empty address, and so in list mode.
void RestrictionsDlg::Create()
{
    LeastTabPage::Create();
    CXString address;
    try {
        const SettingIdentifier setting{FeatureId("web-link-user-restrictions")};
        if (m_services != nullptr && m_services->IsFeatureSupported(setting, true)) {
            m_services->GetStringFeature(setting).GetValue(address, kRestrictionsReadMode);
        }
    } catch (...) {
        // A read that throws may have left part of a value behind; it must not be taken for an
        // address.
        address.Empty();
    }
    // Trimmed before the test, so that blanks around the address do not decide the mode and a
    // value of blanks alone counts as none.
    address.Trim();
    // The browser shows web pages only: any other address (a script, a
    // file) leaves the page a list.
    m_bWebMode = IsSupportWebAddress(address);
    // An empty address is the ordinary case of a device without such a page, so only a refused one
    // is traced.
    if (!address.IsEmpty() && !m_bWebMode) {
        TavikTrace::Write(CXString("printwatch: the restrictions address is no web address; the list is shown"));
    }
    const RECT area = PageArea();
    if (m_bWebMode) {
        m_address = address;
        // Started without a size; Layout gives the browser its area before the first show.
        m_browser.StartBrowser(m_tabControl, RECT{0, 0, 0, 0});
    } else {
        m_uiServices = std::make_unique<UIServices>();
        m_list = std::make_unique<UIListViewControl>(
            m_tabControl, kListId, *m_uiServices, nullptr, POINT{area.left, area.top},
            SIZE{area.right - area.left, area.bottom - area.top}, true, m_toolTips.get(), kRestrictionsListStyle,
            false);
        m_list->setEnableTooltips(true);
        ListViewBase list(m_list->getHwnd());
        for (const auto& column : kRestrictionsColumns) {
            list.insertColumn(TextResourceLoader::LoadStringW(column.title), -1, column.width);
        }
        // The exclusive or flips the border bit and leaves the other style bits alone. Running it
        // a second time would bring the old border state back.
        list.setWindowStyle(list.getWindowStyle() ^ WS_BORDER);
    }
    Hide();
}

void RestrictionsDlg::Hide()
{
    LeastTabPage::Hide();
    // Before Create the mode is false and the list null, so neither branch does anything.
    if (m_bWebMode) {
        m_browser.HideWindow();
    } else if (m_list != nullptr) {
        m_list->SetShown(false);
    }
}

void RestrictionsDlg::Show()
{
    Layout();
    if (m_bWebMode) {
        // Navigation waits for the first show, so a page that is never opened loads nothing. Later
        // shows bring the browser back without sending it to the address again.
        if (!m_bNavigated) {
            m_browser.Navigate2Site(m_address.Str(), false);
            m_bNavigated = true;
            TavikTrace::Write(CXString("printwatch: the restrictions page shows the device's restrictions page"));
        }
        m_browser.ShowWindow();
    } else if (m_list != nullptr) {
        m_list->SetShown(true);
    }
    LeastTabPage::Show();
    FillRestrictionList();
}

void RestrictionsDlg::Layout()
{
    const RECT area = PageArea();
    if (m_bWebMode) {
        m_browser.ResizeWebControl(area);
    } else if (m_list != nullptr) {
        m_list->Place(POINT{area.left, area.top}, SIZE{area.right - area.left, area.bottom - area.top}, false);
    }
}

void RestrictionsDlg::OnDeviceStatusChanged()
{
    FillRestrictionList();
}

// Turns each pair of the report into one row, or two when the description has a further part. "No
// color", CR CR LF, "Ask first" is split at 8: the first row reads "No color", the second has a
// blank name and "Ask first" behind eight spaces, three for each CR and two for the LF.
RestrictionsDlg::Rows RestrictionsDlg::RowsOfReport(const Rows& report)
{
    static const CXString kFurther("\r\r\n");
    Rows rows;
    for (const auto& [name, text] : report) {
        CXString description = text;
        CXString further;
        const int at = description.Find(kFurther);
        // A description that starts with the break (at is 0) is not split, as its first row would
        // be empty; its break characters become single spaces below. Only the first break splits,
        // so a later one stays inside the further row as spaces.
        if (at > 0) {
            further = description.Mid(at);
            further.Replace(CXString("\n"), CXString("  "));
            further.Replace(CXString("\r"), CXString("   "));
            description = description.Left(at);
        }
        // Done after the split, since replacing the line breaks earlier would remove the very mark
        // that Find looks for.
        description.Replace(CXString("\n"), CXString(" "));
        description.Replace(CXString("\r"), CXString(" "));
        rows.emplace_back(name, description);
        if (!further.IsEmpty()) {
            rows.emplace_back(CXString(" "), further);
        }
    }
    return rows;
}

void RestrictionsDlg::FillRestrictionList()
{
    if (m_bWebMode) {
        return;
    }
    if (m_list == nullptr) {
        return;
    }
    ListViewBase list(m_list->getHwnd());
    // Emptied before the report is asked for, so a failed or absent report leaves an empty list
    // and not the rows of an earlier one.
    list.deleteAllData();
    CbrServices::Report report;
    try {
        if (m_restrictions != nullptr) {
            m_restrictions->GetCbrReportForUi(report);
        }
    } catch (...) {
        TavikTrace::Write(CXString("printwatch: the restriction report could not be made"));
        // Drops whatever the call had added before it threw, so that no partial report is listed.
        report.clear();
    }
    for (const auto& [name, description] : RowsOfReport(report)) {
        const int row = list.insertRow(0);
        list.changeRowData(row, 0, name);
        list.changeRowData(row, 1, description);
    }
    // Compares the number of rows, not their text: a report that changes its wording but keeps its
    // row count is not traced again. The start value -1 makes the first fill write a line even
    // when the list is empty.
    if (list.getRowCount() != m_tracedRows) {
        m_tracedRows = list.getRowCount();
        TavikTrace::Write(
            TavikUtilities::formatString("printwatch: the restrictions page lists %d rows", m_tracedRows));
    }
}

// Reads the control itself and not the report, so the state text tells what the list really holds,
// after splitting and replacing.
RestrictionsDlg::Rows RestrictionsDlg::GetRows() const
{
    Rows rows;
    if (m_list != nullptr) {
        const ListViewBase list(m_list->getHwnd());
        for (int row = 0; row < list.getRowCount(); ++row) {
            rows.emplace_back(list.getRowData(row, 0), list.getRowData(row, 1));
        }
    }
    return rows;
}

std::string RestrictionsDlg::DescribeStateMembers() const
{
    std::string json = std::string(",\"mode\":") + (m_bWebMode ? "\"web\"" : "\"list\"") +
                       ",\"navigated\":" + (m_bNavigated ? "true" : "false") + ",\"columns\":[";
    // In web mode both arrays are still written, but empty, so a reader of the state finds the
    // same members in either mode.
    if (!m_bWebMode) {
        bool first = true;
        for (const auto& column : kRestrictionsColumns) {
            json += first ? "" : ",";
            first = false;
            json += "{\"title_id\":" + std::to_string(column.title) + ",\"width\":" + std::to_string(column.width) +
                    "}";
        }
    }
    json += "],\"rows\":[";
    const Rows rows = GetRows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The comma goes before each row but the first, which keeps the array valid for no rows,
        // one or many.
        json += (i == 0 ? "" : ",") + std::string("{\"cells\":[") + JsonString(rows[i].first) + "," +
                JsonString(rows[i].second) + "]}";
    }
    return json + "]";
}
