#!/usr/bin/env bash
# End-to-end: the secure-print passcode the driver remembers, as the person
# printing meets it. On a halcyon device that holds jobs for 4 to 8 digits
# (no advanced secure print), the passcode typed for the first job is
# remembered, and every later job is held for it without a prompt, whatever
# answers wait, whatever time has passed: each such job says so in one line
# on standard error, so nobody types another passcode at the device than
# the job's. A job given its own passcode is held for that one, without the
# line, and the remembered one stays. Forgotten as docs/settings.md says
# (its store value deleted), the next job asks again and remembers the new
# answer. On a device that asks again once its passcodes expire, a job
# within the hour says the same line; a prompt answered says nothing.
set -euo pipefail
host="$1"
pjlheader="$2"
TAVIK_ROOT="$(mktemp -d)"
export TAVIK_ROOT
# The answers live outside the state folder.
answers_dir="$(mktemp -d)"
trap 'rm -rf "$TAVIK_ROOT" "$answers_dir"' EXIT
fail() { echo "securepasscoderemembered.sh: $*" >&2; exit 1; }
for tool in python3 setsid sqlite3; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/bootstrap installs it)"
done
export TAVIK_PRODUCT=halcyon-secure
cd "$TAVIK_ROOT"
notice='tavik-host print: the job uses the remembered secure-print passcode'

# print SHIFT ANSWER OUT [ARGUMENTS...]: one secure job SHIFT seconds from
# now, answered with ANSWER (empty: nobody answers); its status is echoed,
# what it said is in errors.txt.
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
  env "${answers[@]}" TAVIK_TIME_SHIFT="$shift" setsid -w "$host" print --pages 1 tkdv-job-type=secure-print \
    -o "$out" "$@" </dev/null >/dev/null 2>errors.txt || status=$?
  rm -f "$answers_dir/answers"
  echo "$status"
}
held() { python3 "$pjlheader" --held-passcode "$1"; }

status="$(print 0 1234 typed.prn)"
[ "$status" = 0 ] || fail "the first job failed: $(cat errors.txt)"
[ "$(held typed.prn)" = 1234 ] || fail "the first job is held for $(held typed.prn), not 1234"
[ ! -s errors.txt ] || fail "the job whose passcode was typed said: $(cat errors.txt)"

# Later jobs: held for the remembered passcode, and saying so.
while read -r name shift answer; do
  [ "$answer" = - ] && answer=
  status="$(print "$shift" "$answer" "$name.prn")"
  [ "$status" = 0 ] || fail "$name: status $status: $(cat errors.txt)"
  [ "$(held "$name.prn")" = 1234 ] || fail "$name: held for $(held "$name.prn"), not the remembered 1234"
  [ "$(cat errors.txt)" = "$notice" ] || fail "$name: it said \"$(cat errors.txt)\", not \"$notice\""
done <<'JOBS'
another-answer 0 5678
cancel-answer 0 cancel
no-answers 0 -
a-month-later 2592000 -
JOBS

# A job given its own passcode: held for it, without the line; the
# remembered passcode stays.
status="$(print 0 '' own.prn tkdv-job-password-override=24680)"
[ "$status" = 0 ] || fail "the job with its own passcode: status $status: $(cat errors.txt)"
[ "$(held own.prn)" = 24680 ] || fail "the job with its own passcode is held for $(held own.prn)"
[ ! -s errors.txt ] || fail "the job with its own passcode said: $(cat errors.txt)"
status="$(print 0 '' after-own.prn)"
[ "$(held after-own.prn)" = 1234 ] || fail "after the job with its own passcode: held for $(held after-own.prn)"

# Forgotten as docs/settings.md says: the next job asks, and the new
# answer is remembered.
sqlite3 "$TAVIK_ROOT/state.db" \
  "delete from registry_value where hive = 'user:$(id -u)/PrinterDriver' and name = 'PasscodeDatabase'"
status="$(print 0 '' forgotten.prn)"
[ "$status" = 1 ] || fail "once forgotten, a job without answers went out: status $status"
grep -q 'needs a passcode' errors.txt || fail "once forgotten, no reason for the cancelled job: $(cat errors.txt)"
status="$(print 0 97531 retyped.prn)"
[ "$status" = 0 ] || fail "once forgotten, the typed job failed: $(cat errors.txt)"
[ "$(held retyped.prn)" = 97531 ] && [ ! -s errors.txt ] || fail "once forgotten, the typed job: $(cat errors.txt)"
status="$(print 0 '' remembered-again.prn)"
[ "$(held remembered-again.prn)" = 97531 ] && [ "$(cat errors.txt)" = "$notice" ] ||
  fail "the passcode typed after forgetting is not the remembered one: $(cat errors.txt)"

# A device whose passcodes last an hour: within it the job says the line,
# after it the prompt asks and its answer replaces the remembered passcode.
expiring=(--device-setting tkdv-device-advanced-secure-print=true
  --device-setting tkdv-device-secure-print-password-expiration=advanced-secure-print-expire-hour
  --device-setting tkdv-device-secure-print-password-prompt=advanced-secure-print-prompt-on-expiration)
status="$(print 0 '' hour-typed.prn "${expiring[@]}")"
# The passcode typed just before is still within its hour.
[ "$status" = 0 ] && [ "$(held hour-typed.prn)" = 97531 ] && [ "$(cat errors.txt)" = "$notice" ] ||
  fail "within the hour: status $status: $(cat errors.txt)"
status="$(print 3660 8642 hour-expired.prn)"
[ "$status" = 0 ] && [ "$(held hour-expired.prn)" = 8642 ] && [ ! -s errors.txt ] ||
  fail "after the hour, the answered prompt: status $status: $(cat errors.txt)"
status="$(print 3700 cancel hour-cancelled.prn)"
[ "$status" = 0 ] && [ "$(held hour-cancelled.prn)" = 8642 ] && [ "$(cat errors.txt)" = "$notice" ] ||
  fail "within the hour of the new passcode: status $status: $(cat errors.txt)"
exit 0
