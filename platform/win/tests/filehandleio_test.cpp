/*
 * Checks file handles from opening to closing: CreateFileW with its dispositions and attributes,
 * then reading, writing, seeking and cutting through the handle. The fixture's Open asks for read
 * and write access without sharing, and its Read looks at the bytes on disk by a separate stream.
 * Contents are compared after the handle is closed.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

#include "tavik/testsupport.h"
#include "win/fileapi.h"
#include "win/filehandleio.h"
#include "win/unicodetext.h"

namespace filehandleio_test {

class FileHandleIoTest : public tavik::test::StateRootTest {
protected:
    std::string Path(const char* name) const { return m_root + "/" + name; }
    std::u16string Wide(const char* name) const { return Utf8ToUtf16(Path(name)); }
    // A missing file reads as an empty string, so an empty result alone does not prove that the
    // file exists.
    std::string Read(const char* name) const
    {
        std::ifstream in(Path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    HANDLE Open(const char* name, DWORD disposition, DWORD attributes = FILE_ATTRIBUTE_NORMAL) const
    {
        return CreateFileW(Wide(name).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, disposition, attributes,
                           nullptr);
    }
};

TEST_F(FileHandleIoTest, DispositionsCreateOpenAndTruncateAsWindowsDoes)
{
    // One row of the table: the state before the call, whether a handle comes back, and the bytes
    // on disk afterwards.
    struct Case {
        const char* name;
        DWORD disposition;
        bool exists;  // before the call
        bool opens;
        std::string contentAfter;
    };
    const Case cases[] = {
        {"create new, absent", CREATE_NEW, false, true, ""},
        {"create new, present", CREATE_NEW, true, false, "old"},
        {"create always, present", CREATE_ALWAYS, true, true, ""},
        {"open existing, absent", OPEN_EXISTING, false, false, ""},
        {"open existing, present", OPEN_EXISTING, true, true, "old"},
        {"open always, present", OPEN_ALWAYS, true, true, "old"},
        {"truncate existing, present", TRUNCATE_EXISTING, true, true, ""},
        {"truncate existing, absent", TRUNCATE_EXISTING, false, false, ""},
    };
    // Each row starts by removing the file, so nothing carries over from the row before. With
    // "old" on disk, CREATE_ALWAYS opens and leaves "", while OPEN_ALWAYS opens and leaves "old".
    for (const Case& c : cases) {
        ::unlink(Path("file").c_str());
        if (c.exists) {
            std::ofstream(Path("file")) << "old";
        }
        const HANDLE file = Open("file", c.disposition);
        EXPECT_EQ(file != INVALID_HANDLE_VALUE, c.opens) << c.name;
        if (file != INVALID_HANDLE_VALUE) {
            CloseHandle(file);
        }
        EXPECT_EQ(Read("file"), c.contentAfter) << c.name;
    }
}

TEST_F(FileHandleIoTest, ReadsWritesSeeksAndCuts)
{
    const HANDLE file = Open("data", CREATE_ALWAYS);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD done = 0;
    ASSERT_TRUE(WriteFile(file, "abcdef", 6, &done, nullptr));
    EXPECT_EQ(done, 6u);
    EXPECT_EQ(SetFilePointer(file, 2, nullptr, FILE_BEGIN), 2u);
    char buffer[8] = {};
    // Eight bytes are asked for from position 2 of 6, so four arrive. A short read at the end
    // still counts as success, and only the count shows it.
    ASSERT_TRUE(ReadFile(file, buffer, 8, &done, nullptr));
    EXPECT_EQ(done, 4u);  // fewer at the end of the file
    EXPECT_EQ(std::string(buffer, done), "cdef");
    // Seeks from the end and from the current position add up: 6 - 3 = 3, then 3 + 1 = 4.
    EXPECT_EQ(SetFilePointer(file, -3, nullptr, FILE_END), 3u);
    EXPECT_EQ(SetFilePointer(file, 1, nullptr, FILE_CURRENT), 4u);
    // The file is cut at the current position, 4, which turns "abcdef" into "abcd".
    ASSERT_TRUE(SetEndOfFile(file));
    LONG high = 0;
    EXPECT_EQ(SetFilePointer(file, 0, &high, FILE_END), 4u);
    EXPECT_EQ(high, 0);
    // A target before the start of the file is refused.
    EXPECT_EQ(SetFilePointer(file, -10, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
    CloseHandle(file);
    EXPECT_EQ(Read("data"), "abcd");

    EXPECT_FALSE(WriteFile(INVALID_HANDLE_VALUE, "x", 1, &done, nullptr));
    // The count was 4 from the read above, so this shows that a failed write sets it to 0.
    EXPECT_EQ(done, 0u);
    EXPECT_FALSE(ReadFile(INVALID_HANDLE_VALUE, buffer, 1, &done, nullptr));
    EXPECT_FALSE(SetEndOfFile(INVALID_HANDLE_VALUE));
}

TEST_F(FileHandleIoTest, TemporaryFilesAreOwnerOnlyAndLinksAreNotFollowed)
{
    const HANDLE file = Open("temporary", CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    struct stat status {};
    ASSERT_EQ(::stat(Path("temporary").c_str(), &status), 0);
    // The temporary attribute narrows the mode to reading and writing by the owner.
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    std::ofstream(Path("target")) << "keep";
    ASSERT_EQ(::symlink(Path("target").c_str(), Path("link").c_str()), 0);
    // Following the link would have emptied "target", as CREATE_ALWAYS truncates. The open fails
    // instead, and the target keeps its text.
    EXPECT_EQ(Open("link", CREATE_ALWAYS), INVALID_HANDLE_VALUE);
    EXPECT_EQ(Read("target"), "keep");
    // An empty name gives m_root followed by a slash, which names the folder itself.
    EXPECT_EQ(Open("", CREATE_ALWAYS), INVALID_HANDLE_VALUE);
    // A folder is not a file.
    EXPECT_EQ(CreateFileW(Utf8ToUtf16(m_root).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr),
              INVALID_HANDLE_VALUE);
}

}  // namespace filehandleio_test
