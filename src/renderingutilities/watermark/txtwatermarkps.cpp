// The PostScript program of a text watermark: its own coordinate system
// from the device page, an 8 x 8 tiling pattern as paint, and the outline
// filled (or stroked) glyph by glyph, at most 7100 points in all.
#include <cmath>

#include "renderingutilities/watermark/txtwatermark.h"
#include "toolbelt/ansitext.h"
#include "toolbelt/formatstring.h"
#include "win/muldiv.h"

namespace {

// Tested before a glyph is written, so a glyph goes out whole or not at all: with 7050 points
// written, one of 60 would make 7110, and the outline ends there.
constexpr int kPsMostPoints = 7100;

bool PsHas(DWORD flags, DWORD bit)
{
    return (flags & bit) != 0;
}

// The weights 5, 9 and 2 add up to 16, which the shift divides out, so the result stays within 0
// to 255: white gives 4080 >> 4 = 255, pure red 1275 >> 4 = 79.
int PsGray(COLORREF color)
{
    return (5 * GetRValue(color) + 9 * GetGValue(color) + 2 * GetBValue(color)) >> 4;
}

// The commands of one glyph's points, as the table of path types has them.
class PsOutlineWriter {
public:
    // Holds a reference to the owner, whose WriteText takes all the output, so the writer must not
    // outlive it. The N-up form writes xSX and xSY after the coordinates, names that
    // EmitPostScript defines in its N-up branch.
    PsOutlineWriter(CTxtWaterMark& owner, bool nup) : m_owner(owner), m_nup(nup) {}

    template <class... Args>
    void Write(const char* format, const Args&... args)
    {
        m_owner.WriteText(TavikUtilities::ConvertToAnsi(TavikUtilities::formatString(format, args...)));
        m_wrote = true;
    }

    // One open command: at the tenth on a line the line ends.
    void Open(const char* plain, const char* nup, const POINT* p, int count)
    {
        // Counts the open commands since the last line end. Closings reset the count because they
        // end the line themselves.
        const bool end = ++m_onLine == 10;
        if (end) {
            m_onLine = 0;
        }
        Points(plain, nup, p, count, end ? "\n" : "");
        m_closed = false;
    }

    void Closing(const char* plain, const char* nup, const POINT* p, int count)
    {
        Points(plain, nup, p, count, " xC\n");
        m_onLine = 0;
        m_closed = true;
    }

    void CloseAlone()
    {
        // Closes without a point: for a bare PT_CLOSEFIGURE entry, and for a figure still open
        // when the path data runs out.
        Write(" xC\n");
        m_onLine = 0;
        m_closed = true;
    }

    // Starts true so that the first glyph begins with xN. EmitPostScript paints a glyph only while
    // this is true.
    bool m_closed = true;
    // Set by each write and cleared by EmitPostScript after xN, so that true means the glyph's own
    // points produced commands.
    bool m_wrote = false;

private:
    void Points(const char* plain, const char* nup, const POINT* p, int count, const char* tail)
    {
        std::string text;
        for (int i = 0; i < count; ++i) {
            const bool last = i == count - 1;
            // A curve's last y is scaled by the x factor negated, as the
            // device's N-up set expects.
            const char* yFactor = m_nup ? (count == 3 && last ? " %d xSX neg xX" : " %d xSY xX") : " %d";
            // Operands come before the operator: the point (100, -50) becomes "100 -50 xM", or
            // "100 xSX xX -50 xSY xX xM" for N-up. Both definitions of xSY are xSX negated, so the
            // different factor on a curve's last y has the same value.
            text += TavikUtilities::formatString(m_nup ? " %d xSX xX" : " %d", static_cast<int>(p[i].x)).ToUtf8();
            text += TavikUtilities::formatString(yFactor, static_cast<int>(p[i].y)).ToUtf8();
        }
        text += " ";
        text += m_nup ? nup : plain;
        text += tail;
        m_owner.WriteText(text);
        m_wrote = true;
    }

    CTxtWaterMark& m_owner;
    bool m_nup;
    int m_onLine = 0;
};

}  // namespace

// Reads the path already recorded in dc and writes, in this order, the short names, the coordinate
// system, the pattern, the colour and the outline; each part uses names or state set by the ones
// before. halfWidth and halfHeight are half the page in device units, and the path's points are
// taken relative to the page centre. Returns 1 in every case, also when an empty path or a
// resolution of 0 or less means nothing is written.
int CTxtWaterMark::EmitPostScript(HDC dc, const CXString& text, int colorValue, int resolution, COLORREF color,
                                  int paintCode, int halfWidth, int halfHeight, DWORD flags)
{
    const WmPath path = WmReadPath(dc);
    if (path.points.empty() || resolution <= 0) {
        return 1;
    }
    const auto write = [this](const char* format, const auto&... args) {
        WriteText(TavikUtilities::ConvertToAnsi(TavikUtilities::formatString(format, args...)));
    };
    const unsigned w2 = static_cast<unsigned>(2 * halfWidth);
    const unsigned h2 = static_cast<unsigned>(2 * halfHeight);
    const double pageHeight = MulDiv(static_cast<int>(h2), 72, resolution);
    const int gray = PsGray(color);
    const float halfDiagonal = static_cast<float>(std::sqrt(std::pow(static_cast<double>(halfWidth) / resolution, 2) +
                                                            std::pow(static_cast<double>(halfHeight) / resolution, 2)));
    // Half the page diagonal in device units, the farthest a point on the page can lie from its
    // centre. Halves of 2550 and 3300 at 600 dpi give about 6.95 inches, so reach is 4170.
    const int reach = static_cast<int>(halfDiagonal * static_cast<float>(resolution));
    const bool lanFax = PsHas(flags, 0x4000);
    const bool plain = PsHas(flags, 0x100) && !PsHas(flags, 0x1);
    // Bit 0x1 or 0x4000 switches off both the half-page and the N-up layout.
    const bool landscapeHalf = PsHas(flags, 0x80) && PsHas(flags, 0x100) && !PsHas(flags, 0x1) && !lanFax;
    const bool nup = PsHas(flags, 0x40) && !PsHas(flags, 0x1) && !lanFax;

    // These names must come first, as the rest of the program is written with them: d is def, a
    // comma is load, so "/xM/moveto , d" binds xM to the moveto operator itself.
    write("/d/def load def/,/load load d /xP/put , d/xV/div , d/xM/moveto , d/-x/rlineto , d/xN/newpath , "
          "d/xC/closepath , d/xL/lineto , d/-xc/curveto , d/xF/fill , d/xEO/eofill , d\n");
    // Saves the graphics state for the setgstate at the end. The first program to run creates
    // XWMStateFlag as false; a later one that finds it and has XWMNupFlag true sets it and does a
    // grestore, which the closing gsave balances.
    write("/XWMgstate gstate d\n/XWMStateFlag where {pop XWMNupFlag{globaldict/XWMStateFlag true xP grestore}if}"
          "{globaldict/XWMStateFlag false xP}ifelse\n");

    // Maps device units with y down to points with y up. At 600 dpi and a page height of 792
    // points, (0, 0) lands on (0, 792) and (5100, 6600) on (612, 0).
    const char* concatForm = "/WMmatrix [72 %d xV 0 0 -72 %d xV %.2lf %.2lf] d\ninitgraphics WMmatrix concat\n";
    // Here currentmatrix overwrites WMmatrix with the matrix in force, and setmatrix puts that
    // back after initgraphics has reset it. The numbers written into the array therefore count
    // only in the concat forms.
    const char* keepForm = "/WMmatrix [72 %d xV 0 0 -72 %d xV %.2lf %.2lf] d\nWMmatrix currentmatrix initgraphics "
                           "setmatrix\n";
    // Swaps the axes for a turned page: device x runs up the sheet and y across it, so at 600 dpi
    // (6600, 0) lands on (0, 792).
    const char* turnedConcatForm = "/WMmatrix [0 72 %d xV 72 %d xV 0 %.2lf %.2lf] d\ninitgraphics WMmatrix concat\n";
    const char* turnedKeepForm = "/WMmatrix [0 72 %d xV 72 %d xV 0 %.2lf %.2lf] d\nWMmatrix currentmatrix "
                                 "initgraphics setmatrix\n";
    if (lanFax) {
        if (PsHas(flags, 0x800)) {
            write(concatForm, resolution, resolution, 0.0, pageHeight);
        } else {
            write(turnedConcatForm, resolution, resolution, 0.0, 0.0);
        }
        // Clips while the origin is still at the page corner, then moves it to the centre, which
        // the glyph points are relative to.
        write("0 0 %u %u rectclip\n%u %u translate\n", w2, h2, static_cast<unsigned>(halfWidth),
              static_cast<unsigned>(halfHeight));
        // The colour line follows the pattern definition below: written here
        // it would use mypattern before this program defines it.
    } else {
        if (!nup) {
            if (PsHas(flags, 0x800)) {
                write(plain ? concatForm : keepForm, resolution, resolution, 0.0, pageHeight);
            } else {
                write(plain ? turnedConcatForm : turnedKeepForm, resolution, resolution, 0.0, 0.0);
            }
            // Runs the name where it is defined. The branches below each take one operand off the
            // stack, by exch in the half-page layout and by pop in the others, so the stack order
            // here and there must stay matched.
            write("/TvkNgFtpPage where {pop TvkNgFtpPage} if\n");
        }
        if (landscapeHalf) {
            if (!PsHas(flags, 0x1000) && !PsHas(flags, 0x2000)) {
                // With halfHeight 3300 and no extra offset this is 1650. If the operand on the
                // stack matches the tested boolean, 3300 is added, giving 4950; with Rot180 set
                // the value is negated first, giving 1650 again.
                const int second = (halfHeight >> 1) + (PsHas(flags, 0x10000) && PsHas(flags, 0x20) ? halfHeight : 0);
                write(PsHas(flags, 0x10000) ? "%d exch %d exch true eq {Q7DBMd/Rot180 get{neg}if %d add }if translate\n"
                                            : "%d exch %d exch false eq {Q7DBMd/Rot180 get{neg}if %d add }if translate\n",
                      halfWidth, second, halfHeight);
                write(PsHas(flags, 0x40000) || PsHas(flags, 0x10000) ? "Q7DBMd/Rot180 get {90}{-90}ifelse rotate\n"
                                                                     : "Q7DBMd/Rot180 get {-90}{90}ifelse rotate\n");
            } else {
                // Centres on one half of the width: with halfWidth 2550 the x origin is 1275 +
                // 2550 = 3825, or -1275 + 2550 = 1275 when the operand equals Rot180.
                write("%d exch Q7DBMd/Rot180 get eq {neg}if %d add %d translate\n", halfWidth >> 1, halfWidth,
                      halfHeight);
                if (PsHas(flags, 0x1000)) {
                    write(PsHas(flags, 0x10000) ? "Q7DBMd/Rot180 get {90}{-90}ifelse rotate\n"
                                                : "Q7DBMd/Rot180 get {-90}{90}ifelse rotate\n");
                } else {
                    // Both arms hold the same angle, so the turn does not depend on Rot180; the
                    // ifelse still takes the boolean off the stack.
                    write(PsHas(flags, 0x2000000) ? "Q7DBMd/Rot180 get {90}{90}ifelse rotate\n"
                                                  : "Q7DBMd/Rot180 get {-90}{-90}ifelse rotate\n");
                }
            }
            if (PsHas(flags, 0x8000000)) {
                write("-1 1 scale \n");
            }
        } else if (nup) {
            if (PsHas(flags, 0x10)) {
                // This and the following writes, up to the closing "} d", form one procedure, so
                // no other output may come between them. It uses short names such as ~ and $ that
                // this program does not define and that must exist in the job's N-up set. pgy_nup
                // is stored first because the call pushes it last.
                write("/XWMstartnup{/pgy_nup ~ store/pgx_nup ~ store nupv aload !/ny_nup ~ store/nx_nup ~ store"
                      "/pageh_nup ~ store/pagew_nup ~ store/borderlinewidth ~ store @/nupangle ~ store R\n");
                write("clippath /nups pathbbox 3 -1 $ sub papermarg_nup sub ny_nup V pagemarg_nup sub pageh_nup V ~ "
                      "3 -1 $ sub papermarg_nup sub nx_nup V pagemarg_nup sub pagew_nup V 2 copy gt{~}if\n");
                write("! store nups @ +S/paperw_nup pagew_nup pagemarg_nup nups V add store/paperh_nup pageh_nup "
                      "pagemarg_nup nups V add store pathbbox $m aload ! pagemarg_nup nups V\n");
                write("@ 8 ^ 11 ^ sub paperh_nup ny_nup mul sub add 2 V ~ 9 ^ 12 ^ sub paperw_nup nx_nup mul sub add "
                      "2 V 7 ^ 0 eq{8 -4 $ 4 2 $ 8 4 $}if 8 -2 $ add 0 gt{9}{neg 7}\n");
                write("? ^ add 4 -1 $ sub ~ 5 -2 $ add 0 gt{5}{neg 3}? ^ add 3 -1 $ sub 2 copy/yoffset ~ store"
                      "/xoffset ~ store + ! ! ! !/paperw_nup paperw_nup paperh_nup $m\n");
                write("idtransform abs/paperh_nup ~ store abs store/pagew_nup pagew_nup pageh_nup $m idtransform abs"
                      "/pageh_nup ~ store abs store $m 0 get abs $m 1 get abs lt{/nx_nup ny_nup/ny_nup nx_nup store "
                      "store}if\n");
                write("borderlinewidth 0 gt{.48 nups V @/borderlinewidth ~ store Lw}{/framenup F d}?} d\n");
            }
            // No browser of the old kind prints here: its major version is 0.
            const int browserVersion = 0;
            if ((PsHas(flags, 0x20000) && browserVersion < 10) || PsHas(flags, 0x400000)) {
                write("/xSX 1 d/xSY xSX neg d /xX/mul , d\npop\n");
                write("%u %u translate\n", static_cast<unsigned>(halfWidth), static_cast<unsigned>(halfHeight));
                // With 0x8000000 the mirroring further down follows, and a half turn plus a
                // mirrored x gives the same axes as "1 -1 scale", so both cases end with y flipped
                // alone.
                write(PsHas(flags, 0x8000000) ? "180 rotate\n" : "1 -1 scale \n");
            } else {
                // Coordinates are scaled one by one instead of through the matrix: at 600 dpi the
                // factor is 0.125, so 800 is written as 800 xSX xX and comes to 100.
                write("/xSX %f d/xSY xSX neg d /xX/mul , d\npop\n",
                      static_cast<double>(75.0f / static_cast<float>(resolution)));
                const bool across = PsHas(flags, 0x800);
                // Without 0x800 the page lies on its side, so the clip rectangle swaps width and
                // height.
                const unsigned first = across ? w2 : h2;
                const unsigned second = across ? h2 : w2;
                if (PsHas(flags, 0x800000)) {
                    write("0 0 %u %u rectclip\n%u %u translate\n", first, second,
                          static_cast<unsigned>(MulDiv(static_cast<int>(first), 72, 600) / 2),
                          static_cast<unsigned>(MulDiv(static_cast<int>(second), 72, 600) / 2));
                } else {
                    // Takes the centre from the device's own page size: [612 792] leaves 306 396
                    // for translate.
                    write("0 0 %u %u rectclip\ncurrentpagedevice /PageSize get aload pop 2 div exch 2 div exch "
                          "translate\n",
                          first, second);
                }
            }
            if ((PsHas(flags, 0x1000) || PsHas(flags, 0x2000)) && !PsHas(flags, 0x20000) &&
                !PsHas(flags, 0x400000)) {
                const bool both = PsHas(flags, 0x40000) && PsHas(flags, 0x8000000);
                if (PsHas(flags, 0x2000)) {
                    if (both) {
                        write("90 rotate\n");
                    } else {
                        // A mirrored page without 0x40000 gets -180 on top, in all -270, which is
                        // the same direction as the 90 of the other mirrored case.
                        write("-90 rotate\n");
                        if (PsHas(flags, 0x8000000) && !PsHas(flags, 0x40000)) {
                            write("-180 rotate\n");
                        }
                    }
                } else {
                    write(both ? "-90 rotate\n" : "90 rotate\n");
                }
            }
            if (PsHas(flags, 0x8000000)) {
                write("-1 1 scale \n");
            }
        } else {
            write("pop 0 0 %u %u rectclip\n%u %u translate\n", w2, h2, static_cast<unsigned>(halfWidth),
                  static_cast<unsigned>(halfHeight));
            // A rotated landscape page lies a half turn from a landscape
            // one; the job turns any page a half turn more where it says
            // TvkRotate180 (for its device's rotation, subsequent or
            // intelligent), and the watermark follows both turns.
            if (PsHas(flags, 0x2000) && !PsHas(flags, 0x8000000)) {
                write("180 rotate\n");
            }
            // The flag is cleared in userdict once it has caused a half turn, so a later program
            // on the same job does not turn again for it. The userdict pushed first is taken by
            // begin or by pop.
            write("userdict/TvkRotate180 where{pop TvkRotate180 {180 rotate begin /TvkRotate180 false def end}"
                  "{pop} ifelse} if\n");
            if (PsHas(flags, 0x8000000)) {
                write("-1 1 scale \n");
            }
        }
    }

    // PaintType 2 makes the cell a stencil without colour of its own; the colour is given with
    // setcolor after the pattern exists.
    write("\n<</PatternType 1/PaintType 2/TilingType 3/BBox [0 0 8 8]/XStep 8/YStep 8\n"
          "/PaintProc{ pop 8 8 true [ 1 0 0 1 0 0] ");
    // Bit 0x80 of the paint code chooses a patterned cell over the full one; its low seven bits
    // choose the paint operator at the end of each glyph.
    if ((paintCode & 0x80) == 0) {
        write("{< FF FF FF FF FF FF FF FF >}");
    } else {
        write(PsHas(flags, 0x8000) ? "{< B6 6D DA B5 6B D6 AD 5B >}" : "{< AA 55 AA 55 AA 55 AA 55 >}");
    }
    // On a page turned a quarter (its axes swapped on the sheet) the
    // pattern is laid as on an upright page, in the sheet's own pixels. A
    // rendering below the page's resolution (Ghostscript at 20 to 300 dpi)
    // samples each of its pixels where the cell's bits meet; under the
    // swapped axes it took the clear bits on every pixel, and the
    // watermark vanished.
    write(" imagemask}\n>>matrix currentmatrix dup 0 get abs exch 1 get abs lt {[72 %d xV 0 0 -72 %d xV 0 0] "
          "matrix defaultmatrix matrix concatmatrix matrix currentmatrix matrix invertmatrix matrix concatmatrix}"
          "{matrix}ifelse makepattern /mypattern exch d\n",
          resolution, resolution);

    // A stencil pattern needs a colour space with an underlying one, whose components stand before
    // the pattern. LanFax output and any colour value other than 2 take the single grey level.
    if (colorValue == 2 && !lanFax) {
        write("[/Pattern /DeviceRGB] setcolorspace\n%d 255 xV %d 255 xV %d 255 xV mypattern setcolor\n",
              static_cast<int>(GetRValue(color)), static_cast<int>(GetGValue(color)),
              static_cast<int>(GetBValue(color)));
    } else {
        write("[/Pattern /DeviceGray] setcolorspace\n%d 255 xV mypattern setcolor\n", gray);
    }
    if (landscapeHalf) {
        // Comes after makepattern, which has already fixed the cell's size, so this halves the
        // outline but not the pattern.
        write("0.5 0.5 scale\n");
    }

    PsOutlineWriter outline(*this, nup);
    const std::size_t total = path.points.size();
    std::size_t at = 0;
    int written = 0;
    // The added space gives the loop one more round when points are left after the last character.
    std::u16string characters = text.Str();
    characters.push_back(u' ');
    for (char16_t c : characters) {
        if (at >= total) {
            break;
        }
        // The path is one flat list with no glyph borders, so each glyph's share is found by
        // counting its points again. The count must agree with the recorded path, or all following
        // glyphs are cut in the wrong place. Characters without points take nothing from the list.
        const int n = WmGlyphPointCount(dc, halfWidth, halfHeight, c, false);
        if (n <= 0) {
            continue;
        }
        const POINT& first = path.points[at];
        // Only the glyph's first point is tested against the page. A glyph out of reach is stepped
        // over without using up the point budget, while one that exceeds the budget ends the loop,
        // even if a smaller glyph after it would fit.
        if (first.x < -reach || first.x > reach || first.y < -reach || first.y > reach || written + n > kPsMostPoints) {
            at += static_cast<std::size_t>(n);
            if (written + n > kPsMostPoints) {
                break;
            }
            continue;
        }
        written += n;
        // One xN serves all figures of a glyph, so they are painted as one path and inner contours
        // can leave holes. While a figure is still open no xN is written, as it would discard the
        // path.
        if (outline.m_closed && !(n == 1) && path.types[at] != PT_CLOSEFIGURE) {
            outline.Write("xN ");
            outline.m_closed = false;
        }
        // Cleared after xN, so that xN alone does not count as glyph output.
        outline.m_wrote = false;
        const std::size_t end = std::min(total, at + static_cast<std::size_t>(n));
        while (at < end) {
            const BYTE type = path.types[at];
            const POINT* p = &path.points[at];
            switch (type) {
            case PT_MOVETO:
                outline.Open("xM", "xM", p, 1);
                ++at;
                break;
            case PT_MOVETO | PT_CLOSEFIGURE:
                outline.Closing("xM", "xM", p, 1);
                ++at;
                break;
            case PT_LINETO:
                outline.Open("xL", "xL", p, 1);
                ++at;
                break;
            case PT_LINETO | PT_CLOSEFIGURE:
                outline.Closing("xL", "xL", p, 1);
                ++at;
                break;
            case PT_BEZIERTO:
            case PT_BEZIERTO | PT_CLOSEFIGURE:
                // A curve takes three entries. If fewer are left, the walk ends here and the
                // figure still open is closed below.
                if (at + 2 >= total) {
                    at = total;
                    break;
                }
                // The close flag of a curve sits on its third point, not on the entry that chose
                // this case.
                if ((path.types[at + 2] & PT_CLOSEFIGURE) != 0) {
                    outline.Closing("-xc", "-xc", p, 3);
                } else {
                    outline.Open("-xc", "-xc", p, 3);
                }
                at += 3;
                break;
            case PT_CLOSEFIGURE:
                outline.CloseAlone();
                ++at;
                break;
            default:
                ++at;
                break;
            }
        }
        if (at >= total && !outline.m_closed && outline.m_wrote) {
            outline.CloseAlone();
        }
        // Painting waits until the last figure is closed; otherwise the next glyph's points join
        // the same path.
        if (outline.m_wrote && outline.m_closed) {
            // For example 0x82 strokes the outline with a patterned cell: bit 0x80 chose the cell
            // and 2 is left here.
            const int code = paintCode & 0x7F;
            if (code == 1) {
                write(" xEO\n");
            } else if (code == 2) {
                write(" %d setlinewidth stroke\n", 2);
            } else {
                write(" xF\n");
            }
        }
    }
    // Pushed in this order because XWMstartnup stores the top operand in pgy_nup and the next in
    // pgx_nup.
    if (nup && PsHas(flags, 0x10)) {
        write(" nupangle pgx_nup pgy_nup XWMstartnup\n");
    }
    // Undoes the clip, matrix and colour set above before the page's own commands go on.
    write(" XWMgstate setgstate\n");
    write(" XWMStateFlag {gsave}if\n");
    return 1;
}
