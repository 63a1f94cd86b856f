#!/usr/bin/env bash
# End-to-end: one default paper. tavik-host devmode, print and watermark
# start from the printer's default DEVMODE, whose paper the user's paper
# sizes decide (TAVIK_PAPER_SIZES, else the locale's paper setting): A4 in
# the C locale and in Germany, Letter in the United States. Each command
# runs in a state folder of its own, and devmode once more after print, on
# the default the printer's installation published. Ghostscript measures
# the job's page behind the device prelude and reads the page the
# watermark program clips itself to (fixtures/watermarkclip.ps).
set -euo pipefail
host="$1"
prelude="$2"
clipprobe="$3/watermarkclip.ps"
work="$(mktemp -d)"
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
fail() { echo "defaultpaper.sh: $*" >&2; exit 1; }
command -v gs >/dev/null || fail "gs is not installed (scripts/bootstrap installs ghostscript)"
gs_run() { gs -q -dSAFER -dBATCH -dNOPAUSE "$@"; }

# Only the settings a row names reach the commands. de_DE is not installed
# here: the locale settings are read from its name alone.
run() {
  local root="$1"
  shift
  mkdir -p "$root"
  env -u LANG -u LC_PAPER -u LC_MEASUREMENT -u TAVIK_PAPER_SIZES -u TAVIK_COUNTRY -u TAVIK_PRODUCT \
    TAVIK_ROOT="$root" "$@"
}

devmode_paper() {
  local fields="$1"
  echo "$(sed -n 's/^dmPaperWidth=//p' "$fields") $(sed -n 's/^dmPaperLength=//p' "$fields")"
}

#       settings                                   name    tenths of mm  points
rows=(
  "LC_ALL=C                                        A4      2100 2970     595 842"
  "LC_ALL=de_DE.UTF-8                              A4      2100 2970     595 842"
  "LC_ALL=en_US.UTF-8                              Letter  2159 2794     612 792"
  "LC_ALL=C TAVIK_PAPER_SIZES=english              Letter  2159 2794     612 792"
  "LC_ALL=en_US.UTF-8 TAVIK_PAPER_SIZES=metric     A4      2100 2970     595 842"
)
n=0
for row in "${rows[@]}"; do
  read -r -a words <<<"$row"
  count=${#words[@]}
  settings=("${words[@]:0:count-5}")
  name="${words[count-5]}"
  tenths="${words[count-4]} ${words[count-3]}"
  points="${words[count-2]} ${words[count-1]}"
  what="${settings[*]}"
  n=$((n + 1))
  dir="$work/$n"

  # devmode: the DEVMODE a fresh printer starts from.
  run "$dir/devmode" "${settings[@]}" "$host" devmode >"$dir-devmode.txt" || fail "$what: devmode failed"
  [ "$(devmode_paper "$dir-devmode.txt")" = "$tenths" ] ||
    fail "$what: devmode starts from $(devmode_paper "$dir-devmode.txt"), not $name"
  grep -qx "dmFormName=$name" "$dir-devmode.txt" || fail "$what: devmode's form is not $name"

  # print: the job's page, its header's bounding box and its paper feature.
  run "$dir/print" "${settings[@]}" "$host" print -o "$dir/print/job.prn" >/dev/null || fail "$what: print failed"
  job="$dir/print/job.prn"
  sizes="$(gs_run -sDEVICE=nullpage "$prelude" "$job" | grep '^TVKLOG page ')" || fail "$what: gs read no page"
  [ "$sizes" = "TVKLOG page 1 $points" ] || fail "$what: the job's page is $sizes, not $name"
  tr -d '\r' <"$job" >"$dir/job.lf"
  [ "$(grep -a -m1 '^%%BoundingBox:' "$dir/job.lf")" = "%%BoundingBox: 0 0 $points" ] ||
    fail "$what: the job's header says $(grep -a -m1 '^%%BoundingBox:' "$dir/job.lf"), not $name"
  [ "$(grep -a 'BeginFeature: \*PageSize' "$dir/job.lf")" = "%%BeginFeature: *PageSize $name" ] ||
    fail "$what: the job's paper feature is $(grep -a 'BeginFeature: \*PageSize' "$dir/job.lf"), not $name"
  # devmode on the printer the job installed: the default it published.
  run "$dir/print" "${settings[@]}" "$host" devmode >"$dir-published.txt" || fail "$what: devmode after print failed"
  [ "$(devmode_paper "$dir-published.txt")" = "$tenths" ] ||
    fail "$what: the published default is $(devmode_paper "$dir-published.txt"), not $name"

  # watermark: the page its program lays the watermark out on.
  run "$dir/watermark" "${settings[@]}" "$host" watermark -o "$dir/wm.ps" >/dev/null || fail "$what: watermark failed"
  { cat "$clipprobe" "$dir/wm.ps"; echo showpage; } >"$dir/wmprobe.ps"
  read -r _ x0 y0 x1 y1 < <(gs_run -sDEVICE=nullpage "$dir/wmprobe.ps" | grep '^TVKCLIP ') ||
    fail "$what: the watermark program set no clip"
  [ "$((x1 - x0)) $((y0 - y1))" = "$points" ] || fail "$what: the watermark's page is $((x1 - x0)) $((y0 - y1)), not $name"
done
echo "defaultpaper.sh: $n rows passed"
