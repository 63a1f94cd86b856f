/*
 * Checks when a thread counts as acting as itself and what happens to its thread token meanwhile.
 * The tests switch the spooler context through DriverLoadedContext, open guards in nested scopes
 * and read the thread's state inside and after each scope. Those that switch the context on switch
 * it off again at their end, so that a later test starts outside the spooler.
 */
#include <gtest/gtest.h>

#include <thread>

#include "toolbelt/driverloadedcontext.h"
#include "toolbelt/reverttoprinterselfwrapper.h"
#include "toolbelt/setthreadtokenwrapper.h"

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
        // Starts as true, so the check below passes only if the new thread really ran and wrote
        // false while the outer guard still lives here.
        bool otherThread = true;
        std::thread([&] { otherThread = RevertToPrinterSelfWrapper::IsThreadActingAsItself(); }).join();
        EXPECT_FALSE(otherThread);
    }
    EXPECT_FALSE(RevertToPrinterSelfWrapper::IsThreadActingAsItself());
    DriverLoadedContext::SetSpoolerContext(false);
}

// Acting as itself, a spooler thread acts for no user: the token it acted
// for is set aside until the guard ends, also when the guard was moved.
TEST(RevertToPrinterSelf, ASpoolerThreadSetsTheUsersTokenAsideWhileItActsAsItself)
{
    const HANDLE user = reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(0x100));
    const SetThreadTokenWrapper actingForUser(user);
    {
        // Outside the spooler the guard leaves the token in place, and the thread goes on acting
        // for the user.
        auto elsewhere = RevertToPrinterSelfWrapper::RemoveImpersonationTokenOnlyIfInSpooler();
        EXPECT_EQ(SetThreadTokenWrapper::GetThreadToken(), user);
    }
    DriverLoadedContext::SetSpoolerContext(true);
    {
        auto outer = RevertToPrinterSelfWrapper::RemoveImpersonationTokenOnlyIfInSpooler();
        EXPECT_FALSE(SetThreadTokenWrapper::IsThisThreadImpersonating());
        {
            // Locals end in reverse order, so inner goes first and moved after it. The token is
            // therefore back at the end of this block, although outer, now moved from, is still in
            // scope.
            auto moved = std::move(outer);
            auto inner = RevertToPrinterSelfWrapper::RemoveImpersonationToken();
            EXPECT_FALSE(SetThreadTokenWrapper::IsThisThreadImpersonating());
        }
        EXPECT_EQ(SetThreadTokenWrapper::GetThreadToken(), user);
    }
    EXPECT_EQ(SetThreadTokenWrapper::GetThreadToken(), user);
    DriverLoadedContext::SetSpoolerContext(false);
}

TEST(DriverLoadedContext, The32BitHostIsASwitch)
{
    EXPECT_FALSE(DriverLoadedContext::IsSplWow64());
    DriverLoadedContext::SetSplWow64Context(true, 77);
    EXPECT_TRUE(DriverLoadedContext::IsSplWow64());
    EXPECT_EQ(DriverLoadedContext::GetProcessIdOfCallingApplication(), 77u);
    // The id 77 is passed again, yet 0 is read back: switching the host off drops the id.
    DriverLoadedContext::SetSplWow64Context(false, 77);
    EXPECT_EQ(DriverLoadedContext::GetProcessIdOfCallingApplication(), 0u);
}

}  // namespace reverttoprinterselfwrapper_test
