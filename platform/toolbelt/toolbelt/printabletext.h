// Outside text as tavik-host prints it. Every command prints one item per
// line, so text it did not write itself (device strings, file names, the
// caller's arguments, messages that quote them) must neither end a line nor
// send a terminal a control sequence, nor reorder what the terminal shows:
// its control characters (C0, DEL and C1) are written as escapes, "\n",
// "\r" and "\t" by name and the others as "\x" and two hex digits
// ("\x1b"); the bidirectional controls (the embeddings and overrides
// U+202A to U+202E, the isolates U+2066 to U+2069) as "\u" and four hex
// digits ("\u202e"); and a backslash as two ("\\"), so that a text
// holding a backslash cannot pass for an escape ("a\nb" typed as such
// reads "a\\nb"). Everything else is kept as it is.
#pragma once

#include <string>

#include "toolbelt/cxstring.h"

std::string PrintableText(const CXString& text);
// The same for UTF-8 text.
std::string PrintableText(const std::string& utf8);

// A line's last guard: the same escapes but for the backslash, which stays
// as it is. For a message whose outside parts were made printable already
// where they went in (a refusal that quotes the caller's text through
// PrintableText): a second pass of PrintableText would double their
// escapes' backslashes, this one leaves them as they are and still keeps a
// raw control character or a bidirectional control off the terminal.
std::string TerminalSafeText(const std::string& utf8);
