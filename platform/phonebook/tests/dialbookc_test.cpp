// dialbookC, the phone-book editor's least form, run as the shell runs it:
// what it lists of a sound phone book, and that a file which is none gives
// one line and status 1 and stays as it was.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "phonebook/phonebookfile.h"
#include "tavik/outsidetool.h"
#include "tavik/temporaryfolder.h"

namespace dialbookc_test {

namespace fs = std::filesystem;
using namespace PhonebookResult;

// /proc/self/exe links to the running test binary, so the tool is looked for in the test's own
// directory, whatever the working directory is.
std::string Editor()
{
    return (fs::read_symlink("/proc/self/exe").parent_path() / "dialbookC").string();
}

// Single quotes keep the shell from reading anything in the path, even the line break one test
// puts in a file name. A quote inside closes the quoting, adds an escaped quote and opens it
// again: it's becomes 'it'\''s'.
std::string Quoted(const std::string& path)
{
    std::string quoted = "'";
    for (const char c : path) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// Status and output (both streams) of "dialbookC -f FILE".
tavik::test::ToolResult List(const std::string& path)
{
    return tavik::test::RunTool(Quoted(Editor()) + " -f " + Quoted(path));
}

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    // The stream is a temporary, closed at the end of this statement, so the bytes are written out
    // before the tool runs.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Makes the checksum match again after a change to the bytes, so that a refusal must have another
// cause. It covers what follows the 32-byte header and is stored at 16 to 19, low byte first:
// 0x11223344 becomes 44 33 22 11. At least 32 bytes are needed, or the unsigned size would wrap.
void FixCrc(std::vector<std::uint8_t>& bytes)
{
    const uLong crc = ::crc32(::crc32(0L, Z_NULL, 0), bytes.data() + 32, static_cast<uInt>(bytes.size() - 32));
    for (int i = 0; i < 4; ++i) {
        bytes[16 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
    }
}

std::vector<std::uint8_t> SampleBytes(PhonebookFile::Format format)
{
    PhonebookFile file(format);
    PhonebookRecord ann;
    ann.name = u"Ann Lee";
    ann.faxNumber = u"+44 20 1234";
    WORD annId = 0;
    EXPECT_EQ(file.Add(ann, annId), kSuccess);
    PhonebookRecord odd;
    // Text from outside that would end the line or steer a terminal.
    odd.name = u"Bob\n\x1b[2J\u00e9";
    odd.faxNumber = u"555\t1";
    WORD oddId = 0;
    EXPECT_EQ(file.Add(odd, oddId), kSuccess);
    PhonebookRecord group;
    group.kind = kPhonebookGroupEntry;
    group.name = u"Sales";
    group.memberIds = {annId, oddId};
    WORD groupId = 0;
    EXPECT_EQ(file.Add(group, groupId), kSuccess);
    return file.Serialize();
}

TEST(DialbookC, ListsEveryEntryInOrderWithOutsideTextEscaped)
{
    tavik::test::TemporaryFolder folder("tavik-dialbook");
    for (const auto format : {PhonebookFile::Format::kLatest, PhonebookFile::Format::kPrevious}) {
        const std::string path = folder.Path() + "/book.tkb2";
        WriteBytes(path, SampleBytes(format));
        const std::string before = FileBytes(path);
        const tavik::test::ToolResult result = List(path);
        EXPECT_EQ(result.exitCode, 0) << result.output;
        // The line break, escape and tab come out as visible text, while the accented letter is
        // printed as it is. The group has no fax number, so its line ends with a space; its
        // members are not listed.
        EXPECT_EQ(result.output, "entry 1 individual Ann Lee +44 20 1234\n"
                                 "entry 2 individual Bob\\n\\x1b[2J\u00e9 555\\t1\n"
                                 "entry 3 group Sales \n");
        EXPECT_EQ(FileBytes(path), before);
    }
}

TEST(DialbookC, AFileThatIsNoSoundPhoneBookGivesOneLineAndStatusOne)
{
    tavik::test::TemporaryFolder folder("tavik-dialbook");
    const std::vector<std::uint8_t> sound = SampleBytes(PhonebookFile::Format::kLatest);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        // Zero keeps the file at the length of bytes; another value is the length it is stretched
        // to.
        std::uintmax_t sparseSize;
    };
    std::vector<std::uint8_t> badChecksum = sound;
    // One bit of the stored checksum changes and the records stay sound, so only the comparison
    // can refuse this file.
    badChecksum[16] ^= 0x01;
    std::vector<std::uint8_t> countPastEnd = sound;
    countPastEnd[12] = 4;  // four records, three in the file
    FixCrc(countPastEnd);
    std::vector<std::uint8_t> unterminated = sound;
    // The name starts 8 bytes into the record at 32 and takes 64 bytes, which is 32 UTF-16 units.
    // With all of them filled, a reader looking for the zero would run on past the field.
    for (std::size_t i = 0; i < 64; ++i) {
        unterminated[32 + 8 + i] = 'A';  // the first name fills its field without its zero
    }
    FixCrc(unterminated);
    const std::string text = "[General]\nnot a phone book\n";
    const std::vector<Case> cases = {
        {"bad checksum", badChecksum, 0},
        {"count past its end", countPastEnd, 0},
        {"name without its end", unterminated, 0},
        {"no phone book", std::vector<std::uint8_t>(text.begin(), text.end()), 0},
        {"empty", {}, 0},
        // A sound start, then zeros up to past the largest size read.
        {"over 32 MiB", sound, PhonebookFile::kMaximumFileSize + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The line break in the file name checks that the message escapes the path too and stays
        // on one line.
        const std::string path = folder.Path() + "/book\nname.tkb2";
        WriteBytes(path, c.bytes);
        if (c.sparseSize != 0) {
            fs::resize_file(path, c.sparseSize);
        }
        struct stat before {};
        ASSERT_EQ(::stat(path.c_str(), &before), 0);
        // The stretched file isn't read into memory; for it, size and modification time have to
        // do.
        const std::string bytesBefore = c.sparseSize != 0 ? std::string() : FileBytes(path);

        const tavik::test::ToolResult result = List(path);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.output, "dialbookC: " + folder.Path() + "/book\\nname.tkb2: not a sound phone book\n");

        struct stat after {};
        ASSERT_EQ(::stat(path.c_str(), &after), 0);
        EXPECT_EQ(after.st_size, before.st_size);
        EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
        EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
        if (c.sparseSize == 0) {
            EXPECT_EQ(FileBytes(path), bytesBefore);
        }
        fs::remove(path);
    }
    // Nothing was put beside the files either.
    EXPECT_TRUE(fs::is_empty(folder.Path()));
}

TEST(DialbookC, WhatIsNoFileOrNoCommandLineItTakes)
{
    tavik::test::TemporaryFolder folder("tavik-dialbook");
    const tavik::test::ToolResult missing = List(folder.Path() + "/missing.tkb2");
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.output, "dialbookC: " + folder.Path() + "/missing.tkb2: no such file\n");
    const tavik::test::ToolResult directory = List(folder.Path());
    EXPECT_EQ(directory.exitCode, 1);
    EXPECT_EQ(directory.output, "dialbookC: " + folder.Path() + ": not a regular file that can be read\n");
    // No arguments, an option without its file, an unknown option and one argument too many. They
    // are added unquoted so that the shell splits them into words; status 2 sets a wrong call
    // apart from a file that can't be read.
    for (const char* arguments : {"", " -f", " -x file", " -f a b"}) {
        const tavik::test::ToolResult usage = tavik::test::RunTool(Quoted(Editor()) + arguments);
        EXPECT_EQ(usage.exitCode, 2) << arguments;
        EXPECT_EQ(usage.output, "usage: dialbookC -f FILE\n") << arguments;
    }
}

}  // namespace dialbookc_test
