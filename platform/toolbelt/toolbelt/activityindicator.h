// The utility library's busy indicator: shown for an owner window while a
// long step runs on its thread. Here it is the wait cursor, put back when
// the activity stops; the texts and values only describe it.
#pragma once

#include "toolbelt/cxstring.h"
#include "win/headlessuser.h"
#include "win/windows.h"

class CActivityIndicator {
public:
    CActivityIndicator(HWND owner, int kind, const void* data);
    ~CActivityIndicator();
    CActivityIndicator(const CActivityIndicator&) = delete;
    CActivityIndicator& operator=(const CActivityIndicator&) = delete;

    bool StartActivity(const CXString& text, const CXString& secondText, int first, int second);
    void StopActivity(bool done);
    bool IsActive() const { return m_bActive; }

private:
    HWND m_hOwner;
    bool m_bActive = false;
    HCURSOR m_hPrevious = nullptr;
};
