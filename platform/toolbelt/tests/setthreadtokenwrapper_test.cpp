/*
 * Checks a scoped guard that sets the calling thread's token and puts the former one back when it
 * ends. The tests nest guards, so that every scope's end can be compared with the token seen
 * before it. The tokens are plain numbers turned into handles, since the checks compare them and
 * do nothing else with them.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <thread>

#include "toolbelt/setthreadtokenwrapper.h"

namespace setthreadtokenwrapper_test {

HANDLE Token(std::uintptr_t value)
{
    return reinterpret_cast<HANDLE>(value);
}

TEST(SetThreadTokenWrapper, EachGuardPutsBackTheTokenItFound)
{
    EXPECT_FALSE(SetThreadTokenWrapper::IsThisThreadImpersonating());
    // Taken before the first guard, to show below that a token set on the thread leaves the user
    // ids of the process as they were.
    const uid_t uid = ::getuid();
    const uid_t euid = ::geteuid();
    {
        SetThreadTokenWrapper user(Token(0x100));
        EXPECT_TRUE(user.Succeeded());
        EXPECT_TRUE(SetThreadTokenWrapper::IsThisThreadImpersonating());
        EXPECT_EQ(SetThreadTokenWrapper::GetThreadToken(), Token(0x100));
        {
            // Guards nest like a stack: 0x100, then 0x200, then none. Each end goes back one step,
            // to 0x200, then 0x100, then no token.
            SetThreadTokenWrapper other(Token(0x200));
            EXPECT_EQ(SetThreadTokenWrapper::GetThreadToken(), Token(0x200));
            {
                // Null: the thread acts as itself for a while.
                SetThreadTokenWrapper self(nullptr);
                EXPECT_TRUE(self.Succeeded());
                EXPECT_FALSE(SetThreadTokenWrapper::IsThisThreadImpersonating());
            }
            EXPECT_EQ(SetThreadTokenWrapper::GetThreadToken(), Token(0x200));
        }
        EXPECT_EQ(SetThreadTokenWrapper::GetThreadToken(), Token(0x100));
        // The process's identity is never touched.
        EXPECT_EQ(::getuid(), uid);
        EXPECT_EQ(::geteuid(), euid);
    }
    EXPECT_FALSE(SetThreadTokenWrapper::IsThisThreadImpersonating());
}

TEST(SetThreadTokenWrapper, AnInvalidHandleIsNoTokenAndChangesNothing)
{
    SetThreadTokenWrapper user(Token(0x100));
    {
        // Unlike null, which clears the token and succeeds, this value is refused. The guard's end
        // must then put nothing back, or 0x100 would be lost.
        SetThreadTokenWrapper invalid(INVALID_HANDLE_VALUE);
        EXPECT_FALSE(invalid.Succeeded());
        EXPECT_EQ(SetThreadTokenWrapper::GetThreadToken(), Token(0x100));
    }
    EXPECT_EQ(SetThreadTokenWrapper::GetThreadToken(), Token(0x100));
}

TEST(SetThreadTokenWrapper, TheTokenBelongsToOneThread)
{
    SetThreadTokenWrapper user(Token(0x100));
    // Starts as true, so that a thread that never ran its check could not pass for one without a
    // token.
    bool otherImpersonates = true;
    std::thread([&] { otherImpersonates = SetThreadTokenWrapper::IsThisThreadImpersonating(); }).join();
    EXPECT_FALSE(otherImpersonates);
    EXPECT_TRUE(SetThreadTokenWrapper::IsThisThreadImpersonating());
}

// A guard made without a token acts only once it is given one; null and
// the invalid handle are no token for it.
TEST(SetThreadTokenWrapper, AGuardGivenATokenLaterActsFromThenUntilItEnds)
{
    SetThreadTokenWrapper outer(Token(0x100));
    struct Case {
        const char* what;
        HANDLE token;
        bool applied;
    };
    // Null differs here from null given to the constructor: applied later it is refused and leaves
    // 0x100 on the thread, where the constructor would have cleared it.
    for (const Case c : {Case{"a token", Token(0x300), true}, Case{"null", nullptr, false},
                         Case{"the invalid handle", INVALID_HANDLE_VALUE, false}}) {
        SCOPED_TRACE(c.what);
        {
            SetThreadTokenWrapper guard;
            // A guard made without a token reports no success, even though the thread holds the
            // token of the outer guard.
            EXPECT_FALSE(guard.Succeeded());
            EXPECT_EQ(SetThreadTokenWrapper::GetThreadToken(), Token(0x100));
            EXPECT_EQ(guard.ApplyImpersonationToken(c.token), c.applied);
            EXPECT_EQ(guard.Succeeded(), c.applied);
            EXPECT_EQ(SetThreadTokenWrapper::GetThreadToken(), c.applied ? c.token : Token(0x100));
        }
        EXPECT_EQ(SetThreadTokenWrapper::GetThreadToken(), Token(0x100));
    }
    // A second token replaces the first; the end puts back what was there before both.
    {
        SetThreadTokenWrapper guard;
        EXPECT_TRUE(guard.ApplyImpersonationToken(Token(0x300)));
        // The guard must keep the token it found before its first call. Had it saved again here,
        // its end would put back 0x300 instead of 0x100.
        EXPECT_TRUE(guard.ApplyImpersonationToken(Token(0x400)));
        EXPECT_EQ(SetThreadTokenWrapper::GetThreadToken(), Token(0x400));
    }
    EXPECT_EQ(SetThreadTokenWrapper::GetThreadToken(), Token(0x100));
}

}  // namespace setthreadtokenwrapper_test
