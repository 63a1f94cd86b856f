#!/usr/bin/env bash
# End-to-end: tavik-host as a newcomer meets it. --help on the tool and on
# every command prints usage to standard output with status 0; an unknown
# command, and every command whose state folder cannot be had, fails with
# one line "tavik-host COMMAND: reason", status 1, no abort and no class
# names or source lines.
set -uo pipefail
host="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "cli.sh: $*" >&2; exit 1; }

commands=(demo print ticket printticket constraints devmode devcaps watermark device)

"$host" --help >"$work/help" 2>"$work/err" || fail "--help: status $?"
[ -s "$work/err" ] && fail "--help wrote to standard error: $(cat "$work/err")"
"$host" >"$work/bare" 2>/dev/null || fail "no arguments: status $?"
cmp -s "$work/help" "$work/bare" || fail "no arguments does not print the command list"
for command in "${commands[@]}"; do
  grep -q "^  $command\b" "$work/help" || fail "--help does not list $command"
  "$host" "$command" --help >"$work/one" 2>"$work/err" || fail "$command --help: status $?"
  grep -q "^usage: tavik-host $command\b" "$work/one" || fail "$command --help: $(head -1 "$work/one")"
  [ -s "$work/err" ] && fail "$command --help wrote to standard error: $(cat "$work/err")"
done

# One line on standard error, status 1, no internals.
expect_one_line() {
  local name="$1" status="$2"
  [ "$status" -eq 1 ] || fail "$name: status $status, not 1: $(cat "$work/err")"
  [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$name: not one line: $(cat "$work/err")"
  grep -Eq 'terminate called|Exception|line [0-9]+\)' "$work/err" && fail "$name: internals shown: $(cat "$work/err")"
  return 0
}

"$host" no-such-command >/dev/null 2>"$work/err"
expect_one_line "an unknown command" $?
grep -q '^tavik-host: unknown command "no-such-command"' "$work/err" || fail "unknown command: $(cat "$work/err")"
"$host" "$(printf 'x%.0s' $(seq 1 5000))" >/dev/null 2>"$work/err"
expect_one_line "a long unknown command" $?
[ "$(wc -c <"$work/err")" -lt 200 ] || fail "a long unknown command is echoed whole"

# A state folder that is a file, and none at all.
touch "$work/not-a-folder"
declare -A args=(
  [demo]="" [print]="" [ticket]="" [printticket]="copies=2" [devmode]="" [devcaps]="copies"
  [watermark]="--text DRAFT" [constraints]="$work/constraints.xml")
printf '<?xml version="1.0"?>\n<constraints/>\n' >"$work/constraints.xml"
for command in "${!args[@]}"; do
  # shellcheck disable=SC2086
  TAVIK_ROOT="$work/not-a-folder" "$host" "$command" ${args[$command]} >/dev/null 2>"$work/err"
  expect_one_line "$command with a file as state folder" $?
  grep -q "^tavik-host $command: " "$work/err" || fail "$command: not its own line: $(cat "$work/err")"
  # shellcheck disable=SC2086
  env -u HOME -u TAVIK_ROOT -u XDG_STATE_HOME "$host" "$command" ${args[$command]} >/dev/null 2>"$work/err"
  expect_one_line "$command without a state folder" $?
done

# Refused options and inputs: one line each, saying what was wrong.
export TAVIK_ROOT="$work/root"
"$host" ticket >"$work/job-ticket.xml" || fail "ticket failed"
mkdir "$work/folder"
while IFS='|' read -r arguments expected; do
  # shellcheck disable=SC2086
  "$host" $arguments >"$work/out" 2>"$work/err"
  expect_one_line "$arguments" $?
  grep -qF -- "$expected" "$work/err" || fail "$arguments: expected \"$expected\", got: $(cat "$work/err")"
  [ -s "$work/out" ] && fail "$arguments: wrote output: $(head -c 200 "$work/out")"
done <<ROWS
ticket --bogus|tavik-host ticket: unknown option "--bogus"
ticket --pjl --header|--pjl and --header are two forms of the ticket
ticket tkdv-pdl-encryption-enabled=true|needs the job's passcode (tkdv-job-password-override=PASSCODE)
printticket --bogus|tavik-host printticket: unknown option "--bogus"
printticket $work/folder|tavik-host printticket: $work/folder: is a directory
printticket $work/missing.xml|$work/missing.xml: does not exist
printticket $work/job-ticket.xml|is a job ticket (TKIF, as tavik-host ticket writes); printticket reads print tickets
printticket --capabilities copies=2|--capabilities answers for the printer's default or a TICKET.xml
constraints $work/folder|tavik-host constraints: $work/folder: is a directory
print copies=1000|tavik-host print: copies: 1000 is out of range 1-999
print copies=two|tavik-host print: copies: "two" is not a whole number
ticket sides=bogus|unknown value "bogus" for "sides"; allowed: one-sided
devmode tkdv-ms-copies=0|tavik-host devmode: tkdv-ms-copies: 0 is out of range 1-999
print --bogus|tavik-host print: unknown option "--bogus"
print --pages 3 --document $work/missing.ps|--pages and --document cannot be given together
print --document $work/folder|tavik-host print: $work/folder: is a directory
print --ticket $work/folder|tavik-host print: $work/folder: is a directory
devmode --bogus|tavik-host devmode: unknown option "--bogus"
devmode --in $work/folder|tavik-host devmode: $work/folder: is a directory
watermark --image $work/missing.png --text DRAFT|--text and --image are two kinds of watermark: give one
ROWS
# A text too long for the DEVMODE's private block says so, without internals.
"$host" ticket "job-name=$(head -c 4000 /dev/zero | tr '\0' a)" >/dev/null 2>"$work/err"
expect_one_line "a 4000-character job name" $?
grep -qF "the settings do not fit the DEVMODE's private block" "$work/err" || fail "long job name: $(cat "$work/err")"
# A huge argument is not echoed whole.
"$host" ticket "sides=$(head -c 100000 /dev/zero | tr '\0' x)" >/dev/null 2>"$work/err"
expect_one_line "a huge value" $?
[ "$(wc -c <"$work/err")" -lt 300 ] || fail "a huge value is echoed whole: $(wc -c <"$work/err") bytes"

# The application names the job.
"$host" print job-name=Quarterly -o "$work/named.prn" >/dev/null || fail "job-name= was refused"
grep -aq '@PJL JOB NAME = "Quarterly"' "$work/named.prn" || fail "the job is not named: $(head -c 120 "$work/named.prn")"

# What printticket makes, --capabilities takes.
"$host" printticket copies=2 >"$work/print-ticket.xml" || fail "printticket copies=2 failed"
"$host" printticket --capabilities "$work/print-ticket.xml" >"$work/caps.xml" || fail "capabilities of a ticket"
xmllint --noout --nonet "$work/caps.xml" || fail "the capabilities are no XML"
exit 0
