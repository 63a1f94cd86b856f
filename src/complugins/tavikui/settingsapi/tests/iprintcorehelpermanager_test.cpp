// The settings API's binding of the core driver: it loads the core
// user-interface driver beside the plug-ins, binds the core's print-ticket
// provider, and takes the helper that the printer's job data names by a
// token of the process's registry: another process's items, a token of a
// helper gone, or an item of another length give no helper; a found helper
// is kept; the spooler's own process gets none.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "complugins/devmode/virtualizedpdevjobdatamgr.h"
#include "complugins/tavikui/settingsapi/iprintcorehelpermanager.h"
#include "spooler/corehelperregistry.h"
#include "spooler/printerhandle.h"
#include "tavik/testsupport.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/driverloadedcontext.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "win/windows.h"

namespace iprintcorehelpermanager_test {

// The job data of a printer of the per-process table (capability 0x400).
constexpr std::uint64_t kTableBits = 0x400;

ByteBuffer TokenBytes(std::uint64_t token, std::size_t size)
{
    ByteBuffer bytes(size);
    std::memcpy(bytes.GetData(), &token, std::min(size, sizeof token));
    return bytes;
}

class CoreHelperBindingTest : public tavik::test::StateRootTest {
protected:
    CoreHelperBindingTest()
    {
        OpenPrinterW(u"Bound printer", &m_printer, nullptr);
        Printer(m_printer).SetPrinterDataDword(PrintDriver::kDriverCapabilityValue, 0x400 | 0x2);
    }
    ~CoreHelperBindingTest() override
    {
        VirtualizedPDevJobDataMgr(reinterpret_cast<HDC>(INVALID_HANDLE_VALUE), m_printer).ReleaseJobData();
        ClosePrinter(m_printer);
        corehelperregistry::Unregister(m_token);
    }
    void Publish(const ByteBuffer& item, std::int32_t process)
    {
        VirtualizedPDevJobDataMgr jobData(reinterpret_cast<HDC>(INVALID_HANDLE_VALUE), m_printer);
        ASSERT_TRUE(jobData.OpenJobData(kTableBits));
        jobData.SetBytesValue(VirtualizedPDevJobDataMgr::kItemCoreHelperInterface, item);
        jobData.SetLongValue(VirtualizedPDevJobDataMgr::kItemCoreHelperProcessId, process);
    }

    HANDLE m_printer = nullptr;
    IPrintCoreHelper* const m_helper = reinterpret_cast<IPrintCoreHelper*>(0x5000);
    std::uint64_t m_token = corehelperregistry::Register(m_helper);
};

TEST_F(CoreHelperBindingTest, TheJobDataNamesTheHelperOnlyByALiveTokenOfThisProcess)
{
    const auto self = static_cast<std::int32_t>(GetCurrentProcessId());
    struct Case {
        const char* what;
        ByteBuffer item;
        std::int32_t process;
        bool found;
    };
    const Case cases[] = {
        {"this process's token", TokenBytes(m_token, 8), self, true},
        {"another process's items", TokenBytes(m_token, 8), self + 1, false},
        {"an item of 7 bytes", TokenBytes(m_token, 7), self, false},
        {"an item of 9 bytes", TokenBytes(m_token, 9), self, false},
        {"a token no helper has", TokenBytes(m_token + 77, 8), self, false},
    };
    for (const Case& c : cases) {
        Publish(c.item, c.process);
        IPrintCoreHelperManager manager;
        EXPECT_EQ(manager.GetPrintCoreHelper(m_printer), c.found ? m_helper : nullptr) << c.what;
    }
}

TEST_F(CoreHelperBindingTest, AFoundHelperIsKeptAndNoHelperInTheSpooler)
{
    const auto self = static_cast<std::int32_t>(GetCurrentProcessId());
    Publish(TokenBytes(m_token, 8), self);
    IPrintCoreHelperManager manager;
    ASSERT_EQ(manager.GetPrintCoreHelper(m_printer), m_helper);
    Publish(TokenBytes(0, 8), self);
    EXPECT_EQ(manager.GetPrintCoreHelper(m_printer), m_helper) << "a later call keeps the helper";

    Publish(TokenBytes(m_token, 8), self);
    DriverLoadedContext::SetSpoolerContext(true);
    IPrintCoreHelperManager spooler;
    EXPECT_EQ(spooler.GetPrintCoreHelper(m_printer), nullptr);
    DriverLoadedContext::SetSpoolerContext(false);
}

}  // namespace iprintcorehelpermanager_test
