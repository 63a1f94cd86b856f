# Sourced by scripts/demo and the end-to-end tests: a loopback snmpd that
# plays a device. demo_snmpd_start TABLE SYSOBJECTID starts it as the
# current user on 127.0.0.1 at a free UDP port (free on TCP too), with a
# configuration of its own in a temporary folder; the fixture handler of
# the SNMP test peer (tests/peers/snmpfixture.py) serves the device's
# objects from TABLE.
# It sets DEMO_SNMPD_PORT and DEMO_SNMPD_DIR; demo_snmpd_stop stops it,
# demo_snmpd_restart starts it again on the same port (a device that went
# away and came back). The caller traps demo_snmpd_stop on exit. With
# DEMO_SNMPD_IPV6=1 the agent also listens on [::1] at the same port.
#
# demo_device_jobs_start [HOLD] starts the device's job side after it
# (tests/peers/devicejobs.py): a raw print port on 127.0.0.1 whose jobs
# Ghostscript renders behind the device prelude and the agent lists in the
# device's job table. It sets DEMO_DEVICE_RAW_PORT; HOLD is how long a job
# stays processing (seconds, default 0; "release": until
# demo_device_release lets the next one go). The device keeps its jobs and
# its log (device.log) in DEMO_SNMPD_DIR; demo_snmpd_stop stops it too.

demo_snmpd_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
DEMO_SNMPD_PID=""
DEMO_SNMPD_DIR=""
DEMO_SNMPD_PORT=""
DEMO_DEVICE_JOBS_PID=""
DEMO_DEVICE_RAW_PORT=""

# A UDP port on 127.0.0.1 that is free on TCP too (the tests serve the
# device's web pages on the TCP port of the agent's number) and, with
# DEMO_SNMPD_IPV6=1, on [::1] as well.
demo_snmpd_free_port() {
  DEMO_SNMPD_IPV6="${DEMO_SNMPD_IPV6:-}" python3 -c '
import os, socket
def free(family, kind, host, port):
    s = socket.socket(family, kind)
    try:
        s.bind((host, port))
        return True
    except OSError:
        return False
    finally:
        s.close()
for _ in range(100):
    s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM); s.bind(("127.0.0.1", 0)); port = s.getsockname()[1]
    try:
        if not free(socket.AF_INET, socket.SOCK_STREAM, "127.0.0.1", port):
            continue
        if os.environ["DEMO_SNMPD_IPV6"] == "1" and not free(socket.AF_INET6, socket.SOCK_DGRAM, "::1", port):
            continue
    finally:
        s.close()
    print(port)
    break'
}

demo_snmpd_write_config() {
  local handler="$demo_snmpd_root/tests/peers/snmpfixture.py"
  local python
  python="$(command -v python3)"
  {
    if [ "${DEMO_SNMPD_IPV6:-}" = 1 ]; then
      echo "agentaddress udp:127.0.0.1:$DEMO_SNMPD_PORT,udp6:[::1]:$DEMO_SNMPD_PORT"
      echo "rocommunity6 public ::1"
      echo "rwcommunity6 private ::1"
    else
      echo "agentaddress udp:127.0.0.1:$DEMO_SNMPD_PORT"
    fi
    echo "rocommunity public 127.0.0.1"
    echo "rwcommunity private 127.0.0.1"
    echo "dontLogTCPWrappersConnects yes"
    echo "sysLocation Demo room"
    echo "sysContact demo"
    echo "sysObjectID .$DEMO_SNMPD_SYSOBJECTID"
    for subtree in .1.3.6.1.2.1.25.3 .1.3.6.1.2.1.43 .1.3.6.1.4.1; do
      echo "pass_persist $subtree $python -I $handler $DEMO_SNMPD_DIR/fixture.table $DEMO_SNMPD_DIR/sets.journal" \
        "$DEMO_SNMPD_DIR/jobs.table"
    done
  } >"$DEMO_SNMPD_DIR/snmpd.conf"
}

# Starts the agent on DEMO_SNMPD_PORT; 0 once it listens.
demo_snmpd_launch() {
  local snmpd
  snmpd="$(command -v snmpd || echo /usr/sbin/snmpd)"
  : >"$DEMO_SNMPD_DIR/snmpd.log"
  SNMP_PERSISTENT_DIR="$DEMO_SNMPD_DIR/persist" SNMPCONFPATH="$DEMO_SNMPD_DIR" MIBS= MIBDIRS="$DEMO_SNMPD_DIR" \
    HOME="$DEMO_SNMPD_DIR" "$snmpd" -f -r -Lf "$DEMO_SNMPD_DIR/snmpd.log" -C -c "$DEMO_SNMPD_DIR/snmpd.conf" \
    -I -hr_device,hr_print,hr_proc,hr_network,hr_disk,hr_partition,hr_filesys </dev/null >/dev/null 2>&1 &
  DEMO_SNMPD_PID=$!
  local tries
  for tries in $(seq 1 100); do
    if grep -q "NET-SNMP version" "$DEMO_SNMPD_DIR/snmpd.log" 2>/dev/null; then
      # The agent starts the handler at its first request, which may take
      # seconds on a busy machine: one request through it first.
      if snmpget -v2c -c public -t 5 -r 2 -On "127.0.0.1:$DEMO_SNMPD_PORT" .1.3.6.1.2.1.25.3.2.1.3.1 \
           >/dev/null 2>&1; then
        return 0
      fi
      break
    fi
    if ! kill -0 "$DEMO_SNMPD_PID" 2>/dev/null; then
      break
    fi
    sleep 0.1
  done
  demo_snmpd_stop_agent
  return 1
}

demo_snmpd_start() {
  DEMO_SNMPD_SYSOBJECTID="$2"
  DEMO_SNMPD_DIR="$(mktemp -d "${TMPDIR:-/tmp}/tavik-demo-snmpd-XXXXXX")"
  cp "$1" "$DEMO_SNMPD_DIR/fixture.table"
  local attempt
  # The port was free a moment ago; another process may take it first.
  for attempt in 1 2 3; do
    DEMO_SNMPD_PORT="$(demo_snmpd_free_port)"
    demo_snmpd_write_config
    if demo_snmpd_launch; then
      return 0
    fi
  done
  echo "snmpd did not come up: $(cat "$DEMO_SNMPD_DIR/snmpd.log" 2>/dev/null)" >&2
  return 1
}

demo_snmpd_stop_agent() {
  if [ -n "$DEMO_SNMPD_PID" ]; then
    kill "$DEMO_SNMPD_PID" 2>/dev/null || true
    wait "$DEMO_SNMPD_PID" 2>/dev/null || true
    DEMO_SNMPD_PID=""
  fi
}

demo_snmpd_restart() {
  demo_snmpd_stop_agent
  demo_snmpd_launch
}

demo_device_jobs_start() {
  local tries
  rm -f "$DEMO_SNMPD_DIR/raw.port"
  python3 -I "$demo_snmpd_root/tests/peers/devicejobs.py" "$DEMO_SNMPD_DIR" "$DEMO_SNMPD_DIR/fixture.table" \
    "$demo_snmpd_root/tests/peers/psdevice/prelude.ps" "${1:-0}" </dev/null >"$DEMO_SNMPD_DIR/devicejobs.out" 2>&1 &
  DEMO_DEVICE_JOBS_PID=$!
  for tries in $(seq 1 100); do
    if [ -s "$DEMO_SNMPD_DIR/raw.port" ]; then
      DEMO_DEVICE_RAW_PORT="$(cat "$DEMO_SNMPD_DIR/raw.port")"
      return 0
    fi
    if ! kill -0 "$DEMO_DEVICE_JOBS_PID" 2>/dev/null; then
      break
    fi
    sleep 0.1
  done
  echo "the device's job side did not come up: $(cat "$DEMO_SNMPD_DIR/devicejobs.out" 2>/dev/null)" >&2
  demo_device_jobs_stop
  return 1
}

# Lets the next job the device holds (HOLD "release") end.
demo_device_release() {
  echo release >"$DEMO_SNMPD_DIR/control"
}

demo_device_jobs_stop() {
  if [ -n "$DEMO_DEVICE_JOBS_PID" ]; then
    kill "$DEMO_DEVICE_JOBS_PID" 2>/dev/null || true
    wait "$DEMO_DEVICE_JOBS_PID" 2>/dev/null || true
    DEMO_DEVICE_JOBS_PID=""
  fi
}

demo_snmpd_stop() {
  demo_device_jobs_stop
  demo_snmpd_stop_agent
  if [ -n "$DEMO_SNMPD_DIR" ]; then
    rm -rf "$DEMO_SNMPD_DIR"
    DEMO_SNMPD_DIR=""
  fi
}
