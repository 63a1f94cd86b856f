// The fax job's data beside its settings: the fax data file written from
// the confirmed fax settings and read back by python3 (configparser and
// struct), the test for a usable recipient, and the recipients and e-mail
// escapes as a device registered for a DC receives them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "complugins/features/lanfax/lanfaxjobrecords.h"
#include "lanfax/ldapphonebook/lanfaxdatafile.h"
#include "lanfaxtesting.h"
#include "tavik/testsupport.h"
#include "toolbelt/utf8ini.h"
#include "win/extescape.h"

namespace lanfaxverticalfeaturehandover_test {

using namespace lanfaxtesting;

// Reads the file back: the general keys, each record's fields and the two
// texts as their byte lengths and hex.
const char* const kPythonReader = R"PY(
import configparser, struct, sys
ini = configparser.ConfigParser(interpolation=None)
ini.optionxform = str
ini.read(sys.argv[1], encoding='utf-8')
def value(section, key):
    data = bytes.fromhex(ini[section][key])
    assert sum(data[:-1]) % 256 == data[-1], key
    return data[:-1]
def text(data):
    return data.decode('utf-16-le').split('\0')[0]
print('version', ini['General']['Version'], 'recipients', ini['General']['Recipients'])
for key in sorted(ini['Recipients']) if ini.has_section('Recipients') else []:
    data = value('Recipients', key)
    ident, name, number, org, voice, email, mailbox, kind = struct.unpack('<i64s94s120s94s120sIi', data)
    print(key, len(data), ident, text(name), text(number), text(org), text(voice), text(email), mailbox, kind)
for section, size, key in (('Cover Sheet Note', 'Size', 'Text'), ('Confirmation Email', 'EmailLength', 'EmailRecipients')):
    data = value(section, key)
    print(section, ini[section][size], len(data), data[-2:].hex(), len(text(data)))
)PY";

// Stands in for the device driver behind a DC. The four vectors grow together, one entry per call,
// so the same index in each describes the same escape.
class RecordingDevice : public IPrinterDcDevice {
public:
    int DrvEscape(ULONG escape, ULONG inputSize, const void* input, ULONG outputSize, void* output) override
    {
        escapes.push_back(escape);
        // The bytes are copied, embedded zeros included, since the sender's buffer need not
        // outlive the call and the tests look at the block later.
        inputs.emplace_back(static_cast<const char*>(input), inputSize);
        outputSizes.push_back(outputSize);
        // The 'x' marks a call without an output buffer, so a check for '\0' proves both that a
        // buffer was passed and that its first byte was cleared.
        firstOutputByte.push_back(output != nullptr ? *static_cast<const char*>(output) : 'x');
        return answer;
    }
    std::vector<ULONG> escapes;
    std::vector<std::string> inputs;
    std::vector<ULONG> outputSizes;
    std::vector<char> firstOutputByte;
    // Returned for each escape until a test changes it: 1 stands for an accepted escape, and the
    // tests set -1 for a refused one.
    int answer = 1;
};

class LanFaxHandOverTest : public tavik::test::StateRootTest {
protected:
    // The members are constructed before this body runs, so the registered pointer already leads
    // to a live device. The destructor body likewise takes the registration back before m_device
    // is destroyed, which leaves no dangling pointer behind for a later test.
    LanFaxHandOverTest() { RegisterPrinterDcDevice(Dc(), &m_device); }
    ~LanFaxHandOverTest() override { RegisterPrinterDcDevice(Dc(), nullptr); }
    // The handle is just the address of a member: unique to this fixture while it lives, and not a
    // real DC, so it serves only as the key under which the device is registered.
    HDC Dc() { return reinterpret_cast<HDC>(&m_anchor); }
    FaxModel& Model() { return m_model; }
    LanFaxVerticalFeature& Feature() { return m_model.Feature(); }
    std::string Path() { return Feature().GetFaxDataFile().ToUtf8(); }

    // A mailbox or type of 0 leaves that setting untouched rather than storing 0, which lets a
    // test see the defaults: the recipient added with 0 and 0 reads back as mailbox 0 and kind 1.
    // Organization and e-mail are the same for every recipient.
    void AddRecipient(const char* name, const char* number, std::int32_t mailbox, std::int32_t type,
                      std::int32_t id = 7)
    {
        const ListOfValuesRef list =
            Model().Model().GetListOfValues(SettingIdentifier(lfx::kFaxOutCol, lfx::kRecipientsCol));
        ListOfFeaturesRef item = list.CreateListOfFeatures();
        item.SetIsSpecified(true);
        item.GetIntegerFeature(FeatureId(lfx::kRecipientId)).SetValue(id);
        item.GetStringFeature(FeatureId(lfx::kRecipientName)).SetValue(CXString::FromUtf8(name));
        item.GetStringFeature(FeatureId(lfx::kDestination)).SetValue(CXString::FromUtf8(number));
        item.GetStringFeature(FeatureId(lfx::kRecipientOrganization)).SetValue(CXString("Northwind"));
        item.GetStringFeature(FeatureId(lfx::kRecipientEmail)).SetValue(CXString("c@example.test"));
        if (mailbox != 0) {
            item.GetIntegerFeature(FeatureId(lfx::kRecipientMailbox)).SetValue(mailbox);
        }
        if (type != 0) {
            item.GetOptionFeature(FeatureId(lfx::kRecipientType)).SetValue(V(type), true, false);
        }
    }
    // Sets up the fax job without touching the recipients, which AddRecipient appends separately.
    // Calling it again on the same model replaces both texts.
    void ChooseFax(const CXString& note, const CXString& email)
    {
        Model().ChooseJobType(VAL_TKDV_JOB_TYPE_FAX);
        Model().Model().GetListOfFeatures(SettingIdentifier(lfx::kFaxOutCol)).SetIsSpecified(true);
        Model().SetString(SettingIdentifier(lfx::kFaxOutCol, lfx::kCoverSheetCol, lfx::kCoverSheetNotes), note);
        Model().SetString(SettingIdentifier(lfx::kFaxOutCol, lfx::kConfirmationEmail), email);
    }
    std::string ReadBack() { return RunPython(kPythonReader, Path()); }
    // A version-6 file of the records given.
    void WriteFile(const std::vector<LanFaxRecipientRecord>& records, std::int32_t count, std::int32_t version = 6)
    {
        const std::string path = Path();
        // The file's folder may not exist yet in a fresh state root, so it is made first from the
        // path up to the last slash.
        OperatingSystem::CreateDirectoryW(CXString::FromUtf8(path.substr(0, path.rfind('/'))));
        const UTF8Ini ini(Feature().GetFaxDataFile());
        ini.CustomWritePrivateProfileInt(u"General", u"Version", version);
        // The count is written as given and not taken from the number of records, so a test can
        // state a count that the file does not bear out.
        ini.CustomWritePrivateProfileInt(u"General", u"Recipients", count);
        for (std::size_t i = 0; i < records.size(); ++i) {
            // Keys are numbered from 1, so records[0] becomes Recipient_1. Keys of an earlier,
            // longer file are not removed here; a caller that needs a fresh file must delete the
            // old one first.
            const CXString key = TavikUtilities::formatString("Recipient_%d", static_cast<int>(i + 1));
            // A failed ASSERT leaves only this helper, not the test that called it, and it
            // requires the helper to return void.
            ASSERT_TRUE(ini.WritePrivateProfileStructW(u"Recipients", key.c_str(), &records[i], sizeof records[i]));
        }
    }
    static LanFaxRecipientRecord Record(const char* name, const char* number, std::uint32_t mailbox = 0)
    {
        // Value initialization zeroes the fields not set below, so identifier, organization, voice
        // number and e-mail are empty and the written bytes do not vary between runs.
        LanFaxRecipientRecord record{};
        CopyToFaxRecipientField(record.name, CXString::FromUtf8(name));
        CopyToFaxRecipientField(record.faxNumber, CXString::FromUtf8(number));
        record.mailboxNumber = mailbox;
        record.kind = 1;
        return record;
    }
    // Gives the raw bytes without any newline translation; a file that cannot be opened gives an
    // empty string.
    static std::string FileBytes(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    int m_anchor = 0;
    RecordingDevice m_device;
    FaxModel m_model{FamilyModel(VAL_TKDV_HALCYON)};
};

TEST_F(LanFaxHandOverTest, TheConfirmedSettingsBecomeAVersionSixFilePythonReads)
{
    // The three recipients cover a shared entry with a mailbox, one with neither mailbox nor type,
    // and an LDAP entry; they come back as kinds 3, 1 and 4. A record is 4 + 64 + 94 + 120 + 94 +
    // 120 + 4 + 4 = 504 bytes. "Call me" has 7 characters and a terminator, so 8 × 2 = 16 bytes,
    // and the e-mail's 16 characters give 17 × 2 = 34. The two blanks in a row are the empty voice
    // number.
    ChooseFax(CXString("Call me"), CXString("ops@example.test"));
    AddRecipient("Carol Davis", "5550100", 7, VAL_TKDV_PRIV_UI_LANFAX_RECIPIENT_SHARED_ENTRY, 11);
    AddRecipient("Evan Foster", "5550199", 0, 0, 12);
    AddRecipient("Gil Hart", "5550142", 0, VAL_TKDV_PRIV_UI_LANFAX_RECIPIENT_LDAP_ENTRY, 13);
    // The answer is false even though the file is complete, so it is the read-back that proves the
    // write, not this return value.
    EXPECT_FALSE(Feature().SaveFaxDataFile());
    EXPECT_EQ(ReadBack(),
              "version 6 recipients 3\n"
              "Recipient_1 504 11 Carol Davis 5550100 Northwind  c@example.test 7 3\n"
              "Recipient_2 504 12 Evan Foster 5550199 Northwind  c@example.test 0 1\n"
              "Recipient_3 504 13 Gil Hart 5550142 Northwind  c@example.test 0 4\n"
              "Cover Sheet Note 16 16 0000 7\n"
              "Confirmation Email 34 34 0000 16\n");
    // What was held goes; a later read gives the file's recipients back
    // with their types.
    EXPECT_TRUE(Feature().GetCoverSheetNote().IsEmpty());
    ASSERT_TRUE(Feature().ReadFaxDataFile(true, false, false, false));
    EXPECT_EQ(Feature().RecipientCount(), 3);
    EXPECT_EQ(Feature().GetCoverSheetNote(), CXString("Call me"));
    EXPECT_EQ(Feature().GetConfirmationEmail(), CXString("ops@example.test"));
}

// The texts keep their terminator within the caps: a note of 20000
// characters keeps 16382 of them in 32766 bytes, an e-mail of 600 keeps
// 511 in 1024; an empty one is its terminator alone.
TEST_F(LanFaxHandOverTest, LongTextsAreCutSoThatTheirTerminatorStays)
{
    struct Case {
        std::size_t note;
        std::size_t email;
        const char* expected;
    };
    // The second case sits exactly on the limits: 16382 characters and a terminator are 16383 × 2
    // = 32766 bytes, and 511 with theirs are 512 × 2 = 1024. Nothing is cut there, yet the file
    // has the same sizes as in the first case, where the surplus is dropped.
    const Case cases[] = {
        {20000, 600,
         "Cover Sheet Note 32766 32766 0000 16382\nConfirmation Email 1024 1024 0000 511\n"},
        {16382, 511,
         "Cover Sheet Note 32766 32766 0000 16382\nConfirmation Email 1024 1024 0000 511\n"},
        {0, 0, "Cover Sheet Note 2 2 0000 0\nConfirmation Email 2 2 0000 0\n"},
    };
    for (const Case& c : cases) {
        ChooseFax(CXString(std::u16string(c.note, u'n')), CXString(std::u16string(c.email, u'e')));
        Feature().SaveFaxDataFile();
        const std::string read = ReadBack();
        // The text is searched for rather than compared whole because the reader prints the
        // version and recipient count first.
        EXPECT_NE(read.find(c.expected), std::string::npos) << c.note << ": " << read;
    }
}

// Only records that read count: a count whose records are missing or
// without a name or number names nobody. Asking never changes the file.
TEST_F(LanFaxHandOverTest, ARecipientCountsOnlyWhenItsRecordReads)
{
    struct Case {
        const char* name;
        std::vector<LanFaxRecipientRecord> records;
        std::int32_t count;
        std::int32_t version;
        bool expected;
    };
    // Each case but the first upsets one condition. In "the second of two reads" the nameless
    // Recipient_1 is passed over and Recipient_2 decides, so one bad record does not end the
    // search. The last two hold a sound record that must still not count, because of the version
    // or the count beside it.
    const Case cases[] = {
        {"one sound record", {Record("Carol", "5550100")}, 1, 6, true},
        {"a count without records", {}, 3, 6, false},
        {"records without a number or a name", {Record("Carol", ""), Record("", "5550100")}, 2, 6, false},
        {"the second of two reads", {Record("", "1"), Record("Evan", "5550199")}, 2, 6, true},
        {"a file of version 4", {Record("Carol", "5550100")}, 1, 4, false},
        {"a count of zero", {Record("Carol", "5550100")}, 0, 6, false},
    };
    EXPECT_FALSE(Feature().CheckForRecipients()) << "no file";
    for (const Case& c : cases) {
        ::unlink(Path().c_str());
        // The previous case's file has just been deleted because WriteFile only adds or replaces
        // keys. Otherwise "a count without records" would still find Carol's Recipient_1 from the
        // case before and answer true.
        WriteFile(c.records, c.count, c.version);
        const std::string before = FileBytes(Path());
        EXPECT_EQ(Feature().CheckForRecipients(), c.expected) << c.name;
        EXPECT_EQ(FileBytes(Path()), before) << c.name << ": the file is unchanged";
    }
}

// The recipients escape: count × 102 + 108 bytes, each fax number cut to
// 46 characters and each mailbox as decimal text, an output of one byte
// whose first is 0; a mailbox the device cannot take sends nothing.
TEST_F(LanFaxHandOverTest, TheRecipientsGoAsTheirEscapeBlock)
{
    const std::string sixty(60, '9');
    // The two entries probe both limits: a number of 60 digits, longer than the 46 the block
    // carries, and 999, the largest mailbox of three digits.
    WriteFile({Record("Carol", "5550100", 7), Record("Evan", sixty.c_str(), 999)}, 2);
    // SendRecipients works from what the feature holds, so the file has to be read in first.
    ASSERT_TRUE(Feature().ReadFaxDataFile(true, false, false, false));
    ASSERT_TRUE(Feature().SendRecipients(Dc()));
    ASSERT_EQ(m_device.escapes, (std::vector<ULONG>{0xF43575CC}));
    const std::string& block = m_device.inputs[0];
    // Two entries give 2 × 102 + 108 = 312 bytes. The 108 are the 4 bytes of the count in front
    // and 104 bytes after the entries.
    ASSERT_EQ(block.size(), 312u);
    EXPECT_EQ(m_device.outputSizes[0], 1u);
    EXPECT_EQ(m_device.firstOutputByte[0], '\0');
    std::int32_t count = 0;
    // Copied out with memcpy because the bytes of a string carry no alignment guarantee for an
    // integer or a struct.
    std::memcpy(&count, block.data(), 4);
    EXPECT_EQ(count, 2);
    LanFaxRecipientEscapeEntry entries[2];
    std::memcpy(entries, block.data() + 4, sizeof entries);
    EXPECT_EQ(FaxRecipientFieldText(entries[0].faxNumber), CXString("5550100"));
    EXPECT_EQ(FaxRecipientFieldText(entries[0].mailbox), CXString("7"));
    EXPECT_EQ(FaxRecipientFieldText(entries[1].faxNumber), CXString(std::string(46, '9').c_str()));
    EXPECT_EQ(FaxRecipientFieldText(entries[1].mailbox), CXString("999"));
    // The entries end at 4 + 2 × 102 = 208; the remaining 104 bytes must all be zero.
    EXPECT_EQ(block.substr(208), std::string(104, '\0'));

    m_device.answer = -1;
    EXPECT_FALSE(Feature().SendRecipients(Dc())) << "a refused escape is noticed";

    // 1000 is the first value above the accepted 999, and 0xFFFFFFFF is the largest the field can
    // hold.
    for (const std::uint32_t mailbox : {1000u, 0xFFFFFFFFu}) {
        // Both resets matter: the cleared list shows that this pass sent nothing, and the answer
        // of 1 ensures that the false result comes from the mailbox and not from the refusal set
        // up above.
        m_device.escapes.clear();
        m_device.answer = 1;
        WriteFile({Record("Carol", "5550100", mailbox)}, 1);
        ASSERT_TRUE(Feature().ReadFaxDataFile(true, false, false, false));
        EXPECT_FALSE(Feature().SendRecipients(Dc())) << mailbox;
        EXPECT_TRUE(m_device.escapes.empty()) << mailbox << ": never cut into another mailbox";
    }
    ASSERT_TRUE(Feature().ReadFaxDataFile(false, false, false, false));
    EXPECT_FALSE(Feature().SendRecipients(Dc())) << "without recipients";
}

TEST_F(LanFaxHandOverTest, TheConfirmationEmailGoesInTheSystemsCodePageWithoutItsTerminator)
{
    // True here means that nothing failed: without an e-mail no escape is made at all.
    EXPECT_TRUE(Feature().SendConfirmationEmail(Dc())) << "nothing to send";
    EXPECT_TRUE(m_device.escapes.empty());
    // The é takes two bytes in UTF-8 but a single unit in the file's UTF-16, so the bytes match at
    // the end only if both conversions are right. Since the recorded input has the exact length
    // sent, a terminator sent along would also show.
    ChooseFax(CXString(), CXString::FromUtf8("ops@example.test;r\xc3\xa9mi@example.test"));
    Feature().SaveFaxDataFile();
    // Saving lets go of the held texts, so the e-mail must be read back before it can be sent.
    ASSERT_TRUE(Feature().ReadFaxDataFile(true, false, false, false));
    ASSERT_TRUE(Feature().SendConfirmationEmail(Dc()));
    ASSERT_EQ(m_device.escapes, (std::vector<ULONG>{0xF43575D0}));
    // The system's code page is UTF-8 here.
    EXPECT_EQ(m_device.inputs[0], "ops@example.test;r\xc3\xa9mi@example.test");
    // The same e-mail is still held, so only the device's refusal can turn the answer to false.
    m_device.answer = -1;
    EXPECT_FALSE(Feature().SendConfirmationEmail(Dc()));
}

}  // namespace lanfaxverticalfeaturehandover_test
