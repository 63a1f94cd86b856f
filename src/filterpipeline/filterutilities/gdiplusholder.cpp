#include "filterpipeline/filterutilities/gdiplusholder.h"

GDIPlus::GDIPlus()
{
    const Gdiplus::GdiplusStartupInput input;
    m_status = Gdiplus::GdiplusStartup(&m_token, &input, nullptr);
}

GDIPlus::~GDIPlus()
{
    // Also after a failed start-up, as the platform asks.
    Gdiplus::GdiplusShutdown(m_token);
    m_token = 0;
    m_status = Gdiplus::GdiplusNotInitialized;
}
