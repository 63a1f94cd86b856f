// The utility library's answer to the hot key that brings a prompt of the
// driver back to the front.
#pragma once

#include "win/windows.h"

class HotKeyHandler {
public:
    // Puts the window into the foreground.
    static void HandleSetForegroundHotKey(HWND window, int hotKeyId);
};
