// A push button on a page of the job monitor, headless: its id, text, icon
// (a resource id of the program's icons), place, and whether it is enabled
// and shown. The page clicks it by its command (WM_COMMAND with the id); a
// front-end draws it and sends the same command when it is pressed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "viewkit/uiviews.h"

class UIButtonControl;

// What shows a button on a display: the front-end's view of one
// UIButtonControl. The control tells it its text, where it lies, and
// whether it is enabled and shown; the view belongs to the control and
// calls the control's Click when a person presses it.
class ButtonView {
public:
    virtual ~ButtonView() = default;
    virtual void SetText(const std::u16string& text) = 0;
    virtual void Place(POINT position, SIZE size) = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual void SetShown(bool shown) = 0;
    // The whole text shown over the button when its own text was cut;
    // empty for none.
    virtual void SetToolTip(const std::u16string& tip) = 0;
};

class UIButtonControl : public UIControl {
public:
    // Enabled and shown, as a button made WS_VISIBLE starts.
    UIButtonControl(HWND parent, int id, std::u16string text, int icon, POINT position, SIZE size);
    ~UIButtonControl() override;

    // Makes the view of a button on a display; null for none. The process's
    // one factory (null takes it away; buttons keep the views they have). A
    // button gets its view when made, or at its next change once the
    // factory is there.
    using ViewFactory = std::function<std::unique_ptr<ButtonView>(UIButtonControl& control)>;
    static void SetViewFactory(ViewFactory factory);
    // Whether a front-end shows the button.
    bool HasView() const { return m_view != nullptr; }

    const std::u16string& GetText() const { return m_text; }
    int GetIcon() const { return m_icon; }
    POINT GetPosition() const { return m_position; }
    SIZE GetSize() const { return m_size; }
    bool IsEnabled() const { return m_bEnabled; }
    bool IsShown() const { return m_bShown; }
    const std::u16string& GetToolTip() const { return m_toolTip; }

    void Move(POINT position, SIZE size);
    void Enable(bool enabled);
    void Show(bool shown);
    // The whole text of a button whose text was cut to fit it.
    void SetToolTip(std::u16string tip);
    // What a press does: the parent gets WM_COMMAND with the id (BN_CLICKED)
    // and the button's window, queued as a press comes from the loop. A
    // disabled or hidden button does nothing.
    void Click();

private:
    // The view, made now if a factory is there and none was made.
    ButtonView* View();

    std::u16string m_text;
    int m_icon;
    POINT m_position;
    SIZE m_size;
    bool m_bEnabled = true;
    bool m_bShown = true;
    std::u16string m_toolTip;
    std::unique_ptr<ButtonView> m_view;
};
