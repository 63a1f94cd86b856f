#!/usr/bin/env python3
"""Reads the job header of a PostScript job stream as a device would.

The header is everything before "%!PS-Adobe-3.0": the universal exit
(ESC %-12345X), PJL commands (each begins with "@PJL" and ends at its line
feed, which a CR may precede; its words may take a value after "=", with or
without blanks around it), then PostScript lines up to the core driver's
header. COMMENT and TKPT take the rest of their line as free text. A
command that runs into an escape, into the next "@PJL" outside a quoted
value or into the end of the header has lost its line end: a device would
read it and what follows as one malformed command. Prints one token a line:
"UEL", "PJL <command words>" (quoted values kept with their quotes) or
"PS <line>"; exits 1 with a message for a header a device could not read.
"""
import re
import sys

UEL = b"\x1b%-12345X"
# Commands whose words end at the command name: the rest of the line is text.
FREE_TEXT = (b"COMMENT", b"TKPT")


def command_end(text: bytes) -> int:
    """Where the command at the start of text ends: the position of its line feed."""
    quoted = False
    for at in range(4, len(text)):
        byte = text[at]
        if byte == 0x22:
            quoted = not quoted
        elif byte == 0x0A:
            return at
        elif byte == 0x1B or (not quoted and text.startswith(b"@PJL", at)):
            raise ValueError("a PJL command without its line end: %r" % text[:at + 4])
    raise ValueError("a PJL command without its line end: %r" % text)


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
            free = re.fullmatch(rb'@PJL (%s)( [^\x00-\x08\x0a-\x1f\x7f]*)?' % b"|".join(FREE_TEXT), command)
            if not free and not re.fullmatch(rb'@PJL( [A-Z]+( ?= ?("[^"\x00-\x1f]*"|[A-Z0-9]+))?)*', command):
                raise ValueError("not a PJL command: %r" % command)
            tokens.append("PJL " + command[5:].decode("latin-1"))
            rest = rest[end + 1:]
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
