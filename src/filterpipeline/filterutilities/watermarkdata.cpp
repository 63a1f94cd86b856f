#include "filterpipeline/filterutilities/watermarkdata.h"

namespace PrintSchema {
namespace Watermark {

WatermarkTextData::WatermarkTextData() : font{}, text(u"")
{
    font.lfWeight = FW_NORMAL;
    font.lfOutPrecision = 7;
    font.lfQuality = 5;
    const std::u16string face = u"Arial";
    face.copy(font.lfFaceName, face.size());
}

}  // namespace Watermark
}  // namespace PrintSchema
