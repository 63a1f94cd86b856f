# A raw print port that misbehaves, for the tests of a job's road to its
# device: python3 rawportdevice.py MODE FOLDER listens on a free loopback
# port and prints "port N" once it does; then for each connection K
# "connected K", "reading K" once it has its first bytes (mode slow) and
# "done K BYTES eof|reset" at its end: how many bytes it received and
# whether the sender ended the connection normally or reset it. The bytes
# go to FOLDER/conn-K.bin. A line "go" on standard input lets a paused
# connection go on. The first connection behaves as MODE says; every later
# one reads to its end and closes, as a device that works again.
#   slow:  reads a first piece, waits for "go", then reads 1 KiB at a time
#   pause: reads nothing until "go", then reads to the end
#   part:  reads 4 KiB and closes (what it did not read resets the line)
#   keep:  reads to the end, then keeps the connection open until "go"
#   sink:  takes the job into its large buffer, reading nothing until
#          "go", then reads to the end
# Its receive buffer is small (1 KiB asked) except in mode sink, so that a
# job of a few pages cannot wait in it whole.
import os
import socket
import sys
import time


def wait_go():
    line = sys.stdin.readline()
    if line.strip() != "go":
        sys.exit("rawportdevice.py: no go: %r" % line)


def serve(connection, mode, count, folder):
    data = bytearray()
    ended = "eof"
    try:
        if mode == "slow":
            data += connection.recv(1024)
            print("reading", count, flush=True)
            wait_go()
        elif mode in ("pause", "sink"):
            wait_go()
        while mode != "part" or len(data) < 4096:
            if mode == "part":
                piece = connection.recv(4096 - len(data))
            else:
                piece = connection.recv(1024 if mode == "slow" else 1 << 16)
            if not piece:
                break
            data += piece
            if mode == "slow":
                time.sleep(0.002)
    except ConnectionResetError:
        ended = "reset"
    with open(os.path.join(folder, "conn-%d.bin" % count), "wb") as f:
        f.write(data)
    print("done", count, len(data), ended, flush=True)
    if mode == "keep":
        wait_go()
    connection.close()


def main():
    mode, folder = sys.argv[1], sys.argv[2]
    if mode not in ("slow", "pause", "part", "keep", "sink"):
        sys.exit("rawportdevice.py: unknown mode %r" % mode)
    listener = socket.socket()
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 1 << 20 if mode == "sink" else 1024)
    listener.bind(("127.0.0.1", 0))
    listener.listen(4)
    print("port", listener.getsockname()[1], flush=True)
    count = 0
    while True:
        connection, _ = listener.accept()
        count += 1
        print("connected", count, flush=True)
        serve(connection, mode if count == 1 else "read", count, folder)


if __name__ == "__main__":
    main()
