/*
 * Exercises a settings store addressed by printer, port, section and value name. Values are
 * written through one store object and read through another, so what comes back has gone through
 * the shared storage behind them and not through the object. The last test covers the key names
 * made from printer names.
 */
#include "toolbelt/lowrightsstorage.h"

#include <gtest/gtest.h>

#include "toolbelt/exceptions.h"
#include "toolbelt/printer.h"
#include "toolbelt/registrykeynames.h"

namespace lowrightsstorage_test {

LowRightsStorage Store(const char* printer, const char* port)
{
    return LowRightsStorage(nullptr, printer, TavikUtilities::GetPrinterPortsKey(), port, nullptr, 12);
}

TEST(LowRightsStorage, ValuesOfOnePrinterAndPortReadBackWithNamesInAnyCase)
{
    LowRightsStorage writer = Store("Office", "10.0.0.7");
    writer.SetStringValue("LANFax", "XLDAPAttribEmail", "mail");
    writer.SetLongValue("LANFax", "XLDAPPriPort", 636);

    const LowRightsStorage reader = Store("Office", "10.0.0.7");
    // Spelled with another capital letter than when written, and still found.
    EXPECT_EQ(reader.GetStringValue("LANFax", "XLDAPAttribEMail", "none"), CXString("mail"));
    EXPECT_EQ(reader.GetLongValue("lanfax", "xldappriport", 389), 636);
    // Never written, so the caller's default comes back.
    EXPECT_EQ(reader.GetLongValue("LANFax", "XLDAPBackPort", 389), 389);
    // A value of another kind reads as the default.
    EXPECT_EQ(reader.GetLongValue("LANFax", "XLDAPAttribEmail", 7), 7);

    // The same names under another port, then under another printer, give the default: both are
    // part of the address.
    EXPECT_EQ(Store("Office", "10.0.0.8").GetLongValue("LANFax", "XLDAPPriPort", 389), 389);
    EXPECT_EQ(Store("Lab", "10.0.0.7").GetLongValue("LANFax", "XLDAPPriPort", 389), 389);
}

TEST(LowRightsStorage, PortNamesAreMadeFitForKeysAndThePrinterMayComeFromItsHandle)
{
    // Backslashes in a port name become underscores, so "\\server\port" and "__server_port" are
    // the same store.
    Store("Office", "\\\\server\\port").SetLongValue("LANFax", "XLANFaxMem", 12);
    EXPECT_EQ(Store("Office", "__server_port").GetLongValue("LANFax", "XLANFaxMem", 0), 12);

    const Printer printer("Office");
    ASSERT_NE(printer.GetPrinterHandle(false), nullptr);
    // The printer name is left empty; the handle alone has to lead to the store of "Office".
    const LowRightsStorage byHandle(printer.GetPrinterHandle(false), "", TavikUtilities::GetPrinterPortsKey(),
                                    "__server_port", nullptr, 12);
    EXPECT_EQ(byHandle.GetLongValue("LANFax", "XLANFaxMem", 0), 12);
}

TEST(LowRightsStorage, WithoutAPrinterThereIsNoStore)
{
    EXPECT_THROW(Store("", "10.0.0.7"), ExceptionUserFailure);
    const Printer none("");
    EXPECT_EQ(none.GetPrinterHandle(true), nullptr);
}

TEST(RegistryKeyNames, PrinterNamesOfServersBecomeOneKeyName)
{
    // Each backslash becomes a comma, while a name without any stays as it is.
    EXPECT_EQ(TavikUtilities::ConvertPrinterNameToRegistryKey("\\\\server\\Office", nullptr),
              CXString(",,server,Office"));
    EXPECT_EQ(TavikUtilities::ConvertPrinterNameToRegistryKey("Office", nullptr), CXString("Office"));
}

}  // namespace lowrightsstorage_test
