#!/usr/bin/env bash
# End-to-end: the colour mode a job announces follows the DEVMODE's colour
# on the colour fixture products (obelisk and ludgate): colour gives the
# automatic colour mode in the comments at the head of the stream and the
# automatic transform the device prelude sees, monochrome gives black-white
# and the grey transform. A job that asks no colour mode prints colour on
# them, as their printer's default DEVMODE (which tavik-host devmode shows)
# says. A monochrome product (the default halcyon) says black-white whatever
# the DEVMODE asks. Ghostscript renders each job behind the device prelude,
# which prints what the grey transform takes in grey: the page's colour
# image shows colour ink on the page exactly when the job prints colour.
set -euo pipefail
host="$1"
prelude="$2"
fixtures="$(cd "$(dirname "$0")" && pwd)/fixtures"
TAVIK_ROOT="$(mktemp -d)"
export TAVIK_ROOT
trap 'rm -rf "$TAVIK_ROOT"' EXIT
fail() { echo "colormode.sh: $*" >&2; exit 1; }
command -v gs >/dev/null || fail "gs is not installed (scripts/bootstrap installs it)"
cd "$TAVIK_ROOT"

# ink PNG: "colour" when the page has pixels of colour, "grey" when it has
# ink but none of colour, "none" on a blank page.
ink() {
  python3 - "$1" "$fixtures" <<'PY'
import sys
sys.dont_write_bytecode = True
sys.path.insert(0, sys.argv[2])
from watermarkpdl import read_png
width, height, pixels = read_png(sys.argv[1])
inked = coloured = 0
for at in range(0, len(pixels), 3):
    r, g, b = pixels[at:at + 3]
    if min(r, g, b) < 230:
        inked += 1
    if max(r, g, b) - min(r, g, b) > 24:
        coloured += 1
print('colour' if coloured else 'grey' if inked else 'none')
PY
}

# product|colour mode (empty: none asked)|announced|transform (none: no colour
# setup)|ink (-: not looked at, as the prelude plays no monochrome device)
cases=(
  "obelisk||AUTOMATIC|Automatic|colour"
  "obelisk|color|AUTOMATIC|Automatic|colour"
  "obelisk|monochrome-grayscale|BLACK_WHITE|Gray|grey"
  "ludgate||AUTOMATIC|Automatic|colour"
  "ludgate|color|AUTOMATIC|Automatic|colour"
  "ludgate|monochrome-grayscale|BLACK_WHITE|Gray|grey"
  "halcyon|color|BLACK_WHITE|none|-"
)
for case in "${cases[@]}"; do
  IFS='|' read -r product mode announced transform inked <<<"$case"
  asked=()
  [ -z "$mode" ] || asked=(tkdv-ms-color-mode="$mode")
  name="$product, ${mode:-no colour mode}"
  rm -rf state
  TAVIK_ROOT="$TAVIK_ROOT/state" TAVIK_PRODUCT="$product" "$host" print "${asked[@]}" -o job.prn >/dev/null ||
    fail "$name: the job failed"
  head="$(sed -n '1,/^%!PS-Adobe-3.0/p' job.prn | tr -d '\r')"
  lines="$(grep -a 'OID_ATT_COLOR_MODE' <<<"$head" || true)"
  [ "$lines" = "%%OID_ATT_COLOR_MODE OID_VAL_COLOR_MODE_$announced;" ] ||
    fail "$name: expected $announced at the head of the stream: $lines"
  log="$(gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r24 -sOutputFile=page.png "$prelude" job.prn)" ||
    fail "$name: gs refused the job under the prelude: $log"
  transforms="$(grep 'ColorTransform' <<<"$log" || true)"
  if [ "$transform" = none ]; then
    [ -z "$transforms" ] || fail "$name: a colour transform on a monochrome device: $transforms"
  else
    [ "$transforms" = "TVKLOG put tavik\$VirtualColorDevice ColorTransform /$transform" ] ||
      fail "$name: the prelude saw: $transforms"
  fi
  if [ "$inked" != - ]; then
    seen="$(ink page.png)"
    [ "$seen" = "$inked" ] || fail "$name: the rendered page has $seen ink, not $inked"
  fi
  if [ -z "$mode" ]; then
    # The printer's default DEVMODE, which the job started from, is colour.
    TAVIK_ROOT="$TAVIK_ROOT/state" TAVIK_PRODUCT="$product" "$host" devmode >devmode.txt ||
      fail "$name: tavik-host devmode failed"
    grep -qx 'dmColor=2' devmode.txt || fail "$name: the default DEVMODE is not colour: $(grep dmColor devmode.txt)"
  fi
done
echo "colormode.sh: ok"
