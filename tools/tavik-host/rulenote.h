// How tavik-host names the rules behind a change of the settings, as
// cupstestppd names the constraint line: constraints beside each change of
// its model, print beside each change its driver's validation made.
#pragma once

#include <string>
#include <vector>

#include "toolbelt/cxstring.h"

// " (rule NAME)" or " (rules NAME, NAME)", each name printable; nothing
// without a name.
std::string RuleNote(const std::vector<CXString>& names);
