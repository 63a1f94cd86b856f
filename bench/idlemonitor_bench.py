#!/usr/bin/env python3
"""An idle job monitor, as a user's desktop holds it for hours: printwatch
on a printer of the demo's device (a loopback snmpd), opened on its active
jobs page, left alone; what it costs while nothing happens.

- window: printwatch with its window on a display (Xvfb, 1280 x 1024);
- headless: the same without a display, the floor (no window, no browser);
- before: with TAVIK_BENCH_BEFORE_PRINTWATCH naming the printwatch of an
  earlier build, the same window beside it, before and after a change.

Each case starts its program, waits until it is idle (its device's first
data in, its page filled, SETTLE seconds more), then measures
over --seconds (60 by default) of the wall clock: the processor time of the
program and of every process it started (user and system, from /proc), the
wakeups (voluntary and involuntary context switches of all their threads),
the threads and processes at the end, and their resident memory (the sum of
VmRSS; a thread that ended between the two samples is not counted).
Wakeups per second is the figure an idle program should keep near
its own timers: the device's refresh interval (30 s idle) and the answers.

Run by scripts/bench (bin/bench_idlemonitor); --benchmark_filter=REGEX picks
the cases by name ("window", "headless", "before"), other --benchmark_*
arguments are ignored. Needs snmpd, Xvfb (xvfb-run) and the build's
tavik-host; a case whose tool is missing is left out with a line saying so.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

SETTLE = 5
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


def descendants(pid):
    """The process and every process it started, by /proc's parent links."""
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        children.setdefault(int(fields[1]), []).append(int(entry))
    found, todo = [], [pid]
    while todo:
        current = todo.pop()
        found.append(current)
        todo.extend(children.get(current, []))
    return found


def sample(pid):
    """Processor seconds, each thread's context switches (by process and
    thread id), threads, processes and resident KiB of the process and its
    descendants now."""
    cpu, switches, rss, processes = 0.0, {}, 0, 0
    for member in descendants(pid):
        try:
            with open("/proc/%d/stat" % member) as f:
                fields = f.read().rsplit(")", 1)[1].split()
            cpu += (int(fields[11]) + int(fields[12])) / CLOCK_TICKS
            with open("/proc/%d/status" % member) as f:
                status = f.read()
            found = re.search(r"VmRSS:\s+(\d+)", status)
            rss += int(found.group(1)) if found else 0
            processes += 1
            for task in os.listdir("/proc/%d/task" % member):
                with open("/proc/%d/task/%s/status" % (member, task)) as f:
                    text = f.read()
                switches[(member, task)] = sum(int(n) for n in re.findall(r"ctxt_switches:\s+(\d+)", text))
        except OSError:
            continue
    return cpu, switches, len(switches), processes, rss


def wakeups(before, after):
    """The context switches between two samples: of the threads in both, the
    difference; of a thread that came since, all of its own."""
    return sum(count - before.get(task, 0) for task, count in after.items())


class Device:
    """The demo's device on a loopback snmpd, through scripts/demodata/snmpd.sh,
    alive while its shell reads its standard input."""

    def __init__(self, root):
        script = os.path.join(root, "scripts", "demodata", "snmpd.sh")
        table = os.path.join(root, "scripts", "demodata", "device.snmp")
        self.shell = subprocess.Popen(
            ["bash", "-c", 'source "$1"; trap demo_snmpd_stop EXIT; demo_snmpd_start "$2" 1.3.6.1.4.1.57319.1.2 '
             '>&2 || exit 1; echo "$DEMO_SNMPD_PORT"; cat >/dev/null', "_", script, table],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        line = self.shell.stdout.readline().strip()
        if not line.isdigit():
            raise RuntimeError("the demo's device did not come up")
        self.address = "127.0.0.1:" + line

    def stop(self):
        self.shell.stdin.close()
        self.shell.wait(timeout=30)


def measure(name, printwatch, host, seconds, display, env):
    """One case: the program started, idle, measured; its figures."""
    log_path = os.path.join(env["TAVIK_ROOT"], name + ".log")
    run_env = dict(env, TAVIK_TRACE="stderr")
    command = [printwatch, "Office", "/a"]
    if display:
        # xvfb-run's own shell is the parent; the figures are its child's.
        command = ["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24"] + command
    else:
        run_env.pop("DISPLAY", None)
    with open(log_path, "w") as log:
        program = subprocess.Popen(command, env=run_env, stderr=log, stdout=subprocess.DEVNULL)
    try:
        deadline = time.monotonic() + 120
        while "printwatch: the active jobs page lists" not in open(log_path, errors="replace").read():
            if program.poll() is not None or time.monotonic() > deadline:
                raise RuntimeError("%s: the monitor did not become idle: %s" % (name, open(log_path).read()[-300:]))
            time.sleep(0.2)
        time.sleep(SETTLE)
        monitor = program.pid
        if display:
            found = [p for p in descendants(program.pid) if os.path.basename(os.readlink("/proc/%d/exe" % p))
                     == os.path.basename(printwatch)]
            monitor = found[0] if found else program.pid
        cpu0, switches0, _, _, _ = sample(monitor)
        time.sleep(seconds)
        cpu1, switches1, threads, processes, rss = sample(monitor)
        return {"cpu_percent": 100.0 * (cpu1 - cpu0) / seconds, "wakeups_per_s": wakeups(switches0, switches1) / seconds,
                "threads": threads, "processes": processes, "rss_mib": rss / 1024.0}
    finally:
        subprocess.run([host, "monitor", "Office", "send", "32769", "0", "0"], env=env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            program.wait(timeout=60)
        except subprocess.TimeoutExpired:
            program.kill()
            program.wait()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--tavik-host", required=True)
    parser.add_argument("--printwatch", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--seconds", type=float, default=60)
    parser.add_argument("--benchmark_filter", default="")
    arguments, _ = parser.parse_known_args()
    chosen = re.compile(arguments.benchmark_filter) if arguments.benchmark_filter else None
    cases = [("window", arguments.printwatch, True), ("headless", arguments.printwatch, False)]
    before = os.environ.get("TAVIK_BENCH_BEFORE_PRINTWATCH")
    if before:
        cases.append(("before", before, True))
    else:
        print("before: left out (TAVIK_BENCH_BEFORE_PRINTWATCH names no earlier printwatch)")
    if shutil.which("snmpd") is None and not os.path.exists("/usr/sbin/snmpd"):
        print("idle monitor: left out: snmpd is not installed")
        return 0
    if shutil.which("xvfb-run") is None:
        print("window, before: left out: xvfb-run is not installed")
        cases = [case for case in cases if not case[2]]
    root = tempfile.mkdtemp()
    env = dict(os.environ, TAVIK_ROOT=root, ASAN_OPTIONS="detect_leaks=0",
               WEBKIT_DISABLE_COMPOSITING_MODE="1", WEBKIT_DISABLE_DMABUF_RENDERER="1", LIBGL_ALWAYS_SOFTWARE="1")
    env.pop("DBUS_SESSION_BUS_ADDRESS", None)
    device = Device(arguments.source)
    try:
        subprocess.run([arguments.tavik_host, "device", device.address, "install", "Office"], env=env, check=True,
                       stdout=subprocess.DEVNULL)
        print("%-10s %10s %12s %8s %10s %8s" % ("case", "cpu %", "wakeups/s", "threads", "processes", "MiB"))
        for name, printwatch, display in cases:
            if chosen and not chosen.search(name):
                continue
            figures = measure(name, printwatch, arguments.tavik_host, arguments.seconds, display, env)
            print("%-10s %10.2f %12.1f %8d %10d %8.1f" % (name, figures["cpu_percent"], figures["wakeups_per_s"],
                                                      figures["threads"], figures["processes"], figures["rss_mib"]))
            sys.stdout.flush()
    finally:
        device.stop()
        shutil.rmtree(root, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
