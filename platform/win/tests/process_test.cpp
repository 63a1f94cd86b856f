#include <gtest/gtest.h>

#include <thread>

#include "win/windows.h"

namespace process_test {

TEST(WinTypes, WindowsWidths)
{
    static_assert(sizeof(DWORD) == 4 && sizeof(LONG) == 4 && sizeof(ULONG) == 4);
    static_assert(sizeof(WCHAR) == 2 && sizeof(GUID) == 16);
    EXPECT_TRUE(FAILED(E_FAIL));
    EXPECT_TRUE(SUCCEEDED(S_FALSE));
    EXPECT_EQ(HRESULT_FROM_WIN32(2), static_cast<HRESULT>(0x80070002u));
    EXPECT_EQ(HRESULT_FROM_WIN32(0), S_OK);
}

TEST(WinThreads, ThreadIdsDifferBetweenThreads)
{
    const DWORD mine = GetCurrentThreadId();
    DWORD other = 0;
    std::thread([&] { other = GetCurrentThreadId(); }).join();
    EXPECT_NE(mine, 0u);
    EXPECT_NE(mine, other);
    EXPECT_EQ(mine, GetCurrentThreadId());
}

TEST(WinGuid, ComparesByBytes)
{
    const GUID a{1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
    GUID b = a;
    EXPECT_TRUE(IsEqualGUID(a, b));
    b.Data4[7] = 12;
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a < b);
}

}  // namespace process_test
