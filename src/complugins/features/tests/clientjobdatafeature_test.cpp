// The client job data of a job copied into the rendering-time device's job
// data, over index strings of every kind the job may hold; the job's
// secrets kept sealed in the stored list and opened only by the copy; and
// the two holder features of the same family.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "complugins/devmode/xoempdev.h"
#include "complugins/features/cacverticalfeature.h"
#include "complugins/features/clientjobdataverticalfeature.h"
#include "complugins/features/printwarningverticalfeature.h"
#include "spooler/clientjobdata.h"
#include "spooler/printerhandle.h"
#include "tavik/clientjobdatalist.h"
#include "tavik/expectthrow.h"
#include "tavik/testsupport.h"
#include "toolbelt/dataencrypter.h"
#include "win/unicodetext.h"

namespace clientjobdatafeature_test {

constexpr DWORD kJob = 31;

// What the device holds after the copy: texts and numbers by id.
struct Expected {
    std::vector<std::pair<std::uint32_t, const char16_t*>> texts;
    std::vector<std::pair<std::uint32_t, std::int32_t>> numbers;
};

struct CopyCase {
    const char* what;
    const char16_t* list;
    std::int32_t copied;
    Expected held;
    // Ids the device must not hold.
    std::vector<std::uint32_t> absent;
};

class ClientJobDataFeatureTest : public tavik::test::StateRootTest {
protected:
    ClientJobDataFeatureTest() { OpenPrinterW(u"Office", &m_printer, nullptr); }
    ~ClientJobDataFeatureTest() override { ClosePrinter(m_printer); }

    HANDLE m_printer = nullptr;
};

TEST_F(ClientJobDataFeatureTest, TheCopyOverIndexStrings)
{
    const CopyCase cases[] = {
        {"a number and a text", u"L12=5;S40=Draft;", 2, {{{40, u"Draft"}}, {{12, 5}}}, {}},
        {"no final semicolon", u"S40=a;L12=-7", 2, {{{40, u"a"}}, {{12, -7}}}, {}},
        {"an escaped text", u"S3=1%3B2%25", 1, {{{3, u"1;2%"}}, {}}, {}},
        {"an empty text", u"S3=", 1, {{{3, u""}}, {}}, {}},
        {"another letter", u"X5=1;B6=AA==;L7=2", 1, {{}, {{7, 2}}}, {5, 6}},
        {"lower-case letters", u"l5=1;s6=x", 0, {}, {5, 6}},
        {"id 0", u"L0=1;S0=x;S3=y", 1, {{{3, u"y"}}, {}}, {0}},
        {"an id that is no number", u"L1a=1;S 2=x;L+3=4;S-4=y;L5=5", 1, {{}, {{5, 5}}}, {1, 2, 3, 4}},
        {"ids beyond 32 bits", u"L4294967296=1;S99999999999999999999=x;L4294967295=2", 1,
         {{}, {{4294967295u, 2}}}, {0, 1}},
        {"a text that cannot be read", u"S7=50%;S8=ok", 1, {{{8, u"ok"}}, {}}, {7}},
        {"a number that cannot be read", u"L9=abc;L10=99999999999;L11=1", 1, {{}, {{11, 1}}}, {9, 10}},
        {"entries without a value", u"garbage;L3;;=;L4=4", 1, {{}, {{4, 4}}}, {3}},
        {"a name running into the next entry", u"L5;S6=x", 1, {{{6, u"x"}}, {}}, {5}},
        {"one name twice: the first value, counted twice", u"S9=a;S9=b", 2, {{{9, u"a"}}, {}}, {}},
        {"a number and a text of one id", u"L9=1;S9=a", 2, {{{9, u"a"}}, {}}, {}},
        {"nothing", u"", 0, {}, {1}},
        {"only separators", u";;;", 0, {}, {}},
    };
    for (const CopyCase& c : cases) {
        tavik::test::PutClientJobData(m_printer, kJob, c.list);
        const ClientJobDataVerticalFeature feature(m_printer, kJob);
        XOemPdev device;
        EXPECT_EQ(ClientJobDataVerticalFeature::CopyJobDataToPdev(feature, device), c.copied) << c.what;
        for (const auto& [id, text] : c.held.texts) {
            CXString held;
            EXPECT_TRUE(device.GetString(id, held)) << c.what << " S" << id;
            EXPECT_EQ(held, CXString(text)) << c.what << " S" << id;
        }
        for (const auto& [id, number] : c.held.numbers) {
            std::int32_t held = 0;
            EXPECT_TRUE(device.GetLong(id, held)) << c.what << " L" << id;
            EXPECT_EQ(held, number) << c.what << " L" << id;
        }
        for (const std::uint32_t id : c.absent) {
            CXString text;
            std::int32_t number = 0;
            EXPECT_FALSE(device.GetString(id, text) || device.GetLong(id, number)) << c.what << " " << id;
        }
    }
}

TEST_F(ClientJobDataFeatureTest, AJobWithoutDataOrAListBeyondTheCapsCopiesNothing)
{
    XOemPdev device;
    EXPECT_EQ(ClientJobDataVerticalFeature::CopyJobDataToPdev(ClientJobDataVerticalFeature(m_printer, kJob), device),
              0);
    EXPECT_EQ(ClientJobDataVerticalFeature::CopyJobDataToPdev(ClientJobDataVerticalFeature(nullptr, kJob), device), 0);
    std::u16string list;
    for (std::size_t id = 1; id <= ClientJobDataReaderWriter::kMaxParameters + 1; ++id) {
        list += u"L" + Utf8ToUtf16(std::to_string(id)) + u"=1;";
    }
    tavik::test::PutClientJobData(m_printer, kJob, list);
    EXPECT_EQ(ClientJobDataVerticalFeature::CopyJobDataToPdev(ClientJobDataVerticalFeature(m_printer, kJob), device),
              0);
    // Within the cap every item arrives.
    list.resize(list.rfind(u'L'));
    tavik::test::PutClientJobData(m_printer, kJob, list);
    EXPECT_EQ(ClientJobDataVerticalFeature::CopyJobDataToPdev(ClientJobDataVerticalFeature(m_printer, kJob), device),
              static_cast<std::int32_t>(ClientJobDataReaderWriter::kMaxParameters));
}

TEST_F(ClientJobDataFeatureTest, AParameterSetReplacesTheIdAndBytesTravelAsBase64)
{
    tavik::test::PutClientJobData(m_printer, kJob, u"S42=old;L43=1");
    ClientJobDataVerticalFeature writer(m_printer, kJob, nullptr);
    writer.SetParameter(42, CXString(u"Ann, 17.12.2026  09:30, Report; final"));
    ByteBuffer metrics;
    for (const std::uint8_t byte : {0x00, 0xFF, 0x10, 0x3B, 0x25}) {
        metrics.Append(&byte, 1);
    }
    writer.SetBase64Parameter(43, metrics);
    EXPECT_EQ(metrics.GetSize(), 0u);
    ASSERT_TRUE(writer.CommitAdditions());

    const ClientJobDataVerticalFeature reader(m_printer, kJob);
    CXString text;
    ASSERT_TRUE(reader.GetStringFromParameterList(42, text));
    EXPECT_EQ(text, CXString(u"Ann, 17.12.2026  09:30, Report; final"));
    std::int32_t number = 0;
    EXPECT_FALSE(reader.GetLongFromParameterList(43, number));
    ByteBuffer bytes;
    ASSERT_TRUE(reader.GetByteBufferFromParameterList(43, bytes));
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.GetData(), bytes.GetData() + bytes.GetSize()),
              (std::vector<std::uint8_t>{0x00, 0xFF, 0x10, 0x3B, 0x25}));
}

// The stored list's bytes hold the text neither as ASCII nor as UTF-16LE.
bool StoredListHolds(HANDLE printer, DWORD jobId, const std::string& text)
{
    const auto bytes = GetClientJobData(printer, jobId, ClientJobDataReaderWriter::kMaxClientJobDataBytes);
    if (!bytes) {
        return false;
    }
    const std::string stored(bytes->begin(), bytes->end());
    std::string wide;
    for (const char c : text) {
        wide += c;
        wide += '\0';
    }
    return stored.find(text) != std::string::npos || stored.find(wide) != std::string::npos;
}

TEST_F(ClientJobDataFeatureTest, TheJobsPasscodesAreStoredSealedAndOpenedForTheDevice)
{
    const struct {
        std::uint32_t id;
        const char* secret;
    } cases[] = {
        {26, "735102"},    // the accounting user id's passcode
        {27, "bill;%42"},  // the billing id's, with the list's separator and escape
        {30, "60381947"},  // the secure-print passcode
    };
    tavik::test::TraceCapture trace;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // A job of its own for each.
        const DWORD job = kJob + c.id;
        ClientJobDataVerticalFeature writer(m_printer, job, nullptr);
        writer.SetParameter(c.id, CXString(c.secret));
        writer.SetParameter(40, CXString("Draft"));
        ASSERT_TRUE(writer.CommitAdditions());
        EXPECT_FALSE(StoredListHolds(m_printer, job, c.secret));
        EXPECT_TRUE(StoredListHolds(m_printer, job, "Draft")) << "other items stay as they are";

        const ClientJobDataVerticalFeature reader(m_printer, job);
        CXString stored;
        ASSERT_TRUE(reader.GetStringFromParameterList(c.id, stored));
        EXPECT_NE(stored, CXString(c.secret));
        XOemPdev device;
        EXPECT_EQ(ClientJobDataVerticalFeature::CopyJobDataToPdev(reader, device), 2);
        CXString opened;
        ASSERT_TRUE(device.GetString(c.id, opened));
        EXPECT_EQ(opened, CXString(c.secret));
        ASSERT_TRUE(device.GetString(40, opened));
        EXPECT_EQ(opened, CXString("Draft"));
    }
    // A job without a passcode carries an empty one, which holds no secret.
    ClientJobDataVerticalFeature writer(m_printer, kJob, nullptr);
    writer.SetParameter(30, CXString());
    ASSERT_TRUE(writer.CommitAdditions());
    XOemPdev device;
    EXPECT_EQ(ClientJobDataVerticalFeature::CopyJobDataToPdev(ClientJobDataVerticalFeature(m_printer, kJob), device),
              1);
    CXString opened("x");
    ASSERT_TRUE(device.GetString(30, opened));
    EXPECT_EQ(opened, CXString());
    for (const std::string& line : trace.lines) {
        for (const auto& c : cases) {
            EXPECT_EQ(line.find(c.secret), std::string::npos) << line;
        }
    }
}

TEST_F(ClientJobDataFeatureTest, ASealedItemThatDoesNotOpenIsPassedOver)
{
    std::u16string foreign;
    {
        // Sealed under another user's key, in a list of no job.
        tavik::test::TemporaryFolder other("tavik-root");
        const tavik::test::ScopedEnvironment otherRoot("TAVIK_ROOT", other.Path().c_str());
        ClientJobDataVerticalFeature writer(nullptr, kJob, nullptr);
        writer.SetParameter(30, CXString("2468"));
        CXString text;
        ASSERT_TRUE(writer.GetStringFromParameterList(30, text));
        foreign = text.Str();
    }
    const struct {
        const char* what;
        std::u16string value;
    } cases[] = {
        {"sealed under another key", foreign},
        {"no Base64", u"2468"},
        {"too short to be sealed", u"AAAA"},
    };
    for (const auto& c : cases) {
        tavik::test::PutClientJobData(m_printer, kJob, u"S26=" + c.value + u";S30=" + c.value + u";L12=5");
        XOemPdev device;
        EXPECT_EQ(ClientJobDataVerticalFeature::CopyJobDataToPdev(ClientJobDataVerticalFeature(m_printer, kJob), device),
                  1)
            << c.what;
        CXString text;
        EXPECT_FALSE(device.GetString(26, text) || device.GetString(30, text)) << c.what;
        std::int32_t number = 0;
        EXPECT_TRUE(device.GetLong(12, number)) << c.what;
    }
}

TEST_F(ClientJobDataFeatureTest, APasscodeThatCannotBeSealedIsLeftOutAndTracedWithoutIt)
{
    // A user key that others may read is refused, never used.
    const std::filesystem::path key = DataEncrypter::GetUserKeyFilePath().ToUtf8();
    std::filesystem::create_directories(key.parent_path());
    std::ofstream(key) << std::string(32, 'k');
    std::filesystem::permissions(key, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                          std::filesystem::perms::group_read | std::filesystem::perms::others_read);
    tavik::test::PutClientJobData(m_printer, kJob, u"S30=old;S40=x");
    tavik::test::TraceCapture trace;
    ClientJobDataVerticalFeature writer(m_printer, kJob, nullptr);
    writer.SetParameter(30, CXString("60381947"));
    ASSERT_TRUE(writer.CommitAdditions());
    EXPECT_FALSE(StoredListHolds(m_printer, kJob, "60381947"));
    const ClientJobDataVerticalFeature reader(m_printer, kJob);
    CXString text;
    EXPECT_FALSE(reader.GetStringFromParameterList(30, text)) << "neither the passcode nor the old one";
    EXPECT_TRUE(reader.GetStringFromParameterList(40, text));
    bool told = false;
    for (const std::string& line : trace.lines) {
        EXPECT_EQ(line.find("60381947"), std::string::npos) << line;
        told = told || line.find("parameter 30 is left out") != std::string::npos;
    }
    EXPECT_TRUE(told);
}

TEST(HolderFeatures, TheyStartWithoutPrinterAndNameTheWarningsPreference)
{
    const CACVerticalFeature card;
    EXPECT_EQ(card.GetPrinterHandle(), nullptr);
    PrintWarningVerticalFeature warning;
    EXPECT_EQ(warning.GetPrinterHandle(), nullptr);
    EXPECT_EQ(warning.GetWarningKeyName(), CXString("AdobeReaderWarning"));
    EXPECT_EQ(warning.GetPreferenceValueName(), CXString("SettingsPreference"));
    warning.SetPrinterHandle(reinterpret_cast<HANDLE>(0x10));
    EXPECT_EQ(warning.GetPrinterHandle(), reinterpret_cast<HANDLE>(0x10));
}

}  // namespace clientjobdatafeature_test
