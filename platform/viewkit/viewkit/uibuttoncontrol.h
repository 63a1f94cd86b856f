// A push button on a page of the job monitor, headless: its id, text, icon
// (a resource id of the program's icons), place, and whether it is enabled
// and shown. The page clicks it by its command (WM_COMMAND with the id); a
// front-end draws it and sends the same command when it is pressed.
#pragma once

#include <cstdint>
#include <string>

#include "viewkit/uiviews.h"

class UIButtonControl : public UIControl {
public:
    // Enabled and shown, as a button made WS_VISIBLE starts.
    UIButtonControl(HWND parent, int id, std::u16string text, int icon, POINT position, SIZE size);

    const std::u16string& GetText() const { return m_text; }
    int GetIcon() const { return m_icon; }
    POINT GetPosition() const { return m_position; }
    SIZE GetSize() const { return m_size; }
    bool IsEnabled() const { return m_bEnabled; }
    bool IsShown() const { return m_bShown; }

    void Move(POINT position, SIZE size)
    {
        m_position = position;
        m_size = size;
    }
    void Enable(bool enabled) { m_bEnabled = enabled; }
    void Show(bool shown) { m_bShown = shown; }

private:
    std::u16string m_text;
    int m_icon;
    POINT m_position;
    SIZE m_size;
    bool m_bEnabled = true;
    bool m_bShown = true;
};
