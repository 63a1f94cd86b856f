/*
 * Checks that bytes stored for a job are filed under printer and job id, so any open handle of the
 * same printer reads them back. The fixture opens two printers; the tests store through one
 * handle, then read, overwrite and delete. Reads take a size cap and return an optional, so a job
 * with no data differs from a job with empty data.
 */
#include <gtest/gtest.h>

#include "spooler/clientjobdata.h"
#include "spooler/printerhandle.h"
#include "tavik/testsupport.h"

namespace clientjobdata_test {

using Bytes = std::vector<std::uint8_t>;

class ClientJobDataTest : public tavik::test::StateRootTest {
protected:
    ClientJobDataTest()
    {
        OpenPrinterW(u"Office", &m_office, nullptr);
        OpenPrinterW(u"Lab", &m_lab, nullptr);
    }
    // The base class is built before these handles are opened and destroyed after they are closed.
    ~ClientJobDataTest() override
    {
        ClosePrinter(m_office);
        ClosePrinter(m_lab);
    }
    HANDLE m_office = nullptr;
    HANDLE m_lab = nullptr;
};

TEST_F(ClientJobDataTest, EachJobOfEachPrinterKeepsItsOwnBytesUntilDeleted)
{
    EXPECT_FALSE(GetClientJobData(m_office, 7, 1024).has_value());
    ASSERT_TRUE(SetClientJobData(m_office, 7, Bytes{1, 2, 3}));
    ASSERT_TRUE(SetClientJobData(m_office, 8, Bytes{4}));
    ASSERT_TRUE(SetClientJobData(m_lab, 7, Bytes{}));
    EXPECT_EQ(GetClientJobData(m_office, 7, 1024), Bytes({1, 2, 3}));
    EXPECT_EQ(GetClientJobData(m_office, 8, 1024), Bytes({4}));
    // Empty data was stored here, so the read yields an optional holding an empty vector, not an
    // empty optional.
    EXPECT_EQ(GetClientJobData(m_lab, 7, 1024), Bytes());

    // Another handle of the same printer sees the same job.
    HANDLE again = nullptr;
    ASSERT_TRUE(OpenPrinterW(u"Office", &again, nullptr));
    EXPECT_EQ(GetClientJobData(again, 7, 1024), Bytes({1, 2, 3}));
    ClosePrinter(again);

    ASSERT_TRUE(SetClientJobData(m_office, 7, Bytes{9, 9}));
    EXPECT_EQ(GetClientJobData(m_office, 7, 1024), Bytes({9, 9}));
    EXPECT_TRUE(DeleteClientJobData(m_office, 7));
    EXPECT_FALSE(DeleteClientJobData(m_office, 7));
    EXPECT_FALSE(GetClientJobData(m_office, 7, 1024).has_value());
    EXPECT_EQ(GetClientJobData(m_office, 8, 1024), Bytes({4}));
}

TEST_F(ClientJobDataTest, DataBeyondTheReadersCapReadsAsNone)
{
    ASSERT_TRUE(SetClientJobData(m_office, 3, Bytes(100, 0x41)));
    // The cap is inclusive: 100 bytes pass a cap of 100, while a cap of 99 yields nothing rather
    // than the first 99 bytes.
    EXPECT_EQ(GetClientJobData(m_office, 3, 100)->size(), 100u);
    EXPECT_FALSE(GetClientJobData(m_office, 3, 99).has_value());
}

TEST_F(ClientJobDataTest, AHandleThatIsNotOpenOrJobZeroHasNoData)
{
    HANDLE closed = nullptr;
    ASSERT_TRUE(OpenPrinterW(u"Office", &closed, nullptr));
    ClosePrinter(closed);
    EXPECT_FALSE(SetClientJobData(closed, 1, Bytes{1}));
    EXPECT_FALSE(SetClientJobData(nullptr, 1, Bytes{1}));
    EXPECT_FALSE(SetClientJobData(m_office, 0, Bytes{1}));
    EXPECT_FALSE(GetClientJobData(closed, 1, 10).has_value());
    EXPECT_FALSE(GetClientJobData(m_office, 0, 10).has_value());
    EXPECT_FALSE(DeleteClientJobData(closed, 1));
}

}  // namespace clientjobdata_test
