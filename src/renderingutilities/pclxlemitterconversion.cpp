// PCLXLEmitter: bringing 32-bit points into PCL XL's 8 and 16-bit point
// types: the range check and conversion record, the type masks, the packing
// of point runs and the batched line and curve paths.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "pclxlbytes.h"
#include "pclxlcodes.h"
#include "pclxlemitter.h"

using namespace PclXlCodes;

namespace {

constexpr std::int64_t kSint16Min = -32768;
constexpr std::int64_t kSint16Max = 32767;
// The most points one LinePath or BezierPath carries (a uint16 count).
constexpr ULONG kMaxPointsPerRun = 65535;

// Type-mask bits.
constexpr int kMaskUbyte = 1;
constexpr int kMaskSbyte = 2;
constexpr int kMaskUint16 = 4;
constexpr int kMaskSint16 = 8;
constexpr int kMaskAll = kMaskUbyte | kMaskSbyte | kMaskUint16 | kMaskSint16;

bool PclXlInSint16(std::int64_t value)
{
    return value >= kSint16Min && value <= kSint16Max;
}

LONG PclXlSaturateLong(std::int64_t value)
{
    return static_cast<LONG>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

// A distance divided by a scale, truncated toward zero; exact when the
// scale is 1.
std::int64_t PclXlDivide(std::int64_t distance, FLOAT scale)
{
    if (scale == 1.0F) {
        return distance;
    }
    const double quotient = std::trunc(static_cast<double>(distance) / static_cast<double>(scale));
    if (!(quotient == quotient)) {
        return 0;
    }
    return static_cast<std::int64_t>(std::clamp(quotient, -9.0e18, 9.0e18));
}

// The point type a mask allows first, narrowest first and signed before
// unsigned, with its bytes per point; 0 when it allows none.
int PclXlFirstType(int mask, BYTE& type)
{
    if ((mask & kMaskSbyte) != 0) {
        type = kPointSbyte;
        return 2;
    }
    if ((mask & kMaskUbyte) != 0) {
        type = kPointUbyte;
        return 2;
    }
    if ((mask & kMaskSint16) != 0) {
        type = kPointSint16;
        return 4;
    }
    if ((mask & kMaskUint16) != 0) {
        type = kPointUint16;
        return 4;
    }
    return 0;
}

void PclXlPutPoint(ByteBuffer& out, const POINTL& value, BYTE type)
{
    if (type == kPointUbyte || type == kPointSbyte) {
        PclXlBytes::PutByte(out, static_cast<ULONG>(value.x));
        PclXlBytes::PutByte(out, static_cast<ULONG>(value.y));
    } else {
        PclXlBytes::PutUint16(out, static_cast<ULONG>(value.x));
        PclXlBytes::PutUint16(out, static_cast<ULONG>(value.y));
    }
}

}  // namespace

// ---- Range check and conversion ----

bool PCLXLEmitter::xl_check_range(ULONG count, POINTL* points, CONVERSION_CTM* record)
{
    if (record == nullptr || (count != 0 && points == nullptr)) {
        return false;
    }
    *record = CONVERSION_CTM{{0, 0}, 0, 1.0F, 1.0F};
    const bool inRange = std::all_of(points, points + count, [](const POINTL& p) {
        return PclXlInSint16(p.x) && PclXlInSint16(p.y);
    });
    if (inRange) {
        return true;
    }
    std::int64_t minX = INT64_MAX, maxX = INT64_MIN, minY = INT64_MAX, maxY = INT64_MIN;
    for (ULONG i = 0; i < count; ++i) {
        minX = std::min<std::int64_t>(minX, points[i].x);
        maxX = std::max<std::int64_t>(maxX, points[i].x);
        minY = std::min<std::int64_t>(minY, points[i].y);
        maxY = std::max<std::int64_t>(maxY, points[i].y);
    }
    const std::int64_t width = maxX - minX;
    const std::int64_t height = maxY - minY;
    const std::int64_t centreX = minX + width / 2;
    const std::int64_t centreY = minY + height / 2;
    // Centred, an extent reaches ceil(extent / 2) on its far side: the
    // divisor keeps that below 32768, so an extent of 65535 is halved too.
    // It is a power of two, so that the real32 scale that undoes it is exact
    // and the device's page transform comes back to what it was.
    auto divisorFor = [](std::int64_t extent) { return (extent - extent / 2) / 32768 + 1; };
    const std::int64_t needed = std::max(divisorFor(width), divisorFor(height));
    std::int64_t divisor = 1;
    while (divisor < needed) {
        divisor *= 2;
    }
    for (ULONG i = 0; i < count; ++i) {
        points[i].x = static_cast<LONG>((points[i].x - centreX) / divisor);
        points[i].y = static_cast<LONG>((points[i].y - centreY) / divisor);
    }
    record->ptOrigin = {static_cast<LONG>(centreX), static_cast<LONG>(centreY)};
    record->fScaleX = static_cast<FLOAT>(divisor);
    record->fScaleY = static_cast<FLOAT>(divisor);
    return true;
}

POINTL PCLXLEmitter::xl_convert_point(const CONVERSION_CTM* record, const POINTL& point)
{
    if (record == nullptr) {
        return {0, 0};
    }
    return {PclXlSaturateLong(PclXlDivide(std::int64_t{point.x} - record->ptOrigin.x, record->fScaleX)),
            PclXlSaturateLong(PclXlDivide(std::int64_t{point.y} - record->ptOrigin.y, record->fScaleY))};
}

POINTL PCLXLEmitter::xl_convert_point(const CONVERSION_CTM* record, const POINTL& point, const POINTL& reference)
{
    if (record == nullptr) {
        return {0, 0};
    }
    return {PclXlSaturateLong(PclXlDivide(std::int64_t{point.x} - reference.x, record->fScaleX)),
            PclXlSaturateLong(PclXlDivide(std::int64_t{point.y} - reference.y, record->fScaleY))};
}

int PCLXLEmitter::xl_make_typemask(LONG value)
{
    if (value < -32768 || value > 65535) {
        return 0;
    }
    if (value < -128) {
        return kMaskSint16;
    }
    if (value < 0) {
        return kMaskSbyte | kMaskSint16;
    }
    if (value < 128) {
        return kMaskAll;
    }
    if (value < 256) {
        return kMaskUbyte | kMaskUint16 | kMaskSint16;
    }
    if (value < 32768) {
        return kMaskUint16 | kMaskSint16;
    }
    return kMaskUint16;
}

int PCLXLEmitter::xl_get_type(int mask, BYTE* type)
{
    if (type == nullptr) {
        return 0;
    }
    if ((mask & (kMaskSbyte | kMaskUbyte)) != 0) {
        *type = (mask & kMaskSbyte) != 0 ? kPointSbyte : kPointUbyte;
        return 2;
    }
    if ((mask & (kMaskSint16 | kMaskUint16)) != 0) {
        *type = (mask & kMaskSint16) != 0 ? kPointSint16 : kPointUint16;
        return 4;
    }
    return 0;
}

// ---- Packing point runs ----

ByteBuffer PCLXLEmitter::xl_convert_points_range(ULONG count, const POINTL* points, const CONVERSION_CTM* record,
                                                 BYTE* type, LONG* countOut, POINTL& current, bool* relative,
                                                 bool bezier)
{
    if (countOut == nullptr) {
        return {};
    }
    if (count != 0 && points == nullptr) {
        *countOut = -1;
        return {};
    }
    // The reference moves to each line point, and to the end point of each
    // curve: what the relative path operators measure from.
    auto isReferencePoint = [bezier](ULONG i) { return !bezier || i % 3 == 2; };
    const ULONG limit = std::min(count, kMaxPointsPerRun);
    POINTL reference = current;
    int absoluteMask = kMaskAll;
    int relativeMask = kMaskAll;
    ULONG run = 0;
    for (; run < limit; ++run) {
        const POINTL a = xl_convert_point(record, points[run]);
        const int maskA = xl_make_typemask(a.x) & xl_make_typemask(a.y) & absoluteMask;
        if (relative == nullptr) {
            if (maskA == 0) {
                break;
            }
            absoluteMask = maskA;
            continue;
        }
        const POINTL r = xl_convert_point(record, points[run], reference);
        const int maskR = xl_make_typemask(r.x) & xl_make_typemask(r.y);
        if (maskA == 0 && (relativeMask & maskR) == 0) {
            break;
        }
        absoluteMask = maskA;
        relativeMask &= maskR;
        if (isReferencePoint(run)) {
            reference = points[run];
        }
    }
    *countOut = static_cast<LONG>(run);
    if (run == 0) {
        if (type != nullptr) {
            *type = kPointUndecided;
        }
        return {};
    }
    if (type == nullptr) {
        *countOut = -1;
        return {};
    }
    BYTE absoluteType = kPointUndecided;
    BYTE relativeType = kPointUndecided;
    const int absoluteSize = PclXlFirstType(absoluteMask, absoluteType);
    const int relativeSize = relative != nullptr ? PclXlFirstType(relativeMask, relativeType) : 0;
    if (absoluteSize == 0 && relativeSize == 0) {
        *countOut = -1;
        return {};
    }
    const bool useRelative = relativeSize != 0 && (absoluteSize == 0 || relativeSize <= absoluteSize);
    *type = useRelative ? relativeType : absoluteType;
    if (relative != nullptr) {
        *relative = useRelative;
    }
    ByteBuffer packed;
    for (ULONG i = 0; i < run; ++i) {
        const POINTL value = useRelative ? xl_convert_point(record, points[i], current)
                                         : xl_convert_point(record, points[i]);
        if (isReferencePoint(i)) {
            current = points[i];
        }
        PclXlPutPoint(packed, value, *type);
    }
    return packed;
}

bool PCLXLEmitter::xl_point_to_bpoint(USHORT count, const POINTS* points, BYTE& type, ByteBuffer& output)
{
    output.Clear();
    type = kPointUndecided;
    if (count == 0) {
        return true;
    }
    if (points == nullptr) {
        return false;
    }
    for (USHORT i = 0; i < count; ++i) {
        for (const SHORT value : {points[i].x, points[i].y}) {
            if (value >= -127 && value <= -1) {
                if (type == kPointUbyte) {
                    return false;
                }
                type = kPointSbyte;
            } else if (value >= 128 && value <= 255) {
                if (type == kPointSbyte) {
                    return false;
                }
                type = kPointUbyte;
            } else if (value < 0 || value > 255) {
                return false;
            }
            PclXlBytes::PutByte(output, static_cast<USHORT>(value));
        }
    }
    if (type == kPointUndecided) {
        type = kPointUbyte;
    }
    return true;
}

// ---- Batched paths ----

bool PCLXLEmitter::WriteConvertedRun(const CONVERSION_CTM& record, USHORT count, const ByteBuffer& packed,
                                     BYTE type, bool relative, bool bezier, ByteBuffer& out)
{
    // The run goes out whole or not at all: a page transform applied is
    // always undone again behind its path.
    ByteBuffer command;
    if (!xl_set_convctm(&record, command)) {
        return false;
    }
    const bool drawn = bezier ? xl_bezierpath(count, packed.GetData(), type, relative, command)
                              : xl_linepath(count, packed.GetData(), type, relative, command);
    if (!drawn || !xl_restore_convctm(&record, command)) {
        return false;
    }
    out.Append(command);
    return true;
}

bool PCLXLEmitter::xl_linepath(ULONG count, const POINTL* points, POINTL& current, ByteBuffer& out)
{
    if (count != 0 && points == nullptr) {
        return false;
    }
    CONVERSION_CTM record{{0, 0}, 0, 1.0F, 1.0F};
    ULONG done = 0;
    while (done < count) {
        BYTE type = kPointUndecided;
        LONG taken = 0;
        bool relative = false;
        const POINTL before = current;
        const ByteBuffer packed = xl_convert_points_range(count - done, points + done, &record, &type, &taken,
                                                          current, &relative, false);
        if (taken == 0) {
            // Neither the point nor its distance fits: the page origin moves
            // onto it. Once there it fits as (0, 0), so this happens once.
            if (record.ptOrigin.x == points[done].x && record.ptOrigin.y == points[done].y) {
                return false;
            }
            record.ptOrigin = points[done];
            continue;
        }
        if (taken < 0) {
            return false;
        }
        if (!WriteConvertedRun(record, static_cast<USHORT>(taken), packed, type, relative, false, out)) {
            current = before;
            return false;
        }
        done += static_cast<ULONG>(taken);
    }
    return true;
}

bool PCLXLEmitter::xl_bezierpath(ULONG count, const POINTL* points, POINTL& current, ByteBuffer& out)
{
    // Whole curves only: a curve cut short would be read past the array.
    if (count % 3 != 0 || (count != 0 && points == nullptr)) {
        return false;
    }
    CONVERSION_CTM record{{0, 0}, 0, 1.0F, 1.0F};
    bool retried = false;
    // Whether the device's current point is exactly where the last curve
    // ended: a curve drawn under a scaled record ends within the truncation
    // of its scale, and relative points measured from there would carry
    // that error on.
    bool deviceAtCurrent = true;
    ULONG done = 0;
    while (done < count) {
        BYTE type = kPointUndecided;
        LONG taken = 0;
        bool relative = false;
        const POINTL before = current;
        // Under a scaled record relative distances would each be truncated
        // and the device's position would drift from curve to curve: the
        // points go absolute there, each within the truncation of its own.
        bool* relativeOut = !HasUnitScale(record) || !deviceAtCurrent ? nullptr : &relative;
        const ByteBuffer packed = xl_convert_points_range(count - done, points + done, &record, &type, &taken,
                                                          current, relativeOut, true);
        if (taken >= 3) {
            const ULONG curvePoints = static_cast<ULONG>(taken) - static_cast<ULONG>(taken) % 3;
            if (!WriteConvertedRun(record, static_cast<USHORT>(curvePoints), packed, type, relative, true, out)) {
                current = before;
                return false;
            }
            deviceAtCurrent = HasUnitScale(record);
            done += curvePoints;
            retried = false;
            continue;
        }
        if (taken < 0 || retried) {
            return false;
        }
        // Not even one curve fits: a record made for the next curve's three
        // points, kept for the rest of the path.
        POINTL curve[3] = {points[done], points[done + 1], points[done + 2]};
        xl_check_range(3, curve, &record);
        retried = true;
    }
    return true;
}
