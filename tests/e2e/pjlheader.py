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

With --held-passcode first, prints instead the passcode a device holds the
job for: the "%%OID_ATT_JOB_PASSWORD" comment after the secure job type
(in the system's code page, UTF-8), each character mixed back with the
letter of the pattern the device shares with the driver; exits 1 when the
header is not one a device reads or the job is not held.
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


# The pattern a held job's passcode is mixed with, letter by letter.
PASSCODE_PATTERN = "\u0434\u043a\u0432\u0449\u0440\u0442\u0437\u043c\u0445\u044b"


def header_of(data: bytes) -> bytes:
    at = data.find(b"%!PS-Adobe-3.0")
    if at < 0:
        raise ValueError("no %!PS-Adobe-3.0 in the stream")
    return data[:at]


def held_passcode(data: bytes) -> str:
    """The passcode a device holds the job of the stream for."""
    header = header_of(data)
    lex(header)
    lines = [line.rstrip(b"\r") for line in header.split(b"\n")]
    held = [i for i, line in enumerate(lines) if line == b"%%OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_SECURE_PRINT;"]
    if len(held) != 1 or held[0] + 1 >= len(lines):
        raise ValueError("the job is not held: %r" % [line for line in lines if b"OID_ATT_JOB" in line])
    line = lines[held[0] + 1].decode("utf-8")
    prefix, suffix = '%%OID_ATT_JOB_PASSWORD "', '";'
    if not (line.startswith(prefix) and line.endswith(suffix)):
        raise ValueError("no password after the secure job type: %r" % line)
    value = line[len(prefix):-len(suffix)]
    return "".join(chr(ord(c) ^ ord(PASSCODE_PATTERN[i % len(PASSCODE_PATTERN)])) for i, c in enumerate(value))


def main():
    arguments = sys.argv[1:]
    held = arguments[:1] == ["--held-passcode"]
    data = open(arguments[-1], "rb").read()
    try:
        if held:
            print(held_passcode(data))
        else:
            for token in lex(header_of(data)):
                print(token)
    except ValueError as error:
        print("pjlheader: %s" % error, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
