// libpng reports errors by longjmp: the function that calls setjmp holds no
// object with a destructor, and every buffer it fills is its caller's.
#include "gdi/pngwriter.h"

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <mutex>
#include <vector>

#include "gdi/gdistate.h"
#include "win/atomicfile.h"

namespace {

// The io pointer is the output vector handed to png_set_write_fn; each chunk of output is appended
// to it.
void PngWriteToVector(png_structp png, png_bytep data, png_size_t count)
{
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    bytes->insert(bytes->end(), data, data + count);
}

// Has to be passed all the same: given a null flush function, libpng falls back to its own, which
// takes the io pointer for a FILE.
void PngFlushNothing(png_structp) {}

// Must not return to libpng; the jump ends PngEncodeInto with false.
void PngWriteError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void PngWriteWarning(png_structp, png_const_charp) {}

bool PngEncodeInto(png_structp png, png_infop info, int width, int height, png_bytep* rows,
                   std::vector<std::uint8_t>* out)
{
    // After a jump the output may hold the start of a file, so its bytes count only when the
    // result is true.
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    png_set_write_fn(png, out, PngWriteToVector, PngFlushNothing);
    // 8-bit RGB without interlacing matches the rows the caller builds: 3 bytes a pixel, no
    // padding.
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

// The DC's pixels as RGB rows; false for anything but a memory DC with a
// colour bitmap.
bool DcPixelRows(HDC handle, std::vector<std::uint8_t>& rgb, int& width, int& height)
{
    // The DC and bitmap pointers are good only under this lock. The pixels are copied out, so
    // encoding and file writing run without holding it.
    std::lock_guard lock(gdi::GdiLock());
    const gdi::Dc* dc = gdi::FindDc(handle);
    if (dc == nullptr || dc->dcKind != gdi::DcKind::Memory || dc->bitmap == nullptr) {
        return false;
    }
    const auto* bitmap = static_cast<const gdi::Bitmap*>(gdi::Find(dc->bitmap, gdi::ObjectKind::Bitmap));
    if (bitmap == nullptr || bitmap->monochrome || bitmap->width <= 0 || bitmap->height <= 0) {
        return false;
    }
    width = bitmap->width;
    height = bitmap->height;
    rgb.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    // Bounded by both buffers; if the bitmap holds fewer pixels than its size implies, the rest
    // stay black. For 2 x 1 pixels, index 1 fills bytes 3-5 and index 2 would need byte 8 of 6, so
    // the loop stops.
    for (std::size_t i = 0; i < bitmap->pixels.size() && 3 * i + 2 < rgb.size(); ++i) {
        const std::uint32_t pixel = bitmap->pixels[i];
        // Red is the high byte: 0x00FF8000 becomes FF, 80, 00.
        rgb[3 * i] = static_cast<std::uint8_t>(pixel >> 16);
        rgb[3 * i + 1] = static_cast<std::uint8_t>(pixel >> 8);
        rgb[3 * i + 2] = static_cast<std::uint8_t>(pixel);
    }
    return true;
}

}  // namespace

bool WriteDcPixelsAsPng(HDC dc, const std::string& path)
{
    std::vector<std::uint8_t> rgb;
    int width = 0;
    int height = 0;
    if (path.empty() || !DcPixelRows(dc, rgb, width, height)) {
        return false;
    }
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    const std::size_t stride = static_cast<std::size_t>(width) * 3;
    for (std::size_t y = 0; y < rows.size(); ++y) {
        // These point into rgb, which must not be resized until encoding is done.
        rows[y] = rgb.data() + y * stride;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngWriteError, PngWriteWarning);
    if (png == nullptr) {
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    std::vector<std::uint8_t> file;
    const bool encoded = PngEncodeInto(png, info, width, height, rows.data(), &file);
    png_destroy_write_struct(&png, &info);
    // The path is touched only once the whole PNG exists in memory, so a failed encode writes
    // nothing. A negative result from the placing counts as failure.
    return encoded && PlaceFileAtomically(path, file.data(), file.size(), 0644, true, false) >= 0;
}
