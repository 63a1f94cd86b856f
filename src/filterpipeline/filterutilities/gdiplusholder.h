// Keeps GDI+ started for the lifetime of the object. One object owns one
// start-up token, so it is not copyable: a copy would shut the same token
// down a second time.
#pragma once

#include "win/gdiplus.h"

class GDIPlus {
public:
    GDIPlus();
    GDIPlus(const GDIPlus&) = delete;
    GDIPlus& operator=(const GDIPlus&) = delete;
    virtual ~GDIPlus();

    Gdiplus::Status GetGDIPlusStartStatus() const { return m_status; }

private:
    ULONG_PTR m_token = 0;
    Gdiplus::Status m_status = Gdiplus::GdiplusNotInitialized;
};
