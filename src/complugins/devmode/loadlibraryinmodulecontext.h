// Loading a library that belongs beside the module carrying this code. A
// module of the plug-ins loads its siblings only by absolute path from its
// own folder: never through a search path, never from anywhere else.
// Activation contexts (the platform's per-module assembly binding) have no
// counterpart here, so the load is the plain load of that path.
#pragma once

#include "toolbelt/cxstring.h"
#include "win/windows.h"

// The loader's handle of the module carrying this code (a plug-in's own
// library, or the program it is compiled into); no reference is taken.
HMODULE GetThisModuleHandle();
// That module's folder with a closing "/"; empty when it cannot be told.
CXString GetThisModuleFolder();

// LoadLibraryExW with LOAD_WITH_ALTERED_SEARCH_PATH for a file of this
// module's folder; null otherwise or when the load fails (the last error is
// kept: ERROR_ACCESS_DENIED for a file outside the folder or one that is not
// safe to load, see LoadLibraryExW).
HMODULE LoadLibraryInModuleContext(const CXString& path);

// A sibling plug-in by its file name: from this module's folder, else from
// the printer's driver folder (by absolute path; the loader refuses a file
// that others may write, or another user's); null when it is in neither.
HMODULE LoadSiblingOrDriverFolderModule(HANDLE printer, const CXString& fileName);
