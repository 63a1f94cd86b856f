#!/usr/bin/env bash
# End-to-end: tavik-host prints a job of the job-ticket product with the
# settings given and writes the ticket the rendering base makes of it: raw
# XML, PJL lines, the text job header; the job's pass phrase travels only
# wrapped under the machine's key file, the passcode only encrypted; what it
# cannot set is refused.
set -euo pipefail
host="$1"
TAVIK_ROOT="$(mktemp -d)"
export TAVIK_ROOT
trap 'rm -rf "$TAVIK_ROOT"' EXIT
fail() { echo "ticket.sh: $*" >&2; exit 1; }

"$host" ticket copies=2 sides=two-sided-long-edge "job-name=Quarterly <report>" >"$TAVIK_ROOT/ticket.xml"
xmllint --noout --nonet "$TAVIK_ROOT/ticket.xml" || fail "the ticket is not well-formed"
grep -qF '<copies syntax="integer">2</copies>' "$TAVIK_ROOT/ticket.xml" || fail "copies missing"
grep -qF 'Quarterly &lt;report&gt;' "$TAVIK_ROOT/ticket.xml" || fail "job name missing"

# The job's settings, and what the print path adds: the document format and
# the driver that made the job.
"$host" ticket copies=3 sides=two-sided-long-edge >"$TAVIK_ROOT/job.xml"
xmllint --noout --nonet "$TAVIK_ROOT/job.xml" || fail "the job's ticket is not well-formed"
for text in '<copies syntax="integer">3</copies>' '>two-sided-long-edge</sides>' \
            '>application/postscript</document-format>' '>windows-ps-driver</creator-name-attributes>'; do
  grep -qF "$text" "$TAVIK_ROOT/job.xml" || fail "job ticket lacks $text"
done

"$host" ticket --pjl copies=2 >"$TAVIK_ROOT/ticket.pjl"
lines=$(wc -l <"$TAVIK_ROOT/ticket.pjl")
[ "$lines" -gt 4 ] || fail "too few PJL lines"
if grep -qvE $'^@PJL TKPT .*\r$' "$TAVIK_ROOT/ticket.pjl"; then fail "a PJL line lacks its prefix or CR-LF"; fi
[ "$(tail -c 2 "$TAVIK_ROOT/ticket.pjl" | od -An -tx1 | tr -d ' ')" = 0d0a ] || fail "the last PJL line lacks CR-LF"

# The device asks for the text job header: it has LF-only lines, and the
# requirements the settings make (an uncollated job says so).
"$host" ticket --header copies=3 sides=two-sided-long-edge sheet-collate=uncollated >"$TAVIK_ROOT/header.txt"
if grep -q $'\r' "$TAVIK_ROOT/header.txt"; then fail "the header has CR"; fi
printf '%s\n' '%TVKbegin: 001.0300' '%TVKtitle: ' '%TVKsenderName: ' '%TVKsignature: False' '%TVKcopyCount: 3' \
  '%TVKrequirements: duplex' '%TVKbinding: None' '%TVKedgeStitching: None' '%TVKbookletMaker: False' \
  '%TVKrequirements: uncollated' '%TVKend' >"$TAVIK_ROOT/header.expected"
cmp -s "$TAVIK_ROOT/header.txt" "$TAVIK_ROOT/header.expected" || fail "header: $(diff "$TAVIK_ROOT/header.expected" "$TAVIK_ROOT/header.txt")"

# A secure-print job with document encryption: the job's pass phrase, a
# braced version-4 GUID, is wrapped under the machine's key file as openssl
# reads it; each job has its own; the passcode leaves only encrypted.
passcode=482193
encrypted_job() {
  "$host" ticket tkdv-job-password-override=$passcode tkdv-pdl-encryption-enabled=true >"$TAVIK_ROOT/secure.xml"
  xmllint --noout --nonet "$TAVIK_ROOT/secure.xml" || fail "the secure job's ticket is not well-formed"
  grep -qF '<job-password-encryption syntax="keyword">tavik-simple-1</job-password-encryption>' \
    "$TAVIK_ROOT/secure.xml" || fail "the passcode's encryption is not tavik-simple-1"
  grep -qF '<job-password syntax="octetString">' "$TAVIK_ROOT/secure.xml" || fail "no encrypted passcode"
  python3 - "$TAVIK_ROOT/secure.xml" "$TAVIK_ROOT/blob" <<'PY' || fail "no encrypted-passphrase"
import re, sys
found = re.search(r'<encrypted-passphrase syntax="octetString">([0-9A-F]+)</encrypted-passphrase>', open(sys.argv[1]).read())
if not found:
    sys.exit(1)
open(sys.argv[2], 'wb').write(bytes.fromhex(found.group(1)))
PY
  openssl enc -d -aes-256-cbc -pbkdf2 -md sha256 -iter 100000 -pass "file:$TAVIK_ROOT/pdlencryption.key" \
    -in "$TAVIK_ROOT/blob" -out "$TAVIK_ROOT/passphrase" || fail "openssl cannot open the pass phrase"
  python3 - "$TAVIK_ROOT/passphrase" <<'PY' || fail "the pass phrase is no braced version-4 GUID of 76 bytes"
import re, sys
data = open(sys.argv[1], 'rb').read()
text = data.decode('utf-16-le')
hexdigit = '[0-9A-F]'
guid = '^\\{%s{8}-%s{4}-4%s{3}-[89AB]%s{3}-%s{12}\\}$' % ((hexdigit,) * 5)
sys.exit(0 if len(data) == 76 and re.match(guid, text, re.I) else 1)
PY
  cat "$TAVIK_ROOT/blob"
}
first=$(encrypted_job | od -An -tx1)
second=$(encrypted_job | od -An -tx1)
[ "$first" != "$second" ] || fail "two jobs share one wrapped pass phrase"
[ "$(stat -c %a "$TAVIK_ROOT/pdlencryption.key")" = 600 ] || fail "the key file is not owner-only"
# Neither the ticket nor anything stored holds the passcode in clear (as
# ASCII or as UTF-16LE).
python3 - "$TAVIK_ROOT" "$passcode" <<'PY' || fail "the passcode is in clear"
import os, sys
root, secret = sys.argv[1], sys.argv[2]
needles = [secret.encode(), secret.encode('utf-16-le')]
for folder, _, files in os.walk(root):
    for name in files:
        data = open(os.path.join(folder, name), 'rb').read()
        if any(n in data for n in needles):
            print(os.path.join(folder, name))
            sys.exit(1)
PY

# A refused argument is quoted with its control characters escaped: a line
# end in it starts no line of its own.
for refused in no-such-keyword=1 copies=lots sides=sideways sides=no-such-value media-col=x $'copies=2\ncopies=3' $'sides\r\n=x'; do
  if "$host" ticket "$refused" >/dev/null 2>"$TAVIK_ROOT/error"; then fail "$refused was accepted"; fi
  [ "$(wc -l <"$TAVIK_ROOT/error")" -eq 1 ] || fail "$refused: not one line of error"
done
grep -qxF 'tavik-host ticket: unknown keyword "sides\r\n" (did you mean "sides"?)' "$TAVIK_ROOT/error" ||
  fail "escaped: $(cat "$TAVIK_ROOT/error")"
exit 0
