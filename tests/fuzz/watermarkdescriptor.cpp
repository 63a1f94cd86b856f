// A job's watermark descriptor as the job's client job data holds it: any
// UTF-16 text read as a descriptor and as a print identification text, on a
// page of each orientation. Reading never crashes and keeps the font's face
// within its field.
#include <cstddef>
#include <cstdint>
#include <string>

#include "filterpipeline/filterutilities/xpsfilterprintticket.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::u16string text(size / 2, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        text[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    }
    const CXString descriptor(text);
    const ByteBuffer none;
    XpsFilterPrintTicket ticket;
    ticket.Initialize(kPTJobScope, nullptr, nullptr, nullptr, nullptr, nullptr, CXString("Fuzz"),
                      reinterpret_cast<void*>(static_cast<std::intptr_t>(0x5150)));
    for (int orientation = 0; orientation < 4; ++orientation) {
        const auto page = static_cast<PrintSchema::PageOrientation::EOrientationOption>(orientation);
        HRESULT hr = S_OK;
        const PrintSchema::Watermark::WatermarkData& record = ticket.ParseWatermarkData(&descriptor, page, nullptr, &hr);
        if (record.text.font.lfFaceName[LF_FACESIZE - 1] != u'\0') {
            __builtin_trap();
        }
        const bool upsideDown = orientation % 2 == 0;
        ticket.ParseAnnotationWatermarkData(&descriptor, &none, nullptr, &hr, page, &upsideDown, orientation > 1);
    }
    return 0;
}
