// The PCL XL path operators of a text watermark for a user stream: the
// outline as line and curve paths, painted even-odd with the colour.
#include "renderingutilities/pclxlcodes.h"
#include "renderingutilities/pclxlemitter.h"
#include "renderingutilities/watermark/txtwatermark.h"

// Turns the DC's current path into PCL XL operators, collects them in one buffer and writes that
// out at the end. The graphics state comes first, then a single new path holding the whole text,
// and one paint operator after the last character. Each character claims its share of the points,
// which are sent as cursor moves, line runs and curve runs. With an empty path just the state
// operators are written. The result is 1 in either case.
int CTxtWaterMark::EmitPclXl(HDC dc, const CXString& text, int colorValue, COLORREF color, int merge, int halfWidth,
                             int halfHeight)
{
    PCLXLEmitter emitter;
    ByteBuffer out;
    const bool colour = colorValue == 2;
    emitter.xl_setcliptopage(out);
    emitter.xl_setpageorigin(static_cast<SHORT>(colour ? 50 : 100), static_cast<SHORT>(colour ? 50 : 100), out);
    emitter.xl_setpagescale(1.0f, 1.0f, out);
    emitter.xl_setcolorspace_simple(colour ? 2 : 1, out);
    emitter.xl_setpainttxmode(0, out);
    emitter.xl_setrop(static_cast<BYTE>(merge != 0 ? 160 : 240), out);
    emitter.xl_setfillmode(1, out);
    // No pen, so the outlines are filled but not stroked.
    emitter.xl_setpensource_null(out);

    // Unlike the HP-GL/2 program, this does not flatten the path first, so curves stay Beziers.
    const WmPath path = WmReadPath(dc);
    if (!path.points.empty()) {
        if (colour) {
            emitter.xl_setbrushsource_rgb(color, out);
        } else {
            emitter.xl_setbrushsource_gray(
                static_cast<BYTE>((5 * GetRValue(color) + 9 * GetGValue(color) + 2 * GetBValue(color)) >> 4), out);
        }
        std::vector<POINTL> points;
        points.reserve(path.points.size());
        for (const POINT& p : path.points) {
            // From coordinates about the page's centre to coordinates from its corner.
            points.push_back(POINTL{p.x + halfWidth, p.y + halfHeight});
        }
        emitter.xl_tag(PclXlCodes::kNewPath, out);
        const std::size_t total = points.size();
        std::size_t at = 0;
        POINTL current{0, 0};
        for (char16_t c : text.Str()) {
            if (at >= total) {
                break;
            }
            const int n = WmGlyphPointCount(dc, halfWidth, halfHeight, c, false);
            if (n <= 0) {
                continue;
            }
            // Keeps a character from reaching past the path when its count exceeds what is left.
            const std::size_t end = std::min(total, at + static_cast<std::size_t>(n));
            while (at < end) {
                const BYTE type = path.types[at];
                const BYTE kind = type & ~PT_CLOSEFIGURE;
                if (type == PT_CLOSEFIGURE) {
                    emitter.xl_tag(PclXlCodes::kCloseSubPath, out);
                    ++at;
                } else if (kind == PT_MOVETO) {
                    // Remembers the unconverted point, which the next line or curve run is given
                    // as its start.
                    current = points[at];
                    POINTL point = points[at];
                    PCLXLEmitter::CONVERSION_CTM record{};
                    // The range check leaves the point converted.
                    if (emitter.xl_check_range(1, &point, &record) && emitter.xl_set_convctm(&record, out)) {
                        const POINTL converted = point;
                        const auto x = static_cast<USHORT>(converted.x);
                        const auto y = static_cast<USHORT>(converted.y);
                        // Small coordinates go out as bytes: (200, 90) fits, (300, 90) takes 16
                        // bits. A negative value turns large as USHORT, -5 being 65531, and so
                        // takes the signed form.
                        if (x <= 255 && y <= 255) {
                            emitter.xl_data_ubyte_xy(x, y, out);
                        } else {
                            emitter.xl_data_sint16_xy(static_cast<SHORT>(converted.x), static_cast<SHORT>(converted.y),
                                                      out);
                        }
                        emitter.xl_attribute(PclXlCodes::kPoint, out);
                        emitter.xl_tag(PclXlCodes::kSetCursor, out);
                        // The conversion set for this point is taken back before the next
                        // operator.
                        emitter.xl_restore_convctm(&record, out);
                    }
                    ++at;
                } else if (kind == PT_BEZIERTO) {
                    std::size_t last = at;
                    bool closed = false;
                    // Gathers whole curves of three points each, six points making two, and stops
                    // at a closing point, so that each run stays within one contour.
                    while (last + 2 < end && (path.types[last] & ~PT_CLOSEFIGURE) == PT_BEZIERTO) {
                        closed = (path.types[last + 2] & PT_CLOSEFIGURE) != 0;
                        last += 3;
                        if (closed) {
                            break;
                        }
                    }
                    // Fewer than three points are left for a curve, so the rest of this character
                    // is skipped; without this the loop would not advance.
                    if (last == at) {
                        at = end;
                        break;
                    }
                    emitter.xl_bezierpath(static_cast<ULONG>(last - at), &points[at], current, out);
                    if (closed) {
                        emitter.xl_tag(PclXlCodes::kCloseSubPath, out);
                    }
                    at = last;
                } else if (kind == PT_LINETO) {
                    std::size_t last = at;
                    bool closed = false;
                    while (last < end && (path.types[last] & ~PT_CLOSEFIGURE) == PT_LINETO) {
                        closed = (path.types[last] & PT_CLOSEFIGURE) != 0;
                        ++last;
                        // The closing flag ends the contour, so lines after it must not join this
                        // run.
                        if (closed) {
                            break;
                        }
                    }
                    emitter.xl_linepath(static_cast<ULONG>(last - at), &points[at], current, out);
                    if (closed) {
                        emitter.xl_tag(PclXlCodes::kCloseSubPath, out);
                    }
                    at = last;
                } else {
                    // Steps over an unknown point type so the loop goes on.
                    ++at;
                }
            }
        }
        // Painting once after all contours lets the fill rule see inner and outer outlines
        // together, which keeps holes open.
        emitter.xl_tag(PclXlCodes::kPaintPath, out);
    }
    if (out.GetSize() > 0) {
        WriteBytes(out.GetData(), out.GetSize());
    }
    return 1;
}
