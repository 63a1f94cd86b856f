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
    const uid_t uid = ::getuid();
    const uid_t euid = ::geteuid();
    {
        SetThreadTokenWrapper user(Token(0x100));
        EXPECT_TRUE(user.Succeeded());
        EXPECT_TRUE(SetThreadTokenWrapper::IsThisThreadImpersonating());
        EXPECT_EQ(SetThreadTokenWrapper::GetThreadToken(), Token(0x100));
        {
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
        SetThreadTokenWrapper invalid(INVALID_HANDLE_VALUE);
        EXPECT_FALSE(invalid.Succeeded());
        EXPECT_EQ(SetThreadTokenWrapper::GetThreadToken(), Token(0x100));
    }
    EXPECT_EQ(SetThreadTokenWrapper::GetThreadToken(), Token(0x100));
}

TEST(SetThreadTokenWrapper, TheTokenBelongsToOneThread)
{
    SetThreadTokenWrapper user(Token(0x100));
    bool otherImpersonates = true;
    std::thread([&] { otherImpersonates = SetThreadTokenWrapper::IsThisThreadImpersonating(); }).join();
    EXPECT_FALSE(otherImpersonates);
    EXPECT_TRUE(SetThreadTokenWrapper::IsThisThreadImpersonating());
}

}  // namespace setthreadtokenwrapper_test
