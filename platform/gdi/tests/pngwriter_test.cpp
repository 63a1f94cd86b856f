// A memory DC's pixels as a PNG file, read back by python3's zlib and
// struct: the size, each pixel's colour, and a link at the target replaced
// rather than written through.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>

#include "gdi/pngwriter.h"
#include "gdi/wingdi.h"
#include "tavik/outsidetool.h"
#include "tavik/temporaryfolder.h"

namespace pngwriter_test {

namespace fs = std::filesystem;

// Prints "W H" and then each pixel as RRGGBB, row by row, of a PNG of
// 8-bit RGB without interlace.
constexpr const char* kReadPng = R"(import struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
assert data[:8] == b'\x89PNG\r\n\x1a\n'
at, idat = 8, b''
while at < len(data):
    length, kind = struct.unpack('>I4s', data[at:at + 8])
    body = data[at + 8:at + 8 + length]
    assert zlib.crc32(kind + body) == struct.unpack('>I', data[at + 8 + length:at + 12 + length])[0]
    if kind == b'IHDR':
        width, height, depth, colour, _, _, interlace = struct.unpack('>IIBBBBB', body)
        assert (depth, colour, interlace) == (8, 2, 0)
    elif kind == b'IDAT':
        idat += body
    at += 12 + length
raw = zlib.decompress(idat)
stride = width * 3
rows, previous = [], bytearray(stride)
for y in range(height):
    kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
    for i in range(stride):
        left = line[i - 3] if i >= 3 else 0
        up = previous[i]
        corner = previous[i - 3] if i >= 3 else 0
        if kind == 1: line[i] = (line[i] + left) & 255
        elif kind == 2: line[i] = (line[i] + up) & 255
        elif kind == 3: line[i] = (line[i] + (left + up) // 2) & 255
        elif kind == 4:
            p = left + up - corner
            pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
            line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
    rows.append(' '.join(line[x:x + 3].hex() for x in range(0, stride, 3)))
    previous = line
print(width, height)
print('\n'.join(rows))
)";

// The bitmap is 3 x 2 with two marked pixels in opposite corners, so a picture flipped or mirrored
// on its way into the file would not match the expected text.
TEST(PngWriter, WritesTheMemoryDcsPixels)
{
    tavik::test::TemporaryFolder folder("tavik-png");
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 3, 2);
    HGDIOBJ old = SelectObject(dc, bitmap);
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    const RECT all{0, 0, 3, 2};
    // White goes on first, so the four pixels not painted afterwards have a known colour.
    FillRect(dc, &all, white);
    DeleteObject(white);
    // The bytes of each colour differ. RGB() keeps red in the lowest byte while PNG stores red
    // first, so swapped channels would read 563412 instead of 123456.
    for (const auto& [x, y, colour] : {std::tuple{0, 0, RGB(0x12, 0x34, 0x56)}, std::tuple{2, 1, RGB(0xff, 0x00, 0x80)}}) {
        HBRUSH brush = CreateSolidBrush(colour);
        // FillRect leaves out the right and bottom edges, so adding 1 to each covers exactly one
        // pixel.
        const RECT pixel{x, y, x + 1, y + 1};
        FillRect(dc, &pixel, brush);
        DeleteObject(brush);
    }

    // A link at the target is replaced, its own target left alone.
    const std::string path = folder.Path() + "/preview.png";
    const std::string elsewhere = folder.Path() + "/elsewhere.txt";
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // the link is made and the picture written.
    std::ofstream(elsewhere) << "kept";
    fs::create_symlink(elsewhere, path);
    ASSERT_TRUE(WriteDcPixelsAsPng(dc, path));
    // This and the kept text belong together: the path must now be a file of its own, and the
    // former target must be unchanged.
    EXPECT_FALSE(fs::is_symlink(path));
    std::ifstream kept(elsewhere);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "kept");

    std::ifstream in(path, std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    // The first line is the width and height, followed by one line per row from the top. The
    // second marked pixel therefore ends the last line.
    EXPECT_EQ(tavik::test::Python3Output(kReadPng, bytes), "3 2\n123456 ffffff ffffff\nffffff ffffff ff0080\n");

    // A bitmap has to be selected out of its DC before it can be deleted, so the old one goes back
    // first.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

// Each refused call has one thing wrong with it: no DC, an empty path, or a DC that has been
// deleted.
TEST(PngWriter, WithoutADcOrAPathNothingIsWritten)
{
    tavik::test::TemporaryFolder folder("tavik-png");
    const std::string path = folder.Path() + "/preview.png";
    EXPECT_FALSE(WriteDcPixelsAsPng(nullptr, path));
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 2, 2);
    HGDIOBJ old = SelectObject(dc, bitmap);
    // The DC is valid and holds a bitmap here, so the empty path alone accounts for the failure.
    EXPECT_FALSE(WriteDcPixelsAsPng(dc, std::string()));
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    // The handle is not null but stale, so a plain null check would not catch it.
    EXPECT_FALSE(WriteDcPixelsAsPng(dc, path)) << "a deleted DC";
    // The calls with the null and the deleted DC were both given this path, so neither may leave
    // even an empty file.
    EXPECT_FALSE(fs::exists(path));
}

}  // namespace pngwriter_test
