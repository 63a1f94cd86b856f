// What tavik-host constraints tells about a constraint file before it is
// read into a model, as cupstestppd does for a PPD: the rules that can never
// apply because they name a feature, or a keyword value of a feature, that
// the data model's dictionaries do not know (a misspelt "sidez" or
// "colated"). The constraint reader skips or keeps such rules without a
// word, so the file would look fine.
//
// One warning per name, "FILE:LINE: unknown feature "sidez": the rule never
// applies", in file order; names and file name printable (control
// characters escaped). A file the streaming reader refuses gives no
// warnings here: the import reports it.
#pragma once

#include <string>
#include <vector>

// Checks the file is something a constraint file can be: "" when it is, else
// the reason (hostinputfile.h's, or "FILE: is empty, not a constraint file").
std::string ConstraintsFileRefusal(const std::string& path);

// The warnings for the file. Call before a model imports it: an import
// teaches the dictionary the unknown keyword values it meets.
std::vector<std::string> CheckConstraintNames(const std::string& path);
