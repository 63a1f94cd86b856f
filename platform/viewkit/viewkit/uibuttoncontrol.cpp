#include "viewkit/uibuttoncontrol.h"

#include <utility>

UIButtonControl::UIButtonControl(HWND parent, int id, std::u16string text, int icon, POINT position, SIZE size)
    : UIControl(parent, id), m_text(std::move(text)), m_icon(icon), m_position(position), m_size(size)
{
}
