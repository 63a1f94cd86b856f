// Glyph indices and character widths of the selected font, from the same
// unhinted advances the text extent adds up.
#include <cmath>

#include "gdi/gdistate.h"

using namespace gdi;

namespace {

// A font handle that finds nothing falls back to the stock font. The pointer leads into the Font
// object itself, so callers use it while they hold the GDI lock.
const LOGFONTW* GlyphsSelectedFont(const Dc& dc)
{
    const auto* font = static_cast<const Font*>(Find(dc.state.font, ObjectKind::Font));
    if (font == nullptr) {
        font = static_cast<const Font*>(Find(StockFont(), ObjectKind::Font));
    }
    return &font->logFont;
}

constexpr WORD kGlyphsMissing = 0xFFFF;

}  // namespace

// A count of 0 is valid with null pointers and returns 0; errors return GDI_ERROR.
DWORD GetGlyphIndicesW(HDC handle, LPCWSTR text, int count, WORD* indices, DWORD flags)
{
    std::lock_guard lock(GdiLock());
    const Dc* dc = FindDc(handle);
    if (dc == nullptr || count < 0 || (count > 0 && (text == nullptr || indices == nullptr))) {
        return GDI_ERROR;
    }
    const LOGFONTW* font = GlyphsSelectedFont(*dc);
    for (int i = 0; i < count; ++i) {
        std::uint32_t index = 0;
        const bool found = GlyphIndexOf(*font, text[i], index);
        // 0xFFFF is the missing mark, so a real index must stay at or below 0xFFFE to fit a WORD
        // and not be confused with it.
        if (!found || index > 0xFFFE) {
            indices[i] = (flags & GGI_MARK_NONEXISTING_GLYPHS) != 0 ? kGlyphsMissing : 0;
        } else {
            indices[i] = static_cast<WORD>(index);
        }
    }
    return static_cast<DWORD>(count);
}

// Without an index array the glyphs run on from first: 36 with a count of 3 gives 36, 37 and 38.
// The first glyph that fails ends the call with FALSE, and widths before it are already written.
BOOL GetCharABCWidthsI(HDC handle, UINT first, UINT count, const WORD* indices, ABC* widths)
{
    std::lock_guard lock(GdiLock());
    const Dc* dc = FindDc(handle);
    if (dc == nullptr || (count > 0 && widths == nullptr)) {
        return FALSE;
    }
    const LOGFONTW* font = GlyphsSelectedFont(*dc);
    for (UINT i = 0; i < count; ++i) {
        const std::uint32_t glyph = indices != nullptr ? indices[i] : first + i;
        double bearing = 0;
        double width = 0;
        double advance = 0;
        if (!GlyphWidthsOf(*font, glyph, bearing, width, advance)) {
            return FALSE;
        }
        // C takes the rounding, so the three add up to the rounded advance.
        const long a = std::lround(bearing);
        const long b = std::lround(width);
        widths[i].abcA = static_cast<int>(a);
        widths[i].abcB = static_cast<UINT>(b);
        // With bearing 0.6, width 5.6 and advance 7.4, A is 1, B is 6 and C is 7 - 1 - 6 = 0.
        // Rounding C's own 1.2 to 1 would make the sum 8 instead of 7.
        widths[i].abcC = static_cast<int>(std::lround(advance) - a - b);
    }
    return TRUE;
}
