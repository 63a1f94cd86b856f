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
exit 0
