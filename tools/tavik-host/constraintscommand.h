// tavik-host constraints [--strict] FILE [KEYWORD=VALUE ...]: a device-like
// model whose constraint engine starts with the constraints of FILE, read by
// the streaming reader; each KEYWORD=VALUE is a user change, in order, and
// after each the settings the constraints changed ("KEYWORD=VALUE") and the
// values they disabled ("disabled KEYWORD VALUE") are printed, one per line,
// under a line "after KEYWORD=VALUE:" when there are several changes.
// First, a rule naming a feature or keyword value the dictionaries do not
// know gets a warning line on err (constraintscheck.h); with --strict any
// warning ends the command with status 1 before the model is built.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// 0 when every change was made; a FILE that cannot be imported (a
// directory, an empty file, a malformed one), or a change that cannot be
// made, writes one line to err and returns 1.
int RunConstraintsCommand(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* err);
