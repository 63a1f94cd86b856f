// What the printer's installation tells: values of its driver data, the
// driver's set-up file and the machine's print processors.
#include <gtest/gtest.h>

#include <fstream>
#include <limits.h>
#include <string>

#include "spooler/printerdriverdirectory.h"
#include "spooler/printerhandle.h"
#include "toolbelt/operatingsystem.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "toolbelt/productdata.h"
#include "toolbelt/registrykey.h"

namespace printersetup_test {

// Holds one printer open for the life of a test: the constructor opens it and the destructor
// closes it, so a test that leaves early still gives the handle back. Pass it by reference, since
// a copy would hold the same handle and both destructors would close it.
class OpenPrinter {
public:
    explicit OpenPrinter(const char16_t* name) { OpenPrinterW(name, &m_handle, nullptr); }
    ~OpenPrinter() { ClosePrinter(m_handle); }
    HANDLE Handle() const { return m_handle; }
    // The Printer made here is a temporary over the held handle. It does not close the handle when
    // it goes, as the tests go on reading through Handle() afterwards.
    void Set(const char* value, std::uint32_t number) const { Printer(m_handle).SetPrinterDataDword(value, number); }

private:
    HANDLE m_handle = nullptr;
};

TEST(PrinterSetup, DriverDataValuesAnswerAndAbsentOnesReadAsNothing)
{
    const OpenPrinter office(u"Office");
    // These reads must come before the first Set below: they show that a value which was never
    // written reads as 0 or false.
    EXPECT_EQ(Printer::GetPrinterModelVersion(office.Handle()), 0);
    EXPECT_FALSE(Printer::IsTavikRoamwellDriver(office.Handle()));
    EXPECT_FALSE(Printer::IsRemotePrinterConnection(office.Handle()));
    EXPECT_FALSE(Printer::IsUsingTavikDovoVivPrintProcessor(office.Handle()));
    EXPECT_EQ(PrintDriver::GetPrintProcessorInstalledFromHandle(office.Handle()), 0u);

    office.Set("PrinterModelVersion", 7);
    office.Set("TavikRoamwellDriver", 1);
    office.Set("RemotePrinterConnection", 1);
    office.Set("UsingTavikDovoVivPrintProcessor", 1);
    // The number has bits in both its upper and lower halves, so a getter that cut it to 16 bits
    // would answer 1 and fail the check below.
    office.Set("PrintProcessorInstalled", 0x10001);
    EXPECT_EQ(Printer::GetPrinterModelVersion(office.Handle()), 7);
    EXPECT_TRUE(Printer::IsTavikRoamwellDriver(office.Handle()));
    EXPECT_TRUE(Printer::IsRemotePrinterConnection(office.Handle()));
    EXPECT_TRUE(Printer::IsUsingTavikDovoVivPrintProcessor(office.Handle()));
    EXPECT_EQ(PrintDriver::GetPrintProcessorInstalledFromHandle(office.Handle()), 0x10001u);

    // A null handle answers the same as a printer without the value, 0 or false, even though
    // Office holds both values by now.
    EXPECT_EQ(Printer::GetPrinterModelVersion(nullptr), 0);
    EXPECT_FALSE(Printer::IsRemotePrinterConnection(nullptr));
}

TEST(PrinterSetup, APrintProcessorIsInstalledOnTheMachineOrOnTheConnectionsServer)
{
    const OpenPrinter remote(u"Remote");
    EXPECT_FALSE(Printer::IsPrintProcessorInstalled("TavikV5Print"));
    EXPECT_FALSE(Printer::IsPrintProcessorInstalled("TavikV5Print", remote.Handle()));

    // Creating the key is all the installation there is: no value is written under it, and the
    // next line already finds the processor.
    RegistryKey(3, CXString(Printer::kPrintProcessorsKey) + CXString("\\TavikV5Print"), KEY_ALL_ACCESS, true);
    EXPECT_TRUE(Printer::IsPrintProcessorInstalled("TavikV5Print"));
    EXPECT_FALSE(Printer::IsPrintProcessorInstalled("Other"));
    // The machine's key does not count once a printer handle is given. That form answers from the
    // printer's own driver data, under "ServerPrintProcessor." followed by the processor's name,
    // which is written next.
    EXPECT_FALSE(Printer::IsPrintProcessorInstalled("TavikV5Print", remote.Handle()));

    remote.Set("ServerPrintProcessor.TavikV5Print", 1);
    EXPECT_TRUE(Printer::IsPrintProcessorInstalled("TavikV5Print", remote.Handle()));
    // The key that holds the processors exists by now, so a lookup that took an empty name for
    // that key itself would wrongly answer true.
    EXPECT_FALSE(Printer::IsPrintProcessorInstalled(CXString()));
}

TEST(PrinterSetup, TheSetUpFileGivesEachPrinterItsProductId)
{
    const OpenPrinter office(u"Office");
    // Read before the file is written: without a set-up file the id is empty and nothing is
    // thrown.
    EXPECT_EQ(Printer::GetPrinterProductUniqueIdFromIniFile(office.Handle()), CXString());
    char folder[PATH_MAX + 1] = {};
    DWORD needed = 0;
    ASSERT_TRUE(GetPrinterDriverDirectoryA(nullptr, nullptr, 1, reinterpret_cast<BYTE*>(folder), sizeof folder, &needed));
    // The file is looked for in the "3" folder below the driver directory. An ofstream creates no
    // folders, so without this step the write below would fail silently.
    ASSERT_TRUE(OperatingSystem::CreateDirectoryW(CXString::FromUtf8(std::string(folder) + "/3")));
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the next read. One entry has blanks around its equals sign and the other has none.
    std::ofstream(std::string(folder) + "/3/" + Printer::kSetupFileName)
        << "[Office]\nPrinterProductUniqueId = UNIV\n[Lab]\nPrinterProductUniqueId=KX900\n";
    EXPECT_EQ(Printer::GetPrinterProductUniqueIdFromIniFile(office.Handle()), CXString("UNIV"));
    // No section bears this printer's name, so the id is empty and is not borrowed from Office or
    // Lab.
    const OpenPrinter other(u"Elsewhere");
    EXPECT_EQ(Printer::GetPrinterProductUniqueIdFromIniFile(other.Handle()), CXString());
    EXPECT_EQ(Printer::GetPrinterProductUniqueIdFromIniFile(nullptr), CXString());
}

TEST(PrinterSetup, TheProductsTicketLevelComesFromItsEntryAndItsCompanyIsSet)
{
    ProductData product;
    EXPECT_FALSE(product.IsTKPTSupported());
    EXPECT_FALSE(product.IsAcceptableMinimumTKPTLevel(1.0));
    EXPECT_EQ(product.GetCompanyName(), 5001);
    // The blanks around the number are ignored. A level of 0.5 counts as supported but stays below
    // the minimum of 1.0, so the two questions get different answers.
    product.SetInfo("TKPT_SUPPORT", " 0.5 ");
    product.SetCompanyName(8726);
    EXPECT_TRUE(product.IsTKPTSupported());
    EXPECT_FALSE(product.IsAcceptableMinimumTKPTLevel(1.0));
    EXPECT_EQ(product.GetCompanyName(), 8726);
    product.SetInfo("TKPT_SUPPORT", "2");
    EXPECT_TRUE(product.IsAcceptableMinimumTKPTLevel(1.0));
    // Text that is not a number gives no level, so the product turns from supported at "2" to
    // unsupported.
    product.SetInfo("TKPT_SUPPORT", "yes");
    EXPECT_FALSE(product.IsTKPTSupported());
}

}  // namespace printersetup_test
