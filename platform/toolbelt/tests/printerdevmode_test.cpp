#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "spooler/coredriverdevmode.h"
#include "spooler/printerhandle.h"
#include "tavik/testsupport.h"
#include "toolbelt/exceptions.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "win/devmode.h"
#include "win/statedatabase.h"

namespace printerdevmode_test {

std::uint16_t WordAt(const ByteBuffer& bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

class PrinterDevmodeTest : public tavik::test::StateRootTest {};

TEST_F(PrinterDevmodeTest, TheCoreDriverByItsBaseBitsMakesTheDefault)
{
    struct Case {
        std::uint32_t capability;
        std::size_t coreSize;
        std::size_t offsetWord;
        SHORT colour;
    };
    for (const Case& c : {Case{0x200 | 0x800 | 0x2, 160, 114, 2}, Case{0x200 | 0x1000 | 0x4, 160, 114, 1},
                          Case{0x40 | 0x800 | 0x1, 80, 8, 2}}) {
        Printer printer(CXString("Default printer"));
        printer.SetPrinterDataDword(PrintDriver::kDriverCapabilityValue, c.capability);
        const ByteBuffer bytes = Printer::GetRawUserDefaultDevmode(printer.GetPrinterHandle(false));
        ASSERT_EQ(bytes.GetSize(), 220 + c.coreSize + 5956);
        const auto* dm = reinterpret_cast<const DEVMODEW*>(bytes.GetData());
        EXPECT_EQ(dm->dmSize, 220);
        EXPECT_EQ(dm->dmDriverExtra, c.coreSize + 5956);
        EXPECT_EQ(dm->dmColor, c.colour);
        EXPECT_EQ(std::u16string(dm->dmDeviceName + 0, dm->dmDeviceName + 15), u"Default printer");
        EXPECT_EQ(WordAt(bytes, 220 + c.offsetWord), c.coreSize);
        const std::size_t block = 220 + c.coreSize;
        EXPECT_EQ(WordAt(bytes, block), 5956);
        EXPECT_EQ(bytes[block + 4], '1');
        EXPECT_EQ(bytes[block + 7], 'T');
        EXPECT_EQ(WordAt(bytes, block + 56) + WordAt(bytes, block + 60), 0);  // CRC and count 0
    }
    EXPECT_THROW(Printer::GetRawUserDefaultDevmode(nullptr), ExceptionPrinterFailure);
}

TEST_F(PrinterDevmodeTest, WithoutTheUsersOwnTheUserStartsFromThePrintersPublishedDefault)
{
    Printer printer(CXString("Published printer"));
    printer.SetPrinterDataDword(PrintDriver::kDriverCapabilityValue, 0x200 | 0x800 | 0x2);
    const HANDLE handle = printer.GetPrinterHandle(false);
    // Before anything is published both are the core driver's.
    const ByteBuffer core = Printer::GetRawUserDefaultDevmode(handle);
    EXPECT_EQ(Printer::GetRawSystemDefaultDevmode(handle), core);

    ByteBuffer published = core;
    reinterpret_cast<DEVMODEW*>(published.GetData())->dmCopies = 7;
    ASSERT_TRUE(printer.SetPrinterInfo(8, published, 0));
    EXPECT_EQ(Printer::GetRawSystemDefaultDevmode(handle), published);
    EXPECT_EQ(Printer::GetRawUserDefaultDevmode(handle), published);

    ByteBuffer own = core;
    reinterpret_cast<DEVMODEW*>(own.GetData())->dmCopies = 3;
    ASSERT_TRUE(printer.SetPrinterInfo(9, own, 0));
    EXPECT_EQ(Printer::GetRawUserDefaultDevmode(handle), own);
    EXPECT_EQ(Printer::GetRawSystemDefaultDevmode(handle), published);
    EXPECT_THROW(Printer::GetRawSystemDefaultDevmode(nullptr), ExceptionPrinterFailure);
    // The core user-interface driver is the print system's, beside the plug-ins.
    const std::string coreDriver =
        PrintDriver::GetDriverFiles(handle, PrintDriver::kCoreUserInterfaceDriverFile, CXString()).ToUtf8();
    EXPECT_EQ(coreDriver.substr(coreDriver.rfind('/') + 1), "libtavikuicore.so");
}

TEST_F(PrinterDevmodeTest, ThePrinterTakesAHandleItMayOwn)
{
    HANDLE opened = nullptr;
    ASSERT_TRUE(OpenPrinterW(u"Owned printer", &opened, nullptr));
    {
        Printer printer(INVALID_HANDLE_VALUE);
        EXPECT_FALSE(printer.IsValidHandle());
        printer.SetPrinterHandle(opened, true);
        EXPECT_EQ(printer.GetPrinterHandle(false), opened);
        EXPECT_EQ(printer.GetPrinterName(), CXString("Owned printer"));
        printer.ClosePrinterHandleIfOwned();
        EXPECT_FALSE(printer.IsValidHandle());
        EXPECT_EQ(GetPrinterNameFromHandle(opened), u"") << "the owned handle is closed";
    }
    ASSERT_TRUE(OpenPrinterW(u"Owned printer", &opened, nullptr));
    {
        Printer printer(INVALID_HANDLE_VALUE);
        printer.SetPrinterHandle(opened, false);
    }
    EXPECT_EQ(GetPrinterNameFromHandle(opened), u"Owned printer") << "a borrowed handle stays open";
    ClosePrinter(opened);
}

// A handle made by name with the printer defaults is the object's own and
// has the access asked for; a name that does not open leaves no handle.
TEST_F(PrinterDevmodeTest, ThePrinterMakesItsOwnHandleWithDefaults)
{
    HANDLE handle = nullptr;
    {
        Printer printer(CXString("First printer"));
        const HANDLE first = printer.GetPrinterHandle(false);
        std::u16string raw = u"raw";
        PRINTER_DEFAULTSW defaults{raw.data(), nullptr, PRINTER_READ};
        ASSERT_TRUE(printer.CreateHandle(CXString("Cover printer"), &defaults));
        EXPECT_EQ(GetPrinterNameFromHandle(first), u"") << "the owned handle it held is closed";
        handle = printer.GetPrinterHandle(false);
        ASSERT_NE(handle, nullptr);
        EXPECT_EQ(printer.GetPrinterName(), CXString("Cover printer"));
        EXPECT_EQ(GetPrinterHandleAccess(handle), PRINTER_READ);
        EXPECT_FALSE(printer.CreateHandle(CXString(), &defaults));
        EXPECT_FALSE(printer.IsValidHandle());
        EXPECT_EQ(GetPrinterNameFromHandle(handle), u"") << "replaced, the handle is closed";
        ASSERT_TRUE(printer.CreateHandle(CXString("Cover printer"), nullptr));
        handle = printer.GetPrinterHandle(false);
    }
    EXPECT_EQ(GetPrinterNameFromHandle(handle), u"") << "the object closes the handle it made";
}

TEST_F(PrinterDevmodeTest, TheDependentFilesArePathsInTheDriverFolder)
{
    Printer printer(CXString("Files printer"));
    EXPECT_EQ(PrintDriver::GetDriverFiles(printer.GetPrinterHandle(false), PrintDriver::kDependentFiles, CXString()),
              CXString());
    StateValue files;
    files.type = StateValueType::kMultiSz;
    for (const char16_t unit : std::u16string(u"tavikui.dll\0libpivotplugC.so\0../escape.so\0\0", 43)) {
        files.data.push_back(static_cast<std::uint8_t>(unit));
        files.data.push_back(0);
    }
    StateDatabase().WriteValue("printer:Files printer", "PrinterDriverData", PrintDriver::kDependentFilesValue, files);
    const std::string listed =
        PrintDriver::GetDriverFiles(printer.GetPrinterHandle(false), PrintDriver::kDependentFiles, CXString()).ToUtf8();
    const std::string folder = StateDatabase::StateFolder();
    EXPECT_NE(listed.find("/3/tavikui.dll;"), std::string::npos) << listed;
    EXPECT_NE(listed.find("/3/libpivotplugC.so;"), std::string::npos) << listed;
    EXPECT_EQ(listed.find("escape"), std::string::npos) << listed;
    EXPECT_THROW(PrintDriver::GetDriverFiles(nullptr, PrintDriver::kDependentFiles, CXString()),
                 ExceptionPrintDriverFailure);
}

TEST_F(PrinterDevmodeTest, TheDriverNameIsWhatTheInstallerWrote)
{
    Printer printer(CXString("Named printer"));
    EXPECT_EQ(PrintDriver::GetDriverName(printer.GetPrinterHandle(false)), CXString());
    StateDatabase().WriteValue("printer:Named printer", "PrinterDriverData", PrintDriver::kDriverNameValue,
                               StateValue::String(u"Tavik Universal PS"));
    EXPECT_EQ(PrintDriver::GetDriverName(printer.GetPrinterHandle(false)), CXString("Tavik Universal PS"));
    EXPECT_EQ(PrintDriver::GetDriverName(nullptr), CXString());
    // Of another type it is no name.
    StateDatabase().WriteValue("printer:Named printer", "PrinterDriverData", PrintDriver::kDriverNameValue,
                               StateValue::Dword(7));
    EXPECT_EQ(PrintDriver::GetDriverName(printer.GetPrinterHandle(false)), CXString());
}

TEST_F(PrinterDevmodeTest, TheDefaultDevmodesOfLevelsEightAndNineAreReadAndWrittenWhole)
{
    Printer printer(CXString("Defaults printer"));
    printer.SetPrinterDataDword(PrintDriver::kDriverCapabilityValue, 0x200 | 0x800 | 0x2);
    ByteBuffer devmode;
    for (const std::int32_t level : {8, 9}) {
        EXPECT_FALSE(printer.GetPrinterInfo(level, devmode)) << level;  // none stored yet
        EXPECT_EQ(devmode.GetSize(), 0u);
    }
    ByteBuffer made = Printer::GetRawUserDefaultDevmode(printer.GetPrinterHandle(false));
    reinterpret_cast<DEVMODEW*>(made.GetData())->dmCopies = 8;
    ASSERT_TRUE(printer.SetPrinterInfo(8, made, 0));
    reinterpret_cast<DEVMODEW*>(made.GetData())->dmCopies = 9;
    ASSERT_TRUE(printer.SetPrinterInfo(9, made, 0));
    for (const std::int32_t level : {8, 9}) {
        ASSERT_TRUE(printer.GetPrinterInfo(level, devmode)) << level;
        ASSERT_EQ(devmode.GetSize(), made.GetSize());
        EXPECT_EQ(reinterpret_cast<const DEVMODEW*>(devmode.GetData())->dmCopies, level);
    }
    // Both are where the printer's own readers find them.
    ByteBuffer global;
    ASSERT_TRUE(printer.GetGlobalDefaultDevmode(global));
    EXPECT_EQ(reinterpret_cast<const DEVMODEW*>(global.GetData())->dmCopies, 8);
    EXPECT_EQ(reinterpret_cast<const DEVMODEW*>(
                  Printer::GetRawUserDefaultDevmode(printer.GetPrinterHandle(false)).GetData())
                  ->dmCopies,
              9);

    // A DEVMODE claiming more than it holds, another level or another command is refused.
    ByteBuffer cut(made.GetData(), 200);
    EXPECT_FALSE(printer.SetPrinterInfo(9, cut, 0));
    EXPECT_FALSE(printer.SetPrinterInfo(2, made, 0));
    EXPECT_FALSE(printer.SetPrinterInfo(9, made, 1));
    EXPECT_FALSE(printer.GetPrinterInfo(2, devmode));
    // Damage stored by another process reads as none.
    StateDatabase().WriteValue("printer:Defaults printer", "PrinterDriverData", "UserDefaultDevmode",
                               StateValue{StateValueType::kBinary, std::vector<std::uint8_t>(made.GetData(),
                                                                                              made.GetData() + 300)});
    EXPECT_FALSE(printer.GetPrinterInfo(9, devmode));
}

TEST_F(PrinterDevmodeTest, AStoredDefaultWhoseSizesClaimLessThanThePublicPartReadsAsNone)
{
    // Another process may leave bytes enough for a whole DEVMODE whose size
    // fields claim less: the record would hand out a DEVMODE shorter than
    // its public part (or too short to hold its own size fields).
    Printer printer(CXString("Short defaults printer"));
    printer.SetPrinterDataDword(PrintDriver::kDriverCapabilityValue, 0x200 | 0x800 | 0x2);
    const ByteBuffer made = Printer::GetRawUserDefaultDevmode(printer.GetPrinterHandle(false));
    const struct {
        const char* what;
        std::uint16_t size;
        std::uint16_t extra;
        bool read;
    } cases[] = {
        {"one byte short of the public part", 114, 105, false},
        {"shorter than the size fields", 30, 0, false},
        {"nothing claimed", 0, 0, false},
        {"the public part exactly", 220, 0, true},
        {"a short public part and its private part", 156, 200, true},
    };
    const struct {
        std::int32_t level;
        const char* key;
        const char* value;
    } places[] = {{8, "Printer", "DefaultDevmode"}, {9, "PrinterDriverData", "UserDefaultDevmode"}};
    for (const auto& c : cases) {
        for (const auto& place : places) {
            SCOPED_TRACE(std::string(c.what) + ", level " + std::to_string(place.level));
            std::vector<std::uint8_t> stored(made.GetData(), made.GetData() + made.GetSize());
            DEVMODEW* dm = reinterpret_cast<DEVMODEW*>(stored.data());
            dm->dmSize = c.size;
            dm->dmDriverExtra = c.extra;
            StateDatabase().WriteValue("printer:Short defaults printer", place.key, place.value,
                                       StateValue{StateValueType::kBinary, stored});
            ByteBuffer devmode;
            EXPECT_EQ(printer.GetPrinterInfo(place.level, devmode), c.read);
            if (c.read) {
                EXPECT_EQ(devmode.GetSize(), std::size_t{c.size} + c.extra);
                EXPECT_TRUE(IsDevmodeWithinBytes(devmode.GetData(), devmode.GetSize()));
            } else {
                EXPECT_EQ(devmode.GetSize(), 0u);
            }
        }
    }
}

}  // namespace printerdevmode_test
