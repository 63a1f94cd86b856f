// The GDI calls the drawing code makes, on FreeType, fontconfig and Cairo.
//
// Device contexts: printer DCs and information contexts over a DEVMODE
// (resolution and page from it, nothing painted), and memory DCs whose
// selected bitmap is a raster the painting calls draw into. Coordinates are
// MM_TEXT: logical units are device pixels moved by the window and viewport
// origins and, in GM_ADVANCED, by the world transform.
//
// Text: fonts from LOGFONTW (a negative height is the em height in pixels, a
// positive one the cell height; escapement in tenths of a degree,
// counter-clockwise on the page; ems above 100000 pixels are drawn at that
// size). Faces are pinned by name: "Arial" and
// "Liberation Sans" are Liberation Sans, "Helvetica" and "Nimbus Sans" are
// Nimbus Sans, and every other name is Liberation Sans, whatever else the
// machine has. Glyphs are placed by their unhinted advances, without
// kerning or shaping, so a glyph drawn alone has exactly the points it has
// in the path of a whole text. TextOutW paints nothing; inside
// BeginPath/EndPath it adds the glyph outlines (quadratic segments as exact
// cubics) and, under an OPAQUE background, each character's cell box before
// its outline.
//
// Handles are checked: a handle that is not a live object of the expected
// kind makes the call fail and change nothing.
#pragma once

#include <cstdint>

#include "win/bitmaptypes.h"
#include "win/devmode.h"
#include "win/docevent.h"
#include "win/geometrytypes.h"
#include "win/windows.h"

using COLORREF = DWORD;
using HGDIOBJ = void*;
using HFONT = void*;
using HPEN = void*;
using HBRUSH = void*;
using HBITMAP = void*;
using HRGN = void*;

constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b)
{
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// POINT and RECT: win/geometrytypes.h (the window calls use them too).

constexpr int LF_FACESIZE = 32;

struct LOGFONTW {
    LONG lfHeight;
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    WCHAR lfFaceName[LF_FACESIZE];
};
static_assert(sizeof(LOGFONTW) == 92);

struct TEXTMETRICW {
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    LONG tmOverhang;
    LONG tmDigitizedAspectX;
    LONG tmDigitizedAspectY;
    WCHAR tmFirstChar;
    WCHAR tmLastChar;
    WCHAR tmDefaultChar;
    WCHAR tmBreakChar;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
};

// GetDeviceCaps indexes.
constexpr int HORZSIZE = 4;
constexpr int VERTSIZE = 6;
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;
constexpr int PHYSICALWIDTH = 110;
constexpr int PHYSICALHEIGHT = 111;
constexpr int PHYSICALOFFSETX = 112;
constexpr int PHYSICALOFFSETY = 113;
// The printable page again, as the desktop-size queries answer on a printer.
constexpr int DESKTOPVERTRES = 117;
constexpr int DESKTOPHORZRES = 118;

constexpr int MM_TEXT = 1;
constexpr int GM_COMPATIBLE = 1;
constexpr int GM_ADVANCED = 2;
constexpr DWORD MWT_IDENTITY = 1;
constexpr DWORD MWT_LEFTMULTIPLY = 2;
constexpr DWORD MWT_RIGHTMULTIPLY = 3;

constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

constexpr UINT TA_LEFT = 0;
constexpr UINT TA_RIGHT = 2;
constexpr UINT TA_CENTER = 6;
constexpr UINT TA_TOP = 0;
constexpr UINT TA_BOTTOM = 8;
constexpr UINT TA_BASELINE = 24;
constexpr UINT GDI_ERROR = 0xFFFFFFFF;

constexpr int R2_MASKPEN = 9;
constexpr int R2_COPYPEN = 13;

constexpr int ALTERNATE = 1;
constexpr int WINDING = 2;

constexpr int PS_SOLID = 0;

// GetPath point types; the close bit marks the point that ends a figure.
constexpr BYTE PT_CLOSEFIGURE = 1;
constexpr BYTE PT_LINETO = 2;
constexpr BYTE PT_BEZIERTO = 4;
constexpr BYTE PT_MOVETO = 6;

constexpr int RGN_AND = 1;
constexpr int RGN_COPY = 5;
constexpr int ERROR = 0;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;

constexpr LONG FW_NORMAL = 400;
constexpr LONG FW_BOLD = 700;

// ---- Device contexts ----
// A printer DC over the DEVMODE (null: 300 dpi Letter portrait). The
// resolution is dmPrintQuality (dots per inch, when positive) by
// dmYResolution (when positive, else the same); the paper is dmPaperSize
// (1 Letter, 5 Legal, 9 A4), or dmPaperWidth by dmPaperLength (tenths of a
// millimetre) when the size is 0 or they are given in dmFields; landscape
// (dmOrientation 2) swaps the sides. The printable page keeps 1/6 inch from
// each edge. Driver, device and output names are not used.
HDC CreateDCW(LPCWSTR driver, LPCWSTR device, LPCWSTR output, const DEVMODEW* devmode);
// The same, for queries only.
HDC CreateICW(LPCWSTR driver, LPCWSTR device, LPCWSTR output, const DEVMODEW* devmode);
// A memory DC at 96 dpi holding a 1 x 1 white bitmap until one is selected.
HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);
int GetDeviceCaps(HDC dc, int index);

int SaveDC(HDC dc);
// A negative level counts back from the latest save.
BOOL RestoreDC(HDC dc, int savedLevel);

int SetMapMode(HDC dc, int mode);
int GetMapMode(HDC dc);
BOOL SetWindowOrgEx(HDC dc, int x, int y, POINT* previous);
BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* previous);
BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, POINT* previous);
BOOL GetViewportOrgEx(HDC dc, POINT* origin);
int SetGraphicsMode(HDC dc, int mode);
BOOL SetWorldTransform(HDC dc, const XFORM* transform);
BOOL ModifyWorldTransform(HDC dc, const XFORM* transform, DWORD mode);
BOOL GetWorldTransform(HDC dc, XFORM* transform);

UINT SetTextAlign(HDC dc, UINT align);
UINT GetTextAlign(HDC dc);
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF GetTextColor(HDC dc);
int SetROP2(HDC dc, int mode);
int GetROP2(HDC dc);
int SetPolyFillMode(HDC dc, int mode);

// ---- Objects ----
HFONT CreateFontIndirectW(const LOGFONTW* font);
HPEN CreatePen(int style, int width, COLORREF color);
HBRUSH CreateSolidBrush(COLORREF color);
// The monochrome bitmap's 1 bits paint in the background colour, its 0 bits
// in the text colour, as the brush is used; the pattern repeats every 8
// device pixels from the device origin.
HBRUSH CreatePatternBrush(HBITMAP bitmap);
// Monochrome only (1 plane, 1 bit): rows of 16-bit words, top row first.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
// A colour raster of the size, white.
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
HRGN CreateRectRgn(int left, int top, int right, int bottom);
// Selecting a font, pen, brush or (into a memory DC) a colour bitmap returns
// the one it replaces; null when the object cannot be selected.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
// FALSE for an object still selected into a DC.
BOOL DeleteObject(HGDIOBJ object);

// ---- Text ----
BOOL GetTextMetricsW(HDC dc, TEXTMETRICW* metrics);
BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, SIZE* size);
BOOL TextOutW(HDC dc, int x, int y, LPCWSTR text, int count);
// The file of the face the font maps to (the pinning above), for tests and
// diagnostics; empty when none is selected.
const char* GetSelectedFontFile(HDC dc);

// ---- Glyph indices and character widths (gdiglyphs.cpp) ----
struct ABC {
    int abcA;
    UINT abcB;
    int abcC;
};
// Characters the face has no glyph for get 0xFFFF (else glyph 0).
constexpr DWORD GGI_MARK_NONEXISTING_GLYPHS = 0x0001;
// The glyph index of each character of the selected font's face; the count
// converted, GDI_ERROR on failure.
DWORD GetGlyphIndicesW(HDC dc, LPCWSTR text, int count, WORD* indices, DWORD flags);
// The widths of the glyphs (indices given, or first to first + count - 1
// when indices is null), in device pixels: A the left bearing, B the ink's
// width, C the rest of the advance, so that A + B + C is the glyph's
// rounded advance, as the text extent adds it up. FALSE for a glyph the
// face does not have.
BOOL GetCharABCWidthsI(HDC dc, UINT first, UINT count, const WORD* indices, ABC* widths);

// ---- Documents on a printer DC (printerdcdriver.cpp) ----
// They go to the DC's driver (gdi/printerdcdriver.h); a DC without one
// answers SP_ERROR (StartDocW) or FALSE. With an output file in the
// DOCINFOW the driver writes the document there instead of the spooler.
constexpr int SP_ERROR = -1;
int StartDocW(HDC dc, const DOCINFOW* info);
int StartPage(HDC dc);
int EndPage(HDC dc);
int EndDoc(HDC dc);

// ---- Formatted text (gdidrawtext.cpp) ----
constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_TOP = 0x0000;
constexpr UINT DT_WORDBREAK = 0x0010;
constexpr UINT DT_NOCLIP = 0x0100;
constexpr UINT DT_CALCRECT = 0x0400;
// The text in lines from the rectangle's top left, each line one cell
// (tmHeight) below the last; a line feed (after an optional carriage
// return) starts a new line, and with DT_WORDBREAK a line also breaks
// before a word that would pass the right edge (at the blanks, which are
// not drawn; a word wider than the rectangle keeps its line). The lines
// are drawn with TextOutW at the DC's text alignment, so inside a path they
// add their outlines. DT_CALCRECT draws nothing and sets the rectangle's
// right to its left plus the widest line and its bottom to its top plus
// the lines' height. Nothing is clipped here (DT_NOCLIP or not). The
// height of the text; 0 on failure (count -1: the text ends at its zero).
int DrawTextW(HDC dc, LPCWSTR text, int count, RECT* rect, UINT format);

// ---- Printer DCs that cannot be made (tests) ----
// The next printer DCs made on the calling thread by CreateDCW: that many
// succeed, then that many fail (null), then all succeed again.
namespace PrinterDcCreationFaults {
void FailAfter(int succeeding, int failing);
void Reset();
}  // namespace PrinterDcCreationFaults

// ---- Paths ----
BOOL BeginPath(HDC dc);
BOOL EndPath(HDC dc);
BOOL AbortPath(HDC dc);
// Lines into the open path (outside a path they paint nothing).
BOOL MoveToEx(HDC dc, int x, int y, POINT* previous);
BOOL LineTo(HDC dc, int x, int y);
BOOL CloseFigure(HDC dc);
// With count 0: the number of points. Otherwise the points (logical units)
// and types when count holds them all, else -1. -1 without a closed path.
int GetPath(HDC dc, POINT* points, BYTE* types, int count);
// Curves become lines within a quarter pixel.
BOOL FlattenPath(HDC dc);
BOOL StrokePath(HDC dc);
BOOL FillPath(HDC dc);
BOOL StrokeAndFillPath(HDC dc);

// ---- Clipping and pixels ----
// The region's rectangle (device units) becomes the clip; null removes it.
int SelectClipRgn(HDC dc, HRGN region);
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
BOOL FillRect(HDC dc, const RECT* rect, HBRUSH brush);
// The pixel of a memory DC at device (x, y), CLR_INVALID outside.
COLORREF GetPixel(HDC dc, int x, int y);

// ---- Palettes and device-independent bitmaps (gdidib.cpp) ----
// DIBs are packed BITMAPINFO headers with their colour tables (win/
// bitmaptypes.h) and rows of 1, 4, 8, 16 (5-5-5), 24 or 32 bits,
// uncompressed; bottom-up for a positive height. They are painted only on
// memory DCs (a printer DC takes them and paints nothing), nearest pixel,
// at the DC's viewport and window origins.
using HPALETTE = void*;

constexpr UINT DIB_RGB_COLORS = 0;
constexpr UINT DIB_PAL_COLORS = 1;
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr DWORD SRCAND = 0x008800C6;
constexpr int BLACKONWHITE = 1;
constexpr int COLORONCOLOR = 3;
constexpr BYTE PC_NOCOLLAPSE = 0x04;

// Null for a null palette or one without entries.
HPALETTE CreatePalette(const LOGPALETTE* palette);
// The palette selected before (null: the default one); null on failure.
HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL forceBackground);
// The number of entries of the selected palette; GDI_ERROR for a bad DC.
UINT RealizePalette(HDC dc);
// The previous mode; 0 for a bad DC or mode.
int SetStretchBltMode(HDC dc, int mode);
// Copies the source rectangle (x, y from the DIB's lower-left corner when
// it is bottom-up, as the platform counts) to the destination rectangle;
// negative destination sizes mirror. SRCCOPY and SRCAND. The colour table
// is RGBQUADs, or with DIB_PAL_COLORS 16-bit indices into the DC's palette.
// The number of source lines, 0 on failure.
int StretchDIBits(HDC dc, int xDest, int yDest, int destWidth, int destHeight, int xSource, int ySource,
                  int sourceWidth, int sourceHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop);
// With null bits and biBitCount 0: fills the header with the bitmap's
// format (24 bits, BI_RGB, its size). Otherwise writes lines start to
// start + lines - 1 (from the bottom for a positive height) in the header's
// 24 or 32 bits; the lines written, 0 on failure.
int GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, void* bits, BITMAPINFO* info, UINT usage);
// The screen: a 96-dpi information DC of its own, released by ReleaseDC.
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
