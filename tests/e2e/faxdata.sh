#!/usr/bin/env bash
# End-to-end: tavik-host fax on halcyon-fax writes the fax data file from a
# phone book python3 wrote (the tkb2 layout) with a note and a confirmation
# e-mail, which python3 (configparser, struct) reads back: version 6, three
# 504-byte records in the phone book's order, the texts with their zeros. A
# phone book with a bad checksum, a count past its end or above 32 MiB gets
# one line naming it, status 1, and the data file stays byte for byte.
set -euo pipefail
host="$1"
TAVIK_ROOT="$(mktemp -d)"
export TAVIK_ROOT TAVIK_PRODUCT=halcyon-fax
trap 'chmod -R u+w "$TAVIK_ROOT"; rm -rf "$TAVIK_ROOT"' EXIT
fail() { echo "faxdata.sh: $*" >&2; exit 1; }
command -v python3 >/dev/null || fail "python3 is not installed (scripts/bootstrap installs it)"
cd "$TAVIK_ROOT"

# phonebook FILE KIND: a phone book of three entries, sound or damaged.
phonebook() {
  python3 - "$1" "$2" <<'PY'
import struct, sys, zlib
def field(text, n):
    data = text.encode('utf-16-le')[:2 * (n - 1)]
    return data + b'\0' * (2 * n - len(data))
entries = [('Carol Davis', '5550100', '7'), ('Evan Foster', '5550199', ''), ('Gil Hart', '5550142', '')]
body = b''
for i, (name, number, mailbox) in enumerate(entries, 1):
    extras = ['', '', mailbox, '', '']
    body += struct.pack('<HHB3x', i, 0, 1) + field(name, 32) + field(number, 47) + b''.join(field(e, 60) for e in extras)
kind = sys.argv[2]
count = len(entries) + (1 if kind == 'count' else 0)
crc = zlib.crc32(body) ^ (1 if kind == 'checksum' else 0)
data = b'TKPB' + struct.pack('<HBBHHII12x', 0x5347, 2, 2, 5, len(entries), count, crc) + body
if kind == 'large':
    data += b'\0' * (33 * 1024 * 1024)
open(sys.argv[1], 'wb').write(data)
PY
}

phonebook P.tkb2 sound
"$host" fax --phonebook P.tkb2 "fax-out-col/tkdv-lanfax-coversheet-col/tkdv-lanfax-coversheet-notes=Please call" \
  fax-out-col/confirmation-sheet-email=ops@example.test >fax.txt 2>&1 || fail "fax: $(cat fax.txt)"
data="$(sed -n 's/^fax-data //p' fax.txt)"
[ -f "$data" ] || fail "no fax data file: $(cat fax.txt)"
grep -qx 'recipients 3' fax.txt || fail "recipients: $(cat fax.txt)"
python3 - "$data" <<'PY' || fail "the data file does not read back"
import configparser, struct, sys
ini = configparser.ConfigParser(interpolation=None)
ini.optionxform = str
ini.read(sys.argv[1], encoding='utf-8')
def value(section, key):
    data = bytes.fromhex(ini[section][key])
    assert sum(data[:-1]) % 256 == data[-1], key
    return data[:-1]
assert ini['General']['Version'] == '6', ini['General']['Version']
assert ini['General']['Recipients'] == '3'
expected = [('Carol Davis', '5550100', 7), ('Evan Foster', '5550199', 0), ('Gil Hart', '5550142', 0)]
for i, (name, number, mailbox) in enumerate(expected, 1):
    data = value('Recipients', 'Recipient_%d' % i)
    assert len(data) == 504, len(data)
    ident, n, f, org, voice, email, box, kind = struct.unpack('<i64s94s120s94s120sIi', data)
    assert n.decode('utf-16-le').rstrip('\0') == name and f.decode('utf-16-le').rstrip('\0') == number, (n, f)
    assert box == mailbox and kind == 1, (box, kind)
note = value('Cover Sheet Note', 'Text')
assert note == 'Please call\0'.encode('utf-16-le') and ini['Cover Sheet Note']['Size'] == str(len(note)), note
email = value('Confirmation Email', 'EmailRecipients')
assert email == 'ops@example.test\0'.encode('utf-16-le') and ini['Confirmation Email']['EmailLength'] == '34'
PY
cp "$data" before.fax

for kind in checksum count large; do
  phonebook "bad-$kind.tkb2" "$kind"
  if "$host" fax --phonebook "bad-$kind.tkb2" "fax-out-col/tkdv-lanfax-coversheet-col/tkdv-lanfax-coversheet-notes=x" \
    >"$kind.txt" 2>&1; then
    fail "$kind: accepted"
  fi
  [ "$(wc -l <"$kind.txt")" -eq 1 ] && grep -qF "bad-$kind.tkb2" "$kind.txt" || fail "$kind: $(cat "$kind.txt")"
  cmp -s before.fax "$data" || fail "$kind: the data file changed"
done
echo "faxdata.sh: ok"
