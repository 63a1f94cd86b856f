#!/usr/bin/env python3
"""Reads the job header of a PostScript job stream as a device would.

The header is everything before "%!PS-Adobe-3.0": the universal exit
(ESC %-12345X), PJL commands (each begins with "@PJL"; a command ends at a
line feed, an escape or where the next "@PJL" begins outside a quoted value;
its words may take a value after "=", with or without blanks around it),
then PostScript lines up to the
core driver's header. Prints one token a line: "UEL", "PJL <command words>"
(quoted values kept with their quotes) or "PS <line>"; exits 1 with a message
for a header a device could not read.
"""
import re
import sys

UEL = b"\x1b%-12345X"


def command_end(text: bytes) -> int:
    quoted = False
    for at in range(4, len(text)):
        byte = text[at]
        if byte == 0x22:
            quoted = not quoted
        elif byte in (0x0A, 0x1B) or (not quoted and text.startswith(b"@PJL", at)):
            return at
    return len(text)


def lex(header: bytes):
    tokens = []
    rest = header
    if not rest.startswith(UEL):
        raise ValueError("the stream does not start with the universal exit")
    while rest:
        if rest.startswith(UEL):
            tokens.append("UEL")
            rest = rest[len(UEL):]
        elif rest.startswith(b"@PJL"):
            end = command_end(rest)
            command = rest[:end].rstrip(b"\r")
            if not re.fullmatch(rb'@PJL( [A-Z]+( ?= ?("[^"\x00-\x1f]*"|[A-Z0-9]+))?)*', command):
                raise ValueError("not a PJL command: %r" % command)
            tokens.append("PJL " + command[5:].decode("ascii"))
            rest = rest[end:]
            if rest.startswith(b"\n"):
                rest = rest[1:]
        else:
            line, newline, rest = rest.partition(b"\n")
            if any(c < 0x20 and c not in (0x09, 0x0d) for c in line):
                raise ValueError("a control character in a PostScript line: %r" % line)
            tokens.append("PS " + line.rstrip(b"\r").decode("latin-1"))
    return tokens


def main():
    data = open(sys.argv[1], "rb").read()
    at = data.find(b"%!PS-Adobe-3.0")
    if at < 0:
        print("pjlheader: no %!PS-Adobe-3.0 in the stream", file=sys.stderr)
        return 1
    try:
        for token in lex(data[:at]):
            print(token)
    except ValueError as error:
        print("pjlheader: %s" % error, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
