/*
 * Checks Base64 text in both directions, with Python's encoder as an independent witness, and the
 * decoding of UTF-8 into wide units. Encode and Decode wrap the library's pattern of asking for a
 * length, allocating that much and then calling with the capacity in a variable that comes back as
 * the length written. The tests go through these two helpers except where a buffer is made too
 * small on purpose. The comparison with Python needs a python3 that can be run.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tavik/outsidetool.h"
#include "toolbelt/base64.h"
#include "toolbelt/utf8decode.h"

namespace base64_test {

using namespace TavikUtilities;

// Passes the capacity in length and gets the written count back in it. The required length must be
// exact for the same flags, not just large enough, which the second check enforces.
std::u16string Encode(const std::string& bytes, std::uint32_t flags)
{
    const int size = static_cast<int>(bytes.size());
    std::u16string text(static_cast<std::size_t>(Base64EncodeGetRequiredLength(size, flags)), u'\0');
    int length = static_cast<int>(text.size());
    EXPECT_TRUE(Base64Encode(reinterpret_cast<const std::uint8_t*>(bytes.data()), size, text.data(), &length, flags));
    EXPECT_EQ(static_cast<std::size_t>(length), text.size()) << "the required length is the written length";
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// Sizes the buffer by the required length and then keeps as many bytes as were reported written.
// The bytes are handed out on failure too, so callers should look at the result first.
bool Decode(const std::u16string& text, std::string& bytes)
{
    const int size = static_cast<int>(text.size());
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(Base64DecodeGetRequiredLength(size)));
    int length = static_cast<int>(buffer.size());
    const bool ok = Base64Decode(text.data(), size, buffer.data(), &length);
    bytes.assign(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(length));
    return ok;
}

// Narrows each code unit to a char, which loses nothing for ASCII such as Base64 text.
std::string Ascii(const std::u16string& text)
{
    return std::string(text.begin(), text.end());
}

// The same count and seed give the same bytes on each run, so an expected length or a failure can
// be reproduced.
std::string RandomBytes(std::size_t count, unsigned seed)
{
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& c : bytes) {
        c = static_cast<char>(random());
    }
    return bytes;
}

TEST(Base64, OneLineTextIsPythonsEncodingAndDecodesBack)
{
    // python3 writes the encodings of the same inputs, one a line.
    std::vector<std::string> inputs = {
        "", "a", "ab", "abc", "abcd", RandomBytes(1, 1), RandomBytes(57, 2), RandomBytes(220, 3)};
    // Each input is preceded by its size and a colon, since random bytes may contain line ends or
    // colons themselves. The inputs "", "a" and "ab" become "0:1:a2:ab", and the script splits at
    // the first colon and then takes that many bytes.
    std::string joined;
    for (const std::string& input : inputs) {
        joined += std::to_string(input.size()) + ":" + input;
    }
    const std::string expected = tavik::test::Python3Output(
        "import sys, base64\n"
        "data = open(sys.argv[1], 'rb').read()\n"
        "while data:\n"
        "    size, _, data = data.partition(b':')\n"
        "    size = int(size)\n"
        "    print(base64.b64encode(data[:size]).decode())\n"
        "    data = data[size:]\n",
        joined);
    std::string mine;
    for (const std::string& input : inputs) {
        // Python's b64encode puts no line breaks into its result, so the comparison needs the flag
        // that leaves them out.
        const std::u16string text = Encode(input, kBase64FlagNoCrLf);
        EXPECT_EQ(text.find(u'\r'), std::u16string::npos);
        mine += Ascii(text) + "\n";
        std::string back;
        EXPECT_TRUE(Decode(text, back));
        EXPECT_EQ(back, input);
    }
    // The empty input prints an empty line too.
    EXPECT_EQ(mine, expected.empty() ? std::string("missing") : expected);
}

TEST(Base64, LinesOf76AreBrokenWithCrLfUnlessAskedNot)
{
    // 200 bytes are 66 groups of three and a rest of two, so 67 groups of four characters.
    const std::string bytes = RandomBytes(200, 4);  // 268 characters
    const std::u16string broken = Encode(bytes, kBase64FlagNone);
    const std::u16string line = Encode(bytes, kBase64FlagNoCrLf);
    EXPECT_EQ(line.size(), 268u);
    // 268 characters fill three lines of 76 and leave 40, so there are three breaks of two
    // characters.
    EXPECT_EQ(broken.size(), 268u + 3 * 2);
    EXPECT_EQ(broken.substr(76, 2), u"\r\n");
    std::u16string rejoined = broken;
    std::erase(rejoined, u'\r');
    std::erase(rejoined, u'\n');
    EXPECT_EQ(rejoined, line);
    // 57 bytes give 76 characters. A break stands between lines and not after the last one.
    EXPECT_EQ(Encode(std::string(57, 'x'), kBase64FlagNone).size(), 76u) << "one full line ends without a break";
    std::string back;
    EXPECT_TRUE(Decode(broken, back));
    EXPECT_EQ(back, bytes);
    // Two bytes would normally end in one padding sign, "YWI=".
    EXPECT_EQ(Ascii(Encode("ab", kBase64FlagNoPad | kBase64FlagNoCrLf)), "YWI");
}

TEST(Base64, FaultyTextAndSmallBuffersAreRefused)
{
    // White space is skipped and missing padding is allowed, but text after the padding is not. A
    // single character left over, as in "YWJjZ", carries six bits and cannot make a byte. The
    // bytes column is compared just for rows that are ok.
    const struct {
        const char16_t* text;
        bool ok;
        const char* bytes;
    } cases[] = {
        {u"YWJj", true, "abc"},  {u"YWI=", true, "ab"},    {u"YWI", true, "ab"}, {u"YQ==", true, "a"},
        {u"Y Q=\n=", true, "a"}, {u"YQ==YQ==", false, ""}, {u"Y", false, ""},    {u"YW*j", false, ""},
        {u"=YWJ", false, ""},    {u"YWJjZ", false, "abc"},
    };
    for (const auto& c : cases) {
        std::string bytes;
        EXPECT_EQ(Decode(c.text, bytes), c.ok) << Ascii(c.text);
        if (c.ok) {
            EXPECT_EQ(bytes, c.bytes) << Ascii(c.text);
        }
    }
    // "YWJj" stands for three bytes, one more than fits.
    std::uint8_t small[2];
    int length = 2;
    EXPECT_FALSE(Base64Decode(u"YWJj", 4, small, &length));
    // "abc" needs four characters, one more than fits, and the reported length must then be 0.
    char16_t tiny[3];
    length = 3;
    EXPECT_FALSE(Base64Encode(reinterpret_cast<const std::uint8_t*>("abc"), 3, tiny, &length, kBase64FlagNoCrLf));
    EXPECT_EQ(length, 0);
}

TEST(Utf8Decode, GivesTheTextAsWideUnitsWithoutTheByteOrderMark)
{
    // The byte order mark, then two characters outside ASCII in two and three bytes. Each of them
    // must become one wide unit, and the mark must be gone.
    const std::string utf8 = "\xEF\xBB\xBF<a>\xC3\xA9\xE2\x82\xAC</a>";
    const ByteBuffer wide = UTF8_Decode(ByteBuffer(utf8.data(), utf8.size()));
    EXPECT_EQ(wide.getAsStringValue().Str(), std::u16string(u"<a>\u00E9\u20AC</a>"));
    EXPECT_EQ(UTF8_Decode(ByteBuffer()).GetSize(), 0u);
    // The byte FF occurs nowhere in valid UTF-8. It is replaced by U+FFFD and does not make the
    // decoding fail.
    const std::string broken = "a\xFF";
    EXPECT_EQ(UTF8_Decode(ByteBuffer(broken.data(), 2)).getAsStringValue().Str(), std::u16string(u"a\uFFFD"));
}

}  // namespace base64_test
