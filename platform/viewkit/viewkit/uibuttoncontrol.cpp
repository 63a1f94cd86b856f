/*
 * Keeps a button's state in the control and mirrors it to an optional view that a process-wide
 * factory makes. A change is stored first and then View is asked for the view, so a view made by
 * that same call starts from the new state. Click goes the other way and posts the button's
 * command to the parent.
 */
#include "viewkit/uibuttoncontrol.h"

#include <utility>

#include "win/headlessuser.h"
#include "win/messagewindow.h"

namespace {

UIButtonControl::ViewFactory& UiButtonFactory()
{
    static UIButtonControl::ViewFactory factory;
    return factory;
}

}  // namespace

UIButtonControl::UIButtonControl(HWND parent, int id, std::u16string text, int icon, POINT position, SIZE size)
    : UIControl(parent, id), m_text(std::move(text)), m_icon(icon), m_position(position), m_size(size)
{
    // Comes last, so the factory is handed a control whose fields are set.
    View();
}

UIButtonControl::~UIButtonControl()
{
    // The view goes while the control's fields and window still exist; the base destructor
    // destroys the window afterwards.
    m_view.reset();
}

void UIButtonControl::SetViewFactory(ViewFactory factory)
{
    UiButtonFactory() = std::move(factory);
}

ButtonView* UIButtonControl::View()
{
    if (m_view == nullptr && UiButtonFactory()) {
        m_view = UiButtonFactory()(*this);
        if (m_view != nullptr) {
            m_view->SetText(m_text);
            m_view->SetToolTip(m_toolTip);
            m_view->Place(m_position, m_size);
            m_view->SetEnabled(m_bEnabled);
            m_view->SetShown(m_bShown);
        }
    }
    return m_view.get();
}

void UIButtonControl::Move(POINT position, SIZE size)
{
    m_position = position;
    m_size = size;
    if (ButtonView* view = View()) {
        view->Place(position, size);
    }
}

void UIButtonControl::Enable(bool enabled)
{
    m_bEnabled = enabled;
    if (ButtonView* view = View()) {
        view->SetEnabled(enabled);
    }
}

void UIButtonControl::Show(bool shown)
{
    m_bShown = shown;
    if (ButtonView* view = View()) {
        view->SetShown(shown);
    }
}

void UIButtonControl::SetToolTip(std::u16string tip)
{
    // The argument is moved from here, so the view must be given the member.
    m_toolTip = std::move(tip);
    if (ButtonView* view = View()) {
        view->SetToolTip(m_toolTip);
    }
}

void UIButtonControl::Click()
{
    if (!m_bEnabled || !m_bShown) {
        return;
    }
    // The 16-bit cast keeps the id in the low word and the high word 0; an id of 70000 would
    // arrive as 4464.
    PostMessageW(GetParent(), WM_COMMAND, static_cast<WPARAM>(static_cast<std::uint16_t>(GetId())),
                 reinterpret_cast<LPARAM>(getHwnd()));
}
