#include <gtest/gtest.h>

#include <string>

#include "tavik/outsidetool.h"
#include "toolbelt/cforms.h"
#include "toolbelt/crc32.h"
#include "toolbelt/occurrenceinterval.h"
#include "toolbelt/operatingsystem.h"
#include "toolbelt/printer.h"

namespace cforms_test {

TEST(CForms, ThePrintSystemsFormsComeFirstNumberedFromOne)
{
    Printer printer(CXString("Forms Printer"));
    const CForms forms(printer.GetPrinterHandle(false), true);
    ASSERT_EQ(forms.GetCount(), CForms::kPredefinedFormCount);
    const CFormRecord* a4 = forms.GetFormW(CXString("a4"));
    ASSERT_NE(a4, nullptr);
    EXPECT_EQ(a4->wNumber, 9);
    EXPECT_EQ(a4->width, 210000);
    EXPECT_EQ(a4->length, 297000);
    EXPECT_EQ(a4->dwFlags, CForms::kBuiltInForm);
    EXPECT_EQ(forms.GetForms().front().wNumber, 1);
    EXPECT_EQ(forms.GetForms().back().wNumber, 118);
    EXPECT_EQ(forms.GetFormW(CXString("No Such Form")), nullptr);
}

TEST(CForms, AddingAFormKeepsToItsRules)
{
    Printer printer(CXString("Forms Printer"));
    CForms forms(printer.GetPrinterHandle(false), true);
    struct Case {
        std::string name;
        std::int32_t width;
        std::int32_t length;
        bool added;
    };
    const Case cases[] = {
        {"Postcard Plus", 110000, 160000, true},
        {"postcard plus", 110000, 160000, false},  // the same name
        {"", 110000, 160000, false},
        {std::string(64, 'x'), 110000, 160000, false},
        {std::string(63, 'y'), 110000, 160000, true},
        {"Flat", 0, 160000, false},
        {"Letter", 215900, 279400, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(forms.AddFormW(CXString(c.name.c_str()), c.width, c.length), c.added) << c.name;
    }
    // The printer's forms are in the store: a new object reads them after
    // the predefined ones, a user form (flags 0) with its number.
    const CForms again(printer.GetPrinterHandle(false), true);
    ASSERT_EQ(again.GetCount(), CForms::kPredefinedFormCount + 2);
    const CFormRecord* postcard = again.GetFormW(CXString("Postcard Plus"));
    ASSERT_NE(postcard, nullptr);
    EXPECT_EQ(postcard->dwFlags, CForms::kUserForm);
    EXPECT_GT(postcard->wNumber, CForms::kPredefinedFormCount);
    EXPECT_EQ(CForms(printer.GetPrinterHandle(false), false).GetCount(), CForms::kPredefinedFormCount);
}

TEST(CForms, TheFormArrayDecodesInPythonWithItsCrc)
{
    Printer printer(CXString("Forms Printer"));
    CForms forms(printer.GetPrinterHandle(false), true);
    ASSERT_TRUE(forms.AddFormW(CXString("Index Card"), 76200, 127000, CForms::kUserForm, CXString("3x5")));
    const ByteBuffer bytes = forms.GetFormArrayBytes();
    const std::uint32_t seed = 0x534B47B9;
    const std::string program =
        "import struct, sys, zlib\n"
        "data = open(sys.argv[1], 'rb').read()\n"
        "assert len(data) % 292 == 0, len(data)\n"
        "n = len(data) // 292\n"
        "for i in range(n):\n"
        "    r = data[i * 292:(i + 1) * 292]\n"
        "    number, _, flags = struct.unpack_from('<HHI', r, 0)\n"
        "    assert number == i + 1, (i, number)\n"
        "    name = r[8:136].decode('utf-16-le')\n"
        "    assert '\\0' in name, i\n"
        "last = data[-292:]\n"
        "w, l = struct.unpack_from('<ii', last, 136)\n"
        "print(n, last[8:136].decode('utf-16-le').split('\\0')[0], w, l,\n"
        "      last[160:288].decode('utf-16-le').split('\\0')[0], zlib.crc32(data, " +
        std::to_string(seed) + "))\n";
    const std::string output =
        tavik::test::Python3Output(program, std::string(reinterpret_cast<const char*>(bytes.GetData()), bytes.GetSize()));
    EXPECT_EQ(output, "119 Index Card 76200 127000 3x5 " +
                          std::to_string(Crc32::GetCrc(bytes.GetData(), bytes.GetSize(), seed)) + "\n");
}

TEST(OccurrenceInterval, ExpiresOnTheInjectedClock)
{
    std::uint64_t now = 50000;
    TavikUtilities::SetOccurrenceClock([&now] { return now; });
    const CXString key("printer\\port\\XPaperCaps");
    EXPECT_TRUE(TavikUtilities::OccurrenceIntervalInSecondsHasExpired(key, 3)) << "never occurred";
    TavikUtilities::SetLastOccurrenceTimeToNow(key);
    now += 3000;
    EXPECT_FALSE(TavikUtilities::OccurrenceIntervalInSecondsHasExpired(key, 3));
    now += 1;
    EXPECT_TRUE(TavikUtilities::OccurrenceIntervalInSecondsHasExpired(key, 3));
    EXPECT_TRUE(TavikUtilities::OccurrenceIntervalInSecondsHasExpired(CXString("another key"), 3));
    TavikUtilities::SetOccurrenceClock(TavikUtilities::OccurrenceClock());
    EXPECT_TRUE(TavikUtilities::OccurrenceIntervalInSecondsHasExpired(key, 3)) << "stamps of the old clock kept";
}

TEST(OperatingSystemProcess, ModuleNameAndUserSettingsSwitch)
{
    EXPECT_EQ(OperatingSystem::GetNameOfModule(), CXString("toolbelt_tests"));
    OperatingSystem::SetNameOfModule(CXString("acad.exe"));
    EXPECT_EQ(OperatingSystem::GetNameOfModule(), CXString("acad.exe"));
    OperatingSystem::SetNameOfModule(CXString());
    EXPECT_EQ(OperatingSystem::GetNameOfModule(), CXString("toolbelt_tests"));

    EXPECT_TRUE(OperatingSystem::IsOkToWriteToHkcu());
    OperatingSystem::SetOkToWriteToHkcu(false);
    EXPECT_FALSE(OperatingSystem::IsOkToWriteToHkcu());
    OperatingSystem::SetOkToWriteToHkcu(true);
}

}  // namespace cforms_test
