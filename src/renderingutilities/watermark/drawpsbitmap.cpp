/*
 * Writes a bitmap watermark as PostScript: first an array with one string per picture row, then
 * the code that draws it. EmitDefinition encodes the DIB's rows behind a small reader, readdata,
 * which stores them in xWMpicstr. EmitDrawProcedure places a unit square on the page, by flags for
 * a plain, n-up or booklet layout, and paints the rows into it as an image or through a mask. Both
 * parts share names in userdict, and the dictionary opened by the first is closed by the second,
 * so the order matters.
 */
#include <algorithm>
#include <vector>

#include "renderingutilities/watermark/drawbitmap.h"
#include "toolbelt/formatstring.h"

namespace {

// The formats are this writer's own texts, never caller text.
template <class... Args>
CXString PsFormat(const char* format, const Args&... args)
{
    return TavikUtilities::formatString(CXString(format), args...);
}

// Needs 0x80 and 0x100 and neither 0x1 nor 0x4000: 0x180 passes, 0x4180 does not. PsNup asks the
// same with 0x40 in place of 0x80, so 0x1C0 satisfies both.
bool PsBooklet(DWORD flags)
{
    return (flags & 0x80) != 0 && (flags & 0x100) != 0 && (flags & 0x1) == 0 && (flags & 0x4000) == 0;
}

bool PsNup(DWORD flags)
{
    return (flags & 0x40) != 0 && (flags & 0x100) != 0 && (flags & 0x1) == 0 && (flags & 0x4000) == 0;
}

// Rows are reversed left to right for a mirrored page.
bool PsFlip(DWORD flags)
{
    // 0x2000 gives true whatever the other flags. Without it 0x40000 decides, but 0x40 cancels
    // that unless 0x8000000 and 0x1000 are both set: 0x40040 gives false, 0x8041040 gives true.
    bool mirror = (flags & 0x40000) != 0;
    if ((flags & 0x2000) != 0 && (flags & 0x8000000) == 0 && (flags & 0x40) == 0) {
        mirror = !mirror;
    }
    if ((flags & 0x40) != 0 && mirror && !((flags & 0x8000000) != 0 && (flags & 0x1000) != 0)) {
        mirror = !mirror;
    }
    return (flags & 0x2000) != 0 || mirror;
}

}  // namespace

DrawPSBitmap::DrawPSBitmap(HDC dc, const LOGPALETTE* palette, int color, HANDLE output)
    : deviceContext(dc), logPalette(palette), colorFlag(color)
{
    outputFile.Reset(output);
}

void DrawPSBitmap::Write(const CXString& text)
{
    util.WriteToTempFile(outputFile.Get(), text);
}

void DrawPSBitmap::EmitDefinition(HGLOBAL dib, const RECT& destination, int areaWidth, int areaHeight, int width,
                                  int height, double marginX, double marginY, int resolution, int orientation,
                                  DWORD flags, HANDLE output)
{
    outputFile.Reset(output);
    WmLockedDib image(dib);
    if (!image.Usable()) {
        return;
    }
    const int iw = image.Width();
    const int ih = image.Header().biHeight;
    const int rowBytes = colorFlag != 0 ? iw * 3 : iw;
    const bool flip = PsFlip(flags);
    // The plain image puts its first row at y 0 of the unit square, the masked one (0x2) at y 1,
    // so they need opposite row orders. A flip reverses the order once more and, with the pixel
    // swap below, turns the picture by 180 degrees. For three rows, flags 0 send stored rows 2, 1,
    // 0 and flags 0x2 send 0, 1, 2.
    const bool fromFirst = flip != ((flags & 0x2) != 0);
    // The userdict begun here stays open for the draw code, whose last line has the matching end.
    Write(PsFormat("%%%%Begin Tavik Bitmap Watermark Definition\nuserdict begin %d array /xWMpicstr exch def\n", ih));
    Write(PsFormat("/xWMline 0 def /readdata { 0 1 %d 1 sub { /xWMstrix exch def\n", ih));
    // One byte ahead of a row tells its coding: 110 is the letter n, for plain ASCII85; another
    // value means run-length data inside it. The letters handed to ASCII85Encode below must agree
    // with this test.
    Write(PsFormat("xWMpicstr xWMstrix currentfile read pop\n%d eq {currentfile /ASCII85Decode filter}{currentfile "
                   "/ASCII85Decode filter /RunLengthDecode filter}ifelse\n%d string readstring pop put } for } bind "
                   "def\n",
                   110, rowBytes));
    // readdata runs at once and reads the program file itself from here on, so no other text may
    // come between this line and the rows.
    Write(CXString("readdata\n"));
    std::vector<BYTE> row;
    std::vector<BYTE> rle;
    try {
        // The encoders write up to 3 bytes a pixel whatever the depth.
        row.resize(static_cast<std::size_t>(iw) * 3 + 4);
        rle.resize(static_cast<std::size_t>(rowBytes) + 4);
    } catch (const std::bad_alloc&) {
        return;
    }
    const int rows = image.Height();
    for (int k = 0; k < rows; ++k) {
        const int stored = fromFirst ? k : rows - 1 - k;
        const int n = image.EncodeRow(util, stored, row.data(), logPalette, colorFlag);
        if (flip) {
            if (colorFlag != 0) {
                // Pixels trade places as groups of three bytes, which keeps the colour order
                // within each. Of 5 pixels, 0 and 4, then 1 and 3 are swapped, and the middle one
                // stays.
                for (int i = 0; i < iw / 2; ++i) {
                    std::swap_ranges(row.begin() + 3 * i, row.begin() + 3 * i + 3, row.begin() + 3 * (iw - 1 - i));
                }
            } else {
                for (int i = 0; i < iw / 2; ++i) {
                    std::swap(row[i], row[n - 1 - i]);
                }
            }
        }
        const int r = util.PostscriptRLE(rle.data(), row.data(), n, static_cast<ULONG>(rowBytes));
        // Run-length data is used when it is shorter than the row: of 300 bytes, a result of 120
        // goes out as r, while 300, 0 or a negative one sends the plain row as n.
        if (r > 0 && r < n) {
            util.ASCII85Encode(outputFile.Get(), rle.data(), r, 'r');
        } else {
            util.ASCII85Encode(outputFile.Get(), row.data(), n, 'n');
        }
    }
    Write(CXString("\n%%End Tavik Watermark Definition\n"));
    EmitDrawProcedure(destination, areaWidth, areaHeight, width, height, iw, ih, marginX, marginY, resolution,
                      orientation, flags);
}

void DrawPSBitmap::EmitDrawProcedure(const RECT& destination, int areaWidth, int areaHeight, int width, int height,
                                     int imageWidth, int imageHeight, double marginX, double marginY, int resolution,
                                     int orientation, DWORD flags)
{
    const int x = destination.left;
    const int y = destination.top;
    const int A = areaWidth;
    const int B = areaHeight;
    const int W = width;
    const int H = height;
    const int dpi = resolution;
    const bool mask = (flags & 0x2) != 0;
    const bool colour = colorFlag != 0;
    Write(CXString("%%Begin Tavik Bitmap Watermark Draw (Gen5)\n"));
    // XWMgstate holds the state that the setgstate at the end puts back. When nupv is defined, one
    // grestore is issued here and XWMStateFlag stays true, so that the closing gsave brings back
    // the nesting depth.
    Write(CXString("/XWMgstate gstate def\n/XWMStateFlag where {pop currentdict/XWMStateFlag undef}if\n"));
    Write(CXString("/XWMNupFlag /nupv where {pop true}{false}ifelse def XWMNupFlag{/XWMStateFlag true def}if\n"));
    Write(CXString("/XWMStateFlag where {pop XWMNupFlag{/XWMStateFlag true def grestore}if}{/XWMStateFlag false "
                   "def}ifelse\n"));
    // Hands out one row per call; the empty string after the last row tells the image operator
    // that the data has ended. As line counts up, it must be set back before rows are read again.
    Write(PsFormat("/line 0 def /picdata { line %d lt { xWMpicstr line get line 1 add /line exch def } { () } ifelse "
                   "} bind def\n",
                   imageHeight));
    // Makes one unit a pixel. For orientation 1, y runs down from the top: at 600 dpi, areaHeight
    // 6600 without margin puts the origin at 792 points. Otherwise the axes are exchanged, x
    // running up the page and y to the right.
    if (orientation == 1) {
        Write(PsFormat("/xWMmatrix [72 %d div 0 0 -72 %d div %.2lf %.2lf] def\n", dpi, dpi, marginX * 72 / dpi,
                       (B + marginY) * 72 / dpi));
    } else {
        Write(PsFormat("/xWMmatrix [0 72 %d div 72 %d div 0 %.2lf %.2lf] def\n", dpi, dpi, marginX * 72 / dpi,
                       marginY * 72 / dpi));
    }
    if (mask) {
        // Gives 0 for a white pixel and 1 for others; in colour the three bytes are anded, so 255
        // comes out just when all three are 255. Positions past the picture's width give 1 without
        // a lookup.
        Write(CXString(colour ? "/XWMmask {ofs imageWidth lt{xscanline ofs 3 mul 3 getinterval 255 exch{and} forall "
                                "255 eq {0}{1}ifelse}{1}ifelse} def\n"
                              : "/XWMmask {ofs imageWidth lt{xscanline ofs get 255 eq {0}{1}ifelse}{1}ifelse} def\n"));
        // Measures a one-unit square at the lower left corner of the clip area, under the identity
        // matrix for 0x8000. Its width becomes the pattern's XStep below; flag is the phase of the
        // mask's checkerboard.
        Write(CXString((flags & 0x8000) != 0
                           ? "gsave matrix setmatrix newpath clippath pathbbox pop pop 1 add moveto 1 0 rlineto 0 -1 "
                             "rlineto -1 0 rlineto closepath clip\n/StripBBox [ pathbbox ] def grestore /clipwidth  "
                             "StripBBox 2 get StripBBox 0 get sub def /flag 1 def\n"
                           : "gsave newpath clippath pathbbox pop pop 1 add moveto 1 0 rlineto 0 -1 rlineto -1 0 "
                             "rlineto closepath clip\n/StripBBox [ clippath pathbbox ] def grestore /clipwidth  "
                             "StripBBox 2 get StripBBox 0 get sub def /flag 1 def\n"));
    }
    // The job's prologue may define TvkRotate180 (true: the page is turned,
    // once). A job that does not define it is not turned: the picture is
    // then placed as for false, not left at the size of one unit.
    const char* rotate180 = "userdict/TvkRotate180 where{pop TvkRotate180 {%d %d translate %d %d scale begin "
                            "/TvkRotate180 false def end}{pop %d %d translate %d %d scale} ifelse}{pop %d %d "
                            "translate %d %d scale} ifelse\n";
    if ((flags & 0x4000) != 0) {
        Write(CXString("false initgraphics xWMmatrix concat\n"));
        Write(CXString("/DeviceGray setcolorspace\n"));
        Write(PsFormat("pop %d %d %d %d rectclip\n", std::max(x, 0), std::max(y, 0), std::min(W, A), std::min(H, B)));
        // With A 5000, B 7000, x 100 and y 200 the turned origin is 4900, 6800, and the negative
        // scales draw back from there: a half turn about the centre of the area. The upright
        // numbers are needed twice, for both fallbacks.
        Write(PsFormat(rotate180, A - x, B - y, -W, -H, x, y, W, H, x, y, W, H));
    } else {
        const bool nup = PsNup(flags);
        const bool booklet = PsBooklet(flags);
        if (nup) {
            Write(CXString("grestore\n"));
            // The product of nupv entries 3 and 4 indexes the divisors: 4 finds 8 and makes xSX
            // 0.125, 9 finds 9 and makes it 1/9. xSC and xSCI both turn pixels into points, 600 at
            // 600 dpi into 72.
            Write(mask ? PsFormat("1 [ 1 1 8 1 8 1 9 1 1 9 1 1 1 1 1 1 8] nupv 3 get nupv 4 get mul get div /xSX exch "
                                  "def/xSY xSX neg def/xSC{72 mul %d div}def/xSCI{%d div 72 mul}def\n",
                                  dpi, dpi)
                       : PsFormat("/xSX 0.125 def/xSY xSX neg def/xSC{72 mul %d div}def/xSCI{%d div 72 mul}def\n",
                                  dpi, dpi));
            Write(CXString("/Pscript_WinNT_Full where{pop initgraphics xWMmatrix concat}{xWMmatrix currentmatrix "
                           "initgraphics setmatrix}ifelse\n"));
            Write(CXString("gsave\n"));
        } else {
            Write(CXString("initgraphics xWMmatrix concat\n"));
            // Where the job defines TvkNgFtpPage, its value stays on the operand stack: the masked
            // booklet code chooses its half of the sheet by it, and the plain placement pops it.
            Write(CXString("/TvkNgFtpPage where {pop TvkNgFtpPage} if\n"));
        }
        Write(CXString(colour ? "/DeviceRGB setcolorspace\n" : "/DeviceGray setcolorspace\n"));
        if (booklet && mask) {
            // These names are procedures, so Q7DBMd is read when they are used, not here. xWMMD
            // turns points into pixels, 36 into 300 at 600 dpi.
            Write(PsFormat("/xWMMD {%d mul 72 div} def /xSX {Q7DBMd/SX get} def /xSY {Q7DBMd/SY get} def /xWMX "
                           "{Q7DBMd/DPXMarg get} def /xWMY {Q7DBMd/DPYMarg get} def/xWMMGC {Q7DBMd/Cgmax get} def\n",
                           dpi));
            Write(CXString("/xSC {Q7DBMd/Sc get} def/xSPX {Q7DBMd/SPX get} def /xSPY {Q7DBMd/SPY get} def /xseplw "
                           "{Q7DBMd/seplw get} def /xDPPX {Q7DBMd/DPPX get} def /xDPPY {Q7DBMd/DPPY get} def\n/xDIFX "
                           "{xSPX xDPPX sub} def /xDIFY {xSPY xDPPY sub} def\n"));
            // The stacked flag is duplicated because the clip path and the later translate both
            // consume one. The true path lies half of xSPY higher than the false one.
            Write(CXString("dup newpath {xDIFX 2 div xSC mul xWMX 2 div sub xseplw 2 mul add xWMMD cvi xWMY xSC mul "
                           "xseplw 2 mul add xWMMD xSPY 2 div xWMMD add cvi moveto\nxDIFX 2 div xSC mul xWMX 2 div sub "
                           "xseplw 2 mul add xWMMD cvi xSPY 2 div xWMY xSC mul sub xWMMD xSPY 2 div xWMMD add cvi "
                           "lineto\n"));
            Write(CXString("xSPX xDIFX 2 div xSC mul sub xWMX xSC mul add xseplw 2 mul sub xWMMD cvi xSPY 2 div xWMY "
                           "xSC mul sub xWMMD xSPY 2 div xWMMD add cvi lineto\n xSPX xDIFX 2 div xSC mul sub xWMX xSC "
                           "mul add xseplw 2 mul sub xWMMD cvi xWMY xSC mul xseplw 2 mul add xWMMD xSPY 2 div xWMMD add "
                           "cvi lineto}\n"));
            Write(CXString("{xDIFX 2 div xSC mul xWMX 2 div sub xseplw 2 mul add xWMMD cvi xWMY xSC mul xseplw 2 mul "
                           "add xWMMD cvi moveto\nxDIFX 2 div xSC mul xWMX 2 div sub xseplw 2 mul add xWMMD cvi xSPY 2 "
                           "div xWMY xSC mul sub xWMMD cvi lineto\n"));
            Write(CXString("xSPX xDIFX 2 div xSC mul sub xWMX xSC mul add xseplw 2 mul sub xWMMD cvi xSPY 2 div xWMY "
                           "xSC mul sub xWMMD cvi lineto\nxSPX xDIFX 2 div xSC mul sub xWMX xSC mul add xseplw 2 mul "
                           "sub xWMMD cvi xWMY xSC mul xseplw 2 mul add xWMMD cvi lineto}ifelse\nclosepath clip "
                           "newpath\n"));
            Write(PsFormat("xSPX xWMMD 2 div dup %d xSC mul sub exch xSC mul add cvi\nexch xSPY xWMMD 2 div %d xSC "
                           "mul sub %d 2 div xSC mul add exch {xSPY xWMMD 2 div add}if cvi translate\n%d xSC mul neg "
                           "%d xSC mul neg scale\n",
                           x, y, H, W, H));
        } else if (booklet) {
            Write(CXString("/xSC {Q7DBMd/Sc get} def\n"));
            if ((flags & 0x1000) != 0 || (flags & 0x2000) != 0) {
                Write(PsFormat("%d %d sub xSC mul cvi exch false eq{%d add}if %d %d sub xSC mul cvi translate\n%d xSC "
                               "mul %d xSC mul scale\n",
                               x, W, B / 2, y, H, W, H));
            } else {
                Write(PsFormat("%d exch %d 2 div xSC mul exch exch false eq{%d sub}if sub cvi %d %d xSC mul sub cvi "
                               "translate\t\n%d xSC mul %d xSC mul scale\n",
                               x, W, B / 2, y, H, W, H));
            }
        }
        if (nup) {
            Write(CXString("nupv 3 get nupv 4 get mul dup 2 eq exch 6 eq or /xWNR exch def paperw_nup pagew_nup sub 2 "
                           "div /XWMPgX exch def paperh_nup pageh_nup sub 2 mul xSCI /XWMPgY exch def\n"));
            Write(CXString("newpath papermarg_nup 2 div papermarg_nup 2 div moveto\npapermarg_nup 2 div nupv 2 get "
                           "pagemarg_nup 2 mul add 1 add lineto\nnupv 1 get pagemarg_nup 2 mul add 1 add nupv 2 get "
                           "pagemarg_nup 2 mul add 1 add lineto\nnupv 1 get pagemarg_nup 2 mul add 1 add papermarg_nup "
                           "2 div lineto\nclosepath clip newpath\n"));
            if ((flags & 0x800) != 0) {
                // y counts from the top, so it is subtracted from a height: pageh_nup when
                // negative, else paperh_nup. A y of 300 with paperh_nup 6600 at 600 dpi gives 756
                // points, less XWMPgY.
                Write(PsFormat("pop %d xSCI cvi %d dup 0 lt{pageh_nup exch sub xSCI XWMPgY 2 mul sub}{paperh_nup "
                               "exch sub xSCI XWMPgY sub}ifelse translate\n",
                               x, y));
                Write(PsFormat("%d xSX mul xWNR{neg}if %d xSY mul xWNR{neg}if scale nupangle 2 mul rotate\n", W, H));
            } else {
                Write(PsFormat("pop %d xSCI papermarg_nup 2 div add 1 sub cvi %d papermarg_nup 2 div sub 1 add xSCI "
                               "cvi translate\n%d xSX mul neg %d xSY mul neg scale\n90 rotate\n",
                               y, x, H, W));
            }
        }
        if (!nup && !booklet) {
            Write(CXString("pop ") + PsFormat(rotate180, A - x, B - y, -W, -H, x, y, W, H, x, y, W, H));
        }
    }
    Write(PsFormat("/imageHeight %d def /imageWidth %d def\n", imageHeight, imageWidth));
    if (mask) {
        // Eight steps shift one bit each into a mask byte, and flag lets every second pixel be
        // tested. It is turned again at the start of a row, which offsets neighbouring rows like a
        // checkerboard: eight dark pixels give 01010101 (85) in the first row and 10101010 (170)
        // in the next.
        Write(CXString("/masknumbytes imageWidth 8 idiv 1 add def /maskstr masknumbytes string def\n/xli 0 def "
                       "/maskdata { /mask 0 def /ofs 0 def /flag flag 1 eq{0}{1}ifelse store /xscanline xWMpicstr\n"));
        Write(CXString("xli get store 0 1 maskstr length 1 sub { maskstr exch mask 0 1 7 { exch 2 mul flag 1 "
                       "eq{XWMmask add}if exch\n/flag flag 1 eq{0}{1} ifelse store /ofs ofs 1 add store\n"));
        Write(CXString("pop } for put } for maskstr /xli xli 1 add store } bind def /stripheight 100 def 1 "
                       "stripheight imageHeight {\n/strip_inity exch def /line strip_inity def strip_inity "
                       "stripheight add imageHeight ge\n"));
        Write(CXString("{ imageHeight strip_inity sub } { stripheight } ifelse /thisstripheight exch def gsave "
                       "newpath\n0 imageHeight strip_inity sub imageHeight div moveto 1  0 rlineto 0 "
                       "thisstripheight imageHeight div neg rlineto\n"));
        Write(CXString("-1 0 rlineto closepath clip /StripBBox [ clippath pathbbox ] def grestore gsave << /PaintType "
                       "1 /PatternType 1\n"));
        // The band's rows become the paint of a pattern, and imagemask lays that paint down where
        // the mask has a 1. PaintProc sets line itself, because an interpreter may run it more
        // than once.
        Write(CXString("/TilingType 3 /BBox StripBBox /XStep clipwidth /YStep StripBBox 3 get StripBBox 1 get sub "
                       "/PaintProc { pop "));
        Write(PsFormat("%s /line strip_inity def << /ImageType 1 /Height thisstripheight /Width imageWidth\n"
                       "/ImageMatrix [ imageWidth 0 0 imageHeight neg 0 imageHeight strip_inity sub ] "
                       "/BitsPerComponent 8\n",
                       CXString(colour ? "1 1 1 setrgbcolor" : "1 setgray")));
        Write(PsFormat("/MultipleDataSources false /Decode [%s] /DataSource {picdata} >> image } >> matrix "
                       "makepattern setpattern\n",
                       CXString(colour ? "0 1 0 1 0 1" : "0 1")));
        Write(CXString("<< /ImageType 1 /Height thisstripheight /Width masknumbytes 8 mul /ImageMatrix [ imageWidth "
                       "0 0 imageHeight neg 0 imageHeight strip_inity sub ]\n/Decode [1 0] /BitsPerComponent  1 "
                       "/DataSource {maskdata} /Interpolate false def>> imagemask grestore } for\n"));
    } else {
        // Width and Height inside the matrix are looked up in the dictionary just begun, so it
        // must be open while the matrix is built.
        Write(CXString("/xWMimgDict 20 dict def\nxWMimgDict begin\n/ImageType 1 def\n/Height imageHeight def\n/Width "
                       "imageWidth def\n/ImageMatrix [Width 0 0 Height 0 0] def\n/MultipleDataSources false "
                       "def\n/DataSource { picdata } cvx def\n"));
        Write(PsFormat("/BitsPerComponent 8 def\n/Decode [%s] def\n/Interpolate false def\nend\n",
                       CXString(colour ? "0 1 0 1 0 1" : "0 1")));
        Write(CXString("xWMimgDict image\n"));
    }
    Write(CXString("XWMgstate setgstate\nXWMStateFlag {gsave}if\n"));
    // Closes the userdict begun by EmitDefinition; a caller of this method alone must have a
    // dictionary open for it.
    Write(CXString("end\n%%End Tavik Watermark Draw\n"));
}
