#!/usr/bin/env bash
# End-to-end: a fax job on halcyon-fax. tavik-host fax writes the fax data
# file from a phone book of three entries with a note and a confirmation
# e-mail; tavik-host print with the job type fax, the cover sheet on and the
# fax settings (the workflow's print-time fax settings accepted with "ok")
# hands the rendering plug-in the recipients, the fax settings, the e-mail
# and the cover sheet in that order, and the job header names them. python3
# reads the escapes' bytes, Ghostscript renders the cover sheet before the
# two pages and tesseract reads the cover sheet. Without persistence the
# data file goes; with the recipients kept it keeps them and an empty note.
# A fax number holding CR, LF, ESC and a quote adds no header line, and a
# fax job without a usable recipient is cancelled. On an installed printer
# (its device at a documentation address; the job goes to a file) tavik-host
# fax --printer writes that printer's fax data file, whose recipients its
# fax job carries; a printer that is not installed is refused.
set -euo pipefail
host="$1"
TAVIK_ROOT="$(mktemp -d)"
export TAVIK_ROOT TAVIK_PRODUCT=halcyon-fax
trap 'chmod -R u+w "$TAVIK_ROOT"; rm -rf "$TAVIK_ROOT"' EXIT
fail() { echo "faxjob.sh: $*" >&2; exit 1; }
for tool in python3 gs tesseract; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/bootstrap installs it)"
done
cd "$TAVIK_ROOT"
answers="$TAVIK_ROOT/answers"
printf 'ok\n' >"$answers"
chmod 600 "$answers"

# phonebook FILE NUMBER: three entries, the first with mailbox 7 and NUMBER.
phonebook() {
  python3 - "$1" "$2" <<'PY'
import struct, sys, zlib
def field(text, n):
    data = text.encode('utf-16-le')[:2 * (n - 1)]
    return data + b'\0' * (2 * n - len(data))
first = sys.argv[2].encode().decode('unicode_escape')
entries = [('Carol Davis', first, '7'), ('Evan Foster', '5550199', ''), ('Gil Hart', '5550142', '')]
body = b''
for i, (name, number, mailbox) in enumerate(entries, 1):
    extras = ['', '', mailbox, '', '']
    body += struct.pack('<HHB3x', i, 0, 1) + field(name, 32) + field(number, 47) + b''.join(field(e, 60) for e in extras)
data = b'TKPB' + struct.pack('<HBBHHII12x', 0x5347, 2, 2, 5, len(entries), len(entries), zlib.crc32(body)) + body
open(sys.argv[1], 'wb').write(data)
PY
}

# fax PHONEBOOK: the fax data file as the fax settings' OK leaves it.
fax() {
  "$host" fax --phonebook "$1" "fax-out-col/tkdv-lanfax-coversheet-col/tkdv-lanfax-coversheet-notes=Please call" \
    fax-out-col/confirmation-sheet-email=ops@example.test >fax.txt 2>&1 || fail "fax: $(cat fax.txt)"
  data="$(sed -n 's/^fax-data //p' fax.txt)"
  [ -f "$data" ] || fail "no fax data file: $(cat fax.txt)"
}

# print OUT [K=V ...]: a fax job of two pages, its escapes logged in OUT.log.
print() {
  local out="$1"
  shift
  TAVIK_PROMPT_ANSWERS="$answers" "$host" print tkdv-job-type=fax "$@" --pages 2 --escape-log "$out.log" \
    -o "$out.prn" >"$out.txt" 2>&1
}

phonebook P.tkb2 5550100
fax P.tkb2
print job fax-out-col/tkdv-lanfax-coversheet=lanfax-coversheet-on \
  "fax-out-col/tkdv-lanfax-coversheet-col/tkdv-lanfax-coversheet-name=Alice Baker" \
  "fax-out-col/tkdv-lanfax-coversheet-col/tkdv-lanfax-coversheet-organization=Northwind Traders" \
  fax-out-col/output-quality=super-fine fax-out-col/confirmation-sheet=after-all-recipients \
  fax-out-col/send-speed=g3 tkdv-lanfax-prefix=9 || fail "print: $(cat job.txt)"

python3 - job <<'PY' || exit 1
import struct, sys
out = sys.argv[1]
def fail(message):
    sys.exit('faxjob.sh: ' + message)
lines = open(out + '.log').read().split('\n')[:-1]
names = [line.split()[0] for line in lines]
if names != ['0xF43575CC', '0xF43575CF', '0xF43575D0', '0xF43575CD']:
    fail('the escapes: %r' % lines)
if [line.split()[2] for line in lines] != ['0'] * 4:
    fail('the answers: %r' % lines)
escapes = [open('%s.log.%d' % (out, i), 'rb').read() for i in range(1, 5)]
for line, data in zip(lines, escapes):
    if int(line.split()[1]) != len(data):
        fail('%s: %d bytes logged, %d kept' % (line, int(line.split()[1]), len(data)))
# The recipients: the count, a 102-byte entry each, 104 zeros.
recipients = escapes[0]
if len(recipients) != 414 or struct.unpack_from('<I', recipients)[0] != 3 or recipients[310:] != bytes(104):
    fail('recipients: %r' % recipients)
for i, (number, mailbox) in enumerate([('5550100', '7'), ('5550199', '0'), ('5550142', '0')]):
    n, m = struct.unpack_from('<94s8s', recipients, 4 + 102 * i)
    if n.decode('utf-16-le').rstrip('\0') != number or m.decode('utf-16-le').rstrip('\0') != mailbox:
        fail('recipient %d: %r %r' % (i + 1, n, m))
# The fax settings from the confirmation sheet on.
settings = escapes[1]
if len(settings) != 88 or struct.unpack_from('<3i', settings) != (8221, 8112, 8102):
    fail('settings: %r' % settings[:12])
if settings[14:24].decode('utf-16-le').rstrip('\0') != '9':
    fail('prefix: %r' % settings[14:24])
sent = settings[58:88].decode('utf-16-le')
if len(sent) != 15 or not sent[:14].isdigit() or sent[14] != '\0':
    fail('send time: %r' % sent)
if escapes[2] != b'ops@example.test':
    fail('e-mail: %r' % escapes[2])
job = open(out + '.prn', 'rb').read()
header = job[job.index(b'%%TVKbegin\n') + 11:job.index(b'%%TVKend')]
expected = (b'%%OID_ATT_FAX_COVER_SHEET TRUE;\n%%OID_ATT_FAX_CONFIRMATION_SHEET TRUE;\n'
            b'%%OID_ATT_FAX_RESOLUTION 2;\n%%OID_ATT_FAX_TYPE OID_VAL_FAX_TYPE_G3_14400;\n'
            b'%%OID_ATT_FAX_DESTINATION_PHONE "9,5550100";\n%%OID_ATT_FAX_MAILBOX 7;\n'
            b'%%OID_ATT_FAX_DESTINATION_PHONE "9,5550199";\n%%OID_ATT_FAX_DESTINATION_PHONE "9,5550142";\n')
if not header.startswith(expected):
    fail('header: %r' % header[:400])
# The cover sheet the escape carried, in the job after its prolog.
cover = escapes[3]
start = cover.find(b'%%Begin LanFax Coversheet\r')
stop = cover.find(b'%%End LanFax Coversheet\r\r')
if start < 0 or stop < 0:
    fail('the cover sheet escape: %r' % cover[:80])
page = cover[start:stop]
if page not in job or job.index(page) < job.index(b'%%BeginProlog\r\n'):
    fail('the cover sheet is not in the job after its prolog')
for part in (b'%%Begin LanFax Coversheet\rgsave\r/d/def load def/,/load load d\r',
             b'/LFMatrix [72 600 xV 0 0 -72 600 xV 0 842] d\r/Pscript_WinNT_Min where {pop initgraphics LFMatrix '
             b'concat}{LFMatrix currentmatrix initgraphics setmatrix 0 0 4962 7014 rectclip}ifelse\r',
             b'\r<</PatternType 1/PaintType 2/TilingType 3/BBox [0 0 8 8]/XStep 8/YStep 8\r/PaintProc{ pop 8 8 true '
             b'[ 1 0 0 1 0 0] {< FF FF FF FF FF FF FF FF >} imagemask}\r>>matrix makepattern /mypattern exch d\r',
             b'grestore\r%%End LanFax Coversheet\r\rshowpage\r'):
    if part not in job:
        fail('the job has no %r' % part[:60])
PY

gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pnggray -r300 -sOutputFile=page-%d.png job.prn >gs.txt 2>&1 ||
  fail "Ghostscript: $(cat gs.txt)"
[ -f page-3.png ] && [ ! -f page-4.png ] || fail "Ghostscript: not three pages: $(ls page-*.png)"
for page in 1 2; do
  gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=txtwrite -dFirstPage="$page" -dLastPage="$page" \
    -sOutputFile="text-$page.txt" job.prn >gs.txt 2>&1 || fail "Ghostscript text: $(cat gs.txt)"
done
grep -qF "Page 1 of 2" text-2.txt || fail "page 2: $(cat text-2.txt)"
if grep -qF "Page" text-1.txt; then fail "page 1 is not the cover sheet: $(cat text-1.txt)"; fi
tesseract page-1.png ocr >/dev/null 2>&1 || fail "tesseract failed"
for text in "Alice Baker" "Northwind Traders" "Carol Davis; Evan Foster; Gil Hart" "Please call"; do
  tr '\n' ' ' <ocr.txt | grep -qF "$text" || fail "OCR: no \"$text\" in: $(cat ocr.txt)"
done
if find "$TAVIK_ROOT" -name 'XLF*' | grep -q .; then fail "an XLF file stayed: $(find "$TAVIK_ROOT" -name 'XLF*')"; fi
# Nothing is kept: the data file is gone.
[ ! -e "$data" ] || fail "the data file stayed without persistence"

# The recipients kept: the file keeps them, the note is emptied to its zero.
fax P.tkb2
print kept tkdv-lanfax-persist-recipients=true || fail "kept: $(cat kept.txt)"
[ -f "$data" ] || fail "kept: the data file is gone"
python3 - "$data" <<'PY' || fail "kept: the data file"
import configparser, sys
ini = configparser.ConfigParser(interpolation=None)
ini.optionxform = str
ini.read(sys.argv[1], encoding='utf-8')
assert ini['General']['Recipients'] == '3', ini['General']['Recipients']
assert len(ini['Recipients']) == 3
assert ini['Cover Sheet Note']['Size'] == '2' and ini['Cover Sheet Note']['Text'] == '000000'
PY
print unkept tkdv-lanfax-persist-recipients=false || fail "unkept: $(cat unkept.txt)"

# A fax number with CR, LF, ESC and a quote: its header line only.
phonebook Q.tkb2 '555\r\n%%OID_ATT_X 1;\x1b"0100'
fax Q.tkb2
print control || fail "control: $(cat control.txt)"
python3 - control.prn <<'PY' || exit 1
import sys
job = open(sys.argv[1], 'rb').read()
header = job[job.index(b'%%TVKbegin\n') + 11:job.index(b'%%TVKend')].split(b'\n')
phones = [line for line in header if line.startswith(b'%%OID_ATT_FAX_DESTINATION_PHONE')]
if len(phones) != 3 or any(line.startswith(b'%%OID_ATT_X') for line in header) or b'\x1b' in b''.join(header):
    sys.exit('faxjob.sh: control: %r' % header)
if not phones[0].endswith(b';') or phones[0].count(b'"') != 2:
    sys.exit('faxjob.sh: control: %r' % phones[0])
PY

# No fax data file: no usable recipient, the job is cancelled.
if print none; then fail "a fax job without recipients printed"; fi
grep -qF "no recipients" none.txt || fail "none: $(cat none.txt)"
# An installed fax printer of its own: its own fax data file, from the
# phone book, and its job's header names the phone book's recipients.
[ "$("$host" device 192.0.2.1 install FaxP)" = "installed FaxP" ] || fail "FaxP was not installed"
"$host" fax --printer FaxP --phonebook P.tkb2 >faxp.txt 2>&1 || fail "fax --printer: $(cat faxp.txt)"
grep -qx "recipients 3" faxp.txt || fail "fax --printer: $(cat faxp.txt)"
[ "$(sed -n 's/^fax-data //p' faxp.txt)" != "$data" ] || fail "FaxP's data file is the command's printer's: $(cat faxp.txt)"
print faxp --printer FaxP || fail "the job on FaxP: $(cat faxp.txt)"
python3 - faxp.prn <<'PY' || exit 1
import sys
job = open(sys.argv[1], 'rb').read()
header = job[job.index(b'%%TVKbegin\n') + 11:job.index(b'%%TVKend')].split(b'\n')
phones = [line for line in header if line.startswith(b'%%OID_ATT_FAX_DESTINATION_PHONE')]
if len(phones) != 3 or b'5550199' not in b''.join(phones):
    sys.exit('faxjob.sh: the job on FaxP: %r' % header)
PY
if "$host" fax --printer Nowhere --phonebook P.tkb2 >/dev/null 2>nowhere.txt; then fail "fax on no printer"; fi
[ "$(cat nowhere.txt)" = 'tavik-host fax: no printer "Nowhere" is installed' ] || fail "fax on no printer: $(cat nowhere.txt)"
echo "faxjob.sh: ok"
