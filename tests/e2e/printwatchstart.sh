#!/usr/bin/env bash
# End-to-end: printwatch's own answers before it starts. --help prints its
# command line, switches and what it shows, status 0, at once (nothing on
# standard error: no start-up was tried); a printer that is not installed,
# in job mode or tab mode, and a state folder it cannot write in (a
# read-only bind mount of a mount namespace, where one can be made) end
# with status 1 and one line on standard error saying why.
set -uo pipefail
host="$1"
printwatch="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "printwatchstart.sh: $*" >&2; exit 1; }
export TAVIK_ROOT="$work/root"
mkdir "$TAVIK_ROOT"

for help in --help -h; do
  "$printwatch" "$help" >"$work/help" 2>"$work/err" || fail "$help: status $?"
  [ -s "$work/err" ] && fail "$help wrote to standard error: $(cat "$work/err")"
  grep -q '^usage: printwatch PRINTER \[/s | /t | /a | /c | /r\]$' "$work/help" || fail "$help: $(head -2 "$work/help")"
  for switch in /s /t /a /c /r; do
    grep -q "^  $switch  " "$work/help" || fail "$help does not tell $switch"
  done
  grep -qi 'tray icon' "$work/help" || fail "$help does not say what it shows"
done

one_line() {
  local name="$1" status="$2" expected="$3"
  [ "$status" -eq 1 ] || fail "$name: status $status, not 1: $(cat "$work/err")"
  [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$name: not one line: $(cat "$work/err")"
  grep -qE -- "$expected" "$work/err" || fail "$name: expected /$expected/, got: $(cat "$work/err")"
}
"$printwatch" Nosuch J-1 Report.pdf >/dev/null 2>"$work/err"
one_line "a job for Nosuch" $? '^printwatch: no printer "Nosuch" is installed$'
"$printwatch" '"Nosuch" /s' >/dev/null 2>"$work/err"
one_line "Nosuch's tracker" $? '^printwatch: no printer "Nosuch" is installed$'
if "$host" monitor Nosuch state >/dev/null 2>&1; then fail "an instance for Nosuch was left"; fi

if unshare -rm true 2>/dev/null; then
  [ "$("$host" device 192.0.2.1 install Office)" = "installed Office" ] || fail "Office was not installed"
  # shellcheck disable=SC2016
  unshare -rm bash -c '
    mount --bind "$TAVIK_ROOT" "$TAVIK_ROOT" && mount -o remount,bind,ro "$TAVIK_ROOT" || exit 99
    "$1" Office /a >/dev/null 2>"$2/err"
  ' _ "$printwatch" "$work"
  status=$?
  [ "$status" != 99 ] || fail "no read-only bind mount could be made in the mount namespace"
  one_line "a read-only state folder" "$status" "^printwatch: the state (folder|database) $TAVIK_ROOT.*\\(Read-only file system\\)$"
else
  echo "printwatchstart.sh: no mount namespace can be made here: the read-only state folder is left out" >&2
fi
exit 0
