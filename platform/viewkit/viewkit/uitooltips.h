// The tool-tip window of a parent window, headless: the tools registered on
// it, each a control id and its text, in order. A front-end draws the tip
// of the control under the mouse; the recorder is what tests and the
// state read.
#pragma once

#include <string>
#include <vector>

#include "win/windows.h"

class UIToolTips {
public:
    struct Tool {
        int control;
        std::u16string text;
    };

    explicit UIToolTips(HWND parent) : m_hParent(parent) {}

    HWND GetParent() const { return m_hParent; }
    void AddTool(int control, std::u16string text) { m_tools.push_back(Tool{control, std::move(text)}); }
    // False when the control had no tool.
    bool DeleteTool(int control);
    const std::vector<Tool>& GetTools() const { return m_tools; }

private:
    HWND m_hParent;
    std::vector<Tool> m_tools;
};
