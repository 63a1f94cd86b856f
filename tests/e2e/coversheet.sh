#!/usr/bin/env bash
# End-to-end: tavik-host coversheet on the fax product, with the fax data
# file of three recipients and a note. PostScript: the page's prologue,
# pattern and coordinate lines byte for byte (A4 at 600 dpi as the GDI
# output rounds it), its ending, no "XLF" file left; Ghostscript renders it
# and the OCR of the page at 300 dpi reads the sender, the names and the
# note. PCL 5 and PCL XL: the recipients as three runs top to bottom, cut
# between the language's markers. The cover sheet off: one line saying so
# and which setting turns it on. Each page written is named with its size
# and language.
set -euo pipefail
host="$1"
TAVIK_ROOT="$(mktemp -d)"
export TAVIK_ROOT
trap 'rm -rf "$TAVIK_ROOT"' EXIT
fail() { echo "coversheet.sh: $*" >&2; exit 1; }
for tool in python3 gs tesseract; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/bootstrap installs it)"
done
export TAVIK_PRODUCT=halcyon-fax
cd "$TAVIK_ROOT"

# The cover sheet off: what turns it on, status 1, in every language. This
# first run installs the printer (whose set-up trims the fax data file).
for pdl in ps pcl pclxl; do
  if "$host" coversheet --pdl "$pdl" tkdv-lanfax-coversheet=lanfax-coversheet-off >out.txt 2>err.txt; then
    fail "$pdl: a cover sheet without the setting"
  fi
  [ "$(cat err.txt)" = 'tavik-host coversheet: the cover sheet is off: tkdv-lanfax-coversheet=lanfax-coversheet-on turns it on' ] ||
    fail "$pdl: off: $(cat err.txt)"
done
if "$host" coversheet >out.txt 2>err.txt; then fail "a cover sheet without the setting"; fi
grep -qx 'tavik-host coversheet: the cover sheet is off: .*' err.txt || fail "off: $(cat err.txt)"

# The fax data file of tavik-host print's printer, as the fax dialog leaves it.
python3 - "$TAVIK_ROOT/Users/$(id -u)/AppData/Tavik" <<'PY'
import configparser, os, struct, sys, zlib
def field(text, characters):
    data = text.encode('utf-16-le')[:2 * (characters - 1)]
    return data + b'\0' * (2 * characters - len(data))
def record(ident, name, number, mailbox):
    return struct.pack('<i64s94s120s94s120sIi', ident, field(name, 32), field(number, 47), field('', 60),
                       field('', 47), field('', 60), mailbox, 1)
def structform(data):
    return (data + bytes([sum(data) % 256])).hex().upper()
folder = sys.argv[1]
os.makedirs(folder, mode=0o700, exist_ok=True)
for part in (folder, os.path.dirname(folder)):
    os.chmod(part, 0o700)
name = 'Tavik PostScript Colour'.encode('utf-16-le')
note = 'Please call back today.'.encode('utf-16-le') + b'\0\0'
ini = configparser.ConfigParser(interpolation=None)
ini.optionxform = str
ini['General'] = {'Version': '6', 'Recipients': '3'}
ini['Recipients'] = {'Recipient_%d' % (i + 1): structform(record(i + 1, who, number, box)) for i, (who, number, box) in
                     enumerate([('Carol Davis', '5550100', 7), ('Evan Foster', '5550199', 0), ('Gil Hart', '5550142', 0)])}
ini['Cover Sheet Note'] = {'Size': str(len(note)), 'Text': structform(note)}
with open(os.path.join(folder, 'tfd%u.fax' % zlib.crc32(name)), 'w', encoding='utf-8') as out:
    ini.write(out)
PY

on=(tkdv-lanfax-coversheet=lanfax-coversheet-on "fax-out-col/tkdv-lanfax-coversheet-col/tkdv-lanfax-coversheet-name=Alice Baker"
    "tkdv-lanfax-coversheet-organization=Northwind Traders" tkdv-lanfax-coversheet-faxnumber=5550123)

"$host" coversheet -o cover.ps "${on[@]}" >out.txt 2>err.txt || fail "ps: $(cat err.txt)"
[ "$(cat out.txt)" = "cover sheet: $(stat -c %s cover.ps) bytes of PostScript to cover.ps" ] || fail "ps: $(cat out.txt)"
# To standard output: the page there, the line on standard error.
"$host" coversheet "${on[@]}" >stdout.ps 2>err.txt || fail "ps to standard output: $(cat err.txt)"
cmp -s stdout.ps cover.ps || fail "the page on standard output is another"
[ "$(cat err.txt)" = "cover sheet: $(stat -c %s stdout.ps) bytes of PostScript to standard output" ] ||
  fail "ps to standard output: $(cat err.txt)"
[ -z "$(find "$TAVIK_ROOT" -name 'XLF*')" ] || fail "an XLF file stays: $(find "$TAVIK_ROOT" -name 'XLF*')"
python3 - cover.ps <<'PY' || exit 1
import sys
data = open(sys.argv[1], 'rb').read()
def need(part, what):
    if part not in data:
        sys.exit('coversheet.sh: ps: no %s' % what)
need(b'%%Begin LanFax Coversheet\rgsave\r/d/def load def/,/load load d\r/xV/div , d/xM/moveto , d/-x/rlineto , '
     b'd/xN/newpath , d/xC/closepath , d/xL/lineto , d/-xc/curveto , d/xF/fill , d/xEO/eofill , d\r'
     b'/LFMatrix [72 600 xV 0 0 -72 600 xV 0 842] d\r/Pscript_WinNT_Min where {pop initgraphics LFMatrix concat}'
     b'{LFMatrix currentmatrix initgraphics setmatrix 0 0 4962 7014 rectclip}ifelse\r'
     b'\r<</PatternType 1/PaintType 2/TilingType 3/BBox [0 0 8 8]/XStep 8/YStep 8\r/PaintProc{ pop 8 8 true [ 1 0 '
     b'0 1 0 0] {< FF FF FF FF FF FF FF FF >} imagemask}\r>>matrix makepattern /mypattern exch d\r', 'prologue')
if not data.endswith(b'xF\ngrestore\r%%End LanFax Coversheet\r\rshowpage\r'):
    sys.exit('coversheet.sh: ps: ends %r' % data[-60:])
if b'%%EnDTvKLaNfAx' in data or b'%%BeginProlog' in data:
    sys.exit('coversheet.sh: ps: a marker was not cut off')
PY
# The page as a document of its own: one page, the texts legible.
{ printf '%%!PS-Adobe-3.0\n'; cat cover.ps; } >page.ps
gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r300 -sOutputFile=page-%d.png page.ps >gs.txt 2>&1 ||
  fail "Ghostscript: $(cat gs.txt)"
[ -f page-1.png ] && [ ! -f page-2.png ] || fail "Ghostscript: not one page: $(ls page-*.png)"
tesseract page-1.png ocr >/dev/null 2>&1 || fail "tesseract failed"
for text in "Alice Baker" "Northwind Traders" "Carol Davis; Evan Foster; Gil Hart" "Please call back today."; do
  tr '\n' ' ' <ocr.txt | grep -qF "$text" || fail "OCR: no \"$text\" in: $(cat ocr.txt)"
done

# PCL 5 and PCL XL: the recipients' runs top to bottom, between the markers.
for pdl in pcl pclxl; do
  "$host" coversheet --pdl "$pdl" -o "cover.$pdl" "${on[@]}" >out.txt 2>err.txt || fail "$pdl: $(cat err.txt)"
  language="PCL 5"
  [ "$pdl" = pcl ] || language="PCL XL"
  [ "$(cat out.txt)" = "cover sheet: $(stat -c %s "cover.$pdl") bytes of $language to cover.$pdl" ] ||
    fail "$pdl: $(cat out.txt)"
  python3 - "cover.$pdl" "$pdl" <<'PY' || exit 1
import re, struct, sys
data = open(sys.argv[1], 'rb').read()
pdl = sys.argv[2]
if pdl == 'pcl':
    if b'@PJL' in data or b'\f' in data:
        sys.exit('coversheet.sh: pcl: the markers were not cut off')
    runs = [(int(y), text) for _, y, text in re.findall(rb'\x1b\*p(\d+)x(\d+)Y([^\x1b]*)', data)]
else:
    if data.startswith(b') HP-PCL XL') or b'\x49\x42\x1b%-12345X' in data:
        sys.exit('coversheet.sh: pclxl: the markers were not cut off')
    runs = [(struct.unpack('<h', y)[0], text) for y, text in
            re.findall(rb'\xd3..(..)\xf8\x4c\x6b\xc8\xc1..(.*?)\xf8\xab\xa8', data, re.S)]
texts = [text for _, text in runs]
names = [b'Carol Davis;', b'Evan Foster;', b'Gil Hart;']
if not all(name in texts for name in names):
    sys.exit('coversheet.sh: %s: runs %r' % (pdl, texts))
ys = [y for y, text in runs if text in names]
if ys != sorted(ys) or len(set(ys)) != 3:
    sys.exit('coversheet.sh: %s: not top to bottom: %r' % (pdl, ys))
PY
done

echo "coversheet.sh: ok"
