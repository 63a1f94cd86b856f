/*
 * Checks the settings of CWmUtil and the life of the temporary file that its tempFile member and
 * CJPEG records manage. The settings test covers defaults, clamping and the reset by init. The
 * file tests follow a record from opening through writing, rewinding and reading to its deletion,
 * and then force failures by swapping the handle or opening up the folder's permissions. The last
 * test shows that copying a CWmUtil takes over its settings but not its file.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "renderingutilities/cwmutil.h"
#include "toolbelt/operatingsystem.h"
#include "win/unicodetext.h"

namespace cwmutil_test {

using Bytes = std::vector<BYTE>;

std::string PathOf(const _T_TEMPFILE& record)
{
    return Utf16ToUtf8(record.fileName);
}

bool Exists(const std::string& path)
{
    // lstat does not follow links, so a symbolic link left at the path would count as existing
    // even if its target were gone.
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0;
}

TEST(CWmUtil, ConstructorsAndSettersKeepTheirRanges)
{
    const CWmUtil plain;
    EXPECT_EQ(plain.palette, nullptr);
    EXPECT_EQ(plain.colorFlag, 0);
    EXPECT_EQ(plain.trueGray, 0);
    EXPECT_EQ(plain.jpegQuality, 95);
    EXPECT_EQ(plain.jpegSmoothing, 0);
    EXPECT_EQ(plain.jpegOptimization, 0u);
    EXPECT_EQ(plain.jpegDctMethod, 2);
    EXPECT_EQ(plain.tempFile.handle, INVALID_HANDLE_VALUE);
    EXPECT_EQ(plain.xlSeedRow.GetSize(), 0u);

    // A single argument sets trueGray; with two, the first is colorFlag and the second trueGray.
    EXPECT_EQ(CWmUtil(1).trueGray, 1);
    const CWmUtil two(1, 0);
    EXPECT_EQ(two.colorFlag, 1);
    EXPECT_EQ(two.trueGray, 0);
    struct Case {
        int quality;
        int smoothing;
        int storedQuality;
        int storedSmoothing;
    };
    // Quality is held to 0..100 but smoothing to 1..100. A smoothing of 0 is therefore stored as 1
    // when it is passed in, while the default constructor leaves it at 0.
    for (const Case& c : {Case{50, 10, 50, 10}, Case{-5, 0, 0, 1}, Case{101, 101, 100, 100}}) {
        const CWmUtil four(0, 1, c.quality, c.smoothing);
        EXPECT_EQ(four.jpegQuality, c.storedQuality) << c.quality;
        EXPECT_EQ(four.jpegSmoothing, c.storedSmoothing) << c.smoothing;
        EXPECT_EQ(four.trueGray, 1);
    }

    CWmUtil util;
    const std::pair<int, int> quality[] = {{-1, 0}, {0, 0}, {77, 77}, {100, 100}, {250, 100}};
    for (const auto& [given, stored] : quality) {
        util.SetJpegQuality(given);
        EXPECT_EQ(util.jpegQuality, stored) << given;
    }
    const std::pair<int, int> smoothing[] = {{-3, 1}, {0, 1}, {1, 1}, {100, 100}, {101, 100}};
    for (const auto& [given, stored] : smoothing) {
        util.SetJpegSmoothing(given);
        EXPECT_EQ(util.jpegSmoothing, stored) << given;
    }
    const std::pair<int, int> dct[] = {{-1, 0}, {1, 1}, {2, 2}, {3, 2}};
    for (const auto& [given, stored] : dct) {
        util.SetJpegDCTMethod(given);
        EXPECT_EQ(util.jpegDctMethod, stored) << given;
    }
    // The value comes back whole, neither clamped nor reduced to 0 or 1 like a flag.
    util.SetJpegOptimization(0x101);
    EXPECT_EQ(util.jpegOptimization, 0x101u);
    util.SetColorFlag(5);
    util.SetTrueGray(7);
    // The flags were set to 5 and 7 just before, so the zeros below can come from init alone.
    util.init();
    EXPECT_EQ(util.colorFlag, 0);
    EXPECT_EQ(util.trueGray, 0);
    EXPECT_EQ(util.jpegQuality, 95);
    EXPECT_EQ(util.jpegDctMethod, 2);
}

TEST(CJPEG, TheTempFileIsOwnerOnlyInTheTemporaryFolderAndGoesWithItsOwner)
{
    std::string path;
    {
        // The record lives in this inner block so that its destructor has run by the time the path
        // is looked up again.
        CJPEG record;
        EXPECT_EQ(record.TempFileStatus(), -1);
        ASSERT_TRUE(record.TempFileOpen());
        EXPECT_EQ(record.TempFileStatus(), 1);
        path = PathOf(record);
        const std::string folder = OperatingSystem::GetTempPathW().ToUtf8();
        // rfind with a start position of 0 matches at the beginning or not at all, which makes
        // this a test for the prefix.
        EXPECT_EQ(path.rfind(folder + "/JPG", 0), 0u) << path;
        struct stat status {};
        ASSERT_EQ(::lstat(path.c_str(), &status), 0);
        EXPECT_TRUE(S_ISREG(status.st_mode));
        // Masking with 0777 leaves the permission bits: read and write for the owner, nothing for
        // group and others.
        EXPECT_EQ(status.st_mode & 0777, 0600u);

        // Opening again truncates the same file.
        const BYTE bytes[3] = {1, 2, 3};
        // fileSize is 3 right after the write and 0 after the second TempFileOpen, which keeps the
        // path but empties the file.
        EXPECT_EQ(record.TempFileWrite(bytes, 3), 3);
        EXPECT_EQ(record.fileSize, 3u);
        ASSERT_TRUE(record.TempFileOpen());
        EXPECT_EQ(PathOf(record), path);
        EXPECT_EQ(record.fileSize, 0u);
        ASSERT_EQ(::lstat(path.c_str(), &status), 0);
        EXPECT_EQ(status.st_size, 0);

        // Written bytes read back from the start.
        EXPECT_EQ(record.TempFileWrite(bytes, 3), 3);
        // Reading continues from the current position, so the record has to go back to the start
        // after writing. A request for 8 bytes then returns the 3 that exist, and filePos moves on
        // by 3.
        EXPECT_TRUE(record.StartOfFile());
        BYTE read[8] = {};
        EXPECT_EQ(record.ReadFile(read, 0), 0u);
        EXPECT_EQ(record.ReadFile(read, 8), 3u);
        EXPECT_EQ(Bytes(read, read + 3), (Bytes{1, 2, 3}));
        EXPECT_EQ(record.filePos, 3u);
    }
    EXPECT_FALSE(Exists(path)) << "the destructor deletes the file";

    // On a record that was never opened, closing does nothing, while reading, writing, flushing
    // and rewinding report failure. ReadFile returns a DWORD, so its -1 has to be compared as an
    // unsigned value.
    CJPEG never;
    never.TempFileCloseAndDelete();
    EXPECT_EQ(never.handle, INVALID_HANDLE_VALUE);
    EXPECT_EQ(never.fileName[0], 0);
    EXPECT_EQ(never.ReadFile(nullptr, 1), static_cast<DWORD>(-1));
    EXPECT_EQ(never.TempFileWrite(nullptr, 0), -1);
    EXPECT_EQ(never.TempFileFlush(), -1);
    EXPECT_FALSE(never.StartOfFile());
}

TEST(CJPEG, APendingWriteThatFailsThreeTimesIsReported)
{
    CJPEG record;
    ASSERT_TRUE(record.TempFileOpen());
    // A handle that takes no writes in place of the file's.
    const HANDLE own = record.handle;
    const int readOnly = ::open(PathOf(record).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(readOnly, 0);
    // The HANDLE carries the descriptor number itself, which lets the test put in a descriptor
    // that can be read but not written.
    record.handle = reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(readOnly));
    record.pendingBytes[0] = 0x42;
    record.pendingCount = 1;
    EXPECT_EQ(record.TempFileFlush(), -1);
    EXPECT_EQ(record.pendingCount, 1) << "the bytes stay pending";
    BYTE byte = 0;
    // The descriptor does allow reading, so these two calls fail because of the byte still waiting
    // to be written.
    EXPECT_EQ(record.ReadFile(&byte, 1), static_cast<DWORD>(-1));
    EXPECT_FALSE(record.StartOfFile());
    // The record's own handle goes back before the other descriptor is closed; otherwise the
    // record would be left holding a closed one. The pending byte is then written and fileSize
    // becomes 1.
    record.handle = own;
    ::close(readOnly);
    EXPECT_EQ(record.TempFileFlush(), 0);
    EXPECT_EQ(record.fileSize, 1u);
}

TEST(CJPEG, NoFileIsLeftWhenTheTemporaryFolderIsRefused)
{
    // A temporary folder that others may write to is not used.
    const std::string folder = OperatingSystem::GetTempPathW().ToUtf8();
    // This changes the folder that the whole process uses. The mode must go back to 0700
    // afterwards, or later tests in the same run could not open their temporary files.
    ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
    CJPEG record;
    EXPECT_FALSE(record.TempFileOpen());
    EXPECT_EQ(record.fileName[0], 0);
    EXPECT_EQ(record.TempFileStatus(), -1);
    ::chmod(folder.c_str(), 0700);
    CWmUtil util;
    ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
    BYTE* output = nullptr;
    ULONG length = 0;
    const BYTE row[16] = {};
    // The encoder reports the refused temporary file as -1 to its caller.
    EXPECT_EQ(util.JPEGEncoder(output, row, &length, 16, 1, 1), -1);
    ::chmod(folder.c_str(), 0700);
}

TEST(CWmUtil, ACopyHasATempFileOfItsOwn)
{
    CWmUtil original(1, 1, 80, 5);
    ASSERT_TRUE(original.tempFile.TempFileOpen());
    const std::string path = PathOf(original.tempFile);
    // Values other than the defaults are set so that a member missed by the copy would show up.
    original.xlSeedRow.SetSize(3);
    original.decodeValue = 0x01020304;
    {
        CWmUtil copy(original);
        // If the copy shared the handle and name, its destructor would close and delete the file
        // that the original still uses.
        EXPECT_EQ(copy.tempFile.handle, INVALID_HANDLE_VALUE);
        EXPECT_EQ(copy.tempFile.fileName[0], 0);
        EXPECT_EQ(copy.jpegQuality, 80);
        EXPECT_EQ(copy.jpegSmoothing, 5);
        EXPECT_EQ(copy.colorFlag, 1);
        EXPECT_EQ(copy.xlSeedRow.GetSize(), 3u);
        EXPECT_EQ(copy.decodeValue, 0x01020304u);

        CWmUtil assigned;
        ASSERT_TRUE(assigned.tempFile.TempFileOpen());
        const std::string assignedPath = PathOf(assigned.tempFile);
        // The target already has a file open here. Taking over the source's handle would lose
        // track of that file, so assignment changes the settings and leaves tempFile alone.
        assigned = original;
        EXPECT_EQ(PathOf(assigned.tempFile), assignedPath) << "assignment keeps the target's own file";
        EXPECT_EQ(assigned.jpegQuality, 80);
    }
    // The copies are gone; the original's file is still there and usable.
    EXPECT_TRUE(Exists(path));
    EXPECT_EQ(original.tempFile.TempFileStatus(), 1);
    const BYTE bytes[2] = {9, 8};
    EXPECT_EQ(original.tempFile.TempFileWrite(bytes, 2), 2);
}

}  // namespace cwmutil_test
