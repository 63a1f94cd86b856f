/*
 * Draws a stored watermark for print, for screen or into a preview rectangle. Each entry point
 * checks its arguments, then asks the section for its kind and hands over to a text or a bitmap
 * watermark object that lives for that one call. The preview builds a DEVMODEW of its own and goes
 * through the screen entry point. Refused input and exceptions both come back as 0.
 */
#include "renderingutilities/watermark/watermarkdraw.h"

#include <algorithm>

#include "renderingutilities/watermark/bmpwatermark.h"
#include "renderingutilities/watermark/txtwatermark.h"
#include "renderingutilities/watermark/watermarkfile.h"
#include "renderingutilities/watermark/watermarkstore.h"
#include "win/muldiv.h"

namespace {

bool WmDrawRefused(HDC dc, const void* devmode, const WCHAR* iniPath, int id)
{
    // The pointers and the id are tested before the file is read, so the version is looked up only
    // with a usable path and id.
    return dc == nullptr || devmode == nullptr || iniPath == nullptr || id < 1 ||
           static_cast<std::uint16_t>(ReadWmIniInt(id, u"Version", iniPath)) > 4;
}

int WmDrawResolution(const DEVMODEW& devmode)
{
    // dmPrintQuality may hold a negative quality code instead of dots per inch; with -4 and a y
    // resolution of 600 the larger value, 600, is used.
    return std::max<int>(devmode.dmPrintQuality, devmode.dmYResolution);
}

// The bitmap orientation override of a single-page layout.
void WmDrawBitmapOrientation(DEVMODEW& devmode, unsigned long& flags)
{
    // Changes the caller's DEVMODEW and flags together. It must run once per drawing, since a
    // second run turns the result back: 0x980 becomes 0x1180 with orientation 2, and 0x1180
    // becomes 0x980 with orientation 1.
    if ((flags & 0x80) == 0 || (flags & 0x100) == 0 || (flags & 0x1) != 0) {
        return;
    }
    if ((flags & 0x800) != 0) {
        devmode.dmOrientation = 2;
        flags = (flags & ~0x800ul) | 0x1000;
    } else {
        devmode.dmOrientation = 1;
        flags = (flags & ~0x3000ul) | 0x800;
    }
}

}  // namespace

int xWmDraw(void* printer, HDC dc, int id, unsigned long flags, FILETIME stampTime, DEVMODEW* devmode, int scale,
            const WCHAR* iniPath, void* output, int pdlKind, SIZE ditherSize, ByteBuffer& dither,
            ByteBuffer& transfer, int bitmapOption)
{
    try {
        if (WmDrawRefused(dc, devmode, iniPath, id)) {
            return 0;
        }
        const int resolution = WmDrawResolution(*devmode);
        if (WmSectionKind(id, iniPath) == 1) {
            CTxtWaterMark watermark(id, iniPath, printer);
            watermark.SetStampTime(stampTime);
            // Printing uses the paper size stored in the definition, while UIxWmDraw passes the
            // one from the DEVMODEW.
            return watermark.DrawForPrint(dc, static_cast<DWORD>(flags), devmode->dmColor, watermark.m_paperWidth,
                                          watermark.m_paperHeight, resolution, scale, output, pdlKind, ditherSize,
                                          dither, transfer);
        }
        WmDrawBitmapOrientation(*devmode, flags);
        CBmpWaterMark watermark(iniPath, printer);
        watermark.Init(id, devmode->dmColor == 2);
        return watermark.DrawForPrint(dc, static_cast<DWORD>(flags), watermark.m_paperWidth, watermark.m_paperHeight,
                                      devmode->dmPrintQuality, devmode->dmOrientation, output, pdlKind, ditherSize,
                                      dither, transfer, bitmapOption);
    } catch (...) {
        return 0;
    }
}

int UIxWmDraw(void* printer, HDC dc, int id, unsigned long flags, FILETIME stampTime, DEVMODEW* devmode, int scale,
              const WCHAR* iniPath, void* output)
{
    try {
        if (WmDrawRefused(dc, devmode, iniPath, id)) {
            return 0;
        }
        const int resolution = WmDrawResolution(*devmode);
        int width = devmode->dmPaperWidth;
        int length = devmode->dmPaperLength;
        if (WmSectionKind(id, iniPath) == 1) {
            // The DEVMODEW gives the paper upright, so landscape swaps the two sides.
            if (devmode->dmOrientation == 2) {
                std::swap(width, length);
            }
            CTxtWaterMark watermark(id, iniPath, printer);
            watermark.SetStampTime(stampTime);
            return watermark.DrawForScreen(dc, static_cast<DWORD>(flags), devmode->dmColor, width, length, resolution,
                                           scale, output);
        }
        // The same test as inside WmDrawBitmapOrientation: in this layout the orientation is
        // rewritten and the sides stay as they are, otherwise landscape swaps them.
        if ((flags & 0x80) != 0 && (flags & 0x100) != 0 && (flags & 0x1) == 0) {
            WmDrawBitmapOrientation(*devmode, flags);
        } else if (devmode->dmOrientation == 2) {
            std::swap(width, length);
        }
        CBmpWaterMark watermark(iniPath, printer);
        watermark.Init(id, devmode->dmColor == 2);
        return watermark.DrawForScreen(dc, static_cast<DWORD>(flags), width, length, devmode->dmPrintQuality,
                                       devmode->dmOrientation, output);
    } catch (...) {
        return 0;
    }
}

int xWmDrawPreview(HDC dc, void* printer, RECT page, SIZE paper, const RECT* margins, int id, unsigned long flags,
                   const WCHAR* iniPath)
{
    try {
        if (id < 1 || dc == nullptr || iniPath == nullptr ||
            static_cast<std::uint16_t>(ReadWmIniInt(id, u"Version", iniPath)) > 4) {
            return 0;
        }
        // Bit 0x1 also keeps WmDrawBitmapOrientation from changing the orientation set below.
        flags |= 0x1;
        FILETIME now{};
        GetSystemTimeAsFileTime(&now);
        const int w = page.right - page.left;
        const int h = page.bottom - page.top;
        const int dpiX = GetDeviceCaps(dc, LOGPIXELSX);
        const int dpiY = GetDeviceCaps(dc, LOGPIXELSY);
        // These values are divisors further down, so zero or negative ones end the call before the
        // DC is changed.
        if (dpiX <= 0 || dpiY <= 0 || paper.cx <= 0 || paper.cy <= 0 || w <= 0 || h <= 0) {
            return 0;
        }
        DEVMODEW devmode{};
        devmode.dmSize = sizeof(DEVMODEW);
        devmode.dmPrintQuality = static_cast<SHORT>(dpiX);
        devmode.dmYResolution = static_cast<SHORT>(dpiY);
        devmode.dmPaperSize = 0;
        devmode.dmScale = 100;
        devmode.dmOrientation = 1;
        devmode.dmColor = (flags & 0x4000) != 0 ? 1 : 2;
        // A text watermark's page is the rectangle itself: the viewport
        // origin the drawing sets (half that page) is in device units, so
        // it lands on the rectangle's centre whatever the world transform.
        if (xWmGetType(iniPath, id) == XWMTYPE_TEXT) {
            // Pixels to tenths of a millimetre: 816 pixels at 96 dpi give 2159. The clamp keeps
            // the value within the SHORT field.
            devmode.dmPaperWidth = static_cast<SHORT>(std::clamp(MulDiv(w, 254, dpiX), 1, 0x7FFF));
            devmode.dmPaperLength = static_cast<SHORT>(std::clamp(MulDiv(h, 254, dpiY), 1, 0x7FFF));
        } else {
            devmode.dmPaperWidth = static_cast<SHORT>(std::clamp<LONG>(paper.cx, 1, 0x7FFF));
            devmode.dmPaperLength = static_cast<SHORT>(std::clamp<LONG>(paper.cy, 1, 0x7FFF));
        }
        // The rectangle's size over the paper's, both in tenths of a millimetre: 408 pixels at 96
        // dpi are 1079.5, which on 2159 wide paper gives 0.5.
        const float sx = static_cast<float>(w) / static_cast<float>(dpiX) * 254.0f / static_cast<float>(paper.cx);
        const float sy = static_cast<float>(h) / static_cast<float>(dpiY) * 254.0f / static_cast<float>(paper.cy);
        // The matching RestoreDC brings back the clip region, graphics mode, map mode and world
        // transform together.
        const int saved = SaveDC(dc);
        RECT clip = page;
        if (margins != nullptr) {
            // Margins are positions on the paper in tenths of a millimetre: 254 at a scale of 0.5
            // and 96 dpi lies 48 pixels inside the page. Without margins the whole rectangle is
            // the clip.
            clip.left = page.left + static_cast<int>(margins->left * sx / 254 * dpiX);
            clip.top = page.top + static_cast<int>(margins->top * sy / 254 * dpiY);
            clip.right = page.left + static_cast<int>(margins->right * sx / 254 * dpiX);
            clip.bottom = page.top + static_cast<int>(margins->bottom * sy / 254 * dpiY);
        }
        HRGN region = CreateRectRgn(clip.left, clip.top, clip.right, clip.bottom);
        // The DC takes a copy of the region, so the handle can be deleted straight away. Clip
        // regions are in device units, so the transform set below does not move this one.
        SelectClipRgn(dc, region);
        DeleteObject(region);
        // Has to come before ModifyWorldTransform, which fails in the compatible graphics mode.
        SetGraphicsMode(dc, GM_ADVANCED);
        SetMapMode(dc, MM_TEXT);
        const XFORM place{sx, 0, 0, sy, static_cast<FLOAT>(page.left), static_cast<FLOAT>(page.top)};
        ModifyWorldTransform(dc, &place, MWT_RIGHTMULTIPLY);
        const int result = UIxWmDraw(printer, dc, id, flags, now, &devmode, 100, iniPath, nullptr);
        RestoreDC(dc, saved);
        return result;
    } catch (...) {
        return 0;
    }
}
