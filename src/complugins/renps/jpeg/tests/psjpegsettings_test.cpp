// The image re-encoder's JPEG settings: the job's defaults by image
// compression value, the printer's stored values clamped, and none of them
// for a hidden GUID printer.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "complugins/renps/jpeg/psjpeg.h"
#include "tavik/testsupport.h"
#include "toolbelt/printer.h"
#include "toolbelt/registrykey.h"

namespace psjpegsettings_test {

constexpr const char* kPrinter = "Tavik PostScript Colour";

class PSJpegSettingsTest : public tavik::test::StateRootTest {};

TEST_F(PSJpegSettingsTest, DefaultsStoredValuesAndClamps)
{
    // An empty member means the value is not written, so the row checks what comes back when the
    // registry has none; a stored 0 would be a different case.
    struct Stored {
        std::optional<std::int32_t> quality, smoothing, optimization, dct;
    };
    // The first four rows vary only the compression value, and with nothing stored it decides the
    // quality alone: 11031 gives 95, 11032 gives 87, 11033 gives 80 and 5001 gives 100.
    const struct {
        const char* what;
        const char* printer;
        std::int32_t compression;
        Stored stored;
        PSJpegSettings expected;
    } cases[] = {
        {"good", kPrinter, 11031, {}, {95, 0, false, 2}},
        {"better", kPrinter, 11032, {}, {87, 0, false, 2}},
        {"best", kPrinter, 11033, {}, {80, 0, false, 2}},
        {"unspecified", kPrinter, 5001, {}, {100, 0, false, 2}},
        {"stored values", kPrinter, 11031, {40, 30, 1, 1}, {40, 30, true, 1}},
        {"quality 150 is 100", kPrinter, 11031, {150, {}, {}, {}}, {100, 0, false, 2}},
        {"negative quality and smoothing are 0", kPrinter, 11031, {-5, -3, {}, {}}, {0, 0, false, 2}},
        {"smoothing 200 is 100", kPrinter, 11031, {{}, 200, {}, {}}, {95, 100, false, 2}},
        {"DCT method 7 is 2", kPrinter, 11031, {{}, {}, {}, 7}, {95, 0, false, 2}},
        {"DCT method -1 is 0", kPrinter, 11031, {{}, {}, {}, -1}, {95, 0, false, 0}},
        {"optimisation only when 1", kPrinter, 11031, {{}, {}, 2, {}}, {95, 0, false, 2}},
        {"hidden GUID printer ignores stored values", "{0F8A1C2E-3B4D-4E5F-8A6B-7C8D9E0F1A2B}", 11031,
         {40, 30, 1, 0}, {95, 0, false, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CXString name(c.printer);
        RegistryKey key(12, PSJpeg::SettingsKeyPath(name, nullptr), KEY_ALL_ACCESS, true);
        // Rows with the same printer share one key, so the values of the row before must go first.
        // Otherwise the smoothing 30 of "stored values" would still be there for "quality 150 is
        // 100", which expects 0.
        for (const char* value : {"Quality", "Smoothing", "Optimization", "DCTMethod"}) {
            key.DeleteValue(CXString(value));
        }
        const auto store = [&key](const char* value, const std::optional<std::int32_t>& number) {
            if (number) {
                key.SetLongValue(CXString(value), *number);
            }
        };
        store("Quality", c.stored.quality);
        store("Smoothing", c.stored.smoothing);
        store("Optimization", c.stored.optimization);
        store("DCTMethod", c.stored.dct);
        // The re-encoder reads no name for a hidden GUID printer.
        const CXString used = Printer::IsHiddenGuidPrinter(name) ? CXString() : name;
        // In the GUID row the values 40, 30, 1 and 0 were stored under the GUID's own key, yet the
        // read is made without that name, so the defaults for 11031 must come back: 95, 0, false,
        // 2.
        const PSJpegSettings got = PSJpeg::ReadSettings(used, nullptr, c.compression);
        EXPECT_EQ(got.quality, c.expected.quality);
        EXPECT_EQ(got.smoothing, c.expected.smoothing);
        EXPECT_EQ(got.optimization, c.expected.optimization);
        EXPECT_EQ(got.dctMethod, c.expected.dctMethod);
    }
}

TEST_F(PSJpegSettingsTest, TheKeyPathAndHiddenGuidNames)
{
    // Each backslash of the printer name turns into a comma, so a share name stays one level of
    // the key path instead of opening three more.
    EXPECT_EQ(PSJpeg::SettingsKeyPath(CXString("\\\\server\\Colour"), nullptr).ToUtf8(),
              "Software\\Tavik\\PrinterDriver\\V5.0\\,,server,Colour\\JPEG Compression");
    // A hidden name needs the braces, hex digits of either case and hyphens as separators. The
    // rejected rows each break one of these: no braces, a G as last digit, a plus sign for the
    // first hyphen.
    const struct {
        const char* name;
        bool hidden;
    } cases[] = {
        {"{0F8A1C2E-3B4D-4E5F-8A6B-7C8D9E0F1A2B}", true},
        {"{0f8a1c2e-3b4d-4e5f-8a6b-7c8d9e0f1a2b}", true},
        {"0F8A1C2E-3B4D-4E5F-8A6B-7C8D9E0F1A2B", false},
        {"{0F8A1C2E-3B4D-4E5F-8A6B-7C8D9E0F1A2G}", false},
        {"{0F8A1C2E+3B4D-4E5F-8A6B-7C8D9E0F1A2B}", false},
        {"Tavik PostScript Colour", false},
    };
    // No trace is set in this loop, so the name is streamed into the message to tell which row
    // failed.
    for (const auto& c : cases) {
        EXPECT_EQ(Printer::IsHiddenGuidPrinter(CXString(c.name)), c.hidden) << c.name;
    }
}

}  // namespace psjpegsettings_test
