// Environment variables in paths that settings hold.
#pragma once

#include "toolbelt/cxstring.h"

namespace TavikUtilities {

// The path with each "${NAME}" and "%NAME%" replaced by the variable's
// value, in one pass: a value is never expanded again, and no other syntax
// ($NAME, ~, commands) means anything. A name is letters, digits and
// underscores, not starting with a digit; a reference to a variable that is
// not set, or that is not well formed, stays as it is.
CXString ResolveEnvironmentVariables(const CXString& path);

}  // namespace TavikUtilities
