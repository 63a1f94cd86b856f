// PCLXLEmitter: raster patterns, images, user streams, colour treatment and
// halftoning.
#include <cstdint>

#include "pclxlcodes.h"
#include "pclxlemitter.h"

using namespace PclXlCodes;

// ---- Raster patterns and images ----

bool PCLXLEmitter::WriteImageSize(BYTE colorMapping, BYTE colorDepth, USHORT sourceWidth, USHORT sourceHeight,
                                  USHORT destinationWidth, USHORT destinationHeight, ByteBuffer& out)
{
    xl_data_ubyte(colorMapping, out);
    xl_attribute(kColorMapping, out);
    xl_data_ubyte(colorDepth, out);
    xl_attribute(kColorDepth, out);
    xl_data_uint16(sourceWidth, out);
    xl_attribute(kSourceWidth, out);
    xl_data_uint16(sourceHeight, out);
    xl_attribute(kSourceHeight, out);
    xl_data_uint16_xy(destinationWidth, destinationHeight, out);
    return xl_attribute(kDestinationSize, out);
}

bool PCLXLEmitter::xl_beginrastpattern(BYTE colorMapping, BYTE colorDepth, USHORT sourceWidth, USHORT sourceHeight,
                                       USHORT destinationWidth, USHORT destinationHeight, SHORT patternId,
                                       BYTE persistence, ByteBuffer& out)
{
    WriteImageSize(colorMapping, colorDepth, sourceWidth, sourceHeight, destinationWidth, destinationHeight, out);
    xl_data_sint16(patternId, out);
    xl_attribute(kPatternDefineID, out);
    xl_data_ubyte(persistence, out);
    xl_attribute(kPatternPersistence, out);
    return xl_tag(kBeginRastPattern, out);
}

namespace {

// The block attributes shared by ReadRastPattern and ReadImage, the
// operator and the embedded-data header. A pad multiple of 0 or 4 is the
// device's default and is left out.
bool PclXlReadBlockHeader(PCLXLEmitter& emitter, USHORT startLine, USHORT blockHeight, BYTE compressMode,
                          BYTE padBytesMultiple, ULONG length, BYTE operatorTag, ByteBuffer& out)
{
    emitter.xl_data_uint16(startLine, out);
    emitter.xl_attribute(kStartLine, out);
    emitter.xl_data_uint16(blockHeight, out);
    emitter.xl_attribute(kBlockHeight, out);
    emitter.xl_data_ubyte(compressMode, out);
    emitter.xl_attribute(kCompressMode, out);
    if (padBytesMultiple != 0 && padBytesMultiple != 4) {
        emitter.xl_data_ubyte(padBytesMultiple, out);
        emitter.xl_attribute(kPadBytesMultiple, out);
    }
    emitter.xl_tag(operatorTag, out);
    return emitter.xl_embeddeddata_hdr(length, out);
}

}  // namespace

bool PCLXLEmitter::xl_readrastpattern_hdr(USHORT startLine, USHORT blockHeight, BYTE compressMode,
                                          BYTE padBytesMultiple, ULONG length, ByteBuffer& out)
{
    return PclXlReadBlockHeader(*this, startLine, blockHeight, compressMode, padBytesMultiple, length,
                                kReadRastPattern, out);
}

bool PCLXLEmitter::xl_readrastpattern_data(const ByteBuffer& data, ByteBuffer& out)
{
    out.Append(data);
    return true;
}

bool PCLXLEmitter::xl_readrastpattern(USHORT startLine, USHORT blockHeight, BYTE compressMode,
                                      BYTE padBytesMultiple, const ByteBuffer& data, ByteBuffer& out)
{
    // The length field is 32-bit: a longer block could not be announced.
    if (data.GetSize() > UINT32_MAX) {
        return false;
    }
    return xl_readrastpattern_hdr(startLine, blockHeight, compressMode, padBytesMultiple,
                                  static_cast<ULONG>(data.GetSize()), out) &&
           xl_readrastpattern_data(data, out);
}

bool PCLXLEmitter::xl_endrastpattern(ByteBuffer& out)
{
    return xl_tag(kEndRastPattern, out);
}

bool PCLXLEmitter::xl_beginimage(BYTE colorMapping, BYTE colorDepth, USHORT sourceWidth, USHORT sourceHeight,
                                 USHORT destinationWidth, USHORT destinationHeight, ByteBuffer& out)
{
    WriteImageSize(colorMapping, colorDepth, sourceWidth, sourceHeight, destinationWidth, destinationHeight, out);
    return xl_tag(kBeginImage, out);
}

bool PCLXLEmitter::xl_readimage_hdr(USHORT startLine, USHORT blockHeight, BYTE compressMode, BYTE padBytesMultiple,
                                    ULONG length, ByteBuffer& out)
{
    return PclXlReadBlockHeader(*this, startLine, blockHeight, compressMode, padBytesMultiple, length, kReadImage,
                                out);
}

bool PCLXLEmitter::xl_readimage(USHORT startLine, USHORT blockHeight, BYTE compressMode, BYTE padBytesMultiple,
                                ULONG length, const BYTE* data, ByteBuffer& out)
{
    if (length != 0 && data == nullptr) {
        return false;
    }
    return xl_readimage_hdr(startLine, blockHeight, compressMode, padBytesMultiple, length, out) &&
           xl_readimage_data(length, data, out);
}

bool PCLXLEmitter::xl_endimage(ByteBuffer& out)
{
    return xl_tag(kEndImage, out);
}

// ---- User streams: the name is always the uint16-counted form ----

bool PCLXLEmitter::WriteStreamCommand(const CXString& name, BYTE operatorTag, ByteBuffer& out)
{
    ByteBuffer command;
    if (name.IsEmpty() || !WriteNameArray(name, true, kStreamName, command)) {
        return false;
    }
    xl_tag(operatorTag, command);
    out.Append(command);
    return true;
}

bool PCLXLEmitter::xl_beginstream(const CXString& name, ByteBuffer& out)
{
    return WriteStreamCommand(name, kBeginStream, out);
}

bool PCLXLEmitter::xl_readstream(ULONG length, ByteBuffer& out)
{
    xl_data_uint32(length, out);
    xl_attribute(kStreamDataLength, out);
    return xl_tag(kReadStream, out);
}

bool PCLXLEmitter::xl_endstream(ByteBuffer& out)
{
    return xl_tag(kEndStream, out);
}

bool PCLXLEmitter::xl_execstream(const CXString& name, ByteBuffer& out)
{
    return WriteStreamCommand(name, kExecStream, out);
}

bool PCLXLEmitter::xl_removestream(const CXString& name, ByteBuffer& out)
{
    return WriteStreamCommand(name, kRemoveStream, out);
}

// ---- Colour treatment and halftoning ----

namespace {

// One ubyte value for each object type, then the operator.
bool PclXlPerObjectType(PCLXLEmitter& emitter, USHORT text, USHORT vector, USHORT raster, BYTE operatorTag,
                        ByteBuffer& out)
{
    emitter.xl_data_ubyte(text, out);
    emitter.xl_attribute(kTextObjects, out);
    emitter.xl_data_ubyte(vector, out);
    emitter.xl_attribute(kVectorObjects, out);
    emitter.xl_data_ubyte(raster, out);
    emitter.xl_attribute(kRasterObjects, out);
    return emitter.xl_tag(operatorTag, out);
}

bool PclXlValueFor(PCLXLEmitter& emitter, USHORT value, USHORT attribute, BYTE operatorTag, ByteBuffer& out)
{
    emitter.xl_data_ubyte(value, out);
    emitter.xl_attribute(attribute, out);
    return emitter.xl_tag(operatorTag, out);
}

}  // namespace

bool PCLXLEmitter::xl_setcolortreatment(USHORT value, ByteBuffer& out)
{
    return PclXlValueFor(*this, value, kColorTreatment, kSetColorTreatment, out);
}

bool PCLXLEmitter::xl_setcolortrapping(USHORT value, ByteBuffer& out)
{
    return PclXlValueFor(*this, value, kAllObjectTypes, kSetColorTrapping, out);
}

bool PCLXLEmitter::xl_setneutralaxis(USHORT value, USHORT attribute, ByteBuffer& out)
{
    return PclXlValueFor(*this, value, attribute, kSetNeutralAxis, out);
}

bool PCLXLEmitter::xl_setneutralaxis_text_vector_raster(USHORT text, USHORT vector, USHORT raster, ByteBuffer& out)
{
    return PclXlPerObjectType(*this, text, vector, raster, kSetNeutralAxis, out);
}

bool PCLXLEmitter::xl_setadaptivehalftoning(USHORT value, USHORT attribute, ByteBuffer& out)
{
    return PclXlValueFor(*this, value, attribute, kSetAdaptiveHalftoning, out);
}

bool PCLXLEmitter::xl_setadaptivehalftoning_text_vector_raster(USHORT text, USHORT vector, USHORT raster,
                                                               ByteBuffer& out)
{
    return PclXlPerObjectType(*this, text, vector, raster, kSetAdaptiveHalftoning, out);
}

bool PCLXLEmitter::xl_sethalftonemethod(USHORT value, USHORT attribute, ByteBuffer& out)
{
    return PclXlValueFor(*this, value, attribute, kSetHalftoneMethod, out);
}

bool PCLXLEmitter::xl_sethalftonemethod(USHORT x, USHORT y, USHORT attribute, ByteBuffer& out)
{
    xl_data_uint16_xy(x, y, out);
    xl_attribute(attribute, out);
    return xl_tag(kSetHalftoneMethod, out);
}

bool PCLXLEmitter::xl_sethalftonemethod_text_vector_raster(USHORT text, USHORT vector, USHORT raster,
                                                           ByteBuffer& out)
{
    return PclXlPerObjectType(*this, text, vector, raster, kSetHalftoneMethod, out);
}
