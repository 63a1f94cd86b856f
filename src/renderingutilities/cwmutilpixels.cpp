// CWmUtil: pixel conversion, DIB pixel access and the halftone.
#include <array>
#include <cmath>

#include "cwmutil.h"

namespace {

enum class PixelForm { kRgb, kLuminance, kChannel };

// Colour takes precedence: trueGray matters only when colorFlag is 0.
PixelForm PixelFormOf(int colorFlag, int trueGray)
{
    if (colorFlag != 0) {
        return PixelForm::kRgb;
    }
    return trueGray != 0 ? PixelForm::kLuminance : PixelForm::kChannel;
}

struct PixelValue {
    BYTE red;
    BYTE green;
    BYTE blue;
    BYTE channel;  // what stands for the pixel in one-channel grey
};

// Writes one pixel and returns the place for the next. The luminance weights 5, 9 and 2 add up to
// 16, so the shift by 4 keeps white at 255; pure red gives 1275 >> 4 = 79.
template <PixelForm form>
inline BYTE* PutPixelAs(BYTE* output, const PixelValue& pixel)
{
    if constexpr (form == PixelForm::kRgb) {
        output[0] = pixel.red;
        output[1] = pixel.green;
        output[2] = pixel.blue;
        return output + 3;
    } else if constexpr (form == PixelForm::kLuminance) {
        *output = static_cast<BYTE>((5 * pixel.red + 9 * pixel.green + 2 * pixel.blue) >> 4);
        return output + 1;
    } else {
        *output = pixel.channel;
        return output + 1;
    }
}

// Returns the bytes written, three per pixel for RGB and one for either grey form. The output must
// have room for that many.
template <PixelForm form, typename ReadPixel>
int EncodePixelsAs(UINT pixels, BYTE* output, ReadPixel read)
{
    BYTE* next = output;
    for (UINT i = 0; i < pixels; ++i) {
        next = PutPixelAs<form>(next, read(i));
    }
    return static_cast<int>(next - output);
}

// One loop per output form, so that the form is not decided per pixel.
template <typename ReadPixel>
int EncodePixels(int colorFlag, int trueGray, UINT pixels, BYTE* output, ReadPixel read)
{
    switch (PixelFormOf(colorFlag, trueGray)) {
    case PixelForm::kRgb:
        return EncodePixelsAs<PixelForm::kRgb>(pixels, output, read);
    case PixelForm::kLuminance:
        return EncodePixelsAs<PixelForm::kLuminance>(pixels, output, read);
    default:
        return EncodePixelsAs<PixelForm::kChannel>(pixels, output, read);
    }
}

int EncodeOnePixel(int colorFlag, int trueGray, const PixelValue& pixel, BYTE* output)
{
    if (output == nullptr) {
        return 0;
    }
    return EncodePixels(colorFlag, trueGray, 1, output, [&pixel](UINT) { return pixel; });
}

// 5-bit channel values widened to 8 bits: trunc(v * 8.2258 + 0.4999).
const std::array<BYTE, 32>& FiveBitToEightBit()
{
    static const std::array<BYTE, 32> table = [] {
        std::array<BYTE, 32> values{};
        for (int v = 0; v < 32; ++v) {
            // Gives 0 for 0, 132 for 16 and 255 for 31. GetNthPixel widens by integer division
            // instead and gets 131 for 16, so the two paths can differ by one.
            values[v] = static_cast<BYTE>(std::trunc(v * 8.2258 + 0.4999));
        }
        return values;
    }();
    return table;
}

// The colour of a palette index; without a palette the grey ramp. An index
// the palette does not hold is black rather than a read past its end.
PixelValue PaletteColor(const LOGPALETTE* palette, int index)
{
    if (palette == nullptr) {
        const auto grey = static_cast<BYTE>(index);
        return {grey, grey, grey, grey};
    }
    if (index < 0 || index >= palette->palNumEntries) {
        return {0, 0, 0, 0};
    }
    const PALETTEENTRY* entries = palette->palPalEntry;
    const PALETTEENTRY& entry = entries[index];
    return {entry.peRed, entry.peGreen, entry.peBlue, entry.peRed};
}

// Alpha 0 gives white and 255 the value itself; value 100 at alpha 128 gives 50 + 127 = 177. The
// sum cannot pass 255.
BYTE CompositeOverWhite(BYTE value, BYTE alpha)
{
    return static_cast<BYTE>(value * alpha / 255 + (255 - alpha));
}

}  // namespace

// The length is in bytes, and a trailing part of a pixel is ignored. Pixels are stored blue,
// green, red, alpha.
int CWmUtil::Encode32Bpp(const BYTE* source, UINT length, BYTE* output, int colorSwitch)
{
    // Stored before the arguments are checked, so even a call that returns 0 sets the form for
    // later EncodePixel calls and the components of the next JPEG.
    colorFlag = colorSwitch;
    if (source == nullptr || output == nullptr || length == 0) {
        return 0;
    }
    return EncodePixels(colorFlag, trueGray, length / 4, output, [source](UINT i) {
        const BYTE* pixel = source + 4 * i;
        const BYTE alpha = pixel[3];
        const BYTE red = CompositeOverWhite(pixel[2], alpha);
        return PixelValue{red, CompositeOverWhite(pixel[1], alpha), CompositeOverWhite(pixel[0], alpha), red};
    });
}

// The length is in bytes here too. One-channel grey takes the blue byte, the first in memory,
// where Encode32Bpp and Encode16Bpp take red.
int CWmUtil::Encode24Bpp(const BYTE* source, UINT length, BYTE* output, int colorSwitch)
{
    colorFlag = colorSwitch;
    if (source == nullptr || output == nullptr || length == 0) {
        return 0;
    }
    return EncodePixels(colorFlag, trueGray, length / 3, output, [source](UINT i) {
        const BYTE* pixel = source + 3 * i;
        return PixelValue{pixel[2], pixel[1], pixel[0], pixel[0]};
    });
}

// Takes a pixel count, not a byte length. Each pixel is a low-byte-first word with five bits each
// of red, green and blue from bit 14 down; the top bit is ignored.
int CWmUtil::Encode16Bpp(const BYTE* source, UINT pixels, BYTE* output, int colorSwitch)
{
    colorFlag = colorSwitch;
    if (source == nullptr || output == nullptr || pixels == 0) {
        return 0;
    }
    const std::array<BYTE, 32>& widen = FiveBitToEightBit();
    return EncodePixels(colorFlag, trueGray, pixels, output, [source, &widen](UINT i) {
        const unsigned word = source[2 * i] | (source[2 * i + 1] << 8);
        const BYTE red = widen[(word >> 10) & 31];
        return PixelValue{red, widen[(word >> 5) & 31], widen[word & 31], red};
    });
}

int CWmUtil::Encode8Bpp(const BYTE* source, UINT pixels, BYTE* output, const LOGPALETTE* palette, int colorSwitch)
{
    colorFlag = colorSwitch;
    // The pointer is kept for EncodePalettizedPixel, so the palette must outlive any such call.
    this->palette = palette;
    if (source == nullptr || output == nullptr || pixels == 0) {
        return 0;
    }
    return EncodePixels(colorFlag, trueGray, pixels, output,
                        [source, palette](UINT i) { return PaletteColor(palette, source[i]); });
}

int CWmUtil::EncodeImage(const BYTE* source, UINT pixels, BYTE* output, int bitsPerPixel, const LOGPALETTE* palette,
                         int colorSwitch)
{
    colorFlag = colorSwitch;
    this->palette = palette;
    if (source == nullptr || output == nullptr || pixels == 0) {
        return 0;
    }
    // At any other depth the source is not read, and every pixel gets the colour of index 0, which
    // is black when there is no palette.
    if (bitsPerPixel != 1 && bitsPerPixel != 2 && bitsPerPixel != 4) {
        return EncodePixels(colorFlag, trueGray, pixels, output,
                            [palette](UINT) { return PaletteColor(palette, 0); });
    }
    const unsigned bits = static_cast<unsigned>(bitsPerPixel);
    const unsigned mask = (1u << bits) - 1;
    return EncodePixels(colorFlag, trueGray, pixels, output, [source, palette, bits, mask](UINT i) {
        const std::size_t position = static_cast<std::size_t>(i) * bits;
        // The leftmost pixel is in the highest bits. At 4 bits, pixel 1 starts at bit 4 and needs
        // shift 0, the low half of the byte.
        const unsigned shift = 8 - bits - static_cast<unsigned>(position % 8);
        return PaletteColor(palette, static_cast<int>((source[position / 8] >> shift) & mask));
    });
}

// Blue is the low byte: 0x112233 is red 0x11, green 0x22, blue 0x33. The output form is the one
// that the last Encode call left in colorFlag.
int CWmUtil::EncodePixelBGR(ULONG value, BYTE* output)
{
    const auto blue = static_cast<BYTE>(value & 0xFF);
    return EncodeOnePixel(colorFlag, trueGray,
                          {static_cast<BYTE>((value >> 16) & 0xFF), static_cast<BYTE>((value >> 8) & 0xFF), blue, blue},
                          output);
}

// Red is the low byte, as in a COLORREF, and it also stands for the pixel in one-channel grey.
int CWmUtil::EncodePixelRGB(ULONG value, BYTE* output)
{
    const auto red = static_cast<BYTE>(value & 0xFF);
    return EncodeOnePixel(colorFlag, trueGray,
                          {red, static_cast<BYTE>((value >> 8) & 0xFF), static_cast<BYTE>((value >> 16) & 0xFF), red},
                          output);
}

int CWmUtil::EncodePixel(BYTE red, BYTE green, BYTE blue, BYTE* output)
{
    return EncodeOnePixel(colorFlag, trueGray, {red, green, blue, red}, output);
}

// Uses the palette of the latest Encode8Bpp or EncodeImage call, or the grey ramp if that was
// null.
int CWmUtil::EncodePalettizedPixel(int index, BYTE* output)
{
    return EncodeOnePixel(colorFlag, trueGray, PaletteColor(palette, index), output);
}

// A null row, a negative n or an unknown depth gives black. Each of the three result pointers may
// be null.
void CWmUtil::GetNthPixel(const BYTE* row, int n, int bitsPerPixel, const RGBQUAD* colors, BYTE* red, BYTE* green,
                          BYTE* blue)
{
    BYTE r = 0;
    BYTE g = 0;
    BYTE b = 0;
    const bool knownDepth = bitsPerPixel == 1 || bitsPerPixel == 2 || bitsPerPixel == 4 || bitsPerPixel == 8 ||
                            bitsPerPixel == 16 || bitsPerPixel == 24 || bitsPerPixel == 32;
    if (row != nullptr && n >= 0 && knownDepth) {
        const std::size_t position = static_cast<std::size_t>(n) * static_cast<std::size_t>(bitsPerPixel);
        const BYTE* at = row + position / 8;
        const unsigned shift = static_cast<unsigned>(position % 8);
        // The index is not checked against a table size, so colors must have an entry for every
        // index the depth can hold. Without a table the pixel stays black.
        auto lookUp = [colors, &r, &g, &b](unsigned index) {
            if (colors != nullptr) {
                r = colors[index].rgbRed;
                g = colors[index].rgbGreen;
                b = colors[index].rgbBlue;
            }
        };
        switch (bitsPerPixel) {
        case 1:
        case 2:
        case 4: {
            const unsigned mask = (0xFF00u >> bitsPerPixel) & 0xFFu;  // 0x80, 0xC0, 0xF0
            // The mask moves right to the pixel, then the bits move down to an index. At 2 bits,
            // pixel 1 has shift 2: mask 0x30, then down by 4.
            lookUp((*at & (mask >> shift)) >> (8 - shift - static_cast<unsigned>(bitsPerPixel)));
            break;
        }
        case 8:
            lookUp(*at);
            break;
        case 16: {
            const unsigned word = at[0] | (at[1] << 8);
            r = static_cast<BYTE>(((word >> 10) & 31) * 255 / 31);
            g = static_cast<BYTE>(((word >> 5) & 31) * 255 / 31);
            b = static_cast<BYTE>((word & 31) * 255 / 31);
            break;
        }
        // The fourth byte of a 32-bit pixel is skipped, with no blending as in Encode32Bpp.
        case 24:
        case 32:
            b = at[0];
            g = at[1];
            r = at[2];
            break;
        default:
            break;
        }
    }
    if (red != nullptr) {
        *red = r;
    }
    if (green != nullptr) {
        *green = g;
    }
    if (blue != nullptr) {
        *blue = b;
    }
}

// Row y is counted in memory order from bits. Returns 0 and leaves the results untouched when the
// position is outside the image.
int CWmUtil::GetMNthPixel(const BYTE* bits, int x, int y, int width, int height, int bitsPerPixel,
                          const RGBQUAD* colors, BYTE* red, BYTE* green, BYTE* blue)
{
    if (bits == nullptr || x < 0 || y < 0 || x >= width || y >= height || bitsPerPixel < 1) {
        return 0;
    }
    // DIB rows are padded to four bytes: ten pixels at 24 bits are 30 bytes, stored as 32.
    const std::size_t rowBytes = (static_cast<std::size_t>(GetNumBytes(width, bitsPerPixel)) + 3) & ~std::size_t{3};
    GetNthPixel(bits + rowBytes * static_cast<std::size_t>(y), x, bitsPerPixel, colors, red, green, blue);
    return 1;
}

BYTE CWmUtil::GetPixelColor(BYTE red, BYTE green, BYTE blue)
{
    // Each product is cut to an integer before the sum, so white gives 76 + 150 + 28 = 254, not
    // 255.
    return static_cast<BYTE>(static_cast<int>(0.30 * red) + static_cast<int>(0.59 * green) +
                             static_cast<int>(0.11 * blue));
}

int CWmUtil::GetNumBytes(int pixels, int bitsPerPixel)
{
    // The product is 64-bit so that a wide row does not overflow before the division. Part of a
    // byte counts as a whole one: 10 pixels at 1 bit take 2.
    const long long bits = static_cast<long long>(pixels) * bitsPerPixel;
    return bits <= 0 ? 0 : static_cast<int>((bits + 7) / 8);
}

void CWmUtil::SetNthPixel(BYTE* row, int n)
{
    if (row != nullptr && n >= 0) {
        // Clears the pixel's bit and leaves its neighbours alone. Pixel 10 is mask 0x20 in byte 1.
        row[n / 8] = static_cast<BYTE>(row[n / 8] & ~(0x80u >> (n % 8)));
    }
}

// The matrix is stored row by row, width values to a row. Column and row are not checked, so the
// caller must keep them inside it.
void CWmUtil::GetMNthMatrixVal(const BYTE* matrix, int column, int row, int /*unused*/, int width, BYTE* value)
{
    if (matrix != nullptr && value != nullptr) {
        *value = matrix[column + row * width];
    }
}

// Writes one bit per pixel, 1 for a mark, with the leftmost pixel in the highest bit. The matrix
// needs matrixRows times matrixColumns thresholds, and transfer, when given, 256 entries, as it is
// indexed by ink.
void CWmUtil::HalfToneImage(const BYTE* bits, const RGBQUAD* colors, int bitsPerPixel, int width, int height,
                            int matrixRows, int matrixColumns, const BYTE* matrix, const BYTE* transfer,
                            BYTE* output, int outputStride)
{
    if (bits == nullptr || output == nullptr || matrix == nullptr || matrixRows < 1 || matrixColumns < 1 ||
        bitsPerPixel < 1 || height < 1) {
        return;
    }
    const std::size_t rowBytes =
        (static_cast<std::size_t>(GetNumBytes(width, bitsPerPixel)) + 3) & ~std::size_t{3};
    // The threshold walk does not restart at a row end: a row continues
    // from where the previous one stopped until the column counter runs
    // out, and only then moves onto its own matrix row.
    int matrixRow = 0;
    const BYTE* threshold = matrix;
    int columnsLeft = matrixColumns;
    for (int y = 0; y < height; ++y) {
        const BYTE* source = bits + rowBytes * static_cast<std::size_t>(y);
        // The stride is signed, so output may point at the last row with a negative stride to fill
        // the rows upwards.
        BYTE* target = output + static_cast<std::ptrdiff_t>(y) * outputStride;
        unsigned byte = 0;
        int bitsInByte = 0;
        for (int x = 0; x < width; ++x) {
            BYTE r = 0;
            BYTE g = 0;
            BYTE b = 0;
            GetNthPixel(source, x, bitsPerPixel, colors, &r, &g, &b);
            // From 8 bits up, red alone is taken as the grey. Below that the weighted parts are
            // cut one by one, so a white table entry gives 254 and ink 1.
            const int grey = bitsPerPixel >= 8 ? r : 59 * g / 100 + 11 * b / 100 + 30 * r / 100;
            const int ink = 255 - grey;
            const int level = transfer != nullptr ? transfer[ink] : ink;
            // A pixel with no ink is never marked, even where the threshold is 0 or transfer
            // raises the level.
            const bool mark = ink != 0 && level >= *threshold;
            byte = (byte << 1) | (mark ? 1u : 0u);
            if (++bitsInByte == 8) {
                *target++ = static_cast<BYTE>(byte);
                byte = 0;
                bitsInByte = 0;
            }
            ++threshold;
            if (--columnsLeft == 0) {
                // With four columns, two matrix rows and an image 6 wide, image row 0 uses
                // thresholds 0 to 3, then 0 and 1. Image row 1 first uses up 2 and 3 and only then
                // takes 4 to 7.
                threshold = matrix + static_cast<std::ptrdiff_t>(matrixRow) * matrixColumns;
                columnsLeft = matrixColumns;
            }
        }
        // Leftover bits move to the top of the last byte: 101 is written as 0xA0. Bytes after it,
        // up to the stride, are not touched.
        if (bitsInByte != 0) {
            *target = static_cast<BYTE>(byte << (8 - bitsInByte));
        }
        // Moves on once per image row and wraps after the last matrix row; the new value takes
        // effect at the next column reset.
        matrixRow = (matrixRow + 1) % matrixRows;
    }
}
