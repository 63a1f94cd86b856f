#!/usr/bin/env bash
# End-to-end: tavik-host settings, the driver settings API as an
# application uses it, on the colour printer of tavik-host print (the
# obelisk product unless said): what is set and applied reaches the next
# process, the printing defaults are the printer's own, a release without
# Apply writes nothing, defaults restore, a read-only session refuses every
# write, a user without administrative rights may change only their own
# preferences, refusals are one line with the API's code; the secure-print
# override on a product holding secure jobs; then a C caller (ctypes on the
# user-interface plug-in, settingsapi.py) calls the slots by index.
set -euo pipefail
host="$1"
caller="$2"
fail() { echo "settings.sh: $*" >&2; exit 1; }
command -v python3 >/dev/null || fail "python3 is not installed (scripts/bootstrap installs it)"
roots=()
trap 'rm -rf "${roots[@]}"' EXIT
fresh() {
  TAVIK_ROOT="$(mktemp -d)"
  export TAVIK_ROOT
  roots+=("$TAVIK_ROOT")
}
# settings ARGUMENTS...: its standard output; a failure ends the test.
settings() {
  "$host" settings "$@" 2>"$TAVIK_ROOT/err.txt" || fail "settings $* failed: $(cat "$TAVIK_ROOT/err.txt")"
}
# refused CODE ARGUMENTS...: the command fails with the one line of the code
# and its words.
refused() {
  local code="$1" out status=0
  shift
  out="$("$host" settings "$@" 2>&1)" || status=$?
  [ "$status" -eq 1 ] || fail "settings $* gave status $status, not 1: $out"
  printf '%s\n' "$out" | grep -Eqx "tavik-host settings: [a-z]+( [^ ]+)?: [^()]+ \($code\)" ||
    fail "settings $* did not refuse with $code: $out"
}
export TAVIK_PRODUCT=obelisk

fresh
[ "$(settings get tkdv-ms-copies)" = "tkdv-ms-copies=1 (default)" ] ||
  [ "$(settings get tkdv-ms-copies)" = "tkdv-ms-copies=1" ] || fail "a new printer's copies are not 1"
settings list >"$TAVIK_ROOT/list.txt"
grep -qx tkdv-ms-copies "$TAVIK_ROOT/list.txt" || fail "list names no tkdv-ms-copies"
[ "$(settings set tkdv-ms-copies=3)" = applied ] || fail "set did not say applied"
[ "$(settings get tkdv-ms-copies)" = "tkdv-ms-copies=3" ] || fail "copies 3 did not reach the next process"
case "$(settings --session defaults get tkdv-ms-copies)" in
  tkdv-ms-copies=1*) ;;
  *) fail "the user's copies moved the printer's default" ;;
esac
# A release without Apply writes nothing: a read-only session's get.
[ "$(settings --read-only get tkdv-ms-copies)" = "tkdv-ms-copies=3" ] || fail "a read changed the copies"
[ "$(settings set job-sheets=job-start-sheet)" = applied ] || fail "set did not say applied"
[ "$(settings get job-sheets)" = "job-sheets=job-start-sheet" ] || fail "job-sheets did not reach the next process"
[ "$(settings unset job-sheets)" = applied ] || fail "unset did not say applied"
[ "$(settings get job-sheets)" = "job-sheets=none (default)" ] || fail "unset left $(settings get job-sheets)"
settings set job-sheets=job-start-sheet >/dev/null
[ "$(settings defaults)" = applied ] || fail "defaults did not say applied"
[ "$(settings get job-sheets tkdv-ms-copies)" = "$(printf 'job-sheets=none (default)\ntkdv-ms-copies=1')" ] ||
  fail "defaults left $(settings get job-sheets tkdv-ms-copies)"
settings set tkdv-ms-copies=3 >/dev/null
# The session's model is set up as the user-interface side sets it up: the
# vertical features know the printer and its product, so the user's
# preferences of the product's family are among its features.
case "$(settings get tkdv-doc-name-as-job-name)" in
  tkdv-doc-name-as-job-name=true*) ;;
  *) fail "the user's preferences are not in the session's model" ;;
esac

# The "none" rule, keyword answers and refusals.
[ "$(settings get fit-to-new-size.alias)" = "fit-to-new-size.alias=none" ] || fail "fit-to-new-size.alias is not none"
[ "$(settings values fit-to-new-size.alias | head -n 1)" = none ] || fail "fit-to-new-size.alias values begin otherwise"
[ "$(settings get printer-controller.alias)" = "printer-controller.alias=tkdv-obelisk" ] ||
  fail "printer-controller.alias is not the obelisk family"
refused 0x80580010 get job-password
refused 0x80580010 get accounting-user-id.helper
refused 0x80580008 get x.helper
refused 0x80580008 get tkdv-ms-copies/x1
refused 0x8058000B set job-sheets=job-end-sheet
refused 0x8058000A set job-sheets=no-such-sheet
refused 0x8058000D set output-color.helper=custom-color-output
refused 0x8058000B set output-color.helper=some-other-colour
for helper in stapling.helper output-color.helper n-up.helper; do
  refused 0x80004005 unset "$helper"
done

# Read-only: reads, lists and values answer; every write is refused.
settings --read-only get tkdv-ms-copies >/dev/null
settings --read-only list >/dev/null
refused 0x80580006 --read-only set tkdv-ms-copies=2
refused 0x80580006 --read-only unset tkdv-ms-copies
refused 0x80580006 --read-only defaults

# Without administrative rights: the preferences change, the printer's
# defaults do not.
TAVIK_ADMIN=0 settings set tkdv-ms-copies=5 >/dev/null
[ "$(settings get tkdv-ms-copies)" = "tkdv-ms-copies=5" ] || fail "a user's preferences did not change"
TAVIK_ADMIN=0 refused 0x80070005 --session defaults set tkdv-ms-copies=2
case "$(settings --session defaults get tkdv-ms-copies)" in
  tkdv-ms-copies=1*) ;;
  *) fail "a refused Apply changed the printer's default" ;;
esac

# The printer's device properties: read in their own session; written only
# by an administrator.
[ "$(settings --session properties get printer-controller.alias)" = "printer-controller.alias=tkdv-obelisk" ] ||
  fail "a printer-properties session does not read"
bidi=tkdv-device-bidi-communication
TAVIK_ADMIN=0 refused 0x80070005 --session properties set "$bidi=bidi-communication-off"
[ "$(settings --session properties get "$bidi")" = "$bidi=bidi-communication-auto" ] ||
  fail "a refused Apply changed the device properties"
settings --session properties set "$bidi=bidi-communication-off" >/dev/null
[ "$(settings --session properties get "$bidi")" = "$bidi=bidi-communication-off" ] ||
  fail "an administrator's Apply did not change the device properties"

# A DEVMODE session: the file's DEVMODE changes, no printer default moves.
settings --session defaults --out "$TAVIK_ROOT/published.dm" get tkdv-ms-copies >/dev/null
settings --devmode "$TAVIK_ROOT/published.dm" --out "$TAVIK_ROOT/four.dm" set tkdv-ms-copies=4 >/dev/null
python3 - "$TAVIK_ROOT/four.dm" <<'PY' || fail "the DEVMODE's dmCopies is not 4"
import struct, sys
data = open(sys.argv[1], "rb").read()
assert struct.unpack_from("<h", data, 86)[0] == 4
PY
[ "$(settings --devmode "$TAVIK_ROOT/four.dm" get tkdv-ms-copies)" = "tkdv-ms-copies=4" ] ||
  fail "a new session on the DEVMODE does not read 4"
[ "$(settings get tkdv-ms-copies)" = "tkdv-ms-copies=5" ] || fail "the DEVMODE session moved the preferences"
head -c 100 "$TAVIK_ROOT/published.dm" >"$TAVIK_ROOT/short.dm"
"$host" settings --devmode "$TAVIK_ROOT/short.dm" get tkdv-ms-copies 2>/dev/null &&
  fail "a DEVMODE file shorter than a DEVMODE opened a session"

# The C caller, on the printer installed above.
libraries="$(dirname "$host")"
preload=()
# A sanitizer build's library needs its runtime loaded first.
if [[ "$(ldd "$libraries/libpanelsC.so")" == *libasan* ]]; then
  preload=(env "LD_PRELOAD=$(gcc -print-file-name=libasan.so):$(gcc -print-file-name=libubsan.so)"
           "ASAN_OPTIONS=${ASAN_OPTIONS:-}:detect_leaks=0")
fi
"${preload[@]}" python3 "$caller" "$libraries" "Tavik PostScript Colour" "$TAVIK_ROOT/published.dm" ||
  fail "the C caller's checks failed"

# A range's bounds are in it, one beyond is refused.
fresh
export TAVIK_PRODUCT=quilln
[ "$(settings values tkdv-ms-copies)" = "range 1 999" ] || fail "the copies' range is $(settings values tkdv-ms-copies)"
settings set tkdv-ms-copies=999 >/dev/null
settings set tkdv-ms-copies=1 >/dev/null
refused 0x8058000C set tkdv-ms-copies=1000
refused 0x8058000C set tkdv-ms-copies=0

# The secure-print override: the passcode limits of "job-password", and a
# write that makes the job a secure one; refused where no secure jobs are held.
fresh
export TAVIK_PRODUCT=halcyon-secure
values="$(settings values override-secure-print-pin-and-set-job-type.helper)"
[ "$values" = "$(printf 'range 4 8\ncharacters 0123456789')" ] || fail "the override's limits are: $values"
TAVIK_TRACE=stderr "$host" settings set override-secure-print-pin-and-set-job-type.helper=471147 \
  >/dev/null 2>"$TAVIK_ROOT/trace.txt" || fail "the override's passcode was refused: $(tail -n 1 "$TAVIK_ROOT/trace.txt")"
[ "$(settings get tkdv-job-type)" = "tkdv-job-type=secure-print" ] || fail "the override did not make a secure job"
refused 0x80580010 get override-secure-print-pin-and-set-job-type.helper
# The passcode is nowhere at rest, in neither text form, nor in the trace.
python3 - "$TAVIK_ROOT" <<'PY' || fail "the passcode was stored or traced"
import os, sys
for text in (b"471147", "471147".encode("utf-16-le")):
    for folder, _, files in os.walk(sys.argv[1]):
        for name in files:
            with open(os.path.join(folder, name), "rb") as f:
                assert text not in f.read(), os.path.join(folder, name)
PY
fresh
export TAVIK_PRODUCT=halcyon
refused 0x80580009 set override-secure-print-pin-and-set-job-type.helper=4711

# The printer's device properties on a product with installed options that
# keeps black and white in step: the collection lists its members but the
# driver's own ("tkdv-" ones, such as the accounting selection the model
# holds there), and the sync alias names the device's feature in a
# properties session only.
fresh
export TAVIK_PRODUCT=obelisk-options
members="$(settings --session properties values installable-options.alias)"
[ "$members" = "$(printf 'installable-hard-drive-actual\ninstallable-job-accounting-system-actual')" ] ||
  fail "the installed options list: $members"
selection=installable-options-actual-col/tkdv-dev-job-accounting-system-selection
[ "$(settings --session properties get "$selection")" = "$selection=none" ] ||
  fail "the model holds no accounting selection among the installed options"
[ "$(settings --session properties values bw-sync.alias)" = "$(printf 'sync-bw-on\nsync-bw-off')" ] ||
  fail "the sync alias's values: $(settings --session properties values bw-sync.alias)"
settings --session properties set bw-sync.alias=sync-bw-on >/dev/null
[ "$(settings --session properties get tkdv-dev-sync-app-and-driver-black-and-white)" = \
  "tkdv-dev-sync-app-and-driver-black-and-white=sync-bw-on" ] || fail "bw-sync.alias did not write the device's sync"
[ "$(settings get bw-sync.alias tkdv-sync-app-and-driver-black-and-white)" = \
  "$(printf 'bw-sync.alias=sync-bw-off\ntkdv-sync-app-and-driver-black-and-white=sync-bw-off')" ] ||
  fail "outside a properties session bw-sync.alias is not the document's sync"
# The driver's colour output correction takes the device's adjustments:
# "color-adjustment-set" keeps only the custom one, so the output-colour
# helper lists and reads it alone and cannot force monochrome there.
[ "$(settings values output-color.helper)" = custom-color-output ] ||
  fail "the output colour of a colour obelisk lists $(settings values output-color.helper)"
refused 0x8058000B set output-color.helper=force-mono-output
echo "settings.sh: ok"
