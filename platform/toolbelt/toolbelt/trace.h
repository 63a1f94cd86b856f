// The utility library's trace sink. It is off unless the environment setting
// TAVIK_TRACE is "stderr" (or "1"); tests may install a sink of their own.
#pragma once

#include <functional>
#include <string>

class CXString;

namespace TavikTrace {

using Sink = std::function<void(const std::string& utf8Line)>;

// True when a line written now would go somewhere.
bool IsEnabled();

// Writes one line (no trailing newline needed).
void Write(const CXString& line);

// Installs a sink in place of the environment's choice; an empty sink restores it.
void SetSink(Sink sink);

}  // namespace TavikTrace
