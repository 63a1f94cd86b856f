/*
 * Runs the watermark store functions and CTxtWaterMark against one INI file in the test's own
 * state folder. A test either starts without a file or writes its text with WriteIni, makes the
 * calls, and then checks return values, stored keys and, where a write matters, the file's bytes
 * or its read-only state. Definitions live in sections named by their id, while the General
 * section holds NextID, the id the next new definition gets. The tests share the walk over ids in
 * Enumerate, which follows each returned next id until none is left.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "renderingutilities/watermark/txtwatermark.h"
#include "renderingutilities/watermark/watermarkdraw.h"
#include "renderingutilities/watermark/watermarkstore.h"
#include "toolbelt/utf8ini.h"
#include "wmtesting.h"

namespace watermarkstore_test {

using wmtesting::TextSection;

class WatermarkStoreTest : public wmtesting::WatermarkFileTest {
protected:
    // The ids and names enumeration gives, starting at id 0.
    std::vector<std::pair<int, std::u16string>> Enumerate()
    {
        // Id 0 is no watermark: asking for it gives only the first real id in next, so it is left
        // out of the result. The walk stops at a next id of 0 or less, normally -2, and the guard
        // ends it after 100 calls should the ids ever run in a circle.
        std::vector<std::pair<int, std::u16string>> found;
        int id = 0;
        for (int guard = 0; guard < 100; ++guard) {
            WCHAR name[1024] = {};
            int next = 0;
            EXPECT_EQ(xWmFindWatermark(Ini(), id, name, 1024, &next), 1);
            if (id > 0) {
                found.emplace_back(id, name);
            }
            if (next <= 0) {
                break;
            }
            id = next;
        }
        return found;
    }
    int UTF8IniNextId() const
    {
        // The default of -100 cannot be mistaken for an id, so a missing NextID shows up as a
        // failed comparison.
        return static_cast<int>(UTF8Ini(m_ini).CustomGetPrivateProfileInt(u"General", u"NextID", -100));
    }
    bool ReadOnly() const
    {
        struct stat info {};
        // Only the owner's write bit counts, and a file that does not exist gives false, so a true
        // result also proves that the file is there.
        return ::stat(m_path.c_str(), &info) == 0 && (info.st_mode & S_IWUSR) == 0;
    }
};

TEST_F(WatermarkStoreTest, DefaultsFillANewFileAndEnumerationSkipsDeletedIds)
{
    // The name and next start with values the call must replace, which shows that it writes both
    // even when there is no file to search.
    WCHAR name[1024] = {u'x'};
    int next = 7;
    EXPECT_EQ(xWmFindWatermark(Ini(), 0, name, 1024, &next), 1);
    EXPECT_EQ(name[0], 0);
    EXPECT_EQ(next, -2);

    EXPECT_EQ(Add3PreExistingWm(m_ini), 3);
    EXPECT_TRUE(ReadOnly());
    // The numeric read looks in section 1, and NextID stands in General, so it reads as a missing
    // key, which is 0.
    EXPECT_EQ(xWmGetIntFromIni(u"NextID", 1, m_ini), 0) << "a key of another section";
    EXPECT_EQ(UTF8IniNextId(), 4);
    const auto all = Enumerate();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0], std::make_pair(1, std::u16string(u"Confidential")));
    EXPECT_EQ(all[2].first, 3);
    for (int id = 1; id <= 3; ++id) {
        EXPECT_EQ(xWmGetType(Ini(), id), XWMTYPE_TEXT);
        EXPECT_EQ(xWmGetIntFromIni(u"Density", id, m_ini), 25);
        EXPECT_EQ(xWmGetIntFromIni(u"FontEscapement", id, m_ini), 450);
        EXPECT_EQ(xWmGetStrFromIni(u"FontFaceName", id, m_ini), CXString(u"Arial"));
    }

    // The file is read-only at this point, so the delete has to get past that state and put it
    // back afterwards.
    EXPECT_EQ(xWmDelete(Ini(), 2), 1);
    EXPECT_TRUE(ReadOnly());
    const auto left = Enumerate();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].first, 1);
    EXPECT_EQ(left[1].first, 3);
    // The store tells a bitmap from a text by what the section holds, so an id with no section
    // still counts as a bitmap. XWMTYPE_NONE is kept for a null path or id 0.
    EXPECT_EQ(xWmGetType(Ini(), 2), XWMTYPE_BITMAP) << "an id without a section";
    // Id -1 marks a new definition that gets its id in Save. NextID is still 4 after the delete,
    // so the gap at 2 stays open.
    CTxtWaterMark added(-1, m_ini, nullptr);
    added.SetText(u"New");
    ASSERT_TRUE(added.Save());
    EXPECT_EQ(added.GetId(), 4) << "ids are never handed out again";
}

TEST_F(WatermarkStoreTest, IdsEndAt65535)
{
    WriteIni("[General]\nNextID=65535\n");
    CTxtWaterMark last(-1, m_ini, nullptr);
    last.SetText(u"last");
    ASSERT_TRUE(last.Save());
    EXPECT_EQ(last.GetId(), 65535);
    // The last save uses 65535 and leaves 65536 in NextID. From then on Save finds no id to take
    // and returns false before it writes a key.
    EXPECT_EQ(UTF8IniNextId(), 65536);
    const std::string before = ReadIni();
    CTxtWaterMark none(-1, m_ini, nullptr);
    none.SetText(u"none");
    EXPECT_FALSE(none.Save());
    EXPECT_EQ(ReadIni(), before) << "nothing is written once the ids are used up";
    // The result is 3 here too, although the file stays as it was, so the return value alone does
    // not tell that definitions were added.
    EXPECT_EQ(Add3PreExistingWm(m_ini), 3);
    EXPECT_EQ(ReadIni(), before);
}

// One file text, the id to ask for, and the name and next id expected back; a next of -2 means
// that no further id follows.
struct NameCase {
    const char* what;
    std::string file;
    int id;
    std::u16string name;
    int next;
};

TEST_F(WatermarkStoreTest, NamesAndNextIdsFollowTheSentinelAndTheVersion)
{
    // NextID is an upper bound that is itself excluded: with NextID=6 and sections 2 and 6, asking
    // for 2 gives -2 as the next id. An empty Name comes back as a single space, which keeps it
    // apart from a definition that has no name to give.
    const NameCase cases[] = {
        {"empty name", "[General]\nNextID=4\n[1]\nName=\nText=a\n[3]\nName=c\n", 1, u" ", 3},
        {"no name is skipped", "[General]\nNextID=4\n[1]\nName=a\n[2]\nText=b\n[3]\nName=c\n", 1, u"a", 3},
        {"version 5 has no name", "[General]\nNextID=3\n[1]\nName=a\nVersion=5\n[2]\nName=b\nVersion=5\n", 1, u"", 2},
        {"version -1 is 65535", "[General]\nNextID=2\n[1]\nName=a\nVersion=-1\n", 1, u"", -2},
        {"version 4 is read", "[General]\nNextID=2\n[1]\nName=a\nVersion=4\n", 1, u"a", -2},
        {"the lone 65537", "[65537]\nName=solo\n", 65537, u"solo", -2},
        {"65537 needs a name", "[65537]\nText=solo\n", 65537, u"", -2},
        {"no NextID finds nothing else", "[1]\nName=a\n", 1, u"", -2},
        {"long names arrive cut", "[General]\nNextID=2\n[1]\nName=" + std::string(300, 'n') + "\n", 1,
         std::u16string(255, u'n'), -2},
        // A damaged NextID: the next id comes from the file's sections, so a
        // NextID at the int's top costs no read per id below it.
        {"far ids below a huge NextID", "[General]\nNextID=2147483647\n[1]\nName=a\n[70000]\nName=far\n", 1, u"a",
         70000},
        {"nothing after the last of them", "[General]\nNextID=2147483647\n[1]\nName=a\n[70000]\nName=far\n", 70000,
         u"far", -2},
        {"sections in any order", "[General]\nNextID=9\n[1]\nName=a\n[6]\nName=f\n[4]\nName=d\n", 1, u"a", 4},
        {"an id written otherwise is another section", "[General]\nNextID=9\n[1]\nName=a\n[03]\nName=z\n[ 5 ]\nName=e\n",
         1, u"a", 5},
        {"ids at NextID are not found", "[General]\nNextID=6\n[2]\nName=a\n[6]\nName=f\n", 2, u"a", -2},
    };
    // The call returns 1 in each case, even when no name is found, so the name and next id carry
    // the outcome.
    for (const NameCase& c : cases) {
        WriteIni(c.file);
        WCHAR name[1024] = {};
        int next = 0;
        EXPECT_EQ(xWmFindWatermark(Ini(), c.id, name, 1024, &next), 1) << c.what;
        EXPECT_EQ(std::u16string(name), c.name) << c.what;
        EXPECT_EQ(next, c.next) << c.what;
    }
    // A name cut to 255 characters needs 256 places with its terminator, so a buffer of 255 is
    // refused. Next ends at -2 after the refused calls, which also ends a caller's walk.
    WCHAR small[255] = {};
    int next = 0;
    EXPECT_EQ(xWmFindWatermark(Ini(), 1, small, 255, &next), 0);
    EXPECT_EQ(xWmFindWatermark(Ini(), 1, nullptr, 1024, &next), 0);
    EXPECT_EQ(next, -2);
    EXPECT_EQ(xWmFindWatermark(Ini(), 1, small, 1024, nullptr), 0);
}

TEST_F(WatermarkStoreTest, AVersionAbove4IsNotDrawn)
{
    // Section 1 is a complete version 4 definition, so the null path alone explains the 0 in the
    // last call. Section 2 fails by its version, and id 0 names no definition.
    WriteIni(TextSection(1, "DRAFT") + "[2]\nText=x\nVersion=5\n");
    DEVMODEW devmode = wmtesting::Letter600();
    HDC dc = CreateDCW(nullptr, nullptr, nullptr, &devmode);
    ByteBuffer none;
    EXPECT_EQ(xWmDraw(nullptr, dc, 2, 0x904, FILETIME{}, &devmode, 100, Ini(), nullptr, 0x200, SIZE{}, none, none, 0),
              0);
    EXPECT_EQ(UIxWmDraw(nullptr, dc, 2, 0x904, FILETIME{}, &devmode, 100, Ini(), nullptr), 0);
    EXPECT_EQ(xWmDraw(nullptr, dc, 0, 0x904, FILETIME{}, &devmode, 100, Ini(), nullptr, 0x200, SIZE{}, none, none, 0),
              0);
    EXPECT_EQ(xWmDraw(nullptr, dc, 1, 0x904, FILETIME{}, &devmode, 100, nullptr, nullptr, 0x200, SIZE{}, none, none,
                      0),
              0);
    DeleteDC(dc);
}

TEST_F(WatermarkStoreTest, KeyReadsAndTheMacroIdKeepTheirLimits)
{
    // The numbers are read up to the first character that does not fit: 12abc gives 12, the blanks
    // before -7 are skipped, and z9 gives 0.
    WriteIni("[1]\nText=x\nRed=12abc\nBlue=  -7\nGreen=z9\n");
    // A missing key reads as this marker string, so a caller can tell it from a key with an empty
    // value. Id 0 is answered without a section: an empty string here, and -1 for a number.
    EXPECT_EQ(xWmGetStrFromIni(u"Name", 1, m_ini), CXString(u"!@*^%&$#"));
    EXPECT_EQ(xWmGetStrFromIni(u"Text", 0, m_ini), CXString());
    EXPECT_EQ(xWmGetIntFromIni(u"Name", 1, m_ini), 0);
    EXPECT_EQ(xWmGetIntFromIni(u"Red", 1, m_ini), 12);
    EXPECT_EQ(xWmGetIntFromIni(u"Blue", 1, m_ini), -7);
    EXPECT_EQ(xWmGetIntFromIni(u"Green", 1, m_ini), 0);
    EXPECT_EQ(xWmGetIntFromIni(u"Red", 0, m_ini), -1);
    EXPECT_EQ(xWmGetMacroId(Ini()), 23456);
    EXPECT_EQ(xWmGetMacroId(nullptr), 23456);
    // Macro ids from 1 to 32767 are stored as given. Anything outside, such as 32768 or -5, ends
    // up as the default 23456, which is also what a file without the key reports.
    for (const auto& [given, stored] : std::vector<std::pair<int, int>>{
             {0, 23456}, {-5, 23456}, {40000, 23456}, {32768, 23456}, {1, 1}, {32767, 32767}, {77, 77}}) {
        xWmSetMacroId(Ini(), given);
        EXPECT_EQ(xWmGetMacroId(Ini()), stored) << given;
    }
    // WriteIni cleared the read-only attribute, so it must have been set again by the macro id
    // writes.
    EXPECT_TRUE(ReadOnly());
    EXPECT_EQ(xWmGetType(nullptr, 1), XWMTYPE_NONE);
    EXPECT_EQ(xWmGetType(Ini(), 0), XWMTYPE_NONE);
    EXPECT_EQ(xWmDelete(Ini(), 0), 0);
    EXPECT_EQ(Add3PreExistingWm(CXString()), 0);
}

TEST_F(WatermarkStoreTest, LoadingClampsTheStoredValues)
{
    WriteIni("[1]\nText=a\nFontEscapement=450\nTimeStampFormat=9\nDateTimeAutoUpdate=2\nFontFaceName=" +
             std::string(40, 'F') + "\nXOffset=70000\nDensity=300\n" +
             "[2]\nText=b\n[3]\nBmpFile=x.bmp\n");
    CTxtWaterMark first(1, m_ini, nullptr);
    EXPECT_EQ(first.GetTimeStampFormat(), 0);
    EXPECT_EQ(first.GetDateTimeAutoUpdate(), 0);
    EXPECT_EQ(std::u16string(first.GetFont().lfFaceName), std::u16string(31, u'F'));
    // The offset keeps its low 16 bits, 70000 - 65536 = 4464, and the density its low 8 bits, 300
    // - 256 = 44.
    EXPECT_EQ(first.m_xOffset, static_cast<std::int16_t>(70000 & 0xFFFF));
    EXPECT_EQ(first.m_density, 300 & 0xFF);
    EXPECT_EQ(first.GetFont().lfEscapement, 450);
    CTxtWaterMark second(2, m_ini, nullptr);
    EXPECT_EQ(std::u16string(second.GetFont().lfFaceName), u"!@*^%&$#") << "the font mapper substitutes a face";
    // The constructor finds that section 3 is not a text definition and skips Load. Reset reports
    // the same case as 2 but keeps the id, so the Save below goes to section 3.
    CTxtWaterMark bitmap(3, m_ini, nullptr);
    EXPECT_EQ(bitmap.GetText(), CXString()) << "a bitmap section is not read";
    EXPECT_EQ(bitmap.Reset(3), 2);
    // Saving over the bitmap definition leaves none of its keys.
    bitmap.SetText(u"now text");
    ASSERT_TRUE(bitmap.Save());
    EXPECT_EQ(xWmGetStrFromIni(u"BmpFile", 3, m_ini), CXString(u"!@*^%&$#"));
    EXPECT_EQ(xWmGetType(Ini(), 3), XWMTYPE_TEXT);
}

TEST_F(WatermarkStoreTest, DamagedFilesReadAsEmptyAndAreNotOverwritten)
{
    // The first entry is built with an explicit length because its leading zero byte would
    // otherwise end the string at once.
    const std::vector<std::string> damaged = {
        std::string("\0\xff\xfe[1]\nText=x", 14),
        "[1\nText=x\n",
        "[1]\nText" + std::string(100000, 'x') + "=y\n",
        "[1]\nText=" + std::string(200000, 'x') + "\n",
        std::string(4096, '['),
    };
    for (const std::string& text : damaged) {
        WriteIni(text);
        EXPECT_NE(xWmGetType(Ini(), 1), XWMTYPE_NONE);
        WCHAR name[1024] = {};
        int next = 0;
        EXPECT_EQ(xWmFindWatermark(Ini(), 1, name, 1024, &next), 1);
        CTxtWaterMark watermark(1, m_ini, nullptr);
        // Load cuts the text to 255 characters, which matters for the value of 200000; a section
        // that is not read as text leaves it empty.
        EXPECT_LE(watermark.GetText().GetLength(), 255);
    }
    // Above the size limit the file is not read, and no write replaces it.
    WriteIni("[General]\nNextID=9\n;" + std::string(2 * 1024 * 1024, 'x') + "\n");
    // The comment line alone is 2 MiB, which takes the file over the limit. Its size must be the
    // same after the macro id is set.
    const std::size_t size = ReadIni().size();
    EXPECT_EQ(xWmGetMacroId(Ini()), 23456);
    xWmSetMacroId(Ini(), 5);
    EXPECT_EQ(ReadIni().size(), size);
    // A line break in a value cannot make a key of its own.
    WriteIni("");
    CTxtWaterMark injected(-1, m_ini, nullptr);
    injected.SetText(u"a\r\n[General]\r\nNextID=1");
    ASSERT_TRUE(injected.Save());
    // The first save into an empty file takes id 1 and leaves NextID at 2. A value of 1 would mean
    // that the last line of the text had been read as a key.
    EXPECT_EQ(UTF8IniNextId(), 2);
}

}  // namespace watermarkstore_test
