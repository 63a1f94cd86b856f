#!/usr/bin/env bash
# End-to-end: the job monitor's active and completed jobs pages against a
# loopback snmpd whose job tables hold 32 active and 3 finished jobs, on
# printer "Office". The list of 30, its texts and times, the delete button
# as rows are clicked, deleting (the device's SET journal), the only-my-jobs
# value across runs, and the completed jobs page.
set -euo pipefail
unset DISPLAY DBUS_SESSION_BUS_ADDRESS
host="$1"
printwatch="$2"
root="$(cd "$(dirname "$0")/../.." && pwd)"
# shellcheck source=../../scripts/demodata/snmpd.sh
source "$root/scripts/demodata/snmpd.sh"
TAVIK_ROOT="$(mktemp -d)"
export TAVIK_ROOT
export LC_ALL=C TZ=Asia/Tokyo
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  demo_snmpd_stop
  rm -rf "$TAVIK_ROOT"
}
trap cleanup EXIT
fail() { echo "printwatchjobs.sh: $*" >&2; exit 1; }
me="$(id -un)"

# The demo device without its job tables, and tables of our own: job k
# (1..32) is active, the user's when k is odd, else bob's; its state cycles
# pending, held, stopped, processing; job 7's cancel is never carried out.
# Jobs 101..103 are finished: printed, canceled, the user's printed.
python3 - "$root/scripts/demodata/device.snmp" "$me" >"$TAVIK_ROOT/device.snmp" <<'PY'
import sys
table, me = sys.argv[1], sys.argv[2]
jobs = ("57319.8.59.", "57319.8.51.5.1.1.4.", "57319.8.76.3.2.1")
for line in open(table, encoding="utf-8"):
    if not any(j in line for j in jobs):
        print(line, end="")
text = "74.79.66"
def key(k):
    return ".".join(str(ord(c)) for c in str(k))
def row(first, k):
    return f"{first}.{k}.{text}.58.{key(k)}"
def cancel_row(k):
    return f"1.{3 + 1 + len(str(k))}.{text}.58.{key(k)}"
date = "07 E8 05 1F 0A 01 00 00 2B 00 00"
print("writable .1.3.6.1.4.1.57319.8.76.3.2.1.1")
states = {0: 6, 1: 8, 2: 13, 3: 3}
for k in range(1, 33):
    r = row(2, k)
    print(f".1.3.6.1.4.1.57319.8.59.6.1.1.5.{r} integer {1000 + k}")
    print(f".1.3.6.1.4.1.57319.8.59.6.1.1.6.{r} integer {2000 + k}")
    print(f".1.3.6.1.4.1.57319.8.59.6.1.1.9.{r} integer {states[k % 4]}")
    print(f".1.3.6.1.4.1.57319.8.59.10.1.1.4.{r} integer 1")
    print(f".1.3.6.1.4.1.57319.8.59.10.1.1.10.{r} octet {date}")
    print(f".1.3.6.1.4.1.57319.8.51.5.1.1.4.2.{1000 + k}.3 string job-{k}")
    print(f".1.3.6.1.4.1.57319.8.51.5.1.1.4.2.{2000 + k}.3 string {me if k % 2 else 'bob'}")
    c = cancel_row(k)
    print(f".1.3.6.1.4.1.57319.8.76.3.2.1.1.{c} integer 0")
    print(f".1.3.6.1.4.1.57319.8.76.3.2.1.2.{c} integer 1")
    if k != 7:
        print(f"onset .1.3.6.1.4.1.57319.8.76.3.2.1.1.{c} drop .1.3.6.1.4.1.57319.8.76.3.2.1.2.{c} "
              f".1.3.6.1.4.1.57319.8.59.6.1.1.5.{r}")
for k, owner, flags in ((101, "bob", 0), (102, "bob", 0x100), (103, me, 0)):
    r = row(1, k)
    print(f".1.3.6.1.4.1.57319.8.59.6.1.1.5.{r} integer {1000 + k}")
    print(f".1.3.6.1.4.1.57319.8.59.6.1.1.6.{r} integer {2000 + k}")
    print(f".1.3.6.1.4.1.57319.8.59.6.1.1.9.{r} integer 17")
    print(f".1.3.6.1.4.1.57319.8.59.6.1.1.10.{r} integer {flags}")
    print(f".1.3.6.1.4.1.57319.8.59.16.1.1.7.{r} octet {date}")
    print(f".1.3.6.1.4.1.57319.8.51.5.1.1.4.1.{1000 + k}.3 string job-{k}")
    print(f".1.3.6.1.4.1.57319.8.51.5.1.1.4.1.{2000 + k}.3 string {owner}")
PY
demo_snmpd_start "$TAVIK_ROOT/device.snmp" 1.3.6.1.4.1.57319.1.2
journal="$DEMO_SNMPD_DIR/sets.journal"
touch "$journal"
address="127.0.0.1:$DEMO_SNMPD_PORT"
[ "$("$host" device "$address" install Office)" = "installed Office" ] || fail "Office was not installed"

# The current page's state (a Python expression over p, the page, and s).
page() {
  "$host" monitor Office state | python3 -c "import json,sys; s=json.load(sys.stdin); p=s['pages'][str(s['current'])]; print($1)"
}
start() {
  TAVIK_TRACE=stderr timeout 120 "$printwatch" "$@" 2>"$TAVIK_ROOT/run.log" &
  pids+=("$!")
  last_pid="$!"
}
# Waits for the trace line (the page's refill it tells of), bounded.
told() {
  timeout 30 grep -m 1 -qF "$1" <(tail -n +1 -F "$TAVIK_ROOT/run.log" 2>/dev/null) ||
    fail "never told \"$1\": $(grep -v '^    in' "$TAVIK_ROOT/run.log" | tail -5)"
}
# The rows of the jobs named, by their place in the current list.
rows_of() {
  page "','.join(str(i) for n in '$*'.split() for i, r in enumerate(p['rows']) if r['cells'][0] == n)"
}
cancels() { grep -c ' integer 1414$' "$journal" || true; }
ended() { wait "$1" || fail "printwatch ended with status $?"; }

start '"Office" /a'
told "the active jobs page lists 30 of 32 active jobs"
[ "$(page 'p["title_id"], [(c["title_id"], c["width"]) for c in p["columns"]]')" = \
  "1253 [(10, 29), (1469, 12), (2159, 18), (3659, 10), (510, 31)]" ] || fail "columns: $(page p)"
[ "$(page '[r["cells"][0] for r in p["rows"]] == ["job-%d" % k for k in range(1, 31)]')" = True ] ||
  fail "not the first 30: $(page '[r["cells"][0] for r in p["rows"]]')"
# Each row's job id is the device's own id of the job (job-k is job k).
ids_are_the_devices() {
  [ "$(page 'all(r["job_id"] == int(r["cells"][0][4:]) for r in p["rows"])')" = True ] ||
    fail "job ids $1: $(page '[(r["cells"][0], r["job_id"]) for r in p["rows"]]')"
}
ids_are_the_devices "first listed"
# Pending, held (no reasons), stopped, processing; the time as the device stored it.
[ "$(page '[r["status_id"] for r in p["rows"][:4]]')" = "[4751, 4751, 1478, 4749]" ] || fail "statuses: $(page p)"
[ "$(page 'p["rows"][0]["cells"][1:]')" = "['$me', 'Stopped', '1', '10:01:00 05/31/24']" ] || fail "row 0: $(page p)"

# A notification from another program carries no pointer of ours: refused,
# and the page goes on.
[ "$("$host" monitor Office send --tab 78 5011 1)" = 0 ] || fail "WM_NOTIFY from outside"
[ "$(page 'len(p["rows"])')" = 30 ] || fail "after WM_NOTIFY from outside"

# The first selected row decides the button.
for click in "1:False" "0:True" "0,1:True" "1,2:False"; do
  "$host" monitor Office select "${click%%:*}" >/dev/null
  [ "$(page 'p["delete"]["enabled"]')" = "${click##*:}" ] || fail "select ${click%%:*}: $(page 'p["delete"]')"
done
if "$host" monitor Office select 30 2>/dev/null; then fail "row 30 was selected"; fi

# Two of the user's jobs: both cancelled at the device, both rows gone.
"$host" monitor Office select "$(rows_of job-1 job-3)" >/dev/null
"$host" monitor Office send --tab 273 5034 0 >/dev/null
[ "$(cancels)" = 2 ] || fail "two cancels: $(cat "$journal")"
[ "$(page '[r["cells"][0] for r in p["rows"]][:3], p["delete"]["enabled"]')" = "['job-2', 'job-4', 'job-5'] False" ] ||
  fail "after the delete: $(page '[r["cells"][0] for r in p["rows"]]')"
told "the active jobs page lists 30 of 30 active jobs"
ids_are_the_devices "after two jobs ended"

# The user's job, then bob's: only the user's is sent.
"$host" monitor Office select "$(rows_of job-5 job-6)" >/dev/null
"$host" monitor Office send --tab 273 5034 0 >/dev/null
[ "$(cancels)" = 3 ] || fail "own and other: $(cat "$journal")"
tail -1 "$journal" | grep -qF ".1.3.6.1.4.1.57319.8.76.3.2.1.1.1.5.74.79.66.58.53 integer 1414" ||
  fail "not job 5 cancelled: $(tail -1 "$journal")"
told "the active jobs page lists 29 of 29 active jobs"

# A cancel the device does not carry out: the next row is never sent.
"$host" monitor Office select "$(rows_of job-7 job-9)" >/dev/null
"$host" monitor Office send --tab 273 5034 0 >/dev/null
[ "$(cancels)" = 4 ] || fail "after a refused cancel: $(cat "$journal")"
[ "$(page '"job-9" in [r["cells"][0] for r in p["rows"]]')" = True ] || fail "job 9 is gone"

# Only the user's jobs, for this run and the next.
"$host" monitor Office send --tab 273 4000 0 >/dev/null
[ "$(page 'sorted({r["cells"][1] for r in p["rows"]}), [m["checked"] for m in p["menu"]]')" = "['$me'] [True, False]" ] ||
  fail "only my jobs: $(page p)"
"$host" monitor Office send 32769 0 0 >/dev/null
ended "$last_pid"

# The completed jobs: finished states only, the user's while the value holds.
start '"Office" /c'
told "the completed jobs page lists 1 jobs"
[ "$(page 'p["title_id"], [r["cells"][0] for r in p["rows"]]')" = "1505 ['job-103']" ] || fail "/c mine: $(page p)"
"$host" monitor Office send --tab 273 4001 0 >/dev/null
told "the completed jobs page lists 3 jobs"
[ "$(page '[(r["cells"][0], r["status_id"]) for r in p["rows"]]')" = \
  "[('job-101', 2740), ('job-102', 2156), ('job-103', 2740)]" ] || fail "/c all: $(page p)"
[ "$(page '(p["columns"][-1]["title_id"], p["columns"][-1]["width"]), p["rows"][0]["cells"][4]')" = \
  "(2082, 25) 10:01:00 05/31/24" ] || fail "/c columns: $(page p)"
"$host" monitor Office send 32769 0 0 >/dev/null
ended "$last_pid"
echo "printwatchjobs.sh: ok"
