#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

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
        const DWORD count = m_ini.CustomGetPrivateProfileString(section, key, u"-", buffer, 64);
        return CXString(buffer, count);
    }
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
    EXPECT_EQ(Text(), "[A]\r\nk=one\r\nK2=2\r\n[B]\r\nx=\xc3\xa9t\xc3\xa9\r\n");
    EXPECT_EQ(m_ini.CustomGetPrivateProfileInt(u"a", u"k2", 7), 2u);
    EXPECT_EQ(m_ini.CustomGetPrivateProfileInt(u"a", u"none", 7), 7u);
    ASSERT_TRUE(m_ini.CustomWritePrivateProfileString(u"A", u"k", nullptr));
    ASSERT_TRUE(m_ini.CustomWritePrivateProfileString(u"B", nullptr, nullptr));
    EXPECT_EQ(Text(), "[A]\r\nK2=2\r\n");
    WCHAR small[3] = {};
    ASSERT_TRUE(m_ini.CustomWritePrivateProfileString(u"A", u"long", u"abcdef"));
    EXPECT_EQ(m_ini.CustomGetPrivateProfileString(u"A", u"long", u"", small, 3), 2u);
    EXPECT_EQ(std::u16string(small), u"ab");
}

TEST_F(Utf8IniTest, AWriteKeepsTheModeAndNeverReplacesAnUnreadableFile)
{
    ASSERT_TRUE(m_ini.CustomWritePrivateProfileString(u"A", u"k", u"1"));
    ::chmod(m_path.c_str(), 0444);
    ASSERT_TRUE(m_ini.CustomWritePrivateProfileString(u"A", u"k", u"2"));
    struct stat info {};
    ASSERT_EQ(::stat(m_path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0444u);
    EXPECT_EQ(Read(u"A", u"k"), CXString(u"2"));
    const std::string large = "[A]\nk=1\n;" + std::string(1100 * 1024, 'x') + "\n";
    ::chmod(m_path.c_str(), 0644);
    std::ofstream(m_path, std::ios::binary | std::ios::trunc) << large;
    EXPECT_EQ(Read(u"A", u"k"), CXString(u"-")) << "above the size limit the file is not read";
    EXPECT_FALSE(m_ini.CustomWritePrivateProfileString(u"A", u"k", u"3"));
    EXPECT_EQ(Text().size(), large.size());
}

TEST_F(Utf8IniTest, LineBreaksCannotMakeLinesOfTheirOwn)
{
    ASSERT_TRUE(m_ini.CustomWritePrivateProfileString(u"A", u"k", u"x\r\n[B]\r\ny=1"));
    ASSERT_TRUE(m_ini.CustomWritePrivateProfileString(u"A\n[C", u"j\nz", u"2"));
    EXPECT_EQ(Read(u"B", u"y"), CXString(u"-"));
    EXPECT_EQ(Read(u"A", u"k"), CXString(u"x  [B]  y=1"));
    EXPECT_EQ(Read(u"A [C", u"j z"), CXString(u"2"));
    EXPECT_EQ(Read(u"C", u"j"), CXString(u"-"));
}

}  // namespace utf8ini_test
