#!/usr/bin/env bash
# End-to-end: the fax cover sheet of 300 recipients and a note, more than
# an A4 page holds. The list stops where the page leaves room for the note,
# its last line "and N more" (N the recipients it leaves out), and the note
# follows below it. PCL 5: the text runs' positions; PostScript: the words
# tesseract reads on the page Ghostscript renders, with their boxes.
set -euo pipefail
host="$1"
TAVIK_ROOT="$(mktemp -d)"
export TAVIK_ROOT TAVIK_PRODUCT=halcyon-fax
trap 'chmod -R u+w "$TAVIK_ROOT"; rm -rf "$TAVIK_ROOT"' EXIT
fail() { echo "coversheetrecipients.sh: $*" >&2; exit 1; }
for tool in python3 gs tesseract; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/bootstrap installs it)"
done
cd "$TAVIK_ROOT"

# The fax data file of tavik-host print's printer, as the fax dialog leaves
# it with 300 recipients "Recipient 001 at Northwind" ... (PostScript runs
# the names on in lines: these take 80 of them) and a note. The first run
# installs the printer, whose set-up trims the data file.
"$host" coversheet >out.txt 2>&1 && fail "a cover sheet without the setting"
python3 - "$TAVIK_ROOT/Users/$(id -u)/AppData/Tavik" <<'PY'
import configparser, os, struct, sys, zlib
def field(text, characters):
    data = text.encode('utf-16-le')[:2 * (characters - 1)]
    return data + b'\0' * (2 * characters - len(data))
def record(ident, name, number):
    return struct.pack('<i64s94s120s94s120sIi', ident, field(name, 32), field(number, 47), field('', 60),
                       field('', 47), field('', 60), 0, 1)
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
ini['General'] = {'Version': '6', 'Recipients': '300'}
ini['Recipients'] = {'Recipient_%d' % i: structform(record(i, 'Recipient %03d at Northwind' % i, '555%04d' % i))
                     for i in range(1, 301)}
ini['Cover Sheet Note'] = {'Size': str(len(note)), 'Text': structform(note)}
with open(os.path.join(folder, 'tfd%u.fax' % zlib.crc32(name)), 'w', encoding='utf-8') as out:
    ini.write(out)
PY
on=(tkdv-lanfax-coversheet=lanfax-coversheet-on "tkdv-lanfax-coversheet-name=Alice Baker")

# PCL 5 (A4 at 600 dpi: 7014 high, the bottom margin 450): the runs top to
# bottom, the names in the list's order, then "and N more", "Note" and the
# note, nothing below the margin.
"$host" coversheet --pdl pcl -o cover.pcl "${on[@]}" >out.txt 2>err.txt || fail "pcl: $(cat err.txt)"
python3 - cover.pcl <<'PY' || exit 1
import re, sys
data = open(sys.argv[1], 'rb').read()
def fail(message):
    sys.exit('coversheetrecipients.sh: pcl: ' + message)
runs = [(int(y), text.decode('latin-1')) for _, y, text in re.findall(rb'\x1b\*p(\d+)x(\d+)Y([^\x1b]*)', data)]
texts = [text for _, text in runs]
for i in range(1, len(runs)):
    if runs[i][0] <= runs[i - 1][0]:
        fail('%r at or above %r (of %d runs)' % (runs[i], runs[i - 1], len(runs)))
if runs[-1][0] > 7014 - 450:
    fail('a run below the bottom margin: %r' % runs[-1:])
at = texts.index('Recipients') + 1
names = 0
while texts[at + names] == 'Recipient %03d at Northwind;' % (names + 1):
    names += 1
if names < 40 or texts[at + names] != 'and %d more' % (300 - names):
    fail('the list ends %r after %d names' % (texts[at + names:at + names + 2], names))
if texts[at + names + 1:] != ['Note', 'Please call back today.']:
    fail('after the list: %r' % texts[at + names + 1:])
PY

# PostScript: the page at 150 dpi (1240 x 1754); tesseract's words with
# their boxes. The list's last line reads "and N more" and the note's
# heading and text lie below it, each line clear of the others.
"$host" coversheet -o cover.ps "${on[@]}" >out.txt 2>err.txt || fail "ps: $(cat err.txt)"
{ printf '%%!PS-Adobe-3.0\n'; cat cover.ps; } >page.ps
gs -q -dSAFER -dBATCH -dNOPAUSE -sPAPERSIZE=a4 -sDEVICE=pnggray -r150 -sOutputFile=page-%d.png page.ps >gs.txt 2>&1 ||
  fail "Ghostscript: $(cat gs.txt)"
[ -f page-1.png ] && [ ! -f page-2.png ] || fail "Ghostscript: not one page: $(ls page-*.png)"
tesseract page-1.png ocr --psm 4 tsv >/dev/null 2>&1 || fail "tesseract failed"
python3 - ocr.tsv <<'PY' || exit 1
import csv, re, sys
def fail(message):
    sys.exit('coversheetrecipients.sh: ps: ' + message)
rows = [r for r in csv.DictReader(open(sys.argv[1]), delimiter='\t', quoting=csv.QUOTE_NONE)
        if r['level'] == '5' and r['text'].strip() and float(r['conf']) >= 0]
lines = {}
for r in rows:
    key = (r['block_num'], r['par_num'], r['line_num'])
    top, height = int(r['top']), int(r['height'])
    line = lines.setdefault(key, {'words': [], 'top': top, 'bottom': top + height})
    line['words'].append(r['text'])
    line['top'] = min(line['top'], top)
    line['bottom'] = max(line['bottom'], top + height)
lines = sorted(lines.values(), key=lambda l: l['top'])
texts = [' '.join(l['words']) for l in lines]
more = [i for i, t in enumerate(texts) if re.fullmatch(r'and \d+ more', t)]
note = [i for i, t in enumerate(texts) if t == 'Note']
if len(more) != 1 or len(note) != 1:
    fail('no single "and N more" and "Note" line in %r' % texts)
m, n = more[0], note[0]
if not (m < n and texts[n + 1:] == ['Please call back today.']):
    fail('the note does not follow the list: %r' % texts[m:])
# The names run on in lines: as many as the last one's number, which with
# N makes 300.
heading = texts.index('Recipients')
names = [n.strip() for n in ' '.join(texts[heading + 1:m]).split(';') if n.strip()]
last = re.fullmatch(r'Recipient (\d{3}) at Northwind', names[-1]) if names else None
if len(names) < 100 or names[0] != 'Recipient 001 at Northwind' or last is None:
    fail('the list reads %r' % (names[:2] + names[-2:]))
if int(last.group(1)) != len(names) or len(names) + int(texts[m].split()[1]) != 300:
    fail('the list shows %d names, the last %r, then %r' % (len(names), names[-1], texts[m]))
for above, below in zip(lines, lines[1:]):
    if below['top'] < above['bottom']:
        fail('two lines overlap: %r over %r' % (' '.join(below['words']), ' '.join(above['words'])))
if lines[-1]['bottom'] > 1754 - 112:
    fail('the note runs into the bottom margin: %r' % lines[-1])
PY
echo "coversheetrecipients.sh: ok"
