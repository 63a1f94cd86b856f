/*
 * Checks what an open printer handle stands for: a printer's name, a set of access rights, and the
 * way to read and write that printer's records. OpenPrinterW yields the handle, the level passed
 * to GetPrinterW or SetPrinterW selects the record, and ClosePrinter ends that one handle only.
 * Settings land in the state database under the printer's name, where the publication test reads
 * them directly. Reads of varying size take two calls, the first to learn the size.
 */
#include <gtest/gtest.h>

#include "spooler/printerhandle.h"

#include <cstring>
#include <string>
#include <vector>

#include "tavik/testsupport.h"
#include "win/lasterror.h"
#include "win/statedatabase.h"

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
    // A value other than null shows that a refused open overwrites the caller's handle with null
    // instead of leaving it alone.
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
    // The size exceeds the bare structure because the name's text lies in the same buffer, after
    // it.
    ASSERT_GT(needed, sizeof(PRINTER_INFO_1W));
    std::vector<BYTE> buffer(needed);
    // A buffer one byte short is refused, and needed must still hold the full size afterwards,
    // since the next call passes it as the buffer's length.
    EXPECT_FALSE(GetPrinterW(printer, 1, buffer.data(), needed - 1, &needed));
    ASSERT_TRUE(GetPrinterW(printer, 1, buffer.data(), needed, &needed));
    PRINTER_INFO_1W info{};
    // The copied structure still points into buffer for its name, so buffer must outlive info.
    std::memcpy(&info, buffer.data(), sizeof info);
    EXPECT_EQ(std::u16string(info.pName), u"Office");
    // An unsupported level sets needed to 0, which tells it apart from a buffer that is too small,
    // where needed holds the size to allocate.
    EXPECT_FALSE(GetPrinterW(printer, 2, nullptr, 0, &needed));
    EXPECT_EQ(needed, 0u);
    EXPECT_TRUE(ClosePrinter(printer));
    EXPECT_FALSE(GetPrinterW(printer, 1, nullptr, 0, &needed));
    EXPECT_EQ(needed, 0u);
}

using PrinterPublicationTest = tavik::test::StateRootTest;

// An update of the printer's publication takes the driver's properties as
// they stand now into the printer's directory record, dropping any the
// driver no longer has; only an update is taken.
TEST_F(PrinterPublicationTest, AnUpdateRepublishesTheDriversPropertiesAsTheyStand)
{
    HANDLE printer = nullptr;
    ASSERT_TRUE(OpenPrinterW(u"Office", &printer, nullptr));
    const StateDatabase database;
    const std::string hive = "printer:Office";
    auto published = [&](const char* name) { return database.ReadValue(hive, kSpoolerPublishedKey, name); };
    // Reads the counter afresh at each call; a counter that was never written counts as 0.
    auto count = [&] {
        const auto value = database.ReadValue(hive, kSpoolerSettingsKey, kSpoolerPublishCountValue);
        return value ? value->AsDword().value_or(0) : 0u;
    };
    PRINTER_INFO_7W update{nullptr, DSPRINT_UPDATE};

    // Nothing of the driver's yet: the record is empty, but there is one.
    ASSERT_TRUE(SetPrinterW(printer, 7, reinterpret_cast<BYTE*>(&update), 0));
    EXPECT_TRUE(database.KeyExists(hive, kSpoolerPublishedKey));
    EXPECT_TRUE(database.EnumValueNames(hive, kSpoolerPublishedKey).empty());
    EXPECT_EQ(count(), 1u);

    database.WriteValue(hive, kSpoolerDsDriverKey, "printColor", StateValue{3, {1}});
    database.WriteValue(hive, kSpoolerDsDriverKey, "printRate", StateValue::Dword(40));
    ASSERT_TRUE(SetPrinterW(printer, 7, reinterpret_cast<BYTE*>(&update), 0));
    ASSERT_TRUE(published("printColor"));
    EXPECT_EQ(published("printColor")->data, std::vector<std::uint8_t>{1});
    EXPECT_EQ(published("printRate")->AsDword(), 40u);
    EXPECT_EQ(count(), 2u);

    // A property the driver dropped leaves the record with the next update.
    database.DeleteValue(hive, kSpoolerDsDriverKey, "printRate");
    database.WriteValue(hive, kSpoolerDsDriverKey, "printColor", StateValue{3, {0}});
    // Changes to the driver's key do not show in the published record by themselves: the dropped
    // rate still reads 40 until the next update.
    EXPECT_EQ(published("printRate")->AsDword(), 40u);
    ASSERT_TRUE(SetPrinterW(printer, 7, reinterpret_cast<BYTE*>(&update), 0));
    EXPECT_FALSE(published("printRate"));
    EXPECT_EQ(published("printColor")->data, std::vector<std::uint8_t>{0});
    EXPECT_EQ(count(), 3u);

    // Refused: other actions, a command, no record, a closed handle.
    struct Refused {
        const char* what;
        DWORD action;
        DWORD command;
        bool record;
    };
    // Each row departs in one respect from the accepted call, which is an update action with
    // command 0 and a record, so the refusal has a single cause.
    for (const Refused r : {Refused{"publish", DSPRINT_PUBLISH, 0, true}, Refused{"unpublish", DSPRINT_UNPUBLISH, 0, true},
                            Refused{"republish", DSPRINT_REPUBLISH, 0, true}, Refused{"a command", DSPRINT_UPDATE, 1, true},
                            Refused{"no record", DSPRINT_UPDATE, 0, false}}) {
        SCOPED_TRACE(r.what);
        PRINTER_INFO_7W info{nullptr, r.action};
        EXPECT_FALSE(SetPrinterW(printer, 7, r.record ? reinterpret_cast<BYTE*>(&info) : nullptr, r.command));
    }
    // The counter rises with accepted updates only, so five refusals leave it at 3.
    EXPECT_EQ(count(), 3u);
    EXPECT_TRUE(ClosePrinter(printer));
    EXPECT_FALSE(SetPrinterW(printer, 7, reinterpret_cast<BYTE*>(&update), 0));
    EXPECT_EQ(count(), 3u);
}

}  // namespace printerhandle_test

namespace printerhandle_access_test {

// A DEVMODE of the public part only, to store as a default.
std::vector<std::uint8_t> AccessDevmode()
{
    std::vector<std::uint8_t> bytes(sizeof(DEVMODEW), 0);
    auto* dm = reinterpret_cast<DEVMODEW*>(bytes.data());
    // The size covers the public structure, and the zeroed dmDriverExtra says that no private
    // driver bytes follow it.
    dm->dmSize = sizeof(DEVMODEW);
    dm->dmSpecVersion = 0x401;
    return bytes;
}

class PrinterAccessTest : public tavik::test::StateRootTest {};

// Each row sets the user's standing through TAVIK_ADMIN and tries two ways in: asking for full
// access when opening, and opening without asking, then writing.
TEST_F(PrinterAccessTest, AdministeringAPrinterIsForAdministratorsOnly)
{
    struct Case {
        const char* admin;
        bool asksAdministerOpens;
        bool plainHandleWritesEveryUsersDefault;
    };
    // The refused user first: nothing is stored before it.
    const Case cases[] = {{"0", false, false}, {"1", true, true}};
    for (const Case& c : cases) {
        const tavik::test::ScopedEnvironment admin("TAVIK_ADMIN", c.admin);
        PRINTER_DEFAULTSW defaults{nullptr, nullptr, PRINTER_ALL_ACCESS};
        HANDLE asked = nullptr;
        // Clearing the error first ensures that a code read afterwards was set by this call.
        SetLastError(0);
        EXPECT_EQ(OpenPrinterW(u"Office", &asked, &defaults) != FALSE, c.asksAdministerOpens) << c.admin;
        if (!c.asksAdministerOpens) {
            EXPECT_EQ(asked, nullptr);
            EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
        } else {
            EXPECT_NE(GetPrinterHandleAccess(asked) & PRINTER_ACCESS_ADMINISTER, 0u);
            ClosePrinter(asked);
        }

        // Without defaults the handle opens with what the user may.
        HANDLE plain = nullptr;
        ASSERT_TRUE(OpenPrinterW(u"Office", &plain, nullptr)) << c.admin;
        std::vector<std::uint8_t> devmode = AccessDevmode();
        // The record only points at the DEVMODE, so the vector must stay alive and unresized
        // through the writes below.
        PRINTER_INFO_9W record{reinterpret_cast<DEVMODEW*>(devmode.data())};
        EXPECT_TRUE(SetPrinterW(plain, 9, reinterpret_cast<BYTE*>(&record), 0)) << "the user's own default";
        SetLastError(0);
        // Levels 8 and 9 both hold a single DEVMODE pointer, so the same record serves either.
        // Level 8 sets the default for all users, level 9 the user's own.
        EXPECT_EQ(SetPrinterW(plain, 8, reinterpret_cast<BYTE*>(&record), 0) != FALSE,
                  c.plainHandleWritesEveryUsersDefault)
            << c.admin;
        if (!c.plainHandleWritesEveryUsersDefault) {
            EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
            DWORD needed = 0;
            GetPrinterW(plain, 8, nullptr, 0, &needed);
            // The bare structure's size means no DEVMODE follows it. The level 9 write above
            // therefore does not show at level 8 either.
            EXPECT_EQ(needed, sizeof(PRINTER_INFO_8W)) << "a refused write stores nothing";
        }
        ClosePrinter(plain);
        EXPECT_EQ(GetPrinterHandleAccess(plain), 0u);
    }
}

}  // namespace printerhandle_access_test
