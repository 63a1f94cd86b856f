// The C runtime's wide-path stream open: the path is UTF-16 and is handed to
// Linux as UTF-8. The mode is the C library's ("rb", "wb"); a file that
// "w" creates is its owner's only (mode 0600), and a final link is never
// followed.
#pragma once

#include <cstdio>

#include "win/windows.h"

std::FILE* _wfopen(const WCHAR* path, const WCHAR* mode);
