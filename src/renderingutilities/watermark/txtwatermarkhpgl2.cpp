// The HP-GL/2 program of a text watermark for a PCL macro: the flattened
// outline as polyline-encoded polygons, filled with a pen colour (colour)
// or a dithered raster fill (monochrome).
#include <array>

#include "renderingutilities/watermark/txtwatermark.h"
#include "toolbelt/ansitext.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/number.h"
#include "toolbelt/textresourceloader.h"

namespace {

// The recursive ordered-dither index matrix of 16 x 16 cells, each plus 1,
// the one 256 kept as 255.
std::array<BYTE, 256> Hpgl2BuiltInDither()
{
    // Each round doubles the tile: four times the old cell, plus 0 in place, 2 to the right, 3
    // below and 1 diagonally. The first round gives 0 2 over 3 1. The row stride stays 16
    // throughout, so no repacking is needed.
    std::array<int, 256> matrix{};
    int size = 1;
    while (size < 16) {
        std::array<int, 256> next{};
        for (int i = 0; i < size; ++i) {
            for (int j = 0; j < size; ++j) {
                const int m = 4 * matrix[static_cast<std::size_t>(i * 16 + j)];
                next[static_cast<std::size_t>(i * 16 + j)] = m;
                next[static_cast<std::size_t>(i * 16 + j + size)] = m + 2;
                next[static_cast<std::size_t>((i + size) * 16 + j)] = m + 3;
                next[static_cast<std::size_t>((i + size) * 16 + j + size)] = m + 1;
            }
        }
        matrix = next;
        size *= 2;
    }
    std::array<BYTE, 256> cells{};
    for (std::size_t i = 0; i < 256; ++i) {
        // Cells of 1 to 255 make both ends exact under the later test level < cell: level 0 inks
        // each cell and level 255 none.
        cells[i] = static_cast<BYTE>(std::min(matrix[i] + 1, 255));
    }
    return cells;
}

// The weights add up to 16, so the shift keeps the result within 0 to 255; pure blue gives 510 >>
// 4 = 31.
int Hpgl2Gray(COLORREF color)
{
    return (5 * GetRValue(color) + 9 * GetGValue(color) + 2 * GetBValue(color)) >> 4;
}

}  // namespace

// Polyline-encoded number: the sign goes into the lowest bit, then base-64 digits follow, lowest
// first. The last digit is offset by 191 and the others by 63, which marks the end. -50 becomes
// 101 and is sent as 100, 192. The 64-bit negation also holds for the smallest int.
void CTxtWaterMark::WritePeNumber(int value)
{
    unsigned long long v = value >= 0 ? 2ULL * static_cast<unsigned long long>(value)
                                      : 2ULL * static_cast<unsigned long long>(-static_cast<long long>(value)) + 1;
    std::string digits;
    while (v >= 64) {
        digits.push_back(static_cast<char>((v & 63) + 63));
        v /= 64;
    }
    digits.push_back(static_cast<char>(v + 191));
    WriteText(digits);
}

// Needs the text's path to be current in the DC and uses it up. Returns 0 for a null DC and 1
// otherwise, even when there was nothing to write.
int CTxtWaterMark::EmitHpgl2(HDC dc, const CXString& text, int colorValue, int resolution, COLORREF color, int merge,
                             int halfWidth, int halfHeight, DWORD, SIZE ditherSize, const ByteBuffer& dither,
                             const ByteBuffer& transfer)
{
    if (dc == nullptr) {
        return 0;
    }
    if (resolution <= 0) {
        return 1;
    }
    const bool colour = colorValue == 2;
    const auto write = [this](const char* format, const auto&... args) {
        WriteText(TavikUtilities::ConvertToAnsi(TavikUtilities::formatString(format, args...)));
    };

    // The size says rows (cx) by columns (cy); the caller's matrix is used
    // only when it holds all its cells.
    int columns = 16;
    int rows = 16;
    std::vector<BYTE> cells;
    const long long callerCells = static_cast<long long>(ditherSize.cx) * ditherSize.cy;
    if (ditherSize.cx > 0 && ditherSize.cy > 0 && dither.GetSize() > 0 && callerCells <= 65536 &&
        static_cast<long long>(dither.GetSize()) >= callerCells) {
        rows = ditherSize.cx;
        columns = ditherSize.cy;
        cells.assign(dither.GetData(), dither.GetData() + callerCells);
    } else {
        const std::array<BYTE, 256> builtIn = Hpgl2BuiltInDither();
        cells.assign(builtIn.begin(), builtIn.end());
    }
    const int gray = Hpgl2Gray(color);
    // The transfer table maps the grey when it reaches that far: grey 79 needs at least 80
    // entries, and a shorter table leaves it unchanged.
    const int level = transfer.GetSize() > static_cast<std::size_t>(gray) ? transfer.GetData()[gray] : gray;

    // Plotter units per device pixel, 1016 to the inch: 600 dpi gives 1.693333 and 300 dpi
    // 3.386667.
    CXString scale = Number(600.0 / resolution * 1.69333333).GetStringValue(6, 0.499999, false, false, true);
    const CXString separator = TextResourceLoader::LoadStringW(3792);
    // HP-GL/2 numbers take a point, whatever decimal separator the loaded text names.
    if (!separator.IsEmpty() && separator != CXString(u".")) {
        scale.Replace(separator, u".");
    }
    WriteText("\33%1BIN;TR0SC0,");
    // The negative y scale turns the DC's downward axis into the upward one of HP-GL/2.
    write("%s,0,-%s,", scale, scale);
    write("2;RO0IR0,100,100,0;WU0;PW0.000000;LT;LA2,1;LA1,1;LA3");
    write(colour ? ",0.000000;NP12;PC0,255,255,255;PC1,0,0,0;" : ",0.000000;SP1PP1;FT1;AC0,0;");
    write("MC1,%d;", merge != 0 ? 160 : 240);

    // Curves become line segments here, before the points are read, as the polygon below is sent
    // as straight moves.
    FlattenPath(dc);
    const WmPath path = WmReadPath(dc);
    if (path.points.empty()) {
        return 1;
    }
    if (colour) {
        write("IW;PC7,%d,%d,%d;", static_cast<int>(GetRValue(color)), static_cast<int>(GetGValue(color)),
              static_cast<int>(GetBValue(color)));
    } else {
        std::string fill = TavikUtilities::formatString("IW;RF1,%d,%d,", columns, rows).ToUtf8();
        for (std::size_t i = 0; i < cells.size(); ++i) {
            // The darker the level, the more cells are 1. With the built-in matrix, level 128 sets
            // 128 of the 256.
            fill += level < cells[i] ? '1' : '0';
            fill += i + 1 < cells.size() ? ',' : ';';
        }
        WriteText(fill);
    }

    const std::size_t total = path.points.size();
    std::size_t at = 0;
    bool firstPoint = true;
    const auto relative = [&](const POINT& p) {
        // While no point has been counted, the point is just remembered, because the absolute move
        // has already brought the pen there. Later points go out as differences from the last one.
        if (m_pointsEncoded > 0) {
            WritePeNumber(p.x - m_lastX);
            WritePeNumber(p.y - m_lastY);
        }
        m_lastX = p.x;
        m_lastY = p.y;
        ++m_pointsEncoded;
    };
    std::u16string characters = text.Str();
    characters.push_back(u' ');
    for (char16_t c : characters) {
        // The path is one run for the whole text; this count tells how many points belong to the
        // character. Characters without an outline are passed over.
        const int n = WmGlyphPointCount(dc, halfWidth, halfHeight, c, true);
        if (n <= 0) {
            continue;
        }
        int moves = 0;
        int taken = 0;
        bool lastClosed = false;
        while (at < total && taken < n) {
            const POINT& p = path.points[at];
            if (firstPoint) {
                WriteText("PE<=");
                // Path points count from the page's centre, so the half sizes lead back to page
                // coordinates.
                WritePeNumber(halfWidth + p.x);
                WritePeNumber(halfHeight + p.y);
                WriteText(";PM;PE");
                firstPoint = false;
            }
            const BYTE type = path.types[at];
            int step = 1;
            switch (type) {
            case PT_MOVETO:
                // A further contour in the same character closes the current subpolygon and moves
                // there with the pen up.
                if (moves >= 1) {
                    WriteText(";PM1;PE<");
                }
                relative(p);
                ++moves;
                break;
            case PT_LINETO:
            case PT_LINETO | PT_CLOSEFIGURE:
            case PT_MOVETO | PT_CLOSEFIGURE:
                relative(p);
                break;
            case PT_BEZIERTO:
            case PT_BEZIERTO | PT_CLOSEFIGURE:
                // A curve takes three points, or fewer if the path ends sooner, so the index stays
                // in range.
                step = static_cast<int>(std::min<std::size_t>(3, total - at));
                for (int k = 0; k < step; ++k) {
                    relative(path.points[at + static_cast<std::size_t>(k)]);
                }
                break;
            default:
                break;
            }
            at += static_cast<std::size_t>(step);
            taken += step;
            lastClosed = (path.types[at - 1] & PT_CLOSEFIGURE) != 0;
        }
        if (at >= total || lastClosed) {
            WriteText(";PM1;PE<");
        }
        if (at >= total) {
            break;
        }
    }
    // Ends polygon mode. The fill chosen next is pen 7 or the raster pattern defined above, and
    // FP0 fills even-odd, which keeps the hole of an O open.
    write(";PM2;");
    write(colour ? "SP7" : "FT11,1;");
    // Goes back from HP-GL/2 to PCL, the counterpart of the opening escape.
    WriteText("FP0;SV0;\33%0A");
    return 1;
}
