#!/usr/bin/env bash
# End-to-end: the colour mode a job announces follows the DEVMODE's colour
# on the colour fixture products (obelisk and ludgate): colour gives the
# automatic colour mode in the comments at the head of the stream and the
# automatic transform the device prelude sees, monochrome gives black-white
# and the grey transform. A monochrome product (the default halcyon) says
# black-white whatever the DEVMODE asks.
set -euo pipefail
host="$1"
prelude="$2"
TAVIK_ROOT="$(mktemp -d)"
export TAVIK_ROOT
trap 'rm -rf "$TAVIK_ROOT"' EXIT
fail() { echo "colormode.sh: $*" >&2; exit 1; }
command -v gs >/dev/null || fail "gs is not installed (scripts/bootstrap installs it)"
cd "$TAVIK_ROOT"

# product|colour mode|announced|transform (none: no colour setup)
cases=(
  "obelisk|color|AUTOMATIC|Automatic"
  "obelisk|monochrome-grayscale|BLACK_WHITE|Gray"
  "ludgate|color|AUTOMATIC|Automatic"
  "ludgate|monochrome-grayscale|BLACK_WHITE|Gray"
  "halcyon|color|BLACK_WHITE|none"
)
for case in "${cases[@]}"; do
  IFS='|' read -r product mode announced transform <<<"$case"
  TAVIK_PRODUCT="$product" "$host" print tkdv-ms-color-mode="$mode" -o job.prn >/dev/null ||
    fail "$product, $mode: the job failed"
  head="$(sed -n '1,/^%!PS-Adobe-3.0/p' job.prn | tr -d '\r')"
  lines="$(grep -a 'OID_ATT_COLOR_MODE' <<<"$head" || true)"
  [ "$lines" = "%%OID_ATT_COLOR_MODE OID_VAL_COLOR_MODE_$announced;" ] ||
    fail "$product, $mode: expected $announced at the head of the stream: $lines"
  log="$(gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage "$prelude" job.prn)" ||
    fail "$product, $mode: gs refused the job under the prelude: $log"
  transforms="$(grep 'ColorTransform' <<<"$log" || true)"
  if [ "$transform" = none ]; then
    [ -z "$transforms" ] || fail "$product, $mode: a colour transform on a monochrome device: $transforms"
  else
    [ "$transforms" = "TVKLOG put tavik\$VirtualColorDevice ColorTransform /$transform" ] ||
      fail "$product, $mode: the prelude saw: $transforms"
  fi
done
echo "colormode.sh: ok"
