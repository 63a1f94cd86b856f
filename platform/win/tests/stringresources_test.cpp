/*
 * Checks a table of strings kept per module and a table of module handles kept by name. Tests
 * store strings under a handle and an id, then read them back through LoadStringW. The fixture
 * empties the string tables of both handles after each test, so no string carries over into the
 * next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "win/moduleapi.h"
#include "win/stringresources.h"

namespace {

// Only the addresses count: they give two distinct non-null handles.
int g_moduleA;
int g_moduleB;

HMODULE ModuleA()
{
    return &g_moduleA;
}
HMODULE ModuleB()
{
    return &g_moduleB;
}

class StringResourcesTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        ClearModuleStringResources(ModuleA());
        ClearModuleStringResources(ModuleB());
    }
};

TEST_F(StringResourcesTest, AStringIsCutToTheBufferAndAlwaysTerminated)
{
    SetModuleStringResource(ModuleA(), 454, u"PostScript &Output Option");
    struct Case {
        int bufferMax;
        int copied;
        std::u16string text;
    };
    // The limit includes the terminator: 6 leaves room for five units, "PostS", and 1 for the
    // terminator alone.
    for (const Case& c : {Case{64, 25, u"PostScript &Output Option"}, Case{6, 5, u"PostS"}, Case{1, 0, u""}}) {
        char16_t buffer[64];
        // The filler makes a missing terminator show up in the comparison below.
        std::fill(std::begin(buffer), std::end(buffer), u'x');
        EXPECT_EQ(LoadStringW(ModuleA(), 454, buffer, c.bufferMax), c.copied) << c.bufferMax;
        EXPECT_EQ(std::u16string(buffer), c.text) << c.bufferMax;
    }
    char16_t untouched = u'x';
    EXPECT_EQ(LoadStringW(ModuleA(), 454, &untouched, 0), 0);
    EXPECT_EQ(untouched, u'x');
}

TEST_F(StringResourcesTest, TablesAreHeldPerModule)
{
    SetModuleStringResource(ModuleA(), 7, u"of A");
    char16_t buffer[16] = u"left";
    EXPECT_EQ(LoadStringW(ModuleB(), 7, buffer, 16), 0);
    // A failed lookup still empties the buffer, so "left" must be gone.
    EXPECT_EQ(buffer[0], 0);
    EXPECT_EQ(LoadStringW(nullptr, 7, buffer, 16), 0);
    EXPECT_EQ(LoadStringW(ModuleA(), 8, buffer, 16), 0);
    ClearModuleStringResources(ModuleA());
    EXPECT_EQ(LoadStringW(ModuleA(), 7, buffer, 16), 0);
}

TEST_F(StringResourcesTest, NamedModulesAreFoundByTheirFileName)
{
    SetNamedModuleHandle(u"COMPSTUI.DLL", ModuleB());
    EXPECT_EQ(GetModuleHandleW(u"compstui.dll"), ModuleB());
    EXPECT_EQ(GetModuleHandleW(u"C:\\Windows\\system32\\CompStui.dll"), ModuleB());
    EXPECT_EQ(GetModuleHandleW(u"ps5ui.dll"), nullptr);
    EXPECT_NE(GetModuleHandleW(nullptr), nullptr);
    // A null handle removes the name. TearDown clears only strings, so the test does this itself.
    SetNamedModuleHandle(u"compstui.dll", nullptr);
    EXPECT_EQ(GetModuleHandleW(u"compstui.dll"), nullptr);
}

}  // namespace
