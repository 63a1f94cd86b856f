// PNG through libpng. libpng reports errors by longjmp: the function that
// calls setjmp holds no object with a destructor, and every buffer it fills
// is owned by the caller's ImageFile.
#include <png.h>

#include <csetjmp>
#include <cstring>

#include "gdi/imagedecoders.h"

namespace {

// The read position in the file's bytes; at never exceeds size.
struct PngSource {
    const BYTE* data;
    std::size_t size;
    std::size_t at;
};

void PngRead(png_structp png, png_bytep out, png_size_t count)
{
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    // Compared with what is left, so the test cannot overflow: with 100 bytes and 90 read, a
    // request for 20 fails against 10. png_error does not return, so the copy is not reached.
    if (count > source->size - source->at) {
        png_error(png, "truncated");
    }
    std::memcpy(out, source->data + source->at, count);
    source->at += count;
}

// libpng requires that the handler does not return; the jump makes PngDecodeInto return false.
void PngError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void PngWarning(png_structp, png_const_charp) {}

// The decoding itself; the structures are the caller's to destroy.
bool PngDecodeInto(png_structp png, png_infop info, PngSource* source, ImageFile& image, png_bytep* rows)
{
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    png_set_read_fn(png, source, PngRead);
    // Set before the header is read, so libpng itself refuses larger sides while reading it.
    png_set_user_limits(png, kImageMaxSide, kImageMaxSide);
    png_read_info(png, info);
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int depth = 0;
    int colorType = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colorType, nullptr, nullptr, nullptr);
    if (!gdi::ImageSizeAllowed(static_cast<int>(width), static_cast<int>(height), 32)) {
        return false;
    }
    png_uint_32 resX = 0;
    png_uint_32 resY = 0;
    int unit = 0;
    // Without the metre unit the chunk gives only a pixel aspect ratio, so the resolution stays 0.
    // The upper bound keeps both values within a signed LONG.
    if (png_get_pHYs(png, info, &resX, &resY, &unit) != 0 && unit == PNG_RESOLUTION_METER && resX <= 0x7FFFFFFF &&
        resY <= 0x7FFFFFFF) {
        image.xPelsPerMeter = static_cast<LONG>(resX);
        image.yPelsPerMeter = static_cast<LONG>(resY);
    }
    const bool transparent = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    // This and the other transformations must be requested before png_read_update_info, which
    // works out the final row size from them.
    png_set_strip_16(png);
    png_set_interlace_handling(png);
    int bits = 24;
    if (colorType == PNG_COLOR_TYPE_PALETTE && !transparent) {
        // Spreads indices of 1, 2 or 4 bits to one per byte, which the 8-bit format expects.
        png_set_packing(png);
        png_colorp entries = nullptr;
        int count = 0;
        if (png_get_PLTE(png, info, &entries, &count) == 0 || count <= 0) {
            return false;
        }
        // All 256 entries exist whatever the file's count, so any index byte has a colour; those
        // past the file's table are black.
        image.palette.assign(256, RGBQUAD{0, 0, 0, 0});
        for (int i = 0; i < count && i < 256; ++i) {
            image.palette[i] = RGBQUAD{entries[i].blue, entries[i].green, entries[i].red, 0};
        }
        image.format = PixelFormat8bppIndexed;
        bits = 8;
    } else if (colorType == PNG_COLOR_TYPE_GRAY && !transparent) {
        // Samples are scaled as well as widened: a 1-bit white becomes 255, so the plain grey ramp
        // below fits every depth.
        png_set_expand_gray_1_2_4_to_8(png);
        image.palette.resize(256);
        for (int i = 0; i < 256; ++i) {
            const BYTE v = static_cast<BYTE>(i);
            image.palette[i] = RGBQUAD{v, v, v, 0};
        }
        image.format = PixelFormat8bppIndexed;
        bits = 8;
    } else {
        // Palette and grey images both end up as colour here, in blue, green, red order, with
        // alpha fourth when there is any.
        png_set_expand(png);
        png_set_gray_to_rgb(png);
        png_set_bgr(png);
        if (transparent || (colorType & PNG_COLOR_MASK_ALPHA) != 0) {
            png_set_tRNS_to_alpha(png);
            image.format = PixelFormat32bppARGB;
            bits = 32;
        } else {
            image.format = PixelFormat24bppRGB;
        }
    }
    png_read_update_info(png, info);
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.stride = ImageStride(image.width, bits);
    // Guards the row pointers below: libpng writes its own row size at each, and a longer row
    // would run into the next.
    if (png_get_rowbytes(png, info) > static_cast<png_size_t>(image.stride)) {
        return false;
    }
    image.pixels.assign(static_cast<std::size_t>(image.stride) * image.height, 0);
    for (int y = 0; y < image.height; ++y) {
        // The caller supplies kImageMaxSide pointers, and the size check above keeps the height
        // within that.
        rows[y] = image.pixels.data() + static_cast<std::size_t>(y) * image.stride;
    }
    png_read_image(png, rows);
    // Reads on to the end chunk, so a file cut off after its pixels still fails.
    png_read_end(png, nullptr);
    return true;
}

}  // namespace

namespace gdi {

bool DecodePng(const BYTE* data, std::size_t size, ImageFile& image)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    if (png == nullptr) {
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    PngSource source{data, size, 0};
    // Row pointers for the largest image allowed, made before decoding so
    // that no allocation is left behind by an error's jump.
    std::vector<png_bytep> rows(static_cast<std::size_t>(kImageMaxSide));
    const bool decoded = PngDecodeInto(png, info, &source, image, rows.data());
    // PngDecodeInto returns normally even after an error's jump, so this frees both structures on
    // either outcome.
    png_destroy_read_struct(&png, &info, nullptr);
    return decoded;
}

}  // namespace gdi
