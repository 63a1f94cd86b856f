// Text metrics, text outlines into the DC's path, and the path calls.
#include <cmath>
#include <string>

#include "gdi/gdistate.h"
#include "gdi/printerdcdriver.h"

using namespace gdi;

namespace {

// The pointer is good while the GDI lock is held; TextOutW copies the font before it leaves the
// lock for the driver.
const LOGFONTW* PathSelectedFont(const Dc& dc)
{
    const auto* font = static_cast<const Font*>(Find(dc.state.font, ObjectKind::Font));
    if (font == nullptr) {
        font = static_cast<const Font*>(Find(StockFont(), ObjectKind::Font));
    }
    return &font->logFont;
}

double PathTextAdvance(const LOGFONTW& font, LPCWSTR text, int count)
{
    return TextAdvance(font, text, count);
}

// Places a point of the text's own frame (x along the base line, y down)
// on the page: turned counter-clockwise by the escapement about the
// reference point.
struct PathPlacement {
    // The reference point on the page, about which the text turns; the cosine and sine are worked
    // out once for all points of a text.
    double x;
    double y;
    double cosine;
    double sine;

    PathPoint Place(double lx, double ly, BYTE type) const
    {
        // At 90 degrees the cosine is 0 and the sine 1, so a point 10 along the base line lands at
        // (x, y - 10), which is upwards with y down.
        return {x + lx * cosine + ly * sine, y - lx * sine + ly * cosine, type};
    }
};

bool PathFlatEnough(const PathPoint& a, const PathPoint& b, const PathPoint& c, const PathPoint& d)
{
    // The controls' distance from the chord bounds the curve's.
    const double dx = d.x - a.x;
    const double dy = d.y - a.y;
    const double length = std::hypot(dx, dy);
    const auto distance = [&](const PathPoint& p) {
        // When start and end coincide there is no chord to measure from and the division would be
        // by zero, so the distance to the start is used. Otherwise it is the cross product over
        // the chord's length.
        return length < 1e-9 ? std::hypot(p.x - a.x, p.y - a.y) : std::fabs((p.x - a.x) * dy - (p.y - a.y) * dx) / length;
    };
    return std::max(distance(b), distance(c)) <= 0.25;
}

// Splits the curve at its middle until each piece is flat enough, or to depth 12, which bounds one
// curve to 4096 lines. The start point is not added, as the caller already has it in out. The
// first half must be done before the second to keep the points in order.
void PathFlattenCurve(const PathPoint& a, const PathPoint& b, const PathPoint& c, const PathPoint& d, int depth,
                      std::vector<PathPoint>& out)
{
    if (depth >= 12 || PathFlatEnough(a, b, c, d)) {
        out.push_back({d.x, d.y, PT_LINETO});
        return;
    }
    const auto mid = [](const PathPoint& p, const PathPoint& q) { return PathPoint{(p.x + q.x) / 2, (p.y + q.y) / 2, 0}; };
    const PathPoint ab = mid(a, b);
    const PathPoint bc = mid(b, c);
    const PathPoint cd = mid(c, d);
    const PathPoint abc = mid(ab, bc);
    const PathPoint bcd = mid(bc, cd);
    const PathPoint middle = mid(abc, bcd);
    PathFlattenCurve(a, ab, abc, middle, depth + 1, out);
    PathFlattenCurve(middle, bcd, cd, d, depth + 1, out);
}

// Holds the GDI lock for the whole action, so the DC reference is for use inside it. An unknown
// handle gives FALSE and the action is not run.
template <class Action>
BOOL PathOnDc(HDC handle, Action action)
{
    std::lock_guard lock(GdiLock());
    Dc* dc = FindDc(handle);
    return dc == nullptr ? FALSE : action(*dc);
}

}  // namespace

BOOL GetTextMetricsW(HDC handle, TEXTMETRICW* metrics)
{
    return PathOnDc(handle, [&](Dc& dc) {
        const LOGFONTW* font = PathSelectedFont(dc);
        FaceMetrics face;
        if (metrics == nullptr || !FaceMetricsFor(*font, face)) {
            return FALSE;
        }
        *metrics = TEXTMETRICW{};
        metrics->tmAscent = face.ascent;
        metrics->tmDescent = face.descent;
        metrics->tmHeight = face.ascent + face.descent;
        // The part of the cell beyond the em: ascent 36, descent 8 and an em of 40 leave 4.
        metrics->tmInternalLeading = metrics->tmHeight - std::lround(face.em);
        metrics->tmExternalLeading = face.externalLeading;
        metrics->tmAveCharWidth = face.aveCharWidth;
        metrics->tmMaxCharWidth = face.maxCharWidth;
        // A weight of 0 in the font means no preference, so the face's own weight is reported.
        metrics->tmWeight = font->lfWeight != 0 ? font->lfWeight : face.weight;
        metrics->tmDigitizedAspectX = dc.dpiX;
        metrics->tmDigitizedAspectY = dc.dpiY;
        metrics->tmFirstChar = 0x20;
        metrics->tmLastChar = 0xFFFC;
        metrics->tmDefaultChar = 0x1F;
        metrics->tmBreakChar = 0x20;
        metrics->tmItalic = font->lfItalic;
        metrics->tmUnderlined = font->lfUnderline;
        metrics->tmStruckOut = font->lfStrikeOut;
        // A scalable vector face of a sans-serif family.
        metrics->tmPitchAndFamily = 0x26;
        metrics->tmCharSet = font->lfCharSet;
        return TRUE;
    });
}

BOOL GetTextExtentPoint32W(HDC handle, LPCWSTR text, int count, SIZE* size)
{
    return PathOnDc(handle, [&](Dc& dc) {
        FaceMetrics face;
        const LOGFONTW* font = PathSelectedFont(dc);
        if (size == nullptr || count < 0 || (text == nullptr && count > 0) || !FaceMetricsFor(*font, face)) {
            return FALSE;
        }
        // Rounded once, after the unrounded advances are added. An empty text has width 0 but the
        // font's full height.
        size->cx = std::lround(PathTextAdvance(*font, text, count));
        size->cy = face.ascent + face.descent;
        return TRUE;
    });
}

// The string is kept per thread, so the pointer holds until the same thread calls again. An
// unknown handle gives an empty string, not null.
const char* GetSelectedFontFile(HDC handle)
{
    std::lock_guard lock(GdiLock());
    static thread_local std::string file;
    const Dc* dc = FindDc(handle);
    file = dc != nullptr ? FaceFileFor(*PathSelectedFont(*dc)) : std::string();
    return file.c_str();
}

// Works in two steps. Under the lock it either adds outlines to an open path or works out the
// driver's point and font; the driver itself is called after the lock is released, so its work
// does not hold up other GDI calls.
BOOL TextOutW(HDC handle, int x, int y, LPCWSTR text, int count)
{
    // Outside a path the text goes to the printer DC's driver, if it has one.
    bool toDriver = false;
    LOGFONTW driverFont{};
    double driverX = 0;
    double driverY = 0;
    const BOOL done = PathOnDc(handle, [&](Dc& dc) {
        if (count < 0 || (text == nullptr && count > 0)) {
            return FALSE;
        }
        // Text is drawn as outlines into a path, or by the printer's driver.
        if (dc.pathState != PathState::Open) {
            // Outside a path, a DC that is not a printer's reports success with nothing drawn, and
            // so does an empty text.
            if (dc.dcKind != DcKind::Printer || count == 0) {
                return TRUE;
            }
            driverFont = *PathSelectedFont(dc);
            FaceMetrics face;
            if (!FaceMetricsFor(driverFont, face)) {
                return FALSE;
            }
            const double width = PathTextAdvance(driverFont, text, count);
            // TA_CENTER includes the bit of TA_RIGHT, and TA_BASELINE that of TA_BOTTOM, so each
            // serves as the mask for its direction. The masked values must be compared for
            // equality: a test for the TA_RIGHT bit would also be true for centred text.
            const UINT horizontal = dc.state.textAlign & TA_CENTER;
            const UINT vertical = dc.state.textAlign & TA_BASELINE;
            const double pen = horizontal == TA_CENTER ? -width / 2 : horizontal == TA_RIGHT ? -width : 0.0;
            // How far the base line lies below y. With ascent 36, descent 8 and y = 100 it is at
            // 100 for TA_BASELINE, 92 for TA_BOTTOM and 136 for top alignment.
            const double baseline = vertical == TA_BASELINE ? 0.0 : vertical == TA_BOTTOM ? -face.descent : face.ascent;
            ToDevice(dc, x + pen, y + baseline, driverX, driverY);
            toDriver = true;
            return TRUE;
        }
        const LOGFONTW& font = *PathSelectedFont(dc);
        FaceMetrics face;
        if (!FaceMetricsFor(font, face)) {
            return FALSE;
        }
        const double width = PathTextAdvance(font, text, count);
        const UINT horizontal = dc.state.textAlign & TA_CENTER;
        const UINT vertical = dc.state.textAlign & TA_BASELINE;
        // The pen runs along the base line from the reference point: right-aligned text 50 wide
        // starts at -50 and ends at 0. The turn is applied afterwards by Place, so alignment works
        // the same at every angle.
        double pen = horizontal == TA_CENTER ? -width / 2 : horizontal == TA_RIGHT ? -width : 0.0;
        const double baseline = vertical == TA_BASELINE ? 0.0 : vertical == TA_BOTTOM ? -face.descent : face.ascent;
        // The escapement is in tenths of a degree, so 900 gives a quarter turn.
        const double angle = font.lfEscapement * 3.14159265358979323846 / 1800.0;
        const PathPlacement place{static_cast<double>(x), static_cast<double>(y), std::cos(angle), std::sin(angle)};
        std::vector<PathPoint> glyph;
        for (int i = 0; i < count; ++i) {
            // GlyphOutline appends, so without this each character would repeat those before it.
            // The advance is reset too, so a glyph that cannot be loaded adds neither points nor
            // width.
            glyph.clear();
            double advance = 0;
            GlyphOutline(font, text[i], glyph, advance);
            // An opaque background becomes a figure of its own in the path, the character's cell
            // from ascent to descent, placed before the glyph's figures.
            if (dc.state.bkMode == OPAQUE) {
                const double top = baseline - face.ascent;
                const double bottom = baseline + face.descent;
                dc.path.push_back(place.Place(pen, top, PT_MOVETO));
                dc.path.push_back(place.Place(pen + advance, top, PT_LINETO));
                dc.path.push_back(place.Place(pen + advance, bottom, PT_LINETO));
                dc.path.push_back(place.Place(pen, bottom, PT_LINETO | PT_CLOSEFIGURE));
            }
            for (const PathPoint& point : glyph) {
                // The outline has y up and the text's frame y down, hence the subtraction from the
                // base line.
                dc.path.push_back(place.Place(pen + point.x, baseline - point.y, point.type));
            }
            pen += advance;
        }
        return TRUE;
    });
    if (!done || !toDriver) {
        return done;
    }
    // The shared pointer keeps the driver alive through the call, which runs outside the lock.
    const std::shared_ptr<IPrinterDcDriver> driver = PrinterDcDriverOf(handle);
    if (driver == nullptr) {
        return TRUE;
    }
    return driver->TextOut(static_cast<int>(std::lround(driverX)), static_cast<int>(std::lround(driverY)), driverFont,
                           std::u16string(text, static_cast<std::size_t>(count)))
               ? TRUE
               : FALSE;
}

// Discards whatever path the DC had, in any state. The current position is not added here; LineTo
// adds it when a line comes first.
BOOL BeginPath(HDC handle)
{
    return PathOnDc(handle, [](Dc& dc) {
        dc.path.clear();
        dc.pathState = PathState::Open;
        return TRUE;
    });
}

// Moves an open path to closed, the state that GetPath, FlattenPath and the painting calls ask
// for.
BOOL EndPath(HDC handle)
{
    return PathOnDc(handle, [](Dc& dc) {
        if (dc.pathState != PathState::Open) {
            return FALSE;
        }
        dc.pathState = PathState::Closed;
        return TRUE;
    });
}

BOOL AbortPath(HDC handle)
{
    return PathOnDc(handle, [](Dc& dc) {
        dc.path.clear();
        dc.pathState = PathState::None;
        return TRUE;
    });
}

BOOL MoveToEx(HDC handle, int x, int y, POINT* previous)
{
    return PathOnDc(handle, [&](Dc& dc) {
        // Read before the position is replaced on the next line.
        if (previous != nullptr) {
            *previous = dc.current;
        }
        dc.current = POINT{x, y};
        if (dc.pathState == PathState::Open) {
            dc.path.push_back({static_cast<double>(x), static_cast<double>(y), PT_MOVETO});
        }
        return TRUE;
    });
}

BOOL LineTo(HDC handle, int x, int y)
{
    return PathOnDc(handle, [&](Dc& dc) {
        if (dc.pathState == PathState::Open) {
            // A line needs a figure to belong to. With an empty path, or after a closed figure,
            // one is started at the current position, which CloseFigure does not change.
            if (dc.path.empty() || (dc.path.back().type & PT_CLOSEFIGURE) != 0) {
                dc.path.push_back({static_cast<double>(dc.current.x), static_cast<double>(dc.current.y), PT_MOVETO});
            }
            dc.path.push_back({static_cast<double>(x), static_cast<double>(y), PT_LINETO});
        }
        dc.current = POINT{x, y};
        return TRUE;
    });
}

BOOL CloseFigure(HDC handle)
{
    return PathOnDc(handle, [](Dc& dc) {
        if (dc.pathState != PathState::Open || dc.path.empty()) {
            return FALSE;
        }
        // Adds no point: the mark on the last one stands for the line back to the figure's start.
        dc.path.back().type |= PT_CLOSEFIGURE;
        return TRUE;
    });
}

// A count of 0 asks for the number of points, and the pointers may then be null. A buffer that is
// too small gives -1 with nothing written. The path is kept, so a caller can ask for the size
// first and then fetch.
int GetPath(HDC handle, POINT* points, BYTE* types, int count)
{
    std::lock_guard lock(GdiLock());
    const Dc* dc = FindDc(handle);
    if (dc == nullptr || dc->pathState != PathState::Closed || count < 0) {
        return -1;
    }
    const int size = static_cast<int>(dc->path.size());
    if (count == 0) {
        return size;
    }
    if (count < size || points == nullptr || types == nullptr) {
        return -1;
    }
    for (int i = 0; i < size; ++i) {
        points[i] = POINT{static_cast<LONG>(std::lround(dc->path[i].x)), static_cast<LONG>(std::lround(dc->path[i].y))};
        types[i] = dc->path[i].type;
    }
    return size;
}

BOOL FlattenPath(HDC handle)
{
    return PathOnDc(handle, [](Dc& dc) {
        if (dc.pathState != PathState::Closed) {
            return FALSE;
        }
        std::vector<PathPoint> flat;
        flat.reserve(dc.path.size());
        for (std::size_t i = 0; i < dc.path.size(); ++i) {
            const PathPoint& point = dc.path[i];
            if ((point.type & ~PT_CLOSEFIGURE) == PT_BEZIERTO && i + 2 < dc.path.size() && !flat.empty()) {
                // A copy, because the vector grows while the curve is flattened and a reference
                // into it could be left dangling.
                const PathPoint start = flat.back();
                PathFlattenCurve(start, point, dc.path[i + 1], dc.path[i + 2], 0, flat);
                // The flattened lines carry no close mark, so the one on the curve's end point is
                // passed on to the last of them.
                flat.back().type = static_cast<BYTE>(PT_LINETO | (dc.path[i + 2].type & PT_CLOSEFIGURE));
                i += 2;
                continue;
            }
            flat.push_back(point);
        }
        dc.path = std::move(flat);
        return TRUE;
    });
}

namespace {

// The path is used up even when painting fails, as the second painting call would find no closed
// path. A path that is not closed gives FALSE and is left alone.
BOOL PathPaintAndDiscard(HDC handle, bool fill, bool stroke)
{
    return PathOnDc(handle, [&](Dc& dc) {
        if (dc.pathState != PathState::Closed) {
            return FALSE;
        }
        const bool painted = PaintPath(dc, fill, stroke);
        dc.path.clear();
        dc.pathState = PathState::None;
        return painted ? TRUE : FALSE;
    });
}

}  // namespace

BOOL StrokePath(HDC handle)
{
    return PathPaintAndDiscard(handle, false, true);
}

BOOL FillPath(HDC handle)
{
    return PathPaintAndDiscard(handle, true, false);
}

// Both are done in one pass, since FillPath followed by StrokePath would find the path already
// discarded.
BOOL StrokeAndFillPath(HDC handle)
{
    return PathPaintAndDiscard(handle, true, true);
}
