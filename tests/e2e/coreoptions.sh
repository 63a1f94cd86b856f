#!/usr/bin/env bash
# End-to-end: what the core driver does with the DEVMODE's own options, on
# the product of each family whose job code differs (halcyon, tamarack,
# obelisk), as Ghostscript (behind the device prelude), psselect and
# tesseract read the jobs. Pages back to front: the last page first, the DSC
# ordinals counting up, psselect's first page the last one (the job matrix
# reads the sheets of 2-up and two-sided jobs back to front). The scale: the
# page's ink half its size and distance from the page's top left corner at
# 50 per cent, half its size on a landscape and a 4-up sheet. The mirror:
# tesseract reads the page only once it is mirrored back. The language
# level in the header and in the core's own page device requests. The error
# handler: a document's PostScript error printed on its page, or not. The
# tray a print ticket names, asked of the device after the plug-in's own
# tray. Colour matched by the device: the intent's colour rendering. EPS:
# its header, and nothing asked of the device. TrueType text sent as its
# face, as outlines and as bitmaps.
set -euo pipefail
host="$1"
prelude="$2"
layout="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "coreoptions.sh: $TAVIK_PRODUCT: $*" >&2; exit 1; }
for tool in gs psselect python3 tesseract; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/bootstrap installs it)"
done
gs_run() { gs -q -dSAFER -dBATCH -dNOPAUSE "$@"; }
export TAVIK_PAPER_SIZES=metric
cd "$work"

# The page texts Ghostscript prints, their numbers in order.
page_numbers() {
  gs_run -sDEVICE=txtwrite -sOutputFile=- "$prelude" "$1" | grep -o 'Page [0-9]* of' | cut -d' ' -f2 | tr '\n' ' '
}
# The first page's ink, "left bottom right top" in points.
ink_box() {
  gs_run -sDEVICE=bbox "$prelude" "$1" 2>&1 | grep -m1 '^%%HiResBoundingBox:' | cut -d' ' -f2-
}
# What tesseract reads on the first page at 72 dpi, mirrored back first
# when asked.
reads() {
  gs_run -r72 -sDEVICE=ppmraw -dLastPage=1 -sOutputFile=sheet.ppm "$prelude" "$1"
  [ "$2" = mirrored ] && python3 "$layout" mirror sheet.ppm sheet.ppm
  tesseract sheet.ppm - 2>/dev/null
}
# The header's comments, up to %%EndComments.
header() { tr -d '\r' <"$1" | sed -n '/^%!PS-Adobe/,/^%%EndComments/p'; }

# A document whose page meets a PostScript error after its text.
{
  printf '%%!PS-Adobe-3.0\n%%%%BoundingBox: 0 0 595 842\n%%%%Pages: 1\n%%%%EndComments\n%%%%Page: 1 1\n'
  printf '/Helvetica findfont 24 scalefont setfont 72 700 moveto (Before the error) show\n'
  printf '1 (two) tvkNoSuchOperator showpage\n%%%%EOF\n'
} >broken.ps

for product in halcyon tamarack obelisk; do
  export TAVIK_PRODUCT="$product"
  TAVIK_ROOT="$work/$product"
  export TAVIK_ROOT
  job() {
    local out="$1"
    shift
    "$host" print "$@" -o "$out" >"$out.txt" 2>&1 || fail "print $* failed: $(cat "$out.txt")"
  }

  # ---- Pages back to front.
  job reverse.prn --pages 3 tkdv-ms-page-order=ms-reverse
  [ "$(page_numbers reverse.prn)" = "3 2 1 " ] || fail "back to front prints pages $(page_numbers reverse.prn)"
  [ "$(grep -a '^%%Page:' reverse.prn | tr -d '\r' | tr '\n' ';')" = "%%Page: 3 1;%%Page: 2 2;%%Page: 1 3;" ] ||
    fail "the DSC pages of a job back to front: $(grep -a '^%%Page:' reverse.prn | tr '\r\n' '  ')"
  header reverse.prn | grep -qx '%%PageOrder: Descend' || fail "the header does not say %%PageOrder: Descend"
  psselect -q -p1 reverse.prn first.ps || fail "psselect refused the job back to front"
  [ "$(page_numbers first.ps)" = "3 " ] || fail "psselect's first page shows pages $(page_numbers first.ps)"

  # ---- The scale, about the page's top left corner.
  job plain.prn --pages 1
  job half.prn --pages 1 tkdv-ms-scale=50
  job plain-landscape.prn --pages 1 tkdv-ms-orientation=ms-landscape
  job half-landscape.prn --pages 1 tkdv-ms-orientation=ms-landscape tkdv-ms-scale=50
  job plain-4up.prn --pages 1 tkdv-page-layout=4-up
  job half-4up.prn --pages 1 tkdv-page-layout=4-up tkdv-ms-scale=50
  for kind in "" -landscape -4up; do
    plain="$(ink_box "plain$kind.prn")"
    half="$(ink_box "half$kind.prn")"
    python3 - "$kind" "$plain" "$half" <<'PY' || fail "the scaled page${kind:+ ($kind)}: $plain at 100 per cent, $half at 50"
import sys
kind, plain, half = sys.argv[1], [float(v) for v in sys.argv[2].split()], [float(v) for v in sys.argv[3].split()]
size = lambda box: (box[2] - box[0], box[3] - box[1])
assert all(abs(p / 2 - h) < 1.5 for p, h in zip(size(plain), size(half))), 'not half the size'
if kind == '':
    # The portrait page's top left corner is the sheet's, 842 points up.
    corner = (0, 842, 0, 842)
    assert all(abs(c + (p - c) / 2 - h) < 1.5 for c, p, h in zip(corner, plain, half)), 'not from the corner'
PY
  done

  # ---- The mirror.
  job mirrored.prn --pages 1 tkdv-ms-ps-mirrored-image=ms-on
  reads mirrored.prn mirrored | grep -q 'Page 1 of 1' || fail "the mirrored page does not read mirrored back"
  if reads mirrored.prn as-printed | grep -q 'Page 1 of 1'; then fail "the mirrored page reads unmirrored"; fi

  # ---- The language level.
  for level in 1 2 3; do
    job "level$level.prn" --pages 1 "tkdv-ms-ps-language-level=ms-$level"
    header "level$level.prn" | grep -qx "%%LanguageLevel: $level" ||
      fail "level $level: the header says $(header "level$level.prn" | grep LanguageLevel)"
    [ "$(gs_run -sDEVICE=bbox "$prelude" "level$level.prn" 2>&1 | grep -c '^%%HiResBoundingBox:')" = 1 ] ||
      fail "level $level: Ghostscript does not print the page"
  done
  header plain.prn | grep -qx '%%LanguageLevel: 3' || fail "the default job is not of level 3"
  request='featurebegin{(<<) cvx exec /PageSize [595 842] /ImagingBBox null (>>) cvx exec setpagedevice}featurecleanup'
  grep -aqF "$request" level1.prn || fail "level 1: the core asks for its page size in a form level 2 reads only"
  grep -aqF 'featurebegin{<</PageSize [595 842]' level2.prn || fail "level 2: the core's page size request"

  # ---- The error handler: on, the error is printed on the page it broke,
  # ---- over what the page held; off, the page is never printed.
  for handler in ms-on ms-off; do
    job "error-$handler.prn" --document broken.ps "tkdv-ms-ps-send-error-handler=$handler"
    gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=txtwrite -sOutputFile=- "$prelude" "error-$handler.prn" \
      >"error-$handler.txt" 2>&1 || true
    grep -q 'Error: /undefined in tvkNoSuchOperator' "error-$handler.txt" ||
      fail "error handler $handler: Ghostscript met no error: $(grep -v TVKLOG "error-$handler.txt" | head -c 300)"
    printed=no
    grep -q 'Before the error' "error-$handler.txt" && grep -q 'ERROR: undefined' "error-$handler.txt" &&
      grep -q 'OFFENDING COMMAND: tvkNoSuchOperator' "error-$handler.txt" && printed=yes
    [ "$printed" = "$([ "$handler" = ms-on ] && echo yes || echo no)" ] ||
      fail "error handler $handler: the error printed on the page: $printed"
  done

  # ---- The tray a print ticket names: the core asks for it after the
  # ---- plug-in's own tray request, so the device takes the core's.
  "$host" printticket input-tray=bypass-tray >tray.xml || fail "printticket failed"
  job tray.prn --ticket tray.xml --pages 1
  gs_run -sDEVICE=nullpage "$prelude" tray.prn >tray.log 2>&1 || fail "Ghostscript refused the tray job"
  [ "$(grep '^TVKLOG setpagedevice MediaPosition ' tray.log | tail -1)" = "TVKLOG setpagedevice MediaPosition 4" ] ||
    fail "the device was asked for trays $(grep 'MediaPosition' tray.log | tr '\n' ';')"
  grep -qx 'TVKLOG setpagedevice ManualFeed true' tray.log || fail "the bypass tray is not fed by hand"
  gs_run -sDEVICE=nullpage "$prelude" plain.prn >plain.log 2>&1 || fail "Ghostscript refused the plain job"
  if grep -q '^TVKLOG setpagedevice MediaPosition [1-9]' plain.log; then
    fail "the automatic tray's job asks for a tray: $(grep MediaPosition plain.log | tr '\n' ';')"
  fi

  # ---- Colour matched by the device: its rendering of the intent; matched
  # ---- by the host, none.
  intents() {
    gs_run -sDEVICE=nullpage -c '/findcolorrendering {dup (INTENT ) print == systemdict /findcolorrendering get exec}
      bind def' -f "$prelude" "$1" | sed -n 's/^INTENT //p' | tr '\n' ' '
  }
  job intent.prn --pages 1 tkdv-ms-icm-method=ms-device tkdv-ms-icm-intent=ms-saturation
  [ "$(intents intent.prn)" = "/Saturation " ] || fail "the device was asked for intents $(intents intent.prn)"
  job host.prn --pages 1 tkdv-ms-icm-method=ms-system
  [ -z "$(intents host.prn)" ] || fail "colour matched by the host asks the device for $(intents host.prn)"

  # ---- TrueType text downloaded: the face sent with each page (as
  # ---- outlines, or bitmaps at the device's resolution), its ink not the
  # ---- device font's, each page readable alone.
  job substituted.prn --pages 2
  for format in ms-outline ms-bitmap; do
    job "tt-$format.prn" --pages 2 tkdv-ms-true-type-opt=ms-download "tkdv-ms-ps-true-type-dl-option=$format"
    if grep -aq ' tvk$font' "tt-$format.prn"; then fail "$format: the text is set in the device's font"; fi
    [ "$(page_numbers "tt-$format.prn")" = "1 2 " ] || fail "$format: the pages show $(page_numbers "tt-$format.prn")"
    psselect -q -p2 "tt-$format.prn" tt-second.ps || fail "$format: psselect refused the job"
    [ "$(page_numbers tt-second.ps)" = "2 " ] || fail "$format: the second page alone shows $(page_numbers tt-second.ps)"
    reads "tt-$format.prn" as-printed | grep -q 'Page 1 of 2' || fail "$format: the downloaded text does not read"
    for job in substituted "tt-$format"; do
      gs_run -r72 -sDEVICE=ppmraw -dLastPage=1 -sOutputFile="$job.ppm" "$prelude" "$job.prn" >/dev/null
    done
    if cmp -s substituted.ppm "tt-$format.ppm"; then fail "$format: the text looks as the device's font does"; fi
  done

  # ---- EPS: its header, and nothing of the core's asked of the device.
  job eps.prn --pages 1 tkdv-ms-ps-output-format=ms-eps
  header eps.prn | head -1 | grep -qx '%!PS-Adobe-3.0 EPSF-3.0' || fail "the EPS header: $(header eps.prn | head -1)"
  if grep -aq 'featurebegin{<</PageSize\|TvkErrorHandler' eps.prn; then
    fail "the EPS job asks the device for its paper or sends the error handler"
  fi
  [ "$(gs_run -sDEVICE=bbox "$prelude" eps.prn 2>&1 | grep -c '^%%HiResBoundingBox:')" = 1 ] ||
    fail "Ghostscript does not print the EPS job's page"
done
echo "coreoptions.sh: all passed"
