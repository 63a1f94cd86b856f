#!/usr/bin/env bash
# End-to-end: no command waits on a connection it knows failed. A device
# whose loopback port refuses (ICMP port unreachable) ends device ... status
# and the device pages of sheets --device as soon as the refusal comes, and
# monitor with no job monitor running ends on the refused connection of its
# socket: each run's trace says the refused connection ended the wait (the
# times are bench_processes' "refused" rows, docs/bench.md). The job
# monitor is named as a person names it, never by its internal class name.
set -uo pipefail
host="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "refusedwaits.sh: $*" >&2; exit 1; }
command -v python3 >/dev/null || fail "python3 is not installed"
export TAVIK_ROOT="$work/root"
mkdir "$TAVIK_ROOT"
# A loopback UDP port nobody listens on, as the system last handed it out.
port="$(python3 -c 'import socket; s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"

# device ... status at a port that refuses.
TAVIK_TRACE=stderr "$host" device "127.0.0.1:$port" status >"$work/out" 2>"$work/device.trace" &&
  fail "a refusing device answered: $(cat "$work/out")"
grep -qxF "tavik-host device: no device answers at 127.0.0.1:$port" "$work/device.trace" ||
  fail "device: $(grep 'tavik-host device' "$work/device.trace")"
grep -qxF "CSNMPTransaction: 127.0.0.1:$port refused the request (Connection refused): the refused connection ended the wait" \
  "$work/device.trace" || fail "device: no refused-connection line: $(grep CSNMP "$work/device.trace" | head -3)"

# The device pages of the printer of print, which ask its device at the
# loopback's SNMP port (unless something of the machine's listens there).
if python3 - <<'PY'
import sys
listening = any(line.split()[1].endswith(":00A1") for name in ("/proc/net/udp", "/proc/net/udp6")
                for line in open(name).readlines()[1:])
sys.exit(0 if listening else 1)
PY
then
  echo "refusedwaits.sh: something listens on the loopback's port 161: sheets --device is left out" >&2
else
  TAVIK_TRACE=stderr "$host" sheets --device >"$work/out" 2>"$work/sheets.trace" ||
    fail "sheets --device: $(grep 'tavik-host sheets' "$work/sheets.trace")"
  grep -q '^published ' "$work/out" || fail "sheets --device published nothing: $(head -3 "$work/out")"
  grep -qxF "CSNMPTransaction: 127.0.0.1 refused the request (Connection refused): the refused connection ended the wait" \
    "$work/sheets.trace" || fail "sheets: no refused-connection line: $(grep CSNMP "$work/sheets.trace" | head -3)"
fi

# monitor without a job monitor: the refused socket is the answer, and the
# job monitor is named as a person names it.
printer="Unwatched $$"
TAVIK_TRACE=stderr "$host" monitor "$printer" state >"$work/out" 2>"$work/monitor.trace" && fail "a monitor answered"
"$host" monitor "$printer" state >"$work/out" 2>"$work/err" && fail "a monitor answered"
[ "$(cat "$work/err")" = "tavik-host monitor: no job monitor runs for printer $printer" ] || fail "monitor: $(cat "$work/err")"
grep -qxF "tavik-host monitor: the job monitor's socket for printer $printer refused the connection and no job monitor program runs: the refused connection ended the wait" \
  "$work/monitor.trace" || fail "monitor: no refused-connection line: $(grep 'tavik-host monitor' "$work/monitor.trace")"
"$host" monitor "$printer" 10.0.0.7 widgets >/dev/null 2>"$work/err" && fail "a monitor at an address answered"
[ "$(cat "$work/err")" = "tavik-host monitor: no job monitor runs for printer $printer at 10.0.0.7" ] ||
  fail "monitor at an address: $(cat "$work/err")"
grep -q 'Tavik Print Watch' "$work/err" && fail "the internal class name is shown: $(cat "$work/err")"
exit 0
