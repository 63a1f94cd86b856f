/*
 * Checks where a capability query goes. An answer installed under the printer's exact name takes
 * the query; without one, a printer with driver data gets its copies and form extents from the
 * core driver, and the remaining queries return -1. Tests that write driver data each use a
 * printer name of their own, as they do not remove those records.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "spooler/devicecapabilities.h"
#include "spooler/predefinedforms.h"
#include "win/devicecapabilities.h"
#include "win/statedatabase.h"

namespace devicecapabilities_test {

TEST(DeviceCapabilities, APrinterAnswersThroughItsInstalledAnswerOnly)
{
    EXPECT_EQ(DeviceCapabilitiesW(u"Nobody", nullptr, DC_MAXEXTENT, nullptr, nullptr), -1);
    EXPECT_EQ(DeviceCapabilitiesW(nullptr, nullptr, DC_MAXEXTENT, nullptr, nullptr), -1);
    EXPECT_EQ(DeviceCapabilitiesW(u"", nullptr, DC_MAXEXTENT, nullptr, nullptr), -1);

    WORD asked = 0;
    const DEVMODEW* passed = nullptr;
    ScopedDeviceCapabilitiesAnswer answer(u"Office", [&](WORD capability, LPWSTR output, const DEVMODEW* devmode) {
        asked = capability;
        passed = devmode;
        // A caller may pass no output buffer, so the answer writes its four 4-byte margins only
        // when there is one. Its return value reaches the caller unchanged.
        if (output != nullptr) {
            const std::int32_t margins[4] = {1, 2, 3, 4};
            std::memcpy(output, margins, sizeof margins);
        }
        return 16;
    });
    DEVMODEW devmode{};
    std::int32_t margins[4] = {};
    EXPECT_EQ(DeviceCapabilitiesW(u"Office", u"LPT1:", DCX_IMAGEABLEMARGINS, reinterpret_cast<LPWSTR>(margins),
                                  &devmode),
              16);
    EXPECT_EQ(asked, DCX_IMAGEABLEMARGINS);
    EXPECT_EQ(passed, &devmode);
    EXPECT_EQ(margins[3], 4);
    // Names are matched with their case: "office" finds neither the answer installed for "Office"
    // nor any driver data.
    EXPECT_EQ(DeviceCapabilitiesW(u"office", nullptr, DC_MAXEXTENT, nullptr, nullptr), -1);
}

TEST(DeviceCapabilities, AScopedAnswerPutsBackTheOneBefore)
{
    // This answer is not scoped, so it stays until the null answer below removes it.
    SetDeviceCapabilitiesAnswer(u"Office", [](WORD, LPWSTR, const DEVMODEW*) { return 1; });
    {
        ScopedDeviceCapabilitiesAnswer inner(u"Office", [](WORD, LPWSTR, const DEVMODEW*) { return 2; });
        EXPECT_EQ(DeviceCapabilitiesW(u"Office", nullptr, DC_MINEXTENT, nullptr, nullptr), 2);
    }
    EXPECT_EQ(DeviceCapabilitiesW(u"Office", nullptr, DC_MINEXTENT, nullptr, nullptr), 1);
    SetDeviceCapabilitiesAnswer(u"Office", nullptr);
    EXPECT_EQ(DeviceCapabilitiesW(u"Office", nullptr, DC_MINEXTENT, nullptr, nullptr), -1);
}

TEST(DeviceCapabilities, AnAnswerThatThrowsIsNoAnswer)
{
    // The thrown value is an int, so a handler for std::exception alone would let it through.
    ScopedDeviceCapabilitiesAnswer answer(u"Office", [](WORD, LPWSTR, const DEVMODEW*) -> int { throw 1; });
    EXPECT_EQ(DeviceCapabilitiesW(u"Office", nullptr, DCX_PAPERRECORDS, nullptr, nullptr), -1);
}

// An installed printer: one whose driver data someone wrote.
void InstallPrinter(const std::string& name)
{
    StateDatabase().WriteValue("printer:" + name, "PrinterDriverData", "XDriverCapability", StateValue::Dword(0x200));
}

// Writes a form record that is zero except for its two sides, given in thousandths of a
// millimetre: 900000 is 900 mm, which an extent reports as 9000 tenths.
void AddPrinterForm(const std::string& printer, const std::string& form, std::int32_t width, std::int32_t length)
{
    StateValue record;
    record.type = StateValueType::kBinary;
    record.data.assign(kStoredFormRecordSize, 0);
    std::memcpy(record.data.data() + kStoredFormWidthOffset, &width, 4);
    std::memcpy(record.data.data() + kStoredFormLengthOffset, &length, 4);
    StateDatabase().WriteValue("printer:" + printer, kPrinterFormsKey, form, record);
}

// Packs the width into the low 16 bits and the length above it: Extent(900, 900) is 900 + 900 *
// 65536 = 58983300. A width of 65536 or more would spill into the length.
constexpr int Extent(int width, int length)
{
    return width | (length << 16);
}

TEST(DeviceCapabilities, WithoutAnAnswerTheCoreDriverGivesCopiesAndTheFormsExtents)
{
    InstallPrinter("Installed");
    struct Case {
        WORD index;
        // Extents count tenths of a millimetre, 254 to the inch, so the largest sheet is 34 * 254
        // = 8636 by 44 * 254 = 11176.
        int expected;
    };
    // The core driver takes 1 to 999 copies. The predefined forms (no paper
    // in paper numbers 48 and 49) run from 90 mm (the narrow side of a
    // Japanese envelope Chou #4, either way round) to the E size sheet of
    // 34 x 44 inches.
    const Case cases[] = {
        {DC_COPIES, 999},
        {DC_MINEXTENT, Extent(900, 900)},
        {DC_MAXEXTENT, Extent(8636, 11176)},
        {DC_PAPERS, -1},
        {0xF001, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DeviceCapabilitiesW(u"Installed", nullptr, c.index, nullptr, nullptr), c.expected) << c.index;
    }
    // A printer that no one installed is not reached.
    EXPECT_EQ(DeviceCapabilitiesW(u"Nobody", nullptr, DC_COPIES, nullptr, nullptr), -1);
}

TEST(DeviceCapabilities, ThePrintersOwnFormsWidenTheExtentsAndBadRecordsCountNot)
{
    InstallPrinter("Wide");
    AddPrinterForm("Wide", "Banner", 900000, 1200000);
    AddPrinterForm("Wide", "Slip", 50000, 60000);
    // Counting this form would pull the smallest width down to 0. The next one comes to 200000
    // tenths a side, more than 16 bits hold.
    AddPrinterForm("Wide", "Zero", 0, 10000);
    AddPrinterForm("Wide", "Huge", 20000000, 20000000);
    StateValue shortRecord;
    shortRecord.type = StateValueType::kBinary;
    // The bytes are ones, so a zero side cannot be what rules this record out.
    shortRecord.data.assign(10, 1);
    StateDatabase().WriteValue("printer:Wide", kPrinterFormsKey, "Short", shortRecord);
    // Banner exceeds the predefined 8636 by 11176 on both sides, and Slip, at 500 by 600,
    // undercuts the predefined 900 by 900.
    EXPECT_EQ(DeviceCapabilitiesW(u"Wide", nullptr, DC_MAXEXTENT, nullptr, nullptr), Extent(9000, 12000));
    EXPECT_EQ(DeviceCapabilitiesW(u"Wide", nullptr, DC_MINEXTENT, nullptr, nullptr), Extent(500, 600));
}

TEST(DeviceCapabilities, AnInstalledAnswerTakesEveryIndexOfThePrinter)
{
    InstallPrinter("Answered");
    std::vector<WORD> asked;
    ScopedDeviceCapabilitiesAnswer answer(u"Answered", [&](WORD capability, LPWSTR, const DEVMODEW*) {
        asked.push_back(capability);
        // The installed answer comes before the core driver: copies read 7 here, not 999, and an
        // index the core driver does not know still arrives.
        return capability == 0xF001 ? 1 : 7;
    });
    EXPECT_EQ(DeviceCapabilitiesW(u"Answered", u"192.0.2.1", 0xF001, nullptr, nullptr), 1);
    EXPECT_EQ(DeviceCapabilitiesW(u"Answered", nullptr, DC_COPIES, nullptr, nullptr), 7);
    EXPECT_EQ(asked, (std::vector<WORD>{0xF001, DC_COPIES}));
}

}  // namespace devicecapabilities_test
