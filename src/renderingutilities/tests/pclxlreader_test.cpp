// The tests' PCL XL reader, proved on what Ghostscript's PCL XL devices
// write before it judges the emitter's output.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <set>
#include <string>

#include "outsidetools.h"
#include "pclxlreader.h"

namespace pclxlreader_test {

using pclxlreader::Bytes;

// A page with text, a filled path of lines and a curve, and an 8 x 8 image.
const char* const kPage =
    "%!PS\n"
    "/Helvetica findfont 24 scalefont setfont\n"
    "72 700 moveto (Hello PCL XL) show\n"
    "newpath 100 100 moveto 300 400 lineto 250 380 lineto\n"
    "200 500 300 600 400 300 curveto closepath 0.2 0.5 0.8 setrgbcolor fill\n"
    "gsave 72 72 translate 100 100 scale\n"
    "8 8 8 [8 0 0 8 0 0] {<00ff00ff00ff00ff11223344556677880102030405060708a0b0c0d0e0f0a1b1c1d1e1f1a2b2c2d2e2f2"
    "00ff00ff00ff00ff11223344556677880102030405060708a0b0c0d0e0f0a1b1c1d1e1f1a2b2c2d2e2f2>} image\n"
    "grestore showpage\n";

// Prints kPage with the named device and gives back the bytes Ghostscript writes. An empty result
// stands for a tool that RequireTool does not grant or a run that yields nothing, and the caller
// asserts on it before it dereferences.
std::optional<Bytes> GhostscriptPclXl(const char* device)
{
    if (!outsidetools::RequireTool("gs", "ghostscript")) {
        return std::nullopt;
    }
    outsidetools::ToolRun run;
    // The output goes to standard output, so -q is needed to keep Ghostscript's own messages out
    // of the stream. The length leaves out the literal's closing zero byte.
    return run.Run(std::string("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=") + device + " -sOutputFile=- {in}",
                   Bytes(kPage, kPage + std::char_traits<char>::length(kPage)));
}

// Gives the first operator in stream order with this tag, or null when there is none. The pointer
// leads into stream.operators, so it holds just as long as the stream lives unchanged.
const pclxlreader::Operator* FirstOf(const pclxlreader::Stream& stream, std::uint8_t tag)
{
    for (const auto& op : stream.operators) {
        if (op.tag == tag) {
            return &op;
        }
    }
    return nullptr;
}

TEST(PclXlReader, ReadsWhatGhostscriptWritesIntoWholeOperators)
{
    for (const char* device : {"pxlcolor", "pxlmono"}) {
        // Adds the device name to the failures of this round, as the checks are the same for both
        // devices.
        SCOPED_TRACE(device);
        const std::optional<Bytes> bytes = GhostscriptPclXl(device);
        ASSERT_TRUE(bytes.has_value()) << "gs failed for " << device;
        const pclxlreader::Stream stream = pclxlreader::Read(*bytes);
        ASSERT_TRUE(stream.ok) << stream.error;
        // The binding starts after the PJL prelude and the ")" line and runs
        // to the closing UEL.
        EXPECT_GT(stream.bodyStart, 0u);
        // Must hold before the next check, which builds an iterator from bodyEnd. The rfind with
        // position 0 asks whether the rest starts with the UEL, without searching further on.
        ASSERT_LT(stream.bodyEnd, bytes->size());
        EXPECT_EQ(std::string(bytes->begin() + static_cast<std::ptrdiff_t>(stream.bodyEnd), bytes->end()).rfind(
                      "\x1b%-12345X", 0),
                  0u);
        // Stops the test on a nearly empty stream, because front and back below need at least one
        // operator.
        ASSERT_GE(stream.operators.size(), 10u);
        EXPECT_EQ(stream.operators.front().tag, 0x41);  // BeginSession
        EXPECT_EQ(stream.operators.back().tag, 0x42);   // EndSession

        const auto* session = FirstOf(stream, 0x41);
        // Find gives null for an attribute that is not there, so this has to be asserted before
        // the value's shape is read.
        ASSERT_NE(session->Find(0x89), nullptr);  // UnitsPerMeasure
        EXPECT_EQ(session->Find(0x89)->value.shape, pclxlreader::Shape::kPair);
        EXPECT_GT(session->Number(0x89), 0);

        // A set, since it matters here that an operator occurs, not how often or in what order.
        std::set<std::uint8_t> tags;
        for (const auto& op : stream.operators) {
            tags.insert(op.tag);
        }
        for (const std::uint8_t expected : {0x43, 0x44, 0x48, 0x49, 0x6B, 0x85, 0xA8, 0xB0, 0xB1, 0xB2}) {
            EXPECT_TRUE(tags.count(expected)) << "no operator " << int(expected);
        }
        // The outline's points travel as embedded data behind the path
        // operators, in as many bytes as their count and type take.
        bool pathWithData = false;
        for (const auto& op : stream.operators) {
            if ((op.tag == 0x9B || op.tag == 0x93) && op.data) {
                pathWithData = true;
                const double points = op.Number(0x4D);
                const double type = op.Number(0x50);
                ASSERT_GE(points, 1) << "path without NumberOfPoints";
                // A point is an x and a y, two bytes in all for types 0 and 1 and four for the
                // others: 3 points take 6 or 12 bytes.
                EXPECT_EQ(op.data->size(), static_cast<std::size_t>(points) * (type < 2 ? 2 : 4));
            }
        }
        // Without this flag the loop would also pass on a stream in which no path operator carries
        // data, having checked nothing.
        EXPECT_TRUE(pathWithData);
        // The text's glyphs are downloaded as characters with their data,
        // and the image's rows follow ReadImage.
        const auto* readChar = FirstOf(stream, 0x53);
        ASSERT_NE(readChar, nullptr);
        ASSERT_TRUE(readChar->data.has_value());
        // The size announced in the attribute list must agree with the embedded data that follows
        // the operator.
        EXPECT_EQ(readChar->data->size(), static_cast<std::size_t>(readChar->Number(0xA3)));  // CharDataSize
        const auto* readImage = FirstOf(stream, 0xB1);
        ASSERT_NE(readImage, nullptr);
        EXPECT_TRUE(readImage->data.has_value());
        const auto* text = FirstOf(stream, 0xA8);
        ASSERT_NE(text, nullptr);
        ASSERT_NE(text->Find(0xAB), nullptr);  // TextData
        EXPECT_EQ(text->Find(0xAB)->value.shape, pclxlreader::Shape::kArray);
    }
}

TEST(PclXlReader, ReadsEachSyntaxElementAndRefusesBrokenStreams)
{
    struct Case {
        const char* name;
        Bytes bytes;
        bool ok;
    };
    // An operator, the tag 0xFA and a four-byte length, low byte first: 00 01 00 00 is 256, and as
    // many filler bytes follow.
    Bytes longData = {0x86, 0xFA, 0x00, 0x01, 0x00, 0x00};
    longData.resize(longData.size() + 256, 0x55);
    // Values come first, then 0xF8 or 0xF9 with the attribute id, then the operator that takes
    // them. In the first case 0xC8 opens an array, 0xC0 0x02 counts two elements, 'a' 'b' are the
    // elements, 0xF8 0xAB names the attribute and 0xA8 is the operator. The refused streams each
    // break one such rule of order, type or length.
    const Case cases[] = {
        {"ubyte-counted array", {0xC8, 0xC0, 0x02, 'a', 'b', 0xF8, 0xAB, 0xA8}, true},
        {"uint16-counted array", {0xC9, 0xC1, 0x01, 0x00, 0x34, 0x12, 0xF8, 0xAB, 0xA8}, true},
        {"two-byte attribute id", {0xC0, 0x01, 0xF9, 0x00, 0x01, 0x41}, true},
        {"box and pair", {0xE3, 1, 0, 2, 0, 3, 0, 4, 0, 0xF8, 0x42, 0xD5, 0, 0, 0x80, 0x3F, 0, 0, 0, 0x40, 0xF8, 0x2B, 0xA0},
         true},
        {"short embedded data", {0x9B, 0xFB, 0x02, 0x01, 0x02}, true},
        {"long embedded data", longData, true},
        {"binding header line", {')', ' ', 'H', 'P', '\n', 0x41}, true},
        {"white space between tokens", {0xC0, 0x01, ' ', 0xF8, 0x46, '\n', 0x6E}, true},
        {"high-byte-first header", {'(', ' ', 'H', 'P', '\n', 0x41}, false},
        {"value without attribute", {0xC0, 0x01, 0x6E}, false},
        {"attribute without value", {0xF8, 0x46, 0x6E}, false},
        {"two values for one attribute", {0xC0, 0x01, 0xC0, 0x02, 0xF8, 0x46, 0x6E}, false},
        {"array count of another type", {0xC8, 0xC2, 0x01, 0, 0, 0, 'a', 0xF8, 0xAB, 0xA8}, false},
        {"array cut short", {0xC8, 0xC0, 0x05, 'a', 'b'}, false},
        {"embedded data cut short", {0x9B, 0xFB, 0x05, 0x01}, false},
        {"embedded data before any operator", {0xFB, 0x01, 0x00}, false},
        {"embedded data twice", {0x9B, 0xFB, 0x01, 0x00, 0xFB, 0x01, 0x00}, false},
        {"attributes left at the end", {0xC0, 0x01, 0xF8, 0x46}, false},
        {"unknown tag", {0xC6, 0x00}, false},
    };
    for (const Case& c : cases) {
        const pclxlreader::Stream stream = pclxlreader::Read(c.bytes);
        EXPECT_EQ(stream.ok, c.ok) << c.name << ": " << stream.error;
    }
    // The table checks just acceptance, so two of its streams are read again for what the reader
    // made of them.
    const pclxlreader::Stream stream = pclxlreader::Read(longData);
    ASSERT_TRUE(stream.ok);
    ASSERT_TRUE(stream.operators[0].data.has_value());
    EXPECT_EQ(stream.operators[0].data->size(), 256u);
    EXPECT_EQ(stream.operators[0].dataTag, 0xFA);
    const pclxlreader::Stream typed = pclxlreader::Read(Bytes{0xC9, 0xC1, 0x01, 0x00, 0x34, 0x12, 0xF8, 0xAB, 0xA8});
    ASSERT_TRUE(typed.ok);
    // The tag of the count is kept apart from the element type, so a test can tell a uint16 count
    // from a ubyte one.
    EXPECT_EQ(typed.operators[0].attributes[0].value.countTag, 0xC1);
    // The array has one element, 34 12 with the low byte first, and Number gives it as 0x1234.
    EXPECT_EQ(typed.operators[0].Number(0xAB), 0x1234);
}

}  // namespace pclxlreader_test
