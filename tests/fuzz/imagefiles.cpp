// The image files a bitmap watermark names: PNG, JPEG and BMP decoded as
// the GDI stand-in hands them to the watermark. Whatever the file says, the
// decoder stays within its limits, reads nothing past the input, and an
// image it gives is whole: rows of the stated stride for its size and
// format, a full palette for indexed formats.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "gdi/imagefiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ImageFile image;
    if (!DecodeImageBytes(data, size, image)) {
        return 0;
    }
    const int bits = PixelFormatBits(image.format);
    if (image.width <= 0 || image.height <= 0 || image.width > kImageMaxSide || image.height > kImageMaxSide ||
        image.stride != ImageStride(image.width, bits) ||
        image.pixels.size() != static_cast<std::size_t>(image.stride) * image.height ||
        (bits <= 8 && image.palette.size() != (std::size_t{1} << bits) && image.palette.size() != 256)) {
        std::abort();
    }
    std::vector<BYTE> rows;
    int stride = 0;
    if (ImageRowsBottomUp(image, image.format, rows, stride) && rows.size() != image.pixels.size()) {
        std::abort();
    }
    return 0;
}
