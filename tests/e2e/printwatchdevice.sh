#!/usr/bin/env bash
# End-to-end: the job monitor and the demo's device when jobs go wrong on
# their way, through tavik-host print, printwatch and the devices, with the
# notifications on a private session bus (python3-dbusmock's server).
# Printers on the device: Office (its raw port), Stalled (a port that takes
# a connection and never reads, tests/peers/rawportpeer.py) and Sink (a
# port that takes jobs and lists them nowhere).
#  - A job the device printed before the monitor first asked: its pop-up.
#  - That job's name again, sent to the stalled port: the device's earlier
#    job of that name is no outcome of it; when the send fails, the error
#    pop-up, and never "printed".
#  - A job interrupted on its way (SIGINT, as Ctrl-C sends): its monitor
#    drops it and ends; a job whose name the device never lists (beyond
#    ASCII) is given up after its bound and its monitor ends, on the
#    program's clock.
#  - Names beyond ASCII through the device and the monitor.
#  - The device cancels the jobs it holds: tavik-host device ... cancel and
#    the active jobs page's delete button, each with the cancelled pop-up;
#    a finished job is not cancelled.
#  - The completed jobs page keeps a job's copies; the status page shows
#    the device's trays as tavik-host device ... status lists them
#    (headless Chromium renders it).
set -euo pipefail
unset DISPLAY DBUS_SESSION_BUS_ADDRESS
host="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
printwatch="$(dirname "$host")/printwatch"
root="$(cd "$(dirname "$0")/../.." && pwd)"
# shellcheck source=../../scripts/demodata/snmpd.sh
source "$root/scripts/demodata/snmpd.sh"
TAVIK_ROOT="$(mktemp -d)"
export TAVIK_ROOT LC_ALL=C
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
fail() { echo "printwatchdevice.sh: $*" >&2; exit 1; }
for tool in gs python3 dbus-daemon; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/bootstrap installs it)"
done
me="$(id -un)"
cd "$TAVIK_ROOT"
# With job control a print started in the background takes SIGINT, as one
# at a terminal does.
set -m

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
# The Notify calls' summaries and documents, one call a line.
notified() {
  /usr/bin/python3 "$root/tests/peers/notificationcalls.py" | python3 -c 'import json,sys
for m, a in json.load(sys.stdin):
    if m == "Notify": print(a[3], "|", a[4].split("\n")[0])'
}
# Waits for the COUNT-th line holding the text as the file gets it, bounded.
traced() {
  local count
  count="$(timeout 90 grep -m "${3:-1}" -cF "$2" <(tail -n +1 -F "$1" 2>/dev/null) || true)"
  [ "$count" = "${3:-1}" ] || fail "no \"$2\" in $1: $(grep -v '^    in' "$1" 2>/dev/null | tail -3)"
}
told() { traced "$server_log" ' Notify "printwatch"' "$1"; }

# The demo's device without its critical alert (whose pop-up would come
# while a watched job prints), each job held as processing until the test
# lets it go (a release given before the job lets it end at once).
sed 's/^\(\.1\.3\.6\.1\.2\.1\.43\.18\.1\.1\.2\.1\.2\) integer 3$/\1 integer 4/' \
  "$root/scripts/demodata/device.snmp" >device.snmp
demo_snmpd_start device.snmp 1.3.6.1.4.1.57319.1.2
demo_device_jobs_start release
address="127.0.0.1:$DEMO_SNMPD_PORT"
device="$DEMO_SNMPD_DIR"
release() { echo release >"$device/control"; }
# The device's id of the job of that name, from its log.
device_id() { sed -n "s/^job \([0-9]*\) \"$1\" of .*: received, .*/\1/p" "$device/device.log" | tail -1; }
port_peer() {
  mkdir "$1"
  python3 -I "$root/tests/peers/rawportpeer.py" "$TAVIK_ROOT/$1" "$1" </dev/null >"$1/out" 2>&1 &
  pids+=("$!")
  timeout 20 sh -c 'until [ -s "$1/port" ]; do sleep 0.1; done' _ "$1" || fail "the $1 port did not come up"
}
port_peer stall
port_peer sink

# The printers' job monitor is printwatch with its trace in a file of its
# own, on the clock the file rate names; while the FIFO gate is there it
# starts only once the test writes a line into it.
echo 20 >rate
install() {
  [ "$("$host" device "$address" install "$1" --raw-port "$2" tkdv-job-notification=tkdv-notification-on)" = \
    "installed $1" ] || fail "$1 was not installed"
  local monitor
  for monitor in $(find "$TAVIK_ROOT" -name printwatch -type l); do
    rm "$monitor"
    cat >"$monitor" <<WRAPPER
#!/bin/sh
echo \$\$ >>'$TAVIK_ROOT/printwatch.pids'
if [ -p '$TAVIK_ROOT/gate' ]; then read -r line <'$TAVIK_ROOT/gate'; fi
TAVIK_TRACE=stderr TAVIK_MESSAGE_CLOCK_RATE="\$(cat '$TAVIK_ROOT/rate')" exec '$printwatch' "\$@" 2>>'$TAVIK_ROOT'/printwatch-\$\$.log
WRAPPER
    chmod 0700 "$monitor"
  done
}
install Office "$DEMO_DEVICE_RAW_PORT"
install Stalled "$(cat stall/port)"
install Sink "$(cat sink/port)"
# The job monitor the last print started (its wrapper's process id, which
# its program keeps) and its trace.
monitor_pid() { tail -1 printwatch.pids; }
monitor_log() { echo "$TAVIK_ROOT/printwatch-$(monitor_pid).log"; }
# Waits for a monitor to end, bounded (its bounds are the program's clock's).
ended() {
  timeout 120 tail --pid="$1" -f /dev/null || fail "the job monitor $1 did not end: $(grep -v '^    in' "printwatch-$1.log" | tail -3)"
}
document() {
  gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=ps2write -sOutputFile=- -c \
    "/Helvetica findfont 24 scalefont setfont 72 700 moveto (Page 1) show showpage" | sed "1a %%Title: $1"
}

# A job the device printed before its monitor first asked: the monitor,
# held back until then, tells of it.
document Report >report.ps
mkfifo gate
release
"$host" print --printer Office --document report.ps >print.out 2>print.err || fail "print: $(cat print.err)"
traced "$device/device.log" "\"Report\" of $me: printed 1 page"
timeout 60 sh -c 'echo go >gate' || fail "the document's start started no job monitor"
rm gate
told 1
[ "$(notified)" = "Your document has printed. | Report" ] || fail "the printed job's pop-up: $(notified)"
ended "$(monitor_pid)"

# The same name sent to a port that stalls: the device's printed Report is
# no outcome of the job the print system has not sent; once the send
# fails, its error pop-up.
"$host" print --printer Stalled --document report.ps >stalled.out 2>stalled.err &
stalled=$!
traced stall/peer.log "accepted 1"
traced "$(monitor_log)" "printwatch: the device's job $(device_id Report) \"Report\" ended before this job was sent"
echo reset >stall/control
if wait "$stalled"; then fail "the stalled job printed: $(cat stalled.out)"; fi
grep -q "^tavik-host print: the job was not printed: " stalled.err || fail "the stalled job's failure: $(cat stalled.err)"
told 2
[ "$(notified | tail -1)" = "Your document could not be sent to the printer. | Report" ] ||
  fail "the failed send's pop-up: $(notified)"
[ "$(notified | grep -c 'has printed')" = 1 ] || fail "a job that was not sent printed: $(notified)"
ended "$(monitor_pid)"

# A job interrupted on its way: its monitor drops it and ends, silently.
document Memo >memo.ps
"$host" print --printer Stalled --document memo.ps >memo.out 2>memo.err &
memo=$!
traced stall/peer.log "accepted 2"
kill -INT "$memo"
if wait "$memo"; then fail "the interrupted job printed"; fi
ended "$(monitor_pid)"
traced "$(monitor_log)" "printwatch: the print system deleted Memo"
notified | grep -q Memo && fail "the interrupted job raised a pop-up: $(notified)"

# A job whose name the device never lists (the port took it and forgot
# it): watched for its 600 s of the program's clock (12 s here), then
# given up, and its monitor ends.
echo 50 >rate
"$host" print --printer Sink --pages 1 "job-name=Grüße aus Köln" >sink.out 2>sink.err || fail "print: $(cat sink.err)"
ended "$(monitor_pid)"
traced "$(monitor_log)" "printwatch: gave up watching Grüße aus Köln"
echo 20 >rate

# A name beyond ASCII: the device reads it as it was written and the
# monitor finds the job by it.
release
"$host" print --printer Office --pages 1 "job-name=Café Ökonomie" copies=2 >cafe.out 2>cafe.err ||
  fail "print: $(cat cafe.err)"
traced "$device/device.log" "\"Café Ökonomie\" of $me: printed 2 pages"
"$host" device "$address" jobs --format lines | grep -qxF "job $(device_id "Café Ökonomie") 9 $me Café Ökonomie" ||
  fail "the device's listing: $("$host" device "$address" jobs --format lines)"
told 3
[ "$(notified | tail -1)" = "Your document has printed. | Café Ökonomie" ] || fail "the pop-up: $(notified)"
ended "$(monitor_pid)"

# The device cancels a job it holds: the device's command, the cancelled
# pop-up; a finished job stays as it ended.
document Budget >budget.ps
"$host" print --printer Office --document budget.ps >budget.out 2>budget.err || fail "print: $(cat budget.err)"
budget="$(device_id Budget)"
"$host" device "$address" jobs --format lines | grep -qxF "job $budget 5 $me Budget" ||
  fail "the held job: $("$host" device "$address" jobs --format lines)"
[ "$("$host" device "$address" cancel "$budget" 2>&1)" = "cancelled $budget" ] ||
  fail "cancel: $("$host" device "$address" cancel "$budget" 2>&1)"
traced "$device/device.log" "job $budget \"Budget\" of $me: cancelled"
"$host" device "$address" jobs --format lines | grep -qxF "job $budget 7 $me Budget" ||
  fail "the cancelled job: $("$host" device "$address" jobs --format lines)"
told 4
[ "$(notified | tail -1)" = "Your document was canceled. | Budget" ] || fail "the cancelled job's pop-up: $(notified)"
if "$host" device "$address" cancel "$(device_id Report)" >/dev/null 2>&1; then fail "a printed job was cancelled"; fi
ended "$(monitor_pid)"

# The active jobs page's delete button on a job the device holds.
document Minutes >minutes.ps
"$host" print --printer Office --document minutes.ps >minutes.out 2>minutes.err || fail "print: $(cat minutes.err)"
minutes="$(device_id Minutes)"
page() {
  "$host" monitor Office state | python3 -c "import json,sys; s=json.load(sys.stdin); p=s['pages'][str(s['current'])]; print($1)"
}
# The page, once the activity window closed (the tracker takes no page
# before), lists the held job. The monitor is asked once it runs (its trace
# has a line).
timeout 60 grep -m 1 -q . <(tail -n +1 -F "$(monitor_log)" 2>/dev/null) || fail "no job monitor for Minutes"
if [ "$("$host" monitor Office state | python3 -c 'import json,sys; print(json.load(sys.stdin)["activity"])')" = True ]; then
  traced "$(monitor_log)" "printwatch: the activity window closed"
fi
# The device's jobs that have not ended (the page's refills tell their
# number once the monitor's list holds them all).
unfinished() { "$host" device "$address" jobs --format lines | awk '$3 < 7' | wc -l; }
finished() { "$host" device "$address" jobs --format lines | awk '$3 >= 7' | wc -l; }
active="$(unfinished)"
"$host" monitor Office send 32771 3 0 >/dev/null
traced "$(monitor_log)" "printwatch: the active jobs page lists $active of $active active jobs"
row="$(page "[i for i, r in enumerate(p['rows']) if r['job_id'] == $minutes][0]")"
"$host" monitor Office select "$row" >/dev/null
[ "$(page 'p["delete"]["enabled"]')" = True ] || fail "the delete button: $(page 'p["delete"]')"
"$host" monitor Office send --tab 273 5034 0 >/dev/null
traced "$device/device.log" "job $minutes \"Minutes\" of $me: cancelled"
told 5
[ "$(notified | tail -1)" = "Your document was canceled. | Minutes" ] || fail "the deleted job's pop-up: $(notified)"

# The completed jobs keep their copies.
"$host" monitor Office send 32771 4 0 >/dev/null
traced "$(monitor_log)" "printwatch: the completed jobs page lists $(finished) jobs"
[ "$(page "[(r['cells'][0], r['cells'][3], r['status_id']) for r in p['rows'] if r['job_id'] in ($(device_id "Café Ökonomie"), $minutes)]")" = \
  "[('Café Ökonomie', '2', 2740), ('Minutes', '1', 2156)]" ] || fail "the completed rows: $(page 'p["rows"]')"

# The status page shows the device's trays, as the device's status lists them.
"$host" monitor Office send 32771 1 0 >/dev/null
traced "$(monitor_log)" "printwatch: the status page was written"
"$host" device "$address" status --format lines | sed -n 's/^tray //p' >trays.txt
"$host" monitor Office state >state.json
python3 - state.json trays.txt <<'EOF' || fail "the status page's trays: $(cat trays.txt)"
import json, sys
state = json.load(open(sys.argv[1]))
listed = open(sys.argv[2]).read().split("\n")[:-1]
placeholders = state["pages"]["1"]["placeholders"]
count = int(placeholders["<<TVK_PAPERTRAYCOUNT>>"])
assert count == len(listed) == 4, (count, listed)
names = [placeholders["<<TVK_PAPERTRAY%dNAME>>" % n] for n in range(1, count + 1)]
assert all(names) and names[-1] == "Output bin", names
EOF
# shellcheck source=chromium.sh
source "$root/tests/e2e/chromium.sh"
file="$(page 'p["file"]')"
chrome --dump-dom "file://$file" >dom.html || fail "chromium did not render the page"
python3 - dom.html state.json <<'EOF' || fail "the rendered trays"
import html.parser, json, sys
dom = open(sys.argv[1], encoding="utf-8").read()
placeholders = json.load(open(sys.argv[2]))["pages"]["1"]["placeholders"]


class Page(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.stack, self.text, self.images = [], {}, []

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag == "img":
            self.images.append(attrs.get("src", ""))
        elif tag not in ("meta", "br"):
            self.stack.append(attrs.get("id"))

    def handle_endtag(self, tag):
        if tag not in ("img", "meta", "br") and self.stack:
            self.stack.pop()

    def handle_data(self, data):
        for owner in self.stack:
            if owner:
                self.text[owner] = self.text.get(owner, "") + data


page = Page()
page.feed(dom)
assert 'data-built="true"' in dom, "the page's script did not finish"
for n in range(1, 5):
    shown = page.text.get("tray%d" % n, "")
    assert shown.startswith(placeholders["<<TVK_PAPERTRAY%dNAME>>" % n]), (n, shown)
assert "tray5" not in page.text, page.text
assert len([src for src in page.images if "/GIFS/Tray" in src]) == 4, page.images
EOF
"$host" monitor Office send 32769 0 0 >/dev/null
ended "$(monitor_pid)"
echo "printwatchdevice.sh: passed"
