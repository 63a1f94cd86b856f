/*
 * Assembles the PostScript text around a job from constant blocks. ProcedureSets fills the marks
 * in the Pscript_WinNT_Incr text by language level and adds the image procedures of that level.
 * Its result has to come before SetupOpening's in the stream, as the opening begins the dictionary
 * defined there; TrailerClosing then ends that dictionary and restores the saved state. The
 * language level has to be the same in each call made for one job, because the setup's paper size
 * is read only by the level 1 procedures.
 */
#include "pscoreprolog.h"

#include <string_view>

namespace {

// Lines end in LF here; the stream takes CR LF.
constexpr std::string_view kPsCoreIncrResource = R"PS(%%BeginResource: procset Pscript_WinNT_Incr 1.0 0
userdict /Pscript_WinNT_Incr 200 dict put
Pscript_WinNT_Incr begin
/d {def} bind def
/b {bind def} bind def
/~ {exch} b
/@ {dup} b
/! {pop} b
/, {load} b
/` {begin} b
/E {end} b
/? {ifelse} b
/ld {load def} b
/: {gsave} b
/; {grestore} b
/+ {translate} b
/+S {scale} b
/terminate {! {currentdict Pscript_WinNT_Incr eq {end exit} if countdictstack 3 le {exit} if end} loop} b
/featurebegin {countdictstack /tvk$featuremark} b
/tvk$tofeaturemark {{/tvk$featuremark eq {exit} if} loop} b
/featurecleanup {stopped {tvk$tofeaturemark countdictstack ~ sub @ 0 gt {{end} repeat} {!} ?} {tvk$tofeaturemark !} ?} b
/tvk$res 72 d
/tvk$pageturn 0 d
/tvk$turn {/tvk$th ~ store /tvk$tw ~ store 90 div round cvi 4 mod @ 0 lt {4 add} if
@ 1 eq {tvk$tw 0 + 90 rotate} if @ 2 eq {tvk$tw tvk$th + 180 rotate} if @ 3 eq {0 tvk$th + 270 rotate} if
2 mod 1 eq {tvk$th tvk$tw} {tvk$tw tvk$th} ?} b
/tvk$tw 0 d /tvk$th 0 d /tvk$sw 0 d /tvk$sh 0 d
/tvk$scale 1 d /tvk$mirror false d /tvk$negative false d
@@PAGESIZE@@
/tvk$startpage {tvk$pageturn tvk$pagesize tvk$turn ~ ! 0 ~ + 72 tvk$res div tvk$scale mul @ neg +S
tvk$negative {{1 ~ sub} settransfer} if} b
/tvk$mirrorsheet {tvk$mirror {tvk$pagesize ! 0 + -1 1 +S} if} b
/tvk$nupsheet {pgx_nup 0 eq pgy_nup 0 eq and {tvk$mirrorsheet} if} b
/tvk$font {/tvk$fs ~ d /Helvetica-ISOLatin1 findfont [tvk$fs 0 0 tvk$fs neg 0 0] makefont setfont} b
/tvk$ttfont {findfont ~ /tvk$fs ~ d [tvk$fs 0 0 tvk$fs neg 0 0] makefont setfont} b
/Helvetica findfont @ length 1 add dict begin {1 index /FID ne {d} {! !} ?} forall
/Encoding @@ENCODING@@ d currentdict end /Helvetica-ISOLatin1 ~ definefont !
/LH {showpage} b
/R {! rotate} b /$ {roll} b /V {div} b /^ {index} b /Lw {setlinewidth} b /F false d /$m matrix d
/pgx_nup 0 d /pgy_nup 0 d /framenup true d /papermarg_nup 0 d /pagemarg_nup 0 d
/nupangle 0 d /borderlinewidth 0 d /pagew_nup 0 d /pageh_nup 0 d /nx_nup 1 d /ny_nup 1 d
/paperw_nup 0 d /paperh_nup 0 d /nups 1 d /xoffset 0 d /yoffset 0 d
/definenup {6 array astore /nupv ~ d /LH /nupshowpage ld /pgx_nup 0 store /pgy_nup 0 store} b
/startnup {/pgy_nup ~ store /pgx_nup ~ store
nupv aload ! /ny_nup ~ store /nx_nup ~ store /pageh_nup ~ store /pagew_nup ~ store /borderlinewidth ~ store
/nupangle ~ store gsave nupangle tvk$pagesize tvk$turn /tvk$sh ~ store /tvk$sw ~ store
$m currentmatrix !
/paperw_nup tvk$sw papermarg_nup sub nx_nup V store /paperh_nup tvk$sh papermarg_nup sub ny_nup V store
/xoffset papermarg_nup 2 V paperw_nup pgx_nup mul add store
/yoffset tvk$sh papermarg_nup 2 V sub paperh_nup pgy_nup 1 add mul sub store xoffset yoffset +
framenup {gsave borderlinewidth Lw 0 setgray borderlinewidth 2 V @ paperw_nup borderlinewidth sub
paperh_nup borderlinewidth sub rectstroke grestore} if
0 0 paperw_nup paperh_nup rectclip
/nups paperw_nup pagemarg_nup sub pagew_nup V paperh_nup pagemarg_nup sub pageh_nup V 2 copy gt {~} if ! store
paperw_nup pagew_nup nups mul sub 2 V paperh_nup pageh_nup nups mul sub 2 V + nups @ +S
tvk$pageturn neg pagew_nup pageh_nup tvk$turn ! ! gsave} b
/nupshowpage {grestore grestore /pgx_nup pgx_nup 1 add store
pgx_nup nupv 4 get ge {/pgx_nup 0 store /pgy_nup pgy_nup 1 add store} if
pgy_nup nupv 5 get ge {/pgy_nup 0 store showpage} if} b
/finalpage {pgx_nup 0 ne pgy_nup 0 ne or {/pgx_nup 0 store /pgy_nup 0 store showpage} if} b
@@EMULATIONS@@end
%%EndResource
)PS";

// Pscript_Win_Dib_L2, the images of a job of level 2 or 3.
constexpr std::string_view kPsCoreDibLevel2 = R"PS(%%BeginResource: file Pscript_Win_Dib_L2 5.0 0
Pscript_WinNT_Incr begin
/iw 0 d /ih 0 d /bpc 8 d /im_save 0 d /polarity false d /smoothflag false d
/mask? false d /maskcolor [0 0 0] d /mystring 4096 string d
/Z {im_save restore} b
/doNimage {/im_save save d
/tvk$count ~ d @ type /arraytype ne {3 array astore} if /maskcolor ~ d /tvk$kind ~ d /mask? ~ d /polarity ~ d
+ +S /smoothflag ~ d /bpc ~ d /ih ~ d /iw ~ d
/tvk$data currentfile tvk$count () /SubFileDecode filter d
/tvk$src tvk$kind 0 eq {tvk$data} {tvk$kind 2 eq {tvk$data /RunLengthDecode filter}
{tvk$kind 3 eq {tvk$data /ASCII85Decode filter /RunLengthDecode filter}
{tvk$data /ASCIIHexDecode filter} ?} ?} ? d
mask? {maskcolor aload ! setrgbcolor iw ih polarity not [iw 0 0 ih 0 0] tvk$src imagemask}
{bpc 24 eq {/DeviceRGB} {/DeviceGray} ? setcolorspace
<< /ImageType 1 /Width iw /Height ih /BitsPerComponent bpc 1 eq {1} {8} ?
/Decode bpc 24 eq {polarity {[1 0 1 0 1 0]} {[0 1 0 1 0 1]} ?} {polarity {[1 0]} {[0 1]} ?} ?
/ImageMatrix [iw 0 0 ih 0 0] /DataSource tvk$src /Interpolate smoothflag >> image} ?
{tvk$data mystring readstring ~ ! not {exit} if} loop} b
end
%%EndResource
)PS";

// Pscript_Win_Dib_L1, the images of a job of level 1: hexadecimal samples
// only, read a row at a time (the ">" that ends them is read last), RGB by
// colorimage where the device has it, else turned to grey row by row, the
// inverted samples through the transfer.
constexpr std::string_view kPsCoreDibLevel1 = R"PS(%%BeginResource: file Pscript_Win_Dib_L1 5.0 0
Pscript_WinNT_Incr begin
/iw 0 d /ih 0 d /bpc 8 d /im_save 0 d /polarity false d /smoothflag false d
/mask? false d /maskcolor [0 0 0] d /tvk$row 1 string d /tvk$gray 1 string d /tvk$i 0 d
/Z {im_save restore} b
/tvk$hexrow {currentfile tvk$row readhexstring !} b
/tvk$grayrow {tvk$hexrow ! 0 1 iw 1 sub {/tvk$i ~ store tvk$gray tvk$i tvk$row tvk$i 3 mul get 77 mul
tvk$row tvk$i 3 mul 1 add get 151 mul add tvk$row tvk$i 3 mul 2 add get 28 mul add -8 bitshift put} for tvk$gray} b
/doNimage {/im_save save d
/tvk$count ~ d @ type /arraytype ne {3 array astore} if /maskcolor ~ d /tvk$kind ~ d /mask? ~ d /polarity ~ d
+ +S /smoothflag ~ d /bpc ~ d /ih ~ d /iw ~ d
/tvk$row iw bpc mul 7 add 8 idiv string d
mask? {maskcolor aload ! setrgbcolor iw ih polarity not [iw 0 0 ih 0 0] {tvk$hexrow} imagemask}
{polarity {[{1 ~ sub} /exec , currenttransfer /exec ,] cvx settransfer} if
bpc 24 eq {/colorimage where {! iw ih 8 [iw 0 0 ih 0 0] {tvk$hexrow} false 3 colorimage}
{/tvk$gray iw string d iw ih 8 [iw 0 0 ih 0 0] {tvk$grayrow} image} ?}
{iw ih bpc [iw 0 0 ih 0 0] {tvk$hexrow} image} ?} ?
currentfile read ! !} b
end
%%EndResource
)PS";

// The page's size where the device says it (level 2 and 3), else the
// paper of the job's setup.
constexpr std::string_view kPsCorePageSizeLevel2 = "/tvk$pagesize {currentpagedevice /PageSize get aload !} b";
// Like the level 2 form, tvk$pagesize must leave the width and then the height on the stack, where
// tvk$turn takes them after the angle. The test for currentpagedevice runs at each call, and the
// paper set here holds until SheetCode's line redefines it.
constexpr std::string_view kPsCorePageSizeLevel1 =
    "/tvk$sheetw 612 d /tvk$sheeth 792 d\n"
    "/tvk$pagesize {/currentpagedevice where {! currentpagedevice /PageSize get aload !} {tvk$sheetw tvk$sheeth} ?} b";
constexpr std::string_view kPsCoreEncodingLevel2 = "ISOLatin1Encoding";
// Either branch leaves one encoding array, which the "/Encoding ... d" around the mark stores in
// the font. The short names used here are defined earlier in the same resource.
constexpr std::string_view kPsCoreEncodingLevel1 = "/ISOLatin1Encoding where {! ISOLatin1Encoding} {StandardEncoding} ?";
// The level 2 operators the core's code calls, made of level 1 ones where
// the device lacks them.
constexpr std::string_view kPsCoreEmulationsLevel1 = R"PS(/tvk$rect {4 -2 roll moveto 1 index 0 rlineto 0 ~ rlineto neg 0 rlineto closepath} b
/rectfill where {!} {/rectfill {gsave newpath tvk$rect fill grestore} b} ?
/rectstroke where {!} {/rectstroke {gsave newpath tvk$rect stroke grestore} b} ?
/rectclip where {!} {/rectclip {newpath tvk$rect clip newpath} b} ?
)PS";

// The error handler: a PostScript error prints a page of its name, the
// offending command and the operand stack (top first, as many as the page
// holds) over what the page held, then the device's own handling follows.
constexpr std::string_view kPsCoreErrorHandler = R"PS(%%BeginResource: procset TvkErrorHandler 1.0 0
userdict begin
/tvk$eh 256 string def
/tvk$ehprevious errordict /handleerror get def
/tvk$ehtext {dup type /stringtype ne {tvk$eh cvs} if} bind def
/tvk$ehnext {/tvk$ehy tvk$ehy 14 sub def tvk$ehx tvk$ehy moveto} bind def
/tvk$ehx 0 def /tvk$ehy 0 def
end
errordict /handleerror {
userdict begin
$error /newerror get {
systemdict /initgraphics get exec /Courier findfont 12 scalefont setfont
clippath pathbbox /tvk$ehy exch 36 sub def pop pop /tvk$ehx exch 36 add def newpath
tvk$ehnext (ERROR: ) show $error /errorname get tvk$ehtext show
tvk$ehnext (OFFENDING COMMAND: ) show $error /command get tvk$ehtext show
tvk$ehnext (STACK:) show
$error /ostack known {$error /ostack get dup null ne {
dup length 1 sub -1 0 {tvk$ehy 50 lt {pop exit} if tvk$ehnext 1 index exch get tvk$ehtext show} for pop} {pop} ifelse} if
systemdict /showpage get exec
} if
end
userdict /tvk$ehprevious get exec
} bind put
%%EndResource
)PS";

// The order matters: finalpage must show a partly filled sheet before the restore discards the
// page's state, and it does nothing while pgx_nup and pgy_nup are 0. terminate begins by popping
// an operand, hence the dup; it then ends dictionaries until it has ended Pscript_WinNT_Incr or
// only 3 are left. ehsave comes last, and as it was defined after its own save, the restore
// removes the name too, so a second run finds nothing to restore.
constexpr std::string_view kPsCoreTrailerClosing = R"PS(/finalpage where {! finalpage} if
/Pscript_WinNT_Incr where {! Pscript_WinNT_Incr dup /terminate get exec} if
/ehsave where {pop ehsave restore} if
)PS";

// Puts a CR before every LF, so the text must not hold CR LF already: that would come out as CR CR
// LF.
std::string WithCrLf(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (const char c : text) {
        if (c == '\n') {
            out += '\r';
        }
        out += c;
    }
    return out;
}

}  // namespace

// Any level but 1 gets the level 2 code.
std::string PsCoreProlog::ProcedureSets(int languageLevel)
{
    const bool level1 = languageLevel == 1;
    // How startnup places a page, for portrait pages of 612 x 792, 2 a sheet, margins 0: the turn
    // of 270 makes the sheet 792 x 612, so a cell is 396 x 612. The scale nups is the smaller of
    // 396 / 612 = 0.647 and 612 / 792 = 0.773, so the page is 396 wide and about 512 high, with
    // about 50 points left above and below. It then turns back by tvk$pageturn, because
    // tvk$startpage applies that turn again inside the cell.
    std::string incr(kPsCoreIncrResource);
    const auto put = [&incr](std::string_view mark, std::string_view text) {
        // Replaces the first occurrence only, so a mark may stand in the text just once. If it is
        // not there, find gives npos and replace throws std::out_of_range.
        incr.replace(incr.find(mark), mark.size(), text);
    };
    put("@@PAGESIZE@@", level1 ? kPsCorePageSizeLevel1 : kPsCorePageSizeLevel2);
    put("@@ENCODING@@", level1 ? kPsCoreEncodingLevel1 : kPsCoreEncodingLevel2);
    // The mark stands directly before the "end" that closes the dictionary, so the level 1 text
    // has to finish with a line break; the empty text leaves "end" at the start of its line.
    put("@@EMULATIONS@@", level1 ? kPsCoreEmulationsLevel1 : std::string_view());
    // The marks are filled before the conversion because the inserted texts have LF line ends as
    // well. The image resource comes second, since it begins Pscript_WinNT_Incr and uses its short
    // names. In the level 1 set, a device without colorimage gets (77 r + 151 g + 28 b) / 256 for
    // each pixel; the weights add up to 256, so white stays 255.
    return WithCrLf(incr) + WithCrLf(level1 ? kPsCoreDibLevel1 : kPsCoreDibLevel2);
}

// The names and versions repeat those on the resources' %%BeginResource lines, so a change to one
// has to be made in both.
std::string PsCoreProlog::SuppliedResources(int languageLevel, bool errorHandler)
{
    std::string names = std::string(errorHandler ? "procset TvkErrorHandler 1.0 0\r\n%%+ " : "") +
                        "procset Pscript_WinNT_Incr 1.0 0\r\n%%+ file Pscript_Win_Dib_L" +
                        (languageLevel == 1 ? "1" : "2") + " 5.0 0\r\n";
    return names;
}

// The resource spells its operators out, as it goes ahead of the procedure sets that define the
// short names. On a clip area from 0 to 792 the three headings stand at 742, 728 and 714, and the
// stack follows every 14 points; the test for 50 comes before each step down, so up to 48 entries
// fit, the last at 42.
const std::string& PsCoreProlog::ErrorHandler()
{
    // Converted once, on the first call; the reference stays valid until the program ends.
    static const std::string text = WithCrLf(kPsCoreErrorHandler);
    return text;
}

std::string PsCoreProlog::SetupOpening(int resolution, bool nup, int languageLevel, long sheetWidth,
                                       long sheetHeight)
{
    // The save comes before the begin, so ehsave goes into the dictionary current outside the
    // procedure set and can still be found once terminate has ended that set. tvk$res and nupv
    // come after it and land inside. At 600 pixels per inch tvk$startpage scales by 72 / 600 =
    // 0.12 points a pixel.
    std::string opening = "/ehsave save def\r\nPscript_WinNT_Incr begin\r\n/tvk$res " + std::to_string(resolution) +
                          " d\r\n" + (nup ? "/nupv 6 array d\r\n" : "");
    if (languageLevel == 1) {
        opening += SheetCode(sheetWidth, sheetHeight);
    }
    return opening;
}

// Uses the short name d, so the line works only while Pscript_WinNT_Incr is begun, and it must be
// the current dictionary for tvk$pagesize to find the new values.
std::string PsCoreProlog::SheetCode(long sheetWidth, long sheetHeight)
{
    return "/tvk$sheetw " + std::to_string(sheetWidth) + " d /tvk$sheeth " + std::to_string(sheetHeight) + " d\r\n";
}

const std::string& PsCoreProlog::TrailerClosing()
{
    static const std::string text = WithCrLf(kPsCoreTrailerClosing);
    return text;
}
