#!/usr/bin/env bash
# End-to-end: a job interrupted while its pages are made, as a person
# interrupts a command (SIGINT, which Ctrl-C and timeout -s INT send, and
# SIGTERM alike), goes as a failed job goes: the command says so in one
# line and ends by the signal (status 128 + its number), no output file is
# written, and neither the job's spool file nor its record in the state
# database (read with sqlite3) stays behind, also when the job was going
# out to its device. The next job prints.
#
# The job is held at known points by its escape log: the kept input of its
# first escape is a FIFO the test reads, so the test knows the job is under
# way (its spool file made) when the input arrives; the log itself, written
# at the job's end, is a FIFO nobody opens until the signal has been sent,
# so the job cannot go out before.
set -euo pipefail
host="$1"
TAVIK_ROOT="$(mktemp -d)"
export TAVIK_ROOT
trap 'rm -rf "$TAVIK_ROOT"' EXIT
fail() { echo "interruptedjob.sh: $*" >&2; exit 1; }
for tool in sqlite3 python3; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/bootstrap installs it)"
done
cd "$TAVIK_ROOT"
# With job control a command started in the background takes SIGINT, as
# one at a terminal does (without it the shell has it ignore SIGINT).
set -m

"$host" print -o first.prn >out.txt || fail "the first job failed"
# records ID: the state database's records of the job.
records() { sqlite3 state.db "SELECT count(*) FROM registry_key WHERE path = 'Jobs\\$1'"; }
first="$(sed -n 's/^job \([0-9]*\):.*/\1/p' out.txt)"
[ "$(records "$first")" = 1 ] || fail "no record of the job that printed (job $first)"

# arrived PID: waits until the job's first escape input is in the FIFO on
# descriptor 3, or fails when the job ends before (checked every half
# second, for at most five minutes).
arrived() {
  python3 - "$1" <<'PY'
import os, select, sys
pid = int(sys.argv[1])
poll = select.poll()
poll.register(3, select.POLLIN)
for _ in range(600):
    if poll.poll(500):
        sys.exit(0)
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        sys.exit('interruptedjob.sh: the job ended before its first escape')
sys.exit('interruptedjob.sh: no escape of the job in five minutes')
PY
}

for signal in INT TERM; do
  rm -f log log.1 job.prn
  mkfifo log log.1
  # Open for reading and writing: the job never waits for its input to be
  # read, nor loses it.
  exec 3<>log.1
  "$host" print --pages 2 tkdv-watermark=1 --escape-log log -o job.prn >out.txt 2>err.txt &
  pid=$!
  arrived "$pid" || { kill -KILL "$pid"; exit 1; }
  spooled=(spool/*.spl)
  [ "${#spooled[@]}" = 1 ] && [ -f "${spooled[0]}" ] || fail "SIG$signal: no spool file of the job under way: ${spooled[*]}"
  kill -s "$signal" "$pid"
  # From now on the log can be opened: the job never waits there.
  exec 4<>log
  status=0
  wait "$pid" || status=$?
  exec 3<&- 4<&-
  [ "$status" = $((128 + $(kill -l "$signal"))) ] || fail "SIG$signal: status $status: $(cat err.txt)"
  [ "$(cat err.txt)" = "tavik-host print: interrupted; the job was not printed" ] ||
    fail "SIG$signal: the command said: $(cat err.txt)"
  [ ! -e job.prn ] || fail "SIG$signal: the interrupted job was written"
  [ -z "$(find spool -name '*.spl')" ] || fail "SIG$signal: spool files stayed: $(find spool -name '*.spl')"
  id="$(basename "${spooled[0]}" .spl)"
  [ "$(records "$id")" = 0 ] || fail "SIG$signal: the record of job $id stayed"
done

# A job interrupted while it goes out to its device: a device that takes
# the connection but reads nothing (its receive buffer small, so the job
# cannot be taken whole), on the raw port of a printer installed for it.
# Once the device has the connection the send is under way; the interrupt
# ends it, and the job goes as above (that the port stops at once, not at
# its time-out, is the port's unit test's to show: here it takes no clock).
exec {device}< <(exec python3 -c '
import os, socket, time
s = socket.socket()
s.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 1024)
s.bind(("127.0.0.1", 0))
s.listen(1)
print(os.getpid(), s.getsockname()[1], flush=True)
c, _ = s.accept()
print("connected", flush=True)
time.sleep(600)')
read -r -t 30 device_pid device_port <&"$device" || fail "the silent device did not start"
trap 'kill "$device_pid" 2>/dev/null || true; rm -rf "$TAVIK_ROOT"' EXIT
"$host" device 127.0.0.1:9 install Silent --raw-port "$device_port" tkdv-job-notification=tkdv-notification-off \
  >/dev/null || fail "the silent device's printer was not installed"
"$host" print --printer Silent --pages 2 >out.txt 2>err.txt &
pid=$!
# Until the device says so, or the command ended (looked at every half
# second, for at most five minutes).
connected=""
for _ in $(seq 1 600); do
  read -r -t 0.5 connected <&"$device" && break
  kill -0 "$pid" 2>/dev/null || break
done
if [ "$connected" != connected ]; then
  kill -KILL "$pid" 2>/dev/null || true
  fail "the job never reached the device: $(cat err.txt)"
fi
kill -s INT "$pid"
status=0
wait "$pid" || status=$?
[ "$status" = 130 ] || fail "interrupted while it went out: status $status: $(cat err.txt)"
[ "$(cat err.txt)" = "tavik-host print: interrupted; the job was not printed" ] ||
  fail "interrupted while it went out, the command said: $(cat err.txt)"
[ -z "$(find spool -name '*.spl')" ] || fail "the job that went out left its spool file: $(find spool -name '*.spl')"
[ "$(sqlite3 state.db "SELECT count(*) FROM registry_key WHERE hive = 'printer:Silent' AND path LIKE 'Jobs\\%'")" = 0 ] ||
  fail "the job that went out left its record"
kill "$device_pid" 2>/dev/null || true
exec {device}<&-

# Ctrl-C at many moments of a long job (999 pages), as timeout -s INT and
# a person pressing Ctrl-C twice send it: two SIGINTs at once. From the
# moment the command takes the interrupt (its handler is in place, as its
# /proc status shows) the delays grow until a job ends before its
# interrupt, or the delays run out. Each interrupted run says its line,
# ends by the signal and leaves no output file, spool file, job record or
# process; one that ended first printed its job whole.
handler_in_place() {
  python3 - "$1" <<'PY'
import os, sys, time
path = "/proc/%s/status" % sys.argv[1]
for _ in range(30000):  # five minutes at most
    try:
        with open(path) as status:
            caught = [int(line.split()[1], 16) for line in status if line.startswith("SigCgt:")]
    except FileNotFoundError:
        sys.exit("interruptedjob.sh: the command ended before it took the interrupt")
    if caught and caught[0] & (1 << 1):
        sys.exit(0)
    time.sleep(0.01)
sys.exit("interruptedjob.sh: the command never took the interrupt")
PY
}
# The processes of the program (and of the job monitor beside it) still
# running on this state folder.
programs="$(realpath "$host") $(dirname "$(realpath "$host")")/printwatch"
processes_left() {
  local process exe
  for process in /proc/[0-9]*; do
    exe="$(readlink "$process/exe" 2>/dev/null)" || continue
    case " $programs " in
      *" $exe "*) tr '\0' '\n' <"$process/environ" 2>/dev/null | grep -qxF "TAVIK_ROOT=$TAVIK_ROOT" &&
        echo "${process#/proc/}" ;;
    esac
  done
}
all_records() { sqlite3 state.db "SELECT count(*) FROM registry_key WHERE path LIKE 'Jobs\\%'"; }
records_before="$(all_records)"
interrupted_runs=0
for delay in 0 0.005 0.01 0.02 0.05 0.1 0.2 0.3 0.5 0.8 1.2 2 3; do
  rm -f long.prn
  "$host" print --pages 999 -o long.prn >out.txt 2>err.txt &
  pid=$!
  handler_in_place "$pid" || { kill -KILL "$pid"; exit 1; }
  sleep "$delay"
  kill -s INT "$pid" 2>/dev/null || true
  kill -s INT "$pid" 2>/dev/null || true
  status=0
  wait "$pid" || status=$?
  if grep -qE '^job [0-9]+: 999 pages, [0-9]+ bytes$' out.txt; then
    # It ended before the interrupt: the job printed whole.
    [ "$status" = 0 ] || [ "$status" = 130 ] || fail "the job that ended first: status $status: $(cat err.txt)"
    [ "$(stat -c %s long.prn)" = "$(sed -n 's/.*, \([0-9]*\) bytes$/\1/p' out.txt)" ] ||
      fail "the job that ended first was not written whole"
    break
  fi
  interrupted_runs=$((interrupted_runs + 1))
  [ "$status" = 130 ] || fail "interrupted after ${delay} s: status $status: $(cat err.txt)"
  [ "$(cat err.txt)" = "tavik-host print: interrupted; the job was not printed" ] ||
    fail "interrupted after ${delay} s, the command said: $(cat err.txt)"
  [ ! -e long.prn ] || fail "interrupted after ${delay} s: the job was written"
  [ -z "$(find spool -name '*.spl' 2>/dev/null)" ] ||
    fail "interrupted after ${delay} s: spool files stayed: $(find spool -name '*.spl' -printf '%f %s bytes ')"
  [ "$(all_records)" = "$records_before" ] || fail "interrupted after ${delay} s: the job's record stayed"
  [ -z "$(processes_left)" ] || fail "interrupted after ${delay} s: processes stayed: $(processes_left)"
done
[ "$interrupted_runs" -gt 0 ] || fail "no run was interrupted"

rm -f log log.1
"$host" print --pages 2 -o after.prn >out.txt || fail "the job after the interrupted ones failed"
grep -Eq '^job [0-9]+: 2 pages, [0-9]+ bytes$' out.txt || fail "the job after: $(cat out.txt)"
echo "interruptedjob.sh: ok"
