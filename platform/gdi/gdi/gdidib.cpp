#include <algorithm>
#include <cmath>
#include <cstring>

#include "gdi/gdistate.h"

using namespace gdi;

namespace {

// The colours a DIB's pixel values stand for, 0x00RRGGBB.
struct DibColors {
    int bits = 0;
    std::vector<std::uint32_t> table;
};

std::size_t DibTableEntries(const BITMAPINFOHEADER& header)
{
    if (header.biBitCount > 8) {
        return 0;
    }
    const std::size_t most = std::size_t{1} << header.biBitCount;
    return header.biClrUsed != 0 && header.biClrUsed < most ? header.biClrUsed : most;
}

bool DibColorsFor(const Dc& dc, const BITMAPINFO& info, UINT usage, DibColors& colors)
{
    const BITMAPINFOHEADER& header = info.bmiHeader;
    colors.bits = header.biBitCount;
    if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biCompression != BI_RGB || header.biPlanes != 1) {
        return false;
    }
    switch (colors.bits) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return false;
    }
    const std::size_t entries = DibTableEntries(header);
    colors.table.assign(std::size_t{1} << std::min(colors.bits, 8), 0);
    const BYTE* table = reinterpret_cast<const BYTE*>(&info) + header.biSize;
    const auto* palette = static_cast<const Palette*>(Find(dc.palette, ObjectKind::Palette));
    for (std::size_t i = 0; i < entries; ++i) {
        if (usage == DIB_PAL_COLORS) {
            std::uint16_t index = 0;
            std::memcpy(&index, table + 2 * i, 2);
            colors.table[i] = palette != nullptr && index < palette->colors.size() ? palette->colors[index] : 0;
        } else {
            const BYTE* quad = table + 4 * i;
            colors.table[i] = (std::uint32_t{quad[2]} << 16) | (std::uint32_t{quad[1]} << 8) | quad[0];
        }
    }
    return true;
}

std::uint32_t DibPixel(const BYTE* row, int x, const DibColors& colors)
{
    switch (colors.bits) {
    case 1: return colors.table[(row[x / 8] >> (7 - x % 8)) & 1];
    case 4: return colors.table[(row[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0xF];
    case 8: return colors.table[row[x]];
    case 16: {
        const std::uint32_t v = row[2 * x] | (std::uint32_t{row[2 * x + 1]} << 8);
        const auto widen = [](std::uint32_t c) { return (c << 3) | (c >> 2); };
        return (widen((v >> 10) & 31) << 16) | (widen((v >> 5) & 31) << 8) | widen(v & 31);
    }
    case 24: return (std::uint32_t{row[3 * x + 2]} << 16) | (std::uint32_t{row[3 * x + 1]} << 8) | row[3 * x];
    default: return (std::uint32_t{row[4 * x + 2]} << 16) | (std::uint32_t{row[4 * x + 1]} << 8) | row[4 * x];
    }
}

int DibStride(int width, int bits)
{
    return static_cast<int>(((static_cast<std::int64_t>(width) * bits + 31) / 32) * 4);
}

}  // namespace

HPALETTE CreatePalette(const LOGPALETTE* palette)
{
    if (palette == nullptr || palette->palNumEntries == 0) {
        return nullptr;
    }
    std::lock_guard lock(GdiLock());
    auto object = std::make_unique<Palette>();
    for (WORD i = 0; i < palette->palNumEntries; ++i) {
        const PALETTEENTRY& entry = palette->palPalEntry[i];
        object->colors.push_back((std::uint32_t{entry.peRed} << 16) | (std::uint32_t{entry.peGreen} << 8) |
                                 entry.peBlue);
    }
    return Register(std::move(object));
}

HPALETTE SelectPalette(HDC handle, HPALETTE palette, BOOL)
{
    std::lock_guard lock(GdiLock());
    Dc* dc = FindDc(handle);
    if (dc == nullptr || (palette != nullptr && Find(palette, ObjectKind::Palette) == nullptr)) {
        return nullptr;
    }
    HPALETTE previous = dc->palette;
    dc->palette = palette;
    // The default palette has no handle of its own here: a DC that had
    // none answers with the palette selected now, so selecting the answer
    // back is harmless.
    return previous != nullptr ? previous : palette;
}

UINT RealizePalette(HDC handle)
{
    std::lock_guard lock(GdiLock());
    const Dc* dc = FindDc(handle);
    if (dc == nullptr) {
        return GDI_ERROR;
    }
    const auto* palette = static_cast<const Palette*>(Find(dc->palette, ObjectKind::Palette));
    return palette != nullptr ? static_cast<UINT>(palette->colors.size()) : 0;
}

int SetStretchBltMode(HDC handle, int mode)
{
    std::lock_guard lock(GdiLock());
    Dc* dc = FindDc(handle);
    if (dc == nullptr || mode < 1 || mode > 4) {
        return 0;
    }
    const int previous = dc->stretchBltMode;
    dc->stretchBltMode = mode;
    return previous;
}

int StretchDIBits(HDC handle, int xDest, int yDest, int destWidth, int destHeight, int xSource, int ySource,
                  int sourceWidth, int sourceHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop)
{
    std::lock_guard lock(GdiLock());
    const Dc* dc = FindDc(handle);
    if (dc == nullptr || bits == nullptr || info == nullptr || sourceWidth <= 0 || sourceHeight <= 0 ||
        destWidth == 0 || destHeight == 0 || (rop != SRCCOPY && rop != SRCAND)) {
        return 0;
    }
    DibColors colors;
    if (!DibColorsFor(*dc, *info, usage, colors)) {
        return 0;
    }
    const BITMAPINFOHEADER& header = info->bmiHeader;
    const int width = header.biWidth;
    const bool bottomUp = header.biHeight > 0;
    const int height = bottomUp ? header.biHeight : -header.biHeight;
    if (width <= 0 || height <= 0) {
        return 0;
    }
    auto* bitmap = static_cast<Bitmap*>(Find(dc->bitmap, ObjectKind::Bitmap));
    if (dc->dcKind != DcKind::Memory || bitmap == nullptr || bitmap->monochrome) {
        return sourceHeight;
    }
    const int stride = DibStride(width, colors.bits);
    const BYTE* rows = static_cast<const BYTE*>(bits);
    double left = 0;
    double top = 0;
    ToDevice(*dc, xDest, yDest, left, top);
    const int x0 = static_cast<int>(std::lround(left));
    const int y0 = static_cast<int>(std::lround(top));
    const int w = std::abs(destWidth);
    const int h = std::abs(destHeight);
    const int dx0 = destWidth < 0 ? x0 + destWidth : x0;
    const int dy0 = destHeight < 0 ? y0 + destHeight : y0;
    RECT clip{0, 0, bitmap->width, bitmap->height};
    if (dc->state.clip) {
        clip.left = std::max(clip.left, dc->state.clip->left);
        clip.top = std::max(clip.top, dc->state.clip->top);
        clip.right = std::min(clip.right, dc->state.clip->right);
        clip.bottom = std::min(clip.bottom, dc->state.clip->bottom);
    }
    for (int j = 0; j < h; ++j) {
        const int y = dy0 + j;
        if (y < clip.top || y >= clip.bottom) {
            continue;
        }
        // Destination row j from the top shows source row sj from the
        // source rectangle's top.
        const int step = destHeight < 0 ? h - 1 - j : j;
        const int sj = static_cast<int>(static_cast<std::int64_t>(step) * sourceHeight / h);
        // The source rectangle's top row in picture terms.
        const int pictureRow = bottomUp ? height - 1 - (ySource + sourceHeight - 1) + sj : ySource + sj;
        if (pictureRow < 0 || pictureRow >= height) {
            continue;
        }
        const int stored = bottomUp ? height - 1 - pictureRow : pictureRow;
        const BYTE* row = rows + static_cast<std::size_t>(stored) * stride;
        for (int i = 0; i < w; ++i) {
            const int x = dx0 + i;
            if (x < clip.left || x >= clip.right) {
                continue;
            }
            const int across = destWidth < 0 ? w - 1 - i : i;
            const int sx = xSource + static_cast<int>(static_cast<std::int64_t>(across) * sourceWidth / w);
            if (sx < 0 || sx >= width) {
                continue;
            }
            const std::uint32_t pixel = DibPixel(row, sx, colors);
            std::uint32_t& target = bitmap->pixels[static_cast<std::size_t>(y) * bitmap->width + x];
            target = rop == SRCAND ? (target & pixel) : pixel;
        }
    }
    return sourceHeight;
}

int GetDIBits(HDC handle, HBITMAP bitmapHandle, UINT start, UINT lines, void* bits, BITMAPINFO* info, UINT)
{
    std::lock_guard lock(GdiLock());
    const auto* bitmap = static_cast<const Bitmap*>(Find(bitmapHandle, ObjectKind::Bitmap));
    if (FindDc(handle) == nullptr || bitmap == nullptr || info == nullptr || bitmap->monochrome ||
        info->bmiHeader.biSize < sizeof(BITMAPINFOHEADER)) {
        return 0;
    }
    BITMAPINFOHEADER& header = info->bmiHeader;
    if (bits == nullptr && header.biBitCount == 0) {
        header.biWidth = bitmap->width;
        header.biHeight = bitmap->height;
        header.biPlanes = 1;
        header.biBitCount = 24;
        header.biCompression = BI_RGB;
        header.biSizeImage = static_cast<DWORD>(DibStride(bitmap->width, 24)) * static_cast<DWORD>(bitmap->height);
        header.biClrUsed = 0;
        header.biClrImportant = 0;
        return bitmap->height;
    }
    if (bits == nullptr || (header.biBitCount != 24 && header.biBitCount != 32) || header.biWidth != bitmap->width ||
        header.biCompression != BI_RGB) {
        return 0;
    }
    const bool bottomUp = header.biHeight > 0;
    const int stride = DibStride(bitmap->width, header.biBitCount);
    const int bytesPerPixel = header.biBitCount / 8;
    BYTE* out = static_cast<BYTE*>(bits);
    int written = 0;
    for (UINT line = start; line < start + lines && line < static_cast<UINT>(bitmap->height); ++line) {
        const int pictureRow = bottomUp ? bitmap->height - 1 - static_cast<int>(line) : static_cast<int>(line);
        BYTE* row = out + static_cast<std::size_t>(line - start) * stride;
        std::memset(row, 0, static_cast<std::size_t>(stride));
        for (int x = 0; x < bitmap->width; ++x) {
            const std::uint32_t pixel = bitmap->pixels[static_cast<std::size_t>(pictureRow) * bitmap->width + x];
            row[bytesPerPixel * x] = static_cast<BYTE>(pixel);
            row[bytesPerPixel * x + 1] = static_cast<BYTE>(pixel >> 8);
            row[bytesPerPixel * x + 2] = static_cast<BYTE>(pixel >> 16);
        }
        ++written;
    }
    return written;
}

HDC GetDC(HWND)
{
    DEVMODEW screen{};
    screen.dmSize = sizeof(DEVMODEW);
    screen.dmPrintQuality = 96;
    screen.dmYResolution = 96;
    return CreateICW(nullptr, nullptr, nullptr, &screen);
}

int ReleaseDC(HWND, HDC dc)
{
    return DeleteDC(dc) ? 1 : 0;
}
