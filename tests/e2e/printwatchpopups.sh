#!/usr/bin/env bash
# End-to-end: printwatch follows a watched job to its end and tells of it
# with a desktop notification. The demo's device plays on a loopback snmpd
# whose job tables the test rewrites (the agent reads its table anew when
# it changes); the notification server is python3-dbusmock's on a private
# session bus. Outcomes by the user's values and the job notifications,
# the server's actions, where the pop-up stands, its tool tips, the about
# box, and a job that never ends given up on the program's clock, after
# which the program ends.
set -euo pipefail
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
  rm -rf "$TAVIK_ROOT"
}
trap cleanup EXIT
fail() { echo "printwatchpopups.sh: $*" >&2; exit 1; }
me="$(id -un)"

demo_snmpd_start "$root/scripts/demodata/device.snmp" 1.3.6.1.4.1.57319.1.2
address="127.0.0.1:$DEMO_SNMPD_PORT"
"$host" device "$address" install Office tkdv-job-notification=tkdv-notification-on >/dev/null
"$host" device "$address" install Quiet >/dev/null

# The device's job tables: one row a line, "TABLE NAME OWNER STATE FLAGS"
# (TABLE 1 completed, 2 active; STATE the device's code: 17 completed,
# 3 processing; FLAGS 0x380 cancelled), in list order.
jobs() {
  local table="$DEMO_SNMPD_DIR/fixture.table" n=0 first name owner code flags key
  grep -v -e '\.57319\.8\.59\.' -e '\.57319\.8\.51\.5\.' -e '^onset' -e '^writable' \
    "$root/scripts/demodata/device.snmp" >"$table.new"
  while read -r first name owner code flags; do
    n=$((n + 1))
    key="$first.$n.74.79.66.58.$((48 + n))"
    {
      echo ".1.3.6.1.4.1.57319.8.59.6.1.1.5.$key integer $((10 + n))"
      echo ".1.3.6.1.4.1.57319.8.59.6.1.1.6.$key integer $((30 + n))"
      echo ".1.3.6.1.4.1.57319.8.59.6.1.1.9.$key integer $code"
      if [ "$first" = 1 ]; then
        echo ".1.3.6.1.4.1.57319.8.59.6.1.1.10.$key integer $((flags))"
      else
        echo ".1.3.6.1.4.1.57319.8.59.10.1.1.4.$key integer 1"
      fi
      echo ".1.3.6.1.4.1.57319.8.51.5.1.1.4.$first.$((10 + n)).3 string $name"
      echo ".1.3.6.1.4.1.57319.8.51.5.1.1.4.$first.$((30 + n)).3 string $owner"
    } >>"$table.new"
  done
  mv "$table.new" "$table"
}
# A value of the user's "Printwatch" key, as the program stored it (a
# 32-bit number; "none" when absent); with a second argument it is stored.
user_value() {
  python3 - "$TAVIK_ROOT/state.db" "$(id -u)" "$@" <<'EOF'
import sqlite3, struct, sys
db = sqlite3.connect(sys.argv[1])
hive = "user:%s/PrinterDriver" % sys.argv[2]
if len(sys.argv) > 4:
    db.execute("insert or ignore into registry_key values (?, 'Printwatch', '', 'Printwatch')", (hive,))
    db.execute("insert or replace into registry_value values (?, 'Printwatch', ?, 4, ?)",
               (hive, sys.argv[3], struct.pack("<i", int(sys.argv[4]))))
    db.commit()
else:
    row = db.execute("select data from registry_value where hive = ? and path = 'Printwatch' and name = ?",
                     (hive, sys.argv[3])).fetchone()
    print("none" if row is None else struct.unpack("<i", row[0])[0])
EOF
}
state() {
  python3 -c "import json,sys; s=json.load(sys.stdin); print($1)" <<<"$("$host" monitor "${@:2}" state)"
}
start() {
  local log="$1"
  shift
  TAVIK_TRACE=stderr timeout 120 "$printwatch" "$@" 2>"$log" &
  pids+=("$!")
  last_pid="$!"
  last_log="$log"
}
ended() {
  wait "$1" || fail "printwatch $1 ended with status $?: $(grep -v '^    in' "$last_log" | tail -5)"
}
# Waits for a line as the file gets it.
traced() {
  local count
  count="$(timeout 60 grep -m "${3:-1}" -cF "$2" <(tail -n +1 -F "$1" 2>/dev/null) || true)"
  [ "$count" = "${3:-1}" ] || fail "no \"$2\" in $1: $(tail -3 "$1")"
}
# The pointer over the open pop-up: it stays until it is acted on, where
# its fade (3 s, then some 4 s of fading on the program's clock) would
# close it before a test on a loaded machine got through its checks.
hold_popup() {
  "$host" monitor "$1" send --popup 512 0 $((20 + 30 * 65536)) >/dev/null
  [ "$(state 's["popup"] is not None' "$1")" = True ] || fail "the pop-up closed before it was held: $(tail -3 "$last_log")"
}
calls() { /usr/bin/python3 "$root/tests/peers/notificationcalls.py"; }
emit() { /usr/bin/python3 "$root/tests/peers/notificationcalls.py" emit "$@"; }
# The n-th call of the method, as a Python expression over its arguments a.
call() {
  calls | python3 -c "import json,sys; c=[a for m, a in json.load(sys.stdin) if m == '$1']; a=c[$2]; print($3)"
}

# The private session bus and the notification server.
bus_dir="$TAVIK_ROOT/bus"
mkdir "$bus_dir"
exec {bus_out}< <(exec dbus-daemon --session --nofork --address="unix:path=$bus_dir/socket" --print-address=1 --print-pid=1)
read -r -t 10 bus_address <&"$bus_out" || fail "no private bus"
read -r -t 10 bus_pid <&"$bus_out" || fail "no private bus"
pids+=("$bus_pid")
export DBUS_SESSION_BUS_ADDRESS="$bus_address"
server_log="$TAVIK_ROOT/server.log"
: >"$server_log"
/usr/bin/python3 -m dbusmock --session -t notification_daemon -l "$server_log" >/dev/null 2>&1 &
pids+=("$!")
timeout 20 gdbus wait --session --timeout 20 org.freedesktop.Notifications || fail "no notification server"

# A completed job of this user: one notification of kind 1 that asks for
# the sound; its actions are the click and the option menu.
jobs <<EOF
1 Report.pdf $me 17 0
EOF
start "$TAVIK_ROOT/completed.log" Office Report.pdf "" "" 0
pid="$last_pid"
traced "$server_log" ' Notify "printwatch"'
hold_popup Office
[ "$(call Notify 0 'a[0], a[3], a[4], a[7], a[6].get("sound-name")')" = \
  "printwatch Your document has printed. Report.pdf
Office -1 dialog-warning" ] || fail "the completed job's notification: $(calls)"
[ "$(call Notify 0 'a[5][0::2]')" = "['default', '5454', '5455', '5456', '5457']" ] || fail "the actions: $(calls)"
[ "$(state 's["popup"]["kind"], s["popup"]["document"], s["watched"]' Office)" = "1 Report.pdf []" ] ||
  fail "the pop-up's model: $("$host" monitor Office state)"
[ "$(state '[(t["control"], t["text"]) for t in s["tooltips"]]' Office)" = "[(5103, 'Options'), (5104, 'OK')]" ] ||
  fail "the pop-up's tool tips: $("$host" monitor Office state)"
# The server numbers its notifications from 1.
id=1
# "5454" turns the pop-ups for completed jobs off; the server's close
# button closes the pop-up, and with nothing left the program ends.
emit ActionInvoked "$id" 5454
traced "$last_log" "printwatch: the pop-up's action 5454"
[ "$(user_value NotifyOnCompletedJobs)" = 0 ] || fail "5454 stored nothing"
emit NotificationClosed "$id" 2
ended "$pid"

# Now a completed job raises nothing, and its entry goes all the same.
export TAVIK_MESSAGE_CLOCK_RATE=10
start "$TAVIK_ROOT/silent.log" Office Report.pdf "" "" 0
ended "$last_pid"
[ "$(grep -c "^[0-9.]* Notify " "$server_log")" = 1 ] || fail "a notification with NotifyOnCompletedJobs off"
unset TAVIK_MESSAGE_CLOCK_RATE

# The later of two finished rows of the user was cancelled: kind 3, also
# without job notifications; another user's row matches nothing. A stored
# left beyond the screen is centred, its top kept.
jobs <<EOF
1 Report.pdf $me 17 0
1 Report.pdf $me 17 0x380
2 Report.pdf someone 3 0
EOF
user_value Pos $((5000 + 100 * 65536))
start "$TAVIK_ROOT/cancelled.log" Quiet Report.pdf "" "" 0
pid="$last_pid"
traced "$server_log" ' Notify "printwatch"' 2
hold_popup Quiet
[ "$(call Notify 1 'a[3], a[4].split(chr(10)), a[6].get("sound-name")')" = \
  "Your document was canceled. ['Report.pdf', 'Quiet', \"See the job's details\"] dialog-warning" ] ||
  fail "the cancelled job's notification: $(calls)"
[ "$(state 's["popup"]["kind"], s["popup"]["line_b"], s["popup"]["left"], s["popup"]["top"]' Quiet)" = \
  "3 See the job's details 460 100" ] || fail "the cancelled job's pop-up: $("$host" monitor Quiet state)"
id=2
# "5456" turns the sound off (for the next pop-up); the click on a kind 3
# shows the tracker on its current page and closes the pop-up.
emit ActionInvoked "$id" 5456
traced "$last_log" "printwatch: the pop-up's action 5456"
[ "$(user_value PlaySound)" = 0 ] || fail "5456 stored nothing"
# The tracker takes no page request while its activity window is up (2 s
# at least), and a click it refused would end the program with the pop-up.
if [ "$(state 's["activity"]' Quiet)" = True ]; then
  traced "$last_log" "printwatch: the activity window closed"
fi
emit ActionInvoked "$id" default
traced "$last_log" "printwatch: the pop-up's action 0"
[ "$(state 's["shown"], s["current"], s["popup"], s["tooltips"]' Quiet)" = "True 1 None []" ] ||
  fail "the click: $("$host" monitor Quiet state)"
[ "$(call CloseNotification 0 'a[0]')" = "$id" ] || fail "the closed pop-up's notification stayed: $(calls)"
[ "$(user_value Pos)" = $((460 + 100 * 65536)) ] || fail "the pop-up's place was not stored"
# The about box of the help menu.
"$host" monitor Quiet send --tracker 273 5471 0 >/dev/null
[ "$(state 's["about"]["title"] == s["title"], "5.645.7.0N 2018.11.30" in s["about"]["version"], "2000" in s["about"]["lines"][0], s["about"]["lines"][1], s["about"]["brand"]' Quiet)" = \
  "True True True Print Watch follows your print jobs and the printer's status. 0" ] ||
  fail "the about box: $("$host" monitor Quiet state)"
"$host" monitor Quiet send 32769 0 0 >/dev/null
ended "$pid"

# A stored place: the next pop-up stands there, without the sound, fades
# by itself, is closed at the server and stores its place again.
user_value Pos $((50 + 100 * 65536))
export TAVIK_MESSAGE_CLOCK_RATE=10
start "$TAVIK_ROOT/placed.log" Quiet Report.pdf "" "" 0
ended "$last_pid"
[ "$(call Notify 2 'a[6].get("suppress-sound"), "sound-name" in a[6]')" = "True False" ] ||
  fail "the sound was asked for: $(calls)"
[ "$(call CloseNotification 1 'a[0]')" = 3 ] || fail "the faded pop-up's notification stayed: $(calls)"
[ "$(user_value Pos)" = $((50 + 100 * 65536)) ] || fail "the stored place was not kept"

# A job that stays processing: given up 600 s (program clock) after it was
# added, without a notification; with nothing left to watch the program
# ends then, though the device's job list never changes again.
export TAVIK_MESSAGE_CLOCK_RATE=100
jobs <<EOF
2 Report.pdf $me 3 0
EOF
start "$TAVIK_ROOT/stuck.log" Office Report.pdf "" "" 0
pid="$last_pid"
traced "$last_log" "printwatch: gave up watching Report.pdf"
ended "$pid"
[ "$(grep -c "^[0-9.]* Notify " "$server_log")" = 3 ] || fail "the given-up job raised a notification"
echo "printwatchpopups.sh: passed"
