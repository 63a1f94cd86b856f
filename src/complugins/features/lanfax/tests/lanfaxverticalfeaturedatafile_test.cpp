// The LAN-fax job data file: files written by python3 (configparser for the
// sections, struct for the 504-byte recipient records in the struct form)
// read by the fax feature, moved into the data model, pruned after a job and
// read back by python3; the file's name checked against python3's zlib.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "lanfax/ldapphonebook/faxrecipient.h"
#include "lanfaxtesting.h"
#include "tavik/testsupport.h"

namespace lanfaxverticalfeaturedatafile_test {

using namespace lanfaxtesting;

// What the python3 programs share: the record in the struct form, a file
// writer and a reader of struct values.
const char* const kPythonHelpers = R"PY(
import configparser, os, struct, sys, zlib

def field(text, characters):
    data = text.encode('utf-16-le')[:2 * (characters - 1)]
    return data + b'\0' * (2 * characters - len(data))

def record(ident, name, destination, organization='', voice='', email='', mailbox=0, kind=1):
    data = struct.pack('<i64s94s120s94s120sIi', ident, field(name, 32), field(destination, 47),
                       field(organization, 60), field(voice, 47), field(email, 60), mailbox, kind)
    assert len(data) == 504
    return data

def text(value):
    return value.encode('utf-16-le') + b'\0\0'

def structform(data):
    return (data + bytes([sum(data) % 256])).hex().upper()

def write(sections):
    os.makedirs(os.path.dirname(sys.argv[1]), mode=0o700, exist_ok=True)
    ini = configparser.ConfigParser(interpolation=None)
    ini.optionxform = str
    for section, keys in sections.items():
        ini[section] = {key: (structform(value) if isinstance(value, bytes) else str(value))
                        for key, value in keys.items()}
    with open(sys.argv[1], 'w', encoding='utf-8') as out:
        ini.write(out)

def read():
    ini = configparser.ConfigParser(interpolation=None)
    ini.optionxform = str
    ini.read(sys.argv[1], encoding='utf-8')
    return ini

def value(ini, section, key):
    data = bytes.fromhex(ini[section][key])
    assert sum(data[:-1]) % 256 == data[-1], key
    return data[:-1]
)PY";

// A file of every section: three recipients, the note, the e-mail.
std::string FullFile(const std::string& version)
{
    return "general = {'Recipients': 3}\n"
           "if " + version + " is not None: general['Version'] = " + version + "\n"
           "write({'General': general,\n"
           "       'Recipients': {'Recipient_1': record(7, 'Ann \\u00c9lise', '1,555,0100', 'Tavik', '200', "
           "'ann@example.test', 42, 3),\n"
           "                      'Recipient_2': record(8, 'Bob', '', kind=0),\n"
           "                      'Recipient_3': record(9, 'Cy', '0800 123', kind=9)},\n"
           "       'Cover Sheet Note': {'Size': len(text('Please call')), 'Text': text('Please call')},\n"
           "       'Confirmation Email': {'EmailLength': len(text('me@example.test')),\n"
           "                              'EmailRecipients': text('me@example.test')}})\n";
}

class LanFaxDataFileTest : public tavik::test::StateRootTest {
protected:
    // The model is made once the file is there (a test may write it first).
    FaxModel& Model(std::int32_t family = VAL_TKDV_HALCYON)
    {
        if (!m_model) {
            m_model = std::make_unique<FaxModel>(FamilyModel(family));
        }
        return *m_model;
    }
    LanFaxVerticalFeature& Feature() { return Model().Feature(); }
    std::string Path() { return Feature().GetFaxDataFile().ToUtf8(); }
    std::string Python(const std::string& body) { return RunPython(kPythonHelpers + body, Path()); }
    bool FileThere() { return ::access(Path().c_str(), F_OK) == 0; }

    struct Recipient {
        std::int32_t id;
        std::string name;
        std::string destination;
        std::int32_t kind;
        std::uint32_t mailbox;
    };
    std::vector<Recipient> Recipients()
    {
        std::vector<Recipient> recipients;
        const ByteBuffer* block = Feature().GetRecipients();
        if (block == nullptr) {
            return recipients;
        }
        std::int32_t count = 0;
        std::memcpy(&count, block->GetData(), sizeof count);
        EXPECT_EQ(block->GetSize(), 504u * static_cast<std::size_t>(count) + 508u);
        for (std::int32_t i = 0; i < count; ++i) {
            FAX_RECIPIENT record{};
            std::memcpy(&record, block->GetData() + 4 + 504 * i, sizeof record);
            recipients.push_back({record.id, FaxRecipientFieldText(record.name).ToUtf8(),
                                  FaxRecipientFieldText(record.faxNumber).ToUtf8(), record.kind, record.mailboxNumber});
        }
        return recipients;
    }

    std::unique_ptr<FaxModel> m_model;
};

TEST_F(LanFaxDataFileTest, TheFilesNameIsTheCrcOfThePrinterNamesUtf16CodeUnits)
{
    const std::string folder = User("PrinterDriver").GetUserApplicationDirectory().ToUtf8() + "/Tavik/";
    EXPECT_EQ(Path().rfind(folder, 0), 0u) << Path();
    std::string names;
    std::vector<std::string> files;
    for (const char* name : {"AB", "BA", "Fax Office", "\\\\server\\Fax \xc3\xbc", ""}) {
        Feature().GetFaxDataFilePath(CXString::FromUtf8(name));
        const std::string path = Path();
        files.push_back(path.substr(path.rfind('/') + 1));
        // Handed to python as the hex digits of the name's UTF-8 bytes.
        names += "'" + ByteBuffer(name, std::strlen(name)).ConvertByteBufferToHexBinaryString().ToUtf8() + "',";
    }
    const std::string program = "names = [bytes.fromhex(h).decode('utf-8') for h in [" + names +
                                "]]\n"
                                "print(' '.join('tfd%u.fax' % zlib.crc32(n.encode('utf-16-le')) for n in names))\n";
    std::string expected;
    for (const std::string& file : files) {
        expected += (expected.empty() ? "" : " ") + file;
    }
    EXPECT_EQ(RunPython(kPythonHelpers + program, "unused"), expected + "\n");
    EXPECT_NE(files[0], files[1]) << "two letters in another order";
    EXPECT_EQ(files[4], "tfd0.fax");
}

TEST_F(LanFaxDataFileTest, WhatEachVersionYields)
{
    struct Version {
        const char* version;
        bool read;
        bool email;
    };
    for (const Version& v : {Version{"4", false, false}, Version{"5", true, false}, Version{"6", true, true},
                             Version{"None", true, true}}) {
        SCOPED_TRACE(v.version);
        Python(FullFile(v.version));
        ASSERT_TRUE(FileThere());
        EXPECT_EQ(Feature().ReadFaxDataFile(true, false), v.read);
        EXPECT_EQ(Recipients().size(), v.read ? 2u : 0u);
        EXPECT_EQ(Feature().GetCoverSheetNote().ToUtf8(), v.read ? "Please call" : "");
        EXPECT_EQ(Feature().GetConfirmationEmail().ToUtf8(), v.email ? "me@example.test" : "");
        // A file that is not read is pruned: here nothing is kept, so it goes.
        EXPECT_EQ(FileThere(), v.read);
    }
}

TEST_F(LanFaxDataFileTest, RecordsWithoutADestinationAreDroppedAndTypeIndexesBecomeTypes)
{
    Python(FullFile("6"));
    ASSERT_TRUE(Feature().ReadFaxDataFile(true, false));
    const std::vector<Recipient> recipients = Recipients();
    ASSERT_EQ(recipients.size(), 2u);
    EXPECT_EQ(recipients[0].id, 7);
    EXPECT_EQ(recipients[0].name, "Ann \xc3\x89lise");
    EXPECT_EQ(recipients[0].destination, "1,555,0100");
    EXPECT_EQ(recipients[0].kind, VAL_TKDV_PRIV_UI_LANFAX_RECIPIENT_SHARED_ENTRY);
    EXPECT_EQ(recipients[0].mailbox, 42u);
    EXPECT_EQ(recipients[1].id, 9);
    EXPECT_EQ(recipients[1].kind, VAL_TKDV_PRIV_UI_LANFAX_RECIPIENT_PERSONAL_ENTRY) << "type index 9";
}

TEST_F(LanFaxDataFileTest, BasaltDestinationsTakeHyphensForTheJobTicketOnly)
{
    struct Case {
        std::int32_t family;
        bool adjust;
        const char* destination;
    };
    for (const Case& c : {Case{VAL_TKDV_BASALT, true, "1-555-0100"}, Case{VAL_TKDV_BASALT, false, "1,555,0100"},
                          Case{VAL_TKDV_HALCYON, true, "1,555,0100"}}) {
        m_model.reset();
        Model(c.family);
        Python(FullFile("6"));
        ASSERT_TRUE(Feature().ReadFaxDataFile(false, c.adjust));
        ASSERT_FALSE(Recipients().empty());
        EXPECT_EQ(Recipients()[0].destination, c.destination) << c.family << " " << c.adjust;
    }
}

TEST_F(LanFaxDataFileTest, TheJobTicketTakesThePrefixAndTheSplitConfirmationEmail)
{
    struct Case {
        const char* prefix;
        const char* email;
        std::vector<std::string> destinations;
        std::vector<std::string> notified;
    };
    const Case cases[] = {
        {"9", "  ann@a.test, bob@b.test;;cy@c.test  ", {"9-1,555,0100", "9-0800 123"},
         {"ann@a.test", "bob@b.test", "cy@c.test"}},
        {"", ", ;; ,", {"1,555,0100", "0800 123"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.email);
        m_model.reset();
        FaxModel& m = Model();
        Python(FullFile("6") + "ini = read()\n"
                               "ini['Confirmation Email']['EmailLength'] = str(len(text('" + std::string(c.email) +
               "')))\n"
               "ini['Confirmation Email']['EmailRecipients'] = structform(text('" + c.email +
               "'))\n"
               "ini.write(open(sys.argv[1], 'w', encoding='utf-8'))\n");
        m.Model().GetListOfFeatures(SettingIdentifier(lfx::kFaxOutCol)).SetIsSpecified(true);
        m.SetString(SettingIdentifier(lfx::kDialPrefix), CXString(c.prefix));
        ASSERT_TRUE(m.Feature().ReadFaxDataFile(false, true));
        m.Feature().ApplyFaxDataToModel(m.Model().GetFeatureServices());
        const ListOfValuesRef recipients =
            m.Model().GetListOfValues(SettingIdentifier(lfx::kFaxOutCol, lfx::kRecipientsCol));
        std::vector<std::string> destinations;
        for (unsigned int i = 0; i < recipients.GetNumItems(); ++i) {
            CXString destination;
            recipients.GetListOfFeatures(i).GetStringFeature(FeatureId(lfx::kDestination)).GetValue(destination, kNoAssert);
            destinations.push_back(destination.ToUtf8());
            std::int32_t mailbox = 0;
            EXPECT_EQ(recipients.GetListOfFeatures(i).GetIntegerFeature(FeatureId(lfx::kRecipientMailbox)).GetValue(
                          mailbox, kNoAssert) &&
                          recipients.GetListOfFeatures(i).GetIntegerFeature(FeatureId(lfx::kRecipientMailbox)).IsSpecified(),
                      i == 0)
                << "the mailbox only where there is one";
        }
        EXPECT_EQ(destinations, c.destinations);
        const ListOfValuesRef notified =
            m.Model().GetListOfValues(SettingIdentifier(lfx::kFaxOutCol, lfx::kNotificationEmail));
        std::vector<std::string> addresses;
        for (unsigned int i = 0; i < notified.GetNumItems(); ++i) {
            CXString address;
            notified.GetStringFeature(i).GetValue(address, kNoAssert);
            addresses.push_back(address.ToUtf8());
        }
        EXPECT_EQ(addresses, c.notified);
        EXPECT_EQ(m.String(SettingIdentifier(lfx::kFaxOutCol, lfx::kConfirmationEmail)), c.email);
        EXPECT_TRUE(m.Feature().GetRecipients() == nullptr) << "an apply empties what was read";
    }
}

TEST_F(LanFaxDataFileTest, ChoosingAFaxJobFillsTheDialogsSettingsFromTheFile)
{
    Python(FullFile("6"));
    FaxModel& m = Model();
    m.ChooseJobType(VAL_TKDV_JOB_TYPE_FAX);
    EXPECT_TRUE(m.Model().GetListOfFeatures(SettingIdentifier(lfx::kFaxOutCol)).IsSpecified());
    const ListOfValuesRef recipients = m.Model().GetListOfValues(SettingIdentifier(lfx::kFaxOutCol, lfx::kRecipientsCol));
    ASSERT_EQ(recipients.GetNumItems(), 2u);
    std::int32_t id = 0;
    recipients.GetListOfFeatures(1).GetIntegerFeature(FeatureId(lfx::kRecipientId)).GetValue(id, kNoAssert);
    EXPECT_EQ(id, 9);
    EXPECT_EQ(recipients.GetListOfFeatures(0).GetOptionFeature(FeatureId(lfx::kRecipientType)).GetValue().GetValueEnum(),
              VAL_TKDV_PRIV_UI_LANFAX_RECIPIENT_SHARED_ENTRY);
    CXString destination;
    recipients.GetListOfFeatures(0).GetStringFeature(FeatureId(lfx::kDestination)).GetValue(destination, kNoAssert);
    EXPECT_EQ(destination.ToUtf8(), "1,555,0100") << "unchanged for the dialogs";
    EXPECT_EQ(m.String(SettingIdentifier(lfx::kFaxOutCol, lfx::kCoverSheetCol, lfx::kCoverSheetNotes)), "Please call");
    EXPECT_EQ(m.String(SettingIdentifier(lfx::kFaxOutCol, lfx::kConfirmationEmail)), "me@example.test");
    EXPECT_TRUE(FileThere()) << "reading leaves the file alone";
}

TEST_F(LanFaxDataFileTest, PruningKeepsWhatTheUserKeepsElseDeletesTheFile)
{
    struct Keep {
        const char* name;
        bool stored;
        bool recipients;
        bool notes;
        bool email;
    };
    const Keep cases[] = {
        {"never stored", false, false, false, false},
        {"all off", true, false, false, false},
        {"the note only", true, false, true, false},
        {"recipients and e-mail", true, true, false, true},
    };
    for (const Keep& c : cases) {
        SCOPED_TRACE(c.name);
        User user("PrinterDriver");
        user.DeleteUserKey(PreferencesKey());
        if (c.stored) {
            user.StoreUserDataBooleanInRegistry(PreferencesKey(), "PersistRecipients", c.recipients);
            user.StoreUserDataBooleanInRegistry(PreferencesKey(), "PersistCoversheetNotes", c.notes);
            user.StoreUserDataBooleanInRegistry(PreferencesKey(), "PersistConfirmationEmail", c.email);
        }
        Python(FullFile("6"));
        Feature().PruneFaxDataFile();
        if (!c.recipients && !c.notes && !c.email) {
            EXPECT_FALSE(FileThere());
            continue;
        }
        ASSERT_TRUE(FileThere());
        struct stat status {};
        ASSERT_EQ(::stat(Path().c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 0222, 0u) << "read-only again";
        const std::string expected = std::string(c.recipients ? "3 R" : "0 -") + (c.notes ? " Please call" : " ") +
                                     (c.email ? " me@example.test" : " ") + "\n";
        EXPECT_EQ(Python("ini = read()\n"
                         "count = ini['General']['Recipients']\n"
                         "kept = 'R' if ini.has_section('Recipients') else '-'\n"
                         "note = value(ini, 'Cover Sheet Note', 'Text')\n"
                         "assert len(note) == int(ini['Cover Sheet Note']['Size'])\n"
                         "email = value(ini, 'Confirmation Email', 'EmailRecipients')\n"
                         "assert len(email) == int(ini['Confirmation Email']['EmailLength'])\n"
                         "print(count, kept, note.decode('utf-16-le').rstrip('\\0'), "
                         "email.decode('utf-16-le').rstrip('\\0'))\n"),
                  expected);
        // What the feature reads of it afterwards.
        ASSERT_TRUE(Feature().ReadFaxDataFile(true, false));
        EXPECT_EQ(Recipients().size(), c.recipients ? 2u : 0u);
        EXPECT_EQ(Feature().GetCoverSheetNote().ToUtf8(), c.notes ? "Please call" : "");
        ::chmod(Path().c_str(), 0600);
    }
}

TEST_F(LanFaxDataFileTest, SizesAndCountsAreTakenOnlyWithinTheWritersCaps)
{
    struct Case {
        const char* what;
        const char* change;
        const char* note;
        const char* email;
        std::size_t recipients;
    };
    const Case cases[] = {
        {"an odd note size", "ini['Cover Sheet Note']['Size'] = '23'", "", "me@example.test", 2},
        {"a note size of 0", "ini['Cover Sheet Note']['Size'] = '0'", "", "me@example.test", 2},
        {"a note size above the cap", "ini['Cover Sheet Note']['Size'] = '32768'", "", "me@example.test", 2},
        {"a negative note size", "ini['Cover Sheet Note']['Size'] = '-2'", "", "me@example.test", 2},
        {"a size that does not fit the text", "ini['Cover Sheet Note']['Size'] = '30'", "", "me@example.test", 2},
        {"an e-mail length above the cap", "ini['Confirmation Email']['EmailLength'] = '1026'", "Please call", "", 2},
        {"a note at the cap",
         "ini['Cover Sheet Note']['Size'] = str(32766)\n"
         "ini['Cover Sheet Note']['Text'] = structform(text('N' * 16382))",
         "N*16382", "me@example.test", 2},
        {"a negative count", "ini['General']['Recipients'] = '-1'", "Please call", "me@example.test", 2},
        {"an enormous count", "ini['General']['Recipients'] = '4294967295'", "Please call", "me@example.test", 2},
        {"a record of another size", "ini['Recipients']['Recipient_1'] = structform(b'\\1' * 503)", "Please call",
         "me@example.test", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Python(FullFile("6") + "ini = read()\n" + c.change + "\nini.write(open(sys.argv[1], 'w', encoding='utf-8'))\n");
        ASSERT_TRUE(Feature().ReadFaxDataFile(true, false));
        const std::string note = std::strcmp(c.note, "N*16382") == 0 ? std::string(16382, 'N') : c.note;
        EXPECT_EQ(Feature().GetCoverSheetNote().ToUtf8(), note);
        EXPECT_EQ(Feature().GetConfirmationEmail().ToUtf8(), c.email);
        EXPECT_EQ(Recipients().size(), c.recipients);
    }
}

TEST_F(LanFaxDataFileTest, OnlyTheUsersOwnFileInTheUsersOwnFolderIsReadOrChanged)
{
    namespace fs = std::filesystem;
    const fs::path file = Path();
    const fs::path folder = file.parent_path();
    // A file elsewhere that a link points to.
    const fs::path elsewhere = fs::path(m_root) / "elsewhere.fax";
    Python(FullFile("6"));
    fs::rename(file, elsewhere);
    fs::create_symlink(elsewhere, file);
    EXPECT_FALSE(Feature().ReadFaxDataFile(true, false)) << "a link is no file";
    Feature().PruneFaxDataFile();
    EXPECT_TRUE(fs::is_symlink(file)) << "nor is it pruned";
    EXPECT_TRUE(fs::exists(elsewhere));
    fs::remove(file);

    // The folder a link to another folder.
    const fs::path otherFolder = fs::path(m_root) / "otherfolder";
    fs::rename(folder, otherFolder);
    fs::rename(elsewhere, otherFolder / file.filename());
    fs::create_directory_symlink(otherFolder, folder);
    EXPECT_FALSE(Feature().ReadFaxDataFile(true, false)) << "a linked folder is no folder of the user's";
    EXPECT_TRUE(fs::exists(otherFolder / file.filename()));
    fs::remove(folder);

    // A folder that others may write to.
    fs::rename(otherFolder, folder);
    ::chmod(folder.c_str(), 0777);
    EXPECT_FALSE(Feature().ReadFaxDataFile(true, false));
    EXPECT_TRUE(fs::exists(file));
    ::chmod(folder.c_str(), 0700);
    EXPECT_TRUE(Feature().ReadFaxDataFile(true, false));
}

}  // namespace lanfaxverticalfeaturedatafile_test
