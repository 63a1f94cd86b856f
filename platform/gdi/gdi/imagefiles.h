// Image files decoded the way the platform's imaging library hands them
// out: PNG through libpng, JPEG through libjpeg, BMP by a reader of our
// own. Each image comes with its pixel format (the platform's numbers), its
// palette for indexed formats and the file's pixels per metre (0 when it
// gives none). Files are the user's: their size and their width x height x
// depth are bounded, and a file that does not decode, or decodes to a
// format not listed here, is no image.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "win/bitmaptypes.h"
#include "win/windows.h"

using PixelFormat = UINT;
constexpr PixelFormat PixelFormat1bppIndexed = 0x00030101;
constexpr PixelFormat PixelFormat4bppIndexed = 0x00030402;
constexpr PixelFormat PixelFormat8bppIndexed = 0x00030803;
constexpr PixelFormat PixelFormat16bppGrayScale = 0x00101004;
constexpr PixelFormat PixelFormat16bppRGB555 = 0x00021005;
constexpr PixelFormat PixelFormat16bppRGB565 = 0x00021006;
constexpr PixelFormat PixelFormat16bppARGB1555 = 0x00061007;
constexpr PixelFormat PixelFormat24bppRGB = 0x00021808;
constexpr PixelFormat PixelFormat32bppRGB = 0x00022009;
constexpr PixelFormat PixelFormat32bppARGB = 0x0026200A;
constexpr PixelFormat PixelFormat32bppPARGB = 0x000E200B;
constexpr PixelFormat PixelFormat48bppRGB = 0x0010300C;
constexpr PixelFormat PixelFormat64bppARGB = 0x0034400D;
constexpr PixelFormat PixelFormat64bppPARGB = 0x001A400E;
constexpr PixelFormat PixelFormat32bppCMYK = 0x0000200F;

// The bits per pixel of a format (its second byte).
constexpr int PixelFormatBits(PixelFormat format)
{
    return static_cast<int>((format >> 8) & 0xFF);
}

// The limits on what is decoded.
constexpr std::size_t kImageFileMaxBytes = 64u << 20;
constexpr std::uint64_t kImageMaxPixelBytes = 256u << 20;
constexpr int kImageMaxSide = 32768;

// A decoded image. The loaders give 1, 4 and 8-bit indexed images (indices
// packed from the top bit), 24-bit B, G, R, 32-bit B, G, R, A (ARGB, or RGB
// with the fourth byte unused); rows top-down, each padded to 4 bytes.
struct ImageFile {
    int width = 0;
    int height = 0;
    PixelFormat format = 0;
    std::vector<RGBQUAD> palette;
    LONG xPelsPerMeter = 0;
    LONG yPelsPerMeter = 0;
    int stride = 0;
    std::vector<BYTE> pixels;
};

// The row stride of a width at a depth: 4-byte aligned.
int ImageStride(int width, int bitsPerPixel);

// False for anything that is not a whole PNG, JPEG or BMP within the limits.
bool DecodeImageBytes(const BYTE* data, std::size_t size, ImageFile& image);
// The same for a file (UTF-16 path); a missing, empty or too large file is
// no image.
bool LoadImageFile(const WCHAR* path, ImageFile& image);

// The rows bottom-up in the target format: the decoded format itself, or
// 24-bit from a 32-bit one (the fourth byte dropped). False for any other
// pair.
bool ImageRowsBottomUp(const ImageFile& image, PixelFormat target, std::vector<BYTE>& rows, int& stride);
