/*
 * Checks Win32 calls that copy, move, delete, find and close files, and the atomic placing of a
 * file, against real files on a POSIX system. The tests build their files under m_root through the
 * fixture, make the wide-character call, and look at the outcome with plain streams or stat. Two
 * of them end by counting the folder's entries, so a temporary file left behind makes them fail.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tavik/testsupport.h"
#include "win/atomicfile.h"
#include "win/fileapi.h"
#include "win/unicodetext.h"

namespace fileapi_test {

namespace fs = std::filesystem;

class FileApiTest : public tavik::test::StateRootTest {
protected:
    std::string Path(const char* name) const { return m_root + "/" + name; }
    std::u16string Wide(const char* name) const { return Utf8ToUtf16(Path(name)); }
    // The stream is a temporary that closes at the end of the statement, so the text is in the
    // file before the next call looks at it.
    void Write(const char* name, const std::string& text) const { std::ofstream(Path(name)) << text; }
    std::string Read(const char* name) const
    {
        std::ifstream in(Path(name));
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Counts the direct entries of m_root, folders included, without going down into them.
    bool OnlyExpectedFiles(std::size_t count) const
    {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(m_root), fs::directory_iterator())) ==
               count;
    }
};

TEST_F(FileApiTest, CopyKeepsAnExistingTargetWhenAsked)
{
    Write("a", "new");
    Write("b", "old");
    // TRUE means fail if the target exists. The read that follows shows that the refused copy left
    // the old bytes alone.
    EXPECT_FALSE(CopyFileW(Wide("a").c_str(), Wide("b").c_str(), TRUE));
    EXPECT_EQ(Read("b"), "old");
    EXPECT_TRUE(CopyFileW(Wide("a").c_str(), Wide("b").c_str(), FALSE));
    EXPECT_EQ(Read("b"), "new");
    EXPECT_TRUE(CopyFileW(Wide("a").c_str(), Wide("c").c_str(), TRUE));
    EXPECT_EQ(Read("c"), "new");
    EXPECT_FALSE(CopyFileW(Wide("missing").c_str(), Wide("d").c_str(), TRUE));
    EXPECT_FALSE(CopyFileW(Wide("a").c_str(), Utf8ToUtf16(m_root).c_str(), FALSE));  // never onto a folder
    EXPECT_TRUE(OnlyExpectedFiles(3));  // no temporary file is left behind
}

TEST_F(FileApiTest, DeleteAndMoveNeverTouchFolders)
{
    Write("a", "1");
    fs::create_directory(Path("folder"));
    EXPECT_FALSE(DeleteFileW(Wide("folder").c_str()));
    // The replace flag covers files but not folders. The refused move must also leave "a" in
    // place, because the later moves need it.
    EXPECT_FALSE(MoveFileExW(Wide("a").c_str(), Wide("folder").c_str(), MOVEFILE_REPLACE_EXISTING));
    Write("b", "2");
    EXPECT_FALSE(MoveFileExW(Wide("a").c_str(), Wide("b").c_str(), 0));
    EXPECT_TRUE(MoveFileExW(Wide("a").c_str(), Wide("b").c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(Read("b"), "1");
    EXPECT_TRUE(MoveFileExW(Wide("b").c_str(), Wide("c").c_str(), 0));
    EXPECT_FALSE(fs::exists(Path("b")));
    EXPECT_TRUE(DeleteFileW(Wide("c").c_str()));
    EXPECT_FALSE(DeleteFileW(Wide("c").c_str()));
}

TEST_F(FileApiTest, FindFirstTellsTheReadOnlyAttribute)
{
    Write("a.tkb2", "1234");
    _wfinddata64i32_t data{};
    std::intptr_t handle = _wfindfirst64i32(Wide("a.tkb2").c_str(), &data);
    ASSERT_NE(handle, -1);
    EXPECT_EQ(data.attrib & _A_RDONLY, 0u);
    EXPECT_EQ(data.size, 4u);
    EXPECT_EQ(std::u16string(data.name), u"a.tkb2");
    EXPECT_EQ(_findclose(handle), 0);
    ::chmod(Path("a.tkb2").c_str(), 0444);
    handle = _wfindfirst64i32(Wide("a.tkb2").c_str(), &data);
    EXPECT_NE(data.attrib & _A_RDONLY, 0u);
    _findclose(handle);
    EXPECT_EQ(_wfindfirst64i32(Wide("missing").c_str(), &data), -1);
    // A pattern finds nothing here, although a.tkb2 exists and would match it.
    EXPECT_EQ(_wfindfirst64i32(Wide("*.tkb2").c_str(), &data), -1);
}

TEST_F(FileApiTest, TheWindowsFolderLiesInTheStateFolder)
{
    WCHAR buffer[260] = {};
    const UINT length = GetWindowsDirectoryW(buffer, 260);
    EXPECT_EQ(Utf16ToUtf8(buffer), m_root + "/Windows");
    EXPECT_EQ(length, std::char_traits<char16_t>::length(buffer));
    WCHAR small[4] = {};
    // A buffer that is too small gets the size it would need, terminator included, while a
    // successful call returns the length without it.
    EXPECT_EQ(GetWindowsDirectoryW(small, 4), length + 1);
}

TEST_F(FileApiTest, HandlesCloseOnce)
{
    const int descriptor = ::open(m_root.c_str(), O_RDONLY);
    EXPECT_TRUE(CloseHandle(reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(descriptor))));
    // The descriptor number is already closed, so the second close fails. Nothing may open a file
    // between the two calls, since the system could hand out the same number again.
    EXPECT_FALSE(CloseHandle(reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(descriptor))));
    EXPECT_FALSE(CloseHandle(INVALID_HANDLE_VALUE));
    const int second = ::open(m_root.c_str(), O_RDONLY);
    EXPECT_EQ(_lclose(second), 0);
    EXPECT_EQ(_lclose(second), HFILE_ERROR);
}

TEST_F(FileApiTest, APlacedFileKeepsItsModeAndCanStayOpen)
{
    const std::string target = Path("placed");
    // The last argument asks for the open descriptor as the result; without it, success is 0. The
    // false before it forbids replacing an existing target.
    const int descriptor = PlaceFileAtomically(target, "abc", 3, 0640, false, true);
    ASSERT_GT(descriptor, 0);
    struct stat status {};
    ASSERT_EQ(::fstat(descriptor, &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
    ::close(descriptor);
    EXPECT_EQ(PlaceFileAtomically(target, "x", 1, 0600, false, false), -1);
    // errno tells a target that already exists from other failures, which also return -1.
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(Read("placed"), "abc");
    EXPECT_EQ(PlaceFileAtomically(target, "xyz", 3, 0600, true, false), 0);
    EXPECT_EQ(Read("placed"), "xyz");
    EXPECT_EQ(PlaceFileAtomically(Path("no/such/folder"), "x", 1, 0600, true, false), -1);
    // Only "placed" remains, after two successful placings and two failed ones.
    EXPECT_TRUE(OnlyExpectedFiles(1));
}

}  // namespace fileapi_test
