#!/usr/bin/env bash
# End-to-end: the job watermark. In one state folder tavik-host watermark
# saves a text watermark, then tavik-host print chooses it: the job's device
# context receives one watermark macro (logged with --escape-log), whose
# draw flags follow the draw mode and the first-page choice (the layout,
# orientation and application bits are the unit tests': the settings model
# allows no watermark beside a layout of several pages); Ghostscript renders the job's
# pages with the watermark's pixels at their centres, where the same job
# without it has none. A job without a watermark sends no escape.
set -euo pipefail
host="$1"
TAVIK_ROOT="$(mktemp -d)"
export TAVIK_ROOT
export TAVIK_PAPER_SIZES=english
trap 'chmod -R u+w "$TAVIK_ROOT"; rm -rf "$TAVIK_ROOT"' EXIT
fail() { echo "watermarkjob.sh: $*" >&2; exit 1; }
command -v python3 >/dev/null || fail "python3 is not installed (scripts/bootstrap installs it)"
command -v gs >/dev/null || fail "gs is not installed (scripts/bootstrap installs ghostscript)"
fixtures="$(cd "$(dirname "$0")" && pwd)/fixtures"
cd "$TAVIK_ROOT"

"$host" watermark --text TOPSECRET -o wm.ps >saved.txt || fail "the watermark was not saved"
read -r _ id _ <saved.txt
[ -n "$id" ] || fail "no watermark id: $(cat saved.txt)"

# job NAME ARGUMENTS...: prints two pages with the escape log NAME.log.
job() {
  local name="$1"
  shift
  "$host" print --pages 2 --escape-log "$name.log" -o "$name.prn" "$@" >"$name.txt" || fail "$name: $(cat "$name.txt")"
}
# flags NAME HAS... -- LACKS...: the one macro's flags hold and lack the bits.
flags() {
  python3 - "$@" <<'PY' || exit 1
import os, struct, sys
name = sys.argv[1]
lines = open(name + '.log').read().split('\n')[:-1]
if len(lines) != 1 or not lines[0].startswith('0xF4357504 '):
    sys.exit('watermarkjob.sh: %s: escapes %r' % (name, lines))
_, size, result = lines[0].split()
macro = open(name + '.log.1', 'rb').read()
total, flags = struct.unpack_from('<II', macro, 0)
if int(size) != len(macro) or total != len(macro) or int(result) <= 0:
    sys.exit('watermarkjob.sh: %s: size %s, file %d, field %d, result %s' % (name, size, len(macro), total, result))
bits = sys.argv[2:]
lacks = bits.index('--')
for bit in bits[:lacks]:
    if flags & int(bit, 16) == 0:
        sys.exit('watermarkjob.sh: %s: flags 0x%X lack %s' % (name, flags, bit))
for bit in bits[lacks + 1:]:
    if flags & int(bit, 16):
        sys.exit('watermarkjob.sh: %s: flags 0x%X hold %s' % (name, flags, bit))
PY
}
# marked NAME PAGE...: which of the pages (1 or 0 each) have marks around
# their centres, as Ghostscript renders the job.
render() {
  gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r36 -sOutputFile="$1-%d.png" "$1.prn" >"$1.gs" 2>&1 ||
    fail "Ghostscript refused $1: $(head -c 400 "$1.gs")"
  python3 - "$1" "$2" "$fixtures" <<'PY' || exit 1
import sys
sys.dont_write_bytecode = True
sys.path.insert(0, sys.argv[3])
from watermarkpdl import read_png
name, wanted = sys.argv[1], sys.argv[2]
for page, want in enumerate(wanted, 1):
    width, height, pixels = read_png('%s-%d.png' % (name, page))
    marked = 0
    for y in range(height * 2 // 5, height * 3 // 5):
        for x in range(width * 2 // 5, width * 3 // 5):
            if pixels[(y * width + x) * 3:(y * width + x) * 3 + 3] != b'\xff\xff\xff':
                marked += 1
    if (marked > 20) != (want == '1'):
        sys.exit('watermarkjob.sh: %s page %d: %d marked pixels at the centre' % (name, page, marked))
PY
}

job blended "tkdv-watermark=$id" tkdv-watermark-drawmode=blended
flags blended 0x2 0x4 0x800 0x100 -- 0x10 0x20
render blended 11
job plain
[ ! -s plain.log ] || fail "a job without a watermark sent escapes: $(cat plain.log)"
render plain 00

job first "tkdv-watermark=$id" tkdv-watermark-firstpage=wm-first-page-only-on
flags first 0x20 --
render first 10
job background "tkdv-watermark=$id" tkdv-watermark-drawmode=background
flags background 0x10 -- 0x2

echo "watermarkjob.sh: ok"
