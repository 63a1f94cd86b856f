// Reading a whole file into memory, bounded in size.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The bytes of the regular file open as descriptor, read from its start.
// False for anything that is not a regular file, a read error, or a file
// above maxBytes (errno EFBIG); bytes then holds nothing useful.
bool ReadFileBytes(int descriptor, std::vector<std::uint8_t>& bytes, std::size_t maxBytes);
// The same by path; mode, when given, receives the file's mode.
bool ReadFileBytes(const std::string& path, std::vector<std::uint8_t>& bytes, std::size_t maxBytes,
                   mode_t* mode = nullptr);
