#include <gtest/gtest.h>

#include <thread>

#include "toolbelt/driverloadedcontext.h"
#include "toolbelt/reverttoprinterselfwrapper.h"

namespace reverttoprinterselfwrapper_test {

TEST(RevertToPrinterSelf, OnlyASpoolerThreadActsAsItselfWhileTheGuardLives)
{
    {
        auto guard = RevertToPrinterSelfWrapper::RemoveImpersonationTokenOnlyIfInSpooler();
        EXPECT_FALSE(RevertToPrinterSelfWrapper::IsThreadActingAsItself());
    }
    DriverLoadedContext::SetSpoolerContext(true);
    {
        auto outer = RevertToPrinterSelfWrapper::RemoveImpersonationTokenOnlyIfInSpooler();
        {
            auto inner = RevertToPrinterSelfWrapper::RemoveImpersonationTokenOnlyIfInSpooler();
            EXPECT_TRUE(RevertToPrinterSelfWrapper::IsThreadActingAsItself());
        }
        EXPECT_TRUE(RevertToPrinterSelfWrapper::IsThreadActingAsItself());
        bool otherThread = true;
        std::thread([&] { otherThread = RevertToPrinterSelfWrapper::IsThreadActingAsItself(); }).join();
        EXPECT_FALSE(otherThread);
    }
    EXPECT_FALSE(RevertToPrinterSelfWrapper::IsThreadActingAsItself());
    DriverLoadedContext::SetSpoolerContext(false);
}

TEST(DriverLoadedContext, The32BitHostIsASwitch)
{
    EXPECT_FALSE(DriverLoadedContext::IsSplWow64());
    DriverLoadedContext::SetSplWow64Context(true, 77);
    EXPECT_TRUE(DriverLoadedContext::IsSplWow64());
    EXPECT_EQ(DriverLoadedContext::GetProcessIdOfCallingApplication(), 77u);
    DriverLoadedContext::SetSplWow64Context(false, 77);
    EXPECT_EQ(DriverLoadedContext::GetProcessIdOfCallingApplication(), 0u);
}

}  // namespace reverttoprinterselfwrapper_test
