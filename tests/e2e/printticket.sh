#!/usr/bin/env bash
# End-to-end: tavik-host printticket carries a ticket into a DEVMODE that
# python3's struct and zlib read, writes tickets and capabilities that
# xmllint accepts, and refuses hostile or malformed tickets with one line.
set -euo pipefail
host="$1"
TAVIK_ROOT="$(mktemp -d)"
export TAVIK_ROOT
trap 'rm -rf "$TAVIK_ROOT"' EXIT
fail() { echo "printticket.sh: $*" >&2; exit 1; }
for tool in python3 xmllint; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/bootstrap installs it)"
done
psf=http://schemas.microsoft.com/windows/2003/08/printing/printschemaframework
psk=http://schemas.microsoft.com/windows/2003/08/printing/printschemakeywords
t="$TAVIK_ROOT/ticket.xml"
cat >"$t" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<psf:PrintTicket version="1" xmlns:psf="$psf" xmlns:psk="$psk"
  xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema">
 <psf:Feature name="psk:JobDuplexAllDocumentsContiguously"><psf:Option name="psk:TwoSidedLongEdge"/></psf:Feature>
 <psf:Feature name="psk:PageOrientation"><psf:Option name="psk:Landscape"/></psf:Feature>
 <psf:Feature name="psk:PageMediaSize"><psf:Option name="psk:ISOA4"/></psf:Feature>
 <psf:Feature name="psk:JobNUpAllDocumentsContiguously"><psf:Option>
  <psf:ScoredProperty name="psk:PagesPerSheet"><psf:Value xsi:type="xsd:integer">4</psf:Value></psf:ScoredProperty>
 </psf:Option></psf:Feature>
</psf:PrintTicket>
XML

"$host" printticket --devmode-out "$TAVIK_ROOT/d.bin" "$t" >"$TAVIK_ROOT/out.xml" || fail "the ticket was not converted"
xmllint --noout --nonet "$TAVIK_ROOT/out.xml" || fail "the ticket written is no XML"
sel() { xmllint --nonet --xpath "$1" "$TAVIK_ROOT/$2" 2>/dev/null || true; }
for want in "JobDuplexAllDocumentsContiguously psk:TwoSidedLongEdge" "PageOrientation psk:Landscape" \
            "PageMediaSize psk:ISOA4"; do
  set -- $want
  got=$(sel "string(//*[local-name()='Feature'][@name='psk:$1']/*[local-name()='Option']/@name)" out.xml)
  [ "$got" = "$2" ] || fail "$1 is \"$got\", not $2"
done
pages=$(sel "string(//*[local-name()='Feature'][@name='psk:JobNUpAllDocumentsContiguously']//*[local-name()='Value'])" out.xml)
[ "$pages" = "4" ] || fail "pages per sheet \"$pages\""

python3 - "$TAVIK_ROOT/d.bin" <<'PY' || fail "the DEVMODE does not hold what the ticket asked"
import struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
size, extra = struct.unpack_from('<HH', data, 68)
orientation, paper, length, width = struct.unpack_from('<hhhh', data, 76)
duplex, = struct.unpack_from('<h', data, 94)
# A4: paper number 9, 297 x 210 mm in tenths (the form keeps the device's name).
if (orientation, duplex, paper, length, width) != (2, 2, 9, 2970, 2100):
    sys.exit('dmOrientation %d, dmDuplex %d, paper %d %d x %d' % (orientation, duplex, paper, length, width))
start = data.index(struct.pack('<II', 5956, 0x54564E31), size)
block = data[start:start + 5956]
crc, = struct.unpack_from('<I', block, 56)
if start + 5956 > size + extra or crc != zlib.crc32(block[60:5956]):
    sys.exit('the private block at %d is not sealed' % start)
PY

"$host" printticket --capabilities >"$TAVIK_ROOT/caps.xml" || fail "no capabilities"
xmllint --noout --nonet "$TAVIK_ROOT/caps.xml" || fail "the capabilities are no XML"
first=$(sel "string(/*/*[1]/@name)" caps.xml)
[ "$first" = "ns0000:JobSimpleSecurePrint" ] || [ "${first#*:}" = "JobSimpleSecurePrint" ] || fail "first child \"$first\""
for name in PageMediaSize JobDuplexAllDocumentsContiguously JobNUpAllDocumentsContiguously; do
  [ -n "$(sel "//*[local-name()='Feature'][@name='psk:$name']/@name" caps.xml)" ] || fail "no $name"
done
for name in PageMediaSizePSWidth PageMediaSizePSHeight PageMediaSizePSWidthOffset PageMediaSizePSHeightOffset \
            PageMediaSizePSOrientation; do
  [ -n "$(sel "//*[local-name()='ParameterDef'][@name='psk:$name']/@name" caps.xml)" ] || fail "no $name"
done

# A custom page larger than the capabilities' largest is taken as that
# largest, side by side, and the ticket says so; it never wraps in the
# DEVMODE's 16-bit fields (7 m read as 446.4 mm) nor falls back to A4.
maxof() { sel "string(//*[local-name()='ParameterDef'][@name='psk:$1']/*[local-name()='Property'][@name='psf:MaxValue']/*[local-name()='Value'])" caps.xml; }
maxw=$(maxof PageMediaSizePSWidth)
maxh=$(maxof PageMediaSizePSHeight)
[ -n "$maxw" ] && [ "$maxw" -gt 0 ] && [ -n "$maxh" ] && [ "$maxh" -gt 0 ] || fail "no largest custom size: $maxw x $maxh"
for size in "7000000 6600000" "5000000 6000000" "2147483647 2147483647"; do
  set -- $size
  big="$TAVIK_ROOT/big-$1.xml"
  cat >"$big" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<psf:PrintTicket version="1" xmlns:psf="$psf" xmlns:psk="$psk"
  xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema">
 <psf:Feature name="psk:PageMediaSize"><psf:Option name="psk:PSCustomMediaSize">
  <psf:ScoredProperty name="psk:PSWidth"><psf:Value xsi:type="xsd:integer">$1</psf:Value></psf:ScoredProperty>
  <psf:ScoredProperty name="psk:PSHeight"><psf:Value xsi:type="xsd:integer">$2</psf:Value></psf:ScoredProperty>
 </psf:Option></psf:Feature>
</psf:PrintTicket>
XML
  "$host" printticket --devmode-out "$TAVIK_ROOT/big.bin" "$big" >"$TAVIK_ROOT/big.out" || fail "the $1 x $2 ticket was not converted"
  xmllint --noout --nonet "$TAVIK_ROOT/big.out" || fail "the $1 x $2 ticket written is no XML"
  got=$(sel "string(//*[local-name()='Feature'][@name='psk:PageMediaSize']/*[local-name()='Option']/@name)" big.out)
  [ "$got" = "psk:PSCustomMediaSize" ] || fail "$1 x $2 became $got"
  init() { sel "string(//*[local-name()='ParameterInit'][@name='psk:$1']/*[local-name()='Value'])" big.out; }
  [ "$(init PageMediaSizePSWidth)" = "$maxw" ] && [ "$(init PageMediaSizePSHeight)" = "$maxh" ] ||
    fail "$1 x $2 reported as $(init PageMediaSizePSWidth) x $(init PageMediaSizePSHeight), not $maxw x $maxh"
  python3 - "$TAVIK_ROOT/big.bin" "$maxw" "$maxh" <<'PY' || fail "the DEVMODE does not hold the largest page for $1 x $2"
import struct, sys
data = open(sys.argv[1], 'rb').read()
paper, length, width = struct.unpack_from('<hhh', data, 78)
want = (256, int(sys.argv[3]) // 100, int(sys.argv[2]) // 100)
if (paper, length, width) != want:
    sys.exit('paper %d %d x %d, not %d %d x %d' % ((paper, length, width) + want))
PY
done

"$host" printticket tkdv-ms-copies=3 >"$TAVIK_ROOT/k.xml" || fail "K=V was not taken"
xmllint --noout --nonet "$TAVIK_ROOT/k.xml" || fail "the K=V ticket is no XML"
copies=$(sel "string(//*[local-name()='ParameterInit'][@name='psk:JobCopiesAllDocuments']/*[local-name()='Value'])" k.xml)
[ "$copies" = "3" ] || fail "copies \"$copies\" after tkdv-ms-copies=3"
if "$host" printticket no-such-keyword=1 >/dev/null 2>"$TAVIK_ROOT/kv.err"; then fail "an unknown keyword was taken"; fi
[ "$(wc -l <"$TAVIK_ROOT/kv.err")" -eq 1 ] || fail "an unknown keyword: $(cat "$TAVIK_ROOT/kv.err")"

# Hostile and malformed tickets: one line on standard error, status 1.
printf '<?xml version="1.0"?><!DOCTYPE x [<!ENTITY e SYSTEM "file:///etc/passwd">]><psf:PrintTicket xmlns:psf="%s">&e;</psf:PrintTicket>' \
  "$psf" >"$TAVIK_ROOT/hostile.xml"
printf '<psf:PrintTicket xmlns:psf="%s"><psf:Feature' "$psf" >"$TAVIK_ROOT/broken.xml"
printf '<html/>' >"$TAVIK_ROOT/other.xml"
for bad in hostile broken other; do
  if "$host" printticket "$TAVIK_ROOT/$bad.xml" >"$TAVIK_ROOT/bad.out" 2>"$TAVIK_ROOT/bad.err"; then
    fail "the $bad ticket was taken"
  fi
  [ "$(wc -l <"$TAVIK_ROOT/bad.err")" -eq 1 ] || fail "the $bad ticket: $(cat "$TAVIK_ROOT/bad.err")"
  ! grep -q root: "$TAVIK_ROOT/bad.out" "$TAVIK_ROOT/bad.err" || fail "the $bad ticket read a file"
done
echo "printticket.sh: ok"
