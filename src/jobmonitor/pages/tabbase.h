// TabBase, the base of the tracker's pages: the page's title, the tab
// control it lives on, the product data and printer name it was made for,
// and the prefix of the files it writes: the run's private folder followed
// by the printer name without blanks and the characters : * ? < > " | \ /.
// The pages themselves say what they show; a page here is at least its
// title, its help topic and whether it is showing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "toolbelt/cxstring.h"
#include "win/windows.h"

class ProductData;

// An item a page adds to the tab-options menu: its command, text and check mark.
struct TabMenuItem {
    UINT id = 0;
    std::uint32_t textId = 0;
    bool checked = false;
};
// The tab-options menu a page's AddMenuItems fills (its menu argument
// points to one), in position order.
using TabMenu = std::vector<TabMenuItem>;

class TabBase {
public:
    // The run folder is the tracker's private folder of this run.
    TabBase(HWND tabControl, ProductData* product, const CXString& printerName, const CXString& runFolder);
    virtual ~TabBase();
    TabBase(const TabBase&) = delete;
    TabBase& operator=(const TabBase&) = delete;

    virtual void Create() = 0;
    virtual void Hide() = 0;
    virtual void Show() = 0;
    virtual CXString GetTitle() = 0;
    virtual void Layout() = 0;
    virtual void OnDeviceStatusChanged() {}
    virtual void OnJobsChanged() {}
    // The page's help topic name.
    virtual CXString GetHelpId() = 0;
    // WM_NOTIFY and WM_COMMAND of the tab control.
    virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // Whether the page adds items to the tab-options menu (a TabMenu, or
    // null to ask only); none here.
    virtual bool AddMenuItems(void* menu, bool current);
    // The page's list-view window a click selects rows of; null for a
    // page without a list.
    virtual HWND GetListWindow() const { return nullptr; }
    // The language text of the page's title (0 where it has none).
    virtual std::uint32_t GetTitleTextId() const { return 0; }

    // The page as `tavik-host monitor ... state` shows it: a JSON object of
    // "title_id", "help" and what the page adds (DescribeStateMembers).
    std::string DescribeState();

    const CXString& GetTempFilePrefix() const { return m_tempPrefix; }
    // The printer name as it goes into file names.
    static CXString CleanPrinterName(const CXString& printerName);

protected:
    // The page's own members of its state, each as `,"name":value`.
    virtual std::string DescribeStateMembers() const { return std::string(); }

    CXString m_title;
    HWND m_tabControl;
    ProductData* m_product;
    CXString m_printerName;
    CXString m_tempPrefix;
};

// A page that is its title text, its help topic and whether it shows: the
// restrictions page starts so.
class LeastTabPage : public TabBase {
public:
    LeastTabPage(HWND tabControl, ProductData* product, const CXString& printerName, const CXString& runFolder,
                 std::uint32_t titleText, const char* helpId);
    void Create() override;
    void Hide() override { m_showing = false; }
    void Show() override { m_showing = true; }
    CXString GetTitle() override { return m_title; }
    void Layout() override {}
    CXString GetHelpId() override { return m_helpId; }
    std::uint32_t GetTitleTextId() const override { return m_titleText; }
    bool IsShowing() const { return m_showing; }

private:
    std::uint32_t m_titleText;
    CXString m_helpId;
    bool m_showing = false;
};

// The user's permissions on the device (tab key 5): restrictionsdlg.h.
