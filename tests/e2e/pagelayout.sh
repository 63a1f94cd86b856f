#!/usr/bin/env bash
# End-to-end: how the core driver lays a job's pages on its sheets, as
# Ghostscript renders them (one txtwrite run a job, behind the device
# prelude, which logs the sheets' sizes). N pages a sheet, of generated
# pages and of a document's five: as many sheets as the pages fill, each
# page's text where its cell puts it, left to right then top to bottom on
# the sheet as it stands (turned for 2 and 6 a sheet), scaled alike both
# ways to fit the cell and centred; "%%Pages:" counting the sheets; the
# rendering plug-in's smart 2-up keeping the layout or turning it off; the
# cells' borders drawn with the outlines on. A landscape job laid on its
# portrait sheet turned a quarter counter-clockwise, reading across the long
# side (tesseract on the rendering turned back); a landscape A4 document of
# Cairo printing so on A4.
set -euo pipefail
host="$1"
prelude="$2"
layout="$3"
TAVIK_ROOT="$(mktemp -d)"
export TAVIK_ROOT
trap 'rm -rf "$TAVIK_ROOT"' EXIT
fail() { echo "pagelayout.sh: $*" >&2; exit 1; }
for tool in gs python3 tesseract; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/bootstrap installs it)"
done
cairo_python=/usr/bin/python3
"$cairo_python" -c 'import cairo' 2>/dev/null || fail "python3-cairo is not installed (scripts/bootstrap installs it)"
gs_run() { gs -q -dSAFER -dBATCH -dNOPAUSE "$@"; }
cd "$TAVIK_ROOT"
a4=tkdv-media-size-option=iso-a4

# render JOB: the job's texts (JOB.xml) and its sheets' sizes (JOB.sizes).
render() {
  gs_run -r72 -dFIXEDRESOLUTION -sDEVICE=txtwrite -dTextFormat=0 -sOutputFile="$1.xml" "$prelude" "$1.prn" \
    >"$1.log" 2>&1 || fail "$1: Ghostscript refused the job: $(head -c 400 "$1.log")"
  grep '^TVKLOG page ' "$1.log" | cut -d' ' -f4,5 | sort -u >"$1.sizes"
  [ "$(cat "$1.sizes")" = "595 842" ] || fail "$1: sheets of $(tr '\n' ';' <"$1.sizes") points, not A4"
}
# sheets_of JOB: the sheets the trailer's %%Pages: counts.
sheets_of() { grep -a '^%%Pages: [0-9]' "$1.prn" | tr -d '\r' | cut -d' ' -f2; }

# A five-page document, its pages' texts 48 points high at 72, 700.
{
  printf '%%!PS-Adobe-3.0\n%%%%BoundingBox: 0 0 595 842\n%%%%Pages: 5\n%%%%EndComments\n'
  printf '%%%%BeginProlog\n/F {/Helvetica findfont 48 scalefont setfont} def\n%%%%EndProlog\n'
  for page in 1 2 3 4 5; do
    printf '%%%%Page: %d %d\nF 72 700 moveto (Document page %d) show showpage\n' "$page" "$page" "$page"
  done
  printf '%%%%Trailer\n%%%%EOF\n'
} >five.ps

# name|what to print|pages|per sheet|columns|rows|how the sheet stands|text pattern|x y size of the text
generated='Page ([0-9]+) of|72 72 24'
document='Document page ([0-9]+)|72 142 48'
# The rendering plug-in's smart 2-up turns the core's layout off for a
# document too short for it (two pages printed on both sides).
smart=tkdv-adv-smart-2-up=adv-smart-2-up-enabled
cases=(
  "2-up|--pages 4 tkdv-page-layout=2-up|4|2|2|1|landscape|$generated"
  "4-up|--pages 5 tkdv-page-layout=4-up|5|4|2|2|portrait|$generated"
  "6-up|--pages 7 tkdv-page-layout=6-up|7|6|3|2|landscape|$generated"
  "16-up|--pages 17 tkdv-page-layout=16-up|17|16|4|4|portrait|$generated"
  "document 2-up|--document five.ps tkdv-page-layout=2-up|5|2|2|1|landscape|$document"
  "document 4-up|--document five.ps tkdv-page-layout=4-up|5|4|2|2|portrait|$document"
  "smart 2-up kept|--pages 4 tkdv-page-layout=2-up $smart|4|2|2|1|landscape|$generated"
  "smart 2-up undone|--pages 2 sides=two-sided-long-edge tkdv-page-layout=2-up $smart|2|1|1|1|portrait|$generated"
)
for case in "${cases[@]}"; do
  IFS='|' read -r name what pages per columns rows standing pattern text <<<"$case"
  job="${name// /-}"
  # shellcheck disable=SC2086 # the settings are words of their own
  "$host" print $what $a4 -o "$job.prn" >"$job.txt" 2>&1 || fail "$name: the job failed: $(cat "$job.txt")"
  render "$job"
  # shellcheck disable=SC2086 # x, y and size are three arguments
  python3 "$layout" sheets "$job.xml" "$pattern" "$pages" "$per" "$columns" "$rows" "$standing" 595 842 595 842 \
    $text || fail "$name: the sheets are not laid out as asked"
  sheets=$(((pages + per - 1) / per))
  [ "$(sheets_of "$job")" = "$sheets" ] || fail "$name: the trailer counts $(sheets_of "$job") sheets, not $sheets"
done

# The cells' borders with the outlines on, none without: the 4-up sheet's
# middle row and column of pixels are dark only with them.
"$host" print --pages 4 tkdv-page-layout=4-up tkdv-page-layout-outlines=on $a4 -o outlined.prn >/dev/null ||
  fail "the outlined job failed"
for job in outlined 4-up; do
  gs_run -r20 -sDEVICE=ppmraw -sOutputFile="$job-1.ppm" -dLastPage=1 "$job.prn" || fail "$job: gs refused the job"
done
[ "$(python3 "$layout" rules outlined-1.ppm 2 2)" = "borders" ] || fail "the outlined cells have no borders"
[ "$(python3 "$layout" rules 4-up-1.ppm 2 2)" = "none" ] || fail "cells have borders without the outlines"

# Landscape: the page's top along the portrait sheet's left edge, its text
# reading across the long side once the rendering is turned back.
"$host" print --pages 1 tkdv-ms-orientation=ms-landscape $a4 -o landscape.prn >/dev/null ||
  fail "the landscape job failed"
grep -aq '^%%Orientation: Landscape' landscape.prn || fail "the landscape job does not say %%Orientation: Landscape"
render landscape
python3 "$layout" sheets landscape.xml 'Page ([0-9]+) of' 1 1 1 1 ccw 595 842 842 595 72 72 24 ||
  fail "the landscape page is not turned a quarter counter-clockwise"
gs_run -r72 -sDEVICE=ppmraw -sOutputFile=landscape.ppm landscape.prn || fail "gs refused the landscape job"
python3 "$layout" turn landscape.ppm across.ppm 1
tesseract across.ppm across >/dev/null 2>&1 || fail "tesseract failed"
grep -q 'Page 1 of 1' across.txt || fail "the landscape page does not read across the long side: $(cat across.txt)"

# A landscape A4 document of Cairo (842 by 595 points) prints on A4, its
# pages turned once as a landscape job's, whether landscape is asked or not.
"$cairo_python" - cairo.ps <<'PY' || fail "Cairo failed"
import sys
import cairo
surface = cairo.PSSurface(sys.argv[1], 842, 595)
for page in (1, 2):
    context = cairo.Context(surface)
    context.select_font_face("Liberation Sans")
    context.set_font_size(30)
    context.move_to(72, 100)
    context.show_text("Landscape page %d across the long side" % page)
    surface.show_page()
surface.finish()
PY
for asked in "" tkdv-ms-orientation=ms-landscape; do
  # shellcheck disable=SC2086 # no setting or one
  "$host" print --document cairo.ps $a4 $asked -o cairo.prn >cairo.txt 2>&1 ||
    fail "the Cairo landscape document ${asked:+($asked) }was refused: $(cat cairo.txt)"
  render cairo
  python3 "$layout" sheets cairo.xml 'Landscape page ([0-9]+)' 2 1 1 1 ccw 595 842 842 595 72 100 30 ||
    fail "the Cairo landscape document ${asked:+($asked) }is not laid across its sheets"
done
echo "pagelayout.sh: all passed"
