#!/usr/bin/env python3
"""snmpd pass_persist handler of the SNMP test peer: serves a fixture table.

Usage: snmpfixture.py TABLE JOURNAL [JOBS]

The table is read again whenever it changes on disk; so is JOBS, a second
table in the same lines whose objects are served beside the first one's:
the job rows the device's job side writes as its jobs come and go
(devicejobs.py). A SET below a writable prefix of JOBS is the job side's to
carry out: it is passed on as a line "set OID TYPE VALUE" into the FIFO
"control" beside JOBS, and the table the job side writes then tells what
became of it. The lines:
  OID TYPE VALUE        an object; TYPE is integer, gauge, counter, timeticks,
                        string (VALUE is the rest of the line, may be empty),
                        octet (VALUE is hex pairs, "07 E8 05"), objectid or
                        ipaddress
  writable PREFIX       objects at or below PREFIX accept SET (the agent asks
                        for an object before it sets it: it must be listed)
  onset OID drop PREFIX...   a SET of OID then removes every object at or
                        below each PREFIX (a device forgetting a cancelled job)
  # ...                 a comment
Every SET that is accepted is appended to JOURNAL as "OID TYPE VALUE".
"""
import os
import sys


def oid_key(text):
    return tuple(int(part) for part in text.strip().strip(".").split(".") if part != "")


def below(key, prefix):
    return key[:len(prefix)] == prefix


def parse(path):
    """The objects, writable prefixes and on-set drops of one table file;
    None when it cannot be read (the job side has not written it yet)."""
    try:
        with open(path, encoding="utf-8") as f:
            text = f.read()
    except OSError:
        return None
    objects, writable, onset = {}, [], {}
    for line in text.splitlines():
        words = line.split()
        if not words or words[0].startswith("#"):
            continue
        if words[0] == "writable":
            writable.append(oid_key(words[1]))
        elif words[0] == "onset" and len(words) >= 4 and words[2] == "drop":
            onset[oid_key(words[1])] = [oid_key(w) for w in words[3:]]
        else:
            parts = line.strip().split(" ", 2)
            kind = parts[1] if len(parts) > 1 else "string"
            value = parts[2] if len(parts) > 2 else ""
            objects[oid_key(parts[0])] = (kind, value)
    return objects, writable, onset


def stamp_of(path):
    try:
        info = os.stat(path)
    except OSError:
        return None
    return (info.st_mtime_ns, info.st_ino, info.st_size)


class Table:
    def __init__(self, path, jobs=None):
        self.path = path
        self.jobs_path = jobs
        self.stamp = None
        self.jobs_stamp = None
        # The fixed table's objects, as sets changed them; the job side's.
        self.fixed = {}
        self.jobs = {}
        self.objects = {}
        self.order = []
        self.writable = []
        self.onset = {}
        self.jobs_writable = []

    def refresh(self):
        changed = False
        stamp = stamp_of(self.path)
        if stamp is not None and stamp != self.stamp:
            parsed = parse(self.path)
            if parsed is not None:
                self.stamp = stamp
                self.fixed, self.writable, self.onset = parsed
                changed = True
        if self.jobs_path:
            stamp = stamp_of(self.jobs_path)
            if stamp != self.jobs_stamp:
                parsed = parse(self.jobs_path)
                self.jobs_stamp = stamp
                self.jobs, self.jobs_writable = (parsed[0], parsed[1]) if parsed is not None else ({}, [])
                changed = True
        if changed:
            self.merge()

    def merge(self):
        self.objects = dict(self.fixed)
        self.objects.update(self.jobs)
        self.order = sorted(self.objects)

    def get(self, key):
        return self.objects.get(key)

    def next_after(self, key):
        for candidate in self.order:
            if candidate > key:
                return candidate
        return None

    def tell_jobs(self, key, kind, value):
        """Passes a SET on to the job side; False when it does not listen."""
        control = os.path.join(os.path.dirname(self.jobs_path), "control")
        line = "set .%s %s %s\n" % (".".join(str(part) for part in key), kind, value)
        try:
            descriptor = os.open(control, os.O_WRONLY | os.O_NONBLOCK)
        except OSError:
            return False
        try:
            os.write(descriptor, line.encode("utf-8"))
        except OSError:
            return False
        finally:
            os.close(descriptor)
        return True

    def set(self, key, kind, value):
        if self.jobs_path and any(below(key, prefix) for prefix in self.jobs_writable):
            return self.tell_jobs(key, kind, value)
        if not any(below(key, prefix) for prefix in self.writable):
            return False
        self.fixed[key] = (kind, value)
        for prefix in self.onset.get(key, []):
            for name in [k for k in self.fixed if below(k, prefix)]:
                del self.fixed[name]
        self.merge()
        return True


def answer(out, key, entry):
    kind, value = entry
    if kind == "octet":
        value = " ".join(value.split())
    out.write("." + ".".join(str(part) for part in key) + "\n" + kind + "\n" + value + "\n")


def main():
    table = Table(sys.argv[1], sys.argv[3] if len(sys.argv) > 3 else None)
    journal = sys.argv[2]
    out = sys.stdout
    while True:
        command = sys.stdin.readline()
        if not command:
            return
        command = command.strip()
        if not command:
            continue  # snmpd ends a set's value with an empty line
        if command == "PING":
            out.write("PONG\n")
        elif command in ("get", "getnext"):
            key = oid_key(sys.stdin.readline())
            table.refresh()
            found = key if command == "get" and table.get(key) else None
            if command == "getnext":
                found = table.next_after(key)
            if found is None:
                out.write("NONE\n")
            else:
                answer(out, found, table.get(found))
        elif command == "set":
            key = oid_key(sys.stdin.readline())
            kind, _, value = sys.stdin.readline().strip().partition(" ")
            table.refresh()
            if table.set(key, kind, value):
                with open(journal, "a", encoding="utf-8") as f:
                    f.write("." + ".".join(str(p) for p in key) + " " + kind + " " + value + "\n")
                out.write("DONE\n")
            else:
                out.write("not-writable\n")
        else:
            out.write("NONE\n")
        out.flush()


if __name__ == "__main__":
    main()
