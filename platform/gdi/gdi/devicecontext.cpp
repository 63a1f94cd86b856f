/*
 * Keeps GDI objects and device contexts in process memory and answers the Win32 calls that make,
 * select, query and delete them. A handle is the object's address, looked up by kind in one table
 * under one recursive lock; a call given a handle that is not found returns its failure value. A
 * DC's settings sit in a state that SaveDC copies and RestoreDC puts back, while its selected
 * bitmap stays outside that state. New DCs start with stock font, pen and brush, and what is
 * selected into a DC cannot be deleted until something else takes its place.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <utility>

#include "gdi/escaperecording.h"
#include "gdi/gdistate.h"
#include "win/allocationfaults.h"
#include "win/muldiv.h"

namespace gdi {

namespace {

// Owns every object, stock ones and DCs included. The map has no lock of its own: whoever reaches
// it, directly or through Register, Unregister or Find, must hold GdiLock.
std::unordered_map<HGDIOBJ, std::unique_ptr<Object>>& GdiObjects()
{
    // Never freed, so that calls made while static objects are destroyed at exit still find the
    // table.
    static auto* objects = new std::unordered_map<HGDIOBJ, std::unique_ptr<Object>>();
    return *objects;
}

HGDIOBJ MakeStock(std::unique_ptr<Object> object)
{
    // The mark makes DeleteObject report success and leave the object alone, so the handles kept
    // by StockFont, StockPen and StockBrush stay good.
    object->stock = true;
    return Register(std::move(object));
}

}  // namespace

// Recursive because locked calls nest: CreateCompatibleDC holds it while CreateCompatibleBitmap
// takes it again. Like the table, it is never freed.
std::recursive_mutex& GdiLock()
{
    static auto* lock = new std::recursive_mutex();
    return *lock;
}

HGDIOBJ Register(std::unique_ptr<Object> object)
{
    // Read before the move below, which leaves the pointer empty. The object does not move when
    // the map grows, so the address stays valid as a handle.
    HGDIOBJ handle = object.get();
    GdiObjects().emplace(handle, std::move(object));
    return handle;
}

void Unregister(HGDIOBJ handle)
{
    GdiObjects().erase(handle);
}

// Null for a null handle, one not in the table, or one of another kind. The check of the kind is
// what lets callers cast the result statically.
Object* Find(HGDIOBJ handle, ObjectKind kind)
{
    if (handle == nullptr) {
        return nullptr;
    }
    const auto found = GdiObjects().find(handle);
    return found != GdiObjects().end() && found->second->kind == kind ? found->second.get() : nullptr;
}

Dc* FindDc(HDC dc)
{
    return static_cast<Dc*>(Find(dc, ObjectKind::Dc));
}

// Goes through the whole table, so its cost grows with the number of live objects. Regions need no
// check: a DC copies a region's rectangle and does not keep its handle.
bool SelectedAnywhere(HGDIOBJ handle)
{
    for (const auto& [key, object] : GdiObjects()) {
        if (object->kind != ObjectKind::Dc) {
            continue;
        }
        const auto& dc = static_cast<const Dc&>(*object);
        if (dc.state.font == handle || dc.state.pen == handle || dc.state.brush == handle || dc.bitmap == handle) {
            return true;
        }
    }
    return false;
}

// Made at the first call and shared by all DCs from then on. The first call writes to the table,
// so the lock must be held.
HFONT StockFont()
{
    static HFONT font = [] {
        auto object = std::make_unique<Font>();
        object->logFont.lfHeight = -16;
        object->logFont.lfWeight = FW_NORMAL;
        return MakeStock(std::move(object));
    }();
    return font;
}

HPEN StockPen()
{
    static HPEN pen = MakeStock(std::make_unique<Pen>());
    return pen;
}

HBRUSH StockBrush()
{
    static HBRUSH brush = MakeStock(std::make_unique<Brush>());
    return brush;
}

// World transform first, then the shift from window to viewport origin. There is no scaling
// between the two, as MM_TEXT is the one mapping mode accepted. With eM11 2, eM21 0, eDx 5, window
// origin 3 and viewport origin 100, x = 10 becomes 25 - 3 + 100 = 122.
void ToDevice(const Dc& dc, double x, double y, double& dx, double& dy)
{
    const XFORM& w = dc.state.world;
    double wx = x;
    double wy = y;
    // In compatible mode the matrix is left out altogether.
    if (dc.state.graphicsMode == GM_ADVANCED) {
        wx = x * w.eM11 + y * w.eM21 + w.eDx;
        wy = x * w.eM12 + y * w.eM22 + w.eDy;
    }
    dx = wx - dc.state.windowOrg.x + dc.state.viewportOrg.x;
    dy = wy - dc.state.windowOrg.y + dc.state.viewportOrg.y;
}

// One factor for lengths that have no direction: the square root of the area scale. Scaling by 2
// across and 8 down gives 4, a pure rotation 1.
double WorldScale(const Dc& dc)
{
    if (dc.state.graphicsMode != GM_ADVANCED) {
        return 1.0;
    }
    const XFORM& w = dc.state.world;
    // A mirroring matrix has a negative determinant, hence the absolute value before the root.
    return std::sqrt(std::fabs(static_cast<double>(w.eM11) * w.eM22 - static_cast<double>(w.eM12) * w.eM21));
}

}  // namespace gdi

using namespace gdi;

namespace {

// Tenths of a millimetre.
void DcPaperFor(const DEVMODEW& devmode, int& width, int& height)
{
    // Letter, which also stands for any paper code not handled below.
    width = 2159;
    height = 2794;
    const bool sizeGiven = (devmode.dmFields & (DM_PAPERWIDTH | DM_PAPERLENGTH)) != 0 || devmode.dmPaperSize == 0;
    // An explicit size comes before the paper code, but only with both sides positive; otherwise
    // the code decides.
    if (sizeGiven && devmode.dmPaperWidth > 0 && devmode.dmPaperLength > 0) {
        width = devmode.dmPaperWidth;
        height = devmode.dmPaperLength;
    } else if (devmode.dmPaperSize == 9) {
        width = 2100;
        height = 2970;
    } else if (devmode.dmPaperSize == 5) {
        width = 2159;
        height = 3556;
    }
    // Swapped last, so that explicit sizes turn too: landscape A4 is 2970 by 2100.
    if (devmode.dmOrientation == 2) {
        std::swap(width, height);
    }
}

// Shared by printer and information DCs. Without a DEVMODE the result is a 300-dpi Letter page.
HDC DcMakePrinter(const DEVMODEW* devmode, DcKind kind)
{
    auto dc = std::make_unique<Dc>();
    dc->dcKind = kind;
    dc->dpiX = 300;
    dc->dpiY = 300;
    int width = 2159;
    int height = 2794;
    if (devmode != nullptr) {
        // The quality can also be a negative code such as draft or high, which is no resolution
        // and leaves 300 dpi. A positive value sets both axes, and dmYResolution may then change
        // the vertical one.
        if (devmode->dmPrintQuality > 0) {
            dc->dpiX = devmode->dmPrintQuality;
            dc->dpiY = devmode->dmPrintQuality;
        }
        if (devmode->dmYResolution > 0) {
            dc->dpiY = devmode->dmYResolution;
        }
        DcPaperFor(*devmode, width, height);
    }
    // From tenths of a millimetre, 254 to the inch, to device units: 2159 * 300 / 254 = 2550.
    dc->physicalWidth = MulDiv(width, dc->dpiX, 254);
    dc->physicalHeight = MulDiv(height, dc->dpiY, 254);
    // An unprintable margin of a sixth of an inch, 50 units at 300 dpi. GetDeviceCaps takes it off
    // on both sides.
    dc->offsetX = dc->dpiX / 6;
    dc->offsetY = dc->dpiY / 6;
    dc->state.font = StockFont();
    dc->state.pen = StockPen();
    dc->state.brush = StockBrush();
    return Register(std::move(dc));
}

}  // namespace

namespace {

// One counter per thread, so failures set up on one thread do not reach DCs made on another.
// CreateDCW consults it; CreateICW and CreateCompatibleDC do not.
thread_local AllocationFaultCounter t_printerDcFaults;

}  // namespace

void PrinterDcCreationFaults::FailAfter(int succeeding, int failing)
{
    t_printerDcFaults.FailAfter(succeeding, failing);
}

void PrinterDcCreationFaults::Reset()
{
    t_printerDcFaults.Reset();
}

// Makes and registers the DC, tells the escape recorder, then binds the driver. Null is returned
// for a planned failure, before anything is registered, or when the driver cannot be bound.
HDC CreateDCW(LPCWSTR, LPCWSTR device, LPCWSTR, const DEVMODEW* devmode)
{
    if (t_printerDcFaults.NextFails()) {
        return nullptr;
    }
    HDC dc = nullptr;
    {
        // Held for this block alone, so the driver is bound below without it.
        std::lock_guard lock(GdiLock());
        dc = DcMakePrinter(devmode, DcKind::Printer);
        EscapeRecordingDcMade(dc);
    }
    // A printer of the print system gets its driver, which may register its
    // device for the DC's escapes in place of the recorder.
    if (dc != nullptr && !BindPrinterDcDriver(dc, device, devmode)) {
        // DeleteDC also undoes the recorder's entry, so a failed binding leaves no trace of the
        // DC.
        DeleteDC(dc);
        return nullptr;
    }
    return dc;
}

// The same page measures as a printer DC, but neither escape recorder nor driver; DeleteDC tells
// them apart by the kind.
HDC CreateICW(LPCWSTR, LPCWSTR, LPCWSTR, const DEVMODEW* devmode)
{
    std::lock_guard lock(GdiLock());
    return DcMakePrinter(devmode, DcKind::Information);
}

// The DC passed in is ignored. The new one starts with a bitmap of one pixel that it owns, and
// callers select a larger one to draw on.
HDC CreateCompatibleDC(HDC)
{
    std::lock_guard lock(GdiLock());
    auto dc = std::make_unique<Dc>();
    dc->dcKind = DcKind::Memory;
    dc->state.font = StockFont();
    dc->state.pen = StockPen();
    dc->state.brush = StockBrush();
    // The unique_ptr is given away on the next line; this pointer stays usable because the table
    // keeps the object where it is.
    Dc* raw = dc.get();
    HDC handle = Register(std::move(dc));
    raw->ownBitmap = CreateCompatibleBitmap(handle, 1, 1);
    raw->bitmap = raw->ownBitmap;
    // Set by hand, as the bitmap did not come through SelectObject. It keeps other DCs from
    // selecting this bitmap while it is in use here.
    static_cast<Bitmap*>(Find(raw->bitmap, ObjectKind::Bitmap))->selectedInto = handle;
    return handle;
}

BOOL DeleteDC(HDC handle)
{
    // Before the lock is taken and while the DC is still in the table.
    ReleasePrinterDcDriver(handle);
    std::lock_guard lock(GdiLock());
    Dc* dc = FindDc(handle);
    if (dc == nullptr) {
        return FALSE;
    }
    if (auto* bitmap = static_cast<Bitmap*>(Find(dc->bitmap, ObjectKind::Bitmap))) {
        // Frees the caller's bitmap to be selected into another DC.
        bitmap->selectedInto = nullptr;
    }
    // Read now, since Unregister destroys the DC.
    HBITMAP own = dc->ownBitmap;
    if (dc->dcKind == DcKind::Printer) {
        EscapeRecordingDcDeleted(handle);
    }
    Unregister(handle);
    // Checked after the DC has left the table, so its own use no longer counts; the bitmap stays
    // if another DC has it selected.
    if (own != nullptr && !SelectedAnywhere(own)) {
        Unregister(own);
    }
    return TRUE;
}

int GetDeviceCaps(HDC handle, int index)
{
    std::lock_guard lock(GdiLock());
    const Dc* dc = FindDc(handle);
    if (dc == nullptr) {
        return 0;
    }
    // The printable area: Letter at 600 dpi is 5100 - 2 * 100 = 4900 wide.
    int width = dc->physicalWidth - 2 * dc->offsetX;
    int height = dc->physicalHeight - 2 * dc->offsetY;
    // A memory DC is as large as its selected bitmap and has no margins.
    if (dc->dcKind == DcKind::Memory) {
        const auto* bitmap = static_cast<const Bitmap*>(Find(dc->bitmap, ObjectKind::Bitmap));
        width = bitmap != nullptr ? bitmap->width : 0;
        height = bitmap != nullptr ? bitmap->height : 0;
    }
    switch (index) {
    case HORZRES:
    case DESKTOPHORZRES:
        return width;
    case VERTRES:
    case DESKTOPVERTRES:
        return height;
    case HORZSIZE:
        // In millimetres, with 25.4 to the inch written as 254 over 10: 4900 units at 600 dpi give
        // 4900 * 254 / 6000, rounded to 207.
        return MulDiv(width, 254, dc->dpiX * 10);
    case VERTSIZE:
        return MulDiv(height, 254, dc->dpiY * 10);
    case LOGPIXELSX:
        return dc->dpiX;
    case LOGPIXELSY:
        return dc->dpiY;
    case PHYSICALWIDTH:
        return dc->physicalWidth;
    case PHYSICALHEIGHT:
        return dc->physicalHeight;
    case PHYSICALOFFSETX:
        return dc->offsetX;
    case PHYSICALOFFSETY:
        return dc->offsetY;
    default:
        return 0;
    }
}

int SaveDC(HDC handle)
{
    std::lock_guard lock(GdiLock());
    Dc* dc = FindDc(handle);
    if (dc == nullptr) {
        return 0;
    }
    // The clip and the selected font, pen and brush are saved with the rest; the bitmap is not.
    dc->saved.push_back(dc->state);
    return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC handle, int savedLevel)
{
    std::lock_guard lock(GdiLock());
    Dc* dc = FindDc(handle);
    if (dc == nullptr) {
        return FALSE;
    }
    const int count = static_cast<int>(dc->saved.size());
    // A negative level counts back from the newest: with three saved, -1 is level 3 and -3 is
    // level 1. Zero is refused below.
    const int level = savedLevel < 0 ? count + 1 + savedLevel : savedLevel;
    if (level < 1 || level > count) {
        return FALSE;
    }
    dc->state = dc->saved[level - 1];
    // Drops the restored level and all above it: going back to level 2 of 3 leaves one.
    dc->saved.resize(level - 1);
    return TRUE;
}

namespace {

// Runs change on the DC's state under the lock; fallback for a bad handle.
template <class Result, class Change>
Result DcChange(HDC handle, Result fallback, Change change)
{
    std::lock_guard lock(GdiLock());
    Dc* dc = FindDc(handle);
    return dc == nullptr ? fallback : change(*dc);
}

// The member pointer picks the window or viewport origin. The old point is handed out before the
// change, and on a bad handle the caller's previous is left untouched.
BOOL DcSetPoint(HDC handle, POINT DcState::*member, int x, int y, bool offset, POINT* previous)
{
    return DcChange(handle, FALSE, [&](Dc& dc) {
        POINT& point = dc.state.*member;
        if (previous != nullptr) {
            *previous = point;
        }
        point = offset ? POINT{point.x + x, point.y + y} : POINT{x, y};
        return TRUE;
    });
}

}  // namespace

// Returns the mode before the call, with 0 for failure, as the other mode setters do.
int SetMapMode(HDC dc, int mode)
{
    // Only MM_TEXT is drawn here; other modes are refused.
    return DcChange(dc, 0, [&](Dc& d) { return mode == MM_TEXT ? std::exchange(d.state.mapMode, mode) : 0; });
}

int GetMapMode(HDC dc)
{
    return DcChange(dc, 0, [](Dc& d) { return d.state.mapMode; });
}

BOOL SetWindowOrgEx(HDC dc, int x, int y, POINT* previous)
{
    return DcSetPoint(dc, &DcState::windowOrg, x, y, false, previous);
}

BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* previous)
{
    return DcSetPoint(dc, &DcState::viewportOrg, x, y, false, previous);
}

BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, POINT* previous)
{
    return DcSetPoint(dc, &DcState::viewportOrg, dx, dy, true, previous);
}

BOOL GetViewportOrgEx(HDC dc, POINT* origin)
{
    return DcChange(dc, FALSE, [&](Dc& d) {
        if (origin == nullptr) {
            return FALSE;
        }
        *origin = d.state.viewportOrg;
        return TRUE;
    });
}

int SetGraphicsMode(HDC dc, int mode)
{
    return DcChange(dc, 0, [&](Dc& d) {
        if (mode != GM_COMPATIBLE && mode != GM_ADVANCED) {
            return 0;
        }
        if (mode == GM_COMPATIBLE) {
            // A later return to advanced mode therefore starts from the identity, not from the old
            // matrix.
            d.state.world = XFORM{1, 0, 0, 1, 0, 0};
        }
        return std::exchange(d.state.graphicsMode, mode);
    });
}

BOOL SetWorldTransform(HDC dc, const XFORM* transform)
{
    return DcChange(dc, FALSE, [&](Dc& d) {
        // The matrix can be set in advanced mode only; the caller must switch with SetGraphicsMode
        // first.
        if (transform == nullptr || d.state.graphicsMode != GM_ADVANCED) {
            return FALSE;
        }
        d.state.world = *transform;
        return TRUE;
    });
}

BOOL ModifyWorldTransform(HDC dc, const XFORM* transform, DWORD mode)
{
    return DcChange(dc, FALSE, [&](Dc& d) {
        if (d.state.graphicsMode != GM_ADVANCED) {
            return FALSE;
        }
        // Handled before the null check, because the identity needs no matrix from the caller.
        if (mode == MWT_IDENTITY) {
            d.state.world = XFORM{1, 0, 0, 1, 0, 0};
            return TRUE;
        }
        if (transform == nullptr || (mode != MWT_LEFTMULTIPLY && mode != MWT_RIGHTMULTIPLY)) {
            return FALSE;
        }
        // Row vectors: a point goes through a first, then b.
        const XFORM& a = mode == MWT_LEFTMULTIPLY ? *transform : d.state.world;
        const XFORM& b = mode == MWT_LEFTMULTIPLY ? d.state.world : *transform;
        // Built apart, since a or b refers to the very matrix being replaced. With a world shift
        // of 10 and a scale of 2, left multiplication takes x = 5 to 5 * 2 + 10 = 20, right
        // multiplication to (5 + 10) * 2 = 30.
        XFORM r{};
        r.eM11 = a.eM11 * b.eM11 + a.eM12 * b.eM21;
        r.eM12 = a.eM11 * b.eM12 + a.eM12 * b.eM22;
        r.eM21 = a.eM21 * b.eM11 + a.eM22 * b.eM21;
        r.eM22 = a.eM21 * b.eM12 + a.eM22 * b.eM22;
        r.eDx = a.eDx * b.eM11 + a.eDy * b.eM21 + b.eDx;
        r.eDy = a.eDx * b.eM12 + a.eDy * b.eM22 + b.eDy;
        d.state.world = r;
        return TRUE;
    });
}

BOOL GetWorldTransform(HDC dc, XFORM* transform)
{
    return DcChange(dc, FALSE, [&](Dc& d) {
        if (transform == nullptr) {
            return FALSE;
        }
        *transform = d.state.world;
        return TRUE;
    });
}

UINT SetTextAlign(HDC dc, UINT align)
{
    // Zero is a valid alignment (left, top), so failure needs a value of its own.
    return DcChange(dc, GDI_ERROR, [&](Dc& d) { return std::exchange(d.state.textAlign, align); });
}

UINT GetTextAlign(HDC dc)
{
    return DcChange(dc, GDI_ERROR, [](Dc& d) { return d.state.textAlign; });
}

int SetBkMode(HDC dc, int mode)
{
    return DcChange(dc, 0, [&](Dc& d) {
        return mode == OPAQUE || mode == TRANSPARENT ? std::exchange(d.state.bkMode, mode) : 0;
    });
}

int GetBkMode(HDC dc)
{
    return DcChange(dc, 0, [](Dc& d) { return d.state.bkMode; });
}

COLORREF SetBkColor(HDC dc, COLORREF color)
{
    // Cut to 24 bits, so a stored colour can never equal CLR_INVALID, which marks failure.
    return DcChange(dc, CLR_INVALID, [&](Dc& d) { return std::exchange(d.state.bkColor, color & 0xFFFFFF); });
}

COLORREF SetTextColor(HDC dc, COLORREF color)
{
    return DcChange(dc, CLR_INVALID, [&](Dc& d) { return std::exchange(d.state.textColor, color & 0xFFFFFF); });
}

COLORREF GetTextColor(HDC dc)
{
    return DcChange(dc, CLR_INVALID, [](Dc& d) { return d.state.textColor; });
}

int SetROP2(HDC dc, int mode)
{
    // The sixteen binary raster operations are numbered from 1, which leaves 0 for failure.
    return DcChange(dc, 0, [&](Dc& d) { return mode >= 1 && mode <= 16 ? std::exchange(d.state.rop2, mode) : 0; });
}

int GetROP2(HDC dc)
{
    return DcChange(dc, 0, [](Dc& d) { return d.state.rop2; });
}

int SetPolyFillMode(HDC dc, int mode)
{
    return DcChange(dc, 0, [&](Dc& d) {
        return mode == ALTERNATE || mode == WINDING ? std::exchange(d.state.polyFillMode, mode) : 0;
    });
}

HFONT CreateFontIndirectW(const LOGFONTW* font)
{
    if (font == nullptr) {
        return nullptr;
    }
    std::lock_guard lock(GdiLock());
    auto object = std::make_unique<Font>();
    object->logFont = *font;
    // Terminates a face name that fills the array: at most LF_FACESIZE - 1 characters are kept.
    object->logFont.lfFaceName[LF_FACESIZE - 1] = 0;
    return Register(std::move(object));
}

HPEN CreatePen(int style, int width, COLORREF color)
{
    if (style != PS_SOLID) {
        return nullptr;
    }
    std::lock_guard lock(GdiLock());
    auto object = std::make_unique<Pen>();
    // A width of 0 or less becomes one unit.
    object->width = width < 1 ? 1 : width;
    object->color = color & 0xFFFFFF;
    return Register(std::move(object));
}

HBRUSH CreateSolidBrush(COLORREF color)
{
    std::lock_guard lock(GdiLock());
    auto object = std::make_unique<Brush>();
    object->color = color & 0xFFFFFF;
    return Register(std::move(object));
}

// Copies the top left 8 by 8 pixels, so the bitmap may be deleted afterwards. Smaller and colour
// bitmaps are refused.
HBRUSH CreatePatternBrush(HBITMAP handle)
{
    std::lock_guard lock(GdiLock());
    const auto* bitmap = static_cast<const Bitmap*>(Find(handle, ObjectKind::Bitmap));
    if (bitmap == nullptr || !bitmap->monochrome || bitmap->width < 8 || bitmap->height < 8) {
        return nullptr;
    }
    auto object = std::make_unique<Brush>();
    std::array<BYTE, 8> rows{};
    // Rows are padded to 16 bits: a width of 8 takes 2 bytes, one of 20 takes 4. The first byte of
    // a row holds its leftmost eight pixels.
    const int stride = (bitmap->width + 15) / 16 * 2;
    for (int row = 0; row < 8; ++row) {
        rows[row] = bitmap->bits[static_cast<std::size_t>(row * stride)];
    }
    object->pattern = rows;
    return Register(std::move(object));
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
{
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096 || planes != 1 || bitsPerPixel != 1) {
        return nullptr;
    }
    std::lock_guard lock(GdiLock());
    auto object = std::make_unique<Bitmap>();
    object->width = width;
    object->height = height;
    object->monochrome = true;
    // The caller's bits must hold this many bytes, in rows padded to 16 bits: 10 by 3 pixels take
    // 2 * 3 = 6. Without bits the bitmap is all zero.
    const std::size_t size = static_cast<std::size_t>((width + 15) / 16 * 2) * height;
    object->bits.assign(size, 0);
    if (bits != nullptr) {
        std::memcpy(object->bits.data(), bits, size);
    }
    return Register(std::move(object));
}

HBITMAP CreateCompatibleBitmap(HDC, int width, int height)
{
    // 16384 x 16384 at most: a preview or a test page, never a whole job.
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        return nullptr;
    }
    std::lock_guard lock(GdiLock());
    auto object = std::make_unique<Bitmap>();
    object->width = width;
    object->height = height;
    object->pixels.assign(static_cast<std::size_t>(width) * height, 0xFFFFFF);
    return Register(std::move(object));
}

HRGN CreateRectRgn(int left, int top, int right, int bottom)
{
    std::lock_guard lock(GdiLock());
    auto object = std::make_unique<Region>();
    // Corners may come in any order: (10, 20, 0, 5) is kept as (0, 5, 10, 20).
    object->rect = RECT{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
    return Register(std::move(object));
}

// Finds out the object's kind by trying each in turn, and returns the handle it replaces so that
// the caller can put it back. Regions are not selected here but through SelectClipRgn.
HGDIOBJ SelectObject(HDC handle, HGDIOBJ object)
{
    std::lock_guard lock(GdiLock());
    Dc* dc = FindDc(handle);
    if (dc == nullptr) {
        return nullptr;
    }
    if (Find(object, ObjectKind::Font) != nullptr) {
        return std::exchange(dc->state.font, object);
    }
    if (Find(object, ObjectKind::Pen) != nullptr) {
        return std::exchange(dc->state.pen, object);
    }
    if (Find(object, ObjectKind::Brush) != nullptr) {
        return std::exchange(dc->state.brush, object);
    }
    if (auto* bitmap = static_cast<Bitmap*>(Find(object, ObjectKind::Bitmap))) {
        // Only a colour bitmap goes into a memory DC, and into one DC at a time. A monochrome one
        // fills bits, not the pixels that GetPixel reads.
        if (dc->dcKind != DcKind::Memory || bitmap->monochrome ||
            (bitmap->selectedInto != nullptr && bitmap->selectedInto != handle)) {
            return nullptr;
        }
        if (auto* previous = static_cast<Bitmap*>(Find(dc->bitmap, ObjectKind::Bitmap))) {
            // Cleared before the new owner is set: when the same bitmap is selected again, the
            // other order would leave it marked as free.
            previous->selectedInto = nullptr;
        }
        bitmap->selectedInto = handle;
        return std::exchange(dc->bitmap, object);
    }
    return nullptr;
}

BOOL DeleteObject(HGDIOBJ handle)
{
    std::lock_guard lock(GdiLock());
    if (handle == nullptr) {
        return FALSE;
    }
    const auto found = GdiObjects().find(handle);
    // DCs go through DeleteDC, which also releases their driver and recorder entry.
    if (found == GdiObjects().end() || found->second->kind == ObjectKind::Dc) {
        return FALSE;
    }
    if (found->second->stock) {
        return TRUE;
    }
    // Refused while in use, so callers put the old object back first.
    if (SelectedAnywhere(handle)) {
        return FALSE;
    }
    GdiObjects().erase(found);
    return TRUE;
}

int SelectClipRgn(HDC handle, HRGN region)
{
    std::lock_guard lock(GdiLock());
    Dc* dc = FindDc(handle);
    if (dc == nullptr) {
        return ERROR;
    }
    if (region == nullptr) {
        // No region means no clipping at all, unlike an empty region, which is stored as a clip
        // with no area.
        dc->state.clip.reset();
        return SIMPLEREGION;
    }
    const auto* rgn = static_cast<const Region*>(Find(region, ObjectKind::Region));
    if (rgn == nullptr) {
        return ERROR;
    }
    // A copy of the rectangle, taken as device units without ToDevice; the region may be deleted
    // afterwards.
    dc->state.clip = rgn->rect;
    return rgn->rect.left < rgn->rect.right && rgn->rect.top < rgn->rect.bottom ? SIMPLEREGION : NULLREGION;
}

int IntersectClipRect(HDC handle, int left, int top, int right, int bottom)
{
    std::lock_guard lock(GdiLock());
    Dc* dc = FindDc(handle);
    if (dc == nullptr) {
        return ERROR;
    }
    // Logical to device, as the current transform places the corners.
    double l = 0;
    double t = 0;
    double r = 0;
    double b = 0;
    ToDevice(*dc, left, top, l, t);
    ToDevice(*dc, right, bottom, r, b);
    // Ordered again after the transform, since mirroring swaps sides: with eM11 at -1 the span 0
    // to 10 becomes -10 to 0.
    RECT rect{static_cast<LONG>(std::lround(std::min(l, r))), static_cast<LONG>(std::lround(std::min(t, b))),
              static_cast<LONG>(std::lround(std::max(l, r))), static_cast<LONG>(std::lround(std::max(t, b)))};
    if (dc->state.clip) {
        const RECT& c = *dc->state.clip;
        rect = RECT{std::max(rect.left, c.left), std::max(rect.top, c.top), std::min(rect.right, c.right),
                    std::min(rect.bottom, c.bottom)};
    }
    // Stored even when nothing is left: 0 to 10 cut with 20 to 30 gives left 20 and right 10,
    // reported as NULLREGION.
    dc->state.clip = rect;
    return rect.left < rect.right && rect.top < rect.bottom ? SIMPLEREGION : NULLREGION;
}

BOOL FillRect(HDC handle, const RECT* rect, HBRUSH brush)
{
    std::lock_guard lock(GdiLock());
    Dc* dc = FindDc(handle);
    const auto* b = static_cast<const Brush*>(Find(brush, ObjectKind::Brush));
    if (dc == nullptr || rect == nullptr || b == nullptr) {
        return FALSE;
    }
    PaintRect(*dc, *rect, *b);
    return TRUE;
}

COLORREF GetPixel(HDC handle, int x, int y)
{
    std::lock_guard lock(GdiLock());
    const Dc* dc = FindDc(handle);
    const auto* bitmap = dc != nullptr ? static_cast<const Bitmap*>(Find(dc->bitmap, ObjectKind::Bitmap)) : nullptr;
    if (bitmap == nullptr || x < 0 || y < 0 || x >= bitmap->width || y >= bitmap->height) {
        return CLR_INVALID;
    }
    const std::uint32_t pixel = bitmap->pixels[static_cast<std::size_t>(y) * bitmap->width + x];
    // Pixels are held as 0xRRGGBB, while a COLORREF has red in its lowest byte: 0x112233 is
    // returned as 0x332211.
    return RGB(static_cast<BYTE>(pixel >> 16), static_cast<BYTE>(pixel >> 8), static_cast<BYTE>(pixel));
}
