// A bitmap watermark, in its least form: it is made and initialised, and
// its drawing draws nothing yet (both draws answer 0, so the output handle
// stays the caller's).
#pragma once

#include "renderingutilities/watermark/watermark.h"
#include "toolbelt/bytebuffer.h"
#include "win/geometrytypes.h"

class CBmpWaterMark : public CWaterMark {
public:
    CBmpWaterMark(const CXString& iniPath, void* printer);
    bool Save() override { return false; }
    // Takes the id; colour is whether colour output was asked for.
    int Init(int id, bool color);
    int DrawForPrint(HDC dc, DWORD flags, int paperWidth, int paperHeight, int resolution, int orientation,
                     HANDLE output, int pdlKind, SIZE ditherSize, const ByteBuffer& dither, const ByteBuffer& transfer,
                     int bitmapOption);
    int DrawForScreen(HDC dc, DWORD flags, int paperWidth, int paperHeight, int resolution, int orientation,
                      HANDLE output);

    bool m_color = false;
};
