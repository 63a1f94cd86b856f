#!/usr/bin/env bash
# End-to-end: a job goes to its printer. The demo's device plays on a
# loopback snmpd with its job side (a raw print port whose jobs Ghostscript
# renders behind the device prelude, listed in the device's job table as
# they go); printer "Office" is installed for it with job notifications on.
# A document printed on Office reaches the device byte for byte and renders
# its 3 pages there, and the job monitor the document's start started lists
# it active, then completed, with one notification on a private session bus
# (python3-dbusmock's notification server). Another user's job on the same
# device: each user sees only their own with "only my jobs", by the same
# ids from listing to listing. A job the device's Ghostscript refuses ends
# aborted with the error pop-up; its spool file goes once it went out. A
# device that refuses the connection fails the job: one line and status 1
# from print, the job in error in the print system, and the error pop-up
# from the monitor that watches it. The device reads the copies of every
# family's job, and prints them. An encrypted secure job: the device, given
# the machine's keys, opens it, lists it by its name and owner, and holds
# it until its passcode is given.
set -euo pipefail
unset DISPLAY DBUS_SESSION_BUS_ADDRESS
host="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
printwatch="$(dirname "$host")/printwatch"
root="$(cd "$(dirname "$0")/../.." && pwd)"
# shellcheck source=../../scripts/demodata/snmpd.sh
source "$root/scripts/demodata/snmpd.sh"
TAVIK_ROOT="$(mktemp -d)"
export TAVIK_ROOT
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  if [ -f "$TAVIK_ROOT/printwatch.pids" ]; then
    while read -r pid; do kill "$pid" 2>/dev/null || true; done <"$TAVIK_ROOT/printwatch.pids"
  fi
  demo_snmpd_stop
  rm -rf "$TAVIK_ROOT"
}
trap cleanup EXIT
fail() { echo "printroad.sh: $*" >&2; exit 1; }
for tool in gs python3 sqlite3 snmpget unshare dbus-daemon; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/bootstrap installs it)"
done
me="$(id -un)"
cd "$TAVIK_ROOT"

# Another user of the machine: this user under another uid (one that
# /etc/passwd names) in a user namespace of its own, on the same state
# folder, without the session bus.
other_uid=65534
[ "$(id -u)" != "$other_uid" ] || other_uid=0
as_other() { unshare --user --map-user="$other_uid" --map-group="$other_uid" env -u DBUS_SESSION_BUS_ADDRESS "$@"; }
other="$(as_other id -un)" || fail "no user namespace for a second user"
[ "$other" != "$me" ] || fail "the second user is $me too"
my_log="$TAVIK_ROOT/printwatch-$(id -u).log"
other_log="$TAVIK_ROOT/printwatch-$other_uid.log"

# The private session bus and the notification server.
mkdir bus
exec {bus_out}< <(exec dbus-daemon --session --nofork --address="unix:path=$TAVIK_ROOT/bus/socket" --print-address=1 --print-pid=1)
read -r -t 10 bus_address <&"$bus_out" || fail "no private bus"
read -r -t 10 bus_pid <&"$bus_out" || fail "no private bus"
pids+=("$bus_pid")
export DBUS_SESSION_BUS_ADDRESS="$bus_address"
server_log="$TAVIK_ROOT/server.log"
: >"$server_log"
/usr/bin/python3 -m dbusmock --session -t notification_daemon -l "$server_log" >/dev/null 2>&1 &
pids+=("$!")
timeout 20 gdbus wait --session --timeout 20 org.freedesktop.Notifications || fail "no notification server"
calls() { /usr/bin/python3 "$root/tests/peers/notificationcalls.py"; }
# The Notify calls' summaries and first body lines, one call a line.
notified() {
  calls | python3 -c 'import json,sys
for m, a in json.load(sys.stdin):
    if m == "Notify": print(a[3], "|", a[4].split("\n")[0])'
}

# The demo's device without its critical alert (whose pop-up would come
# while a watched job prints), its jobs held as processing until the test
# lets each go.
sed 's/^\(\.1\.3\.6\.1\.2\.1\.43\.18\.1\.1\.2\.1\.2\) integer 3$/\1 integer 4/' \
  "$root/scripts/demodata/device.snmp" >device.snmp
demo_snmpd_start device.snmp 1.3.6.1.4.1.57319.1.2
demo_device_jobs_start release
address="127.0.0.1:$DEMO_SNMPD_PORT"
device="$DEMO_SNMPD_DIR"

# A printer of the device whose device settings ask for job notifications,
# its jobs going to the raw port given. The job monitor the printers start
# is then printwatch with its trace in a file of its user, on a clock five
# times as fast; its process ids are kept, so that the test ends it.
install() {
  [ "$("$host" device "$address" install "$1" --raw-port "$2" tkdv-job-notification=tkdv-notification-on)" = \
    "installed $1" ] || fail "$1 was not installed"
  local monitor found=""
  for monitor in $(find "$TAVIK_ROOT" -name printwatch -type l); do
    rm "$monitor"
    {
      echo '#!/bin/sh'
      echo "echo \$\$ >>'$TAVIK_ROOT/printwatch.pids'"
      echo "TAVIK_TRACE=stderr TAVIK_MESSAGE_CLOCK_RATE=5 exec '$printwatch' \"\$@\" 2>>'$TAVIK_ROOT'/printwatch-\$(id -u).log"
    } >"$monitor"
    chmod 0700 "$monitor"
    found=1
  done
  [ -n "$found" ] || fail "the printer has no job monitor file"
}
install Office "$DEMO_DEVICE_RAW_PORT"
# The printer keeps its printed jobs' files (its attributes, as its
# administrator sets them), so that the job's stream can be compared.
attributes() {
  sqlite3 state.db "INSERT OR IGNORE INTO registry_key VALUES ('printer:Office', 'Printer', '', 'Printer');
    INSERT OR REPLACE INTO registry_value VALUES ('printer:Office', 'Printer', 'Attributes', 4, X'$1');"
}
attributes 00010000

# A trace line (the COUNT-th), as the file gets it, bounded.
traced() {
  local count
  count="$(timeout 60 grep -m "${3:-1}" -cF "$2" <(tail -n +1 -F "$1" 2>/dev/null) || true)"
  [ "$count" = "${3:-1}" ] || fail "no \"$2\" in $1: $(grep -v '^    in' "$1" 2>/dev/null | tail -3)"
}
# A field of a user's monitor state (a Python expression over s, and p,
# the current page): state [as_other] EXPRESSION PRINTER. Each ask waits
# 3 s for an instance that is starting; the one the document's start
# started may take longer on a loaded machine, so it is asked three times.
state() {
  local run=() answer=""
  if [ "$1" = as_other ]; then run=(as_other); shift; fi
  for _ in 1 2; do
    answer="$("${run[@]}" "$host" monitor "$2" state 2>/dev/null)" && break
  done
  [ -n "$answer" ] || answer="$("${run[@]}" "$host" monitor "$2" state)"
  python3 -c "import json,sys; s=json.load(sys.stdin); p=s['pages'].get(str(s['current']), {}); print($1)" <<<"$answer"
}
# A user's job monitor shows a job page (3 active, 4 completed), once its
# activity window closed where it is up: show_page [as_other] PRINTER KEY.
show_page() {
  local run=() log="$my_log"
  if [ "$1" = as_other ]; then run=(as_other); log="$other_log"; shift; fi
  if [ "$(state "${run[@]}" 's["activity"]' "$1")" = True ]; then
    traced "$log" "printwatch: the activity window closed"
  fi
  "${run[@]}" "$host" monitor "$1" send 32771 "$2" 0 >/dev/null
}
# The device's id of the job of that name, from its log.
device_id() { sed -n "s/^job \([0-9]*\) \"$1\" of .*: received, .*/\1/p" "$device/device.log"; }
# The spooler's record of a job: its status (hexadecimal) and status text.
job_value() {
  sqlite3 state.db "SELECT $3 FROM registry_value WHERE hive = 'printer:$1' AND path = 'Jobs\\$2' AND name = '$4'"
}
job_status() { job_value "$1" "$2" 'hex(data)' Status; }
job_text() {
  job_value "$1" "$2" 'hex(data)' StatusText |
    python3 -c 'import sys; print(bytes.fromhex(sys.stdin.read().strip()).decode("utf-16-le").rstrip("\0"))'
}
# A DSC document of ps2write, three pages, titled.
document() {
  gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=ps2write -sOutputFile=- -c \
    "/Helvetica findfont 24 scalefont setfont 1 1 3 { 72 700 moveto (Page ) show 3 string cvs show showpage } for" |
    sed "1a %%Title: $1"
}

# The user's document printed on Office: the summary names the device,
# which has the job's stream byte for byte, and the header's facts.
document "Quarterly report" >report.ps
"$host" print --printer Office --document report.ps >print.out 2>print.err || fail "print: $(cat print.err)"
grep -qE "^job [0-9]+: 3 pages, [0-9]+ bytes, sent to the device at 127.0.0.1 port $DEMO_DEVICE_RAW_PORT\$" print.out ||
  fail "the summary: $(cat print.out)"
spooled="$(sed -n 's/^job \([0-9]*\):.*/\1/p' print.out)"
# The job is printed once the device acknowledged all of it; the device
# lists it as it gets to it.
traced "$device/device.log" "\"Quarterly report\" of $me: received, "
report="$(device_id "Quarterly report")"
[ -n "$report" ] || fail "the device has no job \"Quarterly report\": $(cat "$device/device.log")"
grep -qxF "job $report \"Quarterly report\" of $me: received, $(stat -c %s "spool/$spooled.spl") bytes, 1 copy" \
  "$device/device.log" || fail "the device's header reading: $(cat "$device/device.log")"
cmp -s "$device/jobs/$report/job.prn" "spool/$spooled.spl" || fail "the device did not get the job's stream"
[ "$(job_status Office "$spooled")" = 80000000 ] || fail "the spooled job is not printed: $(job_status Office "$spooled")"
# The device holds it as processing, under its own id.
"$host" device "$address" jobs --format lines | grep -qxF "job $report 5 $me Quarterly report" ||
  fail "the device's jobs: $("$host" device "$address" jobs --format lines)"

# The monitor the document's start started watches the job and lists it
# among the active jobs while the device holds it. The start does not wait
# for the monitor: it runs once its trace has a line (asked before that,
# the monitor that is not there yet is refused at once).
timeout 60 grep -m 1 -q . <(tail -n +1 -F "$my_log" 2>/dev/null) || fail "the document's start started no job monitor"
show_page Office 3
traced "$my_log" "printwatch: the active jobs page lists 3 of 3 active jobs"
[ "$(state '[w["document"] for w in s["watched"]]' Office)" = "['Quarterly report']" ] ||
  fail "not watched: $("$host" monitor Office state)"
[ "$(state '[(r["job_id"], r["cells"][1], r["status_id"]) for r in p["rows"] if r["cells"][0] == "Quarterly report"]' Office)" = \
  "[($report, '$me', 1478)]" ] || fail "the active row: $(state 'p["rows"]' Office)"

# Another user prints on the same device: pending behind the first job.
# Each user, with only their jobs shown, sees their own job alone, by the
# device's id.
document "Budget" >budget.ps
as_other "$host" print --printer Office --document budget.ps >other.out 2>other.err ||
  fail "print as $other: $(cat other.err)"
traced "$device/device.log" "\"Budget\" of $other: received, "
budget="$(device_id Budget)"
[ -n "$budget" ] || fail "the device has no job \"Budget\": $(cat "$device/device.log")"
"$host" device "$address" jobs --format lines | grep -qxF "job $budget 3 $other Budget" ||
  fail "the other user's job: $("$host" device "$address" jobs --format lines)"
timeout 60 grep -m 1 -q . <(tail -n +1 -F "$other_log" 2>/dev/null) || fail "$other's start started no job monitor"
show_page as_other Office 3
as_other "$host" monitor Office send --tab 273 4000 0 >/dev/null
traced "$other_log" "printwatch: the active jobs page lists 1 of 1 active jobs"
[ "$(state as_other '[(r["job_id"], r["cells"][0], r["cells"][1]) for r in p["rows"]]' Office)" = \
  "[($budget, 'Budget', '$other')]" ] || fail "$other's jobs: $(state as_other 'p["rows"]' Office)"
"$host" monitor Office send --tab 273 4000 0 >/dev/null
traced "$my_log" "printwatch: the active jobs page lists 1 of 1 active jobs"
[ "$(state '[(r["job_id"], r["cells"][0], r["cells"][1]) for r in p["rows"]]' Office)" = \
  "[($report, 'Quarterly report', '$me')]" ] || fail "$me's jobs: $(state 'p["rows"]' Office)"

# The first job ends: printed, its 3 pages rendered at the device; the
# monitor tells of it once, and moves it to the completed jobs, by the
# same id.
demo_device_release
traced "$server_log" ' Notify "printwatch"'
# The pointer over the pop-up holds it while it is read: its fade (some 7 s
# of the program's clock, here five times as fast) would close it before a
# loaded machine got to it; off again, it fades.
"$host" monitor Office send --popup 512 0 $((20 + 30 * 65536)) >/dev/null
[ "$(notified)" = "Your document has printed. | Quarterly report" ] || fail "the notification: $(calls)"
grep -qxF "job $report \"Quarterly report\" of $me: printed 3 pages" "$device/device.log" ||
  fail "the device's log: $(cat "$device/device.log")"
[ "$(find "$device/jobs/$report/pages" -name 'page-*.pgm' | wc -l)" = 3 ] || fail "the device rendered other pages"
[ "$(snmpget -v2c -c public -Oqv "$address" ".1.3.6.1.4.1.2699.1.1.1.3.1.1.8.1.$report")" = 3 ] ||
  fail "the job table's pages"
traced "$my_log" "printwatch: the active jobs page lists 0 of 0 active jobs"
[ "$(state 's["watched"], s["popup"]["kind"], s["popup"]["document"]' Office)" = "[] 1 Quarterly report" ] ||
  fail "after the job: $("$host" monitor Office state)"
"$host" monitor Office send --popup 675 0 0 >/dev/null
show_page Office 4
traced "$my_log" "printwatch: the completed jobs page lists 1 jobs"
[ "$(state '[(r["job_id"], r["cells"][0], r["status_id"]) for r in p["rows"]]' Office)" = \
  "[($report, 'Quarterly report', 2740)]" ] || fail "the completed row: $(state 'p["rows"]' Office)"
# The other user's job printed after it, by its id too.
demo_device_release
traced "$other_log" "printwatch: the active jobs page lists 0 of 0 active jobs"
show_page as_other Office 4
traced "$other_log" "printwatch: the completed jobs page lists 1 jobs"
[ "$(state as_other '[(r["job_id"], r["cells"][0], r["status_id"]) for r in p["rows"]]' Office)" = \
  "[($budget, 'Budget', 2740)]" ] || fail "$other's completed job: $(state as_other 'p["rows"]' Office)"

# A job the device's Ghostscript refuses (an operator it does not know on
# the first page): aborted, the error pop-up; the printer no longer keeps
# printed jobs, so its spool file is gone.
attributes 00000000
printf '%s\n' '%!PS-Adobe-3.0' '%%Title: Broken page' '%%BoundingBox: 0 0 595 842' '%%Pages: 1' '%%EndComments' \
  '%%Page: 1 1' '/Helvetica findfont 24 scalefont setfont 72 700 moveto (Page 1) show nosuchoperator showpage' \
  '%%EOF' >broken.ps
"$host" print --printer Office --document broken.ps >broken.out 2>broken.err || fail "print: $(cat broken.err)"
broken_spooled="$(sed -n 's/^job \([0-9]*\):.*/\1/p' broken.out)"
[ -n "$broken_spooled" ] && [ ! -e "spool/$broken_spooled.spl" ] || fail "the printed job's spool file stayed"
traced "$server_log" ' Notify "printwatch"' 2
[ "$(notified | tail -1)" = "Your document was canceled. | Broken page" ] || fail "the aborted job's pop-up: $(calls)"
grep -q "^job $(device_id "Broken page") \"Broken page\" of $me: aborted: Ghostscript refused it (Error: /undefined" \
  "$device/device.log" || fail "not aborted: $(cat "$device/device.log")"

# A device that refuses the connection: one line, status 1, the job in
# error with the system's reason, and the monitor that watches it tells.
closed="$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()')"
install Closed "$closed"
document "Refused memo" >refused.ps
if "$host" print --printer Closed --document refused.ps >refused.out 2>refused.err; then
  fail "a refused job printed: $(cat refused.out)"
fi
reason="the device at 127.0.0.1 port $closed refused the connection (Connection refused)"
[ "$(cat refused.err)" = "tavik-host print: the job was not printed: $reason" ] || fail "the refusal: $(cat refused.err)"
refused_id="$(sqlite3 state.db "SELECT substr(path, 6) FROM registry_key WHERE hive = 'printer:Closed' AND path LIKE 'Jobs\\%'")"
[ "$(job_status Closed "$refused_id")" = 02000000 ] || fail "the refused job's status: $(job_status Closed "$refused_id")"
[ "$(job_text Closed "$refused_id")" = "$reason" ] || fail "the refused job's text: $(job_text Closed "$refused_id")"
traced "$server_log" ' Notify "printwatch"' 3
[ "$(notified | tail -1)" = "Your document could not be sent to the printer. | Refused memo" ] ||
  fail "the refused job's pop-up: $(calls)"
[ "$(notified | grep -c 'Quarterly report')" = 1 ] || fail "the printed job was told of more than once: $(calls)"

# -o writes the stream to the file, not to the device; a printer that is
# not installed, and a ticket beside --printer, are refused.
jobs_received="$(grep -c ': received, ' "$device/device.log")"
"$host" print --printer Office --pages 1 -o file.prn >file.out || fail "print -o"
grep -qE '^job [0-9]+: 1 page, [0-9]+ bytes$' file.out || fail "the -o summary: $(cat file.out)"
head -c 200 file.prn | grep -q '@PJL' || fail "no job stream in the file"
[ "$(grep -c ': received, ' "$device/device.log")" = "$jobs_received" ] || fail "-o sent the job to the device"
for refused in "--printer Nowhere:no printer \"Nowhere\" is installed" \
  "--printer Office --ticket report.ps:a ticket prints on the print-ticket printer: --ticket and --printer cannot be given together"; do
  # shellcheck disable=SC2086
  if "$host" print ${refused%%:*} >/dev/null 2>refusal.err; then fail "print ${refused%%:*} printed"; fi
  [ "$(cat refusal.err)" = "tavik-host print: ${refused#*:}" ] || fail "print ${refused%%:*}: $(cat refusal.err)"
done

# The other controller families whose jobs say their copies elsewhere than
# in a DSC comment (tamarack in its set-up's page device request, the
# job-ticket product in its ticket too): a printer of each on the device
# (its monitor off), a job of 2 copies of one page. The device reads the
# job's name and copies and prints both copies.
for family in tamarack tkpt; do
  TAVIK_PRODUCT="$family" "$host" device "$address" install "Family-$family" --raw-port "$DEMO_DEVICE_RAW_PORT" \
    tkdv-job-notification=tkdv-notification-off >/dev/null || fail "no printer of $family"
  TAVIK_PRODUCT="$family" "$host" print --printer "Family-$family" --pages 1 copies=2 "job-name=Family $family" \
    >family.out 2>family.err || fail "print on $family: $(cat family.err)"
  demo_device_release
  traced "$device/device.log" "\"Family $family\" of $me: printed"
  id="$(device_id "Family $family")"
  grep -qxF "job $id \"Family $family\" of $me: received, $(sed -n 's/.*, \([0-9]*\) bytes, .*/\1/p' family.out) bytes, 2 copies" \
    "$device/device.log" || fail "the device's reading of the $family job: $(grep -F "Family $family" "$device/device.log")"
  grep -qxF "job $id \"Family $family\" of $me: printed 2 pages" "$device/device.log" ||
    fail "the device did not print the $family job's copies: $(grep -F "Family $family" "$device/device.log")"
done

# A secure job with document encryption on a printer of the job-ticket
# product that takes encrypted jobs, the device given the machine's keys
# (those of this state folder): the device opens the job (openssl enc -d),
# lists it with its name and owner, held for its passcode (pending-held,
# job state 4) outside its queue; a wrong passcode leaves it held, its own
# releases it, and the device prints its pages.
TAVIK_PRODUCT=halcyon-encrypted "$host" device "$address" install Secure --raw-port "$DEMO_DEVICE_RAW_PORT" \
  tkdv-job-notification=tkdv-notification-off >/dev/null || fail "no printer of halcyon-encrypted"
printf '4827\n' >secure.answers
chmod 600 secure.answers
TAVIK_PRODUCT=halcyon-encrypted TAVIK_PROMPT_ANSWERS="$PWD/secure.answers" "$host" print --printer Secure --pages 2 \
  job-name=Payroll tkdv-job-type=secure-print tkdv-pdl-encryption-enabled=true >secure.out 2>secure.err ||
  fail "print of the encrypted secure job: $(cat secure.err)"
traced "$device/device.log" "\"Payroll\" of $me: held for its passcode"
id="$(device_id Payroll)"
grep -aq Salted__ "$device/jobs/$id/job.prn" || fail "the device received the secure job in clear"
"$host" device "$address" jobs --format lines >secure.jobs || fail "the device's jobs: $(cat secure.jobs)"
grep -qxF "job $id 4 $me Payroll" secure.jobs || fail "the held job as the device lists it: $(cat secure.jobs)"
echo "release $id 1111" >"$device/control"
traced "$device/device.log" "\"Payroll\" of $me: not released: not its passcode"
echo "release $id 4827" >"$device/control"
traced "$device/device.log" "\"Payroll\" of $me: released"
demo_device_release
traced "$device/device.log" "\"Payroll\" of $me: printed 2 pages"
"$host" device "$address" jobs --format lines >secure.jobs || fail "the device's jobs: $(cat secure.jobs)"
grep -qxF "job $id 9 $me Payroll" secure.jobs || fail "the printed secure job as the device lists it: $(cat secure.jobs)"
if grep -rqF 4827 "$device/device.log" "$device/jobs/$id"; then fail "the passcode stands in clear at the device"; fi

for printer in Office Closed; do "$host" monitor "$printer" send 32769 0 0 >/dev/null 2>&1 || true; done
as_other "$host" monitor Office send 32769 0 0 >/dev/null 2>&1 || true
echo "printroad.sh: passed"
