#!/usr/bin/env bash
# End-to-end: custom page sizes against the printer's range of custom
# sizes, through a print ticket (tavik-host print --ticket) and through the
# custom-size settings on print's command line. A size below the range is
# refused with one line and status 1, and nothing is printed; a size above
# it prints on the largest the printer takes, side by side, with one line
# saying so; a size within it (either way round) prints as asked. The page
# each job asks for is what Ghostscript renders (png16m at 36 dpi). devmode
# and printticket take the custom-size settings alike into the DEVMODE and
# the ticket they write.
set -euo pipefail
host="$1"
TAVIK_ROOT="$(mktemp -d)"
export TAVIK_ROOT
trap 'rm -rf "$TAVIK_ROOT"' EXIT
fail() { echo "customsizerange.sh: $*" >&2; exit 1; }
for tool in gs python3 xmllint; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/bootstrap installs it)"
done
cd "$TAVIK_ROOT"
psf=http://schemas.microsoft.com/windows/2003/08/printing/printschemaframework
psk=http://schemas.microsoft.com/windows/2003/08/printing/printschemakeywords

# The job's page as Ghostscript renders it, in whole millimetres ("W x L"),
# the shorter side first.
page_mm() {
  rm -f page-*.png
  gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r36 -o 'page-%d.png' "$1" >/dev/null 2>&1 || return 1
  python3 - page-1.png <<'PY'
import struct, sys
data = open(sys.argv[1], 'rb').read()
width, height = struct.unpack('>II', data[16:24])
# 36 pixels an inch, 25.4 mm an inch.
sides = sorted(round(side * 25.4 / 36) for side in (width, height))
print('%d x %d' % tuple(sides))
PY
}

# The ticket printer's range, from its capabilities (micrometres), and in
# whole millimetres as pages are compared.
"$host" printticket --capabilities >caps.xml || fail "no capabilities"
param() {
  xmllint --nonet --xpath "string(//*[local-name()='ParameterDef'][@name='psk:$1']/*[local-name()='Property'][@name='psf:$2']/*[local-name()='Value'])" caps.xml
}
minw_um=$(param PageMediaSizePSWidth MinValue)
minl_um=$(param PageMediaSizePSHeight MinValue)
mm() { python3 -c "import sys; print(round(float(sys.argv[1]) / 1000))" "$1"; }
minw=$(mm "$minw_um")
minl=$(mm "$minl_um")
maxw_um=$(param PageMediaSizePSWidth MaxValue)
maxl_um=$(param PageMediaSizePSHeight MaxValue)
maxw=$(mm "$maxw_um")
maxl=$(mm "$maxl_um")
[ "$minw" -gt 1 ] && [ "$minl" -gt "$minw" ] && [ "$maxw" -gt "$minl" ] && [ "$maxl" -gt "$maxw" ] ||
  fail "an odd range: $minw x $minl to $maxw x $maxl mm"

ticket() {
  cat >"$1" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<psf:PrintTicket version="1" xmlns:psf="$psf" xmlns:psk="$psk"
  xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema">
 <psf:Feature name="psk:PageMediaSize"><psf:Option name="psk:PSCustomMediaSize">
  <psf:ScoredProperty name="psk:PSWidth"><psf:Value xsi:type="xsd:integer">$2</psf:Value></psf:ScoredProperty>
  <psf:ScoredProperty name="psk:PSHeight"><psf:Value xsi:type="xsd:integer">$3</psf:Value></psf:ScoredProperty>
 </psf:Option></psf:Feature>
</psf:PrintTicket>
XML
}

# check NAME STATUS PAGE NOTE [print arguments...]: the job's status, its
# page ("-" for none) and its line on standard error: "refused" (one line
# of reason, nothing printed), "clamped" (one line naming the page it
# prints on) or "none".
check() {
  local name="$1" status="$2" page="$3" note="$4"
  shift 4
  local got=0
  "$host" print -o "$name.prn" "$@" >/dev/null 2>"$name.err" || got=$?
  [ "$got" = "$status" ] || fail "$name: status $got, not $status: $(cat "$name.err")"
  case "$note" in
    refused)
      [ "$(wc -l <"$name.err")" = 1 ] && grep -q '^tavik-host print: .*smaller than' "$name.err" ||
        fail "$name: not one line of refusal: $(cat "$name.err")"
      if [ -s "$name.prn" ]; then fail "$name: a refused job was printed"; fi
      return
      ;;
    clamped)
      # The line names the page it prints on (in tenths where they count).
      local said
      said="$(sed -n 's/^tavik-host print: .*larger than .*: it prints on \([0-9.]*\) x \([0-9.]*\) mm$/\1 \2/p' "$name.err")"
      [ "$(wc -l <"$name.err")" = 1 ] && [ -n "$said" ] &&
        [ "$(python3 -c 'import sys; print("%d x %d" % tuple(sorted(round(float(v)) for v in sys.argv[1:])))' $said)" = "$page" ] ||
        fail "$name: no line saying it prints on $page mm: $(cat "$name.err")"
      ;;
    none)
      [ ! -s "$name.err" ] || fail "$name: $(cat "$name.err")"
      ;;
  esac
  local rendered
  rendered="$(page_mm "$name.prn")" || fail "$name: Ghostscript could not render the job"
  [ "$rendered" = "$page" ] || fail "$name: the page is $rendered mm, not $page"
}

# Through a ticket, sizes in micrometres.
while read -r name width length status page note; do
  ticket "$name.xml" "$width" "$length"
  check "$name" "$status" "${page//_/ }" "$note" --ticket "$name.xml"
done <<ROWS
tiny 1000 1000 1 - refused
short 100000 100000 1 - refused
narrow $((minw_um - 1000)) 200000 1 - refused
within 100000 150000 0 100_x_150 none
turned 200000 100000 0 100_x_200 none
turned-long 400000 200000 0 200_x_400 none
smallest $minw_um $minl_um 0 ${minw}_x_${minl} none
huge 900000 900000 0 ${maxw}_x_${maxl} clamped
wide 900000 200000 0 200_x_${maxl} clamped
ROWS

# On the command line, the custom size in hundredths of a millimetre, as
# lengths are given there. The print printer's largest is the page a size
# far above it prints on.
"$host" print -o largest.prn tkdv-media-size-option=TavikCustom tkdv-media-size-custom-width=500000 \
  tkdv-media-size-custom-length=500000 >/dev/null 2>largest.err || fail "the largest custom size: $(cat largest.err)"
largest="$(sed -n 's/^tavik-host print: .*larger than .*: it prints on \([0-9.]*\) x \([0-9.]*\) mm$/\1 \2/p' largest.err)"
# In hundredths of a millimetre, and in whole millimetres.
read -r kmaxw kmaxl kmaxw_mm kmaxl_mm <<<"$(python3 -c '
import sys
w, l = (float(v) for v in sys.argv[1:3])
print(round(w * 100), round(l * 100), round(w), round(l))' $largest 0 0)"
[ "$kmaxw_mm" -gt 100 ] && [ "$kmaxl_mm" -ge "$kmaxw_mm" ] && [ "$kmaxl_mm" -lt 5000 ] ||
  fail "no largest page for the command line: $(cat largest.err)"
while read -r name width length status page note; do
  check "kv-$name" "$status" "${page//_/ }" "$note" tkdv-media-size-option=TavikCustom \
    "tkdv-media-size-custom-width=$width" "tkdv-media-size-custom-length=$length"
done <<ROWS
tiny 100 100 1 - refused
within 10000 15000 0 100_x_150 none
turned 20000 10000 0 100_x_200 none
huge 900000 900000 0 ${kmaxw_mm}_x_${kmaxl_mm} clamped
wide $((kmaxl + 1000)) 15000 0 150_x_${kmaxl_mm} clamped
ROWS
# A refusal says the value given and the range the printer takes, in the
# K=V's hundredths of a millimetre: its bounds are what print takes (the
# smallest prints, a little less is refused, the largest is the page a size
# above it prints on).
for given in -5 0 100; do
  check "given$given" 1 - refused tkdv-media-size-option=TavikCustom "tkdv-media-size-custom-width=$given"
  grep -qF "tkdv-media-size-custom-width=$given " "given$given.err" || fail "the refusal of $given: $(cat "given$given.err")"
  grep -qF '0.-' "given$given.err" && fail "a negative size misprinted: $(cat "given$given.err")"
done
read -r kminw kmaxw_said kminl kmaxl_said <<<"$(sed -n 's/.* it takes widths of \([0-9]*\) to \([0-9]*\) and lengths of \([0-9]*\) to \([0-9]*\) hundredths of a millimetre .*/\1 \2 \3 \4/p' given-5.err)"
[ -n "$kmaxl_said" ] || fail "the refusal gives no range: $(cat given-5.err)"
[ "$kmaxw_said" = "$kmaxw" ] && [ "$kmaxl_said" = "$kmaxl" ] ||
  fail "the range's largest, $kmaxw_said x $kmaxl_said, is not $kmaxw x $kmaxl"
check smallest 0 "$(python3 -c 'import sys; print("%d x %d" % (round(int(sys.argv[1]) / 100), round(int(sys.argv[2]) / 100)))' "$kminw" "$kminl")" \
  none tkdv-media-size-option=TavikCustom "tkdv-media-size-custom-width=$kminw" "tkdv-media-size-custom-length=$kminl"
check below 1 - refused tkdv-media-size-option=TavikCustom "tkdv-media-size-custom-width=$((kminw - 10))" \
  "tkdv-media-size-custom-length=$kminl"
# devmode and printticket take the custom-size settings as print does, for
# the printer each one's job prints on: the DEVMODE devmode writes holds
# the custom paper (paper 256 and its sides in tenths of a millimetre,
# python3 reads them), the ticket printticket writes asks for it
# (micrometres, xmllint), with the same one line for a size fitted into
# the range and the same refusal, which writes nothing.
#   command name width length status sides note ("-" for no sides)
while read -r command name width length status sides note; do
  out="$command-$name.out"
  rm -f "$out"
  got=0
  if [ "$command" = devmode ]; then
    "$host" devmode --out "$out" "tkdv-media-size-custom-width=$width" "tkdv-media-size-custom-length=$length" \
      >/dev/null 2>"$command-$name.err" || got=$?
  else
    "$host" printticket "tkdv-media-size-custom-width=$width" "tkdv-media-size-custom-length=$length" \
      >"$out" 2>"$command-$name.err" || got=$?
  fi
  said="$(cat "$command-$name.err")"
  [ "$got" = "$status" ] || fail "$command $name: status $got, not $status: $said"
  case "$note" in
    refused)
      [ "$(wc -l <"$command-$name.err")" = 1 ] && grep -q "^tavik-host $command: .*smaller than" "$command-$name.err" ||
        fail "$command $name: not one line of refusal: $said"
      if [ -s "$out" ]; then fail "$command $name: a refused size was written"; fi
      continue
      ;;
    clamped)
      [ "$(wc -l <"$command-$name.err")" = 1 ] && grep -q "^tavik-host $command: .*larger than .*: it prints on" \
        "$command-$name.err" || fail "$command $name: no line saying where it prints: $said"
      ;;
    none) [ -z "$said" ] || fail "$command $name: $said" ;;
  esac
  if [ "$command" = devmode ]; then
    made="$(python3 -c '
import struct, sys
size, length, width = struct.unpack_from("<hhh", open(sys.argv[1], "rb").read(), 78)
print("%d:%dx%d" % (size, width, length))' "$out")"
    [ "$made" = "256:$sides" ] || fail "devmode $name: the DEVMODE holds paper $made, not 256:$sides"
  else
    ticket_value() {
      xmllint --nonet --xpath "string(//*[local-name()='ParameterInit'][@name='psk:$1']/*[local-name()='Value'])" "$out"
    }
    made="$(ticket_value PageMediaSizePSWidth)x$(ticket_value PageMediaSizePSHeight)"
    [ "$made" = "$sides" ] || fail "printticket $name: the ticket asks for $made, not $sides"
  fi
done <<ROWS
devmode within 10000 15000 0 1000x1500 none
devmode turned 20000 10000 0 2000x1000 none
devmode huge 900000 900000 0 $((kmaxw / 10))x$((kmaxl / 10)) clamped
devmode tiny 100 100 1 - refused
printticket within 10000 15000 0 100000x150000 none
printticket huge 900000 900000 0 ${maxw_um}x${maxl_um} clamped
printticket tiny 100 100 1 - refused
ROWS
# Custom sides given without the custom size are not taken silently.
if "$host" print -o mixed.prn tkdv-media-size-option=iso-a5 tkdv-media-size-custom-width=10000 \
  >/dev/null 2>mixed.err; then
  fail "a custom width with A5 was taken"
fi
[ "$(wc -l <mixed.err)" = 1 ] || fail "a custom width with A5: $(cat mixed.err)"
exit 0
