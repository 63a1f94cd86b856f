// The core's own DDI entry points, which a plug-in's hooks call in their
// turn. Each finds its device through the surface (the DEVOBJ the core
// made); a surface of no device fails the call.
#include <algorithm>

#include "pscoredevice.h"

namespace {

// A copy without scaling names just a start point in the source, so the area takes its size from
// the destination. Destination {100, 50, 300, 150} with point (10, 20) gives {10, 20, 210, 120}; a
// null point starts at the source's origin.
RECTL PsDdiSourceArea(const RECTL& destination, const POINTL* sourcePoint)
{
    const LONG x = sourcePoint != nullptr ? sourcePoint->x : 0;
    const LONG y = sourcePoint != nullptr ? sourcePoint->y : 0;
    return {x, y, x + (destination.right - destination.left), y + (destination.bottom - destination.top)};
}

RECTL PsDdiWholeSurface(const SURFOBJ& surface)
{
    return {0, 0, surface.sizlBitmap.cx, surface.sizlBitmap.cy};
}

// A source surface onto a rectangle of the page.
BOOL PsDdiImage(SURFOBJ* dst, SURFOBJ* src, XLATEOBJ* xlate, const RECTL* dstRect, const RECTL* srcRect,
                const BRUSHOBJ* maskBrush)
{
    // Shared end of the image entries, so the null checks here serve those that pass their
    // pointers straight on.
    PsCoreDevice* device = PsCoreDevice::FromSurface(dst);
    if (device == nullptr || src == nullptr || dstRect == nullptr) {
        return FALSE;
    }
    const RECTL area = srcRect != nullptr ? *srcRect : PsDdiWholeSurface(*src);
    return device->DrawImage(*src, area, *dstRect, xlate, maskBrush) ? TRUE : FALSE;
}

BOOL PsDdiCopyBits(SURFOBJ* dst, SURFOBJ* src, CLIPOBJ*, XLATEOBJ* xlate, RECTL* dstRect, POINTL* srcPoint)
{
    // Checked here because the source area is computed from the rectangle before PsDdiImage gets
    // to test it.
    if (dstRect == nullptr) {
        return FALSE;
    }
    const RECTL area = PsDdiSourceArea(*dstRect, srcPoint);
    return PsDdiImage(dst, src, xlate, dstRect, &area, nullptr);
}

BOOL PsDdiBitBlt(SURFOBJ* dst, SURFOBJ* src, SURFOBJ*, CLIPOBJ*, XLATEOBJ* xlate, RECTL* dstRect, POINTL* srcPoint,
                 POINTL*, BRUSHOBJ* brush, POINTL*, ROP4)
{
    PsCoreDevice* device = PsCoreDevice::FromSurface(dst);
    if (device == nullptr || dstRect == nullptr) {
        return FALSE;
    }
    // No source means there is nothing to copy, so srcPoint is ignored; a missing brush fills with
    // colour 0.
    if (src == nullptr) {
        // A fill of the rectangle with the brush.
        return device->FillRectangle(*dstRect, brush != nullptr ? brush->iSolidColor : 0) ? TRUE : FALSE;
    }
    const RECTL area = PsDdiSourceArea(*dstRect, srcPoint);
    // A 1-bit source with a brush is a stencil in the brush's colour.
    const BRUSHOBJ* mask = src->iBitmapFormat == BMF_1BPP ? brush : nullptr;
    // With a null brush the mask is null even for a 1-bit source, and the call is an ordinary
    // image draw.
    return PsDdiImage(dst, src, xlate, dstRect, &area, mask);
}

BOOL PsDdiStretchBlt(SURFOBJ* dst, SURFOBJ* src, SURFOBJ*, CLIPOBJ*, XLATEOBJ* xlate, COLORADJUSTMENT*, POINTL*,
                     RECTL* dstRect, RECTL* srcRect, POINTL*, ULONG)
{
    // Unlike the two copies above, a null source rectangle is accepted here and stands for the
    // whole source surface.
    return PsDdiImage(dst, src, xlate, dstRect, srcRect, nullptr);
}

BOOL PsDdiTextOut(SURFOBJ* surface, STROBJ* text, FONTOBJ* font, CLIPOBJ*, RECTL*, RECTL*, BRUSHOBJ* foreground,
                  BRUSHOBJ*, POINTL* origin, MIX)
{
    PsCoreDevice* device = PsCoreDevice::FromSurface(surface);
    // The font is not required and goes to DrawText as it came, null included. The origin is
    // dereferenced here, so it has to be present.
    if (device == nullptr || text == nullptr || origin == nullptr) {
        return FALSE;
    }
    return device->DrawText(*text, font, *origin, foreground != nullptr ? foreground->iSolidColor : 0) ? TRUE : FALSE;
}

BOOL PsDdiStrokePath(SURFOBJ* surface, PATHOBJ* path, CLIPOBJ*, XFORMOBJ*, BRUSHOBJ* brush, POINTL*,
                     LINEATTRS* line, MIX)
{
    PsCoreDevice* device = PsCoreDevice::FromSurface(surface);
    // The conditional applies to the whole && chain, so DrawPath is not reached without a device
    // and a path. The last argument is the fill brush, null for a pure stroke.
    return device != nullptr && path != nullptr && device->DrawPath(*path, brush, line, nullptr) ? TRUE : FALSE;
}

BOOL PsDdiFillPath(SURFOBJ* surface, PATHOBJ* path, CLIPOBJ*, BRUSHOBJ* brush, POINTL*, MIX, FLONG)
{
    PsCoreDevice* device = PsCoreDevice::FromSurface(surface);
    // A brush is demanded because the stroke arguments are null here: without it DrawPath would
    // have neither a stroke nor a fill to do.
    return device != nullptr && path != nullptr && brush != nullptr && device->DrawPath(*path, nullptr, nullptr, brush)
               ? TRUE
               : FALSE;
}

BOOL PsDdiStrokeAndFillPath(SURFOBJ* surface, PATHOBJ* path, CLIPOBJ*, XFORMOBJ*, BRUSHOBJ* stroke, LINEATTRS* line,
                            BRUSHOBJ* fill, POINTL*, MIX, FLONG)
{
    PsCoreDevice* device = PsCoreDevice::FromSurface(surface);
    // Both brushes are passed on unchecked, in the order stroke, line attributes, fill.
    return device != nullptr && path != nullptr && device->DrawPath(*path, stroke, line, fill) ? TRUE : FALSE;
}

BOOL PsDdiStartPage(SURFOBJ* surface)
{
    PsCoreDevice* device = PsCoreDevice::FromSurface(surface);
    // Calls CoreStartPage and not StartPage, which looks its entry up through Function and would
    // lead back to the plug-in's hook or to this very entry. The other page and document entries
    // keep to the Core methods for the same reason.
    return device != nullptr && device->CoreStartPage() ? TRUE : FALSE;
}

BOOL PsDdiSendPage(SURFOBJ* surface)
{
    PsCoreDevice* device = PsCoreDevice::FromSurface(surface);
    return device != nullptr && device->CoreSendPage() ? TRUE : FALSE;
}

ULONG PsDdiEscape(SURFOBJ* surface, ULONG escape, ULONG inputSize, PVOID input, ULONG outputSize, PVOID output)
{
    PsCoreDevice* device = PsCoreDevice::FromSurface(surface);
    // Without a device the answer is 0, the DDI's value for an escape that is not supported.
    return device != nullptr ? device->CoreEscape(escape, inputSize, input, outputSize, output) : 0;
}

BOOL PsDdiStartDoc(SURFOBJ* surface, LPWSTR documentName, DWORD jobId)
{
    PsCoreDevice* device = PsCoreDevice::FromSurface(surface);
    // A null name becomes an empty one, since a string cannot be built from a null pointer. The
    // job id is 0 when the document was started by StartDocWithoutJob.
    return device != nullptr &&
                   device->CoreStartDoc(documentName != nullptr ? std::u16string(documentName) : std::u16string(),
                                        jobId)
               ? TRUE
               : FALSE;
}

BOOL PsDdiEndDoc(SURFOBJ* surface, FLONG)
{
    PsCoreDevice* device = PsCoreDevice::FromSurface(surface);
    return device != nullptr && device->CoreEndDoc() ? TRUE : FALSE;
}

BOOL PsDdiStretchBltROP(SURFOBJ* dst, SURFOBJ* src, SURFOBJ*, CLIPOBJ*, XLATEOBJ* xlate, COLORADJUSTMENT*, POINTL*,
                        RECTL* dstRect, RECTL* srcRect, POINTL*, ULONG, BRUSHOBJ*, DWORD)
{
    // The brush and the raster operation are unnamed and play no part, so this draws exactly what
    // PsDdiStretchBlt does.
    return PsDdiImage(dst, src, xlate, dstRect, srcRect, nullptr);
}

BOOL PsDdiPlgBlt(SURFOBJ* dst, SURFOBJ* src, SURFOBJ*, CLIPOBJ*, XLATEOBJ* xlate, COLORADJUSTMENT*, POINTL*,
                 POINTFIX* corners, RECTL* srcRect, POINTL*, ULONG)
{
    // The three points are read before PsDdiImage can check anything, so a null array has to be
    // turned away first.
    if (corners == nullptr) {
        return FALSE;
    }
    // The parallelogram's bounding box: the driver draws no sheared images.
    LONG left = corners[0].x;
    LONG top = corners[0].y;
    LONG right = corners[0].x;
    LONG bottom = corners[0].y;
    // Starts from the first corner and widens the box by the other two that the caller supplies.
    for (int i = 1; i < 3; ++i) {
        left = std::min(left, corners[i].x);
        top = std::min(top, corners[i].y);
        right = std::max(right, corners[i].x);
        bottom = std::max(bottom, corners[i].y);
    }
    // The fourth corner is the second and third moved by the first's offset.
    right = std::max(right, corners[1].x + corners[2].x - corners[0].x);
    bottom = std::max(bottom, corners[1].y + corners[2].y - corners[0].y);
    // POINTFIX counts sixteenths of a pixel, hence the division. Corners (0, 0), (1600, 0) and
    // (320, 800) put the fourth at (1920, 800), so the box is {0, 0, 120, 50}.
    const RECTL box = {left / 16, top / 16, right / 16, bottom / 16};
    return PsDdiImage(dst, src, xlate, &box, srcRect, nullptr);
}

// Has no checks of its own: PsDdiImage fails a null destination and reads a null source rectangle
// as the whole source. The same goes for PsDdiAlphaBlend.
BOOL PsDdiTransparentBlt(SURFOBJ* dst, SURFOBJ* src, CLIPOBJ*, XLATEOBJ* xlate, RECTL* dstRect, RECTL* srcRect,
                         ULONG, ULONG)
{
    // Drawn whole: the driver keeps no transparent colour.
    return PsDdiImage(dst, src, xlate, dstRect, srcRect, nullptr);
}

BOOL PsDdiAlphaBlend(SURFOBJ* dst, SURFOBJ* src, CLIPOBJ*, XLATEOBJ* xlate, RECTL* dstRect, RECTL* srcRect, BLENDOBJ*)
{
    // Drawn opaque: the driver blends nothing.
    return PsDdiImage(dst, src, xlate, dstRect, srcRect, nullptr);
}

BOOL PsDdiGradientFill(SURFOBJ* surface, CLIPOBJ*, XLATEOBJ*, TRIVERTEX* vertices, ULONG vertexCount, PVOID, ULONG,
                       RECTL* extents, POINTL*, ULONG)
{
    PsCoreDevice* device = PsCoreDevice::FromSurface(surface);
    // A zero count is refused because the first vertex is read below. The mesh is unnamed, so
    // neither its triangles nor its rectangles are looked at.
    if (device == nullptr || vertices == nullptr || vertexCount == 0 || extents == nullptr) {
        return FALSE;
    }
    // The extents in the first vertex's colour: the driver draws no shades.
    const ULONG colour = (vertices[0].Red >> 8) | ((vertices[0].Green >> 8) << 8) | ((vertices[0].Blue >> 8) << 16);
    // Vertex channels have 16 bits and the top 8 of each are kept, red lowest: red 0xFF00, green
    // 0x8000 and blue 0 make 0x0080FF.
    return device->FillRectangle(*extents, colour) ? TRUE : FALSE;
}

BOOL PsDdiQueryDeviceSupport(SURFOBJ*, XLATEOBJ*, XFORMOBJ*, ULONG, ULONG, PVOID, ULONG, PVOID)
{
    // Each query gets the same answer, no support, without looking at the device.
    return FALSE;
}

// Naming F at the call makes the compiler check an entry against its DDI signature before the cast
// erases the type. This is also why the entries keep unnamed parameters they do not use: dropping
// one would no longer match.
template <class F>
PFN PsDdiEntry(F function)
{
    return reinterpret_cast<PFN>(function);
}

}  // namespace

// Used twice by the device: handed to the plug-in at EnablePDEV, and searched by
// PsCoreDevice::Function when no hook exists. The search compares indexes, so the order of the
// entries does not matter.
DRVENABLEDATA PsCoreDdiTable()
{
    // Static because the returned structure carries just a pointer to it, which has to stay valid
    // after the return.
    static DRVFN table[] = {
        {INDEX_DrvCopyBits, PsDdiEntry<PFN_DrvCopyBits>(&PsDdiCopyBits)},
        {INDEX_DrvBitBlt, PsDdiEntry<PFN_DrvBitBlt>(&PsDdiBitBlt)},
        {INDEX_DrvStretchBlt, PsDdiEntry<PFN_DrvStretchBlt>(&PsDdiStretchBlt)},
        {INDEX_DrvTextOut, PsDdiEntry<PFN_DrvTextOut>(&PsDdiTextOut)},
        {INDEX_DrvStrokePath, PsDdiEntry<PFN_DrvStrokePath>(&PsDdiStrokePath)},
        {INDEX_DrvFillPath, PsDdiEntry<PFN_DrvFillPath>(&PsDdiFillPath)},
        {INDEX_DrvStrokeAndFillPath, PsDdiEntry<PFN_DrvStrokeAndFillPath>(&PsDdiStrokeAndFillPath)},
        {INDEX_DrvStartPage, PsDdiEntry<PFN_DrvStartPage>(&PsDdiStartPage)},
        {INDEX_DrvSendPage, PsDdiEntry<PFN_DrvSendPage>(&PsDdiSendPage)},
        {INDEX_DrvEscape, PsDdiEntry<PFN_DrvEscape>(&PsDdiEscape)},
        {INDEX_DrvStartDoc, PsDdiEntry<PFN_DrvStartDoc>(&PsDdiStartDoc)},
        {INDEX_DrvEndDoc, PsDdiEntry<PFN_DrvEndDoc>(&PsDdiEndDoc)},
        {INDEX_DrvStretchBltROP, PsDdiEntry<PFN_DrvStretchBltROP>(&PsDdiStretchBltROP)},
        {INDEX_DrvPlgBlt, PsDdiEntry<PFN_DrvPlgBlt>(&PsDdiPlgBlt)},
        {INDEX_DrvTransparentBlt, PsDdiEntry<PFN_DrvTransparentBlt>(&PsDdiTransparentBlt)},
        {INDEX_DrvAlphaBlend, PsDdiEntry<PFN_DrvAlphaBlend>(&PsDdiAlphaBlend)},
        {INDEX_DrvGradientFill, PsDdiEntry<PFN_DrvGradientFill>(&PsDdiGradientFill)},
        {INDEX_DrvQueryDeviceSupport, PsDdiEntry<PFN_DrvQueryDeviceSupport>(&PsDdiQueryDeviceSupport)},
    };
    // The count follows from the array, so a new entry needs no other change here.
    return {DDI_DRIVER_VERSION_NT5, static_cast<ULONG>(sizeof table / sizeof table[0]), table};
}
