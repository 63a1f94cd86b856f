// RestrictionsDlg, the tracker's page of the context-based restrictions the
// device imposes on the user (tab key 5, title text 4161, help topic
// "db_permissions"). It has one of two modes, fixed when it is created:
// when the model has the setting "web-link-user-restrictions" and its value
// is an http or https address, the page is that address in the embedded
// browser (sent there on the first show); otherwise the page lists the
// model's restriction report in two columns (feature, restriction), rebuilt
// on every show and device change. A description's further part (after
// CR CR LF) becomes a row of its own under a single-space name; no cell
// holds a line break.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "jobmonitor/pages/tabbase.h"
#include "toolbelt/cxstring.h"
#include "viewkit/uiviews.h"

class CbrServices;
class FeatureServices;
class UIToolTips;

class RestrictionsDlg : public LeastTabPage {
public:
    static constexpr int kListId = 5040;

    // The model's feature services and restriction services are not owned
    // and may be absent (a page without them lists nothing).
    RestrictionsDlg(HWND tabControl, ProductData* product, const CXString& printerName, const CXString& runFolder,
                    FeatureServices* services = nullptr, CbrServices* restrictions = nullptr);
    ~RestrictionsDlg() override;

    void Create() override;
    void Hide() override;
    void Show() override;
    void Layout() override;
    void OnDeviceStatusChanged() override;

    // The report's pairs as the list's rows (name, description).
    using Rows = std::vector<std::pair<CXString, CXString>>;
    static Rows RowsOfReport(const Rows& report);
    // Rebuilds the list from the report (list mode only).
    void FillRestrictionList();

    bool IsWebMode() const { return m_bWebMode; }
    bool IsNavigated() const { return m_bNavigated; }
    const CXString& GetAddress() const { return m_address; }
    // The list's rows as it holds them; none in web mode.
    Rows GetRows() const;
    const WebControl& GetBrowser() const { return m_browser; }
    const UIListViewControl* GetList() const { return m_list.get(); }

protected:
    // `,"mode":"web"|"list","navigated":...,"columns":[...],"rows":[...]`.
    std::string DescribeStateMembers() const override;

private:
    RECT PageArea() const;

    std::unique_ptr<UIListViewControl> m_list;
    std::unique_ptr<UIToolTips> m_toolTips;
    std::unique_ptr<UIServices> m_uiServices;
    FeatureServices* m_services;
    CbrServices* m_restrictions;
    WebControl m_browser;
    bool m_bWebMode = false;
    bool m_bNavigated = false;
    // The rows the last refill told the trace of.
    int m_tracedRows = -1;
    CXString m_address;
};
