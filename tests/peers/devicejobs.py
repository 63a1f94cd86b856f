#!/usr/bin/env python3
"""The job side of the demo's device: a raw print port on 127.0.0.1.

Usage: devicejobs.py FOLDER TABLE PRELUDE [HOLD]

It takes each job's bytes on a free TCP port of 127.0.0.1 (written into
FOLDER/raw.port once it listens), reads the job's PJL and DSC header (job
name, owner, copies: the PJL lines, the job ticket's "@PJL TKPT" lines, the
DSC comments, or else the set-up's page device request), renders the PostScript with Ghostscript behind the
device prelude PRELUDE as a printer prints it (low resolution, a page image
a page), and lists the job in the device's job table: the rows of the
maker's SNMP job tables that the device interface reads (the row's text key
"JOB:<id>", the id the device's own; state, owner, name, copies, times) and
the Job Monitoring MIB's impressions completed (pages). The table is
FOLDER/jobs.table, in the lines of the fixture tables (snmpfixture.py), which
the agent's pass_persist handler adds to the device's fixed objects.

The header's texts are read as UTF-8 where they are valid UTF-8 (the
driver writes them so), else as Latin-1; the table is written in UTF-8.

A job is pending from its last byte (the table holds it before the
connection closes), processing while it renders and is held, then completed,
or aborted (completion flag 0x200) when Ghostscript refuses it or the
connection broke; finished jobs stay listed, with the copies they asked
for. One job is processed at a time, in the order they came. HOLD is how
long a rendered job stays processing: seconds (default 0), or "release":
until a line "release" is written into the FIFO FOLDER/control, one job a
line (a release given before the job comes lets it end at once).

A job the device holds (pending or processing) has the maker's
job-operation objects in its row: the print system cancels it by writing
1414 into its request object, which the agent's handler passes on as a
line "set OID TYPE VALUE" into FOLDER/control; the job ends at once,
completed with the cancelled flag 0x100, and its operation objects go.

What it keeps of job N: FOLDER/jobs/N/job.prn (the bytes as received),
FOLDER/jobs/N/pages/page-NNN.pgm, FOLDER/jobs/N/render.log (Ghostscript's
and the prelude's lines); FOLDER/device.log has a line for each job received
and finished, such as
  job 4 "Quarterly report" of alice: printed 3 pages
Ids go on from the highest job number the fixed table's job rows spell.
"""
import os
import re
import socket
import subprocess
import sys
import threading
import time

JOB_TABLE = ".1.3.6.1.4.1.57319.8.59.6.1.1"
ACTIVE_TABLE = ".1.3.6.1.4.1.57319.8.59.10.1.1"
COMPLETED_TABLE = ".1.3.6.1.4.1.57319.8.59.16.1.1"
STRINGS = ".1.3.6.1.4.1.57319.8.51.5.1.1.4"
IMPRESSIONS = ".1.3.6.1.4.1.2699.1.1.1.3.1.1.8.1"
# The job-operation objects of a job the device holds: the request the
# print system writes (1414 cancels the job) and the operation it reads
# back (gone once the job is).
CANCEL_REQUEST = ".1.3.6.1.4.1.57319.8.76.3.2.1.1"
CANCEL_OPERATION = ".1.3.6.1.4.1.57319.8.76.3.2.1.2"
CANCEL = 1414
TEXT_PART = "74.79.66"  # "JOB"
# The host-resources device index of the job device (completed rows), and
# the index of active rows.
COMPLETED, ACTIVE = 1, 2
# The device's state codes: pending, processing, completed.
PENDING, PROCESSING, DONE = 6, 3, 17
ABORTED_FLAGS = 0x200
CANCELLED_FLAGS = 0x100
LARGEST_JOB = 512 << 20
RENDER_SECONDS = 120
UEL = b"\x1b%-12345X"


def first_job_id(table):
    highest = 0
    pattern = re.compile(r"^\.?1\.3\.6\.1\.4\.1\.57319\.8\.59\.6\.1\.1\.5\.\d+\.\d+\.[\d.]*?58\.([\d.]+) ")
    with open(table, encoding="utf-8") as f:
        for line in f:
            match = pattern.match(line)
            if match:
                codes = [int(c) for c in match.group(1).split(".")]
                if all(48 <= c <= 57 for c in codes) and len(codes) <= 9:
                    highest = max(highest, int("".join(chr(c) for c in codes)))
    return highest + 1


def text_key(number):
    return TEXT_PART + ".58." + ".".join(str(ord(c)) for c in str(number))


def operation_row(number):
    """The job-operation objects' row of job N: the text key as an octet
    string index (its length first)."""
    return "1.%d.%s" % (3 + 1 + len(str(number)), text_key(number))


def cancelled_job(oid, kind, value):
    """The job number a SET asks to cancel; None for any other SET."""
    prefix = CANCEL_REQUEST + ".1."
    if not oid.startswith(prefix) or kind != "integer" or value.strip() != str(CANCEL):
        return None
    codes = oid[len(prefix):].split(".")
    text = [int(c) for c in codes[1:]] if len(codes) > 1 and all(c.isdigit() for c in codes) else []
    key = "".join(chr(c) for c in text)
    if not key.startswith("JOB:") or not key[4:].isdigit():
        return None
    return int(key[4:])


def date_octets(moment):
    local = time.localtime(moment)
    offset = local.tm_gmtoff // 60
    sign = "2B" if offset >= 0 else "2D"
    offset = abs(offset)
    parts = [local.tm_year >> 8, local.tm_year & 0xFF, local.tm_mon, local.tm_mday, local.tm_hour,
             local.tm_min, local.tm_sec, 0]
    return " ".join("%02X" % p for p in parts) + " %s %02X %02X" % (sign, offset // 60, offset % 60)


def header_text(raw):
    """A line of the job's header: UTF-8 where it is valid UTF-8 (the
    driver's), else Latin-1 (an older producer's bytes)."""
    try:
        return raw.decode("utf-8")
    except UnicodeDecodeError:
        return raw.decode("latin-1")


def plain(text):
    """A text fit for one line of the table: control characters become '?'."""
    return "".join("?" if ord(c) < 0x20 or ord(c) == 0x7F else c for c in text)[:255]


class Job:
    def __init__(self, number, data, broken):
        self.number = number
        self.data = data
        self.broken = broken
        self.name, self.owner, self.copies = "", "", 1
        self.state = PENDING
        self.flags = 0
        self.pages = 0
        self.submitted = time.time()
        self.completed = None
        self.document = b""
        self.cancelled = False
        self.process = None
        self.read_header()

    def read_header(self):
        data = self.data
        pjl = {}
        if data.startswith(UEL):
            at = len(UEL)
            while at < len(data):
                end = data.find(b"\n", at)
                end = len(data) if end < 0 else end
                line = header_text(data[at:end]).strip()
                at = end + 1
                if not line.upper().startswith("@PJL"):
                    break
                words = line[4:].strip()
                upper = words.upper()
                if upper.startswith("ENTER LANGUAGE"):
                    break
                for key, pattern in (("name", r'^JOB\s+NAME\s*=\s*"([^"]*)"'),
                                     ("name", r'^SET\s+JOBNAME\s*=\s*"?([^"]*)"?'),
                                     ("owner", r'^SET\s+USERNAME\s*=\s*"?([^"]*)"?'),
                                     ("copies", r'^SET\s+(?:COPIES|QTY)\s*=\s*(\d+)'),
                                     ("name", r'^COMMENT\s+"?OID_ATT_JOB_NAME\s+"([^"]*)"'),
                                     ("owner", r'^COMMENT\s+"?OID_ATT_JOB_OWNER\s+"([^"]*)"'),
                                     # the job ticket's copies, a line of its own
                                     ("copies", r'^TKPT\s+<copies\b[^>]*>\s*(\d+)\s*</copies>')):
                    match = re.match(pattern, words, re.IGNORECASE)
                    if match and key not in pjl:
                        pjl[key] = match.group(1)
            rest = data[at:]
            stop = rest.find(UEL)
            document = rest if stop < 0 else rest[:stop]
        else:
            document = data
        start = document.find(b"%!")
        self.document = document[start:] if start >= 0 else document
        dsc = {}
        for raw in self.document[:65536].split(b"\n"):
            line = header_text(raw).rstrip("\r")
            if line.startswith("%%Page:"):
                break
            for key, pattern in (("name", r'^%%OID_ATT_JOB_NAME\s+"([^"]*)"'),
                                 ("owner", r'^%%OID_ATT_JOB_OWNER\s+"([^"]*)"'),
                                 ("title", r"^%%Title:\s*(.*)$"),
                                 ("for", r"^%%For:\s*(.*)$"),
                                 ("copies", r"^%%(?:Begin(?:NonPPD)?Feature:\s*\*NumCopies"
                                            r"|Requirements:.*numcopies\()\s*(\d+)"),
                                 # a set-up's page device request, where no
                                 # comment tells the copies
                                 ("copies", r"<<\s*/NumCopies\s+(\d+)\s*>>\s*setpagedevice")):
                match = re.search(pattern, line)
                if match and key not in dsc:
                    dsc[key] = match.group(1).strip()
        self.name = plain(pjl.get("name") or dsc.get("name") or dsc.get("title") or "")
        self.owner = plain(pjl.get("owner") or dsc.get("owner") or dsc.get("for") or "")
        copies = pjl.get("copies") or dsc.get("copies") or "1"
        self.copies = max(1, min(int(copies), 9999))

    def rows(self):
        finished = self.state == DONE
        first = COMPLETED if finished else ACTIVE
        row = "%d.%d.%s" % (first, self.number, text_key(self.number))
        name_index, owner_index = 100000 + self.number, 200000 + self.number
        lines = [
            "%s.5.%s integer %d" % (JOB_TABLE, row, name_index),
            "%s.6.%s integer %d" % (JOB_TABLE, row, owner_index),
            "%s.9.%s integer %d" % (JOB_TABLE, row, self.state),
            "%s.%d.%d.3 string %s" % (STRINGS, first, name_index, self.name),
            "%s.%d.%d.3 string %s" % (STRINGS, first, owner_index, self.owner),
            "%s.%d integer %d" % (IMPRESSIONS, self.number, self.pages),
            # The copies asked for, also once the job ended.
            "%s.4.%s integer %d" % (ACTIVE_TABLE, row, self.copies),
        ]
        if finished:
            lines.append("%s.10.%s integer %d" % (JOB_TABLE, row, self.flags))
            lines.append("%s.7.%s octet %s" % (COMPLETED_TABLE, row, date_octets(self.completed)))
        else:
            lines.append("%s.10.%s octet %s" % (ACTIVE_TABLE, row, date_octets(self.submitted)))
            operation = operation_row(self.number)
            lines.append("writable %s.%s" % (CANCEL_REQUEST, operation))
            lines.append("%s.%s integer 0" % (CANCEL_REQUEST, operation))
            lines.append("%s.%s integer 1" % (CANCEL_OPERATION, operation))
        return lines


class Device:
    def __init__(self, folder, table, prelude, hold):
        self.folder = folder
        self.prelude = prelude
        self.hold = hold
        self.next_id = first_job_id(table)
        self.jobs = []
        self.lock = threading.RLock()
        self.queue = threading.Condition(self.lock)
        self.waiting = []
        self.releases = 0

    def log(self, line):
        with self.lock:
            with open(os.path.join(self.folder, "device.log"), "a", encoding="utf-8") as f:
                f.write(line + "\n")

    def publish(self):
        with self.lock:
            lines = [line for job in self.jobs for line in job.rows()]
            path = os.path.join(self.folder, "jobs.table")
            with open(path + ".new", "w", encoding="utf-8") as f:
                f.write("\n".join(lines) + ("\n" if lines else ""))
            os.replace(path + ".new", path)

    def receive(self, connection):
        data = bytearray()
        broken = False
        try:
            while True:
                piece = connection.recv(1 << 16)
                if not piece:
                    break
                data += piece
                if len(data) > LARGEST_JOB:
                    broken = True
                    break
        except OSError:
            broken = True
        with self.lock:
            number = self.next_id
            self.next_id += 1
            job = Job(number, bytes(data), broken)
            folder = os.path.join(self.folder, "jobs", str(number))
            os.makedirs(os.path.join(folder, "pages"))
            with open(os.path.join(folder, "job.prn"), "wb") as f:
                f.write(job.data)
            self.jobs.append(job)
            self.waiting.append(job)
            self.publish()
            self.log('job %d "%s" of %s: received, %d bytes, %d %s' %
                     (number, job.name, job.owner, len(job.data), job.copies,
                      "copy" if job.copies == 1 else "copies"))
            self.queue.notify_all()
        # The job is listed before the connection closes. The print system's
        # port is done once every byte is acknowledged, which may be before:
        # a test that reads the listing waits for the job's log line.
        connection.close()

    def serve(self, listener):
        while True:
            connection, _ = listener.accept()
            connection.settimeout(600)
            self.receive(connection)

    def render(self, job):
        folder = os.path.join(self.folder, "jobs", str(job.number))
        if job.broken:
            return "the connection broke before the job's end"
        document = os.path.join(folder, "document.ps")
        with open(document, "wb") as f:
            f.write(job.document)
        command = ["gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pgmraw", "-r20",
                   "-sOutputFile=" + os.path.join(folder, "pages", "page-%03d.pgm"), self.prelude, document]
        with self.lock:
            if job.cancelled:
                return None
            job.process = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                           stderr=subprocess.STDOUT)
        try:
            output, _ = job.process.communicate(timeout=RENDER_SECONDS)
        except subprocess.TimeoutExpired:
            job.process.kill()
            job.process.communicate()
            return "Ghostscript did not finish within %d s" % RENDER_SECONDS
        done = job.process
        with self.lock:
            job.process = None
        output = output.decode("utf-8", "replace")
        with open(os.path.join(folder, "render.log"), "w", encoding="utf-8") as f:
            f.write(output)
        job.pages = len([n for n in os.listdir(os.path.join(folder, "pages")) if n.endswith(".pgm")])
        if done.returncode != 0:
            errors = [line for line in output.splitlines() if line.startswith("Error:")]
            return "Ghostscript refused it (%s)" % (plain(errors[0]) if errors else "status %d" % done.returncode)
        return None

    def take_release(self, job):
        """Holds the job until a release comes (or it is cancelled, which
        takes none)."""
        with self.lock:
            while self.releases == 0 and not job.cancelled:
                self.queue.wait()
            if not job.cancelled:
                self.releases -= 1

    def hold_for(self, job, seconds):
        deadline = time.monotonic() + seconds
        with self.lock:
            while not job.cancelled and time.monotonic() < deadline:
                self.queue.wait(deadline - time.monotonic())

    def cancel(self, number):
        """Cancels job N while the device holds it (pending, or processing:
        rendered or held): it ends at once, listed as cancelled."""
        with self.lock:
            job = next((j for j in self.jobs if j.number == number), None)
            if job is None or job.state == DONE or job.cancelled:
                return
            job.cancelled = True
            if job in self.waiting:
                self.waiting.remove(job)
            if job.process is not None:
                job.process.kill()
            job.state = DONE
            job.flags = CANCELLED_FLAGS
            job.completed = time.time()
            self.log('job %d "%s" of %s: cancelled' % (job.number, job.name, job.owner))
            self.publish()
            self.queue.notify_all()

    def work(self):
        while True:
            with self.lock:
                while not self.waiting:
                    self.queue.wait()
                job = self.waiting.pop(0)
                job.state = PROCESSING
                self.publish()
            failure = self.render(job)
            with self.lock:
                if job.cancelled:
                    continue
                self.publish()  # the pages rendered
            if failure is None:
                if self.hold == "release":
                    self.take_release(job)
                elif float(self.hold) > 0:
                    self.hold_for(job, float(self.hold))
            with self.lock:
                if job.cancelled:
                    continue
                job.state = DONE
                job.completed = time.time()
                if failure is None:
                    self.log('job %d "%s" of %s: printed %d %s' %
                             (job.number, job.name, job.owner, job.pages, "page" if job.pages == 1 else "pages"))
                else:
                    job.flags = ABORTED_FLAGS
                    self.log('job %d "%s" of %s: aborted: %s' % (job.number, job.name, job.owner, failure))
                self.publish()

    def control(self, path):
        # Opened for reading and writing, so that it never sees an end.
        with open(os.open(path, os.O_RDWR), "r", encoding="utf-8") as f:
            for line in f:
                words = line.split(" ", 3)
                if line.strip() == "release":
                    with self.lock:
                        self.releases += 1
                        self.queue.notify_all()
                elif words[0] == "set" and len(words) == 4:
                    number = cancelled_job(words[1], words[2], words[3])
                    if number is not None:
                        self.cancel(number)


def main():
    folder, table, prelude = sys.argv[1], sys.argv[2], sys.argv[3]
    hold = sys.argv[4] if len(sys.argv) > 4 else "0"
    if hold != "release":
        float(hold)
    device = Device(folder, table, prelude, hold)
    device.publish()
    control = os.path.join(folder, "control")
    if not os.path.exists(control):
        os.mkfifo(control, 0o600)
    threading.Thread(target=device.control, args=(control,), daemon=True).start()
    threading.Thread(target=device.work, daemon=True).start()
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.bind(("127.0.0.1", 0))
    listener.listen(16)
    path = os.path.join(folder, "raw.port")
    with open(path + ".new", "w", encoding="utf-8") as f:
        f.write("%d\n" % listener.getsockname()[1])
    os.replace(path + ".new", path)
    device.serve(listener)


if __name__ == "__main__":
    main()
