// Text as a JSON string: in quotes, with quotes, backslashes and control
// characters escaped and everything else as UTF-8; for the records and
// states the system writes as JSON.
#pragma once

#include <string>

class CXString;

std::string JsonString(const CXString& text);
