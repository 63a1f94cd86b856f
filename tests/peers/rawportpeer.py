#!/usr/bin/env python3
"""A raw print port on 127.0.0.1 that is no device of the demo's: a port
that stalls, or one that takes jobs and forgets them.

Usage: rawportpeer.py FOLDER stall|sink

It listens on a free TCP port of 127.0.0.1 and writes the number into
FOLDER/port once it listens; FOLDER/peer.log gets a line "accepted N" for
the N-th connection when it is taken, and "closed N" when it ends.

- stall: its receive buffer is as small as the system allows and it never
  reads, so a sender's bytes stop moving once the buffers are full; a line
  "reset" written into the FIFO FOLDER/control resets every connection it
  holds (a close with SO_LINGER 0), as a device that went away.
- sink: it reads each job to its end and closes, as a device would that
  took the job, but lists it nowhere.
"""
import os
import socket
import struct
import sys
import threading


class Peer:
    def __init__(self, folder, mode):
        self.folder = folder
        self.mode = mode
        self.lock = threading.Lock()
        self.held = []
        self.count = 0

    def log(self, line):
        with self.lock:
            with open(os.path.join(self.folder, "peer.log"), "a", encoding="utf-8") as f:
                f.write(line + "\n")

    def sink(self, connection, number):
        try:
            while connection.recv(1 << 16):
                pass
        except OSError:
            pass
        connection.close()
        self.log("closed %d" % number)

    def reset_all(self):
        with self.lock:
            held, self.held = self.held, []
        for number, connection in held:
            connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
            connection.close()
            self.log("closed %d" % number)

    def control(self, path):
        # Opened for reading and writing, so that it never sees an end.
        with open(os.open(path, os.O_RDWR), "r", encoding="utf-8") as f:
            for line in f:
                if line.strip() == "reset":
                    self.reset_all()

    def serve(self, listener):
        while True:
            connection, _ = listener.accept()
            self.count += 1
            number = self.count
            self.log("accepted %d" % number)
            if self.mode == "sink":
                threading.Thread(target=self.sink, args=(connection, number), daemon=True).start()
            else:
                with self.lock:
                    self.held.append((number, connection))


def main():
    folder, mode = sys.argv[1], sys.argv[2]
    if mode not in ("stall", "sink"):
        sys.exit("rawportpeer.py: the mode is stall or sink, not %r" % mode)
    peer = Peer(folder, mode)
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    if mode == "stall":
        # Taken over by the connections it accepts.
        listener.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 1)
        control = os.path.join(folder, "control")
        if not os.path.exists(control):
            os.mkfifo(control, 0o600)
        threading.Thread(target=peer.control, args=(control,), daemon=True).start()
    listener.bind(("127.0.0.1", 0))
    listener.listen(16)
    path = os.path.join(folder, "port")
    with open(path + ".new", "w", encoding="utf-8") as f:
        f.write("%d\n" % listener.getsockname()[1])
    os.replace(path + ".new", path)
    peer.serve(listener)


if __name__ == "__main__":
    main()
