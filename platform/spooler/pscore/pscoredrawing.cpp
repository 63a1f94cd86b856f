// What the core's drawing entry points write on the page.

#include "pscoredevice.h"
#include "pscoreimage.h"
#include "pscoremediafeatures.h"

namespace {

std::string PsDrawNumber(double value)
{
    return PsCoreImage::FormatNumber(value, 3);
}

// The colour is 0x00BBGGRR, so the low byte is red: 0x000080FF gives red 255/255 = 1, green
// 128/255 = 0.502 and blue 0.
std::string PsDrawColour(ULONG colour)
{
    return PsDrawNumber((colour & 0xFF) / 255.0) + " " + PsDrawNumber(((colour >> 8) & 0xFF) / 255.0) + " " +
           PsDrawNumber(((colour >> 16) & 0xFF) / 255.0) + " setrgbcolor\r\n";
}

// The text's bytes as the driver's font takes them: Latin-1 characters
// (the driver's fonts are encoded so), others "?".
std::string PsDrawLatin1(const char16_t* text, ULONG count)
{
    std::string bytes;
    for (ULONG i = 0; i < count; ++i) {
        // Works on UTF-16 units, so a character outside the basic plane, being a surrogate pair,
        // becomes two "?".
        bytes += text[i] <= 0xFF ? static_cast<char>(text[i]) : '?';
    }
    return bytes;
}

}  // namespace

// m_font and m_colour hold the font and colour lines last written for text. A line goes out again
// only when it differs, so a run of texts in one font and colour costs one moveto and show each.
bool PsCoreDevice::DrawText(const STROBJ& text, const FONTOBJ* font, const POINTL& origin, ULONG colour)
{
    if (!m_inPage || text.pwszOrg == nullptr) {
        return false;
    }
    // Without a font, or with a style size of 0, the text is 12 points high; at 600 pixels an inch
    // that makes 12 * 600 / 72 = 100 pixels.
    const double points = font != nullptr && font->ulStyleSize != 0 ? font->ulStyleSize : 12;
    const double pixels = points * m_pdev->gdiInfo.ulLogPixelsY / 72.0;
    const std::string bytes = PsDrawLatin1(text.pwszOrg, text.cGlyphs);
    std::string fontLine = PsDrawNumber(pixels) + " tvk$font\r\n";
    const std::string colourLine = PsDrawColour(colour);
    std::string out;
    std::string downloaded;
    if (m_options.downloadTrueType && m_trueType.Prepare(bytes, pixels, m_options.trueTypeFormat, out, downloaded)) {
        // The face sent in the stream, with the glyphs the page lacks.
        fontLine = PsDrawNumber(pixels) + " /" + downloaded + " tvk$ttfont\r\n";
    }
    // What Prepare put in out already stands ahead of this line, so the face is in the stream
    // before the line that selects it.
    if (fontLine != m_font) {
        out += fontLine;
        m_font = fontLine;
    }
    if (colourLine != m_colour) {
        out += colourLine;
        m_colour = colourLine;
    }
    out += std::to_string(origin.x) + " " + std::to_string(origin.y) + " moveto " +
           PsCoreMediaFeatures::PostScriptString(bytes) + " show\r\n";
    return Write(out);
}

// The samples are read before anything is written, so a surface that cannot be read leaves the
// stream untouched. With a mask brush the image is placed as a mask in the brush's solid colour.
bool PsCoreDevice::DrawImage(const SURFOBJ& source, const RECTL& sourceArea, const RECTL& destination,
                             const XLATEOBJ* xlate, const BRUSHOBJ* maskBrush)
{
    PsCoreImageSamples samples;
    if (!m_inPage || !PsCoreImage::ReadSurface(source, sourceArea, xlate, samples)) {
        return false;
    }
    PsCoreImagePlacement placement;
    placement.x = destination.left;
    placement.y = destination.top;
    placement.width = destination.right - destination.left;
    placement.height = destination.bottom - destination.top;
    placement.mask = maskBrush != nullptr;
    placement.colour = maskBrush != nullptr ? maskBrush->iSolidColor : 0;
    // The colour the page stands in is the image's own now.
    m_colour.clear();
    return Write(PsCoreImage::Block(samples, placement, m_driver.SettingsHelper().IsBinaryProtocol(),
                                    m_options.languageLevel == 1));
}

bool PsCoreDevice::FillRectangle(const RECTL& area, ULONG colour)
{
    if (!m_inPage) {
        return false;
    }
    // The fill changes the current colour behind DrawText's back. The empty string equals no
    // colour line, so the next text must set its own colour again.
    m_colour.clear();
    // rectfill takes a corner and a size, so right and bottom are turned into differences: left 10
    // and right 110 give a width of 100.
    return Write(PsDrawColour(colour) + std::to_string(area.left) + " " + std::to_string(area.top) + " " +
                 std::to_string(area.right - area.left) + " " + std::to_string(area.bottom - area.top) +
                 " rectfill\r\n");
}

bool PsCoreDevice::DrawPath(const PATHOBJ& path, const BRUSHOBJ* stroke, const LINEATTRS* line, const BRUSHOBJ* fill)
{
    // A path without figures needs no arrays and passes; one with figures needs both its counts
    // and its points.
    if (!m_inPage || (path.cCurves != 0 && (path.pcPoints == nullptr || path.pptfx == nullptr))) {
        return false;
    }
    std::string out = "newpath\r\n";
    std::size_t at = 0;
    for (ULONG figure = 0; figure < path.cCurves; ++figure) {
        // The points of all figures lie in one array, so "at" runs on from figure to figure while
        // i restarts and marks each figure's first point for the moveto.
        for (ULONG i = 0; i < path.pcPoints[figure]; ++i, ++at) {
            // Path coordinates are fixed-point with four fraction bits: 24 stands for 24 / 16 =
            // 1.5 pixels.
            out += PsDrawNumber(path.pptfx[at].x / 16.0) + " " + PsDrawNumber(path.pptfx[at].y / 16.0) +
                   (i == 0 ? " moveto\r\n" : " lineto\r\n");
        }
        // The stroke below uses the same path, so a figure that is both filled and stroked gets a
        // closed outline.
        if (fill != nullptr) {
            out += "closepath\r\n";
        }
    }
    if (fill != nullptr) {
        // fill consumes the current path. When a stroke follows, gsave and grestore keep the path
        // for it.
        out += PsDrawColour(fill->iSolidColor) + (stroke != nullptr ? "gsave fill grestore\r\n" : "fill\r\n");
    }
    if (stroke != nullptr) {
        const double width = line != nullptr && line->elWidth > 0 ? line->elWidth : 1.0;
        out += PsDrawColour(stroke->iSolidColor) + PsDrawNumber(width) + " setlinewidth stroke\r\n";
    }
    m_colour.clear();
    return Write(out);
}
