// What the cabinet unpacking lets through, and the compression of stored
// blocks: names that would leave the destination, files that are not
// cabinets, and blocks that are damaged or claim too much.
#include "toolbelt/cabinetfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tavik/testsupport.h"
#include "toolbelt/cabcompressedbuffer.h"

namespace cabinetfile_test {

TEST(CabinetFile, OnlyNamesThatStayInsideTheirFolderAreSafe)
{
    struct Case {
        const char* name;
        bool safe;
    };
    const Case cases[] = {
        {"ABCD\\DCPVersion.txt", true}, {"ABCD/models/model.xml", true}, {"file..name.txt", true},
        {"", false},                    {"\\ABCD\\x.txt", false},        {"/etc/passwd", false},
        {"C:\\x.txt", false},           {"..", false},                   {"ABCD\\..\\..\\x.txt", false},
        {"ABCD/./x.txt", false},        {"ABCD\\\\x.txt", false},        {"ABCD\\", false},
        {"ABCD\\x\ty.txt", false},      {"x.txt:stream", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CabinetFile::IsSafeEntryName(c.name), c.safe) << c.name;
    }
}

TEST(CabinetFile, AFileThatIsNoCabinetLeavesTheDestinationAlone)
{
    tavik::test::TemporaryFolder folder("tavik-cab");
    const std::string cabinet = folder.Path() + "/not.cab";
    std::ofstream(cabinet) << "MSCF but not really a cabinet";
    const std::string destination = folder.Path() + "/destination";
    std::filesystem::create_directory(destination);

    std::string reason;
    EXPECT_FALSE(CabinetFile::Unpack(cabinet, destination, reason));
    EXPECT_FALSE(reason.empty());
    EXPECT_FALSE(CabinetFile::Unpack(folder.Path() + "/missing.cab", destination, reason));
    EXPECT_TRUE(std::filesystem::is_empty(destination));
}

TEST(CabCompressedBuffer, BlocksReadBackAndDamagedOnesAreRefused)
{
    const std::string text(5000, 'x');
    const ByteBuffer original(text.data(), text.size());
    ByteBuffer compressed;
    ASSERT_TRUE(CabCompressedBuffer::CompressBuffer(original, compressed, -1));
    EXPECT_LT(compressed.GetSize(), original.GetSize());
    ByteBuffer back;
    ASSERT_TRUE(CabCompressedBuffer::UncompressBuffer(compressed, back));
    EXPECT_EQ(back, original);

    ASSERT_TRUE(CabCompressedBuffer::CompressBuffer(ByteBuffer(), compressed, 9));
    ASSERT_TRUE(CabCompressedBuffer::UncompressBuffer(compressed, back));
    EXPECT_EQ(back.GetSize(), 0u);

    ASSERT_TRUE(CabCompressedBuffer::CompressBuffer(original, compressed, -1));
    ByteBuffer truncated(compressed.GetData(), compressed.GetSize() - 3);
    ByteBuffer wrongSize = compressed;
    wrongSize[0] = static_cast<std::uint8_t>(wrongSize[0] + 1);
    ByteBuffer tooLarge = compressed;
    tooLarge[3] = 0x7F;  // claims far more than any stored block may hold
    for (const ByteBuffer* damaged : {&truncated, &wrongSize, &tooLarge}) {
        back = original;
        EXPECT_FALSE(CabCompressedBuffer::UncompressBuffer(*damaged, back));
        EXPECT_EQ(back.GetSize(), 0u);
    }
    EXPECT_FALSE(CabCompressedBuffer::UncompressBuffer(ByteBuffer("\x01", 1), back));
}

}  // namespace cabinetfile_test
