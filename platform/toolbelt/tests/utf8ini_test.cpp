/*
 * Drives UTF8Ini against a real settings.ini under the fixture's root: values go in through the
 * write calls and are read back through the same object or as raw bytes. The raw bytes show what
 * reading back would hide, such as line ends, key order and the spelling kept. Some tests also
 * change the file or its mode directly, and the object must follow what is on disk.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "tavik/testsupport.h"
#include "toolbelt/utf8ini.h"

namespace utf8ini_test {

class Utf8IniTest : public tavik::test::StateRootTest {
protected:
    Utf8IniTest() : m_path(m_root + "/settings.ini"), m_ini(CXString::FromUtf8(m_path)) {}
    std::string Text() const
    {
        std::ifstream in(m_path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    CXString Read(const char16_t* section, const char16_t* key) const
    {
        WCHAR buffer[64] = {};
        // "-" is the default, so that result stands for a missing key. The buffer holds 63
        // characters and the terminator, so longer values would come back cut.
        const DWORD count = m_ini.CustomGetPrivateProfileString(section, key, u"-", buffer, 64);
        return CXString(buffer, count);
    }
    // Must stay declared before m_ini, whose initializer reads it; members are initialized in
    // order of declaration.
    const std::string m_path;
    const UTF8Ini m_ini;
};

TEST_F(Utf8IniTest, WritesKeysAndDeletesKeysAndSections)
{
    EXPECT_EQ(Read(u"A", u"k"), CXString(u"-")) << "a missing file has no keys";
    ASSERT_TRUE(m_ini.CustomWritePrivateProfileString(u"A", u"k", u"1"));
    ASSERT_TRUE(m_ini.CustomWritePrivateProfileString(u"B", u"x", u"\u00e9t\u00e9"));
    ASSERT_TRUE(m_ini.CustomWritePrivateProfileString(u"a", u"K2", u"2"));
    ASSERT_TRUE(m_ini.CustomWritePrivateProfileString(u"A", u"K", u"one"));
    // Names match without regard to case: "a" finds [A], and writing "K" changes the value but
    // keeps the spelling "k". A new key goes to the end of its own section, not of the file.
    EXPECT_EQ(Text(), "[A]\r\nk=one\r\nK2=2\r\n[B]\r\nx=\xc3\xa9t\xc3\xa9\r\n");
    EXPECT_EQ(m_ini.CustomGetPrivateProfileInt(u"a", u"k2", 7), 2u);
    EXPECT_EQ(m_ini.CustomGetPrivateProfileInt(u"a", u"none", 7), 7u);
    // A null value deletes the key; a null key, on the next line, deletes the whole section.
    ASSERT_TRUE(m_ini.CustomWritePrivateProfileString(u"A", u"k", nullptr));
    ASSERT_TRUE(m_ini.CustomWritePrivateProfileString(u"B", nullptr, nullptr));
    EXPECT_EQ(Text(), "[A]\r\nK2=2\r\n");
    WCHAR small[3] = {};
    ASSERT_TRUE(m_ini.CustomWritePrivateProfileString(u"A", u"long", u"abcdef"));
    // Three units hold two characters and the terminator; the returned count leaves the terminator
    // out.
    EXPECT_EQ(m_ini.CustomGetPrivateProfileString(u"A", u"long", u"", small, 3), 2u);
    EXPECT_EQ(std::u16string(small), u"ab");
}

TEST_F(Utf8IniTest, AWriteKeepsTheModeAndNeverReplacesAnUnreadableFile)
{
    ASSERT_TRUE(m_ini.CustomWritePrivateProfileString(u"A", u"k", u"1"));
    ::chmod(m_path.c_str(), 0444);
    // The write must succeed on a read-only file and leave its mode at 0444.
    ASSERT_TRUE(m_ini.CustomWritePrivateProfileString(u"A", u"k", u"2"));
    struct stat info {};
    ASSERT_EQ(::stat(m_path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0444u);
    EXPECT_EQ(Read(u"A", u"k"), CXString(u"2"));
    // The key stands before the long comment line, yet it is not found: the limit applies to the
    // whole file, not to the part up to the key.
    const std::string large = "[A]\nk=1\n;" + std::string(1100 * 1024, 'x') + "\n";
    ::chmod(m_path.c_str(), 0644);
    std::ofstream(m_path, std::ios::binary | std::ios::trunc) << large;
    EXPECT_EQ(Read(u"A", u"k"), CXString(u"-")) << "above the size limit the file is not read";
    // A writer that took the unread file for an empty one would replace it with this single key
    // and lose the rest.
    EXPECT_FALSE(m_ini.CustomWritePrivateProfileString(u"A", u"k", u"3"));
    EXPECT_EQ(Text().size(), large.size());
}

TEST_F(Utf8IniTest, LineBreaksCannotMakeLinesOfTheirOwn)
{
    ASSERT_TRUE(m_ini.CustomWritePrivateProfileString(u"A", u"k", u"x\r\n[B]\r\ny=1"));
    ASSERT_TRUE(m_ini.CustomWritePrivateProfileString(u"A\n[C", u"j\nz", u"2"));
    EXPECT_EQ(Read(u"B", u"y"), CXString(u"-"));
    // Each CR and each LF becomes a space, so a pair leaves two.
    EXPECT_EQ(Read(u"A", u"k"), CXString(u"x  [B]  y=1"));
    EXPECT_EQ(Read(u"A [C", u"j z"), CXString(u"2"));
    EXPECT_EQ(Read(u"C", u"j"), CXString(u"-"));
}

TEST_F(Utf8IniTest, IntegersAndStructsReadBackAndOnlyAtTheirOwnSize)
{
    ASSERT_TRUE(m_ini.CustomWritePrivateProfileInt(u"General", u"Recipients", -5));
    // The getter returns an unsigned number, so -5 arrives as 4294967291 and the cast brings it
    // back.
    EXPECT_EQ(static_cast<int>(m_ini.CustomGetPrivateProfileInt(u"General", u"Recipients", 0)), -5);
    ASSERT_TRUE(m_ini.CustomWritePrivateProfileInt(u"General", u"Version", 6));
    EXPECT_NE(Text().find("Version=6\r\n"), std::string::npos);
    // Up to the longest a writer stores: 32766 bytes, a line of 64 KiB.
    for (const UINT size : {0u, 2u, 504u, 32766u}) {
        SCOPED_TRACE(size);
        std::vector<std::uint8_t> bytes(size);
        for (UINT i = 0; i < size; ++i) {
            // Neighbouring bytes differ and the pattern repeats only after 256, so shifted or
            // swapped bytes are noticed.
            bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
        }
        ASSERT_TRUE(m_ini.WritePrivateProfileStructW(u"Cover Sheet Note", u"Text", bytes.data(), size));
        // The extra byte is a guard against writing past the end, and gives the size + 1 read
        // below room.
        std::vector<std::uint8_t> read(size + 1, 0xEE);
        ASSERT_TRUE(m_ini.GetPrivateProfileStructW(u"Cover Sheet Note", u"Text", read.data(), size));
        EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), read.begin()));
        EXPECT_EQ(read[size], 0xEE) << "nothing written past the size";
        EXPECT_FALSE(m_ini.GetPrivateProfileStructW(u"Cover Sheet Note", u"Text", read.data(), size + 1));
        // size is unsigned, so 0 - 1 would wrap to a huge size.
        if (size > 0) {
            EXPECT_FALSE(m_ini.GetPrivateProfileStructW(u"Cover Sheet Note", u"Text", read.data(), size - 1));
        }
    }
    // A checksum that does not add up.
    const std::uint8_t two[] = {0x12, 0x34};
    ASSERT_TRUE(m_ini.WritePrivateProfileStructW(u"S", u"k", two, 2));
    // The bytes are followed by their sum as a check: 0x12 + 0x34 = 0x46. Storing 47 instead must
    // make the read fail.
    ASSERT_NE(Text().find("k=123446"), std::string::npos) << Text();
    ASSERT_TRUE(m_ini.CustomWritePrivateProfileString(u"S", u"k", u"123447"));
    std::uint8_t read[2] = {};
    EXPECT_FALSE(m_ini.GetPrivateProfileStructW(u"S", u"k", read, 2));
}

}  // namespace utf8ini_test
