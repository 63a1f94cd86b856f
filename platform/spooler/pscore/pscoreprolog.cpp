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
/tvk$startpage {tvk$pageturn currentpagedevice /PageSize get aload ! tvk$turn ~ ! 0 ~ + 72 tvk$res div @ neg +S} b
/tvk$font {/tvk$fs ~ d /Helvetica-ISOLatin1 findfont [tvk$fs 0 0 tvk$fs neg 0 0] makefont setfont} b
/Helvetica findfont @ length dict begin {1 index /FID ne {d} {! !} ?} forall
/Encoding ISOLatin1Encoding d currentdict end /Helvetica-ISOLatin1 ~ definefont !
/LH {showpage} b
/R {! rotate} b /$ {roll} b /V {div} b /^ {index} b /Lw {setlinewidth} b /F false d /$m matrix d
/pgx_nup 0 d /pgy_nup 0 d /framenup true d /papermarg_nup 0 d /pagemarg_nup 0 d
/nupangle 0 d /borderlinewidth 0 d /pagew_nup 0 d /pageh_nup 0 d /nx_nup 1 d /ny_nup 1 d
/paperw_nup 0 d /paperh_nup 0 d /nups 1 d /xoffset 0 d /yoffset 0 d
/definenup {6 array astore /nupv ~ d /LH /nupshowpage ld /pgx_nup 0 store /pgy_nup 0 store} b
/startnup {/pgy_nup ~ store /pgx_nup ~ store
nupv aload ! /ny_nup ~ store /nx_nup ~ store /pageh_nup ~ store /pagew_nup ~ store /borderlinewidth ~ store
/nupangle ~ store gsave nupangle currentpagedevice /PageSize get aload ! tvk$turn /tvk$sh ~ store /tvk$sw ~ store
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
end
%%EndResource
%%BeginResource: file Pscript_Win_Dib_L2 5.0 0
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

constexpr std::string_view kPsCoreTrailerClosing = R"PS(/finalpage where {! finalpage} if
/Pscript_WinNT_Incr where {! Pscript_WinNT_Incr dup /terminate get exec} if
/ehsave where {pop ehsave restore} if
)PS";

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

const std::string& PsCoreProlog::ProcedureSets()
{
    static const std::string text = WithCrLf(kPsCoreIncrResource);
    return text;
}

std::string PsCoreProlog::SetupOpening(int resolution, bool nup)
{
    return "/ehsave save def\r\nPscript_WinNT_Incr begin\r\n/tvk$res " + std::to_string(resolution) + " d\r\n" +
           (nup ? "/nupv 6 array d\r\n" : "");
}

const std::string& PsCoreProlog::TrailerClosing()
{
    static const std::string text = WithCrLf(kPsCoreTrailerClosing);
    return text;
}
