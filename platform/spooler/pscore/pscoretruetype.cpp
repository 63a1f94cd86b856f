/*
 * Writes text's glyphs as PostScript Type 3 fonts, drawn from the face that GDI gives for Arial.
 * Prepare drives it: Face finds the font once, then the font's definition and the glyphs not yet
 * recorded in m_pageGlyphs are appended to the caller's code. A glyph is either an outline at 1000
 * units to the em, shared by all sizes, or a bitmap for one pixel size; both kinds are kept in the
 * object and reused. The PostScript tests each name with "known not" first, so running it again
 * leaves existing fonts and glyphs as they are.
 */
#include "pscoretruetype.h"

#include <algorithm>
#include <climits>
#include <string_view>
#include <vector>

#include "gdi/wingdi.h"

namespace {

// Outline glyphs are made at an em of this many units.
constexpr LONG kPsTrueTypeEm = 1000;
// The sizes a bitmap font is made at, in device pixels per em.
constexpr int kPsTrueTypeLeastPixels = 1;
constexpr int kPsTrueTypeMostPixels = 2000;
// A pixel darker than this is ink.
constexpr int kPsTrueTypeInk = 128;
// The face the driver's font is: the application's Arial.
constexpr char16_t kPsTrueTypeFace[] = u"Arial";

// A memory DC with the face selected at an em of the height in pixels,
// writing on the base line.
class PsTrueTypeDc {
public:
    explicit PsTrueTypeDc(LONG height) : m_dc(CreateCompatibleDC(nullptr))
    {
        LOGFONTW font{};
        // A negative lfHeight asks for the height of the em; a positive one would ask for the cell
        // height, and the units of the glyphs would no longer match the em.
        font.lfHeight = -height;
        font.lfWeight = FW_NORMAL;
        std::u16string_view(kPsTrueTypeFace).copy(font.lfFaceName, LF_FACESIZE - 1);
        m_font = CreateFontIndirectW(&font);
        if (m_dc != nullptr && m_font != nullptr) {
            m_previous = SelectObject(m_dc, m_font);
            // With an opaque background, text drawn into a path would bring its background box
            // into the outline.
            SetBkMode(m_dc, TRANSPARENT);
            SetTextAlign(m_dc, TA_BASELINE);
        }
    }
    ~PsTrueTypeDc()
    {
        if (m_dc != nullptr) {
            if (m_previous != nullptr) {
                // The font has to leave the DC before it can be deleted.
                SelectObject(m_dc, m_previous);
            }
            DeleteDC(m_dc);
        }
        if (m_font != nullptr) {
            DeleteObject(m_font);
        }
    }
    PsTrueTypeDc(const PsTrueTypeDc&) = delete;
    PsTrueTypeDc& operator=(const PsTrueTypeDc&) = delete;

    // m_previous is set only when the DC and the font exist and the selection worked, so null
    // stands for a failure at any of these steps.
    HDC Dc() const { return m_previous != nullptr ? m_dc : nullptr; }

    // The character's outline drawn with its origin at x, y (device pixels,
    // y downwards); false when the DC draws none.
    bool Outline(char16_t character, int x, int y, std::vector<POINT>& points, std::vector<BYTE>& types) const
    {
        points.clear();
        types.clear();
        if (Dc() == nullptr || !BeginPath(m_dc)) {
            return false;
        }
        TextOutW(m_dc, x, y, &character, 1);
        if (!EndPath(m_dc)) {
            return false;
        }
        // This first call, with a size of 0, only counts the points. A blank gives 0, which is a
        // success with empty vectors, so callers test for that themselves.
        const int count = GetPath(m_dc, nullptr, nullptr, 0);
        if (count < 0) {
            return false;
        }
        points.resize(static_cast<std::size_t>(count));
        types.resize(static_cast<std::size_t>(count));
        return count == 0 || GetPath(m_dc, points.data(), types.data(), count) == count;
    }

    long Advance(char16_t character) const
    {
        SIZE size{};
        return Dc() != nullptr && GetTextExtentPoint32W(m_dc, &character, 1, &size) ? size.cx : 0;
    }

private:
    HDC m_dc = nullptr;
    HFONT m_font = nullptr;
    HGDIOBJ m_previous = nullptr;
};

std::string PsTrueTypeNumber(long value)
{
    return std::to_string(value);
}

// The glyph's procedure: its advance and box to setcachedevice, then its
// drawing.
std::string PsTrueTypeProcedure(long width, const long (&box)[4], const std::string& drawing)
{
    return "{" + PsTrueTypeNumber(width) + " 0 " + PsTrueTypeNumber(box[0]) + " " + PsTrueTypeNumber(box[1]) + " " +
           PsTrueTypeNumber(box[2]) + " " + PsTrueTypeNumber(box[3]) + " setcachedevice\r\n" + drawing + "}";
}

// 36 bytes make a line of 72 digits, with no break after the last byte. PostScript ignores white
// space inside a hexadecimal string.
std::string PsTrueTypeHex(const std::vector<std::uint8_t>& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string hex = "<";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        hex += digits[bytes[i] >> 4];
        hex += digits[bytes[i] & 0xF];
        if (i % 36 == 35 && i + 1 < bytes.size()) {
            hex += "\r\n";
        }
    }
    return hex + ">";
}

}  // namespace

bool PsCoreTrueType::Face()
{
    if (m_faceLooked) {
        return m_faceFound;
    }
    // Set before the lookup, so that a failure is remembered too and later calls return false
    // without asking GDI again.
    m_faceLooked = true;
    const PsTrueTypeDc dc(kPsTrueTypeEm);
    TEXTMETRICW metrics{};
    const char* file = dc.Dc() != nullptr ? GetSelectedFontFile(dc.Dc()) : nullptr;
    if (file == nullptr || *file == '\0' || !GetTextMetricsW(dc.Dc(), &metrics)) {
        return false;
    }
    // The font's name is its face file's: letters, digits and "-" of it.
    std::string base = file;
    // Without a "/" the search gives npos, and npos + 1 wraps to 0, which keeps the whole text.
    // "/fonts/My_Sans.v2.ttf" is cut at the first dot to "My_Sans" and ends as "MySans"; the name
    // is written as a PostScript name, which a blank or a bracket would end.
    base = base.substr(base.find_last_of('/') + 1);
    base = base.substr(0, base.find('.'));
    for (const char c : base) {
        const bool kept = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
        if (kept) {
            m_faceName += c;
        }
    }
    if (m_faceName.empty()) {
        return false;
    }
    // Measured at an em of 1000 pixels, so these are thousandths of the em, which FontDefinition
    // scales to a bitmap font's size.
    m_ascent = metrics.tmAscent;
    m_descent = metrics.tmDescent;
    m_widest = metrics.tmMaxCharWidth;
    m_faceFound = true;
    return true;
}

const PsCoreTrueType::Glyph& PsCoreTrueType::OutlineGlyph(unsigned char code)
{
    Glyph& glyph = m_outlines[code];
    if (glyph.made) {
        return glyph;
    }
    // Marked before the drawing is tried: a glyph without an outline, such as a space, is kept
    // with its advance and an empty drawing.
    glyph.made = true;
    const PsTrueTypeDc dc(kPsTrueTypeEm);
    std::vector<POINT> points;
    std::vector<BYTE> types;
    // The byte is taken as the UTF-16 unit of the same value, so codes from 0xA0 up are read as
    // Latin-1.
    glyph.width = dc.Advance(static_cast<char16_t>(code));
    if (!dc.Outline(static_cast<char16_t>(code), 0, 0, points, types) || points.empty()) {
        return glyph;
    }
    // Glyph space is y upwards from the base line.
    long box[4] = {LONG_MAX, LONG_MAX, LONG_MIN, LONG_MIN};
    // Gives a point as text and widens the box by it. A curve stays within the hull of its end and
    // control points, so counting them all gives a box that holds the whole outline, if not always
    // tightly. A y of -700 from GDI becomes 700.
    const auto at = [&points, &box](std::size_t i) {
        const long x = points[i].x;
        const long y = -points[i].y;
        box[0] = std::min(box[0], x);
        box[1] = std::min(box[1], y);
        box[2] = std::max(box[2], x);
        box[3] = std::max(box[3], y);
        return PsTrueTypeNumber(x) + " " + PsTrueTypeNumber(y);
    };
    std::string path;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const BYTE kind = types[i] & ~PT_CLOSEFIGURE;
        BYTE last = types[i];
        // A curve takes three entries, two control points and its end, and the close flag is on
        // the end. The index moves by 2 here and by 1 in the loop.
        if (kind == PT_BEZIERTO && i + 2 < points.size()) {
            path += at(i) + " " + at(i + 1) + " " + at(i + 2) + " curveto\r\n";
            last = types[i + 2];
            i += 2;
        } else {
            path += at(i) + (kind == PT_MOVETO ? " moveto\r\n" : " lineto\r\n");
        }
        if ((last & PT_CLOSEFIGURE) != 0) {
            path += "closepath\r\n";
        }
    }
    std::copy(std::begin(box), std::end(box), glyph.box);
    glyph.drawing = path + "fill\r\n";
    return glyph;
}

const PsCoreTrueType::Glyph& PsCoreTrueType::BitmapGlyph(unsigned char code, int pixels)
{
    Glyph& glyph = m_bitmaps[{pixels, code}];
    if (glyph.made) {
        return glyph;
    }
    glyph.made = true;
    const PsTrueTypeDc dc(pixels);
    std::vector<POINT> points;
    std::vector<BYTE> types;
    glyph.width = dc.Advance(static_cast<char16_t>(code));
    if (!dc.Outline(static_cast<char16_t>(code), 0, 0, points, types) || points.empty()) {
        return glyph;
    }
    long left = LONG_MAX;
    long top = LONG_MAX;
    long right = LONG_MIN;
    long bottom = LONG_MIN;
    for (const POINT& point : points) {
        left = std::min<long>(left, point.x);
        top = std::min<long>(top, point.y);
        right = std::max<long>(right, point.x);
        bottom = std::max<long>(bottom, point.y);
    }
    // A pixel of room all round the ink.
    left -= 1;
    top -= 1;
    // Points from x 2 to 10 and y -20 to 0 give left 1, top -21, width 11 and height 23.
    const int width = static_cast<int>(right - left + 2);
    const int height = static_cast<int>(bottom - top + 2);
    HBITMAP bitmap = CreateCompatibleBitmap(dc.Dc(), width, height);
    HBRUSH paper = CreateSolidBrush(RGB(255, 255, 255));
    HBRUSH ink = CreateSolidBrush(RGB(0, 0, 0));
    std::vector<std::uint8_t> bits;
    if (bitmap != nullptr && paper != nullptr && ink != nullptr) {
        const HGDIOBJ previousBitmap = SelectObject(dc.Dc(), bitmap);
        const RECT all{0, 0, width, height};
        FillRect(dc.Dc(), &all, paper);
        const HGDIOBJ previousBrush = SelectObject(dc.Dc(), ink);
        // WINDING keeps overlapping contours inked, as PostScript's fill does for the outline
        // glyphs.
        SetPolyFillMode(dc.Dc(), WINDING);
        BeginPath(dc.Dc());
        const char16_t character = static_cast<char16_t>(code);
        // Shifting the origin by -left and -top brings the corner of the box to pixel 0, 0.
        TextOutW(dc.Dc(), static_cast<int>(-left), static_cast<int>(-top), &character, 1);
        EndPath(dc.Dc());
        FillPath(dc.Dc());
        // The rows top first, a bit a pixel, 1 where the glyph inks.
        const std::size_t rowBytes = static_cast<std::size_t>(width + 7) / 8;
        bits.assign(rowBytes * static_cast<std::size_t>(height), 0);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const COLORREF pixel = GetPixel(dc.Dc(), x, y);
                if (GetRValue(pixel) < kPsTrueTypeInk && GetGValue(pixel) < kPsTrueTypeInk &&
                    GetBValue(pixel) < kPsTrueTypeInk) {
                    // At width 11 a row takes 18 / 8 = 2 bytes, and x = 10 sets 0x80 >> 2 = 0x20
                    // in the second. Each row starts on a new byte, as imagemask expects.
                    bits[static_cast<std::size_t>(y) * rowBytes + static_cast<std::size_t>(x / 8)] |=
                        static_cast<std::uint8_t>(0x80 >> (x % 8));
                }
            }
        }
        // The brush and the bitmap must be out of the DC before they are deleted below.
        SelectObject(dc.Dc(), previousBrush);
        SelectObject(dc.Dc(), previousBitmap);
    }
    for (HGDIOBJ object : {static_cast<HGDIOBJ>(bitmap), static_cast<HGDIOBJ>(paper), static_cast<HGDIOBJ>(ink)}) {
        if (object != nullptr) {
            DeleteObject(object);
        }
    }
    // Empty when a GDI object could not be made; the glyph then keeps its advance and draws
    // nothing.
    if (bits.empty()) {
        return glyph;
    }
    // Glyph space: device pixels, y upwards from the base line; the image's
    // rows run down from its top.
    glyph.box[0] = left;
    glyph.box[1] = -(top + height);
    glyph.box[2] = left + width;
    glyph.box[3] = -top;
    // The matrix leads from glyph space to the image: for left 1 and top -21 it is [1 0 0 -1 -1
    // 21], which takes the point 1, 21 to the first column and row. The procedure hands over the
    // whole image as one string.
    glyph.drawing = std::to_string(width) + " " + std::to_string(height) + " true [1 0 0 -1 " +
                    PsTrueTypeNumber(-left) + " " + PsTrueTypeNumber(-top) + "] {" + PsTrueTypeHex(bits) +
                    "} imagemask\r\n";
    return glyph;
}

// definefont makes the font dictionary read-only, but the CharProcs and Encoding inside it stay
// writable, which lets Prepare add glyphs later. CharProcs has room for 256 codes and /.notdef,
// the fallback for a name it lacks. BuildChar finds the code's name in Encoding and passes it to
// BuildGlyph.
std::string PsCoreTrueType::FontDefinition(const std::string& name, bool bitmap, int pixels) const
{
    // A bitmap font's units are pixels of its size, an outline font's
    // thousandths of the em.
    const std::string unit = bitmap ? "1 " + std::to_string(pixels) + " div" : "0.001";
    const long scale = bitmap ? pixels : kPsTrueTypeEm;
    const std::string box = "0 " + PsTrueTypeNumber(-m_descent * scale / kPsTrueTypeEm) + " " +
                            PsTrueTypeNumber(m_widest * scale / kPsTrueTypeEm) + " " +
                            PsTrueTypeNumber(m_ascent * scale / kPsTrueTypeEm);
    return "FontDirectory /" + name + " known not {\r\n10 dict begin /FontType 3 def /FontMatrix [" + unit +
           " 0 0 " + unit + " 0 0] def /FontBBox [" + box +
           "] def\r\n/Encoding 256 array def 0 1 255 {Encoding exch /.notdef put} for\r\n"
           "/CharProcs 257 dict def CharProcs /.notdef {0 0 0 0 0 0 setcachedevice} put\r\n"
           "/BuildGlyph {exch /CharProcs get exch 2 copy known not {pop /.notdef} if get exec} bind def\r\n"
           "/BuildChar {1 index /Encoding get exch get 1 index /BuildGlyph get exec} bind def\r\n"
           "currentdict end /" +
           name + " exch definefont pop} if\r\n";
}

bool PsCoreTrueType::Prepare(const std::string& text, double pixels, PsCoreJobOptions::tagTrueTypeEnum format,
                             std::string& code, std::string& fontName)
{
    if (!Face()) {
        return false;
    }
    const bool bitmap = format == PsCoreJobOptions::TRUETYPE_BITMAP;
    // Rounded to whole pixels, then limited: 12.5 gives 13, 0.3 gives 1 and 5000 gives 2000. The
    // font's matrix uses the limited size, so its em is still one unit.
    const int size = std::clamp(static_cast<int>(pixels + 0.5), kPsTrueTypeLeastPixels, kPsTrueTypeMostPixels);
    // For a face name "MySans" this is "TvkMySans", or "TvkMySans-B50" for bitmaps at 50 pixels,
    // so each bitmap size is a font of its own.
    fontName = "Tvk" + m_faceName + (bitmap ? "-B" + std::to_string(size) : std::string());
    std::set<unsigned char>& defined = m_pageGlyphs[fontName];
    // An empty text leaves the set empty, so the next call writes the definition again, which its
    // "known not" test then skips.
    if (defined.empty()) {
        code += FontDefinition(fontName, bitmap, size);
    }
    for (const char c : text) {
        const auto character = static_cast<unsigned char>(c);
        if (!defined.insert(character).second) {
            continue;
        }
        const Glyph& glyph = bitmap ? BitmapGlyph(character, size) : OutlineGlyph(character);
        const std::string name = "/c" + std::to_string(character);
        // Character 65 becomes /c65: its procedure goes into CharProcs under that name, and
        // Encoding gets the name at index 65. The dup keeps the font on the stack for this second
        // step.
        code += "/" + fontName + " findfont /CharProcs get " + name + " known not {/" + fontName +
                " findfont dup /CharProcs get " + name + " " +
                PsTrueTypeProcedure(glyph.width, glyph.box, glyph.drawing) + " put /Encoding get " +
                std::to_string(character) + " " + name + " put} if\r\n";
    }
    return true;
}
