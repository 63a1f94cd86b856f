#include <gtest/gtest.h>

#include "toolbelt/diagnosticcounters.h"
#include "toolbelt/printerportname.h"
#include "toolbelt/productdata.h"
#include "toolbelt/threadtokenmanager.h"

#include <thread>

namespace productdata_test {

TEST(ProductData, EntriesAreFoundWithoutRegardToCaseAndMissingOnesAreBlank)
{
    ProductData product;
    EXPECT_EQ(product.GetInfo("TKDS_SUPPORT"), CXString());
    product.SetInfo("TKDS_SUPPORT", "1");
    EXPECT_EQ(product.GetInfo("tkds_support"), CXString("1"));
    EXPECT_EQ(product.GetAssociatedPrinterHandle(), nullptr);
}

TEST(ProductData, ACopyTakesTheEntriesAndThePrinter)
{
    ProductData source;
    source.SetInfo("A", "x");
    int printer = 0;
    source.SetAssociatedPrinterHandle(&printer);
    ProductData copy;
    copy.SetInfo("B", "y");
    copy.CopyFromAnother(source, true, false);
    EXPECT_EQ(copy.GetInfo("A"), CXString("x"));
    EXPECT_EQ(copy.GetInfo("B"), CXString());
    EXPECT_EQ(copy.GetAssociatedPrinterHandle(), &printer);
    copy.CopyFromAnother(copy, false, false);
    EXPECT_EQ(copy.GetInfo("A"), CXString("x"));
}

TEST(ProductData, NumberedItemsFamilyIdAndPlatformCopyAlong)
{
    ProductData product;
    EXPECT_EQ(product.GetControllerFamily(true), 5001);
    EXPECT_EQ(product.GetPrinterProductUniqueId(), CXString());
    EXPECT_EQ(product.GetPlatformVersion(), 0.0);
    product.SetInfo(18, "ColorKCMY_Order");
    product.SetControllerFamily(8431);
    product.SetPrinterProductUniqueId("AB12");
    product.SetPlatformVersion(3.7);
    EXPECT_EQ(product.GetInfo("18"), CXString("ColorKCMY_Order"));
    ProductData copy;
    copy.CopyFromAnother(product, true, false);
    EXPECT_EQ(copy.GetInfo(18), CXString("ColorKCMY_Order"));
    EXPECT_EQ(copy.GetControllerFamily(false), 8431);
    EXPECT_EQ(copy.GetPrinterProductUniqueId(), CXString("AB12"));
    EXPECT_EQ(copy.GetPlatformVersion(), 3.7);
}

TEST(PrinterPortName, CharactersThatKeysAndFileNamesCannotHoldBecomeUnderscores)
{
    using TavikUtilities::GetPrinterPortNameCompatibleWithRegistryAndFiles;
    EXPECT_EQ(GetPrinterPortNameCompatibleWithRegistryAndFiles("10.0.0.7", false), CXString("10.0.0.7"));
    EXPECT_EQ(GetPrinterPortNameCompatibleWithRegistryAndFiles("[fe80:0:0:0:0:0:0:1]", false),
              CXString("[fe80_0_0_0_0_0_0_1]"));
    EXPECT_EQ(GetPrinterPortNameCompatibleWithRegistryAndFiles("a\\b/c*d?e\"f<g>h|i\tj", false),
              CXString("a_b_c_d_e_f_g_h_i_j"));
    EXPECT_EQ(GetPrinterPortNameCompatibleWithRegistryAndFiles("", false), CXString());
}

TEST(DiagnosticCounters, IncrementsAddUpPerCounter)
{
    const std::int64_t before = TavikUtilities::GetProcmonDiagnosticCounter(4);
    const std::int64_t other = TavikUtilities::GetProcmonDiagnosticCounter(5);
    std::thread([] { TavikUtilities::IncrementProcmonDiagnosticCounter(nullptr, 4, 1000); }).join();
    TavikUtilities::IncrementProcmonDiagnosticCounter(nullptr, 4, 1000);
    EXPECT_EQ(TavikUtilities::GetProcmonDiagnosticCounter(4), before + 2000);
    EXPECT_EQ(TavikUtilities::GetProcmonDiagnosticCounter(5), other);
}

TEST(ThreadTokenManager, RemembersItsOwnerAndLetsWorkersRunAsIt)
{
    const ThreadTokenManager manager;
    EXPECT_EQ(manager.GetOwnerThreadId(), GetCurrentThreadId());
    bool set = false;
    std::thread([&] { set = manager.SetThreadToken(); }).join();
    EXPECT_TRUE(set);
}

}  // namespace productdata_test
