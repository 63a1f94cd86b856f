// The fax job's flow once its document started, on a device registered for
// the application's DC: which jobs it takes up, the escapes it sends in
// order and what the rendering plug-in reads of them, the job held and
// released around the cover sheet, and an escape the device refuses, which
// refuses the job and keeps the fax data file as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "complugins/devmode/virtualizedpdevjobdatamgr.h"
#include "complugins/devmode/xdevmode.h"
#include "complugins/devmode/xoempdev.h"
#include "complugins/features/lanfax/lanfaxjobrecords.h"
#include "complugins/features/lanfax/lanfaxverticalfeature.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/tables/valueenums.h"
#include "lanfax/ldapphonebook/lanfaxdatafile.h"
#include "spooler/printjobs.h"
#include "tavik/devmodebuilder.h"
#include "tavik/testsupport.h"
#include "tests/attributebytestesting.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/operatingsystem.h"
#include "toolbelt/persistentattributes.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "toolbelt/printjob.h"
#include "toolbelt/productdata.h"
#include "toolbelt/utf8ini.h"
#include "win/extescape.h"

namespace lanfaxverticalfeatureprinttime_test {

using namespace attributebytestesting;
using namespace DataModelValues;

// Numbers of the job data items the tests write through VirtualizedPDevJobDataMgr. FaxJob finds
// the job's state under the same numbers, so a change on either side alone leaves the jobs here
// unrecognised.
constexpr std::uint32_t kItemNotProcessed = 11;
constexpr std::uint32_t kItemJobId = 16;
constexpr std::uint32_t kItemLanFaxMarker = 19;
constexpr std::int32_t kLanFaxStartMarker = 0x474B5321;
// First and last of these also bound the range AnsweringDevice records. The two codes in between,
// 0xF43575CD and 0xF43575CE, have no name here but would be recorded too, and would then fail the
// exact comparisons of the sent list.
constexpr ULONG kRecipients = 0xF43575CC;
constexpr ULONG kSettings = 0xF43575CF;
constexpr ULONG kEmail = 0xF43575D0;

std::int32_t FeatureNumber(const char* keyword)
{
    return static_cast<std::int32_t>(FeatureId(CXString(keyword)).GetFeatureEnum());
}

// The job's device object: it keeps the job data, and keeps and answers
// each fax escape as the test says (1 unless told).
class AnsweringDevice : public XOemPdev {
public:
    int DrvEscape(ULONG escape, ULONG inputSize, const void* input, ULONG outputSize, void* output) override
    {
        // Escapes outside the fax range go on to the base class, so the job data and everything
        // else the flow asks of the device work as on a plain XOemPdev.
        if (escape < kRecipients || escape > kEmail) {
            return XOemPdev::DrvEscape(escape, inputSize, input, outputSize, output);
        }
        // Recorded before the answer is looked up, so a refused escape still shows up in the list
        // as the last one sent.
        escapes.push_back(escape);
        // Copied with its length, since the payloads hold zero bytes and the sender's buffer need
        // not outlive the call.
        inputs.emplace_back(static_cast<const char*>(input), inputSize);
        const auto told = answers.find(escape);
        return told != answers.end() ? told->second : 1;
    }
    // Runs parallel to inputs: inputs[i] is the payload of escapes[i]. A test that reads payloads
    // over several rounds has to clear both.
    std::vector<ULONG> escapes;
    std::vector<std::string> inputs;
    std::map<ULONG, int> answers;
};

// A PostScript printer with a spooler job, the job's DC marked a LAN fax
// job's, and a fax data file of two recipients and an e-mail.
class LanFaxPrintTimeTest : public tavik::test::StateRootTest {
protected:
    LanFaxPrintTimeTest() : m_printer(CXString("Fax Office"))
    {
        // The device must be registered before the job data is written below, as that data is kept
        // by the device found through this DC.
        RegisterPrinterDcDevice(Dc(), &m_device);
        // 0x200 is the capability value with which the flow takes the job up; the test of jobs
        // left alone uses 0x400 for a driver it passes over.
        m_printer.SetPrinterDataDword(PrintDriver::kDriverCapabilityValue, 0x200);
        m_product.SetControllerFamily(VAL_TKDV_HALCYON);
        std::u16string document = u"Fax.pdf";
        std::u16string type = u"RAW";
        DOC_INFO_1W info{document.data(), nullptr, type.data()};
        // StartDocPrinterW returns the new job's number, or 0 on failure. A constructor can't stop
        // a test with ASSERT, so the first test checks the number instead.
        m_jobId = StartDocPrinterW(Handle(), 1, reinterpret_cast<const BYTE*>(&info));
        // Marks the DC as the one of a started LAN fax job and ties it to the spooler job, which
        // the flow needs to hold and release that job.
        VirtualizedPDevJobDataMgr data(Dc(), Handle());
        data.SetLongValue(kItemLanFaxMarker, kLanFaxStartMarker);
        data.SetLongValue(kItemJobId, static_cast<std::int32_t>(m_jobId));
    }
    ~LanFaxPrintTimeTest() override
    {
        // Deleted while the device is still registered, because the job data is reached through
        // it. The printer handle is still good here, since members are destroyed after this body
        // has run.
        VirtualizedPDevJobDataMgr(Dc(), Handle()).DeleteJobData();
        // The registration holds a pointer to m_device, which goes away with the fixture, so it
        // has to be withdrawn first.
        RegisterPrinterDcDevice(Dc(), nullptr);
    }
    HANDLE Handle() { return m_printer.GetPrinterHandle(false); }
    // No GDI device context stands behind this value. It is the address of a member, so it is
    // unique while the fixture lives, and it serves as the key under which the device is
    // registered.
    HDC Dc() { return reinterpret_cast<HDC>(&m_anchor); }

    // The feature as the document events set it up for the job.
    LanFaxVerticalFeature& Feature()
    {
        // Set anew on each use, so the feature has its printer and product before any call, the
        // query for the data file's path included.
        m_feature.SetPrinterContext(Handle(), &m_product, true, true);
        return m_feature;
    }
    std::string Path() { return Feature().GetFaxDataFile().ToUtf8(); }
    // The ASSERTs in here return from this helper alone; the calling test records the failure and
    // runs on.
    void WriteFile()
    {
        const std::string path = Path();
        // The folder is cut from the path at its last slash and made first, since in a fresh state
        // root nothing else has created it yet.
        OperatingSystem::CreateDirectoryW(CXString::FromUtf8(path.substr(0, path.rfind('/'))));
        const UTF8Ini ini(Feature().GetFaxDataFile());
        ini.CustomWritePrivateProfileInt(u"General", u"Version", 6);
        // Has to agree with the number of Recipient_n entries written by the loop below.
        ini.CustomWritePrivateProfileInt(u"General", u"Recipients", 2);
        const char* const numbers[] = {"555,0100", "5550199"};
        for (int i = 0; i < 2; ++i) {
            // Zeroed first, so the bytes behind the short names and numbers are the same in each
            // run.
            LanFaxRecipientRecord record{};
            CopyToFaxRecipientField(record.name, CXString(i == 0 ? "Carol Davis" : "Evan Foster"));
            CopyToFaxRecipientField(record.faxNumber, CXString(numbers[i]));
            // The first recipient's 7 comes back as the text "7" in the recipients escape; the
            // second has mailbox number 0.
            record.mailboxNumber = i == 0 ? 7 : 0;
            record.kind = 1;
            const CXString key = TavikUtilities::formatString("Recipient_%d", i + 1);
            ASSERT_TRUE(ini.WritePrivateProfileStructW(u"Recipients", key.c_str(), &record, sizeof record));
        }
        const std::u16string email = u"ops@example.test";
        // The length is in bytes and counts the closing zero: 16 characters and the zero make 17
        // units, 34 bytes. The e-mail escape carries the same address as 16 single bytes without a
        // zero.
        ini.CustomWritePrivateProfileInt(u"Confirmation Email", u"EmailLength",
                                         static_cast<int>((email.size() + 1) * 2));
        ASSERT_TRUE(ini.WritePrivateProfileStructW(u"Confirmation Email", u"EmailRecipients", email.c_str(),
                                                   static_cast<UINT>((email.size() + 1) * 2)));
    }
    // A file that can't be opened gives an empty string, so a deleted data file does not compare
    // equal to the bytes read before the job.
    static std::string FileBytes(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    // The job's DEVMODE: job type, prefix and the fax collection.
    ByteBuffer JobDevmode(std::int32_t jobType = VAL_TKDV_JOB_TYPE_FAX, bool coverSheet = false,
                          const char* prefix = "9,")
    {
        // XDevmode edits the DEVMODE in place in this vector, so the vector must keep its storage
        // until the result is taken from it at the end.
        std::vector<std::uint8_t> bytes = tavik::test::DevmodeBuilder().Build();
        XDevmode devmode(reinterpret_cast<DEVMODEW*>(bytes.data()));
        // The options within the fax collection. They go in as one nested list entry, while job
        // type and prefix sit beside the collection at the top level.
        const AttributeBytesRawList fax = Raw({
            OptionEntry(FeatureNumber("tkdv-lanfax-coversheet"),
                        coverSheet ? VAL_LANFAX_COVERSHEET_ON : VAL_LANFAX_COVERSHEET_OFF),
            OptionEntry(FeatureNumber("confirmation-sheet"), VAL_CONFIRMATION_SHEET_AFTER_ALL_RECIPIENTS),
            OptionEntry(FeatureNumber("output-quality"), VAL_SUPER_FINE),
            OptionEntry(FeatureNumber("send-speed"), VAL_G3),
        });
        AttributeBytesIndexedList list;
        list.ImportFromRawList(Raw({
            OptionEntry(FeatureNumber("tkdv-job-type"), jobType),
            StringEntry(FeatureNumber("tkdv-lanfax-prefix"), CXString(prefix)),
            ListEntry(FeatureNumber("fax-out-col"), 0, fax),
        }));
        devmode.SetAttributeBytesIndexedList(PersistentAttributes::GetDataModelDocPropNameSpaceId(), list);
        return ByteBuffer(bytes.data(), bytes.size());
    }
    DWORD JobStatus()
    {
        PrintJob job(Handle(), m_jobId, 1);
        const JOB_INFO_1W* info = job.GetJobInfoPtr();
        // The fallback has each bit set, the paused bit too, so a job whose data can't be read
        // fails a check that it is not held.
        return info != nullptr ? info->Status : 0xFFFFFFFF;
    }

    Printer m_printer;
    ProductData m_product;
    LanFaxVerticalFeature m_feature;
    AnsweringDevice m_device;
    DWORD m_jobId = 0;
    int m_anchor = 0;
};

TEST_F(LanFaxPrintTimeTest, AFaxJobHandsOverItsRecipientsSettingsAndEmailInOrderAndTheFileGoes)
{
    WriteFile();
    ASSERT_NE(m_jobId, 0u);
    ByteBuffer devmode = JobDevmode();
    EXPECT_EQ(Feature().FaxJob(Dc(), devmode, nullptr, nullptr), 0);
    // Compares the whole list, so a missing, repeated or extra fax escape fails as well as a wrong
    // order. It is an ASSERT because the payloads are indexed below.
    ASSERT_EQ(m_device.escapes, (std::vector<ULONG>{kRecipients, kSettings, kEmail}));
    std::int32_t count = 0;
    // The payload begins with a 32-bit count, and the recipient entries follow directly behind it
    // at byte 4.
    std::memcpy(&count, m_device.inputs[0].data(), 4);
    EXPECT_EQ(count, 2);
    LanFaxRecipientEscapeEntry first{};
    std::memcpy(&first, m_device.inputs[0].data() + 4, sizeof first);
    EXPECT_EQ(FaxRecipientFieldText(first.mailbox), CXString("7"));
    // The settings from the confirmation sheet on, the prefix at 14.
    const std::string& settings = m_device.inputs[1];
    // 88 bytes is where the send time ends: it starts at 58 and takes 14 digits and a closing
    // zero, 15 UTF-16 units or 30 bytes.
    ASSERT_EQ(settings.size(), 88u);
    std::int32_t options[3] = {};
    std::memcpy(options, settings.data(), sizeof options);
    EXPECT_EQ(options[0], VAL_CONFIRMATION_SHEET_AFTER_ALL_RECIPIENTS);
    EXPECT_EQ(options[1], VAL_SUPER_FINE);
    EXPECT_EQ(options[2], VAL_G3);
    // The prefix is UTF-16: '9', ',' and the closing zero take 6 bytes. The explicit length keeps
    // std::string from ending at the first zero byte.
    EXPECT_EQ(settings.substr(14, 6), std::string("9\0,\0\0\0", 6));
    // Year to minute, then 0 seconds.
    const std::string sent = settings.substr(58, 30);
    for (int i = 0; i < 14; ++i) {
        EXPECT_TRUE(sent[2 * i] >= '0' && sent[2 * i] <= '9' && sent[2 * i + 1] == '\0') << i;
    }
    // Digits 13 and 14 begin at byte 24 and are both '0', followed by the closing zero. The
    // literal is split because "\00" would be read as a single octal escape.
    EXPECT_EQ(sent.substr(24, 6), std::string("0\0" "0\0\0\0", 6));
    EXPECT_EQ(m_device.inputs[2], "ops@example.test");
    EXPECT_FALSE(OperatingSystem::FileExists(CXString::FromUtf8(Path()))) << "nothing was to be kept";
    EXPECT_EQ(JobStatus() & JOB_STATUS_PAUSED, 0u) << "the job is not left held";
}

// A refusal below 0 refuses the job: nothing more is sent, the job is not
// left held and the data file stays byte for byte for the next try.
TEST_F(LanFaxPrintTimeTest, ARefusedEscapeRefusesTheJobAndKeepsTheFile)
{
    struct Case {
        const char* name;
        ULONG refused;
        // The refused escape is part of the list, as the device records it before it answers.
        std::vector<ULONG> sent;
    };
    const Case cases[] = {
        {"recipients", kRecipients, {kRecipients}},
        {"settings", kSettings, {kRecipients, kSettings}},
        {"e-mail", kEmail, {kRecipients, kSettings, kEmail}},
    };
    for (const Case& c : cases) {
        // Written again in each round, so that each refusal meets a complete file whatever the
        // round before did to it.
        WriteFile();
        const std::string before = FileBytes(Path());
        m_device.escapes.clear();
        m_device.inputs.clear();
        // Assigning replaces the whole map, so the refusal of the round before is gone and the
        // other escapes are answered with 1 again.
        m_device.answers = {{c.refused, -1}};
        ByteBuffer devmode = JobDevmode();
        EXPECT_EQ(Feature().FaxJob(Dc(), devmode, nullptr, nullptr), -1) << c.name;
        EXPECT_EQ(m_device.escapes, c.sent) << c.name;
        EXPECT_EQ(FileBytes(Path()), before) << c.name;
        EXPECT_EQ(JobStatus() & JOB_STATUS_PAUSED, 0u) << c.name;
    }
}

// Jobs the flow leaves alone: it sends nothing and the file stays.
TEST_F(LanFaxPrintTimeTest, OnlyAMarkedFaxJobOfAFaxLanguageIsTakenUp)
{
    struct Case {
        const char* name;
        std::int32_t jobType;
        std::int32_t marker;
        std::int32_t notProcessed;
        std::uint32_t capability;
    };
    // Each row differs from a job that is taken up in one value: job type, marker, the
    // not-processed item or the driver capability.
    const Case cases[] = {
        {"a print job", VAL_NORMAL_PRINT, kLanFaxStartMarker, 0, 0x200},
        {"no LAN fax marker", VAL_TKDV_JOB_TYPE_FAX, 0, 0, 0x200},
        {"the cover sheet's own DC", VAL_TKDV_JOB_TYPE_FAX, kLanFaxStartMarker, 2, 0x200},
        {"a driver of no fax language", VAL_TKDV_JOB_TYPE_FAX, kLanFaxStartMarker, 0, 0x400},
    };
    for (const Case& c : cases) {
        WriteFile();
        const std::string before = FileBytes(Path());
        m_device.escapes.clear();
        VirtualizedPDevJobDataMgr data(Dc(), Handle());
        // Marker and item are written in each round, since the job data outlives a round and would
        // carry the value of the row before.
        data.SetLongValue(kItemLanFaxMarker, c.marker);
        data.SetLongValue(kItemNotProcessed, c.notProcessed);
        m_printer.SetPrinterDataDword(PrintDriver::kDriverCapabilityValue, c.capability);
        ByteBuffer devmode = JobDevmode(c.jobType);
        EXPECT_EQ(Feature().FaxJob(Dc(), devmode, nullptr, nullptr), 0) << c.name;
        EXPECT_TRUE(m_device.escapes.empty()) << c.name;
        EXPECT_EQ(FileBytes(Path()), before) << c.name;
    }
    ByteBuffer tooShort(8);
    EXPECT_EQ(Feature().FaxJob(Dc(), tooShort, nullptr, nullptr), 0) << "no DEVMODE";
    EXPECT_TRUE(m_device.escapes.empty());
}

// On a basalt controller the prefix's commas become hyphens and the send
// time is hours and minutes.
TEST_F(LanFaxPrintTimeTest, ABasaltJobDialsWithHyphensAndSendsAtHoursAndMinutes)
{
    // Has to precede FaxJob, as Feature() hands m_product over with the printer context.
    m_product.SetControllerFamily(VAL_TKDV_BASALT);
    WriteFile();
    ByteBuffer devmode = JobDevmode(VAL_TKDV_JOB_TYPE_FAX, false, "9,1");
    ASSERT_EQ(Feature().FaxJob(Dc(), devmode, nullptr, nullptr), 0);
    ASSERT_GE(m_device.inputs.size(), 2u);
    const std::string& settings = m_device.inputs[1];
    // "9,1" becomes "9-1": three UTF-16 units and the closing zero, 8 bytes from 14 on. The
    // literal is split so that the zero and the '1' don't merge into one octal escape.
    EXPECT_EQ(settings.substr(14, 8), std::string("9\0-\0" "1\0\0\0", 8));
    // Five characters and a zero are 12 bytes. In a time such as 08:05 the colon is the third
    // unit, at byte 4, and the closing zero is at byte 10.
    const std::string sent = settings.substr(58, 12);
    EXPECT_EQ(sent[4], ':') << "HH:MM";
    EXPECT_EQ(sent.substr(10, 2), std::string(2, '\0'));
}

// The job held while the cover sheet is made is released after; a job
// that was already held stays so.
TEST_F(LanFaxPrintTimeTest, TheJobIsNotLeftHeldAndAUsersHoldStays)
{
    WriteFile();
    ByteBuffer devmode = JobDevmode(VAL_TKDV_JOB_TYPE_FAX, true);
    EXPECT_EQ(Feature().FaxJob(Dc(), devmode, nullptr, nullptr), 0);
    EXPECT_EQ(JobStatus() & JOB_STATUS_PAUSED, 0u);

    WriteFile();
    // Paused before the flow starts, so FaxJob meets a job that is already held and must not
    // release it when the cover sheet is done.
    ASSERT_TRUE(SetJobW(Handle(), m_jobId, 0, nullptr, JOB_CONTROL_PAUSE));
    ByteBuffer again = JobDevmode(VAL_TKDV_JOB_TYPE_FAX, true);
    EXPECT_EQ(Feature().FaxJob(Dc(), again, nullptr, nullptr), 0);
    EXPECT_NE(JobStatus() & JOB_STATUS_PAUSED, 0u) << "the user's hold stays";
}

}  // namespace lanfaxverticalfeatureprinttime_test
