// The rendering plug-in's module as a plain C client meets it: class ids,
// interface ids, GetInfo's modes, DevMode's modes and the module's
// unloading around the server lock.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "complugins/renps/tests/cclient.h"
#include "spooler/printerhandle.h"
#include "tavik/testsupport.h"
#include "win/devmode.h"
#include "win/hresult.h"
#include "win/lasterror.h"

namespace renpsmodule_test {

std::string PluginPath()
{
    const char* folder = std::getenv("TAVIK_TEST_BINARY_DIR");
    return std::string(folder != nullptr ? folder : ".") + "/libpsrenderH.so";
}

class RenPsModuleTest : public tavik::test::StateRootTest {
protected:
    // GoogleTest's fatal assertions cannot be used in a constructor, so the result is only kept
    // here; the tests assert it first, directly or through MakeObject.
    RenPsModuleTest() { m_open = cclient_open(PluginPath().c_str()) != 0; }
    ~RenPsModuleTest() override
    {
        if (m_printer != nullptr) {
            ClosePrinter(m_printer);
        }
        cclient_close();
    }
    // A client's object from a fresh factory, the factory released again.
    void MakeObject()
    {
        ASSERT_TRUE(m_open) << PluginPath();
        ASSERT_EQ(cclient_factory_open(), S_OK);
        ASSERT_EQ(cclient_factory_create(0, 0), S_OK);
        // The object must live on without its factory: the tests use it after this release and
        // give it back themselves with cclient_object_release.
        cclient_factory_release();
    }
    HANDLE Printer()
    {
        if (m_printer == nullptr) {
            OpenPrinterW(u"Tavik PostScript Colour", &m_printer, nullptr);
        }
        return m_printer;
    }

    bool m_open = false;
    HANDLE m_printer = nullptr;
};

TEST_F(RenPsModuleTest, OnlyTheRenderingClassIsServedAndOnlyAsAClassFactory)
{
    ASSERT_TRUE(m_open) << PluginPath();
    // The flags choose a foreign id in place of the module's own. With both foreign the class
    // error is expected, so the class must be judged before the interface.
    const struct {
        int otherClass;
        int otherIid;
        HRESULT result;
        bool got;
    } cases[] = {
        {0, 0, S_OK, true},
        {1, 0, CLASS_E_CLASSNOTAVAILABLE, false},
        {1, 1, CLASS_E_CLASSNOTAVAILABLE, false},
        {0, 1, E_NOINTERFACE, false},
    };
    for (const auto& c : cases) {
        // Started at -1, which counts as got, so the refused rows pass only if the call really
        // clears it to 0.
        int got = -1;
        EXPECT_EQ(cclient_get_class_object(c.otherClass, c.otherIid, &got), c.result)
            << c.otherClass << " " << c.otherIid;
        EXPECT_EQ(got != 0, c.got) << c.otherClass << " " << c.otherIid;
        // Nothing was left alive: the module may go.
        EXPECT_EQ(cclient_can_unload_now(), S_OK);
    }
}

TEST_F(RenPsModuleTest, TheFactoryAnswersItsIdsRefusesAggregationAndMakesTheObjectForItsIds)
{
    ASSERT_TRUE(m_open) << PluginPath();
    ASSERT_EQ(cclient_factory_open(), S_OK);
    EXPECT_EQ(cclient_factory_query(0), S_OK);
    EXPECT_EQ(cclient_factory_query(1), S_OK);
    EXPECT_EQ(cclient_factory_query(2), E_NOINTERFACE);
    EXPECT_EQ(cclient_factory_create(1, 0), CLASS_E_NOAGGREGATION);
    EXPECT_EQ(cclient_factory_create(0, 3), E_NOINTERFACE);
    // A refused interface destroys the object made for it.
    EXPECT_EQ(cclient_can_unload_now(), S_OK);
    // Each id must work as the one asked for at creation, and from there lead to all three ids
    // with same set every time.
    for (int which : {2, 1, 0}) {
        ASSERT_EQ(cclient_factory_create(0, which), S_OK) << which;
        EXPECT_EQ(cclient_can_unload_now(), S_FALSE) << which;
        int same = 0;
        for (int id = 0; id < 3; ++id) {
            EXPECT_EQ(cclient_object_query(id, &same), S_OK) << which << " " << id;
            EXPECT_TRUE(same) << which << " " << id;
        }
        EXPECT_EQ(cclient_object_query(3, &same), E_NOINTERFACE);
        // same is still true from the loop, so the refused query must clear it.
        EXPECT_FALSE(same);
        // A count of 0 shows that the queries above left no reference behind.
        EXPECT_EQ(cclient_object_release(), 0u);
        EXPECT_EQ(cclient_can_unload_now(), S_OK);
    }
    cclient_factory_release();
}

TEST_F(RenPsModuleTest, TheServerLockKeepsTheModuleLoadedUntilItIsLetGo)
{
    ASSERT_TRUE(m_open) << PluginPath();
    ASSERT_EQ(cclient_factory_open(), S_OK);
    // The factory is held here and the module may still go: an open factory does not count, unlike
    // a live object or a lock.
    EXPECT_EQ(cclient_can_unload_now(), S_OK);
    EXPECT_EQ(cclient_factory_lock(1), S_OK);
    cclient_factory_release();
    // The lock belongs to the module, not to the factory that took it, so it outlasts the release
    // and a second factory can undo it.
    EXPECT_EQ(cclient_can_unload_now(), S_FALSE);
    ASSERT_EQ(cclient_factory_open(), S_OK);
    // Locks are counted: this takes the count from 1 to 2, the two unlocks take it to 1 and then
    // 0, and only at 0 may the module go.
    EXPECT_EQ(cclient_factory_lock(1), S_OK);
    EXPECT_EQ(cclient_factory_lock(0), S_OK);
    EXPECT_EQ(cclient_can_unload_now(), S_FALSE);
    EXPECT_EQ(cclient_factory_lock(0), S_OK);
    EXPECT_EQ(cclient_can_unload_now(), S_OK);
    cclient_factory_release();
}

TEST_F(RenPsModuleTest, GetInfoAnswersTheSignatureTheVersionAndTheHelperItWants)
{
    MakeObject();
    // A buffer larger than the four-byte answer is accepted and still reports 4, while a negative
    // size counts as too small. Without a needed pointer the call fails and gives no value. Mode 4
    // reports 8 and fails without setting an error; modes 2 and 6 are refused as bad parameters.
    const struct {
        std::uint32_t mode;
        int size;
        int withNeeded;
        HRESULT result;
        std::uint32_t value;
        std::uint32_t needed;
        DWORD lastError;
    } cases[] = {
        {1, 4, 1, S_OK, 0x54564E31, 4, 0},
        {1, 8, 1, S_OK, 0x54564E31, 4, 0},
        {1, 3, 1, E_FAIL, 0, 4, ERROR_INSUFFICIENT_BUFFER},
        {1, -1, 1, E_FAIL, 0, 4, ERROR_INSUFFICIENT_BUFFER},
        {1, 4, 0, E_FAIL, 0, 0, ERROR_INVALID_PARAMETER},
        {2, 4, 1, E_FAIL, 0, 0, ERROR_INVALID_PARAMETER},
        {3, 4, 1, S_OK, 1, 4, 0},
        {4, 4, 1, E_FAIL, 0, 8, 0},
        {5, 4, 1, S_OK, 1, 4, 0},
        {6, 4, 1, E_FAIL, 0, 0, ERROR_INVALID_PARAMETER},
    };
    for (const auto& c : cases) {
        // Cleared for each row, or an error left by the row before could pass for this one's.
        SetLastError(0);
        std::uint32_t value = 0;
        std::uint32_t needed = 0;
        EXPECT_EQ(cclient_object_get_info(c.mode, c.size, c.withNeeded, &value, &needed), c.result)
            << c.mode << " " << c.size;
        EXPECT_EQ(value, c.value) << c.mode << " " << c.size;
        EXPECT_EQ(needed, c.needed) << c.mode << " " << c.size;
        EXPECT_EQ(GetLastError(), c.lastError) << c.mode << " " << c.size;
    }
    EXPECT_EQ(cclient_object_release(), 0u);
}

TEST_F(RenPsModuleTest, DevModeReportsItsBlockRefusesUnknownModesAndLeavesNoPrinterAlone)
{
    MakeObject();
    // 77 is a marker: without a printer the call succeeds and leaves size alone, even for mode 9,
    // which is refused below once a real printer is given.
    std::uint32_t size = 77;
    EXPECT_EQ(cclient_object_dev_mode(1, INVALID_HANDLE_VALUE, nullptr, nullptr, nullptr, nullptr, &size), S_OK);
    EXPECT_EQ(size, 77u);
    EXPECT_EQ(cclient_object_dev_mode(9, nullptr, nullptr, nullptr, nullptr, nullptr, &size), S_OK);
    ASSERT_NE(Printer(), nullptr);
    EXPECT_EQ(cclient_object_dev_mode(1, Printer(), nullptr, nullptr, nullptr, nullptr, &size), S_OK);
    EXPECT_EQ(size, 5956u);
    SetLastError(0);
    EXPECT_EQ(cclient_object_dev_mode(9, Printer(), nullptr, nullptr, nullptr, nullptr, &size), E_FAIL);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(cclient_object_release(), 0u);
}

TEST_F(RenPsModuleTest, TheDefaultDevmodeTakesTheLocalesPaperAndAnEmptyBlock)
{
    MakeObject();
    ASSERT_NE(Printer(), nullptr);
    // Lengths are in tenths of a millimetre, so A4's 2970 by 2100 is 297 by 210 mm. Codes 1, 52,
    // 502 and 0 expect Letter; 44, 49 and 600 expect A4.
    const struct {
        const char* country;
        std::int16_t paper;
        std::int16_t length;
        std::int16_t width;
        const char16_t* form;
    } cases[] = {
        {"44", 9, 2970, 2100, u"A4"},     {"1", 1, 2794, 2159, u"Letter"}, {"52", 1, 2794, 2159, u"Letter"},
        {"502", 1, 2794, 2159, u"Letter"}, {"49", 9, 2970, 2100, u"A4"},  {"0", 1, 2794, 2159, u"Letter"},
        {"600", 9, 2970, 2100, u"A4"},
    };
    for (const auto& c : cases) {
        tavik::test::ScopedEnvironment country("TAVIK_COUNTRY", c.country);
        DEVMODEW devmode{};
        devmode.dmSize = sizeof devmode;
        // The length, width and form flags must be gone afterwards although their fields are
        // filled in: the paper number is marked instead, and the orientation flag is kept.
        devmode.dmFields = DM_PAPERLENGTH | DM_PAPERWIDTH | DM_FORMNAME | DM_ORIENTATION;
        devmode.dmFormName[0] = u'X';
        // Filled with 0xAB so that the zeros counted below must have been written by the call.
        std::vector<std::uint8_t> block(5956, 0xAB);
        std::uint32_t size = 0;
        ASSERT_EQ(cclient_object_dev_mode(2, Printer(), nullptr, &devmode, nullptr, block.data(), &size), S_OK);
        EXPECT_EQ(devmode.dmPaperSize, c.paper) << c.country;
        EXPECT_EQ(devmode.dmPaperLength, c.length) << c.country;
        EXPECT_EQ(devmode.dmPaperWidth, c.width) << c.country;
        EXPECT_EQ(std::u16string(devmode.dmFormName), std::u16string(c.form)) << c.country;
        EXPECT_EQ(devmode.dmFields, DM_PAPERSIZE | DM_ORIENTATION) << c.country;
        EXPECT_EQ(devmode.dmICMMethod, 4u) << c.country;
        const std::uint32_t header[4] = {5956, 0x54564E31, 1, 5900};
        EXPECT_EQ(std::memcmp(block.data(), header, sizeof header), 0) << c.country;
        EXPECT_EQ(std::count(block.begin() + 16, block.end(), 0), 5956 - 16) << c.country;
    }
    EXPECT_EQ(cclient_object_release(), 0u);
}

TEST_F(RenPsModuleTest, MergeCopiesOnlyABlockOfTheRightSignatureAndRewritesTheHeader)
{
    MakeObject();
    ASSERT_NE(Printer(), nullptr);
    for (const std::uint32_t signature : {0x54564E31u, 0x12345678u}) {
        // The first four bytes, 0x11111111, are not the block's size, so a right header in the
        // output shows that merge writes it and does not copy it.
        std::vector<std::uint8_t> in(5956, 0x11);
        std::memcpy(in.data() + 4, &signature, 4);
        std::vector<std::uint8_t> out(5956, 0x77);
        std::uint32_t size = 0;
        ASSERT_EQ(cclient_object_dev_mode(4, Printer(), nullptr, nullptr, in.data(), out.data(), &size), S_OK);
        const std::uint32_t header[4] = {5956, 0x54564E31, 1, 5900};
        EXPECT_EQ(std::memcmp(out.data(), header, sizeof header), 0);
        const std::uint8_t rest = signature == 0x54564E31u ? 0x11 : 0;
        EXPECT_EQ(std::count(out.begin() + 16, out.end(), rest), 5956 - 16) << std::hex << signature;
        // Conversion copies without touching the header.
        std::fill(out.begin(), out.end(), 0x77);
        ASSERT_EQ(cclient_object_dev_mode(3, Printer(), nullptr, nullptr, in.data(), out.data(), &size), S_OK);
        // With the right signature only the four signature bytes differ from 0x11, so 5952 match
        // and the size field keeps its 0x11 bytes. With the wrong one the whole output is zero,
        // header included.
        EXPECT_EQ(std::count(out.begin(), out.end(), signature == 0x54564E31u ? 0x11 : 0),
                  signature == 0x54564E31u ? 5956 - 4 : 5956);
    }
    EXPECT_EQ(cclient_object_release(), 0u);
}

}  // namespace renpsmodule_test
