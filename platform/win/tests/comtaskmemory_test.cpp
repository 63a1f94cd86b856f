#include <gtest/gtest.h>

#include "win/comapartment.h"
#include "win/osversion.h"

namespace comtaskmemory_test {

TEST(CoTaskMemAlloc, PlannedFaultsFailTheChosenAllocationsOnly)
{
    CoTaskMemAllocationFaults::FailAfter(1, 2);
    void* first = CoTaskMemAlloc(8);
    void* second = CoTaskMemAlloc(8);
    void* third = CoTaskMemAlloc(8);
    void* fourth = CoTaskMemAlloc(8);
    CoTaskMemAllocationFaults::Reset();
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(third, nullptr);
    EXPECT_NE(fourth, nullptr);
    CoTaskMemFree(first);
    CoTaskMemFree(fourth);
    CoTaskMemFree(nullptr);
}

TEST(GetVersionExW, AnswersOnlyARecordOfItsOwnSize)
{
    OSVERSIONINFOW info{};
    EXPECT_EQ(GetVersionExW(&info), FALSE);
    EXPECT_EQ(info.dwMajorVersion, 0u);
    info.dwOSVersionInfoSize = 276;
    ASSERT_EQ(GetVersionExW(&info), TRUE);
    EXPECT_EQ(info.dwMajorVersion, 10u);
    EXPECT_EQ(info.dwMinorVersion, 0u);
    EXPECT_EQ(info.dwPlatformId, VER_PLATFORM_WIN32_NT);
    EXPECT_EQ(GetVersionExW(nullptr), FALSE);
}

}  // namespace comtaskmemory_test
