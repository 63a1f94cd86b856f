"""Runs a command that cannot open IPv6 sockets: noipv6sockets.py COMMAND ARGS...

Headless Chromium checks whether the machine reaches the internet over IPv6
before its first name look-up by connecting a UDP socket to a public name
server's address. Every Chromium start makes such a look-up (its own update
and time requests, which the host resolver rules then fail), and no switch
stops the check. A seccomp filter that answers socket(AF_INET6, ...) with
EAFNOSUPPORT ends the check before its connect; the browser then takes IPv6
as unreachable and renders local pages as before. The filter holds for the
command and every process it starts.

Run it with the system's own /usr/bin/python3: Debian's python3-seccomp is
installed for that one.
"""

import errno
import os
import socket
import sys

import seccomp


def main():
    if len(sys.argv) < 2:
        sys.exit("usage: noipv6sockets.py COMMAND [ARGUMENT...]")
    refuse_ipv6 = seccomp.SyscallFilter(defaction=seccomp.ALLOW)
    refuse_ipv6.add_rule(seccomp.ERRNO(errno.EAFNOSUPPORT), "socket",
                         seccomp.Arg(0, seccomp.EQ, socket.AF_INET6))
    refuse_ipv6.load()
    try:
        os.execvp(sys.argv[1], sys.argv[1:])
    except OSError as error:
        sys.exit(f"noipv6sockets.py: cannot run {sys.argv[1]}: {error.strerror}")


main()
