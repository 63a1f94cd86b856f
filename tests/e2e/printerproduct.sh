#!/usr/bin/env bash
# End-to-end: the printer of tavik-host's commands follows the product
# TAVIK_PRODUCT names. On a state folder whose printer a job of another
# product installed, a job prints as it prints on a fresh state folder:
# after a job of the default product (a monochrome halcyon), a job of
# obelisk prints colour (the automatic colour mode at the head of the
# stream, the automatic colour transform the device prelude sees, colour
# ink on the page Ghostscript renders) and its stream is a fresh obelisk
# job's; the other way round the job is black-white again. The command that
# installs the printer anew says so in one line, with what it reset: the
# printing defaults and preferences stored for the old product (a count of
# copies set through the settings API reads as the default afterwards).
# Every command that installs the printer does likewise, and the devmode
# command, which only reads an installed printer, takes it anew as well;
# devcaps's printer answers for the product named; a printer the user
# installed for a device keeps its model.
set -euo pipefail
host="$1"
prelude="$2"
fixtures="$(cd "$(dirname "$0")" && pwd)/fixtures"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "printerproduct.sh: $*" >&2; exit 1; }
for tool in gs python3 sqlite3; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/bootstrap installs it)"
done
cd "$work"
printer="Tavik PostScript Colour"

# stream FILE: the job's bytes but for its creation date.
stream() { grep -av '^%%CreationDate' "$1"; }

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

# stored ROOT PRINTER NAME: the printer's driver data value NAME (a text).
stored() {
  python3 - "$1/state.db" "$2" "$3" <<'PY'
import sqlite3, sys
rows = sqlite3.connect(sys.argv[1]).execute(
    "select data from registry_value where hive = ? and path = 'PrinterDriverData' and name = ?",
    ("printer:" + sys.argv[2], sys.argv[3])).fetchall()
print(bytes(rows[0][0]).decode("utf-16-le").rstrip("\0") if rows else "")
PY
}

# dmcolor ROOT: dmColor of the printer's published default DEVMODE.
dmcolor() {
  python3 - "$1/state.db" "$printer" <<'PY'
import sqlite3, struct, sys
rows = sqlite3.connect(sys.argv[1]).execute(
    "select data from registry_value where hive = ? and path = 'Printer' and name = 'DefaultDevmode'",
    ("printer:" + sys.argv[2],)).fetchall()
print(struct.unpack_from("<h", bytes(rows[0][0]), 92)[0] if rows else "none")
PY
}

# note COMMAND OLD NEW: the one line COMMAND says when it installs the
# printer anew for model NEW.
note() {
  echo "tavik-host $1: the printer \"$printer\" was installed for $2: installed anew for $3; its printing defaults and preferences were reset"
}

# job NAME PRODUCT: a one-page job on PRODUCT (empty: the default) in the
# state folder NAME, its stream in NAME.prn, standard error in NAME.err.
job() {
  TAVIK_ROOT="$work/$1" TAVIK_PRODUCT="$2" "$host" print --pages 1 -o "$1.prn" >/dev/null 2>"$1.err" ||
    fail "$1: the job on ${2:-the default product} failed: $(cat "$1.err")"
}

# The streams of fresh state folders, one per product.
job fresh-obelisk obelisk
job fresh-default ""
[ ! -s fresh-obelisk.err ] && [ ! -s fresh-default.err ] || fail "a first job said: $(cat fresh-*.err)"

# product|announced colour mode|colour transform (none: no colour set-up)|ink
# (-: not looked at, as the prelude plays no monochrome device)|model name
expected_obelisk="obelisk|AUTOMATIC|Automatic|colour|Obelisk 9300"
expected_default="|BLACK_WHITE|none|-|Halcyon 5200"
check_job() {
  local name="$1" product announced transform inked model
  IFS='|' read -r product announced transform inked model <<<"$2"
  head="$(sed -n '1,/^%!PS-Adobe-3.0/p' "$name.prn" | tr -d '\r')"
  lines="$(grep -a 'OID_ATT_COLOR_MODE' <<<"$head" || true)"
  [ "$lines" = "%%OID_ATT_COLOR_MODE OID_VAL_COLOR_MODE_$announced;" ] ||
    fail "$name: expected $announced at the head of the stream: $lines"
  log="$(gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r24 -sOutputFile="$name.png" "$prelude" "$name.prn")" ||
    fail "$name: gs refused the job under the prelude: $log"
  transforms="$(grep 'ColorTransform' <<<"$log" || true)"
  if [ "$transform" = none ]; then
    [ -z "$transforms" ] || fail "$name: a colour transform on a monochrome device: $transforms"
  else
    [ "$transforms" = "TVKLOG put tavik\$VirtualColorDevice ColorTransform /$transform" ] ||
      fail "$name: the prelude saw: $transforms"
  fi
  if [ "$inked" != - ]; then
    seen="$(ink "$name.png")"
    [ "$seen" = "$inked" ] || fail "$name: the rendered page has $seen ink, not $inked"
  fi
  stream "$name.prn" | cmp -s - <(stream "fresh-${product:-default}.prn") ||
    fail "$name: the job printed another stream than a first job of ${product:-the default product}"
}
check_job fresh-obelisk "$expected_obelisk"
check_job fresh-default "$expected_default"

# One product after the other in one state folder, both ways round: the
# second job is the fresh job of its product, and its command says once
# that it installed the printer anew; a third job of the same product finds
# the printer installed for it and says nothing.
for order in "|obelisk" "obelisk|"; do
  first="${order%|*}"
  second="${order#*|}"
  root="switch-${first:-default}"
  job "$root" "$first"
  job "$root" "$second"
  expected="expected_${second:-default}"
  check_job "$root" "${!expected}"
  old="expected_${first:-default}"
  [ "$(cat "$root.err")" = "$(note print "${!old##*|}" "${!expected##*|}")" ] ||
    fail "$root: the job on ${second:-the default product} said: $(cat "$root.err")"
  [ "$(stored "$work/$root" "$printer" xModelId)" = "$(stored "$work/fresh-${second:-default}" "$printer" xModelId)" ] ||
    fail "$root: the printer is installed for $(stored "$work/$root" "$printer" xModelId)"
  job "$root" "$second"
  [ ! -s "$root.err" ] || fail "$root: a second job on ${second:-the default product} said: $(cat "$root.err")"
  check_job "$root" "${!expected}"
done

# The user's stored settings of the old product go with it: copies set
# through the settings API read as the default on the new product.
export TAVIK_ROOT="$work/settings"
unset TAVIK_PRODUCT
[ "$("$host" settings set tkdv-ms-copies=3)" = applied ] || fail "settings set tkdv-ms-copies=3 failed"
got="$(TAVIK_PRODUCT=obelisk "$host" settings get tkdv-ms-copies 2>settings.err)" ||
  fail "settings get on obelisk: $(cat settings.err)"
[ "$(cat settings.err)" = "$(note settings "Halcyon 5200" "Obelisk 9300")" ] || fail "settings said: $(cat settings.err)"
case "$got" in
  "tkdv-ms-copies=1" | "tkdv-ms-copies=1 (default)") ;;
  *) fail "the copies of the old product's preferences reached the new one: $got" ;;
esac
TAVIK_PRODUCT=obelisk "$host" print --pages 1 -o settings.prn >/dev/null 2>settings.err ||
  fail "the job after settings: $(cat settings.err)"
[ ! -s settings.err ] || fail "the job after settings said: $(cat settings.err)"
stream settings.prn | cmp -s - <(stream fresh-obelisk.prn) || fail "the job after settings is not a fresh obelisk job"

# Every command that installs the printer (and devmode, which reads the
# installed one) takes it anew for its product, once, on a copy of a state
# folder whose printer a job of the default product installed.
for command in "options" "settings list" "sheets" "devmode" "fax" "coversheet tkdv-lanfax-coversheet=lanfax-coversheet-on"; do
  product=obelisk model="Obelisk 9300" id=OBL9
  case "$command" in fax | coversheet*) product=halcyon-fax model="Halcyon 7400 Fax" id=TVK-H7400F ;; esac
  name="${command%% *}"
  rm -rf "$work/cmd-$name"
  cp -a "$work/fresh-default" "$work/cmd-$name"
  read -r -a arguments <<<"$command"
  TAVIK_ROOT="$work/cmd-$name" TAVIK_PRODUCT="$product" "$host" "${arguments[@]}" >"$name.out" 2>"$name.err" ||
    fail "$command on $product: $(cat "$name.err")"
  grep -qxF "$(note "$name" "Halcyon 5200" "$model")" "$name.err" || fail "$command said: $(cat "$name.err")"
  [ "$(grep -c 'installed anew' "$name.err")" = 1 ] || fail "$command said more than once: $(cat "$name.err")"
  [ "$(stored "$work/cmd-$name" "$printer" xModelId)" = "$id" ] ||
    fail "$command: the printer is installed for $(stored "$work/cmd-$name" "$printer" xModelId), not $id"
  if [ "$product" = obelisk ]; then
    [ "$(dmcolor "$work/cmd-$name")" = 2 ] || fail "$command: the printer's default DEVMODE is not colour"
  fi
done
# devmode does not install a printer that is not installed.
export TAVIK_ROOT="$work/devmode-only"
TAVIK_PRODUCT=obelisk "$host" devmode >/dev/null 2>devmode.err || fail "devmode on a fresh folder: $(cat devmode.err)"
[ -z "$(stored "$TAVIK_ROOT" "$printer" DriverName)" ] || fail "devmode installed the printer"

# The device-capability answers of devcaps's printer follow the product
# too: built for the default product, they are built anew for obelisk, a
# colour device, and back.
export TAVIK_ROOT="$work/devcaps"
for product in "" obelisk ""; do
  answer="$(TAVIK_PRODUCT="${product:-halcyon}" "$host" devcaps colordevice 2>devcaps.err)" ||
    fail "devcaps colordevice on ${product:-the default product}: $(cat devcaps.err)"
  [ "$answer" = "$([ "$product" = obelisk ] && echo 1 || echo 0)" ] ||
    fail "devcaps colordevice on ${product:-the default product} answers $answer"
done

# A printer the user installed for a device keeps its model: jobs and
# settings of another product on it change nothing of it, while the
# command's own printer follows the product.
export TAVIK_ROOT="$work/device"
TAVIK_PRODUCT=basalt "$host" device 127.0.0.1:9 install Office tkdv-job-notification=tkdv-notification-off \
  >/dev/null || fail "no printer Office"
model="$(stored "$TAVIK_ROOT" Office xModelId)"
[ -n "$model" ] || fail "Office holds no model"
TAVIK_PRODUCT=obelisk "$host" print --printer Office --pages 1 -o office.prn >/dev/null 2>office.err ||
  fail "the job on Office: $(cat office.err)"
TAVIK_PRODUCT=obelisk "$host" settings --printer Office get tkdv-ms-copies >/dev/null 2>>office.err ||
  fail "settings on Office: $(cat office.err)"
[ ! -s office.err ] || fail "Office's commands said: $(cat office.err)"
[ "$(stored "$TAVIK_ROOT" Office xModelId)" = "$model" ] || fail "Office is installed for $(stored "$TAVIK_ROOT" Office xModelId)"
echo "printerproduct.sh: ok"
