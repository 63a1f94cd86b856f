// The bitmap writers: the PostScript definition and draw procedure (run in
// Ghostscript), PCL raster rows and PCL XL image blocks.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "../../tests/pclxlreader.h"
#include "renderingutilities/watermark/drawbitmap.h"
#include "tavik/testsupport.h"
#include "win/fileapi.h"
#include "win/filehandleio.h"

namespace drawbitmap_test {

// A 24-bit bottom-up DIB whose picture pixel (x, y), y down, is colour(x, y).
HGLOBAL MakeDib24(int width, int height, const std::function<std::uint32_t(int, int)>& colour)
{
    // DIB rows start on 4-byte boundaries, so the byte count is rounded up: 2 pixels take 6 bytes
    // and a stride of 8, 4 pixels take 12 and stay at 12.
    const int stride = (width * 3 + 3) / 4 * 4;
    // GHND gives zeroed, movable memory: the padding after each row is therefore zero, and the
    // block has to be locked before its bytes can be reached. The 40 bytes are the header; at 24
    // bits no colour table follows it.
    HGLOBAL dib = GlobalAlloc(GHND, 40 + static_cast<std::size_t>(stride) * height);
    auto* header = static_cast<BITMAPINFOHEADER*>(GlobalLock(dib));
    *header = BITMAPINFOHEADER{40, width, height, 1, 24, BI_RGB, static_cast<DWORD>(stride * height), 0, 0, 0, 0};
    BYTE* rows = reinterpret_cast<BYTE*>(header + 1);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t c = colour(x, y);
            // A positive height means that the bottom row is stored first, so y is turned over.
            // With a height of 2 and a stride of 8, picture row 0 starts at byte 8 and row 1 at
            // byte 0.
            BYTE* p = rows + static_cast<std::size_t>(height - 1 - y) * stride + 3 * x;
            // The colour is 0xRRGGBB while a DIB pixel is stored blue, green, red, so the low byte
            // goes first.
            p[0] = static_cast<BYTE>(c);
            p[1] = static_cast<BYTE>(c >> 8);
            p[2] = static_cast<BYTE>(c >> 16);
        }
    }
    GlobalUnlock(dib);
    return dib;
}

// Each of Ps, Pcl and PclXl runs one writer into a file under the test's own folder and returns
// the bytes, so a test compares plain strings. The fixture owns the DIBs that Dib makes; a test
// passes the handles on but must not free them.
class DrawBitmapTest : public tavik::test::StateRootTest {
protected:
    ~DrawBitmapTest() override
    {
        for (HGLOBAL dib : m_dibs) {
            GlobalFree(dib);
        }
    }
    HGLOBAL Dib(int width, int height, const std::function<std::uint32_t(int, int)>& colour)
    {
        m_dibs.push_back(MakeDib24(width, height, colour));
        return m_dibs.back();
    }
    std::string Path(const std::string& name) const { return m_root + "/" + name; }
    // CREATE_ALWAYS empties an existing file, so several calls of Ps or Pcl in one test don't see
    // each other's output.
    HANDLE Open(const std::string& name) const
    {
        return CreateFileW(CXString::FromUtf8(Path(name)).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    // A file that doesn't exist reads as an empty string, the same as one with no bytes. Binary
    // mode keeps the raster data, zero bytes included, as it was written.
    std::string Read(const std::string& name) const
    {
        std::ifstream in(Path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::string Ps(HGLOBAL dib, int color, DWORD flags, const RECT& rect, int width, int height)
    {
        {
            // The inner block destroys the writer before the file is read back, so whatever it
            // still does at its end is done by then.
            DrawPSBitmap writer(nullptr, nullptr, color, INVALID_HANDLE_VALUE);
            // 5100 x 6600 device pixels at 600 dpi are 8.5 x 11 inches, the letter page that
            // Render asks Ghostscript for. The two have to agree, or the positions checked in the
            // rendered page are wrong.
            writer.EmitDefinition(dib, rect, 5100, 6600, width, height, 0.0, 0.0, 600, 1, flags, Open("out.ps"));
        }
        return Read("out.ps");
    }
    std::string Pcl(HGLOBAL dib, int color, DWORD flags, int width, int height, SIZE ditherSize = {},
                    const ByteBuffer& dither = ByteBuffer())
    {
        {
            DrawPCLBitmap writer(nullptr, nullptr, color, INVALID_HANDLE_VALUE);
            // The fixed corner 100, 200 is what the expected cursor moves *p100X and *p200Y in the
            // PCL test come from.
            writer.EmitPcl(dib, RECT{100, 200, 100 + width, 200 + height}, width, height, 600, flags, Open("out.pcl"),
                           ditherSize, dither, ByteBuffer());
        }
        return Read("out.pcl");
    }
    std::string PclXl(HGLOBAL dib, int color, DWORD flags, int width, int height)
    {
        {
            DrawPCLBitmap writer(nullptr, nullptr, color, INVALID_HANDLE_VALUE);
            writer.EmitPclXl(dib, RECT{10, 20, 10 + width, 20 + height}, width, height, flags, Open("out.pxl"));
        }
        return Read("out.pxl");
    }
    // The page Ghostscript renders at 72 dpi: width x height RGB pixels.
    // The prologue stands for the job's own; the program takes one operand.
    std::string Render(const std::string& program, const std::string& prologue = "/TvkRotate180 false def")
    {
        // The stream is a temporary, destroyed at the end of this statement, so page.ps is closed
        // and complete before Ghostscript opens it. The 0 after the prologue is the operand that
        // the program takes off the stack.
        std::ofstream(Path("page.ps"), std::ios::binary) << prologue << " 0\n" << program << "showpage\n";
        // At 72 dpi one point is one pixel, which makes letter paper 612 x 792 pixels and lets the
        // tests use point positions as pixel positions.
        const std::string command = "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=ppmraw -sPAPERSIZE=letter -r72 "
                                    "-sOutputFile='" + Path("page.ppm") + "' '" + Path("page.ps") + "' >'" +
                                    Path("gs.log") + "' 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << "Ghostscript (scripts/bootstrap installs it): " << Read("gs.log");
        const std::string page = Read("page.ppm");
        // The header: P6, width, height, maximum, each after blanks or comments.
        std::vector<std::string> fields;
        std::size_t at = 0;
        // The loop stops right after the fourth field, with at on the single blank that ends the
        // header. A comment is skipped up to its newline, which the next pass takes as a blank; a
        // comment without one sets at to npos and ends the loop.
        while (fields.size() < 4 && at < page.size()) {
            if (std::isspace(static_cast<unsigned char>(page[at]))) {
                ++at;
            } else if (page[at] == '#') {
                at = page.find('\n', at);
            } else {
                const std::size_t end = page.find_first_of(" \t\r\n", at);
                fields.push_back(page.substr(at, end - at));
                at = end;
            }
        }
        EXPECT_EQ(fields, (std::vector<std::string>{"P6", "612", "792", "255"}));
        // Exactly one byte is skipped after the maximum. Skipping all blanks would eat pixel bytes
        // that happen to have the value of a space or newline.
        return at < page.size() ? page.substr(at + 1) : std::string();
    }

    std::vector<HGLOBAL> m_dibs;
};

// The split is fixed at 4, whatever the size of the image. An 8 x 8 DIB shows four equal squares,
// while a 4 x 1 or 2 x 2 DIB is red all over. For example (5, 2) gives index 1, green.
std::uint32_t Quadrants(int x, int y)
{
    static const std::uint32_t colours[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00};
    return colours[(y >= 4 ? 2 : 0) + (x >= 4 ? 1 : 0)];
}

// Takes the string that Render returns, three bytes a pixel, top row first, 612 pixels a row.
// Pixel (270, 360) starts at byte (360 * 612 + 270) * 3 = 661770. The casts to BYTE keep values
// from 0x80 up from being sign-extended into the other channels.
std::uint32_t PixelAt(const std::string& page, int x, int y)
{
    const std::size_t at = (static_cast<std::size_t>(y) * 612 + x) * 3;
    return (std::uint32_t{static_cast<BYTE>(page[at])} << 16) | (std::uint32_t{static_cast<BYTE>(page[at + 1])} << 8) |
           static_cast<BYTE>(page[at + 2]);
}

TEST_F(DrawBitmapTest, ThePostScriptImagePaintsTheColoursWhereItLies)
{
    // 8 x 8 pixels printed as 1200 x 1200 device pixels (2 inches) at
    // 600 dpi, its top left corner 1950, 2700 device pixels in.
    HGLOBAL dib = Dib(8, 8, Quadrants);
    // The rectangle's centre is 2550, 3300, which is half of 5100 x 6600. Only because of this
    // does a half turn of the page leave the square in place and merely swap its corners.
    const std::string program = Ps(dib, 1, 0x4, RECT{1950, 2700, 3150, 3900}, 1200, 1200);
    EXPECT_EQ(program.rfind("%%Begin Tavik Bitmap Watermark Definition\nuserdict begin 8 array /xWMpicstr exch def\n",
                            0),
              0u);
    EXPECT_NE(program.find("\n%%End Tavik Watermark Definition\n%%Begin Tavik Bitmap Watermark Draw (Gen5)\n"),
              std::string::npos);
    // The matrix takes device pixels, y down from the top, to points, y up from the bottom. Device
    // row 2700 becomes 792 - 324 = 468 points, which is pixel row 324 of the rendered page.
    EXPECT_NE(program.find("/xWMmatrix [72 600 div 0 0 -72 600 div 0.00 792.00] def\n"), std::string::npos);
    EXPECT_NE(program.find("/DeviceRGB setcolorspace\n"), std::string::npos);
    EXPECT_EQ(program.substr(program.size() - 31), "end\n%%End Tavik Watermark Draw\n");
    // 1950 / 600 inch = 234 points; each quadrant spans 72 points. The
    // job's prologue may turn the page (TvkRotate180 true: the picture turns
    // about the page centre, where this one lies) or say nothing of it.
    struct Case {
        const char* prologue;
        std::uint32_t topLeft, topRight, bottomLeft, bottomRight;
    };
    // In the turned case each corner shows the colour of the one diagonally opposite: yellow moves
    // from bottom right to top left.
    for (const Case& c : {Case{"", 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00},
                          Case{"/TvkRotate180 false def", 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00},
                          Case{"userdict begin /TvkRotate180 true def end", 0xFFFF00, 0x0000FF, 0x00FF00, 0xFF0000}}) {
        const std::string page = Render(program, c.prologue);
        // The samples are taken at the middle of each quadrant, 36 and 108 points from the corner,
        // so that rounding at the edges cannot change the result.
        EXPECT_EQ(PixelAt(page, 234 + 36, 324 + 36), c.topLeft) << "prologue \"" << c.prologue << '"';
        EXPECT_EQ(PixelAt(page, 234 + 108, 324 + 36), c.topRight) << "prologue \"" << c.prologue << '"';
        EXPECT_EQ(PixelAt(page, 234 + 36, 324 + 108), c.bottomLeft) << "prologue \"" << c.prologue << '"';
        EXPECT_EQ(PixelAt(page, 234 + 108, 324 + 108), c.bottomRight) << "prologue \"" << c.prologue << '"';
        EXPECT_EQ(PixelAt(page, 200, 300), 0xFFFFFFu) << "nothing outside";
    }
}

TEST_F(DrawBitmapTest, PostScriptRowsTagsAndForms)
{
    // Rows that run-length encoding shortens go as "r", others as "n".
    const std::string flat = Ps(Dib(16, 2, [](int, int) { return 0x808080u; }), 0, 0x4, RECT{0, 0, 16, 2}, 16, 2);
    EXPECT_NE(flat.find("readdata\nr"), std::string::npos);
    // The four pixels become the greys 0x00, 0x40, 0x80 and 0xC0. No byte repeats, so run-length
    // encoding has nothing to shorten.
    const std::string noisy =
        Ps(Dib(4, 1, [](int x, int) { return static_cast<std::uint32_t>(x * 0x404040); }), 0, 0x4, RECT{0, 0, 4, 1},
           4, 1);
    EXPECT_NE(noisy.find("readdata\nn"), std::string::npos);
    EXPECT_NE(noisy.find("/Decode [0 1] def"), std::string::npos) << "grey image form";
    // The mask form with the merge flag, the LAN-fax placement.
    const std::string mask = Ps(Dib(4, 1, Quadrants), 1, 0x6, RECT{0, 0, 4, 1}, 4, 1);
    EXPECT_NE(mask.find("/XWMmask {ofs imageWidth lt{xscanline ofs 3 mul 3 getinterval"), std::string::npos);
    EXPECT_NE(mask.find("imagemask grestore } for\n"), std::string::npos);
    // The left edge of -5 is treated in two ways. The clip starts at 0, but the picture keeps its
    // true place: 5100 + 5 = 5105 and 6600 - 10 = 6590, with negative scales that turn it by 180
    // degrees. The size 40 x 10 comes from the width and height arguments, not from the rectangle.
    const std::string fax = Ps(Dib(4, 1, Quadrants), 0, 0x4004, RECT{-5, 10, 4, 1}, 40, 10);
    EXPECT_NE(fax.find("false initgraphics xWMmatrix concat\n/DeviceGray setcolorspace\npop 0 10 40 10 rectclip\n"),
              std::string::npos);
    EXPECT_NE(fax.find("{5105 6590 translate -40 -10 scale begin"), std::string::npos);
    // A DIB that cannot be locked writes nothing.
    EXPECT_EQ(Ps(nullptr, 1, 0x4, RECT{0, 0, 1, 1}, 1, 1), "");
}

TEST_F(DrawBitmapTest, PclRowsArePlainFirstThenDeltaRows)
{
    struct Case {
        const char* name;
        int color;
        int width;
        int height;
        std::string start;
        // A std::string and not a char pointer, because the monochrome row holds a zero byte that
        // would end a C string.
        std::string rows;
    };
    // A 1 x 1 matrix compares every pixel with the same threshold. Grey 0x80 equals 128 and leaves
    // its bit at 0, so the eight pixels of the monochrome row pack into one zero byte.
    ByteBuffer matrix;
    const BYTE threshold = 128;
    matrix.Append(&threshold, 1);
    // The first row goes out whole: 2 pixels of 3 bytes make *b6W. Then *b3M switches to delta
    // rows, and a row equal to the one before it needs no data, just *b0W. Three rows therefore
    // give two of these and two rows give one.
    for (const Case& c :
         {Case{"identical colour rows", 1, 2, 3, "\33*v1N\33*v1O\33*l204O\33*p100X\33*p200Y\33&p6S\33*t2H\33*t3V",
               std::string("\33*r2S\33*r3T\33*r3A\33*b6W") + std::string("\x80\x80\x80\x80\x80\x80", 6) +
                   "\33*b3M\33*b0W\33*b0W\33*rC"},
          Case{"monochrome 8 wide", 0, 8, 2, "\33*t5J\33&b1M\33*v1N\33*v1O\33*l1R\33*l204O\33*p100X\33*p200Y",
               std::string("\33*r8S\33*r2T\33*r1A\33*b1W") + std::string("\0", 1) + "\33*b3M\33*b0W\33*rC"}}) {
        const std::string pcl =
            Pcl(Dib(c.width, c.height, [](int, int) { return 0x808080u; }), c.color, 0, c.width, c.height, SIZE{1, 1},
                matrix);
        EXPECT_EQ(pcl, c.start + c.rows) << c.name;
    }
    // A row unlike its seed goes as delta data; with merging the AND operation.
    const std::string changing =
        Pcl(Dib(2, 2, [](int x, int y) { return x == 1 && y == 0 ? 0xFF0000u : 0u; }), 1, 0x2, 2, 2);
    EXPECT_NE(changing.find("\33*l184O"), std::string::npos);
    EXPECT_NE(changing.find("\33*b3M\33*b"), std::string::npos);
    EXPECT_EQ(changing.find("\33*b0W"), std::string::npos);
}

TEST_F(DrawBitmapTest, PclXlGreyImagesGoInBlocksOf350RowsOf1000Bytes)
{
    // A grey pixel takes one byte, so a row has 1000 bytes, and the 800 rows split into 350 + 350
    // + 100.
    const std::string xl = PclXl(Dib(1000, 800, [](int, int) { return 0x404040u; }), 0, 0, 1000, 800);
    const pclxlreader::Stream stream = pclxlreader::Read(pclxlreader::Bytes(xl.begin(), xl.end()));
    ASSERT_TRUE(stream.ok) << stream.error;
    std::vector<std::pair<double, double>> blocks;
    int begins = 0;
    for (const pclxlreader::Operator& op : stream.operators) {
        if (op.tag == 0xB0) {
            ++begins;
        }
        if (op.tag == 0xB1) {
            // Each pair is the block's start line and its height. A block has to start where the
            // last one ended, and the final one states only the rows that are left.
            blocks.emplace_back(op.Find(0x6D)->value.numbers[0], op.Find(0x63)->value.numbers[0]);
            ASSERT_TRUE(op.data.has_value());
        }
    }
    // All the blocks belong to one image: a second BeginImage would start a new picture instead of
    // continuing this one.
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(blocks, (std::vector<std::pair<double, double>>{{0, 350}, {350, 350}, {700, 100}}));
    EXPECT_EQ(stream.operators.back().tag, 0xB2) << "EndImage last";
    EXPECT_EQ(stream.operators.front().tag, 0x69) << "SetClipToPage first";
}

TEST_F(DrawBitmapTest, PclXlColourImagesAreOneJpegBlockThatDjpegDecodes)
{
    const std::string xl = PclXl(Dib(64, 48, Quadrants), 1, 0x2, 64, 48);
    const pclxlreader::Stream stream = pclxlreader::Read(pclxlreader::Bytes(xl.begin(), xl.end()));
    ASSERT_TRUE(stream.ok) << stream.error;
    // Points into stream.operators, which is const and outlives it, so the pointer stays good
    // after the loop.
    const pclxlreader::Operator* read = nullptr;
    for (const pclxlreader::Operator& op : stream.operators) {
        if (op.tag == 0xB1) {
            ASSERT_EQ(read, nullptr) << "one block";
            read = &op;
        }
    }
    ASSERT_NE(read, nullptr);
    ASSERT_TRUE(read->data.has_value());
    std::ofstream(Path("image.jpg"), std::ios::binary)
        .write(reinterpret_cast<const char*>(read->data->data()), static_cast<std::streamsize>(read->data->size()));
    const std::string command = "djpeg -pnm '" + Path("image.jpg") + "' >'" + Path("image.ppm") + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << "djpeg (libjpeg-turbo-progs, scripts/bootstrap) must decode it";
    // Only the header is compared: P6 shows that the JPEG decoded as colour and 64 48 that no rows
    // or columns were lost. Pixel values are left out because JPEG doesn't keep them exactly.
    EXPECT_EQ(Read("image.ppm").rfind("P6\n64 48\n255\n", 0), 0u);
}

TEST_F(DrawBitmapTest, PclXlColourRowsWithoutAJpegGoPlainUnderAHeaderThatSaysSo)
{
    // A JPEG of a 2 x 2 image is larger than its 12 bytes of pixels.
    const std::string xl = PclXl(Dib(2, 2, Quadrants), 1, 0, 2, 2);
    const pclxlreader::Stream stream = pclxlreader::Read(pclxlreader::Bytes(xl.begin(), xl.end()));
    ASSERT_TRUE(stream.ok) << stream.error;
    int blocks = 0;
    for (const pclxlreader::Operator& op : stream.operators) {
        if (op.tag == 0xB1) {
            ++blocks;
            EXPECT_EQ(op.Find(0x65)->value.numbers[0], 0) << "no compression announced";
            ASSERT_TRUE(op.data.has_value());
            ASSERT_EQ(op.data->size(), 16u) << "two rows of 6 bytes, each padded to 8";
            // The top row of this small image lies wholly in the red quadrant. The DIB stores red
            // as 00 00 FF, so the test also shows that the writer swaps the bytes into R, G, B
            // order.
            const pclxlreader::Bytes red{0xFF, 0x00, 0x00, 0xFF, 0x00, 0x00};
            EXPECT_EQ(pclxlreader::Bytes(op.data->begin(), op.data->begin() + 6), red) << "R, G, B pixels";
        }
    }
    // The checks in the loop run only if a block is found; this count makes a stream without an
    // image fail.
    EXPECT_EQ(blocks, 1);
}

TEST(DrawPclBitmapSizesTest, CompressedRowSizes)
{
    DrawPCLBitmap writer(nullptr, nullptr, 0, INVALID_HANDLE_VALUE);
    struct Case {
        int compression;
        int length;
        int size;
    };
    // In these cases modes 1 and 2 give more than the row's length, 16 bytes becoming 19, and
    // modes 3 and 0 give the length itself. One writer serves all the cases because the mode is
    // read from its field at each call.
    for (const Case& c : {Case{1, 16, 19}, Case{1, 10, 14}, Case{2, 16, 19}, Case{3, 16, 16}, Case{0, 7, 7}}) {
        writer.compression = c.compression;
        EXPECT_EQ(writer.CompressedRowSize(c.length), c.size) << c.compression << "/" << c.length;
    }
}

}  // namespace drawbitmap_test
