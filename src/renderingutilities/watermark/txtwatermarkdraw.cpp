// Laying out and drawing a text watermark: the font for the drawing, the
// date/time stamp, and the print and screen drawings with their passes.
#include <algorithm>
#include <cmath>

#include "renderingutilities/watermark/txtwatermark.h"
#include "win/muldiv.h"
#include "win/timeformat.h"

namespace {

// Both drawings run in one order: take the output handle, let BeginDrawing collect the pass flags
// and refresh the stamp, save the DC, build the font, put the origin at the page's centre, work
// out the anchor, then make and paint one path per pass before restoring the DC. The DC's current
// path is the link between the steps: DrawPathOf leaves it there and the paint call or emitter
// straight after it uses it up. The padded pass goes first, so the main text lands on top of it.
// The print drawing hands its paths to the PostScript, PCL XL or HP-GL/2 emitters, while the
// screen drawing paints with GDI unless PostScript is asked for.
constexpr double kDrawPi = 3.1415926535;

// Formats with the neutral locale; a null picture means the locale's default format. A return of 0
// is a failure and gives an empty string, which FormatTimeStamp then leaves out together with its
// space.
CXString DrawLocaleText(bool date, const SYSTEMTIME& time, LPCWSTR picture)
{
    WCHAR buffer[260] = {};
    const int written = date ? GetDateFormatW(0, 0, &time, picture, buffer, 260)
                             : GetTimeFormatW(0, 0, &time, picture, buffer, 260);
    return written > 0 ? CXString(buffer) : CXString();
}

// The font the drawing makes: the stored one, its height the point size at
// the DC's vertical resolution shrunk by the scale.
LOGFONTW DrawFontFor(CTxtWaterMark& watermark, HDC dc, int scale)
{
    LOGFONTW font = watermark.GetFont();
    // In 64 bits: a damaged file may hold any height; the face is bounded
    // by the GDI in any case.
    const long long pixels = static_cast<long long>(font.lfHeight) * GetDeviceCaps(dc, LOGPIXELSY) / 72;
    // A negative height asks GDI for the character height instead of the cell height. 36 points at
    // 600 dpi are 300 pixels, so scale 100 gives -300 and scale 200 gives -150. The clamp keeps
    // the result inside a LONG. The scale must not be zero; both drawings return earlier for a
    // scale of 0 or less.
    font.lfHeight = static_cast<LONG>(std::clamp(pixels * -100 / scale, -(1LL << 24), 1LL << 24));
    return font;
}

// Makes and selects the two fonts of a drawing and reads the metrics
// with the unturned one. Everything made is released when it goes.
class DrawFonts {
public:
    DrawFonts(HDC dc, const LOGFONTW& font) : m_dc(dc)
    {
        LOGFONTW upright = font;
        // The metrics are read with the level font; the callers apply the angle to them themselves
        // with sine and cosine.
        upright.lfEscapement = 0;
        upright.lfOrientation = 0;
        m_metricsFont = CreateFontIndirectW(&upright);
        if (m_metricsFont == nullptr) {
            return;
        }
        // The font that was selected before is kept so the destructor can put it back.
        m_previous = SelectObject(dc, m_metricsFont);
        GetTextMetricsW(dc, &m_metrics);
        LOGFONTW turned = font;
        // In GDI's compatible graphics mode escapement and orientation have to agree, so the
        // characters turn with their baseline.
        turned.lfOrientation = font.lfEscapement;
        m_drawingFont = CreateFontIndirectW(&turned);
        // If the turned font cannot be made, the level one stays selected and the text is still
        // drawn, without its angle.
        SelectObject(dc, m_drawingFont != nullptr ? m_drawingFont : m_metricsFont);
    }
    ~DrawFonts()
    {
        // The old font goes back first, because a font must not be deleted while it is selected
        // into a DC.
        if (m_previous != nullptr) {
            SelectObject(m_dc, m_previous);
        }
        if (m_drawingFont != nullptr) {
            DeleteObject(m_drawingFont);
        }
        if (m_metricsFont != nullptr) {
            DeleteObject(m_metricsFont);
        }
    }
    // A copy would delete the same font handles a second time.
    DrawFonts(const DrawFonts&) = delete;
    DrawFonts& operator=(const DrawFonts&) = delete;

    // Looks at the metrics font alone, since a missing drawing font has a fallback.
    bool Made() const { return m_metricsFont != nullptr; }
    const TEXTMETRICW& Metrics() const { return m_metrics; }

private:
    HDC m_dc;
    HFONT m_metricsFont = nullptr;
    HFONT m_drawingFont = nullptr;
    HGDIOBJ m_previous = nullptr;
    TEXTMETRICW m_metrics{};
};

// The font for a text that must stay whole within the room around its
// anchor, roomX across and roomY down on either side (device pixels): the
// stored one, or one smaller alike both ways when the text, at its angle,
// would reach past that room (a long text would run off both edges). The
// text's box is taken centred on the anchor, as the drawing aligns it.
LOGFONTW DrawFittedFont(HDC dc, const LOGFONTW& font, const CXString& text, double roomX, double roomY)
{
    // Room of zero or less means the anchor lies on or beyond the edge of the area; no size would
    // fit there, so the font stays as it is.
    if (text.IsEmpty() || roomX <= 0 || roomY <= 0) {
        return font;
    }
    LOGFONTW upright = font;
    upright.lfEscapement = 0;
    upright.lfOrientation = 0;
    HFONT measuring = CreateFontIndirectW(&upright);
    if (measuring == nullptr) {
        return font;
    }
    HGDIOBJ previous = SelectObject(dc, measuring);
    SIZE size{};
    const BOOL measured = GetTextExtentPoint32W(dc, text.c_str(), text.GetLength(), &size);
    // Deselects before deleting, and ahead of the checks below, so each later return leaves the DC
    // with its former font.
    SelectObject(dc, previous);
    DeleteObject(measuring);
    if (!measured || size.cx <= 0 || size.cy <= 0) {
        return font;
    }
    // Escapement counts tenths of a degree: 450 is 45 degrees, or pi/4.
    const double theta = font.lfEscapement * kDrawPi / 1800;
    // The upright box that encloses the turned text. A text of 1000 by 100 pixels at 900 (90
    // degrees) comes to about 100 across and 1000 down.
    const double across = std::fabs(size.cx * std::cos(theta)) + std::fabs(size.cy * std::sin(theta));
    const double down = std::fabs(size.cx * std::sin(theta)) + std::fabs(size.cy * std::cos(theta));
    // The room is per side, hence the doubling, and the tighter direction decides. With roomX 400
    // and a width of 1000 the factor is 0.8, so a height of -300 becomes about -240.
    const double scale = std::min(2 * roomX / across, 2 * roomY / down);
    if (scale >= 1) {
        return font;
    }
    LOGFONTW fitted = font;
    fitted.lfHeight = static_cast<LONG>(font.lfHeight * scale);
    fitted.lfWidth = static_cast<LONG>(font.lfWidth * scale);
    // A height of 0 would make GDI pick a default size, so a height that truncates to 0 becomes
    // one unit with the sign kept.
    if (fitted.lfHeight == 0) {
        fitted.lfHeight = font.lfHeight < 0 ? -1 : 1;
    }
    return fitted;
}

// Text output between BeginPath and EndPath is recorded as outlines and not painted. The
// background mode has to be set beforehand: with OPAQUE the character box joins the path, with
// TRANSPARENT just the glyphs do. BeginPath drops any path left from an earlier pass.
void DrawPathOf(HDC dc, int x, int y, const CXString& text)
{
    BeginPath(dc);
    TextOutW(dc, x, y, text.c_str(), text.GetLength());
    EndPath(dc);
}

// Selects a made object for a scope and deletes it after.
class DrawSelected {
public:
    // Takes ownership of the object. A null one, from a failed Create call, leaves the DC's
    // current object in place and the destructor with nothing to do.
    DrawSelected(HDC dc, HGDIOBJ object) : m_dc(dc), m_object(object)
    {
        m_previous = object != nullptr ? SelectObject(dc, object) : nullptr;
    }
    ~DrawSelected()
    {
        if (m_previous != nullptr) {
            SelectObject(m_dc, m_previous);
        }
        if (m_object != nullptr) {
            DeleteObject(m_object);
        }
    }
    DrawSelected(const DrawSelected&) = delete;
    DrawSelected& operator=(const DrawSelected&) = delete;

private:
    HDC m_dc;
    HGDIOBJ m_object;
    HGDIOBJ m_previous = nullptr;
};

// MM_TEXT makes one unit one pixel with y growing downwards, so path coordinates count from the
// page's centre and the emitters get the half sizes to add back. With kOffsetViewport the centre
// is added to the viewport origin already set; otherwise it replaces it.
void DrawSetOrigin(HDC dc, DWORD flags, int x, int y)
{
    SetMapMode(dc, MM_TEXT);
    SetWindowOrgEx(dc, 0, 0, nullptr);
    if ((flags & DrawFlags::kOffsetViewport) != 0) {
        OffsetViewportOrgEx(dc, x, y, nullptr);
    } else {
        SetViewportOrgEx(dc, x, y, nullptr);
    }
}

}  // namespace

// The pass flags are only added to here, so a pass already set on the object stays on whatever the
// flags say. It has to run before the text is measured or drawn, because it may replace m_text.
void CTxtWaterMark::BeginDrawing(DWORD flags)
{
    m_paddedPass |= (flags & DrawFlags::kPaddedPass) != 0 ? 1 : 0;
    m_opaquePass |= (flags & DrawFlags::kOpaquePass) != 0 ? 1 : 0;
    m_patternPass |= (flags & DrawFlags::kPatternPass) != 0 ? 1 : 0;
    if (GetDateTimeAutoUpdate() == 1) {
        m_text = FormatTimeStamp(m_timeStampFormat, &m_stampTime);
    }
}

// Reads the stamp as UTC and falls back to the current time when it is null or cannot be
// converted. Each format number picks its parts and their order: 7 gives weekday, date, time and
// zone. Empty parts add neither text nor a space.
CXString CTxtWaterMark::FormatTimeStamp(int format, const FILETIME* stampTime)
{
    TIME_ZONE_INFORMATION zoneInformation{};
    CXString zone;
    const DWORD zoneId = GetTimeZoneInformation(&zoneInformation);
    if (zoneId == TIME_ZONE_ID_DAYLIGHT) {
        zone = CXString(zoneInformation.DaylightName);
    } else if (zoneId == TIME_ZONE_ID_UNKNOWN || zoneId == TIME_ZONE_ID_STANDARD) {
        // TIME_ZONE_ID_UNKNOWN is the answer for a zone without daylight saving, so the standard
        // name fits it too. A failed call leaves the zone empty.
        zone = CXString(zoneInformation.StandardName);
    }
    SYSTEMTIME universal{};
    if (stampTime == nullptr || !FileTimeToSystemTime(stampTime, &universal)) {
        GetSystemTime(&universal);
    }
    SYSTEMTIME local = universal;
    // The null zone argument means the system's current time zone.
    SystemTimeToTzSpecificLocalTime(nullptr, &universal, &local);
    const CXString date = DrawLocaleText(true, local, nullptr);
    const CXString time = DrawLocaleText(false, local, nullptr);
    const CXString day = DrawLocaleText(true, local, u"ddd");
    CXString stamp;
    const auto spaced = [&stamp](const CXString& part) {
        if (!part.IsEmpty()) {
            stamp += part;
            stamp += u' ';
        }
    };
    const auto last = [&stamp](const CXString& part) {
        if (!part.IsEmpty()) {
            stamp += part;
        }
    };
    switch (format) {
    case 1:
        last(date);
        break;
    case 2:
        last(time);
        break;
    case 3:
        spaced(day);
        spaced(date);
        last(time);
        break;
    case 4:
        spaced(day);
        last(date);
        break;
    case 5:
        spaced(date);
        spaced(time);
        last(zone);
        break;
    case 6:
        spaced(time);
        last(zone);
        break;
    case 7:
        spaced(day);
        spaced(date);
        spaced(time);
        last(zone);
        break;
    default:
        // Any other number, 0 included, gives date and time.
        spaced(date);
        last(time);
        break;
    }
    return stamp;
}

// Returns 1 once the text has been drawn, and 0 for a null DC, a scale or resolution of 0 or less,
// or a font that cannot be made.
int CTxtWaterMark::DrawForPrint(HDC dc, DWORD flags, int colorValue, int paperWidth, int paperHeight, int resolution,
                                int scale, HANDLE output, int pdlKind, SIZE ditherSize, const ByteBuffer& dither,
                                const ByteBuffer& transfer)
{
    if (dc == nullptr) {
        return 0;
    }
    m_output.Reset(output);
    if (scale <= 0 || resolution <= 0) {
        return 0;
    }
    BeginDrawing(flags);
    const int saved = SaveDC(dc);
    LOGFONTW font = DrawFontFor(*this, dc, scale);
    // The physical size is the whole sheet, margins included, so the centre is the paper's and not
    // that of the printable area.
    const int pw = GetDeviceCaps(dc, PHYSICALWIDTH);
    const int ph = GetDeviceCaps(dc, PHYSICALHEIGHT);
    const int hw = pw / 2;
    const int hh = ph / 2;
    DrawSetOrigin(dc, flags, hw, hh);
    // The anchor from the page's centre (device pixels), by the offsets
    // and the font's metrics.
    const auto anchor = [&](const LOGFONTW& drawn, const TEXTMETRICW& tm, int& x, int& y) {
        const double theta = drawn.lfEscapement * kDrawPi / 1800;
        // Ascent less height is the descent, negated; half of it is split by the angle. Ascent 80
        // and height 100 at 0 degrees give e = 0 and f = 10.
        const int e = static_cast<int>(std::fabs(std::sin(theta) * (tm.tmAscent - tm.tmHeight) * 0.5));
        const int f = static_cast<int>(std::fabs(std::cos(theta) * (tm.tmAscent - tm.tmHeight) * 0.5));
        // The low 16 bits are read as signed, so 0xFF9C is -100. The y offset counts upwards and
        // is negated for the downward device axis.
        x = static_cast<std::int16_t>(m_xOffset);
        y = -static_cast<std::int16_t>(m_yOffset);
        // The MulDiv calls turn pixels into tenths of a millimetre: 4960 pixels at 600 dpi become
        // 2100.
        ScaleWmOffsets(paperWidth, paperHeight, MulDiv(pw, 254, resolution), MulDiv(ph, 254, resolution), e, f, &x,
                       &y);
        // From hundredths of an inch to pixels: 50 at 600 dpi is 300.
        x = MulDiv(x, resolution, 100);
        y = MulDiv(y, resolution, 100);
    };
    {
        // The text stays whole within the printable area.
        DrawFonts measuring(dc, font);
        if (measuring.Made()) {
            int x = 0;
            int y = 0;
            anchor(font, measuring.Metrics(), x, y);
            const int left = GetDeviceCaps(dc, PHYSICALOFFSETX);
            const int top = GetDeviceCaps(dc, PHYSICALOFFSETY);
            const int right = left + GetDeviceCaps(dc, HORZRES);
            const int bottom = top + GetDeviceCaps(dc, VERTRES);
            // The room is the shorter way from the anchor to a printable edge. With hw 2480, x 300
            // and edges at 100 and 4860, there are 2680 pixels to the left and 2080 to the right,
            // so 2080 counts.
            font = DrawFittedFont(dc, font, m_text, std::min(hw + x - left, right - hw - x),
                                  std::min(hh + y - top, bottom - hh - y));
        }
    }
    int result = 0;
    {
        DrawFonts fonts(dc, font);
        if (fonts.Made()) {
            SetTextAlign(dc, TA_BASELINE | TA_CENTER);
            int x = 0;
            int y = 0;
            // Worked out again, as fitting may have changed the font and with it the metrics.
            anchor(font, fonts.Metrics(), x, y);
            const COLORREF color = WmDensityColor(m_red, m_green, m_blue, m_density);
            const DWORD merge = flags & DrawFlags::kMerge;
            const auto emit = [&](const CXString& drawn, const CXString& psText, int paintCode) {
                // PostScript needs both bits under the mask to match and goes ahead of pdlKind;
                // HP-GL/2 takes whatever is left.
                if ((flags & 5) == DrawFlags::kPostScript) {
                    EmitPostScript(dc, psText, colorValue, resolution, color, paintCode, hw, hh, flags);
                } else if ((pdlKind & PdlKind::kPclXl) != 0) {
                    EmitPclXl(dc, drawn, colorValue, color, static_cast<int>(merge), hw, hh);
                } else {
                    EmitHpgl2(dc, drawn, colorValue, resolution, color, static_cast<int>(merge), hw, hh, flags,
                              ditherSize, dither, transfer);
                }
            };
            if (m_paddedPass != 0) {
                const CXString padded = CXString(u" ") + m_text + CXString(u" ");
                const int previous = SetBkMode(dc, OPAQUE);
                DrawPathOf(dc, x, y, padded);
                // The paint code names the pass in its low bits, 2 for padded and 1 for opaque,
                // and merging adds 0x80.
                emit(padded, padded, merge != 0 ? 0x82 : 2);
                SetBkMode(dc, previous);
            }
            int previous = 0;
            int paintCode = 0;
            // Pattern outranks opaque when both are set, and its code is 0x80 with or without
            // merging.
            if (m_patternPass != 0) {
                previous = SetBkMode(dc, TRANSPARENT);
                paintCode = 0x80;
            } else if (m_opaquePass != 0) {
                previous = SetBkMode(dc, OPAQUE);
                paintCode = merge != 0 ? 0x81 : 1;
            } else {
                previous = SetBkMode(dc, TRANSPARENT);
                paintCode = merge != 0 ? 0x80 : 0;
            }
            DrawPathOf(dc, x, y, m_text);
            emit(m_text, m_text, paintCode);
            SetBkMode(dc, previous);
            result = 1;
        }
    }
    // The fonts' scope has ended by now, so they were deselected and deleted before the saved
    // state returns.
    RestoreDC(dc, saved);
    return result;
}

// Takes the page size from the arguments instead of the device and draws at the stored font size,
// without fitting it to the page.
int CTxtWaterMark::DrawForScreen(HDC dc, DWORD flags, int colorValue, int paperWidth, int paperHeight, int resolution,
                                 int scale, HANDLE output)
{
    if (dc == nullptr) {
        return 0;
    }
    m_output.Reset(output);
    if (scale <= 0) {
        return 0;
    }
    BeginDrawing(flags);
    const int saved = SaveDC(dc);
    const LOGFONTW font = DrawFontFor(*this, dc, scale);
    // Paper sizes are tenths of a millimetre, 254 to the inch, and 508 also halves them: 2100 at
    // 96 dpi gives 396.
    const int hw = paperWidth * resolution / 508;
    const int hh = paperHeight * resolution / 508;
    DrawSetOrigin(dc, flags, hw, hh);
    int result = 0;
    {
        DrawFonts fonts(dc, font);
        if (fonts.Made()) {
            const double theta = font.lfEscapement * kDrawPi / 1800;
            const float s = static_cast<float>(fonts.Metrics().tmHeight) * 0.5f;
            // Moves the baseline by a quarter of the font height, so the text's body sits about
            // the anchor. Height 40 at 0 degrees gives dx 0 and dy 10.
            const int dx = static_cast<int>(std::sin(theta) * s * 0.5);
            const int dy = static_cast<int>(std::cos(theta) * s * 0.5);
            SetTextAlign(dc, TA_BASELINE | TA_CENTER);
            const int x = static_cast<std::int16_t>(m_xOffset) * resolution / 100 + dx;
            const int y = dy - static_cast<std::int16_t>(m_yOffset) * resolution / 100;
            COLORREF color = WmDensityColor(m_red, m_green, m_blue, m_density);
            if (colorValue != 2 && (flags & 5) != DrawFlags::kPostScript) {
                // A monochrome page (the LAN-fax preview) shows the grey the
                // device would print.
                const BYTE gray = static_cast<BYTE>(
                    (5 * GetRValue(color) + 9 * GetGValue(color) + 2 * GetBValue(color)) >> 4);
                color = RGB(gray, gray, gray);
            }
            const bool merge = (flags & DrawFlags::kMerge) != 0;
            // R2_MASKPEN ANDs the colour with the page, so dark content below still shows;
            // R2_COPYPEN overwrites it.
            const int rop = merge ? R2_MASKPEN : R2_COPYPEN;
            const bool postScript = (flags & 5) == DrawFlags::kPostScript;
            // The added space counts towards the centred width, which shifts the GDI text half a
            // space back along its baseline.
            const CXString drawn = postScript ? m_text : m_text + CXString(u" ");
            if (m_paddedPass != 0) {
                const CXString padded = CXString(u" ") + m_text + CXString(u" ");
                const int previous = SetBkMode(dc, OPAQUE);
                DrawPathOf(dc, x, y, padded);
                if (postScript) {
                    EmitPostScript(dc, padded, colorValue, resolution, color, merge ? 0x82 : 2, hw, hh, flags);
                } else {
                    DrawSelected pen(dc, CreatePen(PS_SOLID, 2, color));
                    const int oldRop = SetROP2(dc, rop);
                    // Stroking uses the selected pen and raster operation, so both must be set
                    // first, and it discards the path.
                    StrokePath(dc);
                    SetROP2(dc, oldRop);
                }
                SetBkMode(dc, previous);
            }
            if (m_patternPass != 0) {
                const int previous = SetBkMode(dc, TRANSPARENT);
                DrawPathOf(dc, x, y, drawn);
                if (postScript) {
                    EmitPostScript(dc, m_text, colorValue, resolution, color, 0x80, hw, hh, flags);
                } else {
                    const WORD rows[8] = {0xAA, 0x55, 0x55, 0xAA, 0xAA, 0x55, 0x55, 0xAA};
                    HBITMAP bitmap = CreateBitmap(8, 8, 1, 1, rows);
                    {
                        DrawSelected brush(dc, CreatePatternBrush(bitmap));
                        // Changed after the path was recorded, so the path still holds the glyphs
                        // without their boxes.
                        SetBkMode(dc, OPAQUE);
                        const int oldRop = SetROP2(dc, rop);
                        // A monochrome pattern brush has no colour of its own: its 0 bits take the
                        // text colour and its 1 bits the background colour.
                        const COLORREF oldText = SetTextColor(dc, color);
                        FillPath(dc);
                        SetTextColor(dc, oldText);
                        SetROP2(dc, oldRop);
                    }
                    // The inner scope has already released the brush made from this bitmap.
                    DeleteObject(bitmap);
                }
                SetBkMode(dc, previous);
            } else if (m_opaquePass != 0) {
                const int previous = SetBkMode(dc, OPAQUE);
                DrawPathOf(dc, x, y, drawn);
                if (postScript) {
                    EmitPostScript(dc, m_text, colorValue, resolution, color, merge ? 0x81 : 1, hw, hh, flags);
                } else {
                    DrawSelected pen(dc, CreatePen(PS_SOLID, 2, color));
                    DrawSelected brush(dc, CreateSolidBrush(color));
                    const int oldRop = SetROP2(dc, rop);
                    // Outline and inside are painted in one call, since a separate stroke would
                    // use up the path before the fill.
                    StrokeAndFillPath(dc);
                    SetROP2(dc, oldRop);
                }
                SetBkMode(dc, previous);
            } else {
                const int previous = SetBkMode(dc, TRANSPARENT);
                DrawPathOf(dc, x, y, drawn);
                if (postScript) {
                    EmitPostScript(dc, m_text, colorValue, resolution, color, merge ? 0x80 : 0, hw, hh, flags);
                } else {
                    DrawSelected brush(dc, CreateSolidBrush(color));
                    const int oldRop = SetROP2(dc, rop);
                    FillPath(dc);
                    SetROP2(dc, oldRop);
                }
                SetBkMode(dc, previous);
            }
            result = 1;
        }
    }
    RestoreDC(dc, saved);
    return result;
}
