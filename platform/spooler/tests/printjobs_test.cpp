// Print jobs: a started document is a job record that every handle of the
// printer reads at level 1 until the job is deleted; ids never repeat.
#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <optional>

#include <set>
#include <string>
#include <thread>
#include <vector>

#include "spooler/clientjobdata.h"
#include "spooler/printerhandle.h"
#include "spooler/printjobs.h"
#include "spooler/printjobrecord.h"
#include "tavik/testsupport.h"
#include "win/statedatabase.h"

namespace printjobs_test {

// Gives each test an open handle on two printers, so that a job of one can be checked against the
// other. A handle takes one document at a time, and closing it ends a document still under way.
class PrintJobsTest : public tavik::test::StateRootTest {
protected:
    PrintJobsTest()
    {
        OpenPrinterW(u"Office", &m_office, nullptr);
        OpenPrinterW(u"Lab", &m_lab, nullptr);
    }
    ~PrintJobsTest() override
    {
        ClosePrinter(m_office);
        ClosePrinter(m_lab);
    }
    // Starts a document and returns its job id, or 0 when refused. A null text stays null in the
    // record, so the spooler's default applies. The local copies supply the writable pointers
    // DOC_INFO_1W wants and live until the call returns.
    DWORD Start(HANDLE printer, const char16_t* document, const char16_t* datatype = nullptr)
    {
        std::u16string name = document != nullptr ? document : u"";
        std::u16string type = datatype != nullptr ? datatype : u"";
        DOC_INFO_1W info{document != nullptr ? name.data() : nullptr, nullptr,
                         datatype != nullptr ? type.data() : nullptr};
        return StartDocPrinterW(printer, 1, reinterpret_cast<const BYTE*>(&info));
    }
    // The record as GetJobW gives it, in a buffer of exactly the size asked.
    bool Read(HANDLE printer, DWORD id, std::vector<BYTE>& buffer)
    {
        DWORD needed = 0;
        // The size query has to fail and report a size; a size of 0 means the printer has no such
        // job.
        if (GetJobW(printer, id, 1, nullptr, 0, &needed) || needed == 0) {
            return false;
        }
        buffer.assign(needed, 0);
        EXPECT_FALSE(GetJobW(printer, id, 1, buffer.data(), needed - 1, &needed)) << "one byte short";
        return GetJobW(printer, id, 1, buffer.data(), needed, &needed) != FALSE;
    }
    HANDLE m_office = nullptr;
    HANDLE m_lab = nullptr;
};

// The name a job's owner should have: the account name of the real user id, or the id in decimal
// when the account has no entry. Each byte becomes one UTF-16 unit, which holds for ASCII names.
std::u16string Owner()
{
    const passwd* entry = ::getpwuid(::getuid());
    const std::string name = entry != nullptr ? entry->pw_name : std::to_string(::getuid());
    return std::u16string(name.begin(), name.end());
}

TEST_F(PrintJobsTest, AStartedDocumentIsAJobOfItsOwnerUntilDeleted)
{
    const DWORD id = Start(m_office, u"Quarterly report.docx", u"NT EMF 1.008");
    ASSERT_NE(id, 0u);
    HANDLE again = nullptr;
    // The job is read through a handle other than the one that started it, since it belongs to the
    // printer and not to the handle.
    ASSERT_TRUE(OpenPrinterW(u"Office", &again, nullptr));
    std::vector<BYTE> buffer;
    ASSERT_TRUE(Read(again, id, buffer));
    const auto* job = reinterpret_cast<const JOB_INFO_1W*>(buffer.data());
    EXPECT_EQ(job->JobId, id);
    EXPECT_EQ(std::u16string(job->pPrinterName), u"Office");
    EXPECT_EQ(std::u16string(job->pDocument), u"Quarterly report.docx");
    EXPECT_EQ(std::u16string(job->pDatatype), u"NT EMF 1.008");
    EXPECT_EQ(std::u16string(job->pUserName), Owner());
    EXPECT_FALSE(std::u16string(job->pMachineName).empty());
    EXPECT_GE(job->Submitted.wYear, 2024);
    // The texts lie inside the buffer.
    EXPECT_GE(reinterpret_cast<const BYTE*>(job->pDocument), buffer.data() + sizeof(JOB_INFO_1W));
    EXPECT_LT(reinterpret_cast<const BYTE*>(job->pDocument), buffer.data() + buffer.size());

    // Stored so that the deletion below can be seen to remove the job's client data together with
    // its record.
    ASSERT_TRUE(SetClientJobData(m_office, id, {1, 2}));
    EXPECT_FALSE(Read(m_lab, id, buffer)) << "another printer has no such job";
    ASSERT_TRUE(SetJobW(m_office, id, 0, nullptr, JOB_CONTROL_DELETE));
    EXPECT_FALSE(Read(m_office, id, buffer));
    EXPECT_FALSE(GetClientJobData(m_office, id, 64).has_value()) << "the job's data went with it";
    EXPECT_FALSE(SetJobW(m_office, id, 0, nullptr, JOB_CONTROL_DELETE));
    ClosePrinter(again);
}

TEST_F(PrintJobsTest, MissingTextsHaveTheirDefaultsAndBadCallsMakeNoJob)
{
    const DWORD id = Start(m_office, nullptr);
    std::vector<BYTE> buffer;
    ASSERT_TRUE(Read(m_office, id, buffer));
    const auto* job = reinterpret_cast<const JOB_INFO_1W*>(buffer.data());
    EXPECT_EQ(std::u16string(job->pDocument), u"No Document Name");
    EXPECT_EQ(std::u16string(job->pDatatype), u"RAW");

    // This record is acceptable in itself, so each refusal below comes from the level, the missing
    // record or the unknown handle.
    DOC_INFO_1W info{};
    EXPECT_EQ(StartDocPrinterW(m_office, 2, reinterpret_cast<const BYTE*>(&info)), 0u);
    EXPECT_EQ(StartDocPrinterW(m_office, 1, nullptr), 0u);
    EXPECT_EQ(StartDocPrinterW(reinterpret_cast<HANDLE>(0x5), 1, reinterpret_cast<const BYTE*>(&info)), 0u);
    // A start value of 7 shows that the refused call really writes 0.
    DWORD needed = 7;
    EXPECT_FALSE(GetJobW(m_office, id, 3, nullptr, 0, &needed));
    EXPECT_EQ(needed, 0u);
    EXPECT_FALSE(GetJobW(m_office, 0, 1, nullptr, 0, &needed));
    EXPECT_FALSE(SetJobW(m_office, id, 1, nullptr, JOB_CONTROL_DELETE));
    // Pausing and resuming are taken (see below); other commands are not.
    EXPECT_FALSE(SetJobW(m_office, id, 0, nullptr, 3));
}

TEST_F(PrintJobsTest, JobIdsAreNeverSharedAcrossPrintersOrThreads)
{
    // Sized before the threads start and never resized: each thread writes its own element, so no
    // lock is needed, and the results are read only after the joins.
    std::vector<DWORD> ids(16);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        threads.emplace_back([this, &ids, i] {
            // Each thread opens a handle of its own, because a handle with a document under way
            // refuses another.
            HANDLE printer = nullptr;
            OpenPrinterW(i % 2 == 0 ? u"Office" : u"Lab", &printer, nullptr);
            ids[i] = Start(printer, u"doc");
            ClosePrinter(printer);
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    const std::set<DWORD> distinct(ids.begin(), ids.end());
    // Even indexes use one printer and odd ones the other, so 16 different ids mean that both
    // printers draw on one sequence.
    EXPECT_EQ(distinct.size(), ids.size());
    EXPECT_EQ(distinct.count(0), 0u);
}

TEST_F(PrintJobsTest, APrintersJobsAreEnumeratedByIdUntilDeleted)
{
    std::vector<DWORD> office;
    for (int i = 0; i < 3; ++i) {
        office.push_back(Start(m_office, u"doc"));
        // Without ending the document, the next Start on this handle would return 0.
        EndDocPrinter(m_office);
    }
    const DWORD lab = Start(m_lab, u"doc");
    EndDocPrinter(m_lab);
    // The vectors are compared in order, so the ids must come back ascending, as they were handed
    // out.
    EXPECT_EQ(EnumPrintJobIds(m_office), office);
    EXPECT_EQ(EnumPrintJobIds(m_lab), std::vector<DWORD>{lab});
    EXPECT_TRUE(SetJobW(m_office, office[1], 0, nullptr, JOB_CONTROL_DELETE));
    EXPECT_EQ(EnumPrintJobIds(m_office), (std::vector<DWORD>{office[0], office[2]}));
    // Keys below the jobs that are no job's record are none.
    StateDatabase().CreateKey("printer:Office", "Jobs\\notes");
    // A leading zero makes a key such as "01", which a plain number parse would take for job 1 and
    // list a second time.
    StateDatabase().CreateKey("printer:Office", "Jobs\\0" + std::to_string(office[0]));
    EXPECT_EQ(EnumPrintJobIds(m_office), (std::vector<DWORD>{office[0], office[2]}));
    EXPECT_TRUE(EnumPrintJobIds(nullptr).empty());
}

// A file that cannot be opened reads as empty text, so a match with non-empty text also shows that
// the file exists.
std::string FileText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TEST_F(PrintJobsTest, AJobsBytesGoIntoAnOwnerOnlyJobFileAndItsRecordKeepsSizeAndPages)
{
    const DWORD id = Start(m_office, u"Letter");
    ASSERT_NE(id, 0u);
    const std::string path = GetPrintJobFilePath(m_office, id);
    ASSERT_FALSE(path.empty());
    struct stat status {};
    // lstat describes the directory entry itself; stat would follow a link and report on its
    // target.
    ASSERT_EQ(::lstat(path.c_str(), &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode));
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    ASSERT_EQ(::lstat((m_root + "/spool").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);

    EXPECT_EQ(Start(m_office, u"again"), 0u) << "one document at a time on a handle";
    // The arrays are writable because WritePrinter takes a non-const pointer. The counts leave out
    // the terminating null: 5 and 9 bytes make the 14 the record reports later.
    char first[] = "%!PS\n";
    char second[] = "showpage\n";
    DWORD written = 0;
    EXPECT_TRUE(StartPagePrinter(m_office));
    EXPECT_TRUE(WritePrinter(m_office, first, 5, &written));
    EXPECT_EQ(written, 5u);
    EXPECT_TRUE(WritePrinter(m_office, second, 9, &written));
    EXPECT_TRUE(WritePrinter(m_office, nullptr, 0, &written)) << "an empty write writes nothing";
    EXPECT_TRUE(EndPagePrinter(m_office));
    EXPECT_FALSE(WritePrinter(m_lab, first, 5, &written)) << "no job under way on that handle";
    EXPECT_EQ(written, 0u);

    std::vector<BYTE> buffer;
    DWORD needed = 0;
    ASSERT_FALSE(GetJobW(m_office, id, 2, nullptr, 0, &needed));
    buffer.assign(needed, 0);
    ASSERT_TRUE(GetJobW(m_office, id, 2, buffer.data(), needed, &needed));
    const auto* job = reinterpret_cast<const JOB_INFO_2W*>(buffer.data());
    // The record is already readable while the document is being written, with the finished page
    // counted.
    EXPECT_EQ(job->Status, JOB_STATUS_SPOOLING);
    EXPECT_EQ(job->TotalPages, 1u);

    ASSERT_TRUE(EndDocPrinter(m_office));
    EXPECT_FALSE(EndDocPrinter(m_office));
    EXPECT_FALSE(WritePrinter(m_office, first, 5, &written)) << "the job has ended";
    EXPECT_EQ(FileText(path), "%!PS\nshowpage\n");
    // The buffer and size from the first read still fit, because the record's texts have not
    // changed since. The pointer is taken anew from the refreshed buffer.
    ASSERT_TRUE(GetJobW(m_office, id, 2, buffer.data(), needed, &needed));
    job = reinterpret_cast<const JOB_INFO_2W*>(buffer.data());
    EXPECT_EQ(job->JobId, id);
    EXPECT_EQ(job->Size, 14u);
    EXPECT_EQ(job->TotalPages, 1u);
    // No status bits remain once the document has ended: the job is complete and waits to go out.
    EXPECT_EQ(job->Status, 0u);
    EXPECT_EQ(std::u16string(job->pDocument), u"Letter");
    EXPECT_EQ(std::u16string(job->pNotifyName), Owner());
    EXPECT_EQ(std::u16string(job->pPrintProcessor), u"winprint");
    EXPECT_EQ(job->pDevMode, nullptr);
    EXPECT_EQ(job->Priority, DEF_PRIORITY);

    ASSERT_TRUE(SetJobW(m_office, id, 0, nullptr, JOB_CONTROL_DELETE));
    // The path was fetched while the job existed; once the job is deleted, the lookup returns an
    // empty path.
    EXPECT_NE(::lstat(path.c_str(), &status), 0) << "the job file went with the job";
    EXPECT_TRUE(GetPrintJobFilePath(m_office, id).empty());
}

TEST_F(PrintJobsTest, ClosingAHandleEndsItsDocument)
{
    HANDLE closing = nullptr;
    ASSERT_TRUE(OpenPrinterW(u"Office", &closing, nullptr));
    // The job is started on the handle about to be closed, and its record is read later through
    // the fixture's handle, which stays open.
    const DWORD id = Start(closing, u"Left open");
    ASSERT_NE(id, 0u);
    char bytes[] = "%!PS\n";
    DWORD written = 0;
    ASSERT_TRUE(WritePrinter(closing, bytes, 5, &written));
    EXPECT_TRUE(ClosePrinter(closing));
    // The old handle value must no longer lead to a job, which is also why ending the document
    // through it fails.
    EXPECT_FALSE(printjobrecord::HasJobUnderWay(closing));
    EXPECT_FALSE(EndDocPrinter(closing));
    std::vector<BYTE> buffer;
    ASSERT_TRUE(Read(m_office, id, buffer));
    const auto* job = reinterpret_cast<const JOB_INFO_1W*>(buffer.data());
    EXPECT_EQ(job->Status & JOB_STATUS_SPOOLING, 0u);
}

TEST_F(PrintJobsTest, AJobFileIsNeverMadeThroughALinkOrAForeignFolder)
{
    // Ids are handed out in sequence, so this one foretells the next job's file name: after job 1
    // comes "2.spl".
    const DWORD before = Start(m_office, u"first");
    ASSERT_TRUE(EndDocPrinter(m_office));
    // The next id's file name is taken by a link to a file of the user's.
    const std::string target = m_root + "/target";
    std::ofstream(target) << "keep";
    const std::string planted = m_root + "/spool/" + std::to_string(before + 1) + ".spl";
    ASSERT_EQ(::symlink(target.c_str(), planted.c_str()), 0);
    const DWORD id = Start(m_office, u"second");
    // With any other id the job would use another file name, and the planted link would not be
    // tested at all.
    ASSERT_EQ(id, before + 1);
    char bytes[] = "data";
    DWORD written = 0;
    ASSERT_TRUE(WritePrinter(m_office, bytes, 4, &written));
    ASSERT_TRUE(EndDocPrinter(m_office));
    struct stat status {};
    ASSERT_EQ(::lstat(planted.c_str(), &status), 0);
    // The link was replaced by a new regular file of the same name. Writing through it would have
    // put "data" into the target instead.
    EXPECT_TRUE(S_ISREG(status.st_mode));
    EXPECT_EQ(FileText(target), "keep");
    EXPECT_EQ(FileText(planted), "data");

    // A spool folder that is a link makes no job (and leaves no record).
    ASSERT_EQ(::rename((m_root + "/spool").c_str(), (m_root + "/elsewhere").c_str()), 0);
    // The link leads to a real spool folder, so following it would succeed. Only a look at the
    // entry itself can refuse it.
    ASSERT_EQ(::symlink((m_root + "/elsewhere").c_str(), (m_root + "/spool").c_str()), 0);
    const DWORD refused = Start(m_office, u"third");
    EXPECT_EQ(refused, 0u);
    std::vector<BYTE> buffer;
    // The refused job would have had the id after the second job's, so that is where a leftover
    // record would show.
    EXPECT_FALSE(Read(m_office, id + 1, buffer));
}

// The printer's attributes as its administrator sets them; nothing: none.
void SetAttributes(const char* printer, std::optional<DWORD> attributes)
{
    const StateDatabase database;
    const std::string hive = std::string("printer:") + printer;
    if (attributes) {
        database.WriteValue(hive, kSpoolerSettingsKey, kSpoolerAttributesValue, StateValue::Dword(*attributes));
    } else {
        database.DeleteValue(hive, kSpoolerSettingsKey, kSpoolerAttributesValue);
    }
}

// Uses lstat so that a link counts as existing, even if its target is gone.
bool Exists(const std::string& path)
{
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0;
}

TEST_F(PrintJobsTest, AnEndedJobGoesOutAndTakesItsFileAlongUnlessThePrinterKeepsPrintedJobs)
{
    struct Case {
        const char* name;
        std::optional<DWORD> attributes;
        // Decides both whether the file outlives the first sending and whether a second sending
        // succeeds, since a job without its file has nothing left to send.
        bool kept;
    };
    const Case cases[] = {
        {"no attributes", std::nullopt, false},
        {"shared", 0x8, false},
        {"keeping printed jobs", 0x8 | PRINTER_ATTRIBUTE_KEEPPRINTEDJOBS, true},
    };
    for (const Case& c : cases) {
        SetAttributes("Office", c.attributes);
        const DWORD id = Start(m_office, u"Report");
        ASSERT_NE(id, 0u) << c.name;
        char bytes[] = "%!PS\nshowpage\n";
        DWORD written = 0;
        ASSERT_TRUE(WritePrinter(m_office, bytes, 14, &written));
        // The old text shows that a refused call clears the output rather than leaving earlier
        // bytes in it.
        std::string sent = "stale";
        EXPECT_FALSE(DespoolPrintJob(m_office, id, sent)) << c.name << ": still being written";
        EXPECT_EQ(sent, "") << c.name;
        ASSERT_TRUE(EndDocPrinter(m_office));
        // Fetched before the job is sent or deleted, so that the file can be looked for
        // afterwards.
        const std::string path = GetPrintJobFilePath(m_office, id);
        EXPECT_FALSE(DespoolPrintJob(m_lab, id, sent)) << c.name << ": not that printer's job";
        EXPECT_TRUE(Exists(path)) << c.name << ": the ended job waits in its file";

        ASSERT_TRUE(DespoolPrintJob(m_office, id, sent)) << c.name;
        EXPECT_EQ(sent, "%!PS\nshowpage\n") << c.name;
        EXPECT_EQ(Exists(path), c.kept) << c.name;
        std::vector<BYTE> buffer;
        ASSERT_TRUE(Read(m_office, id, buffer)) << c.name << ": the record stays";
        EXPECT_EQ(reinterpret_cast<const JOB_INFO_1W*>(buffer.data())->Status, JOB_STATUS_PRINTED) << c.name;
        EXPECT_EQ(DespoolPrintJob(m_office, id, sent), c.kept) << c.name << ": only a kept job goes out again";

        ASSERT_TRUE(SetJobW(m_office, id, 0, nullptr, JOB_CONTROL_DELETE));
        EXPECT_FALSE(Exists(path)) << c.name << ": a deleted job's file goes";
    }
    std::string sent;
    // Far above any id handed out here, so it stands for a job that does not exist.
    EXPECT_FALSE(DespoolPrintJob(m_office, 0x7FFFFFF0, sent)) << "no such job";
    EXPECT_FALSE(DespoolPrintJob(nullptr, 1, sent)) << "no printer";
}

// The printer's port decides the job's outcome: while it has the job the
// record says so; a port that fails leaves the job in error with the
// port's reason and its file, and the job goes out again once a port takes
// it; the printed job's file goes. A job deleted while the port had it
// stays deleted.
TEST_F(PrintJobsTest, ThePortsAnswerIsTheJobsOutcome)
{
    // Without the keep attribute, a job that goes out loses its file, which the later checks rely
    // on.
    SetAttributes("Office", std::nullopt);
    // Reads a job's status and status text, and returns false when the job has no record. A null
    // text becomes "(none)", so it cannot be mistaken for an empty one.
    const auto record = [this](DWORD id, DWORD& status, std::u16string& text) {
        std::vector<BYTE> buffer;
        if (!Read(m_office, id, buffer)) {
            return false;
        }
        const auto* job = reinterpret_cast<const JOB_INFO_1W*>(buffer.data());
        status = job->Status;
        text = job->pStatus != nullptr ? job->pStatus : u"(none)";
        return true;
    };
    const DWORD id = Start(m_office, u"Report");
    ASSERT_NE(id, 0u);
    char bytes[] = "%!PS\nshowpage\n";
    DWORD written = 0;
    ASSERT_TRUE(WritePrinter(m_office, bytes, 14, &written));
    bool called = false;
    std::string reason;
    // This port looks up the job's record from inside the call, so records must stay readable
    // while a port is at work. It then refuses the job with a reason.
    const PrintJobPort refusing = [&](const std::string& job, std::string& why) {
        called = true;
        EXPECT_EQ(job, "%!PS\nshowpage\n");
        DWORD status = 0;
        std::u16string text;
        EXPECT_TRUE(record(id, status, text));
        EXPECT_EQ(status, JOB_STATUS_PRINTING) << "while the port has the job";
        why = "the device refused the connection (Connection refused)";
        return false;
    };
    // The check for a finished document comes before the port is called. The job's record and file
    // are left as they were.
    EXPECT_FALSE(SendPrintJobToPort(m_office, id, refusing, reason));
    EXPECT_FALSE(called) << "a job still being written never reaches the port";
    EXPECT_EQ(reason, "the job is still being written");
    ASSERT_TRUE(EndDocPrinter(m_office));
    const std::string path = GetPrintJobFilePath(m_office, id);

    EXPECT_FALSE(SendPrintJobToPort(m_office, id, refusing, reason));
    EXPECT_TRUE(called);
    EXPECT_EQ(reason, "the device refused the connection (Connection refused)");
    DWORD status = 0;
    std::u16string text;
    ASSERT_TRUE(record(id, status, text));
    EXPECT_EQ(status, JOB_STATUS_ERROR);
    // The port gives its reason as narrow text, and the record returns it as UTF-16.
    EXPECT_EQ(text, u"the device refused the connection (Connection refused)");
    EXPECT_TRUE(Exists(path)) << "a job in error keeps its file";

    // A port that refuses without filling in a reason gets a general one, so the caller still has
    // something to show.
    const PrintJobPort silent = [](const std::string&, std::string&) { return false; };
    EXPECT_FALSE(SendPrintJobToPort(m_office, id, silent, reason));
    EXPECT_EQ(reason, "the printer's port did not take the job") << "a port that gives no reason";

    std::string sent;
    const PrintJobPort taking = [&sent](const std::string& job, std::string&) {
        sent = job;
        return true;
    };
    // The job is sent straight from its error state; no resume or other reset is needed in
    // between.
    ASSERT_TRUE(SendPrintJobToPort(m_office, id, taking, reason));
    EXPECT_EQ(sent, "%!PS\nshowpage\n");
    ASSERT_TRUE(record(id, status, text));
    EXPECT_EQ(status, JOB_STATUS_PRINTED) << "the error goes with the job that went out";
    EXPECT_EQ(text, u"(none)");
    EXPECT_FALSE(Exists(path));
    EXPECT_FALSE(SendPrintJobToPort(m_office, id, taking, reason)) << "the printed job's file is gone";
    // The message joins the file's path with the system's text for a missing file, so it changes
    // with the root folder of the test.
    EXPECT_EQ(reason, "the job's spool file " + path + " cannot be read (No such file or directory)")
        << "the file and the system's reason";
    ASSERT_TRUE(SetJobW(m_office, id, 0, nullptr, JOB_CONTROL_DELETE));

    // Deleted while the port had it: neither outcome brings the record back.
    for (const bool taken : {true, false}) {
        const DWORD next = Start(m_office, u"Gone");
        ASSERT_TRUE(WritePrinter(m_office, bytes, 14, &written));
        ASSERT_TRUE(EndDocPrinter(m_office));
        const PrintJobPort deleting = [&](const std::string&, std::string& why) {
            EXPECT_TRUE(SetJobW(m_office, next, 0, nullptr, JOB_CONTROL_DELETE));
            why = "the device went away";
            return taken;
        };
        // The result follows the port's answer even though the job is gone: bytes that were taken
        // count as sent.
        EXPECT_EQ(SendPrintJobToPort(m_office, next, deleting, reason), taken ? TRUE : FALSE);
        EXPECT_FALSE(record(next, status, text)) << "taken " << taken;
    }
    EXPECT_FALSE(SendPrintJobToPort(m_office, 0x7FFFFFF0, taking, reason));
    EXPECT_EQ(reason, "the printer has no such job");
    EXPECT_FALSE(SendPrintJobToPort(nullptr, 1, taking, reason));
    EXPECT_EQ(reason, "the printer is not open");
}

// A paused job keeps its pause across the end of its document and does
// not go out until it is resumed; pausing twice or resuming a job that is
// not paused is harmless, and a job the printer lacks is refused.
TEST_F(PrintJobsTest, APausedJobWaitsUntilItIsResumed)
{
    // An unreadable job gives a value with all bits set, which equals none of the expected
    // statuses, instead of reading from an empty buffer.
    const auto status = [this](DWORD id) {
        std::vector<BYTE> buffer;
        EXPECT_TRUE(Read(m_office, id, buffer));
        return buffer.empty() ? 0xFFFFFFFFu : reinterpret_cast<const JOB_INFO_1W*>(buffer.data())->Status;
    };
    const DWORD id = Start(m_office, u"Fax");
    ASSERT_NE(id, 0u);
    ASSERT_TRUE(SetJobW(m_office, id, 0, nullptr, JOB_CONTROL_PAUSE));
    // Paused is a bit beside the spooling bit, not a state that replaces it, so the document can
    // still be written and ended.
    EXPECT_EQ(status(id), JOB_STATUS_SPOOLING | JOB_STATUS_PAUSED);
    ASSERT_TRUE(SetJobW(m_office, id, 0, nullptr, JOB_CONTROL_PAUSE));
    EXPECT_EQ(status(id), JOB_STATUS_SPOOLING | JOB_STATUS_PAUSED) << "paused twice";
    char bytes[] = "%!PS\nshowpage\n";
    DWORD written = 0;
    ASSERT_TRUE(WritePrinter(m_office, bytes, 14, &written));
    ASSERT_TRUE(EndDocPrinter(m_office));
    // Ending the document clears the spooling bit alone. Resuming later clears the paused one and
    // leaves 0, which lets the job go out.
    EXPECT_EQ(status(id), JOB_STATUS_PAUSED) << "the end of the document keeps the pause";
    std::string sent = "stale";
    EXPECT_FALSE(DespoolPrintJob(m_office, id, sent)) << "a paused job does not go out";
    EXPECT_EQ(sent, "");
    EXPECT_FALSE(SetJobW(m_lab, id, 0, nullptr, JOB_CONTROL_RESUME)) << "not that printer's job";
    ASSERT_TRUE(SetJobW(m_office, id, 0, nullptr, JOB_CONTROL_RESUME));
    EXPECT_EQ(status(id), 0u);
    ASSERT_TRUE(SetJobW(m_office, id, 0, nullptr, JOB_CONTROL_RESUME)) << "resuming a running job";
    EXPECT_EQ(status(id), 0u);
    ASSERT_TRUE(DespoolPrintJob(m_office, id, sent));
    EXPECT_EQ(sent, "%!PS\nshowpage\n");
    EXPECT_FALSE(SetJobW(m_office, 0x7FFFFFF0, 0, nullptr, JOB_CONTROL_PAUSE)) << "no such job";
    ASSERT_TRUE(SetJobW(m_office, id, 0, nullptr, JOB_CONTROL_DELETE));
}

// Runs the work in a forked child that ends as a crashed run does: nothing
// it had open is closed or ended by its own code. Its exit status is the
// test's.
void InACrashingProcess(const std::function<void()>& work)
{
    // A failed ASSERT returns from this helper or from the work function only; the test that
    // called it carries on.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child leaves through _exit, so the fixture's destructor never runs there and its
        // handles are not closed. The child also starts with a copy of the test's result, so a
        // failure recorded before the fork makes it report failure too.
        work();
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // WEXITSTATUS means something only after WIFEXITED, so a child ended by a signal is caught by
    // the first check.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child failed";
}

TEST_F(PrintJobsTest, WhatACrashedRunLeftIsClearedWhenTheNextRunStartsAJob)
{
    // Jobs of this printer keep their files after printing, so the clearing must tell them from
    // printed jobs of the other printer.
    SetAttributes("Lab", PRINTER_ATTRIBUTE_KEEPPRINTEDJOBS);
    char bytes[] = "%!PS\n";
    DWORD written = 0;
    // A run still writing its job, in another live process, all along.
    int ready[2];
    int finish[2];
    // Two pipes order the processes. The writer sends one byte through ready once its job is
    // started; finish carries no data, and closing its write end is what tells the writer to go
    // on.
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(finish), 0);
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    // The writer closes its own copy of the write end of finish. While it held that copy, its read
    // would never see the end of the pipe.
    if (writer == 0) {
        ::close(ready[0]);
        ::close(finish[1]);
        HANDLE own = nullptr;
        const bool started = OpenPrinterW(u"Lab", &own, nullptr) && Start(own, u"live") != 0 &&
                             WritePrinter(own, bytes, 5, &written);
        const char answer = started ? 'y' : 'n';
        (void)::write(ready[1], &answer, 1);
        char byte = 0;
        (void)::read(finish[0], &byte, 1);  // returns once the parent closes its end
        ::_exit(started && EndDocPrinter(own) ? 0 : 1);
    }
    ::close(ready[1]);
    ::close(finish[0]);
    char answer = 0;
    // Waits until the writer has its job. If the writer dies first, the read returns 0 rather than
    // hanging, because this process has closed its own write end.
    ASSERT_EQ(::read(ready[0], &answer, 1), 1);
    ::close(ready[0]);
    EXPECT_EQ(answer, 'y');
    // The writer's job is the first in this state root. The crashed run then takes 2 to 5 in the
    // order it starts its jobs, and this run's job gets 6.
    const DWORD live = 1;

    // The earlier run: a job waiting to go out, a printed job kept by its
    // printer, a printed job whose file it had not removed yet, and the job
    // it was writing when it ended.
    InACrashingProcess([&] {
        for (const char16_t* name : {u"waiting", u"printed"}) {
            ASSERT_NE(Start(m_office, name), 0u);
            ASSERT_TRUE(WritePrinter(m_office, bytes, 5, &written));
            ASSERT_TRUE(EndDocPrinter(m_office));
        }
        const DWORD kept = Start(m_lab, u"kept");
        ASSERT_TRUE(WritePrinter(m_lab, bytes, 5, &written));
        ASSERT_TRUE(EndDocPrinter(m_lab));
        std::string sent;
        // Sending the job on the keeping printer marks it printed and leaves its file in place.
        ASSERT_TRUE(DespoolPrintJob(m_lab, kept, sent));
        // No EndDocPrinter follows, so the record still says the job is being written although its
        // process is gone.
        ASSERT_NE(Start(m_office, u"interrupted"), 0u);
        ASSERT_TRUE(WritePrinter(m_office, bytes, 5, &written));
    });
    const DWORD waiting = live + 1;
    const DWORD printed = live + 2;
    const DWORD kept = live + 3;
    const DWORD interrupted = live + 4;
    std::string hive;
    std::string key;
    ASSERT_TRUE(printjobrecord::Key(m_office, printed, hive, key));
    // A normal sending would have removed the file as well, so the status is written by hand to
    // get a printed job that still has one.
    StateDatabase().WriteValue(hive, key, printjobrecord::kStatusValue, StateValue::Dword(JOB_STATUS_PRINTED));
    // A file of no job, files that are not job files, and a link.
    const std::string spool = m_root + "/spool/";
    // The number is a valid job file name without a record, so this file goes. "12ab.spl" only
    // starts with digits and stays, as does the link: its name fits, but it is not a regular file.
    std::ofstream(spool + "4242.spl") << "orphan";
    std::ofstream(spool + "notes.txt") << "notes";
    std::ofstream(spool + "12ab.spl") << "no job file name";
    std::ofstream(m_root + "/target") << "keep";
    ASSERT_EQ(::symlink((m_root + "/target").c_str(), (spool + "77.spl").c_str()), 0);
    // With all five files present beforehand, a file missing later was removed by the clearing.
    for (const DWORD id : {live, waiting, printed, kept, interrupted}) {
        ASSERT_TRUE(Exists(spool + std::to_string(id) + ".spl")) << "job " << id << " before";
    }

    // This run's first job clears what no live run holds and no job needs.
    const DWORD next = Start(m_office, u"next");
    ASSERT_EQ(next, interrupted + 1);
    ::close(finish[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    // The writer exits with 0 only if it could still end its document, which shows that its record
    // and file survived the clearing.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the live writer could not end its job";
    EXPECT_TRUE(EndDocPrinter(m_office));
    struct Expected {
        std::string name;
        bool stays;
    };
    const Expected expected[] = {
        {std::to_string(live) + ".spl", true},     {std::to_string(waiting) + ".spl", true},
        {std::to_string(printed) + ".spl", false}, {std::to_string(kept) + ".spl", true},
        {std::to_string(interrupted) + ".spl", false}, {std::to_string(next) + ".spl", true},
        {"4242.spl", false},                       {"notes.txt", true},
        {"12ab.spl", true},                        {"77.spl", true},
    };
    for (const Expected& e : expected) {
        EXPECT_EQ(Exists(spool + e.name), e.stays) << e.name;
    }
    EXPECT_EQ(FileText(m_root + "/target"), "keep");
    // Both the writer's live job and the interrupted one were unfinished. Only the process behind
    // the job makes the difference.
    EXPECT_EQ(FileText(spool + std::to_string(live) + ".spl"), "%!PS\n") << "the live run's job is whole";
}

TEST_F(PrintJobsTest, SetJobAtLevelOneRenamesTheJobAndSetsItsPriority)
{
    const DWORD id = Start(m_office, u"Draft");
    std::u16string name = u"Final";
    struct Case {
        LPWSTR document;
        DWORD priority;
        DWORD position;
        DWORD command;
        BOOL accepted;
        const char16_t* documentAfter;
        DWORD priorityAfter;
    };
    // The rows run in order on one job, so each starts from what the last one left. Priority 0
    // leaves the default, 42 is stored, and 100 is accepted but changes nothing. A position or a
    // command beside the record is refused, and the 7 given with it is not stored either.
    const Case cases[] = {
        {name.data(), 0, JOB_POSITION_UNSPECIFIED, 0, TRUE, u"Final", DEF_PRIORITY},
        {nullptr, 42, JOB_POSITION_UNSPECIFIED, 0, TRUE, u"Final", 42},
        {nullptr, 100, JOB_POSITION_UNSPECIFIED, 0, TRUE, u"Final", 42},
        {nullptr, 7, 3, 0, FALSE, u"Final", 42},
        {nullptr, 7, JOB_POSITION_UNSPECIFIED, 2, FALSE, u"Final", 42},
    };
    for (const Case& c : cases) {
        JOB_INFO_1W info{};
        info.pDocument = c.document;
        info.Priority = c.priority;
        info.Position = c.position;
        EXPECT_EQ(SetJobW(m_office, id, 1, reinterpret_cast<BYTE*>(&info), c.command), c.accepted);
        std::vector<BYTE> buffer;
        ASSERT_TRUE(Read(m_office, id, buffer));
        const auto* job = reinterpret_cast<const JOB_INFO_1W*>(buffer.data());
        EXPECT_EQ(std::u16string(job->pDocument), c.documentAfter);
        EXPECT_EQ(job->Priority, c.priorityAfter);
    }
    // Level 1 without a record is refused even with command 0.
    EXPECT_FALSE(SetJobW(m_office, id, 1, nullptr, 0));
    JOB_INFO_1W info{};
    EXPECT_FALSE(SetJobW(m_lab, id, 1, reinterpret_cast<BYTE*>(&info), 0)) << "not that printer's job";
    EndDocPrinter(m_office);
}

// A status text given at level 1 is the job's until another replaces it or
// an empty one removes it; levels 1 and 2 both read it, and a job started
// later has none.
TEST_F(PrintJobsTest, SetJobAtLevelOneGivesTheJobAStatusText)
{
    const DWORD id = Start(m_office, u"Secure");
    std::u16string why = u"the job needs a passcode";
    std::u16string other = u"another reason";
    // An empty string is not the same as a null pointer: empty removes the status text, null
    // leaves it as it is.
    std::u16string none;
    struct Case {
        LPWSTR status;
        const char16_t* after;  // null: no status text
    };
    // The rows build on each other: the third passes null and still finds the text set by the
    // second, the fourth replaces it and the fifth removes it.
    const Case cases[] = {
        {nullptr, nullptr},
        {why.data(), u"the job needs a passcode"},
        {nullptr, u"the job needs a passcode"},
        {other.data(), u"another reason"},
        {none.data(), nullptr},
    };
    for (const Case& c : cases) {
        JOB_INFO_1W info{};
        info.pStatus = c.status;
        info.Position = JOB_POSITION_UNSPECIFIED;
        ASSERT_TRUE(SetJobW(m_office, id, 1, reinterpret_cast<BYTE*>(&info), 0));
        std::vector<BYTE> buffer;
        ASSERT_TRUE(Read(m_office, id, buffer));
        const auto* job = reinterpret_cast<const JOB_INFO_1W*>(buffer.data());
        // Level 1 reports a missing status text as a null pointer, level 2 as an empty string.
        if (c.after == nullptr) {
            EXPECT_EQ(job->pStatus, nullptr);
        } else {
            ASSERT_NE(job->pStatus, nullptr);
            EXPECT_EQ(std::u16string(job->pStatus), c.after);
        }
        DWORD needed = 0;
        GetJobW(m_office, id, 2, nullptr, 0, &needed);
        // A second buffer is needed because job still points into the first one and is read again
        // below.
        std::vector<BYTE> second(needed);
        ASSERT_TRUE(GetJobW(m_office, id, 2, second.data(), needed, &needed));
        const auto* full = reinterpret_cast<const JOB_INFO_2W*>(second.data());
        EXPECT_EQ(std::u16string(full->pStatus), c.after != nullptr ? c.after : u"");
        EXPECT_EQ(std::u16string(job->pDocument), u"Secure") << "the name stays";
    }
    JOB_INFO_1W info{};
    info.pStatus = why.data();
    info.Position = JOB_POSITION_UNSPECIFIED;
    ASSERT_TRUE(SetJobW(m_office, id, 1, reinterpret_cast<BYTE*>(&info), 0));
    ASSERT_TRUE(SetJobW(m_office, id, 0, nullptr, JOB_CONTROL_DELETE));
    // The job was deleted with its document still under way, so the handle has to be freed before
    // it can take the next one.
    EndDocPrinter(m_office);
    const DWORD next = Start(m_office, u"Next");
    std::vector<BYTE> buffer;
    ASSERT_TRUE(Read(m_office, next, buffer));
    // The deleted job had a text when it went, and none of it may turn up in the new job's record.
    EXPECT_EQ(reinterpret_cast<const JOB_INFO_1W*>(buffer.data())->pStatus, nullptr);
    EndDocPrinter(m_office);
}

}  // namespace printjobs_test
