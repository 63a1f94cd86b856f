// The user-interface plug-in's module as a plain C client meets it: class
// ids, the objects chosen by interface id, the unload query around the
// server lock, GetInfo's modes and the print-time validation's refusals.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "cclient.h"
#include "tavik/testsupport.h"
#include "win/hresult.h"

namespace tavikuimodule_test {

std::string PluginPath(const char* name = "libpanelsC.so")
{
    const char* folder = std::getenv("TAVIK_TEST_BINARY_DIR");
    return std::string(folder != nullptr ? folder : ".") + "/" + name;
}

class TavikUiModuleTest : public tavik::test::StateRootTest {
protected:
    TavikUiModuleTest() { m_open = tui_open(PluginPath().c_str()) != 0; }
    ~TavikUiModuleTest() override { tui_close(); }

    bool m_open = false;
};

TEST_F(TavikUiModuleTest, TheThreeClassesGiveClassObjectsAndNoOtherClassDoes)
{
    ASSERT_TRUE(m_open) << PluginPath();
    struct Case {
        int clsid;
        int iid;
        HRESULT result;
        bool got;
    };
    const Case cases[] = {
        {TUI_CLASS_OEMUI, TUI_IID_CLASSFACTORY, S_OK, true},
        {TUI_CLASS_PTPROVIDER, TUI_IID_CLASSFACTORY, S_OK, true},
        {TUI_CLASS_OWN, TUI_IID_CLASSFACTORY, S_OK, true},
        {TUI_CLASS_OWN, TUI_IID_UNKNOWN, S_OK, true},
        {TUI_CLASS_OEMUI, TUI_IID_OEMUI2, E_NOINTERFACE, false},
        {TUI_CLASS_OTHER, TUI_IID_CLASSFACTORY, CLASS_E_CLASSNOTAVAILABLE, false},
    };
    for (const Case& c : cases) {
        int got = -1;
        EXPECT_EQ(tui_get_class_object(c.clsid, c.iid, &got), c.result) << c.clsid << " " << c.iid;
        EXPECT_EQ(got != 0, c.got) << c.clsid << " " << c.iid;
    }
    EXPECT_EQ(tui_can_unload_now(), S_OK);
}

TEST_F(TavikUiModuleTest, TheFactoryMakesTheObjectTheInterfaceAsksFor)
{
    ASSERT_TRUE(m_open) << PluginPath();
    ASSERT_EQ(tui_factory_open(TUI_CLASS_PTPROVIDER), S_OK);
    // Aggregation is refused, the output untouched.
    EXPECT_EQ(tui_factory_create(1, TUI_IID_UNKNOWN), -2);

    // IUnknown and IPrintOemUI2 give a TavikUI, whatever the class.
    for (int iid : {TUI_IID_UNKNOWN, TUI_IID_OEMUI2}) {
        ASSERT_EQ(tui_factory_create(0, iid), S_OK) << iid;
        int same = 0;
        EXPECT_EQ(tui_object_query(TUI_IID_OEMUI, &same), S_OK) << iid;
        EXPECT_EQ(tui_object_query(TUI_IID_PTPROVIDER, &same), E_NOINTERFACE) << iid;
        EXPECT_EQ(tui_can_unload_now(), S_FALSE);
        EXPECT_EQ(tui_object_release(), 0u);
        EXPECT_EQ(tui_can_unload_now(), S_OK);
    }

    // The print-ticket interface, after a TavikUI was made and dropped:
    // the provider, which is no TavikUI.
    ASSERT_EQ(tui_factory_create(0, TUI_IID_PTPROVIDER), S_OK);
    int same = 0;
    EXPECT_EQ(tui_object_query(TUI_IID_PTPROVIDER, &same), S_OK);
    EXPECT_EQ(same, 1);
    EXPECT_EQ(tui_object_query(TUI_IID_OEMUI2, &same), E_NOINTERFACE);
    EXPECT_EQ(tui_object_release(), 0u);

    // The XPS converter's interface: the adjustment object.
    ASSERT_EQ(tui_factory_create(0, TUI_IID_MXDC), S_OK);
    EXPECT_EQ(tui_object_adjust_dpi(), E_NOTIMPL);
    EXPECT_EQ(tui_object_query(TUI_IID_OEMUI, &same), E_NOINTERFACE);
    EXPECT_EQ(tui_object_release(), 0u);

    // The settings-API object keeps the module loaded while it lives.
    ASSERT_EQ(tui_factory_create(0, TUI_IID_SETTINGSHELPER), S_OK);
    EXPECT_EQ(tui_object_query(TUI_IID_UNKNOWN, &same), S_OK);
    EXPECT_EQ(same, 1);
    EXPECT_EQ(tui_object_query(TUI_IID_OEMUI, &same), E_NOINTERFACE);
    EXPECT_EQ(tui_can_unload_now(), S_FALSE);
    EXPECT_EQ(tui_object_release(), 0u);
    EXPECT_EQ(tui_can_unload_now(), S_OK);

    // An interface no object answers leaves nothing alive.
    EXPECT_EQ(tui_factory_create(0, TUI_IID_OTHER), E_NOINTERFACE);
    EXPECT_EQ(tui_can_unload_now(), S_OK);
    tui_factory_release();
}

TEST_F(TavikUiModuleTest, TheServerLockKeepsTheModuleUntilItIsLetGo)
{
    ASSERT_TRUE(m_open) << PluginPath();
    ASSERT_EQ(tui_factory_open(TUI_CLASS_OEMUI), S_OK);
    EXPECT_EQ(tui_can_unload_now(), S_OK);
    EXPECT_EQ(tui_factory_lock(1), S_OK);
    EXPECT_EQ(tui_can_unload_now(), S_FALSE);
    EXPECT_EQ(tui_factory_lock(0), S_OK);
    EXPECT_EQ(tui_can_unload_now(), S_OK);
    tui_factory_release();
}

TEST_F(TavikUiModuleTest, GetInfoAnswersItsModesAndReportsBadArguments)
{
    ASSERT_TRUE(m_open) << PluginPath();
    ASSERT_EQ(tui_factory_open(TUI_CLASS_OEMUI), S_OK);
    ASSERT_EQ(tui_factory_create(0, TUI_IID_OEMUI2), S_OK);
    struct Case {
        std::uint32_t mode;
        int size;
        int withNeeded;
        HRESULT result;
        std::uint32_t value;
        std::uint32_t needed;
    };
    const Case cases[] = {
        {1, 4, 1, S_OK, 0x54564E31u, 4},
        {3, 4, 1, S_OK, 1, 4},
        {5, 8, 1, S_OK, 1, 4},
        {4, 4, 1, E_FAIL, 0, 0},
        {2, 4, 1, E_FAIL, 0, 0xFFFFFFFFu},
        {1, 3, 1, E_FAIL, 0, 4},
        {1, -1, 1, E_FAIL, 0, 4},
        {1, 4, 0, E_FAIL, 0, 0xFFFFFFFFu},
    };
    for (const Case& c : cases) {
        std::uint32_t value = 0;
        std::uint32_t needed = 0;
        EXPECT_EQ(tui_object_get_info(c.mode, c.size, c.withNeeded, &value, &needed), c.result) << c.mode;
        EXPECT_EQ(value, c.value) << c.mode;
        EXPECT_EQ(needed, c.needed) << c.mode << " " << c.size;
    }
    EXPECT_EQ(tui_object_release(), 0u);
    tui_factory_release();
}

TEST_F(TavikUiModuleTest, TheValidationExportRefusesTheNullAndTheInvalidHandle)
{
    ASSERT_TRUE(m_open) << PluginPath();
    EXPECT_EQ(tui_validate_returns_object(nullptr), 0);
    EXPECT_EQ(tui_validate_returns_object(reinterpret_cast<void*>(~std::uintptr_t{0})), 0);
}

}  // namespace tavikuimodule_test
