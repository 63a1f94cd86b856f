// MouseCursor shows a system cursor (IDC_WAIT while a slow request runs)
// for as long as it lives, then the cursor that was shown before.
#pragma once

#include "win/headlessuser.h"

class MouseCursor {
public:
    explicit MouseCursor(LPCWSTR cursorId);
    ~MouseCursor();
    MouseCursor(const MouseCursor&) = delete;
    MouseCursor& operator=(const MouseCursor&) = delete;

private:
    HCURSOR m_previous;
};
