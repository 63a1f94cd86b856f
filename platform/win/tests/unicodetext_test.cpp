/*
 * Checks conversion between UTF-16 and UTF-8 in both directions. A table fixes the exact bytes for
 * the edges of each encoded length and for broken surrogates, a round trip covers samples from the
 * whole code point range, and the last test moves encoded and broken bytes through different
 * offsets in ASCII text.
 */
#include <gtest/gtest.h>

#include <string>

#include "win/unicodetext.h"

namespace unicodetext_test {

TEST(UnicodeText, EachKindOfCodeUnitBecomesItsUtf8Bytes)
{
    struct Case {
        const char* name;
        std::u16string in;
        std::string out;
    };
    // An unpaired surrogate becomes U+FFFD, the bytes EF BF BD. In D83D D83D DE00 only the first
    // unit is replaced, as the second pairs with the low one. The NUL case passes a length because
    // a plain literal would end at the NUL, and split literals keep a hex escape from swallowing
    // the next letter.
    const Case cases[] = {
        {"empty", u"", ""},
        {"ASCII", u"psk:PageMediaSize", "psk:PageMediaSize"},
        {"NUL kept", std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
        {"two bytes, both ends", u"\u0080\u07FF", "\xC2\x80\xDF\xBF"},
        {"three bytes, both ends", u"\u0800\uFFFF", "\xE0\xA0\x80\xEF\xBF\xBF"},
        {"a pair", u"x\U0001F600y", "x\xF0\x9F\x98\x80y"},
        {"the last pair", u"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
        {"a high surrogate at the end", u"a\xD83D", "a\xEF\xBF\xBD"},
        {"a high surrogate before text", u"\xD83D" u"a", "\xEF\xBF\xBD" "a"},
        {"a low surrogate alone", u"\xDE00z", "\xEF\xBF\xBD" "z"},
        {"two high surrogates, then a low", u"\xD83D\xD83D\xDE00", "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
        {"mixed", u"A\u00E9\u20AC\U0001D11E", "A\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf16ToUtf8(c.in), c.out) << c.name;
    }
}

TEST(UnicodeText, ValidTextGoesThereAndBackUnchanged)
{
    std::u16string text;
    for (char32_t cp = 0; cp <= 0x10FFFF; cp += 0x7F) {
        // Surrogates are no characters and would come back as U+FFFD.
        if (cp >= 0xD800 && cp <= 0xDFFF) {
            continue;
        }
        if (cp >= 0x10000) {
            // Example: 0x1007B less 0x10000 is 0x7B, which gives the pair D800 DC7B.
            text.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
            text.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        } else {
            text.push_back(static_cast<char16_t>(cp));
        }
    }
    const std::string utf8 = Utf16ToUtf8(text);
    EXPECT_EQ(Utf8ToUtf16(utf8), text);
}

// ASCII runs of every length about the eight-byte steps, before, between
// and after encoded and broken sequences, decode as the bytes say.
TEST(UnicodeText, AsciiRunsOfAnyLengthDecodeAroundOtherBytes)
{
    // Up to 17 covers none, one and two full steps, with a byte to either side.
    for (std::size_t run = 0; run <= 17; ++run) {
        const std::string ascii(run, 'a');
        const std::u16string wide(run, u'a');
        const struct {
            std::string in;
            std::u16string out;
        } cases[] = {
            {ascii, wide},
            {ascii + "\xC3\xA9" + ascii, wide + u"\u00E9" + wide},
            {ascii + "\xFF" + ascii + "z", wide + u"\uFFFD" + wide + u"z"},
            {ascii + "\xF0\x9F\x98\x80", wide + u"\U0001F600"},
            {ascii + "\xE2\x82", wide + u"\uFFFD\uFFFD"},
            {std::string("\x7F") + ascii + "\x80", u"\x7F" + wide + u"\uFFFD"},
        };
        for (const auto& c : cases) {
            EXPECT_EQ(Utf8ToUtf16(c.in), c.out) << "run " << run << ": " << c.in;
        }
    }
}

}  // namespace unicodetext_test
