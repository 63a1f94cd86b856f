#include "jobmonitor/popups/controlfont.h"

namespace {

bool FontAttribute(int value, bool current)
{
    return value == kFontAttributeKept ? current : value == kFontAttributeOn;
}

}  // namespace

ControlFont SetControlFont(const ControlFont& current, int underline, int italic, int bold, int pixelsPerInchY)
{
    ControlFont font = current;
    font.height = -(8 * pixelsPerInchY / 72);
    font.underline = FontAttribute(underline, current.underline);
    font.italic = FontAttribute(italic, current.italic);
    font.weight = FontAttribute(bold, current.IsBold()) ? 700 : 400;
    return font;
}
