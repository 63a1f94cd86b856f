// Image files as packed DIBs, their physical size, the faded palettes and
// pixels, and regions copied or resampled through memory DCs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "renderingutilities/watermark/cgdigeneric.h"
#include "tavik/testsupport.h"
#include "toolbelt/cxstring.h"

namespace cgdigeneric_test {

// 3 x 2 RGBA: red, green, blue over white, black (alpha 128), grey (alpha
// 0); 3937 x 7874 pixels per metre.
const std::vector<BYTE> kRgbaPng = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
    0x00, 0x03, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x9d, 0x74, 0x66, 0x1a, 0x00, 0x00, 0x00,
    0x09, 0x70, 0x48, 0x59, 0x73, 0x00, 0x00, 0x0f, 0x61, 0x00, 0x00, 0x1e, 0xc2, 0x01, 0x30, 0xf1, 0x81, 0x04,
    0x00, 0x00, 0x00, 0x1a, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0, 0x1f, 0x0c, 0x19,
    0xfe, 0x03, 0x49, 0x20, 0x60, 0x60, 0x60, 0x68, 0x00, 0x02, 0x06, 0x00, 0xa2, 0x7e, 0x0b, 0xf7, 0x4e, 0x99,
    0x65, 0x5a, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
// 2 x 2 palette image: entries (10, 20, 30), (200, 100, 50), (0, 0, 0);
// rows 0 1 / 2 0.
const std::vector<BYTE> kPalettePng = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
    0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x03, 0x00, 0x00, 0x00, 0x45, 0x68, 0xfd, 0x16, 0x00, 0x00, 0x00,
    0x09, 0x50, 0x4c, 0x54, 0x45, 0x0a, 0x14, 0x1e, 0xc8, 0x64, 0x32, 0x00, 0x00, 0x00, 0x12, 0x76, 0xc6, 0x62,
    0x00, 0x00, 0x00, 0x0e, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0x60, 0x60, 0x64, 0x60, 0x62, 0x00, 0x00,
    0x00, 0x0e, 0x00, 0x04, 0xc6, 0x88, 0x7c, 0xf8, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42,
    0x60, 0x82};

// Writes in the host's byte order, which gives the little-endian fields of a BMP only on a
// little-endian host. The four bytes from the offset must lie inside the vector.
void Put32(std::vector<BYTE>& bytes, std::size_t at, std::uint32_t value)
{
    std::memcpy(bytes.data() + at, &value, 4);
}

// A 24-bit BMP whose pixel (x, y) of the picture (y down) is colour(x, y).
std::vector<BYTE> Bmp24(int width, int height, std::uint32_t (*colour)(int, int), int pelsPerMeter = 0,
                        bool topDown = false)
{
    // Rows are padded to a multiple of four bytes: 2 pixels take 6 bytes and are stored in 8,
    // while 4 pixels take exactly 12.
    const int stride = (width * 3 + 3) / 4 * 4;
    // 54 bytes are the 14-byte file header and the 40-byte info header. Zero filling also leaves
    // the compression field at byte 30 at BI_RGB.
    std::vector<BYTE> bytes(54 + static_cast<std::size_t>(stride) * height, 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    Put32(bytes, 2, static_cast<std::uint32_t>(bytes.size()));
    Put32(bytes, 10, 54);
    Put32(bytes, 14, 40);
    Put32(bytes, 18, static_cast<std::uint32_t>(width));
    // A negative height marks rows stored from the top down.
    Put32(bytes, 22, static_cast<std::uint32_t>(topDown ? -height : height));
    bytes[26] = 1;
    bytes[28] = 24;
    Put32(bytes, 38, static_cast<std::uint32_t>(pelsPerMeter));
    Put32(bytes, 42, static_cast<std::uint32_t>(pelsPerMeter));
    for (int y = 0; y < height; ++y) {
        // Bottom-up files start with the picture's last row: at height 4, picture row 0 is stored
        // as row 3.
        const int stored = topDown ? y : height - 1 - y;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t c = colour(x, y);
            BYTE* pixel = bytes.data() + 54 + static_cast<std::size_t>(stored) * stride + 3 * x;
            // BMP pixels are stored blue, green, red, so the low byte of 0xRRGGBB goes first.
            pixel[0] = static_cast<BYTE>(c);
            pixel[1] = static_cast<BYTE>(c >> 8);
            pixel[2] = static_cast<BYTE>(c >> 16);
        }
    }
    return bytes;
}

// Quadrants: red top left, green top right, blue bottom left, white bottom right.
std::uint32_t Quadrants(int x, int y)
{
    static const std::uint32_t colours[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
    // Made for 4 x 4 pictures, split at 2 in both directions: (3, 0) gives index 1, green, and (0,
    // 3) gives index 2, blue.
    return colours[(y >= 2 ? 2 : 0) + (x >= 2 ? 1 : 0)];
}

// For files where only the size or the header matters.
std::uint32_t Black(int, int)
{
    return 0;
}

// A locked DIB and its parts.
class Dib {
public:
    // Takes the block over and keeps it locked for the object's life, so the pointers handed out
    // below stay valid until the destructor. A null block is accepted, but then only Block() may
    // be called.
    explicit Dib(HGLOBAL block) : m_block(block)
    {
        m_header = block != nullptr ? static_cast<BITMAPINFOHEADER*>(GlobalLock(block)) : nullptr;
    }
    ~Dib()
    {
        if (m_block != nullptr) {
            GlobalUnlock(m_block);
            GlobalFree(m_block);
        }
    }
    const BITMAPINFOHEADER& Header() const { return *m_header; }
    const RGBQUAD* Table() const { return reinterpret_cast<const RGBQUAD*>(m_header + 1); }
    // Counts the full table for the bit depth, 256 entries at 8 bits, whatever biClrUsed says;
    // above 8 bits there is none and the rows follow the header directly.
    std::size_t Entries() const { return m_header->biBitCount <= 8 ? std::size_t{1} << m_header->biBitCount : 0; }
    const BYTE* Rows() const { return reinterpret_cast<const BYTE*>(Table() + Entries()); }
    // 0x00RRGGBB of picture pixel (x, y), y down, for 24-bit DIBs.
    std::uint32_t Pixel24(int x, int y) const
    {
        const int stride = (m_header->biWidth * 3 + 3) / 4 * 4;
        // A positive height means bottom-up storage, so the row is counted from the end; the tests
        // can then use picture coordinates for either order.
        const int stored = m_header->biHeight > 0 ? m_header->biHeight - 1 - y : y;
        const BYTE* p = Rows() + static_cast<std::size_t>(stored) * stride + 3 * x;
        return (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
    }
    // Only lent out: the destructor still frees the block, so callers must not.
    HGLOBAL Block() const { return m_block; }

private:
    HGLOBAL m_block;
    BITMAPINFOHEADER* m_header;
};

// Gives each test image files in the fixture's folder. Writing a name again replaces the earlier
// file, which is harmless because the loaded DIB is a block of its own.
class CGDIGenericTest : public tavik::test::StateRootTest {
protected:
    // The bytes as a file of the test's folder.
    CXString File(const std::string& name, const std::vector<BYTE>& bytes)
    {
        const std::string path = m_root + "/" + name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return CXString::FromUtf8(path);
    }
    HGLOBAL Load(const std::string& name, const std::vector<BYTE>& bytes)
    {
        return CGDIGeneric::LoadImageAsDib(File(name, bytes).c_str());
    }
};

TEST_F(CGDIGenericTest, ARgbaPngLoadsAsA24BitBottomUpDib)
{
    Dib dib(Load("rgba.png", kRgbaPng));
    // Stops the test here on a failed load, since Header() dereferences the locked block.
    ASSERT_NE(dib.Block(), nullptr);
    const BITMAPINFOHEADER& header = dib.Header();
    EXPECT_EQ(header.biSize, 40u);
    EXPECT_EQ(header.biWidth, 3);
    EXPECT_EQ(header.biHeight, 2);
    EXPECT_EQ(header.biBitCount, 24);
    EXPECT_EQ(header.biCompression, BI_RGB);
    // Three pixels take 9 bytes, padded to 12.
    EXPECT_EQ(header.biSizeImage, 12u * 2) << "the 24-bit stride times the height";
    EXPECT_EQ(header.biXPelsPerMeter, 3937);
    EXPECT_EQ(header.biYPelsPerMeter, 7874);
    EXPECT_EQ(header.biClrUsed, 0u);
    EXPECT_EQ(dib.Pixel24(0, 0), 0xFF0000u);
    EXPECT_EQ(dib.Pixel24(2, 0), 0x0000FFu);
    EXPECT_EQ(dib.Pixel24(0, 1), 0xFFFFFFu);
    // This pixel is half transparent in the file yet comes out pure black: alpha is dropped, not
    // blended with white.
    EXPECT_EQ(dib.Pixel24(1, 1), 0x000000u);
    int width = 0;
    int height = 0;
    // The size is in tenths of a millimetre, rounded to the nearest: 3 pixels at 3937 per metre
    // are 7.62, so 8, and 2 pixels at 7874 per metre are 2.54, so 3.
    EXPECT_EQ(CGDIGeneric::GetDibPhysicalSize(dib.Block(), &width, &height), 1);
    EXPECT_EQ(width, 8) << "3 pixels at 100 dpi";
    EXPECT_EQ(height, 3) << "2 pixels at 200 dpi";
}

TEST_F(CGDIGenericTest, AnIndexedImageKeepsItsPaletteInTheColourTable)
{
    Dib dib(Load("palette.png", kPalettePng));
    ASSERT_NE(dib.Block(), nullptr);
    EXPECT_EQ(dib.Header().biBitCount, 8);
    // Zero stands for the full table of the bit depth, so the rows start after 256 entries
    // although the file names three colours.
    EXPECT_EQ(dib.Header().biClrUsed, 0u);
    EXPECT_EQ(dib.Table()[1].rgbRed, 200);
    EXPECT_EQ(dib.Table()[1].rgbGreen, 100);
    EXPECT_EQ(dib.Table()[1].rgbBlue, 50);
    // Bottom-up: the picture's last row (2 0) is stored first.
    EXPECT_EQ(dib.Rows()[0], 2);
    // Two 8-bit pixels are padded to a 4-byte row, so byte 4 starts the picture's first row (0 1).
    EXPECT_EQ(dib.Rows()[4], 0);
    EXPECT_EQ(dib.Rows()[5], 1);
}

TEST_F(CGDIGenericTest, BmpFilesAndTheirPixelsPerMetre)
{
    struct Case {
        int pelsPerMeter;
        bool topDown;
        int tenths;
    };
    // Four pixels at 3937 per metre are 10.16 tenths of a millimetre, rounded to 10. With the
    // resolution left at zero the expected size is 4. Row order must change neither the size nor
    // the picture.
    for (const Case& c : {Case{0, false, 4}, Case{3937, true, 10}, Case{0, true, 4}}) {
        Dib dib(Load("q.bmp", Bmp24(4, 4, Quadrants, c.pelsPerMeter, c.topDown)));
        ASSERT_NE(dib.Block(), nullptr);
        // Also holds for the top-down files: the loader turns their rows round, and the corner
        // pixels below show that the picture was not flipped by it.
        EXPECT_GT(dib.Header().biHeight, 0) << "stored bottom-up";
        EXPECT_EQ(dib.Pixel24(0, 0), 0xFF0000u) << c.topDown;
        EXPECT_EQ(dib.Pixel24(3, 3), 0xFFFFFFu) << c.topDown;
        EXPECT_EQ(dib.Pixel24(0, 3), 0x0000FFu) << c.topDown;
        int width = 0;
        int height = 0;
        CGDIGeneric::GetDibPhysicalSize(dib.Block(), &width, &height);
        EXPECT_EQ(width, c.tenths);
    }
    // 0 pixels per metre counts as 10000: 254 pixels are 254 tenths of a millimetre.
    Dib wide(Load("wide.bmp", Bmp24(254, 1, Black)));
    int width = 0;
    int height = 0;
    CGDIGeneric::GetDibPhysicalSize(wide.Block(), &width, &height);
    EXPECT_EQ(width, 254);
}

TEST_F(CGDIGenericTest, AJpegDecodesAtItsOwnSize)
{
    const std::string ppm = m_root + "/in.ppm";
    {
        // The inner scope closes the stream, so the whole file is on disk before cjpeg reads it.
        std::ofstream out(ppm, std::ios::binary);
        out << "P6\n16 8\n255\n";
        for (int i = 0; i < 16 * 8; ++i) {
            out.put(static_cast<char>(200)).put(static_cast<char>(30)).put(static_cast<char>(30));
        }
    }
    const std::string jpeg = m_root + "/out.jpg";
    // The test needs this external program; a missing one fails here with the hint instead of as a
    // decoding error further down.
    ASSERT_EQ(std::system(("cjpeg -quality 95 -outfile '" + jpeg + "' '" + ppm + "'").c_str()), 0)
        << "cjpeg (libjpeg-turbo-progs, installed by scripts/bootstrap) must be installed";
    Dib dib(CGDIGeneric::LoadImageAsDib(CXString::FromUtf8(jpeg).c_str()));
    ASSERT_NE(dib.Block(), nullptr);
    EXPECT_EQ(dib.Header().biWidth, 16);
    EXPECT_EQ(dib.Header().biHeight, 8);
    EXPECT_EQ(dib.Header().biBitCount, 24);
    const std::uint32_t pixel = dib.Pixel24(5, 5);
    // JPEG is lossy, so the channels are compared within 8 steps instead of exactly.
    EXPECT_NEAR(static_cast<int>(pixel >> 16), 200, 8);
    EXPECT_NEAR(static_cast<int>((pixel >> 8) & 0xFF), 30, 8);
}

TEST_F(CGDIGenericTest, FilesThatAreNoImage)
{
    std::vector<BYTE> truncated(kRgbaPng.begin(), kRgbaPng.begin() + 70);
    std::vector<BYTE> corrupt = kRgbaPng;
    // One flipped byte must make the load fail, not yield a picture with wrong pixels.
    corrupt[70] ^= 0xFF;
    std::vector<BYTE> huge = Bmp24(2, 2, Black);
    // The header claims 30000 x 30000 pixels over data for 2 x 2. At 90000 bytes a row that is
    // 2,700,000,000 bytes, more than a signed 32-bit size can hold.
    Put32(huge, 18, 30000);
    Put32(huge, 22, 30000);
    std::vector<BYTE> shortRows = Bmp24(8, 8, Black);
    // A single missing byte at the end of the last row is enough for refusal.
    shortRows.resize(shortRows.size() - 1);
    std::vector<BYTE> rle = Bmp24(2, 2, Black);
    // Byte 30 is the compression field, here set to a kind other than BI_RGB.
    Put32(rle, 30, BI_RLE8);
    const std::vector<std::pair<const char*, std::vector<BYTE>>> cases = {
        {"empty", {}}, {"text", {'h', 'e', 'l', 'l', 'o'}}, {"truncated png", truncated}, {"corrupt png", corrupt},
        {"huge bmp", huge}, {"short bmp", shortRows}, {"rle bmp", rle}, {"jpeg header only", {0xFF, 0xD8, 0xFF, 0xE0}}};
    for (const auto& [name, bytes] : cases) {
        // The cases share one name without an extension, so the content alone has to decide.
        EXPECT_EQ(Load("bad", bytes), nullptr) << name;
    }
    EXPECT_EQ(CGDIGeneric::LoadImageAsDib(nullptr), nullptr);
    EXPECT_EQ(CGDIGeneric::LoadImageAsDib(u"/nonexistent/none.png"), nullptr);
}

TEST_F(CGDIGenericTest, FadedPalettesLightenTheTable)
{
    CGDIGeneric gdi;
    Dib dib(Load("palette.png", kPalettePng));
    // Density 25 keeps a quarter of the distance to white and adds three quarters of it to each
    // channel. The faded colours go into the returned palette, the log palette kept by the object
    // and the DIB's own table.
    HPALETTE palette = gdi.CreateFadedPalette(dib.Block(), 25);
    ASSERT_NE(palette, nullptr);
    ASSERT_NE(gdi.GetLogPalette(), nullptr);
    EXPECT_EQ(gdi.GetLogPalette()->palVersion, 0x300);
    EXPECT_EQ(gdi.GetLogPalette()->palNumEntries, 256);
    // (0, 0, 0) at density 25 becomes (191, 191, 191), in the palette and in the DIB.
    const PALETTEENTRY& black = gdi.GetLogPalette()->palPalEntry[2];
    // 0 + 255 * 75 / 100 is 191 in integer arithmetic.
    EXPECT_EQ(black.peRed, 191);
    EXPECT_EQ(black.peGreen, 191);
    EXPECT_EQ(black.peBlue, 191);
    EXPECT_EQ(black.peFlags, PC_NOCOLLAPSE);
    EXPECT_EQ(dib.Table()[2].rgbRed, 191);
    // 55 * 75 / 100 is 41, so 200 becomes 241.
    EXPECT_EQ(dib.Table()[1].rgbRed, 200 + 55 * 75 / 100);
    DeleteObject(palette);

    // Loaded anew, because the first fade has changed the other DIB's table.
    Dib grey(Load("palette.png", kPalettePng));
    palette = gdi.CreateFadedGrayPalette(grey.Block(), 100);
    ASSERT_NE(palette, nullptr);
    const PALETTEENTRY& entry = gdi.GetLogPalette()->palPalEntry[1];
    // The weights are 2 for blue, 9 for green and 5 for red, 16 in all, hence the shift by 4: 2000
    // >> 4 is 125. Density 100 adds no lightening on top.
    EXPECT_EQ(entry.peRed, (2 * 50 + 9 * 100 + 5 * 200) >> 4);
    EXPECT_EQ(entry.peRed, entry.peBlue);
    EXPECT_EQ(grey.Table()[1].rgbRed, 200) << "the DIB's table stays";
    DeleteObject(palette);

    Dib truecolour(Load("q.bmp", Bmp24(4, 4, Quadrants)));
    EXPECT_EQ(gdi.CreateFadedPalette(truecolour.Block(), 50), nullptr);
    // A DIB without a colour table gives no palette, and the log palette of the previous call is
    // dropped with it, so a caller cannot pick up stale colours.
    EXPECT_EQ(gdi.GetLogPalette(), nullptr);
}

TEST_F(CGDIGenericTest, PixelsFadeInPlace)
{
    Dib unchanged(Load("q.bmp", Bmp24(4, 4, Quadrants)));
    // Full density in colour must leave the pixels as they are.
    CGDIGeneric::FadeDib24(unchanged.Block(), 1, 100);
    EXPECT_EQ(unchanged.Pixel24(0, 0), 0xFF0000u);
    Dib colour(Load("q.bmp", Bmp24(4, 4, Quadrants)));
    CGDIGeneric::FadeDib24(colour.Block(), 1, 50);
    // The full red channel has no room to lighten; the two zero channels rise to 255 * 50 / 100,
    // which is 127.
    EXPECT_EQ(colour.Pixel24(0, 0), 0xFF7F7Fu);
    Dib grey(Load("q.bmp", Bmp24(4, 4, Quadrants)));
    CGDIGeneric::FadeDib24(grey.Block(), 0, 100);
    // Only red is set, so its weight of 5 in 16 counts: 1275 >> 4 is 79 in all three channels.
    // White sums to 16 * 255 and so stays 255.
    const std::uint32_t g = (5 * 255) >> 4;
    EXPECT_EQ(grey.Pixel24(0, 0), (g << 16) | (g << 8) | g) << "red in grey";
    EXPECT_EQ(grey.Pixel24(3, 3), 0xFFFFFFu);
}

TEST_F(CGDIGenericTest, RegionsAreCopiedAndResampledInPixels)
{
    const DEVMODEW* none = nullptr;
    HDC dc = CreateDCW(nullptr, nullptr, nullptr, none);
    Dib image(Load("q.bmp", Bmp24(4, 4, Quadrants)));
    // The top right quadrant and the row below it.
    Dib copy(CGDIGeneric::CopyDibRegion(dc, image.Block(), nullptr, RECT{2, 0, 4, 3}));
    ASSERT_NE(copy.Block(), nullptr);
    // The right and bottom edges of the rectangle are exclusive: 4 - 2 columns and 3 - 0 rows.
    EXPECT_EQ(copy.Header().biWidth, 2);
    EXPECT_EQ(copy.Header().biHeight, 3);
    EXPECT_EQ(copy.Header().biBitCount, 24);
    EXPECT_EQ(copy.Pixel24(0, 0), 0x00FF00u);
    EXPECT_EQ(copy.Pixel24(1, 1), 0x00FF00u);
    // Row 2 of the copy is row 2 of the picture, the first one of the white quadrant; a region
    // counted from the bottom would fail here.
    EXPECT_EQ(copy.Pixel24(0, 2), 0xFFFFFFu);
    // The bottom left quadrant, stretched to 4 x 4.
    Dib stretched(CGDIGeneric::StretchDibRegion(dc, image.Block(), nullptr, RECT{0, 2, 2, 4}, 4, 4, 0, 1));
    ASSERT_NE(stretched.Block(), nullptr);
    EXPECT_EQ(stretched.Header().biWidth, 4);
    // Each pixel is checked, so no colour of a neighbouring quadrant may leak in along the edges.
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(stretched.Pixel24(x, y), 0x0000FFu) << x << "," << y;
        }
    }
    // Without stretching, the whole image goes to the rectangle's size.
    Dib whole(CGDIGeneric::StretchDibRegion(dc, image.Block(), nullptr, RECT{10, 10, 12, 12}, 0, 0, 1, 0));
    ASSERT_NE(whole.Block(), nullptr);
    // The rectangle starts at (10, 10), outside the 4 x 4 picture, so only its 2 x 2 size can
    // matter; each quadrant shrinks to one pixel.
    EXPECT_EQ(whole.Header().biWidth, 2);
    EXPECT_EQ(whole.Pixel24(0, 0), 0xFF0000u);
    EXPECT_EQ(whole.Pixel24(1, 1), 0xFFFFFFu);
    // An indexed image drawn through its faded palette.
    CGDIGeneric gdi;
    Dib indexed(Load("palette.png", kPalettePng));
    // Density 100 leaves the colours unchanged, so the copy must show the file's own palette.
    HPALETTE palette = gdi.CreateFadedPalette(indexed.Block(), 100);
    Dib copied(CGDIGeneric::CopyDibRegion(dc, indexed.Block(), palette, RECT{0, 0, 2, 2}));
    ASSERT_NE(copied.Block(), nullptr);
    // Index 1 is (200, 100, 50), which is C8, 64, 32 in hexadecimal; the copy is a 24-bit DIB
    // although its source is indexed.
    EXPECT_EQ(copied.Pixel24(1, 0), 0xC86432u);
    DeleteObject(palette);
    // Left equals right, so the region has no columns and there is nothing to copy.
    EXPECT_EQ(CGDIGeneric::CopyDibRegion(dc, image.Block(), nullptr, RECT{2, 2, 2, 4}), nullptr);
    DeleteDC(dc);
}

TEST(CGDIGenericTableTest, ColourTableSizes)
{
    struct Case {
        DWORD size;
        WORD bits;
        DWORD used;
        WORD expected;
    };
    // With the 12-byte header an entry takes 3 bytes, so 4 bits give 16 * 3 = 48. With the 40-byte
    // header the used count alone decides, at 4 bytes an entry: 3 give 12, and 0 gives 0 even at 8
    // bits. The result is a 16-bit value: 0x10002 * 4 is 0x40008, of which 8 remains.
    for (const Case& c : {Case{12, 1, 0, 6}, Case{12, 4, 0, 48}, Case{12, 8, 0, 768}, Case{12, 16, 0, 32768},
                          Case{12, 24, 0, 0}, Case{40, 8, 0, 0}, Case{40, 8, 3, 12}, Case{40, 24, 0x10002, 8}}) {
        BYTE header[40] = {};
        std::memcpy(header, &c.size, 4);
        // The two header layouts hold the bit count in different places, byte 10 in the 12-byte
        // form and byte 14 in the 40-byte form. The used count, at byte 32, exists only in the
        // longer one.
        if (c.size == 12) {
            std::memcpy(header + 10, &c.bits, 2);
        } else {
            std::memcpy(header + 14, &c.bits, 2);
            std::memcpy(header + 32, &c.used, 4);
        }
        EXPECT_EQ(CGDIGeneric::DibColorTableSize(reinterpret_cast<const BITMAPINFOHEADER*>(header)), c.expected)
            << c.size << "/" << c.bits;
    }
}

}  // namespace cgdigeneric_test
