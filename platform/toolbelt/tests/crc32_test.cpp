/*
 * Checks Crc32::GetCrc against zlib, the known check value and its own seeded continuation. The
 * inputs are packed into one length-prefixed byte string, so a single python3 run answers for them
 * all, and both sides are compared as decimal text, one number a line.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "tavik/outsidetool.h"
#include "toolbelt/crc32.h"

namespace crc32_test {

// python3's zlib.crc32 of each input, in decimal, one a line (one run of
// python3 for all).
std::string PythonCrcs(const std::vector<std::string>& inputs)
{
    std::string joined;
    for (const std::string& input : inputs) {
        // The length before the colon lets an input hold any byte, colons and zeros included: "a"
        // travels as 1:a, and the empty string as 0:, which still prints its line.
        joined += std::to_string(input.size()) + ":" + input;
    }
    return tavik::test::Python3Output("import sys, zlib\n"
                                      "data = open(sys.argv[1], 'rb').read()\n"
                                      "while data:\n"
                                      "    size, _, data = data.partition(b':')\n"
                                      "    print(zlib.crc32(data[:int(size)]))\n"
                                      "    data = data[int(size):]\n",
                                      joined);
}

TEST(Crc32, AgreesWithZlibAsPythonComputesIt)
{
    // A fixed seed keeps the noise the same on every run, so a mismatch can be repeated.
    std::mt19937 random(59);
    std::string noise(1000, '\0');
    for (char& c : noise) {
        c = static_cast<char>(random());
    }
    const std::vector<std::string> cases = {"", "a", "123456789", std::string(3, '\0'), noise};
    std::string mine;
    for (const std::string& bytes : cases) {
        mine += std::to_string(Crc32::GetCrc(bytes.data(), bytes.size())) + "\n";
    }
    EXPECT_EQ(mine, PythonCrcs(cases));
    EXPECT_EQ(Crc32::GetCrc("123456789", 9), 0xCBF43926u);  // the standard check value
}

TEST(Crc32, TheSeedContinuesACrcOverTheNextPiece)
{
    const std::string text = "CustomColor_";
    const std::uint32_t whole = Crc32::GetCrc(text.data(), text.size());
    const std::uint32_t first = Crc32::GetCrc(text.data(), 6);
    EXPECT_EQ(Crc32::GetCrc(text.data() + 6, text.size() - 6, first), whole);
    // A null pointer hands the seed back unchanged, even with a length of 5.
    EXPECT_EQ(Crc32::GetCrc(nullptr, 5, 77), 77u);
}

}  // namespace crc32_test
