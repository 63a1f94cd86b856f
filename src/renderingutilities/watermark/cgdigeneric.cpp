#include "renderingutilities/watermark/cgdigeneric.h"

#include <cstring>
#include <vector>

#include "gdi/imagefiles.h"
#include "win/muldiv.h"

namespace {

// A locked block, unlocked when it goes.
class GdiLockedDib {
public:
    explicit GdiLockedDib(HGLOBAL dib)
        : m_dib(dib), m_header(static_cast<BITMAPINFOHEADER*>(GlobalLock(dib))), m_size(GlobalSize(dib))
    {
        if (m_header != nullptr && (m_size < sizeof(BITMAPINFOHEADER) || m_header->biSize < 40 ||
                                    m_header->biSize > m_size)) {
            GlobalUnlock(m_dib);
            m_header = nullptr;
        }
    }
    ~GdiLockedDib()
    {
        if (m_header != nullptr) {
            GlobalUnlock(m_dib);
        }
    }
    GdiLockedDib(const GdiLockedDib&) = delete;
    GdiLockedDib& operator=(const GdiLockedDib&) = delete;

    BITMAPINFOHEADER* Header() const { return m_header; }
    BYTE* Bytes() const { return reinterpret_cast<BYTE*>(m_header); }
    std::size_t Size() const { return m_size; }

private:
    HGLOBAL m_dib;
    BITMAPINFOHEADER* m_header;
    std::size_t m_size;
};

// Colour entries: biClrUsed, or all of the depth's; none above 8 bits.
std::size_t GdiColorEntries(const BITMAPINFOHEADER& header)
{
    if (header.biBitCount >= 9) {
        return 0;
    }
    return header.biClrUsed != 0 ? header.biClrUsed : std::size_t{1} << header.biBitCount;
}

BYTE GdiFade(int value, int top, int density)
{
    return static_cast<BYTE>(value + (top - value) * (100 - density) / 100);
}

// The target bit count of a decoded format; 0 for formats not taken.
int GdiDibBitsFor(PixelFormat format, PixelFormat& readAs)
{
    switch (format) {
    case PixelFormat32bppARGB:
    case PixelFormat32bppPARGB:
    case PixelFormat32bppRGB:
    case PixelFormat32bppCMYK:
        readAs = PixelFormat24bppRGB;
        return 24;
    case PixelFormat24bppRGB:
    case PixelFormat1bppIndexed:
    case PixelFormat4bppIndexed:
    case PixelFormat8bppIndexed:
        readAs = format;
        return PixelFormatBits(format);
    default:
        return 0;
    }
}

// A memory DC with a bitmap (and palette) selected, put back when it goes.
class GdiMemorySurface {
public:
    GdiMemorySurface(HDC compatibleWith, HDC bitmapFor, int width, int height, HPALETTE palette)
        : m_dc(CreateCompatibleDC(compatibleWith)), m_bitmap(CreateCompatibleBitmap(bitmapFor, width, height))
    {
        if (m_dc == nullptr || m_bitmap == nullptr) {
            return;
        }
        m_oldBitmap = SelectObject(m_dc, m_bitmap);
        if (palette != nullptr) {
            m_oldPalette = SelectPalette(m_dc, palette, FALSE);
            RealizePalette(m_dc);
            m_palette = true;
        }
    }
    ~GdiMemorySurface()
    {
        if (m_palette) {
            SelectPalette(m_dc, m_oldPalette, FALSE);
        }
        if (m_oldBitmap != nullptr) {
            SelectObject(m_dc, m_oldBitmap);
        }
        if (m_bitmap != nullptr) {
            DeleteObject(m_bitmap);
        }
        if (m_dc != nullptr) {
            DeleteDC(m_dc);
        }
    }
    GdiMemorySurface(const GdiMemorySurface&) = delete;
    GdiMemorySurface& operator=(const GdiMemorySurface&) = delete;

    bool Made() const { return m_dc != nullptr && m_bitmap != nullptr; }
    HDC Dc() const { return m_dc; }

    // The bitmap as a new packed DIB of its own format.
    HGLOBAL ReadBack() const
    {
        BITMAPINFO query{};
        query.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        if (GetDIBits(m_dc, m_bitmap, 0, 0, nullptr, &query, DIB_RGB_COLORS) == 0) {
            return nullptr;
        }
        const BITMAPINFOHEADER& format = query.bmiHeader;
        const std::size_t table = format.biSize == 12 ? GdiColorEntries(format) * 3 : format.biClrUsed * 4;
        HGLOBAL made = GlobalAlloc(GHND, sizeof(BITMAPINFOHEADER) + table + format.biSizeImage);
        auto* header = made != nullptr ? static_cast<BITMAPINFOHEADER*>(GlobalLock(made)) : nullptr;
        if (header == nullptr) {
            if (made != nullptr) {
                GlobalFree(made);
            }
            return nullptr;
        }
        *header = format;
        BYTE* bits = reinterpret_cast<BYTE*>(header) + header->biSize + CGDIGeneric::DibColorTableSize(header);
        // A short line count is not an error: the rows read are what there is.
        GetDIBits(m_dc, m_bitmap, 0, static_cast<UINT>(header->biHeight < 0 ? -header->biHeight : header->biHeight),
                  bits, reinterpret_cast<BITMAPINFO*>(header), DIB_RGB_COLORS);
        GlobalUnlock(made);
        return made;
    }

private:
    HDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_oldBitmap = nullptr;
    HPALETTE m_oldPalette = nullptr;
    bool m_palette = false;
};

// The source rows' lower edge counted from the bottom of a bottom-up DIB,
// as StretchDIBits takes it.
int GdiBottomUpY(const BITMAPINFOHEADER& header, const RECT& source)
{
    return header.biHeight - source.bottom;
}

}  // namespace

CGDIGeneric::~CGDIGeneric()
{
    FreeLogPalette();
}

void CGDIGeneric::FreeLogPalette()
{
    if (m_logPaletteBlock != nullptr) {
        GlobalUnlock(m_logPaletteBlock);
        GlobalFree(m_logPaletteBlock);
    }
    m_logPaletteBlock = nullptr;
    m_logPalette = nullptr;
}

HGLOBAL CGDIGeneric::LoadImageAsDib(const WCHAR* path)
{
    if (path == nullptr) {
        return nullptr;
    }
    ImageFile image;
    if (!LoadImageFile(path, image)) {
        return nullptr;
    }
    PixelFormat readAs = 0;
    const int bits = GdiDibBitsFor(image.format, readAs);
    std::vector<BYTE> rows;
    int stride = 0;
    if (bits == 0 || !ImageRowsBottomUp(image, readAs, rows, stride)) {
        return nullptr;
    }
    const std::size_t entries = bits <= 8 ? image.palette.size() : 0;
    HGLOBAL dib = GlobalAlloc(GHND, sizeof(BITMAPINFOHEADER) + entries * sizeof(RGBQUAD) + rows.size());
    auto* header = dib != nullptr ? static_cast<BITMAPINFOHEADER*>(GlobalLock(dib)) : nullptr;
    if (header == nullptr) {
        if (dib != nullptr) {
            GlobalFree(dib);
        }
        return nullptr;
    }
    header->biSize = sizeof(BITMAPINFOHEADER);
    header->biWidth = image.width;
    header->biHeight = image.height;
    header->biPlanes = 1;
    header->biBitCount = static_cast<WORD>(bits);
    header->biCompression = BI_RGB;
    header->biSizeImage = static_cast<DWORD>(rows.size());
    header->biXPelsPerMeter = image.xPelsPerMeter;
    header->biYPelsPerMeter = image.yPelsPerMeter;
    auto* table = reinterpret_cast<RGBQUAD*>(header + 1);
    for (std::size_t i = 0; i < entries; ++i) {
        table[i] = RGBQUAD{image.palette[i].rgbBlue, image.palette[i].rgbGreen, image.palette[i].rgbRed, 0};
    }
    std::memcpy(reinterpret_cast<BYTE*>(table + entries), rows.data(), rows.size());
    GlobalUnlock(dib);
    return dib;
}

int CGDIGeneric::GetDibPhysicalSize(HGLOBAL dib, int* width, int* height)
{
    GdiLockedDib locked(dib);
    BITMAPINFOHEADER* header = locked.Header();
    if (header == nullptr) {
        *width = 0;
        *height = 0;
        return 0;
    }
    const int xPels = header->biXPelsPerMeter != 0 ? header->biXPelsPerMeter : 10000;
    const int yPels = header->biYPelsPerMeter != 0 ? header->biYPelsPerMeter : 10000;
    *width = MulDiv(header->biWidth, 10000, xPels);
    *height = MulDiv(header->biHeight, 10000, yPels);
    if (header->biSizeImage == 0) {
        header->biSizeImage = ((static_cast<DWORD>(header->biBitCount) * static_cast<DWORD>(header->biWidth) + 31) >> 5) *
                              static_cast<DWORD>(header->biHeight) * 4;
    }
    return 1;
}

HPALETTE CGDIGeneric::MakeFadedPalette(HGLOBAL dib, int density, bool gray)
{
    FreeLogPalette();
    GdiLockedDib locked(dib);
    BITMAPINFOHEADER* header = locked.Header();
    if (header == nullptr) {
        return nullptr;
    }
    const std::size_t entries = GdiColorEntries(*header);
    // A table that does not lie within the block is not read.
    if (entries == 0 || entries > 256 || 40 + entries * sizeof(RGBQUAD) > locked.Size()) {
        return nullptr;
    }
    m_logPaletteBlock = GlobalAlloc(GHND, 4 * entries + 8);
    m_logPalette = m_logPaletteBlock != nullptr ? static_cast<LOGPALETTE*>(GlobalLock(m_logPaletteBlock)) : nullptr;
    if (m_logPalette == nullptr) {
        FreeLogPalette();
        return nullptr;
    }
    m_logPalette->palVersion = 0x300;
    m_logPalette->palNumEntries = static_cast<WORD>(entries);
    auto* table = reinterpret_cast<RGBQUAD*>(locked.Bytes() + 40);
    for (std::size_t i = 0; i < entries; ++i) {
        RGBQUAD& color = table[i];
        PALETTEENTRY& entry = m_logPalette->palPalEntry[i];
        if (gray) {
            const int g = (2 * color.rgbBlue + 9 * color.rgbGreen + 5 * color.rgbRed) >> 4;
            entry.peRed = entry.peGreen = entry.peBlue = GdiFade(g, 255, density);
        } else {
            color.rgbRed = GdiFade(color.rgbRed, 255, density);
            color.rgbGreen = GdiFade(color.rgbGreen, 255, density);
            color.rgbBlue = GdiFade(color.rgbBlue, 255, density);
            entry.peRed = color.rgbRed;
            entry.peGreen = color.rgbGreen;
            entry.peBlue = color.rgbBlue;
        }
        entry.peFlags = PC_NOCOLLAPSE;
    }
    return CreatePalette(m_logPalette);
}

HPALETTE CGDIGeneric::CreateFadedPalette(HGLOBAL dib, int density)
{
    return MakeFadedPalette(dib, density, false);
}

HPALETTE CGDIGeneric::CreateFadedGrayPalette(HGLOBAL dib, int density)
{
    return MakeFadedPalette(dib, density, true);
}

namespace {

// Each row of a DIB without palette, bounded by the block.
template <class Fade>
void GdiFadeRows(HGLOBAL dib, int colorFlag, int density, int bytesPerPixel, Fade fade)
{
    GdiLockedDib locked(dib);
    const BITMAPINFOHEADER* header = locked.Header();
    if (header == nullptr || (colorFlag != 0 && density == 100) || header->biHeight <= 0 || header->biWidth <= 0) {
        return;
    }
    const std::size_t stride = header->biSizeImage / static_cast<DWORD>(header->biHeight);
    const std::size_t rowBytes = static_cast<std::size_t>(header->biWidth) * bytesPerPixel;
    if (stride < rowBytes) {
        return;
    }
    for (int y = 0; y < header->biHeight; ++y) {
        const std::size_t at = header->biSize + static_cast<std::size_t>(y) * stride;
        if (at + rowBytes > locked.Size()) {
            return;
        }
        BYTE* row = locked.Bytes() + at;
        for (int x = 0; x < header->biWidth; ++x) {
            fade(row + static_cast<std::size_t>(x) * bytesPerPixel);
        }
    }
}

}  // namespace

void CGDIGeneric::FadeDib24(HGLOBAL dib, int colorFlag, int density)
{
    GdiFadeRows(dib, colorFlag, density, 3, [&](BYTE* pixel) {
        if (colorFlag != 0) {
            for (int i = 0; i < 3; ++i) {
                pixel[i] = GdiFade(pixel[i], 255, density);
            }
        } else {
            const int g = (5 * pixel[2] + 2 * pixel[0] + 9 * pixel[1]) >> 4;
            pixel[0] = pixel[1] = pixel[2] = GdiFade(g, 255, density);
        }
    });
}

void CGDIGeneric::FadeDib16(HGLOBAL dib, int colorFlag, int density)
{
    GdiFadeRows(dib, colorFlag, density, 2, [&](BYTE* pixel) {
        const int v = pixel[0] | (pixel[1] << 8);
        int blue = v & 31;
        int green = (v >> 5) & 31;
        int red = (v >> 10) & 31;
        if (colorFlag != 0) {
            blue = GdiFade(blue, 31, density);
            green = GdiFade(green, 31, density);
            red = GdiFade(red, 31, density);
        } else {
            const int g = (2 * blue + 9 * green + 5 * red) >> 4;
            blue = green = red = GdiFade(g, 31, density);
        }
        const int faded = blue | (green << 5) | (red << 10);
        pixel[0] = static_cast<BYTE>(faded);
        pixel[1] = static_cast<BYTE>(faded >> 8);
    });
}

void CGDIGeneric::FadeDib8(HGLOBAL dib, int colorFlag, int density)
{
    GdiFadeRows(dib, colorFlag, density, 1, [&](BYTE* pixel) {
        if (colorFlag != 0) {
            *pixel = GdiFade(*pixel, 255, density);
        } else {
            *pixel = GdiFade(*pixel / 3, 31, density);
        }
    });
}

HGLOBAL CGDIGeneric::CopyDibRegion(HDC dc, HGLOBAL dib, HPALETTE palette, const RECT& source)
{
    GdiLockedDib locked(dib);
    const BITMAPINFOHEADER* header = locked.Header();
    const int w = source.right - source.left;
    const int h = source.bottom - source.top;
    if (header == nullptr || w <= 0 || h <= 0) {
        return nullptr;
    }
    GdiMemorySurface surface(dc, dc, w, h, palette);
    if (!surface.Made()) {
        return nullptr;
    }
    SetStretchBltMode(surface.Dc(), COLORONCOLOR);
    const int y = header->biHeight < 0 ? source.top : GdiBottomUpY(*header, source);
    const BYTE* bits = locked.Bytes() + header->biSize + GdiColorEntries(*header) * sizeof(RGBQUAD);
    StretchDIBits(surface.Dc(), 0, 0, w, h, source.left, y, w, h, bits, reinterpret_cast<const BITMAPINFO*>(header),
                  DIB_RGB_COLORS, SRCCOPY);
    return surface.ReadBack();
}

HGLOBAL CGDIGeneric::StretchDibRegion(HDC dc, HGLOBAL dib, HPALETTE palette, const RECT& source, int width,
                                      int height, int useScreen, int stretch)
{
    GdiLockedDib locked(dib);
    const BITMAPINFOHEADER* header = locked.Header();
    const int w = source.right - source.left;
    const int h = source.bottom - source.top;
    if (header == nullptr || w <= 0 || h <= 0 || (stretch != 0 && (width <= 0 || height <= 0))) {
        return nullptr;
    }
    HDC screen = GetDC(nullptr);
    HGLOBAL made = nullptr;
    {
        GdiMemorySurface surface(screen, useScreen != 0 ? screen : dc, stretch != 0 ? width : w,
                                 stretch != 0 ? height : h, palette);
        if (surface.Made()) {
            SetStretchBltMode(surface.Dc(), COLORONCOLOR);
            const BYTE* bits = locked.Bytes() + header->biSize + GdiColorEntries(*header) * sizeof(RGBQUAD);
            const auto* info = reinterpret_cast<const BITMAPINFO*>(header);
            if (header->biHeight < 0) {
                StretchDIBits(surface.Dc(), 0, 0, w, h, source.left, source.top, w, h, bits, info, DIB_RGB_COLORS,
                              SRCCOPY);
            } else if (stretch != 0) {
                StretchDIBits(surface.Dc(), 0, 0, width, height, source.left, GdiBottomUpY(*header, source), w, h,
                              bits, info, DIB_RGB_COLORS, SRCCOPY);
            } else {
                StretchDIBits(surface.Dc(), 0, 0, w, h, 0, 0, header->biWidth, header->biHeight, bits, info,
                              DIB_RGB_COLORS, SRCCOPY);
            }
            made = surface.ReadBack();
        }
    }
    ReleaseDC(nullptr, screen);
    return made;
}

WORD CGDIGeneric::DibColorTableSize(const BITMAPINFOHEADER* header)
{
    if (header->biSize == 12) {
        // The core header's fields: the bit count is its 16-bit word at 10.
        WORD bits = 0;
        std::memcpy(&bits, reinterpret_cast<const BYTE*>(header) + 10, sizeof(bits));
        switch (bits) {
        case 1: return 2 * 3;
        case 4: return 16 * 3;
        case 8: return 256 * 3;
        // The 16-bit remainder of the platform's answer.
        case 16: return 32768;
        default: return 0;
        }
    }
    return static_cast<WORD>((header->biClrUsed & 0xFFFF) * 4);
}
