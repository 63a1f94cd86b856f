#include "toolbelt/miscroutines.h"

#include <algorithm>

bool MiscRoutines::FormatStringToFitControlSize(HWND control, int controlId, int width, CXString& text,
                                                ToolTipToolInfo* tool)
{
    const int fits = std::max(0, (width - 2 * kTextMargin) / kAverageCharacterWidth);
    if (text.GetLength() <= fits) {
        return false;
    }
    if (tool != nullptr) {
        *tool = ToolTipToolInfo{control, controlId, text};
    }
    const CXString ellipsis("...");
    text = text.Left(std::max(0, fits - ellipsis.GetLength())) + ellipsis;
    return true;
}
