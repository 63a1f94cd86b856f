#!/usr/bin/env bash
# End-to-end: one default paper. tavik-host devmode, print and watermark
# start from the printer's default DEVMODE, whose paper the user's paper
# sizes decide (TAVIK_PAPER_SIZES, else the locale's paper setting): A4 in
# the C locale and in Germany, Letter in the United States, a standard size
# of its paper number under its form's name (A4 is paper 9, "A4", in the
# DEVMODE devmode writes and in the one the print system keeps). Each command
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
command -v python3 >/dev/null || fail "python3 is not installed (scripts/bootstrap installs it)"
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

# The paper number of a DEVMODE's bytes (dmPaperSize, at offset 78) and
# its form name (dmFormName, 32 UTF-16 units at offset 102), read by
# python3's struct.
paper_of_bytes() {
  python3 -c '
import struct, sys
data = open(sys.argv[1], "rb").read()
size, extra = struct.unpack_from("<HH", data, 68)
if len(data) < 220 or size < 220 or len(data) < size + extra:
    sys.exit("a DEVMODE of %d bytes claiming %d and %d" % (len(data), size, extra))
print(struct.unpack_from("<h", data, 78)[0], data[102:166].decode("utf-16-le").split("\0")[0])' "$1"
}

# The same of the default DEVMODE the print system keeps for the printer
# ("DefaultDevmode" of its "Printer" key in the state database).
paper_of_printer() {
  local root="$1" printer="$2"
  python3 -c '
import sqlite3, sys
row = sqlite3.connect(sys.argv[1]).execute(
    "select data from registry_value where hive = ? and path = ? and name = ?",
    ("printer:" + sys.argv[2], "Printer", "DefaultDevmode")).fetchone()
if row is None:
    sys.exit("the printer %s has no default DEVMODE" % sys.argv[2])
open(sys.argv[3], "wb").write(row[0])' "$root/state.db" "$printer" "$root/default.bin" &&
    paper_of_bytes "$root/default.bin"
}
printer="Tavik PostScript Colour"

#       settings                                   name    number  tenths of mm  points
rows=(
  "LC_ALL=C                                        A4      9       2100 2970     595 842"
  "LC_ALL=de_DE.UTF-8                              A4      9       2100 2970     595 842"
  "LC_ALL=en_US.UTF-8                              Letter  1       2159 2794     612 792"
  "LC_ALL=C TAVIK_PAPER_SIZES=english              Letter  1       2159 2794     612 792"
  "LC_ALL=en_US.UTF-8 TAVIK_PAPER_SIZES=metric     A4      9       2100 2970     595 842"
)
n=0
for row in "${rows[@]}"; do
  read -r -a words <<<"$row"
  count=${#words[@]}
  settings=("${words[@]:0:count-6}")
  name="${words[count-6]}"
  number="${words[count-5]}"
  tenths="${words[count-4]} ${words[count-3]}"
  points="${words[count-2]} ${words[count-1]}"
  what="${settings[*]}"
  n=$((n + 1))
  dir="$work/$n"

  # devmode: the DEVMODE a fresh printer starts from.
  run "$dir/devmode" "${settings[@]}" "$host" devmode --out "$dir-devmode.bin" >"$dir-devmode.txt" ||
    fail "$what: devmode failed"
  [ "$(devmode_paper "$dir-devmode.txt")" = "$tenths" ] ||
    fail "$what: devmode starts from $(devmode_paper "$dir-devmode.txt"), not $name"
  grep -qx "dmFormName=$name" "$dir-devmode.txt" || fail "$what: devmode's form is not $name"
  [ "$(paper_of_bytes "$dir-devmode.bin")" = "$number $name" ] ||
    fail "$what: devmode's DEVMODE holds paper $(paper_of_bytes "$dir-devmode.bin"), not $number ($name)"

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
  run "$dir/print" "${settings[@]}" "$host" devmode --out "$dir-published.bin" >"$dir-published.txt" ||
    fail "$what: devmode after print failed"
  [ "$(devmode_paper "$dir-published.txt")" = "$tenths" ] ||
    fail "$what: the published default is $(devmode_paper "$dir-published.txt"), not $name"
  [ "$(paper_of_bytes "$dir-published.bin")" = "$number $name" ] ||
    fail "$what: the published default holds paper $(paper_of_bytes "$dir-published.bin"), not $number ($name)"
  [ "$(paper_of_printer "$dir/print" "$printer")" = "$number $name" ] ||
    fail "$what: the printer's default DEVMODE holds paper $(paper_of_printer "$dir/print" "$printer"), not $number ($name)"

  # watermark: the page its program lays the watermark out on.
  run "$dir/watermark" "${settings[@]}" "$host" watermark -o "$dir/wm.ps" >/dev/null || fail "$what: watermark failed"
  { cat "$clipprobe" "$dir/wm.ps"; echo showpage; } >"$dir/wmprobe.ps"
  read -r _ x0 y0 x1 y1 < <(gs_run -sDEVICE=nullpage "$dir/wmprobe.ps" | grep '^TVKCLIP ') ||
    fail "$what: the watermark program set no clip"
  [ "$((x1 - x0)) $((y0 - y1))" = "$points" ] || fail "$what: the watermark's page is $((x1 - x0)) $((y0 - y1)), not $name"
done

# Every fixture product (the names an unknown one is refused with): the
# default its printer keeps after a job is the standard A4, as it is on a
# printer installed for a device at an address where none answers.
products="$(run "$work/products" TAVIK_PRODUCT=no-such-product "$host" print -o "$work/none.prn" 2>&1 >/dev/null |
  sed -n 's/.*names no fixture product (\(.*\))$/\1/p' | tr -d ',')" || true
[ -n "$products" ] || fail "no fixture product names in the refusal of an unknown one"
for product in $products; do
  dir="$work/product-$product"
  run "$dir" LC_ALL=C TAVIK_PRODUCT="$product" "$host" print -o "$dir/job.prn" >/dev/null 2>"$dir.err" ||
    fail "$product: print failed: $(cat "$dir.err")"
  [ "$(paper_of_printer "$dir" "$printer")" = "9 A4" ] ||
    fail "$product: the printer's default DEVMODE holds paper $(paper_of_printer "$dir" "$printer"), not 9 (A4)"
  n=$((n + 1))
done
for product in halcyon tamarack; do
  dir="$work/device-$product"
  run "$dir" LC_ALL=C TAVIK_PRODUCT="$product" "$host" device 127.0.0.1:9 install Office >/dev/null 2>"$dir.err" ||
    fail "$product: device install failed: $(cat "$dir.err")"
  [ "$(paper_of_printer "$dir" Office)" = "9 A4" ] ||
    fail "$product: the device's printer's default DEVMODE holds paper $(paper_of_printer "$dir" Office), not 9 (A4)"
  n=$((n + 1))
done
echo "defaultpaper.sh: $n rows passed"
