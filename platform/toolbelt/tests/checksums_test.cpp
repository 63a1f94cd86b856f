#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "tavik/outsidetool.h"
#include "toolbelt/crc32.h"
#include "toolbelt/hash32.h"

namespace checksums_test {

std::vector<std::string> Inputs()
{
    std::mt19937 random(62);
    std::string noise(5896, '\0');
    for (char& c : noise) {
        c = static_cast<char>(random());
    }
    return {"", "a", "TVN1", std::string(5896, '\0'), noise};
}

// Runs the python3 program once over all inputs (each framed by its 32-bit
// length); it prints one number a line.
std::string PythonOverInputs(const std::string& perInput, const std::vector<std::string>& inputs)
{
    std::string framed;
    for (const std::string& input : inputs) {
        const auto size = static_cast<std::uint32_t>(input.size());
        framed.append(reinterpret_cast<const char*>(&size), 4);
        framed += input;
    }
    return tavik::test::Python3Output("import struct, sys, zlib\n"
                                      "data, at = open(sys.argv[1], 'rb').read(), 0\n"
                                      "while at < len(data):\n"
                                      "    (size,) = struct.unpack_from('<I', data, at)\n"
                                      "    piece, at = data[at + 4:at + 4 + size], at + 4 + size\n" +
                                          perInput,
                                      framed);
}

TEST(Crc32, TheSeedIsZlibsInitialValue)
{
    const std::vector<std::string> inputs = Inputs();
    std::string mine;
    for (const std::string& bytes : inputs) {
        mine += std::to_string(Crc32::GetCrc(bytes.data(), bytes.size(), 0x12345678u)) + "\n";
    }
    EXPECT_EQ(mine, PythonOverInputs("    print(zlib.crc32(piece, 0x12345678))\n", inputs));
}

TEST(Hash32, IsFnv1aAsAnIndependentImplementationComputesIt)
{
    const std::vector<std::string> inputs = Inputs();
    std::string mine;
    for (const std::string& bytes : inputs) {
        mine += std::to_string(Hash32::GetHash32(bytes.data(), bytes.size())) + "\n";
    }
    EXPECT_EQ(mine, PythonOverInputs("    h = 2166136261\n"
                                     "    for b in piece:\n"
                                     "        h = ((h ^ b) * 16777619) & 0xFFFFFFFF\n"
                                     "    print(h)\n",
                                     inputs));
    // The published check value of FNV-1a 32 for "a".
    EXPECT_EQ(Hash32::GetHash32("a", 1), 0xE40C292Cu);
    EXPECT_EQ(Hash32::GetHash32(nullptr, 3), 2166136261u);
    EXPECT_EQ(Hash32::GetHash32(ByteBuffer(CXString("a"))), Hash32::GetHash32("a\0", 2));
}

}  // namespace checksums_test
