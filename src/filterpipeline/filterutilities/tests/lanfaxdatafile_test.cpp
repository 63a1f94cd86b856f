// The LAN-fax data file as the filter print ticket imports it: written here
// through the INI struct values, checked by python3, then imported.
#include <gtest/gtest.h>

#include <filesystem>

#include <fstream>
#include <vector>

#include "filterpipeline/filterutilities/xpsfilterprintticket.h"
#include "tavik/outsidetool.h"
#include "tavik/testsupport.h"
#include "toolbelt/utf8ini.h"
#include "win/unicodetext.h"

namespace lanfaxdatafile_test {

using Impl = XpsFilterPrintTicketWatermarkImpl;

std::vector<std::uint8_t> Record(const std::u16string& name, const std::u16string& number)
{
    std::vector<std::uint8_t> record(Impl::kRecipientRecordBytes, 0);
    auto put = [&record](std::size_t offset, const std::u16string& text) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            record[offset + 2 * i] = static_cast<std::uint8_t>(text[i] & 0xFF);
            record[offset + 2 * i + 1] = static_cast<std::uint8_t>(text[i] >> 8);
        }
    };
    put(Impl::kRecipientNameOffset, name);
    put(Impl::kRecipientFaxNumberOffset, number);
    return record;
}

class LanfaxDataFileTest : public tavik::test::StateRootTest {
protected:
    LanfaxDataFileTest()
    {
        m_ticket.Initialize(kPTJobScope, nullptr, nullptr, nullptr, nullptr, nullptr, CXString("Office"), nullptr);
        m_path = m_ticket.GetLanfaxDataINIPath();
    }
    void Put(const char16_t* section, const char16_t* key, const char16_t* value)
    {
        ASSERT_TRUE(UTF8Ini(m_path).CustomWritePrivateProfileString(section, key, value));
    }
    void PutStruct(const char16_t* section, const std::u16string& key, const std::vector<std::uint8_t>& bytes)
    {
        ASSERT_TRUE(UTF8Ini(m_path).WritePrivateProfileStructW(section, key.c_str(), bytes.data(),
                                                              static_cast<UINT>(bytes.size())));
    }
    void WriteThreeRecipients()
    {
        Put(u"General", u"Version", u"5");
        Put(u"General", u"Recipients", u"3");
        PutStruct(u"Recipients", u"Recipient_1", Record(u"Ann \u00c9lise", u"+41 44 000 00 01"));
        PutStruct(u"Recipients", u"Recipient_2", Record(u"Bob", u""));
        PutStruct(u"Recipients", u"Recipient_3", Record(u"Cy", u"0800"));
        const std::u16string note = u"Please call";
        std::vector<std::uint8_t> bytes;
        for (char16_t c : note) {
            bytes.push_back(static_cast<std::uint8_t>(c));
            bytes.push_back(0);
        }
        bytes.push_back(0);
        bytes.push_back(0);
        PutStruct(u"Cover Sheet Note", u"Text", bytes);
        Put(u"Cover Sheet Note", u"Size", Utf8ToUtf16(std::to_string(bytes.size())).c_str());
    }

    XpsFilterPrintTicket m_ticket;
    CXString m_path;
};

TEST_F(LanfaxDataFileTest, ThreeRecipientsOneWithoutNumber)
{
    EXPECT_EQ(m_path.Str().find(u"/Tavik/tfd"), m_path.Str().rfind(u"/Tavik/tfd"));
    EXPECT_EQ(m_path.Str().substr(m_path.Str().size() - 4), u".fax");
    WriteThreeRecipients();

    // python3 reads the file as an INI file and checks every struct value:
    // hex bytes, then their sum modulo 256.
    ASSERT_TRUE(tavik::test::RequireTool("python3"));
    const std::string script =
        "import configparser,sys\n"
        "c=configparser.ConfigParser(interpolation=None)\n"
        "c.read(sys.argv[1],encoding='utf-8')\n"
        "assert c['General']['Version']=='5'\n"
        "for s,k in [('Recipients','Recipient_1'),('Recipients','Recipient_2'),('Recipients','Recipient_3'),"
        "('Cover Sheet Note','Text')]:\n"
        "  b=bytes.fromhex(c[s][k])\n"
        "  assert sum(b[:-1])%256==b[-1],k\n"
        "  if s=='Recipients': assert len(b)==505,len(b)\n"
        "r=bytes.fromhex(c['Recipients']['Recipient_1'])\n"
        "assert r[4:68].decode('utf-16-le').rstrip('\\0')=='Ann \\u00c9lise'\n"
        "print('ok')\n";
    tavik::test::TemporaryFolder folder("tavik-lanfax");
    const std::string scriptPath = folder.Path() + "/check.py";
    std::ofstream(scriptPath) << script;
    const auto result = tavik::test::RunTool("python3 " + scriptPath + " '" + m_path.ToUtf8() + "'");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(result.output, "ok\n");

    CXString recipients;
    CXString note;
    ASSERT_TRUE(m_ticket.ImportDataFile(&recipients, &note));
    EXPECT_EQ(recipients.Str(), u"Ann \u00c9lise; Cy;");
    EXPECT_EQ(note.Str(), u"Please call");
}

TEST_F(LanfaxDataFileTest, FilesThatAreNotImported)
{
    CXString recipients;
    CXString note;
    EXPECT_FALSE(m_ticket.ImportDataFile(&recipients, &note));  // no file

    WriteThreeRecipients();
    Put(u"General", u"Version", u"4");
    EXPECT_FALSE(m_ticket.ImportDataFile(&recipients, &note));
    Put(u"General", u"Version", nullptr);  // a file without the key passes
    EXPECT_TRUE(m_ticket.ImportDataFile(&recipients, &note));

    Put(u"General", u"Recipients", u"1001");
    EXPECT_FALSE(m_ticket.ImportDataFile(&recipients, &note));
    Put(u"General", u"Recipients", u"3");
    Put(u"Cover Sheet Note", u"Size", u"65538");
    EXPECT_FALSE(m_ticket.ImportDataFile(&recipients, &note));
}

TEST_F(LanfaxDataFileTest, WithoutTheUsersFolderThereIsNoFileToRead)
{
    // A state folder whose users' folder cannot be made: a file holds its name.
    const std::string other = m_root + "/other";
    std::filesystem::create_directory(other);
    std::ofstream(other + "/Users") << "not a folder";
    const tavik::test::ScopedEnvironment root("TAVIK_ROOT", other.c_str());
    Impl ticket;
    ticket.Initialize(kPTJobScope, nullptr, nullptr, nullptr, nullptr, nullptr, CXString("Office"), nullptr);
    EXPECT_TRUE(ticket.GetLanfaxDataINIPath().IsEmpty());
    CXString recipients;
    CXString note;
    EXPECT_FALSE(ticket.ImportDataFile(&recipients, &note));
}

TEST_F(LanfaxDataFileTest, BrokenRecordsAreSkippedAndStringsStayInTheirFields)
{
    Put(u"General", u"Version", u"5");
    Put(u"General", u"Recipients", u"3");
    // A name that fills its field without NUL runs into the number field.
    std::vector<std::uint8_t> unterminated = Record(std::u16string(32, u'N'), u"123");
    PutStruct(u"Recipients", u"Recipient_1", unterminated);
    Put(u"Recipients", u"Recipient_2", u"00FF");  // wrong size
    std::vector<std::uint8_t> third = Record(u"Zed", u"9");
    PutStruct(u"Recipients", u"Recipient_3", third);
    UTF8Ini ini(m_path);
    // Spoil the third record's checksum.
    char16_t value[1100] = {};
    ini.CustomGetPrivateProfileString(u"Recipients", u"Recipient_3", u"", value, 1100);
    std::u16string spoiled(value);
    spoiled.back() = spoiled.back() == u'0' ? u'1' : u'0';
    Put(u"Recipients", u"Recipient_3", spoiled.c_str());

    CXString recipients;
    CXString note;
    ASSERT_TRUE(m_ticket.ImportDataFile(&recipients, &note));
    EXPECT_EQ(recipients.Str(), std::u16string(32, u'N') + u";");
}

TEST(Utf8IniStructTest, RoundTripAndRefusals)
{
    tavik::test::TemporaryFolder folder("tavik-inistruct");
    const UTF8Ini ini(CXString::FromUtf8(folder.Path() + "/s.ini"));
    const std::uint8_t bytes[] = {0x00, 0x7F, 0x80, 0xFF, 0x10};
    ASSERT_TRUE(ini.WritePrivateProfileStructW(u"S", u"K", bytes, sizeof bytes));
    char16_t text[64] = {};
    ini.CustomGetPrivateProfileString(u"S", u"K", u"", text, 64);
    EXPECT_EQ(std::u16string(text), u"007F80FF100E");  // 0x20E mod 256
    std::uint8_t back[5] = {};
    EXPECT_TRUE(ini.GetPrivateProfileStructW(u"S", u"K", back, sizeof back));
    EXPECT_EQ(std::vector<std::uint8_t>(back, back + 5), std::vector<std::uint8_t>(bytes, bytes + 5));
    std::uint8_t shorter[4] = {};
    EXPECT_FALSE(ini.GetPrivateProfileStructW(u"S", u"K", shorter, sizeof shorter));
    std::uint8_t longer[6] = {};
    EXPECT_FALSE(ini.GetPrivateProfileStructW(u"S", u"K", longer, sizeof longer));
    ini.CustomWritePrivateProfileString(u"S", u"K", u"007F80FF10ZZ");
    EXPECT_FALSE(ini.GetPrivateProfileStructW(u"S", u"K", back, sizeof back));
    EXPECT_FALSE(ini.GetPrivateProfileStructW(u"S", u"Missing", back, sizeof back));
}

}  // namespace lanfaxdatafile_test
