#!/usr/bin/env bash
# End-to-end: a passcode typed for an advanced secure-print job on a device
# whose passcodes last an hour and are asked for again when they expire is
# remembered, sealed, for the later jobs of the user: 59 minutes after it
# was typed a job without answers carries the same device passcode text,
# 61 minutes after it is cancelled. When the device asks every time, a job
# without answers is cancelled and one answered "ok" (the remembered
# passcode prefilled) carries that text, the time it was typed unchanged.
# The typed passcode stands in no file of the state folder, in ASCII or
# UTF-16LE, nor in the DEVMODE tavik-host devmode writes. Later moments
# are played by TAVIK_TIME_SHIFT, one process a job.
set -euo pipefail
host="$1"
TAVIK_ROOT="$(mktemp -d)"
export TAVIK_ROOT
# The answers live outside the state folder, which is searched.
answers_dir="$(mktemp -d)"
trap 'rm -rf "$TAVIK_ROOT" "$answers_dir"' EXIT
fail() { echo "securepasscodeexpiry.sh: $*" >&2; exit 1; }
command -v python3 >/dev/null || fail "python3 is not installed"
command -v setsid >/dev/null || fail "setsid is not installed"
export TAVIK_PRODUCT=halcyon-secure
cd "$TAVIK_ROOT"
passcode=73915286

# print SHIFT ANSWER OUT [ARGUMENTS...]: one job SHIFT seconds from now,
# answered with ANSWER (empty: nobody answers); its status is echoed.
print() {
  local shift="$1" answer="$2" out="$3"
  shift 3
  local answers=()
  if [ -n "$answer" ]; then
    printf '%s\n' "$answer" >"$answers_dir/answers"
    chmod 600 "$answers_dir/answers"
    answers=(TAVIK_PROMPT_ANSWERS="$answers_dir/answers")
  fi
  local status=0
  env "${answers[@]}" TAVIK_TIME_SHIFT="$shift" setsid -w "$host" print tkdv-job-type=secure-print -o "$out" "$@" \
    </dev/null >/dev/null 2>errors.txt || status=$?
  rm -f "$answers_dir/answers"
  echo "$status"
}
password_line() { grep -a '^%%OID_ATT_JOB_PASSWORD ' "$1" || true; }
passcode_time() {
  python3 - "$TAVIK_ROOT/state.db" <<'PY'
import sqlite3, sys
rows = sqlite3.connect(sys.argv[1]).execute(
    "select hex(data) from registry_value where name = 'PasscodeTime'").fetchall()
print(rows[0][0] if rows else "")
PY
}

status="$(print 0 "$passcode" typed.prn \
  --device-setting tkdv-device-advanced-secure-print=true \
  --device-setting tkdv-device-secure-print-password-expiration=advanced-secure-print-expire-hour \
  --device-setting tkdv-device-secure-print-password-prompt=advanced-secure-print-prompt-on-expiration)"
[ "$status" = 0 ] || fail "the typed job failed: $(cat errors.txt)"
typed="$(password_line typed.prn)"
[ -n "$typed" ] || fail "the typed job carries no device passcode"
typed_at="$(passcode_time)"
[ -n "$typed_at" ] || fail "no PasscodeTime after the typed job"

status="$(print 3540 "" later.prn)"
[ "$status" = 0 ] || fail "59 minutes later the job failed: $(cat errors.txt)"
[ "$(password_line later.prn)" = "$typed" ] || fail "59 minutes later: $(password_line later.prn), not $typed"

status="$(print 3660 "" expired.prn)"
[ "$status" = 1 ] || fail "61 minutes later the job was not cancelled (status $status)"
grep -q 'the job was cancelled' errors.txt || fail "no reason for the expired job: $(cat errors.txt)"

status="$(print 100 "" every.prn \
  --device-setting tkdv-device-secure-print-password-prompt=advanced-secure-print-prompt-every)"
[ "$status" = 1 ] || fail "asked every time, an unanswered job was not cancelled (status $status)"
status="$(print 200 ok ok.prn)"
[ "$status" = 0 ] || fail "asked every time, the job answered ok failed: $(cat errors.txt)"
[ "$(password_line ok.prn)" = "$typed" ] || fail "answered ok: $(password_line ok.prn), not $typed"
[ "$(passcode_time)" = "$typed_at" ] || fail "answering ok moved PasscodeTime"

"$host" devmode --out devmode.bin >/dev/null || fail "tavik-host devmode failed"
python3 - "$TAVIK_ROOT" "$passcode" <<'PY' || fail "the passcode stands in clear at rest"
import os, sys
root, passcode = sys.argv[1], sys.argv[2]
forms = [passcode.encode(), passcode.encode('utf-16-le')]
found = []
for folder, _, files in os.walk(root):
    for name in files:
        path = os.path.join(folder, name)
        with open(path, 'rb') as f:
            data = f.read()
        if any(form in data for form in forms):
            found.append(os.path.relpath(path, root))
if found:
    print('securepasscodeexpiry.sh: the passcode stands in ' + ', '.join(found), file=sys.stderr)
    sys.exit(1)
PY
