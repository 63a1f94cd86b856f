/*
 * Checks the ASCII85 encoders and the decoder of CWmUtil against fixed texts, against each other
 * and against Ghostscript and Python. Small helpers turn buffers, strings and byte vectors into
 * one another, so that the tables can hold readable literals. The encoder has a block form with
 * line breaks, a plain form into a buffer and a form that writes to a file handle, and they differ
 * in where line breaks and the end marker go. The last test sends shared inputs through the block
 * encoder and back through three decoders.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "outsidetools.h"
#include "renderingutilities/cwmutil.h"
#include "tavik/testsupport.h"
#include "win/fileapi.h"
#include "win/filehandleio.h"
#include "win/unicodetext.h"

namespace ascii85_test {

using outsidetools::Bytes;

std::string Text(const ByteBuffer& buffer)
{
    // The size is passed along because the buffer has no terminator to rely on and may hold zero
    // bytes.
    return std::string(reinterpret_cast<const char*>(buffer.GetData()), buffer.GetSize());
}

Bytes AsBytes(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

std::string EncodeBlock(const Bytes& data)
{
    CWmUtil util;
    ByteBuffer output;
    util.ASCII85EncodeBlock(output, data.data(), static_cast<int>(data.size()));
    return Text(output);
}

// A run of ASCII85 groups with line breaks where the block encoder puts them.
std::string Lines(std::initializer_list<std::pair<int, const char*>> lines)
{
    // Each pair is one output line: {1, "z"}, {20, "z"} gives one z and a line break, then twenty
    // z and a line break.
    std::string text;
    for (const auto& [groups, group] : lines) {
        for (int i = 0; i < groups; ++i) {
            text += group;
        }
        text += "\r\n";
    }
    return text;
}

TEST(ASCII85Encode, WritesGroupsZerosAndEndMarkers)
{
    // The two forms place the line break differently. The block form ends a line of full groups
    // before the marker and writes nothing after it; the plain form keeps everything on one line
    // and puts the break behind the marker.
    struct Case {
        const char* name;
        Bytes data;
        std::string block;   // ASCII85EncodeBlock
        std::string plain;   // ASCII85Encode into a ByteBuffer with the end marker
    };
    // A partial group of n bytes becomes n + 1 characters. The byte 0xFF is filled up to
    // 0xFF000000; its first two base-85 digits are both 81, and 81 + 33 is the code of 'r', hence
    // "rr". Three zero bytes give four '!' for the same reason.
    const Case cases[] = {
        {"empty", {}, "", ""},
        {"four zero bytes", {0, 0, 0, 0}, "z\r\n~>", "z~>\r\n"},
        // A partial group never uses z.
        {"three zero bytes", {0, 0, 0}, "!!!!~>", "!!!!~>\r\n"},
        {"one byte", {0xFF}, "rr~>", "rr~>\r\n"},
        {"all ones", {0xFF, 0xFF, 0xFF, 0xFF}, "s8W-!\r\n~>", "s8W-!~>\r\n"},
        {"text", AsBytes("Man "), "9jqo^\r\n~>", "9jqo^~>\r\n"},
        {"text and a partial group", AsBytes("Man sure"), "9jqo^F*2M7\r\n~>", "9jqo^F*2M7~>\r\n"},
        {"a partial group after a full one", AsBytes("Man s"), "9jqo^\r\nEr~>", "9jqo^Er~>\r\n"},
    };
    for (const Case& c : cases) {
        CWmUtil util;
        EXPECT_EQ(EncodeBlock(c.data), c.block) << c.name;
        ByteBuffer plain;
        util.ASCII85Encode(plain, c.data.data(), static_cast<int>(c.data.size()), true);
        EXPECT_EQ(Text(plain), c.plain) << c.name;
    }
    CWmUtil util;
    ByteBuffer plain;
    const Bytes man = AsBytes("Man ");
    // Without the end marker the closing line break is still written.
    util.ASCII85Encode(plain, man.data(), 4, false);
    EXPECT_EQ(Text(plain), "9jqo^\r\n");
}

TEST(ASCII85EncodeBlock, BreaksLinesAfterEveryTwentyGroupsCountedFromTheEnd)
{
    struct Case {
        const char* name;
        std::size_t length;
        std::string text;
    };
    // The short line comes first, not last: 84 bytes are 21 groups, so one group stands alone and
    // twenty follow. With 86 bytes the two left over become "!!!" after the last line break.
    const Case cases[] = {
        {"3 bytes", 3, "!!!!~>"},
        {"20 groups", 80, Lines({{20, "z"}}) + "~>"},
        {"21 groups", 84, Lines({{1, "z"}, {20, "z"}}) + "~>"},
        {"21 groups and 2 bytes", 86, Lines({{1, "z"}, {20, "z"}}) + "!!!~>"},
        {"41 groups", 164, Lines({{1, "z"}, {20, "z"}, {20, "z"}}) + "~>"},
        {"40 groups", 160, Lines({{20, "z"}, {20, "z"}}) + "~>"},
    };
    for (const Case& c : cases) {
        // With zero bytes a full group is a single z, so the length of a line is its number of
        // groups.
        EXPECT_EQ(EncodeBlock(Bytes(c.length, 0)), c.text) << c.name;
    }
    // Lines of full groups are 100 characters at most.
    const std::string text = EncodeBlock(Bytes(4 * 45, 0x77));
    // These 45 groups are not zero and take five characters each, so the lines hold 5, 20 and 20
    // groups, or 25, 100 and 100 characters.
    std::size_t start = 0;
    for (std::size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", start)) {
        EXPECT_LE(end - start, 100u);
        start = end + 2;
    }
    EXPECT_EQ(text.substr(start), "~>");
}

TEST(ASCII85Encode, WritesTheTaggedTextToAFile)
{
    tavik::test::TemporaryFolder folder("tavik-ascii85");
    const std::u16string path = Utf8ToUtf16(folder.Path() + "/rows.ps");
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CWmUtil util;
    const Bytes data = AsBytes("Man sure");
    // The last argument is a tag character written in front of the text. The file form ends with
    // the marker and no line break, so the next write follows directly. DoHex85 then adds a z for
    // four zero bytes and "rr" for the single byte 0xFF, and the empty string adds nothing.
    util.ASCII85Encode(file, data.data(), static_cast<int>(data.size()), 'n');
    util.DoHex85(file, 0, 4);
    util.DoHex85(file, 0xFF000000u, 1);
    util.WriteToTempFile(file, CXString());
    util.WriteToTempFile(file, "|end");
    CloseHandle(file);
    EXPECT_EQ(outsidetools::ReadBytes(folder.Path() + "/rows.ps"), AsBytes("n9jqo^F*2M7~>zrr|end"));

    // A long row goes out in several writes and reads as the buffer form.
    Bytes row(2001);
    // The 2001 bytes are 500 full groups and one byte, so the end of the row also goes through the
    // partial group.
    for (std::size_t i = 0; i < row.size(); ++i) {
        row[i] = static_cast<std::uint8_t>(i * 37 + i / 7);
    }
    const std::u16string longPath = Utf8ToUtf16(folder.Path() + "/long.ps");
    file = CreateFileW(longPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    util.ASCII85Encode(file, row.data(), static_cast<int>(row.size()), 'r');
    CloseHandle(file);
    ByteBuffer buffer;
    util.ASCII85Encode(buffer, row.data(), static_cast<int>(row.size()), true);
    // The buffer form has no tag and ends in a line break, so the tag is put in front and the last
    // two characters are cut off before comparing.
    EXPECT_EQ(outsidetools::ReadBytes(folder.Path() + "/long.ps"),
              AsBytes("r" + Text(buffer).substr(0, buffer.GetSize() - 2)));
}

struct Decoded {
    bool result;
    Bytes output;
};

// The bytes in before are in the output buffer when decoding starts, which shows whether the
// decoder appends to them or clears them.
Decoded Decode(const std::string& text, const Bytes& before = {})
{
    CWmUtil util;
    ByteBuffer output(before.data(), before.size());
    const bool result = util.ASCII85Decode(reinterpret_cast<const BYTE*>(text.data()), static_cast<int>(text.size()), output);
    return {result, Bytes(output.GetData(), output.GetData() + output.GetSize())};
}

TEST(ASCII85Decode, DecodesGroupsAndRefusesMalformedText)
{
    struct Case {
        const char* name;
        std::string text;
        Decoded expected;
    };
    // The explicit length of 15 covers the literal, and a zero byte is added behind it, since the
    // decoder skips that as white space too. A z is valid between groups but not inside one. A
    // single final character cannot stand for a byte and is refused. "s8W-!" is 2^32 - 1, so the
    // next value up no longer fits in four bytes.
    const Case cases[] = {
        {"full group", "9jqo^", {true, AsBytes("Man ")}},
        {"partial group", "9jqo^F*2M7", {true, AsBytes("Man sure")}},
        {"white space inside and between groups", std::string("9j\r\nqo^ F*\t2M\f7", 15) + std::string(1, '\0'),
         {true, AsBytes("Man sure")}},
        {"z", "zz", {true, Bytes(8, 0)}},
        {"z inside a group", "9jz", {false, {}}},
        {"end marker left in", "9jqo^~>", {false, {}}},
        {"a character outside the alphabet", "9jqo{", {false, {}}},
        {"a single final character", "9jqo^F", {false, {}}},
        {"a group above 2^32 - 1", "s8W-\"", {false, {}}},
        {"the largest group", "s8W-!", {true, {0xFF, 0xFF, 0xFF, 0xFF}}},
        {"empty", "", {false, {}}},
    };
    for (const Case& c : cases) {
        const Decoded decoded = Decode(c.text);
        EXPECT_EQ(decoded.result, c.expected.result) << c.name;
        EXPECT_EQ(decoded.output, c.expected.output) << c.name;
    }
    // The output is appended to, and emptied on an error.
    EXPECT_EQ(Decode("9jqo^", {1, 2}).output, (Bytes{1, 2, 'M', 'a', 'n', ' '}));
    // Empty text succeeds here because the output already holds a byte; in the table the same text
    // starts from an empty output and fails.
    EXPECT_TRUE(Decode("", {1}).result);
    EXPECT_EQ(Decode("~", {1, 2}).output, Bytes{});
    // The wide-text form reads the ANSI bytes of the text.
    CWmUtil util;
    ByteBuffer output;
    EXPECT_TRUE(util.ASCII85Decode(CXString("9jqo^F*2M7"), output));
    EXPECT_EQ(Text(output), "Man sure");
}

TEST(ASCII85, OutsideDecodersGiveEveryInputBack)
{
    for (const auto& input : outsidetools::RoundTripInputs()) {
        const std::string text = EncodeBlock(input.bytes);
        // Ghostscript reads the text with its end marker; python3 without it.
        const std::optional<Bytes> ghostscript =
            outsidetools::GhostscriptDecode("ASCII85Decode", input.bytes.empty() ? AsBytes("~>") : AsBytes(text));
        ASSERT_TRUE(ghostscript.has_value()) << input.name;
        EXPECT_EQ(*ghostscript, input.bytes) << input.name;
        // Removing two characters takes off the "~>" and leaves the line breaks, which the
        // decoders must skip. Empty input encodes to empty text, which has no marker to remove.
        const std::string bare = text.size() >= 2 ? text.substr(0, text.size() - 2) : text;
        const std::optional<Bytes> python = outsidetools::PythonA85Decode(AsBytes(bare));
        ASSERT_TRUE(python.has_value()) << input.name;
        EXPECT_EQ(*python, input.bytes) << input.name;
        // And our own decoder.
        EXPECT_EQ(Decode(bare).output, input.bytes) << input.name;
    }
}

}  // namespace ascii85_test
