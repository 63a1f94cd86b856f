// PCLXLEmitter: paths and shapes, and scan lines.
#include <vector>

#include "pclxlbytes.h"
#include "pclxlcodes.h"
#include "pclxlemitter.h"

using namespace PclXlCodes;

namespace {

// Bytes per point of a PointType; 0 for a type PCL XL does not define.
std::size_t PclXlPointSize(BYTE pointType)
{
    switch (pointType) {
    case kPointUbyte:
    case kPointSbyte:
        return 2;
    case kPointUint16:
    case kPointSint16:
        return 4;
    default:
        return 0;
    }
}

SHORT PclXlLow16(LONG value)
{
    return static_cast<SHORT>(value);
}

}  // namespace

bool PCLXLEmitter::xl_newpath(ByteBuffer& out)
{
    return xl_tag(kNewPath, out);
}

bool PCLXLEmitter::xl_closesubpath(ByteBuffer& out)
{
    return xl_tag(kCloseSubPath, out);
}

bool PCLXLEmitter::xl_paintpath(ByteBuffer& out)
{
    return xl_tag(kPaintPath, out);
}

// ---- Shapes under the range conversion ----

bool PCLXLEmitter::WriteConvertedShape(POINTL* points, ULONG count, const POINTL* ellipse, BYTE operatorTag,
                                       ByteBuffer& out)
{
    CONVERSION_CTM record{};
    ByteBuffer command;
    if (!xl_check_range(count, points, &record) || !xl_set_convctm(&record, command)) {
        return false;
    }
    if (count == 1) {
        xl_data_s16or8_xy(PclXlLow16(points[0].x), PclXlLow16(points[0].y), command);
        xl_attribute(kPoint, command);
    } else {
        xl_data_s16or8_box(PclXlLow16(points[0].x), PclXlLow16(points[0].y), PclXlLow16(points[1].x),
                           PclXlLow16(points[1].y), command);
        xl_attribute(kBoundingBox, command);
    }
    if (count == 4) {
        xl_data_s16or8_xy(PclXlLow16(points[2].x), PclXlLow16(points[2].y), command);
        xl_attribute(kStartPoint, command);
        xl_data_s16or8_xy(PclXlLow16(points[3].x), PclXlLow16(points[3].y), command);
        xl_attribute(kEndPoint, command);
    }
    if (ellipse != nullptr) {
        // A size, not a position: divided by the scale, not moved.
        const POINTL size = xl_convert_point(&record, *ellipse, POINTL{0, 0});
        xl_data_u16or8_xy(static_cast<USHORT>(size.x), static_cast<USHORT>(size.y), command);
        xl_attribute(kEllipseDimension, command);
    }
    xl_tag(operatorTag, command);
    if (!xl_restore_convctm(&record, command)) {
        return false;
    }
    out.Append(command);
    return true;
}

bool PCLXLEmitter::xl_setcursor(const POINTL& point, ByteBuffer& out)
{
    POINTL points[1] = {point};
    return WriteConvertedShape(points, 1, nullptr, kSetCursor, out);
}

bool PCLXLEmitter::xl_pie(const POINTL& corner1, const POINTL& corner2, const POINTL& start, const POINTL& end,
                          ByteBuffer& out)
{
    POINTL points[4] = {corner1, corner2, start, end};
    return WriteConvertedShape(points, 4, nullptr, kPie, out);
}

bool PCLXLEmitter::xl_rectangle(const POINTL& corner1, const POINTL& corner2, ByteBuffer& out)
{
    POINTL points[2] = {corner1, corner2};
    return WriteConvertedShape(points, 2, nullptr, kRectangle, out);
}

bool PCLXLEmitter::xl_rectanglepath(const POINTL& corner1, const POINTL& corner2, ByteBuffer& out)
{
    POINTL points[2] = {corner1, corner2};
    return WriteConvertedShape(points, 2, nullptr, kRectanglePath, out);
}

bool PCLXLEmitter::xl_roundrectangle(const POINTL& corner1, const POINTL& corner2, const POINTL& ellipse,
                                     ByteBuffer& out)
{
    POINTL points[2] = {corner1, corner2};
    return WriteConvertedShape(points, 2, &ellipse, kRoundRectangle, out);
}

bool PCLXLEmitter::xl_roundrectanglepath(const POINTL& corner1, const POINTL& corner2, const POINTL& ellipse,
                                         ByteBuffer& out)
{
    POINTL points[2] = {corner1, corner2};
    return WriteConvertedShape(points, 2, &ellipse, kRoundRectanglePath, out);
}

// ---- Points as they are ----

bool PCLXLEmitter::xl_setcursorrel(const POINTL& point, ByteBuffer& out)
{
    xl_data_s16or8_xy(PclXlLow16(point.x), PclXlLow16(point.y), out);
    xl_attribute(kPoint, out);
    return xl_tag(kSetCursorRel, out);
}

bool PCLXLEmitter::xl_linepath(const POINTS& point, ByteBuffer& out)
{
    xl_data_s16or8_xy(point.x, point.y, out);
    xl_attribute(kEndPoint, out);
    return xl_tag(kLinePath, out);
}

bool PCLXLEmitter::WritePackedPath(USHORT count, const BYTE* data, BYTE pointType, BYTE operatorTag,
                                   ByteBuffer& out)
{
    // An unknown point type has no size: its points could not follow.
    const std::size_t size = PclXlPointSize(pointType);
    if (size == 0 || (count != 0 && data == nullptr)) {
        return false;
    }
    xl_data_uint16(count, out);
    xl_attribute(kNumberOfPoints, out);
    xl_data_ubyte(pointType, out);
    xl_attribute(kPointType, out);
    xl_tag(operatorTag, out);
    return xl_embeddeddata(static_cast<ULONG>(count * size), data, out);
}

bool PCLXLEmitter::WritePointsPath(USHORT count, const POINTS* points, BYTE operatorTag, ByteBuffer& out)
{
    if (count != 0 && points == nullptr) {
        return false;
    }
    ByteBuffer packed;
    BYTE type = kPointUndecided;
    if (!xl_point_to_bpoint(count, points, type, packed)) {
        packed.Clear();
        for (USHORT i = 0; i < count; ++i) {
            PclXlBytes::PutUint16(packed, static_cast<USHORT>(points[i].x));
            PclXlBytes::PutUint16(packed, static_cast<USHORT>(points[i].y));
        }
        type = kPointSint16;
    }
    return WritePackedPath(count, packed.GetData(), type, operatorTag, out);
}

bool PCLXLEmitter::xl_linepath(USHORT count, const POINTS* points, ByteBuffer& out)
{
    if (count == 1 && points != nullptr) {
        return xl_linepath(points[0], out);
    }
    return WritePointsPath(count, points, kLinePath, out);
}

bool PCLXLEmitter::xl_linepath(USHORT count, const BYTE* data, BYTE pointType, bool relative, ByteBuffer& out)
{
    return WritePackedPath(count, data, pointType, relative ? kLineRelPath : kLinePath, out);
}

bool PCLXLEmitter::xl_bezierpath(const POINTL& control1, const POINTL& control2, const POINTL& end,
                                 ByteBuffer& out)
{
    xl_data_s16or8_xy(PclXlLow16(control1.x), PclXlLow16(control1.y), out);
    xl_attribute(kControlPoint1, out);
    xl_data_s16or8_xy(PclXlLow16(control2.x), PclXlLow16(control2.y), out);
    xl_attribute(kControlPoint2, out);
    xl_data_s16or8_xy(PclXlLow16(end.x), PclXlLow16(end.y), out);
    xl_attribute(kEndPoint, out);
    return xl_tag(kBezierPath, out);
}

bool PCLXLEmitter::xl_bezierpath(USHORT count, const POINTS* points, ByteBuffer& out)
{
    return WritePointsPath(count, points, kBezierPath, out);
}

bool PCLXLEmitter::xl_bezierpath(USHORT count, const BYTE* data, BYTE pointType, bool relative, ByteBuffer& out)
{
    return WritePackedPath(count, data, pointType, relative ? kBezierRelPath : kBezierPath, out);
}

// ---- Arcs, chords and ellipses: coordinates cut to 16 bits ----

bool PCLXLEmitter::WriteArcAttributes(const POINTL& corner1, const POINTL& corner2, const POINTL* start,
                                      const POINTL* end, ByteBuffer& out)
{
    xl_data_s16or8_box(PclXlLow16(corner1.x), PclXlLow16(corner1.y), PclXlLow16(corner2.x), PclXlLow16(corner2.y),
                       out);
    xl_attribute(kBoundingBox, out);
    if (start != nullptr && end != nullptr) {
        xl_data_s16or8_xy(PclXlLow16(start->x), PclXlLow16(start->y), out);
        xl_attribute(kStartPoint, out);
        xl_data_s16or8_xy(PclXlLow16(end->x), PclXlLow16(end->y), out);
        xl_attribute(kEndPoint, out);
    }
    return true;
}

bool PCLXLEmitter::xl_arcpath(const POINTL& corner1, const POINTL& corner2, const POINTL& start, const POINTL& end,
                              BYTE direction, ByteBuffer& out)
{
    WriteArcAttributes(corner1, corner2, &start, &end, out);
    // Counter-clockwise (1) is the device's default.
    if (direction != 1) {
        xl_data_ubyte(direction, out);
        xl_attribute(kArcDirection, out);
    }
    return xl_tag(kArcPath, out);
}

bool PCLXLEmitter::xl_chord(const POINTL& corner1, const POINTL& corner2, const POINTL& start, const POINTL& end,
                            ByteBuffer& out)
{
    return WriteArcAttributes(corner1, corner2, &start, &end, out) && xl_tag(kChord, out);
}

bool PCLXLEmitter::xl_chordpath(const POINTL& corner1, const POINTL& corner2, const POINTL& start,
                                const POINTL& end, ByteBuffer& out)
{
    return WriteArcAttributes(corner1, corner2, &start, &end, out) && xl_tag(kChordPath, out);
}

bool PCLXLEmitter::xl_ellipse(const POINTL& corner1, const POINTL& corner2, ByteBuffer& out)
{
    return WriteArcAttributes(corner1, corner2, nullptr, nullptr, out) && xl_tag(kEllipse, out);
}

bool PCLXLEmitter::xl_ellipsepath(const POINTL& corner1, const POINTL& corner2, ByteBuffer& out)
{
    return WriteArcAttributes(corner1, corner2, nullptr, nullptr, out) && xl_tag(kEllipsePath, out);
}

// ---- Scan lines ----

bool PCLXLEmitter::xl_beginscan(ByteBuffer& out)
{
    return xl_tag(kBeginScan, out);
}

bool PCLXLEmitter::xl_scanlinerel(USHORT lines, ByteBuffer& out)
{
    if (lines > 1) {
        xl_data_uint16(lines, out);
        xl_attribute(kNumberOfScanLines, out);
    }
    return xl_tag(kScanLineRel, out);
}

bool PCLXLEmitter::xl_scanlinerel_data(const POINTL& start, USHORT count, const POINTS* pairs, ByteBuffer& out)
{
    if (count != 0 && pairs == nullptr) {
        return false;
    }
    bool wide = false;
    for (USHORT i = 0; i < count && !wide; ++i) {
        wide = pairs[i].x >= 256 || pairs[i].y >= 256;
    }
    ByteBuffer block;
    PclXlBytes::PutByte(block, 3);
    PclXlBytes::PutUint16(block, static_cast<ULONG>(start.x));
    PclXlBytes::PutUint16(block, static_cast<ULONG>(start.y));
    PclXlBytes::PutUint16(block, count);
    PclXlBytes::PutByte(block, wide ? 2 : 0);
    for (USHORT i = 0; i < count; ++i) {
        for (const SHORT member : {pairs[i].x, pairs[i].y}) {
            if (wide) {
                PclXlBytes::PutUint16(block, static_cast<USHORT>(member));
            } else {
                PclXlBytes::PutByte(block, static_cast<USHORT>(member));
            }
        }
    }
    return xl_embeddeddata(block.getDword(), block.GetData(), out);
}

bool PCLXLEmitter::xl_scanline_data(const POINTL& start, USHORT count, const POINTS* runs, ByteBuffer& out)
{
    if (runs == nullptr) {
        return false;
    }
    std::vector<POINTS> pairs(count);
    SHORT previousLast = count != 0 ? runs[0].x : 0;
    for (USHORT i = 0; i < count; ++i) {
        pairs[i].x = static_cast<SHORT>(runs[i].x - previousLast);
        pairs[i].y = static_cast<SHORT>(runs[i].y - runs[i].x);
        previousLast = runs[i].y;
    }
    // Without runs there is no first x: the start stays as given.
    const POINTL relativeStart = {count != 0 ? runs[0].x : start.x, start.y};
    return xl_scanlinerel_data(relativeStart, count, pairs.data(), out);
}

bool PCLXLEmitter::xl_endscan(ByteBuffer& out)
{
    return xl_tag(kEndScan, out);
}
