// The display and printer driver interface (DDI) as the core printer drivers
// and their rendering plug-ins meet it: the surface and the objects the
// drawing entry points receive, the entry points' types and indexes, and the
// tables a driver hands out of its functions (DRVENABLEDATA) and of its
// device (DEVINFO, GDIINFO). Layouts are the platform's where the plug-ins
// read a field; the drawing objects carry only what the drawing calls of
// this code base fill in (the platform keeps them opaque behind services).
#pragma once

#include <cstddef>

#include "win/bitmaptypes.h"
#include "win/geometrytypes.h"
#include "win/windows.h"

using FLONG = ULONG;
using MIX = ULONG;
using ROP4 = ULONG;
using DHPDEV = void*;
using DHSURF = void*;
using HSURF = void*;
using HDEV = void*;
using FIX = LONG;
// A driver entry point as a table keeps it; each is called through its
// own type below.
using PFN = void (*)();

struct RECTL {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
static_assert(sizeof(RECTL) == 16);

using SIZEL = SIZE;

// A point in 28.4 fixed point.
struct POINTFIX {
    FIX x;
    FIX y;
};

// iBitmapFormat values.
constexpr ULONG BMF_1BPP = 1;
constexpr ULONG BMF_4BPP = 2;
constexpr ULONG BMF_8BPP = 3;
constexpr ULONG BMF_16BPP = 4;
constexpr ULONG BMF_24BPP = 5;
constexpr ULONG BMF_32BPP = 6;
constexpr ULONG BMF_JPEG = 8;
constexpr ULONG BMF_PNG = 9;

// iType values.
constexpr USHORT STYPE_BITMAP = 0;
constexpr USHORT STYPE_DEVICE = 1;

// A drawing surface: a bitmap (pvScan0 is its first row, lDelta the bytes
// from one row to the next, negative for bottom-up bitmaps) or the device's
// page (dhpdev the device the page belongs to).
struct SURFOBJ {
    DHSURF dhsurf;
    HSURF hsurf;
    DHPDEV dhpdev;
    HDEV hdev;
    SIZEL sizlBitmap;
    ULONG cjBits;
    PVOID pvBits;
    PVOID pvScan0;
    LONG lDelta;
    ULONG iUniq;
    ULONG iBitmapFormat;
    USHORT iType;
    USHORT fjBitmap;
};
static_assert(offsetof(SURFOBJ, dhpdev) == 16);
static_assert(offsetof(SURFOBJ, iBitmapFormat) == 72);

// The clip region: DC_TRIVIAL (nothing clipped) or DC_RECT (rclBounds).
constexpr BYTE DC_TRIVIAL = 0;
constexpr BYTE DC_RECT = 1;
struct CLIPOBJ {
    ULONG iUniq;
    RECTL rclBounds;
    BYTE iDComplexity;
    BYTE iFComplexity;
    BYTE iMode;
    BYTE fjOptions;
};

// Colours of a source bitmap; the drawing calls here hand over RGB sources
// and leave it null.
struct XLATEOBJ {
    ULONG iUniq;
    FLONG flXlate;
    USHORT iSrcType;
    USHORT iDstType;
    ULONG cEntries;
    ULONG* pulXlate;
};

// A solid brush: iSolidColor is 0x00BBGGRR.
struct BRUSHOBJ {
    ULONG iSolidColor;
    PVOID pvRbrush;
    FLONG flColorType;
};

// The font of a text: its face name and its em height in points.
struct FONTOBJ {
    ULONG iUniq;
    ULONG iFace;
    ULONG cxMax;
    FLONG flFontType;
    ULONG_PTR iTTUniq;
    ULONG_PTR iFile;
    SIZE sizLogResPpi;
    ULONG ulStyleSize;
    PVOID pvConsumer;
    PVOID pvProducer;
};

// The characters of one text: pwszOrg holds cGlyphs characters; the text
// starts at the origin the call gives, on its base line.
struct STROBJ {
    ULONG cGlyphs;
    FLONG flAccel;
    ULONG ulCharInc;
    RECTL rclBkGround;
    PVOID pgp;
    LPWSTR pwszOrg;
};

// A path of straight segments: cCurves figures whose point counts are in
// pcPoints, their points one after another in pptfx (28.4 device units).
struct PATHOBJ {
    FLONG fl;
    ULONG cCurves;
    const ULONG* pcPoints;
    const POINTFIX* pptfx;
};

struct LINEATTRS {
    FLONG fl;
    ULONG iJoin;
    ULONG iEndCap;
    float elWidth;
    FLOAT eMiterLimit;
    ULONG cstyle;
    PVOID pstyle;
    float elStyleState;
};

struct XFORMOBJ {
    ULONG ulReserved;
};

struct COLORADJUSTMENT {
    WORD caSize;
    WORD caFlags;
    WORD caIlluminantIndex;
    WORD caRedGamma;
    WORD caGreenGamma;
    WORD caBlueGamma;
    WORD caReferenceBlack;
    WORD caReferenceWhite;
    SHORT caContrast;
    SHORT caBrightness;
    SHORT caColorfulness;
    SHORT caRedGreenTint;
};

struct BLENDFUNCTION {
    BYTE BlendOp;
    BYTE BlendFlags;
    BYTE SourceConstantAlpha;
    BYTE AlphaFormat;
};
struct BLENDOBJ {
    BLENDFUNCTION BlendFunction;
};

// A vertex of a gradient: 8.8 fixed colours.
struct TRIVERTEX {
    LONG x;
    LONG y;
    USHORT Red;
    USHORT Green;
    USHORT Blue;
    USHORT Alpha;
};

// The drawing entry points, as the DDI table keeps them.
using PFN_DrvCopyBits = BOOL (*)(SURFOBJ* dst, SURFOBJ* src, CLIPOBJ* clip, XLATEOBJ* xlate, RECTL* dstRect,
                                 POINTL* srcPoint);
using PFN_DrvBitBlt = BOOL (*)(SURFOBJ* dst, SURFOBJ* src, SURFOBJ* mask, CLIPOBJ* clip, XLATEOBJ* xlate,
                               RECTL* dstRect, POINTL* srcPoint, POINTL* maskPoint, BRUSHOBJ* brush,
                               POINTL* brushOrigin, ROP4 rop4);
using PFN_DrvStretchBlt = BOOL (*)(SURFOBJ* dst, SURFOBJ* src, SURFOBJ* mask, CLIPOBJ* clip, XLATEOBJ* xlate,
                                   COLORADJUSTMENT* colorAdjustment, POINTL* halftoneOrigin, RECTL* dstRect,
                                   RECTL* srcRect, POINTL* maskPoint, ULONG mode);
using PFN_DrvTextOut = BOOL (*)(SURFOBJ* surface, STROBJ* text, FONTOBJ* font, CLIPOBJ* clip, RECTL* extra,
                                RECTL* opaque, BRUSHOBJ* foreground, BRUSHOBJ* opaqueBrush, POINTL* origin,
                                MIX mix);
using PFN_DrvStrokePath = BOOL (*)(SURFOBJ* surface, PATHOBJ* path, CLIPOBJ* clip, XFORMOBJ* xform,
                                   BRUSHOBJ* brush, POINTL* brushOrigin, LINEATTRS* line, MIX mix);
using PFN_DrvFillPath = BOOL (*)(SURFOBJ* surface, PATHOBJ* path, CLIPOBJ* clip, BRUSHOBJ* brush,
                                 POINTL* brushOrigin, MIX mix, FLONG options);
using PFN_DrvStrokeAndFillPath = BOOL (*)(SURFOBJ* surface, PATHOBJ* path, CLIPOBJ* clip, XFORMOBJ* xform,
                                          BRUSHOBJ* stroke, LINEATTRS* line, BRUSHOBJ* fill, POINTL* brushOrigin,
                                          MIX mix, FLONG options);
using PFN_DrvStartPage = BOOL (*)(SURFOBJ* surface);
using PFN_DrvSendPage = BOOL (*)(SURFOBJ* surface);
using PFN_DrvEscape = ULONG (*)(SURFOBJ* surface, ULONG escape, ULONG inputSize, PVOID input, ULONG outputSize,
                                PVOID output);
using PFN_DrvStartDoc = BOOL (*)(SURFOBJ* surface, LPWSTR documentName, DWORD jobId);
using PFN_DrvEndDoc = BOOL (*)(SURFOBJ* surface, FLONG flags);
using PFN_DrvStretchBltROP = BOOL (*)(SURFOBJ* dst, SURFOBJ* src, SURFOBJ* mask, CLIPOBJ* clip, XLATEOBJ* xlate,
                                      COLORADJUSTMENT* colorAdjustment, POINTL* halftoneOrigin, RECTL* dstRect,
                                      RECTL* srcRect, POINTL* maskPoint, ULONG mode, BRUSHOBJ* brush, DWORD rop4);
using PFN_DrvPlgBlt = BOOL (*)(SURFOBJ* dst, SURFOBJ* src, SURFOBJ* mask, CLIPOBJ* clip, XLATEOBJ* xlate,
                               COLORADJUSTMENT* colorAdjustment, POINTL* halftoneOrigin, POINTFIX* corners,
                               RECTL* srcRect, POINTL* maskPoint, ULONG mode);
using PFN_DrvTransparentBlt = BOOL (*)(SURFOBJ* dst, SURFOBJ* src, CLIPOBJ* clip, XLATEOBJ* xlate, RECTL* dstRect,
                                       RECTL* srcRect, ULONG transparentColor, ULONG reserved);
using PFN_DrvAlphaBlend = BOOL (*)(SURFOBJ* dst, SURFOBJ* src, CLIPOBJ* clip, XLATEOBJ* xlate, RECTL* dstRect,
                                   RECTL* srcRect, BLENDOBJ* blend);
using PFN_DrvGradientFill = BOOL (*)(SURFOBJ* surface, CLIPOBJ* clip, XLATEOBJ* xlate, TRIVERTEX* vertices,
                                     ULONG vertexCount, PVOID mesh, ULONG meshCount, RECTL* extents,
                                     POINTL* ditherOrigin, ULONG mode);
using PFN_DrvQueryDeviceSupport = BOOL (*)(SURFOBJ* surface, XLATEOBJ* xlate, XFORMOBJ* xform, ULONG type,
                                           ULONG inputSize, PVOID input, ULONG outputSize, PVOID output);

// The entry points' indexes in a DDI table.
constexpr ULONG INDEX_DrvStrokePath = 14;
constexpr ULONG INDEX_DrvFillPath = 15;
constexpr ULONG INDEX_DrvStrokeAndFillPath = 16;
constexpr ULONG INDEX_DrvBitBlt = 18;
constexpr ULONG INDEX_DrvCopyBits = 19;
constexpr ULONG INDEX_DrvStretchBlt = 20;
constexpr ULONG INDEX_DrvTextOut = 23;
constexpr ULONG INDEX_DrvEscape = 24;
constexpr ULONG INDEX_DrvSendPage = 32;
constexpr ULONG INDEX_DrvStartPage = 33;
constexpr ULONG INDEX_DrvEndDoc = 34;
constexpr ULONG INDEX_DrvStartDoc = 35;
constexpr ULONG INDEX_DrvGradientFill = 68;
constexpr ULONG INDEX_DrvStretchBltROP = 69;
constexpr ULONG INDEX_DrvPlgBlt = 70;
constexpr ULONG INDEX_DrvAlphaBlend = 71;
constexpr ULONG INDEX_DrvTransparentBlt = 74;
constexpr ULONG INDEX_DrvQueryDeviceSupport = 76;

// One entry of a DDI table.
struct DRVFN {
    ULONG iFunc;
    PFN pfn;
};

// A driver's DDI table: its version, the entry count and the entries.
struct DRVENABLEDATA {
    ULONG iDriverVersion;
    ULONG c;
    DRVFN* pdrvfn;
};
static_assert(sizeof(DRVENABLEDATA) == 16);

constexpr ULONG DDI_DRIVER_VERSION_NT5 = 0x00030000;

// flGraphicsCaps bits.
constexpr FLONG GCAPS_DONTJOURNAL = 0x00000080;

// What a device is: its drawing capabilities and its fonts.
struct DEVINFO {
    FLONG flGraphicsCaps;
    BYTE lfDefaultFont[92];
    BYTE lfAnsiVarFont[92];
    BYTE lfAnsiFixFont[92];
    ULONG cFonts;
    ULONG iDitherFormat;
    USHORT cxDither;
    USHORT cyDither;
    PVOID hpalDefault;
    FLONG flGraphicsCaps2;
};
static_assert(offsetof(DEVINFO, cFonts) == 280);

// A device's page: its size in device units and millimetres, its
// resolution and where the printable area starts.
struct GDIINFO {
    ULONG ulVersion;
    ULONG ulTechnology;
    ULONG ulHorzSize;
    ULONG ulVertSize;
    ULONG ulHorzRes;
    ULONG ulVertRes;
    ULONG cBitsPixel;
    ULONG cPlanes;
    ULONG ulNumColors;
    FLONG flRaster;
    ULONG ulLogPixelsX;
    ULONG ulLogPixelsY;
    FLONG flTextCaps;
    ULONG ulDACRed;
    ULONG ulDACGreen;
    ULONG ulDACBlue;
    ULONG ulAspectX;
    ULONG ulAspectY;
    ULONG ulAspectXY;
    LONG xStyleStep;
    LONG yStyleStep;
    LONG denStyleStep;
    POINTL ptlPhysOffset;
    SIZEL szlPhysSize;
};
