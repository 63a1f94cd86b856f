#!/usr/bin/env bash
# End-to-end: tavik-host watermark makes the user's watermark file with the
# three defaults, saves a fourth holding DRAFT and writes its PostScript
# macro, whose definition and per-page call Ghostscript renders as grey
# marks around the page centre; python3's configparser reads the file as
# written. The PCL and PCL XL macros are taken apart by python3
# (fixtures/watermarkpdl.py).
set -euo pipefail
host="$1"
TAVIK_ROOT="$(mktemp -d)"
export TAVIK_ROOT
# The watermark's page is the user's default paper: the places checked
# below are on Letter.
export TAVIK_PAPER_SIZES=english
trap 'chmod -R u+w "$TAVIK_ROOT"; rm -rf "$TAVIK_ROOT"' EXIT
fail() { echo "watermark.sh: $*" >&2; exit 1; }
command -v python3 >/dev/null || fail "python3 is not installed (scripts/bootstrap installs it)"
command -v gs >/dev/null || fail "gs is not installed (scripts/bootstrap installs ghostscript)"
check="$(cd "$(dirname "$0")" && pwd)/fixtures/watermarkpdl.py"
cd "$TAVIK_ROOT"

"$host" watermark --text DRAFT -o wm.ps >lines.txt || fail "the text watermark made no macro"
[ "$(head -n 1 lines.txt)" = "watermark 4 DRAFT" ] || fail "-o answered \"$(head -n 1 lines.txt)\""
[ "$(sed -n 2p lines.txt)" = "macro $(($(wc -c <wm.ps) + 32)) 2308" ] || fail "macro line \"$(sed -n 2p lines.txt)\""
[ "$(sed -n 4p lines.txt)" = "remove 0 0" ] || fail "PostScript has an end-of-job part: $(sed -n 4p lines.txt)"
python3 "$check" header lines.txt wm.ps >/dev/null || fail "the macro header does not match its parts"
read -r define invoke _ < <(python3 "$check" header lines.txt wm.ps)
[ "$(tail -c "$invoke" wm.ps)" = "DoWatermark_23456" ] || fail "the per-page part does not call the procedure"
[ "$(sed -n 5p lines.txt)" = "define $((32 + invoke)) $define" ] || fail "define line \"$(sed -n 5p lines.txt)\""
# The definition alone puts the procedure into globaldict.
{ head -c "$define" wm.ps; echo "globaldict /DoWatermark_23456 known { (DEFINED) = } if"; } >define.ps
gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage define.ps 2>&1 | grep -qx DEFINED ||
  fail "the definition does not define DoWatermark_23456 in globaldict"

# The stub prologue: no page turn, and the one operand the page's own
# procedure set passes.
{ echo "/TvkRotate180 false def 0"; cat wm.ps; echo "showpage"; } >job.ps
gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=ppmraw -sPAPERSIZE=letter -r72 -sOutputFile=page.ppm job.ps >gs.log 2>&1 ||
  fail "Ghostscript refused the program: $(head -c 600 gs.log)"

python3 - page.ppm "$(dirname "$check")" <<'PY' || fail "the rendered page does not show the watermark"
import sys
sys.dont_write_bytecode = True
sys.path.insert(0, sys.argv[2])
from watermarkpdl import read_ppm
width, height, pixels = read_ppm(sys.argv[1])
if (width, height) != (612, 792):
    sys.exit('watermark.sh: page of %dx%d points' % (width, height))
marked = []
for y in range(height):
    row = pixels[y * width * 3:(y + 1) * width * 3]
    for x in range(width):
        r, g, b = row[3 * x:3 * x + 3]
        if (r, g, b) != (255, 255, 255):
            if not (r == g == b and 200 <= r <= 240):
                sys.exit('watermark.sh: a mark of colour %r at %d,%d is not the light grey' % ((r, g, b), x, y))
            marked.append((x, y))
if len(marked) < 2000:
    sys.exit('watermark.sh: only %d marked pixels' % len(marked))
cx = sum(x for x, _ in marked) / len(marked)
cy = sum(y for _, y in marked) / len(marked)
if abs(cx - width / 2) > 40 or abs(cy - height / 2) > 40:
    sys.exit('watermark.sh: marks centred at %.0f,%.0f' % (cx, cy))
# Turned 45 degrees counter-clockwise: the text rises to the right.
left = [y for x, y in marked if x < cx - 60]
right = [y for x, y in marked if x > cx + 60]
if not left or not right or sum(right) / len(right) >= sum(left) / len(left):
    sys.exit('watermark.sh: the text does not rise to the right')
PY

ini="$TAVIK_ROOT/Users/$(id -u)/AppData/Tavik/TvkWmV5.ini"
[ -f "$ini" ] || fail "no watermark file at $ini"
python3 - "$ini" <<'PY' || fail "the watermark file does not read as written"
import configparser, os, stat, sys
ini = configparser.ConfigParser(interpolation=None)
ini.optionxform = str
ini.read(sys.argv[1], encoding='utf-8')
def check(ok, what):
    if not ok:
        sys.exit('watermark.sh: ' + what)
check(set(ini.sections()) == {'General', '1', '2', '3', '4'}, 'sections %r' % ini.sections())
check(ini['General']['NextID'] == '5', 'NextID %r' % ini['General'].get('NextID'))
check(ini['4']['Text'] == 'DRAFT' and ini['4']['Name'] == 'DRAFT', 'section 4 %r' % dict(ini['4']))
check(ini['4']['Density'] == '25' and ini['4']['FontEscapement'] == '450', 'section 4 %r' % dict(ini['4']))
check(all(ini[s]['Version'] == '4' for s in '1234'), 'definition versions')
check(not os.stat(sys.argv[1]).st_mode & stat.S_IWUSR, 'the file is not read-only')
PY

# Without -o the program goes to standard output; the first watermark.
"$host" watermark --pdl ps >first.ps || fail "drawing watermark 1 failed"
grep -q 'XWMgstate setgstate' first.ps || fail "standard output holds no whole program"
if "$host" watermark --pdl svg >/dev/null 2>err.txt; then fail "--pdl svg was taken"; fi
[ "$(wc -l <err.txt)" -eq 1 ] || fail "a bad option gave $(wc -l <err.txt) lines"

# PCL: the macro definition with the HP-GL/2 program, its call, its removal.
"$host" watermark --pdl pcl -o wm.pcl >lines.txt || fail "no PCL macro"
[ "$(sed -n 2p lines.txt)" = "macro $(($(wc -c <wm.pcl) + 32)) 0" ] || fail "PCL macro line \"$(sed -n 2p lines.txt)\""
[ "$(sed -n 3,4p lines.txt | tr '\n' ' ')" = "invoke 32 14 remove 46 14 " ] || fail "PCL parts $(sed -n 3,4p lines.txt)"
[ "$(sed -n 5p lines.txt | cut -d' ' -f1,2)" = "define 60" ] || fail "PCL definition $(sed -n 5p lines.txt)"
python3 "$check" header lines.txt wm.pcl >/dev/null || fail "the PCL macro header does not match its parts"
python3 "$check" pcl wm.pcl >/dev/null || fail "the PCL macro is not as sent"

# PCL XL: a user stream and the per-page part that executes it.
"$host" watermark --pdl pclxl -o wm.pxl >lines.txt || fail "no PCL XL macro"
python3 "$check" header lines.txt wm.pxl >/dev/null || fail "the PCL XL macro header does not match its parts"
python3 "$check" pclxl wm.pxl >/dev/null || fail "the PCL XL stream does not tokenize"

# A bitmap watermark of a small PNG (left half red, right half blue, 72 dpi).
command -v djpeg >/dev/null || fail "djpeg is not installed (scripts/bootstrap installs libjpeg-turbo-progs)"
python3 - "$TAVIK_ROOT/small.png" <<'PY'
import struct, sys, zlib
def chunk(kind, data):
    return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)
width, height = 40, 20
rows = b''.join(b'\0' + bytes([255, 0, 0] * (width // 2) + [0, 0, 255] * (width // 2)) for _ in range(height))
open(sys.argv[1], 'wb').write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0)) +
                              chunk(b'pHYs', struct.pack('>IIB', 2835, 2835, 1)) + chunk(b'IDAT', zlib.compress(rows)) +
                              chunk(b'IEND', b''))
PY
"$host" watermark --image "$TAVIK_ROOT/small.png" -o image.ps >lines.txt || fail "the image made no macro"
[ "$(head -n 1 lines.txt)" = "watermark 5 small.png" ] || fail "-o answered \"$(head -n 1 lines.txt)\" for the image"
python3 "$check" header lines.txt image.ps >/dev/null || fail "the image macro header does not match its parts"
{ echo "/TvkRotate180 false def 0"; cat image.ps; echo "showpage"; } >image-job.ps
gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=ppmraw -sPAPERSIZE=letter -r72 -sOutputFile=image.ppm image-job.ps >gs.log 2>&1 ||
  fail "Ghostscript refused the image program: $(head -c 600 gs.log)"
python3 "$check" marks image.ppm 255,0,0 >/dev/null || fail "the image's red is not around the page centre"
python3 "$check" marks image.ppm 0,0,255 >/dev/null || fail "the image's blue is not around the page centre"
"$host" watermark --pdl pclxl --image "$TAVIK_ROOT/small.png" -o image.pxl >lines.txt || fail "no PCL XL image macro"
python3 "$check" pclxl image.pxl --jpeg image.jpg >/dev/null || fail "the PCL XL image stream does not tokenize"
[ "$(djpeg -pnm image.jpg | head -c 9 | tr '\n' ' ')" = "P6 40 20 " ] || fail "the ReadImage JPEG is not 40 x 20"

# The image program run as docs/tavik-host.md shows, with nothing before it
# but its operand, and behind a prologue that says the page is not turned or
# that it is: the picture (40 x 20 points at 72 dpi) stands at the page
# centre, its red left of its blue, and a turned page turns it about the
# centre.
near() { [ $(($1 - $2)) -le 1 ] && [ $(($2 - $1)) -le 1 ]; }
for prologue in "" "/TvkRotate180 false def" "userdict begin /TvkRotate180 true def end"; do
  { echo "$prologue 0"; cat image.ps; echo "showpage"; } >recipe.ps
  box="$(gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=bbox -sPAPERSIZE=letter recipe.ps 2>&1 | grep '^%%BoundingBox:')" ||
    fail "Ghostscript's bbox found no marks behind the prologue \"$prologue\""
  read -r _ llx lly urx ury <<<"$box"
  near "$llx" 286 && near "$lly" 386 && near "$urx" 326 && near "$ury" 406 ||
    fail "behind the prologue \"$prologue\" the image lies at $box, not at 286 386 326 406"
  gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -sPAPERSIZE=letter -r72 -sOutputFile=recipe.png recipe.ps \
    >gs.log 2>&1 || fail "Ghostscript refused the image program: $(head -c 600 gs.log)"
  { read -r _ red _ && read -r _ blue _; } < <(python3 "$check" centre recipe.png 255,0,0 0,0,255) ||
    fail "the image's colours are not on the page behind the prologue \"$prologue\""
  if [ "${prologue#*true}" != "$prologue" ]; then
    [ "$red" -gt "$blue" ] || fail "the turned page does not turn the image (red at $red, blue at $blue)"
  else
    [ "$red" -lt "$blue" ] || fail "the image is turned behind the prologue \"$prologue\""
  fi
done

# Saving the same text or image again replaces its definition: the same id,
# the same macro, and the file as it was.
cp "$ini" before.ini
"$host" watermark --text DRAFT -o again.ps >lines.txt || fail "DRAFT again made no macro"
[ "$(head -n 1 lines.txt)" = "watermark 4 DRAFT" ] || fail "DRAFT again answered \"$(head -n 1 lines.txt)\""
cmp -s again.ps wm.ps || fail "DRAFT again made another macro"
"$host" watermark --image "$TAVIK_ROOT/small.png" -o again.ps >lines.txt || fail "the image again made no macro"
[ "$(head -n 1 lines.txt)" = "watermark 5 small.png" ] || fail "the image again answered \"$(head -n 1 lines.txt)\""
cmp -s "$ini" before.ini || fail "saving DRAFT and the image again changed the watermark file"

# A refused command (an empty text, an image that does not load, an output
# file that cannot be made, a bad option) gets one line and status 1, and
# leaves the watermark file byte for byte as it was; in a state folder
# without one it makes none.
refused() {
  if "$host" watermark "$@" >/dev/null 2>err.txt; then fail "watermark $* was taken"; fi
  [ "$(wc -l <err.txt)" -eq 1 ] || fail "watermark $* gave $(wc -l <err.txt) lines"
  cmp -s "$ini" before.ini || fail "the refused watermark $* changed the watermark file"
}
refused --text ""
refused --image "$TAVIK_ROOT/missing.png"
grep -qxF "tavik-host watermark: $TAVIK_ROOT/missing.png: does not exist" err.txt || fail "a missing image: $(cat err.txt)"
echo "no image" >"$TAVIK_ROOT/words.png"
refused --image "$TAVIK_ROOT/words.png"
grep -qF "the image $TAVIK_ROOT/words.png does not load (PNG, JPEG and plain BMP images do)" err.txt ||
  fail "an image that does not load: $(cat err.txt)"
refused --text NEVER -o "$TAVIK_ROOT/no/such/folder/wm.ps"
refused --image "$TAVIK_ROOT/small.png" --pdl svg
mkdir "$TAVIK_ROOT/fresh"
if TAVIK_ROOT="$TAVIK_ROOT/fresh" "$host" watermark --text "" >/dev/null 2>err.txt; then fail "an empty text was taken"; fi
[ ! -e "$TAVIK_ROOT/fresh/Users/$(id -u)/AppData/Tavik/TvkWmV5.ini" ] || fail "a refused command made a watermark file"

# Outside text (the watermark's name, a quoted option, an output file's
# name) is printed with its control characters escaped, never raw.
evil=$'EVIL\033[2J'
"$host" watermark --text "$evil" -o evil.ps >evil.txt || fail "the text with an escape made no macro"
[ "$(head -n 1 evil.txt)" = 'watermark 6 EVIL\x1b[2J' ] || fail "-o answered \"$(head -n 1 evil.txt | od -c)\""
if "$host" watermark "$evil" >/dev/null 2>err-option.txt; then fail "the option $evil was taken"; fi
grep -qF 'unknown or incomplete option "EVIL\x1b[2J"' err-option.txt || fail "the option's refusal: $(od -c err-option.txt)"
if "$host" watermark -o "$TAVIK_ROOT/missing/$evil.ps" >/dev/null 2>err-open.txt; then fail "a missing folder was written"; fi
grep -qF "$TAVIK_ROOT/missing/EVIL\\x1b[2J.ps: cannot be written (No such file or directory)" err-open.txt || fail "the output's refusal: $(od -c err-open.txt)"
# A file that takes no bytes refuses them when it is closed.
ln -s /dev/full "$evil.full"
if "$host" watermark -o "$TAVIK_ROOT/$evil.full" >/dev/null 2>err-full.txt; then fail "/dev/full took the macro"; fi
grep -qF "$TAVIK_ROOT/EVIL\\x1b[2J.full: cannot be written (No space left on device)" err-full.txt || fail "the full file's refusal: $(od -c err-full.txt)"
if grep -q $'\033' evil.txt err-option.txt err-open.txt err-full.txt; then fail "an escape character was printed raw"; fi
echo "watermark.sh: ok"
