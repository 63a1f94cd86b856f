// The soft-collation patcher: a spooled PostScript job comes out once per
// copy with the separator and setup blocks between the copies, as
// Ghostscript's page texts show; jobs it cannot patch go unchanged; a job
// it cannot copy whole is a failure; the marker search reaches the end of
// its range.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "spooler/printjobs.h"
#include "tavik/ghostscript.h"
#include "tavik/outsidetool.h"
#include "tavik/testsupport.h"
#include "toolbelt/operatingsystem.h"
#include "toolbelt/printer.h"
#include "win/fileapi.h"
#include "win/filehandleio.h"
#include "workflow/workflowbase/softcollationrequest.h"
#include "workflow/workflowbase/workflowbase.h"

namespace workflowbasespoolfile_test {

using SpoolFilePatcherTest = tavik::test::StateRootTest;

// The base constructor only stores the provider pointer, so null is enough for a workflow that is
// asked for nothing but PatchSpoolFile.
class PatcherWorkflow : public WorkflowBase {
public:
    PatcherWorkflow() : WorkflowBase(nullptr) {}
    LRESULT MessageOnlyWinProc(HWND, UINT, WPARAM, LPARAM) override { return 0; }
};

// A DSC job of the pages given, each page showing "Page <n>"; the setup
// section holds a "/mysetup" definition when asked.
std::string DscJob(int pages, bool mysetup = false, const std::string& pad = std::string())
{
    // LH shows a page, so a separator that calls it yields one blank page. finalpage and
    // colspRefresh are empty procedures: a separator may name them without a PostScript error and
    // without a page of its own.
    std::string job = "%!PS-Adobe-3.0\n%%Pages: " + std::to_string(pages) + "\n%%EndComments\n%%BeginProlog\n" +
                      "/LH { showpage } def\n/finalpage { } def\n/colspRefresh { } def\n%%EndProlog\n";
    job += "%%BeginSetup\n";
    if (mysetup) {
        // The "two-sided with mysetup" case expects this very line again inside the separator, so
        // the two texts must change together.
        job += "/mysetup [ 1 0 0 1 0 0 ] def /$m matrix def mysetup /$m exch store\n";
    }
    job += pad;
    // The pages set no font themselves. The text of every copy therefore depends on the setup
    // section having run before it.
    job += "/Helvetica findfont 24 scalefont setfont\n%%EndSetup\n";
    for (int page = 1; page <= pages; ++page) {
        job += "%%Page: " + std::to_string(page) + " " + std::to_string(page) + "\n72 600 moveto (Page " +
               std::to_string(page) + ") show showpage\n";
    }
    job += "%%Trailer\n%%EOF\n";
    return job;
}

// The stream is a temporary that closes at the end of its statement, so the bytes are in the file
// before the path is returned. An existing file is truncated, which the loops below rely on when
// they reuse one name.
std::string WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// The page texts' "Page <n>" numbers in order.
std::vector<int> PageNumbers(const std::string& texts)
{
    std::vector<int> numbers;
    // The step of 5 is the length of "Page ", and stoi stops at the first character that is no
    // digit: "Page 12" followed by "Page 3" gives 12 and 3. A "Page " with no number after it
    // makes stoi throw.
    for (std::size_t at = texts.find("Page "); at != std::string::npos; at = texts.find("Page ", at + 5)) {
        numbers.push_back(std::stoi(texts.substr(at + 5)));
    }
    return numbers;
}

// The defaults are what the case table further down calls one-sided and 1-up, the plainest job:
// its separator then holds neither finalpage nor LH.
SoftCollationRequest Request(std::int32_t copies, std::uint32_t pages, std::int32_t sides = 5420,
                             std::int32_t layout = 7240)
{
    SoftCollationRequest request;
    // PatchSpoolFile takes a pending request only and clears the flag, so each call in the tests
    // needs a fresh request.
    request.pending = true;
    request.copies = copies;
    request.languages = SoftCollationRequest::kPostScript;
    request.pages = pages;
    request.sides = sides;
    request.pagesPerSheet = layout;
    return request;
}

// Runs one job down both output routes. With a null printer the result is a new file and the path
// is changed to it; with a printer handle the bytes go into the open print job and the path keeps
// its value. Both routes must give the same bytes.
TEST_F(SpoolFilePatcherTest, TwoCollatedCopiesOfThreePagesRenderAsOneTwoThreeOneTwoThree)
{
    const std::string spool = WriteFile(m_root + "/job.prn", DscJob(3));
    PatcherWorkflow workflow;
    SoftCollationRequest request = Request(2, 3);
    CXString path = CXString::FromUtf8(spool);
    ASSERT_EQ(workflow.PatchSpoolFile(nullptr, &request, nullptr, path), S_OK);
    EXPECT_FALSE(request.pending);
    ASSERT_NE(path.ToUtf8(), spool) << "the output is a new file beside the spool file";
    // rfind with position 0 can match only at the very start, which makes this a prefix test.
    EXPECT_EQ(path.ToUtf8().rfind(m_root + "/spl", 0), 0u);
    EXPECT_EQ(path.ToUtf8().substr(path.ToUtf8().size() - 4), ".prn");
    // Opening the file for reading stands in for an existence test: good() is false when the open
    // fails.
    EXPECT_FALSE(std::ifstream(spool).good()) << "the spool file is gone";
    const std::string patched = tavik::test::ReadWholeFile(path.ToUtf8());
    EXPECT_NE(patched.find("%Soft Collation\n1 setlinecap 1 setlinejoin\n"), std::string::npos);
    EXPECT_EQ(tavik::test::GhostscriptPageCount(path.ToUtf8()), 6);
    // The page count alone would also accept 1, 1, 2, 2, 3, 3; the order of the numbers is what
    // proves collation.
    EXPECT_EQ(PageNumbers(tavik::test::GhostscriptPageTexts(path.ToUtf8())), (std::vector<int>{1, 2, 3, 1, 2, 3}));
    // The same job to the printer: the spooler's job file holds the copies.
    const std::string again = WriteFile(m_root + "/job2.prn", DscJob(3));
    Printer printer(CXString("Collating Printer"));
    const HANDLE handle = printer.GetPrinterHandle(false);
    CXString document("collated");
    DOC_INFO_1W info{};
    // The structure wants a non-const pointer and holds no copy of the text, so the CXString has
    // to outlive the StartDocPrinterW call.
    info.pDocName = const_cast<LPWSTR>(document.c_str());
    const DWORD job = StartDocPrinterW(handle, 1, reinterpret_cast<const BYTE*>(&info));
    ASSERT_NE(job, 0u);
    SoftCollationRequest toPrinter = Request(2, 3);
    CXString printerPath = CXString::FromUtf8(again);
    ASSERT_EQ(workflow.PatchSpoolFile(handle, &toPrinter, nullptr, printerPath), S_OK);
    EXPECT_EQ(printerPath.ToUtf8(), again);
    EXPECT_FALSE(std::ifstream(again).good());
    // The job is ended before its file is read, so the comparison does not look at a job that is
    // still open.
    EndDocPrinter(handle);
    const std::string jobFile = GetPrintJobFilePath(handle, job);
    EXPECT_EQ(tavik::test::ReadWholeFile(jobFile), patched);
}

TEST_F(SpoolFilePatcherTest, TheSeparatorFollowsTheSidesAndTheLayout)
{
    // blankPages counts the blank pages of one separator. Two-sided jobs get one when a copy fills
    // an odd number of sides: 5 pages 2-up fill 3, so LH is expected, while 5 pages 4-up fill 2
    // and need none. The layouts above 1-up also expect finalpage, ahead of any LH.
    const struct {
        const char* name;
        std::int32_t copies;
        std::uint32_t pages;
        std::int32_t sides;
        std::int32_t layout;
        bool mysetup;
        const char* separator;  // null: none between copies
        int blankPages;
    } cases[] = {
        {"one copy: the job as it was", 1, 3, 5420, 7240, false, nullptr, 0},
        {"one-sided 2-up", 2, 3, 5420, 7241, false, "%Soft Collation\nfinalpage\n1 setlinecap", 0},
        {"two-sided 1-up, odd sheets", 2, 3, 5421, 7240, false, "%Soft Collation\nLH\n1 setlinecap", 1},
        {"two-sided with mysetup", 2, 3, 5421, 7240, true,
         "%Soft Collation\nmysetup concat colspRefresh\nLH\n1 setlinecap 1 setlinejoin\n"
         "/mysetup [ 1 0 0 1 0 0 ] def /$m matrix def mysetup /$m exch store\n",
         1},
        {"two-sided 1-up, even sheets", 2, 4, 5421, 7240, false, "%Soft Collation\n1 setlinecap", 0},
        {"two-sided 4-up of 5 pages: two sheets", 3, 5, 5421, 7242, false, "%Soft Collation\nfinalpage\n1 setl", 0},
        {"two-sided 2-up of 5 pages: three sheets", 2, 5, 5421, 7241, false, "%Soft Collation\nfinalpage\nLH\n", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string original = DscJob(static_cast<int>(c.pages), c.mysetup);
        const std::string spool = WriteFile(m_root + "/job.prn", original);
        SoftCollationRequest request = Request(c.copies, c.pages, c.sides, c.layout);
        CXString path = CXString::FromUtf8(spool);
        ASSERT_TRUE(WorkflowBase::PatchAndSendSpoolFile(request, nullptr, path));
        const std::string patched = tavik::test::ReadWholeFile(path.ToUtf8());
        // With one copy there is nothing to stand between copies, so the output must equal the
        // input byte for byte.
        if (c.separator == nullptr) {
            EXPECT_EQ(patched, original);
        } else {
            EXPECT_NE(patched.find(c.separator), std::string::npos) << patched;
            const std::size_t first = patched.find("%Soft Collation");
            std::size_t count = 0;
            // Counts each marker by searching on from one past the last hit. Separators stand only
            // between copies, so 3 copies must give 2; one after the last copy would make it 3.
            for (std::size_t at = first; at != std::string::npos; at = patched.find("%Soft Collation", at + 1)) {
                ++count;
            }
            EXPECT_EQ(count, static_cast<std::size_t>(c.copies - 1));
        }
        // The count covers the whole job: 2 copies with one blank page per separator give 1 * (2 -
        // 1) = 1.
        EXPECT_EQ(request.blankPagesAdded, c.blankPages * (c.copies - 1));
        // Asks only that Ghostscript still finds pages in the patched job; exact page numbers are
        // the first test's concern.
        EXPECT_EQ(tavik::test::GhostscriptPageCount(path.ToUtf8()) > 0, true);
        ::DeleteFileW(path.c_str());
    }
}

// Each job lacks one marker the patcher needs. It must reach the printer byte for byte and count
// as success, and the spool file must be gone as after a patched job.
TEST_F(SpoolFilePatcherTest, JobsItCannotPatchGoUnchangedAndASecondCallPatchesNothing)
{
    Printer printer(CXString("Unchanged Printer"));
    const HANDLE handle = printer.GetPrinterHandle(false);
    std::string noSetup = DscJob(2);
    // Both markers are 12 characters long, so nothing after them shifts and the missing setup
    // section is the only difference.
    noSetup.replace(noSetup.find("%%BeginSetup"), 12, "%%BeginJunk.");
    std::string noPage = DscJob(2);
    // Searching from the front each time ends because a changed marker no longer matches. The
    // "%%Pages:" line in the header stays, since its "s" stands where the search wants a colon.
    for (std::size_t at = noPage.find("%%Page:"); at != std::string::npos; at = noPage.find("%%Page:")) {
        noPage.replace(at, 7, "%%Pige:");
    }
    // A trailer farther than 4096 bytes from the end is not looked for.
    std::string farTrailer = DscJob(2);
    // The filler goes between %%Trailer and %%EOF, which puts the trailer 10 + 5001 + 6 = 5017
    // bytes from the end. A line of percent signs is a PostScript comment, so the job itself stays
    // valid.
    farTrailer.insert(farTrailer.find("%%EOF"), std::string(5000, '%') + "\n");
    const struct {
        const char* name;
        std::string job;
    } cases[] = {{"no setup", noSetup}, {"no page after the setup", noPage}, {"trailer too far", farTrailer}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string spool = WriteFile(m_root + "/job.prn", c.job);
        CXString document("unchanged");
        DOC_INFO_1W info{};
        info.pDocName = const_cast<LPWSTR>(document.c_str());
        const DWORD job = StartDocPrinterW(handle, 1, reinterpret_cast<const BYTE*>(&info));
        ASSERT_NE(job, 0u);
        // Three copies are asked for, so an unchanged job can only come from the missing marker
        // and not from a request with nothing to repeat.
        SoftCollationRequest request = Request(3, 2);
        CXString path = CXString::FromUtf8(spool);
        PatcherWorkflow workflow;
        EXPECT_EQ(workflow.PatchSpoolFile(handle, &request, nullptr, path), S_OK);
        EndDocPrinter(handle);
        EXPECT_EQ(tavik::test::ReadWholeFile(GetPrintJobFilePath(handle, job)), c.job);
        EXPECT_FALSE(std::ifstream(spool).good());
        // Not pending any more: the workflow does not take the next call.
        WriteFile(spool, c.job);
        // The spool file has just been put back, so the refusal comes from the spent request and
        // not from a missing file.
        EXPECT_EQ(workflow.PatchSpoolFile(handle, &request, nullptr, path), E_NOTIMPL);
    }
    // The pass-through languages go unchanged; others are not taken.
    PatcherWorkflow workflow;
    for (const std::uint64_t languages : {SoftCollationRequest::kPcl6, SoftCollationRequest::kPcl5, std::uint64_t{0}}) {
        // The literal is split because a hex escape takes in every hex digit that follows: written
        // in one piece, the E would become part of the escape.
        const std::string spool = WriteFile(m_root + "/job.pcl", "\x1b" "E pcl job");
        SoftCollationRequest request = Request(2, 1);
        request.languages = languages;
        CXString path = CXString::FromUtf8(spool);
        CXString document("pcl");
        DOC_INFO_1W info{};
        info.pDocName = const_cast<LPWSTR>(document.c_str());
        const DWORD job = StartDocPrinterW(handle, 1, reinterpret_cast<const BYTE*>(&info));
        // A request with no language bit is refused and its print job stays empty, as the last
        // check of the loop shows, yet its pending flag is cleared like the others.
        EXPECT_EQ(workflow.PatchSpoolFile(handle, &request, nullptr, path), languages == 0 ? E_NOTIMPL : S_OK);
        EXPECT_FALSE(request.pending);
        EndDocPrinter(handle);
        EXPECT_EQ(tavik::test::ReadWholeFile(GetPrintJobFilePath(handle, job)), languages == 0 ? "" : "\x1b" "E pcl job");
    }
}

// Two ways to fail: no output file can be made beside the spool file, or the printer does not take
// the bytes. The first must leave both the path and the spool file usable for the caller.
TEST_F(SpoolFilePatcherTest, AJobCutShortIsAFailureAndAMissingOutputFileLeavesThePathAsItWas)
{
    // The output file cannot be made: a folder others may write to takes
    // no temporary file.
    const std::string locked = m_root + "/shared";
    ASSERT_TRUE(OperatingSystem::CreateOwnerOnlyDirectory(CXString::FromUtf8(locked)));
    const std::string spool = WriteFile(locked + "/job.prn", DscJob(3));
    // The mode is set by chmod because the umask does not apply to it, so the folder really is
    // open to others. It goes back to 0700 once the call has been checked.
    ASSERT_EQ(::chmod(locked.c_str(), 0777), 0);
    SoftCollationRequest request = Request(2, 3);
    CXString path = CXString::FromUtf8(spool);
    EXPECT_FALSE(WorkflowBase::PatchAndSendSpoolFile(request, nullptr, path));
    EXPECT_EQ(path.ToUtf8(), spool) << "no dangling path";
    // A name left here would point at a file that was not made.
    EXPECT_TRUE(request.outputPath.IsEmpty());
    ::chmod(locked.c_str(), 0700);
    EXPECT_TRUE(std::ifstream(spool).good()) << "the spooled job is still there";
    // A printer that takes nothing: the job was not sent whole.
    const std::string again = WriteFile(m_root + "/job.prn", DscJob(3));
    Printer printer(CXString("No Job Printer"));
    SoftCollationRequest toPrinter = Request(2, 3);
    CXString printerPath = CXString::FromUtf8(again);
    PatcherWorkflow workflow;
    // Unlike in the tests above, no StartDocPrinterW came before on this handle, so there is no
    // job to receive the bytes.
    EXPECT_EQ(workflow.PatchSpoolFile(printer.GetPrinterHandle(false), &toPrinter, nullptr, printerPath), E_FAIL);
}

TEST_F(SpoolFilePatcherTest, FindInFileSearchesToTheEndOfItsRange)
{
    // Markers in every position around the 4096-byte windows.
    const std::string marker = "%%Page:";
    // A 7-byte marker at 4089 ends exactly with the first window, at 4090 its last byte falls into
    // the next one, and at 4095 only its first byte is in the first. 4096 opens the second window,
    // and 19993 ends with the file.
    for (const std::size_t at : {std::size_t{0}, std::size_t{4089}, std::size_t{4090}, std::size_t{4095},
                                 std::size_t{4096}, std::size_t{9000}, std::size_t{20000 - 7}}) {
        SCOPED_TRACE(at);
        std::string bytes(20000, 'x');
        bytes.replace(at, marker.size(), marker);
        WriteFile(m_root + "/find.bin", bytes);
        SoftCollationRequest request;
        request.file = ::CreateFileW(CXString::FromUtf8(m_root + "/find.bin").c_str(), GENERIC_READ, 0, nullptr,
                                     OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(request.file, INVALID_HANDLE_VALUE);
        EXPECT_EQ(WorkflowBase::FindInFile(request, marker.data(), marker.size(), true, nullptr, nullptr),
                  static_cast<std::int64_t>(at));
        // From a late offset the search still reaches the end.
        const std::int64_t from = at > 3000 ? static_cast<std::int64_t>(at) - 3000 : 0;
        EXPECT_EQ(WorkflowBase::FindInFile(request, marker.data(), marker.size(), true, &from, nullptr),
                  static_cast<std::int64_t>(at));
        // Backward: only the last block.
        const std::int64_t backward =
            WorkflowBase::FindInFile(request, marker.data(), marker.size(), false, nullptr, nullptr);
        // The last block begins at 20000 - 4096 = 15904, so of the positions above only 19993 is
        // found; 9000 gives -1.
        EXPECT_EQ(backward, at >= 20000 - 4096 ? static_cast<std::int64_t>(at) : -1);
        // Bounds outside the file, and a backward search given a start.
        const std::int64_t beyond = 20001;
        const std::int64_t negative = -1;
        const std::int64_t start = 5;
        EXPECT_EQ(WorkflowBase::FindInFile(request, marker.data(), marker.size(), true, &beyond, nullptr), -1);
        EXPECT_EQ(WorkflowBase::FindInFile(request, marker.data(), marker.size(), true, nullptr, &negative), -1);
        // The start alone makes this fail: for 19993 the same backward search without it has just
        // found the marker.
        EXPECT_EQ(WorkflowBase::FindInFile(request, marker.data(), marker.size(), false, &start, nullptr), -1);
        ::CloseHandle(request.file);
    }
}

}  // namespace workflowbasespoolfile_test
