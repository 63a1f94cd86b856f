#!/usr/bin/env bash
# End-to-end: a secure-print job with document encryption on the job-ticket
# product that takes encrypted jobs (halcyon-encrypted), its passcode typed
# at the prompt.
# - The job: its PJL in clear up to the line feed of the language switch,
#   its ticket among those lines (well-formed XML carrying the passcode
#   sealed and the job's pass phrase wrapped), then the encrypted section,
#   then the job's end in clear; the passcode nowhere in clear.
# - As a device given the machine's keys: the pass phrase opened from the
#   ticket with the machine's key file, the section opened with it by
#   openssl enc -d, and the PostScript rendered by Ghostscript to its pages.
set -euo pipefail
host="$1"
TAVIK_ROOT="$(mktemp -d)"
export TAVIK_ROOT
answers_dir="$(mktemp -d)"
trap 'rm -rf "$TAVIK_ROOT" "$answers_dir"' EXIT
fail() { echo "encryptedjob.sh: $*" >&2; exit 1; }
for tool in gs openssl python3 xmllint; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/bootstrap installs it)"
done
cd "$TAVIK_ROOT"

passcode=4827
printf '%s\n' "$passcode" >"$answers_dir/answers"
chmod 600 "$answers_dir/answers"
TAVIK_PRODUCT=halcyon-encrypted TAVIK_PROMPT_ANSWERS="$answers_dir/answers" setsid -w "$host" print --pages 2 \
  tkdv-job-type=secure-print tkdv-pdl-encryption-enabled=true -o job.prn </dev/null >summary.txt 2>errors.txt ||
  fail "the encrypted job failed: $(cat errors.txt)"
if grep -qF cancelled errors.txt; then fail "the job was cancelled: $(cat errors.txt)"; fi

# The job's parts: the clear head (its ticket), the section, the clear end.
python3 - job.prn <<'PY' || fail "the job is not laid out as an encrypted job"
import re, sys
data = open(sys.argv[1], "rb").read()
uel = b"\x1b%-12345X"
assert data.startswith(uel + b"@PJL JOB"), "the job does not open with its PJL"
switch = data.index(b"@PJL ENTER LANGUAGE")
start = data.index(b"\n", switch) + 1
end = data.index(uel, start)
head, section, tail = data[:start], data[start:end], data[end:]
assert tail == uel + b"@PJL EOJ\n" + uel, "the job's end: %r" % tail
assert section.startswith(b"Salted__"), "the section is no openssl enc stream"
assert b"%!PS" not in data, "PostScript in clear"
open("section.bin", "wb").write(section)
lines = [line[len(b"@PJL TKPT "):] for line in head.split(b"\r\n") if line.startswith(b"@PJL TKPT ")]
assert lines, "no ticket in the job's PJL"
open("ticket.xml", "wb").write(b"\n".join(lines) + b"\n")
PY
xmllint --noout --nonet ticket.xml || fail "the job's ticket is not well-formed"
value() { xmllint --nonet --xpath "string(//*[local-name()='$1'])" ticket.xml; }
[ "$(value job-password-encryption)" = tavik-simple-1 ] || fail "the passcode's encryption is $(value job-password-encryption)"
[ -n "$(value job-password)" ] || fail "the ticket carries no passcode"
python3 - job.prn "$passcode" <<'PY' || fail "the passcode is in clear"
import sys
data, secret = open(sys.argv[1], "rb").read(), sys.argv[2]
sys.exit(1 if secret.encode() in data or secret.encode("utf-16-le") in data else 0)
PY

# As a device given the machine's keys.
value encrypted-passphrase | python3 -c 'import sys; sys.stdout.buffer.write(bytes.fromhex(sys.stdin.read().strip()))' \
  >wrapped.bin
[ -s wrapped.bin ] || fail "the ticket carries no wrapped pass phrase"
openssl enc -d -aes-256-cbc -pbkdf2 -md sha256 -iter 100000 -pass "file:$TAVIK_ROOT/pdlencryption.key" \
  -in wrapped.bin -out passphrase.bin || fail "openssl cannot open the pass phrase with the machine's key"
passphrase="$(python3 -c 'import sys; print(open(sys.argv[1], "rb").read().decode("utf-16-le"))' passphrase.bin)"
[[ "$passphrase" =~ ^\{[0-9A-F-]{36}\}$ ]] || fail "the pass phrase is no braced GUID: $passphrase"
openssl enc -d -aes-256-cbc -pbkdf2 -md sha256 -iter 100000 -pass "pass:$passphrase" -in section.bin -out job.ps ||
  fail "openssl cannot open the section with the ticket's pass phrase"
head -c 11 job.ps | grep -qxF '%!PS-Adobe-' || fail "the section opens to no PostScript: $(head -c 40 job.ps)"
pages="$(gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=bbox job.ps 2>&1 | grep -c '^%%BoundingBox:' || true)"
[ "$pages" = 2 ] || fail "Ghostscript renders $pages pages of the opened job"
echo "encryptedjob.sh: ok"
