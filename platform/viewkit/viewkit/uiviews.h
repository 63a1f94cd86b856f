// viewkit's controls of the job monitor's pages, headless: each records
// what its page made of it (the list views of the job and restrictions
// pages, the embedded browser of the status and restrictions pages, the
// pictures and transparent copies of the pop-up), which a front-end draws
// and tests read. Every control has a window handle of its own (a message
// window of the creating thread), so that pages can address it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "win/geometrytypes.h"
#include "win/listviewmodel.h"
#include "win/sizetypes.h"
#include "win/windows.h"

class UIToolTips;

// Dialog units to pixels, for a dialog's font (Arial 8 at 96 pixels an inch).
class DialogConversion {
public:
    int ToPixelsX(int dialogUnits) const { return dialogUnits * 3 / 2; }
    int ToPixelsY(int dialogUnits) const { return dialogUnits * 13 / 8; }
};

class UIServices {
public:
    UIServices() = default;
    ~UIServices() = default;
    DialogConversion& getDialogConversion() { return m_conversion; }

private:
    DialogConversion m_conversion;
};

class UIControl {
public:
    UIControl(HWND parent, int id);
    virtual ~UIControl();
    UIControl(const UIControl&) = delete;
    UIControl& operator=(const UIControl&) = delete;

    HWND getHwnd() const { return m_hWindow; }
    HWND GetParent() const { return m_hParent; }
    int GetId() const { return m_id; }

private:
    HWND m_hParent;
    int m_id;
    HWND m_hWindow;
};

// What shows a list view on a display: the front-end's view of one
// UIListViewControl, drawn from the control's list model (it watches the
// model's changes itself). The control tells it where it lies and whether
// it shows; the view belongs to the control.
class ListViewView {
public:
    virtual ~ListViewView() = default;
    virtual void Place(POINT position, SIZE size) = 0;
    virtual void SetShown(bool shown) = 0;
};

// A list view in report view. Its content (columns, rows, selection, the
// window's styles) is the list model of its window, which toolbelt's
// ListViewBase fills on getHwnd() and a front-end draws; what a click does
// reaches the parent as WM_NOTIFY (SendMessageW), as from the control.
class UIListViewControl : public UIControl {
public:
    // The font is the page's HFONT (not owned); the tool tips, if any,
    // show the items' texts once enabled; the style is the list's extended
    // style (LVS_EX_...).
    UIListViewControl(HWND parent, int id, UIServices& services, void* font, POINT position, SIZE size, bool flag,
                      UIToolTips* toolTips, std::uint32_t style, bool secondFlag);
    ~UIListViewControl() override;

    // Makes the view of a list on a display; null for none. The process's
    // one factory (null takes it away; lists keep the views they have). A
    // list gets its view when made, or at its next Place or SetShown once
    // the factory is there.
    using ViewFactory = std::function<std::unique_ptr<ListViewView>(UIListViewControl& control)>;
    static void SetViewFactory(ViewFactory factory);
    // Whether a front-end shows the list.
    bool HasView() const { return m_view != nullptr; }
    void setEnableTooltips(bool enable) { m_bToolTips = enable && m_pToolTips != nullptr; }

    POINT GetPosition() const { return m_position; }
    SIZE GetSize() const { return m_size; }
    // Where the page placed it and whether it shows (SWP_SHOWWINDOW, or hidden).
    void Place(POINT position, SIZE size, bool show);
    void SetShown(bool shown);
    bool IsShown() const { return m_bShown; }
    std::uint32_t GetStyle() const { return m_style; }
    bool AreTooltipsEnabled() const { return m_bToolTips; }
    ListViewModel& GetModel() { return m_model; }
    const ListViewModel& GetModel() const { return m_model; }

private:
    POINT m_position;
    SIZE m_size;
    std::uint32_t m_style;
    UIToolTips* m_pToolTips;
    bool m_bToolTips = false;
    bool m_bShown = true;
    ListViewModel m_model;
    // Made after the model and gone before it: the view watches the model.
    std::unique_ptr<ListViewView> m_view;

    // The view, made now if a factory is there and none was made.
    ListViewView* View();
};

// What shows an embedded browser on a display: the front-end's view of one
// WebControl. The control tells it where to go, where it lies and whether
// it shows; the view belongs to the control.
class WebBrowserView {
public:
    virtual ~WebBrowserView() = default;
    virtual void Navigate(const std::u16string& address) = 0;
    // The rectangle in the client area of the window the browser is on.
    virtual void Place(const RECT& area) = 0;
    virtual void SetShown(bool shown) = 0;
};

// The embedded browser. Headless it records where it was sent; where a
// front-end registered its views (SetViewFactory, on the one thread of the
// windows), a started control also gets a view that shows the pages, made
// when the control is first shown once the factory is there.
class WebControl {
public:
    // Makes the view of a started control on its window; null for none.
    using ViewFactory = std::function<std::unique_ptr<WebBrowserView>(HWND window)>;
    // The process's one factory; null takes it away (controls keep the
    // views they have).
    static void SetViewFactory(ViewFactory factory);

    WebControl() = default;
    ~WebControl();
    WebControl(const WebControl&) = delete;
    WebControl& operator=(const WebControl&) = delete;
    // The browser on the window, in the rectangle; true once started.
    bool StartBrowser(HWND window, const RECT& area);
    // Goes to the address (a page's own file, or http and https).
    void Navigate2Site(const std::u16string& address, bool flag);
    void ResizeWebControl(const RECT& area);
    void ShowWindow();
    void HideWindow();

    bool IsStarted() const { return m_hWindow != nullptr; }
    bool IsShown() const { return m_bShown; }
    const RECT& GetArea() const { return m_area; }
    // The addresses gone to, in order.
    const std::vector<std::u16string>& GetNavigations() const { return m_navigations; }
    // Whether a front-end shows the browser.
    bool HasView() const { return m_view != nullptr; }

private:
    // The view, made now if the control shows, a factory is there and none
    // was made.
    WebBrowserView* View();

    HWND m_hWindow = nullptr;
    RECT m_area{};
    bool m_bShown = false;
    std::vector<std::u16string> m_navigations;
    std::unique_ptr<WebBrowserView> m_view;
};

class UIImageUtility {
public:
    // A loaded picture: the resource it came from, or the bytes' size.
    struct Picture {
        int imageType = 0;
        int resource = 0;
        std::size_t bytes = 0;
    };
    // One drawing of a picture or a transparent copy of a bitmap.
    struct Drawing {
        int x, y, width, height;
        const Picture* picture;
    };

    UIImageUtility() = default;
    ~UIImageUtility() = default;
    UIImageUtility(const UIImageUtility&) = delete;
    UIImageUtility& operator=(const UIImageUtility&) = delete;

    // The picture of a resource of the module; it lives as long as this object.
    const Picture* XLoadPictureFromResInt(HMODULE module, int imageType, int resource);
    const Picture* XLoadPicture(const std::vector<std::uint8_t>& data, bool flag);
    void XDrawPicture(HDC dc, int x, int y, const Picture* picture, bool flag);
    void TransBlt(const void* bitmap, HDC dc, int x, int y, int width, int height);
    const std::vector<Drawing>& GetDrawings() const { return m_drawings; }

private:
    std::vector<std::unique_ptr<Picture>> m_pictures;
    std::vector<Drawing> m_drawings;
};
