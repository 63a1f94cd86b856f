#!/usr/bin/env bash
# End-to-end: the job monitor printwatch against a loopback snmpd playing the
# demo's device, on printer "Office" that tavik-host device ... install adds.
# Start-up and its message boxes, tab mode and its model, messages other
# programs send, second starts and their hand-overs, one instance per
# device address, job mode, the usage event, the device going away; the
# instance's model is read with tavik-host monitor ... state.
set -euo pipefail
# Headless, and no bus but the test's own.
unset DISPLAY DBUS_SESSION_BUS_ADDRESS
host="$1"
printwatch="$2"
root="$(cd "$(dirname "$0")/../.." && pwd)"
# shellcheck source=../../scripts/demodata/snmpd.sh
source "$root/scripts/demodata/snmpd.sh"
TAVIK_ROOT="$(mktemp -d)"
export TAVIK_ROOT
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  demo_snmpd_stop
  rm -rf "$TAVIK_ROOT" "${other_root:-}" "${reachable:-}"
}
trap cleanup EXIT
fail() { echo "printwatch.sh: $*" >&2; exit 1; }

demo_snmpd_start "$root/scripts/demodata/device.snmp" 1.3.6.1.4.1.57319.1.2
address="127.0.0.1:$DEMO_SNMPD_PORT"
[ "$("$host" device "$address" install Office)" = "installed Office" ] || fail "Office was not installed"

# One field of the instance's state (a Python expression over s).
# Each ask waits 3 s for an instance that is starting; a loaded machine may
# take longer to start one, so a just-started instance is asked three times.
state() {
  local answer=""
  for _ in 1 2; do
    answer="$("$host" monitor "${@:2}" state 2>/dev/null)" && break
  done
  [ -n "$answer" ] || answer="$("$host" monitor "${@:2}" state)"
  python3 -c "import json,sys; s=json.load(sys.stdin); print($1)" <<<"$answer"
}
# Starts printwatch in the background, bounded; its standard error in the file.
start() {
  local log="$1"
  shift
  TAVIK_TRACE=stderr timeout 120 "$printwatch" "$@" 2>"$log" &
  pids+=("$!")
  last_pid="$!"
  last_log="$log"
}
# While the device's first data are awaited the activity window is up and
# the tracker takes no tab requests: waits (for the trace line it writes,
# not by asking again) until it closed.
settled() {
  if [ "$(state 's["activity"]' "$@")" = True ]; then
    timeout 60 grep -m 1 -qF "printwatch: the activity window closed" <(tail -n +1 -F "$last_log" 2>/dev/null) ||
      fail "the activity window stayed: $(tail -3 "$last_log")"
  fi
}
ended() {
  # The program ends within its time-out; its status is 0.
  wait "$1" || fail "printwatch $1 ended with status $?: $(grep -v '^    in' "$last_log" | tail -5)"
}

# Alone: one message box line, status 1; an unknown printer: one line
# saying so, status 1 (printwatchstart.sh tells those starts apart).
status=0
"$printwatch" 2>"$TAVIK_ROOT/alone" || status=$?
[ "$status" -eq 1 ] || fail "printwatch alone: status $status"
[ "$(wc -l <"$TAVIK_ROOT/alone")" -eq 1 ] || fail "alone: $(cat "$TAVIK_ROOT/alone")"
grep -qF 'Give a printer name' "$TAVIK_ROOT/alone" || fail "alone: not box 1933: $(cat "$TAVIK_ROOT/alone")"
if "$printwatch" '"Nosuch" /s' 2>"$TAVIK_ROOT/nosuch"; then fail "Nosuch: status 0"; fi
grep -qF 'no printer "Nosuch" is installed' "$TAVIK_ROOT/nosuch" || fail "Nosuch: $(cat "$TAVIK_ROOT/nosuch")"
if "$host" monitor Nosuch state >/dev/null 2>&1; then fail "an instance for Nosuch was left"; fi

# Tab mode: the active jobs page, shown for the user; the tray's tip is the title.
for form in '"Office" /a' 'Office /a'; do
  # shellcheck disable=SC2086
  if [ "$form" = 'Office /a' ]; then start "$TAVIK_ROOT/tab.log" Office /a; else start "$TAVIK_ROOT/tab.log" "$form"; fi
  pid="$last_pid"
  [ "$(state 's["mode"], s["shown"], s["opened_by_user"], s["current"]' Office)" = "tab True True 3" ] ||
    fail "$form: $("$host" monitor Office state)"
  settled Office
  [ "$(state '[t["key"] for t in s["tabs"]]' Office)" = "[1, 3, 4]" ] || fail "$form: tabs"
  [ "$(state '[t["help"] for t in s["tabs"]]' Office)" = "['db_status_device', 'db_active_jobs', 'db_completed_jobs']" ] ||
    fail "$form: help ids"
  [ "$(state 's["class"]' Office)" = "Tavik Print WatchOffice" ] || fail "$form: class"
  # No session bus: no tray.
  [ "$(state '"Office" in s["title"] and s["tray"] is None' Office)" = True ] ||
    fail "$form: title and tray: $("$host" monitor Office state)"
  # 32771: a page that exists is selected, one that does not changes nothing.
  "$host" monitor Office send 32771 4 0 >/dev/null
  [ "$(state 's["current"]' Office)" = 4 ] || fail "$form: 32771 4 did not select the completed jobs"
  "$host" monitor Office send 32771 2 0 >/dev/null
  [ "$(state 's["current"]' Office)" = 4 ] || fail "$form: 32771 2 changed the page"
  # A flash request counts; a tray click shows the current page.
  "$host" monitor Office send 1028 32771 0 >/dev/null
  [ "$(state 's["flashed"]' Office)" = 1 ] || fail "$form: no flash"
  "$host" monitor Office send 1028 501 514 >/dev/null
  [ "$(state 's["shown"], s["current"]' Office)" = "True 4" ] || fail "$form: the tray click"
  # Closing the window the user opened, with nothing watched, ends the program.
  "$host" monitor Office send --tracker 16 0 0 >/dev/null
  ended "$pid"
done
# It stored where the window was.
python3 - "$TAVIK_ROOT/state.db" <<'EOF' || fail "no PosTL stored"
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
rows = [r for t, in db.execute("select name from sqlite_master where type='table'") for r in db.execute(f"select * from {t}")]
assert any("PosTL" in repr(r) for r in rows) and any("PosBR" in repr(r) for r in rows)
EOF

# Tab key 1 for an unknown switch; the exit command and the exit message end it.
for ending in "1028 32773 0" "32769 0 0"; do
  start "$TAVIK_ROOT/x.log" '"Office" /x'
  pid="$last_pid"
  [ "$(state 's["current"]' Office)" = 1 ] || fail "/x: not tab 1"
  # shellcheck disable=SC2086
  "$host" monitor Office send $ending >/dev/null
  ended "$pid"
done

# The device's page and its support page open with the desktop's handler
# only when the model has them; this device's model has neither, so a
# handler on the search path (one of the test's here, noting what it is
# given) is never started.
mkdir "$TAVIK_ROOT/handler"
printf '#!/bin/sh\nprintf "%%s\\n" "$*" >>"%s/handler/opened"\n' "$TAVIK_ROOT" >"$TAVIK_ROOT/handler/xdg-open"
chmod +x "$TAVIK_ROOT/handler/xdg-open"
# Help is on the web: without a way to the internet F1 (and the help
# menu's item) shows box 1768 and opens nothing.
PATH="$TAVIK_ROOT/handler:$PATH" TAVIK_NETWORK_INTERFACES=lo=127.0.0.1 start "$TAVIK_ROOT/link.log" Office /s
pid="$last_pid"
settled Office
"$host" monitor Office send --tracker 273 5472 0 >/dev/null
"$host" monitor Office send --tracker 273 5473 0 >/dev/null
[ "$(state 's["opened"]' Office)" = "[]" ] || fail "without the model's links: $("$host" monitor Office state)"
"$host" monitor Office send --tracker 32772 112 0 >/dev/null
"$host" monitor Office send --tracker 273 5464 0 >/dev/null
[ "$(state 's["opened"]' Office)" = "[]" ] || fail "help opened offline: $("$host" monitor Office state)"
[ "$(grep -c 'printwatch: Help: Help is on the internet, which cannot be reached.' "$last_log")" = 2 ] ||
  fail "no box 1768: $(grep -v '^    in' "$last_log" | tail -3)"
"$host" monitor Office send 32769 0 0 >/dev/null
ended "$pid"
[ ! -e "$TAVIK_ROOT/handler/opened" ] || fail "the handler got: $(cat "$TAVIK_ROOT/handler/opened")"
# Online, F1 opens the printer's help page of the current page's topic;
# the topic is text in the address, not a format.
PATH="$TAVIK_ROOT/handler:$PATH" TAVIK_NETWORK_INTERFACES=lo=127.0.0.1,eth0=192.0.2.10 start "$TAVIK_ROOT/help.log" Office /c
pid="$last_pid"
settled Office
"$host" monitor Office send --tracker 32772 112 0 >/dev/null
[ "$(state 's["opened"]' Office)" = "['https://help.tavik.example/cgi-bin/printer.pl?APP=upd&Page=color&Model=TKD&PgName=driverhelp&FileName=db_completed_jobs&Language=en-us']" ] ||
  fail "F1 online: $("$host" monitor Office state)"
"$host" monitor Office send 32769 0 0 >/dev/null
ended "$pid"
[ "$(wc -l <"$TAVIK_ROOT/handler/opened")" = 1 ] || fail "the handler got: $(cat "$TAVIK_ROOT/handler/opened")"
rm "$TAVIK_ROOT/handler/opened"

# A second start with /c leaves an instance the user opened as it was.
start "$TAVIK_ROOT/first.log" Office /a
pid="$last_pid"
settled Office
"$printwatch" Office /c 2>/dev/null || fail "the second start's status"
[ "$(state 's["current"], s["shown"]' Office)" = "3 True" ] || fail "/c changed a user's instance"
# Another device address runs its own instance.
start "$TAVIK_ROOT/other.log" Office /s "" "$address"
other="$last_pid"
[ "$(state 's["class"], s["current"]' Office "$address")" = "Tavik Print WatchOffice-$address 1" ] ||
  fail "the instance of the device address"
[ "$(state 's["current"]' Office)" = 3 ] || fail "the other instance changed the first"
"$host" monitor Office "$address" send 32769 0 0 >/dev/null
ended "$other"
"$host" monitor Office send 32769 0 0 >/dev/null
ended "$pid"

# Job mode without a job (the printer alone, quoted or not) ends unseen.
export TAVIK_MESSAGE_CLOCK_RATE=20
for alone in Office '"Office"'; do
  start "$TAVIK_ROOT/nojob.log" "$alone"
  ended "$last_pid"
done
unset TAVIK_MESSAGE_CLOCK_RATE

# Job mode: with a job it stays hidden and asks the device every 5 s;
# closing its window only hides it.
export TAVIK_MESSAGE_CLOCK_RATE=20
start "$TAVIK_ROOT/job.log" Office J-17 Report.pdf "" 4242
pid="$last_pid"
[ "$(state 's["mode"], s["shown"], s["refresh"], s["watched"]' Office)" = \
  "job False [5000, 5000] [{'id': 'J-17', 'document': 'Report.pdf', 'notified': False}]" ] || fail "job mode: $("$host" monitor Office state)"
"$host" monitor Office send --tracker 16 0 0 >/dev/null
[ "$(state 's["shown"]' Office)" = False ] || fail "WM_CLOSE did more than hide a job's window"
# /c opens it on key 1; a job start hands its job over, cut to 1023 characters.
settled Office
"$printwatch" Office /c 2>/dev/null
[ "$(state 's["shown"], s["opened_by_user"], s["current"]' Office)" = "True True 1" ] || fail "/c did not open the tracker"
long="$(python3 -c 'print("d" * 1500)')"
"$printwatch" Office J-18 "$long" 2>/dev/null || fail "the hand-over's status"
[ "$(state 'len(s["watched"]), s["watched"][1]["id"], len(s["watched"][1]["document"])' Office)" = "2 J-18 1023" ] ||
  fail "the handed-over job"
"$host" monitor Office send 32769 0 0 >/dev/null
ended "$pid"
unset TAVIK_MESSAGE_CLOCK_RATE

# A peer of another user (root, to an instance of nobody's) is refused
# before anything it sent is read: the instance goes on as it was. Where
# the build lies in a folder nobody may enter (a checkout in a private home
# or temporary folder), nobody runs hard links to its programs, in a folder
# it can reach on the same file system.
nobody_can_run() { setpriv --reuid=nobody --regid=nogroup --clear-groups test -x "$1" -a -x "$2"; }
other_host="$host"
other_printwatch="$printwatch"
if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null && ! nobody_can_run "$host" "$printwatch"; then
  reachable="$(mktemp -d)"
  chmod 755 "$reachable"
  other_host="$reachable/bin/$(basename "$host")"
  other_printwatch="$reachable/bin/$(basename "$printwatch")"
  if ! cp -al "$(dirname "$host")" "$reachable/bin" 2>/dev/null || ! nobody_can_run "$other_host" "$other_printwatch"; then
    echo "printwatch.sh: skipped the other user's instance: the build ($(dirname "$host")) is out of nobody's reach, and so are links to it in $reachable" >&2
    other_host=""
  fi
fi
if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null && [ -n "$other_host" ]; then
  other_root="$(mktemp -d)"
  chown nobody "$other_root"
  as_nobody() { setpriv --reuid=nobody --regid=nogroup --clear-groups env TAVIK_ROOT="$other_root" HOME="$other_root" "$@"; }
  as_nobody "$other_host" device "$address" install Office >/dev/null
  as_nobody env TAVIK_TRACE=stderr timeout 120 "$other_printwatch" Office /a 2>"$other_root.log" &
  pid="$!"
  pids+=("$pid")
  last_log="$other_root.log"
  # The monitor command waits for a job monitor that is starting only once
  # its program runs: asked before setpriv has started it, the command is
  # refused at once. It runs once its trace has a line.
  timeout 60 grep -m 1 -q . <(tail -n +1 -F "$other_root.log" 2>/dev/null) || fail "nobody's instance did not start"
  [ "$(as_nobody "$other_host" monitor Office state | python3 -c 'import json,sys; print(json.load(sys.stdin)["current"])')" = 3 ] ||
    fail "nobody's instance"
  python3 - "$other_root/Instances/$(id -u nobody)" <<'EOF' || fail "root's request was read"
import hashlib, socket, struct, sys
path = sys.argv[1] + "/" + hashlib.sha256(b"Tavik Print WatchOffice").hexdigest()[:32] + ".sock"
peer = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
peer.settimeout(10)
peer.connect(path)
# An exit request, as the instance's own users send it.
try:
    peer.sendall(struct.pack("<IIIIQqII", 0x494B5654, 1, 0, 32769, 0, 0, 0, 0) + bytes(4096))
except OSError:
    pass
# Closed unread: the end of the stream, or a reset for the bytes left unread.
try:
    answer = peer.recv(16)
except ConnectionResetError:
    answer = b""
assert answer == b"", "an answer came"
EOF
  timeout 30 grep -m 1 -qF "printwatch: refused a peer of uid 0" <(tail -n +1 -F "$other_root.log" 2>/dev/null) ||
    fail "no refusal traced: $(grep -v '^    in' "$other_root.log" | tail -3)"
  [ "$(as_nobody "$other_host" monitor Office state |
       python3 -c 'import json,sys; s=json.load(sys.stdin); print(s["current"], s["shown"])')" = "3 True" ] ||
    fail "the refused peer changed the instance"
  as_nobody "$other_host" monitor Office send 32769 0 0 >/dev/null
  ended "$pid"
  rm -rf "$other_root" "$other_root.log"
fi

# The tray: a StatusNotifierItem on the session bus, registered with the
# watcher (a private bus and a watcher of the test's), again when the
# watcher comes back; its tip is the title's first 127 characters; its
# Activate shows the tracker and its menu's item ends the program.
bus_dir="$TAVIK_ROOT/bus"
mkdir "$bus_dir"
: >"$bus_dir/registered"
exec {bus_out}< <(exec dbus-daemon --session --nofork --address="unix:path=$bus_dir/socket" --print-address=1 --print-pid=1)
read -r -t 10 bus_address <&"$bus_out" || fail "no private bus"
read -r -t 10 bus_pid <&"$bus_out" || fail "no private bus"
pids+=("$bus_pid")
export DBUS_SESSION_BUS_ADDRESS="$bus_address"
start_watcher() {
  exec {watcher_out}< <(exec /usr/bin/python3 "$root/tests/peers/statusnotifierwatcher.py" "$bus_dir/registered")
  watcher_pid="$!"
  pids+=("$watcher_pid")
  read -r -t 10 ready <&"$watcher_out" && [ "$ready" = ready ] || fail "the watcher did not start"
}
registrations() {
  timeout 20 grep -m "$1" -c . <(tail -n +1 -F "$bus_dir/registered" 2>/dev/null) || true
}
start_watcher
long_name="$(python3 -c 'print("L" * 150)')"
"$host" device "$address" install "$long_name" >/dev/null
start "$TAVIK_ROOT/long.log" "$long_name" /s
pid="$last_pid"
[ "$(registrations 1)" = 1 ] || fail "the icon was not registered"
[ "$(state 's["tray"]["id"], len(s["tray"]["tip"]), s["tray"]["tip"] == s["title"][:127], s["tray"]["added"]' "$long_name")" = \
  "501 127 True 1" ] || fail "the tray of a long name: $("$host" monitor "$long_name" state)"
kill "$watcher_pid"
start_watcher
[ "$(registrations 2)" = 2 ] || fail "the icon was not registered again after the watcher came back"
[ "$(state 's["tray"]["added"]' "$long_name")" = 2 ] || fail "the icon was not added again"
"$host" monitor "$long_name" send 32769 0 0 >/dev/null
ended "$pid"
export TAVIK_MESSAGE_CLOCK_RATE=20
start "$TAVIK_ROOT/trayjob.log" Office J-20 Tray.pdf
pid="$last_pid"
[ "$(state 's["shown"]' Office)" = False ] || fail "a job's tracker showed"
[ "$(registrations 3)" = 3 ] || fail "the job's icon was not registered"
service="$(tail -n 1 "$bus_dir/registered")"
gdbus call --session --dest "$service" --object-path /StatusNotifierItem \
  --method org.kde.StatusNotifierItem.Activate 0 0 >/dev/null
[ "$(state 's["shown"], s["opened_by_user"]' Office)" = "True True" ] || fail "Activate did not show the tracker"
layout="$(gdbus call --session --dest "$service" --object-path /MenuBar --method com.canonical.dbusmenu.GetLayout -- 0 -1 '@as []')"
[ "$layout" = "(uint32 1, (0, {'children-display': <'submenu'>}, [<(32773, {'label': <'Exit'>}, @av [])>]))" ] ||
  fail "the tray menu: $layout"
gdbus call --session --dest "$service" --object-path /MenuBar \
  --method com.canonical.dbusmenu.Event 32773 clicked '<0>' 0 >/dev/null
ended "$pid"
unset TAVIK_MESSAGE_CLOCK_RATE DBUS_SESSION_BUS_ADDRESS

# The usage event: one "Run" line a run when the printer shares its data.
[ ! -e "$TAVIK_ROOT/telemetry.jsonl" ] || fail "a usage event without the setting"
"$host" device "$address" install Shared tkdv-share-diagnostic-data=Enabled >/dev/null
start "$TAVIK_ROOT/shared.log" Shared /a
pid="$last_pid"
settled Shared
"$host" monitor Shared send 32771 4 0 >/dev/null
"$host" monitor Shared send 32771 1 0 >/dev/null
"$host" monitor Shared send 32769 0 0 >/dev/null
ended "$pid"
python3 - "$TAVIK_ROOT/telemetry.jsonl" "$(id -u)" <<'EOF' || fail "the usage event: $(cat "$TAVIK_ROOT/telemetry.jsonl" 2>&1)"
import json, sys
lines = [json.loads(line) for line in open(sys.argv[1])]
assert len(lines) == 1 and lines[0]["event"] == "Run", lines
p = lines[0]["properties"]
assert p["ProductModel"] == "Halcyon 5200" and p["RunContext"] == "Application", p
assert p["UserType"] == ("Admin" if sys.argv[2] == "0" else "User"), p
EOF

# The device goes away: the connection is lost, the activity window is up,
# and 600 s of the message clock later (30 s at rate 20) the program ends.
export TAVIK_MESSAGE_CLOCK_RATE=20
start "$TAVIK_ROOT/lost.log" Office /a
pid="$last_pid"
settled Office
demo_snmpd_stop
# The program traces the connection's change; waited for as it is written.
timeout 60 grep -m 1 -qF "printwatch: the device's connection is device-connection-disconnected" \
  <(tail -n +1 -F "$TAVIK_ROOT/lost.log" 2>/dev/null) || fail "the lost connection was not noticed: $(tail -3 "$TAVIK_ROOT/lost.log")"
[ "$(state 's["connection"], s["activity"]' Office)" = "device-connection-disconnected True" ] ||
  fail "a lost device: $("$host" monitor Office state)"
ended "$pid"
echo "printwatch.sh: passed"
