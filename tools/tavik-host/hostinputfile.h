// Why a file a person named to tavik-host cannot be read as input, said the
// same way by every command: "PATH: is a directory", "PATH: does not
// exist", "PATH: cannot be read (Permission denied)"; empty when it can be
// opened for reading. The path is printable and cut as QuotedInput cuts it.
#pragma once

#include <string>

std::string InputFileRefusal(const std::string& path);
