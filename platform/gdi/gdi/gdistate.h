// The objects behind the GDI handles of gdi/wingdi.h. Every call takes the
// one lock of the stand-in (GdiLock) for its whole run, so handles are
// looked up, used and released without races; a handle is valid while its
// object is registered.
#pragma once

#include <array>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "gdi/wingdi.h"

class IPrinterDcDriver;

namespace gdi {

enum class ObjectKind { Dc, Font, Pen, Brush, Bitmap, Region, Palette };

struct Object {
    explicit Object(ObjectKind kind) : kind(kind) {}
    virtual ~Object() = default;
    ObjectKind kind;
    bool stock = false;
};

struct Font : Object {
    Font() : Object(ObjectKind::Font) {}
    LOGFONTW logFont{};
};

struct Pen : Object {
    Pen() : Object(ObjectKind::Pen) {}
    int width = 1;
    COLORREF color = 0;
};

struct Brush : Object {
    Brush() : Object(ObjectKind::Brush) {}
    COLORREF color = RGB(255, 255, 255);
    // Rows of a monochrome 8 x 8 pattern, bit 7 the leftmost pixel.
    std::optional<std::array<BYTE, 8>> pattern;
};

// A raster of 0x00RRGGBB pixels, or a monochrome bitmap (1 bit a pixel,
// rows of 16-bit words) kept as its bytes.
struct Bitmap : Object {
    Bitmap() : Object(ObjectKind::Bitmap) {}
    int width = 0;
    int height = 0;
    bool monochrome = false;
    std::vector<std::uint32_t> pixels;
    std::vector<BYTE> bits;
    HDC selectedInto = nullptr;
};

// A logical palette: its colours, 0x00RRGGBB.
struct Palette : Object {
    Palette() : Object(ObjectKind::Palette) {}
    std::vector<std::uint32_t> colors;
};

struct Region : Object {
    Region() : Object(ObjectKind::Region) {}
    RECT rect{};
};

// One figure point: logical coordinates, a GetPath type.
struct PathPoint {
    double x;
    double y;
    BYTE type;
};

enum class PathState { None, Open, Closed };

struct DcState {
    int mapMode = MM_TEXT;
    POINT windowOrg{0, 0};
    POINT viewportOrg{0, 0};
    int graphicsMode = GM_COMPATIBLE;
    XFORM world{1, 0, 0, 1, 0, 0};
    UINT textAlign = TA_LEFT | TA_TOP;
    int bkMode = OPAQUE;
    COLORREF bkColor = RGB(255, 255, 255);
    COLORREF textColor = RGB(0, 0, 0);
    int rop2 = R2_COPYPEN;
    int polyFillMode = ALTERNATE;
    HFONT font = nullptr;
    HPEN pen = nullptr;
    HBRUSH brush = nullptr;
    // Device units; none means the whole surface.
    std::optional<RECT> clip;
};

enum class DcKind { Printer, Information, Memory };

struct Dc : Object {
    Dc() : Object(ObjectKind::Dc) {}
    DcKind dcKind = DcKind::Printer;
    int dpiX = 96;
    int dpiY = 96;
    int physicalWidth = 0;
    int physicalHeight = 0;
    int offsetX = 0;
    int offsetY = 0;
    DcState state;
    std::vector<DcState> saved;
    PathState pathState = PathState::None;
    std::vector<PathPoint> path;
    POINT current{0, 0};
    HBITMAP bitmap = nullptr;
    HBITMAP ownBitmap = nullptr;
    // The selected palette (null: the default one) and the stretch mode.
    HPALETTE palette = nullptr;
    int stretchBltMode = 1;
};

std::recursive_mutex& GdiLock();
HGDIOBJ Register(std::unique_ptr<Object> object);
void Unregister(HGDIOBJ handle);
Object* Find(HGDIOBJ handle, ObjectKind kind);
bool SelectedAnywhere(HGDIOBJ handle);
Dc* FindDc(HDC dc);

HFONT StockFont();
HPEN StockPen();
HBRUSH StockBrush();

// Logical to device coordinates under the DC's transform.
void ToDevice(const Dc& dc, double x, double y, double& dx, double& dy);
// The world transform's linear scale (1 without GM_ADVANCED).
double WorldScale(const Dc& dc);

// ---- Faces (gdifaces.cpp) ----
struct FaceMetrics {
    double em = 0;          // pixels
    double scale = 0;       // pixels per font unit
    LONG ascent = 0;
    LONG descent = 0;
    LONG externalLeading = 0;
    LONG aveCharWidth = 0;
    LONG maxCharWidth = 0;
    LONG weight = FW_NORMAL;
};
// The pinned face's file for a LOGFONT.
std::string FaceFileFor(const LOGFONTW& font);
bool FaceMetricsFor(const LOGFONTW& font, FaceMetrics& metrics);
// One glyph's outline, in pixels with y up and the origin on the base line,
// appended as figures (close bit on each figure's last point); its advance.
bool GlyphOutline(const LOGFONTW& font, char16_t character, std::vector<PathPoint>& points, double& advance);
double GlyphAdvance(const LOGFONTW& font, char16_t character);
// The sum of the text's advances (a glyph that cannot be loaded adds 0).
double TextAdvance(const LOGFONTW& font, const char16_t* text, int count);
// The face's glyph index of a character; false when the face has no glyph
// for it (or there is no face).
bool GlyphIndexOf(const LOGFONTW& font, char16_t character, std::uint32_t& index);
// A glyph's widths in pixels by its index: the left bearing, the ink's
// width and the advance; false for an index the face does not have.
bool GlyphWidthsOf(const LOGFONTW& font, std::uint32_t index, double& bearing, double& width, double& advance);

// ---- Printer DC drivers (printerdcdriver.cpp); never under GdiLock ----
// False when the factory refused the device (the DC is then given up).
bool BindPrinterDcDriver(HDC dc, LPCWSTR device, const DEVMODEW* devmode);
void ReleasePrinterDcDriver(HDC dc);
// Null for a DC without a driver.
std::shared_ptr<IPrinterDcDriver> PrinterDcDriverOf(HDC dc);

// ---- Painting (gdipaint.cpp) ----
// False when nothing could be painted (the painting library is missing).
bool PaintPath(Dc& dc, bool fill, bool stroke);
void PaintRect(Dc& dc, const RECT& rect, const Brush& brush);

}  // namespace gdi
