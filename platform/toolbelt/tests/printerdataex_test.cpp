// A printer's data below keys, as the saved settings use it: value names of
// any text, the print system's error codes, the zeroed mark, the global
// default DEVMODE and handles with every right.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "spooler/printerhandle.h"
#include "tavik/devmodebuilder.h"
#include "tavik/outsidetool.h"
#include "tavik/testsupport.h"
#include "toolbelt/printer.h"
#include "win/lasterror.h"
#include "win/statedatabase.h"

namespace printerdataex_test {

class PrinterDataEx : public tavik::test::StateRootTest {
protected:
    PrinterDataEx() : m_printer(CXString("Data Printer")) {}
    Printer m_printer;
};

ByteBuffer Bytes(const std::vector<std::uint8_t>& bytes)
{
    return ByteBuffer(bytes.data(), bytes.size());
}

TEST_F(PrinterDataEx, ValuesBelowAKeyAreWrittenReadListedAndDeleted)
{
    const CXString key("NamedSettings\\Model");
    ByteBuffer read;
    DWORD type = 99;
    EXPECT_FALSE(m_printer.GetPrinterDataEx(key, CXString("Absent"), read, &type));
    EXPECT_EQ(type, 0u);
    EXPECT_TRUE(m_printer.EnumPrinterDataEx(key).empty());

    EXPECT_EQ(m_printer.SetPrinterDataExWrapper(key, CXString("b"), REG_BINARY, Bytes({1, 2})), ERROR_SUCCESS);
    EXPECT_EQ(m_printer.SetPrinterDataExWrapper(key, CXString("A"), REG_DWORD, Bytes({5, 0, 0, 0})), ERROR_SUCCESS);
    ASSERT_TRUE(m_printer.GetPrinterDataEx(key, CXString("B"), read, &type));
    EXPECT_EQ(read, Bytes({1, 2}));
    EXPECT_EQ(type, REG_BINARY);
    const std::vector<CXString> names = m_printer.EnumPrinterDataEx(key);
    EXPECT_EQ(names, (std::vector<CXString>{CXString("A"), CXString("b")}));

    EXPECT_EQ(m_printer.DeletePrinterDataExWrapper(key, CXString("A")), ERROR_SUCCESS);
    EXPECT_EQ(m_printer.DeletePrinterDataExWrapper(key, CXString("A")), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(Printer::ZeroOutPrinterData(m_printer.GetPrinterHandle(false), key, CXString("b"), REG_BINARY),
              ERROR_SUCCESS);
    ASSERT_TRUE(m_printer.GetPrinterDataEx(key, CXString("b"), read));
    EXPECT_EQ(read, Bytes({0, 0, 0, 0}));
}

TEST_F(PrinterDataEx, ANameIsOneValueNameAndTheStoreHoldsItAsGiven)
{
    const std::string name = "..\\x\\'; DROP TABLE registry_value; --";
    const CXString key("Shared");
    ASSERT_EQ(m_printer.SetPrinterDataExWrapper(key, CXString::FromUtf8(name), REG_BINARY, Bytes({9})),
              ERROR_SUCCESS);
    // sqlite3 itself sees one value of that name in the key, no key made of it.
    if (!tavik::test::RequireTool("python3")) {
        return;
    }
    const std::string script =
        "import sqlite3,sys\n"
        "db=sqlite3.connect(sys.argv[1])\n"
        "print(db.execute(\"select path,name,hex(data) from registry_value where hive='printer:Data Printer'\")"
        ".fetchall())\n"
        "print(db.execute(\"select count(*) from registry_key where hive='printer:Data Printer' and path like "
        "'Shared%'\").fetchone()[0])\n";
    tavik::test::TemporaryFolder folder("tavik-printerdataex");
    const std::string program = folder.Path() + "/query.py";
    {
        std::ofstream file(program);
        file << script;
    }
    const tavik::test::ToolResult result =
        tavik::test::RunTool("python3 " + program + " " + StateDatabase().GetPath());
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(result.output, "[('Shared', \"..\\\\x\\\\'; DROP TABLE registry_value; --\", '09')]\n1\n");
}

TEST_F(PrinterDataEx, RefusalsAreErrorCodesAndChangeNothing)
{
    const CXString key("Shared");
    ASSERT_EQ(m_printer.SetPrinterDataExWrapper(key, CXString("Kept"), REG_BINARY, Bytes({1})), ERROR_SUCCESS);
    const CXString zero = CXString::FromUtf8(std::string("Kept\0Other", 10));
    EXPECT_EQ(m_printer.SetPrinterDataExWrapper(key, zero, REG_BINARY, Bytes({2})), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(m_printer.DeletePrinterDataExWrapper(key, zero), ERROR_INVALID_PARAMETER);
    ByteBuffer read;
    EXPECT_FALSE(m_printer.GetPrinterDataEx(key, zero, read));
    ASSERT_TRUE(m_printer.GetPrinterDataEx(key, CXString("Kept"), read));
    EXPECT_EQ(read, Bytes({1}));

    const Printer closed(static_cast<HANDLE>(nullptr));
    EXPECT_EQ(closed.SetPrinterDataExWrapper(key, CXString("Any"), REG_BINARY, Bytes({1})), ERROR_INVALID_HANDLE);
    EXPECT_EQ(closed.DeletePrinterDataExWrapper(key, CXString("Any")), ERROR_INVALID_HANDLE);
    EXPECT_EQ(Printer::ZeroOutPrinterData(nullptr, key, CXString("Any"), REG_BINARY), ERROR_INVALID_HANDLE);
    EXPECT_TRUE(closed.EnumPrinterDataEx(key).empty());
}

TEST_F(PrinterDataEx, TextValuesReadAsTheirFirstString)
{
    const CXString key("PrinterDriverData");
    ByteBuffer text{CXString("Model One")};
    text.Append("\0\0Second\0\0\0\0", 12);
    m_printer.SetPrinterDataExWrapper(key, CXString("Sz"), REG_SZ, text);
    m_printer.SetPrinterDataExWrapper(key, CXString("Multi"), REG_MULTI_SZ, text);
    m_printer.SetPrinterDataExWrapper(key, CXString("Bin"), REG_BINARY, text);
    EXPECT_EQ(m_printer.GetPrinterDataString(key, CXString("Sz")), CXString("Model One"));
    EXPECT_EQ(m_printer.GetPrinterDataString(key, CXString("Multi")), CXString("Model One"));
    EXPECT_EQ(m_printer.GetPrinterDataString(key, CXString("Bin")), CXString());
    EXPECT_EQ(m_printer.GetPrinterDataString(key, CXString("Absent")), CXString());
}

TEST_F(PrinterDataEx, TheGlobalDefaultDevmodeIsReadOnlyWhenWhole)
{
    ByteBuffer devmode;
    EXPECT_FALSE(m_printer.GetGlobalDefaultDevmode(devmode));
    const std::vector<std::uint8_t> whole = tavik::test::DevmodeBuilder().Build();
    m_printer.SetGlobalDefaultDevmode(Bytes(whole));
    ASSERT_TRUE(m_printer.GetGlobalDefaultDevmode(devmode));
    EXPECT_EQ(devmode, Bytes(whole));
    // Cut short: its size fields claim more than it holds.
    m_printer.SetGlobalDefaultDevmode(ByteBuffer(whole.data(), whole.size() - 1));
    EXPECT_FALSE(m_printer.GetGlobalDefaultDevmode(devmode));
    EXPECT_EQ(devmode.GetSize(), 0u);
}

TEST_F(PrinterDataEx, AnAllAccessHandleIsANewHandleOfTheSamePrinter)
{
    const HANDLE all = m_printer.CreateAllAccessHandle();
    ASSERT_NE(all, nullptr);
    EXPECT_NE(all, m_printer.GetPrinterHandle(false));
    EXPECT_EQ(Printer(all).GetPrinterName(), CXString("Data Printer"));
    EXPECT_TRUE(ClosePrinter(all));
    EXPECT_EQ(Printer(static_cast<HANDLE>(nullptr)).CreateAllAccessHandle(), nullptr);
}

// What the driver says of the device for the directory service reaches the
// printer's record there only when the information is published again.
TEST_F(PrinterDataEx, RepublishingTakesTheDriversDirectoryPropertiesToThePrintersRecord)
{
    const HANDLE printer = m_printer.GetPrinterHandle(false);
    ASSERT_EQ(m_printer.SetPrinterDataExWrapper(CXString(kSpoolerDsDriverKey), CXString("printDuplexSupported"),
                                                REG_BINARY, Bytes({1})),
              ERROR_SUCCESS);
    const StateDatabase database;
    EXPECT_FALSE(database.ReadValue("printer:Data Printer", kSpoolerPublishedKey, "printDuplexSupported"));
    EXPECT_TRUE(Printer::RepublishInformation(printer));
    const auto published = database.ReadValue("printer:Data Printer", kSpoolerPublishedKey, "printDuplexSupported");
    ASSERT_TRUE(published);
    EXPECT_EQ(published->data, std::vector<std::uint8_t>{1});
    EXPECT_FALSE(Printer::RepublishInformation(nullptr));
    EXPECT_FALSE(Printer::RepublishInformation(INVALID_HANDLE_VALUE));
}

}  // namespace printerdataex_test
