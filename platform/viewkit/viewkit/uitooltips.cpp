/*
 * Removes the first tool registered for a control id; further tools with the same id stay until
 * deleted by calls of their own.
 */
#include "viewkit/uitooltips.h"

#include <algorithm>

bool UIToolTips::DeleteTool(int control)
{
    const auto found =
        std::find_if(m_tools.begin(), m_tools.end(), [control](const Tool& tool) { return tool.control == control; });
    if (found == m_tools.end()) {
        return false;
    }
    m_tools.erase(found);
    return true;
}
