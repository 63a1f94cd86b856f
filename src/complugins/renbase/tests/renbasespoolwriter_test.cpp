// The spool writer of the rendering base: a secure-print job whose ticket
// announces its pass phrase goes to the spooler clear up to the PJL
// language switch and from the universal exit on, encrypted between them
// under the pass phrase unwrapped from the ticket (openssl opens it,
// Ghostscript renders what it opens), the same bytes whatever the write
// sizes; a job spooled first collects in an owner-only temporary file of
// the plug-in's spool folder and goes out at its final write; spool paths
// elsewhere are refused.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "complugins/pdlencryption/pdlencryption.h"
#include "renbasetesting.h"
#include "spooler/printjobs.h"
#include "tavik/ghostscript.h"
#include "tavik/outsidetool.h"
#include "toolbelt/dovovivencryption.h"
#include "toolbelt/randomsource.h"
#include "win/printoem.h"

namespace renbasespoolwriter_test {

using namespace renbasetesting;
using RenBaseSettings::Path;
using RenBaseSpoolWriterTest = tavik::test::StateRootTest;

const std::string kUel = "\x1b%-12345X";

// A three-page DSC job showing "Page <n>".
std::string PostScript()
{
    std::string job = "%!PS-Adobe-3.0\n%%Pages: 3\n%%EndComments\n%%BeginSetup\n"
                      "/Helvetica findfont 24 scalefont setfont\n%%EndSetup\n";
    for (int page = 1; page <= 3; ++page) {
        job += "%%Page: " + std::to_string(page) + " " + std::to_string(page) + "\n72 600 moveto (Page " +
               std::to_string(page) + ") show showpage\n";
    }
    return job + "%%Trailer\n%%EOF\n";
}

// The stream as the job's header writes it: the job's PJL, the ticket as
// "@PJL TKPT" lines, the language switch, the page description, the end.
std::string JobStream(const std::string& ticket, const std::string& postScript)
{
    std::string stream = kUel + "@PJL JOB NAME = \"secure\"\r\n";
    std::size_t from = 0;
    while (from < ticket.size()) {
        const std::size_t end = ticket.find('\n', from);
        std::string line = ticket.substr(from, end == std::string::npos ? std::string::npos : end - from);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        stream += "@PJL TKPT " + line + "\r\n";
        from = end == std::string::npos ? ticket.size() : end + 1;
    }
    return stream + "@PJL ENTER LANGUAGE = POSTSCRIPT\r\n" + postScript + kUel + "@PJL EOJ\n" + kUel;
}

// A started spooler job on the fixture's printer and its DEVOBJ.
struct SpoolerJob {
    SpoolerJob(TicketJobFixture& fixture, PrivateDevmode& devmode)
    {
        CXString document("secure");
        DOC_INFO_1W info{};
        info.pDocName = const_cast<LPWSTR>(document.c_str());
        id = StartDocPrinterW(fixture.handle, 1, reinterpret_cast<const BYTE*>(&info));
        devobj.dwSize = sizeof devobj;
        devobj.hPrinter = fixture.handle;
        devobj.pdevOEM = &fixture.pdev;
        devobj.pPublicDM = devmode.Devmode();
        handle = fixture.handle;
    }
    std::string Bytes()
    {
        EndDocPrinter(handle);
        return tavik::test::ReadWholeFile(GetPrintJobFilePath(handle, id));
    }
    DWORD id = 0;
    HANDLE handle = nullptr;
    DEVOBJ devobj{};
};

// Every write in pieces of the size given, the last one final.
std::vector<HRESULT> WriteInPieces(RenBase& renderer, DEVOBJ& devobj, const std::string& stream, std::size_t piece,
                                   DWORD& reported)
{
    std::vector<HRESULT> results;
    for (std::size_t at = 0; at < stream.size(); at += piece) {
        const std::size_t size = std::min(piece, stream.size() - at);
        results.push_back(renderer.HandleWritePrinter(&devobj, stream.data() + at, static_cast<DWORD>(size), &reported,
                                                      at + size == stream.size()));
    }
    return results;
}

// The pass phrase the ticket announces, unwrapped as the device does: the
// Base64 or hexBinary text of "encrypted-passphrase", opened by openssl
// under the machine's key file; its UTF-16LE characters.
std::string UnwrapPassPhrase(const std::string& folder, const std::string& ticket)
{
    const std::regex element("encrypted-passphrase[^>]*>([^<]+)<");
    std::smatch match;
    if (!std::regex_search(ticket, match, element)) {
        return "no encrypted-passphrase in the ticket";
    }
    std::ofstream(folder + "/wrapped.txt", std::ios::binary) << match[1].str();
    const tavik::test::ToolResult opened = tavik::test::RunTool(
        "python3 -c \"import base64,binascii,sys; t=open(sys.argv[1]).read().strip(); "
        "b=(binascii.unhexlify(t) if all(c in '0123456789abcdefABCDEF' for c in t) else base64.b64decode(t)); "
        "open(sys.argv[2],'wb').write(b)\" " +
        folder + "/wrapped.txt " + folder + "/wrapped.bin && openssl enc -d -aes-256-cbc -pbkdf2 -md sha256 -iter 100000 "
        "-pass file:" + DovoVivEncryption::GetMachinePassPhraseFilePath().ToUtf8() + " -in " + folder +
        "/wrapped.bin -out " + folder + "/phrase.bin");
    if (opened.exitCode != 0) {
        return "openssl failed: " + opened.output;
    }
    const std::string utf16 = tavik::test::ReadWholeFile(folder + "/phrase.bin");
    std::string phrase;
    for (std::size_t i = 0; i + 1 < utf16.size(); i += 2) {
        phrase += utf16[i];
    }
    return phrase;
}

TEST_F(RenBaseSpoolWriterTest, ASecurePrintJobIsEncryptedBetweenTheSwitchAndTheExitUnderTheTicketsPassPhrase)
{
    ASSERT_TRUE(tavik::test::RequireTool("openssl"));
    TicketJobFixture job(kEncryptedJob);
    RenBaseSettings::SetString(job.Services(), Path(kJobPasswordOverride), CXString("482193"));
    job.Services().GetBooleanFeature(Path(kPdlEncryptionEnabled)).SetValue(true);
    PrivateDevmode devmode({PrintTkif()});
    const std::string ticket = Text(job.Generate(devmode));
    ASSERT_TRUE(job.pdev.GetPdlEncryptionSwitch());
    const std::string passPhrase = UnwrapPassPhrase(m_root, ticket);
    ASSERT_EQ(passPhrase.size(), 38u) << passPhrase;
    const std::string postScript = PostScript();
    const std::string stream = JobStream(ticket, postScript);
    const std::size_t clearHead = stream.find("POSTSCRIPT\r\n") + 12;
    const std::string clearTail = kUel + "@PJL EOJ\n" + kUel;
    std::string first;
    // 1-byte, 9-byte and 64 KiB writes; 7-byte writes cut the final exit
    // across two writes.
    for (const std::size_t piece : {std::size_t{1}, std::size_t{9}, std::size_t{65536}, std::size_t{7}}) {
        SCOPED_TRACE(piece);
        const RandomSource::ScopedSeed seed(79);
        job.pdev.GetPasscodeEncryption().ResetStream();
        SpoolerJob spooler(job, devmode);
        ASSERT_NE(spooler.id, 0u);
        DWORD reported = 0;
        for (const HRESULT result : WriteInPieces(job.renderer, spooler.devobj, stream, piece, reported)) {
            ASSERT_EQ(result, S_OK);
        }
        EXPECT_EQ(reported, stream.size());
        const std::string bytes = spooler.Bytes();
        ASSERT_GT(bytes.size(), clearHead + clearTail.size());
        EXPECT_EQ(bytes.substr(0, clearHead), stream.substr(0, clearHead));
        EXPECT_EQ(bytes.substr(bytes.size() - clearTail.size()), clearTail);
        const std::string section = bytes.substr(clearHead, bytes.size() - clearHead - clearTail.size());
        EXPECT_EQ(section.substr(0, 8), "Salted__");
        EXPECT_EQ(bytes.find("%!PS"), std::string::npos) << "no PostScript in clear";
        EXPECT_EQ(bytes.find("482193"), std::string::npos) << "the job password never in clear";
        if (first.empty()) {
            first = bytes;
            std::ofstream(m_root + "/section.bin", std::ios::binary) << section;
            const tavik::test::ToolResult opened = tavik::test::RunTool(
                "openssl enc -d -aes-256-cbc -pbkdf2 -md sha256 -iter 100000 -pass pass:'" + passPhrase + "' -in " +
                m_root + "/section.bin -out " + m_root + "/clear.ps");
            ASSERT_EQ(opened.exitCode, 0) << opened.output;
            EXPECT_EQ(tavik::test::ReadWholeFile(m_root + "/clear.ps"), postScript);
            EXPECT_EQ(tavik::test::GhostscriptPageCount(m_root + "/clear.ps"), 3);
            // Under the job password the section does not open.
            EXPECT_NE(tavik::test::RunTool("openssl enc -d -aes-256-cbc -pbkdf2 -md sha256 -iter 100000 "
                                           "-pass pass:482193 -in " + m_root + "/section.bin -out /dev/null")
                          .exitCode,
                      0);
        }
        EXPECT_EQ(bytes, first) << "the write sizes changed the bytes";
    }
}

TEST_F(RenBaseSpoolWriterTest, EncryptionOnWithoutATicketsPassPhraseSendsNothing)
{
    // The job's settings ask for the encryption, but no ticket announced a
    // pass phrase: the first write decides, and every write then fails.
    TicketJobFixture job(kEncryptedJob);
    PrivateDevmode devmode({OptionEntry(kJobType, 7891), BooleanEntry(kPdlEncryptionEnabled, true),
                            StringEntry(kJobPasswordOverride, CXString("482193"))});
    SpoolerJob spooler(job, devmode);
    DWORD reported = 0;
    const std::string stream = JobStream("", PostScript());
    for (const HRESULT result : WriteInPieces(job.renderer, spooler.devobj, stream, 4096, reported)) {
        EXPECT_EQ(result, E_FAIL);
    }
    EXPECT_TRUE(job.pdev.IsPdlEncryptionDecided());
    EXPECT_TRUE(job.pdev.GetPdlEncryptionSwitch());
    EXPECT_EQ(job.pdev.GetJobPassword(), CXString("482193"));
    EXPECT_EQ(spooler.Bytes(), "");
}

TEST_F(RenBaseSpoolWriterTest, AJobSpooledFirstCollectsInAnOwnerOnlyFileAndGoesOutAtItsFinalWrite)
{
    TicketJobFixture job({});
    PrivateDevmode devmode;
    SpoolerJob spooler(job, devmode);
    job.pdev.SetLong(RenBase::kItemSpoolToFile, 1);
    const std::string postScript = PostScript();
    DWORD reported = 0;
    ASSERT_EQ(job.renderer.HandleWritePrinter(&spooler.devobj, postScript.data(), 100, &reported, false), S_OK);
    CXString path;
    ASSERT_TRUE(job.pdev.GetString(RenBase::kItemSpoolFilePath, path));
    EXPECT_TRUE(RenBase::IsInSpoolFolder(path));
    struct stat status {};
    ASSERT_EQ(::lstat(path.ToUtf8().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_EQ(tavik::test::ReadWholeFile(path.ToUtf8()), postScript.substr(0, 100));
    // The rest, and the end-of-job byte as the final write: left out of the
    // file, still counted as written.
    const std::string rest = postScript.substr(100) + "\x04";
    ASSERT_EQ(job.renderer.HandleWritePrinter(&spooler.devobj, rest.data(), static_cast<DWORD>(rest.size()), &reported,
                                              true),
              S_OK);
    std::int32_t made = 0;
    EXPECT_TRUE(job.pdev.GetLong(RenBase::kItemSpooledFileMade, made));
    EXPECT_EQ(made, 1);
    EXPECT_EQ(spooler.Bytes(), postScript);
    EXPECT_NE(::lstat(path.ToUtf8().c_str(), &status), 0) << "the spooled file is gone";
    EXPECT_EQ(tavik::test::GhostscriptPageCount(GetPrintJobFilePath(spooler.handle, spooler.id)), 3);
}

TEST_F(RenBaseSpoolWriterTest, ASpoolPathOutsideThePluginsSpoolFolderIsRefused)
{
    const std::string outside = m_root + "/elsewhere.prn";
    std::ofstream(outside) << "keep";
    const CXString folder = RenBase::GetSpoolFolder();
    ASSERT_FALSE(folder.IsEmpty());
    const std::string cases[] = {
        outside,
        folder.ToUtf8() + "/../elsewhere.prn",
        folder.ToUtf8() + "/sub/x.prn",
        folder.ToUtf8() + "x.prn",
        folder.ToUtf8() + "/",
        "relative.prn",
    };
    for (const std::string& path : cases) {
        SCOPED_TRACE(path);
        TicketJobFixture job({});
        PrivateDevmode devmode;
        SpoolerJob spooler(job, devmode);
        job.pdev.SetLong(RenBase::kItemSpoolToFile, 1);
        job.pdev.SetString(RenBase::kItemSpoolFilePath, CXString::FromUtf8(path));
        DWORD reported = 0;
        EXPECT_EQ(job.renderer.HandleWritePrinter(&spooler.devobj, "%!PS\n", 5, &reported, false), E_FAIL);
        EXPECT_EQ(spooler.Bytes(), "");
    }
    EXPECT_EQ(tavik::test::ReadWholeFile(outside), "keep");
    EXPECT_TRUE(RenBase::IsInSpoolFolder(folder + CXString("/tvk123.prn")));
    // Stop spooling: every write fails.
    TicketJobFixture job({});
    PrivateDevmode devmode;
    SpoolerJob spooler(job, devmode);
    job.pdev.SetLong(RenBase::kItemStopSpooling, 1);
    DWORD reported = 0;
    EXPECT_EQ(job.renderer.HandleWritePrinter(&spooler.devobj, "%!PS\n", 5, &reported, false), E_FAIL);
    EXPECT_EQ(job.renderer.HandleWritePrinter(nullptr, nullptr, 0, &reported, false), S_OK);
    EXPECT_EQ(job.renderer.HandleWritePrinter(nullptr, "x", 1, &reported, false), E_FAIL);
}

// A job cancelled at its start is discarded: "NUL" is no file name, so no
// file of that name is made in the working folder or the spool folder, and
// nothing reaches the spooler while every write counts as done.
TEST_F(RenBaseSpoolWriterTest, ASpoolPathOfNulDiscardsTheJob)
{
    for (const char* name : {"NUL", "nul"}) {
        SCOPED_TRACE(name);
        TicketJobFixture job({});
        PrivateDevmode devmode;
        SpoolerJob spooler(job, devmode);
        job.pdev.SetLong(RenBase::kItemSpoolToFile, 1);
        job.pdev.SetString(RenBase::kItemSpoolFilePath, CXString(name));
        const std::string postScript = PostScript();
        DWORD reported = 0;
        const std::vector<HRESULT> results = WriteInPieces(job.renderer, spooler.devobj, postScript, 64, reported);
        EXPECT_EQ(results, std::vector<HRESULT>(results.size(), S_OK));
        EXPECT_EQ(reported, postScript.size());
        EXPECT_EQ(spooler.Bytes(), "");
        struct stat status {};
        EXPECT_NE(::lstat(name, &status), 0);
        EXPECT_NE(::lstat((RenBase::GetSpoolFolder().ToUtf8() + "/" + name).c_str(), &status), 0);
    }
}

// Soft collation: a job whose collated copies the driver prints is spooled
// first and handed to the workflow's patcher (the system's workflow
// plug-in beside the program), which sends each copy; with the encryption
// on, the patched job goes through it, so no copy goes out in clear.
TEST_F(RenBaseSpoolWriterTest, CollatedCopiesOfASpooledJobComeOutOnceEachInOrder)
{
    ASSERT_TRUE(tavik::test::RequireTool("openssl"));
    for (const bool encrypted : {false, true}) {
        SCOPED_TRACE(encrypted ? "encrypted" : "clear");
        TicketJobFixture job(kEncryptedJob);
        job.printer.SetPrinterDataDword("XWorkflowDLL", 3);
        PrivateDevmode devmode;
        SpoolerJob spooler(job, devmode);
        job.pdev.SetLong(RenBase::kItemSpoolToFile, 1);
        job.pdev.SetLong(RenBase::kItemJobPageCount, 3);
        job.pdev.m_driverCollation.collatingCopies = true;
        job.pdev.m_driverCollation.copies = 2;
        const char passPhrase[] = "{0F8A1C2E-3B4D-4E5F-8A6B-7C8D9E0F1A2B}";
        if (encrypted) {
            job.pdev.SetPdlEncryptionDecided(true);
            job.pdev.GetPasscodeEncryption().SetEncryptionEnabled(true);
            job.pdev.GetPasscodeEncryption().SetPassPhrase(CXString(passPhrase));
        }
        const std::string stream = JobStream("", PostScript());
        DWORD reported = 0;
        for (const HRESULT result : WriteInPieces(job.renderer, spooler.devobj, stream + "\x04", 1000, reported)) {
            ASSERT_EQ(result, S_OK);
        }
        std::string bytes = spooler.Bytes();
        const std::string head = stream.substr(0, stream.find("POSTSCRIPT\r\n") + 12);
        ASSERT_EQ(bytes.substr(0, head.size()), head);
        if (encrypted) {
            const std::string tail = kUel + "@PJL EOJ\n" + kUel;
            std::ofstream(m_root + "/section.bin", std::ios::binary)
                << bytes.substr(head.size(), bytes.size() - head.size() - tail.size());
            ASSERT_EQ(tavik::test::RunTool("openssl enc -d -aes-256-cbc -pbkdf2 -md sha256 -iter 100000 -pass pass:'" +
                                           std::string(passPhrase) + "' -in " + m_root + "/section.bin -out " +
                                           m_root + "/clear.ps")
                          .exitCode,
                      0);
            bytes = tavik::test::ReadWholeFile(m_root + "/clear.ps");
        }
        EXPECT_EQ(bytes.find("%!PS") == std::string::npos, false);
        const std::string path = m_root + "/collated.prn";
        std::ofstream(path, std::ios::binary) << bytes;
        EXPECT_EQ(tavik::test::GhostscriptPageCount(path), 6);
        const std::string texts = tavik::test::GhostscriptPageTexts(path);
        std::vector<int> pages;
        for (std::size_t at = texts.find("Page "); at != std::string::npos; at = texts.find("Page ", at + 5)) {
            pages.push_back(std::stoi(texts.substr(at + 5)));
        }
        EXPECT_EQ(pages, (std::vector<int>{1, 2, 3, 1, 2, 3}));
        // Nothing of the job stays in the spool folder.
        EXPECT_TRUE(std::filesystem::is_empty(RenBase::GetSpoolFolder().ToUtf8()));
    }
}

// The relay workflow's step: the spooled job is encrypted in place, its
// clear copy an owner-only temporary file beside it that does not stay.
TEST_F(RenBaseSpoolWriterTest, TheRelayWorkflowsSpooledFileIsEncryptedInPlace)
{
    ASSERT_TRUE(tavik::test::RequireTool("openssl"));
    TicketJobFixture job({});
    const char passPhrase[] = "{0F8A1C2E-3B4D-4E5F-8A6B-7C8D9E0F1A2B}";
    PDLEncryption& encryption = job.pdev.GetPasscodeEncryption();
    encryption.SetEncryptionEnabled(true);
    encryption.SetPassPhrase(CXString(passPhrase));
    encryption.SetPrinter(job.handle);
    const std::string stream = JobStream("", PostScript());
    const CXString folder = RenBase::GetSpoolFolder();
    const std::string path = folder.ToUtf8() + "/relay.prn";
    std::ofstream(path, std::ios::binary) << stream;
    ::chmod(path.c_str(), 0600);
    ASSERT_EQ(job.renderer.EncryptSpoolFileInPlace(job.pdev, CXString::FromUtf8(path)), S_OK);
    const std::string bytes = tavik::test::ReadWholeFile(path);
    const std::string head = stream.substr(0, stream.find("POSTSCRIPT\r\n") + 12);
    const std::string tail = kUel + "@PJL EOJ\n" + kUel;
    ASSERT_GT(bytes.size(), head.size() + tail.size());
    EXPECT_EQ(bytes.substr(0, head.size()), head);
    EXPECT_EQ(bytes.substr(bytes.size() - tail.size()), tail);
    std::ofstream(m_root + "/section.bin", std::ios::binary)
        << bytes.substr(head.size(), bytes.size() - head.size() - tail.size());
    ASSERT_EQ(tavik::test::RunTool("openssl enc -d -aes-256-cbc -pbkdf2 -md sha256 -iter 100000 -pass pass:'" +
                                   std::string(passPhrase) + "' -in " + m_root + "/section.bin -out " + m_root +
                                   "/clear.ps")
                  .exitCode,
              0);
    EXPECT_EQ(tavik::test::ReadWholeFile(m_root + "/clear.ps"), PostScript());
    struct stat status {};
    ASSERT_EQ(::lstat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    // Only the encrypted file is left in the folder; no "tempfile.prn".
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.ToUtf8())) {
        EXPECT_EQ(entry.path().string(), path);
        ++files;
    }
    EXPECT_EQ(files, 1u);
    // Without the job's pass phrase the file goes rather than stay in clear.
    TicketJobFixture other({});
    other.pdev.GetPasscodeEncryption().SetEncryptionEnabled(true);
    std::ofstream(path, std::ios::binary) << stream;
    EXPECT_EQ(other.renderer.EncryptSpoolFileInPlace(other.pdev, CXString::FromUtf8(path)), E_FAIL);
    EXPECT_TRUE(std::filesystem::is_empty(folder.ToUtf8()));
}

// The first write's decision: a secure-print job (by its job type, or by
// its own password, as its ticket makes it one) with the switch turns the
// encryption on, and the job's secure-print password is the override, else
// job-data item 30, else the backup; it never becomes the stream's key. A
// job that asks for encryption and is no secure-print job is refused: none
// of it goes out, and its spooler record says why.
TEST_F(RenBaseSpoolWriterTest, TheFirstWriteDecidesTheEncryptionAndTheJobsPassword)
{
    enum class Outcome { kEncrypted, kClear, kRefused };
    const struct {
        std::int32_t jobType;
        bool enabled;
        const char* override;
        const char* item30;
        const char* backup;
        Outcome outcome;
        const char* password;
    } cases[] = {
        {7891, true, "1111", "2222", "3333", Outcome::kEncrypted, "1111"},
        {7891, true, "", "2222", "3333", Outcome::kEncrypted, "2222"},
        {7891, true, nullptr, "", "3333", Outcome::kEncrypted, "3333"},
        {7891, false, "1111", "", "", Outcome::kClear, ""},
        {7890, true, "1111", "", "", Outcome::kEncrypted, "1111"},
        {7890, true, nullptr, "2222", "3333", Outcome::kRefused, ""},
        {7890, true, "", "", "", Outcome::kRefused, ""},
        {7890, false, nullptr, "", "", Outcome::kClear, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.jobType) + (c.enabled ? " on " : " off ") + c.password);
        TicketJobFixture job({});
        std::vector<AttributeBytes> settings = {OptionEntry(kJobType, c.jobType),
                                                BooleanEntry(kPdlEncryptionEnabled, c.enabled),
                                                StringEntry(kJobPasswordBackup, CXString(c.backup))};
        if (c.override != nullptr) {
            settings.push_back(StringEntry(kJobPasswordOverride, CXString(c.override)));
        }
        PrivateDevmode devmode(std::move(settings));
        job.pdev.SetString(RenBase::kItemJobPassword, CXString(c.item30));
        SpoolerJob spooler(job, devmode);
        job.pdev.SetLong(16, spooler.id);
        DWORD reported = 0;
        const HRESULT result = job.renderer.HandleWritePrinter(&spooler.devobj, "%!PS\n", 5, &reported, false);
        // On, the write waits for the language switch (and the pass phrase
        // the job's ticket makes before it); off, it goes out; refused, it
        // goes nowhere.
        const bool on = c.outcome == Outcome::kEncrypted;
        EXPECT_EQ(result, S_OK);
        DWORD needed = 0;
        GetJobW(spooler.handle, spooler.id, 1, nullptr, 0, &needed);
        std::vector<BYTE> record(std::max<DWORD>(needed, sizeof(JOB_INFO_1W)));
        ASSERT_TRUE(GetJobW(spooler.handle, spooler.id, 1, record.data(), needed, &needed));
        const auto* info = reinterpret_cast<const JOB_INFO_1W*>(record.data());
        const std::string status = info->pStatus != nullptr ? CXString(info->pStatus).ToUtf8() : std::string();
        EXPECT_EQ(spooler.Bytes(), c.outcome == Outcome::kClear ? "%!PS\n" : "");
        EXPECT_TRUE(job.pdev.IsPdlEncryptionDecided());
        EXPECT_EQ(job.pdev.GetPdlEncryptionSwitch(), on);
        EXPECT_EQ(job.pdev.GetPasscodeEncryption().IsEncryptionEnabled(), on);
        EXPECT_FALSE(job.pdev.GetPasscodeEncryption().HasJobPassPhrase());
        EXPECT_EQ(job.pdev.GetJobPassword(), CXString(c.password));
        CXString discard;
        if (c.outcome == Outcome::kRefused) {
            EXPECT_TRUE(job.pdev.GetString(RenBase::kItemSpoolFilePath, discard) && discard == CXString("NUL"));
            EXPECT_NE(status.find("not sent in clear"), std::string::npos) << status;
        } else {
            EXPECT_FALSE(job.pdev.GetString(RenBase::kItemSpoolFilePath, discard));
            EXPECT_EQ(status, "");
        }
    }
}

}  // namespace renbasespoolwriter_test
