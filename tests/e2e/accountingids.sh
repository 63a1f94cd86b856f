#!/usr/bin/env bash
# End-to-end: the accounting ids typed for a job on a halcyon device with
# network accounting, asked for every job, its ids saved "on" and its
# prompt suspended for 5 minutes, go into the job's stream as its
# accounting lines; 4 minutes later a job without answers carries them
# unasked; 5 minutes 10 seconds after that the prompt shows again, prefilled:
# without answers the job is cancelled, answered "ok" it carries the same
# ids. After a cancelled prompt the next job asks at once. Later moments are
# played by TAVIK_TIME_SHIFT, one process a job. The typed job's accounting
# lines stand among its opening comments, ahead of the header, and the job
# prints its page on the device the prelude plays.
set -euo pipefail
host="$1"
prelude="$2"
TAVIK_ROOT="$(mktemp -d)"
export TAVIK_ROOT
# The answers live outside the state folder.
answers_dir="$(mktemp -d)"
trap 'rm -rf "$TAVIK_ROOT" "$answers_dir"' EXIT
fail() { echo "accountingids.sh: $*" >&2; exit 1; }
for tool in setsid gs; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/bootstrap installs it)"
done
export TAVIK_PRODUCT=halcyon
cd "$TAVIK_ROOT"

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
  env "${answers[@]}" TAVIK_TIME_SHIFT="$shift" setsid -w "$host" print -o "$out" "$@" \
    </dev/null >/dev/null 2>errors.txt || status=$?
  rm -f "$answers_dir/answers"
  echo "$status"
}
accounting_lines() { grep -a 'OID_ATT_ACCOUNTING_' "$1" || true; }

status="$(print 0 "$(printf 'alice\tacct-17')" typed.prn \
  --device-setting installable-options-actual-col/tkdv-dev-job-accounting-system-selection=network \
  --device-setting tkdv-dev-accounting-prompt-option=every-job \
  --device-setting tkdv-dev-accounting-save-ids=on \
  --device-setting tkdv-device-suspend-accounting-prompt-enable=true \
  --device-setting tkdv-device-suspend-accounting-prompt=5)"
[ "$status" = 0 ] || fail "the typed job failed: $(cat errors.txt)"
typed="$(accounting_lines typed.prn)"
grep -q 'alice' <<<"$typed" || fail "the typed job's stream carries no user id: ${typed:-no accounting lines}"
grep -q 'acct-17' <<<"$typed" || fail "the typed job's stream carries no account id: $typed"
# Network accounting names the user and the account, each as its own line
# among the comments between the stream's start and its header.
start="$(sed -n '/^%!PS$/,/^%!PS-Adobe-3.0/p' typed.prn | tr -d '\r')"
for line in '%%OID_ATT_ACCOUNTING_INFORMATION_AVP "TVK_USERID,alice";' \
  '%%OID_ATT_ACCOUNTING_INFORMATION_AVP "TVK_ACCTID,acct-17";'; do
  grep -qxF "$line" <<<"$start" || fail "no \"$line\" ahead of the header: $start"
done
log="$(gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage "$prelude" typed.prn)" ||
  fail "gs refused the typed job under the prelude: $log"
[ "$(grep -c '^TVKLOG page ' <<<"$log")" = 1 ] || fail "the typed job's pages: $(grep '^TVKLOG page' <<<"$log")"

status="$(print 240 "" suspended.prn)"
[ "$status" = 0 ] || fail "4 minutes later the unanswered job failed: $(cat errors.txt)"
[ "$(accounting_lines suspended.prn)" = "$typed" ] ||
  fail "4 minutes later: $(accounting_lines suspended.prn), not $typed"

# The last accounted job was 4 minutes in: 5 minutes 10 seconds after it.
status="$(print 550 "" asked.prn)"
[ "$status" = 1 ] || fail "after the suspension an unanswered job was not cancelled (status $status)"
grep -q 'job accounting was not confirmed' errors.txt || fail "no reason for the cancelled job: $(cat errors.txt)"

# The cancel made the next job ask at once, within the suspension too.
status="$(print 560 "" again.prn)"
[ "$status" = 1 ] || fail "after a cancelled prompt the next job went unasked (status $status)"
# "ok" takes the prefilled ids.
status="$(print 570 ok prefilled.prn)"
[ "$status" = 0 ] || fail "the job answered ok failed: $(cat errors.txt)"
[ "$(accounting_lines prefilled.prn)" = "$typed" ] ||
  fail "answered ok: $(accounting_lines prefilled.prn), not $typed"
exit 0
