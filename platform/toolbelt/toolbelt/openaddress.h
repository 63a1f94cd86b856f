// Opens an address with the desktop's handler, as the shell's "open" verb
// does: `xdg-open` found on the search path, started with the address as
// its one argument (no shell), left to run by itself. Only http and https
// addresses are opened, and with mayBeLocalFile also an absolute path of an
// existing regular file; anything else is refused. It is the programs' one
// link opener: ShellExecuteW and the embedded browser's links come here.
#pragma once

#include "toolbelt/cxstring.h"

// True when the handler was started.
bool OpenAddressWithDesktop(const CXString& address, bool mayBeLocalFile);
// Whether the address is one OpenAddressWithDesktop opens.
bool IsOpenableAddress(const CXString& address, bool mayBeLocalFile);
// Makes this the opener of what ShellExecuteW is given, for the programs
// a person runs: http and https addresses only (never a local file).
void UseDesktopForShellExecute();
