#include <gtest/gtest.h>

#include "toolbelt/xprocess.h"

namespace xprocess_test {

// The logged-in user is the process's own user unless a host says who it
// is; a source that says no one is logged in gives no token.
TEST(XProcess, TheLoggedInUsersTokenIsTheProcesssOwnUnlessASourceSaysOtherwise)
{
    EXPECT_EQ(XProcess::GetTokenForLoggedInUser(), XProcess::kCurrentProcessToken);
    EXPECT_NE(XProcess::kCurrentProcessToken, nullptr);
    EXPECT_NE(XProcess::kCurrentProcessToken, INVALID_HANDLE_VALUE);

    const HANDLE user = reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(0x5150));
    int asked = 0;
    XProcess::SetLoggedInUserTokenSource([&] {
        ++asked;
        return user;
    });
    EXPECT_EQ(XProcess::GetTokenForLoggedInUser(), user);
    EXPECT_EQ(asked, 1);
    XProcess::SetLoggedInUserTokenSource([] { return HANDLE{nullptr}; });
    EXPECT_EQ(XProcess::GetTokenForLoggedInUser(), nullptr);
    XProcess::SetLoggedInUserTokenSource(nullptr);
    EXPECT_EQ(XProcess::GetTokenForLoggedInUser(), XProcess::kCurrentProcessToken);
    EXPECT_EQ(asked, 1);
}

}  // namespace xprocess_test
