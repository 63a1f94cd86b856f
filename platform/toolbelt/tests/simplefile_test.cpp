// Whole files read and written, atomically and within the read limit.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <string>

#include "tavik/testsupport.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/exceptions.h"
#include "toolbelt/simplefile.h"

namespace simplefile_test {

TEST(SimpleFileTest, AWrittenFileReadsBackAndReplacesWhatWasThere)
{
    tavik::test::TemporaryFolder folder("tavik-simplefile");
    const std::string path = folder.Path() + "/caps.xml";
    // These 26 bytes are longer than the 10 bytes written next. A write that only overlaid the
    // start would leave 16 old bytes behind, and the comparison would fail.
    std::ofstream(path) << "old content that is longer";
    const std::string text = "<tkcap/>\r\n";
    SimpleFile(CXString::FromUtf8(path), 0).WriteTheFile(ByteBuffer(text.data(), text.size()), 1);
    // The buffer starts with one byte of its own, so the read has to replace its content, not
    // append to it.
    ByteBuffer back("x", 1);
    SimpleFile(CXString::FromUtf8(path), 0).ReadTheFile(back, 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(back.GetData()), back.GetSize()), text);
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    // The stream above made the file with the default mode. The write must leave it readable and
    // writable by its owner alone.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST(SimpleFileTest, MissingFilesAndFoldersFailWithoutChangingTheBuffer)
{
    tavik::test::TemporaryFolder folder("tavik-simplefile");
    ByteBuffer kept("k", 1);
    EXPECT_THROW(SimpleFile(CXString::FromUtf8(folder.Path() + "/none"), 0).ReadTheFile(kept, 0),
                 ExceptionOperatingSystemFailure);
    // The folder exists, but it cannot be read as a file, so the failure is the same as for a
    // missing one.
    EXPECT_THROW(SimpleFile(CXString::FromUtf8(folder.Path()), 0).ReadTheFile(kept, 0),
                 ExceptionOperatingSystemFailure);
    // The one byte is still there after both failed reads.
    EXPECT_EQ(kept.GetSize(), 1u);
    EXPECT_THROW(SimpleFile(CXString::FromUtf8(folder.Path() + "/no/such/file"), 0).WriteTheFile(kept, 1),
                 ExceptionOperatingSystemFailure);
}

}  // namespace simplefile_test
