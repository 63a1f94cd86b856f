#!/usr/bin/env bash
# End-to-end: a secure print job on a device that holds secure jobs for a
# passcode of 4 to 8 digits. Without an answer to the passcode prompt the
# job is cancelled at its start and nothing of it is printed; with an
# owner-only answers file giving the passcode it prints, and the passcode
# appears nowhere in the job in clear, nor in any file of the state folder
# (the state database and its journal among them); an answers file others
# may read is refused before anything is printed. The prompt takes only a
# passcode the device holds jobs for: a shorter or a longer one is refused
# and, with no other answer, cancels the job; none is cut to fit.
set -euo pipefail
host="$1"
prelude="$2"
TAVIK_ROOT="$(mktemp -d)"
export TAVIK_ROOT
# The answers file holds the passcode in clear: it lives outside the state
# folder, which is searched for it.
answers_dir="$(mktemp -d)"
roots=()
trap 'rm -rf "$TAVIK_ROOT" "$answers_dir" "${roots[@]}"' EXIT
fail() { echo "secureprint.sh: $*" >&2; exit 1; }
command -v gs >/dev/null || fail "gs is not installed (scripts/bootstrap installs it)"
command -v setsid >/dev/null || fail "setsid is not installed"
command -v python3 >/dev/null || fail "python3 is not installed"
gs_run() { gs -q -dSAFER -dBATCH -dNOPAUSE "$@"; }
export TAVIK_PRODUCT=halcyon-secure
cd "$TAVIK_ROOT"
# No terminal either: the prompt has nobody to answer it.
run() { setsid -w "$host" "$@" </dev/null; }

# Nobody answers: the job is cancelled, and its file holds no page.
status=0
run print --pages 2 tkdv-job-type=secure-print -o refused.prn >summary.txt 2>errors.txt || status=$?
[ "$status" = 1 ] || fail "an unanswered prompt gave status $status: $(cat errors.txt)"
grep -Eq '^tavik-host print: the job was cancelled: .+' errors.txt || fail "no reason for the cancelled job: $(cat errors.txt)"
if [ -s refused.prn ]; then
  pages="$(gs_run -sDEVICE=bbox refused.prn 2>&1 | grep -c '^%%BoundingBox:' || true)"
  [ "$pages" = 0 ] || fail "the cancelled job has $pages pages"
fi

# The passcode from an owner-only answers file: the job prints.
passcode=60381947
answers="$answers_dir/answers"
printf '# the secure print passcode\n%s\n' "$passcode" >"$answers"
chmod 600 "$answers"
TAVIK_PROMPT_ANSWERS="$answers" run print --pages 2 tkdv-job-type=secure-print -o secure.prn >summary.txt 2>errors.txt ||
  fail "the answered secure job failed: $(cat errors.txt)"
grep -Eq '^job [0-9]+: 2 pages, [0-9]+ bytes$' summary.txt || fail "summary: $(cat summary.txt) $(cat errors.txt)"
if grep -qF cancelled errors.txt; then fail "the answered job was cancelled: $(cat errors.txt)"; fi
pages="$(gs_run -sDEVICE=bbox secure.prn 2>&1 | grep -c '^%%BoundingBox:')"
[ "$pages" = 2 ] || fail "the secure job has $pages pages"
gs_run -sDEVICE=nullpage "$prelude" secure.prn >device.txt 2>&1 || fail "the device prelude failed: $(tail -5 device.txt)"
[ "$(grep -c '^TVKLOG page ' device.txt)" = 2 ] || fail "the device saw $(grep -c '^TVKLOG page ' device.txt) pages"
# Nowhere in clear: neither in the job's bytes (as text or as wide text)
# nor in what the device and the host reported.
if grep -aqF "$passcode" secure.prn; then fail "the passcode stands in the job in clear"; fi
python3 - secure.prn "$passcode" <<'PY' || fail "the passcode stands in the job as wide text"
import sys
data = open(sys.argv[1], 'rb').read()
sys.exit(1 if sys.argv[2].encode('utf-16-le') in data else 0)
PY
for file in device.txt summary.txt errors.txt; do
  if grep -aqF "$passcode" "$file"; then fail "the passcode shows in $file"; fi
done
# Nothing the job left in the state folder holds it in clear: not the
# spooler's record of the job, not the user's passcode store.
python3 - "$TAVIK_ROOT" "$passcode" <<'PY' || fail "the passcode is stored in clear"
import os, sys
root, passcode = sys.argv[1], sys.argv[2]
found = []
for folder, _, files in os.walk(root):
    for name in files:
        path = os.path.join(folder, name)
        if os.path.islink(path) or not os.path.isfile(path):
            continue
        data = open(path, 'rb').read()
        for form in ('ascii', 'utf-16-le'):
            if passcode.encode(form) in data:
                found.append('%s (%s)' % (os.path.relpath(path, root), form))
if found:
    print('secureprint.sh: the passcode stands in ' + ', '.join(found), file=sys.stderr)
sys.exit(1 if found else 0)
PY

# A file that others may read is refused, and nothing is printed.
chmod 644 "$answers"
status=0
TAVIK_PROMPT_ANSWERS="$answers" run print --pages 2 tkdv-job-type=secure-print -o open.prn >summary.txt 2>errors.txt ||
  status=$?
[ "$status" != 0 ] || fail "an answers file others may read was taken"
grep -qF TAVIK_PROMPT_ANSWERS errors.txt || fail "no reason for the refused answers file: $(cat errors.txt)"
if grep -aqF "$passcode" errors.txt; then fail "the refusal showed the passcode"; fi
[ ! -s open.prn ] || fail "a job was printed with a refused answers file"

# The passcode's length, each in a state folder of its own so that no
# passcode is saved from an earlier job: what the user types, whether the
# job prints, and the length of the passcode it is held for. A ninth digit
# is no passcode cut to eight.
while read -r typed printed held; do
  root="$(mktemp -d)"
  roots+=("$root")
  printf '%s\n' "$typed" >"$answers"
  chmod 600 "$answers"
  status=0
  (cd "$root" && TAVIK_ROOT="$root" TAVIK_PROMPT_ANSWERS="$answers" \
    run print --pages 1 tkdv-job-type=secure-print -o "$root/job.prn" >"$root/summary.txt" 2>"$root/errors.txt") ||
    status=$?
  if [ "$printed" = no ]; then
    [ "$status" = 1 ] || fail "the passcode $typed was taken: status $status"
    grep -Eq '^tavik-host print: the job was cancelled: .+' "$root/errors.txt" || fail "no reason for refusing $typed: $(cat "$root/errors.txt")"
    if [ -s "$root/job.prn" ]; then
      pages="$(gs_run -sDEVICE=bbox "$root/job.prn" 2>&1 | grep -c '^%%BoundingBox:' || true)"
      [ "$pages" = 0 ] || fail "the job with the passcode $typed printed $pages pages"
    fi
    continue
  fi
  [ "$status" = 0 ] || fail "the passcode $typed was refused: $(cat "$root/errors.txt")"
  grep -aqF 'OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_SECURE_PRINT;' "$root/job.prn" ||
    fail "the job with the passcode $typed is not held"
  # Characters, not bytes: the scrambled passcode travels as UTF-8.
  length="$(grep -ao 'OID_ATT_JOB_PASSWORD "[^"]*"' "$root/job.prn" | sed 's/^[^"]*"//; s/"$//' | tr -d '\n' |
    python3 -c 'import sys; print(len(sys.stdin.buffer.read().decode("utf-8")))')"
  [ "$length" = "$held" ] || fail "the job with the passcode $typed is held for $length characters, not $held"
done <<'CASES'
123 no -
1234 yes 4
12345678 yes 8
123456789 no -
CASES
# No job's stream stays in the spool folder: not the cancelled job's, not
# the printed secure job's, not the refused one's.
leftover="$(find "$TAVIK_ROOT/spool" -name '*.spl' 2>/dev/null)"
[ -z "$leftover" ] || fail "job files stayed in the spool folder: $leftover"
exit 0
