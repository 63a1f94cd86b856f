// The core helper's orientation over a default DEVMODE of the core: read
// from the public part and the core's rotated-landscape flag, written back
// into both; an option the keyword lacks changes nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "pscore/pscorehelpers.h"
#include "spooler/coredriverdevmode.h"
#include "win/devmode.h"

namespace pscorehelpers_test {

// Sets options by keyword through PsCoreSettingsHelper and checks them from both sides: the fields
// in the DEVMODE's bytes and the option name read back. The cases of a test run one after another
// on the same DEVMODE, so each write has to replace what the last one left. For an unknown option
// the whole buffer is compared with a copy taken before the call.
constexpr std::uint64_t kPostScriptCore = 0x2;
constexpr std::uint64_t kColourClass = 0x800;

// Owns the public DEVMODE and the core's part in one buffer; the pointer Devmode() gives holds as
// long as the vector is not resized.
struct OrientationDevmode {
    std::vector<std::uint8_t> bytes = MakeCoreDriverDefaultDevmode(u"Tavik PostScript Colour", kPostScriptCore,
                                                                   kColourClass);
    DEVMODEW* Devmode() { return reinterpret_cast<DEVMODEW*>(bytes.data()); }
    DWORD Size() const { return static_cast<DWORD>(bytes.size()); }
    bool RotatedFlag() const
    {
        // The core's part begins where the public part ends, so dmSize has to be read first.
        const std::size_t publicSize = reinterpret_cast<const DEVMODEW*>(bytes.data())->dmSize;
        const std::uint8_t* flags = bytes.data() + publicSize + PsCoreDevmode::kFlags;
        // The flags are two bytes, low byte first: 0x00, 0x02 reads as 0x200.
        return ((flags[0] | (flags[1] << 8)) & PsCoreDevmode::kFlagRotatedLandscape) != 0;
    }
};

std::string Orientation(PsCoreSettingsHelper& helper, OrientationDevmode& dm)
{
    LPCSTR option = nullptr;
    EXPECT_EQ(helper.GetOption(dm.Devmode(), dm.Size(), "%Orientation", &option), S_OK);
    // A null option becomes an empty string, as a std::string cannot be made from null.
    return option != nullptr ? option : "";
}

TEST(PsCoreHelpers, TheOrientationIsThePublicFieldWithTheCoresRotatedFlag)
{
    PsCoreSettingsHelper helper;
    OrientationDevmode dm;
    EXPECT_EQ(Orientation(helper, dm), "Portrait");
    // The public field alone changes here; with the core's flag clear it reads as plain landscape.
    dm.Devmode()->dmOrientation = 2;
    EXPECT_EQ(Orientation(helper, dm), "Landscape");

    // The order matters: the first case sets the rotated flag, and the second must clear it while
    // dmOrientation stays 2.
    const struct {
        const char* option;
        short dmOrientation;
        bool rotated;
    } cases[] = {
        {"RotatedLandscape", 2, true},
        {"Landscape", 2, false},
        {"Portrait", 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        const PRINT_FEATURE_OPTION pair = {"%Orientation", c.option};
        DWORD written = 0;
        DWORD result = 0;
        // Cleared so that the check below shows SetOptions setting the bit itself.
        dm.Devmode()->dmFields &= ~DM_ORIENTATION;
        EXPECT_EQ(helper.SetOptions(dm.Devmode(), dm.Size(), TRUE, &pair, 1, &written, &result), S_OK);
        EXPECT_EQ(written, 1u);
        EXPECT_EQ(dm.Devmode()->dmOrientation, c.dmOrientation);
        EXPECT_NE(dm.Devmode()->dmFields & DM_ORIENTATION, 0u);
        EXPECT_EQ(dm.RotatedFlag(), c.rotated);
        EXPECT_EQ(Orientation(helper, dm), c.option);
    }

    const std::vector<std::uint8_t> before = dm.bytes;
    const PRINT_FEATURE_OPTION sideways = {"%Orientation", "Sideways"};
    DWORD written = 0;
    DWORD result = 0;
    EXPECT_EQ(helper.SetOptions(dm.Devmode(), dm.Size(), TRUE, &sideways, 1, &written, &result), E_INVALIDARG);
    EXPECT_EQ(written, 0u);
    EXPECT_EQ(dm.bytes, before);
    // A DEVMODE too short for the core's part has no orientation to give.
    LPCSTR option = nullptr;
    // The size passed covers only the public part. The call must go by that size although the
    // buffer behind it is longer, and must leave the option null.
    EXPECT_EQ(helper.GetOption(dm.Devmode(), sizeof(DEVMODEW), "%Orientation", &option), E_INVALIDARG);
    EXPECT_EQ(option, nullptr);
}

std::string Duplex(PsCoreSettingsHelper& helper, OrientationDevmode& dm)
{
    LPCSTR option = nullptr;
    EXPECT_EQ(helper.GetOption(dm.Devmode(), dm.Size(), "Duplex", &option), S_OK);
    return option != nullptr ? option : "";
}

TEST(PsCoreHelpers, DuplexIsThePublicDuplexField)
{
    PsCoreSettingsHelper helper;
    OrientationDevmode dm;
    dm.Devmode()->dmFields &= ~DM_DUPLEX;
    // A leftover 3 would mean tumble duplex, but it does not count while DM_DUPLEX is clear.
    dm.Devmode()->dmDuplex = 3;
    EXPECT_EQ(Duplex(helper, dm), "None") << "without its field the DEVMODE asks no duplex";
    const struct {
        const char* option;
        short dmDuplex;
    } cases[] = {{"DuplexTumble", 3}, {"DuplexNoTumble", 2}, {"None", 1}};
    // dmDuplex is already 3 when the first case starts, so there the field bit is what proves the
    // write; the later cases change the value too.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        const PRINT_FEATURE_OPTION pair = {"Duplex", c.option};
        DWORD written = 0;
        DWORD result = 0;
        dm.Devmode()->dmFields &= ~DM_DUPLEX;
        EXPECT_EQ(helper.SetOptions(dm.Devmode(), dm.Size(), TRUE, &pair, 1, &written, &result), S_OK);
        EXPECT_EQ(written, 1u);
        EXPECT_EQ(dm.Devmode()->dmDuplex, c.dmDuplex);
        EXPECT_NE(dm.Devmode()->dmFields & DM_DUPLEX, 0u);
        EXPECT_EQ(Duplex(helper, dm), c.option);
    }
    const std::vector<std::uint8_t> before = dm.bytes;
    const PRINT_FEATURE_OPTION bad = {"Duplex", "Sideways"};
    DWORD written = 0;
    DWORD result = 0;
    EXPECT_EQ(helper.SetOptions(dm.Devmode(), dm.Size(), TRUE, &bad, 1, &written, &result), E_INVALIDARG);
    // Comparing all bytes also catches a change to a field other than dmDuplex.
    EXPECT_EQ(dm.bytes, before);
}

}  // namespace pscorehelpers_test
