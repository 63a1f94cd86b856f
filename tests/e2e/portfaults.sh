#!/usr/bin/env bash
# End-to-end: a job's road to a device that misbehaves on its raw port
# (tests/peers/rawportdevice.py, one per case, on a free loopback port):
# the print system calls a job printed only when the device has taken all
# of it, and a device never gets a whole job the print system called not
# printed: after every failure once connected the connection is reset, so
# the device sees the reset (ECONNRESET) where a job would end.
#  - A device that reads slowly, interrupted (SIGINT) while the job goes
#    out: status 130, the line, no job left; the device gets part of the
#    job and the reset.
#  - A device that takes nothing for the write limit (60 s, on the port's
#    clock, TAVIK_PORT_CLOCK_RATE times as fast): the job fails and stays in
#    error with its spool file; once the device reads again it gets part of
#    the job and the reset.
#  - A device that reads part of the job and closes: the job fails.
#  - A device that reads everything and keeps the connection open, and one
#    that takes the job into its buffers and reads nothing yet: the job is
#    printed once the device has acknowledged every byte (the trace says
#    so), without waiting for the limit; the device gets it whole with a
#    normal end.
#  - The jobs in error are listed by tavik-host jobs, with their states in
#    words and their reasons; one sent again reaches its device whole, once;
#    one deleted goes with its spool file and record.
set -euo pipefail
host="$1"
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
export TAVIK_ROOT="$work/root"
mkdir "$TAVIK_ROOT"
device_pids=()
cleanup() {
  local pid
  for pid in "${device_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "portfaults.sh: $*" >&2; exit 1; }
for tool in python3 sqlite3 cmp; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/bootstrap installs it)"
done
cd "$work"
# With job control a command started in the background takes SIGINT.
set -m

# start_device NAME MODE: the device's folder is NAME, its lines come on
# descriptor device_out, "go" goes to device_go; device_port is its port.
start_device() {
  mkdir "$1"
  mkfifo "$1/control"
  exec {device_go}<>"$1/control"
  exec {device_out}< <(exec python3 -I "$root/tests/peers/rawportdevice.py" "$2" "$1" <"$1/control")
  device_pids+=("$!")
  local word
  read -r -t 30 word device_port <&"$device_out" && [ "$word" = port ] || fail "the $2 device did not start"
}
# expect_line WHAT: the device's next line is WHAT (its first words).
expect_line() {
  local line=""
  read -r -t 60 line <&"$device_out" || true
  [ "${line#"$1"}" != "$line" ] || fail "the device said \"$line\", not \"$1\""
  device_line="$line"
}
# A printer whose jobs go to the device's raw port.
install() {
  "$host" device 127.0.0.1:9 install "$1" --raw-port "$device_port" tkdv-job-notification=tkdv-notification-off \
    >/dev/null 2>&1 || fail "$1 was not installed"
}
job_ids() { sqlite3 "$TAVIK_ROOT/state.db" "SELECT substr(path, 6) FROM registry_key WHERE hive = 'printer:$1' AND path LIKE 'Jobs\\%'"; }
job_status() {
  sqlite3 "$TAVIK_ROOT/state.db" "SELECT hex(data) FROM registry_value WHERE hive = 'printer:$1' AND path = 'Jobs\\$2' AND name = 'Status'"
}
# ends_with_reset K SPOOLED: connection K ended in a reset, after a part of
# the job (a prefix of SPOOLED when given) without its end.
ends_with_reset() {
  local received="$1/conn-$2.bin"
  [ "${device_line##* }" = reset ] || fail "$1: the connection ended normally: $device_line"
  [ -s "$received" ] || fail "$1: the device received nothing"
  head -c 9 "$received" | grep -q '%-12345X' || fail "$1: the device did not receive the job's start"
  if grep -aqF '@PJL EOJ' "$received"; then fail "$1: the device received the job's end"; fi
  if [ -n "${3:-}" ]; then
    [ "$(stat -c %s "$received")" -lt "$(stat -c %s "$3")" ] || fail "$1: the device received the whole job"
    cmp -s "$received" <(head -c "$(stat -c %s "$received")" "$3") || fail "$1: the device received other bytes"
  fi
}

# ---- A device that reads slowly, interrupted while the job goes out ----
start_device Slow slow
install Slow
"$host" print --printer Slow --pages 2 >slow.out 2>slow.err &
pid=$!
expect_line "connected 1"
expect_line "reading 1"
kill -s INT "$pid"
status=0
wait "$pid" || status=$?
[ "$status" = 130 ] || fail "interrupted: status $status: $(cat slow.err)"
[ "$(cat slow.err)" = "tavik-host print: interrupted; the job was not printed" ] || fail "interrupted: $(cat slow.err)"
[ -z "$(job_ids Slow)" ] || fail "the interrupted job stayed: $(job_ids Slow)"
[ -z "$(find "$TAVIK_ROOT/spool" -name '*.spl')" ] || fail "the interrupted job's spool file stayed"
echo go >&"$device_go"
expect_line "done 1"
ends_with_reset Slow 1

# ---- A device that takes nothing for the write limit ----
# The port's clock runs a hundred times as fast: its 60 s pass in 0.6 s.
start_device Paused pause
paused_go=$device_go paused_out=$device_out paused_port=$device_port
install Paused
if TAVIK_PORT_CLOCK_RATE=100 "$host" print --printer Paused --pages 2 >paused.out 2>paused.err; then
  fail "a job the device did not take printed: $(cat paused.out)"
fi
paused_reason="the device at 127.0.0.1 port $paused_port took nothing of the job for 60 s"
[ "$(cat paused.err)" = "tavik-host print: the job was not printed: $paused_reason" ] ||
  fail "the stalled job: $(cat paused.err)"
paused_id="$(job_ids Paused)"
[ -n "$paused_id" ] && [ "$(job_status Paused "$paused_id")" = 02000000 ] || fail "the stalled job is not in error"
paused_spool="$TAVIK_ROOT/spool/$paused_id.spl"
[ -f "$paused_spool" ] || fail "the stalled job's spool file is gone"
cp "$paused_spool" paused.spl
expect_line "connected 1"
echo go >&"$device_go"
expect_line "done 1"
ends_with_reset Paused 1 paused.spl

# ---- A device that reads part of the job and closes ----
start_device Part part
install Part
if "$host" print --printer Part --pages 2 >part.out 2>part.err; then fail "a job read in part printed"; fi
grep -qxE "tavik-host print: the job was not printed: the device at 127.0.0.1 port $device_port closed the connection during the job \((Connection reset by peer|Broken pipe)\)" \
  part.err || fail "the job read in part: $(cat part.err)"
part_id="$(job_ids Part)"
[ -n "$part_id" ] && [ "$(job_status Part "$part_id")" = 02000000 ] || fail "the job read in part is not in error"
part_reason="$(sed 's/^tavik-host print: the job was not printed: //' part.err)"
expect_line "connected 1"
expect_line "done 1 4096"

# ---- Devices that have the whole job before they close ----
# The printers keep their printed jobs' files, so that the stream can be
# compared. The job is printed once the device acknowledged every byte.
for mode in keep sink; do
  start_device "$mode" "$mode"
  install "$mode"
  sqlite3 "$TAVIK_ROOT/state.db" "INSERT OR IGNORE INTO registry_key VALUES ('printer:$mode', 'Printer', '', 'Printer');
    INSERT OR REPLACE INTO registry_value VALUES ('printer:$mode', 'Printer', 'Attributes', 4, X'00010000');"
  TAVIK_TRACE=stderr "$host" print --printer "$mode" --pages 2 >"$mode.out" 2>"$mode.err" ||
    fail "$mode: $(grep -v '^    in' "$mode.err" | tail -3)"
  grep -qE "^job [0-9]+: 2 pages, [0-9]+ bytes, sent to the device at 127.0.0.1 port $device_port\$" "$mode.out" ||
    fail "$mode: the summary: $(cat "$mode.out")"
  grep -qxF "RawTcpPort: the device at 127.0.0.1 port $device_port acknowledged every byte of the job: the device took the job" \
    "$mode.err" || fail "$mode: the port did not end on the device's acknowledgement: $(grep RawTcpPort "$mode.err")"
  id="$(job_ids "$mode")"
  [ "$(job_status "$mode" "$id")" = 80000000 ] || fail "$mode: the job is not printed"
  expect_line "connected 1"
  # The device that keeps the connection has read it all; the other reads
  # it once it is let go.
  [ "$mode" = keep ] || echo go >&"$device_go"
  expect_line "done 1"
  [ "${device_line##* }" = eof ] || fail "$mode: the connection did not end normally: $device_line"
  cmp -s "$mode/conn-1.bin" "$TAVIK_ROOT/spool/$id.spl" || fail "$mode: the device did not get the job whole"
  [ "$mode" != keep ] || echo go >&"$device_go"
done

# ---- The jobs in error: listed, sent again, deleted ----
"$host" jobs --help | grep -q '^usage: tavik-host jobs ' || fail "jobs --help"
"$host" jobs >jobs.out 2>jobs.err || fail "jobs: $(cat jobs.err)"
grep -qxF "job $paused_id error \"Paused\" \"tavik-host print\", 2 pages, $(stat -c %s paused.spl) bytes: $paused_reason" jobs.out ||
  fail "the stalled job's line: $(cat jobs.out)"
grep -qxF "job $part_id error \"Part\" \"tavik-host print\", 2 pages, $(stat -c %s "$TAVIK_ROOT/spool/$part_id.spl") bytes: $part_reason" \
  jobs.out || fail "the job read in part: $(cat jobs.out)"
grep -qE "^job [0-9]+ printed \"keep\" " jobs.out || fail "the printed job kept: $(cat jobs.out)"
[ "$("$host" jobs --printer Paused)" = "$(grep "\"Paused\"" jobs.out)" ] || fail "jobs --printer: $("$host" jobs --printer Paused)"
"$host" jobs --printer Nowhere >/dev/null 2>jobs.err && fail "jobs of a printer not installed"
[ "$(cat jobs.err)" = 'tavik-host jobs: no printer "Nowhere" is installed' ] || fail "jobs --printer Nowhere: $(cat jobs.err)"

# The stalled job sent again: the device now reads, and gets it whole, once.
device_go=$paused_go device_out=$paused_out
"$host" jobs --resend "$paused_id" >resend.out 2>resend.err || fail "--resend: $(cat resend.err)"
[ "$(cat resend.out)" = "job $paused_id: 2 pages, $(stat -c %s paused.spl) bytes, sent to the device at 127.0.0.1 port $paused_port" ] ||
  fail "--resend said: $(cat resend.out)"
expect_line "connected 2"
expect_line "done 2"
[ "${device_line##* }" = eof ] || fail "the job sent again did not end normally: $device_line"
cmp -s Paused/conn-2.bin paused.spl || fail "the device did not get the job sent again whole"
[ "$(job_status Paused "$paused_id")" = 80000000 ] || fail "the job sent again is not printed"
[ ! -e "$paused_spool" ] || fail "the printed job's spool file stayed"
[ -z "$(find Paused -name 'conn-3.bin')" ] || fail "the job went out twice"

# The job read in part deleted, its spool file with it.
[ -f "$TAVIK_ROOT/spool/$part_id.spl" ] || fail "the job in error has no spool file"
[ "$("$host" jobs --delete "$part_id")" = "deleted job $part_id" ] || fail "--delete"
[ -z "$(job_ids Part)" ] || fail "the deleted job's record stayed"
[ ! -e "$TAVIK_ROOT/spool/$part_id.spl" ] || fail "the deleted job's spool file stayed"
for refused in "--delete $part_id:no job $part_id" "--resend 0:not a job id: \"0\"" \
  "--resend x1:not a job id: \"x1\"" "--bogus:unknown option \"--bogus\""; do
  # shellcheck disable=SC2086
  if "$host" jobs ${refused%%:*} >/dev/null 2>jobs.err; then fail "jobs ${refused%%:*} succeeded"; fi
  grep -q "^tavik-host jobs: ${refused#*:}" jobs.err || fail "jobs ${refused%%:*}: $(cat jobs.err)"
done
echo "portfaults.sh: passed"
