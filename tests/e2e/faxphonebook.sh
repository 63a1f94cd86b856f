#!/usr/bin/env bash
# End-to-end: the phone-book document types and the user's default phone
# book that a fax printer's installation sets up, read from the state
# database by python3; the registered open command, split by python's
# shlex, lists a python-written phone book through dialbookC; a default
# phone book already there (even no phone book) stays byte for byte and a
# link there is not written through; dialbookC refuses a bad checksum, a
# count past the file's end and a file over 32 MiB with one line and status
# 1, changing nothing.
set -euo pipefail
host="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "faxphonebook.sh: $*" >&2; exit 1; }
command -v python3 >/dev/null || fail "python3 is not installed (scripts/bootstrap installs it)"
export TAVIK_PRODUCT=halcyon-fax
cd "$work"

# A phone book of the latest format written by python: the entries given
# as NAME=FAX arguments after the file; "--count N" first writes N as the
# record count.
cat >writebook.py <<'PY'
import struct, sys, zlib
out, args = sys.argv[1], sys.argv[2:]
count = None
if args[:1] == ['--count']:
    count, args = int(args[1]), args[2:]
def text(value, length):
    data = value.encode('utf-16-le')
    return data + b'\0' * (2 * length - len(data))
records = b''
for number, entry in enumerate(args, 1):
    name, fax = entry.split('=')
    records += struct.pack('<HHB3x', number, 0, 1) + text(name, 32) + text(fax, 47) + text('', 60) * 5
header = struct.pack('<4sHBBHHII12x', b'TKPB', 0x5347, 2, 2, 5, len(args),
                     len(args) if count is None else count, zlib.crc32(records))
open(out, 'wb').write(header + records)
PY

# install ROOT: a fresh state folder with the printer installed by a first print.
install() {
  mkdir -p "$1"
  TAVIK_ROOT="$1" "$host" print -o "$1/job.prn" >"$1/print.txt" 2>&1 || fail "print: $(cat "$1/print.txt")"
}
personal() { echo "$1/Users/$(id -u)/PrinterDriver"; }

# ---- The set-up ----
install "$work/setup"
python3 writebook.py book.tkb2 'Ann Lee=+44 20 1234' 'Bob=555'
python3 - "$work/setup/state.db" "$work/book.tkb2" "$(personal "$work/setup")/default.tkb2" <<'PY'
import os, shlex, sqlite3, struct, subprocess, sys, zlib
db, book, default = sys.argv[1:]
def value(path):
    rows = sqlite3.connect(db).execute(
        "select data from registry_value where hive = 'machine/root10' and path = ? and name = ''", (path,)).fetchall()
    assert len(rows) == 1, (path, rows)
    data = bytes(rows[0][0])
    return data.decode('utf-16-le' if b'\0' in data else 'utf-8').rstrip('\0')
assert value('.tkb') == 'TavikPhoneBook.Document', value('.tkb')
assert value('.tkb2') == 'TavikPhoneBookV2.Document', value('.tkb2')
commands = set()
for kind in ('TavikPhoneBook.Document', 'TavikPhoneBookV2.Document'):
    icon = value(kind + '\\DefaultIcon')
    assert icon.endswith(',0'), icon
    editor = icon[:-2]
    assert os.path.isabs(editor) and os.path.basename(editor) == 'dialbookC', editor
    assert os.access(editor, os.X_OK), editor
    command = value(kind + '\\shell\\open\\command')
    assert command == '"%s" -f "%%1"' % editor, command
    commands.add(command)
for extension in ('.tkb', '.tkb2'):
    commands.add(value(extension + '\\shell\\open\\command'))
assert len(commands) == 1, commands
# The shell's start of a phone book: the command line split, %1 the file.
argv = [book if a == '%1' else a for a in shlex.split(commands.pop())]
listed = subprocess.run(argv, capture_output=True, text=True, check=True).stdout
assert listed == 'entry 1 individual Ann Lee +44 20 1234\nentry 2 individual Bob 555\n', listed
# The default phone book: a 2.2 phone book without entries.
data = open(default, 'rb').read()
magic, kind, major, minor, fields, last, count, crc = struct.unpack('<4sHBBHHII', data[:20])
assert (magic, kind, major, minor, count) == (b'TKPB', 0x5347, 2, 2, 0), data[:20]
assert len(data) == 32 and data[20:] == b'\0' * 12 and crc == zlib.crc32(data[32:]), data
PY

# ---- What is already there stays ----
kept="$(personal "$work/kept")"
mkdir -p "$kept"
printf 'not a phone book\n' >"$kept/default.tkb2"
cp "$kept/default.tkb2" kept.before
install "$work/kept"
cmp -s kept.before "$kept/default.tkb2" || fail "the file already there was changed"

linked="$(personal "$work/linked")"
mkdir -p "$linked"
ln -s "$work/elsewhere.tkb2" "$linked/default.tkb2"
install "$work/linked"
[ -L "$linked/default.tkb2" ] || fail "the link was replaced"
[ ! -e "$work/elsewhere.tkb2" ] || fail "the phone book was written through the link"

# ---- dialbookC refuses what is no sound phone book ----
editor="$work/setup/spool/drivers/x64/3/dialbookC"
python3 writebook.py badsum.tkb2 'Ann=1'
python3 - badsum.tkb2 <<'PY'
import sys
data = bytearray(open(sys.argv[1], 'rb').read())
data[16] ^= 1
open(sys.argv[1], 'wb').write(data)
PY
python3 writebook.py pastend.tkb2 --count 3 'Ann=1' 'Bob=2'
python3 writebook.py large.tkb2 'Ann=1'
truncate -s $((32 * 1024 * 1024 + 1)) large.tkb2
for book in badsum pastend large; do
  sum_before="$(sha256sum "$book.tkb2")"
  status=0
  "$editor" -f "$book.tkb2" >"$book.out" 2>&1 || status=$?
  [ "$status" = 1 ] || fail "$book: status $status"
  [ "$(wc -l <"$book.out")" = 1 ] || fail "$book: $(cat "$book.out")"
  grep -qx "dialbookC: $book.tkb2: not a sound phone book" "$book.out" || fail "$book: $(cat "$book.out")"
  [ "$(sha256sum "$book.tkb2")" = "$sum_before" ] || fail "$book: the file changed"
done
echo "faxphonebook.sh: ok"
