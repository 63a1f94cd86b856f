// PCLXLEmitter: the page-transform operators, applying and undoing a
// conversion record, the page transform of a platform XFORM and fHypot.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "pclxlcodes.h"
#include "pclxlemitter.h"

using namespace PclXlCodes;

namespace {

// An angle beyond one turn brought into -360..-1 or 1..360.
SHORT PclXlNormalizedAngle(SHORT angle)
{
    int value = angle;
    while (value < -360) {
        value += 360;
    }
    while (value > 360) {
        value -= 360;
    }
    return static_cast<SHORT>(value);
}

// A float coordinate truncated toward zero into a 32-bit value (NaN: 0).
LONG PclXlTruncatedLong(FLOAT value)
{
    if (!(value == value)) {
        return 0;
    }
    const double truncated = std::trunc(static_cast<double>(value));
    return static_cast<LONG>(std::clamp(truncated, -2147483648.0, 2147483647.0));
}

}  // namespace

bool PCLXLEmitter::HasUnitScale(const CONVERSION_CTM& record)
{
    return record.fScaleX == 1.0F && record.fScaleY == 1.0F;
}

void PCLXLEmitter::PageTransformChanged()
{
    // A clip to the page stays the page; any other clip moved with it.
    if (m_clipState != 0) {
        m_clipState = 4;
    }
}

bool PCLXLEmitter::xl_setpagedefaultctm(ByteBuffer& out)
{
    xl_tag(kSetPageDefaultCTM, out);
    PageTransformChanged();
    return true;
}

bool PCLXLEmitter::xl_setpageorigin(SHORT x, SHORT y, ByteBuffer& out)
{
    xl_data_sint16_xy(x, y, out);
    xl_attribute(kPageOrigin, out);
    xl_tag(kSetPageOrigin, out);
    PageTransformChanged();
    return true;
}

bool PCLXLEmitter::WritePageOriginSteps(std::int64_t x, std::int64_t y, ByteBuffer& out)
{
    for (;;) {
        const std::int64_t stepX = std::clamp<std::int64_t>(x, INT16_MIN, INT16_MAX);
        const std::int64_t stepY = std::clamp<std::int64_t>(y, INT16_MIN, INT16_MAX);
        if (!xl_setpageorigin(static_cast<SHORT>(stepX), static_cast<SHORT>(stepY), out)) {
            return false;
        }
        if (stepX == x && stepY == y) {
            return true;
        }
        x -= stepX;
        y -= stepY;
    }
}

bool PCLXLEmitter::xl_setpageorigin(LONG x, LONG y, ByteBuffer& out)
{
    return WritePageOriginSteps(x, y, out);
}

bool PCLXLEmitter::xl_setpagerotation(SHORT angle, ByteBuffer& out)
{
    xl_data_sint16(PclXlNormalizedAngle(angle), out);
    xl_attribute(kPageAngle, out);
    xl_tag(kSetPageRotation, out);
    PageTransformChanged();
    return true;
}

bool PCLXLEmitter::xl_setpagescale(FLOAT x, FLOAT y, ByteBuffer& out)
{
    xl_data_real32_xy(x, y, out);
    xl_attribute(kPageScale, out);
    xl_tag(kSetPageScale, out);
    PageTransformChanged();
    return true;
}

// ---- Conversion records ----

bool PCLXLEmitter::xl_set_convctm(const CONVERSION_CTM* record, ByteBuffer& out)
{
    if (record == nullptr) {
        return false;
    }
    if ((record->ptOrigin.x != 0 || record->ptOrigin.y != 0) &&
        !WritePageOriginSteps(record->ptOrigin.x, record->ptOrigin.y, out)) {
        return false;
    }
    if (record->sRotation != 0 && !xl_setpagerotation(record->sRotation, out)) {
        return false;
    }
    if (!HasUnitScale(*record) && !xl_setpagescale(record->fScaleX, record->fScaleY, out)) {
        return false;
    }
    return true;
}

bool PCLXLEmitter::xl_restore_convctm(const CONVERSION_CTM* record, ByteBuffer& out)
{
    if (record == nullptr) {
        return false;
    }
    if (!HasUnitScale(*record) && !xl_setpagescale(1.0F / record->fScaleX, 1.0F / record->fScaleY, out)) {
        return false;
    }
    // The angle written was the normalised one: its negation always fits.
    if (record->sRotation != 0 &&
        !xl_setpagerotation(static_cast<SHORT>(-PclXlNormalizedAngle(record->sRotation)), out)) {
        return false;
    }
    if ((record->ptOrigin.x != 0 || record->ptOrigin.y != 0) &&
        !WritePageOriginSteps(-std::int64_t{record->ptOrigin.x}, -std::int64_t{record->ptOrigin.y}, out)) {
        return false;
    }
    return true;
}

// ---- Page transform of a platform transform ----

bool PCLXLEmitter::xl_setcoordinate(E_PAPER_DIRECTION direction, const XFORM* transform, ByteBuffer& out)
{
    if (transform == nullptr) {
        return false;
    }
    SHORT rotation = 0;
    FLOAT scaleX = 0;
    FLOAT scaleY = 0;
    if (transform->eM12 == 0 && transform->eM21 == 0) {
        rotation = transform->eM11 < 0 && transform->eM22 < 0 ? 180 : 0;
        scaleX = std::fabs(transform->eM11);
        scaleY = std::fabs(transform->eM22);
    } else if (transform->eM11 == 0 && transform->eM22 == 0) {
        rotation = transform->eM12 > 0 && transform->eM21 < 0 ? 270 : 90;
        scaleX = std::fabs(transform->eM12);
        scaleY = std::fabs(transform->eM21);
    } else {
        scaleX = fHypot(transform->eM11, transform->eM12);
        scaleY = fHypot(transform->eM21, transform->eM22);
    }
    SHORT paperAngle = 0;
    switch (direction) {
    case PAPER_DIRECTION_180:
        paperAngle = 180;
        break;
    case PAPER_DIRECTION_90:
        paperAngle = 90;
        break;
    case PAPER_DIRECTION_270:
        paperAngle = 270;
        break;
    default:
        paperAngle = 0;
        break;
    }
    return xl_setpagedefaultctm(out) && xl_setpagerotation(paperAngle, out) &&
           xl_setpageorigin(PclXlTruncatedLong(transform->eDx), PclXlTruncatedLong(transform->eDy), out) &&
           xl_setpagescale(scaleX, scaleY, out) && xl_setpagerotation(rotation, out);
}

FLOAT PCLXLEmitter::fHypot(FLOAT a, FLOAT b)
{
    FLOAT p = std::max(std::fabs(a), std::fabs(b));
    FLOAT q = std::min(std::fabs(a), std::fabs(b));
    if (q == 0.0F) {
        return p;
    }
    for (int i = 0; i < 3; ++i) {
        const FLOAT ratio = q / p;
        const FLOAT r = ratio * ratio;
        const FLOAT s = r / (4.0F + r);
        p = p + 2.0F * s * p;
        q = s * q;
    }
    return p;
}
