// JPEG through libjpeg. libjpeg reports errors through the error manager,
// which jumps back to the decoding function: that function holds no object
// with a destructor, and the pixels go into the caller's ImageFile.
#include <cstdio>

#include <jpeglib.h>

#include <csetjmp>
#include <cstring>

#include "gdi/imagedecoders.h"

namespace {

// The manager must stay the first member: libjpeg only holds a pointer to it, and the code casts
// that pointer back to the whole struct to reach the jump buffer.
struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// libjpeg requires that this handler does not return. The jump lands in JpegDecodeInto, which then
// returns false.
void JpegFail(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
}

void JpegQuiet(j_common_ptr, int) {}

bool JpegDecodeInto(jpeg_decompress_struct* info, const BYTE* data, std::size_t size, ImageFile& image)
{
    // Set before the first libjpeg call, since creating the decompressor can already report an
    // error and jump here.
    if (setjmp(reinterpret_cast<JpegErrors*>(info->err)->jump) != 0) {
        return false;
    }
    jpeg_create_decompress(info);
    jpeg_mem_src(info, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(info, TRUE) != JPEG_HEADER_OK) {
        return false;
    }
    const bool grey = info->jpeg_color_space == JCS_GRAYSCALE;
    if (!grey && info->num_components != 3) {
        return false;
    }
    // JCS_EXT_BGR, a libjpeg-turbo extension, delivers blue, green, red directly, so rows need no
    // swapping afterwards.
    info->out_color_space = grey ? JCS_GRAYSCALE : JCS_EXT_BGR;
    if (!gdi::ImageSizeAllowed(static_cast<int>(info->image_width), static_cast<int>(info->image_height), 32)) {
        return false;
    }
    if (info->saw_JFIF_marker && info->X_density > 0 && info->Y_density > 0) {
        // Dots per inch or per centimetre.
        if (info->density_unit == 1) {
            // An inch is 0.0254 m, so 300 dots per inch become 300 * 10000 / 254 = 11811 per
            // metre, rounded down.
            image.xPelsPerMeter = static_cast<LONG>(info->X_density * 10000L / 254);
            image.yPelsPerMeter = static_cast<LONG>(info->Y_density * 10000L / 254);
        } else if (info->density_unit == 2) {
            image.xPelsPerMeter = static_cast<LONG>(info->X_density) * 100;
            image.yPelsPerMeter = static_cast<LONG>(info->Y_density) * 100;
        }
    }
    jpeg_start_decompress(info);
    const int bits = grey ? 8 : 24;
    image.width = static_cast<int>(info->output_width);
    image.height = static_cast<int>(info->output_height);
    image.stride = ImageStride(image.width, bits);
    // libjpeg writes this many bytes a row, so it must fit the stride: 5 colour pixels take 15
    // bytes of 16.
    if (static_cast<std::uint64_t>(info->output_width) * info->output_components >
        static_cast<std::uint64_t>(image.stride)) {
        return false;
    }
    image.format = grey ? PixelFormat8bppIndexed : PixelFormat24bppRGB;
    if (grey) {
        image.palette.resize(256);
        for (int i = 0; i < 256; ++i) {
            const BYTE v = static_cast<BYTE>(i);
            image.palette[i] = RGBQUAD{v, v, v, 0};
        }
    }
    image.pixels.assign(static_cast<std::size_t>(image.stride) * image.height, 0);
    while (info->output_scanline < info->output_height) {
        // output_scanline advances with each row read, so it serves as both the loop's counter and
        // the index of the next row.
        JSAMPROW row = image.pixels.data() + static_cast<std::size_t>(info->output_scanline) * image.stride;
        if (jpeg_read_scanlines(info, &row, 1) != 1) {
            return false;
        }
    }
    jpeg_finish_decompress(info);
    return true;
}

}  // namespace

namespace gdi {

bool DecodeJpeg(const BYTE* data, std::size_t size, ImageFile& image)
{
    jpeg_decompress_struct info{};
    JpegErrors errors{};
    info.err = jpeg_std_error(&errors.manager);
    // The handlers go in after jpeg_std_error, which fills the whole manager with defaults and
    // would overwrite them.
    errors.manager.error_exit = JpegFail;
    errors.manager.emit_message = JpegQuiet;
    const bool decoded = JpegDecodeInto(&info, data, size, image);
    // Reached after success and failure alike. The zeroed structure makes this harmless even when
    // creation failed before any memory manager existed.
    jpeg_destroy_decompress(&info);
    return decoded;
}

}  // namespace gdi
