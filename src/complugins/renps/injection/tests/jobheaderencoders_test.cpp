// The job-header value encoders: the short Base64 form at its limits, and
// both scramblers undone as a device undoes them, by a python3 reader that
// knows only the patterns and the layout.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "complugins/renps/injection/jobheaderencoders.h"
#include "tavik/outsidetool.h"

namespace jobheaderencoders_test {

using JobHeaderEncoders::kPatternA;
using JobHeaderEncoders::kPatternB;

std::string PatternAsPythonList(const char16_t* pattern)
{
    std::string list = "[";
    for (const char16_t* p = pattern; *p != 0; ++p) {
        list += std::to_string(static_cast<unsigned>(*p)) + ",";
    }
    return list + "]";
}

struct ShortCase {
    std::size_t length;
    bool encoded;
    const char* text;  // expected; null: compare with python's base64
};

TEST(EncodeBase64ShortTest, WritesAtMost31CharactersAndATerminator)
{
    const ShortCase cases[] = {
        {0, true, ""},
        {1, true, "AA=="},
        {2, true, "ACU="},
        {3, true, "ACVK"},
        {20, true, nullptr},
        {21, true, nullptr},
        {22, false, nullptr},
        {40, false, nullptr},
    };
    for (const ShortCase& c : cases) {
        std::vector<std::uint8_t> bytes(c.length);
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            bytes[i] = static_cast<std::uint8_t>(i * 37);
        }
        char out[JobHeaderEncoders::kShortOutputSize];
        std::memset(out, '#', sizeof out);
        const bool encoded = EncodeBase64Short(bytes.data(), bytes.size(), out);
        ASSERT_EQ(encoded, c.encoded) << c.length;
        if (!encoded) {
            // Nothing written.
            for (const char ch : out) {
                EXPECT_EQ(ch, '#') << c.length;
            }
            continue;
        }
        const std::string text(out);
        EXPECT_EQ(text.size(), (c.length + 2) / 3 * 4) << c.length;
        EXPECT_LE(text.size(), 31u);
        if (c.text != nullptr) {
            EXPECT_EQ(text, c.text) << c.length;
        } else {
            const std::string python = tavik::test::Python3Output(
                "import base64,sys\nsys.stdout.write(base64.b64encode(open(sys.argv[1],'rb').read()).decode())\n",
                std::string(bytes.begin(), bytes.end()));
            EXPECT_EQ(text, python) << c.length;
        }
    }
    char out[JobHeaderEncoders::kShortOutputSize] = {};
    EXPECT_FALSE(EncodeBase64Short(nullptr, 3, out));
    const std::uint8_t one = 0xFF;
    EXPECT_FALSE(EncodeBase64Short(&one, 1, nullptr));
    ASSERT_TRUE(EncodeBase64Short(&one, 1, out));
    EXPECT_STREQ(out, "/w==");
}

// The device's reading of a HOLDENCRYPTKEY-style value: Base64, then the low
// bytes XOR pattern A (its terminating zero for the 21st byte).
std::string DeviceUnscrambleA(const std::string& encoded)
{
    return tavik::test::Python3Output(
        "import base64,sys\n"
        "pattern=" + PatternAsPythonList(kPatternA) + "+[0]\n"
        "data=base64.b64decode(open(sys.argv[1],'rb').read(),validate=True)\n"
        "sys.stdout.write(bytes(b ^ (pattern[i] & 0xFF) for i,b in enumerate(data)).decode('latin-1'))\n",
        encoded);
}

TEST(ScrambleAndEncodeTest, TheDeviceGetsTheLowBytesBack)
{
    struct Case {
        std::u16string value;
        std::string device;  // what the device reads back; empty: no result
    };
    const Case cases[] = {
        {u"", ""},
        {u"1", "1"},
        {u"4711", "4711"},
        {u"qmzv", std::string("qmzv")},  // letters equal to the pattern's give zero bytes, kept
        {u"abcdefghijklmnopqrst", "abcdefghijklmnopqrst"},
        {u"abcdefghijklmnopqrstu", "abcdefghijklmnopqrstu"},  // 21: the last byte unmixed
        {u"abcdefghijklmnopqrstuv", ""},                     // 22: no result
        {std::u16string(u"12\u01333"), "12\x33" "3"},         // only the low byte takes part
    };
    for (const Case& c : cases) {
        const std::string encoded = ScrambleAndEncodeJobHeaderValue(CXString(c.value));
        if (c.device.empty()) {
            EXPECT_TRUE(encoded.empty()) << CXString(c.value).ToUtf8();
            continue;
        }
        ASSERT_FALSE(encoded.empty()) << CXString(c.value).ToUtf8();
        EXPECT_LE(encoded.size(), 31u);
        EXPECT_EQ(DeviceUnscrambleA(encoded), c.device) << CXString(c.value).ToUtf8();
    }
}

TEST(ScrambleAndEncodeTest, The21stCharacterIsLeftAsItIsAndHighBytesDoNotCount)
{
    const std::u16string value = u"abcdefghijklmnopqrstZ";
    const std::string encoded = ScrambleAndEncodeJobHeaderValue(CXString(value));
    const std::string raw = tavik::test::Python3Output(
        "import base64,sys\nsys.stdout.write(base64.b64decode(open(sys.argv[1],'rb').read()).hex())\n", encoded);
    ASSERT_EQ(raw.size(), 42u);
    EXPECT_EQ(raw.substr(40), "5a");  // 'Z' unmixed
    EXPECT_NE(raw.substr(0, 2), "61");
    std::u16string high = value;
    for (char16_t& unit : high) {
        unit = static_cast<char16_t>(unit | 0x4100);
    }
    EXPECT_EQ(ScrambleAndEncodeJobHeaderValue(CXString(high)), encoded);
    // A value that ends at its zero character counts only up to it.
    std::u16string cut = u"4711";
    cut.push_back(u'\0');
    cut += u"9999999999999999999999";
    EXPECT_EQ(ScrambleAndEncodeJobHeaderValue(CXString(cut)), ScrambleAndEncodeJobHeaderValue(CXString(u"4711")));
}

// The device's reading of a HOLDKEY-style value: each 16-bit character XOR
// pattern B, cycled; the characters come as UTF-16LE.
std::u16string DeviceUnscrambleB(const CXString& scrambled)
{
    std::string bytes;
    for (const char16_t unit : scrambled.Str()) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    const std::string hex = tavik::test::Python3Output(
        "import struct,sys\n"
        "pattern=" + PatternAsPythonList(kPatternB) + "\n"
        "data=open(sys.argv[1],'rb').read()\n"
        "units=struct.unpack('<%dH' % (len(data)//2), data)\n"
        "sys.stdout.write(''.join('%04x' % (u ^ pattern[i % len(pattern)]) for i,u in enumerate(units)))\n",
        bytes);
    std::u16string units;
    for (std::size_t i = 0; i + 4 <= hex.size(); i += 4) {
        units.push_back(static_cast<char16_t>(std::stoul(hex.substr(i, 4), nullptr, 16)));
    }
    return units;
}

TEST(ScrambleJobHeaderValueTest, CyclesItsPatternAndKeepsTheLength)
{
    const std::u16string cases[] = {
        u"1",
        u"1234",
        u"secret",
        std::u16string(kPatternB, 4),  // every letter equal to its pattern letter: four zeros, length kept
        std::u16string{u'a', u'1', kPatternB[2], u'k', u'b'},  // a zero in the middle no longer ends the value
        u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ",
        u"0123456789",               // exactly the pattern's length
        u"01234567890123456789xyz",  // beyond it: the pattern comes round again
        u"\u00e9t\u00e9\u4e2d",
        std::u16string(259, u'7'),
        std::u16string(300, u'x'),
    };
    for (const std::u16string& value : cases) {
        const CXString scrambled = ScrambleJobHeaderValue(CXString(value));
        EXPECT_EQ(scrambled.Str().size(), value.size()) << CXString(value).ToUtf8();
        EXPECT_EQ(DeviceUnscrambleB(scrambled), value) << CXString(value).ToUtf8();
    }
    EXPECT_TRUE(ScrambleJobHeaderValue(CXString()).IsEmpty());
    // Equal letters give zero characters where they stand.
    const CXString zeros = ScrambleJobHeaderValue(CXString(std::u16string{u'a', u'1', kPatternB[2], u'k', u'b'}));
    EXPECT_EQ(zeros.Str()[2], u'\0');
    EXPECT_NE(zeros.Str()[4], u'\0');
    // Every printable ASCII character, at every place of the pattern, mixes
    // into a letter a quoted header value carries: no zero, no control
    // character, no quote.
    for (std::size_t place = 0; place < JobHeaderEncoders::kPatternBLength; ++place) {
        for (char16_t c = 0x20; c < 0x7F; ++c) {
            std::u16string value(place, u'0');
            value.push_back(c);
            const char16_t mixed = ScrambleJobHeaderValue(CXString(value)).Str()[place];
            EXPECT_TRUE(mixed >= 0x0400 && mixed <= 0x047F) << "place " << place << " character " << int(c);
        }
    }
    // The 11th character is mixed with the first letter again.
    const CXString eleven = ScrambleJobHeaderValue(CXString(u"AAAAAAAAAAA"));
    EXPECT_EQ(eleven.Str()[10], eleven.Str()[0]);
}

}  // namespace jobheaderencoders_test
