#!/usr/bin/env bash
# End-to-end: printwatch's own answers before it starts. --help prints its
# command line, switches and what it shows, status 0, at once (nothing on
# standard error: no start-up was tried); a blank start asks for a printer
# with status 1; a printer alone says at once what it does; a printer that is not installed,
# in job mode or tab mode, and a state folder it cannot write in (a
# read-only bind mount of a mount namespace, where one can be made) end
# with status 1 and one line on standard error saying why. A printer named
# by a server path is the installed printer of its last part: a second
# start so named hands its wish over to the running instance and ends with
# status 0.
set -uo pipefail
host="$1"
printwatch="$2"
root="$(cd "$(dirname "$0")/../.." && pwd)"
# shellcheck source=../../scripts/demodata/snmpd.sh
source "$root/scripts/demodata/snmpd.sh"
work="$(mktemp -d)"
instance=""
trap '[ -z "$instance" ] || kill "$instance" 2>/dev/null; demo_snmpd_stop; rm -rf "$work"' EXIT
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
# A blank start asks for a printer, one line, status 1.
"$printwatch" >/dev/null 2>"$work/err"
one_line "a blank start" $? '^printwatch: .*Give a printer name'
"$printwatch" Nosuch J-1 Report.pdf >/dev/null 2>"$work/err"
one_line "a job for Nosuch" $? '^printwatch: no printer "Nosuch" is installed$'
"$printwatch" '"Nosuch" /s' >/dev/null 2>"$work/err"
one_line "Nosuch's tracker" $? '^printwatch: no printer "Nosuch" is installed$'
if "$host" monitor Nosuch state >/dev/null 2>&1; then fail "an instance for Nosuch was left"; fi

# The running instance of Front (the demo's device answers for it), and
# starts that name it by a server path.
demo_snmpd_start "$root/scripts/demodata/device.snmp" 1.3.6.1.4.1.57319.1.2
[ "$("$host" device "127.0.0.1:$DEMO_SNMPD_PORT" install Front)" = "installed Front" ] || fail "Front was not installed"
TAVIK_TRACE=stderr TAVIK_MESSAGE_CLOCK_RATE=20 "$printwatch" Front /a 2>"$work/front.log" &
instance=$!
timeout 60 grep -m 1 -q . <(tail -n +1 -F "$work/front.log" 2>/dev/null) || fail "the instance of Front did not start"
"$host" monitor Front state >/dev/null || fail "the instance of Front does not answer"
timeout 60 "$printwatch" '\\srv\Front' /c >/dev/null 2>"$work/err" || fail "a server path's start: status $?: $(cat "$work/err")"
[ -s "$work/err" ] && fail "a server path's start wrote to standard error: $(cat "$work/err")"
kill -0 "$instance" || fail "the instance of Front ended"
"$printwatch" '\\srv\Nosuch' /c >/dev/null 2>"$work/err"
# (Its backslashes doubled, as every outside text's are.)
one_line "a server path of no printer" $? '^printwatch: no printer "\\\\\\\\srv\\\\Nosuch" is installed$'
"$host" monitor Front send 32769 0 0 >/dev/null
wait "$instance" || fail "the instance of Front ended with status $?"
instance=""
# A printer alone, with neither a switch nor a job: a person's start. Its
# first line, before the job's wait, says what it does and what opens the
# tracker; it then follows the printer as a start for a job does, and ends.
TAVIK_TRACE=stderr TAVIK_MESSAGE_CLOCK_RATE=20 timeout 60 "$printwatch" Front >/dev/null 2>"$work/alone.log" ||
  fail "Front alone: status $?: $(cat "$work/alone.log")"
[ "$(head -n 1 "$work/alone.log")" = "printwatch: no switch and no job given: Front's jobs are followed without a window; \
a switch (/s, /a, /c or /r) opens the tracker" ] || fail "Front alone said first: $(head -n 3 "$work/alone.log")"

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
