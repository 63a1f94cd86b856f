// MiscRoutines: a control's text cut to the control's width, and the
// cursor a MouseCursor shows while it lives.
#include <gtest/gtest.h>

#include "toolbelt/miscroutines.h"
#include "toolbelt/mousecursor.h"

namespace miscroutines_test {

// A text that is too long loses its end to make room for three dots, which count towards the
// limit: 32 characters at width 200 become 28 plus "...", 31 in all. At width 20 there is room for
// (20 - 12) / 6 = 1 character, yet the dots stay whole.
TEST(MiscRoutines, ATextIsCutToTheControlsWidthOnlyWhenItDoesNotFit)
{
    struct Case {
        const char* text;
        int width;
        bool cut;
        const char* shown;
    };
    // 200 pixels hold (200 - 12) / 6 = 31 characters.
    const Case cases[] = {
        {"Delete Job", 200, false, "Delete Job"},
        {"1234567890123456789012345678901", 200, false, "1234567890123456789012345678901"},
        {"12345678901234567890123456789012", 200, true, "1234567890123456789012345678..."},
        {"Delete", 20, true, "..."},
        {"", 0, false, ""},
    };
    // Not a real window; the handle is only passed through and compared.
    const HWND button = reinterpret_cast<HWND>(0x5034);
    for (const Case& c : cases) {
        CXString text(c.text);
        ToolTipToolInfo tool;
        EXPECT_EQ(MiscRoutines::FormatStringToFitControlSize(button, 5034, c.width, text, &tool), c.cut) << c.text;
        EXPECT_EQ(text, CXString(c.shown)) << c.text;
        // The tool tip gets the full text and the control only when something was cut.
        EXPECT_EQ(tool.text, c.cut ? CXString(c.text) : CXString()) << c.text;
        EXPECT_EQ(tool.control, c.cut ? button : nullptr) << c.text;
    }
}

TEST(MouseCursor, TheWaitCursorShowsWhileItLivesThenTheOneBefore)
{
    const HCURSOR before = SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    {
        const MouseCursor wait(IDC_WAIT);
        // SetCursor returns the cursor it replaces, which is how the test sees what was showing.
        const HCURSOR shown = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
        EXPECT_EQ(shown, LoadCursorW(nullptr, IDC_WAIT));
    }
    EXPECT_EQ(SetCursor(before), LoadCursorW(nullptr, IDC_ARROW));
}

}  // namespace miscroutines_test
