// The DIB and palette work of a bitmap watermark: an image file loaded as a
// packed DIB in a movable global block (BITMAPINFOHEADER, colour table,
// bottom-up rows), measured, faded toward white by a density, and regions
// of it copied or resampled through memory DCs. The object owns the
// LOGPALETTE block of the last palette it made; palette handles and DIB
// blocks it returns are the caller's (DeleteObject, GlobalFree).
#pragma once

#include "gdi/globalmemory.h"
#include "gdi/wingdi.h"
#include "win/bitmaptypes.h"

class CGDIGeneric {
public:
    CGDIGeneric() = default;
    virtual ~CGDIGeneric();
    CGDIGeneric(const CGDIGeneric&) = delete;
    CGDIGeneric& operator=(const CGDIGeneric&) = delete;

    // A new DIB of the image file (PNG, JPEG or BMP): 24 bits for 24 and
    // 32-bit images, 1, 4 or 8 bits with the palette in the colour table for
    // indexed ones; the file's pixels per metre. Null for a null path or a
    // file that is no image.
    static HGLOBAL LoadImageAsDib(const WCHAR* path);
    // Width and height in tenths of a millimetre (0 pixels per metre counts
    // as 10000); fills in a missing biSizeImage. 0 with both 0 when the
    // block cannot be locked.
    static int GetDibPhysicalSize(HGLOBAL dib, int* width, int* height);
    // A palette of the DIB's colour table faded by the density (percent);
    // the faded colours are written back into the table. Null for DIBs of
    // more than 8 bits.
    HPALETTE CreateFadedPalette(HGLOBAL dib, int density);
    // The same in grey; the DIB's table stays as it is.
    HPALETTE CreateFadedGrayPalette(HGLOBAL dib, int density);
    // The pixels of a DIB without palette faded in place (grey without the
    // colour flag); nothing with the colour flag at density 100.
    static void FadeDib24(HGLOBAL dib, int colorFlag, int density);
    static void FadeDib16(HGLOBAL dib, int colorFlag, int density);
    static void FadeDib8(HGLOBAL dib, int colorFlag, int density);
    // A new 24-bit DIB of the source rectangle (pixels, top-down picture
    // coordinates), through a memory DC compatible with the DC.
    static HGLOBAL CopyDibRegion(HDC dc, HGLOBAL dib, HPALETTE palette, const RECT& source);
    // The same resampled: to width x height when stretch is set, else the
    // whole DIB to the rectangle's size; through screen-compatible DCs.
    static HGLOBAL StretchDibRegion(HDC dc, HGLOBAL dib, HPALETTE palette, const RECT& source, int width, int height,
                                    int useScreen, int stretch);
    // The colour table's size in bytes, as a 16-bit number.
    static WORD DibColorTableSize(const BITMAPINFOHEADER* header);

    // The LOGPALETTE of the last palette made; null when none.
    const LOGPALETTE* GetLogPalette() const { return m_logPalette; }

private:
    void FreeLogPalette();
    HPALETTE MakeFadedPalette(HGLOBAL dib, int density, bool gray);

    HGLOBAL m_logPaletteBlock = nullptr;
    LOGPALETTE* m_logPalette = nullptr;
};
