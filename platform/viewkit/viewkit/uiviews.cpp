/*
 * Records what pages do with list views, browsers and pictures, and passes the first two on to
 * front-end views once a factory is registered. Both controls store a change first and then call
 * View, which makes a missing view on demand and brings it up to date from the stored state. The
 * picture helper has no view: it owns the pictures it loads and appends drawings to a list.
 */
#include "viewkit/uiviews.h"

#include "win/headlessuser.h"
#include "win/messagewindow.h"

UIControl::UIControl(HWND parent, int id)
    : m_hParent(parent),
      m_id(id),
      m_hWindow(CreateMessageOnlyWindow(u"UIControl", [](HWND, UINT, WPARAM, LPARAM) { return LRESULT(0); }))
{
}

UIControl::~UIControl()
{
    // Derived destructors have already run, so they could still use the window handle.
    DestroyWindow(m_hWindow);
}

UIListViewControl::UIListViewControl(HWND parent, int id, UIServices&, void*, POINT position, SIZE size, bool,
                                     UIToolTips* toolTips, std::uint32_t style, bool)
    : UIControl(parent, id), m_position(position), m_size(size), m_style(style), m_pToolTips(toolTips)
{
    m_model.SetExtendedStyle(style);
    // The message carries a pointer to the handler's own argument, so it is sent and not posted:
    // the parent has to be done with it before the handler returns.
    m_model.SetNotifyHandler(getHwnd(), static_cast<UINT_PTR>(id), [parent](const NMLISTVIEW& notification) {
        SendMessageW(parent, WM_NOTIFY, notification.hdr.idFrom, reinterpret_cast<LPARAM>(&notification));
    });
    AttachListViewModel(getHwnd(), &m_model);
    // Called once the model is set up and attached, so the factory finds it ready through the
    // control.
    View();
}

UIListViewControl::~UIListViewControl()
{
    // Members are destroyed only after this body, so without the reset the view would still be
    // there when the model is detached.
    m_view.reset();
    DetachListViewModel(getHwnd());
}

namespace {

UIListViewControl::ViewFactory& UiViewsListFactory()
{
    static UIListViewControl::ViewFactory factory;
    return factory;
}

}  // namespace

void UIListViewControl::SetViewFactory(ViewFactory factory)
{
    UiViewsListFactory() = std::move(factory);
}

ListViewView* UIListViewControl::View()
{
    if (m_view == nullptr && UiViewsListFactory()) {
        m_view = UiViewsListFactory()(*this);
        if (m_view != nullptr) {
            m_view->Place(m_position, m_size);
            m_view->SetShown(m_bShown);
        }
    }
    return m_view.get();
}

void UIListViewControl::Place(POINT position, SIZE size, bool show)
{
    m_position = position;
    m_size = size;
    // False does not hide the list, it leaves the state as it was; hiding takes SetShown(false).
    if (show) {
        m_bShown = true;
    }
    if (ListViewView* view = View()) {
        view->Place(position, size);
        view->SetShown(m_bShown);
    }
}

void UIListViewControl::SetShown(bool shown)
{
    m_bShown = shown;
    if (ListViewView* view = View()) {
        view->SetShown(shown);
    }
}

namespace {

WebControl::ViewFactory& UiViewsWebFactory()
{
    static WebControl::ViewFactory factory;
    return factory;
}

}  // namespace

void WebControl::SetViewFactory(ViewFactory factory)
{
    UiViewsWebFactory() = std::move(factory);
}

WebControl::~WebControl() = default;

WebBrowserView* WebControl::View()
{
    // The view (and with it the browser engine, its threads and its
    // memory) is made once the control is first shown: a page that is
    // never shown costs nothing.
    if (m_view == nullptr && m_bShown && IsStarted() && UiViewsWebFactory()) {
        m_view = UiViewsWebFactory()(m_hWindow);
        if (m_view != nullptr) {
            // A view made late catches up with what the control was told.
            m_view->Place(m_area);
            // Only the latest address counts: after three navigations a new view is sent to the
            // third alone.
            if (!m_navigations.empty()) {
                m_view->Navigate(m_navigations.back());
            }
            m_view->SetShown(m_bShown);
        }
    }
    return m_view.get();
}

bool WebControl::StartBrowser(HWND window, const RECT& area)
{
    m_hWindow = window;
    m_area = area;
    // Makes a view only if ShowWindow came earlier; otherwise ShowWindow makes it.
    View();
    return window != nullptr;
}

void WebControl::Navigate2Site(const std::u16string& address, bool)
{
    // An address given before StartBrowser is dropped, not kept for later.
    if (IsStarted()) {
        // A view made by this call goes to the address as it catches up.
        const bool hadView = m_view != nullptr;
        // Must precede View, which sends a new view to the last entry; hadView then keeps that
        // view from navigating twice.
        m_navigations.push_back(address);
        WebBrowserView* view = View();
        if (view != nullptr && hadView) {
            view->Navigate(address);
        }
    }
}

void WebControl::ResizeWebControl(const RECT& area)
{
    m_area = area;
    if (WebBrowserView* view = View()) {
        view->Place(area);
    }
}

void WebControl::ShowWindow()
{
    m_bShown = true;
    // A view made by this call shows as it catches up.
    const bool hadView = m_view != nullptr;
    WebBrowserView* view = View();
    if (view != nullptr && hadView) {
        view->SetShown(true);
    }
}

void WebControl::HideWindow()
{
    // Cleared before View, so no browser is made just to be hidden; an existing view is kept and
    // told to hide.
    m_bShown = false;
    if (WebBrowserView* view = View()) {
        view->SetShown(false);
    }
}

const UIImageUtility::Picture* UIImageUtility::XLoadPictureFromResInt(HMODULE, int imageType, int resource)
{
    // Each picture has an allocation of its own, so pointers handed out earlier stay valid when
    // the vector grows.
    m_pictures.push_back(std::make_unique<Picture>(Picture{imageType, resource, 0}));
    return m_pictures.back().get();
}

const UIImageUtility::Picture* UIImageUtility::XLoadPicture(const std::vector<std::uint8_t>& data, bool)
{
    // Empty data gives null, which XDrawPicture ignores.
    if (data.empty()) {
        return nullptr;
    }
    // Only the size is recorded: 1200 bytes give a picture of type 0, resource 0 and bytes 1200.
    m_pictures.push_back(std::make_unique<Picture>(Picture{0, 0, data.size()}));
    return m_pictures.back().get();
}

void UIImageUtility::XDrawPicture(HDC, int x, int y, const Picture* picture, bool)
{
    if (picture != nullptr) {
        // The entry keeps the caller's pointer, so the picture must live as long as the drawings
        // are read.
        m_drawings.push_back(Drawing{x, y, 0, 0, picture});
    }
}

void UIImageUtility::TransBlt(const void* bitmap, HDC, int x, int y, int width, int height)
{
    if (bitmap != nullptr) {
        // The null picture tells a bitmap copy from a drawn picture; the bitmap itself is not
        // kept.
        m_drawings.push_back(Drawing{x, y, width, height, nullptr});
    }
}
