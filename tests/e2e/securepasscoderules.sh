#!/usr/bin/env bash
# End-to-end: a secure-print passcode that breaks the device's rule (its
# length, its characters) as the person typing it meets it. The prompt
# never takes another passcode than the one typed: not one cut to the
# longest, not one without the blank or letter the field left out. It
# refuses the passcode with a line naming the rule ("The passcode must be 4
# to 8 digits.") and asks again: the next answer is taken, and without one
# the job is cancelled with that rule as its reason, never with "none was
# given". A job that prints is held for the passcode of the answer taken,
# as a device reads the job header (halcyon) or the job's PostScript
# (tamarack: the device prelude's log of the job type procedure). Each row
# prints in a state folder of its own, so no passcode is remembered.
set -euo pipefail
host="$1"
pjlheader="$2"
prelude="$3"
work="$(mktemp -d)"
# The answers live outside the state folders.
answers_dir="$(mktemp -d)"
trap 'rm -rf "$work" "$answers_dir"' EXIT
fail() { echo "securepasscoderules.sh: $*" >&2; exit 1; }
for tool in gs python3 setsid; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/bootstrap installs it)"
done

# The passcode a device holds the job for.
held() {
  local product="$1" job="$2"
  if [ "$product" = tamarack-secure ]; then
    # The job type procedure's field: the passcode ahead of the job's name.
    gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage "$prelude" "$job" 2>&1 |
      sed -n 's/^TVKLOG RRCustomProcs setjobtype (\(.*\)tavik-host print) 3$/\1/p'
  else
    python3 "$pjlheader" --held-passcode "$job"
  fi
}

# One job a row: the product, the answers ("|" between the lines, "\t"
# between a dialog's two fields), the status it must end with, the passcode
# a printed job is held for, and the rule the prompt names, each refusal a
# line of its own ("-": none).
n=0
while IFS='^' read -r product answers status passcode rule refusals; do
  n=$((n + 1))
  root="$work/row$n"
  mkdir "$root"
  printf '%s\n' "$answers" | tr '|' '\n' | sed 's/\\t/\t/g' >"$answers_dir/answers"
  chmod 600 "$answers_dir/answers"
  got=0
  (cd "$root" && TAVIK_ROOT="$root" TAVIK_PRODUCT="$product" TAVIK_PROMPT_ANSWERS="$answers_dir/answers" \
    setsid -w "$host" print --pages 1 tkdv-job-type=secure-print -o job.prn </dev/null >/dev/null 2>errors.txt) ||
    got=$?
  what="row $n ($product, \"$answers\")"
  errors="$(cat "$root/errors.txt")"
  [ "$got" = "$status" ] || fail "$what: status $got, not $status: $errors"
  refused="$(grep -c '^tavik-host print: Secure Print: ' "$root/errors.txt" || true)"
  [ "$refused" = "$refusals" ] || fail "$what: $refused refusals, not $refusals: $errors"
  if [ "$refusals" != 0 ]; then
    # Each refusal names the rule, as one plain line, and asks again.
    if grep '^tavik-host print: Secure Print: ' "$root/errors.txt" | grep -vqxF "tavik-host print: Secure Print: $rule Type it again."; then
      fail "$what: a refusal that does not name the rule \"$rule\": $errors"
    fi
  fi
  if [ "$status" = 0 ]; then
    read="$(held "$product" "$root/job.prn" 2>&1)" || fail "$what: $read"
    [ "$read" = "$passcode" ] || fail "$what: the job is held for \"$read\", not \"$passcode\""
    [ "$(grep -vc '^tavik-host print: Secure Print: ' "$root/errors.txt")" = 0 ] || fail "$what: it said $errors"
  else
    # The cancelled job says what was wrong with the passcode given.
    [ "$(grep -vc '^tavik-host print: Secure Print: ' "$root/errors.txt")" = 1 ] ||
      fail "$what: not one line of reason: $errors"
    if [ "$rule" = - ]; then
      grep -q '^tavik-host print: the job was cancelled: ' "$root/errors.txt" || fail "$what: no reason: $errors"
    else
      grep -qxF "tavik-host print: the job was cancelled: the secure-print passcode given was refused: $rule" \
        "$root/errors.txt" || fail "$what: the reason does not name the rule \"$rule\": $errors"
    fi
    if grep -q 'none was given' "$root/errors.txt"; then fail "$what: a passcode was given: $errors"; fi
    if [ -s "$root/job.prn" ]; then fail "$what: the cancelled job left a stream"; fi
  fi
done <<'ROWS'
halcyon-secure^60381947^0^60381947^-^0
halcyon-secure^123456789^1^-^The passcode must be 4 to 8 digits.^1
halcyon-secure^12 34^1^-^The passcode must be 4 to 8 digits.^1
halcyon-secure^123^1^-^The passcode must be 4 to 8 digits.^1
halcyon-secure^abcd^1^-^The passcode must be 4 to 8 digits.^1
halcyon-secure^1234\t5678^1^-^The passcode and its confirmation differ.^1
halcyon-secure^123456789|12 34|12345678^0^12345678^The passcode must be 4 to 8 digits.^2
tamarack-secure^12345^1^-^The passcode must be 4 digits.^1
tamarack-secure^12345|4827^0^4827^The passcode must be 4 digits.^1
halcyon-secure-letters^ab 12^1^-^The passcode must be 4 to 8 characters of 0-9, a-z and A-Z.^1
halcyon-secure-letters^abcdefghi^1^-^The passcode must be 4 to 8 characters of 0-9, a-z and A-Z.^1
halcyon-secure-letters^ab-12^1^-^The passcode must be 4 to 8 characters of 0-9, a-z and A-Z.^1
halcyon-secure-letters^ab 12|ab12^0^ab12^The passcode must be 4 to 8 characters of 0-9, a-z and A-Z.^1
ROWS
exit 0
