#include "filterpipeline/filterutilities/watermarkdata.h"

#include <utility>

#include "win/comexception.h"

namespace {

BSTR WatermarkBstrOf(const char16_t* text, std::size_t length)
{
    BSTR copy = SysAllocStringLen(text, static_cast<UINT>(length));
    if (copy == nullptr) {
        ATL::AtlThrow(E_OUTOFMEMORY);
    }
    return copy;
}

BSTR WatermarkBstrCopy(BSTR text)
{
    return WatermarkBstrOf(text, SysStringLen(text));
}

// Puts a new copy in place of the old one, which is freed once the copy is made.
void WatermarkReplaceBstr(BSTR& field, BSTR copy)
{
    SysFreeString(field);
    field = copy;
}

LOGFONTW WatermarkDefaultFont()
{
    LOGFONTW font{};
    font.lfWeight = FW_NORMAL;
    font.lfOutPrecision = 7;
    font.lfQuality = 5;
    const std::u16string face = u"Arial";
    face.copy(font.lfFaceName, face.size());
    return font;
}

}  // namespace

namespace PrintSchema {
namespace Watermark {

WatermarkTextData::WatermarkTextData() : font(WatermarkDefaultFont()), text(WatermarkBstrOf(u"", 0)) {}

WatermarkTextData::WatermarkTextData(const WatermarkTextData& other)
    : font(other.font),
      pointSize(other.pointSize),
      text(WatermarkBstrCopy(other.text)),
      color(other.color),
      reservedText(other.reservedText)
{
}

WatermarkTextData::WatermarkTextData(WatermarkTextData&& other)
    : font(other.font),
      pointSize(other.pointSize),
      text(std::exchange(other.text, nullptr)),
      color(other.color),
      reservedText(other.reservedText)
{
}

WatermarkTextData& WatermarkTextData::operator=(const WatermarkTextData& other)
{
    if (this != &other) {
        WatermarkReplaceBstr(text, WatermarkBstrCopy(other.text));
        font = other.font;
        pointSize = other.pointSize;
        color = other.color;
        reservedText = other.reservedText;
    }
    return *this;
}

WatermarkTextData& WatermarkTextData::operator=(WatermarkTextData&& other)
{
    if (this != &other) {
        WatermarkReplaceBstr(text, std::exchange(other.text, nullptr));
        font = other.font;
        pointSize = other.pointSize;
        color = other.color;
        reservedText = other.reservedText;
    }
    return *this;
}

WatermarkTextData::~WatermarkTextData()
{
    SysFreeString(text);
}

void WatermarkTextData::SetText(const CXString& value)
{
    WatermarkReplaceBstr(text, WatermarkBstrOf(value.c_str(), value.Str().size()));
}

WatermarkImageData::WatermarkImageData() : imageFile(WatermarkBstrOf(u"", 0)) {}

WatermarkImageData::WatermarkImageData(const WatermarkImageData& other)
    : imageFile(WatermarkBstrCopy(other.imageFile)),
      reservedA(other.reservedA),
      reservedB(other.reservedB),
      reservedC(other.reservedC),
      reservedD(other.reservedD)
{
}

WatermarkImageData::WatermarkImageData(WatermarkImageData&& other)
    : imageFile(std::exchange(other.imageFile, nullptr)),
      reservedA(other.reservedA),
      reservedB(other.reservedB),
      reservedC(other.reservedC),
      reservedD(other.reservedD)
{
}

WatermarkImageData& WatermarkImageData::operator=(const WatermarkImageData& other)
{
    if (this != &other) {
        WatermarkReplaceBstr(imageFile, WatermarkBstrCopy(other.imageFile));
        reservedA = other.reservedA;
        reservedB = other.reservedB;
        reservedC = other.reservedC;
        reservedD = other.reservedD;
    }
    return *this;
}

WatermarkImageData& WatermarkImageData::operator=(WatermarkImageData&& other)
{
    if (this != &other) {
        WatermarkReplaceBstr(imageFile, std::exchange(other.imageFile, nullptr));
        reservedA = other.reservedA;
        reservedB = other.reservedB;
        reservedC = other.reservedC;
        reservedD = other.reservedD;
    }
    return *this;
}

WatermarkImageData::~WatermarkImageData()
{
    SysFreeString(imageFile);
}

void WatermarkImageData::SetImageFile(const CXString& value)
{
    WatermarkReplaceBstr(imageFile, WatermarkBstrOf(value.c_str(), value.Str().size()));
}

}  // namespace Watermark
}  // namespace PrintSchema
