/*
 * Turns the bytes of an image file into an ImageFile and lays its rows out bottom-up for callers
 * that need them so. The leading bytes, not the file name, choose the decoder: PNG and JPEG go to
 * the library-backed ones, and everything else is tried as BMP, which is read here. Sizes are
 * checked against the limits before pixel memory is reserved. A failed decode leaves the image
 * empty, so callers never see half-filled fields.
 */
#include "gdi/imagefiles.h"

#include <cstring>
#include <string>

#include "gdi/imagedecoders.h"
#include "win/filebytes.h"
#include "win/unicodetext.h"

int ImageStride(int width, int bitsPerPixel)
{
    // Rounds the row's bits up to whole 32-bit words: 5 pixels of 24 bits are 120 bits, (120 + 31)
    // / 32 = 4 words, so 16 bytes. The 64-bit product keeps wide rows from overflowing.
    return static_cast<int>(((static_cast<std::uint64_t>(width) * bitsPerPixel + 31) / 32) * 4);
}

namespace gdi {

bool ImageSizeAllowed(int width, int height, int bitsPerPixel)
{
    if (width <= 0 || height <= 0 || width > kImageMaxSide || height > kImageMaxSide) {
        return false;
    }
    // Room for the widest form the caller may convert to (32 bits).
    const std::uint64_t depth = bitsPerPixel < 32 ? 32 : static_cast<std::uint64_t>(bitsPerPixel);
    // An 8-bit image is charged as 32-bit: 8192 x 8192 x 4 bytes is exactly the limit and passes,
    // while one more row fails.
    return static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) * depth / 8 <= kImageMaxPixelBytes;
}

}  // namespace gdi

namespace {

// The copy works at any alignment, which header fields at odd places in the file need. The bytes
// are taken in the host's order.
std::uint32_t BmpRead32(const BYTE* at)
{
    std::uint32_t value = 0;
    std::memcpy(&value, at, 4);
    return value;
}

std::uint16_t BmpRead16(const BYTE* at)
{
    std::uint16_t value = 0;
    std::memcpy(&value, at, 2);
    return value;
}

// Uncompressed BMP files of 1, 4, 8, 24 and 32 bits with an information
// header of 40 bytes or more, or a core header of 12.
bool DecodeBmp(const BYTE* data, std::size_t size, ImageFile& image)
{
    // 26 bytes hold the file header and the smallest information header, so the reads below at 10
    // and 14 stay inside the data and size - 14 cannot wrap.
    if (size < 14 + 12 || data[0] != 'B' || data[1] != 'M') {
        return false;
    }
    const std::uint32_t pixelOffset = BmpRead32(data + 10);
    const std::uint32_t headerSize = BmpRead32(data + 14);
    if (headerSize != 12 && (headerSize < 40 || headerSize > size - 14)) {
        return false;
    }
    if (14 + static_cast<std::uint64_t>(headerSize) > size) {
        return false;
    }
    const BYTE* header = data + 14;
    std::int64_t width = 0;
    std::int64_t height = 0;
    int bits = 0;
    std::uint32_t compression = BI_RGB;
    std::uint64_t colors = 0;
    std::size_t entrySize = 4;
    if (headerSize == 12) {
        width = BmpRead16(header + 4);
        // The core header's height is read as signed, so a negative one means top-down here as
        // well.
        height = static_cast<std::int16_t>(BmpRead16(header + 6));
        bits = BmpRead16(header + 10);
        entrySize = 3;
    } else {
        width = static_cast<std::int32_t>(BmpRead32(header + 4));
        height = static_cast<std::int32_t>(BmpRead32(header + 8));
        bits = BmpRead16(header + 14);
        compression = BmpRead32(header + 16);
        image.xPelsPerMeter = static_cast<LONG>(BmpRead32(header + 24));
        image.yPelsPerMeter = static_cast<LONG>(BmpRead32(header + 28));
        colors = BmpRead32(header + 32);
        // One negative resolution discards both, so the pair is either usable or 0.
        if (image.xPelsPerMeter < 0 || image.yPelsPerMeter < 0) {
            image.xPelsPerMeter = image.yPelsPerMeter = 0;
        }
    }
    const bool topDown = height < 0;
    if (topDown) {
        // Held in 64 bits, so even the lowest 32-bit height can be negated without overflow; the
        // side limit then refuses it.
        height = -height;
    }
    // The side limits come first because the casts to int are only value-preserving once they
    // hold. The depth is still unchecked here; the switch below refuses unlisted ones.
    if (compression != BI_RGB || width <= 0 || height <= 0 || width > kImageMaxSide || height > kImageMaxSide ||
        !gdi::ImageSizeAllowed(static_cast<int>(width), static_cast<int>(height), bits)) {
        return false;
    }
    switch (bits) {
    case 1: image.format = PixelFormat1bppIndexed; break;
    case 4: image.format = PixelFormat4bppIndexed; break;
    case 8: image.format = PixelFormat8bppIndexed; break;
    case 24: image.format = PixelFormat24bppRGB; break;
    case 32: image.format = PixelFormat32bppRGB; break;
    default: return false;
    }
    if (bits <= 8) {
        const std::uint64_t most = 1u << bits;
        // A count of 0 stands for the full table, 16 entries at 4 bits; a larger count than the
        // depth can index is cut to that.
        if (colors == 0 || colors > most) {
            colors = most;
        }
        const std::uint64_t tableAt = 14 + static_cast<std::uint64_t>(headerSize);
        if (tableAt + colors * entrySize > size) {
            return false;
        }
        image.palette.resize(static_cast<std::size_t>(colors));
        for (std::size_t i = 0; i < image.palette.size(); ++i) {
            const BYTE* entry = data + tableAt + i * entrySize;
            // Table entries are stored blue, green, red, the order of RGBQUAD's members. The
            // fourth byte of a 4-byte entry is ignored.
            image.palette[i] = RGBQUAD{entry[0], entry[1], entry[2], 0};
        }
        // Indices past the file's table read as black, never past the table.
        image.palette.resize(static_cast<std::size_t>(most), RGBQUAD{0, 0, 0, 0});
    }
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.stride = ImageStride(image.width, bits);
    const std::uint64_t pixelBytes = static_cast<std::uint64_t>(image.stride) * image.height;
    // The offset is compared with the size before the subtraction, which would otherwise wrap.
    // Every row must be present with its padding, so the copies below cannot run past the data.
    if (pixelOffset < 14 + headerSize || pixelOffset > size || size - pixelOffset < pixelBytes) {
        return false;
    }
    image.pixels.resize(static_cast<std::size_t>(pixelBytes));
    for (int y = 0; y < image.height; ++y) {
        // Rows are kept top-down.
        const int stored = topDown ? y : image.height - 1 - y;
        // In a bottom-up file of 3 rows, row 0 of the image comes from stored row 2.
        std::memcpy(image.pixels.data() + static_cast<std::size_t>(y) * image.stride,
                    data + pixelOffset + static_cast<std::size_t>(stored) * image.stride, image.stride);
    }
    return true;
}

}  // namespace

bool DecodeImageBytes(const BYTE* data, std::size_t size, ImageFile& image)
{
    image = ImageFile{};
    if (data == nullptr || size == 0 || size > kImageFileMaxBytes) {
        return false;
    }
    bool decoded = false;
    if (size >= 8 && std::memcmp(data, "\x89PNG\r\n\x1a\n", 8) == 0) {
        decoded = gdi::DecodePng(data, size, image);
    } else if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) {
        decoded = gdi::DecodeJpeg(data, size, image);
    } else {
        decoded = DecodeBmp(data, size, image);
    }
    if (!decoded) {
        // A decoder may have set the resolution, palette or size before it failed; the reset drops
        // those.
        image = ImageFile{};
    }
    return decoded;
}

bool LoadImageFile(const WCHAR* path, ImageFile& image)
{
    image = ImageFile{};
    if (path == nullptr) {
        return false;
    }
    std::vector<std::uint8_t> bytes;
    if (!ReadFileBytes(Utf16ToUtf8(path), bytes, kImageFileMaxBytes) || bytes.empty()) {
        return false;
    }
    return DecodeImageBytes(bytes.data(), bytes.size(), image);
}

// When the pair is refused, rows and stride keep their old values. The image's stride must be the
// one ImageStride gives for its format, since the plain copy moves whole rows of the target's
// stride.
bool ImageRowsBottomUp(const ImageFile& image, PixelFormat target, std::vector<BYTE>& rows, int& stride)
{
    const bool same = target == image.format;
    const bool drop = target == PixelFormat24bppRGB &&
                      (image.format == PixelFormat32bppARGB || image.format == PixelFormat32bppRGB);
    if ((!same && !drop) || image.width <= 0 || image.height <= 0) {
        return false;
    }
    // Dropping the fourth byte changes the stride: a row 5 pixels wide goes from 20 bytes to 16,
    // of which the last is padding and stays 0.
    stride = ImageStride(image.width, PixelFormatBits(target));
    rows.assign(static_cast<std::size_t>(stride) * image.height, 0);
    for (int y = 0; y < image.height; ++y) {
        const BYTE* from = image.pixels.data() + static_cast<std::size_t>(image.height - 1 - y) * image.stride;
        BYTE* to = rows.data() + static_cast<std::size_t>(y) * stride;
        if (same) {
            std::memcpy(to, from, static_cast<std::size_t>(stride));
        } else {
            for (int x = 0; x < image.width; ++x) {
                // Both layouts begin with blue, green, red, so no reordering is needed: pixel 2
                // moves from bytes 8-10 to bytes 6-8.
                std::memcpy(to + 3 * x, from + 4 * x, 3);
            }
        }
    }
    return true;
}
