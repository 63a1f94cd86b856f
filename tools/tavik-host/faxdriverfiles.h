// The fax files of the printer's driver: the phone-book library and the
// phone-book editor dialbookC, both built beside tavik-host, put into the
// printer's driver folder as an installer copies them there, before the
// printer's first event sets the user's fax files up with them.
#pragma once

#include <string>

#include "win/windows.h"

// Empty on success, else what failed. The library is copied (a module is
// never loaded through a link); the editor, a program, is linked, and one
// already in place is left.
std::string InstallFaxDriverFiles(HANDLE printer);
