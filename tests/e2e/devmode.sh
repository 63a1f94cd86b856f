#!/usr/bin/env bash
# End-to-end: tavik-host devmode writes a DEVMODE whose bytes python3's
# struct and zlib decode as the layout says, reads it back, and refuses what
# it cannot take.
set -euo pipefail
host="$1"
TAVIK_ROOT="$(mktemp -d)"
export TAVIK_ROOT
trap 'rm -rf "$TAVIK_ROOT"' EXIT
fail() { echo "devmode.sh: $*" >&2; exit 1; }
command -v python3 >/dev/null || fail "python3 is not installed (scripts/bootstrap installs it)"
d="$TAVIK_ROOT/d.bin"
# The default DEVMODE is on the user's paper: Letter here, whatever the
# machine's locale.
export TAVIK_PAPER_SIZES=english

"$host" devmode --out "$d" tkdv-ms-orientation=ms-rotated-landscape tkdv-ms-copies=3 \
  tkdv-ms-page-order=ms-reverse entry.2=report.exe entry.12=305419896 >"$TAVIK_ROOT/written.txt"

python3 - "$d" <<'PY' || fail "the DEVMODE's bytes do not decode as laid out"
import struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
def check(ok, what):
    if not ok:
        sys.exit("devmode.sh: " + what)
name = data[0:64].decode('utf-16-le').split('\0')[0]
check(name == 'Tavik PostScript Colour', 'dmDeviceName %r' % name)
size, extra, fields = struct.unpack_from('<HHI', data, 68)
check(size == 220 and len(data) == size + extra, 'dmSize %d, dmDriverExtra %d, %d bytes' % (size, extra, len(data)))
orientation, = struct.unpack_from('<h', data, 76)
copies, = struct.unpack_from('<h', data, 86)
check(orientation == 2 and copies == 3, 'dmOrientation %d, dmCopies %d' % (orientation, copies))
check(fields & 0x1 and fields & 0x100, 'dmFields 0x%x' % fields)
form = data[102:166].decode('utf-16-le').split('\0')[0]
check(form == 'Letter', 'dmFormName %r' % form)
icm, = struct.unpack_from('<I', data, 188)
check(icm == 1, 'dmICMMethod %d' % icm)
core = data[size:]
page_order, = struct.unpack_from('<H', core, 132)
check(page_order == 1, 'page order word %d' % page_order)
flags, = struct.unpack_from('<I', core, 4)
check(flags & 0x200, 'rotated-landscape bit missing from 0x%x' % flags)
offset, = struct.unpack_from('<H', core, 114)
block = core[offset:offset + 5956]
check(len(block) == 5956, 'block of %d bytes at %d' % (len(block), offset))
bsize, signature, version, payload = struct.unpack_from('<IIII', block, 0)
check((bsize, version, payload) == (5956, 1, 5900), 'block header %r' % ((bsize, version, payload),))
check(block[4:8] == b'1NVT' and signature == 0x54564E31, 'signature %r' % block[4:8])
check(block[16:56] == bytes(40), 'reserved bytes are not zero')
crc, count = struct.unpack_from('<IH', block, 56)
check(crc == zlib.crc32(block[60:5956]), 'CRC 0x%08x, zlib says 0x%08x' % (crc, zlib.crc32(block[60:5956])))
check(count == 4, 'count %d' % count)
at, entries = 62, []
for _ in range(count):
    key, length = struct.unpack_from('<HH', block, at)
    entries.append((key, block[at + 4:at + 4 + length]))
    at += 4 + length
keys = [key for key, _ in entries]
# The model's document properties (1) and their hash (23) beside the two set.
check(keys == sorted(keys) == [1, 2, 12, 23], 'keys %r' % keys)
check(entries[1][1].decode('utf-16-le') == 'report.exe', 'entry 2 %r' % entries[1][1])
check(struct.unpack('<I', entries[2][1]) == (305419896,), 'entry 12 %r' % entries[2][1])
check(len(entries[3][1]) == 4, 'entry 23 %r' % entries[3][1])
check(block[at:] == bytes(5956 - at), 'the fill after the entries is not zero')
PY

"$host" devmode --in "$d" >"$TAVIK_ROOT/read.txt"
for line in tkdv-ms-orientation=ms-rotated-landscape tkdv-ms-copies=3 tkdv-ms-page-order=ms-reverse \
  dmOrientation=2 dmCopies=3 "private-block offset=160 entries=4" "entry 2 report.exe" "entry 12 305419896"; do
  grep -qxF "$line" "$TAVIK_ROOT/read.txt" || fail "--in does not print \"$line\""
done
# The model lists the members of a collection in the order they were last
# written, and the hash of the document properties (entry 23) follows that
# order; everything else reads back as written. The scale the model derives
# when the paper changes is the one exception: a fresh default's paper is
# already the model's default paper, so the first reading derives it and
# the document properties (entry 1) take it in once; read again, they stay.
cmp -s <(grep -v '^entry \(1\|23\) ' "$TAVIK_ROOT/written.txt") <(grep -v '^entry \(1\|23\) ' "$TAVIK_ROOT/read.txt") ||
  fail "reading the file back prints something else"
"$host" devmode --in "$d" --out "$TAVIK_ROOT/d2.bin" >/dev/null
"$host" devmode --in "$TAVIK_ROOT/d2.bin" >"$TAVIK_ROOT/read2.txt"
cmp -s <(grep -v '^entry 23 ' "$TAVIK_ROOT/read.txt") <(grep -v '^entry 23 ' "$TAVIK_ROOT/read2.txt") ||
  fail "reading the file a second time prints something else"

# Removing an entry; the printer's default gets the model's document
# properties in its fresh block.
"$host" devmode --in "$d" --out "$d" entry.2= >"$TAVIK_ROOT/removed.txt"
grep -qxF "private-block offset=160 entries=3" "$TAVIK_ROOT/removed.txt" || fail "entry.2= did not remove entry 2"
if grep -q '^entry 2 ' "$TAVIK_ROOT/removed.txt"; then fail "entry 2 is still shown"; fi
"$host" devmode >"$TAVIK_ROOT/default.txt"
grep -qxF "private-block offset=160 entries=2" "$TAVIK_ROOT/default.txt" || fail "the default's block"

# A damaged block (one byte changed inside an entry; an entry whose length
# runs past the block's end, under the CRC of what it holds) reads empty, so
# none of its entries is taken, and the command says so in one line; the
# block written back (and saved with --out) holds only the model's document
# properties and their hash.
for damage in "crc:checksum mismatch" "overrun:an entry runs past the block's end"; do
  kind="${damage%%:*}"
  reason="${damage#*:}"
  python3 - "$d" "$TAVIK_ROOT/damaged.bin" "$kind" <<'PY'
import struct, sys, zlib
data = bytearray(open(sys.argv[1], 'rb').read())
block = 220 + 160
if sys.argv[3] == 'crc':
    data[block + 62 + 4] ^= 1
else:
    struct.pack_into('<H', data, block + 62 + 2, 6000)
    struct.pack_into('<I', data, block + 56, zlib.crc32(bytes(data[block + 60:block + 5956])))
open(sys.argv[2], 'wb').write(bytes(data))
PY
  "$host" devmode --in "$TAVIK_ROOT/damaged.bin" --out "$TAVIK_ROOT/replaced.bin" >"$TAVIK_ROOT/damaged.txt" ||
    fail "a DEVMODE with a damaged block ($kind) was refused"
  grep -qxF "private-block offset=160 entries=2" "$TAVIK_ROOT/damaged.txt" || fail "a damaged block ($kind) is not replaced"
  [ "$(grep -c '^private-block damaged' "$TAVIK_ROOT/damaged.txt")" = 1 ] &&
    grep -qxF "private-block damaged: $reason, read as empty" "$TAVIK_ROOT/damaged.txt" ||
    fail "the damage ($kind) is not named: $(grep '^private-block' "$TAVIK_ROOT/damaged.txt")"
  if grep -q '^entry 12 ' "$TAVIK_ROOT/damaged.txt"; then fail "a damaged block's entry was taken ($kind)"; fi
  grep -q '^entry 1 ' "$TAVIK_ROOT/damaged.txt" || fail "no document properties after a damaged block ($kind)"
  # The saved DEVMODE's block is whole again: read back, nothing is damaged.
  "$host" devmode --in "$TAVIK_ROOT/replaced.bin" >"$TAVIK_ROOT/replaced.txt"
  if grep -q '^private-block damaged' "$TAVIK_ROOT/replaced.txt"; then fail "the saved block ($kind) reads damaged"; fi
done
if grep -q '^private-block damaged' "$TAVIK_ROOT/read.txt" "$TAVIK_ROOT/default.txt"; then
  fail "a whole block was called damaged"
fi

# The round trip through the data model: a copy of a written DEVMODE with
# paper number 3 comes back as 11x17 with its size and a form name and with
# the model's document properties (entry 1) and their hash (entry 23); user
# changes reach the public fields; a further pass keeps the public fields and
# the PostScript core's words.
a="$TAVIK_ROOT/a.bin"
"$host" devmode --out "$a" >/dev/null
python3 - "$a" "$TAVIK_ROOT/a3.bin" <<'PY'
import struct, sys
data = bytearray(open(sys.argv[1], 'rb').read())
struct.pack_into('<h', data, 78, 3)
open(sys.argv[2], 'wb').write(bytes(data))
PY
"$host" devmode --in "$TAVIK_ROOT/a3.bin" --out "$TAVIK_ROOT/b.bin" >/dev/null
"$host" devmode --in "$TAVIK_ROOT/b.bin" --out "$TAVIK_ROOT/c.bin" sides=two-sided-short-edge \
  tkdv-ms-orientation=ms-landscape tkdv-ms-copies=2 >/dev/null
"$host" devmode --in "$TAVIK_ROOT/c.bin" --out "$TAVIK_ROOT/d.bin" >/dev/null
python3 - "$TAVIK_ROOT/b.bin" "$TAVIK_ROOT/c.bin" "$TAVIK_ROOT/d.bin" <<'PY' || fail "the round trip through the data model"
import struct, sys
b, c, d = (open(path, 'rb').read() for path in sys.argv[1:4])
def check(ok, what):
    if not ok:
        sys.exit("devmode.sh: " + what)
def keys(data):
    size, = struct.unpack_from('<H', data, 68)
    core = data[size:]
    offset, = struct.unpack_from('<H', core, 114)
    block = core[offset:offset + 5956]
    count, = struct.unpack_from('<H', block, 60)
    at, found = 62, {}
    for _ in range(count):
        key, length = struct.unpack_from('<HH', block, at)
        found[key] = block[at + 4:at + 4 + length]
        at += 4 + length
    return found
fields, = struct.unpack_from('<I', b, 72)
paper, length, width = struct.unpack_from('<hhh', b, 78)
form = b[102:166].decode('utf-16-le').split('\0')[0]
check((paper, width, length) == (17, 2794, 4318), 'b.bin: paper %d, %d x %d' % (paper, width, length))
check(fields & 0x2, 'b.bin: DM_PAPERSIZE missing from 0x%x' % fields)
check(form != '', 'b.bin: no form name')
entries = keys(b)
check(1 in entries and len(entries[1]) > 0, 'b.bin: entry 1 %r' % sorted(entries))
check(23 in entries and len(entries[23]) == 4, 'b.bin: entry 23 %r' % sorted(entries))
orientation, = struct.unpack_from('<h', c, 76)
copies, = struct.unpack_from('<h', c, 86)
duplex, = struct.unpack_from('<h', c, 94)
check((duplex, orientation, copies) == (3, 2, 2), 'c.bin: dmDuplex %d, dmOrientation %d, dmCopies %d'
      % (duplex, orientation, copies))
check(c[:220] == d[:220], 'd.bin: public fields differ from c.bin at %r'
      % [i for i in range(220) if c[i] != d[i]])
check(c[220:220 + 160] == d[220:220 + 160], 'd.bin: the PostScript core words differ from c.bin at %r'
      % [i for i in range(160) if c[220 + i] != d[220 + i]])
PY

# A tray is the job's tray with or without its collection, and in the job's
# effective collection: the DEVMODE's source is the tray's bin (4, the
# bypass tray), its bytes say so.
for tray in input-tray=bypass-tray media-col/input-tray=bypass-tray \
  tkdv-effective-col/media-col/input-tray=bypass-tray; do
  "$host" devmode --out "$TAVIK_ROOT/tray.bin" "$tray" >/dev/null || fail "$tray was refused"
  source="$(python3 -c 'import struct, sys; print(struct.unpack_from("<h", open(sys.argv[1], "rb").read(), 88)[0])' \
    "$TAVIK_ROOT/tray.bin")"
  [ "$source" = 4 ] || fail "$tray: dmDefaultSource $source"
done

# Refused, each with one line and status 1.
head -c 219 "$d" >"$TAVIK_ROOT/short.bin"
python3 - "$d" "$TAVIK_ROOT/claims.bin" <<'PY'
import struct, sys
data = bytearray(open(sys.argv[1], 'rb').read())
struct.pack_into('<H', data, 70, 65535)
open(sys.argv[2], 'wb').write(bytes(data))
PY
check_refused() {
  if "$host" devmode "$@" >/dev/null 2>"$TAVIK_ROOT/error"; then fail "$* was accepted"; fi
  [ "$(wc -l <"$TAVIK_ROOT/error")" -eq 1 ] || fail "$*: not one line of error"
}
check_refused tkdv-ms-no-such=1
check_refused tkdv-ms-orientation=sideways
check_refused tkdv-ms-copies=many
check_refused tkdv-ms-copies=0
check_refused tkdv-ms-copies=1000
check_refused entry.3=x
check_refused entry.12=twelve
check_refused entry.12=4294967296
check_refused copies
check_refused input-tray=tray-9
check_refused --in "$TAVIK_ROOT/short.bin"
check_refused --in "$TAVIK_ROOT/claims.bin"
check_refused --in "$TAVIK_ROOT/missing.bin"
check_refused --out
# A change set too large for the private block: nothing is written.
long=$(python3 -c 'print("n" * 2800)')
check_refused --in "$d" --out "$TAVIK_ROOT/toolarge.bin" "entry.20=$long"
grep -q 'do not fit the private block' "$TAVIK_ROOT/error" || fail "too large: $(cat "$TAVIK_ROOT/error")"
[ ! -e "$TAVIK_ROOT/toolarge.bin" ] || fail "too large: a file was written"
exit 0
