#!/usr/bin/env bash
# End-to-end: every side of tavik-host names one largest number of copies.
# The print capabilities (checked with xmllint), the driver's DC_COPIES
# answer and the refusal of one copy more by each command that takes
# copies= agree; a print ticket asking far more is taken as that largest,
# with a line saying so, by printticket and by print alike. The driver
# settings API, the document property sheets and options name the same
# range on a product whose devices report their copies and on one whose
# devices report none, and the largest set through the API is the count
# the job asks the device for (the device prelude's log).
set -euo pipefail
host="$1"
prelude="$2"
TAVIK_ROOT="$(mktemp -d)"
export TAVIK_ROOT
root="$TAVIK_ROOT"
trap 'rm -rf "$root"' EXIT
fail() { echo "copies.sh: $*" >&2; exit 1; }
for tool in python3 xmllint gs; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/bootstrap installs it)"
done
cd "$TAVIK_ROOT"
sel() { xmllint --nonet --xpath "$1" "$2" 2>/dev/null || true; }

"$host" printticket --capabilities >caps.xml || fail "no capabilities"
xmllint --noout --nonet caps.xml || fail "the capabilities are no XML"
copies="//*[local-name()='ParameterDef'][@name='psk:JobCopiesAllDocuments']"
largest=$(sel "string($copies/*[local-name()='Property'][@name='psf:MaxValue']/*[local-name()='Value'])" caps.xml)
least=$(sel "string($copies/*[local-name()='Property'][@name='psf:MinValue']/*[local-name()='Value'])" caps.xml)
[[ "$largest" =~ ^[0-9]+$ ]] && [ "$largest" -gt 1 ] || fail "the capabilities' largest copies \"$largest\""
[ "$least" = 1 ] || fail "the capabilities' fewest copies \"$least\""

answered=$("$host" devcaps copies 2>devcaps.err) || fail "devcaps copies: $(cat devcaps.err)"
[ "$answered" = "$largest" ] || fail "DC_COPIES answers \"$answered\", the capabilities $largest"

# One copy more than the largest: each command refuses it with one line
# naming the same range, and makes nothing.
more=$((largest + 1))
while read -r command; do
  if "$host" $command copies=$more >out.txt 2>err.txt; then fail "$command took copies=$more"; fi
  [ "$(wc -l <err.txt)" = 1 ] || fail "$command copies=$more: not one line: $(cat err.txt)"
  grep -qx "tavik-host $command: copies: $more is out of range 1-$largest" err.txt ||
    fail "$command copies=$more: $(cat err.txt)"
  [ ! -s out.txt ] || fail "$command copies=$more wrote to standard output"
done <<'COMMANDS'
devmode
printticket
ticket
print
COMMANDS

# The driver's own range of copies (the DEVMODE's, "tkdv-ms-copies") is the
# same, on the default product (its devices report no copies of their own)
# and on obelisk (they do): the settings API's range and its refusal, the
# document pages' refusal and options' line; the largest the API takes is
# the job's copy count.
for product in "" obelisk; do
  export TAVIK_PRODUCT="$product"
  TAVIK_ROOT="$(mktemp -d -p "$root")"
  named="${product:-the default product}"
  range=$("$host" settings values tkdv-ms-copies 2>err.txt) || fail "$named: settings values: $(cat err.txt)"
  [ "$range" = "range 1 $largest" ] || fail "$named: the settings API's copies are \"$range\", not 1 to $largest"
  if "$host" settings set "tkdv-ms-copies=$more" >out.txt 2>err.txt; then
    fail "$named: settings took tkdv-ms-copies=$more"
  fi
  grep -qxF "tavik-host settings: set tkdv-ms-copies: out of range 1-$largest (0x8058000C)" err.txt ||
    fail "$named: settings set tkdv-ms-copies=$more: $(cat err.txt)"
  if "$host" sheets "tkdv-ms-copies=$more" >out.txt 2>err.txt; then
    fail "$named: the document pages took tkdv-ms-copies=$more"
  fi
  grep -qxF "tavik-host sheets: tkdv-ms-copies: $more is out of range 1-$largest" err.txt ||
    fail "$named: sheets tkdv-ms-copies=$more: $(cat err.txt)"
  "$host" options >options.txt 2>err.txt || fail "$named: options: $(cat err.txt)"
  grep -qxF "tkdv-ms-copies: *1 (1 to $largest)" options.txt ||
    fail "$named: options says $(grep '^tkdv-ms-copies:' options.txt || echo nothing of tkdv-ms-copies)"
  [ "$("$host" settings set "tkdv-ms-copies=$largest" 2>err.txt)" = applied ] ||
    fail "$named: settings set tkdv-ms-copies=$largest: $(cat err.txt)"
  "$host" print --pages 1 -o most.prn >/dev/null 2>err.txt || fail "$named: the job of $largest copies: $(cat err.txt)"
  log="$(gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage "$prelude" most.prn)" ||
    fail "$named: gs refused the job of $largest copies: $log"
  asked="$(grep '^TVKLOG setpagedevice NumCopies ' <<<"$log" | sort -u)"
  [ "$asked" = "TVKLOG setpagedevice NumCopies $largest" ] ||
    fail "$named: the job asked the device for copies: ${asked:-none}"
done
unset TAVIK_PRODUCT
TAVIK_ROOT="$root"

# A ticket asking for 5000 copies: taken as the largest, and said so.
cat >many.xml <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<psf:PrintTicket version="1" xmlns:psf="http://schemas.microsoft.com/windows/2003/08/printing/printschemaframework"
  xmlns:psk="http://schemas.microsoft.com/windows/2003/08/printing/printschemakeywords"
  xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema">
 <psf:ParameterInit name="psk:JobCopiesAllDocuments"><psf:Value xsi:type="xsd:integer">5000</psf:Value></psf:ParameterInit>
</psf:PrintTicket>
XML
said="the ticket's copies 5000 are more than the $largest the printer takes: $largest copies"
"$host" printticket --devmode-out many.bin many.xml >many.out 2>many.err || fail "the 5000 copies ticket: $(cat many.err)"
xmllint --noout --nonet many.out || fail "the ticket written is no XML"
kept=$(sel "string(//*[local-name()='ParameterInit'][@name='psk:JobCopiesAllDocuments']/*[local-name()='Value'])" many.out)
[ "$kept" = "$largest" ] || fail "5000 copies became \"$kept\", not $largest"
grep -qxF "tavik-host printticket: $said" many.err || fail "printticket did not say so: $(cat many.err)"
python3 - many.bin "$largest" <<'PY' || fail "the DEVMODE does not hold the largest copies"
import struct, sys
data = open(sys.argv[1], 'rb').read()
copies, = struct.unpack_from('<h', data, 86)
if copies != int(sys.argv[2]):
    sys.exit('dmCopies %d' % copies)
PY
"$host" print --ticket many.xml -o many.prn >summary.txt 2>print.err || fail "print --ticket: $(cat print.err)"
grep -qxF "tavik-host print: $said" print.err || fail "print did not say so: $(cat print.err)"
echo "copies.sh: ok"
