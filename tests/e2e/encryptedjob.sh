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
# - A job that asks for encryption goes out encrypted or not at all: a job
#   made secure by its own passcode or by the device's secure-only setting
#   is encrypted as well, and one that is not a secure-print job (which the
#   driver encrypts only) is refused with one line and status 1, never sent
#   in clear.
set -euo pipefail
host="$1"
work="$(mktemp -d)"
answers_dir="$(mktemp -d)"
trap 'rm -rf "$work" "$answers_dir"' EXIT
fail() { echo "encryptedjob.sh: $*" >&2; exit 1; }
for tool in gs openssl python3 xmllint; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/bootstrap installs it)"
done
export TAVIK_PRODUCT=halcyon-encrypted

# print NAME ANSWER ARGUMENTS...: one job in a state folder of its own
# ($work/NAME, the job NAME.prn there), answered with ANSWER (empty:
# nobody answers); its status is echoed.
print() {
  local name="$1" answer="$2"
  shift 2
  mkdir -p "$work/$name"
  local answers=()
  if [ -n "$answer" ]; then
    printf '%s\n' "$answer" >"$answers_dir/answers"
    chmod 600 "$answers_dir/answers"
    answers=(TAVIK_PROMPT_ANSWERS="$answers_dir/answers")
  fi
  local status=0
  (cd "$work/$name" && env "${answers[@]}" TAVIK_ROOT="$work/$name" setsid -w "$host" print "$@" -o "$name.prn" \
    </dev/null >summary.txt 2>errors.txt) || status=$?
  rm -f "$answers_dir/answers"
  echo "$status"
}

# check_encrypted NAME PASSCODE PAGES: the job of print NAME is an encrypted
# job of PAGES pages, held for PASSCODE, which stands nowhere in clear; as a
# device given the machine's keys opens and renders it.
check_encrypted() {
  local name="$1" passcode="$2" pages="$3"
  (cd "$work/$name" && check_encrypted_here "$name.prn" "$passcode" "$pages") || exit 1
}
check_encrypted_here() {
  local job="$1" passcode="$2" wanted="$3"
  # The job's parts: the clear head (its ticket), the section, the clear end.
  python3 - "$job" <<'PY' || fail "$job is not laid out as an encrypted job"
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
  xmllint --noout --nonet ticket.xml || fail "the ticket of $job is not well-formed"
  value() { xmllint --nonet --xpath "string(//*[local-name()='$1'])" ticket.xml; }
  [ "$(value job-password-encryption)" = tavik-simple-1 ] ||
    fail "the passcode's encryption in $job is $(value job-password-encryption)"
  [ -n "$(value job-password)" ] || fail "the ticket of $job carries no passcode"
  python3 - "$job" "$passcode" <<'PY' || fail "the passcode is in clear in $job"
import sys
data, secret = open(sys.argv[1], "rb").read(), sys.argv[2]
sys.exit(1 if secret.encode() in data or secret.encode("utf-16-le") in data else 0)
PY
  # As a device given the machine's keys.
  value encrypted-passphrase | python3 -c 'import sys; sys.stdout.buffer.write(bytes.fromhex(sys.stdin.read().strip()))' \
    >wrapped.bin
  [ -s wrapped.bin ] || fail "the ticket of $job carries no wrapped pass phrase"
  openssl enc -d -aes-256-cbc -pbkdf2 -md sha256 -iter 100000 -pass "file:$PWD/pdlencryption.key" \
    -in wrapped.bin -out passphrase.bin || fail "openssl cannot open the pass phrase of $job with the machine's key"
  local passphrase
  passphrase="$(python3 -c 'import sys; print(open(sys.argv[1], "rb").read().decode("utf-16-le"))' passphrase.bin)"
  [[ "$passphrase" =~ ^\{[0-9A-F-]{36}\}$ ]] || fail "the pass phrase of $job is no braced GUID: $passphrase"
  openssl enc -d -aes-256-cbc -pbkdf2 -md sha256 -iter 100000 -pass "pass:$passphrase" -in section.bin -out job.ps ||
    fail "openssl cannot open the section of $job with the ticket's pass phrase"
  head -c 11 job.ps | grep -qxF '%!PS-Adobe-' || fail "the section of $job opens to no PostScript: $(head -c 40 job.ps)"
  local pages
  pages="$(gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=bbox job.ps 2>&1 | grep -c '^%%BoundingBox:' || true)"
  [ "$pages" = "$wanted" ] || fail "Ghostscript renders $pages pages of the opened $job, not $wanted"
}

# The passcode typed at the prompt.
status="$(print typed 4827 --pages 2 tkdv-job-type=secure-print tkdv-pdl-encryption-enabled=true)"
[ "$status" = 0 ] || fail "the encrypted job failed: $(cat "$work/typed/errors.txt")"
if grep -qF cancelled "$work/typed/errors.txt"; then fail "the job was cancelled: $(cat "$work/typed/errors.txt")"; fi
check_encrypted typed 4827 2

# Secure-print jobs by the job's own passcode, and by the device's setting
# that every job is one (the passcode typed at the prompt): encrypted too.
status="$(print override '' --pages 1 tkdv-job-password-override=5190 tkdv-pdl-encryption-enabled=true)"
[ "$status" = 0 ] || fail "the job with its own passcode failed: $(cat "$work/override/errors.txt")"
check_encrypted override 5190 1
status="$(print secureonly 6302 --pages 1 tkdv-pdl-encryption-enabled=true \
  --device-setting tkdv-device-secure-print-only=secure-print-only-enabled)"
[ "$status" = 0 ] || fail "the job on the secure-only device failed: $(cat "$work/secureonly/errors.txt")"
check_encrypted secureonly 6302 1

# No secure print: the driver encrypts only a secure-print job, so this one
# is refused, with one line, and nothing of it goes anywhere in clear.
status="$(print clear '' --pages 1 tkdv-pdl-encryption-enabled=true)"
[ "$status" = 1 ] || fail "a job asking for encryption without secure print: status $status, not 1"
[ "$(wc -l <"$work/clear/errors.txt")" = 1 ] &&
  grep -Eq '^tavik-host print: the job was cancelled: .*encrypt.*not sent in clear' "$work/clear/errors.txt" ||
  fail "not one line of reason for the refused encrypted job: $(cat "$work/clear/errors.txt")"
if [ -s "$work/clear/clear.prn" ]; then fail "the refused encrypted job left a stream"; fi
leftover="$(find "$work/clear/spool" -name '*.spl' 2>/dev/null)"
[ -z "$leftover" ] || fail "the refused encrypted job stayed in the spool folder: $leftover"
echo "encryptedjob.sh: ok"
