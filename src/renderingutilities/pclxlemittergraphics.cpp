// PCLXLEmitter: sessions, pages, the graphics state, colour spaces, brushes
// and pens.
#include <cstring>

#include "pclxlbytes.h"
#include "pclxlcodes.h"
#include "pclxlemitter.h"

using namespace PclXlCodes;

namespace {

bool PclXlSameBytes(const ByteBuffer& a, const ByteBuffer& b)
{
    return a.GetSize() == b.GetSize() && (a.GetSize() == 0 || std::memcmp(a.GetData(), b.GetData(), a.GetSize()) == 0);
}

// The palette size written for a given one: 2, 16 or 256 entries of the
// colour space's size; 0 when the palette is too long.
std::size_t PclXlPaddedPaletteSize(BYTE colorSpace, std::size_t given)
{
    const std::size_t entry = colorSpace == 2 ? 3 : 1;
    for (const std::size_t entries : {2, 16, 256}) {
        if (given <= entries * entry) {
            return entries * entry;
        }
    }
    return 0;
}

}  // namespace

// ---- Sessions, data sources and comments ----

bool PCLXLEmitter::xl_beginsession(USHORT unitsX, USHORT unitsY, BYTE measure, BYTE errorReport, ByteBuffer& out)
{
    xl_data_uint16_xy(unitsX, unitsY, out);
    xl_attribute(kUnitsPerMeasure, out);
    xl_data_ubyte(measure, out);
    xl_attribute(kMeasure, out);
    xl_data_ubyte(errorReport, out);
    xl_attribute(kErrorReport, out);
    return xl_tag(kBeginSession, out);
}

bool PCLXLEmitter::xl_endsession(ByteBuffer& out)
{
    return xl_tag(kEndSession, out);
}

bool PCLXLEmitter::xl_opendatasource(BYTE sourceType, BYTE dataOrg, ByteBuffer& out)
{
    xl_data_ubyte(sourceType, out);
    xl_attribute(kSourceType, out);
    xl_data_ubyte(dataOrg, out);
    xl_attribute(kDataOrg, out);
    return xl_tag(kOpenDataSource, out);
}

bool PCLXLEmitter::xl_closedatasource(ByteBuffer& out)
{
    return xl_tag(kCloseDataSource, out);
}

bool PCLXLEmitter::xl_comment(const CXString& text, ByteBuffer& out)
{
    if (text.IsEmpty()) {
        return true;
    }
    ByteBuffer command;
    if (!WriteNameArray(text, false, kCommentData, command)) {
        return false;
    }
    xl_tag(kComment, command);
    out.Append(command);
    return true;
}

// ---- Pages ----

bool PCLXLEmitter::WriteBeginPage(SHORT orientation, SHORT mediaSource, const ByteBuffer& mediaSize,
                                  const CXString& mediaType, SHORT mediaDestination, BYTE duplexPageMode,
                                  bool duplex, SHORT duplexPageSide, ByteBuffer& out)
{
    ByteBuffer command;
    if (orientation >= 0) {
        xl_data_ubyte(static_cast<USHORT>(orientation), command);
        xl_attribute(kOrientation, command);
    }
    if (mediaSource >= 0) {
        xl_data_ubyte(static_cast<USHORT>(mediaSource), command);
        xl_attribute(kMediaSource, command);
    }
    command.Append(mediaSize);
    if (!mediaType.IsEmpty() && !WriteNameArray(mediaType, false, kMediaType, command)) {
        return false;
    }
    if (mediaDestination >= 0) {
        xl_data_ubyte(static_cast<USHORT>(mediaDestination), command);
        xl_attribute(kMediaDestination, command);
    }
    if (!duplex) {
        xl_data_ubyte(0, command);
        xl_attribute(kSimplexPageMode, command);
    } else {
        xl_data_ubyte(duplexPageMode, command);
        xl_attribute(kDuplexPageMode, command);
        if (duplexPageSide >= 0) {
            xl_data_ubyte(static_cast<USHORT>(duplexPageSide), command);
            xl_attribute(kDuplexPageSide, command);
        }
    }
    xl_tag(kBeginPage, command);
    out.Append(command);
    return true;
}

bool PCLXLEmitter::xl_beginpage(SHORT orientation, SHORT mediaSource, SHORT mediaSize, const CXString& mediaType,
                                SHORT mediaDestination, BYTE duplexPageMode, bool duplex, SHORT duplexPageSide,
                                ByteBuffer& out)
{
    ByteBuffer size;
    if (mediaSize >= 0) {
        xl_data_ubyte(static_cast<USHORT>(mediaSize), size);
        xl_attribute(kMediaSize, size);
    }
    return WriteBeginPage(orientation, mediaSource, size, mediaType, mediaDestination, duplexPageMode, duplex,
                          duplexPageSide, out);
}

bool PCLXLEmitter::xl_beginpage(SHORT orientation, SHORT mediaSource, const CXString& mediaSizeName,
                                const CXString& mediaType, SHORT mediaDestination, BYTE duplexPageMode, bool duplex,
                                SHORT duplexPageSide, ByteBuffer& out)
{
    ByteBuffer size;
    if (!mediaSizeName.IsEmpty() && !WriteNameArray(mediaSizeName, false, kMediaSize, size)) {
        return false;
    }
    return WriteBeginPage(orientation, mediaSource, size, mediaType, mediaDestination, duplexPageMode, duplex,
                          duplexPageSide, out);
}

bool PCLXLEmitter::xl_beginpage(SHORT orientation, SHORT mediaSource, FLOAT width, FLOAT height, BYTE units,
                                const CXString& mediaType, SHORT mediaDestination, BYTE duplexPageMode, bool duplex,
                                SHORT duplexPageSide, ByteBuffer& out)
{
    ByteBuffer size;
    xl_data_real32_xy(width, height, size);
    xl_attribute(kCustomMediaSize, size);
    xl_data_ubyte(units, size);
    xl_attribute(kCustomMediaSizeUnits, size);
    return WriteBeginPage(orientation, mediaSource, size, mediaType, mediaDestination, duplexPageMode, duplex,
                          duplexPageSide, out);
}

bool PCLXLEmitter::xl_endpage(USHORT copies, ByteBuffer& out)
{
    if (copies != 0) {
        xl_data_uint16(copies, out);
        xl_attribute(kPageCopies, out);
    }
    return xl_tag(kEndPage, out);
}

// ---- Graphics state ----

bool PCLXLEmitter::SetCachedUbyte(BYTE& remembered, BYTE value, USHORT attribute, BYTE operatorTag,
                                  ByteBuffer& out)
{
    if (remembered == value) {
        return true;
    }
    remembered = value;
    xl_data_ubyte(value, out);
    xl_attribute(attribute, out);
    return xl_tag(operatorTag, out);
}

bool PCLXLEmitter::xl_pushgs(ByteBuffer& out)
{
    return xl_tag(kPushGS, out);
}

bool PCLXLEmitter::xl_popgs(ByteBuffer& out)
{
    return xl_tag(kPopGS, out);
}

bool PCLXLEmitter::xl_setfillmode(BYTE mode, ByteBuffer& out)
{
    return SetCachedUbyte(m_fillMode, mode, kFillMode, kSetFillMode, out);
}

bool PCLXLEmitter::xl_setmiterlimit(USHORT limit, ByteBuffer& out)
{
    if (m_miterLimit == limit) {
        return true;
    }
    m_miterLimit = limit;
    xl_data_uint16(limit, out);
    xl_attribute(kMiterLength, out);
    return xl_tag(kSetMiterLimit, out);
}

bool PCLXLEmitter::xl_setlinecap(BYTE cap, ByteBuffer& out)
{
    return SetCachedUbyte(m_lineCap, cap, kLineCapStyle, kSetLineCap, out);
}

bool PCLXLEmitter::xl_setlinejoin(BYTE join, ByteBuffer& out)
{
    return SetCachedUbyte(m_lineJoin, join, kLineJoinStyle, kSetLineJoin, out);
}

bool PCLXLEmitter::xl_setlinedash(ByteBuffer& out)
{
    if (m_dashKnown && m_dash.GetSize() == 0) {
        return true;
    }
    m_dash.Clear();
    m_dashOffset = 0;
    m_dashKnown = true;
    xl_data_ubyte(0, out);
    xl_attribute(kSolidLine, out);
    return xl_tag(kSetLineDash, out);
}

bool PCLXLEmitter::xl_setlinedash(const ByteBuffer& dash, USHORT offset, ByteBuffer& out)
{
    if (dash.GetSize() == 0) {
        return xl_setlinedash(out);
    }
    if (m_dashKnown && PclXlSameBytes(dash, m_dash) && offset == m_dashOffset) {
        return true;
    }
    // Whole 16-bit values only: an odd last byte is no value.
    const std::size_t count = dash.GetSize() / 2;
    if (count == 0 || count > kMaxArrayElements) {
        return false;
    }
    m_dash = dash;
    m_dashOffset = offset;
    m_dashKnown = true;
    xl_data_uint16_array_hdr(static_cast<USHORT>(count), out);
    out.Append(dash.GetData(), count * 2);
    xl_attribute(kLineDashStyle, out);
    if (offset != 0) {
        xl_data_uint16(offset, out);
        xl_attribute(kDashOffset, out);
    }
    return xl_tag(kSetLineDash, out);
}

bool PCLXLEmitter::xl_setpenwidth(USHORT width, ByteBuffer& out)
{
    if (m_penWidth == width) {
        return true;
    }
    m_penWidth = width;
    xl_data_uint16(width, out);
    xl_attribute(kPenWidth, out);
    return xl_tag(kSetPenWidth, out);
}

bool PCLXLEmitter::xl_setrop(BYTE rop, ByteBuffer& out)
{
    if (m_rop == rop) {
        return true;
    }
    m_rop = rop;
    xl_data_ubyte(rop, out);
    xl_attribute(kROP3, out);
    return xl_tag(kSetROP, out);
}

bool PCLXLEmitter::xl_setpainttxmode(BYTE mode, ByteBuffer& out)
{
    return SetCachedUbyte(m_paintTxMode, mode, kTxMode, kSetPaintTxMode, out);
}

bool PCLXLEmitter::xl_setsourcetxmode(BYTE mode, ByteBuffer& out)
{
    return SetCachedUbyte(m_sourceTxMode, mode, kTxMode, kSetSourceTxMode, out);
}

bool PCLXLEmitter::xl_setclipmode(BYTE mode, ByteBuffer& out)
{
    return SetCachedUbyte(m_clipMode, mode, kClipMode, kSetClipMode, out);
}

bool PCLXLEmitter::xl_setclipreplace(BYTE region, ByteBuffer& out)
{
    m_clipRegion = region;
    m_clipState = 2;
    xl_data_ubyte(region, out);
    xl_attribute(kClipRegion, out);
    return xl_tag(kSetClipReplace, out);
}

bool PCLXLEmitter::xl_setclipintersect(BYTE region, ByteBuffer& out)
{
    m_clipRegion = region;
    m_clipState = 3;
    xl_data_ubyte(region, out);
    xl_attribute(kClipRegion, out);
    return xl_tag(kSetClipIntersect, out);
}

bool PCLXLEmitter::xl_setcliprectangle(BYTE region, const POINTL& corner1, const POINTL& corner2, ByteBuffer& out)
{
    if (m_clipState == 1 && m_clipRegion == region && m_clipRect[0].x == corner1.x &&
        m_clipRect[0].y == corner1.y && m_clipRect[1].x == corner2.x && m_clipRect[1].y == corner2.y) {
        return true;
    }
    m_clipState = 1;
    m_clipRegion = region;
    m_clipRect[0] = corner1;
    m_clipRect[1] = corner2;
    xl_data_ubyte(region, out);
    xl_attribute(kClipRegion, out);
    xl_data_s16or8_box(static_cast<SHORT>(corner1.x), static_cast<SHORT>(corner1.y), static_cast<SHORT>(corner2.x),
                       static_cast<SHORT>(corner2.y), out);
    xl_attribute(kBoundingBox, out);
    return xl_tag(kSetClipRectangle, out);
}

bool PCLXLEmitter::xl_setcliptopage(ByteBuffer& out)
{
    if (m_clipState == 0) {
        return true;
    }
    m_clipState = 0;
    return xl_tag(kSetClipToPage, out);
}

bool PCLXLEmitter::xl_setpathtoclip(ByteBuffer& out)
{
    return xl_tag(kSetPathToClip, out);
}

// ---- Colour spaces ----

void PCLXLEmitter::ChangeColorSpace(BYTE colorSpace)
{
    if (colorSpace != m_colorSpace) {
        m_brushKind = 4;
        m_penKind = 4;
    }
}

bool PCLXLEmitter::xl_setcolorspace_simple(BYTE colorSpace, ByteBuffer& out)
{
    if (colorSpace == m_colorSpace && m_palette.GetSize() == 0) {
        return true;
    }
    ChangeColorSpace(colorSpace);
    m_colorSpace = colorSpace;
    m_palette.Clear();
    xl_data_ubyte(colorSpace, out);
    xl_attribute(kColorSpace, out);
    return xl_tag(kSetColorSpace, out);
}

bool PCLXLEmitter::xl_setcolorspace_palette(BYTE colorSpace, BYTE paletteDepth, const ByteBuffer& palette,
                                            ByteBuffer& out)
{
    if (colorSpace == m_colorSpace && paletteDepth == m_paletteDepth && PclXlSameBytes(palette, m_palette)) {
        return true;
    }
    ChangeColorSpace(colorSpace);
    const std::size_t padded = PclXlPaddedPaletteSize(colorSpace, palette.GetSize());
    if (padded == 0) {
        return false;
    }
    m_colorSpace = colorSpace;
    m_paletteDepth = paletteDepth;
    m_palette = palette;
    xl_data_ubyte(colorSpace, out);
    xl_attribute(kColorSpace, out);
    xl_data_ubyte(paletteDepth, out);
    xl_attribute(kPaletteDepth, out);
    xl_data_ubyte_array_hdr(static_cast<USHORT>(padded), out);
    out.Append(palette);
    out.Append(ByteBuffer(padded - palette.GetSize()));
    xl_attribute(kPaletteData, out);
    return xl_tag(kSetColorSpace, out);
}

// ---- Brushes and pens ----

PCLXLEmitter::SourceState PCLXLEmitter::Brush()
{
    return {m_brushKind,  m_brushPatternColorSpace, m_brushPatternPaletteDepth, m_brushPatternPalette,
            m_brushColor, m_brushGray,              m_brushPatternData,         kNullBrush,
            kSetBrushSource};
}

PCLXLEmitter::SourceState PCLXLEmitter::Pen()
{
    return {m_penKind,  m_penPatternColorSpace, m_penPatternPaletteDepth, m_penPatternPalette,
            m_penColor, m_penGray,              m_penPatternData,         kNullPen,
            kSetPenSource};
}

bool PCLXLEmitter::SetSourceNull(SourceState source, ByteBuffer& out)
{
    if (source.kind == 0) {
        return true;
    }
    source.kind = 0;
    xl_data_ubyte(0, out);
    xl_attribute(source.nullAttribute, out);
    return xl_tag(source.operatorTag, out);
}

bool PCLXLEmitter::SetSourceGray(SourceState source, BYTE level, ByteBuffer& out)
{
    if (source.kind == 1 && source.gray == level) {
        return true;
    }
    source.kind = 1;
    source.gray = level;
    xl_data_ubyte(level, out);
    xl_attribute(kGrayLevel, out);
    return xl_tag(source.operatorTag, out);
}

bool PCLXLEmitter::SetSourceRgb(SourceState source, ULONG color, ByteBuffer& out)
{
    if (source.kind == 2 && (source.color & 0xFFFFFF) == (color & 0xFFFFFF)) {
        return true;
    }
    source.kind = 2;
    source.color = color;
    const BYTE rgb[3] = {static_cast<BYTE>(color), static_cast<BYTE>(color >> 8), static_cast<BYTE>(color >> 16)};
    xl_data_ubyte_array(3, rgb, out);
    xl_attribute(kRGBColor, out);
    return xl_tag(source.operatorTag, out);
}

bool PCLXLEmitter::SetSourcePattern(SourceState source, SHORT patternId, SHORT originX, SHORT originY,
                                    USHORT newWidth, USHORT newHeight, ByteBuffer& out)
{
    xl_data_sint16(patternId, out);
    xl_attribute(kPatternSelectID, out);
    if (originX != 0 || originY != 0) {
        xl_data_sint16_xy(originX, originY, out);
        xl_attribute(kPatternOrigin, out);
    }
    if (newWidth != 0 && newHeight != 0) {
        xl_data_uint16_xy(newWidth, newHeight, out);
        xl_attribute(kNewDestinationSize, out);
    }
    return xl_tag(source.operatorTag, out);
}

bool PCLXLEmitter::SetPatternSource(SourceState source, BYTE colorSpace, BYTE paletteDepth,
                                    const ByteBuffer& palette, BYTE colorMapping, BYTE colorDepth,
                                    USHORT sourceWidth, USHORT sourceHeight, USHORT destinationWidth,
                                    USHORT destinationHeight, SHORT patternId, BYTE persistence, BYTE compressMode,
                                    BYTE padBytesMultiple, const ByteBuffer& data, SHORT originX, SHORT originY,
                                    ByteBuffer& out)
{
    // The same pattern already the source: id, origin, sizes and modes are
    // not compared.
    const bool samePalette = palette.GetSize() == source.patternPalette.GetSize() &&
                             (palette.GetSize() == 0 || (paletteDepth == source.patternPaletteDepth &&
                                                         PclXlSameBytes(palette, source.patternPalette)));
    if (colorSpace == source.patternColorSpace && samePalette && source.kind == 3 &&
        PclXlSameBytes(data, source.patternData)) {
        return true;
    }
    const bool spaceSet = palette.GetSize() != 0 ? xl_setcolorspace_palette(colorSpace, paletteDepth, palette, out)
                                                 : xl_setcolorspace_simple(colorSpace, out);
    if (!spaceSet) {
        return false;
    }
    if (!xl_beginrastpattern(colorMapping, colorDepth, sourceWidth, sourceHeight, destinationWidth,
                             destinationHeight, patternId, persistence, out) ||
        !xl_readrastpattern(0, sourceHeight, compressMode, padBytesMultiple, data, out) ||
        !xl_endrastpattern(out) || !SetSourcePattern(source, patternId, originX, originY, 0, 0, out)) {
        return false;
    }
    source.kind = 3;
    source.patternColorSpace = colorSpace;
    source.patternPaletteDepth = paletteDepth;
    source.patternPalette = palette;
    source.patternData = data;
    return true;
}

bool PCLXLEmitter::xl_setbrushsource_null(ByteBuffer& out)
{
    return SetSourceNull(Brush(), out);
}

bool PCLXLEmitter::xl_setbrushsource_gray(BYTE level, ByteBuffer& out)
{
    return SetSourceGray(Brush(), level, out);
}

bool PCLXLEmitter::xl_setbrushsource_rgb(ULONG color, ByteBuffer& out)
{
    return SetSourceRgb(Brush(), color, out);
}

bool PCLXLEmitter::xl_setbrushsource_pattern(SHORT patternId, SHORT originX, SHORT originY, USHORT newWidth,
                                             USHORT newHeight, ByteBuffer& out)
{
    return SetSourcePattern(Brush(), patternId, originX, originY, newWidth, newHeight, out);
}

bool PCLXLEmitter::xl_setpatternbrush(BYTE colorSpace, BYTE paletteDepth, const ByteBuffer& palette,
                                      BYTE colorMapping, BYTE colorDepth, USHORT sourceWidth, USHORT sourceHeight,
                                      USHORT destinationWidth, USHORT destinationHeight, SHORT patternId,
                                      BYTE persistence, BYTE compressMode, BYTE padBytesMultiple,
                                      const ByteBuffer& data, SHORT originX, SHORT originY, ByteBuffer& out)
{
    return SetPatternSource(Brush(), colorSpace, paletteDepth, palette, colorMapping, colorDepth, sourceWidth,
                            sourceHeight, destinationWidth, destinationHeight, patternId, persistence, compressMode,
                            padBytesMultiple, data, originX, originY, out);
}

bool PCLXLEmitter::xl_setpensource_null(ByteBuffer& out)
{
    return SetSourceNull(Pen(), out);
}

bool PCLXLEmitter::xl_setpensource_gray(BYTE level, ByteBuffer& out)
{
    return SetSourceGray(Pen(), level, out);
}

bool PCLXLEmitter::xl_setpensource_rgb(ULONG color, ByteBuffer& out)
{
    return SetSourceRgb(Pen(), color, out);
}

bool PCLXLEmitter::xl_setpensource_pattern(SHORT patternId, SHORT originX, SHORT originY, USHORT newWidth,
                                           USHORT newHeight, ByteBuffer& out)
{
    return SetSourcePattern(Pen(), patternId, originX, originY, newWidth, newHeight, out);
}

bool PCLXLEmitter::xl_setpatternpen(BYTE colorSpace, BYTE paletteDepth, const ByteBuffer& palette,
                                    BYTE colorMapping, BYTE colorDepth, USHORT sourceWidth, USHORT sourceHeight,
                                    USHORT destinationWidth, USHORT destinationHeight, SHORT patternId,
                                    BYTE persistence, BYTE compressMode, BYTE padBytesMultiple,
                                    const ByteBuffer& data, SHORT originX, SHORT originY, ByteBuffer& out)
{
    return SetPatternSource(Pen(), colorSpace, paletteDepth, palette, colorMapping, colorDepth, sourceWidth,
                            sourceHeight, destinationWidth, destinationHeight, patternId, persistence, compressMode,
                            padBytesMultiple, data, originX, originY, out);
}
