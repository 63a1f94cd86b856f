#!/usr/bin/env bash
# End-to-end: an advanced secure-print passcode of letters and digits, on a
# device that asks for it on every job with the remembered one prefilled.
# The same passcode in other letter case is a new passcode for the device:
# the job carries it, it is remembered with the time it was typed, and the
# next job answered "ok" carries it too. Later moments are played by
# TAVIK_TIME_SHIFT, one process a job.
set -euo pipefail
host="$1"
TAVIK_ROOT="$(mktemp -d)"
export TAVIK_ROOT
# The answers live outside the state folder.
answers_dir="$(mktemp -d)"
trap 'rm -rf "$TAVIK_ROOT" "$answers_dir"' EXIT
fail() { echo "securepasscodecase.sh: $*" >&2; exit 1; }
for tool in python3 setsid; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/bootstrap installs it)"
done
export TAVIK_PRODUCT=halcyon-secure-letters
cd "$TAVIK_ROOT"

# print SHIFT ANSWER OUT [ARGUMENTS...]: one job SHIFT seconds from now,
# answered with ANSWER; its status is echoed.
print() {
  local shift="$1" answer="$2" out="$3"
  shift 3
  printf '%s\n' "$answer" >"$answers_dir/answers"
  chmod 600 "$answers_dir/answers"
  local status=0
  TAVIK_PROMPT_ANSWERS="$answers_dir/answers" TAVIK_TIME_SHIFT="$shift" setsid -w "$host" print \
    tkdv-job-type=secure-print -o "$out" "$@" </dev/null >/dev/null 2>errors.txt || status=$?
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

status="$(print 0 abcd1234 lower.prn \
  --device-setting tkdv-device-advanced-secure-print=true \
  --device-setting tkdv-device-secure-print-password-expiration=advanced-secure-print-expire-never \
  --device-setting tkdv-device-secure-print-password-prompt=advanced-secure-print-prompt-every)"
[ "$status" = 0 ] || fail "the first job failed: $(cat errors.txt)"
# Small letters go into the job's header too.
lower="$(password_line lower.prn)"
[ -n "$lower" ] || fail "the passcode in small letters is not in the job's header"
lower_at="$(passcode_time)"
[ -n "$lower_at" ] || fail "no PasscodeTime after the first job"

# The prefilled passcode typed over in capitals.
status="$(print 100 ABCD1234 upper.prn)"
[ "$status" = 0 ] || fail "the job typed in capitals failed: $(cat errors.txt)"
upper="$(password_line upper.prn)"
[ -n "$upper" ] && [ "$upper" != "$lower" ] || fail "in capitals the job carries \"$upper\", as typed first: \"$lower\""
[ "$(passcode_time)" != "$lower_at" ] || fail "the passcode in capitals was not remembered: PasscodeTime unchanged"

# "ok" takes the prefilled passcode: the one in capitals.
status="$(print 200 ok ok.prn)"
[ "$status" = 0 ] || fail "the job answered ok failed: $(cat errors.txt)"
[ "$(password_line ok.prn)" = "$upper" ] || fail "answered ok: $(password_line ok.prn), not $upper"
exit 0
