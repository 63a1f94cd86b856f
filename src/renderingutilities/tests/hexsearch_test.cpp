/*
 * Runs CWmUtil's hex reader, its single-digit converter and its byte searches over tables of small
 * inputs and compares results and output buffers with literal values. A fresh CWmUtil serves each
 * table row, so no case depends on the one before. The failure values differ: the hex reader
 * answers 0, the searches answer -1, as 0 is a valid match position there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "renderingutilities/cwmutil.h"

namespace hexsearch_test {

using Bytes = std::vector<BYTE>;

Bytes AsBytes(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

TEST(ReadHexString, ReadsTheBytesAskedForAndSaysWhereItStopped)
{
    // result counts the characters consumed up to and including the last digit used, separators
    // included. In "<4\r\na>" the digit 'a' is the fifth character, so one byte gives 5, and the
    // closing '>' is not counted.
    struct Case {
        const char* name;
        std::string text;
        UINT byteCount;
        UINT result;
        Bytes output;
    };
    const Case cases[] = {
        {"two bytes", "4a 4B", 2, 5, {0x4A, 0x4B}},
        {"more than there is", "4a 4B", 3, 0, {}},
        {"stops behind the last digit used", "4a4b4c>", 2, 4, {0x4A, 0x4B}},
        {"digits split by other characters", "<4\r\na>", 1, 5, {0x4A}},
        {"half a byte at the end", "4a4", 2, 0, {}},
        {"no digits", "xyz", 1, 0, {}},
        {"nothing asked for", "4a", 0, 0, {}},
        {"empty", "", 1, 0, {}},
    };
    for (const Case& c : cases) {
        CWmUtil util;
        // The buffer comes in with content, so rows that expect no output also prove that old
        // bytes do not survive a failed read.
        ByteBuffer output(ByteBuffer(std::size_t{2}));  // emptied first
        const Bytes text = AsBytes(c.text);
        EXPECT_EQ(util.ReadHexString(text.data(), static_cast<UINT>(text.size()), c.byteCount, output), c.result)
            << c.name;
        EXPECT_EQ(Bytes(output.GetData(), output.GetData() + output.GetSize()), c.output) << c.name;
    }
}

TEST(ConvertSingleHexCharToValue, KnowsBothLetterCases)
{
    CWmUtil util;
    const std::pair<char, int> digits[] = {{'0', 0}, {'9', 9}, {'a', 10}, {'f', 15}, {'A', 10}, {'F', 15}};
    for (const auto& [character, value] : digits) {
        // 0xEE is no digit's value, so the later checks show that the call wrote its result, even
        // the 0 that goes with a refusal.
        BYTE got = 0xEE;
        EXPECT_TRUE(util.ConvertSingleHexCharToValue(character, got)) << character;
        EXPECT_EQ(got, value) << character;
    }
    // These are the direct neighbours of the digit ranges, where an off-by-one comparison would
    // show: '/' and ':' enclose 0 to 9, '@' and 'G' enclose A to F, '`' and 'g' enclose a to f.
    for (char character : {'g', 'G', ' ', '/', ':', '@', '`'}) {
        BYTE got = 0xEE;
        EXPECT_FALSE(util.ConvertSingleHexCharToValue(character, got)) << character;
        EXPECT_EQ(got, 0) << character;
    }
}

TEST(FindSubBuffer, FindsForwardsAndBackwards)
{
    // Forwards, start is the lowest position a match may begin at. Backwards, it is the highest
    // position the match's last byte may have: in "~>x~>" the second marker ends at 4, so start 3
    // finds the one at 0 and start 4 the one at 3.
    struct Case {
        const char* name;
        std::string data;
        std::string pattern;
        int start;
        bool backwards;
        int result;
    };
    const Case cases[] = {
        {"forwards", "aab", "ab", 0, false, 1},
        {"forwards from the start given", "abab", "ab", 1, false, 2},
        {"forwards, nothing after the start", "abab", "ab", 3, false, -1},
        {"forwards, pattern at the very end", "xxab", "ab", 0, false, 2},
        {"backwards for the end marker", "ab~~>", "~>", 4, true, 3},
        {"backwards, last byte at the start", "~>x~>", "~>", 3, true, 0},
        {"backwards, last byte just inside", "~>x~>", "~>", 4, true, 3},
        {"backwards for a colon", "key:value:x", ":", 8, true, 3},
        {"backwards from the length", "ab", "b", 2, true, 1},
        {"no match", "abc", "d", 0, false, -1},
        {"start beyond the length", "abc", "a", 4, false, -1},
        {"negative start", "abc", "a", -1, false, -1},
        {"empty pattern", "abc", "", 0, false, -1},
        {"pattern longer than the data", "ab", "abc", 0, false, -1},
    };
    for (const Case& c : cases) {
        CWmUtil util;
        const Bytes data = AsBytes(c.data);
        const Bytes pattern = AsBytes(c.pattern);
        EXPECT_EQ(util.FindSubBuffer(data.data(), static_cast<int>(data.size()), pattern.data(),
                                     static_cast<int>(pattern.size()), c.start, c.backwards),
                  c.result)
            << c.name;
        // The ByteBuffer overload must agree with the pointer overload on every row, the empty
        // pattern included.
        EXPECT_EQ(util.FindSubBuffer(ByteBuffer(data.data(), data.size()), ByteBuffer(pattern.data(), pattern.size()),
                                     c.start, c.backwards),
                  c.result)
            << c.name;
    }
}

TEST(FindSubBufferWithWildCard, LetsZeroMatchAnyByte)
{
    CWmUtil util;
    const Bytes data = AsBytes("xa1ba2b");
    const Bytes pattern{'a', 0, 'b'};
    EXPECT_EQ(util.FindSubBufferWithWildCard(data.data(), 7, pattern.data(), 3, 0, false), 1);
    EXPECT_EQ(util.FindSubBufferWithWildCard(data.data(), 7, pattern.data(), 3, 6, true), 4);
    // The plain search takes the 0 literally, and the data holds no zero byte, so the same pattern
    // finds nothing.
    EXPECT_EQ(util.FindSubBuffer(data.data(), 7, pattern.data(), 3, 0, false), -1);
    EXPECT_EQ(util.FindSubBufferWithWildCard(ByteBuffer(data.data(), 7), ByteBuffer(pattern.data(), 3), 2, false), 4);
}

}  // namespace hexsearch_test
