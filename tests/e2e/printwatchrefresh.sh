#!/usr/bin/env bash
# End-to-end: how often printwatch asks a device of the web service (a
# loopback snmpd naming it, an HTTP server on the same port number answering
# its status and job queries), counted on the program's message clock: with
# nothing watched a job query at the start and then one every 30 s; a job
# handed over to the running instance is asked for at once, not when the
# 30-s wait is out, and then every 5 s; no request comes sooner after the one
# before than its interval, whether the device answers with an empty list,
# an error or nothing.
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
http_pid=""
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  [ -z "$http_pid" ] || kill "$http_pid" 2>/dev/null || true
  demo_snmpd_stop
  rm -rf "$TAVIK_ROOT"
}
trap cleanup EXIT
fail() { echo "printwatchrefresh.sh: $*" >&2; exit 1; }

# The device's web service on the TCP port of its SNMP agent's number
# (another program may hold that port: the device then starts again on
# another); each request stamped on the monotonic clock, which the
# program's message clock runs on (TAVIK_MESSAGE_CLOCK_RATE times as fast).
# The server reads its routes again whenever they change.
: >"$TAVIK_ROOT/stamps"
echo '[]' >"$TAVIK_ROOT/routes.json"
for _ in 1 2 3 4 5; do
  demo_snmpd_start "$root/scripts/demodata/device.snmp" 1.3.6.1.4.1.57319.1.2
  rm -f "$TAVIK_ROOT/port"
  HTTPPEER_PORT="$DEMO_SNMPD_PORT" HTTPPEER_STAMPS="$TAVIK_ROOT/stamps" \
    python3 "$root/tests/peers/httppeer.py" "$TAVIK_ROOT/routes.json" "$TAVIK_ROOT/port" "$TAVIK_ROOT/journal" \
    2>"$TAVIK_ROOT/http.log" &
  http_pid="$!"
  while kill -0 "$http_pid" 2>/dev/null && [ ! -s "$TAVIK_ROOT/port" ]; do sleep 0.1; done
  [ -s "$TAVIK_ROOT/port" ] && break
  http_pid=""
  demo_snmpd_stop
done
[ -n "$http_pid" ] || fail "the web service did not start: $(tail -3 "$TAVIK_ROOT/http.log")"
address="127.0.0.1:$DEMO_SNMPD_PORT"
[ "$(TAVIK_PRODUCT=quilln "$host" device "$address" install Tk)" = "installed Tk" ] || fail "Tk was not installed"
# The model answers through the device's web service.
python3 - "$TAVIK_ROOT/state.db" <<'EOF'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
path = "Software\\Tavik\\ProductCatalog\\Products\\QLN6\\Information"
assert db.execute("select 1 from registry_key where path = ?", (path,)).fetchone(), "no product information key"
db.execute("insert or replace into registry_value values ('machine/root3', ?, 'TKDS_SUPPORT', 1, ?)",
           (path, "1\0".encode("utf-16-le")))
db.commit()
EOF
# The routes the device answers with from now on; the stamps start afresh.
serve() {
  printf '%s' "$1" >"$TAVIK_ROOT/routes.json.new"
  mv "$TAVIK_ROOT/routes.json.new" "$TAVIK_ROOT/routes.json"
  : >"$TAVIK_ROOT/stamps"
}
status_route='{"path": "/get-printer-attributes", "body": "<GetPrinterElementsResponse/>"}'
start() {
  local log="$1" rate="$2"
  shift 2
  TAVIK_TRACE=stderr TAVIK_MESSAGE_CLOCK_RATE="$rate" timeout 120 "$printwatch" "$@" 2>"$log" &
  pids+=("$!")
  last_pid="$!"
}
ended() {
  wait "$1" || fail "printwatch ended with status $?"
}
# Waits for the n-th request holding the text.
requests() {
  local count
  count="$(timeout 60 grep -m "$2" -cF "$1" <(tail -n +1 -F "$TAVIK_ROOT/stamps" 2>/dev/null) || true)"
  [ "$count" = "$2" ] || fail "$2 requests of $1 did not come: $(cat "$TAVIK_ROOT/stamps" | head -20)"
}
# Checks the requests holding the text from the n-th on against their interval
# (message-clock milliseconds at the rate): none sooner after the one
# before, and so at most 1 + 10000 / interval in any 10 s of the clock.
spaced() {
  python3 - "$TAVIK_ROOT/stamps" "$@" <<'EOF'
import sys
stamps, text, first, interval, rate = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5])
times = [float(line.split()[0]) * 1000 * rate for line in open(stamps) if text in line]
times = times[first - 1:]
gaps = [round(b - a) for a, b in zip(times, times[1:])]
assert gaps and all(gap >= interval for gap in gaps), "%s: gaps of %s ms on the clock: %s" % (text, interval, gaps)
most = max(sum(1 for t in times if start <= t <= start + 10000) for start in times)
assert most <= 1 + 10000 // interval, "%s: %d in 10 s of the clock" % (text, most)
EOF
}

for answer in '"body": "<GetPrintJobsResponse/>"' '"status": 500, "body": "no"' '"refuse": true'; do
  serve "[$status_route, {\"path\": \"/get-jobs\", $answer}]"
  # Nothing watched: at the start, then 30 s of the clock later.
  start "$TAVIK_ROOT/tk.log" 20 Tk /s
  pid="$last_pid"
  requests /get-jobs 2
  spaced /get-jobs 1 30000 20 || fail "unwatched, $answer"
  # The status: the device's alerts and supplies, as often.
  requests alert-status-col 2
  spaced alert-status-col 1 30000 20 || fail "the status, $answer"
  # Handed over: asked at once, then every 5 s of the clock. The query the
  # hand-over asked for may come before the second start has ended or just
  # after it: the ones from the first after its end on are 5 s apart.
  TAVIK_MESSAGE_CLOCK_RATE=20 "$printwatch" Tk J-1 Report.pdf 2>/dev/null || fail "the hand-over's status"
  before="$(grep -c /get-jobs "$TAVIK_ROOT/stamps")"
  requests /get-jobs $((before + 3))
  spaced /get-jobs $((before + 1)) 5000 20 || fail "watched, $answer"
  "$host" monitor Tk send 32769 0 0 >/dev/null
  ended "$pid"
done

# The first job query after a hand-over is the hand-over's own: it does
# not wait for the 30 s that the running instance waits between queries.
serve "[$status_route, {\"path\": \"/get-jobs\", \"body\": \"<GetPrintJobsResponse/>\"}]"
start "$TAVIK_ROOT/late.log" 2 Tk /s
pid="$last_pid"
requests /get-jobs 1
TAVIK_MESSAGE_CLOCK_RATE=2 "$printwatch" Tk J-2 Report.pdf 2>/dev/null || fail "the hand-over's status"
requests /get-jobs 2
python3 - "$TAVIK_ROOT/stamps" <<'EOF' || fail "the hand-over's query waited for the interval"
import sys
times = [float(line.split()[0]) for line in open(sys.argv[1]) if " /get-jobs" in line]
# Seconds on the clock at rate 2 between the start's query and the next.
assert (times[1] - times[0]) * 2 < 30, times
EOF
"$host" monitor Tk send 32769 0 0 >/dev/null
ended "$pid"
echo "printwatchrefresh.sh: passed"
