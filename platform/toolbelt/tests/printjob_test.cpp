// Job records read through the utility library, and job keys.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "spooler/printerhandle.h"
#include "spooler/printjobs.h"
#include "tavik/expectthrow.h"
#include "tavik/testsupport.h"
#include "toolbelt/exceptions.h"
#include "toolbelt/printjob.h"

namespace printjob_test {

// Gives each test an open handle to the Office printer. The base is constructed before the printer
// is opened and destroyed after it is closed, so the handle lives wholly within the base's
// lifetime.
class PrintJobTest : public tavik::test::StateRootTest {
protected:
    PrintJobTest() { OpenPrinterW(u"Office", &m_printer, nullptr); }
    ~PrintJobTest() override { ClosePrinter(m_printer); }
    HANDLE m_printer = nullptr;
};

TEST_F(PrintJobTest, TheRecordOfAJobIsReadAtLevelOne)
{
    // DOC_INFO_1W takes pointers to writable text, hence a named string and not a literal. It has
    // to outlive the StartDocPrinterW call that reads it.
    std::u16string name = u"report.pdf";
    DOC_INFO_1W doc{name.data(), nullptr, nullptr};
    const DWORD id = StartDocPrinterW(m_printer, 1, reinterpret_cast<const BYTE*>(&doc));
    ASSERT_NE(id, 0u);
    // The record's pDocument is a pointer to text, so moving the PrintJobInfo must keep that text
    // alive and in reach. This is why the checks below read through the moved object.
    PrintJobInfo info = PrintJob::GetJobInfo(m_printer, id, 1);
    PrintJobInfo moved = std::move(info);
    ASSERT_NE(moved.GetJobInfo1(), nullptr);
    EXPECT_EQ(std::u16string(moved.GetJobInfo1()->pDocument), u"report.pdf");
    EXPECT_EQ(moved.GetJobInfo1()->JobId, id);

    // Only one job was started here, so the next id belongs to none, and GetJobInfo reports that
    // by throwing.
    EXPECT_THROW(PrintJob::GetJobInfo(m_printer, id + 1, 1), ExceptionPrintJobFailure);
    // Levels 1 and 2 are the spooler's; another is refused.
    EXPECT_NO_THROW(PrintJob::GetJobInfo(m_printer, id, 2));
    EXPECT_THROW(PrintJob::GetJobInfo(m_printer, id, 3), ExceptionPrintJobFailure);
    EXPECT_THROW(PrintJob::GetJobInfo(nullptr, id, 1), ExceptionPrintJobFailure);
}

// An opened job holds the record it read; pausing and resuming it set and
// clear the paused bit, which a job opened again reads. A job that is not
// there has no record and cannot be held.
TEST_F(PrintJobTest, AnOpenedJobIsPausedAndResumed)
{
    std::u16string name = u"fax.ps";
    DOC_INFO_1W doc{name.data(), nullptr, nullptr};
    const DWORD id = StartDocPrinterW(m_printer, 1, reinterpret_cast<const BYTE*>(&doc));
    ASSERT_NE(id, 0u);
    PrintJob job(m_printer, id, 1);
    ASSERT_NE(job.GetJobInfoPtr(), nullptr);
    EXPECT_EQ(job.GetJobInfoPtr()->Status & JOB_STATUS_PAUSED, 0u);
    ASSERT_TRUE(job.Pause());
    // The job object keeps the record it read when opened, so the new status needs a fresh
    // PrintJob. That temporary lives until the end of the statement, which keeps the pointer valid
    // for the read.
    EXPECT_EQ(PrintJob(m_printer, id, 1).GetJobInfoPtr()->Status & JOB_STATUS_PAUSED, JOB_STATUS_PAUSED);
    ASSERT_TRUE(job.Resume());
    EXPECT_EQ(PrintJob(m_printer, id, 1).GetJobInfoPtr()->Status & JOB_STATUS_PAUSED, 0u);

    // Unlike PrintJob::GetJobInfo, the constructor does not throw for an absent job. A null record
    // is the only sign, so callers have to test the pointer before using it.
    PrintJob missing(m_printer, id + 1, 1);
    EXPECT_EQ(missing.GetJobInfoPtr(), nullptr);
    EXPECT_FALSE(missing.Pause());
    EXPECT_EQ(PrintJob(m_printer, id, 2).GetJobInfoPtr(), nullptr) << "the record is read at level 1 only";
}

TEST_F(PrintJobTest, JobKeysAreStablePerJobPrinterAndUserAndSafeAsText)
{
    const CXString key = PrintJob::GetCorvanePrintJobIDkey(m_printer, 42, CXString("alice"));
    // The key is the job's number, a dash and eight upper-case hexadecimal digits: "42-" and the
    // digits make 3 + 8 = 11 characters.
    EXPECT_EQ(key.GetLength(), 11);
    EXPECT_EQ(key.Left(3), CXString("42-"));
    EXPECT_EQ(key.ToUtf8().find_first_not_of("0123456789ABCDEF-"), std::string::npos);
    // A second handle to the same printer must give the same key, so the key has to come from the
    // printer and not from the value of the handle.
    HANDLE again = nullptr;
    ASSERT_TRUE(OpenPrinterW(u"Office", &again, nullptr));
    EXPECT_EQ(PrintJob::GetCorvanePrintJobIDkey(again, 42, CXString("alice")), key) << "same on another handle";
    HANDLE lab = nullptr;
    ASSERT_TRUE(OpenPrinterW(u"Lab", &lab, nullptr));
    // Four of the keys each change one input of the first: the job, the user, the printer, and the
    // user again with awkward characters. A set drops duplicates, so a size of 5 proves that no
    // two are equal.
    const std::set<std::string> keys = {
        key.ToUtf8(),
        PrintJob::GetCorvanePrintJobIDkey(m_printer, 43, CXString("alice")).ToUtf8(),
        PrintJob::GetCorvanePrintJobIDkey(m_printer, 42, CXString("bob")).ToUtf8(),
        PrintJob::GetCorvanePrintJobIDkey(lab, 42, CXString("alice")).ToUtf8(),
        // A user name with quotes and brackets changes only the hash.
        PrintJob::GetCorvanePrintJobIDkey(m_printer, 42, CXString("a\") (b")).ToUtf8(),
    };
    EXPECT_EQ(keys.size(), 5u);
    // An empty key means that there is none: StartDocPrinterW returns 0 on failure, so 0 is no
    // job, and a null handle names no printer.
    EXPECT_TRUE(PrintJob::GetCorvanePrintJobIDkey(m_printer, 0, CXString("alice")).IsEmpty());
    EXPECT_TRUE(PrintJob::GetCorvanePrintJobIDkey(nullptr, 42, CXString("alice")).IsEmpty());
    ClosePrinter(again);
    ClosePrinter(lab);
}

}  // namespace printjob_test
