#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "renderingutilities/cwmutil.h"

namespace pixelencoders_test {

using Bytes = std::vector<BYTE>;

// The output forms: colour, grey by luminance, grey by one channel.
struct Form {
    const char* name;
    int colorFlag;
    int trueGray;
};
constexpr Form kRgb{"rgb", 1, 0};
constexpr Form kLuminance{"luminance", 0, 1};
constexpr Form kChannel{"channel", 0, 0};

// A palette with room for its entries.
class Palette {
public:
    explicit Palette(std::initializer_list<PALETTEENTRY> entries)
        : m_storage(1 + entries.size())
    {
        auto* palette = Get();
        palette->palVersion = 0x300;
        palette->palNumEntries = static_cast<WORD>(entries.size());
        PALETTEENTRY* target = palette->palPalEntry;
        for (const PALETTEENTRY& entry : entries) {
            *target++ = entry;
        }
    }
    LOGPALETTE* Get() { return reinterpret_cast<LOGPALETTE*>(m_storage.data()); }

private:
    std::vector<std::uint32_t> m_storage;  // four bytes of header, four a colour
};

TEST(PixelEncoders, RowEncodersConvertEveryPixelInEachForm)
{
    Palette palette({{10, 20, 30, 0}, {200, 100, 0, 0}});
    struct Case {
        const char* name;
        Bytes source;
        // Calls the encoder under test; returns its result.
        int (*encode)(CWmUtil&, const Bytes&, BYTE*, int colorSwitch, LOGPALETTE*);
        Bytes rgb;
        Bytes luminance;
        Bytes channel;
    };
    const Case cases[] = {
        // B, G, R, A: alpha 0 is white, alpha 255 unchanged, alpha 128 over white.
        {"32 bits", {1, 2, 3, 0, 10, 20, 30, 255, 0, 0, 200, 128, 9, 9, 9},
         [](CWmUtil& u, const Bytes& s, BYTE* o, int c, LOGPALETTE*) {
             return u.Encode32Bpp(s.data(), static_cast<UINT>(s.size()), o, c);
         },
         {255, 255, 255, 30, 20, 10, 227, 127, 127},
         {255, 21, 158},
         {255, 30, 227}},
        // B, G, R; the incomplete tail is left alone. Grey by channel is blue.
        {"24 bits", {10, 20, 30, 0, 0, 255, 7},
         [](CWmUtil& u, const Bytes& s, BYTE* o, int c, LOGPALETTE*) {
             return u.Encode24Bpp(s.data(), static_cast<UINT>(s.size()), o, c);
         },
         {30, 20, 10, 255, 0, 0},
         {21, 79},
         {10, 0}},
        // 5-5-5 words: red 31, green 16, blue 0; then blue 1.
        {"16 bits", {0x00, 0x7E, 0x01, 0x00},
         [](CWmUtil& u, const Bytes& s, BYTE* o, int c, LOGPALETTE*) {
             return u.Encode16Bpp(s.data(), static_cast<UINT>(s.size() / 2), o, c);
         },
         {255, 132, 0, 0, 0, 8},
         {153, 1},
         {255, 0}},
        // Palette indices; 2 is past the palette's end and reads black.
        {"8 bits", {1, 0, 2},
         [](CWmUtil& u, const Bytes& s, BYTE* o, int c, LOGPALETTE* p) {
             return u.Encode8Bpp(s.data(), static_cast<UINT>(s.size()), o, p, c);
         },
         {200, 100, 0, 10, 20, 30, 0, 0, 0},
         {118, 18, 0},
         {200, 10, 0}},
        // 1-bit indices 1, 0, 1, 1, from the top bit down.
        {"1 bit", {0xB0},
         [](CWmUtil& u, const Bytes&, BYTE* o, int c, LOGPALETTE* p) {
             const BYTE bits = 0xB0;
             return u.EncodeImage(&bits, 4, o, 1, p, c);
         },
         {200, 100, 0, 10, 20, 30, 200, 100, 0, 200, 100, 0},
         {118, 18, 118, 118},
         {200, 10, 200, 200}},
    };
    for (const Case& c : cases) {
        for (const auto& [form, expected] : {std::pair{kRgb, c.rgb}, std::pair{kLuminance, c.luminance},
                                            std::pair{kChannel, c.channel}}) {
            CWmUtil util(1 - form.colorFlag, form.trueGray);  // the row encoder's switch decides
            Bytes output(expected.size() + 4, 0xEE);
            const int written = c.encode(util, c.source, output.data(), form.colorFlag, palette.Get());
            EXPECT_EQ(written, static_cast<int>(expected.size())) << c.name << ", " << form.name;
            EXPECT_EQ(Bytes(output.begin(), output.begin() + static_cast<std::ptrdiff_t>(expected.size())), expected)
                << c.name << ", " << form.name;
            EXPECT_EQ(output[expected.size()], 0xEE) << c.name << ", " << form.name;
            EXPECT_EQ(util.colorFlag, form.colorFlag) << c.name << ", " << form.name;
        }
    }
}

TEST(PixelEncoders, FiveBitChannelsWidenToEightBits)
{
    CWmUtil util(1, 0);
    // v * 8.2258 + 0.4999, truncated, for every red value (blue and green 0).
    const BYTE widened[32] = {0,   8,   16,  25,  33,  41,  49,  58,  66,  74,  82,  90,  99,  107, 115, 123,
                              132, 140, 148, 156, 165, 173, 181, 189, 197, 206, 214, 222, 230, 239, 247, 255};
    for (int v = 0; v < 32; ++v) {
        const BYTE word[2] = {0, static_cast<BYTE>(v << 2)};
        BYTE output[3] = {};
        ASSERT_EQ(util.Encode16Bpp(word, 1, output, 1), 3);
        EXPECT_EQ(output[0], widened[v]) << v;
    }
}

TEST(PixelEncoders, PaletteDepthsAndTheGreyRamp)
{
    CWmUtil util;
    struct Case {
        const char* name;
        Bytes source;
        UINT pixels;
        int bits;
        Bytes indices;  // expected, through the grey ramp (no palette)
    };
    const Case cases[] = {
        {"1 bit", {0xB4}, 8, 1, {1, 0, 1, 1, 0, 1, 0, 0}},
        {"1 bit into a second byte", {0x00, 0x80}, 9, 1, {0, 0, 0, 0, 0, 0, 0, 0, 1}},
        {"2 bits", {0xB4}, 4, 2, {2, 3, 1, 0}},
        {"4 bits", {0xB4, 0x7F}, 3, 4, {11, 4, 7}},
        // Other depths take a byte a pixel and encode entry 0.
        {"3 bits", {5, 6}, 2, 3, {0, 0}},
    };
    for (const Case& c : cases) {
        Bytes output(c.pixels, 0xEE);
        EXPECT_EQ(util.EncodeImage(c.source.data(), c.pixels, output.data(), c.bits, nullptr, 0),
                  static_cast<int>(c.pixels))
            << c.name;
        EXPECT_EQ(output, c.indices) << c.name;
    }
    Bytes six{0, 1, 2, 3, 4, 5};
    Bytes output(18);
    Palette palette({{0, 0, 0, 0}, {1, 1, 1, 0}, {2, 2, 2, 0}, {3, 3, 3, 0}, {4, 4, 4, 0}, {50, 60, 70, 0}});
    EXPECT_EQ(util.Encode8Bpp(six.data(), 6, output.data(), palette.Get(), 1), 18);
    EXPECT_EQ(util.palette, palette.Get());
    EXPECT_EQ(Bytes(output.end() - 3, output.end()), (Bytes{50, 60, 70}));
    EXPECT_EQ(Bytes(output.begin() + 9, output.begin() + 12), (Bytes{3, 3, 3}));
    // Nothing to convert.
    EXPECT_EQ(util.Encode8Bpp(nullptr, 6, output.data(), nullptr, 1), 0);
    EXPECT_EQ(util.Encode24Bpp(six.data(), 0, output.data(), 1), 0);
    EXPECT_EQ(util.palette, nullptr);
}

TEST(PixelEncoders, SinglePixelsInEachForm)
{
    struct Case {
        const char* name;
        int (*encode)(CWmUtil&, BYTE*);
        Bytes rgb;
        BYTE luminance;
        BYTE channel;
    };
    const Case cases[] = {
        // 0x00RRGGBB: the channel is the low byte, blue.
        {"BGR", [](CWmUtil& u, BYTE* o) { return u.EncodePixelBGR(0x00112233, o); }, {0x11, 0x22, 0x33}, 0x1E, 0x33},
        // A COLORREF: the channel is the low byte, red.
        {"RGB", [](CWmUtil& u, BYTE* o) { return u.EncodePixelRGB(0x00112233, o); }, {0x33, 0x22, 0x11}, 0x25, 0x33},
        {"three bytes", [](CWmUtil& u, BYTE* o) { return u.EncodePixel(200, 10, 0, o); }, {200, 10, 0}, 68, 200},
        {"grey ramp", [](CWmUtil& u, BYTE* o) { return u.EncodePalettizedPixel(7, o); }, {7, 7, 7}, 7, 7},
    };
    for (const Case& c : cases) {
        for (const Form& form : {kRgb, kLuminance, kChannel}) {
            CWmUtil util(form.colorFlag, form.trueGray);
            BYTE output[4] = {0xEE, 0xEE, 0xEE, 0xEE};
            const int written = c.encode(util, output);
            if (form.colorFlag != 0) {
                EXPECT_EQ(written, 3) << c.name;
                EXPECT_EQ(Bytes(output, output + 3), c.rgb) << c.name;
            } else {
                EXPECT_EQ(written, 1) << c.name << ", " << form.name;
                EXPECT_EQ(output[0], form.trueGray != 0 ? c.luminance : c.channel) << c.name << ", " << form.name;
                EXPECT_EQ(output[1], 0xEE) << c.name << ", " << form.name;
            }
        }
    }
}

TEST(PixelAccess, ReadsPixelsOfEveryDepth)
{
    CWmUtil util;
    const RGBQUAD colors[16] = {{0, 0, 0, 0}, {30, 20, 10, 0}, {3, 2, 1, 0}, {0, 0, 255, 0}, {}, {}, {}, {},
                                {},           {},             {},           {7, 8, 9, 0}};
    struct Case {
        const char* name;
        Bytes row;
        int n;
        int bits;
        Bytes rgb;
    };
    const Case cases[] = {
        {"1 bit", {0x20}, 2, 1, {10, 20, 30}},
        {"2 bits", {0x0C}, 2, 2, {255, 0, 0}},
        {"4 bits", {0x0B}, 1, 4, {9, 8, 7}},
        {"8 bits", {0, 0, 2}, 2, 8, {1, 2, 3}},
        {"16 bits", {0x00, 0x00, 0x1F, 0x7C}, 1, 16, {255, 0, 255}},
        {"24 bits", {0, 0, 0, 10, 20, 30}, 1, 24, {30, 20, 10}},
        {"32 bits", {0, 0, 0, 0, 10, 20, 30, 40}, 1, 32, {30, 20, 10}},
        {"no defined mask", {0xFF}, 0, 3, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        BYTE r = 0xEE;
        BYTE g = 0xEE;
        BYTE b = 0xEE;
        util.GetNthPixel(c.row.data(), c.n, c.bits, colors, &r, &g, &b);
        EXPECT_EQ((Bytes{r, g, b}), c.rgb) << c.name;
    }
    // A 3 x 2 DIB of 8 bits: rows of 4 bytes.
    const Bytes dib{0, 1, 2, 0xEE, 3, 11, 1, 0xEE};
    BYTE r = 0;
    BYTE g = 0;
    BYTE b = 0;
    EXPECT_EQ(util.GetMNthPixel(dib.data(), 1, 1, 3, 2, 8, colors, &r, &g, &b), 1);
    EXPECT_EQ((Bytes{r, g, b}), (Bytes{9, 8, 7}));
    EXPECT_EQ(util.GetMNthPixel(dib.data(), 3, 0, 3, 2, 8, colors, &r, &g, &b), 0);
    EXPECT_EQ(util.GetMNthPixel(dib.data(), 0, 2, 3, 2, 8, colors, &r, &g, &b), 0);

    EXPECT_EQ(util.GetPixelColor(255, 255, 255), 254);
    EXPECT_EQ(util.GetPixelColor(10, 20, 30), 17);
    EXPECT_EQ(util.GetNumBytes(9, 1), 2);
    EXPECT_EQ(util.GetNumBytes(3, 24), 9);
    EXPECT_EQ(util.GetNumBytes(5, 4), 3);
    Bytes row{0xFF, 0xFF};
    util.SetNthPixel(row.data(), 9);
    EXPECT_EQ(row, (Bytes{0xFF, 0xBF}));
    const Bytes matrix{1, 2, 3, 4, 5, 6};
    BYTE value = 0;
    util.GetMNthMatrixVal(matrix.data(), 2, 1, 99, 3, &value);
    EXPECT_EQ(value, 6);
}

// An 8-bit DIB of one grey value with a grey colour table, rows of 4 bytes.
struct GreyImage {
    GreyImage(int width, int height, BYTE grey)
        : stride((width + 3) & ~3), bits(static_cast<std::size_t>(stride * height), grey)
    {
        for (int i = 0; i < 256; ++i) {
            colors[i] = {static_cast<BYTE>(i), static_cast<BYTE>(i), static_cast<BYTE>(i), 0};
        }
    }
    int stride;
    Bytes bits;
    RGBQUAD colors[256];
};

TEST(HalfToneImage, WalksTheThresholdsAcrossRows)
{
    CWmUtil util;
    // Grey 155 is ink 100: thresholds of 10 mark, of 200 do not, so the
    // bits show which threshold each pixel met.
    GreyImage image(6, 3, 155);
    const Bytes matrix{10, 200, 10, 200,  // matrix row 0
                       200, 200, 10, 10};  // matrix row 1
    Bytes output(3 * 2, 0xEE);
    util.HalfToneImage(image.bits.data(), image.colors, 8, 6, 3, 2, 4, matrix.data(), nullptr, output.data(), 2);
    // Row 0: 0 1 2 3 0 1 of matrix row 0. Row 1 goes on with 2 3 of row 0,
    // then its own row: 4 5 6 7. Row 2 goes on in row 1 (4 5 6 7), then
    // row 0 (0 1).
    EXPECT_EQ(output[0], 0xA8);
    EXPECT_EQ(output[2], 0x8C);
    EXPECT_EQ(output[4], 0x38);
    EXPECT_EQ(output[1], 0xEE);  // ceil(6 / 8) bytes a row, the stride's rest untouched
}

TEST(HalfToneImage, WhiteMarksNothingAndPartialBytesFillFromTheTop)
{
    CWmUtil util;
    const Bytes zeros(16, 0);
    GreyImage white(12, 2, 255);
    Bytes output(4, 0xEE);
    util.HalfToneImage(white.bits.data(), white.colors, 8, 12, 2, 4, 4, zeros.data(), nullptr, output.data(), 2);
    EXPECT_EQ(output, Bytes(4, 0));

    // Three black pixels of 24 bits in a row: the top three bits.
    const Bytes black(12, 0);
    BYTE row = 0xEE;
    util.HalfToneImage(black.data(), nullptr, 24, 3, 1, 1, 1, zeros.data(), nullptr, &row, 1);
    EXPECT_EQ(row, 0xE0);

    // Below 8 bits the grey is 59 G / 100 + 11 B / 100 + 30 R / 100 of the
    // colour (here 153, ink 102), and the transfer table maps the ink.
    const RGBQUAD colors[2] = {{50, 200, 100, 0}, {255, 255, 255, 0}};
    const BYTE pixels[4] = {0x00, 0, 0, 0};  // 4-bit index 0 twice
    for (const auto& [threshold, mark] : {std::pair{102, true}, std::pair{103, false}}) {
        const BYTE matrix = static_cast<BYTE>(threshold);
        util.HalfToneImage(pixels, colors, 4, 1, 1, 1, 1, &matrix, nullptr, &row, 1);
        EXPECT_EQ(row, mark ? 0x80 : 0x00) << threshold;
    }
    Bytes transfer(256, 0);
    transfer[102] = 250;
    const BYTE high = 249;
    util.HalfToneImage(pixels, colors, 4, 1, 1, 1, 1, &high, transfer.data(), &row, 1);
    EXPECT_EQ(row, 0x80);
}

}  // namespace pixelencoders_test
