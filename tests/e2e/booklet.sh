#!/usr/bin/env bash
# End-to-end: a booklet job through tavik-host print is imposed at its end.
# The procedure set stands once in the prolog; the pagelets stand in the
# order psbook gives for the same pages unimposed (blanks included);
# Ghostscript renders a sheet side for every two pagelets, each showing
# two page texts, and %%Pages: counts those sides; subsequent rotation
# turns the order round; the core driver is asked for short-edge duplex. A
# document's booklet is imposed the same way, the documents of groff, Cairo
# and Ghostscript's ps2write (of a PostScript program and of a PDF) among
# them: Ghostscript prints them without an error, and tesseract reads each
# page on its sheet side.
set -euo pipefail
host="$1"
layout="$2"
TAVIK_ROOT="$(mktemp -d)"
export TAVIK_ROOT
trap 'rm -rf "$TAVIK_ROOT"' EXIT
fail() { echo "booklet.sh: $*" >&2; exit 1; }
for tool in gs psbook psselect groff tesseract python3; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/bootstrap installs it)"
done
# Cairo's binding is Debian's python3-cairo, installed for the system's own
# interpreter (a python3 first on the path may be another).
cairo_python=/usr/bin/python3
"$cairo_python" -c 'import cairo' 2>/dev/null || fail "python3-cairo is not installed (scripts/bootstrap installs it)"
gs_run() { gs -q -dSAFER -dBATCH -dNOPAUSE "$@"; }
cd "$TAVIK_ROOT"

# The source pages in the order an imposed stream places them, 0 for a
# blank pagelet: generated pages, or (with a second argument) the pages of
# the document below.
imposed_order() {
  local text='Page ([0-9]+) of [0-9]+'
  [ $# = 2 ] && text='Document page ([0-9]+)'
  grep -aoE "\\($text\\) show|^false [0-9]+ Q7DBMps" "$1" |
    sed -E -e "s/^\\($text\\) show/\\1/" -e 's/^false.*/0/' | tr '\n' ' '
}
# psbook's order of an unimposed stream: its %%Page: labels, 0 for a blank.
psbook_order() {
  psbook -q "$1" "$2"
  grep -a '^%%Page:' "$2" | awk '{print ($2 == "*" ? 0 : $2)}' | tr '\n' ' '
}
off=tkdv-subsequent-rotation=subsequent-rotation-disable

for pages in 8 5; do
  "$host" print --pages "$pages" -o plain$pages.prn >/dev/null
  "$host" print --pages "$pages" tkdv-booklet=true $off -o booklet$pages.prn >/dev/null
  [ "$(grep -ac '^%%TVK Q7DBMIncluded' booklet$pages.prn)" = 1 ] || fail "$pages pages: the procedure set marker is not there once"
  prolog=$(grep -an '^%%BeginProlog' booklet$pages.prn | head -1 | cut -d: -f1)
  marker=$(grep -an '^%%TVK Q7DBMIncluded' booklet$pages.prn | cut -d: -f1)
  [ "$marker" -gt "$prolog" ] || fail "$pages pages: the procedure set stands before %%BeginProlog"
  imposed="$(imposed_order booklet$pages.prn)"
  expected="$(psbook_order plain$pages.prn psbook$pages.ps)"
  [ "$imposed" = "$expected" ] || fail "$pages pages: pagelets $imposed, psbook $expected"
done
[ "$(imposed_order booklet8.prn)" = "8 1 2 7 6 3 4 5 " ] ||
  fail "8 pages: not in booklet order"

# DSC readers count the sheet sides: the trailer's %%Pages: says as many
# pages as psselect takes from the %%Page: comments and Ghostscript renders.
for pages in 8 5; do
  count="$(grep -a '^%%Pages: [0-9]' booklet$pages.prn | tr -d '\r')"
  [ "$count" = "%%Pages: 4" ] || fail "$pages pages: the imposed document says $count"
  psselect -p1- booklet$pages.prn selected$pages.ps 2>selected.txt || fail "psselect refused booklet$pages.prn"
  grep -q 'Wrote 4 pages' selected.txt || fail "$pages pages: psselect: $(cat selected.txt)"
  rendered="$(gs_run -sDEVICE=bbox booklet$pages.prn 2>&1 | grep -c '^%%BoundingBox:')"
  [ "$rendered" = 4 ] || fail "$pages pages: gs renders $rendered sheet sides"
done

# Ghostscript: 4 sheet sides, each with two page texts.
sides="$(gs_run -sDEVICE=bbox booklet8.prn 2>&1 | grep -c '^%%BoundingBox:')"
[ "$sides" = 4 ] || fail "gs renders $sides sheet sides"
gs_run -sDEVICE=txtwrite -sOutputFile=side%d.txt booklet8.prn || fail "gs txtwrite failed"
for side in 1 2 3 4; do
  count="$(grep -c 'Page [0-9] of 8' side$side.txt || true)"
  [ "$count" = 2 ] || fail "sheet side $side shows $count page texts: $(cat side$side.txt)"
done

# Subsequent rotation.
"$host" print --pages 8 tkdv-booklet=true tkdv-subsequent-rotation=subsequent-rotation-enable -o turned.prn >/dev/null
order="$(imposed_order turned.prn)"
[ "$order" = "1 8 7 2 3 6 5 4 " ] || fail "subsequent rotation: $order"
# The core driver is handed short-edge duplex for a booklet, and no duplex
# without one: the stream holds its request only then, and renders.
core_duplex='featurebegin{<</Duplex true /Tumble true>> setpagedevice}featurecleanup'
"$host" print --pages 4 tkdv-booklet=true -o duplex4.prn >/dev/null
grep -aqF "$core_duplex" duplex4.prn || fail "a booklet's core driver was not asked for short-edge duplex"
sides="$(gs_run -sDEVICE=bbox duplex4.prn 2>&1 | grep -c '^%%BoundingBox:')"
[ "$sides" = 2 ] || fail "gs renders $sides sheet sides of the 4-page booklet"
"$host" print --pages 4 -o simplex4.prn >/dev/null
if grep -aq 'featurebegin{<</Duplex true' simplex4.prn; then fail "a job without booklet asked the core for duplex"; fi

# A document's booklet is imposed as generated pages are: its five pages on
# four sheet sides in psbook's order, blanks included, two page texts on
# the last side.
{
  printf '%%!PS-Adobe-3.0\n%%%%BoundingBox: 0 0 595 842\n%%%%Pages: 5\n%%%%EndComments\n'
  printf '%%%%BeginProlog\n/F {/Helvetica findfont 48 scalefont setfont} def\n%%%%EndProlog\n'
  for page in 1 2 3 4 5; do
    printf '%%%%Page: %d %d\nF 72 700 moveto (Document page %d) show showpage\n' "$page" "$page" "$page"
  done
  printf '%%%%Trailer\n%%%%EOF\n'
} >five-pages.ps
"$host" print --document five-pages.ps -o plaindocument.prn >/dev/null || fail "the document failed"
"$host" print --document five-pages.ps tkdv-booklet=true $off -o bookletdocument.prn >/dev/null ||
  fail "the document's booklet failed"
imposed="$(imposed_order bookletdocument.prn document)"
expected="$(psbook_order plaindocument.prn psbookdocument.ps)"
[ "$imposed" = "$expected" ] && [ "$imposed" = "0 1 2 0 0 3 4 5 " ] ||
  fail "the document's booklet: pagelets $imposed, psbook $expected"
count="$(grep -a '^%%Pages: [0-9]' bookletdocument.prn | tr -d '\r')"
[ "$count" = "%%Pages: 4" ] || fail "the document's booklet says $count"
gs_run -sDEVICE=txtwrite -sOutputFile=documentside%d.txt bookletdocument.prn || fail "gs refused the document's booklet"
[ "$(find . -name 'documentside*.txt' | wc -l)" = 4 ] || fail "the document's booklet renders other than 4 sheet sides"
[ "$(grep -c 'Document page [45]' documentside4.txt || true)" = 2 ] ||
  fail "the document's last sheet side: $(cat documentside4.txt)"

# The documents of other programs: four A4 pages each, "Booklet page N" in
# large type near the top. Their code before the first page (or their
# first page) defines what the pages use, and their trailers close what
# the setup opened; the booklet prints page 4 first.
cat >program.ps <<'PS'
%!PS
1 1 4 {
  /Helvetica findfont 40 scalefont setfont
  72 650 moveto (Booklet page ) show 3 string cvs show showpage
} for
PS
gs_run -sDEVICE=ps2write -sPAPERSIZE=a4 -sOutputFile=ps2write.ps program.ps || fail "ps2write failed"
"$cairo_python" - cairo.ps cairo.pdf <<'PY' || fail "Cairo failed"
import sys
import cairo
for surface in (cairo.PSSurface(sys.argv[1], 595, 842), cairo.PDFSurface(sys.argv[2], 595, 842)):
    for page in range(1, 5):
        context = cairo.Context(surface)
        context.select_font_face("Liberation Sans")
        context.set_font_size(40)
        context.move_to(72, 190)
        context.show_text("Booklet page %d" % page)
        surface.show_page()
    surface.finish()
PY
gs_run -sDEVICE=ps2write -sOutputFile=pdf.ps cairo.pdf || fail "ps2write refused Cairo's PDF"
{
  printf '.ps 40\n.vs 48\n'
  for page in 1 2 3 4; do
    [ "$page" = 1 ] || printf '.bp\n'
    printf '.sp 2i\nBooklet page %d\n' "$page"
  done
} >groff.roff
groff -Tps -P-pa4 groff.roff >groff.ps || fail "groff failed"
# A document whose first page defines what the others use.
{
  printf '%%!PS-Adobe-3.0\n%%%%BoundingBox: 0 0 595 842\n%%%%Pages: 4\n%%%%EndComments\n%%%%EndProlog\n'
  printf '%%%%Page: 1 1\n/booklet$page {/Helvetica findfont 40 scalefont setfont 72 650 moveto\n'
  printf '(Booklet page ) show show showpage} def\n(1) booklet$page\n'
  for page in 2 3 4; do
    printf '%%%%Page: %d %d\n(%d) booklet$page\n' "$page" "$page" "$page"
  done
  printf '%%%%Trailer\n%%%%EOF\n'
} >firstpage.ps
# side_pages SIDE.ppm: the page numbers tesseract reads on a sheet side (its
# pagelets one above the other, their tops to the right), left to right
# once the side is turned a quarter clockwise.
side_pages() {
  python3 "$layout" turn "$1" turned.ppm 1
  tesseract turned.ppm turned tsv >/dev/null 2>&1 || fail "tesseract failed on $1"
  python3 - turned.tsv <<'PY'
import sys
rows = [line.split('\t') for line in open(sys.argv[1]).read().splitlines()[1:]]
words = [(int(row[6]), row[11].strip()) for row in rows if len(row) == 12 and row[11].strip()]
found = sorted((words[i + 1][0], words[i + 1][1]) for i in range(len(words) - 1)
               if words[i][1].lower() == 'page' and words[i + 1][1].isdigit())
print(' '.join(number for _, number in found))
PY
}
for document in groff ps2write pdf cairo firstpage; do
  "$host" print --document "$document.ps" tkdv-media-size-option=iso-a4 tkdv-booklet=true $off \
    -o "$document-booklet.prn" >out.txt 2>&1 || fail "$document: the booklet failed: $(cat out.txt)"
  errors="$(gs_run -sDEVICE=nullpage "$document-booklet.prn" 2>&1)" && [ -z "$errors" ] ||
    fail "$document: Ghostscript's errors on the booklet: $(head -c 400 <<<"$errors")"
  rm -f side*.ppm
  gs_run -r72 -sDEVICE=ppmraw -sOutputFile=side%d.ppm "$document-booklet.prn" || fail "$document: gs refused the booklet"
  [ "$(find . -name 'side*.ppm' | wc -l)" = 2 ] || fail "$document: the booklet renders other than 2 sheet sides"
  for expected in "1:4 1" "2:2 3"; do
    read="$(side_pages "side${expected%%:*}.ppm")"
    [ "$read" = "${expected#*:}" ] ||
      fail "$document: sheet side ${expected%%:*} shows pages \"$read\", not ${expected#*:}"
  done
done
echo "booklet.sh: all passed"
