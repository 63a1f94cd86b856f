// Global memory blocks, and DIBs painted on memory DCs and read back.
#include <gtest/gtest.h>

#include <cstring>

#include "gdi/globalmemory.h"
#include "gdi/wingdi.h"

namespace gdidib_test {

TEST(GlobalMemoryTest, LocksCountAndFreedHandlesStayInvalid)
{
    // GHND asks for movable, zero-filled memory, which the check on the last byte relies on.
    HGLOBAL block = GlobalAlloc(GHND, 16);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalSize(block), 16u);
    auto* bytes = static_cast<BYTE*>(GlobalLock(block));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(bytes[15], 0) << "zero-filled";
    EXPECT_EQ(GlobalLock(block), bytes);
    // Two locks are held here, so the first unlock leaves a count of 1 and returns TRUE. The
    // second brings it to 0 and returns FALSE, the same result as unlocking a block that is not
    // locked.
    EXPECT_TRUE(GlobalUnlock(block)) << "one lock left";
    EXPECT_FALSE(GlobalUnlock(block));
    EXPECT_FALSE(GlobalUnlock(block)) << "not locked";
    EXPECT_EQ(GlobalFree(block), nullptr);
    EXPECT_EQ(GlobalLock(block), nullptr);
    EXPECT_EQ(GlobalFree(block), block) << "a freed handle is not a block";
    EXPECT_EQ(GlobalAlloc(GHND, 0), nullptr);
}

// A 2 x 2 bottom-up 8-bit DIB: picture rows (0 1) over (2 3).
struct SmallDib {
    // The header must be followed directly by the colour table, because the tests cast the whole
    // struct to BITMAPINFO. The image size of 8 is two rows of 4 bytes: 2 pixels each, padded to a
    // 4-byte boundary.
    BITMAPINFOHEADER header{40, 2, 2, 1, 8, BI_RGB, 8, 0, 0, 4, 0};
    // RGBQUAD stores blue first, so entries 0 to 3 are red, green, blue and white.
    RGBQUAD table[4] = {{0, 0, 255, 0}, {0, 255, 0, 0}, {255, 0, 0, 0}, {255, 255, 255, 0}};
    BYTE rows[8] = {2, 3, 0, 0, 0, 1, 0, 0};
};

TEST(StretchDibTest, PaintsNearestPixelsMirrorsAndMasks)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 4, 4);
    HGDIOBJ old = SelectObject(dc, bitmap);
    SmallDib dib;
    const auto* info = reinterpret_cast<const BITMAPINFO*>(&dib);
    // The result counts source scan lines, hence 2 although 4 rows are painted. Each source pixel
    // covers a 2 x 2 square.
    EXPECT_EQ(StretchDIBits(dc, 0, 0, 4, 4, 0, 0, 2, 2, dib.rows, info, DIB_RGB_COLORS, SRCCOPY), 2);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 3, 0), RGB(0, 255, 0));
    EXPECT_EQ(GetPixel(dc, 0, 3), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(dc, 3, 3), RGB(255, 255, 255));
    // A negative width mirrors; the source's lower row (from the bottom).
    StretchDIBits(dc, 2, 0, -2, 1, 0, 0, 2, 1, dib.rows, info, DIB_RGB_COLORS, SRCCOPY);
    // The target spans x 0 and 1. The lower source row is blue, white, so mirroring puts white at
    // 0.
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc, 1, 0), RGB(0, 0, 255));
    // SRCAND combines with what is there.
    StretchDIBits(dc, 0, 3, 1, 1, 1, 1, 1, 1, dib.rows, info, DIB_RGB_COLORS, SRCAND);
    // The pixel was blue, and source (1, 1), counted from the bottom, is index 1, green. Blue AND
    // green leaves black.
    EXPECT_EQ(GetPixel(dc, 0, 3), RGB(0, 0, 0));
    // Palette indices through the selected palette.
    LOGPALETTE palette{0x300, 1, {{10, 20, 30, 0}}};
    HPALETTE made = CreatePalette(&palette);
    HPALETTE previous = SelectPalette(dc, made, FALSE);
    EXPECT_EQ(RealizePalette(dc), 1u);
    SmallDib indices;
    // With DIB_PAL_COLORS the table holds 16-bit palette indices instead of colours, so zeroing it
    // points each pixel value at palette entry 0.
    std::memset(indices.table, 0, sizeof(indices.table));
    StretchDIBits(dc, 0, 0, 1, 1, 0, 1, 1, 1, indices.rows, reinterpret_cast<const BITMAPINFO*>(&indices),
                  DIB_PAL_COLORS, SRCCOPY);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(10, 20, 30));
    SelectPalette(dc, previous, FALSE);
    // Read back: the format, then the rows bottom-up.
    BITMAPINFO format{};
    format.bmiHeader.biSize = 40;
    ASSERT_EQ(GetDIBits(dc, bitmap, 0, 0, nullptr, &format, DIB_RGB_COLORS), 4);
    EXPECT_EQ(format.bmiHeader.biBitCount, 24);
    EXPECT_EQ(format.bmiHeader.biSizeImage, 12u * 4) << "rows of 12 bytes";
    BYTE rows[48] = {};
    EXPECT_EQ(GetDIBits(dc, bitmap, 0, 4, rows, &format, DIB_RGB_COLORS), 4);
    EXPECT_EQ(rows[0], 0) << "the bottom row's first pixel is black";
    // Three rows of 12 bytes lie below the top row, so it starts at byte 36.
    EXPECT_EQ(rows[36], 30) << "the top row's first pixel, blue byte";
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteObject(made);
    DeleteDC(dc);
}

}  // namespace gdidib_test
