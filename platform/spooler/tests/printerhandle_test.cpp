#include <gtest/gtest.h>

#include "spooler/printerhandle.h"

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

}  // namespace printerhandle_test
