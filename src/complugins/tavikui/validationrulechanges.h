// What the constraints of the print-time validation changed in a job's
// settings, each change beside the rule that made it, so that the program
// that prints the job can say why its settings are not those it asked.
//
// The text has a line per change, "KEYWORD\tBEFORE\tAFTER\tRULE\n": the
// option setting's keyword (a collection member's by its path,
// "media-col/tkdv-media-size-option"), its value before the first
// constraint wrote it and as the validation left it ("unspecified" where it
// has none), and the name of the rule that last wrote it (the restriction's
// id, else its source). Control characters of a rule's name are spaces, so
// a name never splits a line or a field.
#pragma once

#include "toolbelt/cxstring.h"

class DataModelManager;

namespace ValidationRuleChanges {

// The changes of the model's option settings that a named rule (one of a
// constraint file) wrote last and that hold another value than before. The
// driver's own rules have no name and keep their changes to themselves, as
// before (they settle what the user never asked, print preview among them);
// a setting inside a list of collections, and one of another syntax, are
// left out. Empty when no named rule changed anything.
CXString Describe(const DataModelManager& model);

}  // namespace ValidationRuleChanges
