#!/usr/bin/env bash
# End-to-end: documents other programs make (Ghostscript's ps2write, Cairo's
# PostScript surface, groff) and a hand-written DSC document print through
# tavik-host print --document one page a sheet, at their size: Ghostscript
# finds as many pages in the job as in the document printed alone, each with
# the same bounding box; psselect takes one sheet out of the job by its DSC.
# A document of pages upright and wide prints each turned as its shape
# needs. An EPS file with a binary preview prints its PostScript section. What the
# document path cannot take gets one line and status 1 (PostScript without
# pages the command that makes it DSC).
set -euo pipefail
host="$1"
fixtures="$2"
prelude="$3"
layout="$4"
TAVIK_ROOT="$(mktemp -d)"
export TAVIK_ROOT
trap 'rm -rf "$TAVIK_ROOT"' EXIT
fail() { echo "documents.sh: $*" >&2; exit 1; }
for tool in gs groff psselect python3 tesseract; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/bootstrap installs it)"
done
# Cairo's binding is Debian's python3-cairo, installed for the system's own
# interpreter (a python3 first on the path may be another).
cairo_python=/usr/bin/python3
"$cairo_python" -c 'import cairo' 2>/dev/null || fail "python3-cairo is not installed (scripts/bootstrap installs it)"
gs_run() { gs -q -dSAFER -dBATCH -dNOPAUSE "$@"; }
# One line per page: its bounding box in points, as Ghostscript draws it at
# the job's 600 dpi (glyphs are hinted to the resolution they are drawn at).
boxes() { gs_run -r600 -sDEVICE=bbox "$1" 2>&1 | sed -n 's/^%%HiResBoundingBox: //p'; }
# The two lists of boxes name the same pages, corner by corner within half
# a point (the driver places the page in whole device pixels).
same_boxes() {
  python3 - "$1" "$2" <<'PY'
import sys
a = [list(map(float, line.split())) for line in sys.argv[1].splitlines()]
b = [list(map(float, line.split())) for line in sys.argv[2].splitlines()]
sys.exit(0 if len(a) == len(b) and all(abs(x - y) <= 0.5 for p, q in zip(a, b) for x, y in zip(p, q)) else 1)
PY
}
cd "$TAVIK_ROOT"

# ---- The producers' documents, two A4 pages each, the second drawn
# differently, so that each page's box is its own ----
cat >source.ps <<'PS'
%!PS
/Helvetica findfont 24 scalefont setfont
72 700 moveto (Producer first page) show
newpath 72 100 moveto 300 100 lineto 300 300 lineto closepath fill
showpage
72 600 moveto (Producer second page) show
newpath 100 200 moveto 400 200 lineto 400 500 lineto closepath fill
showpage
PS
gs_run -sDEVICE=ps2write -sPAPERSIZE=a4 -sOutputFile=ps2write.ps source.ps || fail "ps2write failed"
"$cairo_python" - cairo.ps <<'PY' || fail "Cairo failed"
import sys
import cairo
surface = cairo.PSSurface(sys.argv[1], 595, 842)
for page, width in ((1, 200), (2, 320)):
    context = cairo.Context(surface)
    context.select_font_face("Liberation Sans")
    context.set_font_size(24)
    context.move_to(72, 100 * page)
    context.show_text("Producer page %d" % page)
    context.rectangle(72, 400, width, 150)
    context.fill()
    surface.show_page()
surface.finish()
PY
cat >source.roff <<'ROFF'
.ps 24
.sp 1i
Producer page one
.bp
.sp 4i
.in 2i
Producer page two
ROFF
groff -Tps -P-pa4 source.roff >groff.ps || fail "groff failed"

# ---- Each prints as it prints alone ----
for document in ps2write cairo groff twopages; do
  source="$document.ps"
  [ "$document" = twopages ] && source="$fixtures/twopages.ps"
  alone="$(boxes "$source")"
  [ "$(wc -l <<<"$alone")" = 2 ] || fail "$document: Ghostscript finds other than 2 pages in the document: $alone"
  "$host" print --document "$source" tkdv-media-size-option=iso-a4 -o "$document.prn" >summary.txt 2>err.txt ||
    fail "$document: the job failed: $(cat err.txt)"
  grep -Eq '^job [0-9]+: 2 pages, [0-9]+ bytes$' summary.txt || fail "$document: summary: $(cat summary.txt)"
  # Ghostscript runs the whole job, its closing restore included, silently.
  errors="$(gs_run -sDEVICE=nullpage "$document.prn" 2>&1)" && [ -z "$errors" ] ||
    fail "$document: Ghostscript's errors on the job: $errors"
  printed="$(boxes "$document.prn")"
  same_boxes "$alone" "$printed" || fail "$document: the job's pages
$printed
are not the document's
$alone"
  # The job's DSC is the driver's: psselect takes the second sheet alone.
  psselect -q -p2 "$document.prn" "$document-2.ps"
  second="$(boxes "$document-2.ps")"
  same_boxes "$(sed -n 2p <<<"$alone")" "$second" || fail "$document: psselect's second sheet: $second"
done
texts="$(gs_run -sDEVICE=txtwrite -sOutputFile=- groff.prn)" || fail "gs refused groff's job"
grep -q "Producer page one" <<<"$texts" && grep -q "Producer page two" <<<"$texts" ||
  fail "groff's page texts are missing: $texts"

# ---- Pages of their own sizes in one document: A4 upright, A4 wide, A4
# upright, A5 upright, each framed 10 points inside its edges, its name in
# the middle. On A4 each page fills its sheet, the wide one turned a
# quarter counter-clockwise as a landscape job's page, the A5 page printed
# at its size ----
cat >mixed-source.ps <<'PS'
%!PS
/mixed$page { /name exch def /height exch def /width exch def
  << /PageSize [width height] >> setpagedevice
  4 setlinewidth 10 10 width 20 sub height 20 sub rectstroke
  /Helvetica findfont 36 scalefont setfont 60 height 2 div moveto name show showpage } def
595 842 (Portrait one) mixed$page
842 595 (Landscape two) mixed$page
595 842 (Portrait three) mixed$page
420 595 (Small four) mixed$page
PS
gs_run -sDEVICE=ps2write -sOutputFile=mixed-ps2write.ps mixed-source.ps || fail "ps2write failed on the mixed pages"
"$cairo_python" - mixed-cairo.ps <<'PY' || fail "Cairo failed on the mixed pages"
import sys
import cairo
surface = cairo.PSSurface(sys.argv[1], 595, 842)
for width, height, name in ((595, 842, "Portrait one"), (842, 595, "Landscape two"), (595, 842, "Portrait three"),
                            (420, 595, "Small four")):
    surface.set_size(width, height)
    context = cairo.Context(surface)
    context.set_line_width(4)
    context.rectangle(10, 10, width - 20, height - 20)
    context.stroke()
    context.select_font_face("Liberation Sans")
    context.set_font_size(36)
    context.move_to(60, height / 2)
    context.show_text(name)
    surface.show_page()
surface.finish()
PY
# The frames' boxes on the sheets: the wide page's turned onto the A4 sheet.
mixed_boxes='8 8 587 834
8 8 587 834
8 8 587 834
8 8 412 587'
for document in mixed-ps2write mixed-cairo; do
  "$host" print --document "$document.ps" tkdv-media-size-option=iso-a4 -o "$document.prn" >summary.txt 2>err.txt ||
    fail "$document: the job failed: $(cat err.txt)"
  grep -Eq '^job [0-9]+: 4 pages, [0-9]+ bytes$' summary.txt || fail "$document: summary: $(cat summary.txt)"
  gs_run -r600 -sDEVICE=bbox "$prelude" "$document.prn" >"$document.log" 2>&1 || fail "$document: gs refused the job"
  sizes="$(grep -a '^TVKLOG page ' "$document.log" | cut -d' ' -f4,5 | sort -u)"
  [ "$sizes" = "595 842" ] || fail "$document: sheets of $(tr '\n' ';' <<<"$sizes") points, not A4"
  printed="$(sed -n 's/^%%HiResBoundingBox: //p' "$document.log")"
  same_boxes "$mixed_boxes" "$printed" || fail "$document: the pages' frames
$printed
are not where each page's shape puts them
$mixed_boxes"
  # The wide page reads across the sheet's long side, once the rendering is
  # turned back; the upright pages read as they are.
  gs_run -r36 -sDEVICE=ppmraw -sOutputFile="$document-%d.ppm" "$document.prn" || fail "$document: gs refused the job"
  python3 "$layout" turn "$document-2.ppm" "$document-across.ppm" 1
  for page in 1:Portrait 3:Portrait across:Landscape 4:Small; do
    tesseract "$document-${page%%:*}.ppm" ocr >/dev/null 2>&1 || fail "tesseract failed"
    grep -q "${page#*:}" ocr.txt || fail "$document: page ${page%%:*} does not read \"${page#*:}\": $(cat ocr.txt)"
  done
done
# Asked to turn landscape pages the other way, the wide page reads across
# once turned back the other way.
"$host" print --document mixed-ps2write.ps tkdv-media-size-option=iso-a4 tkdv-ms-orientation=ms-rotated-landscape \
  -o mixed-rotated.prn >/dev/null 2>err.txt || fail "the mixed pages turned the other way failed: $(cat err.txt)"
gs_run -r36 -dFirstPage=2 -dLastPage=2 -sDEVICE=ppmraw -sOutputFile=mixed-rotated.ppm mixed-rotated.prn ||
  fail "gs refused the mixed pages turned the other way"
python3 "$layout" turn mixed-rotated.ppm mixed-rotated-across.ppm 3
tesseract mixed-rotated-across.ppm ocr >/dev/null 2>&1 || fail "tesseract failed"
grep -q "Landscape" ocr.txt || fail "the wide page turned the other way does not read across: $(cat ocr.txt)"

# ---- An EPS file with a binary preview (DOS EPS): its header gives the
# PostScript section's offset and length, a TIFF preview of the picture
# follows it ----
# dos_eps EPS OUT [LENGTH]: OUT is EPS behind a DOS EPS header, with a
# preview Ghostscript renders; LENGTH, when given, is the header's length
# of the PostScript section in place of its own.
dos_eps() {
  gs_run -r12 -sDEVICE=tiffgray -sOutputFile=preview.tif "$1" || fail "gs could not render $1's preview"
  python3 - "$1" "$2" "${3:-}" <<'PY'
import struct
import sys
postscript = open(sys.argv[1], 'rb').read()
preview = open('preview.tif', 'rb').read()
length = int(sys.argv[3]) if sys.argv[3] else len(postscript)
header = struct.pack('<4sIIIIIIH', b'\xc5\xd0\xd3\xc6', 30, length, 0, 0, 30 + len(postscript), len(preview), 0xFFFF)
open(sys.argv[2], 'wb').write(header + postscript + preview)
PY
}
cat >picture.eps <<'PS'
%!PS-Adobe-3.0 EPSF-3.0
%%BoundingBox: 0 0 400 200
%%Pages: 1
%%EndComments
%%Page: 1 1
/Helvetica findfont 24 scalefont setfont 20 80 moveto (Binary preview picture) show
showpage
%%EOF
PS
dos_eps picture.eps picture-dos.eps
"$host" print --document picture-dos.eps tkdv-media-size-option=iso-a4 -o picture.prn >summary.txt 2>err.txt ||
  fail "the DOS EPS file failed: $(cat err.txt)"
grep -Eq '^job [0-9]+: 1 page, [0-9]+ bytes$' summary.txt || fail "the DOS EPS file: summary: $(cat summary.txt)"
texts="$(gs_run -sDEVICE=txtwrite -sOutputFile=- picture.prn 2>&1)" || fail "gs refused the DOS EPS file's job: $texts"
grep -q "Binary preview picture" <<<"$texts" || fail "the DOS EPS file's picture is not on its page: $texts"

# ---- What the document path cannot take ----
check_refused() {
  local name="$1" reason="$2"; shift 2
  if "$host" print "$@" -o refused.prn >out.txt 2>err.txt; then fail "$name was accepted"; fi
  [ "$(wc -l <err.txt)" = 1 ] || fail "$name: not one line: $(cat err.txt)"
  grep -q -- "$reason" err.txt || fail "$name: $(cat err.txt)"
  [ ! -s out.txt ] || fail "$name wrote to standard output"
}
# ps2write's pages are A4 sheets (its bounding box 0 0 595 842): on Letter,
# 792 points high, their tops would be cut.
check_refused "an A4 document on Letter" "past the job's paper of 612 by 792 points" \
  --document ps2write.ps tkdv-media-size-option=na-letter
# PostScript without a %%Page: comment: the line says how to make it DSC,
# and what that command makes prints.
grep -v '^%%Page:' picture.eps >nopages.eps
dos_eps nopages.eps nopages-dos.eps
for document in source.ps nopages-dos.eps; do
  check_refused "$document, without pages" \
    "^tavik-host print: $document: not a DSC document (no %%Page: comment); make it one first: gs -sDEVICE=ps2write -o ${document%.*}-dsc.ps $document\$" \
    --document "$document" tkdv-media-size-option=iso-a4
done
gs_run -sDEVICE=ps2write -o nopages-dos-dsc.ps nopages-dos.eps || fail "ps2write refused the DOS EPS file"
"$host" print --document nopages-dos-dsc.ps tkdv-media-size-option=iso-a4 -o nopages.prn >/dev/null 2>err.txt ||
  fail "the DSC document ps2write made failed: $(cat err.txt)"
grep -q "Binary preview picture" <(gs_run -sDEVICE=txtwrite -sOutputFile=- nopages.prn) ||
  fail "the DSC document ps2write made lost its picture"
# A header whose PostScript section reaches past the end of the file.
dos_eps picture.eps past-dos.eps 999999
check_refused "a DOS EPS header past the file's end" \
  "past-dos.eps: its DOS EPS header's PostScript section (bytes 30 to 1000029) reaches past the end of the file" \
  --document past-dos.eps tkdv-media-size-option=iso-a4
cat cairo.ps groff.ps >joined.ps
check_refused "two documents in one file" "a page after the document's end" --document joined.ps \
  tkdv-media-size-option=iso-a4
exit 0
