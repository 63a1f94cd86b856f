// The job ticket on the XPS path: a ticket with or without a DEVMODE, the
// print-time validation module found in the printer's driver folder (and
// refused when others may change it), the ticket's copies and collation,
// and the fax data file a job carries.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "complugins/devmode/xoempdevxps.h"
#include "complugins/features/clientjobdataverticalfeature.h"
#include "complugins/features/lanfax/lanfaxverticalfeature.h"
#include "complugins/ptpcprovider/xpsfilterexports.h"
#include "ptpcprovidertesting.h"
#include "spooler/clientjobdata.h"
#include "spooler/devicecapabilities.h"
#include "spooler/printjobs.h"
#include "tavik/outsidetool.h"
#include "toolbelt/attributebyteslistvalue.h"
#include "toolbelt/base64.h"
#include "toolbelt/cabcompressedbuffer.h"
#include "win/devicecapabilities.h"

namespace xpsjobticket_test {

using namespace ptpcprovidertesting;
namespace fs = std::filesystem;

constexpr std::int32_t kPrintTkifFeature = 286;
constexpr std::int32_t kDocNameAsJobNameFeature = 438;
// The input tray and automatic tray numbers repeat kXpsInputTray and kXpsTrayAutomatic of
// xpsfilterexports.cpp. The two sets are written out separately, so a change to one has to be made
// in the other.
constexpr std::int32_t kInputTrayFeature = 193;
constexpr std::int32_t kTrayAutomatic = 7165;
constexpr std::int32_t kTrayOne = 7153;
constexpr std::int32_t kLabels = 6805;

// A missing file gives an empty string and no error, which is what lets a test compare the
// validation log with "" when the module did not run.
std::string FileText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Text(const ByteBuffer& bytes)
{
    return std::string(reinterpret_cast<const char*>(bytes.GetData()), bytes.GetSize());
}

// The fixture gives a test a printer whose stored default DEVMODE turns the ticket feature on. A
// test then calls Generate and judges the result from two sides: the ticket text in the output
// buffer, and the line the fake module logs with the copies and collation it was handed.
class XpsJobTicketTest : public ProviderTest {
protected:
    void SetUp() override
    {
        m_printer = MakeProviderPrinter("xps tickets", kXpsPrinter);
        AttributeBytesIndexedList settings;
        settings.SetAttributeBytes(AttributeBytesFeatureId(kPrintTkifFeature), AttributeBytesBooleanValue(true, true));
        // A ticket without a DEVMODE falls back on this stored default, so it has to be in place
        // before Generate runs.
        StoreUserDefault(DevmodeWith(m_printer, settings));
    }

    // The stored DEVMODE is replaced as a whole. A test that stores its own must set
    // kPrintTkifFeature again, or it loses what SetUp put there.
    void StoreUserDefault(const std::vector<std::uint8_t>& devmode)
    {
        Printer(m_printer).SetPrinterDataBytes(CXString(Printer::kUserDefaultDevmodeValue),
                                               ByteBuffer(devmode.data(), devmode.size()));
    }

    // The fake user-interface plug-in in the printer's driver folder.
    fs::path InstallValidationModule(fs::perms mode = fs::perms::owner_all)
    {
        // The built module is looked up beside the running test binary, so the working directory
        // of the test run does not matter.
        const fs::path built = fs::read_symlink("/proc/self/exe").parent_path() / "fakepanels" /
                               TavikPtProvider::kUserInterfaceModuleFileName;
        const fs::path folder = PrintDriver::GetTavikDriverDataFilePathFromHandle(m_printer).ToUtf8();
        fs::create_directories(folder);
        const fs::path installed = folder / TavikPtProvider::kUserInterfaceModuleFileName;
        // Overwriting lets a test install the module again with another mode, over the copy
        // already there.
        fs::copy_file(built, installed, fs::copy_options::overwrite_existing);
        // The mode is set after the copy and replaces the old bits outright, so the installed file
        // has exactly the permissions the caller named, whatever the built file has.
        fs::permissions(installed, mode);
        return installed;
    }
    // TAVIK_ROOT must be set in the environment. Tests that run several cases remove the log
    // before each one, so the text compared comes from that case alone.
    std::string ValidationLog() const { return FileText(fs::path(std::getenv("TAVIK_ROOT")) / "fakepanels.log"); }

    // The ticket with the copies text (none when null) and the collation
    // option (none when empty), without a DEVMODE.
    static std::string TicketBody(const char* copies, const std::string& collation)
    {
        std::string body;
        if (collation.size() > 0) {
            body += Option("psk:DocumentCollate", collation);
        }
        // Null and empty text are different inputs: null leaves the parameter out, while "" writes
        // a parameter with an empty value, which must leave the printer's default copies in force.
        if (copies != nullptr) {
            // The text goes into the XML unescaped and untrimmed, so " 7\n" reaches the parser
            // with its blanks. A caller must not pass characters that are markup in XML.
            body += std::string("<psf:ParameterInit name=\"psk:JobCopiesAllDocuments\"><psf:Value "
                                "xsi:type=\"xsd:integer\">") +
                    copies + "</psf:Value></psf:ParameterInit>";
        }
        return body;
    }
    // Runs the exported function with no user token and no core helper. With the defaults there is
    // no spooler job either, and the unspecified media type leaves the media settings alone.
    long Generate(const std::string& body, ByteBuffer& output, DWORD jobId = 0,
                  DataModelIds::tagValueEnum mediaType = static_cast<DataModelIds::tagValueEnum>(PtPcIds::kUnspecified))
    {
        CComPtr<IXMLDOMDocument2> document = Ticket(body);
        PrintTicketXmlDocument ticket(document);
        return GenerateTkifFromXpsFilter(jobId, nullptr, m_printer, nullptr, &ticket, &output, mediaType);
    }
    // Asks the same DC_COPIES question as the code under test, so the expected ceiling follows the
    // printer and is not a fixed figure.
    int MostCopies()
    {
        const CXString name = Printer(m_printer).GetPrinterName();
        return DeviceCapabilitiesW(name.c_str(), nullptr, DC_COPIES, nullptr, nullptr);
    }
};

TEST_F(XpsJobTicketTest, ATicketWithoutDevmodeGivesTheDefaultsTicketWithItsCopiesAndCollation)
{
    InstallValidationModule();
    ByteBuffer output;
    ASSERT_EQ(Generate(TicketBody("3", "psk:Collated"), output), 0);
    const std::string ticket = Text(output);
    EXPECT_EQ(tavik::test::XmllintComplaints(ticket), "");
    EXPECT_NE(ticket.find("<copies syntax=\"integer\">3</copies>"), std::string::npos) << ticket;
    EXPECT_NE(ticket.find(">collated<"), std::string::npos) << ticket;
    // The log shows what the module was handed, the ticket text above what came out. Checking both
    // tells a value lost before validation from one lost afterwards.
    EXPECT_EQ(ValidationLog(), "validate copies=3 collate=1\n");
}

TEST_F(XpsJobTicketTest, ASpoolerJobNamesItsDocument)
{
    InstallValidationModule();
    AttributeBytesIndexedList settings;
    // The default stored in SetUp is about to be replaced, so the ticket feature is set again next
    // to the document-name feature.
    settings.SetAttributeBytes(AttributeBytesFeatureId(kPrintTkifFeature), AttributeBytesBooleanValue(true, true));
    settings.SetAttributeBytes(AttributeBytesFeatureId(kDocNameAsJobNameFeature), AttributeBytesBooleanValue(true, true));
    StoreUserDefault(DevmodeWith(m_printer, settings));
    DOC_INFO_1W info{};
    std::u16string name = u"Quarterly report";
    info.pDocName = name.data();
    const DWORD job = StartDocPrinterW(m_printer, 1, reinterpret_cast<const BYTE*>(&info));
    ASSERT_NE(job, 0u);
    struct Case {
        DWORD jobId;
        bool named;
    };
    // Both runs use the same printer and settings and differ in the job id alone. Job 0 has no
    // document to look up, so the name must be missing there.
    for (const Case& c : {Case{job, true}, Case{0, false}}) {
        SCOPED_TRACE(c.jobId);
        ByteBuffer output;
        ASSERT_EQ(Generate(TicketBody("1", ""), output, c.jobId), 0);
        EXPECT_EQ(tavik::test::XmllintComplaints(Text(output)), "");
        EXPECT_EQ(Text(output).find("Quarterly report") != std::string::npos, c.named) << Text(output);
    }
}

TEST_F(XpsJobTicketTest, TheTicketsCopiesAreAWholeNumberWithinWhatThePrinterTakes)
{
    InstallValidationModule();
    const int most = MostCopies();
    // With a ceiling of 1 an accepted count could not be told from a clamped one. The rows for 3
    // and 7 further rely on a printer that takes at least seven copies.
    ASSERT_GT(most, 1);
    const ByteBuffer made = Printer::GetRawUserDefaultDevmode(m_printer);
    // The count in the stored default is what remains when the ticket's text is refused.
    const int kept = reinterpret_cast<const DEVMODEW*>(made.GetData())->dmCopies;
    struct Case {
        const char* text;
        int copies;
    };
    // Blanks around the digits are dropped, 0 is raised to 1, and the twenty nines are lowered to
    // the printer's most. The other rows hold a character that is not a digit, or no character, so
    // the whole text is refused: "3x" does not count as 3.
    const Case cases[] = {
        {"3", 3}, {" 7\n", 7}, {"0", 1}, {"99999999999999999999", most}, {"3x", kept}, {"-2", kept},
        {"+4", kept}, {"0x10", kept}, {"2.5", kept}, {"", kept},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("copies \"") + c.text + "\"");
        // Removing a file that does not exist is no error, so the first case needs no special
        // treatment.
        fs::remove(fs::path(std::getenv("TAVIK_ROOT")) / "fakepanels.log");
        ByteBuffer output;
        EXPECT_EQ(Generate(TicketBody(c.text, "psk:Uncollated"), output), 0);
        EXPECT_EQ(ValidationLog(), "validate copies=" + std::to_string(c.copies) + " collate=0\n");
    }
}

TEST_F(XpsJobTicketTest, CollationCountsOnlyInTheKeywordsNamespace)
{
    InstallValidationModule();
    const ByteBuffer made = Printer::GetRawUserDefaultDevmode(m_printer);
    const int kept = reinterpret_cast<const DEVMODEW*>(made.GetData())->dmCollate;
    struct Case {
        const char* option;
        int collate;
    };
    // The third row has the right option name under another prefix, the fourth the right prefix
    // with an unknown option. Both must leave the default's dmCollate as it was.
    const Case cases[] = {{"psk:Collated", 1}, {"psk:Uncollated", 0}, {"tk:Collated", kept}, {"psk:Sideways", kept}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        fs::remove(fs::path(std::getenv("TAVIK_ROOT")) / "fakepanels.log");
        ByteBuffer output;
        EXPECT_EQ(Generate(TicketBody("2", c.option), output), 0);
        EXPECT_EQ(ValidationLog(), "validate copies=2 collate=" + std::to_string(c.collate) + "\n");
    }
}

TEST_F(XpsJobTicketTest, WithoutASafeValidationModuleNoTicketIsMade)
{
    // The buffer starts with four bytes in it, so a size of zero afterwards proves that the
    // unsuccessful call emptied it and did not merely leave it alone.
    ByteBuffer output("kept", 4);
    // The result is 1, which is not negative and so passes for success under the HRESULT rules. A
    // caller has to compare with 0 to know that a ticket was made.
    EXPECT_EQ(Generate(TicketBody("3", "psk:Collated"), output), 1) << "no module";
    EXPECT_EQ(output.GetSize(), 0u);

    // This is the module the other tests install with owner rights; the group's write bit is the
    // one difference. The empty log below shows that its validation did not run.
    InstallValidationModule(fs::perms::owner_all | fs::perms::group_write);
    EXPECT_EQ(Generate(TicketBody("3", "psk:Collated"), output), 1) << "a module others may change";
    EXPECT_EQ(output.GetSize(), 0u);
    EXPECT_EQ(ValidationLog(), "");
}

TEST_F(XpsJobTicketTest, TheTicketsOwnDevmodeIsUsedAndTheMediaTypeGoesIntoItsMediaSettings)
{
    InstallValidationModule();
    AttributeBytesIndexedList settings;
    settings.SetAttributeBytes(AttributeBytesFeatureId(kPrintTkifFeature), AttributeBytesBooleanValue(true, true));
    AttributeBytesIndexedList media;
    SetOption(media, kInputTrayFeature, kTrayOne);
    AttributeBytesRawList raw;
    raw.ImportFromIndexedList(media);
    // ApplyXpsMediaType edits an existing media collection and does nothing without one, so the
    // labels case needs this entry.
    settings.SetAttributeBytes(AttributeBytesFeatureId(PtPcIds::kMediaCol), AttributeBytesListValue(1, std::move(raw)));
    std::vector<std::uint8_t> devmode = DevmodeWith(m_printer, settings);
    // Five copies here against three in the ticket's own text: the number in the log tells which
    // of the two was used.
    Devmode(devmode)->dmCopies = 5;

    struct Case {
        const char* name;
        std::int32_t mediaType;
        std::int32_t tray;
        std::int32_t type;
    };
    const Case cases[] = {
        {"unspecified leaves the settings", PtPcIds::kUnspecified, kTrayOne, 0},
        {"labels from the automatic tray", kLabels, kTrayAutomatic, kLabels},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(fs::path(std::getenv("TAVIK_ROOT")) / "fakepanels.log");
        CComPtr<IXMLDOMDocument2> document = Ticket(TicketBody("3", "psk:Collated"));
        PrintTicketXmlDocument ticket(document);
        // With this snapshot in the ticket the code takes the DEVMODE from there, and skips both
        // the stored default and the step that copies the ticket's copies and collation.
        ASSERT_EQ(ticket.AddOrReplacePageDevmodeSnapshotInPrintTicket(Devmode(devmode)), S_OK);
        ByteBuffer output;
        EXPECT_EQ(GenerateTkifFromXpsFilter(0, nullptr, m_printer, nullptr, &ticket, &output,
                                            static_cast<DataModelIds::tagValueEnum>(c.mediaType)),
                  0);
        EXPECT_EQ(ValidationLog(), "validate copies=5 collate=" + std::to_string(Devmode(devmode)->dmCollate) + "\n")
            << "the ticket's own DEVMODE, its copies untouched";
        EXPECT_NE(Text(output).find("<copies syntax=\"integer\">5</copies>"), std::string::npos) << Text(output);
    }
}

// The fax data file a job's client job data carries (item 44).
class XpsFaxDataFileTest : public XpsJobTicketTest {
protected:
    static std::string Base64Of(const ByteBuffer& bytes)
    {
        const int size = static_cast<int>(bytes.GetSize());
        // The first call gives the room needed and the second puts the length really written into
        // the same variable, to which the text is then cut. Both calls need the same flag, because
        // line breaks would change the length.
        int length = TavikUtilities::Base64EncodeGetRequiredLength(size, TavikUtilities::kBase64FlagNoCrLf);
        std::u16string text(static_cast<std::size_t>(length), u'\0');
        EXPECT_TRUE(TavikUtilities::Base64Encode(bytes.GetData(), size, text.data(), &length,
                                                 TavikUtilities::kBase64FlagNoCrLf));
        text.resize(static_cast<std::size_t>(length));
        return CXString(text).ToUtf8();
    }
    // Starts a job and attaches the item text, such as "L12=5;", as its client job data. The
    // returned id is what the provider later uses to find that data.
    DWORD JobWithFaxData(const std::string& item)
    {
        DOC_INFO_1W info{};
        std::u16string name = u"fax job";
        info.pDocName = name.data();
        // A handle prints one document at a time: the case before ends its own.
        EndDocPrinter(m_printer);
        const DWORD job = StartDocPrinterW(m_printer, 1, reinterpret_cast<const BYTE*>(&info));
        const CXString list = CXString::FromUtf8(item);
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(list.c_str());
        // The data is stored as UTF-16 bytes without a terminator: the six characters of "L12=5;"
        // make 12 bytes.
        EXPECT_TRUE(SetClientJobData(m_printer, job,
                                     std::vector<std::uint8_t>(bytes, bytes + list.GetLength() * sizeof(char16_t))));
        return job;
    }
};

TEST_F(XpsFaxDataFileTest, TheFileIsNewOwnerOnlyAndHoldsExactlyTheAnnouncedData)
{
    const std::string content = "[Recipients]\ncount=1\n";
    ByteBuffer packed;
    ASSERT_TRUE(CabCompressedBuffer::CompressBuffer(ByteBuffer(content.data(), content.size()), packed, -1));
    ByteBuffer damaged = packed;
    damaged[0] = static_cast<std::uint8_t>(damaged[0] + 1);  // announces one byte more
    // The result and the written content are separate expectations: a job without fax data
    // succeeds although nothing is written.
    struct Case {
        const char* name;
        std::string item;
        bool result;
        bool written;
    };
    const Case cases[] = {
        {"no fax data", "L12=5;", true, false},
        {"the job's data", "S44=" + Base64Of(packed) + ";", true, true},
        {"a size that does not match", "S44=" + Base64Of(damaged) + ";", false, false},
        {"no compressed block", "S44=" + Base64Of(ByteBuffer("TFD", 3)) + ";", false, false},
    };
    ProviderHolder provider = Bind(m_printer);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DWORD job = JobWithFaxData(c.item);
        ClientJobDataVerticalFeature jobData(m_printer, job);
        // A new device for each case, so a file name set by an earlier case cannot be mistaken for
        // this one's.
        XOemPdevXps device;
        EXPECT_EQ(provider->GetLanFaxDataFileFromClientJobData(job, jobData, device), c.result);
        const std::string path = device.GetLanFaxVerticalFeature().GetFaxDataFile().ToUtf8();
        // An item that does not begin with S44= carries no fax data, so no file name may be set
        // and there is no file to look at.
        if (c.item.rfind("S44=", 0) != 0) {
            EXPECT_EQ(path, "");
            continue;
        }
        ASSERT_NE(path, "");
        const fs::path file(path);
        EXPECT_EQ(file.filename().string().rfind("TFD" + std::to_string(job), 0), 0u) << path;
        // Compares the directories themselves and not their spelling, so a differently written
        // path to the same folder still matches.
        EXPECT_TRUE(fs::equivalent(file.parent_path(), OperatingSystem::GetTempPathW().ToUtf8())) << path;
        struct stat folder {};
        // lstat does not follow a symbolic link, so a link standing in for the folder or the file
        // would show its own mode and type. The mask 07777 takes in the set-id and sticky bits
        // too, which makes 0700 and 0600 exact.
        ASSERT_EQ(::lstat(file.parent_path().c_str(), &folder), 0);
        EXPECT_EQ(folder.st_mode & 07777, 0700u);
        struct stat status {};
        ASSERT_EQ(::lstat(path.c_str(), &status), 0);
        EXPECT_TRUE(S_ISREG(status.st_mode));
        EXPECT_EQ(status.st_mode & 07777, 0600u);
        // Refused data still leaves the new file in place, but empty: no part of a block whose
        // size does not match may reach it.
        EXPECT_EQ(FileText(file), c.written ? content : "");
    }
}

}  // namespace xpsjobticket_test
