#!/usr/bin/env bash
# End-to-end: the secure-print passcode as the held job carries it, on a
# halcyon device that holds jobs for a passcode of 4 to 8 letters and
# digits, letter case counting. Every passcode the rule takes goes into the
# job's header as the device reads it (scrambled, in the
# "%%OID_ATT_JOB_PASSWORD" comment after the secure job type), small
# letters as well as capitals; a passcode the header cannot carry (given as
# the job's password override, where no prompt checks it) is a refused job
# with one line and status 1, never a job that goes out unheld.
set -euo pipefail
host="$1"
pjlheader="$2"
TAVIK_ROOT="$(mktemp -d)"
export TAVIK_ROOT
# The answers live outside the state folder.
answers_dir="$(mktemp -d)"
trap 'rm -rf "$TAVIK_ROOT" "$answers_dir"' EXIT
fail() { echo "securepasscodeheader.sh: $*" >&2; exit 1; }
for tool in python3 setsid; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/bootstrap installs it)"
done
export TAVIK_PRODUCT=halcyon-secure-letters
cd "$TAVIK_ROOT"

# The passcode a device reads from the job's header (the PJL lexer's
# reading of the held job's password comment); fails when the header is not
# one a device reads or the job is not held.
held_passcode() { python3 "$pjlheader" --held-passcode "$1"; }

print() {
  local answer="$1" out="$2"
  shift 2
  printf '%s\n' "$answer" >"$answers_dir/answers"
  chmod 600 "$answers_dir/answers"
  local status=0
  TAVIK_PROMPT_ANSWERS="$answers_dir/answers" setsid -w "$host" print tkdv-job-type=secure-print -o "$out" "$@" \
    </dev/null >/dev/null 2>errors.txt || status=$?
  rm -f "$answers_dir/answers"
  echo "$status"
}

# Typed at the prompt, which the device has ask on every job: small
# letters, capitals, and a capital that the mixing once turned into a
# quote; each passcode is the device's as typed.
device=(--device-setting tkdv-device-advanced-secure-print=true
  --device-setting tkdv-device-secure-print-password-expiration=advanced-secure-print-expire-never
  --device-setting tkdv-device-secure-print-password-prompt=advanced-secure-print-prompt-every)
for passcode in ab12 abcdefgh Zz09yY8x F123 AB12 4711; do
  status="$(print "$passcode" "$passcode.prn" "${device[@]}")"
  [ "$status" = 0 ] || fail "the passcode $passcode: status $status: $(cat errors.txt)"
  read="$(held_passcode "$passcode.prn" 2>&1)" || fail "the passcode $passcode: $read"
  [ "$read" = "$passcode" ] || fail "the job typed $passcode is held for \"$read\""
done

# The job's password override, which no prompt checks (the prompt is
# answered "ok"): one the header cannot carry (too short, or a character
# that mixes into a quote or a control character) refuses the job.
while read -r override; do
  status="$(print ok "refused-$override.prn" "tkdv-job-password-override=$override")"
  [ "$status" = 1 ] || fail "the override $override: status $status, the job went out"
  [ "$(wc -l <errors.txt)" = 1 ] && grep -Eq '^tavik-host print: the job was cancelled: .*(passcode.*header|header.*passcode)' errors.txt ||
    fail "the override $override: not one line of reason: $(cat errors.txt)"
  if [ -s "refused-$override.prn" ]; then fail "the override $override left a stream"; fi
done <<'OVERRIDES'
12
Ж123
1о23
OVERRIDES
# An override the header carries is held for.
status="$(print ok override.prn tkdv-job-password-override=Secret42)"
[ "$status" = 0 ] || fail "the override Secret42: status $status: $(cat errors.txt)"
[ "$(held_passcode override.prn)" = Secret42 ] || fail "the override Secret42 is not held for as given"
exit 0
