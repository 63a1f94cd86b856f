#include "toolbelt/mousecursor.h"

MouseCursor::MouseCursor(LPCWSTR cursorId) : m_previous(SetCursor(LoadCursorW(nullptr, cursorId))) {}

MouseCursor::~MouseCursor()
{
    SetCursor(m_previous);
}
