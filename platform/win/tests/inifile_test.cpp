#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tavik/testsupport.h"
#include "win/inifile.h"
#include "win/unicodetext.h"

namespace inifile_test {

TEST(IniFile, ReadsSectionsAndKeysWithoutRegardToCase)
{
    const IniFile file = IniFile::Parse(u"; comment\r\n"
                                        u"key=outside any section\r\n"
                                        u"[Fax Setup]\r\n"
                                        u"  Phonebook =  \"/old/Fax.pb\"  \r\n"
                                        u"phonebook=second\r\n"
                                        u"no equals sign\r\n"
                                        u"[Other\r\n"
                                        u"Empty=\r\n"
                                        u"[other]\n"
                                        u"Name='x'");
    EXPECT_EQ(file.GetValue(u"fax setup", u"PHONEBOOK"), u"/old/Fax.pb");
    EXPECT_EQ(file.GetValue(u"Fax Setup", u"key"), std::nullopt);
    // A broken section line ends the section before; its lines belong to none.
    EXPECT_EQ(file.GetValue(u"Fax Setup", u"Empty"), std::nullopt);
    EXPECT_EQ(file.GetValue(u"Other", u"name"), u"x");
    EXPECT_EQ(file.GetValue(u"Missing", u"name"), std::nullopt);
}

class ProfileStringTest : public tavik::test::StateRootTest {
protected:
    std::string Path() const { return m_root + "/faxsetup.ini"; }
    std::u16string Read(DWORD size = 260) const
    {
        std::u16string buffer(size, u'#');
        const DWORD length =
            GetPrivateProfileStringW(u"Fax Setup", u"Phonebook", u"default", buffer.data(), size,
                                     Utf8ToUtf16(Path()).c_str());
        EXPECT_EQ(buffer[length], 0);
        return buffer.substr(0, length);
    }
};

TEST_F(ProfileStringTest, ReadsUtf8AndUtf16FilesAndCutsToTheBuffer)
{
    EXPECT_EQ(Read(), u"default");  // no file
    std::ofstream(Path(), std::ios::binary) << "\xEF\xBB\xBF[Fax Setup]\nPhonebook=/home/j\xC3\xBCrgen/Fax.pb\n";
    EXPECT_EQ(Read(), u"/home/j\u00FCrgen/Fax.pb");
    EXPECT_EQ(Read(6), u"/home");
    std::ofstream(Path(), std::ios::binary)
        .write("\xFF\xFE[\0F\0a\0x\0 \0S\0e\0t\0u\0p\0]\0\n\0P\0h\0o\0n\0e\0b\0o\0o\0k\0=\0A\0", 48);
    EXPECT_EQ(Read(), u"A");
}

TEST_F(ProfileStringTest, AFileTooLargeIsNotRead)
{
    std::ofstream out(Path(), std::ios::binary);
    out << "[Fax Setup]\nPhonebook=/x.pb\n" << std::string(1024 * 1024, ';');
    out.close();
    EXPECT_EQ(Read(), u"default");
}

}  // namespace inifile_test
