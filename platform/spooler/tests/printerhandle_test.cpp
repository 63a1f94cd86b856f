#include <gtest/gtest.h>

#include "spooler/printerhandle.h"

#include <cstring>
#include <string>
#include <vector>

namespace printerhandle_test {

TEST(PrinterHandle, AnOpenHandleNamesItsPrinterUntilClosed)
{
    HANDLE first = nullptr;
    HANDLE second = nullptr;
    ASSERT_TRUE(OpenPrinterW(u"Office", &first, nullptr));
    ASSERT_TRUE(OpenPrinterW(u"Office", &second, nullptr));
    EXPECT_NE(first, nullptr);
    EXPECT_NE(first, INVALID_HANDLE_VALUE);
    EXPECT_NE(first, second);
    EXPECT_EQ(GetPrinterNameFromHandle(first), u"Office");

    EXPECT_TRUE(ClosePrinter(first));
    EXPECT_FALSE(ClosePrinter(first));
    EXPECT_EQ(GetPrinterNameFromHandle(first), u"");
    EXPECT_EQ(GetPrinterNameFromHandle(second), u"Office");
    EXPECT_TRUE(ClosePrinter(second));
}

TEST(PrinterHandle, AnEmptyNameOrNoHandleOpensNothing)
{
    HANDLE printer = INVALID_HANDLE_VALUE;
    EXPECT_FALSE(OpenPrinterW(u"", &printer, nullptr));
    EXPECT_EQ(printer, nullptr);
    EXPECT_FALSE(OpenPrinterW(nullptr, &printer, nullptr));
    EXPECT_FALSE(OpenPrinterW(u"Office", nullptr, nullptr));
    EXPECT_EQ(GetPrinterNameFromHandle(nullptr), u"");
    EXPECT_EQ(GetPrinterNameFromHandle(INVALID_HANDLE_VALUE), u"");
}

TEST(PrinterHandle, LevelOneInformationNamesThePrinter)
{
    HANDLE printer = nullptr;
    ASSERT_TRUE(OpenPrinterW(u"Office", &printer, nullptr));
    DWORD needed = 0;
    EXPECT_FALSE(GetPrinterW(printer, 1, nullptr, 0, &needed));
    ASSERT_GT(needed, sizeof(PRINTER_INFO_1W));
    std::vector<BYTE> buffer(needed);
    EXPECT_FALSE(GetPrinterW(printer, 1, buffer.data(), needed - 1, &needed));
    ASSERT_TRUE(GetPrinterW(printer, 1, buffer.data(), needed, &needed));
    PRINTER_INFO_1W info{};
    std::memcpy(&info, buffer.data(), sizeof info);
    EXPECT_EQ(std::u16string(info.pName), u"Office");
    EXPECT_FALSE(GetPrinterW(printer, 2, nullptr, 0, &needed));
    EXPECT_EQ(needed, 0u);
    EXPECT_TRUE(ClosePrinter(printer));
    EXPECT_FALSE(GetPrinterW(printer, 1, nullptr, 0, &needed));
    EXPECT_EQ(needed, 0u);
}

}  // namespace printerhandle_test
