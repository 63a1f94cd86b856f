// What a driver asks of the print system while it sets a printer up: the
// print processor of a printer, the machine's port monitors and the options
// of a printer opened for a client change, each kept where every process
// (and the test) can read it back.
#include "spooler/printservices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "spooler/printerhandle.h"
#include "tavik/testsupport.h"

namespace printservices_test {

using PrintServicesTest = tavik::test::StateRootTest;

TEST_F(PrintServicesTest, APrinterPrintsThroughThePrintSystemsProcessorUntilItIsGivenAnother)
{
    HANDLE office = nullptr;
    HANDLE lab = nullptr;
    ASSERT_TRUE(OpenPrinterW(u"Office", &office, nullptr));
    ASSERT_TRUE(OpenPrinterW(u"Lab", &lab, nullptr));
    EXPECT_EQ(GetPrinterPrintProcessorW(office), u"winprint");
    EXPECT_TRUE(SetPrinterPrintProcessorW(office, u"TavikV5Print"));
    EXPECT_EQ(GetPrinterPrintProcessorW(office), u"TavikV5Print");
    EXPECT_EQ(GetPrinterPrintProcessorW(lab), u"winprint");
    // Another handle on the same printer sees it too.
    HANDLE again = nullptr;
    ASSERT_TRUE(OpenPrinterW(u"Office", &again, nullptr));
    EXPECT_EQ(GetPrinterPrintProcessorW(again), u"TavikV5Print");

    // Refused: no name, or a handle that is not open.
    EXPECT_FALSE(SetPrinterPrintProcessorW(office, u""));
    EXPECT_FALSE(SetPrinterPrintProcessorW(office, nullptr));
    ClosePrinter(lab);
    EXPECT_FALSE(SetPrinterPrintProcessorW(lab, u"MS_XPS"));
    EXPECT_TRUE(GetPrinterPrintProcessorW(lab).empty());
    ClosePrinter(office);
    ClosePrinter(again);
}

TEST_F(PrintServicesTest, MonitorsAreRegisteredReplacedAndDeletedByName)
{
    const auto add = [](std::u16string name, std::u16string module, DWORD level = 2) {
        MONITOR_INFO_2W info{name.data(), nullptr, module.data()};
        return AddMonitorW(nullptr, level, reinterpret_cast<BYTE*>(&info));
    };
    EXPECT_TRUE(EnumMonitorNames().empty());
    ASSERT_TRUE(add(u"Zeta Monitor", u"zeta.dll"));
    ASSERT_TRUE(add(u"Alpha Monitor", u"alpha.dll"));
    EXPECT_EQ(EnumMonitorNames(), (std::vector<std::u16string>{u"Alpha Monitor", u"Zeta Monitor"}));
    EXPECT_EQ(GetMonitorModuleName(u"Alpha Monitor"), u"alpha.dll");
    // A second registration replaces the first.
    ASSERT_TRUE(add(u"Alpha Monitor", u"alpha2.dll"));
    EXPECT_EQ(GetMonitorModuleName(u"Alpha Monitor"), u"alpha2.dll");
    EXPECT_EQ(EnumMonitorNames().size(), 2u);

    // Refused: another level, no record, no name or no module.
    EXPECT_FALSE(add(u"Beta Monitor", u"beta.dll", 1));
    EXPECT_FALSE(AddMonitorW(nullptr, 2, nullptr));
    EXPECT_FALSE(add(u"", u"beta.dll"));
    EXPECT_FALSE(add(u"Beta Monitor", u""));
    EXPECT_TRUE(GetMonitorModuleName(u"Beta Monitor").empty());

    std::u16string alpha = u"Alpha Monitor";
    EXPECT_TRUE(DeleteMonitorW(nullptr, nullptr, alpha.data()));
    EXPECT_FALSE(DeleteMonitorW(nullptr, nullptr, alpha.data()));
    EXPECT_TRUE(GetMonitorModuleName(alpha).empty());
    EXPECT_EQ(EnumMonitorNames(), (std::vector<std::u16string>{u"Zeta Monitor"}));
}

TEST_F(PrintServicesTest, AHandleOpenedForAClientChangeKeepsItsOptionsWhileItIsOpen)
{
    PRINTER_DEFAULTSW defaults{nullptr, nullptr, PRINTER_ACCESS_ADMINISTER};
    PRINTER_OPTIONSW options{sizeof(PRINTER_OPTIONSW), PRINTER_OPTION_CLIENT_CHANGE};
    HANDLE changing = nullptr;
    ASSERT_TRUE(OpenPrinter2W(u"Office", &changing, &defaults, &options));
    EXPECT_EQ(GetPrinterOpenOptions(changing), PRINTER_OPTION_CLIENT_CHANGE);
    EXPECT_EQ(GetPrinterNameFromHandle(changing), u"Office");
    HANDLE plain = nullptr;
    ASSERT_TRUE(OpenPrinter2W(u"Office", &plain, nullptr, nullptr));
    EXPECT_EQ(GetPrinterOpenOptions(plain), 0u);
    ClosePrinter(changing);
    EXPECT_EQ(GetPrinterOpenOptions(changing), 0u);
    EXPECT_FALSE(OpenPrinter2W(u"", &changing, &defaults, &options));
    ClosePrinter(plain);
}

}  // namespace printservices_test
