#!/usr/bin/env bash
# End-to-end: what tavik-host settings takes, refuses and applies, as an
# application meets it. The copies keep to the printer's range (refused
# beyond it with the range named); an unset setting comes back as its
# default; "none" unspecifies the fit-to-new-size alias; settings that no
# longer fit the DEVMODE's private block fail the Apply and write nothing;
# no stored DEVMODE carries a duplex value a DEVMODE cannot hold; a printer
# that is not installed is named and refused; every refusal carries its
# code and the code's words; and an Apply refused for want of the right to
# administer the printer leaves the state database's rows as a session that
# only read leaves them, which is as the printer's installation left them:
# a session that only reads stores nothing, and device settings written
# back keep their order. Then a C caller (settingsapi.py values) checks the
# same through the API's slots.
set -euo pipefail
host="$1"
caller="$2"
fail() { echo "settingsapply.sh: $*" >&2; exit 1; }
for tool in python3 sqlite3; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/bootstrap installs it)"
done
roots=()
trap 'rm -rf "${roots[@]}"' EXIT
fresh() {
  TAVIK_ROOT="$(mktemp -d)"
  export TAVIK_ROOT
  roots+=("$TAVIK_ROOT")
}
settings() {
  "$host" settings "$@" 2>"$TAVIK_ROOT/err.txt" || fail "settings $* failed: $(cat "$TAVIK_ROOT/err.txt")"
}
# refused LINE ARGUMENTS...: the command fails with status 1 and that one line.
refused() {
  local line="$1" out status=0
  shift
  out="$("$host" settings "$@" 2>&1)" || status=$?
  [ "$status" -eq 1 ] || fail "settings $* gave status $status, not 1: $out"
  [ "$out" = "$line" ] || fail "settings $* said \"$out\", not \"$line\""
}
# dmDuplex of the DEVMODE in FILE (offset 94).
duplex_of() {
  python3 -c 'import struct, sys; print(struct.unpack_from("<h", open(sys.argv[1], "rb").read(), 94)[0])' "$1"
}
# The printer's global default DEVMODE as the state database holds it.
stored_default() {
  sqlite3 "$TAVIK_ROOT/state.db" "select writefile('$1', data) from registry_value where
    hive = 'printer:Tavik PostScript Colour' and path = 'Printer' and name = 'DefaultDevmode'" >/dev/null
  [ -s "$1" ] || fail "the printer holds no default DEVMODE"
}
# Every row of every table of the state database, sorted.
state_rows() {
  local table
  for table in $(sqlite3 "$TAVIK_ROOT/state.db" "select name from sqlite_master where type = 'table' order by name"); do
    sqlite3 "$TAVIK_ROOT/state.db" "select '$table', * from \"$table\"" -cmd ".mode quote"
  done | LC_ALL=C sort
}
# as_read READ_ARGUMENTS -- LINE ARGUMENTS...: from the same state database,
# a session that only reads (READ_ARGUMENTS) and one whose Apply is refused
# or fails (with LINE) leave the same rows.
as_read() {
  local read=() line
  while [ "$1" != -- ]; do read+=("$1"); shift; done
  shift
  line="$1"
  shift
  sqlite3 "$TAVIK_ROOT/state.db" ".backup '$TAVIK_ROOT/before.db'"
  settings "${read[@]}" >/dev/null
  state_rows >"$TAVIK_ROOT/read.txt"
  sqlite3 "$TAVIK_ROOT/state.db" ".restore '$TAVIK_ROOT/before.db'"
  refused "$line" "$@"
  state_rows >"$TAVIK_ROOT/applied.txt"
  cmp -s "$TAVIK_ROOT/read.txt" "$TAVIK_ROOT/applied.txt" ||
    fail "settings $* changed the state database: $(diff "$TAVIK_ROOT/read.txt" "$TAVIK_ROOT/applied.txt" | cut -c1-160)"
}
export TAVIK_PRODUCT=obelisk
# The C caller's library, with the sanitizer runtime loaded first where the
# build has one.
libraries="$(cd "$(dirname "$host")" && pwd)"
preload=()
if [[ "$(ldd "$libraries/libpanelsC.so")" == *libasan* ]]; then
  preload=(env "LD_PRELOAD=$(gcc -print-file-name=libasan.so):$(gcc -print-file-name=libubsan.so)"
           "ASAN_OPTIONS=${ASAN_OPTIONS:-}:detect_leaks=0")
fi

# A session that only reads stores nothing: every session of the printer,
# read-write or read-only, by an administrator or not, through tavik-host
# and through the C caller's slots, leaves every row of the state database
# as it was once the printer is installed.
fresh
settings get tkdv-ms-copies >/dev/null
state_rows >"$TAVIK_ROOT/installed.txt"
for admin in 1 0; do
  sessions=("" "--read-only" "--read-only --session defaults" "--session defaults" "--session properties")
  # Without the right to administer the printer: the sessions that need it.
  [ "$admin" = 1 ] || sessions=("--session defaults" "--session properties")
  for session in "${sessions[@]}"; do
    # shellcheck disable=SC2086
    TAVIK_ADMIN=$admin settings $session get printer-controller.alias >/dev/null
    state_rows >"$TAVIK_ROOT/after.txt"
    cmp -s "$TAVIK_ROOT/installed.txt" "$TAVIK_ROOT/after.txt" ||
      fail "a reading session (TAVIK_ADMIN=$admin $session) stored: $(diff "$TAVIK_ROOT/installed.txt" \
        "$TAVIK_ROOT/after.txt" | cut -c1-160)"
  done
  TAVIK_ADMIN=$admin "${preload[@]}" python3 "$caller" reads "$libraries" "Tavik PostScript Colour" >/dev/null ||
    fail "the C caller's reading sessions failed"
  state_rows >"$TAVIK_ROOT/after.txt"
  cmp -s "$TAVIK_ROOT/installed.txt" "$TAVIK_ROOT/after.txt" ||
    fail "the C caller's reading sessions (TAVIK_ADMIN=$admin) stored: $(diff "$TAVIK_ROOT/installed.txt" \
      "$TAVIK_ROOT/after.txt" | cut -c1-160)"
done
# A list written back keeps its order: whichever session writes the
# printer's device settings (its device properties applied with a change,
# its undoing and the change again, a preferences session between them),
# the ids the stored list held before keep their order in it, read from
# the list's bytes with python3's struct.
device_settings() {
  sqlite3 "$TAVIK_ROOT/state.db" "select hex(data) from registry_value where
    hive = 'printer:Tavik PostScript Colour' and path = 'PrinterDriverData' and name = 'XDeviceSettings'"
}
bidi=tkdv-device-bidi-communication
was="$(settings --session properties get "$bidi" | sed 's/^[^=]*=//')"
lists=("$(device_settings)")
for step in "--session properties set $bidi=bidi-communication-off" "get printer-controller.alias" \
  "--session properties set $bidi=$was" "--session properties set $bidi=bidi-communication-off"; do
  # shellcheck disable=SC2086
  settings $step >/dev/null
  lists+=("$(device_settings)")
done
python3 - "${lists[@]}" <<'PY' || fail "device settings written back changed their order"
import struct, sys

class Reader:
    """A list state: "TVAB", a version, then the list (a count, then an id
    and a value per entry)."""

    def __init__(self, data):
        assert data[:4] == b"TVAB", data[:4]
        self.data, self.at = data, 6

    def take(self, layout):
        values = struct.unpack_from("<" + layout, self.data, self.at)
        self.at += struct.calcsize("<" + layout)
        return values

    def text(self):
        (units,) = self.take("I")
        start, self.at = self.at, self.at + 2 * units
        return self.data[start:self.at]

    def ident(self):
        (kind,) = self.take("B")
        key = self.take("i") if kind in (2, 4, 6, 7) else self.text()
        if kind in (7, 8):
            self.take("H")
        return (kind, key)

    def value(self):
        kind, _ = self.take("BB")
        layouts = {3: "i", 5: "B", 6: "ii", 7: "BqBq", 8: "Bq", 9: "iiH", 12: "HBBBBBH"}
        if kind == 2:
            self.ident()
        elif kind == 4:
            self.text()
        elif kind == 10:
            self.at += self.take("I")[0]
        elif kind == 11:
            self.take("B")
            self.ids()
        else:
            self.take(layouts[kind])

    def ids(self):
        (count,) = self.take("I")
        found = []
        for _ in range(count):
            found.append(self.ident())
            self.value()
        return found

stored = [Reader(bytes.fromhex(h)).ids() for h in sys.argv[1:]]
assert all(stored), "a stored list is empty"
for number, (before, after) in enumerate(zip(stored, stored[1:]), 1):
    common = set(before) & set(after)
    kept = [key for key in before if key in common]
    written = [key for key in after if key in common]
    assert kept == written, "write %d: %d ids in another order" % (number, sum(a != b for a, b in zip(kept, written)))
PY

# The copies: the printer's range, its bounds taken, a number beyond it
# refused with the range named and nothing stored.
fresh
[ "$(settings values tkdv-ms-copies)" = "range 1 999" ] || fail "the copies' range is $(settings values tkdv-ms-copies)"
for copies in 70000 50000 1000 0 -5; do
  refused "tavik-host settings: set tkdv-ms-copies: 0x8058000C (out of range 1-999)" set "tkdv-ms-copies=$copies"
done
[ "$(settings get tkdv-ms-copies)" = "tkdv-ms-copies=1" ] || fail "a refused count changed the copies"
settings set tkdv-ms-copies=999 >/dev/null
[ "$(settings get tkdv-ms-copies)" = "tkdv-ms-copies=999" ] || fail "999 copies did not reach the next process"

# Unset: the same process applies the default, the next reads it.
settings set tkdv-ms-copies=5 >/dev/null
[ "$(settings unset tkdv-ms-copies)" = applied ] || fail "unset did not say applied"
case "$(settings get tkdv-ms-copies)" in
  "tkdv-ms-copies=1" | "tkdv-ms-copies=1 (default)") ;;
  *) fail "unset copies read $(settings get tkdv-ms-copies), not the default 1" ;;
esac
settings --out "$TAVIK_ROOT/unset.dm" get tkdv-ms-copies >/dev/null
python3 -c 'import struct, sys; assert struct.unpack_from("<h", open(sys.argv[1], "rb").read(), 86)[0] == 1' \
  "$TAVIK_ROOT/unset.dm" || fail "the user's DEVMODE does not hold the default copies after unset"

# "none", the first value the fit-to-new-size alias lists, unspecifies it.
[ "$(settings values fit-to-new-size.alias | head -n 1)" = none ] || fail "the alias does not list none first"
[ "$(settings set fit-to-new-size.alias=none)" = applied ] || fail "fit-to-new-size.alias=none was not taken"
[ "$(settings get fit-to-new-size.alias)" = "fit-to-new-size.alias=none" ] || fail "the alias does not read none"

# A DEVMODE whose private block is full (one 5690-byte entry 20 under a
# valid CRC): the Apply fails with one line and writes no file.
settings --session defaults --out "$TAVIK_ROOT/published.dm" get tkdv-ms-copies >/dev/null
python3 - "$TAVIK_ROOT/published.dm" "$TAVIK_ROOT/full.dm" <<'PY' || fail "no full DEVMODE was made"
import struct, sys, zlib
data = bytearray(open(sys.argv[1], "rb").read())
size, extra = struct.unpack_from("<HH", data, 68)
at = data.find(struct.pack("<III", 5956, 0x54564E31, 1), size)
assert size <= at and at + 5956 <= size + extra
body = struct.pack("<H", 1) + struct.pack("<HH", 20, 5690) + "x".encode("utf-16-le") * 2844 + b"\0\0"
body += bytes(5896 - len(body))
data[at + 60:at + 5956] = body
data[at + 56:at + 60] = struct.pack("<I", zlib.crc32(body))
open(sys.argv[2], "wb").write(data)
PY
refused "tavik-host settings: apply: 0x80004005 (E_FAIL)" --devmode "$TAVIK_ROOT/full.dm" --out "$TAVIK_ROOT/out.dm" \
  set tkdv-ms-copies=3
[ ! -e "$TAVIK_ROOT/out.dm" ] || fail "a failed Apply wrote its DEVMODE"
# The same block as the printer's stored default: the defaults and the
# preferences sessions' Apply fail likewise and leave every row as it was.
python3 - "$TAVIK_ROOT/full.dm" "$TAVIK_ROOT/full.sql" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
open(sys.argv[2], "w").write("update registry_value set data = x'%s' where hive = 'printer:Tavik PostScript Colour' "
                             "and path = 'Printer' and name = 'DefaultDevmode';\n" % data.hex())
PY
sqlite3 "$TAVIK_ROOT/state.db" ".read $TAVIK_ROOT/full.sql"
sqlite3 "$TAVIK_ROOT/state.db" "delete from registry_value where name = 'UserDefaultDevmode'"
for session in defaults preferences; do
  as_read --session "$session" get tkdv-ms-copies -- "tavik-host settings: apply: 0x80004005 (E_FAIL)" \
    --session "$session" set tkdv-ms-copies=3
done

# Refused for want of the right to administer the printer: the printing
# defaults and the device properties are written nowhere, not the
# printer's data, the user's store or the saved settings.
fresh
settings get tkdv-ms-copies >/dev/null
for session in defaults properties; do
  change=tkdv-ms-copies=2
  [ "$session" = properties ] && change=tkdv-device-bidi-communication=bidi-communication-off
  TAVIK_ADMIN=0 as_read --session "$session" get printer-controller.alias -- \
    "tavik-host settings: apply: 0x80070005 (E_ACCESSDENIED)" --session "$session" set "$change"
done
[ "$(settings defaults)" = applied ] || fail "defaults did not say applied"
[ "$(settings get tkdv-ms-copies)" = "tkdv-ms-copies=1" ] || fail "the restored defaults are not the printer's"

# No stored DEVMODE holds a duplex value that a DEVMODE field cannot hold:
# the printer's default and the user's applied preferences hold simplex, or
# the duplex the settings say where the product takes one.
for product in obelisk halcyon tamarack quilln; do
  fresh
  export TAVIK_PRODUCT="$product"
  settings --out "$TAVIK_ROOT/user.dm" set tkdv-ms-copies=2 >/dev/null
  stored_default "$TAVIK_ROOT/default.dm"
  for dm in default user; do
    [ "$(duplex_of "$TAVIK_ROOT/$dm.dm")" = 1 ] ||
      fail "$product: the $dm DEVMODE holds dmDuplex $(duplex_of "$TAVIK_ROOT/$dm.dm"), not simplex"
  done
done
# (quilln, the last, offers both sides.)
settings --out "$TAVIK_ROOT/long.dm" set sides=two-sided-long-edge >/dev/null
[ "$(duplex_of "$TAVIK_ROOT/long.dm")" = 2 ] || fail "two-sided-long-edge is dmDuplex $(duplex_of "$TAVIK_ROOT/long.dm")"
export TAVIK_PRODUCT=obelisk

# A printer that is not installed is named and refused, and stays so.
fresh
settings get tkdv-ms-copies >/dev/null
refused 'tavik-host settings: no printer "Typo" is installed' --printer Typo set tkdv-ms-copies=5
[ -z "$(sqlite3 "$TAVIK_ROOT/state.db" "select 1 from registry_key where hive like 'printer:Typo%' limit 1")" ] ||
  fail "the refused printer is in the state database"

# Every code printed carries its words.
refused "tavik-host settings: get bogus: 0x80580008 (unknown keyword)" get bogus
refused "tavik-host settings: values tkdv-media-size-option: 0x80580009 (not supported by this printer)" \
  values tkdv-media-size-option
refused "tavik-host settings: set job-sheets: 0x8058000B (value not supported)" set job-sheets=job-end-sheet
refused "tavik-host settings: set job-sheets: 0x8058000A (no value of that name)" set job-sheets=no-such-sheet
refused "tavik-host settings: get job-password: 0x80580010 (may not be read)" get job-password
refused "tavik-host settings: unset n-up.helper: 0x80004005 (E_FAIL)" unset n-up.helper
refused "tavik-host settings: set tkdv-ms-copies: 0x80580006 (a write in a read-only session)" --read-only \
  set tkdv-ms-copies=2

# The C caller, on the printer of the last session, then on a printer of
# the default product, whose devices report no copies of their own: the
# copies' range is the printer's there too.
for product in obelisk ""; do
  if [ -z "$product" ]; then
    fresh
    unset TAVIK_PRODUCT
  fi
  settings --session defaults --out "$TAVIK_ROOT/published.dm" get tkdv-ms-copies >/dev/null
  "${preload[@]}" python3 "$caller" values "$libraries" "Tavik PostScript Colour" "$TAVIK_ROOT/published.dm" ||
    fail "the C caller's checks failed on ${product:-the default product}"
done
echo "settingsapply.sh: ok"
