#!/usr/bin/env python3
"""Whole processes side by side, as a user meets them: each command beside
the program a user would run instead, in turns (A B A B ...) in one run.

- print: tavik-host print of a ten-page PostScript document with copies=2,
  sides=two-sided-long-edge and tkdv-media-size-option=iso-a4, beside CUPS's
  pstops filter on the same document with the same options (media=A4),
  once with the constraint benchmarks' PPD of one rule set (--ppd-options,
  --ppd-constraints; *cupsUIConstraints with resolvers: the rule-set PPD)
  and once with a PPD of a printer's size written by the same PPD writer
  (--large-ppd-options, --large-ppd-constraints; plain *UIConstraints, as
  a printer's PPD states them: the large PPD), the three in turns;
- noop: a tavik-host command that does nothing (an unknown one), beside a C
  program linked against libxml2 alone that checks the library and exits;
- ticket: tavik-host ticket, beside the same C program writing a job ticket;
- refused-device, refused-monitor, refused-sheets: the commands that meet a
  connection refused on the loopback (device 127.0.0.1:PORT status at a
  UDP port nobody listens on, monitor of a printer no job monitor runs for,
  sheets --device of the print printer, whose device is asked at the
  loopback's SNMP port), beside the same commands of an earlier build named
  by TAVIK_BENCH_BEFORE_HOST (its tavik-host), each in a state folder of
  its own: before and after a change to how they wait. Without it these
  pairs are left out with a line saying so.

Each run's wall, user and system time, peak resident memory and page
faults come from processbench-run, a small C parent (its own memory is the
peaks' floor).
Every figure is printed as median (min-max); ratios are ours over the
peer's, pair by pair, so a drift of the machine's speed moves both. One
more run of each command under the dynamic loader's LD_DEBUG=files,statistics
gives the shared libraries it mapped (its dlopen ones included) and its
relocations.

pstops: /usr/lib/cups/filter/pstops when CUPS's filters are installed, else
the one of Debian's cups-core-drivers package, downloaded with apt-get
download and unpacked with dpkg-deb -x into the benchmark's build folder
(installing the package would bring CUPS's scheduler daemon along). When
neither works, the print pair is left out with a line saying why.

scripts/bench passes its arguments to every benchmark program: --benchmark_*
arguments are taken here too, --benchmark_filter=REGEX choosing the pairs by
name ("print", "noop", "ticket", "refused-device", ...), the others ignored.
"""
import argparse
import os
import re
import shutil
import socket
import statistics
import subprocess
import sys
import tempfile

PRINT_SETTINGS = ["copies=2", "sides=two-sided-long-edge", "tkdv-media-size-option=iso-a4"]
PSTOPS_COPIES = "2"
PSTOPS_OPTIONS = "sides=two-sided-long-edge media=A4"
DOCUMENT_PAGES = 10
# The libraries a job without a device or a watermark should not need.
WATCHED_LIBRARIES = ["libcurl", "libnetsnmp", "libldap", "libcairo", "libcups", "libxml2", "libicuuc"]
INSTALLED_PSTOPS = "/usr/lib/cups/filter/pstops"
PSTOPS_PACKAGE = "cups-core-drivers"


def write_document(path):
    """A ten-page DSC document of forty lines of text a page, A4."""
    lines = ["%!PS-Adobe-3.0", "%%Title: ten pages", "%%Creator: bench_processes",
             "%%BoundingBox: 0 0 595 842", "%%Pages: {}".format(DOCUMENT_PAGES), "%%EndComments",
             "%%BeginProlog", "/BodyFont /Helvetica findfont 11 scalefont def", "%%EndProlog",
             "%%BeginSetup", "%%EndSetup"]
    for page in range(1, DOCUMENT_PAGES + 1):
        lines += ["%%Page: {0} {0}".format(page), "BodyFont setfont",
                  "72 780 moveto (Page {} of {}) show".format(page, DOCUMENT_PAGES)]
        for line in range(1, 41):
            lines.append("72 {} moveto (Line {} of page {}: the quick brown fox jumps over the lazy dog.) show"
                         .format(760 - line * 16, line, page))
        lines.append("showpage")
    lines += ["%%Trailer", "%%EOF"]
    with open(path, "w", encoding="ascii") as out:
        out.write("\n".join(lines) + "\n")


def find_pstops(folder):
    """The pstops filter to run, and a line saying where it came from, or
    (None, reason)."""
    if os.access(INSTALLED_PSTOPS, os.X_OK):
        return INSTALLED_PSTOPS, "pstops: " + INSTALLED_PSTOPS
    unpacked = os.path.join(folder, "root")
    extracted = os.path.join(unpacked, INSTALLED_PSTOPS.lstrip("/"))
    if os.access(extracted, os.X_OK):
        return extracted, "pstops: {} (unpacked from {})".format(extracted, PSTOPS_PACKAGE)
    if shutil.which("apt-get") is None or shutil.which("dpkg-deb") is None:
        return None, "pstops: not installed, and apt-get or dpkg-deb is missing to unpack " + PSTOPS_PACKAGE
    os.makedirs(folder, exist_ok=True)
    download = subprocess.run(["apt-get", "download", PSTOPS_PACKAGE], cwd=folder, stdin=subprocess.DEVNULL,
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    packages = [name for name in os.listdir(folder) if name.startswith(PSTOPS_PACKAGE + "_") and name.endswith(".deb")]
    if download.returncode != 0 or not packages:
        reason = download.stdout.strip().splitlines()[-1:] or ["no package file"]
        return None, "pstops: apt-get download {} failed: {}".format(PSTOPS_PACKAGE, reason[0])
    unpack = subprocess.run(["dpkg-deb", "-x", os.path.join(folder, sorted(packages)[-1]), unpacked],
                            stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if unpack.returncode != 0 or not os.access(extracted, os.X_OK):
        return None, "pstops: dpkg-deb -x of {} failed: {}".format(PSTOPS_PACKAGE, unpack.stdout.strip())
    return extracted, "pstops: {} (downloaded and unpacked from {})".format(extracted, PSTOPS_PACKAGE)


class Command:
    def __init__(self, name, argv, env, expected_status=0, stdout_path=None, job_path=None):
        self.name = name
        self.argv = argv
        self.env = env
        self.expected_status = expected_status
        self.stdout_path = stdout_path
        # A job file that must hold the document's pages after every run.
        self.job_path = job_path
        self.walls = []
        self.cpus = []
        self.peaks = []
        self.faults = []
        self.libraries = []
        self.relocations = None
        self.relative_relocations = None


def run_once(runner, command, ld_debug_prefix=None):
    """One run through processbench-run: (wall s, cpu s, peak KiB, pid,
    page faults)."""
    argv = [runner]
    if command.stdout_path:
        argv += ["--stdout", command.stdout_path]
    if ld_debug_prefix:
        argv += ["--ld-debug", ld_debug_prefix]
    argv += ["--"] + command.argv
    result = subprocess.run(argv, env=command.env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, text=True, check=False)
    fields = result.stdout.split()
    if result.returncode != 0 or len(fields) != 8:
        raise RuntimeError("{}: processbench-run failed: {}".format(command.name, result.stderr.strip()))
    wall, user, system, peak, status, pid, minor, major = fields
    if int(status) != command.expected_status:
        raise RuntimeError("{}: exit status {}, not {} ({})".format(command.name, status, command.expected_status,
                                                                     " ".join(command.argv)))
    if command.job_path:
        check_job(command)
    return float(wall), float(user) + float(system), int(peak), int(pid), int(minor) + int(major)


def check_job(command):
    """Refuses a run whose job lacks the document's pages: a command that
    printed nothing must not look fast."""
    with open(command.job_path, "rb") as job:
        pages = sum(1 for line in job if line.startswith(b"%%Page:"))
    os.remove(command.job_path)
    if pages != DOCUMENT_PAGES:
        raise RuntimeError("{}: the job holds {} pages, not {}".format(command.name, pages, DOCUMENT_PAGES))


def read_loader_log(command, path):
    """The libraries and relocations of the loader's log of one process:
    the symbol relocations at its exit (those of its dlopen libraries
    among them), the relative ones at its start."""
    mapped = []
    with open(path, encoding="utf-8", errors="replace") as log:
        lines = log.readlines()
    for line in lines:
        match = re.search(r"file=(\S+) \[\d+\];\s+generating link map", line)
        if match and match.group(1) not in mapped:
            mapped.append(match.group(1))
            continue
        match = re.search(r"final number of relocations: (\d+)", line)
        if match:
            command.relocations = int(match.group(1))
            continue
        match = re.search(r"number of relative relocations: (\d+)", line)
        if match:
            command.relative_relocations = int(match.group(1))
    command.libraries = [os.path.basename(name) for name in mapped if name]


def map_libraries(runner, command, folder):
    prefix = os.path.join(folder, "loader-" + command.name.replace(" ", "-"))
    _, _, _, pid, _ = run_once(runner, command, ld_debug_prefix=prefix)
    path = "{}.{}".format(prefix, pid)
    if os.path.exists(path):
        read_loader_log(command, path)


def median_range(values, scale=1.0, digits=1):
    form = "{:." + str(digits) + "f}"
    return "{} ({}-{})".format(form.format(statistics.median(values) * scale), form.format(min(values) * scale),
                               form.format(max(values) * scale))


def run_group(runner, commands, runs, warmups):
    """Ours and its peers in turns (A B A B ..., or A B C A B C ...)."""
    for _ in range(warmups):
        for command in commands:
            run_once(runner, command)
    for _ in range(runs):
        for command in commands:
            wall, cpu, peak, _, faults = run_once(runner, command)
            command.walls.append(wall)
            command.cpus.append(cpu)
            command.peaks.append(peak)
            command.faults.append(faults)


def report_group(title, ours, peers):
    print("\n### {}: {} beside {}\n".format(title, ours.name, " and ".join(peer.name for peer in peers)))
    print("| command | wall ms | cpu ms | peak MiB | page faults | libraries | symbol + relative relocations |")
    print("|---|---|---|---|---|---|---|")
    for command in [ours] + peers:
        relocations = "-"
        if command.relocations is not None:
            relocations = "{} + {}".format(command.relocations, command.relative_relocations or 0)
        print("| {} | {} | {} | {} | {} | {} | {} |".format(command.name, median_range(command.walls, 1e3),
                                                           median_range(command.cpus, 1e3),
                                                           median_range(command.peaks, 1 / 1024),
                                                           median_range(command.faults, digits=0),
                                                           len(command.libraries) or "-", relocations))
    for peer in peers:
        wall_ratios = [a / b for a, b in zip(ours.walls, peer.walls)]
        cpu_ratios = [a / b for a, b in zip(ours.cpus, peer.cpus)]
        peak_ratios = [a / b for a, b in zip(ours.peaks, peer.peaks)]
        fault_ratios = [a / b for a, b in zip(ours.faults, peer.faults)]
        print("\nours over {}, pair by pair: wall {}, cpu {}, peak {}, page faults {}".format(
            peer.name, median_range(wall_ratios, digits=2), median_range(cpu_ratios, digits=2),
            median_range(peak_ratios, digits=2), median_range(fault_ratios, digits=2)))
    for command in [ours] + peers:
        watched = [name for name in command.libraries if any(name.startswith(w + ".") or name.startswith(w + "-")
                                                             for w in WATCHED_LIBRARIES)]
        print("{} maps of the watched libraries: {}".format(command.name, ", ".join(watched) or "none"))


def closed_loopback_port():
    """A loopback UDP port nobody listens on, as the system last handed it out."""
    probe = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    probe.bind(("127.0.0.1", 0))
    port = probe.getsockname()[1]
    probe.close()
    return port


def refused_pairs(chosen, ours_host, before_host, folder, env):
    """The refused-connection commands of this build beside those of the
    earlier one, each build in its own state folder."""
    pairs = []
    envs = {}
    for label, host in (("ours", ours_host), ("before", before_host)):
        root = os.path.join(folder, "root-" + label)
        os.makedirs(root)
        envs[label] = dict(env, TAVIK_ROOT=root)
    port = closed_loopback_port()
    commands = {
        "refused-device": (["device", "127.0.0.1:{}".format(port), "status"], 1),
        "refused-monitor": (["monitor", "Bench Unwatched", "state"], 1),
        "refused-sheets": (["sheets", "--device"], 0),
    }
    for name in chosen:
        argv, status = commands[name]
        text = "tavik-host " + " ".join(argv)
        pairs.append((name, Command(text, [ours_host] + argv, envs["ours"], expected_status=status),
                      [Command(text + " (before)", [before_host] + argv, envs["before"], expected_status=status)]))
    return pairs


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0], allow_abbrev=False)
    parser.add_argument("--tavik-host", required=True, help="the tavik-host program")
    parser.add_argument("--helpers", required=True, help="the folder of the processbench-* helpers")
    parser.add_argument("--runs", type=int, default=11, help="timed runs of each command (default 11)")
    parser.add_argument("--warmups", type=int, default=1, help="runs of each before timing (default 1)")
    parser.add_argument("--ppd-options", type=int, default=100, help="the rule set's options (default 100)")
    parser.add_argument("--ppd-constraints", type=int, default=1000, help="its constraints (default 1000)")
    parser.add_argument("--large-ppd-options", type=int, default=70,
                        help="the large PPD's options (default 70)")
    parser.add_argument("--large-ppd-constraints", type=int, default=9286,
                        help="its constraints (default 9286)")
    parser.add_argument("--libraries", action="store_true", help="list every library each command maps")
    parser.add_argument("--benchmark_filter", default=None, help=argparse.SUPPRESS)
    arguments, others = parser.parse_known_args()
    unknown = [a for a in others if not a.startswith("--benchmark_")]
    if unknown:
        parser.error("unrecognized arguments: " + " ".join(unknown))
    if arguments.runs < 1 or arguments.warmups < 0:
        parser.error("--runs must be at least 1 and --warmups at least 0")
    chosen = [name for name in ("print", "noop", "ticket", "refused-device", "refused-monitor", "refused-sheets")
              if arguments.benchmark_filter is None or re.search(arguments.benchmark_filter, name)]
    before_host = os.environ.get("TAVIK_BENCH_BEFORE_HOST") or None
    if not chosen:
        return 0

    runner = os.path.join(arguments.helpers, "processbench-run")
    xml2 = os.path.join(arguments.helpers, "processbench-xml2")
    parent = os.environ.get("TAVIK_ROOT") or None
    folder = tempfile.mkdtemp(prefix="tavik-processes-bench-", dir=parent)
    try:
        root = os.path.join(folder, "root")
        os.makedirs(root)
        ours_env = {k: v for k, v in os.environ.items() if not k.startswith(("TAVIK_", "LD_DEBUG"))}
        ours_env["TAVIK_ROOT"] = root
        peer_env = dict(ours_env)
        document = os.path.join(folder, "ten.ps")
        write_document(document)
        print("{} runs of each command after {} warm-up, ours and the peer's in turns".format(arguments.runs,
                                                                                        arguments.warmups))
        pairs = []
        if "print" in chosen:
            pstops, where = find_pstops(os.path.join(arguments.helpers, PSTOPS_PACKAGE))
            print(where)
            if pstops:
                job = os.path.join(folder, "job.prn")
                ours = Command("tavik-host print", [arguments.tavik_host, "print", "--document", document] +
                               PRINT_SETTINGS + ["-o", job], ours_env, job_path=job)
                peers = []
                for label, form, options, constraints in (
                        ("rule-set PPD", [], arguments.ppd_options, arguments.ppd_constraints),
                        ("large PPD", ["--plain"], arguments.large_ppd_options, arguments.large_ppd_constraints)):
                    ppd = os.path.join(folder, label.replace(" ", "-") + ".ppd")
                    subprocess.run([os.path.join(arguments.helpers, "processbench-ppd")] + form +
                                   [str(options), str(constraints), ppd], check=True)
                    print("the {}: {} options of ten choices, {} {}, {} bytes".format(
                        label, options, constraints,
                        "UIConstraints" if form else "cupsUIConstraints with resolvers", os.path.getsize(ppd)))
                    peer_job = os.path.join(folder, "pstops-" + label.replace(" ", "-") + ".ps")
                    peers.append(Command("pstops ({})".format(label),
                                         [pstops, "1", "bench", "ten pages", PSTOPS_COPIES, PSTOPS_OPTIONS, document],
                                         dict(peer_env, PPD=ppd), stdout_path=peer_job, job_path=peer_job))
                pairs.append(("print", ours, peers))
        if "noop" in chosen:
            pairs.append(("noop", Command("tavik-host nosuchcommand", [arguments.tavik_host, "nosuchcommand"],
                                          ours_env, expected_status=1),
                          [Command("libxml2 C program noop", [xml2, "noop"], peer_env)]))
        if "ticket" in chosen:
            pairs.append(("ticket", Command("tavik-host ticket", [arguments.tavik_host, "ticket"], ours_env),
                          [Command("libxml2 C program write", [xml2, "write"], peer_env)]))
        refused = [name for name in chosen if name.startswith("refused-")]
        if refused and not before_host:
            print("refused-*: TAVIK_BENCH_BEFORE_HOST names no earlier build's tavik-host: left out")
        elif refused:
            pairs += refused_pairs(refused, arguments.tavik_host, before_host, folder, ours_env)
        for title, ours, peers in pairs:
            run_group(runner, [ours] + peers, arguments.runs, arguments.warmups)
            map_libraries(runner, ours, folder)
            for peer in peers:
                map_libraries(runner, peer, folder)
            report_group(title, ours, peers)
            if arguments.libraries:
                for command in [ours] + peers:
                    print("{} maps: {}".format(command.name, " ".join(command.libraries)))
    except (RuntimeError, subprocess.CalledProcessError, OSError) as failure:
        print("bench_processes: {}".format(failure), file=sys.stderr)
        return 1
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
