// PCLXLEmitter: font downloads, the cached text settings and text.
#include <string>

#include "pclxlcodes.h"
#include "pclxlemitter.h"
#include "toolbelt/ansitext.h"

using namespace PclXlCodes;

// ---- Font headers and characters: the caller's bytes as they are ----

bool PCLXLEmitter::xl_BeginFontHeader(const CXString& fontName, ByteBuffer& out)
{
    // The command is put together in a local buffer and appended once it is complete, so a name
    // that WriteNameArray refuses leaves out exactly as it was. xl_BeginChar, xl_RemoveFont and
    // xl_SetFont work the same way.
    ByteBuffer command;
    if (!WriteNameArray(fontName, false, kFontName, command)) {
        return false;
    }
    xl_data_ubyte(0, command);
    xl_attribute(kFontFormat, command);
    xl_tag(kBeginFontHeader, command);
    out.Append(command);
    return true;
}

bool PCLXLEmitter::xl_ReadFontHeader(USHORT length, const BYTE* data, ByteBuffer& out)
{
    // Null data is accepted with a length of zero. The test comes before the first write, so a
    // refused call adds nothing to out.
    if (length != 0 && data == nullptr) {
        return false;
    }
    xl_data_uint16(length, out);
    xl_attribute(kFontHeaderLength, out);
    xl_tag(kReadFontHeader, out);
    // The embedded bytes have to follow the operator tag directly, and the length given here is
    // the one already sent as kFontHeaderLength.
    return xl_embeddeddata(length, data, out);
}

bool PCLXLEmitter::xl_EndFontHeader(ByteBuffer& out)
{
    return xl_tag(kEndFontHeader, out);
}

bool PCLXLEmitter::xl_BeginChar(const CXString& fontName, ByteBuffer& out)
{
    ByteBuffer command;
    if (!WriteNameArray(fontName, false, kFontName, command)) {
        return false;
    }
    xl_tag(kBeginChar, command);
    out.Append(command);
    return true;
}

bool PCLXLEmitter::xl_ReadChar(USHORT charCode, ULONG size, const BYTE* data, ByteBuffer& out)
{
    if (size != 0 && data == nullptr) {
        return false;
    }
    // The character code goes out in 16 bits but the data size in 32, unlike a font header, whose
    // length is a USHORT.
    xl_data_uint16(charCode, out);
    xl_attribute(kCharCode, out);
    xl_data_uint32(size, out);
    xl_attribute(kCharDataSize, out);
    xl_tag(kReadChar, out);
    return xl_embeddeddata(size, data, out);
}

bool PCLXLEmitter::xl_EndChar(ByteBuffer& out)
{
    return xl_tag(kEndChar, out);
}

bool PCLXLEmitter::xl_RemoveFont(const CXString& fontName, ByteBuffer& out)
{
    ByteBuffer command;
    if (!WriteNameArray(fontName, false, kFontName, command)) {
        return false;
    }
    xl_tag(kRemoveFont, command);
    out.Append(command);
    return true;
}

// ---- Cached text settings: compared only after a Text or TextPath ----

bool PCLXLEmitter::xl_SetFont(const CXString& fontName, FLOAT charSize, USHORT symbolSet, ByteBuffer& out)
{
    // A setting is skipped when it equals the remembered one and m_fontDirty is 0, which WriteText
    // sets. While m_fontDirty is nonzero the remembered values are not trusted to match the
    // device, and even an equal setting is written. The other cached setters below follow the same
    // rule.
    if (m_fontDirty == 0 && m_charSize == charSize && m_symbolSet == symbolSet && m_fontName == fontName) {
        return true;
    }
    ByteBuffer command;
    if (!WriteNameArray(fontName, false, kFontName, command)) {
        return false;
    }
    // The cache changes after the name has been accepted. Stored earlier, a refused font would
    // count as the current one, and a repeated call after text would return true without writing
    // anything.
    m_fontName = fontName;
    m_charSize = charSize;
    m_symbolSet = symbolSet;
    xl_data_real32(charSize, command);
    xl_attribute(kCharSize, command);
    xl_data_uint16(symbolSet, command);
    xl_attribute(kSymbolSet, command);
    xl_tag(kSetFont, command);
    out.Append(command);
    return true;
}

bool PCLXLEmitter::WriteCharAngle(SHORT angle, ByteBuffer& out)
{
    // A negative angle as uint16 would read as 65,000-odd degrees: it goes
    // out as sint16.
    if (angle < 0) {
        xl_data_sint16(angle, out);
    } else {
        xl_data_uint16(static_cast<USHORT>(angle), out);
    }
    xl_attribute(kCharAngle, out);
    return xl_tag(kSetCharAngle, out);
}

bool PCLXLEmitter::xl_SetCharAngle(SHORT angle, ByteBuffer& out)
{
    // The comparison sits here and not in WriteCharAngle, because the scale and shear setters need
    // to send an angle that has not changed.
    if (m_fontDirty == 0 && m_charAngle == angle) {
        return true;
    }
    m_charAngle = angle;
    return WriteCharAngle(angle, out);
}

bool PCLXLEmitter::xl_SetCharScale(FLOAT x, FLOAT y, ByteBuffer& out)
{
    if (m_fontDirty == 0 && m_charScaleX == x && m_charScaleY == y) {
        return true;
    }
    // Example: with m_fontDirty at 0, an angle of 30 and a scale going from 1,1 to 2,1, the output
    // is the new scale followed by the angle 30. With m_fontDirty nonzero the scale goes out
    // alone.
    m_charScaleX = x;
    m_charScaleY = y;
    xl_data_real32_xy(x, y, out);
    xl_attribute(kCharScale, out);
    xl_tag(kSetCharScale, out);
    // Once text has been set, the angle in force is sent again behind it.
    return m_fontDirty != 0 || WriteCharAngle(m_charAngle, out);
}

bool PCLXLEmitter::xl_SetCharShear(FLOAT x, FLOAT y, ByteBuffer& out)
{
    if (m_fontDirty == 0 && m_charShearX == x && m_charShearY == y) {
        return true;
    }
    m_charShearX = x;
    m_charShearY = y;
    xl_data_real32_xy(x, y, out);
    xl_attribute(kCharShear, out);
    xl_tag(kSetCharShear, out);
    // When m_fontDirty is nonzero the left side is already true, so WriteCharAngle is not called
    // and no angle is written.
    return m_fontDirty != 0 || WriteCharAngle(m_charAngle, out);
}

bool PCLXLEmitter::xl_SetCharBoldValue(FLOAT value, ByteBuffer& out)
{
    if (m_fontDirty == 0 && m_charBold == value) {
        return true;
    }
    m_charBold = value;
    xl_data_real32(value, out);
    xl_attribute(kCharBoldValue, out);
    return xl_tag(kSetCharBoldValue, out);
}

bool PCLXLEmitter::xl_SetCharSubMode(USHORT count, const BYTE* modes, ByteBuffer& out)
{
    // The first byte is what is compared and remembered: there must be one.
    if (count == 0 || modes == nullptr) {
        return false;
    }
    if (m_fontDirty == 0 && m_charSubMode == modes[0]) {
        return true;
    }
    m_charSubMode = modes[0];
    xl_data_ubyte_array(count, modes, out);
    xl_attribute(kCharSubModeArray, out);
    return xl_tag(kSetCharSubMode, out);
}

bool PCLXLEmitter::xl_SetCharAttributes(BYTE writingMode, ByteBuffer& out)
{
    if (m_fontDirty == 0 && m_writingMode == writingMode) {
        return true;
    }
    m_writingMode = writingMode;
    xl_data_ubyte(writingMode, out);
    xl_attribute(kWritingMode, out);
    return xl_tag(kSetCharAttributes, out);
}

// ---- Text ----

bool PCLXLEmitter::WriteText(USHORT count, const USHORT* wideCodes, const BYTE* byteCodes, const SHORT* xSpacing,
                             const SHORT* ySpacing, BYTE operatorTag, ByteBuffer& out)
{
    // Both code pointers may be null when count is 0; the text is then written as an empty uint16
    // array.
    if (count != 0 && wideCodes == nullptr && byteCodes == nullptr) {
        return false;
    }
    // Wide codes win if both pointers are given. The byte array is chosen when byteCodes alone is
    // set, so a caller with byte text must pass a non-null pointer even for an empty string.
    if (wideCodes != nullptr || byteCodes == nullptr) {
        xl_data_uint16_array(count, wideCodes, out);
    } else {
        xl_data_ubyte_array(count, byteCodes, out);
    }
    xl_attribute(kTextData, out);
    // Spacing is optional per axis: a null pointer leaves the attribute out altogether. An array
    // that is given must hold count entries, one for each code.
    if (xSpacing != nullptr) {
        xl_data_sint16_array(count, xSpacing, out);
        xl_attribute(kXSpacingData, out);
    }
    if (ySpacing != nullptr) {
        xl_data_sint16_array(count, ySpacing, out);
        xl_attribute(kYSpacingData, out);
    }
    xl_tag(operatorTag, out);
    // The device's text state is known from here on.
    m_fontDirty = 0;
    return true;
}

bool PCLXLEmitter::xl_Text(USHORT count, const USHORT* codes, const SHORT* xSpacing, const SHORT* ySpacing,
                           ByteBuffer& out)
{
    if (count != 0 && codes == nullptr) {
        return false;
    }
    return WriteText(count, codes, nullptr, xSpacing, ySpacing, kText, out);
}

bool PCLXLEmitter::xl_Text(const CXString& text, const SHORT* xSpacing, const SHORT* ySpacing, ByteBuffer& out)
{
    const std::string bytes = TavikUtilities::ConvertToAnsi(text);
    // The length is checked before it is narrowed to USHORT below. It counts the converted ANSI
    // bytes, and the spacing arrays must have as many entries as that, which need not be the
    // number of characters in the wide text.
    if (bytes.size() > kMaxStringBytes) {
        return false;
    }
    static const BYTE kNoBytes = 0;
    // Empty text still gets a valid address, which makes WriteText take the byte branch and write
    // an empty ubyte array.
    const BYTE* codes = bytes.empty() ? &kNoBytes : reinterpret_cast<const BYTE*>(bytes.data());
    return WriteText(static_cast<USHORT>(bytes.size()), nullptr, codes, xSpacing, ySpacing, kText, out);
}

bool PCLXLEmitter::xl_TextPath(USHORT count, const USHORT* codes, const SHORT* xSpacing, const SHORT* ySpacing,
                               ByteBuffer& out)
{
    if (count != 0 && codes == nullptr) {
        return false;
    }
    // Apart from the operator this is the same path as xl_Text, so a text path also sets
    // m_fontDirty to 0 and lets the setters start skipping equal values.
    return WriteText(count, codes, nullptr, xSpacing, ySpacing, kTextPath, out);
}
