#!/usr/bin/env bash
# End-to-end: accounting ids that the job cannot carry as they were typed.
# On a halcyon device with network accounting that asks for the ids on every
# job, an id holding a character the id may not hold (or more characters
# than it takes) is refused at the prompt with a line saying which it may
# hold, and the prompt asks again: the next answer is taken, and without one
# the job is cancelled. The job never bills another id than the one typed:
# its accounting comments, as a device reads the job header, carry the ids
# of the answer that was taken, or the job goes nowhere.
set -euo pipefail
host="$1"
pjlheader="$2"
TAVIK_ROOT="$(mktemp -d)"
export TAVIK_ROOT
# The answers live outside the state folder.
answers_dir="$(mktemp -d)"
trap 'rm -rf "$TAVIK_ROOT" "$answers_dir"' EXIT
fail() { echo "accountingidchars.sh: $*" >&2; exit 1; }
for tool in python3 setsid; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/bootstrap installs it)"
done
export TAVIK_PRODUCT=halcyon
cd "$TAVIK_ROOT"

# The ids a device bills for a job: its header's accounting comments.
billed() {
  python3 "$pjlheader" "$1" | sed -n 's/^PS %%OID_ATT_ACCOUNTING_INFORMATION_AVP "\(.*\)";$/\1/p' | tr '\n' ' '
}

# One job a row, answered with the row's lines (a tab between user id and
# account id; "|" between the lines of a row; "^" between the columns): the status it must end with,
# and for a printed job the ids it bills; a refused id is named at the prompt.
id64="$(printf 'u%.0s' {1..64})"
n=0
while IFS='^' read -r answers status expected refused; do
  n=$((n + 1))
  printf '%s\n' "$answers" | tr '|' '\n' | sed 's/\\t/\t/g' >"$answers_dir/answers"
  chmod 600 "$answers_dir/answers"
  got=0
  TAVIK_PROMPT_ANSWERS="$answers_dir/answers" setsid -w "$host" print -o "job$n.prn" \
    --device-setting installable-options-actual-col/tkdv-dev-job-accounting-system-selection=network \
    --device-setting tkdv-dev-accounting-prompt-option=every-job \
    --device-setting tkdv-dev-accounting-save-ids=off \
    </dev/null >/dev/null 2>"errors$n.txt" || got=$?
  what="row $n ($answers)"
  [ "$got" = "$status" ] || fail "$what: status $got, not $status: $(cat "errors$n.txt")"
  if [ "$status" = 0 ]; then
    ids="$(billed "job$n.prn")" || fail "$what: a device could not read the job header"
    [ "$ids" = "$expected" ] || fail "$what: the job bills \"$ids\", not \"$expected\""
  else
    grep -q '^tavik-host print: the job was cancelled: ' "errors$n.txt" ||
      fail "$what: no reason for the cancelled job: $(cat "errors$n.txt")"
    if [ -s "job$n.prn" ]; then fail "$what: the cancelled job left a stream"; fi
  fi
  if [ -n "$refused" ]; then
    # The refusal names the ids and what they may hold, as one plain line.
    grep -E "^tavik-host print: Job Accounting: The $refused .*(may hold|at most)" "errors$n.txt" >/dev/null ||
      fail "$what: no refusal of the $refused: $(cat "errors$n.txt")"
  elif grep -q 'may hold' "errors$n.txt"; then
    fail "$what: an id was refused: $(cat "errors$n.txt")"
  fi
done <<ROWS
alice\tacct-17^0^TVK_USERID,alice TVK_ACCTID,acct-17 ^
José Núñez\tacct-17^1^^user ID
Zoë\tacct-17^1^^user ID
al"ice\tacct-17^1^^user ID
alice\tacct;17^1^^account ID
${id64}x\tacct-17^1^^user ID
José\tacct;17^1^^user ID may hold only .*The account ID
al"ice\tacct-17|alice\tacct-17^0^TVK_USERID,alice TVK_ACCTID,acct-17 ^user ID
Zoë\tacct-17|Zoe\tacct;17|Zoe\tacct-17^0^TVK_USERID,Zoe TVK_ACCTID,acct-17 ^account ID
ROWS
exit 0
