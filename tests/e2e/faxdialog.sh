#!/usr/bin/env bash
# End-to-end: tavik-host fax playing the fax settings on halcyon-fax, in one
# state folder after a first print installed the printer. The OK of a job
# that is no fax job writes no data file; the user's cover-sheet watermarks
# are offered, the selected one removed from the list and the file (none
# selected: nothing changes) with no box shown; the preview of a watermark
# differs from that of none (python3 reads the PNG files); the fax passcode
# answered through TAVIK_PROMPT_ANSWERS is sealed for the job, kept for the
# next run and never found in clear in the state folder; an empty answer
# clears it.
set -euo pipefail
host="$1"
TAVIK_ROOT="$(mktemp -d)"
export TAVIK_ROOT
answers_dir="$(mktemp -d)"
trap 'rm -rf "$TAVIK_ROOT" "$answers_dir"' EXIT
fail() { echo "faxdialog.sh: $*" >&2; exit 1; }
command -v python3 >/dev/null || fail "python3 is not installed (scripts/bootstrap installs it)"
export TAVIK_PRODUCT=halcyon-fax
cd "$TAVIK_ROOT"
"$host" print -o job.prn >print.txt 2>&1 || fail "print: $(cat print.txt)"

# fax NAME [ARGUMENTS...]: one run, its lines in NAME.txt.
fax() {
  local name="$1"
  shift
  "$host" fax "$@" >"$name.txt" 2>&1 || fail "$name: $(cat "$name.txt")"
}
line() { grep "^$2 " "$1.txt" | head -1 | cut -d' ' -f2-; }
noboxes() { ! grep -q '^box ' "$1.txt" || fail "$1: a box was shown: $(grep '^box ' "$1.txt")"; }

# ---- The OK of a job that is no fax job ----
fax normal tkdv-job-type=normal-print
[ "$(line normal fax-data)" = none ] || fail "normal: $(cat normal.txt)"
data_files="$(find "$TAVIK_ROOT" -name 'tfd*.fax' | wc -l)"
[ "$data_files" = 0 ] || fail "normal: a fax data file was written"

# ---- The cover sheet's watermarks ----
folder="$TAVIK_ROOT/Users/$(id -u)/AppData/Tavik"
mkdir -p "$folder"
ini="$folder/TvkFaxWmV5.ini"
python3 - "$ini" <<'PY'
import sys
out = ['[General]', 'Version=1', 'NextID=4']
for number, text in ((1, 'Urgent'), (2, 'Confidential'), (3, 'Draft')):
    out += ['[%d]' % number, 'Name=' + text, 'Text=' + text, 'Red=128', 'Green=0', 'Blue=0', 'Density=100',
            'PaperID=1', 'PaperX_in10thMm=2159', 'PaperY_in10thMm=2794', 'Portrait=1', 'Version=4',
            'FontHeight=72', 'FontEscapement=450', 'FontFaceName=Arial']
open(sys.argv[1], 'w').write('\n'.join(out) + '\n')
PY
watermark=fax-out-col/tkdv-lanfax-coversheet-col/tkdv-lanfax-coversheet-watermark
fax offered --preview none.png
[ "$(line offered cover-watermarks)" = "0 65537 1 2 3" ] || fail "offered: $(cat offered.txt)"
[ "$(line offered cover-watermark)" = 0 ] || fail "offered: $(cat offered.txt)"
fax previewed "$watermark=2" --preview two.png
[ "$(line previewed cover-watermark)" = 2 ] || fail "previewed: $(cat previewed.txt)"
python3 - none.png two.png <<'PY'
import struct, sys, zlib
def pixels(path):
    data = open(path, 'rb').read()
    assert data[:8] == b'\x89PNG\r\n\x1a\n', path
    at, idat, size = 8, b'', None
    while at < len(data):
        length, kind = struct.unpack('>I4s', data[at:at + 8])
        if kind == b'IHDR':
            size = struct.unpack('>II', data[at + 8:at + 16])
        elif kind == b'IDAT':
            idat += data[at + 8:at + 8 + length]
        at += 12 + length
    return size, zlib.decompress(idat)
none, two = pixels(sys.argv[1]), pixels(sys.argv[2])
assert none[0] == two[0] == (300, 400), (none[0], two[0])
assert none[1] != two[1], 'the preview of watermark 2 shows what that of none shows'
PY

cp "$ini" ini.before
fax removenone --remove-watermark
noboxes removenone
cmp -s ini.before "$ini" || fail "removing with none selected changed the file"
[ "$(line removenone cover-watermarks)" = "0 65537 1 2 3" ] || fail "removenone: $(cat removenone.txt)"
fax removetwo "$watermark=2" --remove-watermark
noboxes removetwo
[ "$(line removetwo cover-watermark)" = 0 ] || fail "removetwo: $(cat removetwo.txt)"
[ "$(line removetwo cover-watermarks)" = "0 65537 1 3" ] || fail "removetwo: $(cat removetwo.txt)"
! grep -q '^\[2\]' "$ini" || fail "watermark 2 is still in the file"
grep -q '^\[3\]' "$ini" || fail "watermark 3 went with it"

# ---- The fax passcode ----
answer() {
  printf '%s\n' "$1" >"$answers_dir/answers"
  chmod 600 "$answers_dir/answers"
}
answer 908172
TAVIK_PROMPT_ANSWERS="$answers_dir/answers" fax typed --passcode
[ "$(line typed fax-passcode)" = tavik-simple-1 ] || fail "typed: $(cat typed.txt)"
fax kept
[ "$(line kept fax-passcode)" = tavik-simple-1 ] || fail "kept: $(cat kept.txt)"
python3 - "$TAVIK_ROOT" <<'PY'
import os, sys
clear = (b'908172', '908172'.encode('utf-16-le'))
for folder, _, files in os.walk(sys.argv[1]):
    for name in files:
        data = open(os.path.join(folder, name), 'rb').read()
        assert not any(text in data for text in clear), os.path.join(folder, name)
PY
answer ok
TAVIK_PROMPT_ANSWERS="$answers_dir/answers" fax cleared --passcode
[ "$(line cleared fax-passcode)" = none ] || fail "cleared: $(cat cleared.txt)"
fax after
[ "$(line after fax-passcode)" = none ] || fail "after: $(cat after.txt)"
echo "faxdialog.sh: ok"
