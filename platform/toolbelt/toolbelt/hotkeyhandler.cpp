/*
 * Passes the window to SetForegroundWindow and ignores the hot key's id.
 */
#include "toolbelt/hotkeyhandler.h"

#include "win/headlessuser.h"

void HotKeyHandler::HandleSetForegroundHotKey(HWND window, int)
{
    SetForegroundWindow(window);
}
