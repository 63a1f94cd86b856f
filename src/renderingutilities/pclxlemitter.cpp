// PCLXLEmitter: the remembered device state and the writers of data values,
// arrays, attribute ids, tags, embedded data and strings.
#include "pclxlemitter.h"

#include <bit>
#include <cstring>
#include <string>

#include "pclxlbytes.h"
#include "pclxlcodes.h"
#include "toolbelt/ansitext.h"

using namespace PclXlCodes;
using PclXlBytes::PutByte;
using PclXlBytes::PutReal32;
using PclXlBytes::PutUint16;
using PclXlBytes::PutUint32;

namespace {

// count elements as they lie in memory, each low byte first; false for
// null data with a count.
template <typename Element>
bool PclXlPutElements(ByteBuffer& out, USHORT count, const Element* data)
{
    // Tested before the pointer, so an empty array may come with null data.
    if (count == 0) {
        return true;
    }
    if (data == nullptr) {
        return false;
    }
    // On a little-endian machine the elements already lie in the wanted byte order, and single
    // bytes have no order, so the whole array goes out in one call.
    if constexpr (std::endian::native == std::endian::little || sizeof(Element) == 1) {
        out.Append(data, sizeof(Element) * count);
    } else {
        for (USHORT i = 0; i < count; ++i) {
            std::uint32_t bits = 0;
            std::memcpy(&bits, &data[i], sizeof(Element));
            sizeof(Element) == 2 ? PutUint16(out, bits) : PutUint32(out, bits);
        }
    }
    return true;
}

// An array header: the array tag, then the count as a ubyte value below 256,
// else as a uint16 value.
void PclXlPutArrayHeader(ByteBuffer& out, BYTE arrayTag, USHORT count)
{
    PutByte(out, arrayTag);
    // A count of 255 is written as kUbyte and FF, a count of 256 as kUint16 and 00 01. The count
    // is in elements, not bytes.
    if (count < 256) {
        PutByte(out, kUbyte);
        PutByte(out, count);
    } else {
        PutByte(out, kUint16);
        PutUint16(out, count);
    }
}

}  // namespace

PCLXLEmitter::PCLXLEmitter()
{
    // Has to come before m_dashKnown is set, since the reset puts that flag to false.
    xl_initcgs();
    // A new emitter takes the device's dash for the solid line, its default.
    m_dashKnown = true;
}

// Resets what the emitter remembers and writes nothing to any output. Unlike a newly built
// emitter, one that is reset later no longer takes the dash as known.
bool PCLXLEmitter::xl_initcgs()
{
    m_fillMode = 255;
    m_miterLimit = 0xFFFFFFFF;
    m_lineCap = 255;
    m_lineJoin = 255;
    m_paintTxMode = 255;
    m_sourceTxMode = 255;
    m_rop = 0xFFFF;
    // The font state is part of the full reset, but can also be reset alone, which leaves colour,
    // clip, brush and pen as they were.
    xl_initfontcgs();
    m_colorSpace = 255;
    m_palette.Clear();
    m_clipState = 4;
    m_clipMode = 255;
    m_clipRegion = 255;
    m_dashKnown = false;
    m_brushKind = 4;
    m_brushPatternColorSpace = 255;
    m_brushColor = 0;
    m_brushGray = 0;
    m_penKind = 4;
    m_penPatternColorSpace = 255;
    m_penColor = 0;
    m_penGray = 0;
    m_penWidth = 0xFFFFFFFF;
    return true;
}

bool PCLXLEmitter::xl_initfontcgs()
{
    // Raised together with the return to neutral values: scale 1, no angle, shear or bold, no font
    // name and size 0.
    m_fontDirty = 1;
    m_charAngle = 0;
    m_charScaleX = 1.0F;
    m_charScaleY = 1.0F;
    m_charShearX = 0.0F;
    m_charShearY = 0.0F;
    m_charBold = 0.0F;
    m_charSubMode = 0;
    m_writingMode = 0;
    m_fontName.Empty();
    m_charSize = 0.0F;
    m_symbolSet = 0;
    return true;
}

// ---- Single values, pairs and boxes ----

bool PCLXLEmitter::xl_data_ubyte(USHORT value, ByteBuffer& out)
{
    // The parameter is wider than what is written: only the low byte goes out, so 0x0134 would
    // become 34. Callers keep the value below 256 or use a wider writer.
    PutByte(out, kUbyte);
    PutByte(out, value);
    return true;
}

bool PCLXLEmitter::xl_data_ubyte_xy(USHORT x, USHORT y, ByteBuffer& out)
{
    // One tag covers both coordinates, which follow with no tag of their own; that is why they
    // must share a type.
    PutByte(out, kUbyteXy);
    PutByte(out, x);
    PutByte(out, y);
    return true;
}

bool PCLXLEmitter::xl_data_ubyte_box(USHORT x1, USHORT y1, USHORT x2, USHORT y2, ByteBuffer& out)
{
    PutByte(out, kUbyteBox);
    // The corner order x1, y1, x2, y2 is the same in all the box writers.
    for (const USHORT value : {x1, y1, x2, y2}) {
        PutByte(out, value);
    }
    return true;
}

bool PCLXLEmitter::xl_data_uint16(USHORT value, ByteBuffer& out)
{
    // The value 0x0102 goes out as the tag, then 02 01.
    PutByte(out, kUint16);
    PutUint16(out, value);
    return true;
}

bool PCLXLEmitter::xl_data_uint16_xy(USHORT x, USHORT y, ByteBuffer& out)
{
    PutByte(out, kUint16Xy);
    PutUint16(out, x);
    PutUint16(out, y);
    return true;
}

bool PCLXLEmitter::xl_data_uint16_box(USHORT x1, USHORT y1, USHORT x2, USHORT y2, ByteBuffer& out)
{
    PutByte(out, kUint16Box);
    for (const USHORT value : {x1, y1, x2, y2}) {
        PutUint16(out, value);
    }
    return true;
}

bool PCLXLEmitter::xl_data_uint32(ULONG value, ByteBuffer& out)
{
    // Four bytes follow the tag, low byte first: 0x00010203 becomes 03 02 01 00.
    PutByte(out, kUint32);
    PutUint32(out, value);
    return true;
}

bool PCLXLEmitter::xl_data_uint32_xy(ULONG x, ULONG y, ByteBuffer& out)
{
    PutByte(out, kUint32Xy);
    PutUint32(out, x);
    PutUint32(out, y);
    return true;
}

bool PCLXLEmitter::xl_data_uint32_box(ULONG x1, ULONG y1, ULONG x2, ULONG y2, ByteBuffer& out)
{
    PutByte(out, kUint32Box);
    for (const ULONG value : {x1, y1, x2, y2}) {
        PutUint32(out, value);
    }
    return true;
}

bool PCLXLEmitter::xl_data_sint16(SHORT value, ByteBuffer& out)
{
    PutByte(out, kSint16);
    // The cast keeps the two's complement bits, so -2 is written as FE FF; the signed tag is what
    // tells it from 65534.
    PutUint16(out, static_cast<USHORT>(value));
    return true;
}

bool PCLXLEmitter::xl_data_sint16_xy(SHORT x, SHORT y, ByteBuffer& out)
{
    PutByte(out, kSint16Xy);
    PutUint16(out, static_cast<USHORT>(x));
    PutUint16(out, static_cast<USHORT>(y));
    return true;
}

bool PCLXLEmitter::xl_data_sint16_box(SHORT x1, SHORT y1, SHORT x2, SHORT y2, ByteBuffer& out)
{
    PutByte(out, kSint16Box);
    for (const SHORT value : {x1, y1, x2, y2}) {
        PutUint16(out, static_cast<USHORT>(value));
    }
    return true;
}

bool PCLXLEmitter::xl_data_sint32(LONG value, ByteBuffer& out)
{
    PutByte(out, kSint32);
    // Same bits, different tag: -1 goes out as FF FF FF FF.
    PutUint32(out, static_cast<ULONG>(value));
    return true;
}

bool PCLXLEmitter::xl_data_sint32_xy(LONG x, LONG y, ByteBuffer& out)
{
    PutByte(out, kSint32Xy);
    PutUint32(out, static_cast<ULONG>(x));
    PutUint32(out, static_cast<ULONG>(y));
    return true;
}

bool PCLXLEmitter::xl_data_sint32_box(LONG x1, LONG y1, LONG x2, LONG y2, ByteBuffer& out)
{
    PutByte(out, kSint32Box);
    for (const LONG value : {x1, y1, x2, y2}) {
        PutUint32(out, static_cast<ULONG>(value));
    }
    return true;
}

bool PCLXLEmitter::xl_data_real32(FLOAT value, ByteBuffer& out)
{
    PutByte(out, kReal32);
    // The float's bit pattern is written, not a converted number: 1.0 is 0x3F800000 and goes out
    // as 00 00 80 3F.
    PutReal32(out, value);
    return true;
}

bool PCLXLEmitter::xl_data_real32_xy(FLOAT x, FLOAT y, ByteBuffer& out)
{
    PutByte(out, kReal32Xy);
    PutReal32(out, x);
    PutReal32(out, y);
    return true;
}

bool PCLXLEmitter::xl_data_real32_box(FLOAT x1, FLOAT y1, FLOAT x2, FLOAT y2, ByteBuffer& out)
{
    PutByte(out, kReal32Box);
    for (const FLOAT value : {x1, y1, x2, y2}) {
        PutReal32(out, value);
    }
    return true;
}

// ---- Arrays ----

bool PCLXLEmitter::xl_data_ubyte_array_hdr(USHORT count, ByteBuffer& out)
{
    // Whoever calls this directly must follow it with exactly count elements, since the count is
    // already in the output.
    PclXlPutArrayHeader(out, kUbyteArray, count);
    return true;
}

bool PCLXLEmitter::xl_data_ubyte_array_data(USHORT count, const BYTE* data, ByteBuffer& out)
{
    // Writes bare elements with no tag or count, so it belongs after the matching header.
    return PclXlPutElements(out, count, data);
}

bool PCLXLEmitter::xl_data_ubyte_array(USHORT count, const BYTE* data, ByteBuffer& out)
{
    // Checked before the header is written, so a refused call leaves the output unchanged instead
    // of ending in a header without its data. The other array writers do the same.
    if (count != 0 && data == nullptr) {
        return false;
    }
    return xl_data_ubyte_array_hdr(count, out) && xl_data_ubyte_array_data(count, data, out);
}

bool PCLXLEmitter::xl_data_uint16_array_hdr(USHORT count, ByteBuffer& out)
{
    PclXlPutArrayHeader(out, kUint16Array, count);
    return true;
}

bool PCLXLEmitter::xl_data_uint16_array_data(USHORT count, const USHORT* data, ByteBuffer& out)
{
    return PclXlPutElements(out, count, data);
}

bool PCLXLEmitter::xl_data_uint16_array(USHORT count, const USHORT* data, ByteBuffer& out)
{
    if (count != 0 && data == nullptr) {
        return false;
    }
    // For 300 elements the count is written as 2C 01 and 600 bytes of data follow.
    return xl_data_uint16_array_hdr(count, out) && xl_data_uint16_array_data(count, data, out);
}

bool PCLXLEmitter::xl_data_uint32_array_hdr(USHORT count, ByteBuffer& out)
{
    PclXlPutArrayHeader(out, kUint32Array, count);
    return true;
}

bool PCLXLEmitter::xl_data_uint32_array_data(USHORT count, const ULONG* data, ByteBuffer& out)
{
    return PclXlPutElements(out, count, data);
}

bool PCLXLEmitter::xl_data_uint32_array(USHORT count, const ULONG* data, ByteBuffer& out)
{
    if (count != 0 && data == nullptr) {
        return false;
    }
    return xl_data_uint32_array_hdr(count, out) && xl_data_uint32_array_data(count, data, out);
}

bool PCLXLEmitter::xl_data_sint16_array_hdr(USHORT count, ByteBuffer& out)
{
    // The tag is the only difference from the unsigned header; negative elements go out as their
    // two's complement bits.
    PclXlPutArrayHeader(out, kSint16Array, count);
    return true;
}

bool PCLXLEmitter::xl_data_sint16_array_data(USHORT count, const SHORT* data, ByteBuffer& out)
{
    return PclXlPutElements(out, count, data);
}

bool PCLXLEmitter::xl_data_sint16_array(USHORT count, const SHORT* data, ByteBuffer& out)
{
    if (count != 0 && data == nullptr) {
        return false;
    }
    return xl_data_sint16_array_hdr(count, out) && xl_data_sint16_array_data(count, data, out);
}

bool PCLXLEmitter::xl_data_sint32_array_hdr(USHORT count, ByteBuffer& out)
{
    PclXlPutArrayHeader(out, kSint32Array, count);
    return true;
}

bool PCLXLEmitter::xl_data_sint32_array_data(USHORT count, const LONG* data, ByteBuffer& out)
{
    return PclXlPutElements(out, count, data);
}

bool PCLXLEmitter::xl_data_sint32_array(USHORT count, const LONG* data, ByteBuffer& out)
{
    if (count != 0 && data == nullptr) {
        return false;
    }
    return xl_data_sint32_array_hdr(count, out) && xl_data_sint32_array_data(count, data, out);
}

bool PCLXLEmitter::xl_data_real32_array_hdr(USHORT count, ByteBuffer& out)
{
    PclXlPutArrayHeader(out, kReal32Array, count);
    return true;
}

bool PCLXLEmitter::xl_data_real32_array_data(USHORT count, const FLOAT* data, ByteBuffer& out)
{
    // The floats are copied bit for bit, so the values undergo no rounding.
    return PclXlPutElements(out, count, data);
}

bool PCLXLEmitter::xl_data_real32_array(USHORT count, const FLOAT* data, ByteBuffer& out)
{
    if (count != 0 && data == nullptr) {
        return false;
    }
    return xl_data_real32_array_hdr(count, out) && xl_data_real32_array_data(count, data, out);
}

// Unlike the ubyte array header, this one writes the count as a uint16 even when it would fit a
// byte: 5 gives kUint16 and 05 00, not kUbyte and 05.
bool PCLXLEmitter::xl_data_stream_array_hdr(USHORT count, ByteBuffer& out)
{
    PutByte(out, kUbyteArray);
    PutByte(out, kUint16);
    PutUint16(out, count);
    return true;
}

bool PCLXLEmitter::xl_data_stream_array_data(USHORT count, const BYTE* data, ByteBuffer& out)
{
    return PclXlPutElements(out, count, data);
}

bool PCLXLEmitter::xl_data_stream_array(USHORT count, const BYTE* data, ByteBuffer& out)
{
    if (count != 0 && data == nullptr) {
        return false;
    }
    return xl_data_stream_array_hdr(count, out) && xl_data_stream_array_data(count, data, out);
}

// ---- Narrowest pairs and boxes ----

bool PCLXLEmitter::xl_data_u16or8_xy(USHORT x, USHORT y, ByteBuffer& out)
{
    // Both coordinates have to fit, because they share one tag: (255, 255) takes two data bytes,
    // (255, 256) takes four.
    return x < 256 && y < 256 ? xl_data_ubyte_xy(x, y, out) : xl_data_uint16_xy(x, y, out);
}

bool PCLXLEmitter::xl_data_u16or8_box(USHORT x1, USHORT y1, USHORT x2, USHORT y2, ByteBuffer& out)
{
    // A single corner value of 256 or more puts the whole box in uint16, eight data bytes instead
    // of four.
    return x1 < 256 && y1 < 256 && x2 < 256 && y2 < 256 ? xl_data_ubyte_box(x1, y1, x2, y2, out)
                                                        : xl_data_uint16_box(x1, y1, x2, y2, out);
}

bool PCLXLEmitter::xl_data_s16or8_xy(SHORT x, SHORT y, ByteBuffer& out)
{
    // As unsigned, a negative value becomes 32768 or more (-1 is 65535), so the one test below 256
    // rules out negative and large values together.
    const auto ux = static_cast<USHORT>(x);
    const auto uy = static_cast<USHORT>(y);
    return ux < 256 && uy < 256 ? xl_data_ubyte_xy(ux, uy, out) : xl_data_sint16_xy(x, y, out);
}

bool PCLXLEmitter::xl_data_s16or8_box(SHORT x1, SHORT y1, SHORT x2, SHORT y2, ByteBuffer& out)
{
    // The same unsigned test for all four values. A box from 0, 0 to 200, 100 goes out in bytes;
    // with -1 in any place it goes out as sint16.
    const bool bytes = static_cast<USHORT>(x1) < 256 && static_cast<USHORT>(y1) < 256 &&
                       static_cast<USHORT>(x2) < 256 && static_cast<USHORT>(y2) < 256;
    return bytes ? xl_data_ubyte_box(static_cast<USHORT>(x1), static_cast<USHORT>(y1), static_cast<USHORT>(x2),
                                     static_cast<USHORT>(y2), out)
                 : xl_data_sint16_box(x1, y1, x2, y2, out);
}

// ---- Attribute ids, tags and raw values ----

bool PCLXLEmitter::xl_attribute(USHORT id, ByteBuffer& out)
{
    // The id has its own pair of tags, apart from those of data values, and takes the short form
    // when it fits a byte.
    if (id < 256) {
        PutByte(out, kAttributeByte);
        PutByte(out, id);
    } else {
        PutByte(out, kAttributeUint16);
        PutUint16(out, id);
    }
    return true;
}

bool PCLXLEmitter::xl_tag(USHORT tag, ByteBuffer& out)
{
    // Only the low byte is written, so the tag must be below 256.
    PutByte(out, tag);
    return true;
}

// Writes the value with no type tag before it, unlike xl_data_ubyte; the same holds for the other
// xlput writers. It suits places where the reader already knows the type.
bool PCLXLEmitter::xlputubyte(USHORT value, ByteBuffer& out)
{
    PutByte(out, value);
    return true;
}

bool PCLXLEmitter::xlputuint16(USHORT value, ByteBuffer& out)
{
    PutUint16(out, value);
    return true;
}

bool PCLXLEmitter::xlputsint16(SHORT value, ByteBuffer& out)
{
    // Gives the same two bytes as the unsigned writer would for the same bits.
    PutUint16(out, static_cast<USHORT>(value));
    return true;
}

bool PCLXLEmitter::xlputuint32(ULONG value, ByteBuffer& out)
{
    PutUint32(out, value);
    return true;
}

bool PCLXLEmitter::xlputsint32(LONG value, ByteBuffer& out)
{
    PutUint32(out, static_cast<ULONG>(value));
    return true;
}

bool PCLXLEmitter::xlputreal32(FLOAT value, ByteBuffer& out)
{
    PutReal32(out, value);
    return true;
}

bool PCLXLEmitter::xlputbulkdata(ULONG length, const BYTE* data, ByteBuffer& out)
{
    // An empty block succeeds even with a null pointer; null fails only when bytes were promised.
    // The length is a ULONG, so this is not held to the 65535 elements of the array writers.
    if (length == 0) {
        return true;
    }
    if (data == nullptr) {
        return false;
    }
    out.Append(data, length);
    return true;
}

bool PCLXLEmitter::xl_embeddeddata_data(ULONG length, const BYTE* data, ByteBuffer& out)
{
    // The length must be the one given to xl_embeddeddata_hdr, which has to be written first.
    return xlputbulkdata(length, data, out);
}

bool PCLXLEmitter::xl_readimage_data(ULONG length, const BYTE* data, ByteBuffer& out)
{
    // Adds the bytes with no length in front, so a caller that needs one writes it beforehand.
    return xlputbulkdata(length, data, out);
}

// ---- Embedded data ----

bool PCLXLEmitter::xl_embeddeddata_hdr(ULONG length, ByteBuffer& out)
{
    // A length of 255 is written as kDataLengthByte and FF, 256 as kDataLength and 00 01 00 00.
    // There is no uint16 form between the two.
    if (length < 256) {
        PutByte(out, kDataLengthByte);
        PutByte(out, length);
    } else {
        PutByte(out, kDataLength);
        PutUint32(out, length);
    }
    return true;
}

bool PCLXLEmitter::xl_embeddeddata(ULONG length, const BYTE* data, ByteBuffer& out)
{
    // Refused before the header, so the output never gets a length whose bytes do not follow.
    if (length != 0 && data == nullptr) {
        return false;
    }
    return xl_embeddeddata_hdr(length, out) && xl_embeddeddata_data(length, data, out);
}

// ---- Strings ----

bool PCLXLEmitter::xlputstring(const CXString& text, ByteBuffer& out)
{
    const std::string bytes = TavikUtilities::ConvertToAnsi(text);
    // The limit applies to the converted bytes, which need not be as many as the characters of the
    // text. Text that is too long is refused whole, not cut.
    if (bytes.size() > kMaxStringBytes) {
        return false;
    }
    out.Append(bytes.data(), bytes.size());
    return true;
}

bool PCLXLEmitter::WriteNameArray(const CXString& text, bool streamName, USHORT attribute, ByteBuffer& out)
{
    // Header and bytes come from one conversion, so they always agree.
    const std::string bytes = TavikUtilities::ConvertToAnsi(text);
    // Tested before the narrowing to USHORT and before anything is written, so a refused name
    // leaves the output as it was.
    if (bytes.size() > kMaxStringBytes) {
        return false;
    }
    const auto count = static_cast<USHORT>(bytes.size());
    // The two forms hold the same bytes and differ in the count: the stream form keeps it a
    // uint16, the other shortens it to a byte below 256.
    if (streamName) {
        xl_data_stream_array_hdr(count, out);
    } else {
        xl_data_ubyte_array_hdr(count, out);
    }
    out.Append(bytes.data(), bytes.size());
    // The attribute id comes after the value it labels. An empty text still gives a header with
    // count 0 and the id.
    return xl_attribute(attribute, out);
}
