// The emitter's data values, arrays, attribute ids, embedded data and
// strings, byte for byte; the refusal of counts that do not fit; copies.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "outsidetools.h"
#include "pclxlreader.h"
#include "pclxltesting.h"
#include "renderingutilities/pclxlemitter.h"

namespace pclxldata_test {

using pclxltesting::Bytes;
using pclxltesting::ByteCase;
using pclxltesting::Hex;
using pclxltesting::Write;

TEST(PclXlData, WritesValuesPairsAndBoxesLowByteFirst)
{
    // A tag is C0 for a single value, D0 for a pair or E0 for a box, plus the type: 0 ubyte, 1
    // uint16, 2 uint32, 3 sint16, 4 sint32, 5 real32. So a uint16 pair is D1, and 600 = 0x0258
    // follows as 58 02. In the narrowest forms one value that doesn't fit a byte widens them all:
    // 256, 0 becomes D1 with four bytes.
    const std::vector<ByteCase> cases = {
        {"ubyte", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_data_ubyte(7, o); }, "C0 07"},
        {"ubyte cut to its field", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_data_ubyte(0x1234, o); }, "C0 34"},
        {"uint16", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_data_uint16(0x1234, o); }, "C1 34 12"},
        {"uint32", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_data_uint32(0x12345678, o); },
         "C2 78 56 34 12"},
        {"sint16", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_data_sint16(-2, o); }, "C3 FE FF"},
        {"sint32", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_data_sint32(-2, o); }, "C4 FE FF FF FF"},
        {"real32 1.0", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_data_real32(1.0F, o); }, "C5 00 00 80 3F"},
        {"ubyte pair", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_data_ubyte_xy(1, 2, o); }, "D0 01 02"},
        {"uint16 pair", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_data_uint16_xy(600, 601, o); },
         "D1 58 02 59 02"},
        {"uint32 pair", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_data_uint32_xy(1, 0x01000000, o); },
         "D2 01 00 00 00 00 00 00 01"},
        {"sint16 pair", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_data_sint16_xy(-1, 1, o); },
         "D3 FF FF 01 00"},
        {"sint32 pair", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_data_sint32_xy(-1, 2, o); },
         "D4 FF FF FF FF 02 00 00 00"},
        {"real32 pair", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_data_real32_xy(2.0F, 0.5F, o); },
         "D5 00 00 00 40 00 00 00 3F"},
        {"ubyte box", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_data_ubyte_box(1, 2, 3, 4, o); },
         "E0 01 02 03 04"},
        {"uint16 box", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_data_uint16_box(1, 2, 3, 0x100, o); },
         "E1 01 00 02 00 03 00 00 01"},
        {"uint32 box", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_data_uint32_box(1, 2, 3, 4, o); },
         "E2 01 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00"},
        {"sint16 box", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_data_sint16_box(-1, 2, 3, -4, o); },
         "E3 FF FF 02 00 03 00 FC FF"},
        {"sint32 box", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_data_sint32_box(-1, 0, 0, 1, o); },
         "E4 FF FF FF FF 00 00 00 00 00 00 00 00 01 00 00 00"},
        {"real32 box", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_data_real32_box(1.0F, 0, 0, -2.0F, o); },
         "E5 00 00 80 3F 00 00 00 00 00 00 00 00 00 00 00 C0"},
        // The narrowest forms.
        {"u16or8 255, 255", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_data_u16or8_xy(255, 255, o); },
         "D0 FF FF"},
        {"u16or8 256, 0", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_data_u16or8_xy(256, 0, o); },
         "D1 00 01 00 00"},
        {"u16or8 box", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_data_u16or8_box(0, 0, 255, 256, o); },
         "E1 00 00 00 00 FF 00 00 01"},
        {"s16or8 -1, 0", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_data_s16or8_xy(-1, 0, o); },
         "D3 FF FF 00 00"},
        {"s16or8 255, 10", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_data_s16or8_xy(255, 10, o); },
         "D0 FF 0A"},
        {"s16or8 box of bytes", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_data_s16or8_box(0, 0, 255, 255, o); },
         "E0 00 00 FF FF"},
        {"s16or8 box with a negative", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_data_s16or8_box(0, -1, 1, 1, o); },
         "E3 00 00 FF FF 01 00 01 00"},
    };
    pclxltesting::ExpectByteCases(cases);
}

TEST(PclXlData, WritesArrayHeadersAttributeIdsAndEmbeddedData)
{
    // Static, so that the lambdas in the table can name the arrays without capturing them.
    static const BYTE abc[] = {'a', 'b', 'c'};
    static const USHORT words[] = {0x1234, 0xABCD};
    static const ULONG longs[] = {0x01020304};
    static const SHORT shorts[] = {-1};
    static const LONG signedLongs[] = {-1};
    static const FLOAT reals[] = {1.0F};
    // An array's count takes one byte (C0) up to 255 and two (C1) from 256 on, whatever the
    // element type, and counts elements, not bytes. Stream names are the exception: their count
    // has two bytes even for 3 letters. Embedded data uses FB with a one-byte length up to 255,
    // then FA with a four-byte length.
    const std::vector<ByteCase> cases = {
        {"attribute 255", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_attribute(255, o); }, "F8 FF"},
        {"attribute 256", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_attribute(256, o); }, "F9 00 01"},
        {"ubyte array of 255", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_data_ubyte_array_hdr(255, o); },
         "C8 C0 FF"},
        {"ubyte array of 256", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_data_ubyte_array_hdr(256, o); },
         "C8 C1 00 01"},
        {"uint16 array of 255", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_data_uint16_array_hdr(255, o); },
         "C9 C0 FF"},
        {"uint16 array of 256", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_data_uint16_array_hdr(256, o); },
         "C9 C1 00 01"},
        {"uint32 array of 256", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_data_uint32_array_hdr(256, o); },
         "CA C1 00 01"},
        {"sint16 array of 255", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_data_sint16_array_hdr(255, o); },
         "CB C0 FF"},
        {"sint32 array of 65535", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_data_sint32_array_hdr(65535, o); },
         "CC C1 FF FF"},
        {"real32 array of 256", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_data_real32_array_hdr(256, o); },
         "CD C1 00 01"},
        {"empty ubyte array", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_data_ubyte_array(0, nullptr, o); },
         "C8 C0 00"},
        {"stream-name header 5", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_data_stream_array_hdr(5, o); },
         "C8 C1 05 00"},
        {"stream-name array", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_data_stream_array(3, abc, o); },
         "C8 C1 03 00 61 62 63"},
        {"ubyte array", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_data_ubyte_array(3, abc, o); },
         "C8 C0 03 61 62 63"},
        {"uint16 array", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_data_uint16_array(2, words, o); },
         "C9 C0 02 34 12 CD AB"},
        {"uint32 array", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_data_uint32_array(1, longs, o); },
         "CA C0 01 04 03 02 01"},
        {"sint16 array", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_data_sint16_array(1, shorts, o); },
         "CB C0 01 FF FF"},
        {"sint32 array", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_data_sint32_array(1, signedLongs, o); },
         "CC C0 01 FF FF FF FF"},
        {"real32 array", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_data_real32_array(1, reals, o); },
         "CD C0 01 00 00 80 3F"},
        {"sint16 data alone", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_data_sint16_array_data(1, shorts, o); },
         "FF FF"},
        {"embedded header 255", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_embeddeddata_hdr(255, o); }, "FB FF"},
        {"embedded header 256", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_embeddeddata_hdr(256, o); },
         "FA 00 01 00 00"},
        {"embedded data", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_embeddeddata(3, abc, o); },
         "FB 03 61 62 63"},
        {"tag: the low byte", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_tag(0x1A5, o); }, "A5"},
        {"raw ubyte", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xlputubyte(0x1FF, o); }, "FF"},
        {"raw uint16", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xlputuint16(0x0102, o); }, "02 01"},
        {"raw sint16", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xlputsint16(-2, o); }, "FE FF"},
        {"raw uint32", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xlputuint32(0x01020304, o); }, "04 03 02 01"},
        {"raw sint32", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xlputsint32(-1, o); }, "FF FF FF FF"},
        {"raw real32", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xlputreal32(1.0F, o); }, "00 00 80 3F"},
        {"bulk data", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xlputbulkdata(2, abc, o); }, "61 62"},
        {"image data", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_readimage_data(1, abc, o); }, "61"},
        // Null data with a count: nothing is read and nothing written.
        {"array of null data", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_data_ubyte_array(2, nullptr, o); },
         "", false},
        {"uint16 array of null data", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_data_uint16_array(2, nullptr, o); },
         "", false},
        {"embedded null data", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_embeddeddata(2, nullptr, o); }, "",
         false},
    };
    pclxltesting::ExpectByteCases(cases);
}

TEST(PclXlData, PutsStringsInTheFixedAnsiCodePage)
{
    // The characters go out bare, with no tag or count, so an empty string succeeds and writes
    // nothing. The euro sign comes out as 3F, not as the 80 that Windows-1252 has for it, which
    // pins the page down to Latin-1.
    const std::vector<ByteCase> cases = {
        {"empty", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xlputstring(CXString(), o); }, ""},
        {"abc", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xlputstring("abc", o); }, "61 62 63"},
        // One page on every machine: Latin-1 letters as their bytes, others as '?'.
        {"latin letter", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xlputstring(CXString(u"\u00E9t\u00E9"), o); },
         "E9 74 E9"},
        {"outside the page", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xlputstring(CXString(u"\u20AC"), o); },
         "3F"},
    };
    pclxltesting::ExpectByteCases(cases);
}

// A text of n letters.
CXString Letters(std::size_t n)
{
    // The letter is plain ASCII and takes one byte in the output, so n letters make n bytes and
    // the limits below can be given as letter counts.
    return CXString(std::u16string(n, u'x'));
}

TEST(PclXlData, RefusesStringsWhoseCountWouldNotFitItsHeader)
{
    PCLXLEmitter emitter;
    // 65534 letters is the longest text accepted; 65535 is refused below, although a two-byte
    // count could still express it.
    const pclxltesting::Written longest = Write(emitter, [](PCLXLEmitter& e, ByteBuffer& o) {
        return e.xlputstring(Letters(65534), o);
    });
    EXPECT_TRUE(longest.result);
    EXPECT_EQ(longest.bytes.size(), 65534u);
    // Gives emitter calls with different parameters one common shape, so that one loop can try
    // them all with the same texts.
    struct Refusal {
        const char* name;
        std::function<bool(PCLXLEmitter&, ByteBuffer&, const CXString&)> call;
    };
    const Refusal refusals[] = {
        {"xlputstring", [](PCLXLEmitter& e, ByteBuffer& o, const CXString& t) { return e.xlputstring(t, o); }},
        {"Text", [](PCLXLEmitter& e, ByteBuffer& o, const CXString& t) { return e.xl_Text(t, nullptr, nullptr, o); }},
        {"Comment", [](PCLXLEmitter& e, ByteBuffer& o, const CXString& t) { return e.xl_comment(t, o); }},
        {"BeginStream", [](PCLXLEmitter& e, ByteBuffer& o, const CXString& t) { return e.xl_beginstream(t, o); }},
        {"ExecStream", [](PCLXLEmitter& e, ByteBuffer& o, const CXString& t) { return e.xl_execstream(t, o); }},
        {"SetFont",
         [](PCLXLEmitter& e, ByteBuffer& o, const CXString& t) { return e.xl_SetFont(t, 12.0F, 277, o); }},
        {"BeginFontHeader", [](PCLXLEmitter& e, ByteBuffer& o, const CXString& t) { return e.xl_BeginFontHeader(t, o); }},
        {"BeginPage media type",
         [](PCLXLEmitter& e, ByteBuffer& o, const CXString& t) {
             return e.xl_beginpage(SHORT{0}, SHORT{1}, SHORT{2}, t, SHORT{-1}, 0, false, SHORT{-1}, o);
         }},
    };
    for (const Refusal& refusal : refusals) {
        // The larger lengths would look harmless if cut to 16 bits: 70000 would become 4464 and
        // 131071 would become 65535. The length has to be checked before it is narrowed.
        for (const std::size_t length : {65535u, 70000u, 131071u}) {
            // A new emitter for each call keeps remembered state out of it: an emitter leaves out
            // settings it has already written, and an empty output could then come from that
            // instead of the refusal.
            PCLXLEmitter fresh;
            ByteBuffer out;
            EXPECT_FALSE(refusal.call(fresh, out, Letters(length))) << refusal.name << " " << length;
            // A refused call must not leave part of a command behind, such as a tag or header
            // written before the length was checked.
            EXPECT_EQ(out.GetSize(), 0u) << refusal.name << " " << length;
        }
    }
}

TEST(PclXlData, CountedStringsHaveHeadersThatAgreeWithTheirBytes)
{
    // The lengths lie around the change of count size, 255 to 256, and at both ends of the
    // accepted range.
    for (const std::size_t length : {0u, 1u, 255u, 256u, 65534u}) {
        SCOPED_TRACE(length);
        const CXString text = Letters(length);
        PCLXLEmitter emitter;
        ByteBuffer out;
        ASSERT_TRUE(emitter.xl_Text(text, nullptr, nullptr, out));
        // The comment follows the text directly, so a text count that disagreed with its bytes
        // would make the reader start the next command in the wrong place and the parse or the
        // checks below would fail.
        ASSERT_TRUE(emitter.xl_comment(CXString("note"), out));
        // An empty stream name is left out of this test, so the stream then holds two operators
        // instead of three.
        if (length != 0) {
            ASSERT_TRUE(emitter.xl_beginstream(text, out));
        }
        const pclxlreader::Stream stream = pclxlreader::Read(out);
        ASSERT_TRUE(stream.ok) << stream.error;
        ASSERT_EQ(stream.operators.size(), length != 0 ? 3u : 2u);
        const auto* data = stream.operators[0].Find(0xAB);  // TextData
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->value.Text(), std::string(length, 'x'));
        // Text switches from a one-byte to a two-byte count at 256 letters, while the stream name
        // further down keeps the two-byte count even for a single letter.
        EXPECT_EQ(data->value.countTag, length < 256 ? 0xC0 : 0xC1);
        EXPECT_EQ(stream.operators[1].Find(0x81)->value.Text(), "note");  // CommentData
        if (length != 0) {
            EXPECT_EQ(stream.operators[2].Find(0x8B)->value.Text(), std::string(length, 'x'));  // StreamName
            EXPECT_EQ(stream.operators[2].Find(0x8B)->value.countTag, 0xC1);
        }
    }
}

TEST(PclXlData, RefusesAnArrayOfMoreThan65535Elements)
{
    PCLXLEmitter emitter;
    // The dash pattern arrives as raw bytes, two to an element, so this buffer holds 65535
    // elements, the most a two-byte count can express.
    ByteBuffer longest(65535 * 2);
    longest[0] = 1;
    ByteBuffer out;
    EXPECT_TRUE(emitter.xl_setlinedash(longest, 0, out));
    const pclxlreader::Stream stream = pclxlreader::Read(out);
    ASSERT_TRUE(stream.ok) << stream.error;
    EXPECT_EQ(stream.operators[0].Find(0x4A)->value.numbers.size(), 65535u);  // LineDashStyle

    // One element more: 65536 cut to 16 bits would be 0, announcing an empty array ahead of 131072
    // bytes of data. The call has to fail before it writes anything.
    ByteBuffer tooLong(65536 * 2);
    ByteBuffer refused;
    EXPECT_FALSE(emitter.xl_setlinedash(tooLong, 0, refused));
    EXPECT_EQ(refused.GetSize(), 0u);
}

TEST(PclXlData, ACopyRemembersTheSameStateAndSharesNoBuffer)
{
    // Two palettes of different length and content, so that an emitter holding the wrong one can't
    // take it for the one it is given.
    const ByteBuffer palette(Hex("10 20 30").data(), 3);
    const ByteBuffer otherPalette(Hex("40 50 60 70 80 90").data(), 6);
    const ByteBuffer dash(Hex("05 00 03 00").data(), 4);
    PCLXLEmitter original;
    // Fills the remembered state: palette, fill mode, dash pattern and font. The bytes themselves
    // don't matter here. The calls are joined with &&, so a failing one would keep those after it
    // from running.
    pclxltesting::Discard(original, [&](PCLXLEmitter& e, ByteBuffer& o) {
        return e.xl_setcolorspace_palette(2, 8, palette, o) && e.xl_setfillmode(1, o) &&
               e.xl_setlinedash(dash, 2, o) && e.xl_SetFont("Courier", 10.0F, 277, o) &&
               e.xl_Text(CXString("a"), nullptr, nullptr, o);
    });
    // Copy construction and assignment are separate paths, so both are tried. They have to happen
    // before the original changes below, as that change is what would expose a shared buffer.
    PCLXLEmitter copy(original);
    PCLXLEmitter assigned;
    assigned = original;
    // The original moves on: its buffers are replaced, not the copies'.
    pclxltesting::Discard(original, [&](PCLXLEmitter& e, ByteBuffer& o) {
        return e.xl_setcolorspace_palette(2, 8, otherPalette, o) && e.xl_setlinedash(o) &&
               e.xl_SetFont("Arial", 12.0F, 277, o);
    });
    for (PCLXLEmitter* emitter : {&copy, &assigned}) {
        // A setting equal to the remembered one succeeds without writing, so an empty output
        // proves that the copy still knows the old values. Had it shared the original's buffers,
        // it would now hold otherPalette, and setting the first palette would write bytes. The
        // text is not repeated, since it is output and not a setting.
        const pclxltesting::Written same = Write(*emitter, [&](PCLXLEmitter& e, ByteBuffer& o) {
            return e.xl_setcolorspace_palette(2, 8, palette, o) && e.xl_setfillmode(1, o) &&
                   e.xl_setlinedash(dash, 2, o) && e.xl_SetFont("Courier", 10.0F, 277, o);
        });
        EXPECT_TRUE(same.result);
        EXPECT_TRUE(same.bytes.empty()) << pclxltesting::Printable(same.bytes);
    }
    // And the copy, moving on in its turn, leaves the original alone.
    pclxltesting::Discard(copy, [](PCLXLEmitter& e, ByteBuffer&) { return e.xl_initcgs(); });
    // The original has to stay silent for its own latest palette and font. If resetting the copy
    // had reached it, both would be written again.
    const pclxltesting::Written originalSame = Write(original, [&](PCLXLEmitter& e, ByteBuffer& o) {
        return e.xl_setcolorspace_palette(2, 8, otherPalette, o) && e.xl_SetFont("Arial", 12.0F, 277, o);
    });
    EXPECT_TRUE(originalSame.bytes.empty());
}

// python3's struct module reads the values as the binding defines them.
TEST(PclXlData, PythonStructReadsTheValuesAsWritten)
{
    // The fixed path is tried first; otherwise the name is left to be found through the search
    // path.
    const char* python = outsidetools::HasTool("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
    // Without the tool the test ends here and compares nothing.
    if (!outsidetools::RequireTool(python, "python3")) {
        return;
    }
    PCLXLEmitter e;
    ByteBuffer out;
    // The values lie where a wrong type would show: 65535 read as a signed word would be -1, and
    // 70000 needs more than 16 bits.
    static const USHORT words[] = {1, 65535};
    static const FLOAT reals[] = {0.25F, -3.5F};
    static const LONG longs[] = {-70000, 70000};
    // The order of these calls is the order of the lines expected at the end, so a value added
    // here needs its line there. 4000000000 is beyond a signed 32-bit integer and would print as
    // -294967296 if read as one; 65000 does the same job for words.
    ASSERT_TRUE(e.xl_data_ubyte(200, out) && e.xl_data_uint16(65000, out) && e.xl_data_uint32(4000000000U, out) &&
                e.xl_data_sint16(-30000, out) && e.xl_data_sint32(-2000000000, out) &&
                e.xl_data_real32(1.5F, out) && e.xl_data_sint16_xy(-1, 300, out) &&
                e.xl_data_real32_box(0.5F, 1.0F, -1.0F, 100.0F, out) && e.xl_data_uint16_array(2, words, out) &&
                e.xl_data_real32_array(2, reals, out) && e.xl_data_sint32_array(2, longs, out));
    // Supplies the path for the script and runs the command on the emitter's bytes, so it has to
    // outlive both steps.
    outsidetools::ToolRun run;
    // Each value on a line: its numbers; arrays with the count header read too.
    std::ofstream(run.Path("values.py")) << "import struct, sys\n"
                                            "data = open(sys.argv[1], 'rb').read()\n"
                                            "fmt = 'B H I h i f'.split()\n"
                                            "size = [1, 2, 4, 2, 4, 4]\n"
                                            "i = 0\n"
                                            "while i < len(data):\n"
                                            "    tag = data[i]; i += 1\n"
                                            "    if 0xC8 <= tag <= 0xCD:\n"
                                            "        t = tag - 0xC8\n"
                                            "        if data[i] == 0xC0: n = data[i + 1]; i += 2\n"
                                            "        else: n = struct.unpack_from('<H', data, i + 1)[0]; i += 3\n"
                                            "    else:\n"
                                            "        t = tag & 7; n = {0xC0: 1, 0xD0: 2, 0xE0: 4}[tag & 0xF8]\n"
                                            "    values = struct.unpack_from('<' + fmt[t] * n, data, i)\n"
                                            "    i += size[t] * n\n"
                                            "    print(' '.join('%g' % v for v in values))\n";
    // The script opens its first argument, so {in} has to stand for a file with the emitted bytes.
    // It works out the layout from the tag alone: D3 & 7 = 3 picks the signed word and D3 & F8 =
    // D0 means two values. Array tags take their count from the C0 or C1 header instead. The '<'
    // in each format reads low byte first.
    const std::optional<Bytes> printed =
        run.Run(std::string(python) + " '" + run.Path("values.py") + "' {in}", pclxlreader::ToBytes(out));
    ASSERT_TRUE(printed.has_value());
    // %g prints up to six significant digits, which is why 4000000000 appears as 4e+09 and
    // -2000000000 as -2e+09. The fractions used are sums of powers of two, exact in real32, so
    // they print without rounding noise.
    EXPECT_EQ(std::string(printed->begin(), printed->end()),
              "200\n65000\n4e+09\n-30000\n-2e+09\n1.5\n-1 300\n0.5 1 -1 100\n1 65535\n0.25 -3.5\n-70000 70000\n");
}

}  // namespace pclxldata_test
