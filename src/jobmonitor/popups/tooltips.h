// The job monitor's tool tips of a window: IToolTips, and ToolTips over
// viewkit's tool-tip window. Tools are registered only once Create enabled
// the object; each keeps its control and text in the object's list, and
// the destructor removes every one from the tool-tip window, so that the
// tools go with the window they were made for.
#pragma once

#include <memory>
#include <vector>

#include "toolbelt/cxstring.h"
#include "win/windows.h"

class UIToolTips;

class IToolTips {
public:
    virtual ~IToolTips() = default;
    virtual void AddTool(HWND parent, int control, const CXString& text) = 0;
    // A mouse message of the window, for the tip under the mouse.
    virtual void RelayEvent(HWND window, UINT message, WPARAM wParam, LPARAM lParam) = 0;
    // The tip's text is asked for: the text registered for the control.
    virtual CXString OnNotify(int control) const = 0;
    virtual void Create(HWND parent, HMODULE module) = 0;
};

class ToolTips : public IToolTips {
public:
    // The widest a tip is drawn, in pixels.
    static constexpr int kMaximumTipWidth = 200;

    ToolTips();
    ~ToolTips() override;
    ToolTips(const ToolTips&) = delete;
    ToolTips& operator=(const ToolTips&) = delete;

    void AddTool(HWND parent, int control, const CXString& text) override;
    void RelayEvent(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    CXString OnNotify(int control) const override;
    void Create(HWND parent, HMODULE module) override;

    bool IsEnabled() const { return m_bEnabled; }
    // The tools on the tool-tip window, in order.
    struct Tool {
        int control;
        CXString text;
    };
    std::vector<Tool> GetTools() const;
    // The control whose tip the last mouse message showed; 0 for none.
    int GetTrackedControl() const { return m_trackedControl; }

private:
    bool m_bEnabled = false;
    HMODULE m_hModule = nullptr;
    std::unique_ptr<UIToolTips> m_window;
    struct Node {
        HWND parent;
        int control;
        CXString text;
    };
    std::vector<Node> m_tools;
    int m_trackedControl = 0;
};
