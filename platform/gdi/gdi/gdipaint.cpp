// Painting into a memory DC's raster. Cairo only finds which pixels a shape
// covers (an 8-bit mask, no antialiasing, as GDI paints); the pixels are
// then combined here with the brush or pen, its pattern and the raster
// operation, inside the clip. Printer DCs and information contexts have no
// raster: painting on them changes nothing.

#include <algorithm>
#include <string>
#include <cmath>

#include "gdi/cairoentries.h"
#include "gdi/gdistate.h"

namespace gdi {

namespace {

// Null for a DC that is not a memory DC and for one without a bitmap; the callers take it as
// nothing to paint, not as an error.
Bitmap* PaintTarget(Dc& dc)
{
    if (dc.dcKind != DcKind::Memory) {
        return nullptr;
    }
    return static_cast<Bitmap*>(Find(dc.bitmap, ObjectKind::Bitmap));
}

// The bitmap's area cut down to the clip, in device pixels with right and bottom excluded. When
// the two do not meet, the result has left past right or top past bottom, and the callers' loops
// do not run.
RECT PaintBounds(const Dc& dc, const Bitmap& target)
{
    RECT bounds{0, 0, target.width, target.height};
    if (dc.state.clip) {
        const RECT& c = *dc.state.clip;
        bounds = RECT{std::max(bounds.left, c.left), std::max(bounds.top, c.top), std::min(bounds.right, c.right),
                      std::min(bounds.bottom, c.bottom)};
    }
    return bounds;
}

// A COLORREF has red in its low byte, the bitmap's pixels have it in the high one: 0x563412
// becomes 0x123456.
std::uint32_t PaintRgb(COLORREF color)
{
    return (static_cast<std::uint32_t>(GetRValue(color)) << 16) | (static_cast<std::uint32_t>(GetGValue(color)) << 8) |
           GetBValue(color);
}

// The colour a brush gives the device pixel (x, y).
std::uint32_t PaintBrushColor(const Dc& dc, const Brush& brush, int x, int y)
{
    if (!brush.pattern) {
        return PaintRgb(brush.color);
    }
    // The pattern is eight rows of one byte, the high bit leftmost, repeated from the device
    // origin. For x = 10 the column is 10 & 7 = 2 and the bit is shifted down by 5. A set bit
    // takes the background colour, a clear one the text colour.
    const bool set = (((*brush.pattern)[static_cast<std::size_t>(y & 7)] >> (7 - (x & 7))) & 1) != 0;
    return PaintRgb(set ? dc.state.bkColor : dc.state.textColor);
}

// Works on whole pixel values: R2_MASKPEN on 0xFF00FF with 0x00FFFF leaves 0x0000FF. A mode
// without a case of its own is treated as a plain copy of the source.
std::uint32_t PaintCombine(int rop2, std::uint32_t destination, std::uint32_t source)
{
    switch (rop2) {
    case R2_MASKPEN:
        return destination & source;
    case 1:  // R2_BLACK
        return 0;
    case 11:  // R2_NOP
        return destination;
    case 16:  // R2_WHITE
        return 0xFFFFFF;
    default:
        return source;
    }
}

// The colour is a callable given the device pixel, since a patterned brush depends on the position
// while a pen does not. The mask must be as large as the target, because both are indexed by the
// same x and y.
template <class Colour>
void PaintMask(Dc& dc, Bitmap& target, cairo_surface_t* mask, Colour colour)
{
    // Cairo must finish its pending drawing before the mask's bytes are read directly.
    libcairo::cairo_surface_flush(mask);
    const unsigned char* data = libcairo::cairo_image_surface_get_data(mask);
    // Cairo pads mask rows, to 8 bytes for a width of 5 for instance, so rows are found by the
    // stride and not by the width.
    const int stride = libcairo::cairo_image_surface_get_stride(mask);
    const RECT bounds = PaintBounds(dc, target);
    for (int y = std::max<LONG>(bounds.top, 0); y < bounds.bottom; ++y) {
        for (int x = std::max<LONG>(bounds.left, 0); x < bounds.right; ++x) {
            if (data[static_cast<std::size_t>(y) * stride + x] < 128) {
                continue;
            }
            std::uint32_t& pixel = target.pixels[static_cast<std::size_t>(y) * target.width + x];
            pixel = PaintCombine(dc.state.rop2, pixel, colour(x, y));
        }
    }
}

// Points are turned into device coordinates here, so Cairo's own matrix stays the identity and the
// pen width must be scaled separately. Each call builds the whole path anew in cr.
void PaintTrace(const Dc& dc, cairo_t* cr)
{
    for (std::size_t i = 0; i < dc.path.size(); ++i) {
        const PathPoint& point = dc.path[i];
        double x = 0;
        double y = 0;
        ToDevice(dc, point.x, point.y, x, y);
        switch (point.type & ~PT_CLOSEFIGURE) {
        case PT_MOVETO:
            libcairo::cairo_move_to(cr, x, y);
            break;
        case PT_LINETO:
            libcairo::cairo_line_to(cr, x, y);
            break;
        case PT_BEZIERTO:
            if (i + 2 < dc.path.size()) {
                double x2 = 0;
                double y2 = 0;
                double x3 = 0;
                double y3 = 0;
                ToDevice(dc, dc.path[i + 1].x, dc.path[i + 1].y, x2, y2);
                ToDevice(dc, dc.path[i + 2].x, dc.path[i + 2].y, x3, y3);
                libcairo::cairo_curve_to(cr, x, y, x2, y2, x3, y3);
                // Moves on to the curve's end point, which is the one that carries the close mark
                // tested below.
                i += 2;
            }
            break;
        default:
            break;
        }
        if ((dc.path[i].type & PT_CLOSEFIGURE) != 0) {
            libcairo::cairo_close_path(cr);
        }
    }
}

// Maps Cairo on the first path painted into a bitmap; false, for every
// later path too, when the library cannot be had: the drawing call that
// asked then fails, as the platform's does when it cannot draw.
bool PaintLibraryReady()
{
    static const bool ready = [] {
        std::string why;
        return libcairo::Load(why);
    }();
    return ready;
}

}  // namespace

// Returns false when Cairo cannot be loaded; a DC without a raster or an empty path counts as
// success. The fill comes before the stroke, so the pen's line lies over the brush. The DC's path
// is left in place for the caller to discard.
bool PaintPath(Dc& dc, bool fill, bool stroke)
{
    Bitmap* target = PaintTarget(dc);
    if (target == nullptr || dc.path.empty()) {
        return true;
    }
    if (!PaintLibraryReady()) {
        return false;
    }
    cairo_surface_t* mask = libcairo::cairo_image_surface_create(CAIRO_FORMAT_A8, target->width, target->height);
    cairo_t* cr = libcairo::cairo_create(mask);
    libcairo::cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    if (fill) {
        const auto* brush = static_cast<const Brush*>(Find(dc.state.brush, ObjectKind::Brush));
        if (brush != nullptr) {
            libcairo::cairo_set_fill_rule(cr, dc.state.polyFillMode == WINDING ? CAIRO_FILL_RULE_WINDING
                                                                      : CAIRO_FILL_RULE_EVEN_ODD);
            // cairo_fill uses up the path it is given, which is why the stroke below traces it
            // again.
            PaintTrace(dc, cr);
            libcairo::cairo_fill(cr);
            PaintMask(dc, *target, mask, [&](int x, int y) { return PaintBrushColor(dc, *brush, x, y); });
        }
    }
    if (stroke) {
        const auto* pen = static_cast<const Pen*>(Find(dc.state.pen, ObjectKind::Pen));
        if (pen != nullptr) {
            // The mask still holds the fill's coverage, and without this the pen would paint the
            // whole interior. The operator must go back to OVER afterwards, or the stroke would
            // clear the mask instead of marking it.
            libcairo::cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            libcairo::cairo_paint(cr);
            libcairo::cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
            // A pen of width 0, or one scaled below a pixel, still draws a line one pixel wide.
            libcairo::cairo_set_line_width(cr, std::max(1.0, pen->width * WorldScale(dc)));
            PaintTrace(dc, cr);
            libcairo::cairo_stroke(cr);
            const std::uint32_t colour = PaintRgb(pen->color);
            PaintMask(dc, *target, mask, [&](int, int) { return colour; });
        }
    }
    libcairo::cairo_destroy(cr);
    libcairo::cairo_surface_destroy(mask);
    return true;
}

// Needs no mask and so no Cairo: it writes the pixels between the two converted corners, within
// the clip.
void PaintRect(Dc& dc, const RECT& rect, const Brush& brush)
{
    Bitmap* target = PaintTarget(dc);
    if (target == nullptr) {
        return;
    }
    const RECT bounds = PaintBounds(dc, *target);
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    ToDevice(dc, rect.left, rect.top, left, top);
    ToDevice(dc, rect.right, rect.bottom, right, bottom);
    // The smaller and larger of the two edges are sorted out because the mapping may turn an axis
    // round. Both are rounded and the far one is excluded: 2.4 to 7.6 paints columns 2 to 7.
    const int x0 = std::max<int>(bounds.left, static_cast<int>(std::lround(std::min(left, right))));
    const int x1 = std::min<int>(bounds.right, static_cast<int>(std::lround(std::max(left, right))));
    const int y0 = std::max<int>(bounds.top, static_cast<int>(std::lround(std::min(top, bottom))));
    const int y1 = std::min<int>(bounds.bottom, static_cast<int>(std::lround(std::max(top, bottom))));
    for (int y = std::max(y0, 0); y < y1; ++y) {
        for (int x = std::max(x0, 0); x < x1; ++x) {
            // FillRect copies the brush, whatever the raster operation.
            target->pixels[static_cast<std::size_t>(y) * target->width + x] = PaintBrushColor(dc, brush, x, y);
        }
    }
}

}  // namespace gdi
