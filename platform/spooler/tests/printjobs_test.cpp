// Print jobs: a started document is a job record that every handle of the
// printer reads at level 1 until the job is deleted; ids never repeat.
#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

#include "spooler/clientjobdata.h"
#include "spooler/printerhandle.h"
#include "spooler/printjobs.h"
#include "tavik/testsupport.h"

namespace printjobs_test {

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

    DOC_INFO_1W info{};
    EXPECT_EQ(StartDocPrinterW(m_office, 2, reinterpret_cast<const BYTE*>(&info)), 0u);
    EXPECT_EQ(StartDocPrinterW(m_office, 1, nullptr), 0u);
    EXPECT_EQ(StartDocPrinterW(reinterpret_cast<HANDLE>(0x5), 1, reinterpret_cast<const BYTE*>(&info)), 0u);
    DWORD needed = 7;
    EXPECT_FALSE(GetJobW(m_office, id, 2, nullptr, 0, &needed));
    EXPECT_EQ(needed, 0u);
    EXPECT_FALSE(GetJobW(m_office, 0, 1, nullptr, 0, &needed));
    EXPECT_FALSE(SetJobW(m_office, id, 1, nullptr, JOB_CONTROL_DELETE));
    EXPECT_FALSE(SetJobW(m_office, id, 0, nullptr, 1));
}

TEST_F(PrintJobsTest, JobIdsAreNeverSharedAcrossPrintersOrThreads)
{
    std::vector<DWORD> ids(16);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        threads.emplace_back([this, &ids, i] {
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
    EXPECT_EQ(distinct.size(), ids.size());
    EXPECT_EQ(distinct.count(0), 0u);
}

}  // namespace printjobs_test
