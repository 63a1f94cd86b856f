#include "toolbelt/activityindicator.h"

CActivityIndicator::CActivityIndicator(HWND owner, int, const void*) : m_hOwner(owner) {}

CActivityIndicator::~CActivityIndicator()
{
    StopActivity(false);
}

bool CActivityIndicator::StartActivity(const CXString&, const CXString&, int, int)
{
    if (!m_bActive) {
        m_hPrevious = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
        m_bActive = true;
    }
    return true;
}

void CActivityIndicator::StopActivity(bool)
{
    if (m_bActive) {
        SetCursor(m_hPrevious);
        m_bActive = false;
    }
}
