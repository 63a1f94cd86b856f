// The printer-data steps of a printer's first initialisation that read the
// driver's configuration file: the defaults section copied line by line,
// and the model id found by the driver's name.
#include "complugins/tavikui/printerevents/printereventsupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tavik/testsupport.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/printer.h"
#include "win/windows.h"

namespace printereventsupport_test {

class PrinterEventSupportTest : public tavik::test::StateRootTest {
protected:
    PrinterEventSupportTest() : m_printer(CXString("Event Support Printer")) {}

    CXString WriteFile(const std::string& text)
    {
        const std::string path = m_root + "/config.ini";
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        return CXString::FromUtf8(path);
    }

    CXString DriverString(const char* name) const
    {
        return m_printer.GetPrinterDataString(CXString(kPrinterDriverDataKey), CXString(name));
    }

    Printer m_printer;
};

TEST_F(PrinterEventSupportTest, TheDefaultsSectionIsCopiedLineByLine)
{
    struct Case {
        const char* section;
        bool result;
        std::vector<std::pair<const char*, const char*>> values;  // name, value written
        std::vector<std::u16string> names;
    };
    const std::vector<Case> cases = {
        // A line without a value is not written and makes the copy false.
        {"[Defs]\nA=1\nB\n", false, {{"A", "1"}, {"B", ""}}, {u"A"}},
        {"[Defs]\nColor=on\nDuplex=long=edge\n", true, {{"Color", "on"}, {"Duplex", "long"}}, {u"Color", u"Duplex"}},
        {"[Defs]\n=orphan\nKeep=yes\n", false, {{"Keep", "yes"}}, {u"Keep"}},
        {"[Defs]\nEmpty=\n", false, {{"Empty", ""}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        Printer printer(CXString::FromUtf8(std::string("Defs ") + c.section));
        ASSERT_TRUE(printer.IsValidHandle());
        const CXString file = WriteFile(c.section);
        EXPECT_EQ(WriteDefaultsSectionToPrinterData(printer.GetPrinterHandle(false), file), c.result);
        for (const auto& [name, value] : c.values) {
            EXPECT_EQ(printer.GetPrinterDataString(CXString(kPrinterDriverDataKey), CXString(name)).ToUtf8(), value)
                << name;
        }
        ByteBuffer bytes;
        DWORD type = 0;
        ASSERT_TRUE(printer.GetPrinterDataEx(CXString(kPrinterDriverDataKey), CXString(kDefaultsSectionValue), bytes,
                                             &type));
        EXPECT_EQ(type, REG_MULTI_SZ);
        const std::u16string all(reinterpret_cast<const char16_t*>(bytes.GetData()), bytes.GetSize() / 2);
        std::u16string expected;
        for (const std::u16string& name : c.names) {
            expected += name;
            expected.push_back(u'\0');
        }
        expected.push_back(u'\0');
        EXPECT_EQ(all, expected);
    }
}

TEST_F(PrinterEventSupportTest, AnEmptyOrMissingSectionWritesNothing)
{
    for (const char* text : {"[Other]\nA=1\n", "", "[Defs]\n; only a comment\n"}) {
        SCOPED_TRACE(text);
        Printer printer(CXString::FromUtf8(std::string("Empty ") + text));
        EXPECT_TRUE(WriteDefaultsSectionToPrinterData(printer.GetPrinterHandle(false), WriteFile(text)));
        EXPECT_TRUE(printer.EnumPrinterDataEx(CXString(kPrinterDriverDataKey)).empty());
    }
    EXPECT_TRUE(WriteDefaultsSectionToPrinterData(m_printer.GetPrinterHandle(false),
                                                  CXString::FromUtf8(m_root + "/missing.ini")));
}

TEST_F(PrinterEventSupportTest, TheModelIdIsFoundByTheDriversNameAtAnyIndex)
{
    // Index 3 is missing; the driver's name is at index 57.
    const CXString file = WriteFile(
        "[ModelNames]\nxModelName1=Tavik Basalt 5000\nxModelName2=Tavik Basalt 6000\n"
        "xModelName57=Tavik Obelisk 9\n"
        "[ModelIds]\nxModelId1=B5000\nxModelVersion1=3\nxModelId57=OB9\nxModelVersion57=12\n"
        "xModelId2=B6000\n");
    WriteModelIdFromModelTable(m_printer.GetPrinterHandle(false), CXString("Tavik Obelisk 9"), file);
    EXPECT_EQ(DriverString("xModelId").ToUtf8(), "OB9");
    EXPECT_EQ(DriverString("xModelVersion").ToUtf8(), "12");

    // An index without ids gives the defaults.
    WriteModelIdFromModelTable(m_printer.GetPrinterHandle(false), CXString("Tavik Basalt 6000"), file);
    EXPECT_EQ(DriverString("xModelId").ToUtf8(), "B6000");
    EXPECT_EQ(DriverString("xModelVersion").ToUtf8(), "0");
}

TEST_F(PrinterEventSupportTest, ADriverOutsideTheModelTableThrowsAndWritesNothing)
{
    const CXString file =
        WriteFile("[ModelNames]\nxModelName1=Tavik Basalt 5000\nxModelName2=\n[ModelIds]\nxModelId1=B5000\n");
    for (const char* driver : {"Tavik Unknown", "/", ""}) {
        SCOPED_TRACE(driver);
        bool thrown = false;
        try {
            WriteModelIdFromModelTable(m_printer.GetPrinterHandle(false), CXString(driver), file);
        } catch (const ExceptionMapInfModelNameToIniModelIdStringFailure&) {
            thrown = true;
        }
        EXPECT_TRUE(thrown);
        EXPECT_TRUE(DriverString("xModelId").IsEmpty());
    }
}

TEST(PrinterEventName, EveryEventHasItsName)
{
    const std::vector<std::pair<std::uint32_t, const char*>> cases = {
        {0, "PRINTER_EVENT_CONFIGURATION_CHANGE"},
        {1, "PRINTER_EVENT_ADD_CONNECTION"},
        {2, "PRINTER_EVENT_DELETE_CONNECTION"},
        {3, "PRINTER_EVENT_INITIALIZE"},
        {4, "PRINTER_EVENT_DELETE"},
        {5, "PRINTER_EVENT_CACHE_REFRESH"},
        {6, "PRINTER_EVENT_CACHE_DELETE"},
        {7, "PRINTER_EVENT_ATTRIBUTES_CHANGED"},
        {8, "UNKNOWN"},
        {9, "PRINTER_EVENT_ADD_CONNECTION_NO_UI"},
        {10, "PRINTER_EVENT_DELETE_CONNECTION_NO_UI"},
        {10500, "X_UPGRADE_PRINTER_CALLBACK"},
        {10501, "X_FORCEINSTALL_PRINTER_CALLBACK"},
        {10502, "X_NOREGMAPPING_PRINTER_CALLBACK"},
        {10503, "X_REGMAPPING_PRINTER_CALLBACK"},
        {10504, "X_NOVELL_IPRINT_TERMSERV_USERPRINTER_INSTALL_CALLBACK"},
        {10505, "UNKNOWN"},
    };
    for (const auto& [event, name] : cases) {
        EXPECT_EQ(GetPrinterEventName(event).ToUtf8(), name) << event;
    }
}

}  // namespace printereventsupport_test
