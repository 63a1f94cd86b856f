// Secret key files of the state folder: small files only their owner may
// read, made on first use.
//
// A key file is made when there is none: a new file of mode 0600 put in
// place only if no file of that name is there (never through a symbolic
// link, never replacing one), so that every process of the user ends up
// with one key. A key file is refused, and never replaced, when it is a
// symbolic link, not a regular file, not the calling user's own, of any
// mode other than 0600, or when its bytes are not what the caller accepts.
// Refusals are traced with the file's name and the reason, never with its
// bytes.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "toolbelt/secretbytes.h"

namespace KeyFile {

// Whether the whole bytes of a file make a key of the caller's form.
using Check = std::function<bool(const unsigned char* bytes, std::size_t size)>;
// Fills the bytes of a new key file; false when it cannot (no file is made).
using Make = std::function<bool(unsigned char* bytes, std::size_t size)>;

// The file's bytes (a file longer than maxSize is refused), after making
// it from madeSize bytes of make when there is none; the checks apply to a
// made file too (whichever process's file took the name is read back).
// False, with the refusal traced under the owner's name ("<owner>: the key
// file ... is refused: ..."), when the file is refused or cannot be made or
// read; bytes is then empty. An empty path is never read.
bool LoadOrMake(const std::string& path, const char* owner, std::size_t maxSize, const Check& check,
                std::size_t madeSize, const Make& make, SecretBytes& bytes);

}  // namespace KeyFile
