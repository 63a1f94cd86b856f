#!/usr/bin/env bash
# End-to-end: printer commands typed into the fax cover sheet's texts stay
# text. Every text field (the note and the recipients through tavik-host
# fax and a phone book; the sender's name, organisation, e-mail, voice and
# fax numbers and the custom recipients text through tavik-host coversheet)
# holds ESC, the universal exit, "@PJL", FF, CR (the note and a recipient
# also LF, SO and SI). PCL 5: the body is the driver's positioning commands
# and their texts, no other control byte; PCL XL (fixtures/watermarkpdl.py
# reads its tokens): no control byte in any text, no universal exit; both
# draw each field's printable characters. PostScript: paths only, no
# command text, one page in Ghostscript.
set -euo pipefail
host="$1"
TAVIK_ROOT="$(mktemp -d)"
export TAVIK_ROOT TAVIK_PRODUCT=halcyon-fax
trap 'chmod -R u+w "$TAVIK_ROOT"; rm -rf "$TAVIK_ROOT"' EXIT
fail() { echo "coversheettext.sh: $*" >&2; exit 1; }
for tool in python3 gs; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/bootstrap installs it)"
done
fixtures="$(cd "$(dirname "$0")" && pwd)/fixtures"
cd "$TAVIK_ROOT"

# The issue's report as it was seen: a note that ends the page language
# and starts PJL.
"$host" fax "fax-out-col/tkdv-lanfax-coversheet-col/tkdv-lanfax-coversheet-notes=$(printf 'Hi\033%%-12345X@PJL SET X=1\033E')" \
  >fax.txt 2>&1 || fail "fax: $(cat fax.txt)"
"$host" coversheet --pdl pcl tkdv-lanfax-coversheet=lanfax-coversheet-on -o cs.pcl >out.txt 2>&1 ||
  fail "coversheet: $(cat out.txt)"
[ "$(grep -c $'\e%-12345X@PJL' cs.pcl || true)" = 0 ] || fail "the note's universal exit reaches the PCL stream"

# hostile TAG: the tag, then ESC, the universal exit and a PJL command, a
# PCL reset, FF and CR, and the tag again. The text drawn is TAG%-12345X@PJL
# XETAG.
hostile() { printf '%s\033%%-12345X@PJL X\033E\f\r%s' "$1" "$1"; }
python3 - P.tkb2 <<'PY'
import struct, sys, zlib
def field(text, n):
    data = text.encode('utf-16-le')[:2 * (n - 1)]
    return data + b'\0' * (2 * n - len(data))
names = ['Rc1\x1b%-12345X@PJL X\x1bE\x0c\rRc1', 'Rc2\x0e\x0f\x1b&l0H\nRc2']
body = b''
for i, name in enumerate(names, 1):
    body += struct.pack('<HHB3x', i, 0, 1) + field(name, 32) + field('555010%d' % i, 47) + \
        b''.join(field('', 60) for _ in range(5))
count = len(names)
open(sys.argv[1], 'wb').write(b'TKPB' + struct.pack('<HBBHHII12x', 0x5347, 2, 2, 5, count, count, zlib.crc32(body)) + body)
PY
"$host" fax --phonebook P.tkb2 \
  "fax-out-col/tkdv-lanfax-coversheet-col/tkdv-lanfax-coversheet-notes=$(hostile Nt)$(printf '\n\016\017second line')" \
  >fax.txt 2>&1 || fail "fax: $(cat fax.txt)"
grep -qx 'recipients 2' fax.txt || fail "fax: $(cat fax.txt)"
col=fax-out-col/tkdv-lanfax-coversheet-col
sender=(tkdv-lanfax-coversheet=lanfax-coversheet-on "$col/tkdv-lanfax-coversheet-name=$(hostile Nm)"
        "$col/tkdv-lanfax-coversheet-organization=$(hostile Or)" "$col/tkdv-lanfax-coversheet-email=$(hostile Em)"
        "$col/tkdv-lanfax-coversheet-voicenumber=$(hostile Vo)" "$col/tkdv-lanfax-coversheet-faxnumber=$(hostile Fx)")
custom=("${sender[@]}" tkdv-lanfax-recipientinfo=lanfax-recipientinfo-custom
        "$col/tkdv-lanfax-coversheet-text=$(hostile Tx)")

for pdl in pcl pclxl ps; do
  for kind in names custom; do
    if [ "$kind" = names ]; then args=("${sender[@]}"); else args=("${custom[@]}"); fi
    "$host" coversheet --pdl "$pdl" -o "$kind.$pdl" "${args[@]}" >out.txt 2>err.txt || fail "$pdl: $(cat err.txt)"
    python3 - "$kind.$pdl" "$pdl" "$kind" "$fixtures" <<'PY' || exit 1
import re, sys
path, pdl, kind, fixtures = sys.argv[1:]
data = open(path, 'rb').read()
def fail(message):
    sys.exit('coversheettext.sh: %s %s: %s' % (pdl, kind, message))
controls = re.compile(rb'[\x00-\x1f\x7f]')
if b'\x1b%-12345X' in data:
    fail('a universal exit in the body')
if pdl == 'pcl':
    # Every escape sequence is one of the driver's: a cursor position.
    for at in (m.start() for m in re.finditer(rb'\x1b', data)):
        if not re.match(rb'\x1b\*p\d+x\d+Y', data[at:]):
            fail('an escape sequence of the text: %r' % data[at:at + 12])
    texts = re.split(rb'\x1b\*p\d+x\d+Y', data)
    if texts[0] != b'':
        fail('the body does not begin with a position: %r' % data[:12])
    texts = texts[1:]
elif pdl == 'pclxl':
    sys.path.insert(0, fixtures)
    from watermarkpdl import xl_tokens
    tokens = xl_tokens(data)
    texts = [tokens[i - 1][1] for i, (k, v, _) in enumerate(tokens) if k == 'attr' and v == 0xAB]
    if len(texts) != sum(1 for k, v, _ in tokens if k == 'op' and v == 0xA8):
        fail('a Text without its TextData')
else:
    # Paths only: every line is PostScript of the page, no text of a field.
    if re.search(rb'[\x00-\x08\x0b\x0c\x0e-\x1f\x7f]', data) or b'@PJL' in data or b'Nm' in data:
        fail('a text of the fields in the PostScript: %r' % controls.findall(data)[:5])
    sys.exit(0)
for text in texts:
    if controls.search(text):
        fail('a control character in the text %r' % text)
drawn = b'\n'.join(texts)
fields = [b'Nm', b'Or', b'Em', b'Vo', b'Fx', b'Nt'] + ([b'Rc1'] if kind == 'names' else [b'Tx'])
for tag in fields:
    if tag + b'%-12345X@PJL XE' + tag not in drawn:
        fail('%s is not drawn as its printable characters: %r' % (tag.decode(), drawn))
if kind == 'names' and b'Rc2&l0H' not in drawn:
    fail('the second recipient: %r' % drawn)
PY
  done
done
# The PostScript page renders as one page.
{ printf '%%!PS-Adobe-3.0\n'; cat names.ps; } >page.ps
gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=bbox page.ps >gs.txt 2>&1 || fail "Ghostscript: $(cat gs.txt)"
[ "$(grep -c '^%%BoundingBox' gs.txt)" = 1 ] || fail "Ghostscript: $(cat gs.txt)"
echo "coversheettext.sh: ok"
