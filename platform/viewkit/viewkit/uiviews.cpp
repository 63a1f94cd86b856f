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
    DestroyWindow(m_hWindow);
}

UIListViewControl::UIListViewControl(HWND parent, int id, UIServices&, void*, POINT position, SIZE size, bool,
                                     UIToolTips* toolTips, std::uint32_t style, bool)
    : UIControl(parent, id), m_position(position), m_size(size), m_style(style), m_pToolTips(toolTips)
{
    m_model.SetExtendedStyle(style);
    m_model.SetNotifyHandler(getHwnd(), static_cast<UINT_PTR>(id), [parent](const NMLISTVIEW& notification) {
        SendMessageW(parent, WM_NOTIFY, notification.hdr.idFrom, reinterpret_cast<LPARAM>(&notification));
    });
    AttachListViewModel(getHwnd(), &m_model);
}

UIListViewControl::~UIListViewControl()
{
    DetachListViewModel(getHwnd());
}

void UIListViewControl::Place(POINT position, SIZE size, bool show)
{
    m_position = position;
    m_size = size;
    if (show) {
        m_bShown = true;
    }
}

bool WebControl::StartBrowser(HWND window, const RECT& area)
{
    m_hWindow = window;
    m_area = area;
    return window != nullptr;
}

void WebControl::Navigate2Site(const std::u16string& address, bool)
{
    if (IsStarted()) {
        m_navigations.push_back(address);
    }
}

const UIImageUtility::Picture* UIImageUtility::XLoadPictureFromResInt(HMODULE, int imageType, int resource)
{
    m_pictures.push_back(std::make_unique<Picture>(Picture{imageType, resource, 0}));
    return m_pictures.back().get();
}

const UIImageUtility::Picture* UIImageUtility::XLoadPicture(const std::vector<std::uint8_t>& data, bool)
{
    if (data.empty()) {
        return nullptr;
    }
    m_pictures.push_back(std::make_unique<Picture>(Picture{0, 0, data.size()}));
    return m_pictures.back().get();
}

void UIImageUtility::XDrawPicture(HDC, int x, int y, const Picture* picture, bool)
{
    if (picture != nullptr) {
        m_drawings.push_back(Drawing{x, y, 0, 0, picture});
    }
}

void UIImageUtility::TransBlt(const void* bitmap, HDC, int x, int y, int width, int height)
{
    if (bitmap != nullptr) {
        m_drawings.push_back(Drawing{x, y, width, height, nullptr});
    }
}
