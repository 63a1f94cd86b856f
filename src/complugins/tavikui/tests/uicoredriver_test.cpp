// The core user-interface driver stand-in around the built plug-in: it
// binds the plug-in as the core driver does and forwards the print
// system's DEVMODE questions to it; adding a printer raises its printer
// event on the way.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "complugins/devmode/xdevmode.h"
#include "spooler/documentproperties.h"
#include "spooler/printerevents.h"
#include "spooler/printerhandle.h"
#include "tavik/testsupport.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "uicore/uicoredriver.h"
#include "win/hresult.h"

namespace uicoredriver_test {

// The folder comes from TAVIK_TEST_BINARY_DIR. Without that variable the path is ./libpanelsC.so,
// so the plug-in must then lie in the working directory. Either way a slash stands before the file
// name.
std::string BuiltPlugin()
{
    const char* folder = std::getenv("TAVIK_TEST_BINARY_DIR");
    return std::string(folder != nullptr ? folder : ".") + "/libpanelsC.so";
}

class UiCoreDriverTest : public tavik::test::StateRootTest {};

TEST_F(UiCoreDriverTest, TheDriverBindsThePluginAndAsksForTheCoreHelper)
{
    std::string error;
    std::unique_ptr<UiCoreDriver> driver = UiCoreDriver::Load(BuiltPlugin(), error);
    ASSERT_NE(driver, nullptr) << error;
    EXPECT_EQ(driver->RequestedHelpers(), 1u);
    // The core helper was published: the plug-in hides the standard pages.
    EXPECT_EQ(driver->Plugin().HideStandardUI(1), S_OK);

    // The file name alone, without the slash BuiltPlugin puts in front, is refused: Load gives
    // back null and leaves its reason in the error text.
    EXPECT_EQ(UiCoreDriver::Load("libpanelsC.so", error), nullptr);
    EXPECT_NE(error.find("cannot be loaded"), std::string::npos);
}

TEST_F(UiCoreDriverTest, DocumentPropertiesGiveTheDefaultDevmodeWithThePluginsBlock)
{
    std::string error;
    std::unique_ptr<UiCoreDriver> driver = UiCoreDriver::Load(BuiltPlugin(), error);
    ASSERT_NE(driver, nullptr) << error;
    HANDLE printer = nullptr;
    ASSERT_TRUE(OpenPrinterW(u"Panels Printer", &printer, nullptr));
    // Until Serve ties the driver to the printer's name, nobody answers for the printer and even
    // the size question gives -1.
    EXPECT_EQ(DocumentPropertiesW(nullptr, printer, nullptr, nullptr, nullptr, 0), -1);
    driver->Serve(u"Panels Printer");

    // No output buffer and mode 0 ask for the size in bytes. It must exceed the public DEVMODEW
    // plus the plug-in's block, because the core driver's private part needs room too. The test
    // stops here on a failure, since the buffer below is allocated from this number.
    const LONG size = DocumentPropertiesW(nullptr, printer, nullptr, nullptr, nullptr, 0);
    ASSERT_GT(size, static_cast<LONG>(sizeof(DEVMODEW) + XDevmode::kOemDevmodeSize));
    std::vector<std::uint8_t> devmode(static_cast<std::size_t>(size));
    ASSERT_EQ(DocumentPropertiesW(nullptr, printer, nullptr, reinterpret_cast<DEVMODEW*>(devmode.data()), nullptr,
                                  DM_OUT_BUFFER),
              IDOK);
    auto* dm = reinterpret_cast<DEVMODEW*>(devmode.data());
    EXPECT_EQ(dm->dmPaperSize, 1);
    EXPECT_EQ(dm->dmICMMethod, 4u);
    const tagOEMDEV* block = XDevmode::GetOemDevmodeFromDevmode(dm);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->dwSignature, XDevmode::kOemDevmodeSignature);

    // A merge of that DEVMODE keeps the block and stamps the caller.
    std::vector<std::uint8_t> merged(devmode.size());
    // The input points into the first buffer, so that vector has to outlive this call; the result
    // goes into a second buffer of the same size.
    ASSERT_EQ(DocumentPropertiesW(nullptr, printer, nullptr, reinterpret_cast<DEVMODEW*>(merged.data()), dm,
                                  DM_OUT_BUFFER | DM_IN_BUFFER),
              IDOK);
    XDevmode reader(reinterpret_cast<DEVMODEW*>(merged.data()));
    CXString application;
    EXPECT_TRUE(reader.GetStringValue(XDevmode::kEntryApplicationName, application));
    EXPECT_FALSE(application.IsEmpty());
    ClosePrinter(printer);
    driver.reset();
    EXPECT_EQ(DocumentPropertiesW(nullptr, printer, nullptr, nullptr, nullptr, 0), -1);
}

TEST_F(UiCoreDriverTest, AddingAPrinterRaisesItsInitialisationEvent)
{
    std::vector<std::pair<std::u16string, INT>> events;
    // The sink holds a reference to the local vector, so it has to be cleared before the vector
    // goes out of scope.
    SetPrinterEventSink([&events](const std::u16string& name, INT event) { events.emplace_back(name, event); });
    EXPECT_TRUE(AddPrinterW(u"Added Printer", u"Tavik PS"));
    // A name already in use and an empty name are both refused, as is the second deletion below.
    EXPECT_FALSE(AddPrinterW(u"Added Printer", u"Tavik PS"));
    EXPECT_FALSE(AddPrinterW(u"", u"Tavik PS"));
    EXPECT_TRUE(DeletePrinterW(u"Added Printer"));
    EXPECT_FALSE(DeletePrinterW(u"Added Printer"));
    SetPrinterEventSink({});
    // Five calls leave two events, 3 for the addition and 4 for the deletion, in that order: the
    // three refused calls raise none.
    const std::vector<std::pair<std::u16string, INT>> expected = {{u"Added Printer", 3}, {u"Added Printer", 4}};
    EXPECT_EQ(events, expected);

    // The installer's values are there when the event arrives.
    std::optional<DWORD> capability;
    // The value is read inside the sink, while AddPrinterW is still running; read after the call,
    // it would not show that it was stored before the event. If no event came, the optional would
    // stay empty and the comparison with 0x802 would fail.
    SetPrinterEventSink([&capability](const std::u16string& name, INT) {
        capability = Printer(CXString(name.c_str())).GetPrinterDataDword(PrintDriver::kDriverCapabilityValue);
    });
    EXPECT_TRUE(AddPrinterW(u"Installed Printer", u"Tavik PS", {{PrintDriver::kDriverCapabilityValue, 0x802}}));
    SetPrinterEventSink({});
    EXPECT_EQ(capability, std::optional<DWORD>(0x802));

    // With the driver loaded the events reach the plug-in.
    std::string error;
    std::unique_ptr<UiCoreDriver> driver = UiCoreDriver::Load(BuiltPlugin(), error);
    ASSERT_NE(driver, nullptr) << error;
    EXPECT_TRUE(AddPrinterW(u"Second Printer", u"Tavik PS"));
    // Raised directly, the event hands back the plug-in's own result, which AddPrinterW's plain
    // success or failure does not show.
    EXPECT_EQ(driver->PrinterEvent(u"Second Printer", 7), S_OK);
}

}  // namespace uicoredriver_test
