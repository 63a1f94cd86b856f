/*
 * Exercises the byte buffer in three roles: as a growable array with checked access, as the source
 * and target of hex text, and as an item in a stream of length-prefixed items. Stream items carry
 * no type, so a reader has to take them out in the order they were written and ask each one for
 * the right kind of value. One cursor, owned by the caller, runs through the stream and moves past
 * each item read. Several tests use a buffer as its own source, where growing or replacing the
 * storage must not lose the bytes still to be read.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "toolbelt/bytebuffer.h"
#include "toolbelt/exceptions.h"

namespace bytebuffer_test {

ByteBuffer Bytes(const std::vector<std::uint8_t>& bytes) { return ByteBuffer(bytes.data(), bytes.size()); }

TEST(ByteBuffer, HexBinaryRoundTrip)
{
    std::vector<std::uint8_t> everyByte;
    for (int b = 0; b < 256; ++b) {
        everyByte.push_back(static_cast<std::uint8_t>(b));
    }
    // No bytes at all, single values with a leading zero digit or the top bit set, and all 256
    // byte values.
    const ByteBuffer cases[] = {ByteBuffer(), Bytes({0x00}), Bytes({0xDE, 0xAD, 0x0B, 0xEF, 0x7F, 0x80}),
                                Bytes(everyByte)};
    for (const ByteBuffer& bytes : cases) {
        const CXString text = bytes.ConvertByteBufferToHexBinaryString();
        EXPECT_EQ(text.GetLength(), static_cast<int>(bytes.GetSize() * 2));
        // Starts with three bytes so that a conversion which appends, or leaves old bytes behind,
        // is noticed.
        ByteBuffer back(3);
        ASSERT_TRUE(ByteBuffer::ConvertHexBinaryStringToByteBuffer(text, back));
        EXPECT_EQ(back, bytes);
        CXString lower = text;
        ASSERT_TRUE(ByteBuffer::ConvertHexBinaryStringToByteBuffer(lower.MakeLower(), back));
        EXPECT_EQ(back, bytes);
    }
    EXPECT_EQ(Bytes({0xDE, 0xAD, 0x0B, 0xEF, 0x7F, 0x80}).ConvertByteBufferToHexBinaryString(),
              CXString("DEAD0BEF7F80"));
}

TEST(ByteBuffer, BadHexBinaryIsRejectedAndLeavesTheBuffer)
{
    // Odd lengths, letters beyond F, a prefix, blanks and a sign, some of which common number
    // parsers would accept. The last one is the UTF-8 form of two fullwidth digits.
    const char* const bad[] = {"A", "ABC", "0G", "G0", "0x12", "12 34", " 12", "-1", "\xEF\xBC\x91\xEF\xBC\x92"};
    const ByteBuffer before = Bytes({1, 2, 3});
    for (const char* text : bad) {
        ByteBuffer out = before;
        EXPECT_FALSE(ByteBuffer::ConvertHexBinaryStringToByteBuffer(text, out)) << text;
        EXPECT_EQ(out, before) << text;
    }
    // A character whose low byte is a hex digit must not pass for it.
    ByteBuffer out = before;
    // The low bytes of these two characters are 0x41 and 0x42, the letters A and B, so cutting
    // them to a byte would read them as AB.
    EXPECT_FALSE(ByteBuffer::ConvertHexBinaryStringToByteBuffer(std::u16string(u"\u0141\u0142"), out));
    EXPECT_EQ(out, before);
}

TEST(ByteBuffer, AppendIncludingFromItself)
{
    ByteBuffer b("abc", 3);
    b.Append(b);  // the source moves when the storage grows
    EXPECT_EQ(b, ByteBuffer("abcabc", 6));
    // The source points into the buffer's own storage: from "abcabc" two bytes at offset 1 are
    // "bc".
    b.Append(b.GetData() + 1, 2);
    EXPECT_EQ(b, ByteBuffer("abcabcbc", 8));
    // A null pointer is accepted with a size of 0, and refused below as soon as a size goes with
    // it.
    b.Append(nullptr, 0);
    b.Append(ByteBuffer());
    EXPECT_EQ(b.GetSize(), 8u);
    EXPECT_THROW(b.Append(nullptr, 1), ExceptionInvalidArgument);
    EXPECT_THROW(ByteBuffer(nullptr, 2), ExceptionInvalidArgument);
}

TEST(ByteBuffer, SizeIndexAndEquality)
{
    // A size alone gives that many zero bytes.
    ByteBuffer b(2);
    EXPECT_EQ(b, Bytes({0, 0}));
    b[1] = 0x42;
    b.SetSize(4);  // grows with zeros, keeps the bytes
    EXPECT_EQ(b, Bytes({0, 0x42, 0, 0}));
    b.SetSize(2);
    EXPECT_EQ(b, Bytes({0, 0x42}));
    EXPECT_NE(b, Bytes({0, 0x42, 0}));
    EXPECT_EQ(b.GetData()[1], 0x42);

    const ByteBuffer& constB = b;
    EXPECT_EQ(constB[1], 0x42);
    // Index 2 is the first one outside a buffer of two bytes. The const and the non-const operator
    // are separate overloads, so both are tried.
    EXPECT_THROW(b[2], ExceptionIndexOutOfBounds);
    EXPECT_THROW(constB[2], ExceptionIndexOutOfBounds);

    b.Clear();
    EXPECT_EQ(b.GetSize(), 0u);
    EXPECT_EQ(b, ByteBuffer());
    EXPECT_THROW(b[0], ExceptionIndexOutOfBounds);
}

TEST(ByteBufferItems, IntegersAndTextsReadBackFromAStreamInOrder)
{
    ByteBuffer stream;
    ByteBuffer::createFromIntValue(-1).persistToByteStream(stream);
    ByteBuffer(CXString(u"Raum 7 \u00e9")).persistToByteStream(stream);
    ByteBuffer().persistToByteStream(stream);
    ByteBuffer::createFromIntValue(0x12345678).persistToByteStream(stream);
    // A length, then the bytes, little-endian.
    EXPECT_EQ(stream.GetSize(), 4u + 4 + 4 + 16 + 4 + 0 + 4 + 4);
    EXPECT_EQ(stream[0], 4u);
    // The first byte after the first length, the low byte of -1.
    EXPECT_EQ(stream[4], 0xFFu);

    std::size_t cursor = 0;
    ByteBuffer item;
    item.initializeFromByteStream(stream, cursor);
    EXPECT_EQ(item.getAsIntValue(), -1);
    item.initializeFromByteStream(stream, cursor);
    EXPECT_EQ(item.getAsStringValue(), CXString(u"Raum 7 \u00e9"));
    item.initializeFromByteStream(stream, cursor);
    EXPECT_EQ(item.GetSize(), 0u);
    // An item without bytes reads as an empty text; as an integer it would have the wrong size.
    EXPECT_EQ(item.getAsStringValue(), CXString());
    item.initializeFromByteStream(stream, cursor);
    EXPECT_EQ(item.getAsIntValue(), 0x12345678);
    EXPECT_EQ(cursor, stream.GetSize());
    // The cursor stands at the very end, where not even a length is left to read.
    EXPECT_THROW(item.initializeFromByteStream(stream, cursor), ExceptionCorruptData);
}

TEST(ByteBufferItems, AnItemThatDoesNotFitIsRefusedAndChangesNothing)
{
    ByteBuffer stream;
    // Ten bytes: the length 6 in four bytes and three code units. Keeping 9 therefore cuts the
    // last unit in half.
    ByteBuffer(CXString("abc")).persistToByteStream(stream);
    const struct {
        const char* name;
        std::size_t keep;     // bytes of the stream kept
        std::size_t cursor;   // where reading starts
    } cases[] = {
        {"no length", 0, 0},         {"half a length", 2, 0},  {"length without bytes", 4, 0},
        {"bytes cut short", 9, 0},   {"cursor past the end", 10, 11},
    };
    for (const auto& c : cases) {
        ByteBuffer cut(stream.GetData(), c.keep);
        ByteBuffer item = Bytes({1, 2});
        // The last case starts at 11 in a stream of 10. Subtracting the cursor from the size
        // without a check would wrap to a huge number of bytes left.
        std::size_t cursor = c.cursor;
        EXPECT_THROW(item.initializeFromByteStream(cut, cursor), ExceptionCorruptData) << c.name;
        // After a refusal both the item and the cursor are as before, so a caller can go on with
        // its old state.
        EXPECT_EQ(item, Bytes({1, 2})) << c.name;
        EXPECT_EQ(cursor, c.cursor) << c.name;
    }
    // A length field claiming nearly 4 GiB.
    ByteBuffer huge = Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x00});
    std::size_t cursor = 0;
    ByteBuffer item;
    EXPECT_THROW(item.initializeFromByteStream(huge, cursor), ExceptionCorruptData);
}

TEST(ByteBufferItems, WrongSizesAreNotReadAsValues)
{
    // An integer is exactly four bytes, so both three and five are refused. A text needs whole
    // code units of two bytes, which one byte cannot give.
    EXPECT_THROW(Bytes({1, 2, 3}).getAsIntValue(), ExceptionCorruptData);
    EXPECT_THROW(Bytes({1, 2, 3, 4, 5}).getAsIntValue(), ExceptionCorruptData);
    EXPECT_THROW(Bytes({0x41}).getAsStringValue(), ExceptionCorruptData);
}

TEST(ByteBufferItems, AStreamMayBeReadIntoAndWrittenFromItself)
{
    ByteBuffer stream;
    ByteBuffer::createFromIntValue(9).persistToByteStream(stream);
    // The length written must be the 8 bytes the stream had before it began to grow. Then follow
    // those 8 bytes themselves.
    stream.persistToByteStream(stream);
    EXPECT_EQ(stream.GetSize(), 8u + 4 + 8);
    // Skips the first item of 4 + 4 bytes and reads the second, whose content is the original
    // stream. The target is the buffer being read, so its bytes must be taken out before they are
    // replaced.
    std::size_t cursor = 8;
    stream.initializeFromByteStream(stream, cursor);
    EXPECT_EQ(stream.GetSize(), 8u);
    cursor = 0;
    // The stream is now the single item it was at first, and reading that one leaves the bare
    // integer.
    stream.initializeFromByteStream(stream, cursor);
    EXPECT_EQ(stream.getAsIntValue(), 9);
}

TEST(ByteBuffer, AsciiAppendTurnsEveryOtherCharacterIntoAQuestionMark)
{
    // The count of question marks follows characters and not code units: a surrogate pair gives
    // one, and so does a surrogate standing alone.
    const struct {
        std::u16string text;
        std::string bytes;
    } rows[] = {
        {u"Quarterly 3", "Quarterly 3"},
        {u"M\u00fcller", "M?ller"},
        {u"\u65e5\u672c", "??"},
        {u"a\U0001F600b", "a?b"},          // one character, two code units
        {std::u16string(u"x\xD800y"), "x?y"},  // a lone surrogate
        {u"tab\there", "tab\there"},       // control characters are ASCII
        {u"", ""},
    };
    for (const auto& row : rows) {
        // One byte stands in the buffer beforehand, so the check also shows that the text is added
        // behind it.
        ByteBuffer buffer(std::string_view("<").data(), 1);
        buffer.appendAscii(CXString(row.text));
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer.GetData()), buffer.GetSize()), "<" + row.bytes)
            << row.bytes;
    }
}

TEST(ByteBuffer, TheLibraryNamesAppendAndSetBytes)
{
    const std::uint8_t bytes[] = {1, 2, 3};
    ByteBuffer buffer;
    buffer.appendLpbyte(bytes, 2);
    buffer.append(ByteBuffer(bytes + 2, 1));
    EXPECT_EQ(buffer, ByteBuffer(bytes, 3));
    // The source is the buffer itself, one byte in. Bytes 2 and 3 have to reach the front intact
    // although the buffer shrinks from three bytes to two.
    buffer.setWithLpbyte(buffer.getLpbyte() + 1, 2);
    EXPECT_EQ(buffer, ByteBuffer(bytes + 1, 2));
    // Null with a size of 0 empties the buffer.
    buffer.setWithLpbyte(nullptr, 0);
    EXPECT_EQ(buffer.GetSize(), 0u);
}

}  // namespace bytebuffer_test
