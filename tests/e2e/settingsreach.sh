#!/usr/bin/env bash
# End-to-end: a setting a command takes as K=V reaches what the command
# makes, or is refused. The copies, collation, colour, resolution and
# paper a person asks of tavik-host devmode are in the DEVMODE it writes
# (python3 reads its public fields), on a fresh printer and on the one a
# job installed, whose published default paper is a custom size; those
# asked of tavik-host printticket are in its ticket (xmllint), and a job
# printed from that ticket has them (Ghostscript behind the device prelude,
# one file per copy). The device's collation ("sheet-collate") and the
# application's ("tkdv-ms-collation") are one choice: either reaches the
# stream's /Collate, and copies of each page come out together without it.
# Two values for one choice, and a setting a DEVMODE does not keep, are
# refused. A job ticket of the job-ticket printer without a collation keeps
# the printer's default. Each product's DEVMODE names its own controller
# family: the job watermark's draw flags carry the halcyon or the tamarack
# family's bit on that family's product alone.
set -euo pipefail
host="$1"
prelude="$2"
TAVIK_ROOT="$(mktemp -d)"
export TAVIK_ROOT
work="$TAVIK_ROOT/work"
trap 'chmod -R u+w "$TAVIK_ROOT"; rm -rf "$TAVIK_ROOT"' EXIT
fail() { echo "settingsreach.sh: $*" >&2; exit 1; }
for tool in python3 xmllint gs; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/bootstrap installs it)"
done
mkdir -p "$work" "$TAVIK_ROOT/fresh" "$TAVIK_ROOT/installed"
cd "$work"
sel() { xmllint --nonet --xpath "$1" "$2" 2>/dev/null || true; }
# render JOB: Ghostscript behind the device prelude, one file per printed
# copy of a page (JOB-N.png), the prelude's log in JOB.log.
render() {
  gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r9 -sOutputFile="$1-%d.png" "$prelude" "$1.prn" >"$1.log" 2>&1 ||
    fail "Ghostscript refused $1: $(head -c 400 "$1.log")"
}
# order JOB: the printed copies, a letter per different page, in order
# ("AABB": each page's copies together).
order() {
  python3 - "$1" <<'PY'
import glob, sys
files = sorted(glob.glob(sys.argv[1] + '-*.png'), key=lambda f: int(f.rsplit('-', 1)[1][:-4]))
seen = {}
print(''.join(seen.setdefault(open(f, 'rb').read(), chr(ord('A') + len(seen))) for f in files))
PY
}

# The DEVMODE devmode --out writes: the settings asked, and the public
# fields each must set (python3 struct at the fields' offsets; "_" in a
# value stands for a space). The rows that name a paper run once more on
# the printer a job installed.
#   K=V ... | field=value ...
devmode_rows=(
  "copies=5 tkdv-media-size-option=iso-a5 | dmCopies=5 dmPaperSize=11 dmPaperWidth=1480 dmPaperLength=2100 dmFormName=A5"
  "sheet-collate=uncollated color-effects-type=monochrome-grayscale tkdv-printer-resolution-option=1200_x_1200_x_3
   | dmCollate=0 dmColor=1 dmPrintQuality=1200 dmYResolution=1200"
  "tkdv-ms-collation=uncollated tkdv-ms-copies=4 tkdv-ms-color-mode=monochrome-grayscale | dmCollate=0 dmCopies=4 dmColor=1"
  "sheet-collate=collated copies=3 tkdv-ms-copies=03 tkdv-media-size-option=na-letter
   | dmCollate=1 dmCopies=3 dmPaperSize=1 dmPaperWidth=2159 dmPaperLength=2794 dmFormName=Letter"
  "tkdv-media-size-option=jis-b4 | dmPaperSize=12 dmPaperWidth=2570 dmPaperLength=3640"
)
# check_devmode STATE ROW N: the row on the printer of the state folder STATE.
check_devmode() {
  local state="$1" row="$2" n="$3"
  local asked="${row%%|*}" wanted="${row#*|}"
  local -a arguments
  read -r -a arguments <<<"$asked"
  arguments=("${arguments[@]//_/ }")
  TAVIK_ROOT="$TAVIK_ROOT/$state" "$host" devmode --out "$state-$n.bin" "${arguments[@]}" >"$state-$n.txt" \
    2>"$state-$n.err" || fail "$state: devmode $asked: $(cat "$state-$n.err")"
  python3 - "$state-$n.bin" $wanted <<'PY' || fail "$state: devmode $asked"
import struct, sys
data = open(sys.argv[1], 'rb').read()
fields = {'dmPaperSize': 78, 'dmPaperLength': 80, 'dmPaperWidth': 82, 'dmCopies': 86, 'dmPrintQuality': 90,
          'dmColor': 92, 'dmYResolution': 96, 'dmCollate': 100}
for wanted in sys.argv[2:]:
    name, value = wanted.split('=', 1)
    if name == 'dmFormName':
        got = data[102:166].decode('utf-16-le').split('\0', 1)[0]
    else:
        got = str(struct.unpack_from('<h', data, fields[name])[0])
    if got != value:
        sys.exit('%s is %s, not %s' % (name, got, value))
PY
}
# The printer a job installs publishes its own default DEVMODE, on a
# custom paper of the default paper's size.
TAVIK_ROOT="$TAVIK_ROOT/installed" "$host" print --pages 1 -o installed.prn >/dev/null 2>&1 ||
  fail "the job that installs the printer failed"
n=0
for row in "${devmode_rows[@]}"; do
  n=$((n + 1))
  row="$(tr '\n' ' ' <<<"$row")"
  check_devmode fresh "$row" "$n"
  if [[ "$row" == *tkdv-media-size-option=* ]]; then
    check_devmode installed "$row" "$n"
  fi
done

# One choice given two values, and a setting the DEVMODE does not keep
# (which no job would have): one line, status 1, no file; the first row by
# each command that makes its DEVMODE as devmode does.
#   K=V ... | the line
refused_rows=(
  "copies=2 tkdv-ms-copies=3 | copies=2 and tkdv-ms-copies=3 are one setting: give one value"
  "tkdv-device-staple=stapling-capable | \"tkdv-device-staple\" is a device setting, which a DEVMODE does not keep"
  "printer-state=idle | \"printer-state\" is the device's state, not a setting"
  "tkdv-config-duplex=tkdv-config-two-sided-long | \"tkdv-config-duplex\" is not kept in a DEVMODE, so no job would have it"
  "tkdv-ms-uni-halftone=ms-hi-contrast | \"tkdv-ms-uni-halftone\" is not kept in a DEVMODE, so no job would have it"
  "tkdv-ms-collation=collated sheet-collate=uncollated | tkdv-ms-collation=collated and sheet-collate=uncollated are one setting: give one value"
  "color-effects-type=color tkdv-ms-color-mode=monochrome-grayscale | color-effects-type=color and tkdv-ms-color-mode=monochrome-grayscale are one setting: give one value"
)
commands=(devmode printticket print)
for row in "${refused_rows[@]}"; do
  asked="${row%% |*}"
  said="${row#*| }"
  for command in "${commands[@]}"; do
    rm -f refused.bin
    if [ "$command" = devmode ]; then
      set -- devmode --out refused.bin $asked
    elif [ "$command" = print ]; then
      set -- print --pages 1 -o refused.bin $asked
    else
      set -- printticket --devmode-out refused.bin $asked
    fi
    if "$host" "$@" >refused.out 2>refused.err; then fail "$command $asked was taken"; fi
    [ "$(cat refused.err)" = "tavik-host $command: $said" ] || fail "$command $asked: $(cat refused.err)"
    [ ! -e refused.bin ] || fail "$command $asked wrote a file"
  done
  commands=(devmode)
done

# The ticket printticket writes: the settings asked, and what its features say.
#   K=V ... | XPath=value ...
feature() { echo "string(//*[local-name()='Feature'][@name='$1']/*[local-name()='Option']/@name)"; }
copies="string(//*[local-name()='ParameterInit'][@name='psk:JobCopiesAllDocuments']/*[local-name()='Value'])"
ticket_rows=(
  "copies=5 tkdv-media-size-option=iso-a5 | $copies=5 $(feature psk:PageMediaSize)=psk:ISOA5"
  "sheet-collate=uncollated | $(feature psk:DocumentCollate)=psk:Uncollated"
  "tkdv-ms-collation=uncollated copies=2 tkdv-media-size-option=na-letter
   | $(feature psk:DocumentCollate)=psk:Uncollated $copies=2 $(feature psk:PageMediaSize)=psk:NorthAmericaLetter"
)
n=0
for row in "${ticket_rows[@]}"; do
  n=$((n + 1))
  row="$(tr '\n' ' ' <<<"$row")"
  asked="${row%% |*}"
  "$host" printticket $asked >"ticket-$n.xml" 2>"ticket-$n.err" || fail "printticket $asked: $(cat "ticket-$n.err")"
  xmllint --noout --nonet "ticket-$n.xml" || fail "printticket $asked wrote no XML"
  for wanted in ${row#*| }; do
    path="${wanted%=*}"
    got="$(sel "$path" "ticket-$n.xml")"
    [ "$got" = "${wanted##*=}" ] || fail "printticket $asked: $path is \"$got\", not ${wanted##*=}"
  done
done
# A job of the first ticket: five copies of an A5 page.
"$host" print --ticket ticket-1.xml --pages 1 -o fromticket.prn >/dev/null 2>fromticket.err ||
  fail "print --ticket: $(cat fromticket.err)"
render fromticket
[ "$(order fromticket)" = AAAAA ] || fail "the ticket's job printed $(order fromticket), not five copies"
grep -qxF 'TVKLOG page 1 420 595' fromticket.log || fail "the ticket's job is not on A5: $(grep page fromticket.log)"

# Collation reaching the stream: the device's request (the prelude's log)
# and the copies as they come out.
#   K=V ... | Collate | order
collate_rows=(
  "copies=2 sheet-collate=uncollated | false | AABB"
  "copies=2 tkdv-ms-collation=uncollated | false | AABB"
  "copies=2 | true | -"
)
n=0
for row in "${collate_rows[@]}"; do
  n=$((n + 1))
  IFS='|' read -r asked collate wanted <<<"$row"
  collate="$(echo $collate)"
  wanted="$(echo $wanted)"
  "$host" print --pages 2 $asked -o "collate-$n.prn" >/dev/null 2>"collate-$n.err" ||
    fail "print $asked: $(cat "collate-$n.err")"
  render "collate-$n"
  requests="$(grep '^TVKLOG setpagedevice Collate ' "collate-$n.log" | sort -u)"
  [ "$requests" = "TVKLOG setpagedevice Collate $collate" ] || fail "print $asked: the device was asked: $requests"
  grep -qxF 'TVKLOG setpagedevice NumCopies 2' "collate-$n.log" || fail "print $asked: no request of 2 copies"
  [ "$wanted" = - ] || [ "$(order "collate-$n")" = "$wanted" ] ||
    fail "print $asked: the copies came out $(order "collate-$n"), not $wanted"
done

# A job ticket that asks no collation says the printer's default, collated.
"$host" ticket >tkif.xml 2>tkif.err || fail "ticket: $(cat tkif.err)"
[ "$(sel 'string(//sheet-collate)' tkif.xml)" = collated ] ||
  fail "a ticket without collation says \"$(sel 'string(//sheet-collate)' tkif.xml)\""
"$host" ticket sheet-collate=uncollated >tkif.xml 2>tkif.err || fail "ticket: $(cat tkif.err)"
[ "$(sel 'string(//sheet-collate)' tkif.xml)" = uncollated ] || fail "ticket sheet-collate=uncollated was dropped"

# The watermark's draw flags on each family's product: the halcyon bit
# (0x200000) and the tamarack bit (0x8000) each on its family alone.
#   product | flags held | flags lacked
family_rows=(
  "halcyon | 0x200000 | 0x8000"
  "tamarack | 0x8000 | 0x200000"
  "obelisk | - | 0x8000 0x200000"
)
for row in "${family_rows[@]}"; do
  IFS='|' read -r product held lacked <<<"$row"
  product="$(echo $product)"
  TAVIK_PRODUCT="$product" "$host" print --pages 1 tkdv-watermark=1 --escape-log "wm-$product" \
    -o "wm-$product.prn" >/dev/null 2>"wm-$product.err" || fail "$product: $(cat "wm-$product.err")"
  python3 - "wm-$product" $held -- $lacked <<'PY' || fail "$product's watermark"
import struct, sys
name, bits = sys.argv[1], sys.argv[2:]
lines = open(name).read().split('\n')[:-1]
if len(lines) != 1 or not lines[0].startswith('0xF4357504 '):
    sys.exit('escapes %r' % lines)
_, flags = struct.unpack_from('<II', open(name + '.1', 'rb').read(), 0)
split = bits.index('--')
for bit in bits[:split]:
    if bit != '-' and flags & int(bit, 16) == 0:
        sys.exit('flags 0x%X lack %s' % (flags, bit))
for bit in bits[split + 1:]:
    if flags & int(bit, 16):
        sys.exit('flags 0x%X hold %s' % (flags, bit))
PY
done

# A watermark and a paper, in either order, both reach what is made: the
# job sends its one watermark escape and prints on Letter (the device
# prelude's log), the DEVMODEs devmode and printticket write keep the
# watermark (read back through the driver settings API) and the paper
# (python3), and the ticket names the paper.
watermark_paper_rows=(
  "tkdv-watermark=1 tkdv-media-size-option=na-letter"
  "tkdv-media-size-option=na-letter tkdv-watermark=1"
)
n=0
for asked in "${watermark_paper_rows[@]}"; do
  n=$((n + 1))
  name="wmpaper-$n"
  "$host" print --pages 1 $asked --escape-log "$name.esc" -o "$name.prn" >/dev/null 2>"$name.err" ||
    fail "print $asked: $(cat "$name.err")"
  sent="$(grep -c '^0xF4357504 ' "$name.esc" || true)"
  [ "$sent" = 1 ] || fail "print $asked: $sent watermark escapes, not 1: $(cat "$name.esc")"
  render "$name"
  grep -qxF 'TVKLOG page 1 612 792' "$name.log" || fail "print $asked: not on Letter: $(grep page "$name.log")"
  "$host" devmode --out "$name-devmode.bin" $asked >/dev/null 2>"$name.err" || fail "devmode $asked: $(cat "$name.err")"
  "$host" printticket --devmode-out "$name-ticket.bin" $asked >"$name.xml" 2>"$name.err" ||
    fail "printticket $asked: $(cat "$name.err")"
  got="$(sel "$(feature psk:PageMediaSize)" "$name.xml")"
  [ "$got" = psk:NorthAmericaLetter ] || fail "printticket $asked: the ticket's paper is \"$got\""
  for made in devmode ticket; do
    kept="$("$host" settings --read-only --devmode "$name-$made.bin" get tkdv-watermark 2>&1)" ||
      fail "$made $asked: the settings API cannot read its DEVMODE: $kept"
    [ "$kept" = tkdv-watermark=1 ] || fail "$made $asked: the DEVMODE keeps $kept"
    python3 - "$name-$made.bin" <<'PY' || fail "$made $asked: the DEVMODE's paper"
import struct, sys
size, = struct.unpack_from('<h', open(sys.argv[1], 'rb').read(), 78)
if size != 1:
    sys.exit('dmPaperSize is %d, not 1' % size)
PY
  done
done

echo "settingsreach.sh: ok"
