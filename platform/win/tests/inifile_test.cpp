/*
 * Checks how settings files are read, both through IniFile and through the Win32 profile calls
 * built for callers with fixed buffers. One group of tests parses text directly and pins down the
 * rules for case, quotes, repeated keys and broken section lines. The others write a file into the
 * state folder and check encodings, the size limit, cutting to the buffer, and whole sections as
 * lists of strings. The last test holds the single-value read to the same answers as a full load.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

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
    // Section and key match in any case, the spaces and the quotes around the value are gone, and
    // of two equal keys the first one wins, so "second" is not seen.
    EXPECT_EQ(file.GetValue(u"fax setup", u"PHONEBOOK"), u"/old/Fax.pb");
    // A key ahead of the first section belongs to none, so it is not found under the section that
    // follows.
    EXPECT_EQ(file.GetValue(u"Fax Setup", u"key"), std::nullopt);
    // A broken section line ends the section before; its lines belong to none.
    EXPECT_EQ(file.GetValue(u"Fax Setup", u"Empty"), std::nullopt);
    // Single quotes are removed too, and the last line counts although no line break ends it.
    EXPECT_EQ(file.GetValue(u"Other", u"name"), u"x");
    EXPECT_EQ(file.GetValue(u"Missing", u"name"), std::nullopt);
    // Sections with a key, once each under their first spelling.
    EXPECT_EQ(file.SectionNames(), (std::vector<std::u16string>{u"Fax Setup", u"other"}));
}

class ProfileStringTest : public tavik::test::StateRootTest {
protected:
    std::string Path() const { return m_root + "/faxsetup.ini"; }
    std::u16string Read(DWORD size = 260) const
    {
        // The buffer starts full of '#', so the check for a terminator at the returned length
        // passes only if the call wrote one there.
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
    // A buffer of 6 holds 5 characters and the terminator, so "/home/j..." is cut to "/home" and 5
    // is returned.
    EXPECT_EQ(Read(6), u"/home");
    // The length is given because the text contains zero bytes. It is 48: 2 for the byte order
    // mark and 2 for each of 23 characters.
    std::ofstream(Path(), std::ios::binary)
        .write("\xFF\xFE[\0F\0a\0x\0 \0S\0e\0t\0u\0p\0]\0\n\0P\0h\0o\0n\0e\0b\0o\0o\0k\0=\0A\0", 48);
    EXPECT_EQ(Read(), u"A");
}

TEST_F(ProfileStringTest, AFileTooLargeIsNotRead)
{
    std::ofstream out(Path(), std::ios::binary);
    // The wanted key stands at the very start, so getting the default shows that a file over the
    // limit is refused as a whole, not read up to the limit.
    out << "[Fax Setup]\nPhonebook=/x.pb\n" << std::string(1024 * 1024, ';');
    // Closing writes out what the stream still buffers, so the read below meets the full size.
    out.close();
    EXPECT_EQ(Read(), u"default");
}

// The section's lines as the buffer holds them, one string each.
std::vector<std::u16string> SectionLines(const std::u16string& buffer)
{
    std::vector<std::u16string> lines;
    // An empty string ends the list, so "ab", "c" and a further terminator give two lines. An
    // empty buffer gives none.
    for (std::size_t at = 0; at < buffer.size() && buffer[at] != 0;) {
        const std::size_t end = buffer.find(u'\0', at);
        lines.push_back(buffer.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

TEST_F(ProfileStringTest, ASectionGivesAllItsLinesWithOrWithoutEqualsSigns)
{
    // The section appears twice, in different case, and both parts must come back as one list.
    // Comments and blank lines are left out, and the spaces around a line are trimmed.
    std::ofstream(Path(), std::ios::binary) << "[Other]\nA=1\n[PostScript]\n  612 792 12 12 600 780  \r\n"
                                               "; a comment\n\n595x842=10 10 585 832\n[other]\nB=2\n"
                                               "[postscript]\nlast line\n";
    const std::u16string file = Utf8ToUtf16(Path());
    struct Case {
        DWORD size;
        DWORD returned;
        std::vector<std::u16string> lines;
    };
    // The returned 54 counts each line with its terminator, 22 + 22 + 10, but not the final
    // terminator. So 55 is the smallest buffer that holds everything, and 54 already cuts.
    const Case cases[] = {
        {256, 54, {u"612 792 12 12 600 780", u"595x842=10 10 585 832", u"last line"}},
        {55, 54, {u"612 792 12 12 600 780", u"595x842=10 10 585 832", u"last line"}},
        // Too small: cut to size - 2, the last line cut with it.
        {54, 52, {u"612 792 12 12 600 780", u"595x842=10 10 585 832", u"last lin"}},
        {10, 8, {u"612 792 "}},
    };
    for (const Case& c : cases) {
        std::u16string buffer(c.size, u'#');
        EXPECT_EQ(GetPrivateProfileSectionW(u"PostScript", buffer.data(), c.size, file.c_str()), c.returned) << c.size;
        // The list ends in two terminators: the last line's and its own.
        const std::size_t end = c.returned == c.size - 2 ? c.size : c.returned + 1;
        // After a full read the two terminators stand at 53 and 54. After a cut they fill the last
        // two places, for a size of 10 at 8 and 9.
        EXPECT_EQ(buffer.substr(end - 2, 2), std::u16string(2, u'\0')) << c.size;
        EXPECT_EQ(SectionLines(buffer), c.lines) << c.size;
    }
    std::u16string buffer(16, u'#');
    EXPECT_EQ(GetPrivateProfileSectionW(u"Missing", buffer.data(), 16, file.c_str()), 0u);
    // A missing section still writes an empty list, so a caller that ignores the returned 0 does
    // not read the old '#' characters.
    EXPECT_EQ(buffer[0], 0);
    EXPECT_EQ(GetPrivateProfileSectionW(u"PostScript", buffer.data(), 16, u"/no/such/file.ini"), 0u);
    // The key-and-value reads of the same file are not changed by the lines without equals signs.
    EXPECT_EQ(IniFile::Load(Path()).GetValue(u"postscript", u"595x842"), u"10 10 585 832");
}

// One value read straight from the file is the value the whole file gives.
TEST_F(ProfileStringTest, OneValueReadAloneIsTheWholeFilesValue)
{
    // Repeats the awkward cases from the parsing test and adds a byte order mark, a second [fax
    // setup] section and a key with an empty value.
    std::ofstream(Path(), std::ios::binary) << "\xEF\xBB\xBF; comment\r\n"
                                               "key=outside any section\r\n"
                                               "[Fax Setup]\r\n"
                                               "  Phonebook =  \"/old/Fax.pb\"  \r\n"
                                               "phonebook=second\r\n"
                                               "no equals sign\r\n"
                                               "[Other\r\n"
                                               "Empty=\r\n"
                                               "[other]\n"
                                               "Name='x'\n"
                                               "[fax setup]\n"
                                               "Phonebook=third\n"
                                               "Cover=\n";
    const IniFile whole = IniFile::Load(Path());
    const std::pair<const char16_t*, const char16_t*> lookups[] = {
        {u"fax setup", u"PHONEBOOK"}, {u"Fax Setup", u"key"},  {u"Fax Setup", u"Empty"}, {u"Other", u"name"},
        {u"Missing", u"name"},        {u"FAX SETUP", u"cover"}, {u"", u"key"},           {u"Other", u""},
    };
    for (const auto& [section, key] : lookups) {
        // Compares optional values, so both reads must also agree on what is not found.
        EXPECT_EQ(IniFile::LoadValue(Path(), section, key), whole.GetValue(section, key))
            << Utf16ToUtf8(section) << "/" << Utf16ToUtf8(key);
    }
    // Fixed values are checked as well, because the comparison above would pass if both reads were
    // wrong in the same way. The first of three Phonebook lines wins, across the repeated section
    // too.
    EXPECT_EQ(IniFile::LoadValue(Path(), u"fax setup", u"phonebook"), u"/old/Fax.pb");
    // A key with nothing after the equals sign gives an empty string, which is not the same as no
    // value. It stands in the second [fax setup] section, so the search must go on past the first.
    EXPECT_EQ(IniFile::LoadValue(Path(), u"Fax Setup", u"Cover"), u"");
    // A file that does not exist gives no value, the same answer as a missing key.
    EXPECT_EQ(IniFile::LoadValue(m_root + "/missing.ini", u"Fax Setup", u"Phonebook"), std::nullopt);
}

}  // namespace inifile_test
