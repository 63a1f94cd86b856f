/*
 * Keeps control numbers and their tip texts in a list beside viewkit's tool-tip window, so a
 * request for a text is answered from the list and not from the window. Create has to come before
 * AddTool, which otherwise drops the tool silently.
 */
#include "jobmonitor/popups/tooltips.h"

#include "viewkit/uitooltips.h"

ToolTips::ToolTips() = default;

ToolTips::~ToolTips()
{
    if (m_bEnabled && m_window != nullptr) {
        // The body runs before the members are destroyed, so the window is still there to take the
        // deletions.
        for (const Node& node : m_tools) {
            m_window->DeleteTool(node.control);
        }
    }
    m_tools.clear();
}

void ToolTips::Create(HWND parent, HMODULE module)
{
    m_bEnabled = true;
    m_hModule = module;
    m_window = std::make_unique<UIToolTips>(parent);
}

void ToolTips::AddTool(HWND parent, int control, const CXString& text)
{
    if (!m_bEnabled || m_window == nullptr) {
        return;
    }
    m_tools.push_back(Node{parent, control, text});
    m_window->AddTool(control, text.Str());
}

void ToolTips::RelayEvent(HWND, UINT, WPARAM wParam, LPARAM)
{
    // wParam carries the control under the mouse (0 for none); a tracking
    // tip ends with any mouse message.
    if (m_bEnabled) {
        m_trackedControl = static_cast<int>(wParam);
    }
}

CXString ToolTips::OnNotify(int control) const
{
    // The first match wins: a control registered twice answers with its earlier text.
    for (const Node& node : m_tools) {
        if (node.control == control) {
            return node.text;
        }
    }
    return CXString();
}

std::vector<ToolTips::Tool> ToolTips::GetTools() const
{
    std::vector<Tool> tools;
    if (m_window != nullptr) {
        for (const UIToolTips::Tool& tool : m_window->GetTools()) {
            tools.push_back(Tool{tool.control, CXString(tool.text)});
        }
    }
    return tools;
}
