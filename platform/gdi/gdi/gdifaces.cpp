// Faces by pinned family name through fontconfig; outlines and metrics
// from FreeType in font units, scaled here in double precision.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <unordered_map>

#include "gdi/fontentries.h"
#include "gdi/gdistate.h"
#include "win/unicodetext.h"

namespace gdi {

namespace {

// Used twice over: FaceFamilyFor answers with it for a name it has no case for, and FaceFileFor
// tries it again when fontconfig has no face of the family asked for.
constexpr const char* kFallbackFamily = "Liberation Sans";

// Lowers ASCII letters by hand, so the comparison does not depend on the locale: "HELVETICA" and
// "Helvetica" both give "Nimbus Sans".
std::string FaceFamilyFor(const WCHAR* faceName)
{
    std::u16string name;
    // A name that fills all LF_FACESIZE units has no terminating zero, so the length bound is
    // needed beside the zero test.
    for (int i = 0; i < LF_FACESIZE && faceName[i] != 0; ++i) {
        char16_t c = faceName[i];
        name.push_back(c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c);
    }
    if (name == u"helvetica" || name == u"nimbus sans") {
        return "Nimbus Sans";
    }
    // "arial", "liberation sans" and every unknown name.
    return kFallbackFamily;
}

// The file of the family's face in the style, or empty when fontconfig has
// no face of exactly that family.
std::string FaceMatch(const std::string& family, bool bold, bool italic)
{
    // fontconfig is mapped on the first face asked for. The configuration
    // is released when the process ends, so that leak checkers see what
    // fontconfig holds as freed.
    static bool initialised = [] {
        // This runs once per process and its result is kept, failure included: after a failed load
        // each later call returns an empty file name without trying again.
        std::string unavailable;
        const bool done = libfontconfig::Load(unavailable) && libfontconfig::FcInit() == FcTrue;
        if (done) {
            std::atexit([] { libfontconfig::FcFini(); });
        }
        return done;
    }();
    if (!initialised) {
        return {};
    }
    // The pattern is owned here and destroyed as soon as the match is made; the match is a
    // separate pattern with its own destroy below.
    FcPattern* pattern = libfontconfig::FcPatternCreate();
    libfontconfig::FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    libfontconfig::FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    libfontconfig::FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    libfontconfig::FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Both substitutions must come before FcFontMatch: the first applies the configuration's
    // rules, the second fills in properties still unset. The null configuration means the current
    // one.
    libfontconfig::FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    libfontconfig::FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = libfontconfig::FcFontMatch(nullptr, pattern, &result);
    libfontconfig::FcPatternDestroy(pattern);
    std::string file;
    if (match != nullptr) {
        FcChar8* found = nullptr;
        FcChar8* path = nullptr;
        // FcFontMatch answers with the nearest font, which may be of another family, so the family
        // is compared exactly and a substitute counts as no match. Weight and slant are not
        // compared: the nearest style of the right family is accepted.
        if (libfontconfig::FcPatternGetString(match, FC_FAMILY, 0, &found) == FcResultMatch &&
            family == reinterpret_cast<const char*>(found) &&
            libfontconfig::FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
            // The string belongs to the match, so it is copied before the match is destroyed.
            file = reinterpret_cast<const char*>(path);
        }
        libfontconfig::FcPatternDestroy(match);
    }
    return file;
}

// Opens each file once and keeps the face for the life of the process. Callers share the pointer
// and must not release it. They also share its glyph slot, so what one load leaves in face->glyph
// lasts until the next load on that face.
FT_Face FaceLoad(const std::string& file)
{
    // FreeType is mapped on the first face loaded.
    static FT_Library library = [] {
        std::string unavailable;
        FT_Library made = nullptr;
        return libfreetype::Load(unavailable) && libfreetype::FT_Init_FreeType(&made) == 0 ? made : nullptr;
    }();
    // Allocated and not deleted, so no destructor runs at exit while other code may still hold
    // faces.
    static auto* faces = new std::map<std::string, FT_Face>();
    if (library == nullptr || file.empty()) {
        return nullptr;
    }
    const auto found = faces->find(file);
    if (found != faces->end()) {
        return found->second;
    }
    FT_Face face = nullptr;
    if (libfreetype::FT_New_Face(library, file.c_str(), 0, &face) != 0 || !FT_IS_SCALABLE(face)) {
        face = nullptr;
    }
    // A file that could not be used is stored as null, so it is not opened again on the next
    // request.
    faces->emplace(file, face);
    return face;
}

// The face carries no size: fonts that differ in height or escapement alone share one face, and
// FaceEm supplies the size on each use.
FT_Face FaceFor(const LOGFONTW& font)
{
    return FaceLoad(FaceFileFor(font));
}

// Distances in font units, with the descent counted positive downwards, so that ascent plus
// descent is the cell height.
struct FaceVertical {
    double ascent;
    double descent;
    double lineGap;
};

// Font units: the OS/2 Windows ascent and descent, else the face's.
FaceVertical FaceVerticalOf(FT_Face face)
{
    const auto* os2 = static_cast<const TT_OS2*>(libfreetype::FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    const auto* hhea = static_cast<const TT_HoriHeader*>(libfreetype::FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
    // FreeType gives the descender as negative below the base line, hence the sign change. These
    // values stand unless the OS/2 table replaces them.
    FaceVertical v{static_cast<double>(face->ascender), static_cast<double>(-face->descender), 0.0};
    // FreeType marks an absent OS/2 table with version 0xFFFF. The test on the sum keeps a table
    // whose two fields are zero from replacing the face's own values.
    if (os2 != nullptr && os2->version != 0xFFFF && (os2->usWinAscent + os2->usWinDescent) > 0) {
        v.ascent = os2->usWinAscent;
        v.descent = os2->usWinDescent;
    }
    if (hhea != nullptr) {
        // The hhea gap is reduced by what the chosen cell height already adds over the hhea
        // height. With a gap of 100, a cell of 2300 and an hhea height of 2250, 50 is left; with a
        // cell of 2400 the result would be -50 and becomes 0.
        v.lineGap = std::max(0.0, hhea->Line_Gap - ((v.ascent + v.descent) - (hhea->Ascender - hhea->Descender)));
    }
    return v;
}

// Faces larger than this many pixels are drawn at this size: no page of any
// printer is larger, and the outlines stay well inside 32-bit coordinates.
constexpr double kFaceLargestEm = 100000.0;

// Turns lfHeight into the em size. A negative height is the em itself, so -40 gives 40. A positive
// one is the cell height: 40 with 2048 units per em and a cell of 2288 units gives 40 * 2048 /
// 2288, about 35.8. Zero gives the default of 16.
double FaceEm(FT_Face face, const LOGFONTW& font)
{
    if (font.lfHeight == 0) {
        return 16.0;
    }
    double em = -static_cast<double>(font.lfHeight);
    if (font.lfHeight > 0) {
        const FaceVertical v = FaceVerticalOf(face);
        em = font.lfHeight * static_cast<double>(face->units_per_EM) / (v.ascent + v.descent);
    }
    return std::min(em, kFaceLargestEm);
}

// What the outline callbacks share through FreeType's user pointer. The points vector is the
// caller's and is appended to; lastX and lastY hold the end of the latest segment, which a
// quadratic needs as its start; figureStart is the index of the current figure's first point.
// Coordinates keep FreeType's direction, y up.
struct OutlineSink {
    std::vector<PathPoint>* points;
    double scale;
    double lastX;
    double lastY;
    std::size_t figureStart;
    bool open;
};

// FreeType reports no end of a figure, so this is called when the next one begins and once more
// after the last. The open flag makes a call without a current figure do nothing, which also keeps
// back() from being used on an empty vector.
void OutlineCloseFigure(OutlineSink& sink)
{
    if (!sink.open) {
        return;
    }
    auto& points = *sink.points;
    // The closing line back to the figure's first point is left to the
    // close mark, as the platform's paths have it.
    if (points.size() > sink.figureStart + 1 && points.back().type == PT_LINETO &&
        points.back().x == points[sink.figureStart].x && points.back().y == points[sink.figureStart].y) {
        // Exact comparison works because equal font coordinates times the same scale give equal
        // doubles. For (0,0), (10,0), (10,10), (0,0) the last point goes and (10,10) takes the
        // close mark. A closing curve keeps its end point, since curves are stored in threes.
        points.pop_back();
    }
    points.back().type |= PT_CLOSEFIGURE;
    sink.open = false;
}

int OutlineMoveTo(const FT_Vector* to, void* user)
{
    auto& sink = *static_cast<OutlineSink*>(user);
    // Closing comes first because it reads figureStart, which the next line overwrites.
    OutlineCloseFigure(sink);
    sink.figureStart = sink.points->size();
    sink.lastX = to->x * sink.scale;
    sink.lastY = to->y * sink.scale;
    sink.points->push_back({sink.lastX, sink.lastY, PT_MOVETO});
    sink.open = true;
    // Zero tells FT_Outline_Decompose to go on; any other value from a callback would stop it.
    return 0;
}

int OutlineLineTo(const FT_Vector* to, void* user)
{
    auto& sink = *static_cast<OutlineSink*>(user);
    sink.lastX = to->x * sink.scale;
    sink.lastY = to->y * sink.scale;
    sink.points->push_back({sink.lastX, sink.lastY, PT_LINETO});
    return 0;
}

// A curve is three PT_BEZIERTO points in a row, two controls and the end, and starts at the point
// before them. PaintTrace and FlattenPath step through the path by that rule, so the three must
// stay together.
int OutlineCubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user)
{
    auto& sink = *static_cast<OutlineSink*>(user);
    sink.points->push_back({c1->x * sink.scale, c1->y * sink.scale, PT_BEZIERTO});
    sink.points->push_back({c2->x * sink.scale, c2->y * sink.scale, PT_BEZIERTO});
    sink.lastX = to->x * sink.scale;
    sink.lastY = to->y * sink.scale;
    sink.points->push_back({sink.lastX, sink.lastY, PT_BEZIERTO});
    return 0;
}

// A quadratic segment is the cubic with its controls two thirds of the way
// from each end to the quadratic's control: the same curve, exactly.
int OutlineConicTo(const FT_Vector* control, const FT_Vector* to, void* user)
{
    auto& sink = *static_cast<OutlineSink*>(user);
    const double qx = control->x * sink.scale;
    const double qy = control->y * sink.scale;
    const double ex = to->x * sink.scale;
    const double ey = to->y * sink.scale;
    // From (0,0) with control (30,60) to (60,0) the cubic's controls are (20,40) and (40,40).
    // lastX and lastY must still hold the segment's start here; they are moved on after the points
    // are added.
    sink.points->push_back({sink.lastX + 2.0 / 3.0 * (qx - sink.lastX), sink.lastY + 2.0 / 3.0 * (qy - sink.lastY),
                            PT_BEZIERTO});
    sink.points->push_back({ex + 2.0 / 3.0 * (qx - ex), ey + 2.0 / 3.0 * (qy - ey), PT_BEZIERTO});
    sink.points->push_back({ex, ey, PT_BEZIERTO});
    sink.lastX = ex;
    sink.lastY = ey;
    return 0;
}

// Leaves the glyph in the face's slot, in font units, so no size has to be set on the face. A
// character the face lacks has index 0 and loads the face's missing glyph, which still counts as
// success.
bool FaceLoadGlyph(FT_Face face, char16_t character)
{
    const FT_UInt index = libfreetype::FT_Get_Char_Index(face, character);
    return libfreetype::FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0;
}

// A face's advances in its units, each loaded once: a text is measured
// again for each line it may break into. Latin-1 in a table, the rest in
// a map; like the face tables, used under the GDI lock only.
class FaceAdvances {
public:
    // The fill is needed: the array starts as zeros, and a zero would be taken for an advance
    // already loaded.
    explicit FaceAdvances(FT_Face face) : m_face(face) { m_low.fill(kUnknown); }

    FT_Pos Of(char16_t character)
    {
        // Points at the character's place in either table, so that the load and the store below
        // are written once. The map's elements do not move, so the pointer holds until it is used.
        FT_Pos* known = nullptr;
        if (character < m_low.size()) {
            known = &m_low[character];
        } else {
            known = &m_high.try_emplace(character, kUnknown).first->second;
        }
        // A glyph that fails to load is stored with advance 0 and is not tried again.
        if (*known == kUnknown) {
            *known = FaceLoadGlyph(m_face, character) ? m_face->glyph->metrics.horiAdvance : 0;
        }
        return *known;
    }

    // Keyed by the face pointer, which works because FaceLoad does not release faces, so an
    // address is not reused for another one. Map elements stay in place, so the reference remains
    // valid as more faces are added.
    static FaceAdvances& For(FT_Face face)
    {
        static auto* faces = new std::map<FT_Face, FaceAdvances>();
        return faces->try_emplace(face, face).first->second;
    }

private:
    // Not zero, because zero is a real advance, that of a combining mark for instance.
    static constexpr FT_Pos kUnknown = -1;
    FT_Face m_face;
    std::array<FT_Pos, 256> m_low{};
    std::unordered_map<char16_t, FT_Pos> m_high;
};

}  // namespace

// Weight 600 and above counts as bold, so 700 is bold and 500 is not. Arial at 700 in italics has
// the key "Liberation Sans/bi". The style is part of the key because each style may be a file of
// its own.
std::string FaceFileFor(const LOGFONTW& font)
{
    static auto* files = new std::map<std::string, std::string>();
    const bool bold = font.lfWeight >= 600;
    const bool italic = font.lfItalic != 0;
    const std::string family = FaceFamilyFor(font.lfFaceName);
    const std::string key = family + (bold ? "/b" : "/-") + (italic ? "i" : "-");
    const auto found = files->find(key);
    if (found != files->end()) {
        return found->second;
    }
    // The tries go from the family asked for, to the fallback family in the same style, to the
    // fallback upright and regular. Style is given up last.
    std::string file = FaceMatch(family, bold, italic);
    if (file.empty()) {
        file = FaceMatch(kFallbackFamily, bold, italic);
    }
    if (file.empty()) {
        file = FaceMatch(kFallbackFamily, false, false);
    }
    // An empty result is kept as well, so a font installed while the process runs is not noticed
    // for a key already asked for.
    files->emplace(key, file);
    return file;
}

// Ascent and descent are rounded one by one, and callers add the rounded values for the height:
// 14.4 and 3.4 give 14 + 3 = 17, though the sum 17.8 would round to 18. This keeps the height in
// step with the base line. On false, metrics is left as it was.
bool FaceMetricsFor(const LOGFONTW& font, FaceMetrics& metrics)
{
    FT_Face face = FaceFor(font);
    if (face == nullptr) {
        return false;
    }
    const FaceVertical v = FaceVerticalOf(face);
    metrics.em = FaceEm(face, font);
    metrics.scale = metrics.em / face->units_per_EM;
    metrics.ascent = std::lround(v.ascent * metrics.scale);
    metrics.descent = std::lround(v.descent * metrics.scale);
    metrics.externalLeading = std::lround(v.lineGap * metrics.scale);
    const auto* os2 = static_cast<const TT_OS2*>(libfreetype::FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    metrics.aveCharWidth = os2 != nullptr ? std::lround(os2->xAvgCharWidth * metrics.scale) : 0;
    // This is the width of the box around all the face's glyphs, not the largest advance.
    metrics.maxCharWidth = std::lround((face->bbox.xMax - face->bbox.xMin) * metrics.scale);
    metrics.weight = os2 != nullptr ? os2->usWeightClass : FW_NORMAL;
    return true;
}

// Appends to points without clearing them, relative to the glyph's origin on the base line with y
// up. A glyph that is not an outline still succeeds with its advance and no points. On false,
// neither output is touched.
bool GlyphOutline(const LOGFONTW& font, char16_t character, std::vector<PathPoint>& points, double& advance)
{
    FT_Face face = FaceFor(font);
    if (face == nullptr || !FaceLoadGlyph(face, character)) {
        return false;
    }
    const double scale = FaceEm(face, font) / face->units_per_EM;
    advance = face->glyph->metrics.horiAdvance * scale;
    if (face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
        return true;
    }
    // The figure starts at the vector's present size, so points already there are not compared or
    // marked.
    OutlineSink sink{&points, scale, 0, 0, points.size(), false};
    // Zeroed so that the shift and delta fields leave the coordinates as they are.
    FT_Outline_Funcs funcs{};
    funcs.move_to = OutlineMoveTo;
    funcs.line_to = OutlineLineTo;
    funcs.conic_to = OutlineConicTo;
    funcs.cubic_to = OutlineCubicTo;
    libfreetype::FT_Outline_Decompose(&face->glyph->outline, &funcs, &sink);
    // No further move follows the last figure, so it is closed here.
    OutlineCloseFigure(sink);
    return true;
}

double GlyphAdvance(const LOGFONTW& font, char16_t character)
{
    return TextAdvance(font, &character, 1);
}

// Adds unrounded advances, without kerning, so that rounding is done once by the caller: three
// advances of 7.4 make 22.2, where rounding each would make 21. Without a face the width is 0.
double TextAdvance(const LOGFONTW& font, const char16_t* text, int count)
{
    FT_Face face = FaceFor(font);
    if (face == nullptr) {
        return 0.0;
    }
    const double em = FaceEm(face, font);
    FaceAdvances& advances = FaceAdvances::For(face);
    double width = 0;
    for (int i = 0; i < count; ++i) {
        width += advances.Of(text[i]) * em / face->units_per_EM;
    }
    return width;
}

// ---- Glyph indices and widths ----

bool GlyphIndexOf(const LOGFONTW& font, char16_t character, std::uint32_t& index)
{
    FT_Face face = FaceFor(font);
    if (face == nullptr) {
        return false;
    }
    index = libfreetype::FT_Get_Char_Index(face, character);
    // FreeType gives index 0 for a character the face has no glyph for, so false here means
    // missing, with index set to 0.
    return index != 0;
}

// Takes a glyph index instead of a character, so the range is checked before the load. The width
// is that of the glyph's box and the bearing the distance from the origin to its left edge; all
// three stay unrounded and are not written on false.
bool GlyphWidthsOf(const LOGFONTW& font, std::uint32_t index, double& bearing, double& width, double& advance)
{
    FT_Face face = FaceFor(font);
    if (face == nullptr || index >= static_cast<std::uint32_t>(face->num_glyphs) ||
        libfreetype::FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) {
        return false;
    }
    const double scale = FaceEm(face, font) / face->units_per_EM;
    bearing = face->glyph->metrics.horiBearingX * scale;
    width = face->glyph->metrics.width * scale;
    advance = face->glyph->metrics.horiAdvance * scale;
    return true;
}

}  // namespace gdi
