// Outside text as tavik-host prints it. Every command prints one item per
// line, so text it did not write itself (device strings, file names, the
// caller's arguments, messages that quote them) must neither end a line nor
// send a terminal a control sequence: its control characters (C0, DEL and
// C1) are written as escapes, "\n", "\r" and "\t" by name and the others as
// "\x" and two hex digits ("\x1b"). Everything else is kept as it is.
#pragma once

#include <string>

#include "toolbelt/cxstring.h"

std::string PrintableText(const CXString& text);
// The same for UTF-8 text.
std::string PrintableText(const std::string& utf8);
