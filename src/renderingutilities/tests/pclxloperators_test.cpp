// The emitter's whole commands, byte for byte, and what its memory of the
// device's state leaves out.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "pclxlreader.h"
#include "pclxltesting.h"
#include "renderingutilities/pclxlemitter.h"

namespace pclxloperators_test {

using pclxltesting::ByteCase;
using pclxltesting::Discard;
using pclxltesting::Hex;
using pclxltesting::Write;
using Call = std::function<bool(PCLXLEmitter&, ByteBuffer&)>;

ByteBuffer Buffer(const std::string& hex)
{
    const pclxltesting::Bytes bytes = Hex(hex);
    return ByteBuffer(bytes.data(), bytes.size());
}

// A Text, after which the text settings compare.
bool AnyText(PCLXLEmitter& e, ByteBuffer& o)
{
    return e.xl_Text(CXString("a"), nullptr, nullptr, o);
}

TEST(PclXlOperators, WritesSessionsPagesAndComments)
{
    const std::vector<ByteCase> cases = {
        {"BeginSession", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_beginsession(600, 600, 0, 0, o); },
         "D1 58 02 58 02 F8 89 C0 00 F8 86 C0 00 F8 8F 41"},
        {"EndSession", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_endsession(o); }, "42"},
        {"OpenDataSource", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_opendatasource(0, 1, o); },
         "C0 00 F8 88 C0 01 F8 82 48"},
        {"CloseDataSource", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_closedatasource(o); }, "49"},
        {"Comment", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_comment("hi", o); }, "C8 C0 02 68 69 F8 81 47"},
        {"empty Comment", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_comment(CXString(), o); }, ""},
        {"BeginPage, nothing given",
         [](PCLXLEmitter& e, ByteBuffer& o) {
             return e.xl_beginpage(SHORT{-1}, SHORT{-1}, SHORT{-1}, CXString(), SHORT{-1}, 0, false, SHORT{-1}, o);
         },
         "C0 00 F8 34 43"},
        {"BeginPage, all given, duplex",
         [](PCLXLEmitter& e, ByteBuffer& o) {
             return e.xl_beginpage(SHORT{0}, SHORT{1}, SHORT{2}, "Plain", SHORT{3}, 0, true, SHORT{1}, o);
         },
         "C0 00 F8 28 C0 01 F8 26 C0 02 F8 25 C8 C0 05 50 6C 61 69 6E F8 27 C0 03 F8 24 C0 00 F8 35 C0 01 F8 36 43"},
        {"BeginPage, size by name, duplex without a side",
         [](PCLXLEmitter& e, ByteBuffer& o) {
             return e.xl_beginpage(SHORT{0}, SHORT{-1}, CXString("A4"), CXString(), SHORT{-1}, 1, true, SHORT{-1}, o);
         },
         "C0 00 F8 28 C8 C0 02 41 34 F8 25 C0 01 F8 35 43"},
        {"BeginPage, custom size",
         [](PCLXLEmitter& e, ByteBuffer& o) {
             return e.xl_beginpage(SHORT{1}, SHORT{-1}, 8.5F, 11.0F, 0, CXString(), SHORT{-1}, 0, false, SHORT{-1}, o);
         },
         "C0 01 F8 28 D5 00 00 08 41 00 00 30 41 F8 2F C0 00 F8 30 C0 00 F8 34 43"},
        {"EndPage", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_endpage(0, o); }, "44"},
        {"EndPage with copies", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_endpage(2, o); }, "C1 02 00 F8 31 44"},
    };
    pclxltesting::ExpectByteCases(cases);
}

TEST(PclXlOperators, WritesTheGraphicsState)
{
    static const ByteBuffer dash = Buffer("03 00 05 00");
    const std::vector<ByteCase> cases = {
        {"PushGS", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_pushgs(o); }, "61"},
        {"PopGS", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_popgs(o); }, "60"},
        {"SetFillMode", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setfillmode(1, o); }, "C0 01 F8 46 6E"},
        {"SetFillMode again", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setfillmode(1, o); }, "", true,
         [](PCLXLEmitter& e) { Discard(e, [](PCLXLEmitter& x, ByteBuffer& o) { return x.xl_setfillmode(1, o); }); }},
        {"SetMiterLimit", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setmiterlimit(10, o); }, "C1 0A 00 F8 49 73"},
        {"SetLineCap", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setlinecap(1, o); }, "C0 01 F8 47 71"},
        {"SetLineJoin", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setlinejoin(2, o); }, "C0 02 F8 48 72"},
        {"SetLineDash", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setlinedash(dash, 0, o); },
         "C9 C0 02 03 00 05 00 F8 4A 70"},
        {"SetLineDash with an offset", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setlinedash(dash, 2, o); },
         "C9 C0 02 03 00 05 00 F8 4A C1 02 00 F8 43 70"},
        {"solid line after a dash", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setlinedash(o); },
         "C0 00 F8 4E 70", true,
         [](PCLXLEmitter& e) { Discard(e, [](PCLXLEmitter& x, ByteBuffer& o) { return x.xl_setlinedash(dash, 0, o); }); }},
        {"empty dash after a dash", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setlinedash(ByteBuffer(), 3, o); },
         "C0 00 F8 4E 70", true,
         [](PCLXLEmitter& e) { Discard(e, [](PCLXLEmitter& x, ByteBuffer& o) { return x.xl_setlinedash(dash, 0, o); }); }},
        {"solid line, no dash remembered", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setlinedash(o); }, ""},
        {"empty dash, no dash remembered",
         [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setlinedash(ByteBuffer(), 0, o); }, ""},
        {"solid line after initcgs: the device's dash is unknown",
         [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setlinedash(o); }, "C0 00 F8 4E 70", true,
         [](PCLXLEmitter& e) { e.xl_initcgs(); }},
        {"SetPenWidth", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setpenwidth(5, o); }, "C1 05 00 F8 4B 7A"},
        {"SetROP", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setrop(204, o); }, "C0 CC F8 2C 7B"},
        {"SetPaintTxMode", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setpainttxmode(0, o); }, "C0 00 F8 2D 78"},
        {"SetSourceTxMode", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setsourcetxmode(1, o); },
         "C0 01 F8 2D 7C"},
        {"SetClipMode", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setclipmode(0, o); }, "C0 00 F8 54 7F"},
        {"SetClipReplace", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setclipreplace(1, o); }, "C0 01 F8 53 62"},
        {"SetClipIntersect", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setclipintersect(1, o); },
         "C0 01 F8 53 67"},
        {"SetClipRectangle of bytes",
         [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setcliprectangle(1, {0, 0}, {100, 200}, o); },
         "C0 01 F8 53 E0 00 00 64 C8 F8 42 68"},
        {"SetClipRectangle of sint16",
         [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setcliprectangle(1, {0, 0}, {300, 200}, o); },
         "C0 01 F8 53 E3 00 00 00 00 2C 01 C8 00 F8 42 68"},
        {"SetClipToPage", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setcliptopage(o); }, "69"},
        {"SetClipToPage after a clip rectangle", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setcliptopage(o); },
         "69", true,
         [](PCLXLEmitter& e) {
             Discard(e, [](PCLXLEmitter& x, ByteBuffer& o) {
                 return x.xl_setcliptopage(o) && x.xl_setcliprectangle(1, {0, 0}, {1, 1}, o);
             });
         }},
        {"SetPathToClip", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setpathtoclip(o); }, "80"},
    };
    pclxltesting::ExpectByteCases(cases);
}

TEST(PclXlOperators, WritesColourSpacesBrushesAndPens)
{
    static const ByteBuffer rgb = Buffer("11 22 33");
    const std::vector<ByteCase> cases = {
        {"SetColorSpace", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setcolorspace_simple(1, o); },
         "C0 01 F8 03 6A"},
        {"padded RGB palette", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setcolorspace_palette(2, 8, rgb, o); },
         "C0 02 F8 03 C0 08 F8 02 C8 C0 06 11 22 33 00 00 00 F8 06 6A"},
        {"the same palette again",
         [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setcolorspace_palette(2, 8, rgb, o); }, "", true,
         [](PCLXLEmitter& e) {
             Discard(e, [](PCLXLEmitter& x, ByteBuffer& o) { return x.xl_setcolorspace_palette(2, 8, rgb, o); });
         }},
        {"a simple colour space after a palette", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setcolorspace_simple(2, o); },
         "C0 02 F8 03 6A", true,
         [](PCLXLEmitter& e) {
             Discard(e, [](PCLXLEmitter& x, ByteBuffer& o) { return x.xl_setcolorspace_palette(2, 8, rgb, o); });
         }},
        {"gray palette of 300 bytes",
         [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setcolorspace_palette(1, 8, ByteBuffer(300), o); }, "",
         false},
        {"RGB palette of 769 bytes",
         [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setcolorspace_palette(2, 8, ByteBuffer(769), o); }, "",
         false},
        {"NullBrush", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setbrushsource_null(o); }, "C0 00 F8 04 63"},
        {"NullPen", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setpensource_null(o); }, "C0 00 F8 05 79"},
        {"gray brush", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setbrushsource_gray(128, o); },
         "C0 80 F8 09 63"},
        {"gray pen", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setpensource_gray(128, o); }, "C0 80 F8 09 79"},
        {"RGB brush", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setbrushsource_rgb(0xFF8000, o); },
         "C8 C0 03 00 80 FF F8 0B 63"},
        {"RGB pen", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setpensource_rgb(0x030201, o); },
         "C8 C0 03 01 02 03 F8 0B 79"},
        {"RGB brush compared on 24 bits",
         [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setbrushsource_rgb(0xFF112233, o); }, "", true,
         [](PCLXLEmitter& e) {
             Discard(e, [](PCLXLEmitter& x, ByteBuffer& o) { return x.xl_setbrushsource_rgb(0x00112233, o); });
         }},
        {"pattern brush", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setbrushsource_pattern(3, 0, 0, 0, 0, o); },
         "C3 03 00 F8 08 63"},
        {"pattern pen with origin and size",
         [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setpensource_pattern(3, 1, 2, 10, 20, o); },
         "C3 03 00 F8 08 D3 01 00 02 00 F8 0C D1 0A 00 14 00 F8 0D 79"},
    };
    pclxltesting::ExpectByteCases(cases);
}

TEST(PclXlOperators, PadsPalettesToTwoSixteenOr256Entries)
{
    struct Case {
        BYTE colorSpace;
        std::size_t given;
        std::size_t written;  // 0: refused
    };
    const Case cases[] = {
        {2, 0, 6},   {2, 6, 6},    {2, 7, 48},   {2, 48, 48}, {2, 49, 768}, {2, 768, 768}, {2, 769, 0},
        {1, 0, 2},   {1, 2, 2},    {1, 3, 16},   {1, 16, 16}, {1, 17, 256}, {1, 256, 256}, {1, 257, 0},
        {3, 100, 256},
    };
    for (const Case& c : cases) {
        PCLXLEmitter emitter;
        ByteBuffer palette(c.given);
        for (std::size_t i = 0; i < c.given; ++i) {
            palette[i] = static_cast<BYTE>(i + 1);
        }
        ByteBuffer out;
        const bool result = emitter.xl_setcolorspace_palette(c.colorSpace, 8, palette, out);
        EXPECT_EQ(result, c.written != 0) << int(c.colorSpace) << " " << c.given;
        if (c.written == 0) {
            EXPECT_EQ(out.GetSize(), 0u);
            continue;
        }
        const pclxlreader::Stream stream = pclxlreader::Read(out);
        ASSERT_TRUE(stream.ok) << stream.error;
        const auto* data = stream.operators.at(0).Find(0x06);  // PaletteData
        ASSERT_NE(data, nullptr);
        ASSERT_EQ(data->value.numbers.size(), c.written) << int(c.colorSpace) << " " << c.given;
        for (std::size_t i = 0; i < c.written; ++i) {
            ASSERT_EQ(data->value.numbers[i], i < c.given ? static_cast<BYTE>(i + 1) : 0) << i;
        }
    }
}

TEST(PclXlOperators, WritesRasterPatternBrushesOnceForTheSamePattern)
{
    static const ByteBuffer pattern = Buffer("AA 55");
    const Call patternBrush = [](PCLXLEmitter& e, ByteBuffer& o) {
        return e.xl_setpatternbrush(1, 0, ByteBuffer(), 0, 0, 8, 2, 8, 2, 5, 0, 0, 4, pattern, 0, 0, o);
    };
    PCLXLEmitter emitter;
    const auto first = Write(emitter, patternBrush);
    EXPECT_TRUE(first.result);
    EXPECT_EQ(pclxltesting::Printable(first.bytes),
              pclxltesting::Printable(Hex("C0 01 F8 03 6A "
                                          "C0 00 F8 64 C0 00 F8 62 C1 08 00 F8 6C C1 02 00 F8 6B D1 08 00 02 00 F8 67 "
                                          "C3 05 00 F8 69 C0 00 F8 68 B3 "
                                          "C1 00 00 F8 6D C1 02 00 F8 63 C0 00 F8 65 B4 FB 02 AA 55 "
                                          "B5 C3 05 00 F8 08 63")));
    EXPECT_TRUE(Write(emitter, patternBrush).bytes.empty());
    // The id is not what is compared: another id with the same data is the same pattern.
    EXPECT_TRUE(Write(emitter, [](PCLXLEmitter& e, ByteBuffer& o) {
                    return e.xl_setpatternbrush(1, 0, ByteBuffer(), 0, 0, 8, 2, 8, 2, 6, 0, 0, 4, pattern, 0, 0, o);
                }).bytes.empty());
    // Other data: the pattern is defined again (the colour space is known by now).
    const auto other = Write(emitter, [](PCLXLEmitter& e, ByteBuffer& o) {
        return e.xl_setpatternbrush(1, 0, ByteBuffer(), 0, 0, 8, 2, 8, 2, 5, 0, 0, 4, Buffer("55 AA"), 0, 0, o);
    });
    ASSERT_FALSE(other.bytes.empty());
    EXPECT_EQ(other.bytes[0], 0xC0);
    EXPECT_EQ(other.bytes[1], 0x00);  // ColorMapping first: no SetColorSpace
    // The pen has its own memory: the same pattern is written for it.
    EXPECT_FALSE(Write(emitter, [](PCLXLEmitter& e, ByteBuffer& o) {
                     return e.xl_setpatternpen(1, 0, ByteBuffer(), 0, 0, 8, 2, 8, 2, 5, 0, 0, 4, pattern, 0, 0, o);
                 }).bytes.empty());
    // A palette that is too long ends the pattern before anything is written.
    PCLXLEmitter fresh;
    const auto refused = Write(fresh, [](PCLXLEmitter& e, ByteBuffer& o) {
        return e.xl_setpatternbrush(2, 8, ByteBuffer(800), 0, 0, 8, 2, 8, 2, 5, 0, 0, 4, pattern, 0, 0, o);
    });
    EXPECT_FALSE(refused.result);
    EXPECT_TRUE(refused.bytes.empty());
}

TEST(PclXlOperators, WritesFontsAndText)
{
    static const BYTE two[] = {1, 2};
    static const USHORT codes[] = {0x41, 0x142};
    static const SHORT spacing[] = {10, -1};
    static const SHORT spacingHi[] = {5, 6};
    static const BYTE subMode[] = {1};
    const auto afterText = [](PCLXLEmitter& e) { Discard(e, AnyText); };
    const std::vector<ByteCase> cases = {
        {"BeginFontHeader", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_BeginFontHeader("F1", o); },
         "C8 C0 02 46 31 F8 A8 C0 00 F8 A9 4F"},
        {"ReadFontHeader", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_ReadFontHeader(2, two, o); },
         "C1 02 00 F8 A7 50 FB 02 01 02"},
        {"EndFontHeader", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_EndFontHeader(o); }, "51"},
        {"BeginChar", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_BeginChar("F1", o); }, "C8 C0 02 46 31 F8 A8 52"},
        {"ReadChar", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_ReadChar(65, 2, two, o); },
         "C1 41 00 F8 A2 C2 02 00 00 00 F8 A3 53 FB 02 01 02"},
        {"ReadChar of null data", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_ReadChar(65, 2, nullptr, o); }, "",
         false},
        {"EndChar", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_EndChar(o); }, "54"},
        {"RemoveFont", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_RemoveFont("F1", o); },
         "C8 C0 02 46 31 F8 A8 55"},
        {"SetFont", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_SetFont("F1", 12.0F, 277, o); },
         "C8 C0 02 46 31 F8 A8 C5 00 00 40 41 F8 A6 C1 15 01 F8 AA 6F"},
        {"SetCharAngle before any Text", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_SetCharAngle(0, o); },
         "C1 00 00 F8 A1 64"},
        {"a negative SetCharAngle", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_SetCharAngle(-90, o); },
         "C3 A6 FF F8 A1 64"},
        {"SetCharScale before any Text", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_SetCharScale(2, 2, o); },
         "D5 00 00 00 40 00 00 00 40 F8 A4 65"},
        {"SetCharScale after a Text", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_SetCharScale(2, 2, o); },
         "D5 00 00 00 40 00 00 00 40 F8 A4 65 C1 5A 00 F8 A1 64", true,
         [](PCLXLEmitter& e) {
             Discard(e, [](PCLXLEmitter& x, ByteBuffer& o) { return x.xl_SetCharAngle(90, o) && AnyText(x, o); });
         }},
        {"SetCharShear after a Text", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_SetCharShear(0.5F, 0, o); },
         "D5 00 00 00 3F 00 00 00 00 F8 A5 66 C1 00 00 F8 A1 64", true, afterText},
        {"SetCharBoldValue", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_SetCharBoldValue(0.5F, o); },
         "C5 00 00 00 3F F8 B1 7D"},
        {"SetCharSubMode", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_SetCharSubMode(1, subMode, o); },
         "C8 C0 01 01 F8 AC 81"},
        {"empty SetCharSubMode", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_SetCharSubMode(0, subMode, o); }, "",
         false},
        {"SetCharAttributes", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_SetCharAttributes(1, o); },
         "C0 01 F8 AD 56"},
        {"Text of codes", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_Text(2, codes, spacing, nullptr, o); },
         "C9 C0 02 41 00 42 01 F8 AB CB C0 02 0A 00 FF FF F8 AF A8"},
        {"Text of a string", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_Text("Hi", nullptr, spacingHi, o); },
         "C8 C0 02 48 69 F8 AB CB C0 02 05 00 06 00 F8 B0 A8"},
        {"Text of null codes", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_Text(2, nullptr, nullptr, nullptr, o); },
         "", false},
        {"TextPath", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_TextPath(1, codes, nullptr, nullptr, o); },
         "C9 C0 01 41 00 F8 AB A9"},
    };
    pclxltesting::ExpectByteCases(cases);
}

TEST(PclXlOperators, WritesPathsAndShapes)
{
    static const POINTS bytePoints[] = {{1, 2}, {200, 3}};
    static const POINTS mixedPoints[] = {{-1, 2}, {200, 3}};
    static const POINTS curve[] = {{1, 2}, {3, 4}, {5, 6}};
    static const BYTE packed[] = {1, 2, 3, 4};
    const std::vector<ByteCase> cases = {
        {"NewPath", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_newpath(o); }, "85"},
        {"CloseSubPath", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_closesubpath(o); }, "84"},
        {"PaintPath", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_paintpath(o); }, "86"},
        {"SetCursor of bytes", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setcursor({10, 20}, o); },
         "D0 0A 14 F8 4C 6B"},
        {"SetCursor of sint16", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setcursor({-5, 300}, o); },
         "D3 FB FF 2C 01 F8 4C 6B"},
        {"SetCursor out of range", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setcursor({100000, 5}, o); },
         "D3 FF 7F 05 00 F8 2A 75 D3 FF 7F 00 00 F8 2A 75 D3 FF 7F 00 00 F8 2A 75 D3 A3 06 00 00 F8 2A 75 "
         "D0 00 00 F8 4C 6B "
         "D3 00 80 FB FF F8 2A 75 D3 00 80 00 00 F8 2A 75 D3 00 80 00 00 F8 2A 75 D3 60 F9 00 00 F8 2A 75"},
        {"SetCursorRel", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setcursorrel({1, -1}, o); },
         "D3 01 00 FF FF F8 4C 6C"},
        {"LinePath to one point", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_linepath(POINTS{3, 4}, o); },
         "D0 03 04 F8 45 9B"},
        {"LinePath of one of an array",
         [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_linepath(USHORT{1}, bytePoints, o); }, "D0 01 02 F8 45 9B"},
        {"LinePath of byte points", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_linepath(USHORT{2}, bytePoints, o); },
         "C1 02 00 F8 4D C0 00 F8 50 9B FB 04 01 02 C8 03"},
        {"LinePath of mixed points", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_linepath(USHORT{2}, mixedPoints, o); },
         "C1 02 00 F8 4D C0 03 F8 50 9B FB 08 FF FF 02 00 C8 00 03 00"},
        {"LineRelPath packed", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_linepath(2, packed, 1, true, o); },
         "C1 02 00 F8 4D C0 01 F8 50 9D FB 04 01 02 03 04"},
        {"packed path of an unknown type", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_linepath(2, packed, 7, false, o); },
         "", false},
        {"BezierPath of three points",
         [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_bezierpath(POINTL{1, 2}, POINTL{3, 4}, POINTL{5, 6}, o); },
         "D0 01 02 F8 51 D0 03 04 F8 52 D0 05 06 F8 45 93"},
        {"BezierPath of byte points", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_bezierpath(USHORT{3}, curve, o); },
         "C1 03 00 F8 4D C0 00 F8 50 93 FB 06 01 02 03 04 05 06"},
        {"BezierRelPath packed", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_bezierpath(1, packed, 3, true, o); },
         "C1 01 00 F8 4D C0 03 F8 50 95 FB 04 01 02 03 04"},
        {"ArcPath counter-clockwise",
         [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_arcpath({0, 0}, {10, 10}, {0, 5}, {10, 5}, 1, o); },
         "E0 00 00 0A 0A F8 42 D0 00 05 F8 4F D0 0A 05 F8 45 91"},
        {"ArcPath clockwise",
         [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_arcpath({0, 0}, {10, 10}, {0, 5}, {10, 5}, 0, o); },
         "E0 00 00 0A 0A F8 42 D0 00 05 F8 4F D0 0A 05 F8 45 C0 00 F8 41 91"},
        {"Chord", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_chord({0, 0}, {10, 10}, {0, 5}, {10, 5}, o); },
         "E0 00 00 0A 0A F8 42 D0 00 05 F8 4F D0 0A 05 F8 45 96"},
        {"ChordPath", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_chordpath({0, 0}, {10, 10}, {0, 5}, {10, 5}, o); },
         "E0 00 00 0A 0A F8 42 D0 00 05 F8 4F D0 0A 05 F8 45 97"},
        {"Ellipse", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_ellipse({0, 0}, {10, 10}, o); },
         "E0 00 00 0A 0A F8 42 98"},
        {"Ellipse cut to 16 bits", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_ellipse({70000, 0}, {0, 0}, o); },
         "E3 70 11 00 00 00 00 00 00 F8 42 98"},
        {"EllipsePath", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_ellipsepath({0, 0}, {10, 10}, o); },
         "E0 00 00 0A 0A F8 42 99"},
        {"Pie", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_pie({0, 0}, {10, 10}, {0, 5}, {10, 5}, o); },
         "E0 00 00 0A 0A F8 42 D0 00 05 F8 4F D0 0A 05 F8 45 9E"},
        {"Rectangle", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_rectangle({0, 0}, {100, 50}, o); },
         "E0 00 00 64 32 F8 42 A0"},
        {"RectanglePath", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_rectanglepath({0, 0}, {100, 50}, o); },
         "E0 00 00 64 32 F8 42 A1"},
        {"RoundRectangle",
         [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_roundrectangle({0, 0}, {100, 50}, {300, 20}, o); },
         "E0 00 00 64 32 F8 42 D1 2C 01 14 00 F8 44 A2"},
        {"RoundRectanglePath",
         [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_roundrectanglepath({0, 0}, {100, 50}, {30, 20}, o); },
         "E0 00 00 64 32 F8 42 D0 1E 14 F8 44 A3"},
        // Out of range: the conversion of (0, 0) and (100000, 50) around it,
        // the ellipse divided by its scale.
        {"RoundRectangle out of range",
         [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_roundrectangle({0, 0}, {100000, 50}, {1000, 501}, o); },
         "D3 FF 7F 19 00 F8 2A 75 D3 51 43 00 00 F8 2A 75 D5 00 00 00 40 00 00 00 40 F8 2B 77 "
         "E3 58 9E F4 FF A8 61 0C 00 F8 42 D1 F4 01 FA 00 F8 44 A2 "
         "D5 00 00 00 3F 00 00 00 3F F8 2B 77 D3 00 80 E7 FF F8 2A 75 D3 B0 BC 00 00 F8 2A 75"},
    };
    pclxltesting::ExpectByteCases(cases);
}

TEST(PclXlOperators, WritesImagesScanLinesStreamsAndColourTreatment)
{
    static const BYTE two[] = {1, 2};
    static const POINTS pairs[] = {{0, 5}, {3, 4}};
    static const POINTS widePair[] = {{0, 256}};
    static const POINTS runs[] = {{10, 14}, {20, 25}};
    const std::vector<ByteCase> cases = {
        {"BeginRastPattern",
         [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_beginrastpattern(0, 0, 8, 2, 16, 4, -1, 1, o); },
         "C0 00 F8 64 C0 00 F8 62 C1 08 00 F8 6C C1 02 00 F8 6B D1 10 00 04 00 F8 67 C3 FF FF F8 69 C0 01 F8 68 B3"},
        {"ReadRastPattern header with a pad multiple",
         [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_readrastpattern_hdr(1, 2, 1, 3, 5, o); },
         "C1 01 00 F8 6D C1 02 00 F8 63 C0 01 F8 65 C0 03 F8 6E B4 FB 05"},
        {"EndRastPattern", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_endrastpattern(o); }, "B5"},
        {"BeginImage", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_beginimage(0, 2, 100, 50, 200, 100, o); },
         "C0 00 F8 64 C0 02 F8 62 C1 64 00 F8 6C C1 32 00 F8 6B D1 C8 00 64 00 F8 67 B0"},
        {"ReadImage header", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_readimage_hdr(0, 10, 1, 4, 300, o); },
         "C1 00 00 F8 6D C1 0A 00 F8 63 C0 01 F8 65 B1 FA 2C 01 00 00"},
        {"ReadImage", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_readimage(0, 1, 0, 0, 2, two, o); },
         "C1 00 00 F8 6D C1 01 00 F8 63 C0 00 F8 65 B1 FB 02 01 02"},
        {"EndImage", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_endimage(o); }, "B2"},
        {"BeginScan", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_beginscan(o); }, "B6"},
        {"ScanLineRel of one line", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_scanlinerel(1, o); }, "B9"},
        {"ScanLineRel of three", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_scanlinerel(3, o); },
         "C1 03 00 F8 73 B9"},
        {"scan-line data of bytes",
         [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_scanlinerel_data({10, 20}, 2, pairs, o); },
         "FB 0C 03 0A 00 14 00 02 00 00 00 05 03 04"},
        {"scan-line data of words",
         [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_scanlinerel_data({10, 20}, 1, widePair, o); },
         "FB 0C 03 0A 00 14 00 01 00 02 00 00 00 01"},
        {"scan-line runs made relative",
         [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_scanline_data({0, 7}, 2, runs, o); },
         "FB 0C 03 0A 00 07 00 02 00 00 00 04 06 05"},
        {"scan-line runs of null", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_scanline_data({0, 7}, 2, nullptr, o); },
         "", false},
        {"EndScan", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_endscan(o); }, "B8"},
        {"BeginStream", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_beginstream("S1", o); },
         "C8 C1 02 00 53 31 F8 8B 5B"},
        {"BeginStream of an empty name", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_beginstream(CXString(), o); },
         "", false},
        {"ReadStream", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_readstream(300, o); }, "C2 2C 01 00 00 F8 8C 5C"},
        {"EndStream", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_endstream(o); }, "5D"},
        {"ExecStream", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_execstream("S1", o); },
         "C8 C1 02 00 53 31 F8 8B 5E"},
        {"ExecStream of an empty name", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_execstream(CXString(), o); },
         "", false},
        {"RemoveStream", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_removestream("S1", o); },
         "C8 C1 02 00 53 31 F8 8B 5F"},
        {"SetColorTreatment", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setcolortreatment(1, o); },
         "C0 01 F8 78 58"},
        {"SetColorTrapping", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setcolortrapping(2, o); },
         "C0 02 F8 1D 92"},
        {"SetNeutralAxis", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setneutralaxis(1, 0x1E, o); },
         "C0 01 F8 1E 7E"},
        {"SetNeutralAxis per object type",
         [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setneutralaxis_text_vector_raster(1, 2, 3, o); },
         "C0 01 F8 1E C0 02 F8 1F C0 03 F8 20 7E"},
        {"SetAdaptiveHalftoning", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setadaptivehalftoning(1, 0x20, o); },
         "C0 01 F8 20 94"},
        {"SetAdaptiveHalftoning per object type",
         [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setadaptivehalftoning_text_vector_raster(0, 1, 0, o); },
         "C0 00 F8 1E C0 01 F8 1F C0 00 F8 20 94"},
        {"SetHalftoneMethod", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_sethalftonemethod(1, 0x1D, o); },
         "C0 01 F8 1D 6D"},
        {"SetHalftoneMethod of a pair", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_sethalftonemethod(2, 3, 0x1D, o); },
         "D1 02 00 03 00 F8 1D 6D"},
        {"SetHalftoneMethod per object type",
         [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_sethalftonemethod_text_vector_raster(2, 2, 1, o); },
         "C0 02 F8 1E C0 02 F8 1F C0 01 F8 20 6D"},
    };
    pclxltesting::ExpectByteCases(cases);
}

// Every cached setting, with a second value to change it to.
struct CachedSetting {
    const char* name;
    Call first;
    Call second;
};

std::vector<CachedSetting> CachedSettings()
{
    static const ByteBuffer dash = Buffer("03 00 05 00");
    static const ByteBuffer palette = Buffer("11 22 33");
    static const ByteBuffer pattern = Buffer("AA 55");
    return {
        {"FillMode", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setfillmode(1, o); },
         [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setfillmode(0, o); }},
        {"MiterLimit", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setmiterlimit(10, o); },
         [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setmiterlimit(11, o); }},
        {"LineCap", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setlinecap(1, o); },
         [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setlinecap(2, o); }},
        {"LineJoin", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setlinejoin(1, o); },
         [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setlinejoin(2, o); }},
        {"LineDash", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setlinedash(dash, 0, o); },
         [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setlinedash(dash, 1, o); }},
        {"PenWidth", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setpenwidth(5, o); },
         [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setpenwidth(6, o); }},
        {"ROP", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setrop(204, o); },
         [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setrop(0, o); }},
        {"PaintTxMode", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setpainttxmode(0, o); },
         [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setpainttxmode(1, o); }},
        {"SourceTxMode", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setsourcetxmode(0, o); },
         [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setsourcetxmode(1, o); }},
        {"ClipMode", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setclipmode(0, o); },
         [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setclipmode(1, o); }},
        {"ClipRectangle", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setcliprectangle(1, {0, 0}, {9, 9}, o); },
         [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setcliprectangle(1, {0, 0}, {9, 8}, o); }},
        {"ClipToPage", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setcliptopage(o); },
         [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setclipreplace(1, o); }},
        {"ColorSpace", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setcolorspace_simple(1, o); },
         [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setcolorspace_simple(2, o); }},
        {"ColorSpace with a palette",
         [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setcolorspace_palette(2, 8, palette, o); },
         [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setcolorspace_palette(2, 4, palette, o); }},
        {"NullBrush", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setbrushsource_null(o); },
         [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setbrushsource_gray(1, o); }},
        {"gray brush", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setbrushsource_gray(5, o); },
         [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setbrushsource_gray(6, o); }},
        {"RGB brush", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setbrushsource_rgb(0x123456, o); },
         [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setbrushsource_rgb(0x123457, o); }},
        {"pattern brush",
         [](PCLXLEmitter& e, ByteBuffer& o) {
             return e.xl_setpatternbrush(1, 0, ByteBuffer(), 0, 0, 8, 2, 8, 2, 5, 0, 0, 4, pattern, 0, 0, o);
         },
         [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setbrushsource_gray(1, o); }},
        {"NullPen", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setpensource_null(o); },
         [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setpensource_gray(1, o); }},
        {"gray pen", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setpensource_gray(5, o); },
         [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setpensource_gray(6, o); }},
        {"RGB pen", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setpensource_rgb(0x123456, o); },
         [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setpensource_rgb(0x654321, o); }},
        {"pattern pen",
         [](PCLXLEmitter& e, ByteBuffer& o) {
             return e.xl_setpatternpen(1, 0, ByteBuffer(), 0, 0, 8, 2, 8, 2, 5, 0, 0, 4, pattern, 0, 0, o);
         },
         [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setpensource_null(o); }},
    };
}

std::vector<CachedSetting> TextSettings()
{
    static const BYTE subMode[] = {1};
    static const BYTE otherSubMode[] = {0};
    return {
        {"SetFont", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_SetFont("F1", 12.0F, 277, o); },
         [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_SetFont("F2", 12.0F, 277, o); }},
        {"SetCharAngle", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_SetCharAngle(0, o); },
         [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_SetCharAngle(90, o); }},
        {"SetCharScale", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_SetCharScale(1, 1, o); },
         [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_SetCharScale(1, 2, o); }},
        {"SetCharShear", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_SetCharShear(0, 0, o); },
         [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_SetCharShear(0.5F, 0, o); }},
        {"SetCharBoldValue", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_SetCharBoldValue(0, o); },
         [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_SetCharBoldValue(0.1F, o); }},
        {"SetCharSubMode", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_SetCharSubMode(1, subMode, o); },
         [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_SetCharSubMode(1, otherSubMode, o); }},
        {"SetCharAttributes", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_SetCharAttributes(0, o); },
         [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_SetCharAttributes(1, o); }},
    };
}

TEST(PclXlCaching, ARepeatedSettingWritesNothingAndAChangedOneWrites)
{
    for (const CachedSetting& setting : CachedSettings()) {
        PCLXLEmitter emitter;
        const auto first = Write(emitter, setting.first);
        EXPECT_TRUE(first.result) << setting.name;
        EXPECT_FALSE(first.bytes.empty()) << setting.name;
        const auto repeated = Write(emitter, setting.first);
        EXPECT_TRUE(repeated.result) << setting.name;
        EXPECT_TRUE(repeated.bytes.empty()) << setting.name << ": " << pclxltesting::Printable(repeated.bytes);
        EXPECT_FALSE(Write(emitter, setting.second).bytes.empty()) << setting.name;
        EXPECT_FALSE(Write(emitter, setting.first).bytes.empty()) << setting.name << " back";
    }
}

TEST(PclXlCaching, AfterInitCgsEverySettingWritesAgain)
{
    for (const CachedSetting& setting : CachedSettings()) {
        PCLXLEmitter emitter;
        Discard(emitter, setting.first);
        emitter.xl_initcgs();
        EXPECT_FALSE(Write(emitter, setting.first).bytes.empty()) << setting.name;
    }
    for (const CachedSetting& setting : TextSettings()) {
        PCLXLEmitter emitter;
        Discard(emitter, [&](PCLXLEmitter& e, ByteBuffer& o) { return setting.first(e, o) && AnyText(e, o); });
        emitter.xl_initcgs();
        EXPECT_FALSE(Write(emitter, setting.first).bytes.empty()) << setting.name;
    }
}

TEST(PclXlCaching, TextSettingsCompareOnlyAfterAText)
{
    for (const CachedSetting& setting : TextSettings()) {
        PCLXLEmitter emitter;
        // Before any Text the device's text state is unknown: always written.
        EXPECT_FALSE(Write(emitter, setting.first).bytes.empty()) << setting.name;
        EXPECT_FALSE(Write(emitter, setting.first).bytes.empty()) << setting.name << " again";
        Discard(emitter, AnyText);
        EXPECT_TRUE(Write(emitter, setting.first).bytes.empty()) << setting.name << " after a Text";
        EXPECT_FALSE(Write(emitter, setting.second).bytes.empty()) << setting.name << " changed";
        EXPECT_TRUE(Write(emitter, setting.second).bytes.empty()) << setting.name << " changed, again";
        // TextPath counts as text too; forgetting the font state writes again.
        emitter.xl_initfontcgs();
        EXPECT_FALSE(Write(emitter, setting.second).bytes.empty()) << setting.name << " after initfontcgs";
        static const USHORT code = 0x41;
        Discard(emitter, [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_TextPath(1, &code, nullptr, nullptr, o); });
        EXPECT_TRUE(Write(emitter, setting.second).bytes.empty()) << setting.name << " after a TextPath";
    }
}

TEST(PclXlCaching, AColourSpaceChangeMakesTheNextBrushAndPenWrite)
{
    static const ByteBuffer palette = Buffer("11 22 33");
    const Call brushAndPen = [](PCLXLEmitter& e, ByteBuffer& o) {
        return e.xl_setbrushsource_gray(5, o) && e.xl_setpensource_rgb(0x102030, o);
    };
    struct Case {
        const char* name;
        Call change;
        bool rewrites;
    };
    const Case cases[] = {
        {"another simple colour space", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setcolorspace_simple(2, o); },
         true},
        {"a palette of another colour space",
         [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setcolorspace_palette(2, 8, palette, o); }, true},
        {"a palette too long, of another colour space",
         [](PCLXLEmitter& e, ByteBuffer& o) { return !e.xl_setcolorspace_palette(2, 8, ByteBuffer(800), o); }, true},
        {"a palette of the same colour space",
         [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setcolorspace_palette(1, 8, palette, o); }, false},
        {"the same colour space again", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setcolorspace_simple(1, o); },
         false},
    };
    for (const Case& c : cases) {
        PCLXLEmitter emitter;
        Discard(emitter, [&](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setcolorspace_simple(1, o) && brushAndPen(e, o); });
        ASSERT_TRUE(Write(emitter, brushAndPen).bytes.empty()) << c.name;
        Discard(emitter, c.change);
        const auto after = Write(emitter, brushAndPen);
        if (c.rewrites) {
            EXPECT_EQ(pclxltesting::Printable(after.bytes),
                      pclxltesting::Printable(Hex("C0 05 F8 09 63 C8 C0 03 30 20 10 F8 0B 79")))
                << c.name;
        } else {
            EXPECT_TRUE(after.bytes.empty()) << c.name;
        }
    }
}

TEST(PclXlCaching, PageTransformsLeaveAClipToThePageAlone)
{
    const Call transforms[] = {
        [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setpagedefaultctm(o); },
        [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setpageorigin(SHORT{1}, SHORT{1}, o); },
        [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setpagerotation(90, o); },
        [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setpagescale(2, 2, o); },
    };
    for (const Call& transform : transforms) {
        PCLXLEmitter emitter;
        Discard(emitter, [&](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setcliptopage(o) && transform(e, o); });
        EXPECT_TRUE(Write(emitter, [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setcliptopage(o); }).bytes.empty());
        // A clip rectangle moved with the page: it is no longer known.
        Discard(emitter, [&](PCLXLEmitter& e, ByteBuffer& o) {
            return e.xl_setcliprectangle(1, {0, 0}, {9, 9}, o) && transform(e, o);
        });
        EXPECT_FALSE(Write(emitter, [](PCLXLEmitter& e, ByteBuffer& o) {
                         return e.xl_setcliprectangle(1, {0, 0}, {9, 9}, o);
                     }).bytes.empty());
    }
}

}  // namespace pclxloperators_test
