// Where a module's file lies.
#pragma once

#include "toolbelt/cxstring.h"
#include "win/windows.h"

namespace TavikUtilities {

// The folder (without a closing separator) of the module's file, or of the
// process's main program for a null module; empty when it cannot be told.
// The module is a handle the loader gave (the main program's handle gives the
// program's folder) or the module's load address.
CXString getModulePath(HMODULE module);

// A file's name without its folder, its extension (from the last dot on,
// unless the dot starts the name) and its blanks: "C:\\Apps\\My Word.EXE"
// gives "MyWord". Folders end at a backslash or a slash.
CXString GetNameWithoutExtensionOrSpaces(const CXString& fileName);

}  // namespace TavikUtilities
