// MiscRoutines, small helpers of the pages' controls.
#pragma once

#include "toolbelt/cxstring.h"
#include "win/windows.h"

// What a tool-tip window needs to show a control's whole text.
struct ToolTipToolInfo {
    HWND control = nullptr;
    int controlId = 0;
    CXString text;
};

class MiscRoutines {
public:
    // The average character width of the controls' font in pixels ("MS
    // Shell Dlg" 8 at 96 dots an inch: 4 dialog units), and the margin a
    // button keeps either side of its text.
    static constexpr int kAverageCharacterWidth = 6;
    static constexpr int kTextMargin = 6;

    // Cuts the text to what a control of that width (pixels) shows on one
    // line, ending it with "..."; true when it had to be cut, the tool then
    // filled with the control and the whole text for a tool tip. A width
    // too small for "..." leaves only "...".
    static bool FormatStringToFitControlSize(HWND control, int controlId, int width, CXString& text,
                                             ToolTipToolInfo* tool);
};
