// PCL XL in its binary binding, low byte first: data values, attribute ids,
// operator tags and embedded data, whole commands, coordinate conversions and
// row compression. Every writer appends to the ByteBuffer given last and
// never removes or patches what is there; the stream header (the binding
// line) is the caller's.
//
// The emitter remembers what it last told the device, so that a setting that
// would change nothing is left out. That memory is only as true as the
// stream: PushGS/PopGS and commands the caller writes itself are not
// tracked, and xl_initcgs makes every setting write again.
//
// Counts of arrays are 16-bit fields: a string of more than 65534 ANSI bytes
// or an array of more than 65535 elements is refused (false, nothing
// written), so that a header never disagrees with the bytes after it. A null
// data pointer with a non-zero count is refused likewise.
#pragma once

#include <cstddef>
#include <cstdint>

#include "toolbelt/bytebuffer.h"
#include "toolbelt/cxstring.h"
#include "win/geometrytypes.h"
#include "win/windows.h"

class PCLXLEmitter {
public:
    // The page transform a drawing command is written under: points are
    // written as ((p - ptOrigin) / fScale), truncated toward zero, while the
    // device's page origin moves by ptOrigin and its scale is multiplied by
    // fScale, so the device position stays where the caller meant it.
    struct CONVERSION_CTM {
        POINTL ptOrigin;
        SHORT sRotation;  // degrees written while the record is in force; points are not rotated
        FLOAT fScaleX;
        FLOAT fScaleY;
    };

    // The paper direction of xl_setcoordinate, named by the page rotation
    // it writes. A number outside the named ones writes no rotation, so the
    // type holds every int.
    enum E_PAPER_DIRECTION : int {
        PAPER_DIRECTION_0 = 1,
        PAPER_DIRECTION_180 = 2,
        PAPER_DIRECTION_90 = 3,
        PAPER_DIRECTION_270 = 4,
    };

    PCLXLEmitter();
    PCLXLEmitter(const PCLXLEmitter& other) = default;
    PCLXLEmitter& operator=(const PCLXLEmitter& other) = default;
    ~PCLXLEmitter() = default;

    // Forgets the remembered device state, so that every setting writes
    // again (the pattern buffers and the clip rectangle stay as they were,
    // unused until their setting is written).
    bool xl_initcgs();
    // Forgets the text state only.
    bool xl_initfontcgs();

    // ---- Data values: the tag byte, then the values, low byte first ----
    bool xl_data_ubyte(USHORT value, ByteBuffer& out);
    bool xl_data_ubyte_xy(USHORT x, USHORT y, ByteBuffer& out);
    bool xl_data_ubyte_box(USHORT x1, USHORT y1, USHORT x2, USHORT y2, ByteBuffer& out);
    bool xl_data_uint16(USHORT value, ByteBuffer& out);
    bool xl_data_uint16_xy(USHORT x, USHORT y, ByteBuffer& out);
    bool xl_data_uint16_box(USHORT x1, USHORT y1, USHORT x2, USHORT y2, ByteBuffer& out);
    bool xl_data_uint32(ULONG value, ByteBuffer& out);
    bool xl_data_uint32_xy(ULONG x, ULONG y, ByteBuffer& out);
    bool xl_data_uint32_box(ULONG x1, ULONG y1, ULONG x2, ULONG y2, ByteBuffer& out);
    bool xl_data_sint16(SHORT value, ByteBuffer& out);
    bool xl_data_sint16_xy(SHORT x, SHORT y, ByteBuffer& out);
    bool xl_data_sint16_box(SHORT x1, SHORT y1, SHORT x2, SHORT y2, ByteBuffer& out);
    bool xl_data_sint32(LONG value, ByteBuffer& out);
    bool xl_data_sint32_xy(LONG x, LONG y, ByteBuffer& out);
    bool xl_data_sint32_box(LONG x1, LONG y1, LONG x2, LONG y2, ByteBuffer& out);
    bool xl_data_real32(FLOAT value, ByteBuffer& out);
    bool xl_data_real32_xy(FLOAT x, FLOAT y, ByteBuffer& out);
    bool xl_data_real32_box(FLOAT x1, FLOAT y1, FLOAT x2, FLOAT y2, ByteBuffer& out);

    // ---- Arrays: the array tag and the count (ubyte below 256, else uint16) ----
    bool xl_data_ubyte_array_hdr(USHORT count, ByteBuffer& out);
    bool xl_data_ubyte_array_data(USHORT count, const BYTE* data, ByteBuffer& out);
    bool xl_data_ubyte_array(USHORT count, const BYTE* data, ByteBuffer& out);
    bool xl_data_uint16_array_hdr(USHORT count, ByteBuffer& out);
    bool xl_data_uint16_array_data(USHORT count, const USHORT* data, ByteBuffer& out);
    bool xl_data_uint16_array(USHORT count, const USHORT* data, ByteBuffer& out);
    bool xl_data_uint32_array_hdr(USHORT count, ByteBuffer& out);
    bool xl_data_uint32_array_data(USHORT count, const ULONG* data, ByteBuffer& out);
    bool xl_data_uint32_array(USHORT count, const ULONG* data, ByteBuffer& out);
    bool xl_data_sint16_array_hdr(USHORT count, ByteBuffer& out);
    bool xl_data_sint16_array_data(USHORT count, const SHORT* data, ByteBuffer& out);
    bool xl_data_sint16_array(USHORT count, const SHORT* data, ByteBuffer& out);
    bool xl_data_sint32_array_hdr(USHORT count, ByteBuffer& out);
    bool xl_data_sint32_array_data(USHORT count, const LONG* data, ByteBuffer& out);
    bool xl_data_sint32_array(USHORT count, const LONG* data, ByteBuffer& out);
    bool xl_data_real32_array_hdr(USHORT count, ByteBuffer& out);
    bool xl_data_real32_array_data(USHORT count, const FLOAT* data, ByteBuffer& out);
    bool xl_data_real32_array(USHORT count, const FLOAT* data, ByteBuffer& out);
    // The ubyte array of a stream name: its count is always a uint16 value.
    bool xl_data_stream_array_hdr(USHORT count, ByteBuffer& out);
    bool xl_data_stream_array_data(USHORT count, const BYTE* data, ByteBuffer& out);
    bool xl_data_stream_array(USHORT count, const BYTE* data, ByteBuffer& out);

    // ---- Narrowest pairs and boxes ----
    // ubyte when every coordinate (as 16-bit unsigned) is below 256, else uint16.
    bool xl_data_u16or8_xy(USHORT x, USHORT y, ByteBuffer& out);
    bool xl_data_u16or8_box(USHORT x1, USHORT y1, USHORT x2, USHORT y2, ByteBuffer& out);
    // ubyte when every coordinate (as 16-bit unsigned) is below 256, else
    // sint16: a negative coordinate always takes the sint16 form.
    bool xl_data_s16or8_xy(SHORT x, SHORT y, ByteBuffer& out);
    bool xl_data_s16or8_box(SHORT x1, SHORT y1, SHORT x2, SHORT y2, ByteBuffer& out);

    // ---- Attribute ids, tags and raw values ----
    bool xl_attribute(USHORT id, ByteBuffer& out);
    bool xl_tag(USHORT tag, ByteBuffer& out);
    bool xlputubyte(USHORT value, ByteBuffer& out);
    bool xlputuint16(USHORT value, ByteBuffer& out);
    bool xlputsint16(SHORT value, ByteBuffer& out);
    bool xlputuint32(ULONG value, ByteBuffer& out);
    bool xlputsint32(LONG value, ByteBuffer& out);
    bool xlputreal32(FLOAT value, ByteBuffer& out);
    bool xlputbulkdata(ULONG length, const BYTE* data, ByteBuffer& out);
    bool xl_embeddeddata_data(ULONG length, const BYTE* data, ByteBuffer& out);
    bool xl_readimage_data(ULONG length, const BYTE* data, ByteBuffer& out);

    // ---- Embedded data: FB and one length byte below 256, else FA and four ----
    bool xl_embeddeddata_hdr(ULONG length, ByteBuffer& out);
    bool xl_embeddeddata(ULONG length, const BYTE* data, ByteBuffer& out);

    // The text's ANSI bytes, without tag, count or terminator; false (nothing
    // written) for more than 65534 bytes.
    bool xlputstring(const CXString& text, ByteBuffer& out);

    // ---- Sessions, data sources and comments ----
    bool xl_beginsession(USHORT unitsX, USHORT unitsY, BYTE measure, BYTE errorReport, ByteBuffer& out);
    bool xl_endsession(ByteBuffer& out);
    bool xl_opendatasource(BYTE sourceType, BYTE dataOrg, ByteBuffer& out);
    bool xl_closedatasource(ByteBuffer& out);
    // An empty text writes nothing.
    bool xl_comment(const CXString& text, ByteBuffer& out);

    // ---- Pages: a negative 16-bit argument or an empty name is left out ----
    bool xl_beginpage(SHORT orientation, SHORT mediaSource, SHORT mediaSize, const CXString& mediaType,
                      SHORT mediaDestination, BYTE duplexPageMode, bool duplex, SHORT duplexPageSide,
                      ByteBuffer& out);
    bool xl_beginpage(SHORT orientation, SHORT mediaSource, const CXString& mediaSizeName, const CXString& mediaType,
                      SHORT mediaDestination, BYTE duplexPageMode, bool duplex, SHORT duplexPageSide,
                      ByteBuffer& out);
    bool xl_beginpage(SHORT orientation, SHORT mediaSource, FLOAT width, FLOAT height, BYTE units,
                      const CXString& mediaType, SHORT mediaDestination, BYTE duplexPageMode, bool duplex,
                      SHORT duplexPageSide, ByteBuffer& out);
    // PageCopies only when copies is not 0.
    bool xl_endpage(USHORT copies, ByteBuffer& out);

    // ---- Graphics state (the cached ones write nothing when nothing changes) ----
    bool xl_pushgs(ByteBuffer& out);
    bool xl_popgs(ByteBuffer& out);
    bool xl_setfillmode(BYTE mode, ByteBuffer& out);
    bool xl_setmiterlimit(USHORT limit, ByteBuffer& out);
    bool xl_setlinecap(BYTE cap, ByteBuffer& out);
    bool xl_setlinejoin(BYTE join, ByteBuffer& out);
    // A solid line; written only when a dash is remembered.
    bool xl_setlinedash(ByteBuffer& out);
    // dash: 16-bit values; an empty one is the solid line.
    bool xl_setlinedash(const ByteBuffer& dash, USHORT offset, ByteBuffer& out);
    bool xl_setpenwidth(USHORT width, ByteBuffer& out);
    bool xl_setrop(BYTE rop, ByteBuffer& out);
    bool xl_setpainttxmode(BYTE mode, ByteBuffer& out);
    bool xl_setsourcetxmode(BYTE mode, ByteBuffer& out);
    bool xl_setclipmode(BYTE mode, ByteBuffer& out);
    bool xl_setclipreplace(BYTE region, ByteBuffer& out);
    bool xl_setclipintersect(BYTE region, ByteBuffer& out);
    bool xl_setcliprectangle(BYTE region, const POINTL& corner1, const POINTL& corner2, ByteBuffer& out);
    bool xl_setcliptopage(ByteBuffer& out);
    bool xl_setpathtoclip(ByteBuffer& out);

    // ---- Colour spaces, brushes and pens ----
    // A change of colour space makes the next brush and pen settings write.
    bool xl_setcolorspace_simple(BYTE colorSpace, ByteBuffer& out);
    // The palette is written padded with zeros to 2, 16 or 256 entries;
    // false (nothing written) above 768 bytes (RGB) or 256 bytes (others).
    bool xl_setcolorspace_palette(BYTE colorSpace, BYTE paletteDepth, const ByteBuffer& palette, ByteBuffer& out);
    bool xl_setbrushsource_null(ByteBuffer& out);
    bool xl_setbrushsource_gray(BYTE level, ByteBuffer& out);
    // Red in bits 0-7, green in 8-15, blue in 16-23.
    bool xl_setbrushsource_rgb(ULONG color, ByteBuffer& out);
    bool xl_setbrushsource_pattern(SHORT patternId, SHORT originX, SHORT originY, USHORT newWidth,
                                   USHORT newHeight, ByteBuffer& out);
    // Colour space, raster pattern and brush source in one, left out when
    // the same pattern is already the brush.
    bool xl_setpatternbrush(BYTE colorSpace, BYTE paletteDepth, const ByteBuffer& palette, BYTE colorMapping,
                            BYTE colorDepth, USHORT sourceWidth, USHORT sourceHeight, USHORT destinationWidth,
                            USHORT destinationHeight, SHORT patternId, BYTE persistence, BYTE compressMode,
                            BYTE padBytesMultiple, const ByteBuffer& data, SHORT originX, SHORT originY,
                            ByteBuffer& out);
    bool xl_setpensource_null(ByteBuffer& out);
    bool xl_setpensource_gray(BYTE level, ByteBuffer& out);
    bool xl_setpensource_rgb(ULONG color, ByteBuffer& out);
    bool xl_setpensource_pattern(SHORT patternId, SHORT originX, SHORT originY, USHORT newWidth, USHORT newHeight,
                                 ByteBuffer& out);
    bool xl_setpatternpen(BYTE colorSpace, BYTE paletteDepth, const ByteBuffer& palette, BYTE colorMapping,
                          BYTE colorDepth, USHORT sourceWidth, USHORT sourceHeight, USHORT destinationWidth,
                          USHORT destinationHeight, SHORT patternId, BYTE persistence, BYTE compressMode,
                          BYTE padBytesMultiple, const ByteBuffer& data, SHORT originX, SHORT originY,
                          ByteBuffer& out);

    // ---- Fonts and text ----
    // The text settings compare with what is remembered only after a Text
    // or TextPath; before one they always write.
    bool xl_BeginFontHeader(const CXString& fontName, ByteBuffer& out);
    bool xl_ReadFontHeader(USHORT length, const BYTE* data, ByteBuffer& out);
    bool xl_EndFontHeader(ByteBuffer& out);
    bool xl_BeginChar(const CXString& fontName, ByteBuffer& out);
    bool xl_ReadChar(USHORT charCode, ULONG size, const BYTE* data, ByteBuffer& out);
    bool xl_EndChar(ByteBuffer& out);
    bool xl_RemoveFont(const CXString& fontName, ByteBuffer& out);
    bool xl_SetFont(const CXString& fontName, FLOAT charSize, USHORT symbolSet, ByteBuffer& out);
    bool xl_SetCharAngle(SHORT angle, ByteBuffer& out);
    bool xl_SetCharScale(FLOAT x, FLOAT y, ByteBuffer& out);
    bool xl_SetCharShear(FLOAT x, FLOAT y, ByteBuffer& out);
    bool xl_SetCharBoldValue(FLOAT value, ByteBuffer& out);
    // Compared and remembered by its first byte; an empty array is refused.
    bool xl_SetCharSubMode(USHORT count, const BYTE* modes, ByteBuffer& out);
    bool xl_SetCharAttributes(BYTE writingMode, ByteBuffer& out);
    // count character codes; each spacing array (may be null) holds count values.
    bool xl_Text(USHORT count, const USHORT* codes, const SHORT* xSpacing, const SHORT* ySpacing, ByteBuffer& out);
    // The text's ANSI bytes; each spacing array holds one value a byte.
    bool xl_Text(const CXString& text, const SHORT* xSpacing, const SHORT* ySpacing, ByteBuffer& out);
    bool xl_TextPath(USHORT count, const USHORT* codes, const SHORT* xSpacing, const SHORT* ySpacing,
                     ByteBuffer& out);

    // ---- Paths ----
    // Points in point form: a ubyte pair when both coordinates, cut to 16
    // bits, lie in 0..255, else a sint16 pair (boxes alike).
    bool xl_newpath(ByteBuffer& out);
    bool xl_closesubpath(ByteBuffer& out);
    bool xl_paintpath(ByteBuffer& out);
    // Through the range conversion: any 32-bit point lands where it should.
    bool xl_setcursor(const POINTL& point, ByteBuffer& out);
    bool xl_setcursorrel(const POINTL& point, ByteBuffer& out);
    bool xl_linepath(const POINTS& point, ByteBuffer& out);
    // Byte points when they fit, else the points as sint16.
    bool xl_linepath(USHORT count, const POINTS* points, ByteBuffer& out);
    // count points already packed as the point type (0 ubyte, 1 sbyte,
    // 2 uint16, 3 sint16) says; another type is refused.
    bool xl_linepath(USHORT count, const BYTE* data, BYTE pointType, bool relative, ByteBuffer& out);
    // Any number of 32-bit points, in batches of the narrowest point type,
    // absolute or relative, each batch under the page transform that brings
    // it into range. current is the point the path stands on and ends on the
    // last point drawn.
    bool xl_linepath(ULONG count, const POINTL* points, POINTL& current, ByteBuffer& out);
    bool xl_bezierpath(const POINTL& control1, const POINTL& control2, const POINTL& end, ByteBuffer& out);
    bool xl_bezierpath(USHORT count, const POINTS* points, ByteBuffer& out);
    bool xl_bezierpath(USHORT count, const BYTE* data, BYTE pointType, bool relative, ByteBuffer& out);
    // As the batched xl_linepath, for curves of three points each: count
    // must be a multiple of three.
    bool xl_bezierpath(ULONG count, const POINTL* points, POINTL& current, ByteBuffer& out);
    // The arc, chord and ellipse forms write their coordinates cut to 16 bits.
    bool xl_arcpath(const POINTL& corner1, const POINTL& corner2, const POINTL& start, const POINTL& end,
                    BYTE direction, ByteBuffer& out);
    bool xl_chord(const POINTL& corner1, const POINTL& corner2, const POINTL& start, const POINTL& end,
                  ByteBuffer& out);
    bool xl_chordpath(const POINTL& corner1, const POINTL& corner2, const POINTL& start, const POINTL& end,
                      ByteBuffer& out);
    bool xl_ellipse(const POINTL& corner1, const POINTL& corner2, ByteBuffer& out);
    bool xl_ellipsepath(const POINTL& corner1, const POINTL& corner2, ByteBuffer& out);
    // These go through the range conversion.
    bool xl_pie(const POINTL& corner1, const POINTL& corner2, const POINTL& start, const POINTL& end,
                ByteBuffer& out);
    bool xl_rectangle(const POINTL& corner1, const POINTL& corner2, ByteBuffer& out);
    bool xl_rectanglepath(const POINTL& corner1, const POINTL& corner2, ByteBuffer& out);
    bool xl_roundrectangle(const POINTL& corner1, const POINTL& corner2, const POINTL& ellipse, ByteBuffer& out);
    bool xl_roundrectanglepath(const POINTL& corner1, const POINTL& corner2, const POINTL& ellipse,
                               ByteBuffer& out);

    // ---- Raster patterns and images ----
    bool xl_beginrastpattern(BYTE colorMapping, BYTE colorDepth, USHORT sourceWidth, USHORT sourceHeight,
                             USHORT destinationWidth, USHORT destinationHeight, SHORT patternId, BYTE persistence,
                             ByteBuffer& out);
    // The caller appends the length bytes.
    bool xl_readrastpattern_hdr(USHORT startLine, USHORT blockHeight, BYTE compressMode, BYTE padBytesMultiple,
                                ULONG length, ByteBuffer& out);
    bool xl_readrastpattern_data(const ByteBuffer& data, ByteBuffer& out);
    bool xl_readrastpattern(USHORT startLine, USHORT blockHeight, BYTE compressMode, BYTE padBytesMultiple,
                            const ByteBuffer& data, ByteBuffer& out);
    bool xl_endrastpattern(ByteBuffer& out);
    bool xl_beginimage(BYTE colorMapping, BYTE colorDepth, USHORT sourceWidth, USHORT sourceHeight,
                       USHORT destinationWidth, USHORT destinationHeight, ByteBuffer& out);
    // The caller appends the length bytes.
    bool xl_readimage_hdr(USHORT startLine, USHORT blockHeight, BYTE compressMode, BYTE padBytesMultiple,
                          ULONG length, ByteBuffer& out);
    bool xl_readimage(USHORT startLine, USHORT blockHeight, BYTE compressMode, BYTE padBytesMultiple, ULONG length,
                      const BYTE* data, ByteBuffer& out);
    bool xl_endimage(ByteBuffer& out);

    // ---- Scan lines ----
    bool xl_beginscan(ByteBuffer& out);
    bool xl_scanlinerel(USHORT lines, ByteBuffer& out);
    // One embedded block: the start, then count pairs (gap, run length).
    bool xl_scanlinerel_data(const POINTL& start, USHORT count, const POINTS* pairs, ByteBuffer& out);
    // runs: count absolute (first x, last x) pairs, turned into relative ones.
    bool xl_scanline_data(const POINTL& start, USHORT count, const POINTS* runs, ByteBuffer& out);
    bool xl_endscan(ByteBuffer& out);

    // ---- Streams: an empty name is refused ----
    bool xl_beginstream(const CXString& name, ByteBuffer& out);
    // The caller appends the embedded data.
    bool xl_readstream(ULONG length, ByteBuffer& out);
    bool xl_endstream(ByteBuffer& out);
    bool xl_execstream(const CXString& name, ByteBuffer& out);
    bool xl_removestream(const CXString& name, ByteBuffer& out);

    // ---- Colour treatment and halftoning: attribute is the caller's object-type id ----
    bool xl_setcolortreatment(USHORT value, ByteBuffer& out);
    bool xl_setcolortrapping(USHORT value, ByteBuffer& out);
    bool xl_setneutralaxis(USHORT value, USHORT attribute, ByteBuffer& out);
    bool xl_setneutralaxis_text_vector_raster(USHORT text, USHORT vector, USHORT raster, ByteBuffer& out);
    bool xl_setadaptivehalftoning(USHORT value, USHORT attribute, ByteBuffer& out);
    bool xl_setadaptivehalftoning_text_vector_raster(USHORT text, USHORT vector, USHORT raster, ByteBuffer& out);
    bool xl_sethalftonemethod(USHORT value, USHORT attribute, ByteBuffer& out);
    bool xl_sethalftonemethod(USHORT x, USHORT y, USHORT attribute, ByteBuffer& out);
    bool xl_sethalftonemethod_text_vector_raster(USHORT text, USHORT vector, USHORT raster, ByteBuffer& out);

    // ---- Coordinate conversion ----
    // Fills the record that brings the points (changed in place) within the
    // sint16 range: the identity when they already are, else the centre of
    // their bounding box as origin and, for extents too wide, the smallest
    // power of two that brings them within range as divisor.
    // False only for a null record (or null points with a count).
    bool xl_check_range(ULONG count, POINTL* points, CONVERSION_CTM* record);
    // ((p - origin) / scale), truncated toward zero; (0, 0) for a null record.
    POINTL xl_convert_point(const CONVERSION_CTM* record, const POINTL& point);
    // ((p - reference) / scale), without the origin; (0, 0) for a null record.
    POINTL xl_convert_point(const CONVERSION_CTM* record, const POINTL& point, const POINTL& reference);
    // Bits of the types that hold the value: 1 ubyte, 2 sbyte, 4 uint16, 8 sint16.
    static int xl_make_typemask(LONG value);
    // The point type of a mask (sbyte, ubyte, sint16, uint16, narrowest
    // first) and its bytes per point; 0 (type untouched) when none fits.
    static int xl_get_type(int mask, BYTE* type);
    // Packs the longest run (at most 65535 points) that one point type
    // holds. countOut gets the points taken, 0 when the first fits no type
    // (type 255), -1 when no type could be chosen; current moves to the last
    // point packed (curves: the end of the last whole curve). With relative
    // given, relative points are chosen when they are not wider.
    ByteBuffer xl_convert_points_range(ULONG count, const POINTL* points, const CONVERSION_CTM* record, BYTE* type,
                                       LONG* countOut, POINTL& current, bool* relative, bool bezier);
    // Byte points (all sbyte or all ubyte, 2 bytes each); false when a
    // coordinate fits neither or the two kinds are mixed.
    bool xl_point_to_bpoint(USHORT count, const POINTS* points, BYTE& type, ByteBuffer& output);
    // Writes the page transform of the record, and undoes it again (in the
    // reverse order); nothing for the identity.
    bool xl_set_convctm(const CONVERSION_CTM* record, ByteBuffer& out);
    bool xl_restore_convctm(const CONVERSION_CTM* record, ByteBuffer& out);

    // ---- Page transform ----
    bool xl_setpagedefaultctm(ByteBuffer& out);
    bool xl_setpageorigin(SHORT x, SHORT y, ByteBuffer& out);
    // As many 16-bit steps as the distance needs.
    bool xl_setpageorigin(LONG x, LONG y, ByteBuffer& out);
    // Angles beyond one turn are brought into -360..360 first.
    bool xl_setpagerotation(SHORT angle, ByteBuffer& out);
    bool xl_setpagescale(FLOAT x, FLOAT y, ByteBuffer& out);
    // The default page transform, the paper direction's rotation, then the
    // transform's origin, scale and rotation.
    bool xl_setcoordinate(E_PAPER_DIRECTION direction, const XFORM* transform, ByteBuffer& out);

    // The Pythagorean sum without a square root (three Moler-Morrison steps).
    static FLOAT fHypot(FLOAT a, FLOAT b);
    // 4 when the width is a multiple of 4, else the largest of 3, 2, 1 that divides it.
    static BYTE DeterminePadMultipleBytes(USHORT width);
    // Rows compressed for ReadImage or ReadRastPattern: with color and
    // deltaRow both set, PCL XL delta-row data of rows of 3 x width bytes
    // (each row its 16-bit byte count and method-3 data against the row
    // before); otherwise run-length data of rows of width bytes, each padded
    // with zeros to a multiple of 4. False (output as it was) for a negative
    // size, null data or a row that does not fit its bound.
    bool Compress(bool color, bool deltaRow, LONG width, LONG rows, const BYTE* data, ByteBuffer& out);

private:
    // The brush's or the pen's remembered source, and how its commands are
    // written: the two differ only in the members, the null attribute and
    // the operator.
    struct SourceState {
        ULONG& kind;  // 0 null, 1 gray, 2 RGB, 3 raster pattern, 4 unknown
        BYTE& patternColorSpace;
        BYTE& patternPaletteDepth;
        ByteBuffer& patternPalette;
        ULONG& color;
        BYTE& gray;
        ByteBuffer& patternData;
        BYTE nullAttribute;
        BYTE operatorTag;
    };
    SourceState Brush();
    SourceState Pen();

    bool SetSourceNull(SourceState source, ByteBuffer& out);
    bool SetSourceGray(SourceState source, BYTE level, ByteBuffer& out);
    bool SetSourceRgb(SourceState source, ULONG color, ByteBuffer& out);
    bool SetSourcePattern(SourceState source, SHORT patternId, SHORT originX, SHORT originY,
                          USHORT newWidth, USHORT newHeight, ByteBuffer& out);
    bool SetPatternSource(SourceState source, BYTE colorSpace, BYTE paletteDepth,
                          const ByteBuffer& palette, BYTE colorMapping, BYTE colorDepth, USHORT sourceWidth,
                          USHORT sourceHeight, USHORT destinationWidth, USHORT destinationHeight, SHORT patternId,
                          BYTE persistence, BYTE compressMode, BYTE padBytesMultiple, const ByteBuffer& data,
                          SHORT originX, SHORT originY, ByteBuffer& out);
    // A colour-space change makes the brush and pen unknown.
    void ChangeColorSpace(BYTE colorSpace);
    // Both scales exactly 1: the record moves points but does not divide them.
    static bool HasUnitScale(const CONVERSION_CTM& record);
    // After a command that changes the page transform.
    void PageTransformChanged();
    // A counted ubyte array of the text's ANSI bytes (stream names: the
    // uint16 count form), then the attribute.
    bool WriteNameArray(const CXString& text, bool streamName, USHORT attribute, ByteBuffer& out);
    // A stream operator after its name; an empty name is refused.
    bool WriteStreamCommand(const CXString& name, BYTE operatorTag, ByteBuffer& out);
    // BeginPage with the media-size attributes already encoded.
    bool WriteBeginPage(SHORT orientation, SHORT mediaSource, const ByteBuffer& mediaSize, const CXString& mediaType,
                        SHORT mediaDestination, BYTE duplexPageMode, bool duplex, SHORT duplexPageSide,
                        ByteBuffer& out);
    // The cached single-value settings: ubyte value, attribute, operator.
    bool SetCachedUbyte(BYTE& remembered, BYTE value, USHORT attribute, BYTE operatorTag, ByteBuffer& out);
    // An xl_Text or xl_TextPath: count codes, 16-bit (wideCodes) or bytes,
    // the spacings, the operator.
    bool WriteText(USHORT count, const USHORT* wideCodes, const BYTE* byteCodes, const SHORT* xSpacing,
                   const SHORT* ySpacing, BYTE operatorTag, ByteBuffer& out);
    bool WriteCharAngle(SHORT angle, ByteBuffer& out);
    // A path command whose points go through the range conversion.
    bool WriteConvertedShape(POINTL* points, ULONG count, const POINTL* ellipse, BYTE operatorTag,
                             ByteBuffer& out);
    // The packed point forms of xl_linepath and xl_bezierpath.
    bool WritePackedPath(USHORT count, const BYTE* data, BYTE pointType, BYTE operatorTag, ByteBuffer& out);
    // The POINTS-array forms: byte points when they fit, else sint16 points.
    bool WritePointsPath(USHORT count, const POINTS* points, BYTE operatorTag, ByteBuffer& out);
    // BoundingBox, and StartPoint and EndPoint when given, cut to 16 bits.
    bool WriteArcAttributes(const POINTL& corner1, const POINTL& corner2, const POINTL* start, const POINTL* end,
                            ByteBuffer& out);
    // The colour and size attributes that BeginImage and BeginRastPattern share.
    bool WriteImageSize(BYTE colorMapping, BYTE colorDepth, USHORT sourceWidth, USHORT sourceHeight,
                        USHORT destinationWidth, USHORT destinationHeight, ByteBuffer& out);
    // One packed run of a batched path under its record: set, path, undo.
    bool WriteConvertedRun(const CONVERSION_CTM& record, USHORT count, const ByteBuffer& packed, BYTE type,
                           bool relative, bool bezier, ByteBuffer& out);
    // One SetPageOrigin step after another until the distance is covered.
    bool WritePageOriginSteps(std::int64_t x, std::int64_t y, ByteBuffer& out);

    BYTE m_fillMode;
    ULONG m_miterLimit;
    BYTE m_lineCap;
    BYTE m_lineJoin;
    BYTE m_paintTxMode;
    BYTE m_sourceTxMode;
    USHORT m_rop;
    BYTE m_fontDirty;
    SHORT m_charAngle;
    FLOAT m_charScaleX;
    FLOAT m_charScaleY;
    FLOAT m_charShearX;
    FLOAT m_charShearY;
    FLOAT m_charBold;
    BYTE m_charSubMode;
    BYTE m_writingMode;
    CXString m_fontName;
    FLOAT m_charSize;
    USHORT m_symbolSet;
    BYTE m_colorSpace;
    BYTE m_paletteDepth = 0;
    ByteBuffer m_palette;
    ULONG m_clipState;
    BYTE m_clipMode;
    BYTE m_clipRegion;
    POINTL m_clipRect[2] = {{0, 0}, {0, 0}};
    ULONG m_brushKind;
    BYTE m_brushPatternColorSpace;
    BYTE m_brushPatternPaletteDepth = 0;
    ByteBuffer m_brushPatternPalette;
    ULONG m_brushColor;
    BYTE m_brushGray;
    ByteBuffer m_brushPatternData;
    ByteBuffer m_dash;
    USHORT m_dashOffset = 0;
    // False after xl_initcgs: m_dash then says nothing of the device's dash.
    bool m_dashKnown = true;
    ULONG m_penKind;
    BYTE m_penPatternColorSpace;
    BYTE m_penPatternPaletteDepth = 0;
    ByteBuffer m_penPatternPalette;
    ULONG m_penColor;
    BYTE m_penGray;
    ByteBuffer m_penPatternData;
    ULONG m_penWidth;
};
